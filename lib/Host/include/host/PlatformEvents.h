// The platform's input as one stream of timed events: touches, accelerometer samples, device
// orientation changes, lifecycle events and keyboard input. Sources (an input script, the window)
// put events into a PlatformEvents queue; the frame timer hands the due ones to the application
// before each tick, on the main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace host
{

//! Phases of a touch, numbered as the platform numbers them.
enum class TouchPhase
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Cancelled = 4
};

//! Fingers are numbered 0 … kMaxFingers - 1.
constexpr int kMaxFingers = 10;

//! The platform's touch object for a finger: an address that stays the same for the finger from
//! down to up (and for the whole run). Null for a finger number out of range.
void* touchIdentity(int finger);

struct Touch
{
    int finger = 0; //!< 0 … kMaxFingers - 1; the mouse is finger 0
    TouchPhase phase = TouchPhase::Began;
    float x = 0.0f;         //!< position in the view, in points (portrait 320 x 480,
    float y = 0.0f;         //!< from the top left corner)
    float previousX = 0.0f; //!< the finger's previous position (its own position when
    float previousY = 0.0f; //!< it has just begun)
    int tapCount = 1;       //!< taps in quick succession at this place

    void* identity() const { return touchIdentity(finger); }
};

//! One accelerometer sample, in units of gravity (a device lying flat, screen up: 0, 0, -1).
struct Acceleration
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

enum class EventKind
{
    Touch,         //!< touch
    Acceleration,  //!< acceleration
    Orientation,   //!< orientation: the device's new physical orientation (0 unknown, 1 portrait,
                   //!< 2 upside down, 3 and 4 the two landscapes, 5 face up, 6 face down)
    ResignActive,  //!< the application is about to become inactive
    BecomeActive,  //!< the application is active again
    Terminate,     //!< the application is about to end; the frame timer stops after delivering it
    MemoryWarning, //!< the system is low on memory
    Text,          //!< text: typed characters (UTF-8), for the text field
    Return,        //!< the return key, for the text field
    Backspace      //!< deletes the character before the caret, for the text field
};

struct PlatformEvent
{
    uint64_t timeMillis = 0; //!< when it happens, in milliseconds from the start of the run
    EventKind kind = EventKind::Touch;
    Touch touch;               //!< EventKind::Touch
    Acceleration acceleration; //!< EventKind::Acceleration
    int orientation = 0;       //!< EventKind::Orientation
    std::string text;          //!< EventKind::Text
};

//! The queue of events not yet delivered, kept in time order (events of the same time keep the
//! order in which they were pushed).
class PlatformEvents
{
public:
    void push(const PlatformEvent& event);

    //! Takes the earliest event when it is due (its time is at most nowMillis). False when none is due.
    bool popDue(uint64_t nowMillis, PlatformEvent& event);

    size_t size() const { return m_events.size(); }
    bool empty() const { return m_events.empty(); }
    void clear() { m_events.clear(); }

private:
    std::deque<PlatformEvent> m_events;
};

//! Something that produces events: asked by the frame timer before each tick to put into the
//! queue what has happened up to nowMillis (milliseconds from the start of the run).
class EventSource
{
public:
    virtual ~EventSource() = default;
    virtual void poll(uint64_t nowMillis, PlatformEvents& queue) = 0;
};

} // namespace host
