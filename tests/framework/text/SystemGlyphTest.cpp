// Characters a glyph sheet lacks, drawn from the system's faces once the sheet is told its face: on
// the sheet's baseline at the face's advance, in the font's colours, and measured and broken into
// lines by the same advances; the missing glyph where the sheet's face is not known or no system
// face holds the character.
#include "TextSupport.h"

#include "host/SystemGlyphs.h"

namespace text_test
{
namespace
{
using test_support::Layer;

const int kGlyphA = GlyphOf('A');
const int kGlyphB = GlyphOf('B');
const int kMissingGlyph = 63;
const int kSize = 14;
// Characters of three scripts that the test sheet lacks: 鯱 and 鰆 (kanji), 윤 (Hangul), 孤 (hanzi).
const wchar_t kShachi = 0x9BF1;
const wchar_t kSawara = 0x9C06;
const wchar_t kYun = 0xC724;
const wchar_t kGu = 0x5B64;
// The test sheet's 'A' stands 10 high from the line's top: the sheet's baseline.
const int kBaseline = kCellHeight;

class SystemGlyphTest : public TextTest
{
protected:
    //! The system glyph of c with the pen at x and the line's top at y, as a white picture with the
    //! glyph's coverage as alpha.
    Layer SystemGlyph(wchar_t c, int x, int y, const std::string& operators = "")
    {
        const host::GlyphBitmap* glyph = host::SystemGlyphs::glyph(static_cast<char32_t>(c), kSize, false);
        if (!glyph)
        {
            ADD_FAILURE() << "no system face holds " << std::hex << static_cast<unsigned>(c);
            return {};
        }
        std::vector<uint8_t> rgba;
        for (uint8_t coverage : glyph->coverage)
            rgba.insert(rgba.end(), {255, 255, 255, coverage});
        const std::string path = folder.path("system-" + std::to_string(static_cast<unsigned>(c)) + ".png");
        EXPECT_TRUE(test_support::WritePng(path, glyph->width, glyph->height, rgba));
        return {path, 0, 0, glyph->width, glyph->height, operators, x + glyph->left, y + kBaseline - glyph->top};
    }

    //! How far the pen moves over the system glyph: its advance and the sheet's spacing (-1).
    static int SystemAdvance(wchar_t c)
    {
        const host::GlyphBitmap* glyph = host::SystemGlyphs::glyph(static_cast<char32_t>(c), kSize, false);
        return glyph ? glyph->advance - 1 : 0;
    }

    void Draw(const std::wstring& text, int x, int y, int anchor = 0)
    {
        sprite->DrawString(Wide(text), x, y, anchor, 255, 0, 100, 100, false, false);
    }
};

TEST_F(SystemGlyphTest, ACharacterTheSheetLacksIsDrawnFromASystemFaceOnTheSheetsBaseline)
{
    sprite->SetGlyphFace(kSize, false);
    const std::wstring text = {L'A', L' ', L' ', kShachi, L' ', L' ', kYun, L' ', L' ', kGu, L' ', L' ', L'B'};
    const int space = Advance(0);
    const int width = Advance(kGlyphA) + 8 * space + SystemAdvance(kShachi) + SystemAdvance(kYun) + SystemAdvance(kGu) +
                      Advance(kGlyphB);
    EXPECT_EQ(sprite->GetStringLength(Wide(text)), width);

    screen.Frame(
        [&]
        {
            Draw(text, 20, 40);
            Draw(text, 400, 100, ASprite::ANCHOR_RIGHT);
        });
    std::vector<Layer> expected;
    for (int x : {20, 400 - width})
    {
        const int y = x == 20 ? 40 : 100;
        int pen = x;
        expected.push_back(Glyph(kGlyphA, pen, y));
        pen += Advance(kGlyphA) + 2 * space;
        for (wchar_t c : {kShachi, kYun, kGu})
        {
            expected.push_back(SystemGlyph(c, pen, y));
            pen += SystemAdvance(c) + 2 * space;
        }
        expected.push_back(Glyph(kGlyphB, pen, y));
    }
    ExpectPicture(expected);
}

// Without the sheet's face, and for a character no system face holds, the sheet's missing glyph
// is drawn and measured, as before.
TEST_F(SystemGlyphTest, TheMissingGlyphStandsInWhereNoFaceIsKnownOrHoldsTheCharacter)
{
    const struct
    {
        int size;
        wchar_t c;
    } cases[] = {{0, kShachi}, {kSize, 0xFFFE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        sprite->SetGlyphFace(c.size, false);
        const std::wstring text = {L'A', c.c, L'B'};
        EXPECT_EQ(sprite->GetStringLength(Wide(text)), Advance(kGlyphA) + Advance(kMissingGlyph) + Advance(kGlyphB));
        screen.Frame([&] { Draw(text, 20, 40); });
        ExpectPicture({Glyph(kGlyphA, 20, 40), Glyph(kMissingGlyph, 20 + Advance(kGlyphA), 40),
                       Glyph(kGlyphB, 20 + Advance(kGlyphA) + Advance(kMissingGlyph), 40)});
    }
}

// A page of characters the sheet lacks breaks between them where their advances fill the width.
TEST_F(SystemGlyphTest, PagesBreakBetweenSystemGlyphsByTheirAdvances)
{
    sprite->SetGlyphFace(kSize, false);
    const std::wstring text = {kShachi, kSawara, kShachi, kSawara, kShachi};
    const int two = SystemAdvance(kShachi) + SystemAdvance(kSawara);
    const int lineHeight = 4 + kCellHeight;
    EXPECT_EQ(sprite->GetPageHeight(Wide(text), two + 1), 3 * lineHeight - 4);
    EXPECT_EQ(std::vector<int>(ASprite::starts, ASprite::starts + ASprite::lines), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(sprite->WidestPageLine(Wide(text)), two);
}

// The font's palette colours a system glyph as it colours the sheet's glyphs.
TEST_F(SystemGlyphTest, TheFontsPaletteColoursSystemGlyphs)
{
    sprite->SetGlyphFace(kSize, false);
    CFontPalette tint;
    for (irr::video::SColor& c : tint.colors)
        c = irr::video::SColor(255, 255, 0, 255);
    CFont tinted(0, tint);
    manager.AddFont(3, &tinted);
    manager.SetFontNeeded(3, true);
    manager.RefreshFonts();
    const std::wstring text = {L'A', L' ', L' ', kShachi};
    screen.Frame([&] { tinted.DrawString(Wide(text), 20, 40, 0, 255, 0, 100, 100, false, false); });
    const std::string noGreen = "-channel G -evaluate set 0 +channel";
    ExpectPicture({Glyph(kGlyphA, 20, 40, 1, noGreen),
                   SystemGlyph(kShachi, 20 + Advance(kGlyphA) + 2 * Advance(0), 40, noGreen)});
}
} // namespace
} // namespace text_test
