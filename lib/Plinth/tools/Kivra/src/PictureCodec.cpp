/*
 * Recognises PNG and JPEG bytes by their signatures, reads the declared size from the header
 * without decoding, and passes only bytes within the size limit to the engine's PNG or JPEG loader
 * through a memory read file. Scale builds a new A8R8G8B8 image by box averaging, and
 * ToTextureBytes lays an image into a square, alpha-premultiplied RGBA buffer. The encoders write
 * through an in-memory IWriteFile that grows as the writer emits bytes. The loaders, writers and
 * files made here are released with drop() before returning, while a decoded or scaled image goes
 * to the caller.
 */
#include "PictureCodec.h"

#include "IImageLoader.h"
#include "IImageWriter.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "video/images/CImage.h"

namespace kivra
{
namespace picture
{

namespace
{

using irr::video::IImage;

uint32_t be16(const uint8_t* p)
{
    // Big-endian read: the bytes {0x01, 0x02} give 0x0102 = 258; be32 joins two of these, so four
    // bytes give one 32-bit value.
    return uint32_t(p[0]) << 8 | p[1];
}

uint32_t be32(const uint8_t* p)
{
    return be16(p) << 16 | be16(p + 2);
}

bool isPng(const uint8_t* d, size_t n)
{
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Bytes are compared one at a time with i checked against n first, so input shorter than 8
    // bytes returns false without reading past its end.
    for (size_t i = 0; i < 8; ++i)
        if (i >= n || d[i] != sig[i])
            return false;
    return true;
}

bool isJpeg(const uint8_t* d, size_t n)
{
    return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF;
}

// Walks the JPEG's marker segments up to the first start-of-frame, which holds the size.
bool jpegSize(const uint8_t* d, size_t n, int& width, int& height)
{
    // Starts after the 2-byte start-of-image marker. Each segment is 0xFF, a marker byte and a
    // 16-bit length that counts itself, so a segment at i=2 with length 16 puts the next marker at
    // 20.
    size_t i = 2;
    while (i + 4 <= n)
    {
        if (d[i] != 0xFF)
            return false;
        const uint8_t marker = d[i + 1];
        if (marker == 0xFF)
        {
            ++i;
            continue;
        }
        const size_t segment = be16(d + i + 2);
        // Markers C0 to CF are start-of-frame markers, except C4, C8 and CC, which the JPEG
        // standard uses for other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            if (i + 9 > n || segment < 7)
                return false;
            // The frame header holds the length (2 bytes), the precision (1), then height and
            // width (2 each), so they sit at i+5 and i+7, and i+9 must be in range.
            height = int(be16(d + i + 5));
            width = int(be16(d + i + 7));
            return true;
        }
        // A length below 2 would not move i past the marker, so it is refused.
        if (segment < 2)
            return false;
        i += 2 + segment;
    }
    return false;
}

// A growing memory file for the engine's image writers.
class MemoryWriteFile : public irr::io::IWriteFile
{
public:
    irr::s32 write(const void* buffer, irr::u32 size) override
    {
        const uint8_t* b = static_cast<const uint8_t*>(buffer);
        // Writing past the end grows the vector first. After a seek back, writes overwrite bytes
        // already in place.
        if (m_position + size > m_bytes.size())
            m_bytes.resize(m_position + size);
        std::copy(b, b + size, m_bytes.begin() + long(m_position));
        m_position += size;
        return irr::s32(size);
    }
    bool seek(irr::s32 finalPos, bool relative) override
    {
        const long long target = relative ? (long long)m_position + finalPos : finalPos;
        // The position may equal the size, which is the append point, but not go beyond it; a
        // relative seek is counted from the current position.
        if (target < 0 || target > (long long)m_bytes.size())
            return false;
        m_position = size_t(target);
        return true;
    }
    irr::s32 getPos() const override { return irr::s32(m_position); }
    const irr::c8* getFileName() const override { return "picture"; }
    std::vector<uint8_t> m_bytes;

private:
    size_t m_position = 0;
};

// The writer is dropped on every path, including a null image, so callers hand over the writer
// they create. The swap moves the bytes out before the file is dropped; a failed write returns
// empty.
std::vector<uint8_t> encode(irr::video::IImageWriter* writer, IImage* image, irr::u32 param)
{
    std::vector<uint8_t> bytes;
    if (writer && image)
    {
        MemoryWriteFile* file = new MemoryWriteFile();
        if (writer->writeImage(file, image, param))
            bytes.swap(file->m_bytes);
        file->drop();
    }
    if (writer)
        writer->drop();
    return bytes;
}

} // namespace

bool PeekSize(const uint8_t* data, size_t length, int& width, int& height)
{
    if (!data)
        return false;
    if (isPng(data, length))
    {
        if (length < 24)
            return false;
        // A PNG's IHDR width and height follow the 8-byte signature and the chunk's 4-byte length
        // and 4-byte type, at 16 and 20; 24 bytes are needed. The top bit is masked so the int
        // cannot come out negative.
        width = int(be32(data + 16) & 0x7FFFFFFF);
        height = int(be32(data + 20) & 0x7FFFFFFF);
        return true;
    }
    return isJpeg(data, length) && jpegSize(data, length, width, height);
}

IImage* Decode(const uint8_t* data, size_t length)
{
    int width = 0, height = 0;
    // Everything is checked from the header before any loader exists. A 4096x10 PNG is refused on
    // its width alone, and the length must fit the s32 the memory file takes.
    if (!PeekSize(data, length, width, height) || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        length > size_t(INT32_MAX))
        return nullptr;
    irr::video::IImageLoader* loader =
        isPng(data, length) ? irr::video::createImageLoaderPNG() : irr::video::createImageLoaderJPG();
    irr::io::IReadFile* file =
        irr::io::createMemoryReadFile(const_cast<uint8_t*>(data), irr::s32(length), "picture", false);
    IImage* image = loader->loadImage(file);
    file->drop();
    loader->drop();
    return image;
}

IImage* Scale(IImage* source, int width, int height)
{
    if (!source || width <= 0 || height <= 0)
        return nullptr;
    const irr::core::dimension2d<irr::s32> size = source->getDimension();
    if (size.Width <= 0 || size.Height <= 0)
        return nullptr;
    IImage* out = new irr::video::CImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::s32>(width, height));
    for (int y = 0; y < height; ++y)
    {
        // Output pixel (x, y) averages the source box [x0, x1) × [y0, y1); 64-bit products keep
        // large sides from overflowing. Shrinking width 10 to 4 gives the column spans 0–2, 2–5,
        // 5–7 and 7–10.
        const int y0 = int(int64_t(y) * size.Height / height);
        int y1 = int(int64_t(y + 1) * size.Height / height);
        // When enlarging, the span can be empty, so it is widened to one source pixel. For width 2
        // to 4, the spans are 0–1, 0–1, 1–2 and 1–2.
        if (y1 <= y0)
            y1 = y0 + 1;
        for (int x = 0; x < width; ++x)
        {
            const int x0 = int(int64_t(x) * size.Width / width);
            int x1 = int(int64_t(x + 1) * size.Width / width);
            if (x1 <= x0)
                x1 = x0 + 1;
            uint64_t sum[4] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                {
                    const irr::video::SColor c = source->getPixel(irr::u32(sx), irr::u32(sy));
                    sum[0] += c.getAlpha();
                    sum[1] += c.getRed();
                    sum[2] += c.getGreen();
                    sum[3] += c.getBlue();
                }
            // Adding n/2 rounds to nearest: alphas 255 and 0 over n = 2 give (255 + 1) / 2 = 128.
            const uint64_t n = uint64_t(x1 - x0) * uint64_t(y1 - y0);
            out->setPixel(irr::u32(x), irr::u32(y),
                          irr::video::SColor(irr::u32((sum[0] + n / 2) / n), irr::u32((sum[1] + n / 2) / n),
                                             irr::u32((sum[2] + n / 2) / n), irr::u32((sum[3] + n / 2) / n)));
        }
    }
    return out;
}

std::vector<uint8_t> ToTextureBytes(IImage* image, int side)
{
    std::vector<uint8_t> pixels(size_t(side) * side * 4, 0);
    // Parts of the image beyond side are cropped.
    const int w = image->getDimension().Width < side ? image->getDimension().Width : side;
    const int h = image->getDimension().Height < side ? image->getDimension().Height : side;
    for (int y = 0; y < h; ++y)
    {
        // Rows go to the bottom of the texture: with side 64 and a 50-row image, image row 0 lands
        // in texture row 14.
        uint8_t* row = &pixels[size_t(side - h + y) * side * 4];
        for (int x = 0; x < w; ++x)
        {
            const irr::video::SColor c = image->getPixel(irr::u32(x), irr::u32(y));
            const uint32_t a = c.getAlpha();
            // Premultiplied with rounding: red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            row[4 * x + 0] = uint8_t((c.getRed() * a + 127) / 255);
            row[4 * x + 1] = uint8_t((c.getGreen() * a + 127) / 255);
            row[4 * x + 2] = uint8_t((c.getBlue() * a + 127) / 255);
            row[4 * x + 3] = uint8_t(a);
        }
    }
    return pixels;
}

std::vector<uint8_t> EncodePng(IImage* image)
{
    return encode(irr::video::createImageWriterPNG(), image, 0);
}

std::vector<uint8_t> EncodeJpeg(IImage* image, int quality)
{
    // A quality below 1 is raised to 1; nothing above 100 is limited here.
    return encode(irr::video::createImageWriterJPG(), image, irr::u32(quality < 1 ? 1 : quality));
}

} // namespace picture
} // namespace kivra
