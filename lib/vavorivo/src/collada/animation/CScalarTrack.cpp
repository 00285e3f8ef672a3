/*
 * Implements the scalar track kinds, where each value is one 4-byte float. A blend and an addition
 * are both the plain weighted sum of the packed floats. Key lookups interpolate linearly between
 * two keys. The relative forms subtract the reference key's float, so they give offsets rather
 * than absolute values.
 */
#include "collada/animation/CScalarTrack.h"

#include "collada/animation/TrackValues.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

// Each Tag gets its own static instance, so morph weights and plain floats are served by separate
// objects.
template <int Tag> TScalarEx<Tag> TScalarEx<Tag>::s_Instance;

template <int Tag> void TScalarEx<Tag>::getIdentityValue(void* out) const
{
    storeFloat(out, 0.f);
}

template <int Tag> void TScalarEx<Tag>::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // Weights are not normalised. For example, values 2 and 4 with weights 0.5 and 0.5 give 3, but
    // weights 1 and 1 give 6.
    getAddedValue(values, weights, count, out);
}

template <int Tag> void TScalarEx<Tag>::getAddedValue(void* values, f32* weights, s32 count, void* out) const
{
    f32 sum = 0.f;
    // With a count of zero the sum stays 0, which is the identity value.
    for (s32 i = 0; i < count; ++i)
        sum += weights[i] * valueFloat(values, i, 4, 0);
    storeFloat(out, sum);
}

template <int Tag>
void TScalarEx<Tag>::getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const
{
    storeFloat(out, lerp(keyFloat(a.keys(), key0, 1), keyFloat(a.keys(), key1, 1), t));
}

template <int Tag>
void TScalarEx<Tag>::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const
{
    // For example, keys 1 and 3 at t 0.25 give 1.5; with a reference key of 1 the stored offset is
    // 0.5.
    storeFloat(out, lerp(keyFloat(a.keys(), key0, 1), keyFloat(a.keys(), key1, 1), t) - keyFloat(a.keys(), keyRef, 1));
}

template <int Tag> void TScalarEx<Tag>::getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const
{
    storeFloat(out, keyFloat(a.keys(), key, 1));
}

template <int Tag> void TScalarEx<Tag>::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const
{
    storeFloat(out, keyFloat(a.keys(), key, 1) - keyFloat(a.keys(), keyRef, 1));
}

// These explicit instantiations pair with the extern template declarations in the header, so other
// translation units use these definitions instead of instantiating their own.
template class TScalarEx<0>;
template class TScalarEx<1>;

} // namespace animation_track
} // namespace collada
} // namespace irr
