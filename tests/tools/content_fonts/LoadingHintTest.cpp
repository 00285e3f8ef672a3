// Every loading hint, in every language and in the version a window shows, lies inside the frosted
// band the loading pictures paint for it: wrapped at the hint's width in its font as the game wraps
// it, its block of lines centred where the loading screen centres it.
#include "LoadingLayout.h"
#include "TextWidth.h"
#include "content/text/StringPacks.h"
#include "game/Packs/WindowTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(LoadingHint, EveryHintOfEveryLanguageLiesInsideItsBand)
{
    for (int language = 0; language < content::kLanguageCount; ++language)
    {
        SCOPED_TRACE(content::LanguageCode(language));
        const std::vector<std::u16string> texts = content::BuildLanguageTexts(language);
        std::vector<int> hints;
        for (int id = GameData::kFirstLoadingHint; id <= GameData::kLastLoadingHint; ++id)
        {
            hints.push_back(id);
            if (WindowTexts::KeyVersion(id) != id)
                hints.push_back(WindowTexts::KeyVersion(id));
        }
        for (int id : hints)
        {
            const std::u16string& hint = texts.at(static_cast<size_t>(id));
            const int height =
                content::PageHeight(hint, GameData::kLoadingHintFont, language, GameData::kLoadingHintWidth);
            // The page's top is its middle less half its height, rounded down as the game does.
            const int top = GameData::kLoadingHintY - (height >> 1);
            EXPECT_GE(top, GameData::kLoadingBandTop) << "hint " << id;
            EXPECT_LE(top + height, GameData::kLoadingBandBottom) << "hint " << id;
        }
    }
}
} // namespace
