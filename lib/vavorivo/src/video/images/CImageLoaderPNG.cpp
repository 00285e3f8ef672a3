#include "video/images/CImageLoaderPNG.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "video/images/ImageFileUtil.h"
#include "video/images/PngErrorHandlers.h"

#include <csetjmp>

namespace irr
{
namespace video
{

namespace
{

// libpng's read callback: a short read is an error.
void pngReadData(png_structp png, png_bytep data, png_size_t length)
{
    io::IReadFile* file = static_cast<io::IReadFile*>(png_get_io_ptr(png));
    if (!imagefile::readExact(file, data, length))
        png_error(png, "Read Error");
}

// Decodes after the signature. Everything that must be released on an error jump lives in
// volatile locals; no object with a destructor is alive across the jump.
IImage* decodePng(png_structp png, png_infop info, io::IReadFile* file)
{
    IImage* volatile image = 0;
    png_bytep* volatile rows = 0;
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, 0);
        delete[] rows;
        if (image)
        {
            image->unlock();
            image->drop();
        }
        return 0;
    }

    png_set_read_fn(png, file, pngReadData);
    png_set_sig_bytes(png, 8);
    // Sizes and chunk lengths come from the file. Ancillary chunks other than tRNS are skipped
    // unread, so that a chunk length can make libpng allocate nothing.
    static const png_byte ignoredChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                            "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, 0, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, ignoredChunks, int(sizeof(ignoredChunks) / 5));
    png_set_user_limits(png, png_uint_32(imagefile::MaxImageDimension), png_uint_32(imagefile::MaxImageDimension));
    png_set_chunk_malloc_max(png, 8000000);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, 0, 0, 0);

    const bool grey = colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (bitDepth < 8)
    {
        if (grey)
            png_set_expand_gray_1_2_4_to_8(png);
        else
            png_set_packing(png);
    }
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (grey)
        png_set_gray_to_rgb(png);
    // Pixels with alpha are stored as 0xAARRGGBB: blue first in memory.
    const bool withAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    if (withAlpha)
        png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, 0, 0, 0);

    const ECOLOR_FORMAT format = colorType == PNG_COLOR_TYPE_RGB_ALPHA ? ECF_A8R8G8B8 : ECF_R8G8B8;
    if (withAlpha != (format == ECF_A8R8G8B8) || bitDepth != 8)
        png_error(png, "Unexpected pixel layout");
    if (!imagefile::isImageSizeAcceptable(width, height, 4, file))
        png_error(png, "Image too large");

    // png_read_image either writes every row in full (the row size equals the pitch, checked
    // below; interlaced passes together cover every pixel) or jumps to the error path, which
    // drops the image: its pixels need no clearing first.
    image = imagefile::createImageToOverwrite(format, s32(width), s32(height));
    if (!image)
    {
        os::Printer::log("LOAD PNG: Internal PNG create image struct failure\n", file->getFileName(), ELL_ERROR);
        png_destroy_read_struct(&png, &info, 0);
        return 0;
    }
    if (png_get_rowbytes(png, info) != image->getPitch())
        png_error(png, "Unexpected row size");

    rows = new (MemHint(0)) png_bytep[height];
    if (!rows)
    {
        os::Printer::log("LOAD PNG: Internal PNG create row pointers failure\n", file->getFileName(), ELL_ERROR);
        png_destroy_read_struct(&png, &info, 0);
        image->drop();
        return 0;
    }
    u8* data = static_cast<u8*>(image->lock());
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = data + size_t(y) * image->getPitch();

    png_read_image(png, rows);
    png_read_end(png, 0);

    delete[] rows;
    image->unlock();
    png_destroy_read_struct(&png, &info, 0);
    return image;
}

} // namespace

bool CImageLoaderPng::isALoadableFileExtension(const c8* fileName) const
{
    return imagefile::lastExtensionIs(fileName, {".PNG", ".png"});
}

bool CImageLoaderPng::isALoadableFileFormat(io::IReadFile* file) const
{
    if (!file)
        return false;
    png_byte signature[8];
    if (file->read(signature, 8) != 8)
        return false;
    return png_sig_cmp(signature, 0, 8) == 0;
}

IImage* CImageLoaderPng::loadImage(io::IReadFile* file) const
{
    if (!file)
        return 0;
    png_byte signature[8];
    if (file->read(signature, 8) != 8)
    {
        os::Printer::log("LOAD PNG: can't read file\n", file->getFileName(), ELL_ERROR);
        return 0;
    }
    if (png_sig_cmp(signature, 0, 8))
    {
        os::Printer::log("LOAD PNG: not really a png\n", file->getFileName(), ELL_ERROR);
        return 0;
    }

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, 0, pngFatalError, pngWarning);
    if (!png)
    {
        os::Printer::log("LOAD PNG: Internal PNG create read struct failure\n", file->getFileName(), ELL_ERROR);
        return 0;
    }
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        os::Printer::log("LOAD PNG: Internal PNG create info struct failure\n", file->getFileName(), ELL_ERROR);
        png_destroy_read_struct(&png, 0, 0);
        return 0;
    }
    return decodePng(png, info, file);
}

IImageLoader* createImageLoaderPNG()
{
    return new (MemHint(0)) CImageLoaderPng();
}

} // namespace video
} // namespace irr
