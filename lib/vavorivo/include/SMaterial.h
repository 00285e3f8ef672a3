// The material record: renderer type, texture layers, flags, colours and parameters, with a sort
// key (HashValue) kept up to date lazily from dirty bits.
#pragma once

#include "EMaterialFlags.h"
#include "EMaterialTypes.h"
#include "SColor.h"
#include "SMaterialLayer.h"

#include <cstring>

namespace irr
{
namespace video
{

//! Bits of SMaterial::DirtyFlags: parts of the sort key gone stale and changes a driver applies.
enum E_MATERIAL_DIRTY_FLAG : s32
{
    //! Type-and-flags part of the key stale.
    EMDF_TYPE_AND_FLAGS = 0x1,
    //! Texture part of the key stale.
    EMDF_TEXTURES = 0x2,
    //! State part of the key stale.
    EMDF_STATE = 0x4,
    //! Diffuse colour changed.
    EMDF_DIFFUSE = 0x8,
    //! Texture matrix of layer 0 changed; layer i is this bit shifted left by i.
    EMDF_TEXTURE_MATRIX_0 = 0x10,

    //! The parts of the key that updateHashValue recomputes.
    EMDF_HASH_PARTS = EMDF_TYPE_AND_FLAGS | EMDF_TEXTURES | EMDF_STATE
};

class SMaterial
{
public:
    //! Solid material with lighting, depth test and depth writes, all colours white except emissive.
    SMaterial()
        : HashValue(1), MaterialType(EMT_SOLID), Flags(EMF_GOURAUD_SHADING | EMF_LIGHTING | EMF_COLOR_MATERIAL |
                                                       EMF_ZBUFFER | EMF_ZWRITE_ENABLE | EMF_BACK_FACE_CULLING),
          ZBuffer(ECFN_LESSEQUAL), AmbientColor(255, 255, 255, 255), EmissiveColor(0, 0, 0, 0),
          SpecularColor(255, 255, 255, 255), Shininess(0.f), Thickness(1.f), MaterialTypeParam(0.f),
          MaterialTypeParam2(0.f), MaterialTypeParam3(0.f), MaterialTypeParam4(0.f), DiffuseColor(255, 255, 255, 255),
          DirtyFlags(0xFC)
    {
    }

    //! Copies every field; layer textures are grabbed, texture matrices copied.
    SMaterial(const SMaterial& other) = default;

    //! Copies HashValue and MaterialType, assigns the layers, then copies the rest, DirtyFlags included.
    SMaterial& operator=(const SMaterial& other) = default;

    //! Layers are destroyed from the last to the first, each dropping its texture.
    ~SMaterial() = default;

    // Setters: each stores a differing value and marks the part of the key it stales.

    void setMaterialType(E_MATERIAL_TYPE type)
    {
        if (MaterialType != type)
        {
            MaterialType = type;
            DirtyFlags |= EMDF_TYPE_AND_FLAGS;
        }
    }

    ITexture* getTexture(u32 layer) const
    {
        return layer < MATERIAL_MAX_TEXTURES ? TextureLayer[layer].getTexture() : nullptr;
    }

    //! Layers 0-3; any other layer number does nothing.
    void setTexture(u32 layer, ITexture* texture)
    {
        if (layer >= MATERIAL_MAX_TEXTURES || TextureLayer[layer].getTexture() == texture)
            return;
        TextureLayer[layer].setTexture(texture);
        DirtyFlags |= EMDF_TEXTURES;
    }

    //! The layer's texture matrix, the identity when it has none.
    const core::matrix4& getTextureMatrix(u32 layer) const
    {
        return layer < MATERIAL_MAX_TEXTURES ? TextureLayer[layer].getTextureMatrix() : core::IdentityMatrix;
    }

    //! Stores a texture matrix in a layer and marks that layer's matrix as changed.
    void setTextureMatrix(u32 layer, const core::matrix4& mat)
    {
        if (layer >= MATERIAL_MAX_TEXTURES)
            return;
        TextureLayer[layer].setTextureMatrix(mat);
        DirtyFlags |= EMDF_TEXTURE_MATRIX_0 << layer;
    }

    void setZBuffer(u32 comparison) { setState(ZBuffer, comparison & 7u); }
    void setEmissiveColor(const SColor& c) { setState(EmissiveColor, c); }
    void setSpecularColor(const SColor& c) { setState(SpecularColor, c); }
    void setShininess(f32 v) { setState(Shininess, v); }
    void setThickness(f32 v) { setState(Thickness, v); }
    void setMaterialTypeParam(f32 v) { setState(MaterialTypeParam, v); }
    void setMaterialTypeParam2(f32 v) { setState(MaterialTypeParam2, v); }
    void setMaterialTypeParam3(f32 v) { setState(MaterialTypeParam3, v); }
    void setMaterialTypeParam4(f32 v) { setState(MaterialTypeParam4, v); }

    //! Also re-derives the effective colour-material bit.
    void setAmbientColor(const SColor& c)
    {
        setState(AmbientColor, c);
        deriveColorMaterial();
    }

    //! Marks the diffuse change (not part of the key) and re-derives the effective colour-material bit.
    void setDiffuseColor(const SColor& c)
    {
        if (DiffuseColor != c)
        {
            DiffuseColor = c;
            DirtyFlags |= EMDF_DIFFUSE;
        }
        deriveColorMaterial();
    }

    //! Sets or clears one E_MATERIAL_FLAG; for EMF_COLOR_MATERIAL this stores the request.
    void setFlag(E_MATERIAL_FLAG flag, bool value)
    {
        if (flag == EMF_COLOR_MATERIAL)
        {
            if (getColorMaterialRequest() == value)
                return;
            HashValue = value ? (HashValue | 1u) : (HashValue & ~1u);
            deriveColorMaterial();
            return;
        }
        if (((Flags & flag) != 0) == value)
            return;
        DirtyFlags |= (u32(flag) < 0x20u) ? EMDF_TYPE_AND_FLAGS : EMDF_STATE;
        Flags = value ? (Flags | flag) : (Flags & ~u32(flag));
        if (flag == EMF_LIGHTING)
            deriveColorMaterial();
    }

    //! The effective state of a flag as drivers read it.
    bool getFlag(E_MATERIAL_FLAG flag) const { return (Flags & flag) != 0; }

    //! The stored request of EMF_COLOR_MATERIAL (bit 0 of HashValue).
    bool getColorMaterialRequest() const { return (HashValue & 1u) != 0; }

    //! Brings the stale parts of the sort key up to date; the key is a cache, hence const.
    void updateHashValue() const;

    //! Both sort keys are brought up to date first; texture matrices count as equal when either
    //! layer has none or both are known to be the identity.
    bool operator==(const SMaterial& other) const;
    bool operator!=(const SMaterial& other) const { return !(*this == other); }

    //! Sort key; bit 0 holds the colour-material request.
    mutable u32 HashValue;
    E_MATERIAL_TYPE MaterialType;
    SMaterialLayer TextureLayer[MATERIAL_MAX_TEXTURES];
    //! Effective E_MATERIAL_FLAG bits, and the 2D-mode bits.
    u32 Flags;
    //! Depth comparison (E_COMPARISON_FUNC) in the low three bits.
    u32 ZBuffer;
    SColor AmbientColor;
    SColor EmissiveColor;
    SColor SpecularColor;
    f32 Shininess;
    //! Point size and line width.
    f32 Thickness;
    f32 MaterialTypeParam;
    f32 MaterialTypeParam2;
    f32 MaterialTypeParam3;
    f32 MaterialTypeParam4;
    SColor DiffuseColor;
    //! E_MATERIAL_DIRTY_FLAG bits.
    mutable u32 DirtyFlags;

private:
    template <class T> void setState(T& field, const T& value)
    {
        if (field != value)
        {
            field = value;
            DirtyFlags |= EMDF_STATE;
        }
    }

    //! The effective colour-material bit is set when lighting is off, the request is on, or
    //! ambient equals diffuse.
    void deriveColorMaterial()
    {
        const bool effective = !(Flags & EMF_LIGHTING) || getColorMaterialRequest() || AmbientColor == DiffuseColor;
        if (((Flags & EMF_COLOR_MATERIAL) != 0) == effective)
            return;
        Flags = effective ? (Flags | EMF_COLOR_MATERIAL) : (Flags & ~u32(EMF_COLOR_MATERIAL));
        DirtyFlags |= EMDF_TYPE_AND_FLAGS;
    }
};

inline void SMaterial::updateHashValue() const
{
    if (!(DirtyFlags & EMDF_HASH_PARTS))
        return;

    struct Hasher
    {
        u32 h = 1973;
        void feed(u8 b) { h = h * 13u + b; }
        void feedWord(u32 w)
        {
            for (u32 i = 0; i < 4; ++i)
                feed(static_cast<u8>(w >> (8 * i)));
        }
        void feedFloat(f32 f)
        {
            u32 w;
            std::memcpy(&w, &f, 4);
            feedWord(w);
        }
        void feedColor(const SColor& c)
        {
            feed(static_cast<u8>(c.getRed()));
            feed(static_cast<u8>(c.getGreen()));
            feed(static_cast<u8>(c.getBlue()));
            feed(static_cast<u8>(c.getAlpha()));
        }
    };

    if (DirtyFlags & EMDF_TYPE_AND_FLAGS)
    {
        const u32 type = static_cast<u32>(MaterialType);
        const u32 typeBits = (13u * (type & 15u) + type) & 15u;
        HashValue = (HashValue & 0x00FFFFFFu) | ((Flags & 0x1Eu) << 23) | (typeBits << 28);
    }
    if (DirtyFlags & EMDF_TEXTURES)
    {
        // Only grouping by texture matters, so the low 32 bits of each address serve as identity.
        Hasher hs;
        for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
            hs.feedWord(static_cast<u32>(reinterpret_cast<uintptr_t>(TextureLayer[i].getTexture())));
        HashValue = (HashValue & ~0x00FFF000u) | (((hs.h >> 8) & 0xFFFu) << 12);
    }
    if (DirtyFlags & EMDF_STATE)
    {
        Hasher hs;
        hs.feedWord(Flags & ~0x1Fu);
        hs.feedWord(ZBuffer);
        hs.feedColor(AmbientColor);
        hs.feedColor(EmissiveColor);
        hs.feedColor(SpecularColor);
        hs.feedFloat(Shininess);
        hs.feedFloat(Thickness);
        hs.feedFloat(MaterialTypeParam);
        hs.feedFloat(MaterialTypeParam2);
        hs.feedFloat(MaterialTypeParam3);
        hs.feedFloat(MaterialTypeParam4);
        HashValue = (HashValue & ~0xFFEu) | ((hs.h >> 8) & 0xFFEu);
    }
    DirtyFlags &= ~u32(EMDF_HASH_PARTS);
}

inline bool SMaterial::operator==(const SMaterial& other) const
{
    updateHashValue();
    other.updateHashValue();
    if (HashValue != other.HashValue || MaterialType != other.MaterialType || AmbientColor != other.AmbientColor ||
        DiffuseColor != other.DiffuseColor || EmissiveColor != other.EmissiveColor ||
        SpecularColor != other.SpecularColor || Shininess != other.Shininess || Thickness != other.Thickness ||
        Flags != other.Flags || ZBuffer != other.ZBuffer || MaterialTypeParam != other.MaterialTypeParam ||
        MaterialTypeParam2 != other.MaterialTypeParam2 || MaterialTypeParam3 != other.MaterialTypeParam3 ||
        MaterialTypeParam4 != other.MaterialTypeParam4)
        return false;
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
    {
        if (TextureLayer[i].getTexture() != other.TextureLayer[i].getTexture() ||
            !TextureLayer[i].textureMatrixMatches(other.TextureLayer[i]))
            return false;
    }
    return true;
}

} // namespace video
} // namespace irr
