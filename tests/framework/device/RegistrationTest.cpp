// The device's lists and simple services, without a view: registration, removal, dispatch order and
// what the platform record shows.
#include "Device.h"

#include "ApplicationShell.h"

#include "host/Record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records each event it hears as "<name> <event> x y" in a log shared with other recorders, so one
// log shows the order across listeners. OnTouchCancelled is not overridden, so cancellations go to
// the interface's default. OnUpdate does nothing.
class Recorder : public ITouchListener, public IAccelerometerListener, public IVideoListener, public IUpdateable
{
public:
    // Only a reference to the log is kept, so the log must outlive the recorder.
    Recorder(std::vector<std::string>& log, const std::string& name) : m_log(log), m_name(name) {}
    void OnTouchDown(int x, int y, void*) override { note("down", x, y); }
    void OnTouchUp(int x, int y, void*) override { note("up", x, y); }
    void OnTouchMoved(int x, int y, void*) override { note("moved", x, y); }
    // The components are cut to int and Z is dropped, so (1, 2, 3) is logged as "accel 1 2".
    void OnAccelerate(irr::core::vector3d<float> a) override { note("accel", int(a.X), int(a.Y)); }
    void OnVideoFinished() override { m_log.push_back(m_name + " video"); }
    void OnUpdate(unsigned int) override {}

private:
    void note(const char* what, int x, int y)
    {
        m_log.push_back(m_name + " " + what + " " + std::to_string(x) + " " + std::to_string(y));
    }
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A device made and deleted as the application delegate does.
class DeviceTest : public ::testing::Test
{
protected:
    // Clearing the host record first means every check of the platform record sees only this
    // test's calls. The device is put straight into the static slot, as the application delegate
    // does.
    void SetUp() override
    {
        host::Record::clear();
        Device::s_instance = new Device();
    }
    void TearDown() override
    {
        // The check after the delete expects the device's destructor to reset s_instance to null
        // itself.
        delete Device::s_instance;
        EXPECT_EQ(nullptr, Device::s_instance);
        host::Record::clear();
    }
    Device& device() { return *Device::s_instance; }
};
} // namespace

// a is registered before b for touches, and only b for tilt. So each touch appears as an "a" entry
// then a "b" entry, the one tilt sample gives only "b accel 1 2", and the cancel at 66 adds
// nothing.
TEST_F(DeviceTest, ListenersAreCalledInRegistrationOrder)
{
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b");
    device().AddTouchListener(&a);
    device().AddTouchListener(&b);
    device().AddAccelerometerListener(&b);

    device().OnTouchDown(1, 2, nullptr);
    device().OnTouchMoved(3, 4, nullptr);
    device().OnTouchCancelled(5, 6, nullptr); // the listeners keep the default: nothing
    device().OnTouchUp(7, 8, nullptr);
    device().OnAccelerate(irr::core::vector3d<float>(1, 2, 3));

    const std::vector<std::string> expected = {"a down 1 2", "b down 1 2", "a moved 3 4", "b moved 3 4",
                                               "a up 7 8",   "b up 7 8",   "b accel 1 2"};
    EXPECT_EQ(expected, log);
}

// a is in the list twice (a, b, a). Removing a stranger that was never added changes nothing.
// Removing a drops only its first entry, leaving b, a, which is the order the "video" entries come
// in.
TEST_F(DeviceTest, RemovingAVideoListenerTakesOnlyTheFirstOccurrence)
{
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b"), stranger(log, "stranger");
    device().AddVideoListener(&a);
    device().AddVideoListener(&b);
    device().AddVideoListener(&a);

    device().RemoveVideoListener(&stranger);
    device().RemoveVideoListener(&a);
    device().OnVideoFinished();
    EXPECT_EQ((std::vector<std::string>{"b video", "a video"}), log);
}

// Each death test expects the failing assertion's text, naming the null argument, on stderr.
TEST_F(DeviceTest, NullRegistrationStopsAtTheAssertion)
{
    EXPECT_DEATH(device().AddTouchListener(nullptr), "touchListener != nullptr");
    EXPECT_DEATH(device().AddAccelerometerListener(nullptr), "accelerometerListener != nullptr");
    EXPECT_DEATH(device().AddInterruptionListener(nullptr), "interruptionListener != nullptr");
    EXPECT_DEATH(device().AddVideoListener(nullptr), "videoListener != nullptr");
    EXPECT_DEATH(device().AddUpdateable(nullptr), "updateable != nullptr");
}

// SetIdleTimer(false) is recorded as the idle timer being disabled, the opposite sense of its
// argument. Both status-bar calls are recorded, and no detail mentions "animated". User
// interaction is left enabled again at the end.
TEST_F(DeviceTest, PlatformSwitchesAreRecorded)
{
    device().SetIdleTimer(false);
    EXPECT_TRUE(host::Record::idleTimerDisabled());
    device().SetIdleTimer(true);
    EXPECT_FALSE(host::Record::idleTimerDisabled());

    device().SetStatusBarVisible(false);
    EXPECT_TRUE(host::Record::statusBarHidden());
    device().SetStatusBarVisible(true);
    EXPECT_FALSE(host::Record::statusBarHidden());
    EXPECT_EQ(2u, host::Record::count("status-bar"));
    for (const host::RecordEntry& entry : host::Record::entries("status-bar"))
        EXPECT_EQ(std::string::npos, entry.detail.find("animated")) << "never animated";

    GSetUserInteractionEnabled(false);
    EXPECT_FALSE(host::Record::userInteractionEnabled());
    GSetUserInteractionEnabled(true);
}

// With no game running, a frame still reports success, and the game, token and orientation queries
// give their empty values: null, null and 0.
TEST_F(DeviceTest, WithoutAGameTheFrameDoesNothing)
{
    EXPECT_TRUE(device().Run());
    EXPECT_EQ(nullptr, device().GetGame());
    EXPECT_EQ(nullptr, device().GetToken());
    EXPECT_EQ(0, device().GetCurrentOrientation());
}

// The threadsafe death-test style runs the statement in a fresh child process. The driver
// variables are therefore set only there and leave the test process alone. The child must exit
// with code 1 and print a message starting "Cannot start: ".
TEST(DeviceStart, AViewThatCannotBeMadeEndsTheProgramWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No OpenGL driver can be loaded from an empty driver folder, so the display cannot be opened.
    EXPECT_EXIT(
        {
            setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
            setenv("GALLIUM_DRIVER", "none", 1);
            setenv("MESA_LOADER_DRIVER_OVERRIDE", "none", 1);
            CreateView(480, 320, true, true, false);
        },
        ::testing::ExitedWithCode(1), "Cannot start: ");
}
