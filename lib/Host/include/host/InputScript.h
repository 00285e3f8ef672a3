// An input script: a text file of timed platform events, for headless runs and end-to-end tests.
//
// One event per line: the time in whole milliseconds from the start of the run, a command and its
// arguments, separated by blanks. Blank lines and lines whose first non-blank character is '#'
// are ignored. Times never go backwards (lines of the same time keep their order).
//
//   <ms> touch <finger> <phase> <x> <y> [<taps>]
//        finger 0 … 9; phase began, moved, stationary, ended or cancelled; x 0 … 320 and y 0 … 480,
//        view points of the portrait view from its top left corner; taps 0 … 10 (default 1 on
//        began, then the tap count of the finger's began). A finger begins only when it is up and
//        moves, rests, ends or is cancelled only while it is down. The previous position of each
//        touch is the finger's last position.
//   <ms> accel <x> <y> <z>        an accelerometer sample, each -10 … 10 (units of gravity)
//   <ms> orientation <o>          the device's physical orientation, 0 … 6 (1 portrait, 3 and 4
//                                 the two landscapes)
//   <ms> resign                   the application is about to become inactive
//   <ms> active                   the application is active again
//   <ms> terminate                the application ends (the run stops)
//   <ms> memory                   a memory warning
//   <ms> text <characters>        typed text: everything after one blank, as is (UTF-8, 1 … 1024
//                                 bytes, no control characters)
//   <ms> return                   the return key
//   <ms> backspace                the delete key
//
// For example:
//   # tap the middle of the landscape screen, then tilt the device back
//   120 touch 0 began 160 240
//   180 touch 0 ended 160 240
//   200 accel 0.7 0 -0.7
//   300 orientation 4
//
// Times run up to 86,400,000 (one day). The file is outside data: it is read whole (at most
// 16 MiB), every field is checked, and the first bad line refuses the whole script with an error
// "<name>:<line>: <what is wrong>".
#pragma once

#include "host/PlatformEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace host
{

class InputScript : public EventSource
{
public:
    //! Reads and parses the file. On failure logs one line, fills *error and returns null.
    static std::unique_ptr<InputScript> load(const std::string& path, std::string* error = nullptr);

    //! Parses script text; name is used in error messages.
    static std::unique_ptr<InputScript> parse(const std::string& text, const std::string& name = "script",
                                              std::string* error = nullptr);

    //! Every event of the script, in order.
    const std::vector<PlatformEvent>& events() const { return m_events; }

    //! Hands over the events due by nowMillis that were not handed over yet.
    void poll(uint64_t nowMillis, PlatformEvents& queue) override;

    //! True when every event was handed over.
    bool finished() const { return m_next >= m_events.size(); }

private:
    InputScript() = default;

    std::vector<PlatformEvent> m_events;
    size_t m_next = 0;
};

} // namespace host
