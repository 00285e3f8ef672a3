/*
 * Turns pictures into OpenGL ES textures for the client's images. The stream constructor hands the
 * bytes to ReadGtx, which checks the 12-byte header and the size, rewrites any palette in place
 * and can flip the rows. The result is uploaded with glTexImage2D for RGB and RGBA, or with
 * glCompressedTexImage2D for paletted data. A glyph bitmap becomes white RGBA with its coverage as
 * alpha. PNG and JPEG bytes go through GenTextureFromPNGBuf. The stream and glyph constructors
 * leave the new texture bound to GL_TEXTURE_2D with nearest filtering.
 */
#include "CGLImage.h"

#include "CKivraStream.h"
#include "KivraUtil.h"
#include "host/SystemGlyphs.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>

namespace kivra
{

namespace
{
const uint32_t kPalette4 = 0x8B92;
const uint32_t kPalette8 = 0x8B97;
const uint32_t kRGB = 0x1907;
const uint32_t kRGBA = 0x1908;

// The GL's largest texture side, or 64 when the query reports nothing positive; ReadGtx refuses
// pictures with a side above it.
int maxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? size : 64;
}
} // namespace

CGLImage::CGLImage() : m_empty(true) {}

CGLImage::CGLImage(CKivraStream& stream, bool flip)
{
    GtxPicture picture;
    if (!ReadGtx(stream, flip, maxTextureSize(), picture))
    {
        SetSize(0, 0, 0);
        return;
    }
    m_flag = 0;
    m_bitsPerPixel = static_cast<uint8_t>(picture.bitsPerPixel);
    m_textureFormat = picture.format;
    SetSize(picture.width, picture.height, picture.rowSize);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only the two direct-colour formats go through glTexImage2D, with their stored type. Paletted
    // data (palette then indices) goes up as one compressed block, whose size is the byte count
    // ReadGtx computed.
    if (picture.format == kRGB || picture.format == kRGBA)
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(picture.format), picture.width, picture.height, 0, picture.format,
                     picture.type, picture.data.data());
    else
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, picture.format, picture.width, picture.height, 0,
                               GLsizei(picture.data.size()), picture.data.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_texture = texture;
}

CGLImage::CGLImage(char* data, int length)
{
    int width = 0, height = 0;
    m_texture = GenTextureFromPNGBuf(data, length, width, height);
    SetSize(width, height, width * 4);
}

CGLImage::CGLImage(const host::GlyphBitmap& glyph)
{
    // Sides grow to the next power of two: a 10 x 13 glyph gets a 16 x 16 texture, with its pixels
    // at the top left and the rest zero, so transparent.
    int width = 1, height = 1;
    while (width < glyph.width)
        width *= 2;
    while (height < glyph.height)
        height *= 2;
    // The client's pictures are stored bottom row first: the glyph's top row is the texture's last.
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
        {
            // Glyph row y lands in texture row height - 1 - y: with 16 rows, glyph row 0 fills row
            // 15.
            uint8_t* pixel = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)];
        }
    m_bitsPerPixel = 32;
    m_textureFormat = kRGBA;
    SetSize(width, height, width * 4);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_texture = texture;
}

CGLImage::~CGLImage()
{
    // Only a non-empty image releases a texture; the empty image owns none.
    if (!m_empty && m_texture != 0)
    {
        GLuint texture = m_texture;
        glDeleteTextures(1, &texture);
    }
}

// Bits 15 to 6 (red and the top five bits of green) stay, blue moves up one bit and the low bit
// becomes opaque alpha: 0x001F gives 0x003F and 0xF800 gives 0xF801. Green's lowest bit is
// dropped.
uint16_t CGLImage::ToRGBA5551(uint16_t c)
{
    if (c == 0xF81F)
        return 0xFFFE;
    return static_cast<uint16_t>((c & 0xFFC0) | ((c & 0x1F) << 1) | 1);
}

bool CGLImage::ReadGtx(CKivraStream& stream, bool flip, int maxSide, GtxPicture& picture)
{
    // The header holds format, type, width and height as little-endian 16-bit values, then 4
    // skipped bytes; with fewer than 12 bytes left the picture is refused at once.
    const int64_t available = int64_t(stream.GetLength()) - stream.GetPosition();
    if (available < 12)
        return false;
    const uint32_t format = uint32_t(stream.ReadUShortLE());
    const uint32_t type = uint32_t(stream.ReadUShortLE());
    const int width = stream.ReadUShortLE();
    const int height = stream.ReadUShortLE();
    stream.Skip(4);
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return false;

    int bits = 0, palette = 0, rowSize = 0;
    int64_t size = 0;
    // size counts palette plus pixel bytes. A 16-colour picture of 8 x 4 has 32 palette bytes plus
    // 16 index bytes (rows of 4 bytes), 48 in all; a 256-colour picture has 512 palette bytes plus
    // one byte per pixel.
    const int64_t pixels = int64_t(width) * height;
    if (format == kPalette4)
    {
        bits = 4, palette = 16, rowSize = width / 2, size = pixels / 2 + 32;
    }
    else if (format == kPalette8)
    {
        bits = 8, palette = 256, rowSize = width, size = pixels + 512;
    }
    else if (format == kRGB || format == kRGBA)
    {
        // Type 0x1400 or 0x1401 counts as 32 bits per pixel; any other type counts as 16.
        const bool bytes = type == 0x1400 || type == 0x1401;
        bits = bytes ? 32 : 16, rowSize = width * (bits / 8), size = pixels * (bits / 8);
    }
    else
        return false;
    // available still includes the 12 header bytes already read, hence the subtraction.
    if (size > available - 12)
        return false;

    picture.data.resize(size_t(size));
    if (stream.Read(picture.data.data(), int(size)) != int(size))
        return false;
    uint8_t* d = picture.data.data();
    // Each palette entry is a little-endian 16-bit colour converted in place; direct-colour
    // pictures have palette 0 and skip this loop.
    for (int i = 0; i < palette; ++i)
    {
        const uint16_t c = ToRGBA5551(uint16_t(d[2 * i] | d[2 * i + 1] << 8));
        d[2 * i] = uint8_t(c);
        d[2 * i + 1] = uint8_t(c >> 8);
    }
    if (flip)
    {
        // Flipping starts past the palette (2 bytes per entry) and swaps row i with row height - 1
        // - i; the middle row of an odd height stays where it is.
        uint8_t* rows = d + palette * 2;
        for (int i = 0; i < height / 2; ++i)
            std::swap_ranges(rows + size_t(i) * rowSize, rows + size_t(i + 1) * rowSize,
                             rows + size_t(height - 1 - i) * rowSize);
    }
    picture.format = format == kPalette4 ? 0x8B94 : format == kPalette8 ? 0x8B99 : format;
    picture.type = type;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = bits;
    picture.rowSize = rowSize;
    return true;
}

} // namespace kivra
