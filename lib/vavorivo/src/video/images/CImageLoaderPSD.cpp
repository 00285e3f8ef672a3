/*
 * Reads 8-bit RGB PSD files into A8R8G8B8 images. loadImage parses the 26-byte header, skips the
 * three length-prefixed sections that precede the pixel data, and reads the compression word. Raw
 * or PackBits data is then decoded one channel plane at a time into the shared plane buffer, and
 * placeChannel writes each plane into its byte of every pixel at the position channelShift gives.
 * The filled buffer is handed to a new CImage, which takes it over.
 */
#include "video/images/CImageLoaderPSD.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "video/images/CImage.h"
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

// Bit position of a channel in an 0xAARRGGBB pixel, or -1 when the channel is not used.
int channelShift(u32 channel, u32 channelCount)
{
    // Channels 0 to 2 are red, green and blue. Channel 3 is alpha only in a 4-channel file. With 5
    // channels, channel 3 maps to -1 and channel 4 to 24, and every channel above 4 gives -1.
    switch (channel)
    {
    case 0:
        return 16;
    case 1:
        return 8;
    case 2:
        return 0;
    case 3:
        return channelCount == 4 ? 24 : -1;
    case 4:
        return 24;
    }
    return -1;
}

// Replaces one channel's byte of every pixel with the plane's bytes.
void placeChannel(u8* pixels, const u8* plane, size_t count, int shift)
{
    // keep clears only the target byte, so the other three channels of each pixel survive: for
    // shift 8 it is 0xFFFF00FF. shift must be 0 to 24, and callers skip -1.
    const u32 keep = ~(0xFFu << shift);
    for (size_t i = 0; i < count; ++i)
    {
        u8* p = pixels + i * 4;
        pixel::store32(p, (pixel::load32(p) & keep) | (u32(plane[i]) << shift));
    }
}

// Raw data is stored plane after plane, width*height bytes each. Only the first three planes are
// read, so alpha keeps the 0xFF set by loadImage and shift is always 16, 8 or 0. This reader
// returns true in every case.
bool readRawImageData(io::IReadFile* file, const PsdHeader& header, u8* pixels, u8* plane)
{
    const size_t count = size_t(header.width) * header.height;
    const u32 channels = std::min<u32>(header.channels, 3);
    for (u32 channel = 0; channel < channels; ++channel)
    {
        // Zeroing first means a plane cut short by the file leaves 0 in its unread pixels instead
        // of the previous channel's bytes.
        std::memset(plane, 0, count);
        const s32 got = file->read(plane, u32(count));
        if (got > 0)
            placeChannel(pixels, plane, count, channelShift(channel, header.channels));
        if (got != s32(count))
        {
            // What was read stays in the image.
            os::Printer::log("Error reading color channel\n", file->getFileName(), ELL_ERROR);
            break;
        }
    }
    return true;
}

// Unpacks one PackBits row into out (width bytes), reading only in[0, inSize).
void unpackBitsRow(const u8* in, size_t inSize, u8* out, size_t width)
{
    size_t p = 0;
    size_t x = 0;
    while (p < inSize && x < width)
    {
        // A header byte h of 0 to 127 copies the next h+1 bytes literally. A value from -127 to -1
        // repeats the next byte 1-h times, so -3 gives 4 copies. -128 is skipped.
        const s8 h = s8(in[p++]);
        if (h >= 0)
        {
            const size_t n = std::min({size_t(h) + 1, inSize - p, width - x});
            std::memcpy(out + x, in + p, n);
            x += n;
            // p moves past the whole literal even when the copy was clipped, so a literal that
            // runs off the input ends the loop.
            p += size_t(h) + 1;
        }
        else if (h != -128)
        {
            if (p >= inSize)
                break;
            const size_t n = std::min(size_t(1 - h), width - x);
            std::memset(out + x, in[p++], n);
            x += n;
        }
    }
}

bool readRLEImageData(io::IReadFile* file, const PsdHeader& header, u8* pixels, u8* plane)
{
    // The count table holds one big-endian 16-bit byte count per row of every channel, in
    // channel-major order. With 3 channels and 100 rows that is 300 counts in 600 bytes, checked
    // against the bytes left before anything is allocated.
    const size_t rows = size_t(header.channels) * header.height;
    if (s64(rows) * 2 > imagefile::remainingBytes(file))
    {
        os::Printer::log("Error reading rle rows\n", file->getFileName(), ELL_ERROR);
        return false;
    }
    std::unique_ptr<u8[]> counts = imagefile::allocateBuffer(rows * 2);
    if (!counts || !imagefile::readExact(file, counts.get(), rows * 2))
    {
        os::Printer::log("Error reading rle rows\n", file->getFileName(), ELL_ERROR);
        return false;
    }
    u64 total = 0;
    for (size_t i = 0; i < rows; ++i)
        total += pixel::readBE16(counts.get() + i * 2);
    std::unique_ptr<u8[]> packed;
    // total is the sum of every row count, so offset below never passes the end of packed.
    if (s64(total) > imagefile::remainingBytes(file) || !(packed = imagefile::allocateBuffer(size_t(total))) ||
        !imagefile::readExact(file, packed.get(), size_t(total)))
    {
        os::Printer::log("Error reading rle rows\n", file->getFileName(), ELL_ERROR);
        return false;
    }

    const size_t width = header.width;
    const size_t count = width * header.height;
    size_t offset = 0;
    for (u32 channel = 0; channel < header.channels; ++channel)
    {
        const int shift = channelShift(channel, header.channels);
        std::memset(plane, 0, count);
        for (u32 y = 0; y < header.height; ++y)
        {
            const size_t rowSize = pixel::readBE16(counts.get() + (size_t(channel) * header.height + y) * 2);
            // Rows of a channel with no slot are not decoded, but offset still advances past them
            // so later channels stay aligned.
            if (shift >= 0)
                unpackBitsRow(packed.get() + offset, rowSize, plane + y * width, width);
            offset += rowSize;
        }
        if (shift >= 0)
            placeChannel(pixels, plane, count, shift);
    }
    return true;
}

} // namespace

bool CImageLoaderPSD::isALoadableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".psd", ".PSD"});
}

bool CImageLoaderPSD::isALoadableFileFormat(io::IReadFile* file) const
{
    u8 signature[4];
    return file && imagefile::readExact(file, signature, 4) && std::memcmp(signature, "8BPS", 4) == 0;
}

IImage* CImageLoaderPSD::loadImage(io::IReadFile* file) const
{
    if (!file)
        return 0;
    // Header layout: signature at 0, version at 4, reserved bytes 6 to 11, channels at 12, height
    // at 14, width at 18, depth at 22 and mode at 24.
    u8 raw[26];
    if (!imagefile::readExact(file, raw, sizeof(raw)))
        return 0;
    PsdHeader header;
    std::memcpy(header.signature, raw, 4);
    header.version = pixel::readBE16(raw + 4);
    header.channels = pixel::readBE16(raw + 12);
    header.height = pixel::readBE32(raw + 14);
    header.width = pixel::readBE32(raw + 18);
    header.depth = pixel::readBE16(raw + 22);
    header.mode = pixel::readBE16(raw + 24);

    if (std::memcmp(header.signature, "8BPS", 4) != 0)
        return 0;
    if (header.version != 1)
    {
        os::Printer::log("Unsupported PSD file version", file->getFileName(), ELL_ERROR);
        return 0;
    }
    if (header.mode != 3 || header.depth != 8)
    {
        os::Printer::log("Unsupported PSD color mode or depth.\n", file->getFileName(), ELL_ERROR);
        return 0;
    }

    // Colour mode data, image resources, layer and mask information: skipped by their lengths.
    static const c8* const seekErrors[3] = {"Error seeking file pos to image resources.\n",
                                            "Error seeking file pos to layer and mask.\n",
                                            "Error seeking file pos to image data section.\n"};
    for (const c8* error : seekErrors)
    {
        u8 length[4];
        // A failed length read yields 0xFFFFFFFF, which exceeds the bytes left and takes the error
        // path. A length of 0 needs no seek.
        const u32 n = imagefile::readExact(file, length, 4) ? pixel::readBE32(length) : 0xFFFFFFFFu;
        if (s64(n) > imagefile::remainingBytes(file) || (n > 0 && !file->seek(s32(n), true)))
        {
            os::Printer::log(error, file->getFileName(), ELL_ERROR);
            return 0;
        }
    }

    u8 compression[2];
    if (!imagefile::readExact(file, compression, 2) || pixel::readBE16(compression) > 1)
    {
        os::Printer::log("Unsupported psd compression mode.\n", file->getFileName(), ELL_ERROR);
        return 0;
    }
    if (!imagefile::isImageSizeAcceptable(header.width, header.height, 4, file))
        return 0;

    // Pixels start opaque black: an RGB file without an alpha channel is opaque.
    const size_t count = size_t(header.width) * header.height;
    std::unique_ptr<u8[]> pixels = imagefile::allocateBuffer(count * 4);
    std::unique_ptr<u8[]> plane = imagefile::allocateBuffer(count);
    if (!pixels || !plane)
        return 0;
    for (size_t i = 0; i < count; ++i)
        pixels[i * 4 + 3] = 0xFF;

    const bool ok = pixel::readBE16(compression) == 0 ? readRawImageData(file, header, pixels.get(), plane.get())
                                                      : readRLEImageData(file, header, pixels.get(), plane.get());
    if (!ok)
        return 0;
    // The CImage takes over the pixel buffer, so release happens only once the image exists. When
    // the allocation gives null, unique_ptr still frees the buffer.
    IImage* image = new (MemHint(0))
        CImage(ECF_A8R8G8B8, core::dimension2d<s32>(s32(header.width), s32(header.height)), pixels.get());
    if (image)
        pixels.release();
    return image;
}

IImageLoader* createImageLoaderPSD()
{
    return new (MemHint(0)) CImageLoaderPSD();
}

} // namespace video
} // namespace irr
