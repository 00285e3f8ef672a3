/*
 * Writes an image as an uncompressed 24-bit BMP. The file is a 54-byte header followed by rows
 * converted to blue, green and red bytes and padded to 4 bytes. Only four source colour formats
 * are accepted, and any other makes writeImage return false before anything is written.
 */
#include "video/images/CImageWriterBMP.h"

#include "IWriteFile.h"
#include "MemHint.h"
#include "video/images/CColorConverter.h"
#include "video/images/ImageFileUtil.h"
#include "video/images/PixelAccess.h"

namespace irr
{
namespace video
{

namespace
{

// A 14-byte file header plus the 40-byte info header that starts at offset 14.
const size_t HeaderSize = 54;

// Rows in the file are blue, green, red bytes.
imagefile::RowConverter rowConverterFor(ECOLOR_FORMAT format)
{
    switch (format)
    {
    case ECF_A1R5G5B5:
        return CColorConverter::convert_A1R5G5B5toR8G8B8;
    case ECF_R5G6B5:
        return CColorConverter::convert_R5G6B5toB8G8R8;
    case ECF_R8G8B8:
        return CColorConverter::convert_R8G8B8toB8G8R8;
    case ECF_A8R8G8B8:
        return CColorConverter::convert_A8R8G8B8toB8G8R8;
    default:
        return 0;
    }
}

} // namespace

bool CImageWriterBMP::isAWriteableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".bmp", ".BMP"});
}

bool CImageWriterBMP::writeImage(io::IWriteFile* file, IImage* image, u32) const
{
    if (!file || !image)
        return false;
    const imagefile::RowConverter convert = rowConverterFor(image->getColorFormat());
    if (!convert)
        return false;
    const u32 width = u32(image->getDimension().Width);
    const u32 height = u32(image->getDimension().Height);
    // Each row is padded to a multiple of 4 bytes: width 5 needs 15 bytes and is stored as 16.
    const u64 rowBytes = (u64(width) * 3 + 3) & ~u64(3);
    const u64 dataSize = rowBytes * height;
    // The file size field is 32 bits, so an image whose data and header exceed it is refused.
    if (dataSize + HeaderSize > 0xFFFFFFFFu)
        return false;

    u8 header[HeaderSize] = {};
    // Written little-endian, 0x4D42 puts the bytes 'B','M' first. Compression at offset 30 stays 0
    // for uncompressed data. The third parameter is not used.
    pixel::writeLE16(header, 0x4D42);
    pixel::writeLE32(header + 2, u32(HeaderSize + dataSize));
    pixel::writeLE32(header + 10, u32(HeaderSize));
    pixel::writeLE32(header + 14, 40);
    pixel::writeLE32(header + 18, width);
    pixel::writeLE32(header + 22, height);
    pixel::writeLE16(header + 26, 1);
    pixel::writeLE16(header + 28, 24);
    pixel::writeLE32(header + 34, u32(dataSize));
    if (!imagefile::writeExact(file, header, HeaderSize))
        return false;
    return imagefile::writeImageRows(file, image, convert, size_t(rowBytes), true);
}

IImageWriter* createImageWriterBMP()
{
    return new (MemHint(0)) CImageWriterBMP();
}

} // namespace video
} // namespace irr
