// The menu loading state in the launched game: what each target releases at entry, how many frames
// it takes, whether it shows a loading screen and which screens it leaves; the progress bar as the
// player sees it; pauses and interruptions; the touches it passes on.
#include "StateRun.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "Vur.h"

#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/GSLoadMenu.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "Actors/Fish.h"
#include "GameStates/GSGame.h"
#include "Menus/MenuServices.h"
#include "Menus/GSFishingDiary.h"
#include "Menus/GSOnlineLeaderBoard.h"
#include "support/StandInCalls.h"
#include "TouchScreen/CControlManager.h"
#include "iphone/AppController.h"

#include "host/Record.h"

#include <string>
#include <vector>

namespace
{
using states_test::kBarBox;
using states_test::kHintBox;
using states_test::RecordingGame;
using states_test::Screen;

const uint32_t kMagenta = 0xff00ff;
// A sprite that only earlier screens use, and the sheet of the hint's font.
const int kOtherSprite = 60;
const int kHintSheet = 36;

bool TextureLoaded(const char* name)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    for (irr::u32 i = 0; i < driver->getTextureCount(); ++i)
        if (driver->getTextureByIndex(i)->getName() == name)
            return true;
    return false;
}

bool AnythingDrawn(const Screen& screen)
{
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (screen.at(x, y) != kMagenta)
                return true;
    return false;
}

class GSLoadMenuTest : public states_test::StateRun
{
protected:
    // What the screens before the loading leave behind.
    void LoadEarlierScreens(RecordingGame& game)
    {
        game.SetSpriteNeeded(kOtherSprite, true);
        game.SetFontNeeded(5, true);
        game.RefreshFonts();
        game.RefreshSprites();
        CVavorivo::s_driver->getTexture("white.png");
        CVavorivo::s_scene->addEmptySceneNode();
        ASSERT_NE(nullptr, game.GetLoadedSprite(kOtherSprite));
    }

    GSLoadMenu* Loading() { return dynamic_cast<GSLoadMenu*>(m_game->GetCurrentState()); }

    int FramesToHandOver(int limit) { return FramesWhileOnStack("GSLoadMenu", limit); }
};

TEST_F(GSLoadMenuTest, EachTargetReleasesBuildsDrawsAndHandsOver)
{
    struct Case
    {
        int target;
        bool releases;
        int frames;
        bool loadingScreen;
        std::vector<std::string> stack;
    };
    const std::vector<std::string> menu{"GSMainMenu"};
    const std::vector<std::string> map{"GSMainMenu", "GSWorldMap"};
    const std::vector<std::string> diary{"GSMainMenu", "GSWorldMap", "GSFishingDiary"};
    const std::vector<std::string> leaderboard{"GSMainMenu", "GSWorldMap", "GSFishingDiary", "GSOnlineLeaderBoard"};
    const Case cases[] = {
        {-1, false, 2, false, menu},         {2, true, 12, false, menu},     {4, true, 12, true, menu},
        {5, false, 2, false, {"GSKivra"}},   {6, true, 2, false, {"GSVur"}}, {11, true, 12, true, map},
        {12, true, 12, false, menu},         {14, true, 12, false, menu},    {16, true, 12, false, diary},
        {19, true, 12, false, menu},         {20, true, 12, false, menu},    {22, false, 12, false, leaderboard},
        {26, false, 11, true, {"GSSplash"}}, {99, false, 2, false, menu}};

    RecordingGame& game = LaunchToSplash();
    // The background is either left from the menus or not built at all.
    for (bool builtBefore : {true, false})
        for (const Case& c : cases)
        {
            // The main menu needs its background: an unknown target without one stops (below).
            if (!builtBefore && (c.target == -1 || c.target == 99))
                continue;
            SCOPED_TRACE("target " + std::to_string(c.target) + (builtBefore ? ", background built before" : ""));
            // A screen that leaves no sounds or sprites behind when it exits.
            game.SetState(new StandInState("GSEarlier"));
            LoadEarlierScreens(game);
            // A background "built before" may be the one the previous case built or only its flag.
            if (!builtBefore && MenuServices::m_init)
                MenuServices::DeInit();
            MenuServices::m_init = MenuServices::m_init || builtBefore;
            game.m_soundCalls.clear();
            host::Record::setIdleTimerDisabled(false);

            game.SetState(new GSLoadMenu(static_cast<GAME_STATES>(c.target)));
            EXPECT_EQ(c.releases, game.GetLoadedSprite(kOtherSprite) == nullptr);
            EXPECT_EQ(c.releases, !game.GetFont(5)->IsNeeded());
            EXPECT_EQ(c.releases, !TextureLoaded("white.png"));
            EXPECT_EQ(c.releases, CVavorivo::s_scene->getRootSceneNode()->getChildren().empty());
            EXPECT_EQ(c.releases ? 1 : 0, game.Count("StopAllSounds"));
            EXPECT_EQ(c.releases ? 1 : 0, game.Count("StopMusic"));
            EXPECT_NE(nullptr, game.GetLoadedSprite(kHintSheet));

            int frames = 0;
            bool drawn = false;
            while (game.OnStack("GSLoadMenu") && frames < 20)
            {
                FillScreen(kMagenta);
                Frame();
                ++frames;
                if (game.OnStack("GSLoadMenu"))
                    drawn = drawn || AnythingDrawn(Capture());
            }
            EXPECT_EQ(c.frames, frames);
            EXPECT_EQ(c.loadingScreen, drawn);
            EXPECT_EQ(c.stack, game.Stack());

            // The background is built by the targets that take the steps and kept by those that
            // neither build nor release it.
            EXPECT_EQ(c.frames > 2 || (builtBefore && !c.releases), MenuServices::m_init);
            if (c.target == 11)
            {
                EXPECT_FALSE(game.m_paused);
                EXPECT_TRUE(host::Record::idleTimerDisabled());
            }
            if (c.target == 16)
            {
                EXPECT_EQ(static_cast<IState<IGame>*>(CSingleton<GSFishingDiary>::s_instance), game.GetCurrentState());
            }
            // The client and the catalogue the launch states opened are closed again, without a
            // frame of the game, so that the next case's frames are the game's.
            if (game.GetKivra())
            {
                game.GetKivra()->TerminateGame();
                Frame();
            }
            if (game.GetVur())
            {
                game.GetVur()->setState(VUR_STATE_CLOSING);
                for (int frame = 0; frame < 5 && game.GetVur(); ++frame)
                    Frame();
            }
        }
}

// A target nobody asks for hands over to the main menu without building the background, which the
// main menu requires.
TEST_F(GSLoadMenuTest, UnknownTargetsWithoutABackgroundStopAtTheMainMenu)
{
    for (int target : {-1, 99})
    {
        SCOPED_TRACE("target " + std::to_string(target));
        EXPECT_DEATH(
            {
                RecordingGame& game = LaunchToSplash();
                MenuServices::m_init = false;
                game.SetState(new GSLoadMenu(static_cast<GAME_STATES>(target)));
                FramesToHandOver(20);
            },
            "MenuServices::m_init");
    }
}

TEST_F(GSLoadMenuTest, LeaderboardEntryEndsOnTheDiaryItOpened)
{
    RecordingGame& game = LaunchToSplash();
    game.OnEnterLeaderBoard();
    GSFishingDiary* diary = CSingleton<GSFishingDiary>::s_instance;
    ASSERT_NE(nullptr, diary);
    EXPECT_EQ(12, FramesToHandOver(20));
    EXPECT_EQ(static_cast<IState<IGame>*>(diary), game.GetCurrentState());
    EXPECT_EQ(3, diary->m_startPage);
}

TEST_F(GSLoadMenuTest, BarGrowsWithTheStepsAndAPauseFreezesTheStepsButNotTheScreen)
{
    RecordingGame& game = LaunchToSplash();
    const Screen picture = BundlePicture("loading_0.png");
    game.SetState(new GSLoadMenu(GS_SPLASH));
    GSLoadMenu* loading = Loading();
    ASSERT_NE(nullptr, loading);
    game.m_paused = true;

    const int widths[] = {43, 87, 130, 174, 218, 261, 305, 349, 392, 436, 480, 480};
    for (int step = 0; step <= 11; ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        loading->m_step = step;
        Frame();
        ASSERT_EQ(loading, game.GetCurrentState()) << "paused: no hand-over";
        EXPECT_EQ(step, loading->m_step) << "paused: no step";
        const Screen screen = Capture();
        EXPECT_EQ(0, DifferencesOutside(screen, picture, {kHintBox, kBarBox}));
        int width = 0;
        while (width < 480 && screen.at(width, 288) != picture.at(width, 288))
            ++width;
        EXPECT_EQ(widths[step], width);
        // One piece, 11 rows high.
        EXPECT_EQ(11 * width, DifferencesInside(screen, picture, {0, 283, width, 294}));
        EXPECT_EQ(0, DifferencesInside(screen, picture, {width, 283, 480, 294}));
    }

    game.m_paused = false;
    Frame();
    EXPECT_EQ((std::vector<std::string>{"GSSplash"}), game.Stack());
}

TEST_F(GSLoadMenuTest, InterruptionHoldsTheStepsUntilTheGameResumes)
{
    RecordingGame& game = LaunchToSplash();
    StandInCalls().clear();
    game.SetState(new GSLoadMenu(GS_MAIN_MENU));
    for (int i = 0; i < 4; ++i)
        Frame();
    GSLoadMenu* loading = Loading();
    ASSERT_NE(nullptr, loading);
    const int step = loading->m_step;
    EXPECT_EQ(4, step);

    AppController::applicationWillResignActive();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(game.m_paused);
    EXPECT_EQ(step, loading->m_step);

    // The game resumes a second after the application is active again.
    AppController::applicationDidBecomeActive();
    int frames = 0;
    while (game.m_paused && frames < 100)
    {
        EXPECT_EQ(step, loading->m_step);
        Frame();
        ++frames;
    }
    EXPECT_FALSE(game.m_paused);
    EXPECT_EQ(step, loading->m_step);
    EXPECT_EQ(12 - step, FramesToHandOver(20));
    // Every step ran once: the background is built and its eight fish were made once.
    EXPECT_TRUE(MenuServices::m_init);
    for (int i = 0; i < MenuServices::kFishCount; ++i)
    {
        ASSERT_NE(nullptr, MenuServices::m_fishes[i]) << i;
        EXPECT_EQ(MenuServices::m_fishesAreas[i], MenuServices::m_fishes[i]->m_area) << i;
    }
}

TEST_F(GSLoadMenuTest, TheFirstTwoFingersDoNotReachTheNextScreen)
{
    RecordingGame& game = LaunchToSplash();
    CControlManager* input = CControlManager::GetInstance();
    int handles[3];
    for (int& handle : handles)
        input->OnTouchDown(100, 100, &handle);
    game.SetState(new GSLoadMenu(GS_KIVRA));
    int late = 0;
    input->OnTouchDown(200, 200, &late);
    EXPECT_EQ(3u, input->GetTouches().size()) << "no touch is taken while loading";
    EXPECT_EQ(2, FramesToHandOver(5));
    EXPECT_TRUE(input->IsActive());
    ASSERT_EQ(1u, input->GetTouches().size());
    EXPECT_EQ(2, input->GetTouches()[0]->m_id);
}
TEST_F(GSLoadMenuTest, LeavingWithAPlayStatePresentReleasesTheFirstPictureAndTheHintFont)
{
    RecordingGame& game = LaunchToSplash();
    ASSERT_NE(nullptr, game.GetLoadedSprite(112));
    CSingletonFast<GSGame>::s_instance = new GSGame();
    // A target that picks no picture of its own.
    game.SetState(new GSLoadMenu(GS_KIVRA));
    EXPECT_EQ(2, FramesToHandOver(5));
    EXPECT_EQ(nullptr, game.GetLoadedSprite(112));
    EXPECT_FALSE(game.GetFont(2)->IsNeeded());
    delete CSingletonFast<GSGame>::s_instance;
}
} // namespace
