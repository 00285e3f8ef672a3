// The result screen's pages in the launched game: which pages an event shows and in what order,
// one page per release, the failure question's answers, the ranking table and the competitors'
// names.
#include "game/mission_result/MissionResultRun.h"

#include "Missions/MissionReward.h"
#include "Missions/Objectives.h"
#include "Menus/GSPDA.h"
#include "Progress/Livewell.h"
#include "Actors/Fish.h"
#include "GlobalServices.h"

#include <algorithm>
#include <set>

namespace
{
using mission_result_test::MissionResultRun;

class MissionResultPagesTest : public MissionResultRun
{
protected:
    //! A reward of the money, with a spot and a rod when asked.
    static MissionReward Reward(int money, bool spot, bool item)
    {
        const ItemsStruct rod{1, 2};
        const PlaceSpot place{0, 1};
        return MissionReward(money, item ? 1 : 0, &rod, spot ? 1 : 0, &place);
    }

    int Confirms() const
    {
        return static_cast<int>(std::count(m_game->m_soundCalls.begin(), m_game->m_soundCalls.end(), "PlaySound 37"));
    }
};

TEST_F(MissionResultPagesTest, EachEventShowsItsPagesOnePerRelease)
{
    struct Case
    {
        const char* name;
        bool success;
        bool reportFirst;
        bool endedByItself;
        int money;
        bool spot;
        bool item;
        std::vector<int> pages;
    };
    // The reward's one page is the first of spot, tackle and money it has; none for an empty one.
    const Case cases[] = {
        {"won mission, money only", true, true, false, 150, false, false, {2, 3, 4, 8}},
        {"won mission with tackle", true, true, false, 150, false, true, {2, 3, 6, 8}},
        {"won mission with a spot", true, true, false, 150, true, true, {2, 3, 5, 8}},
        {"won mission with an empty reward", true, true, false, 0, false, false, {2, 3, 8}},
        {"won tournament without spot or tackle", true, false, true, 150, false, false, {0, 1, 3, 4, 8}},
        {"won tournament with tackle", true, false, true, 150, false, true, {0, 1, 3, 6, 8}},
        {"won tournament with a spot", true, false, true, 150, true, false, {0, 1, 3, 5, 8}},
        {"won tournament finished early", true, false, false, 150, false, false, {1, 3, 4, 8}},
        {"won tournament with an empty reward", true, false, false, 0, false, false, {1, 3, 8}},
        {"lost event", false, false, true, 0, false, false, {0, 1, 3, 7}},
        {"lost event finished early", false, false, false, 0, false, false, {1, 3, 7}},
    };
    LaunchInto(0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Accept(c.reportFirst ? kMoneyMission : kTournament);
        MissionReward reward = Reward(c.money, c.spot, c.item);
        GSMissionFinished* screen = Show(c.success, c.reportFirst, c.success ? &reward : nullptr, c.endedByItself);
        ASSERT_NE(screen, nullptr);
        std::vector<int> pages{screen->m_phase};
        for (size_t i = 1; i < c.pages.size(); ++i)
        {
            // No release, no page change; a release, exactly one.
            Frame();
            ASSERT_EQ(screen->m_phase, pages.back());
            const int confirms = Confirms();
            Release();
            ASSERT_EQ(m_game->Stack().back(), "GSMissionFinished");
            pages.push_back(screen->m_phase);
            EXPECT_EQ(Confirms(), confirms + 1);
        }
        EXPECT_EQ(pages, c.pages);
        if (c.success)
        {
            // Leaving runs in the next update: the event is cleared and play comes back.
            Frame();
            EXPECT_EQ(m_game->Stack().back(), "GSGame");
            EXPECT_EQ(ProgressData::GetInstance()->m_currentMission[0], -1);
            EXPECT_EQ(ProgressData::GetInstance()->m_missionActive, 0);
            continue;
        }
        // The question ignores releases outside its buttons and shows only them.
        EXPECT_TRUE(Shown(screen->m_yesButton));
        EXPECT_TRUE(Shown(screen->m_noButton));
        Release(5, 5);
        Release(5, 300);
        EXPECT_EQ(screen->m_phase, GSMissionFinished::PHASE_QUESTION);
        screen->m_noButton->m_clicked = true;
        Frame();
        EXPECT_EQ(m_game->Stack().back(), "GSGame");
    }
}

// Yes opens the PDA over play for another try: the mission stays current, its catch is let go.
// No gives the mission back to its mail.
TEST_F(MissionResultPagesTest, TheFailureQuestionsAnswers)
{
    LaunchInto(0, 0);
    ProgressData* progress = ProgressData::GetInstance();
    Livewell* livewell = Livewell::GetInstance();
    for (const bool yes : {true, false})
    {
        SCOPED_TRACE(yes ? "yes" : "no");
        GameObjectives* entry = Accept(kTournament);
        Fish fish;
        fish.m_info = &Fish::FishSpecies[5];
        fish.m_weight = 2.0f;
        fish.m_length = 10.0f;
        livewell->StoreFishStats(&fish, false);
        ASSERT_EQ(livewell->GetFishCount(false), 1);
        entry->setMissionDone(true);
        GSMissionFinished* screen = Show(false, false, nullptr, false);
        Release();
        Release();
        ASSERT_EQ(screen->m_phase, GSMissionFinished::PHASE_QUESTION);
        (yes ? screen->m_yesButton : screen->m_noButton)->m_clicked = true;
        Frame();
        EXPECT_EQ(m_game->Stack(),
                  yes ? (std::vector<std::string>{"GSGame", "GSPDA"}) : (std::vector<std::string>{"GSGame"}));
        EXPECT_EQ(livewell->GetFishCount(false), 0) << "the mission list is emptied";
        EXPECT_EQ(progress->m_currentMission[0], yes ? kTournament : -1);
        EXPECT_EQ(entry->getMissionDone(), yes) << "no gives the entry back";
        if (yes)
        {
            m_game->PopState();
            ASSERT_EQ(m_game->Stack().back(), "GSGame");
        }
    }
}

// The player's row sits at the player's rank; a tie with a competitor ranks below it.
TEST_F(MissionResultPagesTest, TheRankingTablePlacesThePlayer)
{
    LaunchInto(0, 0);
    ProgressData* progress = ProgressData::GetInstance();
    GameObjectives* entry = Accept(kTournament);
    ASSERT_NE(entry, nullptr);
    const float competitors[] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    progress->m_competitors.clear();
    for (float value : competitors)
        progress->m_competitors.push_back(value);
    progress->m_name[0] = 'A';
    progress->m_name[1] = 'l';
    progress->m_name[2] = 0;
    progress->m_nameLength = 2;
    struct Case
    {
        float value;
        int row;
    };
    // Above all, the top value itself (a tie), between two, equal to the lowest, below all.
    const Case cases[] = {{10, 0}, {9, 1}, {6.5f, 3}, {1, 9}, {0, 9}};
    GSMissionFinished* screen = Show(true, false, nullptr, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        entry->GetObjective(0)->m_value = c.value;
        const std::vector<GSMissionFinished::RankingRow> rows = screen->RankingTable(m_game);
        ASSERT_EQ(rows.size(), 10u);
        int k = 0;
        for (int row = 0; row < 10; ++row)
        {
            EXPECT_EQ(rows[row].player, row == c.row) << row;
            if (row == c.row)
            {
                EXPECT_EQ(rows[row].name, irr::core::stringw(L"Al"));
                EXPECT_EQ(rows[row].result, irr::core::stringw(static_cast<int>(c.value)));
                continue;
            }
            // The competitors in their order around the player, each with its own name.
            EXPECT_EQ(rows[row].name, m_game->GetString(screen->m_competitorNameIds[k])) << row;
            EXPECT_EQ(rows[row].result, irr::core::stringw(static_cast<int>(competitors[k]))) << row;
            ++k;
        }
    }
}

TEST_F(MissionResultPagesTest, ResultsAreWrittenByTheObjectivesKind)
{
    LaunchInto(0, 0);
    struct Case
    {
        int kind;
        float value;
        const wchar_t* text;
    };
    const std::wstring pounds(m_game->GetString(362).c_str());
    const std::wstring inches(m_game->GetString(363).c_str());
    const Case cases[] = {{5, 3.9f, L"3"}, {6, 12.2f, L"12"}, {2, 4.26f, L"4.3"}, {1, 7.0f, L"7.0"}};
    for (const Case& c : cases)
        EXPECT_EQ(GSMissionFinished::ResultText(c.kind, c.value), irr::core::stringw(c.text)) << c.kind;
    // Lengths and weights carry their unit; a whole value drops its ".0".
    EXPECT_EQ(std::wstring(GSMissionFinished::ResultText(3, 12.5f).c_str()), L"12.5 " + inches);
    EXPECT_EQ(std::wstring(GSMissionFinished::ResultText(0, 3.0f).c_str()), L"3 " + pounds);
    EXPECT_EQ(std::wstring(GSMissionFinished::ResultText(4, 3.0f).c_str()), L"3 " + pounds);
}

TEST_F(MissionResultPagesTest, CompetitorNamesAreAPermutationDrawnFromTheSeed)
{
    std::set<std::vector<int>> orders;
    for (int seed : {1, 1, 2, 3, 4})
    {
        setRand(seed);
        GSMissionFinished screen(false, false, nullptr, true);
        std::vector<int> ids(screen.m_competitorNameIds, screen.m_competitorNameIds + GSMissionFinished::kCompetitors);
        std::vector<int> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{717, 718, 719, 720, 721, 722, 723, 724, 725}));
        orders.insert(ids);
    }
    EXPECT_EQ(orders.size(), 4u) << "the same seed gives the same order, the others other orders";
}
} // namespace
