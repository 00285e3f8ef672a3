// The underwater tap cheats: the four eight-tap sequences, what resets them, and the first release
// after entering.
#include "HudFixture.h"

#include <string>

namespace
{
using namespace hud_test;

class PlayCheatTest : public HudTest
{
protected:
    // Calls HudTest::SetUp before the skip so the fixture is built either way, then zeroes all
    // four counters so that every sequence is armed from its first tap.
    void SetUp() override
    {
        HudTest::SetUp();
#ifndef ANGLECREST_TAP_CHEATS
        GTEST_SKIP() << "this build has no tap cheats";
#endif
        play->ResetCheats();
        // ResetCheats alone leaves three counters at -1 (see the last test), which would make the
        // first tap of those sequences only start them.
        play->m_cheatTapsAttract = play->m_cheatTapsSafeLine = play->m_cheatTapsTapFishing = play->m_cheatTapsWin = 0;
    }

    //! 'U' taps the upper region of the right edge, 'L' the lower one.
    void Tap(char region)
    {
        // x 440 lies inside the 380 to 480 band; y 50 falls in the upper region (0 to 100) and y
        // 270 in the lower one (220 to 320), as the bounds test checks.
        Release(440, region == 'U' ? 50 : 270);
        play->UpdateCheats();
        // Dropping the touch after the update lets the next tap come in as a new release.
        ReleaseTouch();
    }
    void Taps(const std::string& taps)
    {
        for (char region : taps)
            Tap(region);
    }
    // Same order as the vector literals below: attract, safe line, tap fishing, win.
    std::vector<int> Counters() const
    {
        return {play->m_cheatTapsAttract, play->m_cheatTapsSafeLine, play->m_cheatTapsTapFishing, play->m_cheatTapsWin};
    }
};

TEST_F(PlayCheatTest, EachSequenceTogglesWithItsMessage)
{
    struct Case
    {
        const char* taps;
        // A pointer to member lets one loop check whichever flag a sequence toggles.
        bool GSGame::*toggle;
        int message;
    };
    const Case cases[] = {{"UUUULLLL", &GSGame::m_cheatAttract, 1},
                          {"ULULULUL", &GSGame::m_safeLine, 0},
                          {"LLUULLUU", &GSGame::m_cheatTapFishing, 2},
                          {"UULLLLUU", &GSGame::m_instantWin, 3}};
    for (const Case& c : cases)
    {
        // Two passes per sequence: the first turns the cheat on, the second turns it off again.
        for (bool expected : {true, false})
        {
            play->m_cheatMessageTime = 0;
            Taps(std::string(c.taps).substr(0, 7));
            EXPECT_EQ(play->*c.toggle, !expected) << c.taps << ": not before the eighth tap";
            Tap(c.taps[7]);
            EXPECT_EQ(play->m_cheatMessage, c.message) << c.taps;
            EXPECT_EQ(play->m_cheatMessageTime, 5000) << c.taps;
            // Message 3 sets m_instantWin instead of toggling a flag, so it gets only the first
            // pass.
            if (c.message == 3)
            {
                // The instant win only asks; the play state's next update completes the mission.
                EXPECT_TRUE(play->m_instantWin);
                play->m_instantWin = false;
                break;
            }
            EXPECT_EQ(play->*c.toggle, expected) << c.taps;
            for (int i = 0; i < 4; ++i)
                Tap('L'), Tap('U'), Tap('U');
            // Zeroing again makes the second pass start its sequence from the first tap, whatever
            // the taps above left behind.
            play->m_cheatTapsAttract = play->m_cheatTapsSafeLine = play->m_cheatTapsTapFishing = play->m_cheatTapsWin =
                0;
        }
    }
}

TEST_F(PlayCheatTest, AReleaseAwayFromTheRegionsResetsEveryCounter)
{
    struct Case
    {
        int x, y;
        bool resets;
    };
    // Left of the edge, or at the edge between the regions; the regions' own bounds count.
    const Case cases[] = {{379, 50, true},   {379, 270, true}, {440, 101, true},  {440, 219, true}, {481, 50, true},
                          {380, 100, false}, {480, 0, false},  {380, 220, false}, {480, 320, false}};
    for (const Case& c : cases)
    {
        play->m_cheatTapsAttract = play->m_cheatTapsSafeLine = play->m_cheatTapsTapFishing = play->m_cheatTapsWin = 0;
        // After "UU" the attract counter, for example, stands at 2, so a counter that is not reset
        // shows up in the EXPECT_NE branch.
        Taps("UU");
        Release(c.x, c.y);
        play->UpdateCheats();
        ReleaseTouch();
        if (c.resets)
            EXPECT_EQ(Counters(), (std::vector<int>{0, 0, 0, 0})) << c.x << ", " << c.y;
        else
            EXPECT_NE(Counters(), (std::vector<int>{0, 0, 0, 0})) << c.x << ", " << c.y;
    }
}

TEST_F(PlayCheatTest, TheFirstReleaseAfterEnteringOnlyStartsThreeCounters)
{
    play->m_cheatTapsSafeLine = 0;
    play->ResetCheats();
    // With the safe-line counter at 0, ResetCheats gives {-1, 0, -1, -1}.
    EXPECT_EQ(Counters(), (std::vector<int>{-1, 0, -1, -1}));
    Tap('U');
    // The one release moves the three counters at -1 to 0, and the safe line counter, whose
    // sequence starts with U, goes from 0 to 1.
    EXPECT_EQ(Counters(), (std::vector<int>{0, 1, 0, 0}));
    // A held finger is no tap.
    CControlManager::GetInstance()->OnTouchDown(440, 50, &m_finger);
    // Without a release, UpdateCheats leaves every counter as it was.
    play->UpdateCheats();
    EXPECT_EQ(Counters(), (std::vector<int>{0, 1, 0, 0}));
}
} // namespace
