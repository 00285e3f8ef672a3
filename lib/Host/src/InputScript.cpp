/*
 * Reads a line-based script of timed commands and replays it one frame at a time. `Parser` turns
 * each line that is neither blank nor a comment ("time command arguments") into one `Step`. Event
 * payloads are kept in a separate events vector that Event steps index into. `poll` queues each
 * event when it comes due, and it hands wait, seed, capture and gesture steps to the optional
 * `ScriptVocabulary`. Times count from the start of the current stretch; each wait or gesture ends
 * a stretch, and `poll` resets the stretch start to the frame on which that step completed. A
 * runtime failure records a message, skips every remaining step and queues a Terminate event.
 */
#include "host/InputScript.h"

#include "ServiceSupport.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cerrno>

namespace host
{

// One parsed line; only the fields that belong to its kind are used.
struct InputScript::Step
{
    enum class Kind
    {
        Event,
        Wait,
        Seed,
        Capture,
        Gesture
    };

    Kind kind = Kind::Event;
    uint64_t timeMillis = 0; //!< from the start of its stretch
    // The source line number, quoted in failure messages.
    size_t line = 0;
    size_t event = 0;         //!< Event: its index in the script's events
    std::string text;         //!< Wait: the condition as written; Capture: the name; Gesture: its line
    // Wait: called on each poll until it returns true.
    ScriptVocabulary::Condition condition;
    uint64_t frames = 0;      //!< Wait: the most frames it may take
    uint32_t seed = 0;
    // Gesture: polled every frame until it stops running.
    std::shared_ptr<ScriptGesture> gesture;
};

namespace
{

constexpr uint64_t kLongestWait = 1000000; // frames

constexpr uint64_t kLongestTime = 86400000; // one day in milliseconds
// Files larger than 16 MiB are refused rather than parsed cut short.
constexpr size_t kLargestFile = 16u << 20;
constexpr size_t kLongestText = 1024;
// Touch coordinates must fall within this view size.
constexpr float kViewWidth = 320.0f;
constexpr float kViewHeight = 480.0f;
// Bound on each accelerometer axis, in both directions.
constexpr float kLargestAcceleration = 10.0f;

// Splits on runs of spaces and tabs without producing empty words: " a\t b " gives {"a", "b"}.
std::vector<std::string> splitBlanks(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a decimal number: `from_chars` takes no sign here, and "12x" fails
// because not every character is consumed.
bool parseUnsigned(const std::string& word, uint64_t largest, uint64_t& value)
{
    const char* end = word.data() + word.size();
    auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value <= largest;
}

bool parseInt(const std::string& word, int smallest, int largest, int& value)
{
    const char* end = word.data() + word.size();
    auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= smallest && value <= largest;
}

// `from_chars` accepts "inf" and "nan", so `isfinite` is needed to reject them; a leading '+' is
// not accepted.
bool parseFloat(const std::string& word, float smallest, float largest, float& value)
{
    const char* end = word.data() + word.size();
    auto result = std::from_chars(word.data(), end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value) && value >= smallest &&
           value <= largest;
}

// Well-formed UTF-8 without control characters (C0, DEL or C1).
bool isPrintableUtf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end)
    {
        const unsigned char c = *p;
        int extra = 0;
        uint32_t code = 0;
        // The lead bytes 0xC0, 0xC1 and those above 0xF4 are rejected outright, because they can
        // only begin overlong or out-of-range sequences.
        if (c < 0x80)
            code = c;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3, code = c & 0x07;
        else
            return false;
        // The lead byte must be followed by at least `extra` more bytes.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Two-byte overlongs are already excluded by the lead byte check, so only the longer forms
        // are tested here; E0 80 80 decodes to 0 and is rejected.
        const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        // C1 controls are rejected as well: C2 85 decodes to 0x85.
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (overlong || surrogate || control || code > 0x10FFFF)
            return false;
        p += extra + 1;
    }
    return true;
}

// Per-finger state carried from line to line, so the parser can check that each began is paired
// with a later ended or cancelled and can fill in previous positions.
struct FingerState
{
    bool down = false;
    float x = 0.0f;
    float y = 0.0f;
    // Kept until the next began that gives no count, so all of a touch's lines report the same
    // taps.
    int tapCount = 1;
};

// Each index is cast to `TouchPhase`, so this order must match that enum's values.
const char* const kPhaseNames[] = {"began", "moved", "stationary", "ended", "cancelled"};

// The commands without arguments.
bool simpleCommand(const std::string& command, EventKind& kind)
{
    static const struct
    {
        const char* name;
        EventKind kind;
    } commands[] = {
        {"resign", EventKind::ResignActive},  {"active", EventKind::BecomeActive}, {"terminate", EventKind::Terminate},
        {"memory", EventKind::MemoryWarning}, {"return", EventKind::Return},       {"backspace", EventKind::Backspace},
    };
    for (const auto& c : commands)
        if (command == c.name)
        {
            kind = c.kind;
            return true;
        }
    return false;
}

// Joins `words[from, to)` with single spaces, so the original spacing between them is lost.
std::string joinWords(const std::vector<std::string>& words, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to; ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

// Holds references to the script's name and vectors and must not outlive them; finger state and
// the last time persist across lines.
class Parser
{
public:
    using Step = InputScript::Step;

    Parser(const std::string& name, std::vector<PlatformEvent>& events, std::vector<Step>& steps,
           const ScriptVocabulary* vocabulary)
        : m_name(name), m_events(events), m_steps(steps), m_vocabulary(vocabulary)
    {
    }

    bool parse(const std::string& text, std::string* error);

private:
    bool line(const std::string& text, std::string& what);
    bool touch(const std::vector<std::string>& words, PlatformEvent& event, std::string& what);
    //! wait, seed, capture and the program's gestures; false with what empty when none of them.
    bool programStep(const std::vector<std::string>& words, Step& step, std::string& what);

    const std::string& m_name;
    std::vector<PlatformEvent>& m_events;
    std::vector<Step>& m_steps;
    const ScriptVocabulary* m_vocabulary;
    FingerState m_fingers[kMaxFingers];
    // The previous line's time within the current stretch; it is reset to 0 after a wait or a
    // gesture.
    uint64_t m_lastTime = 0;
    size_t m_lineNumber = 0;
};

bool Parser::parse(const std::string& text, std::string* error)
{
    size_t number = 0;
    // A trailing newline produces no extra empty line, because the loop stops once `start` reaches
    // the end of the text.
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string current = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!current.empty() && current.back() == '\r')
            current.pop_back();
        std::string what;
        m_lineNumber = number;
        // Parsing stops at the first bad line, which is reported as "name:line: what".
        if (!line(current, what))
            return serviceFailure("input script", error, m_name + ":" + std::to_string(number) + ": " + what);
    }
    return true;
}

bool Parser::line(const std::string& text, std::string& what)
{
    const size_t first = text.find_first_not_of(" \t");
    // Blank and comment lines are skipped before any other check.
    if (first == std::string::npos || text[first] == '#')
        return true;
    if (text.find('\0') != std::string::npos)
        return what = "a NUL character", false;
    const std::vector<std::string> words = splitBlanks(text);
    if (words.size() < 2)
        return what = "a time and a command are needed", false;

    PlatformEvent event;
    if (!parseUnsigned(words[0], kLongestTime, event.timeMillis))
        return what = "bad time '" + words[0] + "' (whole milliseconds, 0 to 86400000)", false;
    // Times never decrease within a stretch: "100 …" followed by "50 …" fails, but after a wait
    // line the times may start again from 0.
    if (event.timeMillis < m_lastTime)
        return what = "time " + words[0] + " is before the previous line's " + std::to_string(m_lastTime), false;

    const std::string& command = words[1];
    const size_t arguments = words.size() - 2;
    Step step;
    step.timeMillis = event.timeMillis;
    step.line = m_lineNumber;
    // Program steps are tried first, so a vocabulary gesture with the same name as a built-in
    // command takes its place.
    if (programStep(words, step, what))
    {
        // A wait or a gesture starts a new stretch: the times after it count from its end.
        const bool holds = step.kind == Step::Kind::Wait || step.kind == Step::Kind::Gesture;
        m_lastTime = holds ? 0 : event.timeMillis;
        m_steps.push_back(std::move(step));
        return true;
    }
    // An empty `what` means the command was not a program step at all; a non-empty one means it
    // was one and failed.
    if (!what.empty())
        return false;
    EventKind simpleKind = EventKind::Touch;
    if (simpleCommand(command, simpleKind))
    {
        if (arguments != 0)
            return what = command + " takes no arguments", false;
        event.kind = simpleKind;
    }
    else if (command == "touch")
    {
        if (!touch(words, event, what))
            return false;
    }
    else if (command == "accel")
    {
        event.kind = EventKind::Acceleration;
        float* axes[] = {&event.acceleration.x, &event.acceleration.y, &event.acceleration.z};
        if (arguments != 3)
            return what = "accel takes x, y and z", false;
        for (int i = 0; i < 3; ++i)
            if (!parseFloat(words[2 + i], -kLargestAcceleration, kLargestAcceleration, *axes[i]))
                return what = "bad acceleration '" + words[2 + i] + "' (-10 to 10)", false;
    }
    else if (command == "orientation")
    {
        event.kind = EventKind::Orientation;
        if (arguments != 1 || !parseInt(words[2], 0, 6, event.orientation))
            return what = "orientation takes one number, 0 to 6", false;
    }
    else if (command == "text")
    {
        event.kind = EventKind::Text;
        // Everything after the one blank that follows the command, as is.
        const size_t at = text.find(command, first + words[0].size()) + command.size() + 1;
        event.text = at < text.size() ? text.substr(at) : std::string();
        // The limit counts bytes, not characters.
        if (event.text.empty() || event.text.size() > kLongestText)
            return what = "text takes 1 to 1024 bytes of text", false;
        if (!isPrintableUtf8(event.text))
            return what = "text is not printable UTF-8", false;
    }
    else
        return what = "unknown command '" + command + "'", false;

    m_lastTime = event.timeMillis;
    // The index is taken before the push, so it points at the event appended below.
    step.event = m_events.size();
    m_steps.push_back(std::move(step));
    m_events.push_back(std::move(event));
    return true;
}

bool Parser::programStep(const std::vector<std::string>& words, Step& step, std::string& what)
{
    const std::string& command = words[1];
    const bool gesture = m_vocabulary && m_vocabulary->hasGesture(command);
    if (command != "wait" && command != "seed" && command != "capture" && !gesture)
        return false;
    // Only wait, seed and capture can reach this point, because gestures are recognised only when
    // a vocabulary exists.
    if (!m_vocabulary)
        return what = command + " needs the program's vocabulary", false;
    if (command == "wait")
    {
        step.kind = Step::Kind::Wait;
        // Needs at least one condition word plus a frame count: "10 wait ready 60" gives the
        // condition {"ready"} and 60 frames.
        if (words.size() < 4)
            return what = "wait takes a condition and a number of frames", false;
        if (!parseUnsigned(words.back(), kLongestWait, step.frames) || step.frames == 0)
            return what = "bad frame count '" + words.back() + "' (1 to 1000000)", false;
        const std::vector<std::string> condition(words.begin() + 2, words.end() - 1);
        step.condition = m_vocabulary->makeCondition(condition, what);
        step.text = joinWords(words, 2, words.size() - 1);
        return static_cast<bool>(step.condition);
    }
    if (command == "seed")
    {
        step.kind = Step::Kind::Seed;
        uint64_t value = 0;
        if (words.size() != 3 || !parseUnsigned(words[2], 0xFFFFFFFFu, value))
            return what = "seed takes one number, 0 to 4294967295", false;
        if (!m_vocabulary->canSeed())
            return what = "this program has no seed", false;
        step.seed = static_cast<uint32_t>(value);
        return true;
    }
    if (command == "capture")
    {
        step.kind = Step::Kind::Capture;
        if (words.size() != 3 || !ScriptVocabulary::isWord(words[2]))
            return what = "capture takes one name of letters, digits, '-' or '_' (at most 64)", false;
        if (!m_vocabulary->canCapture())
            return what = "this program cannot capture", false;
        step.text = words[2];
        return true;
    }
    // The gesture gets every word after the time, its own name included.
    step.kind = Step::Kind::Gesture;
    step.text = joinWords(words, 1, words.size());
    step.gesture = m_vocabulary->makeGesture(std::vector<std::string>(words.begin() + 1, words.end()), what);
    return step.gesture != nullptr;
}

bool Parser::touch(const std::vector<std::string>& words, PlatformEvent& event, std::string& what)
{
    event.kind = EventKind::Touch;
    Touch& touch = event.touch;
    // The count includes the time and "touch": "0 touch 0 began 10 20" has six words, and a tap
    // count makes seven.
    if (words.size() != 6 && words.size() != 7)
        return what = "touch takes a finger, a phase, x, y and an optional tap count", false;
    if (!parseInt(words[2], 0, kMaxFingers - 1, touch.finger))
        return what = "bad finger '" + words[2] + "' (0 to 9)", false;
    int phase = -1;
    for (int i = 0; i < 5; ++i)
        if (words[3] == kPhaseNames[i])
            phase = i;
    if (phase < 0)
        return what = "bad phase '" + words[3] + "' (began, moved, stationary, ended or cancelled)", false;
    touch.phase = static_cast<TouchPhase>(phase);
    if (!parseFloat(words[4], 0.0f, kViewWidth, touch.x))
        return what = "bad x '" + words[4] + "' (0 to 320)", false;
    if (!parseFloat(words[5], 0.0f, kViewHeight, touch.y))
        return what = "bad y '" + words[5] + "' (0 to 480)", false;

    FingerState& finger = m_fingers[touch.finger];
    const bool began = touch.phase == TouchPhase::Began;
    // A began requires the finger to be up; every other phase requires it to be down.
    if (began && finger.down)
        return what = "finger " + words[2] + " is already down", false;
    if (!began && !finger.down)
        return what = "finger " + words[2] + " is not down", false;
    // An explicit count applies to the rest of that touch; a later began without a count resets it
    // to 1.
    if (words.size() == 7)
    {
        if (!parseInt(words[6], 0, 10, finger.tapCount))
            return what = "bad tap count '" + words[6] + "' (0 to 10)", false;
    }
    else if (began)
        finger.tapCount = 1;

    touch.tapCount = finger.tapCount;
    // A began has no earlier position, so its previous position is its current one.
    touch.previousX = began ? touch.x : finger.x;
    touch.previousY = began ? touch.y : finger.y;
    finger.x = touch.x;
    finger.y = touch.y;
    // Ended and cancelled lift the finger, so that finger's next line must be a began.
    finger.down = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled;
    return true;
}

} // namespace

InputScript::~InputScript() = default;

std::unique_ptr<InputScript> InputScript::parse(const std::string& text, const std::string& name, std::string* error,
                                                const ScriptVocabulary* vocabulary)
{
    std::unique_ptr<InputScript> script(new InputScript());
    script->m_name = name;
    script->m_vocabulary = vocabulary;
    Parser parser(name, script->m_events, script->m_steps, vocabulary);
    if (!parser.parse(text, error))
        return nullptr;
    return script;
}

std::unique_ptr<InputScript> InputScript::load(const std::string& path, std::string* error,
                                               const ScriptVocabulary* vocabulary)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        serviceFailure("input script", error, "cannot open " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    std::string text;
    char buffer[65536];
    size_t n = 0;
    bool tooLarge = false;
    // Reading stops once the total would pass the cap, which is then reported as the error instead
    // of parsing a truncated text.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && !tooLarge)
    {
        tooLarge = text.size() + n > kLargestFile;
        if (!tooLarge)
            text.append(buffer, n);
    }
    // Checked before `fclose`, while the stream's error flag is still available.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge)
    {
        serviceFailure("input script", error, path + ": larger than 16 MiB");
        return nullptr;
    }
    if (failed)
    {
        serviceFailure("input script", error, "cannot read " + path);
        return nullptr;
    }
    return parse(text, path, error, vocabulary);
}

// Also true after a failure, because `fail` moves `m_next` past the last step.
bool InputScript::finished() const
{
    return m_next >= m_steps.size();
}

// Called once per frame; `m_frame` counts these calls for failure messages. Every due step runs in
// order within one call, and the call returns at the first step not yet due, an unmet wait or a
// gesture that is still running.
void InputScript::poll(uint64_t nowMillis, PlatformEvents& queue)
{
    ++m_frame;
    while (m_next < m_steps.size())
    {
        Step& step = m_steps[m_next];
        // If a wait is met at 5000 ms, a following line "200 touch …" falls due at 5200.
        const uint64_t due = m_stretchStart + step.timeMillis;
        if (due > nowMillis)
            return;
        switch (step.kind)
        {
        case Step::Kind::Event:
        {
            PlatformEvent event = m_events[step.event];
            // The queued copy carries the absolute due time in place of the script's time relative
            // to the stretch.
            event.timeMillis = due;
            queue.push(event);
            break;
        }
        case Step::Kind::Seed:
            m_vocabulary->seed(step.seed);
            break;
        case Step::Kind::Capture:
        {
            std::string error;
            if (!m_vocabulary->capture(step.text, error))
                return fail(step, "capture " + step.text + " failed: " + error, nowMillis, queue);
            break;
        }
        case Step::Kind::Wait:
        {
            // Marks the wait's first poll, so the frame count starts from zero for each wait.
            if (!m_stepStarted)
                m_stepStarted = true, m_waitedFrames = 0;
            if (!step.condition())
            {
                // Counts unmet polls: with a limit of 3 frames, the fourth poll on which the
                // condition is still false fails.
                if (m_waitedFrames++ >= step.frames)
                    return fail(step, "wait " + step.text + ": not met after " + std::to_string(step.frames) + " frames",
                                nowMillis, queue);
                return;
            }
            // The next stretch counts from the frame on which the condition held.
            m_stretchStart = nowMillis;
            m_stepStarted = false;
            break;
        }
        case Step::Kind::Gesture:
        {
            m_stepStarted = true;
            std::string failure;
            const ScriptGesture::Progress progress = step.gesture->poll(nowMillis, queue, failure);
            if (progress == ScriptGesture::Progress::Failed)
                return fail(step, step.text + ": " + failure, nowMillis, queue);
            if (progress == ScriptGesture::Progress::Running)
                return;
            m_stretchStart = nowMillis;
            m_stepStarted = false;
            break;
        }
        }
        ++m_next;
    }
}

// The message gives the line and the frame, followed by the vocabulary's description when it has
// one. Skipping the remaining steps and queueing Terminate ends the run.
void InputScript::fail(const Step& step, const std::string& what, uint64_t nowMillis, PlatformEvents& queue)
{
    m_failure = m_name + ":" + std::to_string(step.line) + ": " + what + " (frame " + std::to_string(m_frame) + ")";
    const std::string state = m_vocabulary ? m_vocabulary->describe() : std::string();
    if (!state.empty())
        m_failure += "\n" + state;
    serviceFailure("input script", nullptr, m_failure);
    m_next = m_steps.size();
    m_stepStarted = false;
    PlatformEvent terminate;
    terminate.kind = EventKind::Terminate;
    terminate.timeMillis = nowMillis;
    queue.push(terminate);
}

} // namespace host
