/*
 * Writes a picture, given as 8-bit RGBA with the top row first, in a format with a short header
 * and rows stored bottom row first. The pixels go out either as a palette of 16-bit 5:6:5 colours
 * with 4- or 8-bit indexes, or as the RGBA bytes unchanged. Each writer first checks the size with
 * CheckSize and then starts from Header.
 */
#include "content/client/GtxWriter.h"
#include "content/ByteWriter.h"

#include <map>
#include <stdexcept>

namespace content
{

namespace
{
void CheckSize(const GtxPicture& picture)
{
    // Both dimensions must fit 16 bits, and the pixel buffer must hold exactly four bytes per
    // pixel.
    if (picture.width <= 0 || picture.height <= 0 || picture.width > 0xFFFF || picture.height > 0xFFFF ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        throw std::invalid_argument("picture size does not match its pixels");
}

ByteWriter Header(int format, int type, const GtxPicture& picture)
{
    ByteWriter out;
    out.u16(format).u16(type).u16(picture.width).u16(picture.height).u32(0);
    return out;
}

// Every pixel under half alpha becomes the transparent key. An opaque colour that happens to equal
// the key is moved one step down, so the key only ever means transparent.
uint16_t Rgb565(const uint8_t* p)
{
    if (p[3] < 128)
        return kGtxTransparent;
    const uint16_t c = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
    return c == kGtxTransparent ? static_cast<uint16_t>(c - 1) : c;
}
} // namespace

std::string WriteGtxPaletted(const GtxPicture& picture, int bitsPerPixel)
{
    CheckSize(picture);
    if ((bitsPerPixel != 4 && bitsPerPixel != 8) || (bitsPerPixel == 4 && picture.width % 2 != 0))
        throw std::invalid_argument("paletted pictures have 4 bits per pixel (even widths) or 8");
    // Index 0 is taken by the transparent key, so 15 or 255 other colours fit and the next new
    // colour throws.
    const size_t paletteSize = bitsPerPixel == 4 ? 16 : 256;

    // The palette in order of first use from the top row, the transparent colour first.
    std::map<uint16_t, int> indexOf{{kGtxTransparent, 0}};
    std::vector<uint16_t> palette{kGtxTransparent};
    std::vector<int> indexes(static_cast<size_t>(picture.width) * picture.height);
    for (size_t i = 0; i < indexes.size(); ++i)
    {
        const uint16_t c = Rgb565(&picture.rgba[i * 4]);
        auto found = indexOf.find(c);
        if (found == indexOf.end())
        {
            if (palette.size() == paletteSize)
                throw std::invalid_argument("picture has more than " + std::to_string(paletteSize) + " colours");
            found = indexOf.emplace(c, static_cast<int>(palette.size())).first;
            palette.push_back(c);
        }
        indexes[i] = found->second;
    }
    // Unused entries are padded with zero, so the palette always has its full length.
    palette.resize(paletteSize, 0);

    ByteWriter out = Header(bitsPerPixel == 4 ? 0x8B92 : 0x8B97, 0, picture);
    for (uint16_t c : palette)
        out.u16(c);
    // Rows are written bottom first.
    for (int row = picture.height - 1; row >= 0; --row)
    {
        const int* line = &indexes[static_cast<size_t>(row) * picture.width];
        // In the 4-bit form the left pixel of each pair takes the high nibble, which is why the
        // width must be even.
        if (bitsPerPixel == 8)
            for (int x = 0; x < picture.width; ++x)
                out.u8(line[x]);
        else
            for (int x = 0; x < picture.width; x += 2)
                out.u8((line[x] << 4) | line[x + 1]);
    }
    return out.bytes();
}

std::string WriteGtxRgba(const GtxPicture& picture)
{
    CheckSize(picture);
    ByteWriter out = Header(0x1908, 0x1401, picture);
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    for (int row = picture.height - 1; row >= 0; --row)
        out.raw(std::string(reinterpret_cast<const char*>(&picture.rgba[row * rowBytes]), rowBytes));
    return out.bytes();
}

} // namespace content
