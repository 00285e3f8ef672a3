// The tutorial's first trip in the launched game at the ocean spot whose tutorial area lies where
// the first cast lands, played through the input layer: the cast, a touch on a fish, the bite and
// the strike, circling the reel against the fight, landing and keeping the fish. Every step comes
// in its turn through the angler's and the fish's own states, and the last step's fade pushes the
// replay prompt once.
#include "../catch/CatchRun.h"

#include "Actors/Fish.h"
#include "Actors/PSReeling.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "Tutorial/Tutorial.h"
#include "Tutorial/TutorialState.h"

#include "ISceneNode.h"

#include "support/Gestures.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tutorial_test
{
namespace
{
class FirstTripTest : public catch_test::CatchRun
{
protected:
    Tutorial* Steps() const { return Play()->m_tutorial; }

    //! Frames until the step's state runs with its box up and no fade left (at most limit).
    bool UntilShown(const char* step, int limit = 60)
    {
        for (int frame = 0; frame <= limit; ++frame)
        {
            Note();
            const Tutorial* tutorial = Steps();
            if (tutorial->m_stepActive && !tutorial->m_fadingOut && !tutorial->m_showPending &&
                !tutorial->m_pendingState && std::strcmp(tutorial->m_currentState->m_name, step) == 0)
                return true;
            Frame();
        }
        return false;
    }

    //! Triggers the step as its caller does and waits until it shows.
    void Trigger(Tutorial::TUTORIAL_ACTIONS step, const char* name)
    {
        Steps()->TriggerAction(step);
        ASSERT_TRUE(UntilShown(name)) << name;
    }

    //! Records the steps as they become current, the tutorial's finish and the replay prompt's
    //! arrivals on top.
    void Note()
    {
        const Tutorial* tutorial = Play() ? Steps() : nullptr;
        if (!tutorial)
            return;
        if (m_order.empty() || m_order.back() != tutorial->m_currentAction)
            m_order.push_back(tutorial->m_currentAction);
        m_finishes += tutorial->m_finished && !m_wasFinished;
        m_wasFinished = tutorial->m_finished;
        const bool prompt = Top() == "GSReplayTutorial";
        m_prompts += prompt && !m_prompted;
        m_prompted = prompt;
    }

    //! RunUntil, noting the steps every frame.
    bool Until(int frames, const std::string& script, const std::function<bool()>& done)
    {
        return RunUntil(frames, script,
                        [&]()
                        {
                            Note();
                            return done();
                        });
    }

    //! Touches the middle of the first fish on screen in its information area, as soon as there is
    //! one (at most limit frames); false when none came.
    bool TouchAFish(int limit)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            for (Fish* fish : Play()->m_fishes)
            {
                irr::core::position2di min, max;
                if (!fish->m_geometry || !fish->IsFishInInfoArea() ||
                    !Reeling()->GetBoxMinMaxEdge2d(min, max, fish->m_geometry->getTransformedBoundingBox()))
                    continue;
                const int x = (min.X + max.X) / 2, y = (min.Y + max.Y) / 2;
                if (x < 0 || x >= 480 || y < 0 || y >= 320)
                    continue;
                Touch(x, y);
                Note();
                if (Steps()->m_actionDone[Tutorial::TSFishInfo])
                    return true;
                break;
            }
            Frame();
            Note();
        }
        return false;
    }

    //! The device tilted sideways against the hooked fish's side pull, so that the reel's arrow
    //! counters it, and level while the fish pulls straight.
    void Counter()
    {
        const Fish* fish = Angler()->m_hookedFish;
        const float tilt = !fish || fish->m_pullSpeed == 0.f ? 0.f : fish->m_pullSpeed > 0.f ? 0.25f : -0.3f;
        const host::Acceleration rest = test_support::UpwardJerk(0).samples.front().acceleration;
        CControlManager* input = CControlManager::GetInstance();
        input->OnAccelerate(irr::core::vector3df(rest.x, tilt, rest.z));
        if (input->GetAccelRotLeftRight() != tilt)
            input->OnAccelerate(irr::core::vector3df(rest.x, -tilt, rest.z));
    }

    PSReeling* Reeling() const { return dynamic_cast<PSReeling*>(Angler()->GetCurrentState()); }

    std::vector<int> m_order;
    int m_finishes = 0, m_prompts = 0;
    bool m_wasFinished = false, m_prompted = false;
};

TEST_F(FirstTripTest, TheFirstTripRunsThroughEveryStepAndOffersTheReplayOnce)
{
    LaunchInto(1, 0);
    ASSERT_NE(nullptr, Steps());

    // Aiming starts the first step above the water; the cast waits for a touch on the water.
    ASSERT_TRUE(UntilShown("TSCast1"));
    EXPECT_TRUE(Steps()->m_hintBox->m_visible);
    EXPECT_EQ(245, Steps()->m_hintBox->m_stringId);
    Settle();
    EXPECT_FALSE(FlickUntil("PSThrowing", 120));
    EXPECT_EQ("PSTurning", AnglerState());

    Touch(240, 200);
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSCast1]);
    ASSERT_TRUE(UntilShown("TSCast2"));
    EXPECT_TRUE(Steps()->m_hintBox->m_visible);
    Settle();
    ASSERT_TRUE(FlickUntil("PSThrowing", 400));
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSCast2]);

    // Reeling under water: the fish in sight bring the fish-information step, a touch on one opens
    // its card and the reeling step follows.
    ASSERT_TRUE(Until(600, "", [&]() { return AnglerState() == "PSReeling" && GSGame::m_underWater; }));
    ASSERT_TRUE(UntilShown("TSFishInfo", 300));
    EXPECT_TRUE(Steps()->m_hintBox->m_visible) << "under water";
    ASSERT_TRUE(TouchAFish(300));
    ASSERT_TRUE(UntilShown("TSReel"));

    // A fish chases the lure and bites; the upward jerk sets the hook.
    Play()->m_cheatAttract = true;
    ASSERT_TRUE(Until(1800, "", [&]() { return Angler()->m_hasBite; })) << "no fish bit";
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSReel]);
    ASSERT_TRUE(UntilShown("TSHook"));
    Until(8, test_support::AccelLines(test_support::UpwardJerk(0)), [&]() { return Angler()->m_isHooked; });
    Rest();
    ASSERT_TRUE(Angler()->m_isHooked);
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSHook]);

    // The fight: the reel turned until the line is taut, let go until it slackens, then turned
    // in spells against the fish with its side pulls countered until the fish is at the boat.
    const std::string turn = test_support::CircleTheReel(0, 88.f, 227.f, 60.f, 12.f, 16, 180);
    const auto fightStep = [&]() { return Steps()->m_currentAction; };
    const auto countering = [&](const std::function<bool()>& done)
    {
        return [&, done]()
        {
            Counter();
            return done();
        };
    };
    for (int spell = 0; spell < 20 && fightStep() <= Tutorial::TSTension1; ++spell)
        Until(90, turn, countering([&]() { return fightStep() > Tutorial::TSTension1; }));
    ASSERT_EQ(Tutorial::TSTension2, fightStep()) << AnglerState();
    ASSERT_TRUE(Until(150, "", countering([&]() { return Steps()->m_actionDone[Tutorial::TSTension2]; })));
    for (int spell = 0; spell < 40 && AnglerState() == "PSReeling"; ++spell)
    {
        const auto landed = countering([&]() { return AnglerState() != "PSReeling"; });
        Until(90, turn, landed);
        Until(30, "", landed);
    }
    ASSERT_EQ("PSRetrieve", AnglerState()) << "at step " << fightStep();
    Rest();
    for (int step = Tutorial::TSTension1; step <= Tutorial::TSStruggle2; ++step)
        EXPECT_TRUE(Steps()->m_actionDone[step]) << step;

    // Landing, then the catch scene: keep hides the box for good.
    ASSERT_TRUE(Until(200, "", [&]() { return Retrieve() && Retrieve()->m_calloutPlayed; }));
    ASSERT_TRUE(UntilShown("TSTakeFish"));
    ASSERT_TRUE(Until(8, test_support::AccelLines(test_support::UpwardJerk(0)),
                      [&]() { return AnglerState() == "PSTakeFish"; }));
    Rest();
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSTakeFish]);
    // The close-up ends and the keep and release buttons bring the last step.
    ASSERT_TRUE(UntilShown("TSKeepOrRelease", 400));
    const irr::core::rect<int> keep = TakeFish()->m_keepButton->m_rect;
    Touch(keep.getCenter().X, keep.getCenter().Y);
    EXPECT_TRUE(Steps()->m_hintHidden);
    DismissPopUps();
    ASSERT_TRUE(Until(400, "", [&]() { return AnglerState() == "PSTurning"; }));
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSKeepOrRelease]);
    EXPECT_FALSE(Steps()->m_hintBox->m_visible);

    ASSERT_TRUE(Until(60, "", [&]() { return Top() == "GSReplayTutorial"; }));
    EXPECT_TRUE(Steps()->m_finished);
    // Play waits under the one prompt.
    Until(30, "", []() { return false; });
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), m_order);
    EXPECT_EQ(1, m_finishes);
    EXPECT_EQ(1, m_prompts);
    // Its no marks the tutorial complete and play drops it.
    ProgressData::GetInstance()->SetTutorialComplete(true);
    m_game->PopState();
    EXPECT_EQ("GSGame", Top()) << "the prompt was pushed once";
    Frame();
    EXPECT_EQ(nullptr, Play()->m_tutorial);
    EXPECT_EQ("GSGame", Top());
}

TEST_F(FirstTripTest, AimingAgainAfterAFishWasLostClosesTheOpenFightStepOnly)
{
    LaunchInto(1, 0);
    ASSERT_TRUE(UntilShown("TSCast1"));
    Touch(240, 200);
    ASSERT_TRUE(UntilShown("TSCast2"));
    // Before the strike is learnt, going back to aiming leaves the open step alone.
    Steps()->SetActionComplete(Tutorial::TSCast2, false);
    Trigger(Tutorial::TSFishInfo, "TSFishInfo");
    Angler()->Reset();
    UntilAiming();
    EXPECT_FALSE(Steps()->m_actionDone[Tutorial::TSFishInfo]);
    EXPECT_EQ(Tutorial::TSFishInfo, Steps()->m_currentAction);

    Trigger(Tutorial::TSHook, "TSHook");
    Steps()->SetActionComplete(Tutorial::TSHook, false);
    Trigger(Tutorial::TSTension1, "TSTension1");
    Steps()->SetActionComplete(Tutorial::TSTension1, true);
    ASSERT_TRUE(UntilShown("TSTension2"));
    Angler()->Reset();
    UntilAiming();
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSTension2]);
    EXPECT_FALSE(Steps()->m_actionDone[Tutorial::TSStruggle1]);
    EXPECT_EQ(Tutorial::TSTension2, Steps()->m_currentAction) << "the first step is not started again";
    EXPECT_FALSE(Steps()->m_stepActive);
}

} // namespace
} // namespace tutorial_test
