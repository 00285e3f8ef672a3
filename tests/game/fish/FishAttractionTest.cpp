// The attraction clock and the terms of the attraction to the lure.
#include "FishFixture.h"

#include "Actors/FishingLine.h"
#include "Actors/Gear.h"
#include "Levels/FishesArea.h"
#include "Progress/ProgressData.h"

namespace fish_test
{
namespace
{

// A species 0 fish at depth 200 in an area of radius 300, a line held by the angler, lure family 2
// with fresh tackles, and the lure 99 units along +x. The cases below set the species term at
// AttractionValues[0][2], the row of species 0 and the column of the family chosen here.
class FishAttractionTest : public FishTest
{
protected:
    void SetUp() override
    {
        FishTest::SetUp();
        fish = spawn(0, area({0, 0, 0}, 300));
        fish->m_position.set(0, -200, 0);
        line = new FishingLine();
        angler(line);
        CSingleton<Gear>::GetInstance()->SetFamilyLureIndex(2);
        ProgressData::GetInstance()->InitTackles();
        lureAt(99);
    }
    void TearDown() override
    {
        // The line is the test's own: the fixture's TearDown only clears the angler's pointer to
        // it.
        line->drop();
        FishTest::TearDown();
    }

    //! The lure at distance x along +x from the fish.
    void lureAt(float x) { line->m_points[FishingLine::kLure] = fish->m_position + irr::core::vector3df(x, 0, 0); }

    //! One attraction update in the fourth period or later.
    bool due()
    {
        // With three periods already counted and an empty timer, 1501 ms crosses the 1500 ms
        // period once, making this the fourth period, the first that yields a value.
        fish->m_attractionTicks = 3;
        fish->m_attractionTimer = 0;
        return fish->UpdateAttractionFactor(1501);
    }

    Fish* fish = nullptr;
    FishingLine* line = nullptr;
};

TEST_F(FishAttractionTest, UpdatesOnlyAboveFifteenHundredMillisecondsAndFromTheFourthPeriod)
{
    // Exactly 1500 ms is not yet a period.
    EXPECT_FALSE(fish->UpdateAttractionFactor(1500));
    EXPECT_EQ(fish->m_attractionTimer, 1500u);
    EXPECT_EQ(fish->m_attractionTicks, 0);
    // The first three periods give 0.
    for (int period = 1; period <= 3; ++period)
    {
        // The first pass adds 1 ms to the 1500 already held, 1501 in all; the next two start from
        // a zeroed timer and cross at once with 1501.
        EXPECT_FALSE(fish->UpdateAttractionFactor(period == 1 ? 1 : 1501));
        EXPECT_EQ(fish->m_attractionTicks, period);
        EXPECT_EQ(fish->m_attractionTimer, 0u);
        EXPECT_EQ(fish->m_attraction, 0);
    }
    EXPECT_FALSE(fish->UpdateAttractionFactor(1500));
    // 1500 held plus 1 ms crosses the period a fourth time, so a value is computed.
    EXPECT_TRUE(fish->UpdateAttractionFactor(1));
    EXPECT_EQ(fish->m_attractionTicks, 4);
    EXPECT_GE(fish->m_attraction, 1);

    // Reset starts the count again.
    fish->Reset();
    // After Reset the count starts over, so this crossing is only the first period again.
    EXPECT_FALSE(fish->UpdateAttractionFactor(1501));
    EXPECT_EQ(fish->m_attraction, 0);
}

TEST_F(FishAttractionTest, SumsTheSpeciesLureMotionAndDistanceTermsWithinOneToHundred)
{
    const int motion = fish->m_info->motion;
    // Distinct values let each case's expected sum show which motion term was added.
    const int32_t motionRow[3] = {5, 7, 11}; // still, moving, shaken
    for (int m = 0; m < 3; ++m)
        Fish::MotionValues[motion][m] = motionRow[m];
    const struct
    {
        const char* what;
        int base;
        int improvements; //!< levels added to the equipped family (-1: not owned)
        int movement;     //!< 0 still, 1 reeled, 2 shaken
        float distance;
        int expected;
    } cases[] = {
        {"within the first metre", 40, -1, 0, 99.f, 40 + 5 + 10},
        {"at one metre", 40, -1, 0, 100.f, 40 + 5 + 9},
        {"at nine metres", 40, -1, 0, 900.f, 40 + 5 + 1},
        {"far away", 40, -1, 0, 5000.f, 40 + 5 + 1},
        {"improved family", 40, 3, 0, 99.f, 40 + 10 + 5 + 10},
        {"first level", 40, 0, 0, 99.f, 40 + 0 + 5 + 10},
        {"moving lure", 40, -1, 1, 99.f, 40 + 7 + 10},
        {"shaken lure", 40, -1, 2, 99.f, 40 + 11 + 10},
        {"negative sum", -200, -1, 0, 99.f, 1},
        {"above a hundred", 200, -1, 0, 99.f, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Tackles are reset per case so improvements from the previous case don't carry over.
        ProgressData::GetInstance()->InitTackles();
        // The loop runs improvements+1 times: 0 gives one call, whose ImproveValues entry is 0; 3
        // gives four, whose entry is 10; -1 gives none and no term.
        for (int i = 0; i <= c.improvements; ++i)
            ProgressData::GetInstance()->AddTackleImprove(0, 2);
        Fish::AttractionValues[0][2] = c.base;
        line->m_shaking = c.movement == 2;
        // Movement 1 is any non-zero reel force; the shaking flag is cleared then, so the two
        // terms never mix.
        line->m_reelForce.set(c.movement == 1 ? 0.01f : 0.f, 0, 0);
        lureAt(c.distance);
        EXPECT_TRUE(due());
        EXPECT_EQ(fish->m_attraction, c.expected);
    }
}

TEST_F(FishAttractionTest, TheSuperEasyToggleGivesAHundredAndAFishOutOfViewNothing)
{
    // A base of -500 would otherwise clamp to 1, so 100 can only come from the toggle.
    Fish::AttractionValues[0][2] = -500;
    playState()->m_cheatAttract = true;
    EXPECT_TRUE(due());
    EXPECT_EQ(fish->m_attraction, 100);

    // A camera looking away from the fish culls it: no value, even with the toggle.
    camera(fish->m_position + irr::core::vector3df(0, 0, 500), fish->m_position + irr::core::vector3df(0, 0, 1500));
    // Node, model and geometry positions are refreshed so the frustum test sees where the fish is
    // now.
    fish->m_node->setPosition(fish->m_position);
    fish->m_node->updateAbsolutePosition(true);
    fish->m_geometry->updateAbsolutePosition(true);
    EXPECT_FALSE(fish->IsInFrustum(0.f));
    EXPECT_FALSE(due());
    EXPECT_EQ(fish->m_attraction, 0);

    // 800 units back on -z, looking straight at the fish: in view again.
    camera(fish->m_position + irr::core::vector3df(0, 0, -800), fish->m_position);
    EXPECT_TRUE(fish->IsInFrustum(0.f));
    EXPECT_TRUE(due());
}

} // namespace
} // namespace fish_test
