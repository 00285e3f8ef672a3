/*
 * Encodes an image as an 8-bit RGB or RGBA PNG through libpng, writing to the engine's file
 * through custom write and flush callbacks. writeImage picks a row converter, creates libpng's
 * write and info structs and hands them to encodePng. encodePng converts the whole image into one
 * buffer, builds row pointers over it and writes everything with png_write_png. Every path out of
 * encodePng destroys both structs, and errors raised by libpng land at its setjmp, which also
 * frees the buffers.
 */
#include "video/images/CImageWriterPNG.h"

#include "IWriteFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "video/images/CColorConverter.h"
#include "video/images/ImageFileUtil.h"
#include "video/images/PngErrorHandlers.h"

#include <csetjmp>

namespace irr
{
namespace video
{

namespace
{

// png_error does not return, so a short write ends at the setjmp in encodePng.
void pngWriteData(png_structp png, png_bytep data, png_size_t length)
{
    io::IWriteFile* file = static_cast<io::IWriteFile*>(png_get_io_ptr(png));
    if (!imagefile::writeExact(file, data, length))
        png_error(png, "Write Error");
}

// The engine's files need no flush; without this libpng would treat the file as a C stream.
void pngFlush(png_structp) {}

// Pixels with alpha become 0xAARRGGBB values (blue first, written with the BGR transform);
// the others red, green, blue bytes.
imagefile::RowConverter pngRowConverterFor(ECOLOR_FORMAT format)
{
    switch (format)
    {
    case ECF_A1R5G5B5:
        return CColorConverter::convert_A1R5G5B5toA8R8G8B8;
    case ECF_R5G6B5:
        return CColorConverter::convert_R5G6B5toR8G8B8;
    case ECF_R8G8B8:
        return CColorConverter::convert_R8G8B8toR8G8B8;
    case ECF_A8R8G8B8:
        return CColorConverter::convert_A8R8G8B8toA8R8G8B8;
    default:
        return 0;
    }
}

// Writes the converted pixels. Locals an error jump must release are volatile; no object with a
// destructor is alive across the jump.
bool encodePng(png_structp png, png_infop info, io::IWriteFile* file, IImage* image, imagefile::RowConverter convert,
               bool withAlpha)
{
    u8* volatile pixels = 0;
    png_bytep* volatile rows = 0;
    // Set before any libpng call that can fail, so every later libpng error returns false through
    // this block.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        delete[] rows;
        delete[] pixels;
        return false;
    }
    png_set_write_fn(png, file, pngWriteData, pngFlush);

    const u32 width = u32(image->getDimension().Width);
    const u32 height = u32(image->getDimension().Height);
    png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

    // Bytes per converted row: 10 pixels take 40 bytes with alpha and 30 without.
    const size_t lineWidth = size_t(width) * (withAlpha ? 4 : 3);
    pixels = new (MemHint(0)) u8[lineWidth * height];
    if (!pixels)
    {
        os::Printer::log("PNGWriter: Internal PNG create image failure\n", file->getFileName(), ELL_ERROR);
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const u8* source = static_cast<const u8*>(image->lock());
    if (source)
        for (u32 y = 0; y < height; ++y)
            convert(source + size_t(y) * image->getPitch(), s32(width), pixels + y * lineWidth);
    // Unlocked even when lock returned null. The missing pixels are then reported through
    // png_error, so the handler frees the buffer.
    image->unlock();
    if (!source)
        png_error(png, "Image has no pixels");

    rows = new (MemHint(0)) png_bytep[height];
    if (!rows)
    {
        os::Printer::log("PNGWriter: Internal PNG create row pointers failure\n", file->getFileName(), ELL_ERROR);
        png_destroy_write_struct(&png, &info);
        delete[] pixels;
        return false;
    }
    for (u32 y = 0; y < height; ++y)
        rows[y] = pixels + y * lineWidth;

    png_set_rows(png, info, rows);
    // With alpha, the converted bytes run blue, green, red, alpha, and PNG_TRANSFORM_BGR swaps
    // them into the red-first order that PNG stores.
    png_write_png(png, info, withAlpha ? PNG_TRANSFORM_BGR : PNG_TRANSFORM_IDENTITY, 0);

    delete[] rows;
    delete[] pixels;
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool CImageWriterPNG::isAWriteableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".png", ".PNG"});
}

bool CImageWriterPNG::writeImage(io::IWriteFile* file, IImage* image, u32) const
{
    if (!file || !image)
        return false;
    const ECOLOR_FORMAT format = image->getColorFormat();
    const imagefile::RowConverter convert = pngRowConverterFor(format);
    if (!convert)
        return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, 0, pngFatalError, pngWarning);
    if (!png)
    {
        os::Printer::log("PNGWriter: Internal PNG create write struct failure\n", file->getFileName(), ELL_ERROR);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        os::Printer::log("PNGWriter: Internal PNG create info struct failure\n", file->getFileName(), ELL_ERROR);
        // No info struct exists yet, so only the write struct is destroyed.
        png_destroy_write_struct(&png, 0);
        return false;
    }
    // Only the two formats that carry alpha are written as RGBA.
    return encodePng(png, info, file, image, convert, format == ECF_A1R5G5B5 || format == ECF_A8R8G8B8);
}

IImageWriter* createImageWriterPNG()
{
    return new (MemHint(0)) CImageWriterPNG();
}

} // namespace video
} // namespace irr
