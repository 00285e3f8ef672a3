/*
 * Helpers that stage a hooked fish at the boat and drive the landing and the catch scene frame by
 * frame. AtTheBoat puts the first fish into a fight, marks the angler as hooked, freezes the line
 * with its end and the fish at a point relative to the rod tip, and then enters the landing state.
 * FlickAtTheBoat builds on that: it swings the camera, feeds an upward jerk through the control
 * manager, runs the frame that reads it and puts the device back at rest. ToCloseUp then runs
 * frames until the close-up shows. The control manager, the camera control and PSRetrieve's static
 * miss counter are shared singletons, so TearDown clears the counter.
 */
#include "CatchRun.h"

#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Camera/CCameraControl.h"
#include "GameStates/GSShowAchievement.h"
#include "TouchScreen/CControlManager.h"

#include "support/Gestures.h"

#include <cmath>

namespace catch_test
{

void CatchRun::TearDown()
{
    // The counter is static and outlives a single game, so it is zeroed here or one test's misses
    // would count towards the next test's third miss.
    PSRetrieve::s_missCounter = 0;
    CastRun::TearDown();
}

void CatchRun::Launch()
{
    LaunchInto(0, 0);
    DropTutorial();
    Frame();
}

Fish* CatchRun::AtTheBoat(const irr::core::vector3df& fromTip)
{
    Fish* fish = Play()->m_fishes.at(0);
    // A fish already fighting keeps its FSStruggle; either way the sub-state is forced to 5 on the
    // next line.
    if (!dynamic_cast<FSStruggle*>(fish->GetCurrentState()))
        fish->SetState(new FSStruggle());
    fish->GetCurrentState()->m_subState = 5;
    CPlayer* angler = Angler();
    angler->m_hookedFish = fish;
    angler->m_isHooked = true;
    angler->m_fishTaken = false;
    FishingLine* line = angler->m_fishingLine;
    // With the line paused, the end set on the next lines stays where it is put.
    line->SetPause(true);
    // The end is the rod tip (point 0) plus the offset; with the default offset it lies 300
    // across, 80 down and 400 along from the tip.
    const irr::core::vector3df end = line->m_points[0] + fromTip;
    line->SetBottomVertex(end);
    fish->m_position = end;
    // The landing state is entered last, so it starts from a hooked fish whose line is already in
    // place.
    angler->SetState(new PSRetrieve());
    return fish;
}

void CatchRun::SetSwing(float degrees)
{
    CCameraControl::GetInstance()->m_swingAngle = degrees;
}

void CatchRun::Flick()
{
    const test_support::Gesture jerk = test_support::UpwardJerk(0);
    for (const test_support::AccelSample& s : jerk.samples)
    {
        CControlManager::GetInstance()->OnAccelerate(
            irr::core::vector3df(s.acceleration.x, s.acceleration.y, s.acceleration.z));
        // Feeding stops at the flick's own sample, so the device is left mid-jerk until Rest; the
        // samples after it are never sent.
        if (s.timeMillis == jerk.flickMillis)
            break;
    }
    ASSERT_LT(CControlManager::GetInstance()->GetAccelRotSpeedFwdBack(), -10.f);
}

void CatchRun::Rest()
{
    const test_support::Gesture jerk = test_support::UpwardJerk(0);
    // The jerk's first sample serves as the resting posture.
    const host::Acceleration& rest = jerk.samples.front().acceleration;
    for (int i = 0; i < 2; ++i)
        CControlManager::GetInstance()->OnAccelerate(irr::core::vector3df(rest.x, rest.y, rest.z));
}

Fish* CatchRun::FlickAtTheBoat()
{
    Fish* fish = AtTheBoat();
    // At a swing of 176 degrees the camera counts as arrived, so the flick can land the fish.
    SetSwing(176.f);
    Flick();
    Frame();
    Rest();
    return fish;
}

Fish* CatchRun::ToCloseUp()
{
    Fish* fish = FlickAtTheBoat();
    EXPECT_EQ(AnglerState(), "PSTakeFish");
    // Stops at the first frame that sets the flag, after at most 150 frames.
    for (int frame = 0; frame < 150 && !Angler()->m_showHugeCatch; ++frame)
        Frame();
    EXPECT_TRUE(Angler()->m_showHugeCatch) << "the close-up never showed";
    return fish;
}

bool CatchRun::FramesUntilAngler(const char* name, int limit)
{
    // Returns the result without asserting, so each caller decides whether a miss is fatal.
    for (int frame = 0; frame < limit && AnglerState() != name; ++frame)
        Frame();
    return AnglerState() == name;
}

std::vector<int> CatchRun::PopUps() const
{
    std::vector<int> shown;
    for (IState<IGame>* state : m_game->States())
        if (const GSShowAchievement* popUp = dynamic_cast<const GSShowAchievement*>(state))
            shown.push_back(popUp->m_achievementIndex);
    return shown;
}

void CatchRun::DismissPopUps()
{
    // Pops only while the top state is a pop-up, so a pop-up lying under some other state ends the
    // loop instead of popping play states.
    while (!PopUps().empty() && dynamic_cast<GSShowAchievement*>(m_game->GetCurrentState()))
        m_game->PopState();
}

float CatchRun::Across(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    // Y is ignored: (3, 10, 4) against (0, 0, 0) gives 5.
    return std::hypot(a.X - b.X, a.Z - b.Z);
}

} // namespace catch_test
