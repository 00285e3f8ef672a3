/*
 * Supplies the default bodies and time lookups for tracks. Each unweighted apply* forwards to its
 * get* counterpart, so a subclass that implements only get* writes straight into the target. Every
 * weighted key and blend operation does nothing unless overridden. Each getValue/applyValue
 * overload funnels into lookup(). lookup() finds the key for the time in the track's own keys and
 * calls one key operation, chosen by interpolate, apply and whether a weight was given.
 */
#include "collada/animation/CAnimationTrack.h"

namespace irr
{
namespace collada
{

void CAnimationTrack::applyBlendedValue(void* values, f32* weights, s32 count, void* target)
{
    getBlendedValue(values, weights, count, target);
}

void CAnimationTrack::applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target) const
{
    getKeyBasedValue(key0, key1, t, target);
}

void CAnimationTrack::applyKeyBasedValue(s32 key, void* target) const
{
    getKeyBasedValue(key, target);
}

// The weighted default leaves out untouched, so weighted lookups have no effect on tracks that do
// not override it.
void CAnimationTrack::getBlendedValue(void*, f32*, s32, void*, f32) const {}

void CAnimationTrack::applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight)
{
    getBlendedValue(values, weights, count, target, weight);
}

void CAnimationTrack::getKeyBasedValue(s32, s32, f32, void*, f32) const {}
void CAnimationTrack::applyKeyBasedValue(s32, s32, f32, void*, f32) const {}
void CAnimationTrack::getKeyBasedValue(s32, void*, f32) const {}
void CAnimationTrack::applyKeyBasedValue(s32, void*, f32) const {}

s32 CAnimationTrack::lookup(s32 time, void* out, bool interpolate, bool apply, const f32* weight) const
{
    // lookupKey gives the key, the factor T and whether to blend Key with Key + 1.
    const SKeyLookup at = lookupKey(m_keys.keys(), time, interpolate);
    if (at.Interpolate)
    {
        if (weight)
            apply ? applyKeyBasedValue(at.Key, at.Key + 1, at.T, out, *weight)
                  : getKeyBasedValue(at.Key, at.Key + 1, at.T, out, *weight);
        else
            apply ? applyKeyBasedValue(at.Key, at.Key + 1, at.T, out) : getKeyBasedValue(at.Key, at.Key + 1, at.T, out);
    }
    else if (weight)
        apply ? applyKeyBasedValue(at.Key, out, *weight) : getKeyBasedValue(at.Key, out, *weight);
    else
        apply ? applyKeyBasedValue(at.Key, out) : getKeyBasedValue(at.Key, out);
    // The key is returned so the key-reporting overloads can store it.
    return at.Key;
}

void CAnimationTrack::getValue(s32 time, void* out, bool interpolate) const
{
    lookup(time, out, interpolate, false, nullptr);
}

void CAnimationTrack::applyValue(s32 time, void* target, bool interpolate) const
{
    lookup(time, target, interpolate, true, nullptr);
}

// Stores the key found for time in the caller's reference, along with the value.
void CAnimationTrack::getValue(s32 time, void* out, s32& key, bool interpolate) const
{
    key = lookup(time, out, interpolate, false, nullptr);
}

void CAnimationTrack::applyValue(s32 time, void* target, s32& key, bool interpolate) const
{
    key = lookup(time, target, interpolate, true, nullptr);
}

// The weight is passed by address so lookup can tell "no weight" (null) from a weight of 0.
void CAnimationTrack::getValue(s32 time, void* out, f32 weight, bool interpolate) const
{
    lookup(time, out, interpolate, false, &weight);
}

void CAnimationTrack::applyValue(s32 time, void* target, f32 weight, bool interpolate) const
{
    lookup(time, target, interpolate, true, &weight);
}

void CAnimationTrack::getValue(s32 time, void* out, s32& key, f32 weight, bool interpolate) const
{
    key = lookup(time, out, interpolate, false, &weight);
}

void CAnimationTrack::applyValue(s32 time, void* target, s32& key, f32 weight, bool interpolate) const
{
    key = lookup(time, target, interpolate, true, &weight);
}

} // namespace collada
} // namespace irr
