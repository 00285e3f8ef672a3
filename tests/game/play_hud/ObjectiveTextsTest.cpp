// The objective sentence (the mail's goal after its label) and the size and weight ranges, with the
// language's units and number form; built with no play state at all.
#include "HudFixture.h"

#include "Actors/Fish.h"
#include "Missions/GameObjectives.h"
#include "Missions/MissionObjectiveText.h"
#include "Missions/MissionReward.h"
#include "Missions/Objectives.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{
using namespace hud_test;

const int kSpecies = 3;

// The texts are built from static calls while no GSGame singleton exists, a condition that SetUp
// asserts. Every string id from 0 to 899 reads "[id]", so an expected text shows which ids it
// uses.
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
        // Only the first of the three slots holds an objective; the others stay null.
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

TEST_F(ObjectiveTextsTest, TheGoalIsTheMailsAfterItsLabel)
{
    // Every sentence starts with string 729 and a space, and a null entry yields that head alone.
    const std::wstring head = Id(729) + L" ";
    // In these templates '#' takes the count and '@' takes the species' plural name, string nameId
    // + 29. For example, kind 0 with count 3 gives "Catch 3 [plural]", while kinds 8 and 7 have no
    // goal.
    m_object.game->SetString(835, L"Catch # @");
    m_object.game->SetString(830, L"@: most");
    const std::wstring plural = Id(Fish::FishSpecies[kSpecies].nameId + 29);
    struct Case
    {
        int type, kind, count;
        std::wstring goal;
    };
    const Case cases[] = {
        {0, 0, 3, L"Catch 3 " + plural},
        {0, 8, 3, L""},
        {1, 5, 2, plural + L": most"},
        {1, 7, 2, L""},
    };
    // English and Japanese expect the same sentence, and Goal on its own returns the sentence
    // without the head.
    for (const Case& c : cases)
        for (int lang : {EN, JA})
        {
            EXPECT_EQ(Sentence(lang, c.type, c.kind, c.count), head + c.goal)
                << "type " << c.type << " kind " << c.kind << " language " << lang;
            const ObjectiveScript script{c.kind, c.count, kSpecies, 0, 0, 0, 0, 10};
            const ObjectiveMission objective(script);
            EXPECT_EQ(std::wstring(MissionObjectiveText::Goal(c.type != 0, objective).c_str()), c.goal);
        }
    EXPECT_EQ(std::wstring(GSGame::GetObjectiveText(nullptr).c_str()), head);
}

// units(1)'s own conversion, rounded to one decimal.
std::wstring UnitsOneDecimal(const char* from, const char* to)
{
    // With -t, units prints only the converted number. If it cannot be run or read, the result is
    // empty, and the assertion below then fails.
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
    // For example, 10.5 inches is 26.67 cm, which prints as "26.7".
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
    // French writes the decimal point as a comma, so "26.7" becomes "26,7".
    frenchCm[2] = L',';
    // Zero or negative bounds show nothing, one bound shows a single number, and two bounds show
    // "min - max". French converts to centimetres (10 inches → 25,4) and to kilograms (5 pounds →
    // 2,3) with a comma; Japanese converts to centimetres with a point. The unit labels stay
    // strings 363 and 822.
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
    // A null objective gives an empty size text.
    EXPECT_TRUE(GSGame::GetSizeText(nullptr).empty());
}
} // namespace
