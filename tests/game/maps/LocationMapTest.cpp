// The location map in the launched game, over the world map: turning to the neighbouring locations
// by arrow and swipe, choosing spots, going and the one tip.
#include "GameStates/GSLoad.h"
#include "Menus/GSLocationMap.h"
#include "Menus/GSWorldMap.h"
#include "Tutorial/TutorialMenuTip.h"

#include "support/MenuRun.h"

namespace
{
using test_support::MenuGame;

class LocationMapTest : public test_support::MenuRun
{
protected:
    //! The world map, then the location map of location pushed over it.
    MenuGame& Enter(int location, bool tutorialComplete = true)
    {
        Launch();
        ProgressData::GetInstance()->SetTutorialComplete(true);
        MenuGame& game = LoadTo(GS_WORLD_MAP, "GSWorldMap");
        ProgressData::GetInstance()->SetTutorialComplete(tutorialComplete);
        game.PushState(new GSLocationMap(location));
        Frame();
        game.calls.clear();
        return game;
    }

    GSLocationMap* Map() { return dynamic_cast<GSLocationMap*>(m_game->Top()); }

    void TapButton(HUD::Button* button)
    {
        const irr::core::position2di centre = button->m_rect.getCenter();
        Tap(centre.X, centre.Y);
        Frame();
    }

    //! A slow drag of finger 0 by dx points along y = 30, then its release and a few frames.
    void Drag(int dx)
    {
        const int x = dx > 0 ? 100 : 380;
        Down(x, 30);
        Frame();
        const int steps = 40;
        for (int i = 1; i <= steps; ++i)
        {
            Move(x + dx * i / steps, 30);
            Frame();
        }
        Up();
        Frame(3);
    }
};

TEST_F(LocationMapTest, ASwipeTurnsThePageOnlyPastItsThreshold)
{
    Enter(2);
    struct Case
    {
        int dx;
        int location;
    };
    // Dragging right turns to the previous location.
    const Case cases[] = {{120, 2}, {-120, 2}, {121, 1}, {-121, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("drag " + std::to_string(c.dx));
        Drag(c.dx);
        EXPECT_EQ(c.location, Map()->m_location);
        FramesUntil([this] { return Map()->m_pagePosition == GSLocationMap::kPageRest; }, 60);
    }
}

TEST_F(LocationMapTest, ArrowsAndSwipesWrapRoundAndSelectSpotZero)
{
    MenuGame& game = Enter(4);
    ProgressData::GetInstance()->m_lastLocationMapSpot = 2;
    Map()->m_selectedSpot = Map()->m_pendingSpot = 2;
    TapButton(Map()->m_nextButton);
    EXPECT_EQ(0, Map()->m_location);
    EXPECT_EQ(-1, Map()->m_selectedSpot) << "chosen again in the next update";
    Frame();
    EXPECT_EQ(0, Map()->m_selectedSpot);
    EXPECT_TRUE(test_support::WaterMapShown(0));
    EXPECT_FALSE(test_support::WaterMapShown(4));
    // The arrow's click and the turn.
    EXPECT_EQ(2, game.Count("PlaySound 36"));

    TapButton(Map()->m_previousButton);
    EXPECT_EQ(4, Map()->m_location);
    Drag(-121);
    EXPECT_EQ(0, Map()->m_location);
    FramesUntil([this] { return Map()->m_pagePosition == GSLocationMap::kPageRest; }, 60);
    Drag(121);
    EXPECT_EQ(4, Map()->m_location);
    Frame();
    EXPECT_EQ(0, Map()->m_selectedSpot);
}

TEST_F(LocationMapTest, ALockedSpotCanBeChosenButNotEntered)
{
    // Spot 1 of location 0 is locked in a new progress.
    MenuGame& game = Enter(0);
    ASSERT_TRUE(ProgressData::GetInstance()->IsZoneLocked(0, 1));
    TapButton(Map()->m_spotButtons[1]);
    EXPECT_EQ(1, Map()->m_pendingSpot);
    EXPECT_EQ(1, game.Count("PlaySound 38"));
    FramesUntil([this] { return Map()->m_selectedSpot == 1; }, 30);
    EXPECT_EQ(1, Map()->m_selectedSpot);

    FramesUntil([this] { return Map()->m_goButton->m_enabled; }, 30);
    TapButton(Map()->m_goButton);
    TapButton(Map()->m_spotButtons[1]);
    Frame(30);
    EXPECT_FALSE(Map()->m_going);
    EXPECT_TRUE(OnTop("GSLocationMap"));
}

TEST_F(LocationMapTest, ASpotThenGoStartsTheTripToThatSpot)
{
    MenuGame& game = Enter(1);
    ProgressData::GetInstance()->UnlockSpot(1, 2);
    TapButton(Map()->m_spotButtons[2]);
    FramesUntil([this] { return Map()->m_selectedSpot == 2; }, 30);
    FramesUntil([this] { return Map()->m_goButton->m_enabled; }, 30);
    TapButton(Map()->m_goButton);
    ASSERT_TRUE(Map()->m_going);
    for (HUD::Button* button : Map()->m_spotButtons)
        EXPECT_FALSE(button->m_enabled);
    FramesUntil([this] { return !OnTop("GSLocationMap"); }, 40);
    ASSERT_EQ((std::vector<std::string>{"GSLoad"}), game.Stack());
    EXPECT_EQ(1, dynamic_cast<GSLoad*>(game.Top())->m_location);
    EXPECT_EQ(2, dynamic_cast<GSLoad*>(game.Top())->m_spot);
    EXPECT_EQ(2, ProgressData::GetInstance()->m_lastLocationMapSpot);
}

// A click whose press and release come in one frame shows the map only its release: on another
// spot it chooses that spot, locked or not, and never starts the trip to the spot chosen before; a
// second one on an open spot goes there.
TEST_F(LocationMapTest, AQuickClickOnAnotherSpotChoosesItAndASecondGoesThere)
{
    MenuGame& game = Enter(0);
    ASSERT_EQ(0, Map()->m_selectedSpot);
    ASSERT_TRUE(ProgressData::GetInstance()->IsZoneLocked(0, 1));
    ProgressData::GetInstance()->UnlockSpot(0, 2);
    for (int spot : {1, 2})
    {
        const irr::core::position2di centre = Map()->m_spotButtons[spot]->m_rect.getCenter();
        QuickTap(centre.X, centre.Y);
        Frame(3);
        ASSERT_TRUE(OnTop("GSLocationMap")) << spot;
        ASSERT_FALSE(Map()->m_going) << spot;
        EXPECT_EQ(spot, Map()->m_pendingSpot);
        FramesUntil([this, spot] { return Map()->m_selectedSpot == spot; }, 30);
        EXPECT_EQ(spot, Map()->m_selectedSpot);
    }
    EXPECT_EQ(1, game.Count("PlaySound 38"));

    const irr::core::position2di centre = Map()->m_spotButtons[2]->m_rect.getCenter();
    QuickTap(centre.X, centre.Y);
    Frame();
    ASSERT_TRUE(Map()->m_going);
    FramesUntil([this] { return !OnTop("GSLocationMap"); }, 40);
    ASSERT_EQ((std::vector<std::string>{"GSLoad"}), game.Stack());
    EXPECT_EQ(2, dynamic_cast<GSLoad*>(game.Top())->m_spot);
}

// A second tap whose finger drifted moves the page a little; the page settles while going and the
// trip still starts.
TEST_F(LocationMapTest, ADriftingSecondTapStillStartsTheTrip)
{
    MenuGame& game = Enter(0);
    const irr::core::position2di spot = Map()->m_spotButtons[0]->m_rect.getCenter();
    Down(spot.X, spot.Y);
    Frame();
    Move(spot.X + 3, spot.Y);
    Frame();
    Up();
    Frame(2);
    ASSERT_TRUE(Map()->m_going);
    EXPECT_NE(GSLocationMap::kPageRest, Map()->m_pagePosition);
    FramesUntil([this] { return !OnTop("GSLocationMap"); }, 60);
    ASSERT_EQ((std::vector<std::string>{"GSLoad"}), game.Stack());
    EXPECT_EQ(0, dynamic_cast<GSLoad*>(game.Top())->m_location);
}

// Opened over a loaded trip (the world map pushed from play), going to the trip's own spot just
// returns to it; another spot loads.
TEST_F(LocationMapTest, WithATripLoadedItsOwnSpotReturnsAndAnotherLoads)
{
    struct Case
    {
        int playLocation;
        int playSpot;
        std::vector<std::string> stack;
    };
    const Case cases[] = {{1, 0, {"GSMainMenu", "GSWorldMap"}}, {2, 0, {"GSLoad"}}, {1, 1, {"GSLoad"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("trip at " + std::to_string(c.playLocation) + ", " + std::to_string(c.playSpot));
        MenuGame& game = Enter(1);
        GSGame* play = new GSGame();
        CSingletonFast<GSGame>::s_instance = play;
        play->m_location = c.playLocation;
        play->m_spot = c.playSpot;
        TapButton(Map()->m_goButton);
        FramesUntil([this] { return !OnTop("GSLocationMap"); }, 40);
        EXPECT_EQ(c.stack, game.Stack());
        Restart();
    }
}

TEST_F(LocationMapTest, TheTipGoesWithOneReleaseThatReachesNothingElse)
{
    MenuGame& game = Enter(3, false);
    ASSERT_TRUE(Map()->m_tutorialActive);
    ASSERT_NE(nullptr, Map()->m_tutorialTip);
    ASSERT_NE(nullptr, Map()->m_tutorialTip->m_textBox);
    EXPECT_EQ(244, Map()->m_tutorialTip->m_textBox->m_stringId);
    TapButton(Map()->m_nextButton);
    EXPECT_EQ(1, Map()->m_tutorialStep);
    EXPECT_EQ(3, Map()->m_location);
    EXPECT_EQ(1, game.Count("PlaySound 36"));
    Frame(5);
    EXPECT_EQ(1, Map()->m_tutorialStep);
}

TEST_F(LocationMapTest, BackFadesOutAndReturnsToTheWorldMap)
{
    MenuGame& game = Enter(2);
    ProgressData::GetInstance()->m_lastLocationMapSpot = 0;
    TapButton(Map()->m_backButton);
    FramesUntil([this] { return !OnTop("GSLocationMap"); }, 40);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap"}), game.Stack());
    EXPECT_TRUE(MenuServices::m_isFading);
    for (int l = 0; l < GSLocationMap::kLocations; ++l)
        EXPECT_FALSE(test_support::WaterMapShown(l)) << l;
    FramesUntil([] { return !MenuServices::m_isFading; }, 40);
    EXPECT_EQ(0, MenuServices::m_fadeTimer);
}

} // namespace
