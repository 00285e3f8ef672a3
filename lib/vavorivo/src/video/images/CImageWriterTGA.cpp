/*
 * Writes an uncompressed true-colour TGA: an 18-byte header, then the pixel rows from the top
 * converted to a 16, 24 or 32-bit layout, then a 26-byte footer. The colour format decides the
 * converter, the bit depth and the alpha bit count together.
 */
#include "video/images/CImageWriterTGA.h"

#include "IWriteFile.h"
#include "MemHint.h"
#include "video/images/CColorConverter.h"
#include "video/images/CImageLoaderTGA.h"
#include "video/images/ImageFileUtil.h"
#include "video/images/PixelAccess.h"

#include <cstring>

namespace irr
{
namespace video
{

bool CImageWriterTGA::isAWriteableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".tga", ".TGA"});
}

bool CImageWriterTGA::writeImage(io::IWriteFile* file, IImage* image, u32) const
{
    if (!file || !image)
        return false;
    // Rows hold A1R5G5B5 values, blue-green-red bytes or blue-green-red-alpha bytes.
    imagefile::RowConverter convert = 0;
    u8 depth = 0;
    u8 alphaBits = 0;
    switch (image->getColorFormat())
    {
    case ECF_A1R5G5B5:
        convert = CColorConverter::convert_A1R5G5B5toA1R5G5B5;
        depth = 16;
        alphaBits = 1;
        break;
    case ECF_R5G6B5:
        convert = CColorConverter::convert_R5G6B5toA1R5G5B5;
        depth = 16;
        alphaBits = 1;
        break;
    case ECF_R8G8B8:
        convert = CColorConverter::convert_R8G8B8toB8G8R8;
        depth = 24;
        break;
    case ECF_A8R8G8B8:
        convert = CColorConverter::convert_A8R8G8B8toA8R8G8B8;
        depth = 32;
        alphaBits = 8;
        break;
    default:
        return false;
    }
    // The header keeps 16 bits of each size.
    const s32 width = image->getDimension().Width;
    const s32 height = image->getDimension().Height;
    if (width > 0xFFFF || height > 0xFFFF)
        return false;

    u8 header[18] = {};
    // Image type 2 is uncompressed true colour. The zeroed bytes mean no ID field and no colour
    // map.
    header[2] = 2;
    pixel::writeLE16(header + 12, u16(width));
    pixel::writeLE16(header + 14, u16(height));
    header[16] = depth;
    // Bit 0x20 marks a top-left origin, which is why rows are written from the top. The low bits
    // give the alpha bit count, so 32-bit gives 0x28.
    header[17] = u8(0x20 | alphaBits);
    if (!imagefile::writeExact(file, header, sizeof(header)))
        return false;

    // The row size in bytes: 3 pixels at 24 bits take 9.
    const bool rowsWritten = imagefile::writeImageRows(file, image, convert, size_t(width) * depth / 8, false);

    u8 footer[26] = {};
    // The footer's first eight bytes stay zero, meaning no extension area and no developer area.
    std::memcpy(footer + 8, TGAFooterSignature, sizeof(TGAFooterSignature));
    // The footer is written even after a failed row write, and the result reports both writes.
    const bool footerWritten = imagefile::writeExact(file, footer, sizeof(footer));
    return rowsWritten && footerWritten;
}

IImageWriter* createImageWriterTGA()
{
    return new (MemHint(0)) CImageWriterTGA();
}

} // namespace video
} // namespace irr
