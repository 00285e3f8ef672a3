// The device's frame loop driven through the real view and engine, headless, on the virtual clock:
// state order through the game base, frame times, interruption and resume, vibration.
#include "TestGame.h"

#include "ApplicationShell.h"
#include "CVavorivo.h"
#include "EAGLView.h"
#include "GlobalServices.h"
#include "IFeatureSupportProfile.h"

#include "host/Clock.h"
#include "host/DeviceFacts.h"
#include "host/FrameTimer.h"
#include "host/Record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using device_test::EventLog;
using device_test::GameRun;
using device_test::TestState;

namespace
{
// The log without the per-frame entries.
EventLog withoutFrames(const EventLog& log)
{
    return device_test::entriesWhere(log, [](const std::string& entry)
                                     { return entry.find("updateInterrupted") == std::string::npos; });
}

int countOf(const EventLog& log, const std::string& entry)
{
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}
} // namespace

TEST(FrameLoop, StatesEnterSuspendResumeAndExitInOrder)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    EventLog& log = run.log;
    game.prepareFirstState = [&log](TestState& main)
    {
        main.onUpdate = [&log](IGame* g, int update)
        {
            if (update == 2)
            {
                TestState* pause = new TestState("Pause", log);
                pause->onUpdate = [](IGame* owner, int own)
                {
                    if (own == 2)
                        owner->PopState();
                };
                g->PushState(pause);
            }
        };
    };

    run.run(6);
    EXPECT_NE(nullptr, CVavorivo::s_device) << "the first frame made the engine";
    run.finish();
    EXPECT_EQ(nullptr, CVavorivo::s_device);

    const EventLog expected = {"Main.enter", "Main.suspend", "Pause.enter", "Pause.exit", "Main.resume", "Main.exit"};
    EXPECT_EQ(expected, log);
}

TEST(FrameLoop, FramesComeThirtyTimesASecondOfVirtualTime)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    run.run(61);

    ASSERT_EQ(61u, game.frameTimes.size());
    // The first frame's time is what OnRun took: nothing on the virtual clock.
    EXPECT_EQ(0u, game.frameTimes[0]);
    const unsigned long second = std::accumulate(game.frameTimes.begin() + 1, game.frameTimes.begin() + 31, 0ul);
    EXPECT_EQ(1000u, second);
    for (size_t i = 1; i < game.frameTimes.size(); ++i)
        EXPECT_TRUE(game.frameTimes[i] == 33 || game.frameTimes[i] == 34) << i;
    EXPECT_DOUBLE_EQ(1.0 / 30.0, host::FrameTimer::main().interval());
}

// A new interval set during a frame applies from the next frame on; a view that does not animate
// only keeps it, and its frames stay stopped.
TEST(FrameLoop, ANewAnimationIntervalRestartsTheFrameTimer)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    game.prepareFirstState = [](TestState& main)
    {
        main.onUpdate = [](IGame*, int update)
        {
            if (update == 2)
                g_eaglView->setAnimationInterval(0.1);
        };
    };
    run.run(5);
    ASSERT_EQ(5u, game.frameTimes.size());
    // Update 2 (the second frame) came a thirtieth of a second after the first; every frame after
    // it a tenth.
    EXPECT_TRUE(game.frameTimes[1] == 33 || game.frameTimes[1] == 34) << game.frameTimes[1];
    EXPECT_EQ(std::vector<unsigned long>(3, 100),
              std::vector<unsigned long>(game.frameTimes.begin() + 2, game.frameTimes.end()));
    EXPECT_DOUBLE_EQ(0.1, host::FrameTimer::main().interval());
    EXPECT_DOUBLE_EQ(0.1, g_eaglView->animationInterval());

    g_eaglView->stopAnimation();
    g_eaglView->setAnimationInterval(0.05);
    EXPECT_DOUBLE_EQ(0.05, g_eaglView->animationInterval());
    EXPECT_DOUBLE_EQ(0.1, host::FrameTimer::main().interval()) << "not restarted";
    run.run(3);
    EXPECT_EQ(5u, game.frameTimes.size()) << "no frames while the view does not animate";
    g_eaglView->startAnimation();
    run.run(1);
    ASSERT_EQ(6u, game.frameTimes.size());
    EXPECT_DOUBLE_EQ(0.05, host::FrameTimer::main().interval());
}

TEST(FrameLoop, ResumesOnceMoreThanASecondAfterBecomingActive)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    // Two resigns: the second changes nothing. Active at 400 ms.
    run.run(60, "100 resign\n"
                "200 resign\n"
                "400 active\n");

    const EventLog log = withoutFrames(run.log);
    const EventLog expected = {"Main.enter", "listener.interrupt", "game.interrupt", "listener.resume", "game.resume"};
    EXPECT_EQ(expected, log);
    ASSERT_EQ(1u, game.resumeTimes.size());

    // Frame k comes at k / 30 s. The resign is delivered before frame 3 (100 ms), the return to
    // activity before frame 12 (400 ms); frame 42 (1400 ms) is exactly 1000 ms later, so frame 43
    // resumes. Frames 3 to 43 run UpdateInterrupted instead of Update.
    EXPECT_EQ(41, countOf(run.log, "Main.updateInterrupted"));
    EXPECT_EQ(19u, game.frameTimes.size());
}

TEST(FrameLoop, ResumeIsPendingWhateverTheStampedTime)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    run.run(1);

    // Past 2^31 ms the stamp is negative as a signed number; it must still count.
    host::Clock::advanceMicros((2147483648ull + 500ull) * 1000ull - GetCurrentTimeMiliseconds() * 1000ull);
    ASSERT_GT(GetCurrentTimeMiliseconds(), 2147483648u);

    Device& device = run.device();
    device.OnInterrupt();
    device.OnResume();
    for (int frame = 0; frame < 40 && game.resumeTimes.empty(); ++frame)
    {
        host::Clock::advanceMicros(33000);
        device.Run();
    }
    EXPECT_EQ(1u, game.resumeTimes.size());
}

TEST(FrameLoop, ResumeWaitsForMoreThanExactlyOneSecond)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    run.run(1);
    Device& device = run.device();

    device.OnResume(); // not interrupted: nothing is pending
    device.OnInterrupt();
    host::Clock::advanceMicros(1500000);
    device.Run();
    EXPECT_TRUE(game.resumeTimes.empty());

    device.OnResume();
    host::Clock::advanceMicros(1000000);
    device.Run();
    EXPECT_TRUE(game.resumeTimes.empty()) << "exactly 1000 ms is not enough";
    host::Clock::advanceMicros(1000);
    device.Run();
    EXPECT_EQ(1u, game.resumeTimes.size());
}

TEST(FrameLoop, VibrationRepeatsEveryFrameUntilItsTimeRunsOut)
{
    GameRun run;
    run.start(1);
    run.run(1);
    Device& device = run.device();
    const auto frames = [&device](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            host::Clock::advanceMicros(33000);
            device.Run();
        }
    };
    frames(1); // the frame timer moved the clock on after the first frame

    device.Vibrate(300);
    EXPECT_EQ(1u, host::Record::count("vibrate"));
    frames(12);
    // At once, then 267, 234, … 3 and the frame that reaches 0.
    EXPECT_EQ(11u, host::Record::count("vibrate"));

    host::Record::clear();
    device.Vibrate(-1);
    EXPECT_EQ(0u, host::Record::count("vibrate"));
    frames(5);
    EXPECT_EQ(5u, host::Record::count("vibrate"));
    device.StopVibrating();
    frames(3);
    EXPECT_EQ(5u, host::Record::count("vibrate"));
}

TEST(FrameLoop, ScreenSizeFollowsTheGameOrientation)
{
    for (int orientation : {1, 0})
    {
        GameRun run;
        run.start(orientation);
        run.run(1);
        const bool landscape = orientation == 1;
        EXPECT_EQ(landscape ? 480 : 320, run.device().GetScreenWidth());
        EXPECT_EQ(landscape ? 320 : 480, run.device().GetScreenHeight());
        EXPECT_EQ(landscape ? 3 : 0, run.device().GetCurrentOrientation());
        EXPECT_EQ(landscape ? 3 : 1, host::Record::statusBarOrientation());
    }
}

namespace
{
class OnlyEvenFeatures : public IFeatureSupportProfile
{
public:
    explicit OnlyEvenFeatures(int* deletions) : m_deletions(deletions) {}
    ~OnlyEvenFeatures() override { ++*m_deletions; }
    bool IsFeatureSupported(DTYPE deviceType, float osVersion, int glesVersion, int feature) override
    {
        seenType = deviceType;
        seenOS = osVersion;
        seenGLES = glesVersion;
        return feature % 2 == 0;
    }
    DTYPE seenType = DTYPE_IPOD1;
    float seenOS = 0.0f;
    int seenGLES = 0;

private:
    int* m_deletions;
};
} // namespace

TEST(FrameLoop, FeatureQuestionsGoToTheProfileTheDeviceOwns)
{
    int deletions = 0;
    {
        GameRun run;
        run.start(1);
        run.run(1);
        Device& device = run.device();
        EXPECT_TRUE(device.IsFeatureSupported(7)) << "without a profile everything is supported";

        OnlyEvenFeatures* profile = new OnlyEvenFeatures(&deletions);
        device.SetFeatureSupportProfile(profile);
        EXPECT_TRUE(device.IsFeatureSupported(4));
        EXPECT_FALSE(device.IsFeatureSupported(7));
        EXPECT_EQ(DTYPE_PC, profile->seenType);
        EXPECT_EQ(2, profile->seenGLES) << "probed: Mesa offers OpenGL ES 2";

        // The profile sees the device facts as they are set, also after the first question.
        host::DeviceFacts::setOSVersion("2.2");
        host::DeviceFacts::setGLESVersion(1);
        device.IsFeatureSupported(4);
        EXPECT_FLOAT_EQ(2.2f, profile->seenOS);
        EXPECT_EQ(1, profile->seenGLES);
        host::DeviceFacts::reset();
    }
    EXPECT_EQ(1, deletions);
}

TEST(FrameLoop, DeviceTypeIsTheFirstModelRowFound)
{
    struct Case
    {
        const char* model;
        DTYPE type;
    };
    const Case cases[] = {
        {"iPhone1,2", DTYPE_IPHONE3G}, {"iPod3,1", DTYPE_IPOD3}, {"xxiPhone2,1yy", DTYPE_IPHONE3GS}, {"PC", DTYPE_PC},
        {"Laptop", DTYPE_PC},          {"", DTYPE_PC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.type, PlinthDeviceTypeFromModel(c.model)) << c.model;
}
