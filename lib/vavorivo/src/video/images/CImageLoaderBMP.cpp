/*
 * Loads uncompressed and run-length-encoded BMP files into software images. loadImage reads the
 * 54-byte header and rejects unsupported compression, bit depths and sizes. It then reads up to
 * 256 palette entries from between the info header and the pixel data, and gathers the pixel rows.
 * Uncompressed rows are read as they are; compressed ones are expanded by decompressRLE, through
 * an SRleCursor, into a buffer with the same row layout. Both paths end in one CColorConverter
 * call per bit depth, and every file offset is taken from the position loadImage started at.
 */
#include "video/images/CImageLoaderBMP.h"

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

const size_t FileHeaderSize = 14;
// The 14-byte file header plus the 40-byte info header; loadImage requires infoSize to be at least
// their difference.
const size_t HeaderSize = 54;

// Output cursor of the run-length decoders: a byte position in a buffer of whole rows, with a
// nibble flag for four-bit data (high nibble first). Runs move on through the buffer; end of line
// and delta codes count rows from the start of the current line, so a line whose runs filled it
// to its end is not skipped. Writes outside the buffer are dropped.
struct SRleCursor
{
    u8* out;
    size_t total;
    // Stride of the decoded buffer, including the fill that pads each row to four bytes.
    size_t rowBytes;
    // Start of the line that end-of-line and delta codes count from; it can lag behind pos when
    // runs have filled a line completely.
    size_t rowStart;
    size_t pos;
    bool lowNibble;

    void nextRow()
    {
        rowStart += rowBytes;
        pos = rowStart;
        lowNibble = false;
    }

    // Horizontal and vertical delta: pos moves right and down, while rowStart moves down only, so
    // a later end-of-line still lands at the start of the row after the moved-to line.
    void moveBy(size_t bytes, size_t rows)
    {
        pos += bytes + rows * rowBytes;
        rowStart += rows * rowBytes;
    }

    void putByte(u8 v)
    {
        if (pos < total)
            out[pos] = v;
        // pos advances even when the write is dropped, so decompressRLE's loop ends once pos
        // reaches total.
        ++pos;
    }

    void putNibble(u8 v)
    {
        if (pos < total)
            out[pos] = lowNibble ? u8((out[pos] & 0xF0) | (v & 0x0F)) : u8((out[pos] & 0x0F) | (v << 4));
        // The byte is complete only after its low nibble, so pos advances on every second call.
        if (lowNibble)
            ++pos;
        lowNibble = !lowNibble;
    }
};

// RLE8 and RLE4 share their escape codes; only the pixel writes differ. Every step consumes input,
// so the loop ends with the input; the cursor never writes outside its buffer.
void decompressRLE(const u8* in, size_t inSize, SRleCursor& cur, bool fourBit)
{
    size_t p = 0;
    while (p < inSize && cur.pos < cur.total)
    {
        const u8 n = in[p++];
        // A count byte with nothing after it is a cut-off pair and ends decoding.
        if (p >= inSize)
            break;
        if (n != 0)
        {
            const u8 v = in[p++];
            for (u32 i = 0; i < n; ++i)
            {
                if (fourBit)
                    cur.putNibble(cur.lowNibble ? (v & 0x0F) : (v >> 4));
                else
                    cur.putByte(v);
            }
            continue;
        }
        const u8 code = in[p++];
        if (code == 0)
            cur.nextRow();
        else if (code == 1)
            break;
        else if (code == 2)
        {
            if (inSize - p < 2)
                break;
            const u8 dx = in[p];
            const u8 dy = in[p + 1];
            p += 2;
            // In four-bit data dx counts nibbles: dx = 5 moves two bytes and leaves the cursor on
            // a low nibble.
            cur.moveBy(fourBit ? dx / 2 : dx, dy);
            if (fourBit)
                cur.lowNibble = (dx & 1) != 0;
        }
        else
        {
            // Absolute run, padded to a 16-bit boundary.
            const size_t bytes = fourBit ? (code + 1) / 2 : code;
            // A run cut off by the end of the input writes only the bytes that are present.
            const size_t avail = std::min(bytes, inSize - p);
            for (u32 i = 0; i < code && i / (fourBit ? 2 : 1) < avail; ++i)
            {
                if (fourBit)
                {
                    const u8 b = in[p + i / 2];
                    cur.putNibble((i & 1) ? (b & 0x0F) : (b >> 4));
                }
                else
                    cur.putByte(in[p + i]);
            }
            p += avail;
            // Example: an RLE8 run of 3 pixels takes 3 bytes plus one pad byte, so p moves by 4.
            if ((bytes & 1) && p < inSize)
                ++p;
        }
    }
}

} // namespace

bool CImageLoaderBMP::isALoadableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".bmp", ".BMP"});
}

bool CImageLoaderBMP::isALoadableFileFormat(io::IReadFile* file) const
{
    u8 id[2];
    // Reads the same two-byte signature that loadImage checks.
    return file && imagefile::readExact(file, id, 2) && pixel::readLE16(id) == 0x4D42;
}

IImage* CImageLoaderBMP::loadImage(io::IReadFile* file) const
{
    if (!file)
        return 0;
    const s64 start = file->getPos();
    u8 header[HeaderSize];
    if (!imagefile::readExact(file, header, HeaderSize) || pixel::readLE16(header) != 0x4D42)
        return 0;

    const u32 dataOffset = pixel::readLE32(header + 10);
    const u32 infoSize = pixel::readLE32(header + 14);
    const s32 width = s32(pixel::readLE32(header + 18));
    const s32 height = s32(pixel::readLE32(header + 22));
    const u16 bpp = pixel::readLE16(header + 28);
    const u32 compression = pixel::readLE32(header + 30);
    u32 dataSize = pixel::readLE32(header + 34);

    if (compression > 2 || (compression == 1 && bpp != 8) || (compression == 2 && bpp != 4))
    {
        os::Printer::log("Compression mode not supported.", ELL_ERROR);
        return 0;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return 0;
    // The palette starts after the info header, and the pixels after that.
    const u64 paletteStart = FileHeaderSize + u64(infoSize);
    // The pixel data may not begin inside the info header, so that dataOffset - paletteStart below
    // cannot wrap.
    if (infoSize < HeaderSize - FileHeaderSize || dataOffset < paletteStart)
    {
        os::Printer::log("BMP header not supported", file->getFileName(), ELL_ERROR);
        return 0;
    }
    // Rows stored top-down (negative height) are refused with other bad sizes.
    if (!imagefile::isImageSizeAcceptable(width, height, 4, file))
        return 0;

    // The pixel offset is relative to where the BMP starts, which need not be the start of the
    // file.
    if (s64(dataOffset) > s64(file->getSize()) - start)
    {
        imagefile::logTruncated(file);
        return 0;
    }

    u32 palette[256];
    std::memset(palette, 0, sizeof(palette));
    // Example: infoSize 40 and dataOffset 1078 give (1078 - 54) / 4 = 256 entries; unread entries
    // stay zero.
    const u64 paletteEntries = std::min<u64>((dataOffset - paletteStart) / 4, 256);
    if (paletteEntries > 0)
    {
        u8 raw[256 * 4];
        if (!file->seek(s32(start + s64(paletteStart))) || !imagefile::readExact(file, raw, size_t(paletteEntries) * 4))
        {
            imagefile::logTruncated(file);
            return 0;
        }
        for (u64 i = 0; i < paletteEntries; ++i)
            palette[i] = pixel::readLE32(raw + i * 4);
    }

    // Example: width 5 at 24 bits gives 15 bytes per row and a fill of 1, padding rows to 16.
    const size_t rowBytes = (size_t(width) * bpp + 7) / 8;
    const size_t rowFill = (4 - rowBytes % 4) % 4;
    if (!file->seek(s32(start + s64(dataOffset))))
    {
        imagefile::logTruncated(file);
        return 0;
    }
    const s64 available = imagefile::remainingBytes(file);

    std::unique_ptr<u8[]> pixels;
    if (compression == 0)
    {
        // The rows must all be there; the fill after the last one may be missing.
        const s64 needed = s64(height) * s64(rowBytes + rowFill) - s64(rowFill);
        if (available < needed)
        {
            imagefile::logTruncated(file);
            return 0;
        }
        pixels = imagefile::allocateBuffer(size_t(needed));
        if (!pixels || !imagefile::readExact(file, pixels.get(), size_t(needed)))
            return 0;
    }
    else
    {
        // Rounds the stated compressed size up to a multiple of four, such as 1001 to 1004; a size
        // of zero means the rest of the file.
        dataSize += (4 - dataSize % 4) % 4;
        const s64 inSize = dataSize == 0 ? available : std::min<s64>(dataSize, available);
        std::unique_ptr<u8[]> packed = imagefile::allocateBuffer(size_t(inSize));
        // For RLE8 width equals rowBytes and for RLE4 (width + 1) / 2 does, so decoded rows have
        // the same stride as uncompressed ones.
        const size_t decodedRow = (compression == 1 ? size_t(width) : (size_t(width) + 1) / 2) + rowFill;
        pixels = imagefile::allocateBuffer(decodedRow * size_t(height));
        if (!packed || !pixels)
            return 0;
        // A failed read counts as no input, so the decoder writes nothing.
        const s32 got = inSize > 0 ? file->read(packed.get(), u32(inSize)) : 0;
        SRleCursor cursor{pixels.get(), decodedRow * size_t(height), decodedRow, 0, 0, false};
        decompressRLE(packed.get(), got > 0 ? size_t(got) : 0, cursor, compression == 2);
    }

    // Depths of 16 bits and below, palette ones included, all become A1R5G5B5.
    const ECOLOR_FORMAT format = bpp == 24 ? ECF_R8G8B8 : (bpp == 32 ? ECF_A8R8G8B8 : ECF_A1R5G5B5);
    IImage* image = imagefile::createImage(format, width, height);
    if (!image)
        return 0;
    void* out = image->lock();
    const s32 fill = s32(rowFill);
    switch (bpp)
    {
    case 1:
        CColorConverter::convert1BitTo16Bit(pixels.get(), out, width, height, fill, true);
        break;
    case 4:
        CColorConverter::convert4BitTo16Bit(pixels.get(), out, width, height, palette, fill, true);
        break;
    case 8:
        CColorConverter::convert8BitTo16Bit(pixels.get(), out, width, height, palette, fill, true);
        break;
    case 16:
        CColorConverter::convert16BitTo16Bit(pixels.get(), out, width, height, fill, true);
        break;
    case 24:
        CColorConverter::convert24BitTo24Bit(pixels.get(), out, width, height, fill, true, true);
        break;
    case 32:
        // At 32 bits rowBytes is width * 4, so the fill is always zero here.
        CColorConverter::convert32BitTo32Bit(pixels.get(), out, width, height, fill / 4, true);
        break;
    }
    image->unlock();
    return image;
}

IImageLoader* createImageLoaderBMP()
{
    return new (MemHint(0)) CImageLoaderBMP();
}

} // namespace video
} // namespace irr
