// The engine device with the null driver: creation by driver type, version check, clock, cursor,
// event posting, logger adoption and the object factory.
#include "support/RecordingLogger.h"

#include "IEventReceiver.h"
#include "IFileSystem.h"
#include "IGUIEnvironment.h"
#include "ISceneManager.h"
#include "ITimer.h"
#include "IVideoDriver.h"
#include "Vavorivo.h"
#include "gui/CGUIEnvironment.h"
#include "host/Clock.h"
#include "os/CIrrDeviceIPhoneOS.h"
#include "os/CIrrFactory.h"
#include "os/CProcessBufferHeap.h"

#include <gtest/gtest.h>

#include <string>

using test_support::RecordingLogger;
using test_support::ScopedPrinterLogger;

namespace
{
// DriverType 0 is the only type the first test shows yielding a device. The 320 by 480 window is
// what the cursor test scales relative positions against.
irr::SVavorivoCreationParameters nullParameters()
{
    irr::SVavorivoCreationParameters p;
    p.DriverType = 0;
    p.WindowSize = irr::core::dimension2d<irr::s32>(320, 480);
    return p;
}

// Copies each wide character into one char, which keeps the plain ASCII log lines compared here
// unchanged.
std::string narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The lines logged at a level, as narrow text.
std::vector<std::string> linesAt(const RecordingLogger& logger, irr::ELOG_LEVEL level)
{
    std::vector<std::string> lines;
    // Keeps the order in which the logger recorded the lines, so tests can compare whole
    // sequences.
    for (const test_support::LogCall& call : logger.calls)
        if (call.level == level)
            lines.push_back(narrow(call.text));
    return lines;
}

// Counts every event it is offered and answers with a fixed flag. A true answer marks the event as
// absorbed, and the routing test shows the GUI then never sees it.
class CountingReceiver : public irr::IEventReceiver
{
public:
    explicit CountingReceiver(bool absorb) : m_absorb(absorb) {}
    bool OnEvent(const irr::SEvent&) override
    {
        ++events;
        return m_absorb;
    }
    int events = 0;

private:
    bool m_absorb;
};

// The real environment with its input routing replaced by a counter.
class FakeGUIEnvironment : public irr::gui::CGUIEnvironment
{
public:
    // Built with no file system, driver or operating-system helper, since only its event counting
    // and receiver recording are used.
    explicit FakeGUIEnvironment(bool absorb) : CGUIEnvironment(nullptr, nullptr, nullptr), m_absorb(absorb) {}
    bool postEventFromUser(const irr::SEvent&) override
    {
        ++events;
        return m_absorb;
    }
    // Records the receiver instead of routing to it, so a test can check that the device passes
    // its user receiver on to the GUI.
    void setUserEventReceiver(irr::IEventReceiver* receiver) override { userReceiver = receiver; }

    int events = 0;
    irr::IEventReceiver* userReceiver = nullptr;

private:
    bool m_absorb;
};

// A factory that hands out a fake GUI environment and counts what the device asks of it.
class TestFactory : public irr::CIrrFactory
{
public:
    explicit TestFactory(bool guiAbsorbs) : m_guiAbsorbs(guiAbsorbs) {}

    // Counts the call, then delegates, so the device still gets a working file system.
    irr::io::IFileSystem* createFileSystem() override
    {
        ++fileSystems;
        return CIrrFactory::createFileSystem();
    }
    irr::scene::ISceneManager* createSceneManager(irr::video::IVideoDriver* driver, irr::io::IFileSystem* fs,
                                                  irr::gui::ICursorControl* cursor,
                                                  irr::gui::IGUIEnvironment* gui) override
    {
        ++sceneManagers;
        // Keeps the GUI handed to the scene manager so that a test can compare it with the GUI the
        // factory made.
        sceneManagerGUI = gui;
        return CIrrFactory::createSceneManager(driver, fs, cursor, gui);
    }
    irr::gui::IGUIEnvironment* createGUIEnvironment(irr::io::IFileSystem*, irr::video::IVideoDriver*,
                                                    irr::IOSOperator*) override
    {
        // The extra grab means the device's drop leaves one reference. The test checks that the
        // count is 1 and then releases that reference itself.
        gui = new FakeGUIEnvironment(m_guiAbsorbs);
        gui->grab(); // one reference for the test, one for the device
        return gui;
    }

    int fileSystems = 0;
    int sceneManagers = 0;
    irr::gui::IGUIEnvironment* sceneManagerGUI = nullptr;
    FakeGUIEnvironment* gui = nullptr;

private:
    bool m_guiAbsorbs;
};

// Installs a factory for one test and puts the default back.
class ScopedFactory
{
public:
    // The destructor sets the instance back to null rather than to whatever was there before;
    // DefaultFactoryIsMadeOnceOnDemand asserts that null at its start.
    explicit ScopedFactory(irr::CIrrFactory* factory) { irr::CIrrFactory::s_instance = factory; }
    ~ScopedFactory() { irr::CIrrFactory::s_instance = nullptr; }
};

irr::SEvent mouseEvent()
{
    irr::SEvent event;
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    // A left-button press at (10, 20), which the receiver and the GUI only count.
    event.MouseInput = {10, 20, 0.0f, irr::EMIE_LMOUSE_PRESSED_DOWN};
    return event;
}
} // namespace

TEST(EngineDevice, DriverTypeDecidesWhetherADeviceIsMade)
{
    struct Case
    {
        irr::s32 driverType;
        bool made;
        const char* error;
    };
    // Types 16 and 24 are refused with the same message, and 5 is refused as unknown; only 0
    // yields a device.
    const Case cases[] = {
        {0, true, nullptr},
        {16, false, "This driver is not available in OSX. Try OpenGL or Software renderer."},
        {24, false, "This driver is not available in OSX. Try OpenGL or Software renderer."},
        {5, false, "Unable to create video driver of unknown type."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.driverType);
        RecordingLogger logger;
        ScopedPrinterLogger scoped(&logger);
        irr::SVavorivoCreationParameters p = nullParameters();
        p.DriverType = c.driverType;

        irr::VavorivoDevice* device = irr::createDeviceEx(p);
        EXPECT_EQ(c.made, device != nullptr);
        if (device)
        {
            EXPECT_NE(nullptr, device->getVideoDriver());
            EXPECT_NE(nullptr, device->getSceneManager());
            EXPECT_NE(nullptr, device->getFileSystem());
            EXPECT_EQ(1, device->getReferenceCount());
            device->drop();
        }
        // The errors are compared as a whole list in order, so a refused driver must log exactly
        // its own message followed by the font error, and nothing else.
        const std::vector<std::string> errors = linesAt(logger, irr::ELL_ERROR);
        // A device whose driver failed still makes its GUI, whose built-in font needs a driver.
        if (c.error)
            EXPECT_EQ((std::vector<std::string>{
                          c.error, "Error: Could not load built-in Font. Did you compile without the BMP loader?"}),
                      errors);
        else
            EXPECT_TRUE(errors.empty());
        // The logger starts each case with one reference. The device grabs another while it lives,
        // as AdoptsTheInstalledLogger shows, and must give it back even when no device is
        // returned.
        EXPECT_EQ(1, logger.getReferenceCount()) << "the device gives its reference back";
    }
}

TEST(EngineDevice, VersionCheckWarnsOnceOnAMismatch)
{
    struct Case
    {
        const char* version;
        const char* warning;
    };
    // "1.4.2" matches the library, so no warning is logged. Any other string gives exactly one
    // warning, and a null one is printed as empty.
    const Case cases[] = {
        {"1.4.2", nullptr},
        {"1.4.3",
         "Warning: The library version of the Zizuvava Durode (1.4.2) does not match the version the application "
         "was compiled with (1.4.3). This may cause problems."},
        {nullptr,
         "Warning: The library version of the Zizuvava Durode (1.4.2) does not match the version the application "
         "was compiled with (). This may cause problems."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version ? c.version : "null");
        RecordingLogger logger;
        ScopedPrinterLogger scoped(&logger);
        irr::SVavorivoCreationParameters p = nullParameters();
        p.SDK_version_do_not_use = c.version;

        irr::VavorivoDevice* device = irr::createDeviceEx(p);
        ASSERT_NE(nullptr, device);
        const std::vector<std::string> warnings = linesAt(logger, irr::ELL_WARNING);
        if (c.warning)
            EXPECT_EQ(std::vector<std::string>{c.warning}, warnings);
        else
            EXPECT_TRUE(warnings.empty());
        const std::vector<std::string> info = linesAt(logger, irr::ELL_INFORMATION);
        ASSERT_FALSE(info.empty());
        // The first information line is the library's version banner, logged whether or not the
        // versions match.
        EXPECT_EQ("Zizuvava Durode version 1.4.2", info.front());
        // The cast takes the device to be a CIrrDeviceIPhoneOS. Its stored parameters hold the
        // library's version, not the one the caller passed, even when that was null.
        EXPECT_STREQ("1.4.2",
                     static_cast<irr::CIrrDeviceIPhoneOS*>(device)->getCreationParameters().SDK_version_do_not_use);
        device->drop();
    }
}

TEST(EngineDevice, RunTicksTheEngineClockUntilClosed)
{
    // With the virtual clock, time moves only through advanceMicros, so the engine clock's
    // readings are exact: 250000 microseconds show up as 250 on the timer.
    host::Clock::useVirtual(5000000);
    irr::VavorivoDevice* device = irr::createDeviceEx(nullParameters());
    ASSERT_NE(nullptr, device);
    irr::ITimer* timer = device->getTimer();
    const irr::u32 start = timer->getTime();

    host::Clock::advanceMicros(250000);
    EXPECT_EQ(start, timer->getTime()) << "the virtual time moves only when ticked";
    EXPECT_TRUE(device->run());
    EXPECT_EQ(start + 250, timer->getTime());

    // After closeDevice, run still ticks the clock by the pending 100, giving 350 in all, but
    // returns false.
    device->closeDevice();
    host::Clock::advanceMicros(100000);
    EXPECT_FALSE(device->run());
    EXPECT_EQ(start + 350, timer->getTime());

    device->drop();
    // Puts the real clock back so later tests do not run on virtual time.
    host::Clock::useMonotonic();
}

// A sleep moves the virtual clock on by its length; with pauseTimer a running engine clock misses
// it, and a stopped one stays stopped.
TEST(EngineDevice, SleepCanPauseTheEngineClock)
{
    // Only a running clock with pauseTimer false moves by the full 300; the real time moves by 300
    // in every case.
    const struct
    {
        bool stopped;
        bool pauseTimer;
        irr::u32 advance; // of the engine clock over the sleep
    } cases[] = {{false, false, 300}, {false, true, 0}, {true, false, 0}, {true, true, 0}};
    host::Clock::useVirtual(5000000);
    irr::VavorivoDevice* device = irr::createDeviceEx(nullParameters());
    ASSERT_NE(nullptr, device);
    irr::ITimer* timer = device->getTimer();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.stopped ? "stopped" : "running") + (c.pauseTimer ? ", paused" : ""));
        if (c.stopped)
            timer->stop();
        // Running once first brings the engine clock up to date, so the readings around the sleep
        // differ only by what the sleep did.
        device->run();
        const irr::u32 time = timer->getTime();
        const irr::u32 realTime = timer->getRealTime();
        device->sleep(300, c.pauseTimer);
        device->run();
        EXPECT_EQ(realTime + 300, timer->getRealTime());
        EXPECT_EQ(time + c.advance, timer->getTime());
        // A pause leaves the clock running afterwards, and the sleep does not restart a stopped
        // clock.
        EXPECT_EQ(c.stopped, timer->isStopped());
        // Restarting here lets the next case begin with a running clock.
        if (c.stopped)
            timer->start();
    }
    device->drop();
    host::Clock::useMonotonic();
}

TEST(EngineDevice, ProcessBufferHeapLivesWithTheDevices)
{
    // ProcessBufferInitCount rises by one per live device. The heap stays allocated while any
    // device lives, and the count falls back as the devices are dropped.
    const irr::s32 before = irr::ProcessBufferInitCount;
    irr::VavorivoDevice* first = irr::createDeviceEx(nullParameters());
    irr::VavorivoDevice* second = irr::createDeviceEx(nullParameters());
    EXPECT_EQ(before + 2, irr::ProcessBufferInitCount);
    EXPECT_NE(nullptr, irr::ProcessBufferHeap.getStart());
    first->drop();
    EXPECT_NE(nullptr, irr::ProcessBufferHeap.getStart());
    second->drop();
    EXPECT_EQ(before, irr::ProcessBufferInitCount);
    // Devices made elsewhere may still be alive, so the heap is only expected to be gone when none
    // were there at the start.
    if (before == 0)
    {
        EXPECT_EQ(nullptr, irr::ProcessBufferHeap.getStart());
    }
}

TEST(EngineDevice, AdoptsTheInstalledLogger)
{
    RecordingLogger logger;
    ScopedPrinterLogger scoped(&logger);
    CountingReceiver receiver(false);
    irr::SVavorivoCreationParameters p = nullParameters();
    p.EventReceiver = &receiver;

    irr::VavorivoDevice* device = irr::createDeviceEx(p);
    EXPECT_EQ(&logger, device->getLogger());
    // The logger begins with one reference; the device holds a second while it lives and releases
    // it when dropped.
    EXPECT_EQ(2, logger.getReferenceCount());
    // The receiver from the creation parameters is handed back as the same pointer.
    EXPECT_EQ(&receiver, device->getEventReceiver());
    device->drop();
    EXPECT_EQ(1, logger.getReferenceCount());
}

TEST(EngineDevice, CursorControlScalesAndEvensTheReferenceRect)
{
    irr::VavorivoDevice* device = irr::createDeviceEx(nullParameters());
    irr::gui::ICursorControl* cursor = device->getCursorControl();

    // Relative positions scale by the window size: 0.5 × 320 = 160 and 0.25 × 480 = 120.
    cursor->setPosition(0.5f, 0.25f);
    EXPECT_EQ(irr::core::position2d<irr::s32>(160, 120), cursor->getPosition());
    EXPECT_FLOAT_EQ(0.5f, cursor->getRelativePosition().X);
    EXPECT_FLOAT_EQ(0.25f, cursor->getRelativePosition().Y);

    irr::core::rect<irr::s32> rect(10, 10, 10, 13); // 0 wide, 3 high
    cursor->setReferenceRect(&rect);
    // Relative values come out as the pixel position divided by the stored width and height, 3 / 1
    // = 3 and 8 / 4 = 2; the rect's corner at (10, 10) is not subtracted.
    cursor->setPosition(3, 8);
    // Stored as 1 wide and 4 high.
    EXPECT_FLOAT_EQ(3.0f, cursor->getRelativePosition().X);
    EXPECT_FLOAT_EQ(2.0f, cursor->getRelativePosition().Y);

    cursor->setReferenceRect(nullptr);
    // With the reference rect removed, the window width is used again: 3 / 320.
    EXPECT_FLOAT_EQ(3.0f / 320.0f, cursor->getRelativePosition().X);
    device->drop();
}

TEST(EngineDevice, EventsGoToTheUserReceiverThenTheGUI)
{
    struct Case
    {
        bool receiverAbsorbs;
        bool guiAbsorbs;
        int receiverEvents;
        int guiEvents;
        bool absorbed;
    };
    // An absorbing receiver stops the event before the GUI. Otherwise the GUI sees it, and its
    // answer becomes the device's.
    const Case cases[] = {
        {true, true, 1, 0, true},
        {false, true, 1, 1, true},
        {false, false, 1, 1, false}, // the scene manager, without a camera, takes nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.receiverAbsorbs << c.guiAbsorbs);
        TestFactory factory(c.guiAbsorbs);
        ScopedFactory scoped(&factory);
        CountingReceiver receiver(c.receiverAbsorbs);
        irr::SVavorivoCreationParameters p = nullParameters();
        p.EventReceiver = &receiver;

        irr::VavorivoDevice* device = irr::createDeviceEx(p);
        // The device uses the factory's GUI and hands it the receiver from the creation
        // parameters.
        EXPECT_EQ(factory.gui, device->getGUIEnvironment());
        EXPECT_EQ(&receiver, factory.gui->userReceiver);
        EXPECT_EQ(c.absorbed, device->postEventFromUser(mouseEvent()));
        EXPECT_EQ(c.receiverEvents, receiver.events);
        EXPECT_EQ(c.guiEvents, factory.gui->events);
        device->drop();
        // Once the device is dropped, only the reference the factory kept for the test remains.
        EXPECT_EQ(1, factory.gui->getReferenceCount());
        factory.gui->drop();
    }
}

TEST(EngineDevice, InstalledFactoryMakesTheDeviceParts)
{
    TestFactory factory(false);
    ScopedFactory scoped(&factory);
    EXPECT_EQ(&factory, irr::CIrrFactory::getInstance());

    irr::VavorivoDevice* device = irr::createDeviceEx(nullParameters());
    // The device asks the installed factory for each part exactly once.
    EXPECT_EQ(1, factory.fileSystems);
    EXPECT_EQ(1, factory.sceneManagers);
    // The scene manager gets the same GUI the factory made and reports it back.
    EXPECT_EQ(factory.gui, factory.sceneManagerGUI);
    EXPECT_EQ(factory.gui, device->getSceneManager()->getGUIEnvironment());
    device->drop();
    factory.gui->drop();
}

TEST(EngineDevice, DefaultFactoryIsMadeOnceOnDemand)
{
    // Relies on ScopedFactory having cleared the instance. getInstance then makes a default
    // factory on first use and returns that same one afterwards.
    ASSERT_EQ(nullptr, irr::CIrrFactory::s_instance);
    irr::CIrrFactory* first = irr::CIrrFactory::getInstance();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, irr::CIrrFactory::getInstance());
    // The default factory makes a GUI even when all its arguments are null.
    irr::gui::IGUIEnvironment* gui = first->createGUIEnvironment(nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, gui);
    gui->drop();
    // Clears the instance so that later tests again find no factory installed.
    irr::CIrrFactory::s_instance = nullptr;
}
