/*
 * Builds mouse and key events and feeds them to the GUI environment. Before each event the
 * player's virtual clock moves forward to that event's time, and the whole GUI is drawn after
 * every post or pause.
 */
#include "support/GUIEventPlayer.h"

namespace test_support
{
using namespace irr;

SEvent GUIEventPlayer::mouse(EMOUSE_INPUT_EVENT kind, s32 x, s32 y, f32 wheel)
{
    SEvent event = {};
    event.EventType = EET_MOUSE_INPUT_EVENT;
    event.MouseInput = {x, y, wheel, kind};
    return event;
}

SEvent GUIEventPlayer::key(s32 key, bool pressedDown, bool shift, bool control, wchar_t character)
{
    SEvent event = {};
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput = {character, key, pressedDown, shift, control};
    return event;
}

std::vector<bool> GUIEventPlayer::play(const std::vector<TimedEvent>& events)
{
    std::vector<bool> answers;
    for (const TimedEvent& timed : events)
    {
        const u32 now = m_clock.now();
        // An event whose time has already passed advances the clock by 0 instead of underflowing;
        // with now 500 and atMs 300 it plays at 500.
        m_clock.advance(timed.atMs > now ? timed.atMs - now : 0);
        answers.push_back(post(timed.event));
    }
    return answers;
}

bool GUIEventPlayer::post(const SEvent& event)
{
    const bool taken = m_environment->postEventFromUser(event);
    m_environment->drawAll();
    return taken;
}

void GUIEventPlayer::advance(u32 ms)
{
    m_clock.advance(ms);
    m_environment->drawAll();
}
} // namespace test_support
