// The glyph sets, the Latin glyph table and the generated Latin sheets: set sizes and order, the
// table's shared frames, the generator's checks of the texts against them, and the sheets' metrics
// against the fonts as fontTools and PIL read them.
#include "tools/ContentTestSupport.h"

#include "FontModule.h"
#include "GlyphSets.h"
#include "LatinGlyphs.h"
#include "PackNames.h"
#include "SelfCheck.h"
#include "content/ByteWriter.h"
#include "content/StringPackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using GameData::EGlyphSet;

struct SetRow
{
    EGlyphSet set;
    int count;
    const char16_t* word; // a word of the language its texts use
};

const SetRow kSets[] = {
    {GameData::kGlyphsJA, 792, u"日本語"},     {GameData::kGlyphsKO, 715, u"한국어"},
    {GameData::kGlyphsSC, 1143, u"中文"},      {GameData::kGlyphsJAGold, 124, u"キョリ"},
    {GameData::kGlyphsKOGold, 122, u"거리"},  {GameData::kGlyphsSCGold, 115, u"距离"},
};

TEST(GlyphSets, CountsOrderAsciiFirstAndTheirLanguagesWords)
{
    for (const SetRow& row : kSets)
    {
        int count = -1;
        const unsigned short* list = GameData::GetGlyphSet(row.set, &count);
        ASSERT_EQ(count, row.count) << row.set;
        EXPECT_TRUE(std::adjacent_find(list, list + count, [](unsigned short a, unsigned short b) { return a >= b; }) ==
                    list + count)
            << row.set;
        EXPECT_EQ(list[0], u' ');
        EXPECT_EQ(list[1], u'!');
        EXPECT_EQ(list[16], u'0');
        EXPECT_EQ(list[63], u'_');
        EXPECT_EQ(list[94], u'~');
        for (const char16_t* c = row.word; *c; ++c)
            EXPECT_TRUE(std::binary_search(list, list + count, static_cast<unsigned short>(*c))) << row.set;
    }
    int count = -1;
    EXPECT_EQ(GameData::GetGlyphSet(GameData::kGlyphSetCount, &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(LatinGlyphs, TableAndTheCharacterEachFrameShows)
{
    struct Row
    {
        unsigned int character;
        int frame;
        bool shown;
    };
    const Row rows[] = {
        {' ', 0, true},     {'!', 1, true},     {'A', 33, true},    {'_', 63, true},     {'z', 90, true},
        {'{', 161, true},   {0xDE, 122, true},  {'}', 162, true},   {0xE2, 126, true},   {0xA1, 123, true},
        {0xBF, 91, true},   {0xFE, 154, true},  {0xE4, 128, true},  {0xA0, 128, false},  {0xDF, 155, true},
        {0xB0, 156, true},  {0xBA, 156, false}, {0xBE, 158, true},  {0x152, 159, true},  {0x153, 160, true},
        {0xC0, 92, true},   {0xC2, 94, true},   {0xFF, 155, false}, {0x100, -1, false},  {0x2019, -1, false},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(content::LatinFrameOf(row.character), row.frame) << row.character;
        if (row.frame >= 0)
        {
            EXPECT_EQ(content::LatinCharacterOf(row.frame) == row.character, row.shown) << row.character;
        }
    }
    // A frame shows the character the texts use among those sent to it.
    EXPECT_EQ(content::LatinCharacterOf(155, {0xBB}), 0xBBu);
    EXPECT_EQ(content::LatinCharacterOf(130, {0xA2, 'A'}), 0xA2u);
    for (int g = 0; g < content::kLatinGlyphCount; ++g)
        EXPECT_EQ(content::LatinFrameOf(content::LatinCharacterOf(g)), g) << g;
}

TEST(LatinGlyphs, EveryTitleCapitalKeepsItsFrameWhateverTheTextsUse)
{
    // Upper-cased titles draw the capitals of Latin-1 and Œ, which no text holds: no ASCII
    // character a text draws may take their frames (the line mark '|' and the palette mark '~'
    // never are drawn).
    std::set<unsigned int> ascii;
    for (unsigned int c = 0x21; c <= 0x7E; ++c)
        if (c != '|' && c != '~')
            ascii.insert(c);
    std::vector<unsigned int> capitals = {0x152};
    for (unsigned int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) // the multiplication sign
            capitals.push_back(c);
    for (unsigned int c : capitals)
    {
        const int frame = content::LatinFrameOf(c);
        ASSERT_TRUE(frame >= 0 && frame < content::kLatinGlyphCount) << std::hex << c;
        EXPECT_EQ(content::LatinCharacterOf(frame, ascii), c) << std::hex << c;
    }
    for (unsigned int c : ascii)
        EXPECT_EQ(content::LatinCharacterOf(content::LatinFrameOf(c), ascii), c) << static_cast<char>(c);
}

std::vector<std::u16string> Pack(std::vector<std::pair<int, std::u16string>> texts)
{
    std::vector<std::u16string> strings(GameData::kStringCount, u"x");
    for (const auto& t : texts)
        strings[t.first] = t.second;
    return strings;
}

TEST(TextChecks, FindSharedLatinFramesAndCharactersOutsideTheSets)
{
    test_support::TempFolder folder;
    auto write = [&](const char* pack, const std::vector<std::u16string>& strings)
    { test_support::writeBytes(folder.path(pack), content::EncodeStringPack(strings)); };

    // Markup and sound texts give no finding.
    write("strings/EN.bar", Pack({{3, u"A~1b|c^1d# `e *2f2*"}}));
    write("strings/JA.bar", Pack({{602, u"キョリ 7"}}));
    std::vector<std::string> findings;
    content::CheckTexts(folder.root(), findings);
    EXPECT_TRUE(findings.empty()) << findings.front();

    // 'ä' and the no-break space share a frame across two languages; an ideograph outside the
    // Korean set; a normal-set kana outside the Japanese gold set.
    write("strings/FR.bar", Pack({{10, u"ä"}}));
    write("strings/DE.bar", Pack({{20, u"a\u00a0b"}}));
    write("strings/KO.bar", Pack({{5, u"한국어 中"}}));
    write("strings/JA.bar", Pack({{611, u"張りすぎ ゆ"}}));
    findings.clear();
    content::CheckTexts(folder.root(), findings);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_NE(findings[0].find("strings/DE.bar string 20: U+00A0 shares Latin glyph 128"), std::string::npos)
        << findings[0];
    EXPECT_NE(findings[1].find("strings/JA.bar string 611: U+3086 is not in the gold glyph set"), std::string::npos)
        << findings[1];
    EXPECT_NE(findings[2].find("strings/KO.bar string 5: U+4E2D is not in the normal glyph set"), std::string::npos)
        << findings[2];

    // Control characters outside markup.
    const std::pair<std::u16string, const char*> markup[] = {{u"a^", "'^' without a digit"},
                                                             {u"^x", "'^' without a digit"},
                                                             {u"end~", "'~' without a character"},
                                                             {u"3 * 4", "'*' without a font digit"},
                                                             {u"*0", "'*' without a font digit"}};
    for (const auto& m : markup)
    {
        test_support::TempFolder markupFolder;
        test_support::writeBytes(markupFolder.path("strings/ES.bar"), content::EncodeStringPack(Pack({{7, m.first}})));
        findings.clear();
        content::CheckTexts(markupFolder.root(), findings);
        EXPECT_EQ(findings, std::vector<std::string>{std::string("strings/ES.bar string 7: ") + m.second});
    }

    // A pack of the wrong size is named.
    write("strings/IT.bar", {u"a"});
    findings.clear();
    content::CheckTexts(folder.root(), findings);
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                            [](const std::string& f) { return f == "strings/IT.bar holds 1 strings"; }));
}

TEST(LatinSheets, AdvancesAndInkMatchTheFontWithinAPixel)
{
    EXPECT_EQ(content_test::RunPythonCheck("check_glyph_metrics.py", content_test::Bundle()), 0);
}

TEST(LatinSheets, TheDotsOverALetterStayTwoDots)
{
    EXPECT_EQ(content_test::RunPythonCheck("check_glyph_metrics.py", content_test::Bundle() + " --dots"), 0);
}
} // namespace
