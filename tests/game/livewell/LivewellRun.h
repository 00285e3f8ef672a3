// The launched game at a spot with the live well view entered over fish of the test's choosing.
#pragma once

#include "game/play/PlayRun.h"

#include "Actors/PSLivewell.h"
#include "Progress/FishStats.h"
#include "Progress/Livewell.h"

#include <vector>

namespace livewell_test
{
class LivewellRun : public play_test::PlayRun
{
protected:
    // Play at a spot, the free list holding these fish, the view entered from the deck.
    void Open(const std::vector<FishStats>& fishes)
    {
        LaunchInto(0, 0);
        // The camera settles into the aiming view first, as it stands still over the deck.
        for (int frame = 0; frame < 200 && Angler()->m_cameraGlide; ++frame)
            Frame();
        Livewell::GetInstance()->m_freeFishes = fishes;
        Angler()->SetState(new PSLivewell());
        Frame();
    }

    PSLivewell* View() const { return static_cast<PSLivewell*>(Angler()->GetCurrentState()); }
};
} // namespace livewell_test
