// Landing the fish at the boat: the chance opens when the camera has swung round, a flick lands
// the fish, and a miss lets it run out again; every third miss, over any number of casts, loses it.
#include "CatchRun.h"

#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Actors/PSReeling.h"
#include "Camera/CCameraControl.h"
#include "GlobalServices.h"

namespace catch_test
{
namespace
{
class RetrieveTest : public CatchRun
{
protected:
    //! Frames at the boat without a flick until the chance runs out; the time the chance lasted.
    unsigned int WaitForMiss()
    {
        unsigned int opened = 0;
        for (int frame = 0; frame < 200 && AnglerState() == "PSRetrieve"; ++frame)
        {
            if (Retrieve()->m_calloutPlayed && opened == 0)
                opened = GetCurrentTimeMiliseconds() - Retrieve()->m_waitTime;
            Frame();
        }
        return GetCurrentTimeMiliseconds() - opened;
    }
};

TEST_F(RetrieveTest, AFlickLandsTheFishOnlyOnceTheCameraHasArrived)
{
    Launch();
    AtTheBoat();
    PSRetrieve::s_missCounter = 1;
    // The camera swings on towards the boat during a frame, so the limit itself is held for the
    // landing state's own update.
    SetSwing(PSRetrieve::kCameraArrived);
    Flick();
    Retrieve()->Update(Angler(), 10);
    ASSERT_EQ(AnglerState(), "PSRetrieve");
    EXPECT_EQ(Retrieve()->m_waitTime, 0u);
    EXPECT_FALSE(Retrieve()->m_calloutPlayed);

    SetSwing(176.f);
    Frame();
    EXPECT_EQ(AnglerState(), "PSTakeFish");
    Rest();
    EXPECT_EQ(PSRetrieve::s_missCounter, 1) << "a landing leaves the count of misses";
}

TEST_F(RetrieveTest, TheChanceRunningOutWinsOverAFlickInTheSameFrame)
{
    Launch();
    // The landing state's own frame with the time given, at both sides of the limit.
    const struct
    {
        unsigned int waited;
        unsigned int dt;
        const char* after;
    } cases[] = {{2990, 10, "PSTakeFish"}, {2990, 11, "PSReeling"}, {0, 3001, "PSReeling"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.waited + c.dt);
        AtTheBoat();
        SetSwing(176.f);
        Retrieve()->m_calloutPlayed = true;
        Retrieve()->m_waitTime = c.waited;
        Flick();
        // The state is gone once it hands over.
        Retrieve()->Update(Angler(), c.dt);
        Rest();
        EXPECT_EQ(AnglerState(), c.after);
    }
}

TEST_F(RetrieveTest, AMissRunsTheFishOutAndEveryThirdMissAcrossCastsLosesIt)
{
    Launch();
    const irr::core::vector3df fromTip(300.f, -80.f, 400.f);
    // Two misses with a landing in between, then the third miss.
    const struct
    {
        bool land;
        int counted;
        int subState;
    } steps[] = {{false, 1, 1}, {true, 1, -1}, {false, 2, 1}, {false, 0, 4}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.counted);
        Fish* fish = AtTheBoat(fromTip);
        fish->m_pullSpeed = 0.3f;
        SetSwing(176.f);
        if (step.land)
        {
            Flick();
            Frame();
            Rest();
            EXPECT_EQ(AnglerState(), "PSTakeFish");
            EXPECT_EQ(PSRetrieve::s_missCounter, step.counted);
            continue;
        }
        const irr::core::vector3df end = Angler()->m_fishingLine->m_points[FishingLine::kLure];
        const unsigned int lasted = WaitForMiss();
        EXPECT_GT(lasted, PSRetrieve::kChanceMs);
        EXPECT_LE(lasted, PSRetrieve::kChanceMs + 34);
        ASSERT_EQ(AnglerState(), "PSReeling");
        EXPECT_EQ(PSRetrieve::s_missCounter, step.counted);
        EXPECT_FLOAT_EQ(Angler()->m_lineSlack, 0.1f);
        EXPECT_EQ(CCameraControl::GetInstance()->m_swingAngle, 0.f);
        // 150 further out than the line's end, horizontally, at the end's height; the line follows.
        const irr::core::vector3df tip = Angler()->m_fishingLine->m_points[0];
        EXPECT_NEAR(Across(fish->m_position, tip) - Across(end, tip), 150.f, 1e-2f);
        EXPECT_NEAR(Across(fish->m_position, end), 150.f, 1e-2f);
        EXPECT_FLOAT_EQ(fish->m_position.Y, end.Y);
        EXPECT_EQ(Angler()->m_fishingLine->m_points[FishingLine::kLure], fish->m_position);
        EXPECT_NEAR(fish->m_direction.getLength(), 1.f, 1e-5f);
        EXPECT_EQ(fish->m_direction.Y, 0.f);
        const FSStruggle* fight = dynamic_cast<const FSStruggle*>(fish->GetCurrentState());
        ASSERT_NE(fight, nullptr);
        EXPECT_EQ(fight->m_subState, step.subState);
        if (step.subState == 1)
        {
            EXPECT_EQ(fish->m_pullSpeed, 0.f);
            EXPECT_EQ(fight->m_pushForce, static_cast<float>(5 - fish->GetStrength()));
        }
    }
}
} // namespace
} // namespace catch_test
