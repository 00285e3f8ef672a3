/*
 * Implements the visibility track kind, whose values are 4-byte unsigned integers holding 0 or 1.
 * Keys are read as floats and compared with 1.0. Blends are decided by a vote of the values that
 * have a non-zero weight, and applying calls setVisible on the target node. Every two-key overload
 * uses only key0 and ignores key1, t and keyRef, so visibility steps from key to key and the
 * relative forms give absolute values.
 */
#include "collada/animation/CVisibilityTrack.h"

#include "ISceneNode.h"
#include "collada/animation/TrackValues.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

namespace
{
u32 visibleAt(const SAnimationKeys& a, s32 key)
{
    // For example, 0.99 gives 0 (hidden), and 1.0 or 2.5 give 1 (visible).
    return keyFloat(a.keys(), key, 1) >= 1.f ? 1u : 0u;
}

void store(void* out, u32 value)
{
    // memcpy reads and writes the raw byte buffers without assuming alignment or a type behind
    // them.
    std::memcpy(out, &value, 4);
}

u32 load(const void* at, s32 i = 0)
{
    u32 value;
    // Value i starts at byte 4 * i, the packing implied by getValueSize.
    std::memcpy(&value, static_cast<const u8*>(at) + 4 * size_t(i), 4);
    return value;
}

//! True when some value with a non-zero weight equals `value`.
bool anyWeighted(const void* values, const f32* weights, s32 count, u32 value)
{
    // Values with a zero weight cast no vote, and a count of 0 returns false.
    for (s32 i = 0; i < count; ++i)
        if (weights[i] != 0.f && load(values, i) == value)
            return true;
    return false;
}

void show(void* node, u32 visible)
{
    static_cast<scene::ISceneNode*>(node)->setVisible(visible != 0);
}
} // namespace

CVisibilityEx CVisibilityEx::s_Instance;

void CVisibilityEx::getIdentityValue(void* out) const
{
    // Visible is the identity value, so adding it changes nothing.
    store(out, 1);
}

void CVisibilityEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // For a blend, hidden wins. For example, values {1, 0} with weights {0.9, 0.1} give 0, and
    // with no weighted values the result is 1.
    store(out, anyWeighted(values, weights, count, 0) ? 0u : 1u);
}

void CVisibilityEx::getAddedValue(void* values, f32* weights, s32 count, void* out) const
{
    // For an addition, visible wins. If no value has a weight, the result is 0, the opposite of
    // the blend.
    store(out, anyWeighted(values, weights, count, 1) ? 1u : 0u);
}

void CVisibilityEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
{
    show(target, anyWeighted(values, weights, count, 0) ? 0u : 1u);
}

void CVisibilityEx::applyAddedValue(void* values, f32* weights, s32 count, void* target) const
{
    show(target, anyWeighted(values, weights, count, 1) ? 1u : 0u);
}

void CVisibilityEx::getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32, f32, void* out) const
{
    // key0 holds until the track moves to the next key, whatever t is.
    store(out, visibleAt(a, key0));
}

void CVisibilityEx::getKeyBasedValue(const SAnimationKeys& a, s32, s32 key0, s32, f32, void* out) const
{
    // The reference key is ignored because a visibility has no difference to express.
    store(out, visibleAt(a, key0));
}

void CVisibilityEx::getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const
{
    store(out, visibleAt(a, key));
}

void CVisibilityEx::getKeyBasedValue(const SAnimationKeys& a, s32, s32 key, void* out) const
{
    store(out, visibleAt(a, key));
}

void CVisibilityEx::applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32, f32, void* target) const
{
    show(target, visibleAt(a, key0));
}

void CVisibilityEx::applyKeyBasedValue(const SAnimationKeys& a, s32, s32 key0, s32, f32, void* target) const
{
    show(target, visibleAt(a, key0));
}

void CVisibilityEx::applyKeyBasedValue(const SAnimationKeys& a, s32 key, void* target) const
{
    show(target, visibleAt(a, key));
}

void CVisibilityEx::applyKeyBasedValue(const SAnimationKeys& a, s32, s32 key, void* target) const
{
    show(target, visibleAt(a, key));
}

void CVisibilityEx::applyValue(void* value, void* target) const
{
    show(target, load(value));
}

void CVisibilityEx::retrieveValue(void* target, void* out) const
{
    // Reads the node's current visibility using the same 0 and 1 encoding that store writes.
    store(out, static_cast<scene::ISceneNode*>(target)->isVisible() ? 1u : 0u);
}

} // namespace animation_track
} // namespace collada
} // namespace irr
