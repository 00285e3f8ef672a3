// The achievements' names, level words and descriptions in the string packs say what each
// achievement of the game's table rewards.
#include "Progress/AchievementsManager.h"
#include "content/text/StringPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace
{
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string English(int id)
{
    const char* text = content::EnglishText(id);
    return text ? text : "";
}

TEST(AchievementTextsTest, EachAchievementsTextsNameWhatItRewards)
{
    // What each entry of the table counts, by its index, and the words its description must use.
    struct Kind
    {
        const char* what;
        const char* words[2];
    };
    const Kind kinds[AchievementsManager::kCount] = {
        {"fish landed", {"land", "fish"}},
        {"species met", {"species", nullptr}},
        {"spots fished", {"spots", nullptr}},
        {"missions won", {"missions", nullptr}},
        {"tournaments won", {"tournaments", nullptr}},
        {"money spent", {"spend", "$"}},
        {"tonnes landed", {"tons", nullptr}},
        {"minutes of free fishing", {"minutes", "fish"}},
        {"pounds of one fish", {"one fish", "lb"}},
        {"first cast", {"first cast", nullptr}},
        {"tutorial replayed", {"tutorial", "again"}},
        {"trophy-sized fish", {"trophy", nullptr}},
        {"fish released", {"release", "fish"}},
        {"lakes completed", {nullptr, nullptr}},
        {"ocean completed", {nullptr, nullptr}},
        {"river completed", {nullptr, nullptr}},
        {"lowlands completed", {nullptr, nullptr}},
        {"estuary completed", {nullptr, nullptr}},
    };
    const AchievementsManager achievements;
    std::set<std::string> names;
    for (int i = 0; i < AchievementsManager::kCount; ++i)
    {
        const AchievementInfo& a = achievements.m_achievements[i];
        SCOPED_TRACE(std::string(kinds[i].what) + " (" + std::to_string(i) + ")");
        const std::string name = English(a.m_nameStrId);
        const std::string description = Lower(English(a.m_descStrId));
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "two achievements are called " << name;
        for (const char* word : kinds[i].words)
        {
            if (word)
            {
                EXPECT_NE(description.find(word), std::string::npos) << description << " lacks " << word;
            }
        }
        // A threshold shows where the description says "#"; an achievement without one has no mark.
        const bool counted = a.m_hasLevels || a.m_thresholds[0] > 0;
        EXPECT_EQ(description.find('#') != std::string::npos, counted) << description;
        // The location achievements name their location.
        if (i >= 13)
        {
            const std::string location = Lower(English(323 + 4 * (i - 13)));
            EXPECT_NE(description.find(location), std::string::npos) << description << " lacks " << location;
        }
    }
}
} // namespace
