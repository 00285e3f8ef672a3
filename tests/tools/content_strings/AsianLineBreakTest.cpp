// Every Japanese and Chinese text of the tables, laid out as the game lays it into its page at the
// width of the box it is shown in, breaks only where the typography of those languages allows: no
// line starts with closing punctuation, a small kana or the length mark; no line holds one character
// alone; and no line ends inside a word while an end of a phrase stands in its second half.
#include "SpriteShapes.h"
#include "TextWidth.h"
#include "content/text/StringPacks.h"

#include "Actors/PSDeck.h"
#include "Menus/GSFishingGuide.h"
#include "Menus/GSPDA.h"
#include "Menus/GSWorldMap.h"
#include "Packs/WindowTexts.h"
#include "data/LoadingLayout.h"

#include "host/LineBreakRules.h"

#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using test_support::Utf8;

//! Texts a screen lays out as a page: their ids, the font and the page's width.
struct PageBox
{
    const char* what;
    std::vector<int> ids;
    int font;
    int width;
};

int FrameWidth(int sprite, int frame)
{
    int width = 0;
    int height = 0;
    EXPECT_TRUE(content::FrameSize(sprite, frame, width, height)) << "sprite " << sprite << " frame " << frame;
    return width;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

//! The ids with the versions of them a window shows in the same place.
std::vector<int> WithKeyVersions(std::vector<int> ids)
{
    for (const WindowTexts::Pair& pair : WindowTexts::kPairs)
        if (std::find(ids.begin(), ids.end(), pair.deviceId) != ids.end())
            ids.push_back(pair.keyId);
    return ids;
}

std::vector<PageBox> PageBoxes()
{
    std::vector<int> help;
    for (int topic : {46, 51, 56, 60})
        for (int page = topic + 1; page <= topic + 5 && page != 51 && page != 56 && page != 60 && page <= 65; ++page)
            help.push_back(page);
    const int question = GSWorldMap::QuestionBox(0).getWidth();
    return {
        {"erase warning", {11}, 3, 240},
        {"help page", WithKeyVersions(help), 2, 272},
        {"achievement description", Range(284, 301), 3, 240},
        {"loading hint", WithKeyVersions(Range(GameData::kFirstLoadingHint, GameData::kLastLoadingHint)),
         GameData::kLoadingHintFont, GameData::kLoadingHintWidth},
        {"guide description", Range(466, 466 + GSFishingGuide::kSpeciesCount - 1), GSFishingGuide::kDataFont,
         FrameWidth(110, GSFishingGuide::kDescriptionFrame) - 2 * GSFishingGuide::kDescriptionInset},
        {"question on the confirmation panel", {666, 698, 861, 862}, 5, 250},
        {"deck leave question", {697}, 5, std::min(250, PSDeck::QuestionBox().getWidth())},
        {"world map question", {237, 664}, GSWorldMap::kQuestionFonts[GSWorldMap::kQuestionFontCount - 1], question},
        {"mail", Range(757, 806), GSPDA::kMailFont, GSPDA::kMailTextWidth},
    };
}

// Any other text (labels, buttons, hints of boxes that size themselves) is laid out in the narrowest
// page a screen draws: the mail's lure line, 150 pixels in font 3.
const PageBox kNarrowest = {"narrowest page", {}, 3, 150};

//! The text as a screen shows it: the count, the species and their plural filled in.
std::u16string Filled(std::u16string text, const std::vector<std::u16string>& texts)
{
    for (size_t at = 0; at < text.size(); ++at)
        if (text[at] == u'#')
            text.replace(at, 1, u"12");
        else if (text[at] == u'@')
            text.replace(at, 1, texts[370]);
        else if (text[at] == u'&')
            text.replace(at, 1, texts[399]);
    return text;
}

//! The characters that count on a line: not blanks nor what may not start a line.
int Characters(const std::u16string& line)
{
    int count = 0;
    for (char16_t c : line)
        count += c != u' ' && host::startsALine(c) ? 1 : 0;
    return count;
}

//! How the text broke at the page's width, where a line ended between two characters.
void CheckBreaks(const std::u16string& text, const std::vector<std::u16string>& lines, const std::string& where)
{
    size_t at = 0;
    for (size_t k = 0; k < lines.size(); ++k)
    {
        ASSERT_EQ(0, text.compare(at, lines[k].size(), lines[k])) << where << " lines are the text in order";
        at += lines[k].size();
        if (k + 1 == lines.size() || at >= text.size() || text[at] == u'\n' || text[at] == u' ')
        {
            at += at < text.size() ? 1 : 0;
            continue;
        }
        const std::u16string& line = lines[k];
        const std::u16string& next = lines[k + 1];
        ASSERT_FALSE(line.empty() || next.empty()) << where;
        const std::string shown = where + ": \"" + Utf8(line) + "\" | \"" + Utf8(next) + "\"";
        EXPECT_TRUE(host::startsALine(next.front())) << shown;
        EXPECT_NE(host::BreakKind::None, host::breakKind(line.back(), next.front())) << shown;
        EXPECT_GE(Characters(line), 2) << "one character alone: " << shown;
        // The next line runs to the end of its paragraph, or breaks again.
        const size_t paragraphEnd = std::min(text.find(u'\n', at), text.size());
        if (at + next.size() >= paragraphEnd)
        {
            EXPECT_GE(Characters(next), 2) << "one character alone: " << shown;
        }
        // The kind of place before line[i] within the text's run line + next.
        const std::u16string run = line + next;
        const auto kind = [&](size_t i)
        { return host::breakKind(run[i - 1], run[i], i + 1 < run.size() ? run[i + 1] : 0, i > 1 ? run[i - 2] : 0); };
        if (kind(line.size()) == host::BreakKind::InWord)
        {
            for (size_t i = (line.size() + 1) / 2; i < line.size(); ++i)
                EXPECT_LT(kind(i), host::BreakKind::Phrase)
                    << "inside a word with a phrase end at " << i << ": " << shown;
        }
    }
}

TEST(AsianLineBreakTest, JapaneseAndChineseTextsBreakWhereTheirTypographyAllows)
{
    const std::vector<PageBox> boxes = PageBoxes();
    for (int language : {content::kLangJA, content::kLangSC})
    {
        const std::vector<std::u16string> texts = content::BuildLanguageTexts(language);
        for (int id = 0; id < static_cast<int>(texts.size()); ++id)
        {
            if (texts[id].empty())
                continue;
            const PageBox* box = &kNarrowest;
            for (const PageBox& b : boxes)
                if (std::find(b.ids.begin(), b.ids.end(), id) != b.ids.end())
                    box = &b;
            const std::u16string text = Filled(texts[id], texts);
            CheckBreaks(text, content::WrapLines(text, box->font, language, box->width),
                        std::string(content::LanguageCode(language)) + " " + std::to_string(id) + " (" + box->what +
                            ", " + std::to_string(box->width) + " px)");
        }
    }
}

TEST(AsianLineBreakTest, TheRulesChooseAmongThePlacesALineMayEnd)
{
    // Each text at the width of its first `fits` characters: the break the rules choose.
    struct Case
    {
        std::u16string text;
        size_t fits;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        // A phrase end whose rest fits the next line beats a break inside the verb.
        {u"この大会をあきらめますか？", 11, {u"この大会を", u"あきらめますか？"}},
        // After the comma rather than inside "ください".
        {u"接続を確認して、もう一度お試しください。", 15, {u"接続を確認して、", u"もう一度お試しください。"}},
        // A word's start near the line's end beats a break inside the katakana word.
        {u"ハリにかかるとジャンプする元気なマス。体はピンクと緑に光る。",
         17,
         {u"ハリにかかるとジャンプする元気な", u"マス。体はピンクと緑に光る。"}},
        // A clause's end in the line's second half beats the particle after it ("から、|前に").
        {u"本体を後ろにたおしてから、前にふってキャストします。",
         16,
         {u"本体を後ろにたおしてから、", u"前にふってキャストします。"}},
        // After a katakana word the kana is its particle, before a hiragana word too.
        {u"この釣り場を出て、ワールドマップにもどりますか？",
         10,
         {u"この釣り場を出て、", u"ワールドマップに", u"もどりますか？"}},
        // Never one character alone on the last line: one more comes down with it.
        {u"湖里有很多好吃的大鱼", 9, {u"湖里有很多好吃的", u"大鱼"}},
        {u"湖里有很多漂亮的小鱼。", 10, {u"湖里有很多漂亮的", u"小鱼。"}},
    };
    for (const Case& c : cases)
    {
        const int language = c.text.find(u'\u9C7C') != std::u16string::npos ? content::kLangSC : content::kLangJA;
        const int width = content::TextWidth(c.text.substr(0, c.fits), 5, language);
        EXPECT_EQ(c.lines, content::WrapLines(c.text, 5, language, width)) << Utf8(c.text);
    }
    // Latin and Korean keep the last blank.
    const std::u16string korean = u"물고기를 잡으러 호수에 갑니다";
    EXPECT_EQ((std::vector<std::u16string>{u"물고기를 잡으러", u"호수에 갑니다"}),
              content::WrapLines(korean, 5, content::kLangKO,
                                 content::TextWidth(u"물고기를 잡으러 호", 5, content::kLangKO)));
}
} // namespace
