/*
 * Sets up and tears down one headless game run. The constructor swaps in the virtual clock and the
 * temporary folders, and start creates the device and routes lifecycle events to it. run drives
 * the main frame timer with an optional parsed input script, and the destructor undoes all of
 * this.
 */
#include "support/GameRun.h"

#include "ApplicationShell.h"

#include "host/Clock.h"
#include "host/Folders.h"
#include "host/FrameTimer.h"
#include "host/Record.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace test_support
{
GameRun::GameRun()
{
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer)))
        m_workingDirectory = buffer;
    // The virtual clock starts at a fixed value, so every run sees the same times.
    host::Clock::useVirtual(7000000);
    host::Record::clear();
    host::Folders::setBundle(m_folder.root());
    host::Folders::setDocuments(documents());
}

GameRun::~GameRun()
{
    finish();
    host::FrameTimer& timer = host::FrameTimer::main();
    // The script leaves the shared main timer before this object frees it, so the timer keeps no
    // pointer to a freed script.
    timer.removeSource(m_script.get());
    timer.events().clear();
    GSetApplicationEventHandler(nullptr);
    host::Folders::setDocuments("");
    host::Clock::useMonotonic();
    host::Record::clear();
    if (!m_workingDirectory.empty())
    {
        // Returns to the directory the constructor saw, so later tests start where this one did; a
        // failure is reported without stopping teardown.
        EXPECT_EQ(0, chdir(m_workingDirectory.c_str()));
    }
}

void GameRun::useBundle(const std::string& path)
{
    host::Folders::setBundle(path);
}

void GameRun::start(IGame* game)
{
    Device::s_instance = new Device();
    GSetApplicationEventHandler(
        [this](const host::PlatformEvent& event)
        {
            switch (event.kind)
            {
            case host::EventKind::ResignActive:
                Device::s_instance->OnInterrupt();
                break;
            case host::EventKind::BecomeActive:
                Device::s_instance->OnResume();
                break;
            case host::EventKind::Terminate:
                finish();
                break;
            default:
                break;
            }
        });
    Device::s_instance->RunGame(game);
}

void GameRun::run(int frames, const std::string& script, const host::ScriptVocabulary* vocabulary)
{
    host::FrameTimer& timer = host::FrameTimer::main();
    if (!script.empty())
    {
        std::string error;
        // An earlier script leaves the timer before the new one replaces it.
        timer.removeSource(m_script.get());
        m_script = host::InputScript::parse(script, "test", &error, vocabulary);
        // On a parse failure this assertion returns from run at once, so no frames run.
        ASSERT_TRUE(m_script) << error;
        timer.addSource(m_script.get());
    }
    timer.run(static_cast<uint64_t>(frames));
}

void GameRun::finish()
{
    delete Device::s_instance;
    Device::s_instance = nullptr;
}
} // namespace test_support
