// The fish in the launched game: a hooked fish sends every wandering fish of the spot away, and play
// is left cleanly with the fish in flight.
#include "game/play/PlayRun.h"

#include "Actors/FSFlee.h"
#include "Actors/FSRandom.h"
#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"

#include "ISceneNode.h"

namespace play_test
{
namespace
{

TEST_F(PlayRun, AHookedFishSendsEveryWandererAwayAndLeavingPlayThenIsClean)
{
    LaunchInto(0, 0);
    GSGame* play = Play();
    ASSERT_GE(play->m_fishes.size(), 2u);
    // Under water, with every fish of the spot in view (going up put them all to sleep).
    play->SetUnderwater(true);
    for (Fish* fish : play->m_fishes)
    {
        fish->SetActive(true);
        fish->SetVisible(true);
    }
    Fish* hooked = play->m_fishes[0];
    hooked->SetState(new FSStruggle);
    Angler()->m_hookedFish = hooked;

    Frame();
    Frame();
    int fleeing = 0;
    for (Fish* fish : play->m_fishes)
    {
        if (fish == hooked)
            continue;
        SCOPED_TRACE(fish->m_position.X);
        if (dynamic_cast<FSFlee*>(fish->GetCurrentState()))
        {
            ++fleeing;
            continue;
        }
        // Out of view: back at the start of its flight, hidden and asleep.
        EXPECT_NE(dynamic_cast<FSRandom*>(fish->GetCurrentState()), nullptr);
        EXPECT_FALSE(fish->IsActive());
        EXPECT_FALSE(fish->m_node->isVisible());
    }
    // Some are in flight when play is left.
    EXPECT_GT(fleeing, 0);

    LeaveToMenu();
    EXPECT_EQ(CSingletonFast<GSGame>::s_instance, nullptr);
    EXPECT_EQ(CSingletonFast<CPlayer>::s_instance, nullptr);
}

} // namespace
} // namespace play_test
