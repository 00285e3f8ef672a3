// The wandering state: its decision bands and their conditions, the nearest attracted fish, the
// steering, height and visibility of a wandering fish, and every wanderer fleeing a hooked fish.
#include "FishStatesFixture.h"

#include "Actors/AnimationManager.h"
#include "Actors/EntityManager.h"
#include "Actors/FSChase.h"
#include "Actors/FSFlee.h"
#include "Actors/FSRandom.h"
#include "Actors/FSStruggle.h"
#include "Tutorial/Tutorial.h"
#include "support/StandInCalls.h"

#include "ICameraSceneNode.h"
#include "ISceneNode.h"

#include <string>
#include <vector>

namespace fish_test
{
namespace
{
using irr::core::vector3df;

//! What the wandering state decided: "chase", "flee" or "" (still wandering).
std::string Decision(Fish* fish)
{
    IState<Fish>* top = fish->GetCurrentState();
    // Checked by type rather than by m_name, since a flight state reports the name "FSChase", as
    // the last test in this file shows.
    if (dynamic_cast<FSChase*>(top))
        return "chase";
    if (dynamic_cast<FSFlee*>(top))
        return "flee";
    return "";
}

// Adds to the play-state fixture a way to restart wandering with a chosen time already spent in
// it.
class FishWanderTest : public FishStatesTest
{
protected:
    //! A fresh wandering state on the fish that has been in it for that long.
    FSRandom* wanderFor(Fish* fish, unsigned int ms)
    {
        // A new state for each call, so the mood, timers and target of an earlier case do not
        // carry into the next one.
        FSRandom* wandering = new FSRandom;
        fish->SetState(wandering);
        // Written after SetState, so whatever entering the state does, the time in it is the one
        // the case asks for.
        wandering->m_timeInState = ms;
        // No fish is left recorded as the player's chasing fish from an earlier case, since a case
        // here may itself start a chase.
        player->m_chasingFish = nullptr;
        return wandering;
    }
};

// The bands as the cases show them: under 20 flees, 20 to 39 waits, 40 to 79 chases only after
// more than 5000 ms under water, with the lure uninspected and no nearer attracted fish, and 80 or
// more chases at once. No decision comes before 4000 ms in the state: 3999 plus freshUpdate's
// default 1 ms decides, while 3998 plus 1 does not.
TEST_F(FishWanderTest, AFreshAttractionChasesFleesOrWaitsByItsBandAndItsConditions)
{
    Fish* fish = fishAt(vector3df(0, -200, 0));
    const struct
    {
        const char* what;
        int attraction;
        unsigned int inState;
        unsigned int underwater;
        bool inspected;
        bool nearerFish;
        const char* decision;
    } cases[] = {
        {"1 flees", 1, 3999, 0, false, false, "flee"},
        {"19 flees", 19, 4000, 0, false, false, "flee"},
        {"20 waits", 20, 4000, 9000, false, false, ""},
        {"39 waits", 39, 4000, 9000, false, false, ""},
        {"40 chases as the nearest", 40, 4000, 5001, false, false, "chase"},
        {"79 chases as the nearest", 79, 4000, 5001, false, false, "chase"},
        {"40 waits for 5000 ms under water", 40, 4000, 5000, false, false, ""},
        {"79 waits once the lure was inspected", 79, 4000, 9000, true, false, ""},
        {"79 waits for the nearer fish", 79, 4000, 9000, false, true, ""},
        {"80 chases at once under water", 80, 4000, 0, false, true, "chase"},
        {"100 chases", 100, 4000, 0, true, true, "chase"},
        // The update itself adds its millisecond: 3999 ms in the state.
        {"nothing during the first 4000 ms", 80, 3998, 9000, false, false, ""},
        {"nor a flight", 5, 3998, 9000, false, false, ""},
    };
    // Made once, on the first case that wants it, then shown or hidden per case; a hidden fish
    // drops out of the nearest-fish search, as the nearest-fish test shows.
    Fish* nearer = nullptr;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.nearerFish && !nearer)
            nearer = fishAt(vector3df(0, -200, 200));
        if (nearer)
            nearer->SetVisible(c.nearerFish);
        wanderFor(fish, c.inState);
        fish->m_lureInspected = c.inspected;
        play->m_underwaterTime = c.underwater;
        // The table holds a - 1, and the one-point distance term brings the fresh attraction back
        // to a, which the next check confirms.
        baseAttraction(c.attraction);
        freshUpdate(fish);
        EXPECT_EQ(fish->m_attraction, c.attraction);
        EXPECT_EQ(Decision(fish), c.decision);
    }
    // A plain wandering state goes back on, so a chase or flight left by the last case is not what
    // the fish runs afterwards.
    fish->SetState(new FSRandom);
}

TEST_F(FishWanderTest, DuringTheTutorialNothingIsDecidedBeforeTheFishInformationStepIsDone)
{
    Fish* fish = fishAt(vector3df(0, -200, 0));
    // With a tutorial whose fish-information step is not done, the fish decides nothing even at
    // attraction 90 after 4000 ms.
    play->m_tutorial = new Tutorial(0);
    baseAttraction(90);
    wanderFor(fish, 4000);
    freshUpdate(fish);
    EXPECT_EQ(Decision(fish), "");
    // The tick count of 3 shows the attraction step itself was skipped, not only its result
    // ignored.
    EXPECT_EQ(fish->m_attractionTicks, 3) << "the attraction is not even computed";

    Tutorial* tutorial = play->m_tutorial;
    tutorial->m_actionDone[Tutorial::TSFishInfo] = true;
    // The fish-information step is marked done and the reeling step becomes the current action, so
    // the next fresh update may decide.
    tutorial->TriggerAction(Tutorial::TSReel);
    freshUpdate(fish);
    EXPECT_EQ(Decision(fish), "chase");
    // A chase during the tutorial completes the reeling step without moving on.
    EXPECT_TRUE(tutorial->m_actionDone[Tutorial::TSReel]);
    EXPECT_EQ(tutorial->m_currentAction, Tutorial::TSReel);
    // Deleted and cleared here, so later code reading play->m_tutorial finds none.
    delete play->m_tutorial;
    play->m_tutorial = nullptr;
}

// Distances from the lure at (0, -200, 0): a and b are both 300 away, c is 100 away.
TEST_F(FishWanderTest, TheNearestAttractedFishIsTheClosestVisibleUninspectedOneAndTheEarlierOnATie)
{
    lureAt(vector3df(0, -200, 0));
    Fish* a = fishAt(vector3df(300, -200, 0));
    Fish* b = fishAt(vector3df(0, -200, -300)); // as close as a, later in the list
    Fish* c = fishAt(vector3df(100, -200, 0));
    EXPECT_EQ(FSRandom::GetNearestAtractedFish(), c);
    c->m_lureInspected = true;
    // With c inspected, a and b tie at 300, and a wins because it was added to the play state
    // first.
    EXPECT_EQ(FSRandom::GetNearestAtractedFish(), a);
    a->SetVisible(false);
    EXPECT_EQ(FSRandom::GetNearestAtractedFish(), b);
    b->m_lureInspected = true;
    EXPECT_EQ(FSRandom::GetNearestAtractedFish(), nullptr);
    // Beyond the search's starting distance no fish is near enough.
    c->m_lureInspected = false;
    // Now c, the only candidate left, is 3900 units away and still not found, so the search starts
    // below that distance.
    lureAt(vector3df(4000, -200, 0));
    EXPECT_EQ(FSRandom::GetNearestAtractedFish(), nullptr);
}

TEST_F(FishWanderTest, AnEnteringFishFacesYawZeroAtOnceAndKeepsItsCourseBelowTheHighestHeight)
{
    // Waypoints straight ahead of the fish along +z, in every depth band.
    const std::vector<vector3df> ahead = {vector3df(0, -30, 600), vector3df(0, -30, 900)};
    FishesArea* where = area({0, 0, 0}, 3000, {ahead, ahead, ahead});
    Fish* fish = spawn(0, where);
    ASSERT_NE(fish->m_waypoint, nullptr);
    fish->m_position.set(0, -30, 0);
    fish->m_node->setPosition(fish->m_position);
    fish->m_direction.set(0, 0, 1);
    fish->m_yawAngle = 1.f;
    FSRandom* wandering = new FSRandom;
    fish->SetState(wandering);
    // Entering the state sets the yaw to 0 at once, before any update.
    EXPECT_EQ(fish->m_yawAngle, 0.f);
    wandering->m_moving = true;
    // The position was set by hand, so the model's box is updated before the update's view test
    // reads it.
    refresh(fish);

    fish->Update(100);
    EXPECT_EQ(fish->m_direction, vector3df(0, 0, 1));
    EXPECT_EQ(fish->m_position.X, 0.f);
    EXPECT_GT(fish->m_position.Z, 0.f);
    // The waypoints lie at y -30, yet the fish is held at K_FISH_MAX_HEIGHT rather than rising to
    // them.
    EXPECT_EQ(fish->m_position.Y, FSRandom::K_FISH_MAX_HEIGHT);
    EXPECT_EQ(fish->m_node->getPosition(), fish->m_position);
    // The model faces yaw 0 (+x) while it swims along +z.
    EXPECT_TRUE(fish->m_node->getRotation().equals(irr::core::quaternion(0, 0, 0, 1), 1e-6f));
    // The speed cap: half the maximum wander speed times the species' speed.
    const float top = Fish::s_kMaxWanderSpeed * 0.5f * static_cast<float>(fish->m_info->speed);
    EXPECT_LE(fish->m_speed, top);
}

TEST_F(FishWanderTest, MoodsFlipAndEachMoodsClipsRunIntoTheNextWhileATurnFinishesFirst)
{
    Fish* fish = fishAt(vector3df(0, -200, 0));
    AnimationManager* clips = fish->m_animManager;
    FSRandom* wandering = wanderFor(fish, 0);
    wandering->m_moving = true;
    wandering->m_targetTime = 0; // the first target is kept
    fish->m_target.set(100, -200, 0);

    // Swimming near the target: rest.
    fish->Update(16);
    // The first update close to the target switches the fish to resting, with a mood lasting 3000
    // to 10000 ms and a non-looping clip 30.
    EXPECT_FALSE(wandering->m_moving);
    EXPECT_EQ(wandering->m_moodTime, 0u);
    EXPECT_GE(wandering->m_moodDuration, 3000u);
    EXPECT_LE(wandering->m_moodDuration, 10000u);
    EXPECT_EQ(clips->GetCurrentAnim(), 30);
    EXPECT_FALSE(clips->GetLoop());

    const struct
    {
        int from, to;
        bool loop;
    } chain[] = {{30, 13, false}, {13, 12, true}, {14, 29, false}, {29, 31, true}, {38, 31, true}, {39, 31, true}};
    for (const auto& link : chain)
    {
        SCOPED_TRACE(link.from);
        clips->SetCurrentAnim(link.from, false);
        // Jumping to the clip's last frame makes this update see it finished; resetting m_moodTime
        // keeps the mood from running out in the middle of the chain.
        clips->SetCurrentAnimFrame(clips->GetAnimLength(link.from));
        wandering->m_moodTime = 0;
        fish->Update(16);
        EXPECT_EQ(clips->GetCurrentAnim(), link.to);
        EXPECT_EQ(clips->GetLoop(), link.loop);
    }
    // A turn that has not finished holds the fish still.
    clips->SetCurrentAnim(38, false);
    // At frame 0 clip 38 is unfinished, so the fish keeps both the clip and its position.
    clips->SetCurrentAnimFrame(0);
    const vector3df before = fish->m_position;
    fish->Update(16);
    EXPECT_EQ(clips->GetCurrentAnim(), 38);
    EXPECT_EQ(fish->m_position, before);

    // The resting mood runs out: swim again.
    clips->SetCurrentAnim(12, false);
    // The mood's time reaching its duration flips the mood to swimming, now lasting 15000 to 20000
    // ms, with clip 14.
    wandering->m_moodTime = wandering->m_moodDuration;
    fish->Update(16);
    EXPECT_TRUE(wandering->m_moving);
    EXPECT_GE(wandering->m_moodDuration, 15000u);
    EXPECT_LE(wandering->m_moodDuration, 20000u);
    EXPECT_EQ(clips->GetCurrentAnim(), 14);
}

TEST_F(FishWanderTest, APlayFishShowsOnlyNearTheCameraAndInViewAndMovesOnlyWhenShown)
{
    const struct
    {
        const char* what;
        vector3df at;
        bool shown;
    } cases[] = {
        {"in view", vector3df(0, -200, 0), true},
        {"in view at 2199 units", kCameraAt + vector3df(0, 0, 2199), true},
        {"2200 units away", kCameraAt + vector3df(0, 0, 2200), false},
        {"behind the camera", kCameraAt + vector3df(0, 0, -300), false},
    };
    irr::scene::ICameraSceneNode* far = camera(kCameraAt, vector3df(0, -200, 0));
    // A far plane at 5000 leaves the 2200-unit cutoff to the fish's own distance test, not to the
    // frustum.
    far->setFarValue(5000.f);
    // Re-registering rebuilds the view frustum with the new far value.
    far->OnRegisterSceneNode();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fish* fish = fishAt(c.at);
        static_cast<FSRandom*>(fish->GetCurrentState())->m_moving = true;
        // Each fish starts with the opposite visibility, so the update itself must set the
        // expected one.
        fish->SetVisible(!c.shown);
        fish->Update(50);
        EXPECT_EQ(fish->m_node->isVisible(), c.shown);
        // Only a shown fish moves during its update.
        EXPECT_EQ(fish->m_position != c.at, c.shown);
    }

    // A menu fish keeps the visibility it has: hidden, it stays where it is.
    dropPlayState();
    Fish* menuFish = fishAt(vector3df(0, -200, 0));
    menuFish->SetVisible(false);
    menuFish->Update(50);
    EXPECT_FALSE(menuFish->m_node->isVisible());
    EXPECT_EQ(menuFish->m_position, vector3df(0, -200, 0));
}

TEST_F(FishWanderTest, AHookedFishMakesEveryWandererFleeAndOneOutOfViewIsBackAtOnceHiddenAndAsleep)
{
    lureAt(vector3df(0, -200, 0));
    Fish* hooked = fishAt(vector3df(50, -200, 0));
    hooked->SetState(new FSStruggle);
    const std::vector<vector3df> places = {vector3df(-200, -200, 100), vector3df(200, -200, 100),
                                           kCameraAt + vector3df(0, 0, -400)};
    EntityManager list;
    std::vector<Fish*> wanderers;
    for (const vector3df& at : places)
    {
        wanderers.push_back(fishAt(at));
        list.AddEntity(wanderers.back());
    }
    // Set after the wanderers are listed; the next Update has every wanderer react to it.
    player->m_hookedFish = hooked;

    // One update turns each wanderer's state into a flight.
    list.Update(16);
    for (Fish* fish : wanderers)
    {
        EXPECT_STREQ(fish->GetCurrentState()->m_name, "FSChase");
        EXPECT_NE(dynamic_cast<FSFlee*>(fish->GetCurrentState()), nullptr);
    }
    // Fleeing sideways away from the lure.
    list.Update(16);
    // The lure is at x 0, so fleeing sideways pushes x further from 0 on each side.
    EXPECT_LT(wanderers[0]->m_position.X, -200.f);
    EXPECT_GT(wanderers[1]->m_position.X, 200.f);

    // The one behind the camera left on its first flight update.
    Fish* behind = wanderers[2];
    EXPECT_STREQ(behind->GetCurrentState()->m_name, "FSRandom");
    EXPECT_FALSE(behind->m_node->isVisible());
    EXPECT_FALSE(behind->IsActive());
    EXPECT_EQ(behind->m_position, places[2]);
    // The sleeping fish no longer counts as active and has been moved to the end of the manager's
    // list.
    EXPECT_EQ(list.m_activeCount, 2);
    EXPECT_EQ(list.m_entities.back(), behind);
}

} // namespace
} // namespace fish_test
