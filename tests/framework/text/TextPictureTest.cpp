// Text drawn through font sprites on the OpenGL ES driver, compared with the glyphs of the same
// sheets placed by ImageMagick: measured against drawn widths, anchors, wrapped pages with a line
// window and a character limit, control characters, inline fonts and palettes.
#include "TextSupport.h"

#include "video/gles/GLHeaders.h"

namespace text_test
{
namespace
{
using test_support::Layer;

const int A = GlyphOf('A');
const int B = GlyphOf('B');
const int C = GlyphOf('C');
const int D = GlyphOf('D');
const int E = GlyphOf('E');
const int V = GlyphOf('V');

class TextPictureTest : public TextTest
{
protected:
    void Draw(const std::wstring& text, int x, int y, int anchor = 0)
    {
        sprite->DrawString(Wide(text), x, y, anchor, 255, 0, 100, 100, false, false);
    }
};

TEST_F(TextPictureTest, KerningMovesMeasuredTextButNotDrawnGlyphs)
{
    // A is 10 wide, V 12: measured, the pair is 2 - 12 / 3 = -2 tighter than the drawn advances.
    const int measured = Advance(A) + Advance(V) + (2 - GlyphWidth(V) / 3);
    EXPECT_EQ(sprite->GetStringLength(Wide(L"AV")), measured);
    EXPECT_EQ(sprite->GetStringLength(Wide(L"AB")), Advance(A) + Advance(B));

    screen.Frame(
        [&]
        {
            Draw(L"AV", 20, 20);
            Draw(L"AV", 200, 40, 0x40); // ends at x by the measured width
            Draw(L"AV", 300, 60, 0x10);
            Draw(L"AV", 100, 100, 0x02); // the text is as high as glyph A's frame: 10
            Draw(L"AV", 150, 100, 0x04);
        });
    const int right = 200 - measured;
    const int centre = 300 - measured / 2;
    ExpectPicture({Glyph(A, 20, 20), Glyph(V, 20 + Advance(A), 20), Glyph(A, right, 40),
                   Glyph(V, right + Advance(A), 40), Glyph(A, centre, 60), Glyph(V, centre + Advance(A), 60),
                   Glyph(A, 100, 90), Glyph(V, 100 + Advance(A), 90), Glyph(A, 150, 95),
                   Glyph(V, 150 + Advance(A), 95)});
}

TEST_F(TextPictureTest, PagesWrapAtSpacesAndDrawAWindowOfLines)
{
    // Widths of the words with the one-pixel overlap of the glyphs: ABC 23, DEF 21, GHI 19, JKL 27,
    // MNO 15, PQR 23, a space 3. At 50 pixels: "ABC DEF" | "GHI" | "JKL MNO" | "PQR".
    const irr::core::stringw text = Wide(L"ABC DEF GHI JKL MNO PQR");
    const int lineHeight = 4 + kCellHeight;
    EXPECT_EQ(sprite->GetPageHeight(text, 50), 4 * lineHeight - 4);
    EXPECT_EQ(ASprite::lines, 4);
    EXPECT_EQ(std::vector<int>(ASprite::off, ASprite::off + 4), (std::vector<int>{7, 11, 19, 23}));

    int lines = 0;
    screen.Frame(
        [&]
        {
            // Lines 1 and 2 only.
            lines = sprite->DrawPage(text, 20, 100, 50, 1, 2, -1, 0, 2, true, false, 255);
            // At most 5 characters over two lines of 4: the whole first line and one more.
            sprite->DrawPage(Wide(L"ABCD EFGH"), 20, 160, 35, 0, 0, 5, 0, 0, true, false, 255);
            // Every line centred on x, the page centred on y.
            sprite->DrawPage(Wide(L"ABC DEF GHI"), 300, 250, 50, 0x14, false, 255);
        });
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(ASprite::_index1, -1);
    EXPECT_EQ(ASprite::_index2, -1);

    std::vector<Layer> expected = Run("GHI", 20, 100);
    Append(expected, Run("JKL MNO", 20, 100 + lineHeight));
    Append(expected, Run("ABCD", 20, 160));
    Append(expected, Run("E", 20, 160 + lineHeight));
    const int pageTop = 250 - (2 * lineHeight - 4) / 2;
    Append(expected, Run("ABC DEF", 300 - 47 / 2, pageTop));
    Append(expected, Run("GHI", 300 - 19 / 2, pageTop + lineHeight));
    ExpectPicture(expected);
}

TEST_F(TextPictureTest, PagesBrokenBetweenIdeographsDrawEachCharacterOnce)
{
    // Five ideographs drawn as A to E (9, 11, 3, 5 and 7 on): 25 pixels hold the first three.
    std::vector<short> map(0x10000, -1);
    for (int k = 0; k < 5; ++k)
        map[0x4E00 + k] = static_cast<short>(A + k);
    ASprite::s_fontMap = map.data();
    screen.Frame([&] { sprite->DrawPage(Wide(L"\u4E00\u4E01\u4E02\u4E03\u4E04"), 20, 20, 25, 0, false, 255); });
    ASprite::s_fontMap = nullptr;
    const int lineHeight = 4 + kCellHeight;
    ExpectPicture({Glyph(A, 20, 20), Glyph(B, 20 + Advance(A), 20), Glyph(C, 20 + Advance(A) + Advance(B), 20),
                   Glyph(D, 20, 20 + lineHeight), Glyph(E, 20 + Advance(D), 20 + lineHeight)});
}

TEST_F(TextPictureTest, ControlCharactersHideBreakAndSwitchFonts)
{
    screen.Frame(
        [&]
        {
            Draw(L"A^1BC#D", 20, 20);   // B and C hidden, and they do not advance
            Draw(L"A`B", 20, 40);       // half a space: 1
            Draw(L"A|B", 20, 60);       // a new line 10 + 4 lower
            Draw(L"~3A", 100, 20);      // palette mark, nothing drawn
            Draw(L"*2xy2*", 100, 40);   // x and y from font 2; the markers advance
            Draw(L"*7A7*", 100, 60);    // no font 7: A stays in this font
            Draw(L"A\nB", 200, 20);     // a line feed is glyph 10
            Draw(L"A\u00A0B", 200, 40); // a no-break space is a space
            Draw(L"^1A^0B", 200, 60);   // ^0 shows the text again
            // The inline font is the sprite's state: it holds across texts until its end mark.
            Draw(L"*2A", 300, 20);
            Draw(L"B2*C", 300, 40);
        });
    const int star = Advance(GlyphOf('*'));
    const int two = Advance(GlyphOf('2'));
    const int seven = Advance(GlyphOf('7'));
    const int x = GlyphOf('x');
    const int y = GlyphOf('y');
    ExpectPicture({
        Glyph(A, 20, 20),
        Glyph(D, 20 + Advance(A), 20),
        Glyph(A, 20, 40),
        Glyph(B, 20 + Advance(A) + Advance(0) / 2, 40),
        Glyph(A, 20, 60),
        Glyph(B, 20, 60 + kCellHeight + 4),
        Glyph(A, 100, 20),
        Glyph(x, 100 + star + two, 40, 2),
        Glyph(y, 100 + star + two + Advance(x), 40, 2),
        Glyph(A, 100 + star + seven, 60),
        Glyph(A, 200, 20),
        Glyph(10, 200 + Advance(A), 20),
        Glyph(B, 200 + Advance(A) + Advance(10), 20),
        Glyph(A, 200, 40),
        Glyph(B, 200 + Advance(A) + Advance(0), 40),
        Glyph(B, 200, 60),
        Glyph(A, 300 + star + two, 20, 2),
        Glyph(B, 300, 40, 2),
        Glyph(C, 300 + Advance(B) + two + star, 40),
    });
}

TEST_F(TextPictureTest, PalettesMultiplyOrAddTheirColours)
{
    CFontPalette additive;
    for (irr::video::SColor& c : additive.colors)
        c = irr::video::SColor(255, 0, 0, 96);
    additive.additive = true;
    CFontPalette tint;
    for (irr::video::SColor& c : tint.colors)
        c = irr::video::SColor(255, 255, 0, 255);
    CFont added(0, additive);
    CFont tinted(0, tint);
    manager.AddFont(3, &added);
    manager.AddFont(4, &tinted);
    manager.SetFontNeeded(3, true);
    manager.SetFontNeeded(4, true);
    manager.RefreshFonts();

    EXT_DRAW_INFO info;
    GLint modeAfter = 0;
    screen.Frame(
        [&]
        {
            added.DrawString(Wide(L"AB"), 20, 20, 0, 255, 0, 100, 100, false, false);
            tinted.DrawString(Wide(L"AB"), 20, 40, 0, 255, 0, 100, 100, false, false, &info);
            // Page drawing binds the texture off screen without the clip and keeps the clip on.
            added.SetClip(irr::core::rect<int>(0, 0, 480, 320));
            added.DrawPage(Wide(L"CD"), 20, 60, 200, 0, false, 255);
            EXPECT_TRUE(added.GetNeedClip());
            added.SetNeedClip(false);
            glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &modeAfter);
        });
    EXPECT_EQ(modeAfter, GL_MODULATE);
    // The caller's record gets the palette's colours.
    EXPECT_EQ(info.colors[0], tint.colors[0]);
    EXPECT_EQ(info.colors[3], tint.colors[3]);

    // Q16 ImageMagick: 96 is 96 * 257 in its quantum.
    const std::string add = "-channel B -evaluate add 24672 +channel";
    const std::string noGreen = "-channel G -evaluate set 0 +channel";
    ExpectPicture({Glyph(A, 20, 20, 1, add), Glyph(B, 20 + Advance(A), 20, 1, add), Glyph(A, 20, 40, 1, noGreen),
                   Glyph(B, 20 + Advance(A), 40, 1, noGreen), Glyph(C, 20, 60, 1, add),
                   Glyph(D, 20 + Advance(C), 60, 1, add)});
}
} // namespace
} // namespace text_test
