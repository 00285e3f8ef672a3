// The lesson played as a newcomer plays it, frame by frame at the frame clock's 30 Hz: at each tip,
// after a person's reaction time, the angler does what the tip says and nothing else. The fish step
// asks for a fish only while one can be touched, or goes on; a fish bites the first cast before the
// lure is home; the counter-tilt step needs the tilt and stays up long enough to be read; the
// lesson's minutes are not free fishing.
#include "../catch/CatchRun.h"

#include "Actors/FSRandom.h"
#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Actors/PSReeling.h"
#include "CVavorivo.h"
#include "Camera/CCameraControl.h"
#include "GameStates/GSShowAchievement.h"
#include "GlobalServices.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "Tutorial/Tutorial.h"
#include "Tutorial/TutorialState.h"

#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

#include "support/Gestures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace tutorial_test
{
namespace
{
const unsigned int kReactionMs = 700;
const unsigned int kLongestWaitMs = 10000;

class LessonPaceTest : public catch_test::CatchRun
{
protected:
    Tutorial* Steps() const { return Play()->m_tutorial; }
    PSReeling* Reeling() const { return dynamic_cast<PSReeling*>(Angler()->GetCurrentState()); }
    static unsigned int Now() { return GetCurrentTimeMiliseconds(); }

    //! The tip on screen (its step), kCastAgain for the cast-again tip, or -1.
    static constexpr int kCastAgain = -2;
    int ShownTip() const
    {
        const Tutorial* tutorial = Steps();
        if (tutorial && tutorial->m_castAgain && tutorial->m_hintBox && tutorial->m_hintBox->m_visible)
            return kCastAgain;
        return tutorial && tutorial->ShowsStep(tutorial->m_currentAction) ? tutorial->m_currentAction : -1;
    }

    //! The cast gesture's samples while casting, from gestureAt; casting ends with the gesture.
    void Cast(bool& casting, unsigned int gestureAt)
    {
        if (!casting)
            return;
        Gesture(test_support::TiltBackThenFlick(0, 700), gestureAt);
        if (Now() - gestureAt > 1600)
            casting = false;
    }

    //! The device held at rest, or tilted sideways by tilt (the reading the game takes for it).
    void Hold(float tilt)
    {
        const host::Acceleration rest = test_support::UpwardJerk(0).samples.front().acceleration;
        CControlManager* input = CControlManager::GetInstance();
        input->OnAccelerate(irr::core::vector3df(rest.x, tilt, rest.z));
        if (input->GetAccelRotLeftRight() != tilt)
            input->OnAccelerate(irr::core::vector3df(rest.x, -tilt, rest.z));
    }

    //! The tilt that counters the hooked fish's side pull (0 while it pulls straight).
    float CounterTilt() const
    {
        const Fish* fish = Angler()->m_hookedFish;
        return !fish || fish->m_pullSpeed == 0.f ? 0.f : fish->m_pullSpeed > 0.f ? 0.25f : -0.3f;
    }

    //! One frame of the finger on the reel, turned on by degrees (0: held still), or lifted.
    void Reel(float degrees)
    {
        float cx = 0.f, cy = 0.f;
        CPlayer::GetReelCentre(cx, cy);
        const auto at = [&](float a)
        {
            const float r = a * 3.14159265f / 180.f;
            return irr::core::position2di(static_cast<int>(std::lround(cx + 60.f * std::cos(r))),
                                          static_cast<int>(std::lround(cy - 60.f * std::sin(r))));
        };
        CControlManager* input = CControlManager::GetInstance();
        if (degrees < 0.f)
        {
            if (m_reeling)
                input->OnTouchUp(at(m_reelAngle).X, at(m_reelAngle).Y, &m_finger);
            m_reeling = false;
            return;
        }
        if (!m_reeling)
        {
            m_reelAngle = 45.f;
            input->OnTouchDown(at(m_reelAngle).X, at(m_reelAngle).Y, &m_finger);
            m_reeling = true;
            return;
        }
        m_reelAngle += degrees;
        input->OnTouchMoved(at(m_reelAngle).X, at(m_reelAngle).Y, &m_finger);
    }

    //! A device gesture's samples played over the frames from its start.
    void Gesture(const test_support::Gesture& gesture, unsigned int start)
    {
        for (const test_support::AccelSample& s : gesture.samples)
            if (s.timeMillis <= Now() - start && s.timeMillis + 34 > Now() - start)
                CControlManager::GetInstance()->OnAccelerate(
                    irr::core::vector3df(s.acceleration.x, s.acceleration.y, s.acceleration.z));
    }

    //! The lesson from aiming until the step `until` shows, as a newcomer: true when it came within
    //! limitMs. Notes the longest time the fish step waited (to show, or shown) with no fish the
    //! player could touch, and whether every tap on a fish hit one that was seen.
    bool PlayUntil(int until, unsigned int limitMs)
    {
        const unsigned int start = Now();
        int lastTip = -1;
        unsigned int tipAt = start, gestureAt = 0, noFishSince = 0;
        bool casting = false, tapped = false, reelTaught = false;
        while (Now() - start < limitMs)
        {
            const int tip = ShownTip();
            if (tip == until)
            {
                Reel(-1.f);
                return true;
            }
            if (tip != lastTip)
                tipAt = Now(), lastTip = tip, tapped = false;
            const bool reacted = tip >= 0 && Now() - tipAt >= kReactionMs;
            const Tutorial* tutorial = Steps();
            const std::string state = AnglerState();

            // The fish step, shown or still to show: how long no fish is there to touch.
            const bool fishStep = state == "PSReeling" && !tutorial->m_actionDone[Tutorial::TSFishInfo] &&
                                  tutorial->m_actionDone[Tutorial::TSCast2];
            irr::core::position2di seen;
            Fish* fish = fishStep && Reeling() ? Reeling()->SeenFish(seen) : nullptr;
            if (!fishStep || fish)
                noFishSince = Now();
            m_longestFishWait = std::max(m_longestFishWait, Now() - noFishSince);
            if (m_longestFishWait > kLongestWaitMs)
                break;

            switch (reacted ? tip : -1)
            {
            case Tutorial::TSCast1:
                Touch(240, 200);
                continue;
            case Tutorial::TSCast2:
                if (!casting)
                    casting = true, gestureAt = Now(), ++m_casts;
                break;
            case Tutorial::TSFishInfo:
                // A tap where the fish is seen, as a person aims at what is on screen.
                if (fish && !tapped)
                {
                    tapped = true;
                    ++m_taps;
                    CControlManager::GetInstance()->OnTouchDown(seen.X, seen.Y, &m_finger);
                    Frame();
                    CControlManager::GetInstance()->OnTouchUp(seen.X, seen.Y, &m_finger);
                    Frame();
                    m_cardOpened = m_cardOpened || (Reeling() && Reeling()->m_infoFish == fish);
                    // A miss (the fish moved on) is tried again after another look.
                    tipAt = Now();
                    tapped = false;
                    continue;
                }
                break;
            case Tutorial::TSReel:
                reelTaught = true;
                Reel(12.f);
                break;
            default:
                // The reel tip gone (a fish comes for the lure), the newcomer keeps making the lure
                // swim as it taught until the next tip.
                if (tip < 0 && state == "PSReeling" && reelTaught)
                {
                    Reel(12.f);
                    break;
                }
                // Back at aiming after the lure came home, the newcomer casts again, as the tip
                // says (or, with no tip, as the lesson taught).
                if (tip < 0 && state == "PSTurning" && tutorial->m_actionDone[Tutorial::TSCast2] && !casting)
                    casting = true, gestureAt = Now(), ++m_casts;
                break;
            }
            Cast(casting, gestureAt);
            if (m_eachFrame)
                m_eachFrame();
            Frame();
        }
        Reel(-1.f);
        return false;
    }

    //! A fish hooked and the lesson taken directly to the fight's tip step (the fish chases at once,
    //! the steps from the strike up to it count as learnt, so that the fight does not bring them,
    //! and the step's box is up). Reeling, the finger turns the reel on a taut line meanwhile.
    void HookedAt(Tutorial::TUTORIAL_ACTIONS tip, bool reeling = false)
    {
        LaunchInto(1, 0);
        ASSERT_TRUE(PlayUntil(Tutorial::TSReel, 120000));
        Play()->m_cheatAttract = true;
        ASSERT_TRUE(RunUntil(1800, "", [&]() { return Angler()->m_hasBite; })) << "no fish bit";
        ASSERT_TRUE(
            RunUntil(8, test_support::AccelLines(test_support::UpwardJerk(0)), [&]() { return Angler()->m_isHooked; }));
        Rest();
        // The fight's tips come once the fish fights, after the strike's moment.
        ASSERT_TRUE(
            RunUntil(300, "", [&]() { return Angler()->m_hookedFish->GetCurrentFightState() != FSStruggle::kHook; }));
        const auto reelOn = [&]()
        {
            if (reeling)
            {
                Reel(12.f);
                Angler()->m_lineSlack = 0.f;
            }
        };
        for (int frame = 0; frame < 10; ++frame)
            reelOn(), Frame();
        for (int step = Tutorial::TSHook; step < tip; ++step)
            Steps()->m_actionDone[step] = true;
        Steps()->TriggerAction(tip);
        ASSERT_TRUE(RunUntil(60, "",
                             [&]()
                             {
                                 reelOn();
                                 return ShownTip() == tip;
                             }));
    }

    //! Frames with the device held as hold() says and the finger turning the reel by degrees (-1:
    //! off it), until the counter tip closes or ms pass; the frames its box was up.
    unsigned int CounterTipFor(unsigned int ms, float degrees, const std::function<float()>& hold)
    {
        const unsigned int start = Now();
        unsigned int shown = 0;
        while (Now() - start < ms && ShownTip() == Tutorial::TSStruggle1)
        {
            shown = Now() - start;
            Hold(hold());
            Reel(degrees);
            // The fight stays on: the line neither breaks nor lets the fish go meanwhile.
            Angler()->m_lineSlack = 0.5f;
            Frame();
        }
        Reel(-1.f);
        return shown;
    }

    //! Every wandering fish (with takersOnly, every one that takes the lure) moved behind the
    //! underwater camera, where a fish stands still out of sight.
    void HideBehindTheView(bool takersOnly)
    {
        const irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
        ASSERT_NE(nullptr, camera);
        const irr::core::vector3df eye = camera->getAbsolutePosition();
        const irr::core::vector3df behind = eye + (eye - camera->getTarget()).normalize() * 800.f;
        for (Fish* fish : Play()->m_fishes)
            if (fish && fish->m_node && (!takersOnly || fish->TakesLure(0.f)) &&
                dynamic_cast<FSRandom*>(fish->GetCurrentState()))
            {
                fish->m_position = fish->m_target = behind;
                fish->m_node->setPosition(behind);
                fish->SetVisible(false);
            }
    }

    //! The lesson at its touch-a-fish tip (location 1, seed 1), with the first fish seen held still
    //! in view.
    void FishTipWithAFishInSight(Fish*& fish, irr::core::position2di& at)
    {
        LaunchInto(1, 0);
        setRand(1);
        ASSERT_TRUE(PlayUntil(Tutorial::TSFishInfo, 120000))
            << "the lesson stands at step " << Steps()->m_currentAction;
        fish = Reeling()->SeenFish(at);
        ASSERT_NE(nullptr, fish);
        StillFishInSight(fish);
    }

    //! The fish held still (not swimming) in view right of the lure, where the player sees it.
    Fish* StillFishInSight(Fish* fish)
    {
        const irr::core::vector3df lure = Angler()->m_fishingLine->m_points[FishingLine::kLure];
        irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
        const irr::core::vector3df eye = camera->getAbsolutePosition();
        const irr::core::line3df ray = CVavorivo::s_scene->getSceneCollisionManager()->getRayFromScreenCoordinates(
            irr::core::position2di(330, 200), camera);
        const irr::core::vector3df place = eye + ray.getVector().normalize() * eye.getDistanceFrom(lure);
        fish->m_position = fish->m_target = place;
        fish->m_node->setPosition(place);
        fish->m_node->updateAbsolutePosition();
        fish->SetActive(false);
        fish->SetVisible(true);
        return fish;
    }

    bool m_reeling = false;
    float m_reelAngle = 45.f;
    unsigned int m_longestFishWait = 0;
    int m_taps = 0;
    int m_casts = 0;
    //! A tap at the fish step opened the card of the fish tapped.
    bool m_cardOpened = false;
    //! What PlayUntil does to the scene before each frame besides playing.
    std::function<void()> m_eachFrame;
};

// The lesson from aiming at one seed of the game's randomness: each seed is its own case, so that
// the seeds run side by side.
class LessonSeedTest : public LessonPaceTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LessonSeedTest, TheFishStepOpensAFishCardAndAFishBitesTheFirstCast)
{
    LaunchInto(1, 0);
    setRand(GetParam());
    // The reeling tip comes, the fish touched or passed over on the way; the play stops as soon as
    // it shows or the wait for a fish has gone on too long.
    const bool reached = PlayUntil(Tutorial::TSReel, 120000);
    EXPECT_LE(m_longestFishWait, kLongestWaitMs);
    ASSERT_TRUE(reached) << "the lesson stands at step " << Steps()->m_currentAction;
    // The fish step had a fish in view for the newcomer to open, whatever fish swam where: the
    // step was not passed over for want of one.
    EXPECT_TRUE(m_cardOpened) << m_taps << " taps";
    // Reeling in as the tip says, a fish bites before the lure is home: no tip would say to cast again.
    ASSERT_TRUE(PlayUntil(Tutorial::TSHook, 120000)) << "the lesson stands at step " << Steps()->m_currentAction;
    EXPECT_EQ(m_casts, 1);
}

#define LESSON_SEED(n) INSTANTIATE_TEST_SUITE_P(Seed##n, LessonSeedTest, ::testing::Values(n))
LESSON_SEED(1);
LESSON_SEED(2);
LESSON_SEED(3);
LESSON_SEED(4);
LESSON_SEED(5);
LESSON_SEED(6);
LESSON_SEED(7);
LESSON_SEED(8);
LESSON_SEED(9);
LESSON_SEED(10);
LESSON_SEED(11);
LESSON_SEED(12);
LESSON_SEED(13);
LESSON_SEED(14);
LESSON_SEED(15);
LESSON_SEED(16);
LESSON_SEED(17);
LESSON_SEED(18);
LESSON_SEED(19);
LESSON_SEED(20);
#undef LESSON_SEED

TEST_F(LessonPaceTest, AFishBitesBeforeTheLureIsHomeEvenWithEveryFishLeftBehindTheView)
{
    LaunchInto(1, 0);
    setRand(1);
    ASSERT_TRUE(PlayUntil(Tutorial::TSReel, 120000)) << "the lesson stands at step " << Steps()->m_currentAction;
    // Every wandering fish behind the underwater camera, where a fish stands still: reeling alone
    // would bring the lure home untouched.
    HideBehindTheView(false);
    const int casts = m_casts;
    ASSERT_TRUE(PlayUntil(Tutorial::TSHook, 120000)) << "the lesson stands at step " << Steps()->m_currentAction;
    EXPECT_EQ(casts, m_casts) << "the lure came home untouched and was cast again";
}

// The reeling step with only a fish in sight that does not care for the lure (a fish of an area
// out of view, as the touch-a-fish step may have brought, kept in view) and every fish that would
// take it out of sight: the lesson brings one that takes it, and it bites before the lure is home.
TEST_F(LessonPaceTest, TheReelStepBringsABiteThoughTheFishInSightDoesNotTakeTheLure)
{
    LaunchInto(1, 0);
    setRand(2);
    ASSERT_TRUE(PlayUntil(Tutorial::TSReel, 120000)) << "the lesson stands at step " << Steps()->m_currentAction;
    Fish* other = nullptr;
    for (Fish* fish : Play()->m_fishes)
        if (fish && fish->m_node && !fish->TakesLure(0.f))
            other = fish;
    ASSERT_NE(nullptr, other) << "the spot has a fish that does not take the starting lure";
    HideBehindTheView(true);
    StillFishInSight(other);
    irr::core::position2di at;
    Frame();
    ASSERT_TRUE(Reeling()->SeenFishPoint(other, at)) << "the fish that does not take the lure is in sight";
    // It stays in sight as the view follows the lure.
    m_eachFrame = [&]()
    {
        if (AnglerState() == "PSReeling" && !Angler()->m_hasBite)
            StillFishInSight(other);
    };
    const int casts = m_casts;
    const unsigned int start = Now();
    ASSERT_TRUE(PlayUntil(Tutorial::TSHook, 30000)) << "no bite in 30 s; the lesson stands at step "
                                                    << Steps()->m_currentAction << ", the angler in " << AnglerState();
    EXPECT_EQ(casts, m_casts) << "the lure came home untouched and was cast again";
    EXPECT_LT(Now() - start, 20000u);
}

// The lure home without a bite during the lesson: above water the box says to cast again, and the
// cast brings the reeling tip back.
TEST_F(LessonPaceTest, TheLureHomeWithoutABiteBringsTheCastAgainTip)
{
    LaunchInto(1, 0);
    ASSERT_TRUE(PlayUntil(Tutorial::TSReel, 120000)) << "the lesson stands at step " << Steps()->m_currentAction;
    HUD::TextBox* box = Steps()->m_hintBox;
    // The lure reeled home at once, before any fish came.
    FishingLine* line = Angler()->m_fishingLine;
    for (irr::core::vector3df& point : line->m_points)
        point = line->m_points[0];
    ASSERT_TRUE(RunUntil(60, "", [&]() { return AnglerState() == "PSTurning"; }));
    ASSERT_TRUE(RunUntil(30, "", [&]() { return box->m_visible; })) << "no tip at aiming";
    EXPECT_EQ(Tutorial::kCastAgainText, box->m_stringId);
    EXPECT_FALSE(Angler()->m_hasBite);

    // Cast again: the reeling tip is back under water.
    ASSERT_TRUE(RunUntil(600, test_support::AccelLines(test_support::TiltBackThenFlick(0, 700)),
                         [&]() { return AnglerState() == "PSReeling" && GSGame::m_underWater; }));
    Frame();
    EXPECT_EQ(Tutorial::s_kStringIds[Tutorial::TSReel], box->m_stringId);
    EXPECT_TRUE(box->m_visible);
}

// The touch-a-fish tip opens the card of the fish in sight on a touch there, even with the reel's
// grab flag left set (the view being turned, the flag is not read again), where the one touch
// there is has id 0.
TEST_F(LessonPaceTest, TheFishTipOpensTheCardOfTheSeenFishWhateverTheGrabFlag)
{
    irr::core::position2di at;
    Fish* fish = nullptr;
    ASSERT_NO_FATAL_FAILURE(FishTipWithAFishInSight(fish, at));
    Frame();
    ASSERT_TRUE(Reeling()->SeenFishPoint(fish, at));
    CControlManager* input = CControlManager::GetInstance();
    input->OnTouchDown(at.X, at.Y, &m_finger);
    Frame();
    Angler()->m_reelGrabbed = true;
    CCameraControl::GetInstance()->m_dragging = true;
    input->OnTouchUp(at.X, at.Y, &m_finger);
    Frame();
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSFishInfo]);
    EXPECT_EQ(fish, Reeling()->m_infoFish);
}

// A fish in sight that the player does not (or cannot) open does not hold the touch-a-fish tip:
// the lesson goes on to reeling.
TEST_F(LessonPaceTest, TheFishTipGoesOnWhenTheFishInSightIsNeverOpened)
{
    irr::core::position2di at;
    Fish* fish = nullptr;
    ASSERT_NO_FATAL_FAILURE(FishTipWithAFishInSight(fish, at));
    const unsigned int start = Now();
    int unseen = 0;
    const bool passed = RunUntil(static_cast<int>(PSReeling::kFishTipMs / 33 + 150), "",
                                 [&]()
                                 {
                                     // Kept in sight as the view follows the lure.
                                     unseen += !Reeling()->SeenFishPoint(fish, at);
                                     StillFishInSight(fish);
                                     return Steps()->m_actionDone[Tutorial::TSFishInfo];
                                 });
    EXPECT_TRUE(passed) << "the tip still waits after " << Now() - start << " ms";
    EXPECT_EQ(0, unseen) << "frames the fish was out of sight";
    EXPECT_EQ(nullptr, Reeling()->m_infoFish) << "no card was opened";
    ASSERT_TRUE(RunUntil(60, "", [&]() { return ShownTip() == Tutorial::TSReel; }));
}

// Every wandering fish out of view as the lure lands: the lesson brings one into view for the
// touch-a-fish step, and the newcomer opens its card.
TEST_F(LessonPaceTest, TheFishStepBringsAFishToTouchWhenEveryFishIsOutOfView)
{
    LaunchInto(1, 0);
    setRand(3);
    bool hidden = false;
    m_eachFrame = [&]()
    {
        if (!hidden && AnglerState() == "PSReeling" && GSGame::m_underWater)
            hidden = true, HideBehindTheView(false);
    };
    ASSERT_TRUE(PlayUntil(Tutorial::TSReel, 120000)) << "the lesson stands at step " << Steps()->m_currentAction;
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(m_cardOpened) << "the step was passed over after " << m_taps << " taps";
}

TEST_F(LessonPaceTest, AtSomeSeedTheFishStepHasAFishInViewToTap)
{
    LaunchInto(1, 0);
    // The seeds in turn, until one had a fish in view at the fish step and the newcomer tapped it.
    for (int seed = 1; seed <= 20 && m_taps == 0; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        setRand(seed);
        ASSERT_TRUE(PlayUntil(Tutorial::TSReel, 120000)) << "the lesson stands at step " << Steps()->m_currentAction;
        // The next lesson from the start, from aiming.
        Angler()->Reset();
        UntilAiming();
        Steps()->Reset();
    }
    EXPECT_GT(m_taps, 0);
}

TEST_F(LessonPaceTest, AFishIsSeenOnlyWhereNeitherTheReelNorTheTipBoxCoversIt)
{
    LaunchInto(1, 0);
    ASSERT_TRUE(PlayUntil(Tutorial::TSReel, 120000));
    PSReeling* reeling = Reeling();
    ASSERT_NE(nullptr, reeling);
    Fish* fish = Play()->m_fishes.at(0);
    const irr::core::rect<int> reel = PSReeling::ReelCover();
    EXPECT_TRUE(reel.isPointInside(irr::core::position2di(88, 227))) << "the reel's centre";
    EXPECT_FALSE(reel.isPointInside(irr::core::position2di(300, 100)));
    // The fish set just in front of the lure, then moved on screen by the camera's view: where its
    // middle is, it is seen or covered.
    irr::core::position2di at;
    const irr::core::vector3df lure = Angler()->m_fishingLine->m_points[FishingLine::kLure];
    fish->m_position = lure;
    fish->m_node->setPosition(lure);
    fish->m_node->setVisible(true);
    fish->m_node->updateAbsolutePosition();
    Frame();
    if (reeling->SeenFishPoint(fish, at))
    {
        EXPECT_FALSE(reel.isPointInside(at));
        HUD::TextBox* box = Steps()->m_hintBox;
        // The tip box over the fish covers it while it shows.
        box->m_position = at;
        box->m_visible = true;
        EXPECT_FALSE(reeling->SeenFishPoint(fish, at));
        box->m_visible = false;
        EXPECT_TRUE(reeling->SeenFishPoint(fish, at));
    }
    else
        ADD_FAILURE() << "a fish at the lure is not seen";
}

TEST_F(LessonPaceTest, TheCounterTipNeedsTheCounterTiltAndStaysUpToBeRead)
{
    HookedAt(Tutorial::TSStruggle1);
    // No tilt, finger on the reel turning slowly, then off it: the tip stays through side pulls.
    int sidePulls = 0;
    EXPECT_GE(CounterTipFor(8000, 4.f,
                            [&]()
                            {
                                sidePulls += Angler()->m_hookedFish->m_pullSpeed != 0.f;
                                return 0.f;
                            }),
              7900u);
    EXPECT_GE(CounterTipFor(8000, -1.f,
                            [&]()
                            {
                                sidePulls += Angler()->m_hookedFish->m_pullSpeed != 0.f;
                                return 0.f;
                            }),
              7900u);
    EXPECT_GT(sidePulls, 0) << "the fish pulled to a side meanwhile";
    EXPECT_EQ(Tutorial::TSStruggle1, Steps()->m_currentAction);
    EXPECT_FALSE(Steps()->m_actionDone[Tutorial::TSStruggle1]);

    // Countering, after a person's reaction to each side pull: done, but not before it was read.
    const unsigned int shownBefore = Steps()->m_currentState->m_timeInState;
    unsigned int pullSeen = 0;
    const unsigned int shown =
        CounterTipFor(30000, 4.f,
                      [&]()
                      {
                          if (CounterTilt() == 0.f)
                              pullSeen = 0;
                          else if (pullSeen == 0)
                              pullSeen = Now();
                          return pullSeen && Now() - pullSeen >= kReactionMs ? CounterTilt() : 0.f;
                      });
    EXPECT_LT(shown, 30000u) << "countering never completed the tip";
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSStruggle1]);
    EXPECT_GT(shownBefore + shown, TSStruggle1::kReadMs);
}

// "Too tight! Stop reeling for a moment": while the fish pushes back the line stays taut whether
// the reel turns or not, so only stopping can be asked of the player: reeling on keeps the tip up,
// a moment off the reel closes it.
TEST_F(LessonPaceTest, TheTooTightTipClosesWhenThePlayerStopsReelingWhileTheFishPushesBack)
{
    HookedAt(Tutorial::TSTension2, true);
    const auto tipFor = [&](unsigned int ms, float degrees)
    {
        const unsigned int start = Now();
        while (Now() - start < ms && ShownTip() == Tutorial::TSTension2)
        {
            Reel(degrees);
            Frame();
        }
        Reel(-1.f);
        return Now() - start;
    };
    EXPECT_GE(tipFor(3000, 12.f), 3000u) << "the tip closed while the player reeled on";
    ASSERT_FALSE(Steps()->m_actionDone[Tutorial::TSTension2]);

    FSStruggle* fight = dynamic_cast<FSStruggle*>(Angler()->m_hookedFish->GetCurrentState());
    ASSERT_NE(nullptr, fight);
    for (int i = 1; i < 6; ++i)
        fight->m_pattern[i] = 2; // push back, and push back again
    fight->SetStruggleState(FSStruggle::kPushBack);
    EXPECT_LT(tipFor(10000, -1.f), 2000u) << "a moment off the reel did not close the tip";
    EXPECT_TRUE(Steps()->m_actionDone[Tutorial::TSTension2]);
}

TEST_F(LessonPaceTest, ALevelDeviceNeverCountersEvenWhileTheArrowSwingsThroughTheWindow)
{
    // The arrow on its way from a straight pull (287) to a side pull, the device level: the
    // indicator's window holds for these frames, the counter does not.
    struct Case
    {
        float radar, arrow, pull;
        bool countered;
    };
    const Case cases[] = {
        {30.f, 287.f, 1.f, false},   // the start of a side pull, device level
        {30.f, 287.f, -1.f, false},  // the same to the other side
        {-45.f, 197.f, 1.f, true},   // tilted against a pull to one side
        {120.f, 377.f, -1.f, true},  // and to the other
        {-45.f, 197.f, -1.f, false}, // tilted with the pull
        {0.f, 250.f, 1.f, true},     // tilted 30 degrees against it, the arrow in the window
        {1.f, 250.f, 1.f, false},    // a hair less
        {30.f, 287.f, 0.f, false},   // no side pull, nothing to counter
    };
    for (const Case& c : cases)
    {
        PSReeling::fRadarRotation = c.radar;
        PSReeling::fArrowRotation = c.arrow;
        EXPECT_EQ(c.countered, PSReeling::Countered(c.pull)) << c.radar << " " << c.arrow << " " << c.pull;
    }
    PSReeling::fRadarRotation = PSReeling::fArrowRotation = 0.f;
}

TEST_F(LessonPaceTest, TheLessonsMinutesAreNotFreeFishing)
{
    LaunchInto(1, 0);
    ASSERT_NE(nullptr, Steps());
    const auto freeSpirit = [&]()
    {
        for (int index : PopUps())
            if (index == 7)
                return true;
        return false;
    };
    Play()->m_freeFishingTime = 599990;
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(freeSpirit()) << "ten minutes with the lesson running";
    EXPECT_EQ(0u, Play()->m_freeFishingTime);

    // Free play, the lesson done: the ten minutes count.
    ProgressData::GetInstance()->SetTutorialComplete(true);
    Frame();
    ASSERT_EQ(nullptr, Steps());
    Play()->m_freeFishingTime = 599990;
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(freeSpirit());
}

} // namespace
} // namespace tutorial_test
