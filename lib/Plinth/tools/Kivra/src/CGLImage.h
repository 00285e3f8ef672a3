// A picture as an OpenGL ES texture: a ".gtx" picture of the packs (uploaded as stored, paletted
// ones as compressed paletted textures), PNG / JPEG bytes drawn into a square RGBA texture, or a
// glyph of a system face.
#pragma once

#include "CKivraImage.h"

#include <cstdint>
#include <vector>

namespace host
{
struct GlyphBitmap;
}

namespace kivra
{

class CKivraStream;

//! A ".gtx" picture read from a stream, ready for upload.
struct GtxPicture
{
    uint32_t format = 0; //!< after palette conversion: 0x8B94, 0x8B99, 0x1907 or 0x1908
    uint32_t type = 0;   //!< the stored pixel type (RGB and RGBA only)
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int rowSize = 0;
    std::vector<uint8_t> data; //!< palette (paletted formats) and pixel rows
};

class CGLImage : public CKivraImage
{
public:
    //! An empty image: a picture known not to exist.
    CGLImage();
    //! Reads a ".gtx" picture from the stream's position; flip turns it upside down. A refused
    //! picture (unknown format, sides of 0 or over the GL's maximum, data cut short) has texture 0
    //! and size 0 x 0.
    CGLImage(CKivraStream& stream, bool flip);
    //! Decodes PNG or JPEG bytes into a square texture (GenTextureFromPNGBuf): the size is the
    //! texture's. Bytes that do not decode give texture 0.
    CGLImage(char* data, int length);
    //! A system face's glyph: white, its coverage as alpha, at the top left of a texture of
    //! power-of-two sides (the size is the texture's).
    explicit CGLImage(const host::GlyphBitmap& glyph);
    ~CGLImage() override;
    CGLImage(const CGLImage&) = delete;
    CGLImage& operator=(const CGLImage&) = delete;

    bool IsNull() const { return m_empty; }

    //! An RGB565 palette colour as RGBA5551: 0xF81F becomes transparent white (0xFFFE).
    static uint16_t ToRGBA5551(uint16_t colour);
    //! Reads and checks a ".gtx" picture; sides over maxSide are refused. False when refused.
    static bool ReadGtx(CKivraStream& stream, bool flip, int maxSide, GtxPicture& picture);

private:
    bool m_empty = false;
};

} // namespace kivra
