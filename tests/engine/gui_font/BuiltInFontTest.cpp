// The built-in font: its generator reproduces the committed image, the image reads as the BMP it
// claims to be, an independent scan finds the same glyphs as the font, and the icons sit where
// the skin expects them.
#include "IGUIFont.h"
#include "IGUISpriteBank.h"
#include "gui/BuiltInFontData.h"
#include "gui/CGUIEnvironment.h"
#include "io/CFileSystem.h"
#include "support/NullDriverScene.h"
#include "support/NumpyOracle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace irr;
using test_support::TempFolder;

const std::string SOURCE_DIR = ANGLECREST_SOURCE_DIR;

// Writes all BuiltInFontDataSize bytes of the compiled-in font, unchanged, into the temporary
// folder so that outside tools can read them as a file, and returns that path.
std::string fontImage(const TempFolder& temp)
{
    const std::string path = temp.path("font.bmp");
    test_support::writeBytes(
        path, std::string(reinterpret_cast<const char*>(gui::BuiltInFontData), gui::BuiltInFontDataSize));
    return path;
}

TEST(BuiltInFont, TheGeneratorWritesTheCommittedSource)
{
    TempFolder temp;
    const std::string out = temp.path("BuiltInFontData.cpp");
    // Each path is wrapped in single quotes for the shell; the generator reads the PCF font and
    // the icon list and writes its source file to out, which must then equal the committed file
    // byte for byte.
    ASSERT_EQ(0, test_support::runCommand(std::string("'") + BUILTINFONT_GENERATOR +
                                          "' /usr/share/fonts/X11/misc/6x10.pcf.gz '" + SOURCE_DIR +
                                          "/tools/content/builtinfont/icons.txt' '" + out + "'"));
    const std::string committed = test_support::readBytes(SOURCE_DIR + "/lib/vavorivo/src/gui/BuiltInFontData.cpp");
    // If both reads came back empty, the byte comparison below would pass, so the committed file
    // is first required to have content.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(committed == test_support::readBytes(out));
}

TEST(BuiltInFont, ImageMagickReadsTheImage)
{
    TempFolder temp;
    const std::string path = fontImage(temp);
    // The format string asks identify for the format, width, height, depth and file size in bytes;
    // no newline is requested, so the expected text is the file's entire content.
    ASSERT_EQ(0, test_support::runCommand("identify -format '%m %w %h %z %B' '" + path + "' > '" +
                                          temp.path("identify.txt") + "'"));
    EXPECT_EQ("BMP3 128 128 4 8266", test_support::readBytes(temp.path("identify.txt")));
}

TEST(BuiltInFont, AnIndependentScanFindsTheFontsGlyphs)
{
    TempFolder temp;
    const auto rows =
        test_support::runNumpyOracle(SOURCE_DIR + "/tests/engine/gui_font/marker_scan.py", fontImage(temp));
    // The oracle returns one row of header values, one row holding the three control colours, and
    // then one rectangle row for each of the 247 glyphs.
    ASSERT_EQ(2u + 247u, rows.size());
    const std::vector<double> header = {8266, 0, 74, 40, 128, 128, 1, 4, 0, 8192, 2915, 2915, 5, 5};
    EXPECT_EQ(header, rows[0]);
    const std::vector<double> controls = {0xFFFF00, 0xFF0000, 0x18FF00}; // yellow, red, green
    EXPECT_EQ(controls, rows[1]);

    io::IFileSystem* fs = io::createFileSystem();
    auto* driver = new test_support::RecordingNullDriver(fs);
    auto* env = new gui::CGUIEnvironment(fs, driver, nullptr);
    auto* font = static_cast<gui::IGUIFontBitmap*>(env->getBuiltInFont());
    ASSERT_NE(nullptr, font);
    const core::array<core::rect<s32>>& rects = font->getSpriteBank()->getPositions();
    ASSERT_EQ(247u, rects.size());
    // Glyph i found by the independent scan must equal the font's rectangle i, and each glyph must
    // be 10 pixels tall.
    for (u32 i = 0; i < 247; ++i)
    {
        const std::vector<double>& r = rows[2 + i];
        EXPECT_EQ(core::rect<s32>(s32(r[0]), s32(r[1]), s32(r[2]), s32(r[3])), rects[i]) << i;
        EXPECT_EQ(10, rects[i].getHeight()) << i;
    }
    EXPECT_EQ(core::rect<s32>(0, 0, 2, 10), rects[0]);
    // Sprites are numbered from character 32, so characters 32 through 278 are the 247 glyphs; for
    // example, 257 maps to sprite 225.
    for (wchar_t c = 257; c <= 278; ++c)
        EXPECT_EQ(static_cast<u32>(c) - 32, font->getSpriteNoFromChar(&c));
    // A character below 32, one just past 278, and one far outside the table all fall back to
    // sprite 0.
    const wchar_t outside[] = {31, 279, 0x4E00};
    for (wchar_t c : outside)
        EXPECT_EQ(0u, font->getSpriteNoFromChar(&c)) << static_cast<int>(c);
    EXPECT_EQ(10, font->getDimension(L"Hello").Height);
    env->drop();
    driver->drop();
    fs->drop();
}
} // namespace
