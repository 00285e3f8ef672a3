// Sprite fonts over a glyph sheet written by the Python sprite writer: decoding, measuring, line
// breaking, pages, shortening, numbers and scrolling, and the characters the sheet lacks drawn from
// a system face, drawn into a recording layer.
#include "CKivraFont.h"
#include "CKivraImage.h"
#include "CKivraImageCache.h"
#include "KvrLanguage.h"

#include "online/kivra_packs/ClientBundle.h"
#include "online/kivra_sprites/RecordingGraphics.h"
#include "online/kivra_sprites/Sheets.h"

#include "host/SystemGlyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using kivra_test::RecordingGraphics;

// Glyph g is module g, 8 * g pixels into the picture: the drawn region's source x names the glyph.
const int kGlyphs = 220;
int glyphWidth(int g)
{
    if (g == 0)
        return 4; // space
    if (g >= 16 && g <= 25)
        return 6; // digits
    if (g == 12 || g == 14)
        return 2; // ',' and '.'
    if (g == 13)
        return 3; // '-'
    return 5;
}

class ClientFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_cache.Add("font.gtx", new kivra::CKivraImage);
        kivra::CKivraImageCache::SetCurrent(&m_cache);
        ASSERT_EQ(kivra_test::writeSprite(m_bundle, "font1", kivra_test::sheetJson(kGlyphs, glyphWidth, 10, false)), 0);
        m_font.Load("font1", "font");
    }
    void TearDown() override
    {
        kivra::CKivraImageCache::SetCurrent(nullptr);
        KvrSetLanguageIndex(0);
    }

    //! The glyphs drawn, left to right, as characters (glyph + 32; '#' for glyph 160 and up).
    std::string drawnText()
    {
        auto regions = m_g.regions;
        std::stable_sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        std::string out;
        for (const auto& r : regions)
            out += r.sx / 8 >= 128 ? '#' : static_cast<char>(r.sx / 8 + 32);
        return out;
    }

    kivra_test::ClientBundle m_bundle;
    kivra::CKivraImageCache m_cache;
    CKivraFont m_font;
    RecordingGraphics m_g;
};

TEST_F(ClientFontTest, DecodesUtf8AndLatinGlyphs)
{
    struct Case
    {
        const char* text;
        int code;
        int lastByte;
    } cases[] = {
        {"\xC3\x87"
         "a",
         210, 1},
        {"a", 'a', 0},
        {"\xE9", 160, 0},
        {"\xE9"
         "A",
         160, 0},
        {"\xC3\xA9", 190, 1},
        {"\xC3\xBD", 160, 1},
        {"\xE2\x84\xA2", 216, 2},
        {"\xE2\x82\xAC", 213, 2},
        {"\xE2\x80\xA2", 217, 2},
        // A cut three-byte form reads as a two-byte one.
        {"\xE2\x80", 160, 1},
        {"\xE4\xB8\xAD", 160, 2},
        // A four-byte form (an emoji) is one character the sheet lacks, never a three-byte one
        // with a byte left over; a cut one is no character.
        {"\xF0\x9F\x98\x80", 160, 3},
        {"\xF0\x9F\x98", 160, 0},
    };
    for (const Case& c : cases)
    {
        int i = 0;
        EXPECT_EQ(CKivraFont::GetChar(c.text, i), c.code) << c.text;
        EXPECT_EQ(i, c.lastByte) << c.text;
    }

    const struct
    {
        const char* text;
        int code;
    } points[] = {
        {"\xF0\x9F\x98\x80", 0x1F600}, {"\xE4\xB8\xAD", 0x4E2D}, {"\xED\xA0\x80", -1}, {"\xF4\x90\x80\x80", -1}};
    for (const auto& p : points)
    {
        int i = 0;
        EXPECT_EQ(CKivraFont::CodePoint(p.text, i), p.code) << p.text;
    }

    m_font.DrawString(&m_g,
                      "\xC3\x87"
                      "a",
                      0, 0, 20);
    ASSERT_EQ(m_g.regions.size(), 2u);
    EXPECT_EQ(m_g.regions[0].sx, 8 * 210);
    EXPECT_EQ(m_g.regions[1].sx, 8 * 65);
    EXPECT_EQ(m_g.regions[1].x, 5 + 1);
}

TEST_F(ClientFontTest, MeasuresAndAnchors)
{
    m_font.UpdateStringSize("ab c\nabcd");
    EXPECT_EQ(m_font.GetWidth(), 4 * 6);
    EXPECT_EQ(m_font.GetHeight(), 10 + 4 + 10);

    struct Case
    {
        int anchor, x, y;
    } cases[] = {{20, 100, 50}, {3, 94, 45}, {24, 88, 50}, {33, 94, 40}};
    for (const Case& c : cases)
    {
        m_g.regions.clear();
        m_font.DrawString(&m_g, "ab", 100, 50, c.anchor);
        ASSERT_EQ(m_g.regions.size(), 2u);
        EXPECT_EQ(m_g.regions[0].x, c.x) << c.anchor;
        EXPECT_EQ(m_g.regions[0].y, c.y) << c.anchor;
    }
    // A sheet without the glyph skips it; the rest still draws.
    m_g.regions.clear();
    m_font.DrawString(&m_g,
                      "a\xE4\xB8\xAD\xEF\xBF\xBF\x01"
                      "b",
                      0, 0, 20);
    EXPECT_EQ(drawnText(), "a##b");
}

// Told its face's size, the font draws a character its sheet lacks from a system face: measured,
// broken into lines and drawn by the face's advance, standing on the face's baseline. Without the
// size, and for a character no face holds, the unknown character's glyph stands in as before.
TEST_F(ClientFontTest, CharactersTheSheetLacksComeFromASystemFace)
{
    const char* const text = "a\xE9\xAF\xB1\xEC\x9C\xA4"
                             "b"; // a鯱윤b
    m_font.UpdateStringSize(text);
    EXPECT_EQ(m_font.GetWidth(), 4 * 6);

    m_font.SetGlyphFace(14);
    const host::GlyphBitmap* shachi = host::SystemGlyphs::glyph(0x9BF1, 14, false);
    const host::GlyphBitmap* yun = host::SystemGlyphs::glyph(0xC724, 14, false);
    ASSERT_TRUE(shachi && yun);
    m_font.UpdateStringSize(text);
    EXPECT_EQ(m_font.GetWidth(), 6 + (shachi->advance + 1) + (yun->advance + 1) + 6);
    m_font.DrawString(&m_g, text, 0, 0, 20);
    ASSERT_EQ(m_g.regions.size(), 4u);
    const int ascent = host::SystemGlyphs::mainAscent(14, false);
    const struct
    {
        const host::GlyphBitmap* glyph;
        int pen;
    } drawn[] = {{shachi, 6}, {yun, 6 + shachi->advance + 1}};
    for (int k = 0; k < 2; ++k)
    {
        const auto& region = m_g.regions[size_t(k + 1)];
        EXPECT_EQ(region.w, drawn[k].glyph->width) << k;
        EXPECT_EQ(region.h, drawn[k].glyph->height) << k;
        EXPECT_EQ(region.x, drawn[k].pen + drawn[k].glyph->left) << k;
        EXPECT_EQ(region.y, ascent - drawn[k].glyph->top) << k;
    }
    EXPECT_EQ(m_g.regions[3].x, 6 + (shachi->advance + 1) + (yun->advance + 1));

    // Lines break between the system glyphs by their advances: two of them to a line.
    const char* const four = "\xE9\xAF\xB1\xE9\xAF\xB1\xE9\xAF\xB1\xE9\xAF\xB1";
    EXPECT_EQ(m_font.InitPage(four, 2 * (shachi->advance + 1)), 2);

    // A character no face holds.
    m_g.regions.clear();
    m_font.DrawString(&m_g,
                      "a\xEF\xBF\xBE"
                      "b",
                      0, 0, 20);
    EXPECT_EQ(drawnText(), "a#b");
}

TEST_F(ClientFontTest, GlyphsBeyondTheSheetAreSkipped)
{
    ASSERT_EQ(kivra_test::writeSprite(m_bundle, "small", kivra_test::sheetJson(50, glyphWidth, 10, false)), 0);
    CKivraFont small;
    small.Load("small", "font");
    small.DrawString(&m_g, "!\xC3\xA9\"z", 0, 0, 20);
    std::vector<int> glyphs;
    for (const auto& r : m_g.regions)
        glyphs.push_back(r.sx / 8);
    EXPECT_EQ(glyphs, (std::vector<int>{1, 2}));
    EXPECT_EQ(m_g.regions.at(1).x, 6);
    small.UpdateStringSize("!\xC3\xA9\"z");
    EXPECT_EQ(small.GetWidth(), 12);
    EXPECT_EQ(small.InitPage("\xC3\xA9\xC3\xA9", 1), 1);
}

TEST_F(ClientFontTest, BreaksLines)
{
    struct Case
    {
        const char* text;
        int width;
        std::vector<int> ends;
    } cases[] = {
        {"abc def", 19, {3, 7}},
        {"abc def", 40, {3, 7}},
        {"abcdefgh", 20, {2, 5, 8}},
        {"ab\ncd", 100, {2, 5}},
        // A glyph wider than the line keeps a line of its own.
        {"ab", 3, {0, 2}},
        // Closing punctuation alone after a space stays with the word before it.
        {"ab cd _.", 30, {2, 8}},
        {"ab cd ?", 27, {2, 7}},
    };
    for (const Case& c : cases)
    {
        const int count = m_font.InitPage(c.text, c.width);
        std::vector<int> ends;
        for (int k = 0; k < count; ++k)
            ends.push_back(m_font.GetLineEnd(k));
        EXPECT_EQ(ends, c.ends) << c.text << " at " << c.width;
    }
    EXPECT_EQ(m_font.InitPage(std::string(1500, '\n').c_str(), 100), CKivraFont::kMaxLines);
    EXPECT_EQ(m_font.GetLineEnd(CKivraFont::kMaxLines - 1), 1500);
}

TEST_F(ClientFontTest, LinkPositionsFollowThePage)
{
    struct Case
    {
        const char* text;
        int width, start, end;
        std::vector<int> positions;
    } cases[] = {
        {"ab cd", 100, 0, 3, {10, 20, 10 + 6 + 6 + 5, 20}},
        {"abc def", 19, 1, 4, {16, 20, 10, 20 + 14}},
        {"\xC3\x87x yz", 100, 2, 4, {16, 20, 27, 20}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> positions(4, -1);
        m_font.InitLinkPosition(c.text, 10, 20, c.width, c.start, c.end, positions.data());
        EXPECT_EQ(positions, c.positions) << c.text;
    }
}

TEST_F(ClientFontTest, PagesStopWithDots)
{
    const char* text = "a\nb\nc\nd\ne";
    ASSERT_EQ(m_font.InitPage(text, 100), 5);
    struct Case
    {
        int maxLines;
        std::string lines;
    } cases[] = {{3, "ab..."}, {0, "abcde"}, {5, "abcde"}, {9, "abcde"}};
    for (const Case& c : cases)
    {
        m_g.regions.clear();
        m_font.DrawPage(&m_g, text, 10, 20, 20, c.maxLines);
        std::string drawn;
        std::vector<int> ys;
        for (const auto& r : m_g.regions)
        {
            drawn += static_cast<char>(r.sx / 8 + 32);
            ys.push_back(r.y);
        }
        EXPECT_EQ(drawn, c.lines) << c.maxLines;
        if (c.maxLines == 3)
        {
            EXPECT_EQ(ys, (std::vector<int>{20, 34, 48, 48, 48}));
        }
    }
    // Lines wholly outside the clip are not drawn.
    m_g.m_clip[3] = 40;
    m_g.regions.clear();
    m_font.DrawPage(&m_g, text, 10, 20, 20, 0);
    EXPECT_EQ(m_g.regions.size(), 3u);
}

TEST_F(ClientFontTest, ShortensWithDots)
{
    struct Case
    {
        const char* text;
        int maxWidth;
        std::string drawn;
    } cases[] = {
        {"abcdefgh", 30, "abcd.."}, {"abcdefgh", 100, "abcdefgh"},
        {"abcdefgh", 1, "."},       {"a", 1, "."},
        {"ab cdefg", 27, "ab..."},  {"", 1, ""},
    };
    for (const Case& c : cases)
    {
        m_g.regions.clear();
        m_font.DrawString(&m_g, c.text, 0, 0, 20, c.maxWidth);
        EXPECT_EQ(drawnText(), c.drawn) << c.text << " in " << c.maxWidth;
    }
}

TEST_F(ClientFontTest, NumbersWithTheLanguagesSeparator)
{
    struct Case
    {
        int language, value;
        std::string drawn;
    } cases[] = {
        {0, 1234567, "1,234,567"},
        {1, 1234567, "1,234,567"},
        {2, 1234567, "1.234.567"},
        {3, 1234567, "1 234 567"},
        {3, 1234, "1234"},
        {5, 1234, "1234"},
        {4, 1234, "1 234"},
        {0, -42, "-42"},
        {0, 0, "0"},
        {0, 123456, "123,456"},
        {0, -2147483647 - 1, "-2,147,483,648"},
    };
    for (const Case& c : cases)
    {
        KvrSetLanguageIndex(c.language);
        m_g.regions.clear();
        m_font.DrawNumber(&m_g, c.value, 200, 0, 24);
        EXPECT_EQ(drawnText(), c.drawn) << c.value << " in " << c.language;
        // Right-anchored: the digits (the minus sign aside) begin where the measured width says.
        auto leftmost = std::min_element(m_g.regions.begin(), m_g.regions.end(),
                                         [](const auto& a, const auto& b) { return a.x < b.x; });
        const int minusWidth = c.value < 0 ? 3 + 1 : 0;
        EXPECT_EQ(leftmost->x + minusWidth, 200 - m_font.GetWidth()) << c.value << " in " << c.language;
    }
}

TEST_F(ClientFontTest, ScrollsThroughTheBox)
{
    m_font.UpdateStringSize("ab");
    ASSERT_EQ(m_font.GetWidth(), 12);
    std::vector<int> xs;
    for (int call = 1; call <= 44; ++call)
    {
        m_g.regions.clear();
        m_font.DrawScrollString(&m_g, "ab", 100, 50, 60);
        xs.push_back(m_g.regions.at(0).x);
    }
    EXPECT_EQ(xs[0], 129);
    EXPECT_EQ(xs[41], 88);
    EXPECT_EQ(xs[42], 87); // the offset returns to 0 after this frame
    EXPECT_EQ(xs[43], 129);
    EXPECT_EQ(m_g.m_clip[0], 0);
    EXPECT_EQ(m_g.m_clip[3], 320);
}

} // namespace
