// An input script: a text file of timed platform events, for headless runs and end-to-end tests.
//
// One step per line: a time in whole milliseconds, a command and its arguments, separated by
// blanks. Blank lines and lines whose first non-blank character is '#' are ignored. Times count
// from the start of the run, or from the moment the last wait was met or the last gesture ended;
// within that stretch they never go backwards (lines of the same time keep their order).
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
//   <ms> wait <condition> [<argument> …] <frames>
//                                 holds the script from <ms> until the condition is met, checked
//                                 once a frame; when it is still not met after <frames> frames
//                                 (1 … 1,000,000) the run fails: the script pushes a terminate
//                                 event and failure() says which line, condition and frame, with
//                                 the program's description of its state. A condition that names
//                                 a screen (the program says which) holds only once the program
//                                 takes touches too: the screen has come in and no tap is still
//                                 being read, so the next line's tap reaches it
//   <ms> seed <n>                 the program's random generator starts again from n (0 … 2^32-1)
//   <ms> capture <name>           the program saves the last drawn frame under the name (1 … 64
//                                 letters, digits, '-' or '_')
//   <ms> <gesture> [<argument> …] a gesture the program registered; the script holds until it ends
//
// Conditions, gestures, seed and capture are the program's (host::ScriptVocabulary): a script
// read without a vocabulary, or naming a word the vocabulary lacks, is refused at that line. The
// game lists its words, the reel gestures among them, in src/game/ScriptWords.h, and the online
// screens' (the community client's screen, the catalogue's page) in src/game/OnlineScriptWords.h.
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
#include "host/ScriptVocabulary.h"

#include <memory>
#include <string>
#include <vector>

namespace host
{

class InputScript : public EventSource
{
public:
    //! Reads and parses the file. On failure logs one line, fills *error and returns null. The
    //! vocabulary, when given, must outlive the script.
    static std::unique_ptr<InputScript> load(const std::string& path, std::string* error = nullptr,
                                             const ScriptVocabulary* vocabulary = nullptr);

    //! Parses script text; name is used in error messages.
    static std::unique_ptr<InputScript> parse(const std::string& text, const std::string& name = "script",
                                              std::string* error = nullptr,
                                              const ScriptVocabulary* vocabulary = nullptr);

    ~InputScript() override;

    //! Every event line of the script, in order, with its time as written (relative to its stretch).
    const std::vector<PlatformEvent>& events() const { return m_events; }

    //! Plays the script up to nowMillis: hands over the due events, checks a pending wait once,
    //! moves a running gesture on. Called once a frame.
    void poll(uint64_t nowMillis, PlatformEvents& queue) override;

    //! True when every line was played.
    bool finished() const;
    //! True when a wait ran out, a gesture or a capture failed; failure() says why.
    bool failed() const { return !m_failure.empty(); }
    const std::string& failure() const { return m_failure; }

    struct Step;

private:
    InputScript() = default;

    void fail(const Step& step, const std::string& what, uint64_t nowMillis, PlatformEvents& queue);

    std::string m_name;
    const ScriptVocabulary* m_vocabulary = nullptr;
    std::vector<PlatformEvent> m_events;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    uint64_t m_stretchStart = 0; //!< when the last wait was met or the last gesture ended
    uint64_t m_frame = 0;        //!< polls so far
    uint64_t m_waitedFrames = 0; //!< frames the pending wait has been checked
    bool m_stepStarted = false;  //!< the pending wait or gesture has begun
    std::string m_failure;
};

} // namespace host
