// The large gold messages of play (cast distance, bite, hook, fight, line broken, escaped, retrieve,
// verdict) are drawn, in every language, with a font whose sheet holds every character they show.
#include "Corelet/Util.h"
#include "Packs/GameFonts.h"
#include "content/text/StringPacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
irr::core::stringw Wide(const std::u16string& text)
{
    irr::core::stringw wide;
    for (char16_t c : text)
        wide.append(static_cast<wchar_t>(c));
    return wide;
}

TEST(MessageFontsTest, EveryPlayMessageIsDrawnWithAFontThatHoldsItsCharacters)
{
    struct Message
    {
        int id;
        bool upper;    //!< the screen upper-cases it first
        bool goldText; //!< one of the texts the gold sheets were made for
    };
    const Message messages[] = {
        {602, false, true}, {603, true, false}, {604, true, false},  {605, true, false},  {606, true, false},
        {607, true, false}, {611, false, true}, {613, false, true},  {614, false, true},  {615, false, true},
        {616, false, true}, {617, false, true}, {658, false, false}, {680, false, false}, {681, true, false},
        {742, true, true},  {743, true, true},
    };
    for (int language = 0; language < content::kLanguageCount; ++language)
    {
        SCOPED_TRACE(content::LanguageCode(language));
        const std::vector<std::u16string> texts = content::BuildLanguageTexts(language);
        std::vector<std::pair<int, irr::core::stringw>> drawn;
        for (const Message& m : messages)
        {
            irr::core::stringw text = Wide(texts[m.id]);
            if (m.upper)
                Util::MakeUpper(text);
            drawn.emplace_back(m.id, text);
            if (m.goldText)
            {
                EXPECT_EQ(GameFonts::kGoldFont, GameFonts::GoldMessageFont(language, text)) << "string " << m.id;
            }
        }
        // The cast distance: a measure and the distance unit.
        drawn.emplace_back(601, Wide(u"0123456789. " + texts[601]));

        const bool asian = language >= content::kLangJA;
        for (const auto& [id, text] : drawn)
        {
            const int font = GameFonts::GoldMessageFont(language, text);
            if (!asian)
            {
                // The Latin languages keep the gold font, whose sheet draws every Latin text.
                EXPECT_EQ(GameFonts::kGoldFont, font) << "string " << id;
                continue;
            }
            ASSERT_TRUE(font == GameFonts::kGoldFont || font == GameFonts::kGoldWideFont) << "string " << id;
            const int first = font == GameFonts::kGoldFont ? GameFonts::kMapJapaneseGold : GameFonts::kMapJapanese;
            const auto map = static_cast<GameFonts::ECharMap>(first + language - content::kLangJA);
            const short* glyphs = GameFonts::GetCharMap(map);
            for (irr::u32 i = 0; i < text.size(); ++i)
            {
                const short glyph = glyphs[static_cast<unsigned short>(text[i])];
                EXPECT_TRUE(glyph >= 0 && glyph < GameFonts::GetGlyphCount(map))
                    << "string " << id << " U+" << std::hex << static_cast<int>(text[i]) << " in font " << std::dec
                    << font;
            }
        }
    }
}
} // namespace
