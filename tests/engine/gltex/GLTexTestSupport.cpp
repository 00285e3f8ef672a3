/*
 * Helpers for the GL texture tests: colour comparison with a tolerance, little-endian byte
 * packing, serialising a BtexFile's header and data, images filled from a callback, files written
 * to the fixture's temporary folder, and a switch that clears the driver's non-power-of-two
 * extension bits.
 */
#include "GLTexTestSupport.h"

#include "MemHint.h"
#include "video/images/CImage.h"

namespace gltex_test
{

bool near(video::SColor a, video::SColor b, u32 tolerance)
{
    // The absolute difference is taken without unsigned wrap-around, so 3 against 10 gives 7, not
    // a huge value.
    auto close = [tolerance](u32 x, u32 y) { return (x > y ? x - y : y - x) <= tolerance; };
    return close(a.getAlpha(), b.getAlpha()) && close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) &&
           close(a.getBlue(), b.getBlue());
}

std::string le16(u16 v)
{
    // The low byte comes first, so 0x1234 gives the bytes 0x34 then 0x12.
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string le32(u32 v)
{
    // The low 16 bits come first, so 0x12345678 gives 78 56 34 12.
    return le16(static_cast<u16>(v)) + le16(static_cast<u16>(v >> 16));
}

std::string BtexFile::bytes() const
{
    std::string out = container;
    out += le32(headerSize);
    out += le32(height);
    out += le32(width);
    out += le32(mipMapCount);
    out += le32(flags);
    // The field is data.size() plus dataSizeError, so -1 or 1 makes a size that disagrees with the
    // data by one byte.
    out += le32(static_cast<u32>(static_cast<s32>(data.size()) + dataSizeError));
    out += le32(bitsPerPixel);
    out += std::string(16, '\0');
    // Seven 4-byte fields, 16 zero bytes, the 4-byte tag and the final 4-byte field add up to 52
    // bytes after the 8-byte container, which matches the default headerSize.
    out += tag;
    out += le32(1);
    return out + data;
}

video::IImage* GLTexTest::makeImage(video::ECOLOR_FORMAT format, s32 width, s32 height,
                                    const std::function<video::SColor(s32, s32)>& pixel)
{
    video::CImage* image = new (MemHint(0)) video::CImage(format, core::dimension2d<s32>(width, height));
    for (s32 y = 0; y < height; ++y)
        for (s32 x = 0; x < width; ++x)
            image->setPixel(static_cast<u32>(x), static_cast<u32>(y), pixel(x, y));
    // The image is filled row by row and comes back with one reference, which the caller drops.
    return image;
}

std::string GLTexTest::writeFile(const std::string& name, const std::string& bytes) const
{
    const std::string path = folder.path(name);
    test_support::writeBytes(path, bytes);
    return path;
}

void GLTexTest::hideNonPowerOfTwo()
{
    using H = video::CCommonGLExtensionHandler;
    for (u32 bit : {u32(H::EGLX_OES_texture_npot), u32(H::EGLX_ARB_texture_non_power_of_two)})
        driver->FeatureAvailable[bit / 32] &= ~(1u << (bit % 32));
    ASSERT_FALSE(driver->queryFeature(video::EVDF_TEXTURE_NPOT));
}

} // namespace gltex_test
