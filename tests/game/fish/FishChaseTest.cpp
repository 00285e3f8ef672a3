// The chase and the flight: the chase's sub-states and the one claim on the lure, a chasing fish sent
// back to wandering, the inspection and the turn back, the dart with its nibbles and bite, and the
// flight that always ends where it started.
#include "FishStatesFixture.h"

#include "Actors/AnimationManager.h"
#include "Actors/FSChase.h"
#include "Actors/FSFlee.h"
#include "Actors/FSRandom.h"

#include "GlobalServices.h"
#include "ISceneNode.h"

#include <vector>

namespace fish_test
{
namespace
{
using irr::core::vector3df;

class FishChaseTest : public FishStatesTest
{
protected:
    // The lure at the fishes' depth, so each case's distance is the x offset alone.
    void SetUp() override
    {
        FishStatesTest::SetUp();
        lureAt(vector3df(0, -200, 0));
    }

    //! A fish at the position with the attraction, chasing; the state is returned.
    FSChase* chasing(const vector3df& at, int attraction, Fish** made = nullptr)
    {
        Fish* fish = fishAt(at);
        // Set before the push: the tests read m_subState straight after it, with no frame run.
        fish->m_attraction = attraction;
        FSChase* chase = new FSChase;
        fish->PushState(chase);
        if (made)
            *made = fish;
        return chase;
    }

    //! One frame of a chasing fish whose attraction stays as the test set it.
    static void chaseFrame(Fish* fish, unsigned int dt)
    {
        // A timer of 0 plus a dt of at most 100 ms never reaches the 1500 ms period, so Update
        // leaves m_attraction as set.
        fish->m_attractionTimer = 0;
        fish->Update(dt);
    }
};

TEST_F(FishChaseTest, TheSubStateFollowsTheAttractionAndTheDistanceAndOnlyAStrongOneTakesTheLure)
{
    const struct
    {
        int attraction;
        float distance;
        int subState;
        bool claims;
        float speed;
    } cases[] = {
        {80, 499.f, FSChase::kDarting, true, 0.15f},     {80, 501.f, FSChase::kAttracted, true, 0.08f},
        {60, 100.f, FSChase::kAttracted, false, 0.08f},  {59, 100.f, FSChase::kInterested, false, 0.08f},
        {40, 100.f, FSChase::kInterested, false, 0.08f}, {39, 100.f, FSChase::kLosingInterest, false, 0.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.attraction << " at " << c.distance);
        Fish* fish = nullptr;
        FSChase* chase = chasing(vector3df(c.distance, -200, 0), c.attraction, &fish);
        EXPECT_EQ(FSChase::s_kDistanceToMoveQuickly, 500.f);
        EXPECT_EQ(chase->m_subState, c.subState);
        EXPECT_EQ(player->m_chasingFish == fish, c.claims);
        EXPECT_EQ(chase->m_chaseSpeed, c.speed);
        // The claim is released so the next case's fish can take it.
        player->m_chasingFish = nullptr;
    }
}

TEST_F(FishChaseTest, OneFishHoldsTheLureUntilItLosesInterestAndLosingInterestIsFinal)
{
    Fish* first = nullptr;
    Fish* second = nullptr;
    FSChase* firstChase = chasing(vector3df(300, -200, 0), 100, &first);
    FSChase* secondChase = chasing(vector3df(-300, -200, 0), 100, &second);
    EXPECT_EQ(player->m_chasingFish, first);
    EXPECT_EQ(firstChase->m_subState, FSChase::kDarting);
    // Full attraction, yet the lure is already claimed by the first fish.
    EXPECT_EQ(secondChase->m_subState, FSChase::kLosingInterest);

    // Below 40 the first fish gives up and frees the lure.
    first->m_attraction = 39;
    firstChase->UpdateSubState(first);
    EXPECT_EQ(firstChase->m_subState, FSChase::kLosingInterest);
    EXPECT_EQ(player->m_chasingFish, nullptr);
    // Neither comes back, however strong the attraction gets.
    first->m_attraction = second->m_attraction = 100;
    firstChase->UpdateSubState(first);
    secondChase->UpdateSubState(second);
    EXPECT_EQ(firstChase->m_subState, FSChase::kLosingInterest);
    EXPECT_EQ(secondChase->m_subState, FSChase::kLosingInterest);
    EXPECT_EQ(player->m_chasingFish, nullptr);
}

TEST_F(FishChaseTest, AFishSentBackToWanderingKeepsItsClaimUntilTheCastEnds)
{
    Fish* fish = nullptr;
    chasing(vector3df(300, -200, 0), 100, &fish);
    ASSERT_EQ(player->m_chasingFish, fish);

    // Above water: back to wandering, the claim kept.
    GSGame::m_underWater = false;
    // Above water the chase ends in this frame, but the claim stays, so the second fish below
    // still cannot take the lure.
    chaseFrame(fish, 16);
    EXPECT_NE(dynamic_cast<FSRandom*>(fish->GetCurrentState()), nullptr);
    EXPECT_EQ(player->m_chasingFish, fish);
    Fish* other = nullptr;
    GSGame::m_underWater = true;
    EXPECT_EQ(chasing(vector3df(-300, -200, 0), 100, &other)->m_subState, FSChase::kLosingInterest);

    // A hooked fish sends the chaser back too.
    fish->PushState(new FSChase);
    // The chaser's own claim is still held; only the hooked fish ends the chase here.
    player->m_hookedFish = other;
    chaseFrame(fish, 16);
    EXPECT_NE(dynamic_cast<FSRandom*>(fish->GetCurrentState()), nullptr);
    EXPECT_EQ(player->m_chasingFish, fish);
}

TEST_F(FishChaseTest, AnInterestedFishInspectsTheLureThenTurnsToItsTargetAndWandersOn)
{
    Fish* fish = fishAt(vector3df(400, -200, 0));
    fish->m_direction.set(-1, 0, 0);
    IState<Fish>* wandering = fish->GetCurrentState();
    // 60 is attracted but no claim, and at 400 units no dart.
    fish->m_attraction = 60;
    FSChase* chase = new FSChase;
    fish->PushState(chase);
    ASSERT_EQ(chase->m_subState, FSChase::kAttracted);

    int frames = 0;
    while (!fish->m_lureInspected && frames++ < 100)
    {
        chaseFrame(fish, 100);
        EXPECT_TRUE(fish->m_flatOrientation);
        EXPECT_EQ(fish->m_position.Y, -200.f);
    }
    ASSERT_TRUE(fish->m_lureInspected);
    // 22500 is 150 squared: the fish stops within 150 units of the lure, and the lower bound lets
    // it pass at most one frame's step inside, 0.08 times 100 ms, 8 units.
    EXPECT_LT(fish->m_position.getDistanceFromSQ(vector3df(0, -200, 0)), 22500.f);
    EXPECT_GE(fish->m_position.getDistanceFromSQ(vector3df(0, -200, 0)), 22500.f - 2 * 8.f * 150.f);
    EXPECT_EQ(chase->m_subState, FSChase::kLosingInterest);

    // The wander target lies to the side: the fish turns frame by frame, then the chase ends.
    fish->m_target.set(fish->m_position.X, -200, 1000);
    frames = 0;
    while (fish->GetCurrentState() == chase && frames++ < 100)
    {
        chaseFrame(fish, 100);
        if (fish->GetCurrentState() == chase)
        {
            EXPECT_TRUE(fish->m_useYawAngle);
            EXPECT_FALSE(fish->IsClipLooping());
        }
    }
    EXPECT_GT(frames, 1);
    EXPECT_EQ(fish->GetCurrentState(), wandering);
    const vector3df towards = (fish->m_target - fish->m_position).normalize();
    // The x-z cross product of heading and the way to the target is near zero, so the fish has
    // turned onto that line.
    EXPECT_LE(std::abs(fish->m_direction.X * towards.Z - fish->m_direction.Z * towards.X), 0.1f);
}

//! A seed whose first draws of getRand(0, 1) are the ones given.
unsigned int SeedDrawing(const std::vector<int>& draws)
{
    // Tries seeds in order and returns the first whose draws match; 0 means none below 100000,
    // which the tests assert against.
    for (unsigned int seed = 1; seed < 100000; ++seed)
    {
        setRand(seed);
        bool match = true;
        for (int d : draws)
            match = match && getRand(0, 1) == d;
        if (match)
            return seed;
    }
    return 0;
}

TEST_F(FishChaseTest, TheDartNibblesWithOneChanceInTwoAndTheThirdTouchAlwaysBites)
{
    const struct
    {
        std::vector<int> draws;
        int touches;
    } cases[] = {{{0}, 1}, {{1, 0}, 2}, {{1, 1, 1}, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.touches);
        const unsigned int seed = SeedDrawing(c.draws);
        ASSERT_NE(seed, 0u);
        Fish* fish = nullptr;
        FSChase* chase = chasing(vector3df(100, -200, 0), 100, &fish);
        fish->m_direction.set(-1, 0, 0);
        ASSERT_EQ(chase->m_subState, FSChase::kDarting);
        play->m_lureIconMode = 2;
        player->m_hasBite = false;
        // Seeded again after the push, so the dart's touches take the first draws of the seed.
        setRand(seed);

        int frames = 0, pausedFrames = 0, nibbles = 0;
        while (fish->GetCurrentState() == chase && frames++ < 1000)
        {
            // Read before the frame: the frame that follows a pause's start is the one held.
            const bool wasPausing = chase->m_pausing;
            chaseFrame(fish, 16);
            if (fish->GetCurrentState() != chase)
                break;
            nibbles = chase->m_nibbleCount;
            // Never past the lure; a pause holds the fish at 80 % of the way from where it started.
            EXPECT_GE(fish->m_position.X, 0.f);
            if (wasPausing)
            {
                ++pausedFrames;
                // 80 % of the way from x = 100 to the lure at 0 leaves x at 20.
                EXPECT_NEAR(fish->m_position.X, 100.f * 0.2f, 1e-3f);
            }
        }
        EXPECT_EQ(nibbles, c.touches - 1);
        EXPECT_EQ(pausedFrames > 0, c.touches > 1);
        EXPECT_TRUE(player->m_hasBite);
        EXPECT_EQ(play->m_lureIconMode, 0);
        EXPECT_STREQ(fish->GetCurrentState()->m_name, "FSStruggle");
        // The bite replaced the whole stack.
        fish->PopState();
        EXPECT_EQ(fish->GetCurrentFightState(), 5) << "the stack is empty";
        // A state is put back for the rest of the test and the lure's claim released for the next
        // case.
        fish->SetState(new FSRandom);
        player->m_chasingFish = nullptr;
    }
}

TEST_F(FishChaseTest, TheDartStartsWhereTheFishIsAndItsStartDriftsWithTheLure)
{
    Fish* fish = nullptr;
    FSChase* chase = chasing(vector3df(100, -200, 0), 100, &fish);
    fish->m_direction.set(-1, 0, 0);
    // 0.1 per ms over a 16 ms frame moves the dart's start by 1.6 along z.
    line->m_reelForce.set(0, 0, 0.1f);
    chaseFrame(fish, 16);
    // The dart lasts clip 28's length less 150 ms; after 16 ms the fish is 16/length of the way
    // from the moved start to the lure.
    const float length = static_cast<float>(fish->m_animManager->GetAnimLength(28) - 150);
    ASSERT_GT(length, 16.f);
    EXPECT_EQ(fish->m_animManager->GetCurrentAnim(), 28);
    const vector3df start(100, -200, 1.6f);
    EXPECT_TRUE(chase->m_biteStart.equals(start, 1e-4f));
    const vector3df expected = start + (vector3df(0, -200, 0) - start) * (16.f / length);
    EXPECT_TRUE(fish->m_position.equals(expected, 1e-3f));
    EXPECT_TRUE(fish->m_direction.equals((vector3df(0, -200, 0) - expected).normalize(), 1e-5f));
}

TEST_F(FishChaseTest, WithoutABiteClipTheDartLastsOneMillisecondAndTheFirstCloseFrameTouches)
{
    Fish* fish = nullptr;
    FSChase* chase = chasing(vector3df(100, -200, 0), 100, &fish);
    // A model without clips: the bite clip's length is 0.
    delete fish->m_animManager;
    fish->m_animManager = nullptr;
    // Without an animation manager the dart lasts 1 ms, so the first 16 ms frame touches; the draw
    // of 1 makes it a nibble.
    setRand(SeedDrawing({1}));
    chaseFrame(fish, 16);
    ASSERT_EQ(fish->GetCurrentState(), chase);
    EXPECT_EQ(chase->m_nibbleCount, 1);
    EXPECT_EQ(fish->m_position, vector3df(100, -200, 0)) << "a touch leaves the fish where it was";
}

TEST_F(FishChaseTest, AFleeingFishSwimsAwayUntilOutOfViewThenWaitsHiddenAndAsleepAtItsStart)
{
    // The lure lies on -x, so the flight heads along +x.
    lureAt(vector3df(-300, -100, 0));
    const vector3df start(0, -200, 0);
    Fish* fish = fishAt(start);
    fish->PushState(new FSFlee);
    EXPECT_EQ(fish->m_direction, vector3df(1, 0, 0));
    EXPECT_EQ(fish->m_speed, Fish::s_kDefaultSpeed);

    int frames = 0;
    float x = start.X;
    while (dynamic_cast<FSFlee*>(fish->GetCurrentState()) && frames++ < 200)
    {
        fish->Update(100);
        // The box is refreshed after each move so the view test sees where the fish now is.
        refresh(fish);
        if (dynamic_cast<FSFlee*>(fish->GetCurrentState()))
        {
            // Each 100 ms frame moves the fish 25 units along +x at the default speed, with no
            // change of depth.
            EXPECT_FLOAT_EQ(fish->m_position.X, x + 25.f);
            EXPECT_EQ(fish->m_position.Y, start.Y);
            x = fish->m_position.X;
        }
    }
    EXPECT_GT(frames, 2);
    EXPECT_STREQ(fish->GetCurrentState()->m_name, "FSRandom");
    EXPECT_FALSE(fish->m_node->isVisible());
    EXPECT_FALSE(fish->IsActive());
    EXPECT_EQ(fish->m_position, start);
    EXPECT_EQ(fish->m_node->getPosition(), start);

    // Whatever ends the flight (here the end of the cast) puts the fish back.
    fish->SetVisible(true);
    refresh(fish);
    fish->PushState(new FSFlee);
    fish->Update(100);
    ASSERT_NE(fish->m_position, start);
    // Replacing the flight with a new state is enough to put the fish back at its start.
    fish->SetState(new FSRandom);
    EXPECT_EQ(fish->m_position, start);
    EXPECT_EQ(fish->m_node->getPosition(), start);
}

} // namespace
} // namespace fish_test
