// Material transparency (one float in [0, 1] per key, into the diffuse alpha) and material texture
// transforms (up to five channels: offsets, rotation in degrees and scales, into the first
// layer's texture matrix). Weighted calls are ignored.
#pragma once

#include "SMaterial.h"
#include "collada/animation/CAnimationTrackEx.h"
#include "collada/animation/CAnimationTrackOf.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

//! Values are whole materials; only the diffuse alpha is keyed. Blends and additions do nothing.
class CTransparencyEx : public CAnimationTrackEx
{
public:
    static CTransparencyEx Instance;
    static CTransparencyEx& getInstance() { return Instance; }

    ANIMATION_KIND_COMBINATIONS;
    s32 getValueSize() const override { return s32(sizeof(video::SMaterial)); }
    ANIMATION_KIND_KEY_OPERATIONS;
    void applyValue(void* value, void* target) const override;
    void retrieveValue(void* target, void* out) const override;
    using CAnimationTrackEx::applyValue;
    using CAnimationTrackEx::getBlendedValue;
    using CAnimationTrackEx::getKeyBasedValue;

    //! Stores alpha (a fraction of 1, kept in [0, 1]) in the material's diffuse alpha; marks the
    //! change only when the byte differs.
    static void setAlpha(video::SMaterial& material, f32 alpha);
};

//! The five components of a texture transform value, in order.
struct STextureTransform
{
    f32 OffsetU;
    f32 OffsetV;
    f32 Rotation;
    f32 ScaleU;
    f32 ScaleV;
};

//! Values are STextureTransform. The lookups with a key output compute the value from every
//! channel; the key operations and the other lookups do nothing.
class CTextureTransformEx : public CAnimationTrackEx
{
public:
    static CTextureTransformEx s_Instance;
    static CTextureTransformEx& getInstance() { return s_Instance; }

    ANIMATION_KIND_COMBINATIONS;
    s32 getValueSize() const override { return s32(sizeof(STextureTransform)); }
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override;
    void applyAddedValue(void* values, f32* weights, s32 count, void* target) const override;
    void getKeyBasedValue(const SAnimationKeys&, s32, s32, f32, void*) const override {}
    void getKeyBasedValue(const SAnimationKeys&, s32, s32, s32, f32, void*) const override {}
    void getKeyBasedValue(const SAnimationKeys&, s32, void*) const override {}
    void getKeyBasedValue(const SAnimationKeys&, s32, s32, void*) const override {}
    void getValue(const SAnimationKeys&, s32, void*, bool) const override {}
    void applyValue(const SAnimationKeys&, s32, void*, bool) const override {}
    void getValue(const SAnimationKeys& a, s32 time, void* out, s32& key, bool interpolate) const override;
    void applyValue(const SAnimationKeys&, s32, void*, s32&, bool) const override {}
    void applyValue(void* value, void* target) const override;
    void getValue(const SAnimationKeys& a, s32 timeRef, s32 time, void* out, s32& key, bool interpolate) const override;
    void getValue(const SAnimationKeys&, s32, void*, f32, bool) const override {}
    void getValue(const SAnimationKeys&, s32, void*, s32&, f32, bool) const override {}
    void applyValue(const SAnimationKeys&, s32, s32, void*, s32&, bool) const override {}
    void applyValue(const SAnimationKeys&, s32, void*, f32, bool) const override {}
    void applyValue(const SAnimationKeys&, s32, void*, s32&, f32, bool) const override {}
    void retrieveValue(void*, void*) const override {}

    //! The texture matrix of a value, into the material's first layer (marking its change).
    static void setTextureMatrix(video::SMaterial& material, const STextureTransform& value);
};

typedef CAnimationTrackOf<CTransparencyEx> CTransparency;

//! The per-animation texture transform track: only the animator's apply lookup (with a key
//! output) does anything.
class CTextureTransform : public CAnimationTrackOf<CTextureTransformEx>
{
public:
    using CAnimationTrackOf<CTextureTransformEx>::CAnimationTrackOf;

    void getValue(s32, void*, bool) const override {}
    void applyValue(s32, void*, bool) const override {}
    void getValue(s32, void*, s32&, bool) const override {}
    void applyValue(s32 time, void* target, s32& key, bool interpolate) const override;
    void getValue(s32, void*, f32, bool) const override {}
    void applyValue(s32, void*, f32, bool) const override {}
    void getValue(s32, void*, s32&, f32, bool) const override {}
    void applyValue(s32, void*, s32&, f32, bool) const override {}
    using CAnimationTrackOf<CTextureTransformEx>::applyValue;
};

} // namespace animation_track
} // namespace collada
} // namespace irr
