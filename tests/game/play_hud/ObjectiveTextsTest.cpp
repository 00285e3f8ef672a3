// The objective sentence and the size and weight ranges, in the general and the Japanese word
// order, with the language's units and number form; built with no play state at all.
#include "HudFixture.h"

#include "Actors/Fish.h"
#include "Missions/GameObjectives.h"
#include "Missions/MissionReward.h"
#include "Missions/Objectives.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{
using namespace hud_test;

const int kSpecies = 3;

class ObjectiveTextsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int id = 0; id < 900; ++id)
            m_object.game->SetString(id, Id(id).c_str());
        ASSERT_EQ(CSingletonFast<GSGame>::s_instance, nullptr);
    }

    //! A mission (type 0) or tournament (type 1) entry whose first objective is script.
    std::unique_ptr<GameObjectives> Entry(int type, const ObjectiveScript& script)
    {
        Objectives* objectives[GameObjectives::kSlots] = {nullptr, nullptr, nullptr};
        objectives[0] = type == 1 ? static_cast<Objectives*>(new ObjectiveTournament(script))
                                  : static_cast<Objectives*>(new ObjectiveMission(script));
        const MissionScript place{1, 0, type, 0};
        return std::unique_ptr<GameObjectives>(new GameObjectives(place, new MaxMin{10, 20}, nullptr, objectives,
                                                                  new MissionReward(0, 0, nullptr, 0, nullptr)));
    }

    std::wstring Sentence(int lang, int type, int kind, int count)
    {
        m_object.game->Use(lang);
        return GSGame::GetObjectiveText(Entry(type, ObjectiveScript{kind, count, kSpecies, 0, 0, 0, 0, 10}).get())
            .c_str();
    }

    test_support::TempFolder m_folder;
    test_support::GameObject m_object{m_folder.path("Documents")};
};

TEST_F(ObjectiveTextsTest, SentencesByTypeKindCountAndLanguage)
{
    const std::wstring head = Id(729) + L" ";
    const std::wstring name = Id(Fish::FishSpecies[kSpecies].nameId);
    const std::wstring plural = Id(Fish::FishSpecies[kSpecies].nameId + 29);
    struct Case
    {
        int type, kind, count;
        std::wstring general, japanese;
    };
    const Case cases[] = {
        // Ordinary missions: a count of 0 takes the singular name but the plural count strings.
        {0, 0, 1, Id(835) + L" 1 " + name, L"1" + Id(835) + name},
        {0, 0, 0, Id(835) + L" 0 " + name, L"0" + Id(835) + name},
        {0, 0, 3, Id(835) + L" 3 " + plural, L"3" + Id(835) + plural},
        {0, 1, 1, Id(831) + L" " + name, Id(831) + name},
        {0, 1, 0, Id(832) + L" " + name, Id(832) + name},
        {0, 2, -1, Id(829) + L" " + name, Id(829) + name},
        {0, 4, 2, Id(830) + L" " + name, Id(830) + name},
        {0, 6, 2, Id(833) + L" " + name, name + Id(833)},
        {0, 7, 4, Id(835) + L" 4 " + Id(864), L"4" + Id(835) + Id(864)},
        {0, 8, 4, L"", L""},
        // Tournaments: kind 1 says nothing more.
        {1, 0, 1, Id(834) + L" " + name, name + Id(834)},
        {1, 1, 1, L"", L""},
        {1, 4, 1, Id(831) + L" " + name, Id(831) + name},
        {1, 3, 2, Id(830) + L" " + name, Id(830) + name},
        {1, 5, 2, Id(835) + L" " + plural, plural + Id(863)},
    };
    for (const Case& c : cases)
    {
        for (int lang : {EN, FR, KO, SC})
            EXPECT_EQ(Sentence(lang, c.type, c.kind, c.count), head + c.general)
                << "type " << c.type << " kind " << c.kind << " count " << c.count << " language " << lang;
        EXPECT_EQ(Sentence(JA, c.type, c.kind, c.count), head + c.japanese)
            << "type " << c.type << " kind " << c.kind << " count " << c.count;
    }
    EXPECT_EQ(std::wstring(GSGame::GetObjectiveText(nullptr).c_str()), head);
}

// units(1)'s own conversion, rounded to one decimal.
std::wstring UnitsOneDecimal(const char* from, const char* to)
{
    const std::string command = std::string("units -t '") + from + "' '" + to + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return L"";
    double value = 0;
    const int read = std::fscanf(pipe, "%lf", &value);
    pclose(pipe);
    if (read != 1)
        return L"";
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", value);
    return std::wstring(text, text + std::string(text).size());
}

TEST_F(ObjectiveTextsTest, RangesInTheLanguagesUnitsAndNumberForm)
{
    struct Case
    {
        int lang;
        float minLength, maxLength, minWeight, maxWeight;
        std::wstring size, weight;
    };
    const std::wstring inches = L" " + Id(363);
    const std::wstring pounds = L" " + Id(822);
    std::wstring frenchCm = UnitsOneDecimal("10.5 inch", "cm");
    ASSERT_EQ(frenchCm, L"26.7") << "units is needed (scripts/install-deps.sh)";
    frenchCm[2] = L',';
    const Case cases[] = {
        {EN, 0, 0, 0, 0, L"", L""},
        {EN, -1, -3, 0, -2, L"", L""},
        {EN, 12, 0, 0, 5, L"12" + inches, L"5" + pounds},
        {EN, 0, 12.5f, 2, 4.5f, L"12.5" + inches, L"2 - 4.5" + pounds},
        {FR, 10.5f, 0, 0, 5, frenchCm + inches, L"2,3" + pounds},
        {FR, 10, 20, 0, 0, L"25,4 - 50,8" + inches, L""},
        {JA, 10.5f, 0, 0, 0, L"26.7" + inches, L""},
        // 999, where the missions want no bound, limits nothing.
        {EN, 0, 999, 16, 999, L"", L"16" + pounds},
        {EN, 20, 1500, 0, 999, L"20" + inches, L""},
    };
    for (const Case& c : cases)
    {
        m_object.game->Use(c.lang);
        const ObjectiveScript script{0, 1, kSpecies, c.minLength, c.maxLength, c.minWeight, c.maxWeight, 10};
        const ObjectiveMission objective(script);
        EXPECT_EQ(std::wstring(GSGame::GetSizeText(&objective).c_str()), c.size) << c.lang << " " << c.minLength;
        EXPECT_EQ(std::wstring(GSGame::GetWeightText(&objective).c_str()), c.weight) << c.lang << " " << c.maxWeight;
    }
    EXPECT_TRUE(GSGame::GetSizeText(nullptr).empty());
}
} // namespace
