// Base of the stateless track kinds: the time lookups, which find the key (or the pair of keys
// and the factor) and call exactly one key operation, and the defaults of the operations a kind
// need not give (weighted calls do nothing, applies call the matching get, retrieveValue and
// applyValue copy getValueSize bytes).
#pragma once

#include "collada/animation/IAnimationTrackEx.h"

//! Declares the four key operations a value kind gives: one key and a pair, each plain and relative
//! to a reference key.
#define ANIMATION_KIND_KEY_OPERATIONS                                                                                  \
    void getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const override;               \
    void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const override;   \
    void getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const override;                                 \
    void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const override

//! Declares a value kind's identity, blend and addition.
#define ANIMATION_KIND_COMBINATIONS                                                                                    \
    void getIdentityValue(void* out) const override;                                                                   \
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;                             \
    void getAddedValue(void* values, f32* weights, s32 count, void* out) const override

//! Declares the weighted operations of a kind that mixes its values into what the output holds.
#define ANIMATION_KIND_WEIGHTED_OPERATIONS                                                                             \
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;                 \
    void getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out, f32 weight) const override;   \
    void getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out, f32 weight) const override;                     \
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) const override;            \
    void applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* target, f32 weight)              \
        const override;                                                                                                \
    void applyKeyBasedValue(const SAnimationKeys& a, s32 key, void* target, f32 weight) const override

namespace irr
{
namespace collada
{

class CAnimationTrackEx : public IAnimationTrackEx
{
public:
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override;
    void applyAddedValue(void* values, f32* weights, s32 count, void* target) const override;

    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out, f32 weight) const override;

    void applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* target) const override;
    void applyKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t,
                            void* target) const override;
    void applyKeyBasedValue(const SAnimationKeys& a, s32 key, void* target) const override;
    void applyKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* target) const override;
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) const override;
    void applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* target,
                            f32 weight) const override;
    void applyKeyBasedValue(const SAnimationKeys& a, s32 key, void* target, f32 weight) const override;

    void getValue(const SAnimationKeys& a, s32 time, void* out, bool interpolate) const override;
    void applyValue(const SAnimationKeys& a, s32 time, void* target, bool interpolate) const override;
    void getValue(const SAnimationKeys& a, s32 time, void* out, s32& key, bool interpolate) const override;
    void applyValue(const SAnimationKeys& a, s32 time, void* target, s32& key, bool interpolate) const override;
    void applyValue(void* value, void* target) const override;
    void getValue(const SAnimationKeys& a, s32 timeRef, s32 time, void* out, s32& key, bool interpolate) const override;
    void getValue(const SAnimationKeys& a, s32 time, void* out, f32 weight, bool interpolate) const override;
    void getValue(const SAnimationKeys& a, s32 time, void* out, s32& key, f32 weight, bool interpolate) const override;
    void applyValue(const SAnimationKeys& a, s32 timeRef, s32 time, void* target, s32& key,
                    bool interpolate) const override;
    void applyValue(const SAnimationKeys& a, s32 time, void* target, f32 weight, bool interpolate) const override;
    void applyValue(const SAnimationKeys& a, s32 time, void* target, s32& key, f32 weight,
                    bool interpolate) const override;
    void retrieveValue(void* target, void* out) const override;

    // The key operations of the kinds keep their names visible beside the overloads above.
    using IAnimationTrackEx::getBlendedValue;
    using IAnimationTrackEx::getKeyBasedValue;

private:
    //! The one key operation a lookup at time calls: get (apply false) or apply, optionally weighted.
    s32 lookup(const SAnimationKeys& a, s32 time, void* out, bool interpolate, bool apply, const f32* weight) const;
    //! The relative lookup: keyRef's own value against the value at time.
    s32 lookupRelative(const SAnimationKeys& a, s32 timeRef, s32 time, void* out, bool interpolate, bool apply) const;
};

} // namespace collada
} // namespace irr
