/*
 * Stateless counterpart of a track: the keys come with each call, so one object can answer for any
 * number of key sets. Unweighted apply* and applyAddedValue forward to their get* forms. Every
 * weighted form, apply included, is a no-op by default. Time lookups go through lookup(), or
 * lookupRelative(), which also finds a reference key at an earlier time. applyValue(value, target)
 * and retrieveValue copy one raw value of getValueSize() bytes between buffers.
 */
#include "collada/animation/CAnimationTrackEx.h"

#include <cstring>

namespace irr
{
namespace collada
{

void CAnimationTrackEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
{
    getBlendedValue(values, weights, count, target);
}

void CAnimationTrackEx::applyAddedValue(void* values, f32* weights, s32 count, void* target) const
{
    getAddedValue(values, weights, count, target);
}

// Unlike the unweighted forms, the weighted apply* defaults do not forward to get*, so both do
// nothing unless a subclass overrides them.
void CAnimationTrackEx::getBlendedValue(void*, f32*, s32, void*, f32) const {}
void CAnimationTrackEx::getKeyBasedValue(const SAnimationKeys&, s32, s32, f32, void*, f32) const {}
void CAnimationTrackEx::getKeyBasedValue(const SAnimationKeys&, s32, void*, f32) const {}
void CAnimationTrackEx::applyBlendedValue(void*, f32*, s32, void*, f32) const {}
void CAnimationTrackEx::applyKeyBasedValue(const SAnimationKeys&, s32, s32, f32, void*, f32) const {}
void CAnimationTrackEx::applyKeyBasedValue(const SAnimationKeys&, s32, void*, f32) const {}

void CAnimationTrackEx::applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* target) const
{
    getKeyBasedValue(a, key0, key1, t, target);
}

// The relative form passes the reference key along so the subclass can compute its value against
// it.
void CAnimationTrackEx::applyKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t,
                                           void* target) const
{
    getKeyBasedValue(a, keyRef, key0, key1, t, target);
}

void CAnimationTrackEx::applyKeyBasedValue(const SAnimationKeys& a, s32 key, void* target) const
{
    getKeyBasedValue(a, key, target);
}

void CAnimationTrackEx::applyKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* target) const
{
    getKeyBasedValue(a, keyRef, key, target);
}

s32 CAnimationTrackEx::lookup(const SAnimationKeys& a, s32 time, void* out, bool interpolate, bool apply,
                              const f32* weight) const
{
    // Same dispatch as CAnimationTrack::lookup, but over the keys passed in rather than stored
    // ones.
    const SKeyLookup at = lookupKey(a.keys(), time, interpolate);
    if (at.Interpolate)
    {
        if (weight)
            apply ? applyKeyBasedValue(a, at.Key, at.Key + 1, at.T, out, *weight)
                  : getKeyBasedValue(a, at.Key, at.Key + 1, at.T, out, *weight);
        else
            apply ? applyKeyBasedValue(a, at.Key, at.Key + 1, at.T, out)
                  : getKeyBasedValue(a, at.Key, at.Key + 1, at.T, out);
    }
    else if (weight)
        apply ? applyKeyBasedValue(a, at.Key, out, *weight) : getKeyBasedValue(a, at.Key, out, *weight);
    else
        apply ? applyKeyBasedValue(a, at.Key, out) : getKeyBasedValue(a, at.Key, out);
    return at.Key;
}

s32 CAnimationTrackEx::lookupRelative(const SAnimationKeys& a, s32 timeRef, s32 time, void* out, bool interpolate,
                                      bool apply) const
{
    const SKeyLookup at = lookupKey(a.keys(), time, interpolate);
    // The reference key is looked up without interpolation, so it is always a single key index.
    // There is no weighted relative form.
    const s32 keyRef = lookupKey(a.keys(), timeRef, false).Key;
    if (at.Interpolate)
        apply ? applyKeyBasedValue(a, keyRef, at.Key, at.Key + 1, at.T, out)
              : getKeyBasedValue(a, keyRef, at.Key, at.Key + 1, at.T, out);
    else
        apply ? applyKeyBasedValue(a, keyRef, at.Key, out) : getKeyBasedValue(a, keyRef, at.Key, out);
    // The key for time is returned, not the reference key.
    return at.Key;
}

void CAnimationTrackEx::getValue(const SAnimationKeys& a, s32 time, void* out, bool interpolate) const
{
    lookup(a, time, out, interpolate, false, nullptr);
}

void CAnimationTrackEx::applyValue(const SAnimationKeys& a, s32 time, void* target, bool interpolate) const
{
    lookup(a, time, target, interpolate, true, nullptr);
}

void CAnimationTrackEx::getValue(const SAnimationKeys& a, s32 time, void* out, s32& key, bool interpolate) const
{
    key = lookup(a, time, out, interpolate, false, nullptr);
}

void CAnimationTrackEx::applyValue(const SAnimationKeys& a, s32 time, void* target, s32& key, bool interpolate) const
{
    key = lookup(a, time, target, interpolate, true, nullptr);
}

// Copies exactly getValueSize() bytes; both buffers must be at least that large and must not
// overlap.
void CAnimationTrackEx::applyValue(void* value, void* target) const
{
    std::memcpy(target, value, size_t(getValueSize()));
}

// key receives the key found for time; timeRef affects only the value computed.
void CAnimationTrackEx::getValue(const SAnimationKeys& a, s32 timeRef, s32 time, void* out, s32& key,
                                 bool interpolate) const
{
    key = lookupRelative(a, timeRef, time, out, interpolate, false);
}

void CAnimationTrackEx::getValue(const SAnimationKeys& a, s32 time, void* out, f32 weight, bool interpolate) const
{
    lookup(a, time, out, interpolate, false, &weight);
}

void CAnimationTrackEx::getValue(const SAnimationKeys& a, s32 time, void* out, s32& key, f32 weight,
                                 bool interpolate) const
{
    key = lookup(a, time, out, interpolate, false, &weight);
}

void CAnimationTrackEx::applyValue(const SAnimationKeys& a, s32 timeRef, s32 time, void* target, s32& key,
                                   bool interpolate) const
{
    key = lookupRelative(a, timeRef, time, target, interpolate, true);
}

void CAnimationTrackEx::applyValue(const SAnimationKeys& a, s32 time, void* target, f32 weight, bool interpolate) const
{
    lookup(a, time, target, interpolate, true, &weight);
}

void CAnimationTrackEx::applyValue(const SAnimationKeys& a, s32 time, void* target, s32& key, f32 weight,
                                   bool interpolate) const
{
    key = lookup(a, time, target, interpolate, true, &weight);
}

// Reverse of applyValue(value, target): reads the target's current value into out with the same
// byte count.
void CAnimationTrackEx::retrieveValue(void* target, void* out) const
{
    std::memcpy(out, target, size_t(getValueSize()));
}

} // namespace collada
} // namespace irr
