// The bitmap font: marker images of several formats, broken marker images, measuring and drawing,
// and XML descriptions (characters, texture slots, colour keys).
#include "FontFixtures.h"

#include "IGUISpriteBank.h"
#include "IXMLReader.h"
#include "ITexture.h"
#include "gui/CGUIEnvironment.h"
#include "gui/CGUIFont.h"
#include "io/CFileSystem.h"
#include "support/LogCapture.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

namespace
{
using namespace irr;
using core::rect;
using font_test::Pixel;
using test_support::RecordingNullDriver;

// The tests below compare these texts verbatim against the logged error lines, so the loader's
// wording must match them exactly.
const char* const NO_CORNERS =
    "Either no upper or lower corner pixels in the font file. If this font was made using "
    "the new font tool, please load the XML file instead. If not, the font may be corrupted.";
const char* const UNEQUAL_CORNERS =
    "The amount of upper corner pixels and the lower corner pixels is not equal, font file may be corrupted.";
const char* const TEXTURES_MISSING = "Unable to load all textures in the font, aborting";

// Gives each test its own file system, recording driver and environment, plus every font it
// creates; TearDown drops the fonts first, then the environment, driver and file system.
class FontTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (gui::CGUIFont* f : fonts)
            f->drop();
        env->drop();
        driver->drop();
        fs->drop();
    }

    //! A new font with a bank of its own name.
    gui::CGUIFont* makeFont(const std::string& name)
    {
        fonts.push_back(new gui::CGUIFont(env, name.c_str()));
        return fonts.back();
    }

    //! A font loaded from a marker image written as format with the given pixels.
    gui::CGUIFont* imageFont(const std::string& format, int width, const std::vector<Pixel>& pixels, bool& loaded)
    {
        // The font count is part of the file name, so each path is unique; makeFont names the
        // font's bank after this path, and a repeated bank name would leave the font without a
        // bank.
        const std::string path = temp.path("font" + std::to_string(fonts.size()) + ".img");
        // A height of 6 leaves room for the lower-right markers on row 5.
        EXPECT_TRUE(font_test::writeMarkerImage(path, format, width, 6, pixels));
        gui::CGUIFont* font = makeFont(path);
        loaded = font->load(path.c_str());
        return font;
    }

    gui::CGUIFont* threeGlyphFont()
    {
        bool loaded = false;
        gui::CGUIFont* font = imageFont("PNG32", 16, font_test::threeGlyphs(), loaded);
        EXPECT_TRUE(loaded);
        // Clears whatever loading recorded, so that a test sees only its own draws.
        driver->clearRecord();
        return font;
    }

    //! A font loaded from an XML description; its texture "t.png" lies beside it.
    gui::CGUIFont* xmlFont(const std::string& body, bool& loaded)
    {
        // The texture holds only the green background and the two control pixels; it has no glyph
        // pixels.
        EXPECT_TRUE(font_test::writeMarkerImage(temp.path("t.png"), "PNG32", 16, 6, {}));
        const std::string path = temp.path("font" + std::to_string(fonts.size()) + ".xml");
        test_support::writeBytes(path, "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n" + body + "</font>\n");
        gui::CGUIFont* font = makeFont(path);
        // The description names its texture as the relative path t.png, so loading runs with the
        // temporary folder as working directory, and the previous directory is restored
        // afterwards.
        const core::stringc previous = fs->getWorkingDirectory();
        fs->changeWorkingDirectoryTo(temp.root().c_str());
        io::IXMLReader* xml = fs->createXMLReader(path.c_str());
        // Only the fixture drops the reader, and it does so after load returns, whether loading
        // succeeded or not.
        loaded = font->load(xml);
        xml->drop();
        fs->changeWorkingDirectoryTo(previous.c_str());
        return font;
    }

    // Members are built in declaration order, so the file system and driver exist before the
    // environment's initializer uses them.
    test_support::TempFolder temp;
    io::IFileSystem* fs = io::createFileSystem();
    RecordingNullDriver* driver = new RecordingNullDriver(fs);
    gui::CGUIEnvironment* env = new gui::CGUIEnvironment(fs, driver, nullptr);
    std::vector<gui::CGUIFont*> fonts;
};

TEST_F(FontTest, MarkerImagesOfEachFormatGiveTheFramedGlyphs)
{
    // PNG24 has no alpha channel, yet every format is expected to give the same rectangles and the
    // same transparent markers.
    for (const char* format : {"PNG32", "PNG24", "BMP3"})
    {
        bool loaded = false;
        gui::CGUIFont* font = imageFont(format, 16, font_test::threeGlyphs(), loaded);
        ASSERT_TRUE(loaded) << format;
        gui::IGUISpriteBank* bank = font->getSpriteBank();
        // A rectangle runs from a yellow upper-left marker to the next red lower-right one: for
        // example, (4,0) and (8,5) give {4,0,8,5}. The first glyph opens at the yellow control
        // pixel (0,0).
        const std::vector<rect<s32>> expected = {{0, 0, 3, 5}, {4, 0, 8, 5}, {9, 0, 12, 5}};
        ASSERT_EQ(3u, bank->getPositions().size()) << format;
        for (u32 i = 0; i < 3; ++i)
        {
            EXPECT_EQ(expected[i], bank->getPositions()[i]) << format;
            // Because sprites are numbered from character 32, ' ', '!' and '"' map to sprites 0, 1
            // and 2.
            const wchar_t c = static_cast<wchar_t>(32 + i);
            EXPECT_EQ(i, font->getSpriteNoFromChar(&c)) << format;
        }
        const wchar_t unknown = L'#';
        EXPECT_EQ(0u, font->getSpriteNoFromChar(&unknown)) << format; // the space glyph stands in
        EXPECT_EQ(1u, bank->getTextureCount());
        EXPECT_EQ(video::ETF_NEAREST, bank->getTexture(0)->getMinFilter());
        // The width is 3 + 4 + 3 = 10 with no kerning, and the height is the glyphs' 5.
        EXPECT_EQ(core::dimension2d<s32>(10, 5), font->getDimension(L" !\""));

        // Markers and background became transparent; ink stays.
        video::ITexture* t = bank->getTexture(0);
        ASSERT_EQ(video::ECF_A8R8G8B8, t->getColorFormat());
        const u32* px = static_cast<const u32*>(t->lock(true));
        // The pitch is given in bytes, so dividing by 4 gives the row stride in 32-bit A8R8G8B8
        // pixels.
        const u32 pitch = t->getPitch() / 4;
        // Pixels (0,0) and (1,0) are the yellow and red control pixels, (3,5) is a red marker, and
        // (1,2) is the white ink from threeGlyphs.
        EXPECT_EQ(0u, px[0]);
        EXPECT_EQ(0u, px[1]);
        EXPECT_EQ(0u, px[5 * pitch + 3]);
        EXPECT_EQ(0xFFFFFFFFu, px[2 * pitch + 1]);
        t->unlock();
    }
}

TEST_F(FontTest, BrokenMarkerImages)
{
    // The extra yellow marker at (14,2) has no red partner, which leaves four upper-left markers
    // against three lower-right ones.
    std::vector<Pixel> extraUpperLeft = font_test::threeGlyphs();
    extraUpperLeft.push_back({14, 2, font_test::UPPER_LEFT});
    struct Case
    {
        const char* what;
        std::vector<Pixel> pixels;
        bool loads;
        const char* message;
        u32 sprites;
    };
    const Case cases[] = {
        // (0, 0) opens the first glyph, (5, 3) closes it, (6, 3) closes one that was never opened.
        {"a lower-right marker before its upper-left",
         {{5, 3, font_test::LOWER_RIGHT}, {6, 3, font_test::LOWER_RIGHT}},
         false,
         NO_CORNERS,
         1},
        {"one upper-left marker more", extraUpperLeft, true, UNEQUAL_CORNERS, 3},
        {"no lower-right markers", {{5, 0, font_test::UPPER_LEFT}}, false, NO_CORNERS, 0},
    };
    // Each case captures its own log, so a message from one case cannot satisfy the check of the
    // next.
    for (const Case& c : cases)
    {
        test_support::LogCapture log;
        // loaded starts as the opposite of the expected result, so a load that never assigns it
        // fails the check.
        bool loaded = !c.loads;
        gui::CGUIFont* font = imageFont("PNG32", 16, c.pixels, loaded);
        EXPECT_EQ(c.loads, loaded) << c.what;
        EXPECT_TRUE(log.contains(c.message, ELL_ERROR)) << c.what;
        // A broken image can still leave sprites behind: one in the case where lower-right comes
        // first, and three in the case where only the counts differ.
        EXPECT_EQ(c.sprites, font->getSpriteBank()->getSprites().size()) << c.what;
        // Only a font that loads keeps a texture in its bank.
        EXPECT_EQ(c.loads ? 1u : 0u, font->getSpriteBank()->getTextureCount()) << c.what;
    }

    // Narrower than the three control pixels: refused without reading them.
    bool loaded = true;
    imageFont("PNG32", 2, {}, loaded);
    EXPECT_FALSE(loaded);
}

TEST_F(FontTest, MeasuresLinesAndCharacters)
{
    gui::CGUIFont* font = threeGlyphFont(); // widths: ' ' 3, '!' 4, '"' 3; height 5
    struct Case
    {
        const wchar_t* text;
        core::dimension2d<s32> size;
    };
    // Each line is 5 high, and a lone CR, a CR LF pair and an LF each start a new line. The width
    // is that of the widest line: in the third case ' !' is 7 and '""' is 6, across three lines.
    const Case cases[] = {
        {L"", {0, 5}},
        {L" !", {7, 5}},
        {L" !\r\n\"\"\n", {7, 15}}, // CR LF is one break; the final LF one more line
        {L"\"\r\r !", {7, 15}},
        {L"\n", {0, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.size, font->getDimension(c.text)) << static_cast<int>(wcslen(c.text));

    // Kerning 2 is added after each character: 3 + 2 + 4 + 2 = 11.
    font->setKerningWidth(2);
    EXPECT_EQ(core::dimension2d<s32>(11, 5), font->getDimension(L" !"));
    EXPECT_EQ(2, font->getKerningWidth(nullptr, L"!"));
    EXPECT_EQ(2, font->getKerningWidth(L"!", L" "));
    // The char overload of getDimension returns 0 by 0 for this font, unlike the wide overload
    // above.
    EXPECT_EQ(core::dimension2d<s32>(0, 0), font->getDimension(" !"));

    // With kerning 2, positions 0 to 3 hit the space, 4 to 7 hit '!', and 8 to 10 hit '"'.
    // Position 11, the full measured width, lies past the end and gives -1.
    const std::pair<s32, s32> positions[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {10, 2}, {11, -1}};
    for (const auto& p : positions)
        EXPECT_EQ(p.second, font->getCharacterFromPos(L" !\"", p.first)) << p.first;
    // Empty text has no character at any position.
    EXPECT_EQ(-1, font->getCharacterFromPos(L"", 0));
}

TEST_F(FontTest, DrawsGlyphsAlongOneLine)
{
    gui::CGUIFont* font = threeGlyphFont();
    struct Case
    {
        rect<s32> box;
        bool hcenter, vcenter;
        s32 kerning;
        std::vector<core::position2di> pens;
    };
    // Without kerning the pen advances by each glyph's width, 20, 23, 27; with kerning 2 it goes
    // 20, 25, 31.
    const Case cases[] = {
        {{20, 30, 120, 40}, false, false, 0, {{20, 30}, {23, 30}, {27, 30}}},
        {{20, 30, 21, 31}, true, true, 0, {{15, 28}, {18, 28}, {22, 28}}}, // (1 - 10) >> 1 = -5; (1 - 5) >> 1 = -2
        {{20, 30, 120, 40}, false, false, 2, {{20, 30}, {25, 30}, {31, 30}}},
    };
    const rect<s32> clip(0, 0, 50, 50);
    for (const Case& c : cases)
    {
        // Kerning stays set on the font, so each case sets its own value, and the check after the
        // loop resets it to 0.
        font->setKerningWidth(c.kerning);
        driver->clearRecord();
        font->draw(L" !\"", c.box, video::SColor(0xFF00FF00u), c.hcenter, c.vcenter, &clip);
        ASSERT_EQ(c.pens.size(), driver->imageDraws.size());
        for (size_t i = 0; i < c.pens.size(); ++i)
        {
            EXPECT_EQ(c.pens[i], driver->imageDraws[i].dest.UpperLeftCorner) << i;
            // Every glyph draw carries the caller's clip rectangle and colour.
            EXPECT_EQ(clip, driver->imageDraws[i].clip);
            EXPECT_EQ(video::SColor(0xFF00FF00u), driver->imageDraws[i].colors[0]);
        }
    }

    // Line breaks are characters like any other: the wrong-character glyph, on the same line.
    font->setKerningWidth(0);
    driver->clearRecord();
    font->draw(L"!\n!", rect<s32>(0, 0, 100, 100), video::SColor(0xFFFFFFFFu));
    ASSERT_EQ(3u, driver->imageDraws.size());
    // The third glyph starts at x 7 = 4 + 3: '!' is 4 wide and the newline is drawn as the 3-wide
    // space glyph.
    EXPECT_EQ(core::position2di(7, 0), driver->imageDraws[2].dest.UpperLeftCorner);
}

TEST_F(FontTest, XMLDescriptionsMapCharactersToRectangles)
{
    bool loaded = false;
    // This description allows spaces around and between the r numbers, and an r that starts with a
    // non-number gives 0,0,0,0. The attribute i picks texture slot 1, and a c element without a c
    // attribute adds no rectangle.
    gui::CGUIFont* font = xmlFont("<Texture index=\"0\" filename=\"t.png\" hasAlpha=\"true\"/>\n"
                                  "<c c=\" \" r=\"0,0,3,5\"/>\n"
                                  "<c c=\"A\" r=\"3, 0 ,8,7\" u=\"-1\" o=\"2\"/>\n"
                                  "<c c=\"A\" r=\"8 0 9 4\"/>\n"
                                  "<c c=\"B\" r=\"x,1,2,3\" i=\"1\"/>\n"
                                  "<c r=\"1,1,1,1\"/>\n",
                                  loaded);
    ASSERT_TRUE(loaded);
    gui::IGUISpriteBank* bank = font->getSpriteBank();
    const std::vector<rect<s32>> rects = {{0, 0, 3, 5}, {3, 0, 8, 7}, {8, 0, 9, 4}, {0, 0, 0, 0}};
    ASSERT_EQ(rects.size(), bank->getPositions().size());
    for (size_t i = 0; i < rects.size(); ++i)
        EXPECT_EQ(rects[i], bank->getPositions()[i]) << i;
    ASSERT_EQ(4u, bank->getSprites().size());
    EXPECT_EQ(1u, bank->getSprites()[3].Frames[0].textureNumber);

    const wchar_t a = L'A', z = L'Z';
    EXPECT_EQ(1u, font->getSpriteNoFromChar(&a)); // the second "A" is kept but never found
    EXPECT_EQ(0u, font->getSpriteNoFromChar(&z));
    // The space adds 3, then A adds its underhang -1, its width 5 and its overhang 2, so 3 - 1 + 5
    // + 2 = 9. The height 7 comes from A's rectangle.
    EXPECT_EQ(core::dimension2d<s32>(3 - 1 + 2 + 5, 7), font->getDimension(L" A"));
    EXPECT_EQ(2, font->getKerningWidth(L"A", L" "));  // overhang 2 of A, underhang 0 of space
    EXPECT_EQ(-1, font->getKerningWidth(L" ", L"A")); // underhang -1 of A
}

TEST_F(FontTest, XMLTextureSlotsAndColourKeys)
{
    bool loaded = false;
    // Index 2 grows the texture list to three slots, and slots 0 and 1 stay empty.
    gui::CGUIFont* font = xmlFont("<Texture index=\"2\" filename=\"t.png\" hasAlpha=\"False\"/>\n", loaded);
    ASSERT_TRUE(loaded);
    gui::IGUISpriteBank* bank = font->getSpriteBank();
    ASSERT_EQ(3u, bank->getTextureCount());
    EXPECT_EQ(nullptr, bank->getTexture(0));
    EXPECT_EQ(nullptr, bank->getTexture(1));
    ASSERT_NE(nullptr, bank->getTexture(2));
    const u32* px = static_cast<const u32*>(bank->getTexture(2)->lock(true));
    EXPECT_EQ(0xFFu, px[2] >> 24); // "False" is not "false": no colour key
    bank->getTexture(2)->unlock();
    EXPECT_TRUE(driver->getOption(video::EDO_CREATE_MIP_MAPS)); // switched off only while loading

    gui::CGUIFont* keyed = xmlFont("<Texture index=\"0\" filename=\"t.png\" hasAlpha=\"false\"/>\n", loaded);
    ASSERT_TRUE(loaded);
    // The same cached texture, now keyed by its upper-left colour (the control pixels' yellow).
    const u32* keyedPx = static_cast<const u32*>(keyed->getSpriteBank()->getTexture(0)->lock(true));
    // Pixel 0 has the key colour and turns transparent; pixel 2 is green background and stays
    // opaque.
    EXPECT_EQ(0u, keyedPx[0] >> 24);
    EXPECT_EQ(0xFFu, keyedPx[2] >> 24);
    keyed->getSpriteBank()->getTexture(0)->unlock();

    // An index below 0, an index above 255, and a texture file that does not exist each fail the
    // whole load with the same logged error.
    for (const char* body :
         {"<Texture index=\"-1\" filename=\"t.png\"/>\n", "<Texture index=\"256\" filename=\"t.png\"/>\n",
          "<Texture index=\"0\" filename=\"missing.png\"/>\n"})
    {
        test_support::LogCapture log;
        xmlFont(body, loaded);
        EXPECT_FALSE(loaded) << body;
        EXPECT_TRUE(log.contains(TEXTURES_MISSING, ELL_ERROR)) << body;
    }
}

TEST_F(FontTest, LoadsNeedABankAndADriver)
{
    gui::CGUIFont* first = makeFont("same");
    gui::CGUIFont* second = makeFont("same"); // the environment has a bank of that name already
    EXPECT_NE(nullptr, first->getSpriteBank());
    EXPECT_EQ(nullptr, second->getSpriteBank());
    EXPECT_TRUE(font_test::writeMarkerImage(temp.path("f.png"), "PNG32", 16, 6, font_test::threeGlyphs()));
    // The second font has no bank, so loading fails even though the image is valid.
    EXPECT_FALSE(second->load(temp.path("f.png").c_str()));

    // A font without an environment refuses to load, and its draw call is only checked to return;
    // bare is not in fonts, so the test drops it itself.
    gui::CGUIFont* bare = new gui::CGUIFont(nullptr, "bare");
    EXPECT_FALSE(bare->load(temp.path("f.png").c_str()));
    bare->draw(L"abc", rect<s32>(0, 0, 10, 10), video::SColor(0xFFFFFFFFu));
    bare->drop();
}
} // namespace
