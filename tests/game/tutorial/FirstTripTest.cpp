// The tutorial's first trip in the launched game at the ocean spot whose tutorial area lies where
// the first cast lands: aiming, the touch on the water, the cast and the chase go through the
// angler's and the fish's own states; the fight and the catch make their calls as those states
// do. The last step's fade pushes the replay prompt once.
#include "../cast/CastRun.h"

#include "Actors/FSChase.h"
#include "Actors/Fish.h"
#include "ProgressData.h"
#include "Tutorial/Tutorial.h"
#include "Tutorial/TutorialState.h"

#include <cstring>

namespace cast_test
{
namespace
{
class FirstTripTest : public CastRun
{
protected:
    Tutorial* Steps() const { return Play()->m_tutorial; }

    //! Frames until the step's state runs with its box up and no fade left (at most limit).
    bool UntilShown(const char* step, int limit = 60)
    {
        for (int frame = 0; frame <= limit; ++frame)
        {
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
    for (int frame = 0; frame < 600 && !(AnglerState() == "PSReeling" && GSGame::m_underWater); ++frame)
        Frame();
    ASSERT_EQ("PSReeling", AnglerState());
    ASSERT_TRUE(GSGame::m_underWater);

    // Reeling: a fish in sight brings the fish-information step, its opened card completes it.
    Trigger(Tutorial::TSFishInfo, "TSFishInfo");
    EXPECT_TRUE(Steps()->m_hintBox->m_visible) << "under water";
    Steps()->SetActionComplete(Tutorial::TSFishInfo, true);
    ASSERT_TRUE(UntilShown("TSReel"));

    // A fish starts chasing the lure: its chase completes the reeling step.
    Fish* fish = Play()->m_fishes.at(0);
    fish->SetState(new FSChase());
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSReel]);
    EXPECT_EQ(Tutorial::TSReel, Steps()->m_currentAction);

    // The bite and the strike, the fight's tension and side pull.
    Trigger(Tutorial::TSHook, "TSHook");
    Steps()->SetActionComplete(Tutorial::TSHook, false);
    Trigger(Tutorial::TSTension1, "TSTension1");
    Steps()->SetActionComplete(Tutorial::TSTension1, true);
    ASSERT_TRUE(UntilShown("TSTension2"));
    Steps()->SetActionComplete(Tutorial::TSTension2, false);
    Trigger(Tutorial::TSStruggle1, "TSStruggle1");
    Steps()->SetActionComplete(Tutorial::TSStruggle1, true);
    ASSERT_TRUE(UntilShown("TSStruggle2"));
    // The last fight step closes itself after five seconds of play.
    for (int frame = 0; frame < 400 && !Steps()->m_actionDone[Tutorial::TSStruggle2]; ++frame)
        Frame();
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSStruggle2]);
    EXPECT_GT(Steps()->m_currentState->m_timeInState, 5000u);

    // Bringing the fish in, then the catch: keep hides the box for good.
    Trigger(Tutorial::TSTakeFish, "TSTakeFish");
    Steps()->SetActionComplete(Tutorial::TSTakeFish, false);
    Trigger(Tutorial::TSKeepOrRelease, "TSKeepOrRelease");
    Steps()->m_hintHidden = true;
    Steps()->SetUnderwater(false);
    Steps()->SetActionComplete(Tutorial::TSKeepOrRelease, false);
    for (bool done : Steps()->m_actionDone)
        EXPECT_TRUE(done);
    EXPECT_FALSE(Steps()->m_finished) << "the last fade runs first";

    ASSERT_TRUE(FramesUntilTop("GSReplayTutorial", 60));
    EXPECT_TRUE(Steps()->m_finished);
    EXPECT_FALSE(Steps()->m_hintBox->m_visible);
    // Play waits under the one prompt; its no marks the tutorial complete and play drops it.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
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
} // namespace cast_test
