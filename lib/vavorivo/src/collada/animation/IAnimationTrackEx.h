// A stateless track kind: one instance per value kind serves every animation of that kind, which
// is passed in with each call as its resolved keys. Adds identity values, weighted blends,
// additive combination and values relative to a reference time to what a track does.
#pragma once

#include "collada/animation/SAnimationKeys.h"

namespace irr
{
namespace collada
{

class IAnimationTrackEx
{
public:
    //! The value that leaves a target unchanged when added.
    virtual void getIdentityValue(void* out) const = 0;
    //! Bytes of one value.
    virtual s32 getValueSize() const = 0;
    //! Weighted blend of count values packed back to back, one weight each.
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out) const = 0;
    //! Weighted additive combination of count packed values.
    virtual void getAddedValue(void* values, f32* weights, s32 count, void* out) const = 0;
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const = 0;
    virtual void applyAddedValue(void* values, f32* weights, s32 count, void* target) const = 0;

    //! Value between two keys at factor t.
    virtual void getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const = 0;
    //! Value between two keys relative to key keyRef.
    virtual void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const = 0;
    //! Value of one key.
    virtual void getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const = 0;
    //! Value of one key relative to key keyRef.
    virtual void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const = 0;

    //! Weighted forms: mix the value into what out already holds (kinds without weights ignore them).
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const = 0;
    virtual void getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out, f32 weight) const = 0;
    virtual void getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out, f32 weight) const = 0;

    virtual void applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* target) const = 0;
    virtual void applyKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t,
                                    void* target) const = 0;
    virtual void applyKeyBasedValue(const SAnimationKeys& a, s32 key, void* target) const = 0;
    virtual void applyKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* target) const = 0;
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) const = 0;
    virtual void applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* target,
                                    f32 weight) const = 0;
    virtual void applyKeyBasedValue(const SAnimationKeys& a, s32 key, void* target, f32 weight) const = 0;

    //! Time lookups: the value at a time, into a buffer (get) or the target (apply).
    virtual void getValue(const SAnimationKeys& a, s32 time, void* out, bool interpolate) const = 0;
    virtual void applyValue(const SAnimationKeys& a, s32 time, void* target, bool interpolate) const = 0;
    virtual void getValue(const SAnimationKeys& a, s32 time, void* out, s32& key, bool interpolate) const = 0;
    virtual void applyValue(const SAnimationKeys& a, s32 time, void* target, s32& key, bool interpolate) const = 0;
    //! Writes a value into a target.
    virtual void applyValue(void* value, void* target) const = 0;
    //! The value at time relative to the value of the key found for timeRef.
    virtual void getValue(const SAnimationKeys& a, s32 timeRef, s32 time, void* out, s32& key,
                          bool interpolate) const = 0;
    virtual void getValue(const SAnimationKeys& a, s32 time, void* out, f32 weight, bool interpolate) const = 0;
    virtual void getValue(const SAnimationKeys& a, s32 time, void* out, s32& key, f32 weight,
                          bool interpolate) const = 0;
    virtual void applyValue(const SAnimationKeys& a, s32 timeRef, s32 time, void* target, s32& key,
                            bool interpolate) const = 0;
    virtual void applyValue(const SAnimationKeys& a, s32 time, void* target, f32 weight, bool interpolate) const = 0;
    virtual void applyValue(const SAnimationKeys& a, s32 time, void* target, s32& key, f32 weight,
                            bool interpolate) const = 0;
    //! Reads a target's current value into out.
    virtual void retrieveValue(void* target, void* out) const = 0;

protected:
    // The instances are static and never deleted through this interface.
    ~IAnimationTrackEx() = default;
};

} // namespace collada
} // namespace irr
