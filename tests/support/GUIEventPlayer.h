// Plays timed mouse and key input into a GUI environment on the virtual clock: for each event the
// clock moves to its time and the engine clock ticks, the event is posted, and the GUI is drawn.
#pragma once

#include "IEventReceiver.h"
#include "IGUIEnvironment.h"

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

    //! Switches to the virtual clock with the engine time at 0; the destructor switches back.
    explicit GUIEventPlayer(irr::gui::IGUIEnvironment* environment);
    ~GUIEventPlayer();
    GUIEventPlayer(const GUIEventPlayer&) = delete;
    GUIEventPlayer& operator=(const GUIEventPlayer&) = delete;

    static irr::SEvent mouse(irr::EMOUSE_INPUT_EVENT kind, irr::s32 x, irr::s32 y, irr::f32 wheel = 0.0f);
    static irr::SEvent key(irr::s32 key, bool pressedDown = true, bool shift = false, bool control = false,
                           wchar_t character = 0);

    //! Plays the events in order (times never go back); returns each postEventFromUser answer.
    std::vector<bool> play(const std::vector<TimedEvent>& events);

    //! Plays one event at the current time.
    bool post(const irr::SEvent& event);

    //! Moves the clocks forward and draws the GUI once.
    void advance(irr::u32 ms);

    //! Engine time now, in milliseconds.
    irr::u32 now() const;

private:
    void moveTo(irr::u32 atMs);

    irr::gui::IGUIEnvironment* m_environment;
    irr::u32 m_elapsedMs = 0;
};
} // namespace test_support
