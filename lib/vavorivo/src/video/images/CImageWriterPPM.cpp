/*
 * Writes an image as a plain-text PPM (P3). The header holds width, height and a maximum of 255,
 * then each pixel's red, green and blue follow as decimal numbers, read row by row through
 * getPixel. Each piece of text is formatted into one 70-byte stack buffer and written in one call.
 */
#include "video/images/CImageWriterPPM.h"

#include "IWriteFile.h"
#include "MemHint.h"
#include "video/images/ImageFileUtil.h"

#include <cstdio>

namespace irr
{
namespace video
{

namespace
{

const size_t PieceSize = 70;

// Writes one formatted piece of the text (its length as snprintf returned it) at once.
bool writePiece(io::IWriteFile* file, const char* piece, int length)
{
    // A negative length (a format error) or a length that filled the buffer (text cut off by
    // snprintf) is refused before anything is written.
    return length > 0 && size_t(length) < PieceSize && imagefile::writeExact(file, piece, size_t(length));
}

} // namespace

bool CImageWriterPPM::isAWriteableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".ppm"});
}

bool CImageWriterPPM::writeImage(io::IWriteFile* file, IImage* image, u32) const
{
    if (!file || !image)
        return false;
    const s32 width = image->getDimension().Width;
    const s32 height = image->getDimension().Height;
    char piece[PieceSize];
    if (!writePiece(file, piece, std::snprintf(piece, PieceSize, "P3\n")) ||
        !writePiece(file, piece, std::snprintf(piece, PieceSize, "%d %d\n", width, height)) ||
        !writePiece(file, piece, std::snprintf(piece, PieceSize, "255\n")))
        return false;
    // Five pixels to a line, two spaces between pixels.
    u32 n = 0;
    for (s32 y = 0; y < height; ++y)
        for (s32 x = 0; x < width; ++x, ++n)
        {
            const SColor c = image->getPixel(u32(x), u32(y));
            // %.3u pads each value to at least three digits, so 7 becomes 007. n counts across
            // rows, so every fifth pixel overall ends a line.
            const int length = std::snprintf(piece, PieceSize, "%.3u %.3u %.3u%s", c.getRed(), c.getGreen(),
                                             c.getBlue(), n % 5 == 4 ? "\n" : "  ");
            if (!writePiece(file, piece, length))
                return false;
        }
    return true;
}

IImageWriter* createImageWriterPPM()
{
    return new (MemHint(0)) CImageWriterPPM();
}

} // namespace video
} // namespace irr
