// Measuring and page layout of a font sprite, seen through the shared layout state: widths with
// kerning and line breaks, wrapping at spaces, hard line feeds, the bound of the line table,
// character sizes, spacing and character maps.
#include "TextSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace text_test
{
namespace
{
class LayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sprite = sprite_test::LoadOne(folder, FontSprite());
        ASSERT_TRUE(sprite);
    }
    void TearDown() override { ASprite::s_fontMap = nullptr; }

    std::vector<int> Lines(const std::wstring& text, int width)
    {
        sprite->UpdatePage(Wide(text), width);
        return std::vector<int>(ASprite::off, ASprite::off + ASprite::lines);
    }

    test_support::TempFolder folder;
    std::unique_ptr<ASprite> sprite;
};

const int A = GlyphOf('A');
const int B = GlyphOf('B');

TEST_F(LayoutTest, MeasuringFollowsTheControlCharacters)
{
    const int lineHeight = 4 + kCellHeight;
    struct Case
    {
        const wchar_t* text;
        int width, height;
    };
    const Case cases[] = {
        {L"", 0, kCellHeight},
        {L"AB", Advance(A) + Advance(B), kCellHeight},
        {L"A B", Advance(A) + Advance(0) + Advance(B), kCellHeight},
        {L"A`B", Advance(A) + Advance(0) / 2 + Advance(B), kCellHeight},
        {L"A\u00A0B", Advance(A) + Advance(128) + Advance(B), kCellHeight},
        // A new line keeps the wider line and adds a line height.
        {L"AB|A", Advance(A) + Advance(B), kCellHeight + lineHeight},
        {L"A|AB|B", Advance(A) + Advance(B), kCellHeight + 2 * lineHeight},
        {L"A^1BBB#B", Advance(A) + Advance(B), kCellHeight},
        {L"~1AB", Advance(A) + Advance(B), kCellHeight},
        // Inline font marks are ordinary characters to measuring.
        {L"*2A", Advance(GlyphOf('*')) + Advance(GlyphOf('2')) + Advance(A), kCellHeight},
        // Kerning of A or a next to V, v, Y or y: 2 - width / 3 of the second glyph.
        {L"aY", Advance(GlyphOf('a')) + Advance(GlyphOf('Y')) + 2 - GlyphWidth(GlyphOf('Y')) / 3, kCellHeight},
        {L"Va", Advance(GlyphOf('V')) + Advance(GlyphOf('a')) + 2 - GlyphWidth(GlyphOf('a')) / 3, kCellHeight},
        {L"A V", Advance(A) + Advance(0) + Advance(GlyphOf('V')), kCellHeight},
        // A character past the glyphs measures as glyph 63.
        {L"\u4E00", Advance(63), kCellHeight},
    };
    for (const Case& c : cases)
    {
        sprite->UpdateStringSize(Wide(c.text));
        EXPECT_EQ(ASprite::_text_w, c.width) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(ASprite::_text_h, c.height) << testing::PrintToString(std::wstring(c.text));
    }
    // Measuring leaves the hidden state as it was.
    EXPECT_EQ(sprite->m_textHidden, -1);
}

TEST_F(LayoutTest, MeasuringAndDrawingKeepToTheIndexRange)
{
    ASprite::_index1 = 1;
    ASprite::_index2 = 3;
    sprite->UpdateStringSize(Wide(L"ABBA"));
    EXPECT_EQ(ASprite::_text_w, 2 * Advance(B));
    // Beyond the text, the range ends with it.
    ASprite::_index1 = 2;
    ASprite::_index2 = 100;
    EXPECT_EQ(sprite->GetStringLength(Wide(L"ABBA")), Advance(B) + Advance(A));
    // Drawing resets the range.
    sprite->DrawString(Wide(L"AB"), 0, 0, 0, 255, 0, 100, 100, false, false);
    EXPECT_EQ(ASprite::_index1, -1);
    EXPECT_EQ(ASprite::_index2, -1);
}

TEST_F(LayoutTest, PagesBreakBeforeTheWordThatOverflows)
{
    // "ABC" 23, "DEF" 21, "GHI" 19 pixels, a space 3: 50 fits two words.
    EXPECT_EQ(Lines(L"ABC DEF GHI", 50), (std::vector<int>{7, 11}));
    EXPECT_EQ(Lines(L"ABC DEF GHI", 200), (std::vector<int>{11}));
    // A word without a space before it is never split.
    EXPECT_EQ(Lines(L"ABCDEFGHIJ", 10), (std::vector<int>{10}));
    // Line feeds end lines wherever they are.
    EXPECT_EQ(Lines(L"AB\nC\n\nD", 200), (std::vector<int>{2, 4, 5, 7}));
    // Marks are skipped: '^' and '#' with the next character, '~' with its digit.
    EXPECT_EQ(Lines(L"A^1B#x~2C DEF", 24), (std::vector<int>{9, 13}));
}

// Each line of a page as drawn: the characters from its start to its end.
std::vector<std::wstring> LineTexts(ASprite& sprite, const std::wstring& text, int width)
{
    sprite.UpdatePage(Wide(text), width);
    std::vector<std::wstring> out;
    for (int k = 0; k < ASprite::lines; ++k)
        out.push_back(text.substr(ASprite::starts[k], ASprite::off[k] - ASprite::starts[k]));
    return out;
}

struct LineCase
{
    const wchar_t* text;
    int width;
    std::vector<std::wstring> lines;
};

// Each case's page laid out with every character drawn as glyph 49 (11 pixels on, a blank 3).
void ExpectLines(ASprite& sprite, const std::vector<LineCase>& cases)
{
    std::vector<short> map(0x10000, 49);
    ASprite::s_fontMap = map.data();
    for (const LineCase& c : cases)
        EXPECT_EQ(LineTexts(sprite, c.text, c.width), c.lines) << testing::PrintToString(std::wstring(c.text));

    ASprite::s_fontMap = nullptr;
}

TEST_F(LayoutTest, PagesBreakBetweenCharactersOfScriptsWithoutBlanks)
{
    ExpectLines(
        *sprite,
        {
            // Latin words still break at blanks only, and a word longer than the line is not split.
            {L"ab cd efgh ij", 50, {L"ab cd", L"efgh", L"ij"}},
            {L"ab abcdefgh", 50, {L"ab", L"abcdefgh"}},
            // Chinese breaks between any two characters, but no line starts with closing punctuation
            // nor ends with opening punctuation, and no line starts with one character and the
            // punctuation closing it: the character before goes along too.
            {L"\u6211\u4EEC\u53BB\u9493\u9C7C\u3002\u597D", 55, {L"\u6211\u4EEC\u53BB", L"\u9493\u9C7C\u3002\u597D"}},
            {L"\u6211\u8BF4\u300C\u53BB\u9493\u9C7C\u300D",
             33,
             {L"\u6211\u8BF4", L"\u300C\u53BB", L"\u9493\u9C7C\u300D"}},
            // A line that may end after a comma ends there rather than before the question's last word.
            {L"\u5F00\u59CB\uFF0C\u597D\u5417\uFF1F", 50, {L"\u5F00\u59CB\uFF0C", L"\u597D\u5417\uFF1F"}},
            // Japanese with numbers and Latin words: breaks on either side of kana and ideographs, none
            // inside "PDA" nor before the length mark.
            {L"PDA\u306B2\u901A\u306E\u30E1\u30FC\u30EB", 50, {L"PDA\u306B", L"2\u901A\u306E", L"\u30E1\u30FC\u30EB"}},
            {L"\u91E3\u308ATournament", 50, {L"\u91E3\u308A", L"Tournament"}},
            // A number or Latin word keeps the counter or particle written after it.
            {L"12\uB9C8\uB9AC", 25, {L"12\uB9C8", L"\uB9AC"}},
            // Korean breaks at its blanks and between syllables.
            {L"\uB09A\uC2DC\uD558\uB7EC \uAC00\uC790!", 50, {L"\uB09A\uC2DC\uD558\uB7EC", L"\uAC00\uC790!"}},
            {L"\uB09A\uC2DC\uD558\uB7EC\uAC00\uC790", 50, {L"\uB09A\uC2DC\uD558\uB7EC", L"\uAC00\uC790"}},
            // Line feeds still end lines, and what follows them breaks the same way; the paragraph's
            // last line never holds one character alone.
            {L"\u9493\n\u9493\u9C7C\u9493\u9C7C\u9493", 50, {L"\u9493", L"\u9493\u9C7C\u9493", L"\u9C7C\u9493"}},
        });
}

TEST_F(LayoutTest, LinesOfScriptsWithoutBlanksEndAfterAPhraseRatherThanInsideAWord)
{
    ExpectLines(
        *sprite,
        {
            // After the question that closes a clause rather than after the particle before a kanji word
            // ("これまでの|記録"), and never inside the word ("これまでの記|録").
            {L"\u65B0\u3057\u304F\u306F\u3058\u3081\u307E\u3059\u304B\uFF1F\u3053\u308C\u307E\u3067\u306E\u8A18\u9332"
             L"\u306F\u3059\u3079\u3066\u6D88\u3048\u307E\u3059\u3002",
             16 * 11,
             {L"\u65B0\u3057\u304F\u306F\u3058\u3081\u307E\u3059\u304B\uFF1F",
              L"\u3053\u308C\u307E\u3067\u306E\u8A18\u9332\u306F\u3059\u3079\u3066\u6D88\u3048\u307E\u3059\u3002"}},
            // After "を", whatever follows; never after a kana that starts a word ("も|う").
            {L"\u30C1\u30E5\u30FC\u30C8\u30EA\u30A2\u30EB\u3092\u3082\u3046\u4E00\u5EA6\u904A\u3073\u307E\u3059\u304B"
             L"\uFF1F",
             13 * 11,
             {L"\u30C1\u30E5\u30FC\u30C8\u30EA\u30A2\u30EB\u3092",
              L"\u3082\u3046\u4E00\u5EA6\u904A\u3073\u307E\u3059\u304B\uFF1F"}},
            // A word is not split to carry the full stop that may not start a line ("待っていま|す。"),
            // and a clause's end is taken over the particle after it ("。|PDAを", not "。PDAを|").
            {L"\u30DF\u30C3\u30B7\u30E7\u30F3\u304C\u5F85\u3063\u3066\u3044\u307E\u3059\u3002PDA\u3092\u958B\u304D"
             L"\u307E\u3059\u304B\uFF1F",
             11 * 11,
             {L"\u30DF\u30C3\u30B7\u30E7\u30F3\u304C", L"\u5F85\u3063\u3066\u3044\u307E\u3059\u3002",
              L"PDA\u3092\u958B\u304D\u307E\u3059\u304B\uFF1F"}},
            // A phrase's end in the line's first half leaves too short a line: the line is filled.
            {L"\u9B5A\u3092\u3064\u304B\u307E\u3048\u3088\u3046",
             6 * 11,
             {L"\u9B5A\u3092\u3064\u304B\u307E\u3048", L"\u3088\u3046"}},
            // Chinese ends its line after a comma rather than inside the next word.
            {L"\u9C7C\u54AC\u94A9\u65F6\uFF0C\u5FEB\u901F\u62AC\u8D77",
             7 * 11,
             {L"\u9C7C\u54AC\u94A9\u65F6\uFF0C", L"\u5FEB\u901F\u62AC\u8D77"}},
            // Korean ends its line at a blank rather than between the syllables of a word.
            {L"\uB8E8\uC5B4\uB97C \uB358\uC9C0\uC138\uC694", 55, {L"\uB8E8\uC5B4\uB97C", L"\uB358\uC9C0\uC138\uC694"}},
        });
}

TEST_F(LayoutTest, PageHeightCountsLinesAndSpacing)
{
    EXPECT_EQ(sprite->GetPageHeight(Wide(L"ABC DEF GHI"), 50), 2 * (4 + kCellHeight) - 4);
    sprite->SetLineSpacing(-2);
    EXPECT_EQ(sprite->GetLineSpacing(), -2);
    EXPECT_EQ(sprite->GetPageHeight(Wide(L"A\nB\nC"), 50), 3 * (kCellHeight - 2) + 2);
    // The default spacing is half the height of module 0.
    sprite->SetLineSpacingToDefault();
    EXPECT_EQ(sprite->GetLineSpacing(), kCellHeight / 2);
}

TEST_F(LayoutTest, PageOfTooManyLinesIsCutAtTheTable)
{
    std::wstring text;
    for (int i = 0; i < 450; ++i)
        text += L"A\n";
    testing::internal::CaptureStdout();
    sprite->UpdatePage(Wide(text), 100);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ASprite::lines, ASprite::kMaxPageLines);
    EXPECT_EQ(ASprite::off[ASprite::kMaxPageLines - 1], 2 * ASprite::kMaxPageLines - 1);
    EXPECT_NE(log.find("200 lines"), std::string::npos) << log;

    // Drawing such a page draws its first 200 lines and stays within the table.
    EXPECT_EQ(sprite->DrawPage(Wide(text), 0, 0, 100, 0, 1000, -1, 0, 3, true, false, 255), ASprite::kMaxPageLines);
    sprite->DrawPage(Wide(text), 0, 0, 100, 0, false, 255);
}

TEST_F(LayoutTest, CharacterSizesAndSpacing)
{
    EXPECT_EQ(sprite->GetCharSize(L'A'), Advance(A));
    EXPECT_EQ(sprite->GetCharSize(L' '), Advance(0));
    EXPECT_EQ(sprite->GetCharSize(L'`'), Advance(0) / 2);
    // The copyright sign takes the general rule here: 0xA9 - 32.
    EXPECT_EQ(sprite->GetCharSize(0xA9), Advance(0xA9 - 32));
    // Above 0xBE: code - 100; only the low 12 bits of the code count.
    EXPECT_EQ(sprite->GetCharSize(0xC5), Advance(0xC5 - 100));
    EXPECT_EQ(sprite->GetCharSize(0x1000 + L'A'), Advance(A));

    sprite->SetCharSpacing(2);
    EXPECT_EQ(sprite->GetCharSpacing(A), 2);
    EXPECT_EQ(sprite->GetStringLength(Wide(L"AB")), GlyphWidth(A) + GlyphWidth(B) + 4);
}

TEST_F(LayoutTest, GlyphTableGivesEveryLatinLetterAndSignItsFrame)
{
    // Widths differ from one glyph to the next, so a character measured at another glyph shows.
    const std::pair<wchar_t, int> cases[] = {
        {L'{', 161},  {L'}', 162},  {0x152, 159}, {0x153, 160}, {0xC0, 92},  {0xC2, 94},   {0xDE, 122},
        {0xE2, 126},  {0xA9, 122},  {0xA1, 123},  {0xDF, 155},  {0xBA, 156}, {0xFE, 154},  {0xBF, 91},
        // Past Latin-1 (other than the ligatures) there is no glyph: measured as the missing one.
        {0x100, 63},  {0x103, 63},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sprite->GetStringLength(Wide(std::wstring(1, c.first))), Advance(c.second))
            << std::hex << static_cast<int>(c.first);
}

TEST_F(LayoutTest, CharacterMapChoosesTheGlyphs)
{
    std::vector<short> map(0x10000, -1);
    map[L'A'] = 7;
    map[L'B'] = 500; // past the frames: entry 63 instead
    map[63] = 2;
    ASprite::s_fontMap = map.data();
    EXPECT_EQ(sprite->GetStringLength(Wide(L"A")), Advance(7));
    EXPECT_EQ(sprite->GetStringLength(Wide(L"B")), Advance(2));
    // With a map, '|' is no line break and '~' an ordinary character.
    sprite->UpdateStringSize(Wide(L"A|A"));
    EXPECT_EQ(ASprite::_text_w, 2 * Advance(7));
    EXPECT_EQ(ASprite::_text_h, kCellHeight);
    EXPECT_EQ(sprite->GetStringLength(Wide(L"~A")), Advance(2) + Advance(7));
    // In page layout '|' is a break point like a space.
    EXPECT_EQ(Lines(L"AAA|AAA", 3 * Advance(7) + 1), (std::vector<int>{3, 7}));
}
} // namespace
} // namespace text_test
