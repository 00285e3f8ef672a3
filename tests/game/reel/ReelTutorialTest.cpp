// Reeling while the tutorial runs: the touch-a-fish step comes with a fish a touch can open, the
// tension steps complete on the slack, and the fish's stamina is held at a third until the fight
// steps are over.
#include "ReelRun.h"

#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "CVavorivo.h"
#include "Tutorial/Tutorial.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cast_test
{
namespace
{
class ReelTutorialTest : public ReelRun
{
protected:
    //! A hooked fish that sleeps (its fight stays idle) and a tutorial at the step.
    Fish* HookWithTutorial()
    {
        CastToReeling();
        Fish* fish = Play()->m_fishes.at(0);
        fish->SetActive(false);
        FSStruggle* fight = new FSStruggle();
        fish->SetState(fight);
        fight->m_subState = FSStruggle::kIdle;
        Angler()->m_hookedFish = fish;
        Play()->m_tutorial = new Tutorial(0);
        return fish;
    }

    //! One frame at the step, slack and last frame's reel speed; the steps it completed, each with
    //! whether the tutorial went on to the next step.
    std::vector<std::pair<int, bool>> FrameAt(Tutorial::TUTORIAL_ACTIONS step, float slack, float reelSpeed)
    {
        Tutorial* tutorial = Play()->m_tutorial;
        tutorial->m_currentAction = step;
        for (bool& done : tutorial->m_actionDone)
            done = false;
        Angler()->m_lineSlack = slack;
        Angler()->m_reelSpeed = reelSpeed;
        Frame();
        std::vector<std::pair<int, bool>> made;
        for (int s = 0; s < Tutorial::kStepCount; ++s)
            if (tutorial->m_actionDone[s])
                made.emplace_back(s, tutorial->m_currentAction == s + 1);
        return made;
    }
};

// The step's tip asks for a touch on a fish: it comes only with a fish shown in sight and within
// the info reach of the lure, not with one whose box merely reaches into the view from farther.
TEST_F(ReelTutorialTest, TheTouchAFishStepComesWithAFishNearTheLureInSight)
{
    CastToReeling();
    std::vector<Fish*>& fishes = Play()->m_fishes;
    ASSERT_FALSE(fishes.empty());
    const irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
    ASSERT_NE(nullptr, camera);
    irr::core::vector3df ahead = camera->getTarget() - camera->getAbsolutePosition();
    ahead.normalize();
    const irr::core::vector3df lure = Angler()->m_fishingLine->m_points[FishingLine::kLure];
    // Every fish held still behind the camera and hidden; the first one is then placed.
    for (Fish* other : fishes)
    {
        other->SetActive(false);
        other->SetVisible(false);
        other->m_position = camera->getAbsolutePosition() - ahead * 3000.f;
        other->m_node->setPosition(other->m_position);
    }
    // The first fish made large, so that its box reaches into the view from beyond the info reach.
    Fish* fish = fishes.front();
    const irr::core::vector3df extent = fish->m_geometry->getBoundingBox().getExtent();
    const float scale = 600.f / std::max(extent.X, std::max(extent.Y, extent.Z));
    fish->m_node->setScale(irr::core::vector3df(scale, scale, scale));
    const struct
    {
        float ahead;
        bool shown;
        bool tip;
    } cases[] = {{Fish::kInfoReach - 100.f, true, true},
                 {Fish::kInfoReach + 100.f, true, false},
                 {Fish::kInfoReach - 100.f, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ahead + (c.shown ? 0.5f : 0.f));
        DropTutorial();
        fish->m_position = lure + ahead * c.ahead;
        fish->m_node->setPosition(fish->m_position);
        fish->SetVisible(c.shown);
        Frame();
        ASSERT_TRUE(fish->IsInFrustum(0.f));
        Play()->m_tutorial = new Tutorial(0);
        // The cast taught and made: the lesson waits for a fish to show.
        Play()->m_tutorial->m_currentAction = Tutorial::TSCast2;
        Play()->m_tutorial->m_actionDone[Tutorial::TSCast1] = true;
        Play()->m_tutorial->m_actionDone[Tutorial::TSCast2] = true;
        Frame();
        ASSERT_NE(nullptr, Play()->m_tutorial);
        EXPECT_EQ(c.tip ? Tutorial::TSFishInfo : Tutorial::TSCast2, Play()->m_tutorial->m_currentAction);
    }
}

TEST_F(ReelTutorialTest, TheTensionStepsCompleteOnTheSlackAndTheStaminaIsHeldUntilTheFightStepsEnd)
{
    Fish* fish = HookWithTutorial();
    using Completions = std::vector<std::pair<int, bool>>;
    const struct
    {
        Tutorial::TUTORIAL_ACTIONS step;
        float slack;
        float reelSpeed;
        Completions made;
    } cases[] = {
        {Tutorial::TSTension1, 0.f, 10.f, {{Tutorial::TSTension1, true}}},
        {Tutorial::TSTension1, 0.f, 0.f, {}},
        {Tutorial::TSTension1, 0.1f, 10.f, {}},
        {Tutorial::TSTension2, 0.1f, 0.f, {{Tutorial::TSTension2, false}}},
        {Tutorial::TSTension2, 0.f, 0.f, {}},
        {Tutorial::TSStruggle2, 0.f, 10.f, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.step) * 100 + static_cast<int>(c.slack * 10) + c.reelSpeed);
        EXPECT_EQ(FrameAt(c.step, c.slack, c.reelSpeed), c.made);
    }

    // Up to the first fight step the stamina stays at a third of the species'; after it, it runs.
    for (Tutorial::TUTORIAL_ACTIONS step : {Tutorial::TSTension1, Tutorial::TSStruggle1, Tutorial::TSStruggle2})
    {
        SCOPED_TRACE(static_cast<int>(step));
        fish->m_energy = 100.f;
        FrameAt(step, 0.5f, 0.f);
        EXPECT_FLOAT_EQ(fish->m_energy, step <= Tutorial::TSStruggle1 ? fish->m_info->energy / 3.f : 100.f);
    }
}
} // namespace
} // namespace cast_test
