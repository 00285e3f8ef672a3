#include "video/images/CImageLoaderPCX.h"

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

const size_t PcxHeaderSize = 128;
const size_t PaletteSize = 768;

// Unpacks run-length data into out until it is full or the input ends (the rest stays zero).
// A count byte is 0xC0 or above; a count of zero writes nothing.
void decompressPCX(const u8* in, size_t inSize, u8* out, size_t size)
{
    size_t p = 0;
    size_t done = 0;
    while (done < size && p < inSize)
    {
        const u8 c = in[p++];
        if (c >= 0xC0)
        {
            if (p >= inSize)
                break;
            const size_t n = std::min(size_t(c & 0x3F), size - done);
            std::memset(out + done, in[p++], n);
            done += n;
        }
        else
            out[done++] = c;
    }
}

// Interleaves per-row planes (red, green, blue and optionally alpha, each bytesPerLine apart)
// into 0xAARRGGBB pixels, or into R8G8B8 bytes when there are three planes.
void interleavePlanes(const u8* planes, u32 planeCount, size_t bytesPerLine, s32 width, s32 height, u8* out)
{
    const size_t outBytes = planeCount == 4 ? 4 : 3;
    for (s32 y = 0; y < height; ++y)
    {
        const u8* row = planes + size_t(y) * planeCount * bytesPerLine;
        u8* d = out + size_t(y) * size_t(width) * outBytes;
        for (s32 x = 0; x < width; ++x, d += outBytes)
        {
            const u8 r = row[x];
            const u8 g = row[bytesPerLine + x];
            const u8 b = row[2 * bytesPerLine + x];
            if (planeCount == 4)
                pixel::store32(d, (u32(row[3 * bytesPerLine + x]) << 24) | (u32(r) << 16) | (u32(g) << 8) | b);
            else
            {
                d[0] = r;
                d[1] = g;
                d[2] = b;
            }
        }
    }
}

} // namespace

bool CImageLoaderPCX::isALoadableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".PCX", ".pcx"});
}

bool CImageLoaderPCX::isALoadableFileFormat(io::IReadFile* file) const
{
    u8 manufacturer;
    return file && imagefile::readExact(file, &manufacturer, 1) && manufacturer == 10;
}

IImage* CImageLoaderPCX::loadImage(io::IReadFile* file) const
{
    if (!file)
        return 0;
    u8 header[PcxHeaderSize];
    if (!imagefile::readExact(file, header, PcxHeaderSize))
        return 0;
    const u8 manufacturer = header[0];
    const u8 encoding = header[2];
    const u8 bpp = header[3];
    const s32 width = s32(pixel::readLE16(header + 8)) - s32(pixel::readLE16(header + 4)) + 1;
    const s32 height = s32(pixel::readLE16(header + 10)) - s32(pixel::readLE16(header + 6)) + 1;
    const u32 planes = header[65];
    const size_t bytesPerLine = pixel::readLE16(header + 66);

    if (manufacturer != 10 && encoding != 1)
        return 0;
    if (bpp != 8 && bpp != 24)
    {
        os::Printer::log("Unsupported bits per pixel in PCX file.", file->getFileName(), ELL_WARNING);
        return 0;
    }
    // One plane of palette indices or of RGB bytes, or separate red, green, blue (and alpha) planes.
    if (!(planes == 1 || (bpp == 8 && (planes == 3 || planes == 4))))
    {
        os::Printer::log("Unsupported plane count in PCX file.", file->getFileName(), ELL_WARNING);
        return 0;
    }
    if (!imagefile::isImageSizeAcceptable(width, height, 4, file))
        return 0;
    const size_t lineBytes = size_t(width) * (bpp / 8);
    if (bytesPerLine < lineBytes)
    {
        os::Printer::log("PCX line length too short for the image width.", file->getFileName(), ELL_ERROR);
        return 0;
    }

    u32 palette[256];
    std::memset(palette, 0, sizeof(palette));
    if (bpp == 8 && planes == 1)
    {
        // The palette is the last 768 bytes of the file, whatever precedes it.
        const s64 pos = file->getPos();
        u8 raw[PaletteSize];
        if (file->getSize() < s64(PcxHeaderSize + PaletteSize) || !file->seek(file->getSize() - s32(PaletteSize)) ||
            !imagefile::readExact(file, raw, PaletteSize) || !file->seek(s32(pos)))
        {
            imagefile::logTruncated(file);
            return 0;
        }
        for (size_t i = 0; i < 256; ++i)
            palette[i] = (u32(raw[i * 3]) << 16) | (u32(raw[i * 3 + 1]) << 8) | raw[i * 3 + 2];
    }

    // Two bytes of run-length data give at most 63: a file too short to fill the image even so is
    // refused before anything is allocated for it.
    const size_t decodedSize = bytesPerLine * planes * size_t(height);
    if (u64(decodedSize) > u64(imagefile::remainingBytes(file) + 1) / 2 * 63)
    {
        imagefile::logTruncated(file);
        return 0;
    }
    size_t packedSize = 0;
    std::unique_ptr<u8[]> packed = imagefile::readRest(file, packedSize);
    std::unique_ptr<u8[]> decoded = imagefile::allocateBuffer(decodedSize);
    if (!decoded)
        return 0;
    if (packed)
        decompressPCX(packed.get(), packedSize, decoded.get(), decodedSize);

    const ECOLOR_FORMAT format = planes == 4 ? ECF_A8R8G8B8 : (bpp == 8 && planes == 1 ? ECF_A1R5G5B5 : ECF_R8G8B8);
    IImage* image = imagefile::createImage(format, width, height);
    if (!image)
        return 0;
    u8* out = static_cast<u8*>(image->lock());
    const s32 fill = s32(bytesPerLine - lineBytes);
    if (planes > 1)
        interleavePlanes(decoded.get(), planes, bytesPerLine, width, height, out);
    else if (bpp == 8)
        CColorConverter::convert8BitTo16Bit(decoded.get(), out, width, height, palette, fill, false);
    else
        CColorConverter::convert24BitTo24Bit(decoded.get(), out, width, height, fill, false, false);
    image->unlock();
    return image;
}

IImageLoader* createImageLoaderPCX()
{
    return new (MemHint(0)) CImageLoaderPCX();
}

} // namespace video
} // namespace irr
