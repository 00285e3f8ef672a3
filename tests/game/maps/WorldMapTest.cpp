// The world map in the launched game, over the main menu: the remembered location, the selection
// and its name panel, the spoken line, the question box and the tips, and the way into a location.
#include "Actors/CPlayer.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "Menus/GSLocationMap.h"
#include "Menus/GSWorldMap.h"
#include "Levels/CLevel.h"
#include "Tutorial/TutorialMenuTip.h"
#include "Progress/Livewell.h"

#include "support/MenuRun.h"

namespace
{
using test_support::MenuGame;

class WorldMapTest : public test_support::MenuRun
{
protected:
    //! Launches with a progress the setup may change, then opens the world map.
    template <class Setup> MenuGame& Enter(Setup setup)
    {
        Launch();
        setup(*ProgressData::GetInstance());
        return LoadTo(GS_WORLD_MAP, "GSWorldMap");
    }
    MenuGame& Enter()
    {
        return Enter([](ProgressData& progress) { progress.SetTutorialComplete(true); });
    }

    GSWorldMap* Map() { return dynamic_cast<GSWorldMap*>(m_game->Top()); }
    //! A press on the location's button, seen by one round of the selection.
    void Press(MenuGame& game, int location)
    {
        LocationButton(location)->m_pressed = true;
        Map()->UpdateButtonsLogic(&game);
    }
    HUD::Button* LocationButton(int location) { return Map()->m_menuButtons[GSWorldMap::kMenuButtons + location]; }

    void TapButton(HUD::Button* button)
    {
        const irr::core::position2di centre = button->m_rect.getCenter();
        Tap(centre.X, centre.Y);
        // The map acts on a click in the update after the one that saw it.
        Frame();
    }
};

TEST_F(WorldMapTest, ANewProgressShowsLocationOneAndLeavingKeepsTheShownLocation)
{
    MenuGame& game = Enter();
    EXPECT_EQ(1, Map()->m_selectedLocation);
    EXPECT_EQ(1, Map()->m_shownLocation);
    EXPECT_EQ(25, LocationButton(1)->m_frame);
    EXPECT_TRUE(test_support::WaterMapShown(5));

    TapButton(LocationButton(3));
    EXPECT_EQ(3, Map()->m_selectedLocation);
    EXPECT_EQ(15, LocationButton(1)->m_frame);
    FramesUntil([this] { return Map()->m_shownLocation == 3; }, 40);
    EXPECT_EQ(3, Map()->m_shownLocation);

    TapButton(Map()->m_backButton);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu"}), game.Stack());
    EXPECT_EQ(3, ProgressData::GetInstance()->m_lastWorldMapLocation);
    EXPECT_FALSE(test_support::WaterMapShown(5));
}

// A click whose press and release come in one frame shows the map only its release: on another
// location it chooses that location, and a second one goes there, not to the one chosen before.
TEST_F(WorldMapTest, AQuickClickOnAnotherLocationChoosesItAndASecondGoesThere)
{
    MenuGame& game = Enter();
    ASSERT_EQ(1, Map()->m_selectedLocation);
    const irr::core::position2di centre = LocationButton(3)->m_rect.getCenter();
    QuickTap(centre.X, centre.Y);
    Frame(3);
    ASSERT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap"}), game.Stack());
    ASSERT_FALSE(Map()->m_goPending);
    EXPECT_EQ(3, Map()->m_selectedLocation);

    FramesUntil([this] { return Map()->m_shownLocation == 3; }, 40);
    QuickTap(centre.X, centre.Y);
    Frame();
    ASSERT_TRUE(Map()->m_goPending);
    FramesUntil([this] { return OnTop("GSLocationMap"); }, 100);
    ASSERT_TRUE(OnTop("GSLocationMap"));
    EXPECT_EQ(3, dynamic_cast<GSLocationMap*>(game.Top())->m_location);
}

TEST_F(WorldMapTest, ARememberedFullyLockedLocationShowsItsLockAndGoDoesNothing)
{
    // Location 4 is locked in a new progress.
    MenuGame& game = Enter(
        [](ProgressData& progress)
        {
            progress.SetTutorialComplete(true);
            progress.m_lastWorldMapLocation = 4;
        });
    EXPECT_TRUE(GSWorldMap::IsFullyLocked(4));
    EXPECT_EQ(31, LocationButton(4)->m_frame);
    TapButton(Map()->m_goButton);
    TapButton(LocationButton(4));
    Frame(40);
    EXPECT_FALSE(Map()->m_goPending);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap"}), game.Stack());
    EXPECT_EQ(1, game.Count("PlaySound 38"));
}

// Opened over a loaded trip, the map looks from above and gives the trip's camera back on leaving.
TEST_F(WorldMapTest, LeavingGivesALoadedTripItsCameraBack)
{
    for (bool inPlay : {false, true})
    {
        SCOPED_TRACE(inPlay ? "trip loaded" : "no trip");
        Launch();
        if (inPlay)
            CSingletonFast<GSGame>::s_instance = new GSGame();
        ProgressData::GetInstance()->SetTutorialComplete(true);
        LoadTo(GS_WORLD_MAP, "GSWorldMap");
        irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
        ASSERT_NE(nullptr, camera);
        EXPECT_EQ(irr::core::vector3df(0, 440, 0), camera->getPosition());
        // The camera of the screen below, kept by the map.
        const irr::core::vector3df saved = Map()->m_savedCameraPosition;
        if (inPlay)
        {
            EXPECT_NE(irr::core::vector3df(0, 440, 0), saved);
        }
        TapButton(Map()->m_backButton);
        // Without a trip the main menu's camera follows the background's dummy again.
        ASSERT_NE(nullptr, MenuServices::m_cameraPosition);
        EXPECT_EQ(inPlay ? saved : MenuServices::m_cameraPosition->getAbsolutePosition(), camera->getPosition());
        Restart();
    }
}

// A screen that draws nothing, pushed over the maps to make them resume.
class BlankState : public GameState
{
public:
    BlankState() : GameState("Blank") {}
    void Render(IGame*) override {}
};

// Over a loaded trip the maps hide the angler, the boat's top and the scenery above the water while
// they show (also when a screen above them goes), and the world map shows them again on leaving.
TEST_F(WorldMapTest, OverATripTheMapsHideTheAnglerTheBoatAndTheScenery)
{
    Launch();
    CSingletonFast<GSGame>::s_instance = new GSGame();
    ProgressData::GetInstance()->SetTutorialComplete(true);
    MenuGame& game = LoadTo(GS_WORLD_MAP, "GSWorldMap");
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    CPlayer* angler = new CPlayer();
    CSingletonFast<CPlayer>::s_instance = angler;
    // The angler releases its nodes: each keeps a reference of its own.
    angler->m_anglerNode = scene->addEmptySceneNode();
    angler->m_anglerNode->grab();
    angler->m_boatNode = scene->addEmptySceneNode();
    angler->m_boatNode->grab();
    CLevel::GetInstance()->m_upWaterNode = scene->addEmptySceneNode();
    const std::vector<irr::scene::ISceneNode*> nodes = {angler->m_anglerNode, angler->m_boatNode,
                                                        CLevel::GetInstance()->m_upWaterNode};
    auto shown = [&nodes](bool visible)
    {
        for (irr::scene::ISceneNode* node : nodes)
            if (node->isVisible() != visible)
                return false;
        return true;
    };

    game.PushState(new GSLocationMap(1));
    Frame();
    game.PushState(new BlankState());
    Frame();
    game.PopState();
    Frame();
    ASSERT_TRUE(OnTop("GSLocationMap"));
    EXPECT_TRUE(shown(false)) << "the location map resumed";

    for (irr::scene::ISceneNode* node : nodes)
        node->setVisible(true);
    game.PopState();
    Frame();
    ASSERT_TRUE(OnTop("GSWorldMap"));
    EXPECT_TRUE(shown(false)) << "the world map resumed";

    TapButton(Map()->m_backButton);
    EXPECT_TRUE(shown(true)) << "the world map left";

    CLevel::GetInstance()->m_upWaterNode = nullptr;
    nodes[2]->remove();
    delete angler;
}

// A finger that slid off the selected location leaves its selected frames on it.
TEST_F(WorldMapTest, SlidingOffTheSelectedLocationKeepsItsSelectedFrames)
{
    MenuGame& game = Enter();
    GSWorldMap* map = Map();
    Press(game, 2);
    ASSERT_EQ(2, map->m_selectedLocation);
    EXPECT_EQ(15, LocationButton(2)->m_frame) << "selected by the press, framed by its click or slide";
    LocationButton(2)->m_slidOff = true;
    map->UpdateButtonsLogic(&game);
    EXPECT_EQ(25, LocationButton(2)->m_frame);
    EXPECT_EQ(26, LocationButton(2)->m_pressedFrame);
}

TEST_F(WorldMapTest, ThePanelFadesOutSwitchesAndComesBack)
{
    MenuGame& game = Enter();
    GSWorldMap* map = Map();
    Press(game, 2);
    ASSERT_EQ(2, map->m_selectedLocation);

    std::vector<int> alphas;
    std::vector<int> shown;
    for (int update = 0; update < 25; ++update)
    {
        map->UpdateButtonsLogic(&game);
        alphas.push_back(map->m_panelAlpha);
        shown.push_back(map->m_shownLocation);
    }
    EXPECT_EQ(15, alphas[11]);
    EXPECT_EQ(1, shown[11]);
    EXPECT_EQ(15, alphas[12]);
    EXPECT_EQ(2, shown[12]);
    EXPECT_EQ(255, alphas[24]);
    EXPECT_TRUE(alphas[23] < 255);
    EXPECT_FALSE(map->m_panelFadingIn || map->m_panelFadingOut);
}

TEST_F(WorldMapTest, TheSpokenLinePlaysOnceAfterTwoSecondsUnlessAMissionRunsAndStopsOnLeaving)
{
    MenuGame& game = Enter();
    const unsigned int entered = Map()->m_timeInState;
    FramesUntil([&game] { return game.Count("QueueSound 100") > 0; }, 100);
    const unsigned int at = Map()->m_timeInState - entered;
    EXPECT_GT(at, 2000u);
    EXPECT_LT(at, 2100u);
    Frame(100);
    EXPECT_EQ(1, game.Count("QueueSound 100"));
    TapButton(Map()->m_backButton);
    EXPECT_EQ(1, game.Count("StopSound 100"));

    game.calls.clear();
    ProgressData::GetInstance()->m_missionStarted = 1;
    game.PushState(new GSWorldMap());
    Frame(100);
    EXPECT_EQ(0, game.Count("QueueSound 100"));
}

TEST_F(WorldMapTest, ARunningMissionAsksForThePdaAndNoDropsIt)
{
    MenuGame& game = Enter(
        [](ProgressData& progress)
        {
            progress.SetTutorialComplete(true);
            progress.m_missionStarted = 1;
        });
    GSWorldMap* map = Map();
    EXPECT_TRUE(map->m_yesButton->m_visible && map->m_noButton->m_enabled);
    for (HUD::Button* button : map->m_menuButtons)
        EXPECT_FALSE(button->m_enabled);
    EXPECT_FALSE(map->m_backButton->m_enabled || map->m_goButton->m_enabled);

    for (bool tournament : {false, true})
    {
        ProgressData::GetInstance()->m_acceptedIsTournament = tournament;
        EXPECT_EQ(irr::core::stringw(tournament ? L"Your tournament is waiting. Open your PDA?"
                                                : L"Your mission is waiting. Open your PDA?"),
                  GSWorldMap::MissionQuestion(&game));
    }

    TapButton(map->m_yesButton);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap", "GSPDA"}), game.Stack());
    game.PopState();
    EXPECT_TRUE(map->m_yesButton->m_visible) << "the question comes back while the mission runs";

    Livewell::GetInstance()->m_missionFishes.resize(2);
    TapButton(map->m_noButton);
    EXPECT_FALSE(ProgressData::GetInstance()->m_missionStarted);
    EXPECT_TRUE(Livewell::GetInstance()->m_missionFishes.empty());
    EXPECT_FALSE(map->m_yesButton->m_visible);
    EXPECT_TRUE(map->m_backButton->m_enabled);
}

TEST_F(WorldMapTest, AMissionThatEndedMeanwhileIsOverOnEntry)
{
    MissionMail* mail = new MissionMail{0, 0, 1, -1, 0, 1, 1};
    Enter(
        [mail](ProgressData& progress)
        {
            progress.SetTutorialComplete(true);
            progress.m_mails.push_back(mail);
            progress.m_acceptedMail = 0;
            progress.m_missionStarted = 1;
        });
    EXPECT_FALSE(ProgressData::GetInstance()->m_missionStarted);
    EXPECT_FALSE(Map()->m_yesButton->m_visible);
}

TEST_F(WorldMapTest, NoToTheTutorialOfferCompletesItAndEmptiesTheMissionFish)
{
    Enter([](ProgressData& progress) { progress.SetTutorialComplete(false); });
    GSWorldMap* map = Map();
    EXPECT_TRUE(map->m_yesButton->m_visible && map->m_yesButton->m_enabled);
    EXPECT_FALSE(map->m_goButton->m_enabled);
    Livewell::GetInstance()->m_missionFishes.resize(1);
    TapButton(map->m_noButton);
    EXPECT_FALSE(map->m_yesButton->m_visible);
    EXPECT_TRUE(ProgressData::GetInstance()->IsTutorialComplete());
    EXPECT_TRUE(Livewell::GetInstance()->m_missionFishes.empty());
    EXPECT_FALSE(map->m_tutorialRunning);
    EXPECT_TRUE(map->m_goButton->m_enabled);
}

// Coming back from a screen opened over the map while the tutorial offer is up, only its answers
// respond, as on entry.
TEST_F(WorldMapTest, AfterAScreenAboveOnlyTheAnswersOfTheOfferRespond)
{
    Launch();
    ProgressData::GetInstance()->SetTutorialComplete(false);
    MenuGame& game = LoadTo(GS_FISHING_DIARY, "GSFishingDiary");
    game.PopState();
    ASSERT_TRUE(OnTop("GSWorldMap"));
    GSWorldMap* map = Map();
    EXPECT_TRUE(map->m_yesButton->m_visible && map->m_yesButton->m_enabled);
    EXPECT_TRUE(map->m_noButton->m_visible && map->m_noButton->m_enabled);
    for (HUD::Button* button : map->m_menuButtons)
        EXPECT_FALSE(button->m_enabled);
    EXPECT_FALSE(map->m_backButton->m_enabled || map->m_goButton->m_enabled);
    TapButton(map->m_backButton);
    EXPECT_TRUE(OnTop("GSWorldMap"));
}

TEST_F(WorldMapTest, YesToTheTutorialOfferStepsThroughSixTipsThenLeadsToLocationOne)
{
    MenuGame& game = Enter([](ProgressData& progress) { progress.SetTutorialComplete(false); });
    GSWorldMap* map = Map();
    TapButton(map->m_yesButton);
    EXPECT_FALSE(map->m_yesButton->m_visible);
    ASSERT_TRUE(map->m_tutorialRunning);
    for (int step = 0; step < GSWorldMap::kTips; ++step)
    {
        EXPECT_EQ(step, map->m_tipStep);
        ASSERT_NE(nullptr, map->m_tips[step]);
        // A tap on the PDA button only turns the tip.
        TapButton(map->m_menuButtons[3]);
    }
    EXPECT_EQ(GSWorldMap::kTips, map->m_tipStep);
    EXPECT_EQ(GSWorldMap::kTips, game.Count("PlaySound 36"));
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap"}), game.Stack());

    // Only location 1 is left, blinking every 250 ms: about four changes in a second.
    int changes = 0;
    bool visible = LocationButton(1)->m_visible;
    for (int frame = 0; frame < 30; ++frame)
    {
        Frame();
        for (int i : {0, 2, 3, 4})
            EXPECT_FALSE(LocationButton(i)->m_enabled || LocationButton(i)->m_visible);
        EXPECT_TRUE(LocationButton(1)->m_enabled);
        changes += LocationButton(1)->m_visible != visible ? 1 : 0;
        visible = LocationButton(1)->m_visible;
    }
    EXPECT_LE(3, changes);
    EXPECT_GE(5, changes);
}

TEST_F(WorldMapTest, InGermanEveryTipDrawsItsButtonsLabelInAFontThatFitsTheButton)
{
    // German labels are long ("Ausrüstung"): the buttons draw those in their smaller font, and a
    // tip, which draws the label again over its blinking button, must use the same one.
    Enter([](ProgressData& progress) { progress.SetTutorialComplete(false); });
    m_game->SetLanguage(2);
    GSWorldMap* map = Map();
    TapButton(map->m_yesButton);
    ASSERT_TRUE(map->m_tutorialRunning);
    int pointed = 0;
    for (int step = 0; step < GSWorldMap::kTips; ++step)
    {
        const TutorialMenuTip* tip = map->m_tips[step];
        ASSERT_NE(nullptr, tip);
        if (!tip->m_button)
            continue;
        ++pointed;
        ASSERT_NE(nullptr, tip->m_font) << "tip " << step;
        const irr::core::stringw label = m_game->GetString(tip->m_labelStringId);
        EXPECT_LE(tip->m_font->GetStringLength(label), tip->m_button->m_rect.getWidth())
            << "tip " << step << ": its label runs out of its button";
    }
    EXPECT_EQ(GSWorldMap::kMenuButtons, pointed);
}

TEST_F(WorldMapTest, ASecondTapEntersTheLocationAfterTheDelayAndTheFade)
{
    MenuGame& game = Enter();
    // Location 1 is selected: one tap enters it.
    TapButton(LocationButton(1));
    ASSERT_TRUE(Map()->m_goPending);
    const unsigned int accepted = Map()->m_goTime;
    FramesUntil([this] { return OnTop("GSLocationMap"); }, 100);
    ASSERT_TRUE(OnTop("GSLocationMap"));
    EXPECT_GT(GetCurrentTimeMiliseconds() - accepted, GSWorldMap::kGoDelayMs);
    EXPECT_EQ(1, dynamic_cast<GSLocationMap*>(game.Top())->m_location);
    EXPECT_TRUE(MenuServices::m_isFading);
    EXPECT_LT(254, MenuServices::m_fadeTimer);

    // The location map clears the fade and takes no back meanwhile.
    const irr::core::position2di back = dynamic_cast<GSLocationMap*>(game.Top())->m_backButton->m_rect.getCenter();
    Tap(back.X, back.Y);
    FramesUntil([] { return !MenuServices::m_isFading; }, 40);
    EXPECT_EQ(0, MenuServices::m_fadeTimer);
    Frame(5);
    EXPECT_TRUE(OnTop("GSLocationMap"));
    EXPECT_FALSE(dynamic_cast<GSLocationMap*>(game.Top())->m_leaving);

    // Another location takes two taps.
    game.PopState();
    MenuServices::m_fadeTimer = 0;
    MenuServices::m_isFading = false;
    TapButton(LocationButton(0));
    EXPECT_FALSE(Map()->m_goPending);
    TapButton(LocationButton(0));
    EXPECT_TRUE(Map()->m_goPending);
}

} // namespace
