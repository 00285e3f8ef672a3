/*
 * Loads uncompressed (type 2) and run-length (type 10) true-colour TGA files at 16, 24 or 32 bits
 * per pixel. loadImage reads the 18-byte header and skips the ID field and any colour map. It then
 * reads or unpacks the pixel data into one buffer of width*height*bytesPerPixel bytes.
 * CColorConverter turns that buffer into a new image, reversing the rows when the file stores them
 * bottom first. Recognition by content relies only on the version 2 footer.
 */
#include "video/images/CImageLoaderTGA.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "video/images/CColorConverter.h"
#include "video/images/ImageFileUtil.h"
#include "video/images/PixelAccess.h"

#include <algorithm>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{

// Every 16-bit field is little-endian. Width at 12 and height at 14 limit each side to 65535.
STGAHeader parseHeader(const u8* b)
{
    STGAHeader h;
    h.IdLength = b[0];
    h.ColorMapType = b[1];
    h.ImageType = b[2];
    h.FirstEntryIndex = pixel::readLE16(b + 3);
    h.ColorMapLength = pixel::readLE16(b + 5);
    h.ColorMapEntrySize = b[7];
    h.XOrigin = pixel::readLE16(b + 8);
    h.YOrigin = pixel::readLE16(b + 10);
    h.ImageWidth = pixel::readLE16(b + 12);
    h.ImageHeight = pixel::readLE16(b + 14);
    h.PixelDepth = b[16];
    h.ImageDescriptor = b[17];
    return h;
}

// Unpacks run-length packets into out (size bytes of whole pixels). Packets are clipped to the
// output and to the input; the rest of the output keeps its zeros when the input ends early.
void decompressTGA(const u8* in, size_t inSize, u8* out, size_t size, size_t bytesPerPixel)
{
    size_t p = 0;
    size_t done = 0;
    while (done < size && p < inSize)
    {
        const u8 h = in[p++];
        // A header byte below 128 starts a raw packet of h+1 pixels. From 128 up it starts a run
        // of h-127 copies of one pixel, so 0x83 gives 4 copies.
        const size_t count = h < 128 ? size_t(h) + 1 : size_t(h) - 127;
        if (h < 128)
        {
            // Raw bytes are clipped to what is left of both buffers, and p advances only by what
            // was copied.
            const size_t bytes = std::min({count * bytesPerPixel, size - done, inSize - p});
            std::memcpy(out + done, in + p, bytes);
            done += bytes;
            p += bytes;
        }
        else
        {
            // A run whose pixel value is cut off by the end of the input stops decoding.
            if (inSize - p < bytesPerPixel)
                break;
            for (size_t i = 0; i < count && done < size; ++i, done += bytesPerPixel)
                std::memcpy(out + done, in + p, bytesPerPixel);
            p += bytesPerPixel;
        }
    }
}

} // namespace

bool CImageLoaderTGA::isALoadableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".tga", ".TGA"});
}

bool CImageLoaderTGA::isALoadableFileFormat(io::IReadFile* file) const
{
    if (!file || file->getSize() <= 25)
        return false;
    // The footer is the file's last 26 bytes: two 4-byte offsets, then the signature at offset 8.
    // A file without it is not recognised here, although loadImage never reads the footer.
    u8 footer[26];
    if (!file->seek(file->getSize() - 26) || !imagefile::readExact(file, footer, sizeof(footer)))
        return false;
    return std::memcmp(footer + 8, TGAFooterSignature, sizeof(TGAFooterSignature)) == 0;
}

IImage* CImageLoaderTGA::loadImage(io::IReadFile* file) const
{
    if (!file)
        return 0;
    u8 raw[18];
    if (!imagefile::readExact(file, raw, sizeof(raw)))
        return 0;
    const STGAHeader header = parseHeader(raw);

    // The identification field and a colour map are not used.
    const s64 skip =
        s64(header.IdLength) + (header.ColorMapType ? s64(header.ColorMapLength) * (header.ColorMapEntrySize / 8) : 0);
    // The colour map size is its length times the entry bytes, so 256 entries of 24 bits skip 768
    // bytes. Checking against the remaining bytes first keeps the seek within the file.
    if (skip > imagefile::remainingBytes(file) || (skip > 0 && !file->seek(s32(skip), true)))
    {
        imagefile::logTruncated(file);
        return 0;
    }

    if (header.ImageType != 2 && header.ImageType != 10)
    {
        os::Printer::log("Unsupported TGA file type", file->getFileName(), ELL_ERROR);
        return 0;
    }
    if (header.PixelDepth != 16 && header.PixelDepth != 24 && header.PixelDepth != 32)
    {
        os::Printer::log("Unsupported TGA format", file->getFileName(), ELL_ERROR);
        return 0;
    }
    const s32 width = header.ImageWidth;
    const s32 height = header.ImageHeight;
    const size_t bytesPerPixel = header.PixelDepth / 8;
    // 4 bytes per pixel, the largest depth accepted here, is passed so the size check covers every
    // depth.
    if (!imagefile::isImageSizeAcceptable(width, height, 4, file))
        return 0;
    const size_t size = size_t(width) * size_t(height) * bytesPerPixel;

    std::unique_ptr<u8[]> data;
    if (header.ImageType == 2)
    {
        if (imagefile::remainingBytes(file) < s64(size))
        {
            imagefile::logTruncated(file);
            return 0;
        }
        data = imagefile::allocateBuffer(size);
        if (!data || !imagefile::readExact(file, data.get(), size))
            return 0;
    }
    else
    {
        // A run packet of 1 + bytesPerPixel bytes gives at most 128 pixels: a file too short to
        // fill the image even so is refused before anything is allocated for it.
        const u64 packets = (u64(imagefile::remainingBytes(file)) + bytesPerPixel) / (1 + bytesPerPixel);
        // A packet needs at least 1 + bytesPerPixel bytes and yields at most 128 pixels, and
        // packets is that division rounded up. With bytesPerPixel 3 and 10 bytes left, packets is
        // 3, so any image over 384 pixels is refused.
        if (u64(width) * u64(height) > packets * 128)
        {
            imagefile::logTruncated(file);
            return 0;
        }
        size_t packedSize = 0;
        std::unique_ptr<u8[]> packed = imagefile::readRest(file, packedSize);
        data = imagefile::allocateBuffer(size);
        if (!data)
            return 0;
        if (packed)
            decompressTGA(packed.get(), packedSize, data.get(), size, bytesPerPixel);
    }

    const ECOLOR_FORMAT format =
        header.PixelDepth == 24 ? ECF_R8G8B8 : (header.PixelDepth == 32 ? ECF_A8R8G8B8 : ECF_A1R5G5B5);
    IImage* image = imagefile::createImage(format, width, height);
    if (!image)
        return 0;
    // Bit 5 of the descriptor: rows are stored top first.
    const bool flip = (header.ImageDescriptor & 0x20) == 0;
    void* out = image->lock();
    // flip is true when descriptor bit 5 is clear, so the converters reverse bottom-first rows
    // while copying into the locked image.
    switch (header.PixelDepth)
    {
    case 16:
        CColorConverter::convert16BitTo16Bit(data.get(), out, width, height, 0, flip);
        break;
    case 24:
        CColorConverter::convert24BitTo24Bit(data.get(), out, width, height, 0, flip, true);
        break;
    case 32:
        CColorConverter::convert32BitTo32Bit(data.get(), out, width, height, 0, flip);
        break;
    }
    image->unlock();
    return image;
}

IImageLoader* createImageLoaderTGA()
{
    return new (MemHint(0)) CImageLoaderTGA();
}

} // namespace video
} // namespace irr
