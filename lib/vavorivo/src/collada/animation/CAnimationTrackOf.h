// The per-animation track of a value kind whose stateless kind does all the work: every operation
// passes the track's resolved keys to the kind's instance.
#pragma once

#include "collada/animation/CAnimationTrack.h"
#include "collada/animation/IAnimationTrackEx.h"

namespace irr
{
namespace collada
{

template <class Ex> class CAnimationTrackOf : public CAnimationTrack
{
public:
    using CAnimationTrack::CAnimationTrack;

    s32 getValueSize() const override { return ex().getValueSize(); }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override
    {
        ex().getBlendedValue(values, weights, count, out);
    }
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) override
    {
        ex().applyBlendedValue(values, weights, count, target);
    }
    void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out) const override
    {
        ex().getKeyBasedValue(m_keys, key0, key1, t, out);
    }
    void applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target) const override
    {
        ex().applyKeyBasedValue(m_keys, key0, key1, t, target);
    }
    void getKeyBasedValue(s32 key, void* out) const override { ex().getKeyBasedValue(m_keys, key, out); }
    void applyKeyBasedValue(s32 key, void* target) const override { ex().applyKeyBasedValue(m_keys, key, target); }

    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override
    {
        ex().getBlendedValue(values, weights, count, out, weight);
    }
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) override
    {
        ex().applyBlendedValue(values, weights, count, target, weight);
    }
    void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const override
    {
        ex().getKeyBasedValue(m_keys, key0, key1, t, out, weight);
    }
    void applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target, f32 weight) const override
    {
        ex().applyKeyBasedValue(m_keys, key0, key1, t, target, weight);
    }
    void getKeyBasedValue(s32 key, void* out, f32 weight) const override
    {
        ex().getKeyBasedValue(m_keys, key, out, weight);
    }
    void applyKeyBasedValue(s32 key, void* target, f32 weight) const override
    {
        ex().applyKeyBasedValue(m_keys, key, target, weight);
    }

    IAnimationTrackEx* getAnimationTrackEx() const override { return &Ex::getInstance(); }

    //! Writes a value into a target, as the stateless kind does.
    void applyValue(void* value, void* target) const { ex().applyValue(value, target); }
    using CAnimationTrack::applyValue;

protected:
    static const IAnimationTrackEx& ex() { return Ex::getInstance(); }
};

} // namespace collada
} // namespace irr
