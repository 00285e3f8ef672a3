// A track made for one animation record: answers the animation's value at a time, into a value
// buffer (get) or into the live target (apply). The keys are resolved when the track is made; the
// resource file keeps the record alive. A track keeps no state between calls.
#pragma once

#include "IReferenceCounted.h"
#include "collada/animation/SAnimationKeys.h"

namespace irr
{
namespace collada
{
class IAnimationTrackEx;

class CAnimationTrack : public virtual IReferenceCounted
{
public:
    explicit CAnimationTrack(const SAnimationKeys& keys) : m_keys(keys) {}

    const SAnimation* getAnimation() const { return m_keys.Animation; }
    const SAnimationKeys& getKeys() const { return m_keys; }

    //! Bytes of one value.
    virtual s32 getValueSize() const = 0;
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out) const = 0;
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target);
    //! Value between two keys at factor t.
    virtual void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out) const = 0;
    virtual void applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target) const;
    //! Value of one key.
    virtual void getKeyBasedValue(s32 key, void* out) const = 0;
    virtual void applyKeyBasedValue(s32 key, void* target) const;

    //! Weighted forms: mix the value into what out already holds; nothing by default.
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const;
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight);
    virtual void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const;
    virtual void applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target, f32 weight) const;
    virtual void getKeyBasedValue(s32 key, void* out, f32 weight) const;
    virtual void applyKeyBasedValue(s32 key, void* target, f32 weight) const;

    //! The stateless kind of the same values, or null.
    virtual IAnimationTrackEx* getAnimationTrackEx() const = 0;

    //! Time lookups: find the key and call exactly one key operation.
    virtual void getValue(s32 time, void* out, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, bool interpolate) const;
    virtual void getValue(s32 time, void* out, s32& key, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, s32& key, bool interpolate) const;
    virtual void getValue(s32 time, void* out, f32 weight, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, f32 weight, bool interpolate) const;
    virtual void getValue(s32 time, void* out, s32& key, f32 weight, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, s32& key, f32 weight, bool interpolate) const;

protected:
    //! The key found for time, after calling its key operation on out.
    s32 lookup(s32 time, void* out, bool interpolate, bool apply, const f32* weight) const;

    SAnimationKeys m_keys;
};

} // namespace collada
} // namespace irr
