// Native texture files through the driver: every level uploaded, each pixel type in its own GL
// format, PVRTC refused where the implementation lacks it, damaged files refused cleanly.
#include "GLTexTestSupport.h"

#include "engine/video/VideoTestSupport.h"
#include "video/gles/GLHeaders.h"

namespace gltex_test
{
namespace
{

using video::SColor;
using video_test::LogCapture;

//! A one-level native texture file of 2 x 1 texels of the pixel type.
std::string twoTexelFile(u32 type, u32 bitsPerPixel, const std::string& texels)
{
    // Only the pixel type, bit depth, width and data are set here. Every other header field keeps
    // its BtexFile default.
    BtexFile btex;
    btex.flags = type;
    btex.bitsPerPixel = bitsPerPixel;
    btex.width = 2;
    // The texel string must hold both texels of bitsPerPixel bits each. Callers build it by
    // appending a second texel to the first.
    btex.data = texels;
    return btex.bytes();
}

// Writes count texels as red, green, blue, alpha bytes taken from the colour. So SColor(255, 0,
// 255, 0) becomes the bytes 00 FF 00 FF, which the default pixel type in the tests below reads
// back as that colour.
std::string rgbaPixels(SColor c, u32 count)
{
    std::string out;
    for (u32 i = 0; i < count; ++i)
        out += std::string{static_cast<char>(c.getRed()), static_cast<char>(c.getGreen()),
                           static_cast<char>(c.getBlue()), static_cast<char>(c.getAlpha())};
    return out;
}

TEST_F(GLTexTest, AnUncompressedTwoLevelFileLoadsBothLevels)
{
    // Level 0 is 2 x 2 red with a green top-left texel, level 1 is 1 x 1 blue.
    BtexFile btex;
    // No pixel type is set, so the default applies. This test shows that it reads four bytes a
    // texel and loads as ECF_A8R8G8B8.
    btex.width = btex.height = 2;
    // A mip-map count of 1 means one level beyond level 0. That is why 5 texels follow: 2 x 2 = 4
    // for level 0 and 1 for the 1 x 1 level, 20 bytes in all.
    btex.mipMapCount = 1;
    // Texels run from the top left, so the single green texel is level 0's (0, 0) and the three
    // red ones fill the rest; view.at(1, 1) below reads one of them.
    btex.data = rgbaPixels(SColor(255, 0, 255, 0), 1) + rgbaPixels(SColor(255, 255, 0, 0), 3) +
                rgbaPixels(SColor(255, 0, 0, 255), 1);
    const std::string path = writeFile("fish.pvr.btex", btex.bytes());

    video::ITexture* texture = driver->getTexture(path.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getOriginalSize(), core::dimension2d<s32>(2, 2));
    EXPECT_EQ(texture->getColorFormat(), video::ECF_A8R8G8B8);
    EXPECT_EQ(texture->getDriverType(), video::EDT_OGLES1_DRIVER);
    EXPECT_TRUE(texture->hasMipMaps());
    // A file with more than one level gets a mip-map min filter by default, while
    // AOneLevelFileHasNoMipMaps shows a single level gets plain linear.
    EXPECT_EQ(texture->getMinFilter(), video::ETF_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(texture->getMagFilter(), video::ETF_LINEAR);

    // 1:1 shows level 0; at half size the nearest mip level is level 1.
    texture->setMinFilter(video::ETF_NEAREST_MIPMAP_NEAREST);
    texture->setMagFilter(video::ETF_NEAREST);
    frame2D(
        [&]
        {
            driver->draw2DImage(texture, core::position2d<s32>(0, 0));
            // Draws the whole 2 x 2 source into a 1 x 1 destination at x = 20. That is a shrink by
            // two, so nearest mip selection picks level 1 and the pixel shows blue rather than a
            // level-0 texel.
            driver->draw2DImage(texture, core::rect<s32>(20, 0, 21, 1), core::rect<s32>(0, 0, 2, 2));
        });
    const ViewPixels view = readView();
    EXPECT_EQ(view.at(0, 0), SColor(255, 0, 255, 0));
    EXPECT_EQ(view.at(1, 1), SColor(255, 255, 0, 0));
    EXPECT_EQ(view.at(20, 0), SColor(255, 0, 0, 255)) << describe(view.at(20, 0));

    // Its pixels can be locked: level 0 as an image.
    const u32* pixels = static_cast<const u32*>(texture->lock(true));
    ASSERT_NE(pixels, nullptr);
    // Locked pixels come back as packed A8R8G8B8 words. The file's green bytes 00 FF 00 FF read as
    // 0xFF00FF00: alpha in the top byte, then red, green, blue.
    EXPECT_EQ(pixels[0], 0xFF00FF00u);
    EXPECT_EQ(pixels[3], 0xFFFF0000u);
    texture->unlock();
}

TEST_F(GLTexTest, AOneLevelFileHasNoMipMaps)
{
    BtexFile btex;
    btex.width = btex.height = 2;
    btex.data = rgbaPixels(SColor(255, 1, 2, 3), 4);
    video::ITexture* texture = driver->getTexture(writeFile("one.btex", btex.bytes()).c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->hasMipMaps());
    EXPECT_EQ(texture->getMinFilter(), video::ETF_LINEAR);
}

TEST_F(GLTexTest, EachUncompressedPixelTypeDrawsItsColour)
{
    // Colours each format holds exactly; 2 x 1 textures of one texel in the colour and one black.
    struct Case
    {
        const char* what;
        u32 type;
        u32 bitsPerPixel;
        std::string texel;
        SColor drawn;
        s32 format;
    };
    // Magenta uses only full and empty channels, so each 16-bit layout holds it exactly. For ARGB
    // 1555, 0x8000 | (31 << 10) | 31 = 0xFC1F; for RGBA 5551, 0xF800 | 0x3E | 1 = 0xF83F; for RGB
    // 565, 0xF800 | 0x1F = 0xF81F.
    const SColor magenta(255, 255, 0, 255);
    // The format column is compared as a raw s32. Cases whose texture reports the number 10 give
    // it as a number rather than an enumerator. The luminance byte 0x80 draws as grey 128, and
    // 0xC0 with alpha 0xFF as opaque grey 192.
    const Case cases[] = {
        {"ARGB 1555", 0x01, 16, le16(0x8000 | (31 << 10) | 31), magenta, video::ECF_A1R5G5B5},
        {"RGBA 4444", 0x10, 16, le16(0xF0FF), magenta, 10},
        {"RGBA 5551", 0x11, 16, le16((31 << 11) | (31 << 1) | 1), magenta, video::ECF_A1R5G5B5},
        {"RGBA 8888", 0x12, 32, std::string("\xff\x00\xff\xff", 4), magenta, video::ECF_A8R8G8B8},
        {"RGB 565", 0x13, 16, le16((31 << 11) | 31), magenta, video::ECF_R5G6B5},
        {"RGB 888", 0x15, 24, std::string("\xff\x00\xff", 3), magenta, video::ECF_R8G8B8},
        {"luminance", 0x16, 8, std::string("\x80", 1), SColor(255, 128, 128, 128), 10},
        {"luminance alpha", 0x17, 16, std::string("\xc0\xff", 2), SColor(255, 192, 192, 192), 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The second texel is zeros of the same size, so each file holds exactly two texels. For
        // RGB 888 that is 2 x 24 bits = 6 bytes.
        const std::string file = twoTexelFile(c.type, c.bitsPerPixel, c.texel + std::string(c.texel.size(), '\0'));
        // Each case gets its own file name. A reused name would return the texture already
        // registered under it, as LoadsAnImageFileOnceAndRegistersIt shows.
        video::ITexture* texture = driver->getTexture(writeFile(std::string(c.what) + ".btex", file).c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(static_cast<s32>(texture->getColorFormat()), c.format);
        texture->setMinFilter(video::ETF_NEAREST);
        texture->setMagFilter(video::ETF_NEAREST);
        // The clear colour matches none of the expected colours, so a texel that failed to draw
        // cannot pass for its case colour.
        frame2D([&] { driver->draw2DImage(texture, core::position2d<s32>(0, 0)); }, SColor(255, 0, 0, 64));
        const ViewPixels view = readView();
        EXPECT_EQ(view.at(0, 0), c.drawn) << describe(view.at(0, 0));
    }
}

TEST_F(GLTexTest, EditsOfAnyPixelTypeGoUpInTheTexturesOwnFormat)
{
    // 2 x 1 textures; texel 0 is edited through lock to a colour the format holds exactly.
    struct Case
    {
        const char* what;
        u32 type;
        u32 bitsPerPixel;
        std::string texel;
        SColor edit;
    };
    const SColor grey(255, 64, 64, 64);
    // Each file starts with two identical black texels. The edit colours survive their format
    // without rounding: for example, 0x33, 0x66 and 0x99 are multiples of 0x11, so they fit 4-bit
    // channels exactly.
    const Case cases[] = {
        {"ARGB 1555", 0x01, 16, le16(0x8000), SColor(255, 255, 0, 255)},
        {"RGBA 4444", 0x10, 16, le16(0x000F), SColor(255, 0x33, 0x66, 0x99)},
        {"RGBA 5551", 0x11, 16, le16(0x0001), SColor(255, 255, 0, 255)},
        {"RGBA 8888", 0x12, 32, std::string("\0\0\0\xff", 4), SColor(255, 1, 2, 3)},
        {"RGB 565", 0x13, 16, le16(0), SColor(255, 255, 0, 255)},
        {"RGB 888", 0x15, 24, std::string(3, '\0'), SColor(255, 1, 2, 3)},
        {"luminance", 0x16, 8, std::string(1, '\0'), grey},
        {"luminance alpha", 0x17, 16, std::string("\0\xff", 2), grey},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string file = twoTexelFile(c.type, c.bitsPerPixel, c.texel + c.texel);
        video::ITexture* texture = driver->getTexture(writeFile(std::string(c.what) + ".btex", file).c_str());
        ASSERT_NE(texture, nullptr);
        const video::ECOLOR_FORMAT format = texture->getColorFormat();

        // The capture is opened before lock, so any message logged while editing or uploading
        // fails the check after unlock.
        LogCapture log;
        void* pixels = texture->lock();
        ASSERT_NE(pixels, nullptr);
        // The image wraps the locked buffer. When the texture reports format 10 the buffer is read
        // as A8R8G8B8, otherwise as the texture's own format, so setPixel writes texel 0 in the
        // layout lock handed out.
        video::IImage* edit = driver->createImageFromData(format == 10 ? video::ECF_A8R8G8B8 : format,
                                                          core::dimension2d<s32>(2, 1), pixels, true, false);
        edit->setPixel(0, 0, c.edit);
        edit->drop();
        texture->unlock();
        // The format after unlock must equal the one read before lock; the edit goes up without
        // converting the texture.
        EXPECT_EQ(texture->getColorFormat(), format);
        // The streamed message is only evaluated when the check fails, that is when the list is
        // non-empty. So front() is never reached on an empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;

        texture->setMinFilter(video::ETF_NEAREST);
        texture->setMagFilter(video::ETF_NEAREST);
        frame2D([&] { driver->draw2DImage(texture, core::position2d<s32>(0, 0)); }, SColor(255, 0, 0, 64));
        const ViewPixels view = readView();
        // Reading texel 0 back through a draw shows the edit reached the GL texture, not only the
        // locked buffer.
        EXPECT_EQ(view.at(0, 0), c.edit) << describe(view.at(0, 0));
    }
}

TEST_F(GLTexTest, PvrtcIsRefusedWhereTheImplementationLacksIt)
{
    // Precondition: the GL implementation must not advertise PVRTC, otherwise refusal is not the
    // expected outcome.
    ASSERT_EQ(
        std::string(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))).find("GL_IMG_texture_compression_pvrtc"),
        std::string::npos);
    BtexFile btex;
    btex.flags = 0x8019;
    btex.bitsPerPixel = 4;
    btex.width = btex.height = 8;
    btex.mipMapCount = 3;
    btex.data = std::string(128, '\x11');
    const std::string path = writeFile("fish.pvr.btex", btex.bytes());

    LogCapture log;
    EXPECT_EQ(driver->getTexture(path.c_str()), nullptr);
    // A refused file registers nothing, so the count stays at zero.
    EXPECT_EQ(driver->getTextureCount(), 0u);
    EXPECT_TRUE(
        log.contains("PVRTC compressed textures are not supported by this OpenGL ES implementation", ELL_WARNING));
    EXPECT_TRUE(log.contains("Could not load texture", ELL_ERROR));
    // The refusal must leave no GL error pending.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLTexTest, DamagedFilesAreRefusedCleanly)
{
    // A default file serves as the base of several truncations below: 8 bytes keep only the tag,
    // 40 bytes stop inside the header, and one byte less cuts the level data.
    const std::string valid = BtexFile().bytes();
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    BtexFile lyingBits;
    lyingBits.width = lyingBits.height = 64;
    // The data is sized for the declared 2 bits a texel: 64 x 64 x 2 / 8 = 1024 bytes. The default
    // pixel type, four bytes a texel in the first test, would need 16384.
    lyingBits.bitsPerPixel = 2;
    lyingBits.data = std::string(64 * 64 * 2 / 8, '\0');
    BtexFile tooManyLevels;
    tooManyLevels.width = tooManyLevels.height = 2;
    // A mipMapCount of 2 asks for three levels, but the 16 + 4 bytes cover only the 2 x 2 and 1 x
    // 1 levels, and a 2 x 2 chain has no third.
    tooManyLevels.mipMapCount = 2;
    tooManyLevels.data = std::string(16 + 4, '\0');
    BtexFile huge;
    // Sides of 0x7FFFFFFF with no data give a texel count near 2^62, far beyond any 32-bit size.
    huge.width = huge.height = 0x7FFFFFFF;
    // The pvr! case keeps the rest of the valid file but replaces its first 8 bytes with a tag
    // whose second half differs.
    const Case cases[] = {
        {"tag only", valid.substr(0, 8)},
        {"header cut short", valid.substr(0, 40)},
        {"level data cut short", valid.substr(0, valid.size() - 1)},
        {"payload kind pvr!", std::string("BTEXpvr!") + valid.substr(8)},
        {"bits-per-pixel field lies", lyingBits.bytes()},
        {"more levels than data", tooManyLevels.bytes()},
        {"sides of 2^31 - 1", huge.bytes()},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The log is cleared per case, so every damaged file must itself report the load error.
        log.lines.clear();
        // Every case reuses one file name. That works only because no case registers a texture,
        // which the final count confirms, so no cached texture can answer a later case.
        const std::string path = writeFile("damaged.btex", c.bytes);
        EXPECT_EQ(driver->getTexture(path.c_str()), nullptr);
        EXPECT_TRUE(log.contains("Could not load texture", ELL_ERROR));
    }
    EXPECT_EQ(driver->getTextureCount(), 0u);
}

} // namespace
} // namespace gltex_test
