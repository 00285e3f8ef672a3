// The program's words in an input script: waits, gestures, seed and capture, and the stretches of
// time they start.
#include "host/InputScript.h"
#include "host/ScriptedCast.h"
#include "host/TiltGestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace host;

// A tap at (x, y) lasting 50 ms; done once released.
class TapGesture : public ScriptGesture
{
public:
    // A negative x is kept as given and makes the first poll fail, so the test can reach the
    // gesture-failure path without a separate class.
    TapGesture(float x, float y) : m_x(x), m_y(y) {}

    // The first poll queues a Began touch at the current time and records it as the start. Later
    // polls return Running until 50 ms have passed, then queue Ended and report Done. Started at
    // 10 with 10 ms frames, polls at 20 to 50 keep running and the one at 60 ends it.
    Progress poll(uint64_t now, PlatformEvents& queue, std::string& failure) override
    {
        // This is checked before anything is queued, so a failing tap hands over no touch at all.
        if (m_x < 0)
            return failure = "nothing to tap", Progress::Failed;
        // UINT64_MAX marks "not started", so a tap that truly starts at time 0 is still told
        // apart.
        if (m_start == UINT64_MAX)
        {
            m_start = now;
            queue.push(touch(TouchPhase::Began, now));
        }
        if (now < m_start + 50)
            return Progress::Running;
        // Ended is queued in the same poll that reports Done, so it carries the gesture's end
        // time, which is also where the next stretch of the script begins.
        queue.push(touch(TouchPhase::Ended, now));
        return Progress::Done;
    }

private:
    // Only the time, phase and position are set; every other field keeps the PlatformEvent
    // defaults.
    PlatformEvent touch(TouchPhase phase, uint64_t now) const
    {
        PlatformEvent event;
        event.timeMillis = now;
        event.touch.phase = phase;
        event.touch.x = m_x;
        event.touch.y = m_y;
        return event;
    }

    float m_x, m_y;
    // This sentinel stays until the first poll that gets past the failure check.
    uint64_t m_start = UINT64_MAX;
};

// Wires a ScriptVocabulary to this object's own flag, state, seed list and capture list, so tests
// can change what conditions read between runs. The lambdas capture this, so a Program must stay
// where it was built while its vocabulary or scripts are in use.
struct Program
{
    Program()
    {
        // If any argument is given, this fills `what` and returns an empty Condition, which the
        // parser turns into "trip:1: flag takes nothing".
        vocabulary.addCondition("flag",
                                [this](const std::vector<std::string>& args, std::string& what)
                                {
                                    if (!args.empty())
                                        return what = "flag takes nothing", ScriptVocabulary::Condition();
                                    // The condition reads flag each time it is checked rather than
                                    // when parsed, so setting program.flag later lets a waiting
                                    // script go on.
                                    return ScriptVocabulary::Condition([this]() { return flag; });
                                });
        // This returns an empty Condition without a message, so the parser falls back to its own
        // "bad arguments for condition 'state'".
        vocabulary.addCondition("state",
                                [this](const std::vector<std::string>& args, std::string&)
                                {
                                    if (args.size() != 1)
                                        return ScriptVocabulary::Condition();
                                    // The wanted state is copied into the condition because args
                                    // does not outlive this call.
                                    const std::string wanted = args[0];
                                    return ScriptVocabulary::Condition([this, wanted]() { return state == wanted; });
                                });
        vocabulary.addGesture(
            "tap",
            [](const std::vector<std::string>& args, std::string& what) -> std::unique_ptr<ScriptGesture>
            {
                // A wrong argument count refuses the line at parse time with this message, before
                // any gesture is built.
                if (args.size() != 2)
                    return what = "tap takes x and y", nullptr;
                return std::make_unique<TapGesture>(std::stof(args[0]), std::stof(args[1]));
            });
        // Each seed is recorded, so a test can see both that the seed line ran and when it ran
        // relative to the events.
        vocabulary.setSeed([this](uint32_t n) { seeds.push_back(n); });
        // Every requested name is recorded, even one that fails. "broken" returns false with "disk
        // full", which the script reports as "capture broken failed: disk full" before ending the
        // run.
        vocabulary.setCapture(
            [this](const std::string& name, std::string& error)
            {
                captures.push_back(name);
                if (name == "broken")
                    return error = "disk full", false;
                return true;
            });
        // Whatever this returns is added to a failure after a newline, as in "states: Menu".
        vocabulary.setDescribe([this]() { return "states: " + state; });
    }

    // Every script is parsed under the name "trip", so messages read "trip:N:". Without an error
    // pointer the parse is expected to succeed and its message is reported; with one, the caller
    // checks the refusal itself.
    std::unique_ptr<InputScript> parse(const std::string& text, std::string* error = nullptr)
    {
        std::string mine;
        auto script = InputScript::parse(text, "trip", error ? error : &mine, &vocabulary);
        if (!error)
        {
            EXPECT_TRUE(script) << mine;
        }
        return script;
    }

    // Polls once per frame of `frame` ms (10 by default) from `from` to `to` inclusive, keeping
    // what was handed over.
    void run(InputScript& script, uint64_t from, uint64_t to, uint64_t frame = 10)
    {
        // The upper bound is inclusive, so from == to gives exactly one poll, and run(0, 100)
        // polls 11 times.
        for (uint64_t now = from; now <= to; now += frame)
        {
            // Each poll is drained straight away with popDue at the same time, so delivered holds
            // events in the order and at the moments a frame would see them.
            script.poll(now, queue);
            PlatformEvent event;
            while (queue.popDue(now, event))
                delivered.push_back(event);
        }
    }

    ScriptVocabulary vocabulary;
    bool flag = false;
    // This starts at "Menu", so "wait state Play" stays unmet until a test changes it, and failure
    // messages end with "states: Menu".
    std::string state = "Menu";
    std::vector<uint32_t> seeds;
    std::vector<std::string> captures;
    PlatformEvents queue;
    std::vector<PlatformEvent> delivered;
};

// Trace: the wait starts at 20 and is first met at 110. After that, the active event falls at 110
// + 30 = 140, the seed also runs at 140, and the capture runs at 110 + 40 = 150.
TEST(InputScriptSteps, TimesAfterAWaitCountFromTheMomentItIsMet)
{
    Program program;
    auto script = program.parse("0 resign\n"
                                "20 wait flag 100\n"
                                "30 active\n"
                                "30 seed 4294967295\n"
                                "40 capture after-wait\n");
    ASSERT_TRUE(script);
    // Only the resign arrives. The seed line sits behind the unmet wait, so it has not run.
    program.run(*script, 0, 100);
    ASSERT_EQ(program.delivered.size(), 1u);
    EXPECT_TRUE(program.seeds.empty());

    program.flag = true; // met at 110: the active event is due at 140
    // Polls at 110, 120 and 130 meet the wait, but nothing after it is due before 140.
    program.run(*script, 110, 130);
    EXPECT_EQ(program.delivered.size(), 1u);
    program.run(*script, 140, 140);
    ASSERT_EQ(program.delivered.size(), 2u);
    EXPECT_EQ(program.delivered[1].kind, EventKind::BecomeActive);
    EXPECT_EQ(program.delivered[1].timeMillis, 140u);
    // 4294967295 is the largest seed accepted, as the refusal of 4294967296 below shows.
    EXPECT_EQ(program.seeds, std::vector<uint32_t>{4294967295u});
    EXPECT_TRUE(program.captures.empty());
    program.run(*script, 150, 150);
    EXPECT_EQ(program.captures, std::vector<std::string>{"after-wait"});
    EXPECT_TRUE(script->finished());
    EXPECT_FALSE(script->failed());
}

// A wait that is met on its first check holds nothing, so the next line at the same time is
// delivered in the same poll.
TEST(InputScriptSteps, AWaitMetAtOnceHoldsNothing)
{
    Program program;
    program.flag = true;
    auto script = program.parse("0 wait flag 1\n0 memory\n");
    ASSERT_TRUE(script);
    program.run(*script, 0, 0);
    ASSERT_EQ(program.delivered.size(), 1u);
    EXPECT_EQ(program.delivered[0].kind, EventKind::MemoryWarning);
}

TEST(InputScriptSteps, AWaitThatRunsOutFailsTheRunWithItsLineFrameAndState)
{
    Program program;
    auto script = program.parse("# the trip\n0 wait state Play 3\n0 active\n");
    ASSERT_TRUE(script);
    program.run(*script, 0, 30); // checked at frames 1 to 4: met on none, three frames allowed
    EXPECT_TRUE(script->failed());
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(script->failure(), "trip:2: wait state Play: not met after 3 frames (frame 4)\nstates: Menu");
    ASSERT_EQ(program.delivered.size(), 1u);
    // On failure the run is ended with a Terminate, and the "0 active" after the wait is never
    // handed over.
    EXPECT_EQ(program.delivered[0].kind, EventKind::Terminate);

    // Met on the last frame allowed: no failure.
    Program late;
    // Polls at 0, 10 and 20 miss. The poll at 30, the fourth check and the last one allowed, meets
    // the condition, so there is no failure.
    auto again = late.parse("0 wait state Play 3\n");
    late.run(*again, 0, 20);
    late.state = "Play";
    late.run(*again, 30, 30);
    EXPECT_FALSE(again->failed());
    EXPECT_TRUE(again->finished());
}

// The tap starts at 10, and its Ended comes at 60. The memory line's 0 counts from the gesture's
// end, so the memory warning is also at 60.
TEST(InputScriptSteps, AGestureHoldsTheScriptAndStartsAStretch)
{
    Program program;
    auto script = program.parse("10 tap 100 200\n0 memory\n");
    ASSERT_TRUE(script);
    program.run(*script, 0, 70);
    ASSERT_EQ(program.delivered.size(), 3u);
    EXPECT_EQ(program.delivered[0].touch.phase, TouchPhase::Began);
    EXPECT_EQ(program.delivered[0].timeMillis, 10u);
    EXPECT_EQ(program.delivered[1].touch.phase, TouchPhase::Ended);
    EXPECT_EQ(program.delivered[1].timeMillis, 60u);
    EXPECT_EQ(program.delivered[2].kind, EventKind::MemoryWarning);
    EXPECT_EQ(program.delivered[2].timeMillis, 60u);

    Program failing;
    auto bad = failing.parse("0 tap -1 0\n");
    failing.run(*bad, 0, 0);
    // A gesture's own failure text follows the line's command, and the frame count starts at 1 for
    // the first poll.
    EXPECT_EQ(bad->failure(), "trip:1: tap -1 0: nothing to tap (frame 1)\nstates: Menu");

    Program capturing;
    auto broken = capturing.parse("0 capture broken\n5 memory\n");
    capturing.run(*broken, 0, 10);
    // The capture at 0 fails, so the memory warning at 5 is never delivered and only the Terminate
    // arrives.
    EXPECT_NE(broken->failure().find("capture broken failed: disk full"), std::string::npos);
    ASSERT_EQ(capturing.delivered.size(), 1u);
    EXPECT_EQ(capturing.delivered[0].kind, EventKind::Terminate);
}

// The last case shows that a wait's own time must still follow the previous line. Only the lines
// after a wait count from a new start.
TEST(InputScriptSteps, BadProgramLinesAreRefusedAtTheirLine)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 wait nothing 5", "trip:1: unknown condition 'nothing'"},
        {"0 wait flag", "trip:1: wait takes a condition and a number of frames"},
        {"0 wait flag 0", "trip:1: bad frame count '0' (1 to 1000000)"},
        {"0 wait flag 1000001", "trip:1: bad frame count '1000001' (1 to 1000000)"},
        {"0 wait flag extra 5", "trip:1: flag takes nothing"},
        {"0 wait state 5", "trip:1: bad arguments for condition 'state'"},
        {"0 seed -1", "trip:1: seed takes one number, 0 to 4294967295"},
        {"0 seed 4294967296", "trip:1: seed takes one number, 0 to 4294967295"},
        {"0 capture ../x", "trip:1: capture takes one name of letters, digits, '-' or '_' (at most 64)"},
        {"0 capture a b", "trip:1: capture takes one name of letters, digits, '-' or '_' (at most 64)"},
        {"0 tap 1", "trip:1: tap takes x and y"},
        {"0 swipe 1 2", "trip:1: unknown command 'swipe'"},
        {"50 resign\n10 wait flag 3\n", "trip:2: time 10 is before the previous line's 50"},
    };
    for (const auto& c : cases)
    {
        // A fresh Program for each case keeps one case's vocabulary state out of the next.
        Program program;
        std::string error;
        EXPECT_EQ(program.parse(c.text, &error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }

    // Without the program's vocabulary its words are refused; with one lacking seed or capture too.
    std::string error;
    // Without any vocabulary, wait is refused outright rather than as an unknown condition.
    EXPECT_EQ(InputScript::parse("0 wait flag 3", "s", &error), nullptr);
    EXPECT_EQ(error, "s:1: wait needs the program's vocabulary");
    // An empty vocabulary has no seed or capture handler, so those lines are refused at parse
    // time.
    ScriptVocabulary bare;
    EXPECT_EQ(InputScript::parse("0 seed 1", "s", &error, &bare), nullptr);
    EXPECT_EQ(error, "s:1: this program has no seed");
    EXPECT_EQ(InputScript::parse("0 capture x", "s", &error, &bare), nullptr);
    EXPECT_EQ(error, "s:1: this program cannot capture");

    // A gesture may not take a command's name or a name that is not a word.
    auto maker = [](const std::vector<std::string>&, std::string&) { return std::unique_ptr<ScriptGesture>(); };
    // Command names such as wait and touch are refused, as is a name with a blank. A hyphen is
    // accepted.
    EXPECT_FALSE(bare.addGesture("wait", maker));
    EXPECT_FALSE(bare.addGesture("touch", maker));
    EXPECT_FALSE(bare.addGesture("reel until", maker));
    EXPECT_TRUE(bare.addGesture("reel-until", maker));
}

TEST(InputScriptSteps, TimesRestartAfterAWaitOrAGesture)
{
    Program program;
    program.flag = true;
    // Each wait or gesture starts a new stretch whose times may be smaller than the line before.
    auto script = program.parse("500 resign\n600 wait flag 2\n0 active\n10 tap 5 5\n0 memory\n");
    ASSERT_TRUE(script);
    program.run(*script, 0, 700);
    ASSERT_EQ(program.delivered.size(), 5u);
    EXPECT_EQ(program.delivered[1].timeMillis, 600u);
    EXPECT_EQ(program.delivered[2].timeMillis, 610u);
    EXPECT_EQ(program.delivered[4].timeMillis, 660u);
}

TEST(InputScriptSteps, ATiltGesturePlaysItsSamplesFromItsStartOneAFrame)
{
    // On time with 10 ms frames; with frames of 250 ms every sample still comes in a frame of its
    // own (the program keeps only a frame's last sample), never before its time.
    for (const uint64_t frame : {uint64_t{10}, uint64_t{250}})
    {
        SCOPED_TRACE(frame);
        Program program;
        // The gesture factory ignores its arguments and plays the same timed samples on each use.
        program.vocabulary.addGesture("cast", [](const std::vector<std::string>&, std::string&)
                                      { return std::make_unique<TimedEventsGesture>(TiltBackThenFlick(0, 600)); });
        auto script = program.parse("1000 cast\n0 memory\n");
        ASSERT_TRUE(script);
        // Each poll is made alone so the Acceleration events it adds can be counted. At most one
        // per poll is allowed, even when a 250 ms frame covers several sample times.
        for (uint64_t now = 0; now <= 10000; now += frame)
        {
            const size_t before = program.delivered.size();
            program.run(*script, now, now);
            size_t samples = 0;
            for (size_t i = before; i < program.delivered.size(); ++i)
                samples += program.delivered[i].kind == EventKind::Acceleration ? 1 : 0;
            EXPECT_LE(samples, 1u) << now;
        }
        const TiltGesture cast = TiltBackThenFlick(0, 600);
        // All samples arrive, plus the memory warning, so none is dropped to keep to one per
        // frame.
        ASSERT_EQ(program.delivered.size(), cast.samples.size() + 1);
        for (size_t i = 0; i < cast.samples.size(); ++i)
        {
            EXPECT_EQ(program.delivered[i].kind, EventKind::Acceleration);
            EXPECT_EQ(program.delivered[i].acceleration.z, cast.samples[i].acceleration.z) << i;
            if (frame == 10)
            {
                // With 10 ms frames, each sample lands exactly at 1000 plus its offset. With
                // slower frames it may come later, but never earlier, and times stay strictly
                // increasing.
                EXPECT_EQ(program.delivered[i].timeMillis, 1000 + cast.samples[i].timeMillis) << i;
            }
            EXPECT_GE(program.delivered[i].timeMillis, 1000 + cast.samples[i].timeMillis) << i;
            if (i > 0)
            {
                EXPECT_GT(program.delivered[i].timeMillis, program.delivered[i - 1].timeMillis) << i;
            }
        }
        EXPECT_EQ(program.delivered.back().kind, EventKind::MemoryWarning);
        if (frame == 10)
        {
            // The memory line's 0 counts from the end of the gesture, which here is the last
            // sample's time.
            EXPECT_EQ(program.delivered.back().timeMillis, 1000 + cast.samples.back().timeMillis);
        }
    }
}

// The scripted cast as the game reads it: each frame keeps the last sample it got, notes the frame
// while that sample reads the rod tilted back (tilt below -0.3), and casts on a forward flick (the
// jolt's step, 30 x the change of z, above 5, the device tilted forward) within 750 ms of that note.
// With frames that keep up the samples are the tilt back and flick's own, at their times; with
// slower ones, however uneven, the cast still comes in time (up to two frames of 375 ms in a row,
// as a key press's cast).
TEST(InputScriptSteps, TheScriptedCastIsTakenAtAnyFrameRate)
{
    const struct
    {
        const char* what;
        // The list is cycled by frame index, so "uneven" repeats 40, 160, 60, 300, 20 ms.
        std::vector<uint64_t> periods; // the frames' lengths, over and over
    } cases[] = {{"30 fps", {33}},
                 {"10 fps", {100}},
                 {"4 fps", {250}},
                 {"under 3 fps", {350}},
                 {"a stall at 30 fps", {33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 180}},
                 {"uneven", {40, 160, 60, 300, 20}}};
    const TiltGesture plain = TiltBackThenFlick(0, 600);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The gesture is polled directly, without a script, starting at 1000.
        ScriptedCast cast;
        PlatformEvents queue;
        std::string failure;
        std::vector<PlatformEvent> samples;
        Acceleration held{};
        float speed = 0.0f;
        uint64_t now = 1000, back = 0, castAt = 0;
        ScriptGesture::Progress progress = ScriptGesture::Progress::Running;
        // The loop stops as soon as the gesture stops running; the 200-frame cap only bounds a
        // gesture that never finishes.
        for (size_t frame = 0; progress == ScriptGesture::Progress::Running && frame < 200; ++frame)
        {
            progress = cast.poll(now, queue, failure);
            PlatformEvent event;
            while (queue.popDue(now, event))
            {
                // The first sample has no earlier one, so its speed is 0. When a frame drains
                // several samples, speed ends up from the last two, as the game would see.
                speed = samples.empty() ? 0.0f : 30.0f * (event.acceleration.z - held.z);
                held = event.acceleration;
                samples.push_back(event);
            }
            const float tilt = std::atan2(-held.z, held.x) * 0.63661977f;
            // back moves to every frame whose held sample reads tilted back, so the 750 ms window
            // counts from the latest such frame.
            if (!samples.empty() && tilt < -0.3f)
                back = now;
            // now starts at 1000, so back == 0 can only mean the tilt back was never seen. castAt
            // keeps the first frame that qualifies.
            if (!castAt && back && now - back < 750 && speed > 5.0f && tilt > 0.0f)
                castAt = now;
            now += c.periods[frame % c.periods.size()];
        }
        EXPECT_EQ(progress, ScriptGesture::Progress::Done);
        EXPECT_NE(castAt, 0u) << "no flick within 750 ms of the tilt back";
        if (std::string(c.what) == "30 fps")
        {
            // At 30 fps, every sample arrives with its own z, less than one 33 ms frame after its
            // due time.
            ASSERT_EQ(samples.size(), plain.samples.size());
            for (size_t i = 0; i < samples.size(); ++i)
            {
                EXPECT_EQ(samples[i].acceleration.z, plain.samples[i].acceleration.z) << i;
                EXPECT_LT(samples[i].timeMillis - (1000 + plain.samples[i].timeMillis), 33u) << i;
            }
        }
    }
}

TEST(InputScriptSteps, AScreenWaitHoldsOnlyOnceTheProgramTakesTouches)
{
    Program program;
    bool takes = false;
    program.vocabulary.setTakesTouches([&takes]() { return takes; });
    // A screen condition is only checked while the program takes touches; until then the wait
    // holds even though flag is already true.
    program.vocabulary.addScreenCondition("screen",
                                          [&program](const std::vector<std::string>&, std::string&) {
                                              return ScriptVocabulary::Condition([&program]() { return program.flag; });
                                          });
    program.flag = true;
    // The plain wait is met at once; the screen's holds while touches are held back.
    auto script = program.parse("0 wait flag 10\n0 resign\n0 wait screen 100\n0 memory\n");
    ASSERT_TRUE(script);
    program.run(*script, 0, 500);
    // After 51 polls only the resign is through. The first wait was met at once, and the screen
    // wait is holding back the memory warning.
    ASSERT_EQ(program.delivered.size(), 1u);
    EXPECT_EQ(program.delivered[0].kind, EventKind::ResignActive);
    takes = true;
    // Once touches are taken, the next poll meets the screen wait and the memory warning follows.
    program.run(*script, 510, 520);
    ASSERT_EQ(program.delivered.size(), 2u);
    EXPECT_EQ(program.delivered[1].kind, EventKind::MemoryWarning);
    EXPECT_FALSE(script->failed());

    // Touches taken but the screen not shown: the wait runs out.
    Program other;
    other.vocabulary.setTakesTouches([]() { return true; });
    other.vocabulary.addScreenCondition("screen", [](const std::vector<std::string>&, std::string&)
                                        { return ScriptVocabulary::Condition([]() { return false; }); });
    auto never = other.parse("0 wait screen 5\n0 memory\n");
    ASSERT_TRUE(never);
    // Here the condition never holds, so the 5-frame wait runs out within the 21 polls and the run
    // fails.
    other.run(*never, 0, 200);
    EXPECT_TRUE(never->failed());
}

} // namespace
