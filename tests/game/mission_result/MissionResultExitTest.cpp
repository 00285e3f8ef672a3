// What leaving the result screen keeps: the mission file and the location's mission by the page
// left, the fiftieth won event's way back to the main menu, the success sparkles on the virtual
// clock, and the verdict page as drawn against a reviewed picture. With ANGLECREST_PLAY_PICTURES
// set, the verdict is also written there for review.
#include "game/mission_result/MissionResultRun.h"

#include "ApplicationShell.h"
#include "ASprite.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "GameStates/GSShowAchievement.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "Missions/MissionReward.h"
#include "Progress/Statistics.h"

#include "support/NumpyOracle.h"
#include "support/SaveFiles.h"

#include <tuple>

namespace
{
using mission_result_test::MissionResultRun;

const std::string kFixture = std::string(ANGLECREST_FIXTURES_DIR) + "/mission_result/verdict_won.png";

// The mission file's started flag, then for a started mission its tournament flag, inbox index and
// elapsed time; prints the file's length, the flag and (started) the three fields.
const char* const kMissionDecoder = R"(
data = sys.stdin.buffer.read()
mission = save_files.mission(data)
row = [len(data), mission['started']]
if mission['started']:
    row += [mission['tournament'], mission['mail'], mission['elapsed']]
print(*row)
)";

class MissionResultExitTest : public MissionResultRun
{
protected:
    //! The mission file as the decoder reads it.
    std::vector<std::vector<double>> MissionFile()
    {
        const std::string script = m_run->folder().path("mission.py");
        test_support::writeBytes(script, test_support::SaveFilesImport() + kMissionDecoder);
        return test_support::runNumpyOracle(script, test_support::readBytes(documents("mission.dat")));
    }

    //! Go on the achievement pop-up on top, and the update that reads it.
    void Go()
    {
        auto* popUp = dynamic_cast<GSShowAchievement*>(m_game->GetCurrentState());
        ASSERT_NE(popUp, nullptr);
        popUp->m_goButton->m_clicked = true;
        Frame();
    }
};

// Pages 0 to 6 forget the saved mission (a one-byte file); a won event, and any event past the
// ranking, also gives up the location's mission. The question and leaving keep the file.
TEST_F(MissionResultExitTest, LeavingSavesByThePage)
{
    struct Case
    {
        bool success;
        int page;
        bool fileRewritten;
        bool missionKept;
    };
    const Case cases[] = {{false, 0, true, true}, {false, 1, true, true},  {true, 0, true, false},
                          {true, 1, true, false}, {false, 3, true, false}, {true, 2, true, false},
                          {true, 6, true, false}, {false, 7, false, true}, {true, 8, false, true}};
    LaunchInto(0, 0);
    ProgressData* progress = ProgressData::GetInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.success ? "won" : "lost") + " at page " + std::to_string(c.page));
        Accept(kTournament);
        // The running mission's file as a save during play writes it.
        progress->m_missionStarted = 1;
        ASSERT_TRUE(progress->SaveCurrentMission(true));
        const std::vector<std::vector<double>> before = MissionFile();
        ASSERT_EQ(before.size(), 1u);
        ASSERT_EQ(before[0][1], 1);
        std::remove(documents("progress.dat").c_str());
        GSMissionFinished* screen = Show(c.success, false, nullptr, true);
        screen->m_phase = c.page;
        m_game->PopState();
        ASSERT_EQ(m_game->Stack().back(), "GSGame");

        const std::vector<std::vector<double>> after = MissionFile();
        ASSERT_EQ(after.size(), 1u);
        if (c.fileRewritten)
            EXPECT_EQ(after[0], (std::vector<double>{1, 0}));
        else
            EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(progress->m_currentMission[0], c.missionKept ? kTournament : -1);
        EXPECT_FALSE(test_support::readBytes(documents("progress.dat")).empty()) << "the progress is saved";
        progress->m_missionActive = 0;
        progress->m_missionStarted = 0;
        progress->m_currentMission[0] = -1;
    }
}

// Exactly the fiftieth won event (missions and tournaments together) sends play to the main menu.
TEST_F(MissionResultExitTest, TheFiftiethWinLeavesForTheMainMenu)
{
    for (const int wins : {49, 50, 51})
    {
        SCOPED_TRACE(wins);
        LaunchInto(0, 0);
        Statistics* statistics = Statistics::GetInstance();
        statistics->m_tournamentsWon = 20;
        statistics->m_missionsWon = wins - 20 - 1;
        Accept(kMoneyMission);
        // The debug win pays the mission and counts it, then shows the result: report, verdict,
        // money, leaving.
        ProgressData::GetInstance()->InstanceWin();
        GSMissionFinished* screen = Screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(statistics->m_missionsWon + statistics->m_tournamentsWon, wins);
        // The verdict's release checks the event achievements; their pop-ups return to the screen.
        for (int release = 0; release < 3; ++release)
        {
            Release();
            while (dynamic_cast<GSShowAchievement*>(m_game->GetCurrentState()))
                Go();
            ASSERT_EQ(Screen(), screen);
        }
        ASSERT_EQ(screen->m_phase, GSMissionFinished::PHASE_LEAVING);
        Frame();
        ASSERT_EQ(m_game->Stack().back(), "GSGame");
        EXPECT_EQ(Play()->m_quitToMainMenu, wins == 50);
        if (wins == 50)
        {
            EXPECT_EQ(MissionFile(), (std::vector<std::vector<double>>{{1, 0}}));
            EXPECT_TRUE(FramesUntilTop("GSMainMenu", 120));
        }
        else
        {
            for (int frame = 0; frame < 5; ++frame)
                Frame();
            EXPECT_EQ(m_game->Stack(), std::vector<std::string>{"GSGame"});
        }
        TearDown();
        SetUp();
    }
}

// An achievement of the win comes over the screen and gives it back on the same page; the won
// jingle starts again while play still marks it as started.
TEST_F(MissionResultExitTest, AchievementPopUpsReturnToTheScreen)
{
    LaunchInto(0, 0);
    Accept(kMoneyMission);
    // Enough wins for the missions' and the tournaments' achievements: two pop-ups.
    Statistics::GetInstance()->m_missionsWon = 1000;
    Statistics::GetInstance()->m_tournamentsWon = 1000;
    MissionReward reward(100, 0, nullptr, 0, nullptr);
    GSMissionFinished* screen = Show(true, true, &reward, false);
    EXPECT_EQ(m_game->m_musicCalls.back(), 32u);
    Release();
    Release();
    EXPECT_EQ(screen->m_phase, GSMissionFinished::PHASE_REWARD_MONEY);
    const std::vector<std::string> stack = m_game->Stack();
    ASSERT_GE(stack.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(stack.end() - 3, stack.end()),
              (std::vector<std::string>{"GSMissionFinished", "GSShowAchievement", "GSShowAchievement"}));
    for (int popUps = 0; popUps < 2; ++popUps)
        Go();
    EXPECT_EQ(Screen(), screen);
    EXPECT_EQ(screen->m_phase, GSMissionFinished::PHASE_REWARD_MONEY);

    for (const bool jingleWatched : {true, false})
    {
        SCOPED_TRACE(jingleWatched);
        m_game->PushState(new GSShowAchievement(4, 1));
        Play()->m_bgmWatchEnd = jingleWatched;
        m_game->m_musicCalls.clear();
        Go();
        EXPECT_EQ(Screen(), screen);
        EXPECT_EQ(m_game->m_musicCalls, jingleWatched ? std::vector<unsigned int>{32} : std::vector<unsigned int>{});
    }
}

// The sparkles come from the shared generator, reseeded from the microsecond clock once per
// sparkle: on the virtual clock the same launch gives the same sparkles.
TEST_F(MissionResultExitTest, SparklesRepeatOnTheVirtualClock)
{
    std::vector<std::vector<std::tuple<int, int, int, int>>> runs;
    for (int run = 0; run < 2; ++run)
    {
        LaunchInto(0, 0);
        setRand(7);
        GSMissionFinished* screen = Show(true, false, nullptr, true);
        ASSERT_EQ(screen->m_sparkles.size(), 4u);
        std::vector<std::tuple<int, int, int, int>> sparkles;
        for (int i = 0; i < 4; ++i)
        {
            const GSMissionFinished::Sparkle& s = *screen->m_sparkles[static_cast<size_t>(i)];
            EXPECT_EQ(s.anim, i);
            EXPECT_TRUE(s.x >= 68 && s.x <= 320 && s.y >= 40 && s.y <= 197) << s.x << ", " << s.y;
            EXPECT_TRUE(s.delay >= 0 && s.delay <= (i + 1) * 300) << s.delay;
            sparkles.emplace_back(s.x, s.y, s.anim, s.delay);
        }
        runs.push_back(sparkles);
        TearDown();
        SetUp();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// On the verdict the waits run down, and a sparkle whose animation shows its last frame jumps.
TEST_F(MissionResultExitTest, SparklesWaitThenJumpAtTheEndOfTheirAnimation)
{
    LaunchInto(0, 0);
    Accept(kTournament);
    GSMissionFinished* screen = Show(true, false, nullptr, false);
    Release();
    ASSERT_EQ(screen->m_phase, GSMissionFinished::PHASE_VERDICT);
    ASprite* sprite = m_game->GetLoadedSprite(1);
    ASSERT_NE(sprite, nullptr);
    ASSERT_GE(sprite->m_anims.size(), 4u);
    for (const auto& sparkle : screen->m_sparkles)
        sparkle->delay = 20;
    GSMissionFinished::Sparkle& last = *screen->m_sparkles[2];
    last.x = 1000;
    ASprite::Anim& anim = sprite->m_anims[2];
    ASSERT_GT(anim.aframeCount, 1);
    anim.current = 0;
    screen->Update(m_game, 16);
    EXPECT_EQ(last.x, 1000) << "not at its last frame";
    EXPECT_EQ(screen->m_sparkles[0]->delay, 4);
    anim.current = anim.aframeCount - 1;
    screen->Update(m_game, 16);
    EXPECT_NE(last.x, 1000);
    EXPECT_GE(last.x, 68);
    EXPECT_EQ(screen->m_sparkles[0]->delay, 0) << "never below 0";
}

TEST_F(MissionResultExitTest, TheWonVerdictAsDrawn)
{
    LaunchInto(0, 0);
    Accept(kTournament);
    GSMissionFinished* screen = Show(true, false, nullptr, false);
    Release();
    ASSERT_EQ(screen->m_phase, GSMissionFinished::PHASE_VERDICT);
    // Only the 2D layer over an empty world; the sparkles shown at fixed places, the prompt still.
    CVavorivo::s_scene->getRootSceneNode()->setVisible(false);
    const int places[4][2] = {{100, 80}, {300, 60}, {150, 180}, {260, 150}};
    for (int i = 0; i < 4; ++i)
    {
        GSMissionFinished::Sparkle& sparkle = *screen->m_sparkles[static_cast<size_t>(i)];
        sparkle.x = places[i][0];
        sparkle.y = places[i][1];
        sparkle.delay = 0;
    }
    ASprite* sprite = m_game->GetLoadedSprite(1);
    ASSERT_NE(sprite, nullptr);
    for (ASprite::Anim& anim : sprite->m_anims)
    {
        anim.current = 0;
        anim.lastChange = static_cast<int>(GetCurrentTimeMiliseconds());
    }
    screen->m_blinkAlpha = 255;
    screen->Render(m_game);

    // At most 0.1 % of the 480 x 320 pixels may differ by more than 2 %.
    const long differing = DifferingFromReviewed("verdict_won.png", kFixture);
    EXPECT_GE(differing, 0) << "no picture to compare with";
    EXPECT_LE(differing, 480 * 320 / 1000);
}
} // namespace
