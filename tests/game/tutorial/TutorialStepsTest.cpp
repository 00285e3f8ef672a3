// The tutorial's steps over the launched game's HUD and box sprite: where each box goes, when it
// shows, how triggers, completions and fades follow each other. The play state's own tutorial is
// dropped; each test drives one of its own.
#include "../cast/CastRun.h"

#include "ASprite.h"
#include "Tutorial/Tutorial.h"
#include "Tutorial/TutorialState.h"

#include "support/InAWindow.h"

#include <algorithm>
#include <string>

namespace cast_test
{
namespace
{
const int kBoxSprite = 146;
const unsigned int kConfirmSound = 37;

class TutorialStepsTest : public CastRun
{
protected:
    void SetUp() override
    {
        CastRun::SetUp();
        LaunchInto(1, 0);
        DropTutorial();
        m_game->m_sounds.clear();
    }

    //! Triggers the step and lets the tutorial install and show it.
    static void Show(Tutorial& tutorial, Tutorial::TUTORIAL_ACTIONS step)
    {
        tutorial.TriggerAction(step);
        tutorial.Update(0);
        tutorial.Update(0);
    }

    long Confirmations() const
    {
        const std::vector<unsigned int> played = m_game->Ids("PlaySound");
        return std::count(played.begin(), played.end(), kConfirmSound);
    }

    void FrameSize(int frame, int& width, int& height) const
    {
        ASprite* sprite = m_game->GetLoadedSprite(kBoxSprite);
        ASSERT_NE(nullptr, sprite);
        width = sprite->m_frames.at(static_cast<size_t>(frame)).rect.width;
        height = sprite->m_frames.at(static_cast<size_t>(frame)).rect.height;
    }
};

TEST_F(TutorialStepsTest, EachStepPlacesItsBoxFromTheBoxSpriteFramesWithItsTextLookAndArrow)
{
    // The box sprite is loaded while a tutorial exists.
    Tutorial holder(Tutorial::TSCast1);
    int w0 = 0, h0 = 0, w3 = 0, h3 = 0;
    FrameSize(0, w0, h0);
    FrameSize(3, w3, h3);
    ASSERT_NE(w0, w3) << "the two measuring frames must differ to tell them apart";
    ASSERT_NE(h0, h3);

    struct Row
    {
        Tutorial::TUTORIAL_ACTIONS step;
        const char* name;
        int look, x, y, arrow;
    };
    const Row rows[] = {
        {Tutorial::TSCast1, "TSCast1", 6, 430 - w0 / 2, h0 / 2 + 20, 35},
        {Tutorial::TSCast2, "TSCast2", 6, w0 / 2 + 5, 315 - h0 / 2, 27},
        {Tutorial::TSFishInfo, "TSFishInfo", 7, w3 / 2 + 5, h3 / 2 + 55, -1},
        {Tutorial::TSReel, "TSReel", 6, w0 / 2 + 5, h0 / 2 + 55, 33},
        {Tutorial::TSHook, "TSHook", 1, 475 - w0 / 2, 315 - h0 / 2, -1},
        {Tutorial::TSTension1, "TSTension1", 3, w3 / 2 + 5, h3 / 2 + 55, 33},
        {Tutorial::TSTension2, "TSTension2", 3, 280, 100, 28},
        {Tutorial::TSStruggle1, "TSStruggle1", 3, 300, 180, 30},
        {Tutorial::TSTakeFish, "TSTakeFish", 1, w0 / 2 + 5, 270 - h0 / 2, 29},
        {Tutorial::TSKeepOrRelease, "TSKeepOrRelease", 3, w3 / 2 + 5, 180, 30},
    };
    const int strings[] = {245, 246, 248, 247, 249, 250, 251, 252, 253, 254, 256};
    for (const Row& row : rows)
    {
        Tutorial tutorial(Tutorial::TSCast1);
        Show(tutorial, row.step);
        const HUD::TextBox* box = tutorial.m_hintBox;
        ASSERT_NE(nullptr, box);
        EXPECT_STREQ(row.name, tutorial.m_currentState->m_name);
        EXPECT_EQ(strings[row.step], box->m_stringId) << row.name;
        EXPECT_EQ(row.look, box->m_frame) << row.name;
        EXPECT_EQ(irr::core::position2di(row.x, row.y), box->m_position) << row.name;
        EXPECT_EQ(row.arrow, box->m_hintArrow) << row.name;
        EXPECT_TRUE(tutorial.m_stepActive) << row.name;
    }

    // The reel step follows the reel to the other side.
    m_game->m_settings.m_reelSide = 1;
    {
        Tutorial tutorial(Tutorial::TSCast1);
        Show(tutorial, Tutorial::TSReel);
        EXPECT_EQ(irr::core::position2di(475 - w0 / 2, h0 / 2 + 55), tutorial.m_hintBox->m_position);
    }
    m_game->m_settings.m_reelSide = 0;

    // In a window the tips name keys: the cast's (Space) has no arrow, the landing's (Up) points up.
    {
        test_support::InAWindow window;
        const std::pair<Tutorial::TUTORIAL_ACTIONS, int> arrows[] = {
            {Tutorial::TSCast2, -1}, {Tutorial::TSTakeFish, 28}, {Tutorial::TSReel, 33}};
        for (const auto& [step, arrow] : arrows)
        {
            Tutorial tutorial(Tutorial::TSCast1);
            Show(tutorial, step);
            EXPECT_EQ(arrow, tutorial.m_hintBox->m_hintArrow) << step;
        }
    }

    // The second fight step keeps the box where the first one left it, its arrow gone with the fade.
    Tutorial tutorial(Tutorial::TSCast1);
    Show(tutorial, Tutorial::TSStruggle1);
    tutorial.SetActionComplete(Tutorial::TSStruggle1, true);
    for (int i = 0; i < 4; ++i)
        tutorial.Update(150);
    EXPECT_STREQ("TSStruggle2", tutorial.m_currentState->m_name);
    EXPECT_EQ(253, tutorial.m_hintBox->m_stringId);
    EXPECT_EQ(3, tutorial.m_hintBox->m_frame);
    EXPECT_EQ(irr::core::position2di(300, 180), tutorial.m_hintBox->m_position);
    EXPECT_EQ(-1, tutorial.m_hintBox->m_hintArrow);
}

TEST_F(TutorialStepsTest, NothingShowsBeforeTheFirstTriggerOnlyTheFirstStepRestartsAndOtherRepeatsAreIgnored)
{
    Tutorial tutorial(Tutorial::TSCast1);
    HUD::TextBox* box = tutorial.m_hintBox;
    tutorial.Update(1000);
    tutorial.SetUnderwater(false);
    EXPECT_FALSE(box->m_visible);
    EXPECT_FALSE(tutorial.m_stepActive);

    Show(tutorial, Tutorial::TSCast1);
    tutorial.SetUnderwater(false);
    EXPECT_TRUE(box->m_visible);
    tutorial.Update(1000);
    EXPECT_EQ(1000u, tutorial.m_currentState->m_timeInState);

    // Aiming entered again: the first step starts over with a new state and stays to be done.
    tutorial.TriggerAction(Tutorial::TSCast1);
    tutorial.Update(0);
    tutorial.Update(0);
    tutorial.SetUnderwater(false);
    EXPECT_STREQ("TSCast1", tutorial.m_currentState->m_name);
    EXPECT_EQ(0u, tutorial.m_currentState->m_timeInState);
    EXPECT_FALSE(tutorial.m_actionDone[Tutorial::TSCast1]);
    EXPECT_TRUE(box->m_visible);
    EXPECT_EQ(0, Confirmations());

    tutorial.SetActionComplete(Tutorial::TSCast1, true);
    EXPECT_TRUE(tutorial.m_actionDone[Tutorial::TSCast1]);
    EXPECT_EQ(Tutorial::TSCast2, tutorial.m_currentAction);
    EXPECT_EQ(1, Confirmations());
    EXPECT_EQ(10, box->m_animation) << "the wide box closes with its animation";
    EXPECT_EQ(-1, box->m_hintArrow);
    tutorial.Update(401);
    tutorial.Update(0);
    tutorial.Update(0);
    EXPECT_STREQ("TSCast2", tutorial.m_currentState->m_name);
    EXPECT_TRUE(tutorial.m_stepActive);

    // The current step again, a done step, and a completion of a step not current: nothing.
    tutorial.Update(700);
    tutorial.TriggerAction(Tutorial::TSCast2);
    tutorial.TriggerAction(Tutorial::TSCast1);
    tutorial.SetActionComplete(Tutorial::TSReel, true);
    tutorial.SetActionComplete(Tutorial::TSCast1, true);
    EXPECT_EQ(nullptr, tutorial.m_pendingState);
    EXPECT_EQ(Tutorial::TSCast2, tutorial.m_currentAction);
    EXPECT_EQ(700u, tutorial.m_currentState->m_timeInState);
    EXPECT_FALSE(tutorial.m_actionDone[Tutorial::TSReel]);
    EXPECT_FALSE(tutorial.m_fadingOut);
    EXPECT_EQ(1, Confirmations());
}

TEST_F(TutorialStepsTest, ACompletionDuringAFadeWaitsForItAndThenFadesInItsTurn)
{
    Tutorial tutorial(Tutorial::TSCast1);
    HUD::TextBox* box = tutorial.m_hintBox;
    Show(tutorial, Tutorial::TSCast1);
    tutorial.SetActionComplete(Tutorial::TSCast1, true);
    tutorial.Update(200);

    // A quick throw while the first box still fades.
    tutorial.SetActionComplete(Tutorial::TSCast2, false);
    EXPECT_TRUE(tutorial.m_actionDone[Tutorial::TSCast2]);
    EXPECT_EQ(2, Confirmations());
    tutorial.Update(200);
    EXPECT_TRUE(tutorial.m_fadingOut) << "the running fade is not restarted nor cut short";
    EXPECT_EQ(400u, tutorial.m_fadeTime);
    EXPECT_STREQ("TSCast1", tutorial.m_currentState->m_name);

    tutorial.Update(1);
    EXPECT_FALSE(tutorial.m_fadingOut);
    EXPECT_FALSE(box->m_visible);
    EXPECT_STREQ("TSCast2", tutorial.m_currentState->m_name);
    // The done step shows and fades out in its turn, then nothing is left open.
    tutorial.Update(0);
    EXPECT_TRUE(box->m_visible);
    EXPECT_TRUE(tutorial.m_fadingOut);
    EXPECT_FALSE(tutorial.m_stepActive);
    tutorial.Update(401);
    tutorial.Update(0);
    EXPECT_FALSE(box->m_visible);
    EXPECT_FALSE(tutorial.m_fadingOut);
    EXPECT_EQ(2, Confirmations()) << "each completion confirms once";

    // A step triggered during a fade shows its text at once and its box after the fade.
    Show(tutorial, Tutorial::TSHook);
    tutorial.SetActionComplete(Tutorial::TSHook, false);
    tutorial.Update(100);
    tutorial.TriggerAction(Tutorial::TSTension1);
    EXPECT_EQ(250, box->m_stringId);
    EXPECT_TRUE(tutorial.m_fadingOut);
    tutorial.Update(301);
    tutorial.Update(0);
    tutorial.Update(0);
    EXPECT_STREQ("TSTension1", tutorial.m_currentState->m_name);
    EXPECT_TRUE(box->m_visible);
    EXPECT_TRUE(tutorial.m_stepActive);
}

TEST_F(TutorialStepsTest, AWithdrawnStepClosesUndoneAndShowsAgainAtItsNextTrigger)
{
    // The fish at the boat while the counter-tilt tip is up, then swimming off unlanded, twice.
    Tutorial tutorial(Tutorial::TSCast1);
    HUD::TextBox* box = tutorial.m_hintBox;
    Show(tutorial, Tutorial::TSStruggle1);
    tutorial.Withdraw(Tutorial::TSStruggle1);
    Show(tutorial, Tutorial::TSTakeFish);
    EXPECT_FALSE(tutorial.m_actionDone[Tutorial::TSStruggle1]) << "reaching the boat is no counter";
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        for (unsigned int dt : {401u, 0u, 0u, 0u})
            tutorial.Update(dt);
        EXPECT_TRUE(tutorial.ShowsStep(Tutorial::TSTakeFish));
        EXPECT_TRUE(box->m_visible);
        tutorial.Withdraw(Tutorial::TSTakeFish);
        EXPECT_FALSE(tutorial.ShowsStep(Tutorial::TSTakeFish));
        for (unsigned int dt : {401u, 0u, 0u, 0u})
            tutorial.Update(dt);
        EXPECT_FALSE(box->m_visible);
        EXPECT_FALSE(tutorial.m_actionDone[Tutorial::TSTakeFish]);
        EXPECT_EQ(Tutorial::TSTakeFish, tutorial.m_currentAction);
        // Back at the boat.
        Show(tutorial, Tutorial::TSTakeFish);
    }
    // Off again, then the counter-tilt tip comes back with a side pull and the landing tip after it.
    tutorial.Withdraw(Tutorial::TSTakeFish);
    Show(tutorial, Tutorial::TSStruggle1);
    for (unsigned int dt : {401u, 0u, 0u, 0u})
        tutorial.Update(dt);
    EXPECT_TRUE(tutorial.ShowsStep(Tutorial::TSStruggle1));
    EXPECT_FALSE(tutorial.m_actionDone[Tutorial::TSTakeFish]);
    EXPECT_EQ(0, Confirmations()) << "nothing was done";
    // Landed: done, and a withdrawal afterwards changes nothing.
    tutorial.Withdraw(Tutorial::TSStruggle1);
    Show(tutorial, Tutorial::TSTakeFish);
    for (unsigned int dt : {401u, 0u, 0u, 0u})
        tutorial.Update(dt);
    tutorial.SetActionComplete(Tutorial::TSTakeFish, false);
    tutorial.Withdraw(Tutorial::TSTakeFish);
    EXPECT_TRUE(tutorial.m_actionDone[Tutorial::TSTakeFish]);
    EXPECT_EQ(1, Confirmations());
}

TEST_F(TutorialStepsTest, TheBoxShowsOnTheSideOfTheWaterItsStepBelongsTo)
{
    for (int step = Tutorial::TSCast1; step <= Tutorial::TSKeepOrRelease; ++step)
    {
        Tutorial tutorial(Tutorial::TSCast1);
        Show(tutorial, static_cast<Tutorial::TUTORIAL_ACTIONS>(step));
        const bool aboveWater = step < 2 || step == 10;
        tutorial.SetUnderwater(false);
        EXPECT_EQ(aboveWater, tutorial.m_hintBox->m_visible) << "step " << step;
        tutorial.SetUnderwater(true);
        EXPECT_EQ(!aboveWater, tutorial.m_hintBox->m_visible) << "step " << step;
    }
}

TEST_F(TutorialStepsTest, AfterKeepOrReleaseTheBoxStaysHiddenWhileTheLastStepStillFinishes)
{
    Tutorial tutorial(Tutorial::TSCast1);
    HUD::TextBox* box = tutorial.m_hintBox;
    Show(tutorial, Tutorial::TSKeepOrRelease);
    tutorial.SetUnderwater(false);
    ASSERT_TRUE(box->m_visible);

    tutorial.m_hintHidden = true;
    tutorial.SetUnderwater(false);
    EXPECT_FALSE(box->m_visible);
    tutorial.SetActionComplete(Tutorial::TSKeepOrRelease, false);
    EXPECT_EQ(1, Confirmations());
    bool shown = false;
    for (int i = 0; i < 5 && !tutorial.m_finished; ++i)
    {
        tutorial.Update(100);
        tutorial.SetUnderwater(false);
        shown = shown || box->m_visible;
    }
    EXPECT_FALSE(shown);
    EXPECT_TRUE(tutorial.m_finished);

    // Replaying starts over at the first step, shown again.
    tutorial.Reset();
    EXPECT_FALSE(tutorial.m_finished);
    EXPECT_FALSE(tutorial.m_hintHidden);
    EXPECT_EQ(Tutorial::TSCast1, tutorial.m_currentAction);
    EXPECT_TRUE(std::none_of(std::begin(tutorial.m_actionDone), std::end(tutorial.m_actionDone),
                             [](bool done) { return done; }));
    EXPECT_STREQ("TSCast1", tutorial.m_currentState->m_name);
    EXPECT_EQ(245, box->m_stringId);
    tutorial.Update(0);
    tutorial.SetUnderwater(false);
    EXPECT_TRUE(box->m_visible);
    tutorial.SetActionComplete(Tutorial::TSCast1, true);
    EXPECT_EQ(Tutorial::TSCast2, tutorial.m_currentAction);
}

TEST_F(TutorialStepsTest, TheSecondFightStepEndsAfterFiveSecondsOfActiveTimeAndTheLastStepCannotAdvance)
{
    Tutorial tutorial(Tutorial::TSCast1);
    Show(tutorial, Tutorial::TSStruggle2);
    tutorial.Update(5000);
    EXPECT_FALSE(tutorial.m_actionDone[Tutorial::TSStruggle2]) << "5000 ms is not more than 5000 ms";
    // A screen over play hides the box and brings it back as it was.
    tutorial.SetUnderwater(true);
    tutorial.m_currentState->OnSuspend(&tutorial, 0);
    EXPECT_FALSE(tutorial.m_hintBox->m_visible);
    tutorial.m_currentState->OnResume(&tutorial, 0);
    EXPECT_TRUE(tutorial.m_hintBox->m_visible);
    tutorial.Update(1);
    EXPECT_TRUE(tutorial.m_actionDone[Tutorial::TSStruggle2]);
    EXPECT_EQ(1, Confirmations());

    // Completing the last step with advance prepares nothing and still finishes.
    tutorial.Update(401);
    Show(tutorial, Tutorial::TSKeepOrRelease);
    tutorial.SetActionComplete(Tutorial::TSKeepOrRelease, true);
    EXPECT_EQ(nullptr, tutorial.m_pendingState);
    EXPECT_EQ(nullptr, tutorial.CreateTSFromAction(static_cast<Tutorial::TUTORIAL_ACTIONS>(11)));
    for (int i = 0; i < 4; ++i)
    {
        tutorial.Update(150);
        tutorial.SetUnderwater(false);
    }
    EXPECT_TRUE(tutorial.m_finished);
    tutorial.TriggerAction(Tutorial::TSKeepOrRelease);
    EXPECT_EQ(nullptr, tutorial.m_pendingState);
}

} // namespace
} // namespace cast_test
