// Turning the diary's pages, the leaderboard in and out, the achievements list's arrows and thumb,
// the ways the diary is opened, and the diary over a fishing trip.
#include "BookRun.h"

#include "GameStates/GSGame.h"
#include "Menus/GSOnlineLeaderBoard.h"
#include "Menus/MenuDrawing.h"

#include "host/Record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace book_test
{
namespace
{
using Stack = std::vector<std::string>;
// The state stack, bottom first, while the diary is open from the menus; kToLeaderboard is the
// same stack with the leaderboard pushed on top, so comparing against one or the other tells which
// screen is active.
const Stack kToDiary = {"GSMainMenu", "GSWorldMap", "GSFishingDiary"};
const Stack kToLeaderboard = {"GSMainMenu", "GSWorldMap", "GSFishingDiary", "GSOnlineLeaderBoard"};

// Each test opens the screens itself through Open or LaunchTo; tests that need a fresh game inside
// a loop call Restart.
class DiaryFlow : public BookRun
{
protected:
    // Launches through the menus straight to the diary, then runs one frame so that its buttons
    // are placed and its texts are drawn before the test reads them.
    GSFishingDiary& Open()
    {
        LaunchTo(GS_FISHING_DIARY, "GSFishingDiary");
        Frame();
        return *Diary();
    }
    // Null whenever the top state is not the leaderboard, which is why LeaderboardRelease asserts
    // before indexing its buttons.
    GSOnlineLeaderBoard* Leaderboard() { return dynamic_cast<GSOnlineLeaderBoard*>(m_game->Top()); }
    //! The leaderboard's button released, then one frame.
    void LeaderboardRelease(int button)
    {
        ASSERT_NE(nullptr, Leaderboard());
        Release(Leaderboard()->m_buttons[button]);
    }
    // The thumb's top at scroll position 0 is y 80 plus the height of frame 63 of sprite 110, as
    // the up-arrow test checks; ThumbTop reads where the thumb button currently is.
    int ColumnTop() { return 80 + FrameHeight(110, 63); }
    int ThumbTop() { return Diary()->m_thumbButton->m_rect.UpperLeftCorner.Y; }
    // Visible and enabled together: a button that is drawn but locked counts as not shown.
    static bool Shown(const HUD::Button* b) { return b->m_visible && b->m_enabled; }
};

// The previous button moves from x 175 on the first page to x 5 on page 3, and the scroll controls
// appear only on the achievements page.
TEST_F(DiaryFlow, ThreeNextsOpenTheLeaderboardWhosePreviousReturnsToTheAchievementsAtTheTop)
{
    GSFishingDiary& diary = Open();
    EXPECT_EQ("1/4", TextAt(diary.m_drawnTexts, GSFishingDiary::kCounterRight, GSFishingDiary::kCounterMiddle));
    EXPECT_EQ(175, diary.m_previousButton->m_rect.UpperLeftCorner.X);
    EXPECT_FALSE(Shown(diary.m_scrollUpButton) || Shown(diary.m_thumbButton));
    Release(diary.m_nextButton);
    Release(diary.m_nextButton);
    EXPECT_EQ("3/4", TextAt(diary.m_drawnTexts, GSFishingDiary::kCounterRight, GSFishingDiary::kCounterMiddle));
    EXPECT_EQ(5, diary.m_previousButton->m_rect.UpperLeftCorner.X);
    // A nonzero scroll position set by hand, so the return from the leaderboard can be seen
    // resetting it to 0.
    diary.m_scrollPosition = 7;
    Release(diary.m_nextButton);
    EXPECT_EQ(kToLeaderboard, m_game->Stack()) << "pushed in the update that reached page 3";
    // While the leaderboard is on top, every diary button is both hidden and disabled.
    for (const HUD::Button* b : {diary.m_backButton, diary.m_previousButton, diary.m_nextButton, diary.m_scrollUpButton,
                                 diary.m_scrollDownButton, diary.m_thumbButton})
        EXPECT_FALSE(b->m_visible || b->m_enabled);

    LeaderboardRelease(GSOnlineLeaderBoard::BUTTON_DIARY_LEFT);
    ASSERT_EQ(kToDiary, m_game->Stack());
    EXPECT_EQ(GSFishingDiary::PAGE_ACHIEVEMENTS, diary.m_page);
    EXPECT_EQ(0, diary.m_scrollPosition);
    // ColumnTop minus frame 63's height leaves 80, so the thumb sits at 80 plus frame 61's height
    // once the list is back at the top.
    EXPECT_EQ(ColumnTop() - FrameHeight(110, 63) + FrameHeight(110, 61), ThumbTop());
    for (const HUD::Button* b : {diary.m_backButton, diary.m_previousButton, diary.m_nextButton, diary.m_scrollUpButton,
                                 diary.m_scrollDownButton, diary.m_thumbButton})
        EXPECT_TRUE(Shown(b));
    EXPECT_EQ("3/4", TextAt(diary.m_drawnTexts, GSFishingDiary::kCounterRight, GSFishingDiary::kCounterMiddle));
}

TEST_F(DiaryFlow, PreviousOnTheFirstPageOpensTheLeaderboardWhoseNextReturnsToIt)
{
    GSFishingDiary& diary = Open();
    Release(diary.m_previousButton);
    EXPECT_EQ(kToLeaderboard, m_game->Stack());
    LeaderboardRelease(GSOnlineLeaderBoard::BUTTON_DIARY_RIGHT);
    ASSERT_EQ(kToDiary, m_game->Stack());
    EXPECT_EQ(GSFishingDiary::PAGE_RECORDS, diary.m_page);
    EXPECT_EQ(175, diary.m_previousButton->m_rect.UpperLeftCorner.X);
    EXPECT_FALSE(Shown(diary.m_scrollUpButton));
    EXPECT_EQ("1/4", TextAt(diary.m_drawnTexts, GSFishingDiary::kCounterRight, GSFishingDiary::kCounterMiddle));
    // Pages wrap both ways.
    Release(diary.m_nextButton);
    Release(diary.m_previousButton);
    EXPECT_EQ(GSFishingDiary::PAGE_RECORDS, diary.m_page);
}

// Fifteen steps down reach the list's last position; each one moves the thumb to ColumnTop + step
// / 15 × travel, truncated. With a travel of 90, step 1 gives ColumnTop + 6 and step 15 gives
// ColumnTop + 90.
TEST_F(DiaryFlow, TheListArrowsStopAtItsEnds)
{
    GSFishingDiary& diary = Open();
    Release(diary.m_nextButton);
    Release(diary.m_nextButton);
    const int travel = 200 - FrameHeight(110, 63) - FrameHeight(110, 45);
    for (int step = 1; step <= 15; ++step)
    {
        // Displaced before each step so the check below shows that every scroll move puts the
        // description back at 135.
        diary.m_descriptionX[1] = 200.0f;
        Release(diary.m_scrollDownButton);
        ASSERT_EQ(step, diary.m_scrollPosition);
        EXPECT_EQ(static_cast<int>(static_cast<float>(ColumnTop()) +
                                   static_cast<float>(step) * 0.06666667f * static_cast<float>(travel)),
                  ThumbTop());
        // Put back, then moved by at most one step in the frame's drawing.
        EXPECT_NEAR(135.0f, diary.m_descriptionX[1], 0.81f) << "a move puts the descriptions back";
    }
    // At position 15 another press moves neither the list nor the thumb, and the frame still
    // clears the clicked flag Release set.
    const int bottom = ThumbTop();
    diary.m_descriptionX[1] = 200.0f;
    Release(diary.m_scrollDownButton);
    EXPECT_EQ(15, diary.m_scrollPosition);
    EXPECT_EQ(bottom, ThumbTop());
    EXPECT_FALSE(diary.m_scrollDownButton->m_clicked);
    EXPECT_NEAR(200.0f, diary.m_descriptionX[1], 0.81f) << "nothing moved";

    // Position and thumb placed at the top by hand; the up arrow then changes neither.
    diary.m_scrollPosition = 0;
    MenuDrawing::MoveButton(diary.m_thumbButton, GSFishingDiary::kColumnX, ColumnTop());
    Release(diary.m_scrollUpButton);
    EXPECT_EQ(0, diary.m_scrollPosition);
    EXPECT_EQ(ColumnTop(), ThumbTop());
    EXPECT_FALSE(diary.m_scrollUpButton->m_clicked);
}

// A drag from the column's top, one pixel per frame, must pass through every position 0 to 15 in
// order with none skipped; the 16 ticks of sound 45 are one per position, the first included.
TEST_F(DiaryFlow, DraggingTheThumbDownStepsThroughEveryPositionWithOneTickEach)
{
    GSFishingDiary& diary = Open();
    Release(diary.m_nextButton);
    Release(diary.m_nextButton);
    m_game->calls.clear();
    std::vector<int> positions;
    const int x = GSFishingDiary::kColumnX + 2;
    Down(x, ColumnTop());
    // The column's last pixel row is also the down arrow's first: the drag stops above it.
    for (int y = ColumnTop(); y < GSFishingDiary::kColumnBottom; ++y)
    {
        Move(x, y);
        Frame();
        // The thumb's top never passes kColumnBottom minus frame 45's height.
        ASSERT_LE(ThumbTop(), GSFishingDiary::kColumnBottom - FrameHeight(110, 45)) << "clamped";
        if (positions.empty() || positions.back() != diary.m_scrollPosition)
            positions.push_back(diary.m_scrollPosition);
    }
    Up();
    Frame();
    std::vector<int> expected;
    for (int p = 0; p <= 15; ++p)
        expected.push_back(p);
    EXPECT_EQ(expected, positions);
    EXPECT_EQ(16, m_game->Count("PlaySound 45"));
}

TEST_F(DiaryFlow, ATouchOutsideTheColumnMovesNothing)
{
    GSFishingDiary& diary = Open();
    Release(diary.m_nextButton);
    Release(diary.m_nextButton);
    const int start = ThumbTop();
    m_game->calls.clear();
    // The column's width is that of frame 63; the touches lie one pixel outside its left and right
    // sides.
    const int right = GSFishingDiary::kColumnX + FrameWidth(110, 63);
    const struct
    {
        int x;
        int y;
    } touches[] = {{GSFishingDiary::kColumnX - 1, 200}, {right + 1, 200}, {GSFishingDiary::kColumnX - 1, 150}};
    for (const auto& t : touches)
    {
        SCOPED_TRACE(std::to_string(t.x) + ", " + std::to_string(t.y));
        Down(t.x, t.y);
        Frame();
        Up();
        Frame();
        EXPECT_EQ(start, ThumbTop());
        EXPECT_EQ(0, diary.m_scrollPosition);
    }
    EXPECT_EQ(0, m_game->Count("PlaySound 45"));
    // The edges themselves belong to the column.
    Down(right, 200);
    Frame();
    // A touch on the right edge moves the thumb to y 200, clamped at its lowest top when 200 lies
    // below it.
    EXPECT_EQ(200 > GSFishingDiary::kColumnBottom - FrameHeight(110, 45)
                  ? GSFishingDiary::kColumnBottom - FrameHeight(110, 45)
                  : 200,
              ThumbTop());
    Up();
    Frame();
}

// A thumb as tall as the column or taller leaves the thumb no way to travel: the list stays at the
// top instead of dividing by the travel.
TEST_F(DiaryFlow, AColumnWithoutRoomForTheThumbKeepsTheListAtTheTop)
{
    for (int travel : {0, -10})
    {
        SCOPED_TRACE("travel " + std::to_string(travel));
        GSFishingDiary& diary = Open();
        ASprite* interface = m_game->GetLoadedSprite(110);
        // Frame 45's height is chosen so that 200 minus the heights of frames 63 and 45 equals the
        // travel under test.
        interface->m_frames[45].rect.height =
            static_cast<decltype(interface->m_frames[45].rect.height)>(200 - FrameHeight(110, 63) - travel);
        Release(diary.m_nextButton);
        Release(diary.m_nextButton);
        m_game->calls.clear();
        const int x = GSFishingDiary::kColumnX + 2;
        // Below the up arrow's hit area, whose release would tick too.
        for (int y : {150, 200, GSFishingDiary::kColumnBottom - 1})
        {
            Down(x, y);
            Frame();
            EXPECT_EQ(0, diary.m_scrollPosition) << y;
            Up();
            Frame();
        }
        EXPECT_EQ(1, m_game->Count("PlaySound 45")) << "the first touch only";
        // A fresh game for the next travel, since the sprite frame was changed in place.
        Restart();
    }
}

TEST_F(DiaryFlow, TheLoadingTargetsAndTheLeaderboardEntry)
{
    LaunchTo(GS_FISHING_DIARY, "GSFishingDiary");
    Frame();
    EXPECT_EQ(kToDiary, m_game->Stack());
    EXPECT_EQ(GSFishingDiary::PAGE_RECORDS, Diary()->m_page);
    // Loading the leaderboard target puts it above the diary, giving the same stack as three
    // nexts.
    LoadTo(GS_ONLINE_LEADERBOARD, "GSOnlineLeaderBoard");
    EXPECT_EQ(kToLeaderboard, m_game->Stack());

    // The leaderboard entry opens the diary on page 3, once.
    m_game->OnEnterLeaderBoard();
    // The entry takes some frames to reach the leaderboard; at most 20 are run.
    for (int frame = 0; frame < 20 && !OnTop("GSOnlineLeaderBoard"); ++frame)
        Frame();
    EXPECT_EQ(kToLeaderboard, m_game->Stack());
    LeaderboardRelease(GSOnlineLeaderBoard::BUTTON_DIARY_RIGHT);
    EXPECT_EQ(GSFishingDiary::PAGE_RECORDS, Diary()->m_page);
    Release(Diary()->m_backButton);
    EXPECT_EQ((Stack{"GSMainMenu", "GSWorldMap"}), m_game->Stack());
    // Back pops the diary and the singleton pointer is null afterwards; loading the target again
    // makes a new diary on the records page.
    EXPECT_EQ(nullptr, Diary()) << "popped and deleted";
    LoadTo(GS_FISHING_DIARY, "GSFishingDiary");
    Frame();
    EXPECT_EQ(kToDiary, m_game->Stack());
    EXPECT_EQ(GSFishingDiary::PAGE_RECORDS, Diary()->m_page);
}

// The diary pushed over a trip hides the pause button and plays music 16; ExpectBackInPlay checks
// that back unpauses and turns the idle timer off.
TEST_F(DiaryFlow, OverAFishingTripThePauseButtonHidesAndBackResumesPlay)
{
    Launch();
    GSGame* play = StartTrip();
    m_game->PushState(CSingleton<GSFishingDiary>::GetInstance());
    Frame();
    EXPECT_FALSE(play->m_pauseButton->m_visible);
    EXPECT_GE(m_game->Count("PlayMusic 16"), 1);
    Release(Diary()->m_backButton);
    ExpectBackInPlay(play);
}

// From the front end, back pops the diary and leaves the paused flag and the idle timer as they
// were.
TEST_F(DiaryFlow, InTheFrontEndBackOnlyPops)
{
    Open();
    m_game->m_paused = true;
    host::Record::setIdleTimerDisabled(false);
    Release(Diary()->m_backButton);
    EXPECT_EQ((Stack{"GSMainMenu", "GSWorldMap"}), m_game->Stack());
    EXPECT_TRUE(m_game->m_paused);
    EXPECT_FALSE(host::Record::idleTimerDisabled());
}
} // namespace
} // namespace book_test
