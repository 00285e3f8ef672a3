/*
 * Drives AchievementsManager's checks against the Statistics singleton and the GSGame and CPlayer
 * singletons, and verifies three things: the level each check returns, the trophy recorded in the
 * temporary Documents folder, and the GSShowAchievement pop-ups left on the game's stack. Every
 * test starts from the fixture's reset statistics and a fresh manager. Checks are called
 * repeatedly to show which ones report again and which go quiet. The last test round-trips the
 * 72-byte level block through Save and Load, including damaged and short blocks.
 */
#include "Progress/AchievementsManager.h"

#include "Progress/Statistics.h"
#include "Progress/ProgressData.h"
#include "ProgressTestSupport.h"
#include "support/TrophyTable.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{
using progress_test::MakeFish;
using PopUpList = std::vector<std::pair<int, int>>;

// Combines the progress GameFixture with a manager and a pointer to the shared statistics.
class AchievementsTest : public progress_test::GameFixture
{
protected:
    // Statistics is a process-wide instance, so it is reset here to keep counts from an earlier
    // test from crossing a threshold.
    void SetUp() override
    {
        GameFixture::SetUp();
        // Won reads trophies from the fixture's Documents folder, so client saves are pointed
        // there.
        test_support::useCurrentDocumentsForClientSaves();
        m_stats = Statistics::GetInstance();
        m_stats->Reset();
    }

    // True when the trophy table in the fixture's Documents folder marks this trophy as won.
    bool Won(int trophy) const { return test_support::trophyWon(m_folder.path("Documents"), trophy); }

    AchievementsManager m_achievements;
    Statistics* m_stats = nullptr;
};

TEST_F(AchievementsTest, CountLevelsRiseOneStepPerCheck)
{
    m_stats->m_fishCaught = 30;
    // Starting at level 1 with 30 fish, the check moves to level 2 and no further, and trophy 0
    // stays unwon.
    m_achievements.m_achievements[0].m_level = 1;
    EXPECT_EQ(m_achievements.CheckLuckyStarAngler(), 2);
    EXPECT_FALSE(Won(0));
    // A second check at the same count returns 2 again, but the pop-up list shows no second pop-up
    // for it.
    EXPECT_EQ(m_achievements.CheckLuckyStarAngler(), 2);
    EXPECT_EQ(PopUps(), (PopUpList{{0, 2}}));

    // From 3 to 100 between two checks: straight to level 3, one report, one pop-up.
    m_achievements.Reset();
    m_stats->m_fishCaught = 3;
    EXPECT_EQ(m_achievements.CheckLuckyStarAngler(), 0);
    m_stats->m_fishCaught = 100;
    EXPECT_EQ(m_achievements.CheckLuckyStarAngler(), 3);
    EXPECT_TRUE(Won(0));
    EXPECT_EQ(PopUps(), (PopUpList{{0, 2}, {0, 3}}));
    // Once at level 3, another check returns 0 and pushes nothing, as the unchanged pop-up count
    // shows.
    EXPECT_EQ(m_achievements.CheckLuckyStarAngler(), 0);
    EXPECT_EQ(PopUps().size(), 2u);
}

TEST_F(AchievementsTest, WeightOfOneFishByDisplayUnit)
{
    // Each case pairs a display language with a fish weight in pounds and the level expected.
    // Under language 1 the thresholds meet the converted kilograms. The level-1 mark falls between
    // 99.9 and 100 pounds in pounds, and between 99 and 100 pounds once converted.
    struct Case
    {
        int language;
        float pounds;
        int level;
    } cases[] = {
        {0, 100.0f, 1},                 // English: pounds
        {0, 99.9f, 0},  {1, 100.0f, 1}, // French: 45.36 kilograms
        {1, 99.0f, 0},                  // 44.9 kilograms
        {0, 450.0f, 3}, {1, 441.0f, 3}, // 200.04 kilograms
    };
    for (const Case& c : cases)
    {
        m_game->Use(c.language);
        // A fresh manager per case, so a level reached in one case cannot hide the next case's
        // report.
        AchievementsManager achievements;
        Fish fish = MakeFish(10, c.pounds);
        EXPECT_EQ(achievements.CheckThisBadMuchGreat(&fish), c.level)
            << "language " << c.language << ", " << c.pounds << " pounds";
        // Achievement 8 holds the level this check returned.
        EXPECT_EQ(achievements.m_achievements[8].m_level, c.level);
    }
}

TEST_F(AchievementsTest, SingleLevelThresholds)
{
    // The checks below read GSGame and CPlayer through their singletons, so fresh objects are
    // installed first.
    GSGame* play = new GSGame();
    CSingletonFast<GSGame>::s_instance = play;
    CPlayer* player = new CPlayer();
    CSingletonFast<CPlayer>::s_instance = player;

    m_stats->m_totalWeight = 6600.0f; // 2.9938 tonnes
    EXPECT_EQ(m_achievements.CheckFishingFrenzy(), 0);
    m_stats->m_totalWeight = 6614.0f; // 3.0001 tonnes
    EXPECT_EQ(m_achievements.CheckFishingFrenzy(), 1);
    // The single-level check records trophy 6 and, once reached, returns 0 on the next call.
    EXPECT_TRUE(Won(6));
    EXPECT_EQ(m_achievements.CheckFishingFrenzy(), 0);

    play->m_freeFishingTime = 599999;
    EXPECT_EQ(m_achievements.CheckFreestyler(), 0);
    play->m_freeFishingTime = 600000;
    EXPECT_EQ(m_achievements.CheckFreestyler(), 1);

    // 1999 spent returns no level. The one-cast check returns 1 with a cast count of 1 but not
    // with 2.
    m_stats->m_moneySpent = 1999;
    EXPECT_EQ(m_achievements.CheckRichBoy(), 0);
    player->m_castCount = 2;
    EXPECT_EQ(m_achievements.CheckOneCastCatch(), 0);
    player->m_castCount = 1;
    EXPECT_EQ(m_achievements.CheckOneCastCatch(), 1);

    // A fish at 95 % of its species' longest is a trophy fish.
    const float longest = Fish::FishSpecies[3].maxLength;
    // 0.94 of the longest length falls short of the 95 % mark.
    Fish small = MakeFish(3, 1.0f, 0.94f * longest);
    Fish big = MakeFish(3, 1.0f, 0.95f * longest);
    EXPECT_EQ(m_achievements.CheckThisOneTime(&small), 0);
    EXPECT_EQ(m_achievements.CheckThisOneTime(&big), 1);
    // Only the four checks that returned 1 left pop-ups, in call order.
    EXPECT_EQ(PopUps(), (PopUpList{{6, 1}, {7, 1}, {9, 1}, {11, 1}}));
}

TEST_F(AchievementsTest, LocationReportsAgainWhileItsLastMissionRuns)
{
    GSGame* play = new GSGame();
    CSingletonFast<GSGame>::s_instance = play;
    play->m_location = 2;
    // Mission 8 at location 2 does not complete it; mission 9 does.
    ProgressData::GetInstance()->m_currentMission[2] = 8;
    EXPECT_EQ(m_achievements.CheckLocationCompleted(), 0);
    ProgressData::GetInstance()->m_currentMission[2] = 9;
    EXPECT_EQ(m_achievements.CheckLocationCompleted(), 1);
    // While the mission stays at 9, every check returns 1 again and pushes another pop-up.
    EXPECT_EQ(m_achievements.CheckLocationCompleted(), 1);
    EXPECT_TRUE(Won(15));
    EXPECT_EQ(PopUps(), (PopUpList{{15, 1}, {15, 1}}));
}

TEST_F(AchievementsTest, UnlockAllSilencesEveryCheckButTheLocations)
{
    GSGame* play = new GSGame();
    CSingletonFast<GSGame>::s_instance = play;
    CSingletonFast<CPlayer>::s_instance = new CPlayer();
    play->m_location = 4;
    play->m_freeFishingTime = 700000;
    ProgressData::GetInstance()->m_currentMission[4] = 9;
    // Cheat raises the statistics and UnlockAll the levels, so the checks below find nothing new.
    m_stats->Cheat();
    m_achievements.UnlockAll();
    // A heavy, long fish, so the per-fish checks would have something to report if unlocking did
    // not silence them.
    Fish fish = MakeFish(0, 500.0f, 1000.0f);

    const int results[] = {m_achievements.CheckLuckyStarAngler(),
                           m_achievements.CheckFishGuru(),
                           m_achievements.CheckExplorer(),
                           m_achievements.CheckHelpingHand(),
                           m_achievements.CheckAllStar(),
                           m_achievements.CheckRichBoy(),
                           m_achievements.CheckFishingFrenzy(),
                           m_achievements.CheckFreestyler(),
                           m_achievements.CheckThisBadMuchGreat(&fish),
                           m_achievements.CheckOneCastCatch(),
                           m_achievements.CheckJourneymanFisher(),
                           m_achievements.CheckThisOneTime(&fish),
                           m_achievements.CheckSportFisher()};
    for (int result : results)
        EXPECT_EQ(result, 0);
    EXPECT_TRUE(PopUps().empty());
    // The location check still reports for location 4 at mission 9, with index 17.
    EXPECT_EQ(m_achievements.CheckLocationCompleted(), 1);
    EXPECT_EQ(PopUps(), (PopUpList{{17, 1}}));
}

TEST_F(AchievementsTest, LevelsBlockRoundTripsAndResets)
{
    const std::string path = m_folder.path("levels.bin");
    const auto save = [&](AchievementsManager& a)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_TRUE(a.Save(file));
        std::fclose(file);
    };
    const auto load = [&](AchievementsManager& a)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        const int consumed = a.Load(file);
        std::fclose(file);
        return consumed;
    };

    m_achievements.UnlockAll();
    save(m_achievements);
    const std::string bytes = test_support::readBytes(path);
    // One little-endian 4-byte level per achievement. After UnlockAll, achievement 0 holds 3 and
    // achievement 5 holds 1.
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\0\0\0", 4));
    EXPECT_EQ(bytes.substr(5 * 4, 4), std::string("\x01\0\0\0", 4));

    AchievementsManager loaded;
    // Load returns the number of bytes it consumed.
    EXPECT_EQ(load(loaded), 72);
    for (int i = 0; i < AchievementsManager::kCount; ++i)
        EXPECT_EQ(loaded.m_achievements[i].m_level, m_achievements.m_achievements[i].m_level) << i;

    m_achievements.Reset();
    save(m_achievements);
    EXPECT_EQ(load(loaded), 72);
    for (const AchievementInfo& a : loaded.m_achievements)
        EXPECT_EQ(a.m_level, 0);

    // A damaged block: levels an achievement cannot have load as 0; a short block stops.
    std::string damaged(72, '\0');
    damaged[0] = 4;              // three-level achievement at 4
    damaged[5 * 4] = 2;          // single-level achievement at 2
    damaged[2 * 4 + 3] = '\x80'; // negative
    // Achievement 3's field is bytes 12 to 15, so the 14-byte file below cuts it in half.
    damaged[3 * 4] = 2;
    test_support::writeBytes(path, damaged.substr(0, 14));
    // UnlockAll first, so a field the short load does not reach shows its unlocked level instead
    // of 0.
    loaded.UnlockAll();
    // Fields 0 to 2 load as 0: the 4 is rejected, field 1 is zero and field 2 is negative. Loading
    // stops at the cut field 3, which keeps 3, and 14 bytes count as consumed.
    EXPECT_EQ(load(loaded), 14);
    EXPECT_EQ(loaded.m_achievements[0].m_level, 0);
    EXPECT_EQ(loaded.m_achievements[1].m_level, 0);
    EXPECT_EQ(loaded.m_achievements[2].m_level, 0);
    EXPECT_EQ(loaded.m_achievements[3].m_level, 3); // cut inside its field: kept
    test_support::writeBytes(path, damaged);
    // With the whole block, 2 is kept in field 3 but rejected in the single-level field 5.
    EXPECT_EQ(load(loaded), 72);
    EXPECT_EQ(loaded.m_achievements[2].m_level, 0);
    EXPECT_EQ(loaded.m_achievements[3].m_level, 2);
    EXPECT_EQ(loaded.m_achievements[5].m_level, 0);
}

} // namespace
