// The mission deck notice: its time-out with the ready voice, the open button's touch area, and a
// notice without a mission.
#include "HudFixture.h"

#include "GlobalServices.h"
#include "HUD/HUD.h"
#include "Menus/GSPDA.h"

namespace
{
using namespace hud_test;

// Each test starts with the notice showing: a virtual clock 1000 ms in, the open button's touch
// area set to (132, 273)–(332, 308), a HUD singleton for the PDA's buttons, and an empty call log.
class MissionDeckTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        clock.reset(new test_support::VirtualClock());
        clock->advance(1000);
        play->m_missionDeckRect = irr::core::rect<int>(132, 273, 332, 308);
        // The PDA puts its buttons on the HUD.
        CSingletonFast<HUD>::s_instance = new HUD();
        Show();
    }
    void TearDown() override
    {
        // States are popped before the HUD is deleted, because a PDA left open by a test has put
        // its buttons on that HUD.
        while (!game->Stack().empty())
            game->PopState();
        delete CSingletonFast<HUD>::s_instance;
        CSingletonFast<HUD>::s_instance = nullptr;
        clock.reset();
        HudTest::TearDown();
    }
    void Show()
    {
        play->m_paintMissionDeck = true;
        play->m_missionDeckStart = GetCurrentTimeMiliseconds();
        // Clearing the call log here means a test sees only the sounds queued after the notice was
        // shown.
        game->calls.clear();
    }

    std::unique_ptr<test_support::VirtualClock> clock;
};

TEST_F(MissionDeckTest, TheNoticeGoesAfterFiveSecondsWithTheReadyVoice)
{
    // The time-out is strict: 5000 ms after the start the notice stays, 5001 ms hides it and
    // queues sound 85 a single time, and later updates queue nothing more.
    clock->advance(5000);
    play->UpdateMissionDeck(game);
    EXPECT_TRUE(play->m_paintMissionDeck) << "at exactly 5000 ms it is still shown";
    EXPECT_TRUE(game->calls.empty());
    clock->advance(1);
    play->UpdateMissionDeck(game);
    EXPECT_FALSE(play->m_paintMissionDeck);
    EXPECT_EQ(game->calls, std::vector<std::string>{"QueueSound 85 0"});
    play->UpdateMissionDeck(game);
    EXPECT_EQ(game->calls.size(), 1u) << "once";
}

TEST_F(MissionDeckTest, AReleaseOnTheOpenButtonOpensThePda)
{
    struct Case
    {
        int x, y;
        bool opens;
    };
    // Both corners of the area open the PDA, so its edges are inclusive; one pixel past any edge
    // does not.
    const Case cases[] = {{132, 273, true},  {332, 308, true},  {232, 290, true}, {131, 290, false},
                          {333, 290, false}, {232, 272, false}, {232, 309, false}};
    for (const Case& c : cases)
    {
        // Opening hides the notice, so each case shows it again before tapping.
        Show();
        Release(c.x, c.y);
        play->UpdateMissionDeck(game);
        // Lifting the finger here keeps one case's release from reaching the next case.
        ReleaseTouch();
        EXPECT_EQ(play->m_paintMissionDeck, !c.opens) << c.x << ", " << c.y;
        EXPECT_EQ(m_object.States<GSPDA>().size(), c.opens ? 1u : 0u) << c.x << ", " << c.y;
        // (The PDA marks its own sounds after.)
        if (c.opens)
            EXPECT_EQ(game->calls.front(), "QueueSound 44 0");
        else
            EXPECT_TRUE(game->calls.empty());
        // The PDA is popped so that the next case's count of PDA states starts at zero.
        if (c.opens)
            game->PopState();
    }
    // A finger resting on the button is no release.
    Show();
    // Touch down with no touch up.
    CControlManager::GetInstance()->OnTouchDown(232, 290, &m_finger);
    play->UpdateMissionDeck(game);
    EXPECT_TRUE(play->m_paintMissionDeck);
}

TEST_F(MissionDeckTest, WithoutAMissionNothingIsDrawnYetItTimesOut)
{
    progress->m_missionActive = 1;
    progress->m_currentMission[play->m_location] = -1;
    play->RenderMissionDeck();
    EXPECT_TRUE(drawn.empty());
    // 5001 ms after the start the notice still times out, although no mission was drawn.
    clock->advance(5001);
    play->UpdateMissionDeck(game);
    EXPECT_FALSE(play->m_paintMissionDeck);
}
} // namespace
