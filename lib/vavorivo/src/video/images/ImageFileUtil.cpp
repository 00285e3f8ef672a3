/*
 * Holds file and buffer helpers shared by the image loaders and writers. The exact read and write
 * routines split large transfers into pieces the 32-bit file calls accept. The size check and
 * readRest bound how much a loader decodes or loads. The image factories return an image only when
 * its pixel storage can be locked, and writeImageRows drives the writers' row-by-row output.
 */
#include "video/images/ImageFileUtil.h"

#include "IReadFile.h"
#include "IWriteFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "video/images/CImage.h"

#include <cstring>

namespace irr
{
namespace video
{
namespace imagefile
{

namespace
{
// Moves count bytes in pieces the 32-bit file interfaces take; false at the first short piece.
template <typename Byte, typename Transfer> bool transferExact(Byte* data, size_t count, Transfer transfer)
{
    while (count > 0)
    {
        // Pieces are at most 0x40000000 bytes, so 3 GiB goes as three 1 GiB calls. The 64-bit
        // comparison also counts a negative return as a short transfer.
        const u32 chunk = count > 0x40000000u ? 0x40000000u : u32(count);
        if (s64(transfer(data, chunk)) != s64(chunk))
            return false;
        data += chunk;
        count -= chunk;
    }
    return true;
}
} // namespace

bool readExact(io::IReadFile* file, void* buffer, size_t count)
{
    return transferExact(static_cast<u8*>(buffer), count, [file](u8* p, u32 n) { return file->read(p, n); });
}

bool writeExact(io::IWriteFile* file, const void* buffer, size_t count)
{
    return transferExact(static_cast<const u8*>(buffer), count,
                         [file](const u8* p, u32 n) { return file->write(p, n); });
}

s64 remainingBytes(io::IReadFile* file)
{
    const s64 left = s64(file->getSize()) - s64(file->getPos());
    return left > 0 ? left : 0;
}

bool isImageSizeAcceptable(s64 width, s64 height, s64 bytesPerPixel, io::IReadFile* file)
{
    // Computed in 64 bits. 4096 x 4096 x 4 is exactly 64 MiB and passes, while 32768 x 32768 x 4
    // passes the dimension test but fails the byte limit.
    if (width > 0 && height > 0 && width <= MaxImageDimension && height <= MaxImageDimension &&
        width * height * bytesPerPixel <= MaxImageBytes)
        return true;
    os::Printer::log("Image size not supported", file ? file->getFileName() : "", ELL_ERROR);
    return false;
}

void logTruncated(io::IReadFile* file)
{
    os::Printer::log("Image file truncated", file ? file->getFileName() : "", ELL_ERROR);
}

std::unique_ptr<u8[]> readRest(io::IReadFile* file, size_t& size)
{
    size = 0;
    s64 left = remainingBytes(file);
    // Text and compressed data may well be larger than the pixels they give, within reason.
    if (left > MaxFileBytes)
        left = MaxFileBytes;
    if (left <= 0)
        return 0;
    std::unique_ptr<u8[]> buffer = allocateBuffer(size_t(left));
    if (!buffer)
        return 0;
    // A single read. A file that returns fewer bytes gives a smaller size rather than a failure.
    const s32 got = file->read(buffer.get(), u32(left));
    if (got <= 0)
        return 0;
    size = size_t(got);
    return buffer;
}

std::unique_ptr<u8[]> allocateBuffer(size_t count)
{
    // At least one byte is allocated, so a count of zero still gives a non-null buffer; the memset
    // of zero bytes then does nothing.
    std::unique_ptr<u8[]> buffer(new (MemHint(0)) u8[count ? count : 1]);
    if (buffer)
        std::memset(buffer.get(), 0, count);
    return buffer;
}

namespace
{
// Drops an image whose storage could not be had.
IImage* usableOrNull(CImage* image)
{
    // A null lock means the pixel storage is missing, so the image is released and null returned.
    if (image && !image->lock())
    {
        image->drop();
        return 0;
    }
    return image;
}
} // namespace

IImage* createImage(ECOLOR_FORMAT format, s32 width, s32 height)
{
    return usableOrNull(new (MemHint(0)) CImage(format, core::dimension2d<s32>(width, height)));
}

IImage* createImageToOverwrite(ECOLOR_FORMAT format, s32 width, s32 height)
{
    return usableOrNull(
        new (MemHint(0)) CImage(format, core::dimension2d<s32>(width, height), CImage::SUnset()));
}

bool writeImageRows(io::IWriteFile* file, IImage* image, RowConverter convert, size_t rowBytes, bool bottomUp)
{
    const s32 width = image->getDimension().Width;
    const s32 height = image->getDimension().Height;
    // An empty image writes nothing and counts as success.
    if (width <= 0 || height <= 0)
        return true;
    const u8* pixels = static_cast<const u8*>(image->lock());
    std::unique_ptr<u8[]> row = allocateBuffer(rowBytes);
    bool ok = pixels != 0 && row != 0;
    for (s32 i = 0; ok && i < height; ++i)
    {
        const s32 y = bottomUp ? height - 1 - i : i;
        convert(pixels + size_t(y) * image->getPitch(), width, row.get());
        ok = writeExact(file, row.get(), rowBytes);
    }
    // Unlocked even when lock returned null.
    image->unlock();
    return ok;
}

bool nameContains(const c8* name, std::initializer_list<const c8*> texts)
{
    if (!name)
        return false;
    // A plain substring test, so a.png.bak matches .png.
    for (const c8* t : texts)
        if (std::strstr(name, t))
            return true;
    return false;
}

bool lastExtensionIs(const c8* name, std::initializer_list<const c8*> extensions)
{
    if (!name)
        return false;
    // Only the text from the last dot counts, and the comparison is case-sensitive: x.tar.JPEG
    // matches .JPEG, but x.Jpg matches none of the JPEG writer's extensions.
    const c8* dot = std::strrchr(name, '.');
    if (!dot)
        return false;
    for (const c8* e : extensions)
        if (std::strcmp(dot, e) == 0)
            return true;
    return false;
}

} // namespace imagefile
} // namespace video
} // namespace irr
