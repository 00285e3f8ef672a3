// One texture layer of a material: a texture it holds a reference on, and an optional texture
// matrix it owns.
#pragma once

#include "ITexture.h"
#include "Matrix4.h"
#include "MemHint.h"

namespace irr
{
namespace video
{

//! Number of texture layers of a material.
const u32 MATERIAL_MAX_TEXTURES = 4;

class SMaterialLayer
{
public:
    SMaterialLayer() : Texture(nullptr), TextureMatrix(nullptr) {}

    //! Takes a reference on the other's texture and a copy of its matrix.
    SMaterialLayer(const SMaterialLayer& other) : Texture(nullptr), TextureMatrix(nullptr) { *this = other; }

    ~SMaterialLayer()
    {
        delete TextureMatrix;
        if (Texture)
            Texture->drop();
    }

    //! Takes the other's texture (grabbed before the own one is dropped) and a copy of its matrix.
    SMaterialLayer& operator=(const SMaterialLayer& other)
    {
        if (this == &other)
            return *this;
        setTexture(other.Texture);
        if (other.TextureMatrix)
        {
            if (TextureMatrix)
                *TextureMatrix = *other.TextureMatrix;
            else
                TextureMatrix = new (MemHint(0)) core::matrix4(*other.TextureMatrix);
        }
        else if (TextureMatrix)
        {
            delete TextureMatrix;
            TextureMatrix = nullptr;
        }
        return *this;
    }

    ITexture* getTexture() const { return Texture; }

    //! Holds a reference on the new texture and drops the old one.
    void setTexture(ITexture* texture)
    {
        if (texture)
            texture->grab();
        if (Texture)
            Texture->drop();
        Texture = texture;
    }

    //! The layer's own matrix, or null when it has none.
    const core::matrix4* getTextureMatrixPointer() const { return TextureMatrix; }

    //! The texture matrix; the identity when the layer has none.
    const core::matrix4& getTextureMatrix() const { return TextureMatrix ? *TextureMatrix : core::IdentityMatrix; }

    //! Stores a copy of the matrix, allocating the layer's own on first use.
    void setTextureMatrix(const core::matrix4& mat)
    {
        if (TextureMatrix)
            *TextureMatrix = mat;
        else
            TextureMatrix = new (MemHint(0)) core::matrix4(mat);
    }

    //! Whether two layers' matrices count as the same: the same object, either missing, both
    //! known to be the identity, or equal elements.
    bool textureMatrixMatches(const SMaterialLayer& other) const
    {
        if (TextureMatrix == other.TextureMatrix || !TextureMatrix || !other.TextureMatrix)
            return true;
        if (TextureMatrix->getDefinitelyIdentityMatrix() && other.TextureMatrix->getDefinitelyIdentityMatrix())
            return true;
        for (u32 i = 0; i < 16; ++i)
            if ((*TextureMatrix)[i] != (*other.TextureMatrix)[i])
                return false;
        return true;
    }

private:
    ITexture* Texture;
    core::matrix4* TextureMatrix;
};

} // namespace video
} // namespace irr
