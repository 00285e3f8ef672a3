// The game object outside a frame loop: how it reacts to the application becoming inactive and
// active again on each kind of screen, the page swipe, the community client's language and
// leaderboard entry, and what its end saves and deletes.
#include "AnglecrestGame.h"

#include "Packs/CSoundPackDef.h"
#include "Camera/CCameraControl.h"
#include "Corelet/CProfiler.h"
#include "Device.h"
#include "GameStates/GSLoadMenu.h"
#include "Progress/ProgressData.h"
#include "HUD/HUD.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Livewell.h"
#include "Progress/Statistics.h"
#include "GameStates/GSGame.h"
#include "Actors/CPlayer.h"
#include "Menus/GSFishingDiary.h"
#include "Menus/MenuServices.h"
#include "Online/QuorvoManager.h"
#include "support/StandInCalls.h"
#include "TouchScreen/CControlManager.h"

#include "support/TempFolder.h"
#include "host/Folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// A game screen or angler state that logs what happens to it under its name.
template <class Owner> class Recording : public IState<Owner>
{
public:
    // The name is the state's own name; the log belongs to the fixture, which must outlive every
    // state pushed with it.
    Recording(const char* name, Log& log) : IState<Owner>(name), m_log(log) {}
    void OnSuspend(Owner*, unsigned int now) override { note("suspend", now); }
    void OnResume(Owner*, unsigned int now) override { note("resume", now); }
    void OnExit(Owner*) override { m_log.push_back(std::string(this->m_name) + ".exit"); }
    void Render(Owner*) override {}

private:
    // Calls from the game's interruption handling pass the time 0; the state machine's pass the clock.
    void note(const char* what, unsigned int now)
    {
        // A call from the game's interruption handling is logged as "GSGame.suspend 0", and one
        // from the state machine, which passes its clock, as "GSGame.suspend". This is how the
        // cases tell the two paths apart.
        m_log.push_back(std::string(this->m_name) + "." + what + (now == 0 ? " 0" : ""));
    }
    Log& m_log;
};

// A singleton of the game that logs its deletion.
template <class T> class Deleted : public T
{
public:
    Deleted(const char* name, Log& log) : m_name(name), m_log(log) {}
    // Each destructor adds its name to the shared log, so the test reads the order in which the
    // game deleted its singletons.
    ~Deleted() override { m_log.push_back(m_name); }

private:
    const char* m_name;
    Log& m_log;
};

// Each test gets a fresh game, with documents in a temporary folder, so saves written during a
// test land there and are discarded.
class GameClassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Folders::setDocuments(m_folder.path("Documents"));
        Device::s_instance = new Device();
        m_game = new AnglecrestGame();
        // The sound manager is the one pack the interruption handling reaches.
        static CSoundPackDef s_sounds;
        // The pack is static, so the pointer handed to the sound manager stays valid across the
        // repeated SetUp and TearDown calls in one test.
        m_game->CSoundManager::Init(&s_sounds);
    }

    void TearDown() override
    {
        // The game goes first. The play state and angler that play() installed as singletons are
        // deleted next, and the device pointer is reset to null so the next SetUp starts clean.
        delete m_game;
        delete CSingletonFast<GSGame>::s_instance;
        delete CSingletonFast<CPlayer>::s_instance;
        delete Device::s_instance;
        Device::s_instance = nullptr;
        host::Folders::setDocuments("");
    }

    // Play: the play state exists, the angler shows anglerState, the game shows screen.
    void play(const char* screen, const char* anglerState)
    {
        CSingletonFast<GSGame>::s_instance = new GSGame();
        CPlayer* angler = new CPlayer();
        CSingletonFast<CPlayer>::s_instance = angler;
        angler->PushState(new Recording<CPlayer>(anglerState, m_log));
        m_game->PushState(new Recording<IGame>(screen, m_log));
        // Whatever the two pushes logged is dropped, so each case sees only the entries from the
        // interruption and the resume.
        m_log.clear();
    }

    test_support::TempFolder m_folder;
    AnglecrestGame* m_game = nullptr;
    Log m_log;
};

TEST_F(GameClassTest, InterruptionAndResumeDependOnTheScreen)
{
    struct Case
    {
        const char* screen;
        const char* anglerState;
        Log onInterrupt;
        Log onResume;
        const char* topAfterResume;
    };
    const Case cases[] = {
        {"GSPDA", "PSAiming", {}, {}, "GSPDA"},
        {"GSLoadMenu", "PSAiming", {}, {}, "GSLoadMenu"},
        {"GSIGM", "PSAiming", {}, {}, "GSIGM"},
        {"GSGame", "PSDeck", {}, {}, "GSGame"},
        {"GSGame", "PSLivewell", {}, {}, "GSGame"},
        {"GSGame", "PSScene", {"GSGame.suspend 0"}, {}, "GSGame"},
        {"GSGame", "PSAiming", {"GSGame.suspend 0"}, {"GSGame.suspend"}, "GSIGM"}, // the pause menu comes
        {"GSMissionFinished", "PSAiming", {}, {"GSMissionFinished.resume 0"}, "GSMissionFinished"},
        {"GSShowAchievement",
         "PSAiming",
         {"GSShowAchievement.suspend 0"},
         {"GSShowAchievement.resume 0"},
         "GSShowAchievement"},
        {"GSReplayTutorial", "PSDeck", {}, {"GSReplayTutorial.resume 0"}, "GSReplayTutorial"},
        // The play state is suspended, but only the angler's catch screen is resumed.
        {"GSGame", "PSTakeFish", {"GSGame.suspend 0"}, {"PSTakeFish.resume 0"}, "GSGame"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.screen) + " / " + c.anglerState);
        // The game is rebuilt for each case, because an interruption can leave the pause menu
        // pushed on the stack.
        TearDown();
        SetUp();
        play(c.screen, c.anglerState);
        // The mission pause is cleared first, so the check below shows that the interruption
        // itself set it.
        ProgressData::GetInstance()->SetMissionPause(false);

        m_game->OnGameInterrupt();
        EXPECT_EQ(c.onInterrupt, m_log);
        EXPECT_TRUE(m_game->m_paused && m_game->IsInterrupted());
        EXPECT_TRUE(ProgressData::GetInstance()->m_missionPaused);

        m_log.clear();
        m_game->OnGameResume();
        EXPECT_EQ(c.onResume, m_log);
        // Example: for GSGame with PSAiming, the resume logs the state machine's "GSGame.suspend"
        // as it pushes the pause menu, and GSIGM ends on top.
        EXPECT_STREQ(c.topAfterResume, m_game->GetCurrentState()->m_name);
        EXPECT_FALSE(m_game->m_paused || m_game->IsInterrupted());
        EXPECT_TRUE(ProgressData::GetInstance()->m_missionPaused) << "the mission clock stays stopped";
    }
}

TEST_F(GameClassTest, OutsidePlayOnlyTheTouchesGo)
{
    // No play() call is made here, so no play-state or angler singleton exists and the
    // interruption has nothing to suspend.
    m_game->PushState(new Recording<IGame>("GSGame", m_log));
    CControlManager* input = CControlManager::GetInstance();
    input->OnTouchDown(10, 10, &m_log);

    m_game->OnGameInterrupt();
    EXPECT_TRUE(input->GetTouches().empty());
    // A touch that arrives while the game is interrupted is dropped too, so the list is still
    // empty after the resume.
    input->OnTouchDown(10, 10, &m_log);
    m_game->OnGameResume();

    EXPECT_TRUE(input->GetTouches().empty());
    EXPECT_TRUE(m_log.empty());
    EXPECT_STREQ("GSGame", m_game->GetCurrentState()->m_name);
    EXPECT_FALSE(ProgressData::GetInstance()->m_missionPaused);
}

TEST_F(GameClassTest, PageSwipe)
{
    CControlManager* input = CControlManager::GetInstance();
    int finger = 0;
    // A fresh program; pos as the caller holds it; the swipe (when dx is not 0) ends released.
    auto fresh = [&]()
    {
        AnglecrestGame::s_scrollStarted = false;
        AnglecrestGame::impulse = 0;
        input->ReleaseAllTouchs();
    };
    auto swipe = [&](int dx)
    {
        input->OnTouchDown(100, 160, &finger);
        input->OnTouchMoved(100 + dx, 160, &finger);
        input->OnTouchUp(100 + dx, 160, &finger);
    };

    struct Case
    {
        int impulseMove; // how far the caller's position moved since the last call (sets the impulse)
        int dx;
        int result;
        int posAfter;
    };
    // A release of more than 120 points turns the page: 121 gives -1 and moves pos by 480, while
    // 120 leaves it at 240. With the impulse set by a 65-point move, a 30-point swipe already
    // flicks, whereas a 55-point move does not.
    const Case cases[] = {
        {0, 121, -1, 240 - 480},  {0, -121, 1, 240 + 480}, {0, 120, 0, 240},
        {0, -120, 0, 240},        {65, 30, -1, 305 - 480}, // impulse 6
        {-65, -30, 1, 175 + 480}, {55, 30, 0, 295},        // impulse 5 is no flick
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.impulseMove) + " / " + std::to_string(c.dx));
        fresh();
        int pos = 240;
        // This first call, with no touch, sets the starting point, so the later change of pos is
        // what the impulse is measured from.
        EXPECT_EQ(0, m_game->UpdateScrolling(pos, 0));
        pos += c.impulseMove;
        swipe(c.dx);
        EXPECT_EQ(c.result, m_game->UpdateScrolling(pos, 0));
        EXPECT_EQ(c.posAfter, pos);
    }

    // A finger still down drags the page.
    fresh();
    int pos = 240;
    input->OnTouchDown(100, 160, &finger);
    input->OnTouchMoved(60, 160, &finger);
    EXPECT_EQ(0, m_game->UpdateScrolling(pos, 0));
    // The finger moved from x 100 to 60, and pos follows by the same 40 points, ending at 200.
    EXPECT_EQ(200, pos);

    // Without a finger the page eases back and stops exactly at rest.
    fresh();
    pos = 400;
    EXPECT_EQ(0, m_game->UpdateScrolling(pos, 0));
    // Each eased step moves pos one point plus an eighth of its distance from 240. From 400 that
    // gives 400 - 1 - (160 >> 3) = 379, and from 100 it gives 100 + 1 + (140 >> 3) = 118.
    EXPECT_EQ(379, pos);
    // The loop is bounded at 100 steps, and each step must stay at or above 240, so the page never
    // overshoots its rest.
    for (int i = 0; i < 100 && pos != 240; ++i)
    {
        m_game->UpdateScrolling(pos, 0);
        ASSERT_GE(pos, 240);
    }
    EXPECT_EQ(240, pos);
    pos = 100;
    m_game->UpdateScrolling(pos, 0);
    EXPECT_EQ(100 + 1 + (140 >> 3), pos);
}

class LanguageGame : public AnglecrestGame
{
public:
    // The language code comes from the test rather than the device, so each case sets the code the
    // game reports.
    const char* GetLanguage() override { return language; }
    const char* language = nullptr;
};

TEST(GameClass, CommunityClientLanguage)
{
    Device::s_instance = new Device();
    {
        LanguageGame game;
        // Only the six listed codes map to a nonzero index, and "fr" shows that the case does not
        // matter. Unlisted, empty, null and three-letter codes all fall back to 0.
        const std::pair<const char*, int> cases[] = {{"EN", 0}, {"JA", 1}, {"DE", 2},    {"FR", 3},
                                                     {"fr", 3}, {"IT", 4}, {"ES", 5},    {"KO", 0},
                                                     {"SC", 0}, {"", 0},   {nullptr, 0}, {"FRA", 0}};
        for (const auto& c : cases)
        {
            game.language = c.first;
            EXPECT_EQ(c.second, game.GetLanguageIndexKivra()) << (c.first ? c.first : "null");
        }
    }
    delete Device::s_instance;
    Device::s_instance = nullptr;
}

TEST_F(GameClassTest, LeaderboardEntryOpensTheDiaryOnItsOnlinePage)
{
    m_game->PushState(new Recording<IGame>("GSMainMenu", m_log));
    m_game->OnEnterLeaderBoard();

    // The menu is exited rather than suspended, so nothing remains underneath the loading screen.
    EXPECT_EQ((Log{"GSMainMenu.exit"}), m_log);
    GSLoadMenu* loading = dynamic_cast<GSLoadMenu*>(m_game->GetCurrentState());
    ASSERT_NE(nullptr, loading);
    EXPECT_EQ(16, loading->m_target);
    ASSERT_NE(nullptr, CSingleton<QuorvoManager>::s_instance);
    ASSERT_NE(nullptr, CSingleton<GSFishingDiary>::s_instance);
    EXPECT_EQ(3, CSingleton<GSFishingDiary>::s_instance->m_startPage);
    EXPECT_EQ(0, CSingleton<GSFishingDiary>::s_instance->m_page);
    // The fixture's TearDown does not delete the diary singleton created by the leaderboard entry,
    // so the test deletes it here.
    delete CSingleton<GSFishingDiary>::s_instance;
}

TEST_F(GameClassTest, EndSavesTheProgressThenDeletesStatesAndSingletonsInOrder)
{
    // Each singleton is replaced by a logging subclass, so the game's end records the order in
    // which it deletes them.
    CSingleton<AchievementsManager>::s_instance = new Deleted<AchievementsManager>("achievements", m_log);
    CSingleton<Livewell>::s_instance = new Deleted<Livewell>("livewell", m_log);
    CSingleton<CProfiler>::s_instance = new Deleted<CProfiler>("profiler", m_log);
    CSingleton<Statistics>::s_instance = new Deleted<Statistics>("statistics", m_log);
    CSingleton<CCameraControl>::s_instance = new Deleted<CCameraControl>("camera", m_log);
    CSingleton<CControlManager>::s_instance = new Deleted<CControlManager>("input", m_log);
    CSingletonFast<HUD>::s_instance = new Deleted<HUD>("hud", m_log);
    CSingleton<ProgressData>::s_instance = new Deleted<ProgressData>("progress", m_log);
    CSingleton<QuorvoManager>::s_instance = new Deleted<QuorvoManager>("leaderboards", m_log);
    // The flag is set before the end, so rereading the file afterwards shows whether the end's
    // save cleared it.
    ProgressData::GetInstance()->m_unreadMail = 1;
    MenuServices::m_init = true;
    m_game->PushState(new Recording<IGame>("Below", m_log));
    m_game->PushState(new Recording<IGame>("Top", m_log));
    // The pushes' own log entries are dropped, so the log holds only what the deletion does.
    m_log.clear();

    delete m_game;
    m_game = nullptr;

    const Log expected = {"Top.exit", "Below.exit", "achievements", "livewell", "profiler",    "statistics",
                          "camera",   "input",      "hud",          "progress", "leaderboards"};
    // Example: "Top" exits before "Below", and no resume entry appears in between.
    EXPECT_EQ(expected, m_log) << "states exit from the top, none is resumed";
    EXPECT_FALSE(MenuServices::m_init);
    EXPECT_EQ(nullptr, CSingleton<ProgressData>::s_instance);
    EXPECT_EQ(nullptr, CSingleton<CControlManager>::s_instance);
    EXPECT_EQ(nullptr, CSingletonFast<HUD>::s_instance);

    // With the old instance gone, this call builds a new ProgressData. Setting the flag to 1
    // before loading means a 0 can only have come from the file.
    ProgressData* reread = ProgressData::GetInstance();
    reread->m_unreadMail = 1;
    reread->LoadProgress();
    EXPECT_EQ(0, reread->m_unreadMail) << "progress.dat was saved with the flag cleared";
    delete reread;
    // The end leaves mission.dat reading as empty in the documents folder.
    EXPECT_EQ("", test_support::readBytes(m_folder.path("Documents/mission.dat")));
}
} // namespace
