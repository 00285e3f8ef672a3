// The goal of every mission and tournament of the bundle, built in every language from the real
// texts, as the mail and the deck show it: the frame filled in (count and species), no trailing
// colon or blank, no doubled blank, and the species in lower case inside the sentence where the
// language writes it so.
#include "BundleMissionsTest.h"

#include "Missions/MissionObjectiveText.h"
#include "content/text/StringPacks.h"
#include "data/FishTables.h"

#include "support/ScopedLocale.h"
#include "support/TempFolder.h"

#include <cwctype>
#include <string>

namespace
{

const int kGoalLabel = 729;
const int kPluralOffset = 29;

enum
{
    EN = 0,
    FR = 1,
    DE = 2,
    ES = 3,
    IT = 4
};

class MissionGoalsTest : public missions_test::BundleMissionsTest
{
protected:
    void SetUp() override
    {
        BundleMissionsTest::SetUp();
        m_progress->LoadMissions();
    }

    void UseLanguage(int language)
    {
        m_texts.clear();
        for (const std::u16string& text : content::BuildLanguageTexts(language))
            m_texts.emplace_back(text.begin(), text.end());
        for (size_t id = 0; id < m_texts.size(); ++id)
            m_object.game->SetString(static_cast<int>(id), m_texts[id].c_str());
        m_object.game->Use(language);
    }

    std::vector<std::wstring> m_texts;
};

std::wstring Lower(const std::wstring& text)
{
    std::wstring lower;
    for (wchar_t c : text)
        lower += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lower;
}

bool HasCapital(const std::wstring& text)
{
    for (wchar_t c : text)
        if (std::towlower(static_cast<wint_t>(c)) != static_cast<wint_t>(c))
            return true;
    return false;
}

TEST_F(MissionGoalsTest, EveryGoalReadsAsASentenceInEveryLanguage)
{
    // Wide characters are classed as the UTF-8 texts they came from.
    const test_support::ScopedLocale utf8(LC_CTYPE, "C.UTF-8");
    ASSERT_TRUE(utf8.set()) << "no C.UTF-8 locale";
    int goals = 0;
    for (int language = 0; language < content::kLanguageCount; ++language)
    {
        UseLanguage(language);
        const bool lowers = language == EN || language == FR || language == ES || language == IT;
        for (int location = 0; location < LOCATION_COUNT; ++location)
            for (int number = 0; number < ProgressData::kMissionsPerLocation; ++number)
            {
                GameObjectives* entry = m_progress->GetEntry(location, number);
                if (!entry || !entry->GetObjective(0))
                    continue;
                const Objectives& objective = *entry->GetObjective(0);
                const bool tournament = entry->getMissionType() != 0;
                SCOPED_TRACE(std::string(content::LanguageCode(language)) + " entry " + std::to_string(location) + "/" +
                             std::to_string(number));
                ++goals;
                // The deck's objective: the label, a blank and the goal.
                const std::wstring line = GSGame::GetObjectiveText(entry).c_str();
                const std::wstring label = m_texts[kGoalLabel] + L" ";
                ASSERT_EQ(line.rfind(label, 0), 0u);
                const std::wstring goal = line.substr(label.size());
                ASSERT_FALSE(goal.empty());
                EXPECT_EQ(goal.find_first_of(L"#@&"), std::wstring::npos) << "placeholder left";
                EXPECT_EQ(goal.find(L"  "), std::wstring::npos) << "doubled blank";
                EXPECT_NE(goal.front(), L' ');
                EXPECT_EQ(std::wstring(L" :\uFF1A").find(goal.back()), std::wstring::npos) << "ends in a colon or blank";
                // A mission's goal says how many fish it counts.
                if (!tournament && objective.m_type != 6)
                {
                    EXPECT_NE(goal.find(std::to_wstring(objective.m_target)), std::wstring::npos) << "count missing";
                }
                if (objective.m_species >= 0)
                {
                    // The species' name or plural, lowered inside a sentence where the language
                    // writes it so (German and the Asian scripts keep it as the table writes it).
                    const int nameId = FishSpeciesTable()[objective.m_species].nameId;
                    bool named = false;
                    for (int id : {nameId, nameId + kPluralOffset})
                    {
                        const std::wstring& name = m_texts[static_cast<size_t>(id)];
                        const size_t at = goal.find(Lower(name));
                        named = named || goal.find(name) != std::wstring::npos || (lowers && at != std::wstring::npos);
                    }
                    EXPECT_TRUE(named) << "species missing";
                    if (lowers)
                    {
                        EXPECT_FALSE(HasCapital(goal.substr(1))) << "capital inside the sentence";
                    }
                }
                // French writes "d'" before a vowel.
                if (language == FR)
                {
                    for (const wchar_t* vowel : {L"de a", L"de e", L"de i", L"de o", L"de u", L"de \u00E9"})
                        EXPECT_EQ(goal.find(vowel), std::wstring::npos) << "\"de\" before a vowel";
                }

                // The mail shows the same goal after its label, set off in the value font.
                const MissionMail mail{location, entry->getSpot(), number, tournament ? 0 : -1,
                                       static_cast<uint8_t>(tournament), 0, 0};
                const std::wstring mailText = MissionObjectiveText::Build(mail, {false, false, 0, 0}).c_str();
                EXPECT_EQ(mailText.rfind(m_texts[kGoalLabel] + L"*4" + goal + L"4*", 0), 0u);
            }
    }
    EXPECT_EQ(goals, content::kLanguageCount * 50);
}
} // namespace
