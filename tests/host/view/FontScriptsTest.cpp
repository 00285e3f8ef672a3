// The host's text in the game's Asian languages: every character of a Korean, Japanese or Chinese
// alert is drawn with a face that has it (no missing-glyph box), and lines end only where the
// game's own pages may end them; single characters of any script rasterised for the sprite fonts.
#include "host/Font.h"
#include "host/LineBreakRules.h"
#include "host/SystemGlyphs.h"
#include "host/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

const host::FontSpec kFont = host::Font::system(16.0f);

std::vector<uint8_t> ink(const std::string& utf8)
{
    const host::PicturePtr picture = host::Font::raster({utf8}, kFont, {1.0f, 1.0f, 1.0f, 1.0f}, 24, 24,
                                                        host::TextAlignment::Left, true);
    std::vector<uint8_t> alpha;
    for (size_t i = 3; i < picture->rgba.size(); i += 4)
        alpha.push_back(picture->rgba[i]);
    return alpha;
}

// Every byte of a text is accounted for: whole sequences of 1 to 4 bytes give their code point, a
// byte that starts none (a stray continuation, a cut sequence, a bad lead) gives one U+FFFD.
TEST(Utf8Test, DecodesWholeSequencesAndReplacesEachBadByte)
{
    const struct
    {
        std::string utf8;
        std::u32string codes;
    } cases[] = {
        {"", U""},
        {"a\xC3\xA9\xE3\x81\x82\xF0\x9F\x90\x9F", U"a\u00E9\u3042\U0001F41F"},
        {"\x80z", U"\uFFFDz"},
        {"\xE3\x81", U"\uFFFD\uFFFD"},
        {"\xE3\x81z", U"\uFFFD\uFFFDz"},
        {"\xFF\xC3\xA9", U"\uFFFD\u00E9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::decodeUtf8(c.utf8), c.codes) << c.utf8;
}

TEST(FontScriptsTest, KoreanJapaneseAndChineseCharactersAreDrawnNotBoxed)
{
    ASSERT_TRUE(host::Font::available());
    // A character no face has: what a missing glyph looks like.
    const std::vector<uint8_t> missing = ink("\xEF\xBF\xBE");
    const char* const samples[] = {"순위 서버에 연결할 수 없어요확인", "つながりませんサーバー一度", "无法连接排行榜服务器确定"};
    for (const char* sample : samples)
    {
        std::vector<std::vector<uint8_t>> drawn;
        std::u32string seen;
        for (char32_t c : host::decodeUtf8(sample))
        {
            if (c == U' ' || seen.find(c) != std::u32string::npos)
                continue;
            seen += c;
            std::string one;
            host::appendUtf8(one, c);
            SCOPED_TRACE(one);
            const std::vector<uint8_t> glyph = ink(one);
            bool inked = false;
            for (uint8_t a : glyph)
                inked = inked || a > 0;
            EXPECT_TRUE(inked);
            EXPECT_NE(glyph, missing) << "drawn as the missing-glyph box";
            // Different characters look different: a box for each would not.
            for (const std::vector<uint8_t>& other : drawn)
                if (other == glyph)
                    ADD_FAILURE() << "drawn like an earlier character";
            drawn.push_back(glyph);
        }
    }
}

TEST(FontScriptsTest, LinesEndOnlyWhereTheGamesPagesMayEndThem)
{
    struct Case
    {
        std::string text;
        float widthInCharacters;
    };
    const Case cases[] = {
        {"ランキングのサーバーにつながりません。", 10.0f},
        {"ランキングのサーバーにつながりません。", 14.0f},
        {"「PDA」を開いて、3匹のマスを釣ろう。あとでもう一度ためしてください。", 9.0f},
        {"순위 서버에 연결할 수 없어요. 나중에 다시 해 보세요.", 8.0f},
        {"无法连接排行榜服务器。请稍后再试。", 7.0f},
    };
    const float em = host::Font::lineWidth("\xE3\x81\x82", kFont);
    ASSERT_GT(em, 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const float width = em * c.widthInCharacters;
        const std::vector<std::string> lines = host::Font::wrap(c.text, kFont, width, 0);
        ASSERT_GE(lines.size(), 2u);
        // The lines are the text in order: between two of them a blank the line swallowed, or two
        // characters the rules may part.
        size_t at = 0;
        for (size_t k = 0; k < lines.size(); ++k)
        {
            EXPECT_LE(host::Font::lineWidth(lines[k], kFont), width) << "line " << k;
            ASSERT_EQ(c.text.compare(at, lines[k].size(), lines[k]), 0) << "line " << k << " \"" << lines[k] << "\"";
            at += lines[k].size();
            if (k + 1 == lines.size())
                break;
            if (c.text[at] == ' ')
            {
                while (at < c.text.size() && c.text[at] == ' ')
                    ++at;
                continue;
            }
            const std::u32string before = host::decodeUtf8(lines[k]);
            const std::u32string after = host::decodeUtf8(lines[k + 1]);
            ASSERT_FALSE(before.empty() || after.empty());
            EXPECT_TRUE(host::breaksBetween(before.back(), after.front()))
                << "\"" << lines[k] << "\" | \"" << lines[k + 1] << "\"";
        }
        EXPECT_EQ(at, c.text.size()) << "nothing lost";
    }
}

TEST(FontScriptsTest, APhraseEndIsTakenOverABreakInsideAWord)
{
    // "ランキングの|サーバー…": the particle before a katakana word ends a phrase; with the line
    // more than half full there, the line ends after it rather than inside the next word.
    const float em = host::Font::lineWidth("\xE3\x81\x82", kFont);
    const std::vector<std::string> lines =
        host::Font::wrap("ランキングのサーバーにつながりません。", kFont, em * 10.0f, 0);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ランキングの");
    // A closing mark never starts a line, and a Latin word keeps its particle.
    for (const std::string& line : host::Font::wrap("ありがとうございました。PDAを開いてください。", kFont, em * 11.5f, 0))
    {
        EXPECT_NE(line.rfind("\xE3\x80\x82", 0), 0u) << line;
        EXPECT_NE(line.rfind("\xE3\x82\x92", 0), 0u) << line;
    }
}

// A particle stays with the word it follows: a line whose last place would part them ends
// elsewhere, so that no line starts with "を", a case particle after a kanji, a katakana word or a
// closing quote, or the Chinese "的".
TEST(FontScriptsTest, NoLineStartsWithAParticleItsWordLeftOnTheLineBefore)
{
    struct Case
    {
        std::string text;
        std::string fits; //!< the line is as wide as this start of the text
    };
    const Case cases[] = {
        {"ボートのボタンを押してから「そうび」をタッチします。", "ボートのボタンを押してから「そうび」"},
        {"「タックル」をタッチすると、ショップを開けます。", "「タックル」"},
        {"ショップで道具は買えます。", "ショップで道具"},
        {"大而像玻璃的眼睛让它能在清晨和傍晚的昏暗中捕猎。", "大而像玻璃的眼睛让它能在清晨和傍晚"},
        {"更结实的鱼竿、渔轮和鱼线能钓起更重的鱼。", "更结实的鱼竿、渔轮和鱼线能钓起更重"},
    };
    const std::u32string particles = U"\u3092\u306F\u304C\u306B\u3067\u3068\u3082\u306E\u3078\u7684";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> lines =
            host::Font::wrap(c.text, kFont, host::Font::lineWidth(c.fits, kFont) + 1.0f, 0);
        ASSERT_GE(lines.size(), 2u);
        std::string joined;
        for (size_t k = 0; k < lines.size(); ++k)
        {
            joined += lines[k];
            const std::u32string line = host::decodeUtf8(lines[k]);
            EXPECT_TRUE(k == 0 || particles.find(line.front()) == std::u32string::npos) << "\"" << lines[k] << "\"";
        }
        EXPECT_EQ(joined, c.text);
    }
    // The places themselves: a particle after its word, and the character before a "的", never
    // start a line; after them a line may end.
    struct Place
    {
        char32_t before, after, next;
        bool breaks;
    };
    const Place places[] = {
        {U'\u300D', U'\u3092', U'\u30BF', false}, // 」|を
        {U'\u5177', U'\u306F', U'\u8CB7', false}, // 具|は
        {U'\u30EB', U'\u306B', U'\u3082', false}, // ル|に
        {U'\u665A', U'\u7684', U'\u660F', false}, // 晚|的
        {U'\u508D', U'\u665A', U'\u7684', false}, // 傍|晚的
        {U'\u7684', U'\u660F', U'\u6697', true},  // 的|昏
        {U'\u3092', U'\u30BF', U'\u30C3', true},  // を|タ
        {U'\u548C', U'\u508D', U'\u665A', true},  // 和|傍
    };
    for (const Place& p : places)
        EXPECT_EQ(host::breakKind(p.before, p.after, p.next) != host::BreakKind::None, p.breaks)
            << std::hex << uint32_t(p.before) << " " << uint32_t(p.after);
}

// A file's path, which runs without blanks, ends a line only after one of its '/', never inside a
// folder's or a file's name, in the damaged-save alert's Latin and Japanese texts and with names in
// Japanese; other text keeps its breaks.
TEST(FontScriptsTest, APathEndsALineOnlyAfterASlash)
{
    const host::FontSpec message{15.0f, false}; // the alert's message
    const std::string path = "/home/angler/.local/share/anglecrest/Documents/progress.dat.damaged";
    struct Case
    {
        std::string text;
        float width;
    };
    const Case cases[] = {
        {"A copy of it is kept in the file " + path, 242.0f},
        {"Une copie en est gard\xC3\xA9"
         "e dans le fichier " +
             path,
         242.0f},
        {"Une copie en est gard\xC3\xA9"
         "e dans le fichier " +
             path,
         180.0f},
        {"前の記録のコピーは次のファイルにあります。" + path, 242.0f},
        {"コピー: ~/ドキュメント/釣り人の記録/progress.dat.damaged", 180.0f},
        {"「/home/angler/.local/share/anglecrest/Documents/progress.dat.damaged」", 200.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text + " in " + std::to_string(int(c.width)));
        const std::vector<std::string> lines = host::Font::wrap(c.text, message, c.width, 0);
        size_t start = c.text.find('/');
        while (start > 0 && c.text[start - 1] != ' ' && (c.text[start - 1] & 0x80) == 0)
            --start;
        const size_t end = c.text.find(' ', start);
        size_t at = 0;
        for (size_t k = 0; k < lines.size(); ++k)
        {
            EXPECT_LE(host::Font::lineWidth(lines[k], message), c.width) << lines[k];
            ASSERT_EQ(c.text.compare(at, lines[k].size(), lines[k]), 0) << "line " << k << " \"" << lines[k] << "\"";
            at += lines[k].size();
            while (at < c.text.size() && c.text[at] == ' ')
                ++at;
            if (k + 1 < lines.size() && at > start && at < std::min(end, c.text.size()))
            {
                EXPECT_EQ(lines[k].back(), '/') << "\"" << lines[k] << "\" | \"" << lines[k + 1] << "\"";
            }
        }
        EXPECT_EQ(at, c.text.size()) << "nothing lost";
    }
    // Not a path: a word with a slash in it stays whole, moving to the next line as any word does.
    EXPECT_EQ(host::Font::wrap("Tap the button marked yes/no", message,
                               host::Font::lineWidth("Tap the button marked yes", message), 0),
              (std::vector<std::string>{"Tap the button marked", "yes/no"}));
}

// A character of any script comes as the system face draws it: inked, about the size asked for,
// standing on the baseline, as wide as its advance; the same bitmap on every request. What no face
// holds, a control character and a size out of range give none, for the caller's missing glyph.
TEST(SystemGlyphsTest, CharactersOfAnyScriptAreRasterisedAtThePixelSize)
{
    ASSERT_TRUE(host::Font::available());
    // Ideographs, Hangul and kana; an accented Latin letter; and the same kanji larger and bold.
    const struct
    {
        char32_t c;
        int size;
        bool bold;
    } cases[] = {{U'\u9BF1', 14, false}, {U'\uC724', 14, false}, {U'\u30F4', 10, false},
                 {U'\u0142', 15, false}, {U'\u9BF1', 28, false}, {U'\u9BF1', 15, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << uint32_t(c.c) << std::dec << " at " << c.size);
        const host::GlyphBitmap* glyph = host::SystemGlyphs::glyph(c.c, c.size, c.bold);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph, host::SystemGlyphs::glyph(c.c, c.size, c.bold)) << "rasterised again";
        ASSERT_EQ(glyph->coverage.size(), size_t(glyph->width) * size_t(glyph->height));
        EXPECT_GT(*std::max_element(glyph->coverage.begin(), glyph->coverage.end()), 128);
        EXPECT_GE(glyph->height, c.size / 2);
        EXPECT_LE(glyph->height, c.size + 2);
        EXPECT_GT(glyph->top, 0);
        EXPECT_LE(glyph->top - glyph->height, 1) << "stands on the baseline";
        EXPECT_GE(glyph->advance, glyph->width / 2);
        EXPECT_LE(glyph->advance, c.size + 2);
    }
    const host::GlyphBitmap* small = host::SystemGlyphs::glyph(U'\u9BF1', 14, false);
    const host::GlyphBitmap* large = host::SystemGlyphs::glyph(U'\u9BF1', 28, false);
    ASSERT_TRUE(small && large);
    EXPECT_GE(large->height, 2 * small->height - 2);

    for (char32_t none : {U'\uFFFE', U'\n', U'\x7F', U'\x85'})
        EXPECT_EQ(host::SystemGlyphs::glyph(none, 14, false), nullptr) << uint32_t(none);
    for (int size : {0, -3, 257})
        EXPECT_EQ(host::SystemGlyphs::glyph(U'\u9BF1', size, false), nullptr) << size;
}

TEST(FontScriptsTest, JapaneseAlertsBreakAfterAPhraseAndNeverLeaveOneCharacterAlone)
{
    // The catalogue's alert at widths where the last place would part "ください" or carry "い。"
    // or "ん。" over alone: at the alert's width the line ends after the comma, and at none does a
    // line start with one character and its full stop.
    const float em = host::Font::lineWidth("\xE3\x81\x82", kFont);
    const std::string alert = "ストアに接続できません。接続を確認して、もう一度お試しください。";
    for (float characters : {10.5f, 15.5f, 16.5f})
    {
        const std::vector<std::string> lines = host::Font::wrap(alert, kFont, em * characters, 0);
        ASSERT_GE(lines.size(), 2u) << characters;
        if (characters > 15.0f)
        {
            EXPECT_EQ(lines.back(), "もう一度お試しください。") << characters;
        }
        for (const std::string& line : lines)
        {
            const std::u32string text = host::decodeUtf8(line);
            EXPECT_FALSE(text.size() < 2 || text[1] == U'\u3002') << characters << " \"" << line << "\"";
        }
    }
    // A Chinese line keeps its last character company.
    const std::vector<std::string> chinese = host::Font::wrap("湖里有很多漂亮的小鱼。", kFont, em * 10.0f, 0);
    EXPECT_EQ(chinese, (std::vector<std::string>{"湖里有很多漂亮的", "小鱼。"}));
}

} // namespace
