#include "video/images/CImageLoaderPPM.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "video/images/CColorConverter.h"
#include "video/images/ImageFileUtil.h"
#include "video/images/PixelAccess.h"

#include <cstring>
#include <string>

namespace irr
{
namespace video
{

namespace
{

bool isWhiteSpace(u8 c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Text tokens of a Netpbm file held in memory.
class CTokenReader
{
public:
    CTokenReader(const u8* data, size_t size) : m_data(data), m_size(size), m_pos(0) {}

    //! Skips white space and comments, then collects the token up to the next white space, which
    //! is consumed. A comment inside a token is skipped and the token goes on after it.
    std::string getNextToken()
    {
        skipToNextToken();
        std::string token;
        while (m_pos < m_size)
        {
            const u8 c = m_data[m_pos++];
            if (isWhiteSpace(c))
                break;
            if (c == '#')
                skipComment();
            else
                token += char(c);
        }
        return token;
    }

    //! Skips white space and comments and stops before the next other byte.
    void skipToNextToken()
    {
        while (m_pos < m_size)
        {
            if (m_data[m_pos] == '#')
                skipComment();
            else if (isWhiteSpace(m_data[m_pos]))
                ++m_pos;
            else
                break;
        }
    }

    size_t remaining() const { return m_size - m_pos; }
    const u8* current() const { return m_data + m_pos; }

private:
    // A comment runs to the next line feed or carriage return, which ends it.
    void skipComment()
    {
        while (m_pos < m_size && m_data[m_pos] != '\n' && m_data[m_pos] != '\r')
            ++m_pos;
        if (m_pos < m_size)
            ++m_pos;
    }

    const u8* m_data;
    size_t m_size;
    size_t m_pos;
};

// The decimal digits at the token's start (0 when it does not start with one), capped so that
// absurd values stay absurd instead of wrapping.
u64 parseDecimal(const std::string& token)
{
    u64 value = 0;
    for (char c : token)
    {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + u64(c - '0');
        if (value > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    return value;
}

// A sample scaled from 0..maxValue to 0..255; with a maximum of 255 (or none) the value is cut
// to 8 bits.
u8 scaleSample(u64 value, u64 maxValue)
{
    if (maxValue == 0 || maxValue >= 255)
        return u8(value);
    if (value > maxValue)
        value = maxValue;
    return u8((value * 255 + maxValue / 2) / maxValue);
}

inline u32 opaque(u8 r, u8 g, u8 b)
{
    return 0xFF000000u | (u32(r) << 16) | (u32(g) << 8) | b;
}

} // namespace

bool CImageLoaderPPM::isALoadableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".ppm", ".pgm", ".pbm"});
}

bool CImageLoaderPPM::isALoadableFileFormat(io::IReadFile* file) const
{
    u8 magic[2];
    return file && imagefile::readExact(file, magic, 2) && magic[0] == 'P' && magic[1] >= '1' && magic[1] <= '6';
}

IImage* CImageLoaderPPM::loadImage(io::IReadFile* file) const
{
    if (!file || file->getSize() < 12)
        return 0;
    size_t size = 0;
    std::unique_ptr<u8[]> data = imagefile::readRest(file, size);
    if (!data || size < 2 || data[0] != 'P' || data[1] < '1' || data[1] > '6')
        return 0;
    const u8 kind = data[1] - '0';
    const bool raw = kind >= 4;

    CTokenReader tokens(data.get() + 2, size - 2);
    const u64 width = parseDecimal(tokens.getNextToken());
    const u64 height = parseDecimal(tokens.getNextToken());
    u64 maxValue = 0;
    if (kind != 1 && kind != 4)
    {
        maxValue = parseDecimal(tokens.getNextToken());
        if (maxValue > 255)
            return 0;
    }
    // Raw samples start right after the one white space byte that ended the header; plain
    // samples are tokens, so white space and comments before them are skipped.
    if (!raw)
        tokens.skipToNextToken();

    if (!imagefile::isImageSizeAcceptable(s64(width), s64(height), 4, file))
        return 0;
    const u64 pixels = width * height;
    u64 needed = 0;
    switch (kind)
    {
    case 1:
    case 2:
        needed = 2 * pixels;
        break;
    case 3:
        needed = 6 * pixels;
        break;
    case 4:
        needed = height * ((width + 7) / 8);
        break;
    case 5:
        needed = pixels;
        break;
    case 6:
        needed = 3 * pixels;
        break;
    }
    if (needed > tokens.remaining())
    {
        imagefile::logTruncated(file);
        return 0;
    }
    const s32 w = s32(width);
    const s32 h = s32(height);

    if (kind == 1 || kind == 4)
    {
        // Bit rows with the first pixel in the top bit; a 1 in the file is black.
        const size_t rowBytes = (size_t(w) + 7) / 8;
        std::unique_ptr<u8[]> bits = imagefile::allocateBuffer(rowBytes * size_t(h));
        if (!bits)
            return 0;
        if (kind == 4)
            std::memcpy(bits.get(), tokens.current(), rowBytes * size_t(h));
        else
            for (s32 y = 0; y < h; ++y)
                for (s32 x = 0; x < w; ++x)
                    if (tokens.getNextToken() == "1")
                        bits[size_t(y) * rowBytes + size_t(x) / 8] |= u8(0x80 >> (x & 7));
        // The converter makes set bits white.
        for (size_t i = 0; i < rowBytes * size_t(h); ++i)
            bits[i] = u8(~bits[i]);
        IImage* image = imagefile::createImage(ECF_A1R5G5B5, w, h);
        if (!image)
            return 0;
        CColorConverter::convert1BitTo16Bit(bits.get(), image->lock(), w, h, 0, false);
        image->unlock();
        return image;
    }

    IImage* image = imagefile::createImage(ECF_A8R8G8B8, w, h);
    if (!image)
        return 0;
    u8* out = static_cast<u8*>(image->lock());
    const u8* in = tokens.current();
    for (size_t i = 0; i < size_t(pixels); ++i)
    {
        u32 argb = 0;
        switch (kind)
        {
        case 2:
        {
            const u8 v = scaleSample(parseDecimal(tokens.getNextToken()), maxValue);
            argb = opaque(v, v, v);
            break;
        }
        case 3:
        {
            const u8 r = scaleSample(parseDecimal(tokens.getNextToken()), maxValue);
            const u8 g = scaleSample(parseDecimal(tokens.getNextToken()), maxValue);
            const u8 b = scaleSample(parseDecimal(tokens.getNextToken()), maxValue);
            argb = opaque(r, g, b);
            break;
        }
        case 5:
        {
            const u8 v = scaleSample(in[i], maxValue);
            argb = opaque(v, v, v);
            break;
        }
        case 6:
            argb = opaque(scaleSample(in[i * 3], maxValue), scaleSample(in[i * 3 + 1], maxValue),
                          scaleSample(in[i * 3 + 2], maxValue));
            break;
        }
        pixel::store32(out + i * 4, argb);
    }
    image->unlock();
    return image;
}

IImageLoader* createImageLoaderPPM()
{
    return new (MemHint(0)) CImageLoaderPPM();
}

} // namespace video
} // namespace irr
