// Plays timed mouse and key input into a GUI environment on the virtual clock: for each event the
// clock moves to its time and the engine clock ticks, the event is posted, and the GUI is drawn.
#pragma once

#include "IEventReceiver.h"
#include "IGUIEnvironment.h"
#include "support/VirtualClock.h"

#include <vector>

namespace test_support
{
class GUIEventPlayer
{
public:
    struct TimedEvent
    {
        //! Engine time in milliseconds from the player's start.
        irr::u32 atMs;
        irr::SEvent event;
    };

    //! Runs on its own virtual clock, with the engine time at 0.
    explicit GUIEventPlayer(irr::gui::IGUIEnvironment* environment) : m_environment(environment) {}

    static irr::SEvent mouse(irr::EMOUSE_INPUT_EVENT kind, irr::s32 x, irr::s32 y, irr::f32 wheel = 0.0f);
    static irr::SEvent key(irr::s32 key, bool pressedDown = true, bool shift = false, bool control = false,
                           wchar_t character = 0);

    //! Plays the events in order (a time before the current one plays at once); returns each
    //! postEventFromUser answer.
    std::vector<bool> play(const std::vector<TimedEvent>& events);

    //! Posts one event at the current time, then draws.
    bool post(const irr::SEvent& event);

    //! Lets ms pass and draws the GUI once.
    void advance(irr::u32 ms);

    //! Engine time now, in milliseconds.
    irr::u32 now() const { return m_clock.now(); }

private:
    VirtualClock m_clock;
    irr::gui::IGUIEnvironment* m_environment;
};
} // namespace test_support
