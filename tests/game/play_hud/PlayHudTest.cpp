// The play HUD: the underwater panel's texts by language, the mission panel's progress and clock,
// the unbreakable-line cheat's clearing of the angler's flags, and the cheat message.
#include "HudFixture.h"

#include "Missions/GameObjectives.h"
#include "Missions/MissionReward.h"
#include "Missions/Objectives.h"

namespace
{
using hud_test::Drawn;
using hud_test::HudTest;
using hud_test::Id;
using namespace hud_test;

const int kTopLeft = 0;
const int kCentreX = 0x10;
const int kCentred = 0x14;

class PlayHudTest : public HudTest
{
protected:
    //! Makes the running mission of location 1: type 0 or 1, with its first objective.
    Objectives* Running(int type, const ObjectiveScript& script)
    {
        GameObjectives*& slot = progress->m_objectives[1][0];
        delete slot;
        Objectives* objectives[GameObjectives::kSlots] = {nullptr, nullptr, nullptr};
        objectives[0] = type == 1 ? static_cast<Objectives*>(new ObjectiveTournament(script))
                                  : static_cast<Objectives*>(new ObjectiveMission(script));
        const MissionScript place{1, 0, type, 0};
        slot = new GameObjectives(place, new MaxMin{10, 20}, nullptr, objectives,
                                  new MissionReward(0, 0, nullptr, 0, nullptr));
        progress->m_currentMission[1] = 0;
        progress->m_missionActive = 1;
        play->m_location = 1;
        return objectives[0];
    }

    void Draw()
    {
        drawn.clear();
        play->RenderHUD(game);
    }
};

TEST_F(PlayHudTest, TheUnderwaterPanelByLanguage)
{
    GSGame::m_underWater = true;
    line->m_points[FishingLine::kLure].Y = -350.9f;
    player->m_lineTipDistance = 1000;
    struct Case
    {
        int lang;
        std::wstring depth, distance;
        int labelX, distanceX, captionX;
    };
    // 3.5 m deep and 10 m away: feet in English, metres elsewhere, ".0" dropped, a decimal comma in
    // French, German, Spanish and Italian (Korean, which groups thousands with a comma, keeps the point).
    // The LURE caption is centred under the lure's icon (the fixture's tackle sprite has no frames,
    // so the icon measures 0 and the caption stands at the icon's corner).
    const Case cases[] = {{EN, L"11.5", L"32.8", 145, 189, 325}, {FR, L"3,5", L"10", 128, 172, 325},
                          {DE, L"3,5", L"10", 133, 177, 325},    {ES, L"3,5", L"10", 139, 183, 325},
                          {IT, L"3,5", L"10", 133, 177, 325},    {JA, L"3.5", L"10", 145, 193, 335},
                          {KO, L"3.5", L"10", 145, 193, 335},    {SC, L"3.5", L"10", 145, 193, 335}};
    for (const Case& c : cases)
    {
        game->Use(c.lang);
        Draw();
        const std::vector<Drawn> expected = {{0, Id(600), 85, 15, kTopLeft, 200},
                                             {0, c.depth + L" " + Id(601), 85, 30, kTopLeft, 200},
                                             {0, Id(598), c.labelX, 15, kTopLeft, 200},
                                             {0, Id(599), c.labelX, 30, kTopLeft, 200},
                                             {9, c.distance + L" " + Id(601), c.distanceX, 15, kTopLeft, 200},
                                             {0, Id(526), c.captionX, 5, kCentreX, 200}};
        ASSERT_EQ(drawn.size(), expected.size()) << c.lang;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const Drawn& d = drawn[i];
            const Drawn& e = expected[i];
            EXPECT_TRUE(d.font == e.font && d.text == e.text && d.x == e.x && d.y == e.y && d.anchor == e.anchor &&
                        d.alpha == e.alpha)
                << "language " << c.lang << " element " << i;
        }
    }
}

TEST_F(PlayHudTest, TheMissionPanelShowsProgressOrTheClock)
{
    GSGame::m_underWater = true;
    ObjectiveScript script{0, 5, 2, 0, 0, 0, 0, 63};
    Objectives* objective = Running(0, script);
    objective->m_value = 2.7f;
    Draw();
    const Drawn* count = Find(L"2/5");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->font, 3);
    // Below the underwater plate.
    EXPECT_EQ(count->x, 360);
    EXPECT_EQ(count->y, 70);

    struct Case
    {
        int elapsed;
        const wchar_t* clock;
    };
    // 63 minutes: minutes go past 59.
    for (const Case& c : {Case{55000, L"62:05"}, Case{3600000, L"03:00"}, Case{3600001, L"02:59"}})
    {
        Running(1, script)->m_elapsed = c.elapsed;
        Draw();
        const Drawn* clock = Find(c.clock);
        ASSERT_NE(clock, nullptr) << c.elapsed;
        EXPECT_EQ(clock->font, 4);
        EXPECT_EQ(clock->x, 360);
        EXPECT_EQ(clock->y, 73);
    }

    // No panel without a running mission, nor for another mission type.
    progress->m_missionActive = 0;
    Draw();
    EXPECT_EQ(drawn.size(), 6u);
    Running(2, script);
    Draw();
    EXPECT_EQ(drawn.size(), 6u);
}

TEST_F(PlayHudTest, TheMissionNoticesGoalStandsCentredOnItsPanel)
{
    ObjectiveScript script{0, 5, 2, 0, 0, 0, 0, 63};
    Running(0, script);
    play->m_missionDeckRect = irr::core::rect<int>(132, 273, 332, 308);
    drawn.clear();
    play->RenderMissionDeck();
    // The goal is the one page of font 3 centred at its top; the panel spans x 2 to 322, clear of
    // the mission count's tab at the right.
    const Drawn* goal = nullptr;
    for (const Drawn& d : drawn)
        if (d.font == 3 && d.anchor == 20)
            goal = &d;
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->x, 162);
    EXPECT_EQ(goal->y, 141);
}

TEST_F(PlayHudTest, TheUnbreakableLineClearsTheAnglersFlagsUnderWaterOnly)
{
    play->m_safeLine = true;
    for (bool under : {false, true})
    {
        GSGame::m_underWater = under;
        player->m_fishEscaped = true;
        player->m_lineBroken = true;
        Draw();
        EXPECT_EQ(player->m_fishEscaped, !under);
        EXPECT_EQ(player->m_lineBroken, !under);
    }
}

TEST_F(PlayHudTest, TheCheatMessageCountsDownPerDrawnFrameOnBothSides)
{
    struct Case
    {
        int message;
        bool on;
        const wchar_t* text;
    };
    const Case cases[] = {{0, true, L"Line Unbreakable Cheat Activated"},
                          {0, false, L"Line Unbreakable Cheat Deactivated"},
                          {1, true, L"Super Easy Cheat Activated"},
                          {1, false, L"Super Easy Cheat Deactivated"},
                          {2, true, L"Tap fishing cheat Activated"},
                          {2, false, L"Tap fishing Cheat Deactivated"},
                          {3, false, L"Instant win"},
                          {9, true, L""}};
    for (const Case& c : cases)
    {
        play->m_safeLine = play->m_cheatAttract = play->m_cheatTapFishing = c.on;
        play->m_cheatMessage = c.message;
        play->m_cheatMessageTime = 5000;
        Draw();
        ASSERT_EQ(drawn.size(), 1u) << "above water only the message";
        EXPECT_EQ(drawn[0].text, c.text);
        EXPECT_EQ(drawn[0].font, 0);
        EXPECT_EQ(drawn[0].x, 240);
        EXPECT_EQ(drawn[0].y, 120);
        EXPECT_EQ(drawn[0].anchor, kCentred);
        EXPECT_EQ(play->m_cheatMessageTime, 4970);
    }
    // It runs out after 167 drawn frames, whatever their length.
    play->m_cheatMessageTime = 5000;
    int frames = 0;
    for (; frames < 200; ++frames)
    {
        Draw();
        if (drawn.empty())
            break;
    }
    EXPECT_EQ(frames, 167);
}

TEST_F(PlayHudTest, WithTheWidgetsHiddenNothingIsDrawnAndTheMessageWaits)
{
    GSGame::m_underWater = true;
    Running(0, ObjectiveScript{0, 5, 2, 0, 0, 0, 0, 63});
    play->m_showHudWidgets = false;
    play->m_cheatMessage = 1;
    play->m_cheatMessageTime = 5000;
    Draw();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(play->m_cheatMessageTime, 5000);
}

TEST_F(PlayHudTest, ClockTexts)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {65000, L"01:05"}, {3725000, L"62:05"}, {0, L"00:00"}, {59999, L"00:59"}, {6000000, L"100:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(GSGame::ClockText(c.first).c_str()), c.second) << c.first;
}
} // namespace
