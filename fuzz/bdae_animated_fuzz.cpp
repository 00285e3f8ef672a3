// Builds the input as a binary scene with its animator and plays it: every clip (and the free
// range), looping and not, from jumps near the ends of the time range, on scene clocks that pass
// 2^31 and wrap, at scales that run backwards or without end, with events dispatched, so that the
// sanitizers see any overflow or read outside the keys and events.
#include "BdaeSceneFuzz.h"

#include "ITimelineController.h"
#include "collada/animation/CSceneNodeAnimator.h"

#include <limits>

using namespace irr;

namespace
{
const u32 Clocks[] = {0, 1, 17, 1000, 0x7FFFFFFFu, 0x80000000u, 0x80000021u, 0xFFFFFFF0u, 0xFFFFFFFFu, 3};
const s32 Jumps[] = {-2147483647 - 1, -1, 0, 499, 2147483647};
const f32 Scales[] = {1.f, -3.f, 0.5f, std::numeric_limits<f32>::infinity()};

void countEvent(const collada::STriggeredEvent& event, void* data)
{
    *static_cast<u32*>(data) += event.Name ? 1 : 2;
}

void play(scene::ISceneNode* root, collada::CSceneNodeAnimator& animator)
{
    u32 events = 0;
    animator.setEventsCallback(&countEvent, &events);
    scene::ITimelineController* timeline = animator.getTimelineCtrl();
    if (!timeline)
        return;
    const s32 clips = timeline->getClipCount();
    for (bool loop : {false, true})
    {
        timeline->setLoop(loop);
        for (s32 clip = -1; clip < clips && clip < 4; ++clip)
        {
            if (clip >= 0)
                timeline->setClip(clip);
            timeline->getCurrentClipLength();
            for (s32 jump : Jumps)
            {
                timeline->jumpTo(jump);
                for (u32 clock : Clocks)
                    animator.animateNode(root, clock);
            }
        }
    }
    for (f32 scale : Scales)
    {
        timeline->setScale(scale);
        for (u32 clock : Clocks)
            animator.animateNode(root, clock);
    }
    animator.setEventsCallback(nullptr, nullptr);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    withBdaeScene(
        data, size,
        [](scene::ISceneNode* root)
        {
            for (scene::ISceneNodeAnimator* animator : root->getAnimators())
                if (auto* own = dynamic_cast<collada::CSceneNodeAnimator*>(animator))
                    play(root, *own);
        },
        true);
    return 0;
}
