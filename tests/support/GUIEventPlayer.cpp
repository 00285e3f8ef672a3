#include "support/GUIEventPlayer.h"

#include "OsServices.h"
#include "host/Clock.h"

namespace test_support
{
using namespace irr;

GUIEventPlayer::GUIEventPlayer(gui::IGUIEnvironment* environment) : m_environment(environment)
{
    host::Clock::useVirtual(1000000);
    os::Timer::setSpeed(1.0f);
    os::Timer::setTime(0);
    os::Timer::initTimer();
}

GUIEventPlayer::~GUIEventPlayer()
{
    host::Clock::useMonotonic();
}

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
        moveTo(timed.atMs);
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
    moveTo(m_elapsedMs + ms);
    m_environment->drawAll();
}

u32 GUIEventPlayer::now() const
{
    return os::Timer::getTime();
}

void GUIEventPlayer::moveTo(u32 atMs)
{
    if (atMs > m_elapsedMs)
    {
        host::Clock::advanceMicros(static_cast<uint64_t>(atMs - m_elapsedMs) * 1000u);
        m_elapsedMs = atMs;
    }
    os::Timer::tick();
}
} // namespace test_support
