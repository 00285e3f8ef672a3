#include "TestGame.h"

#include "ApplicationShell.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "IVideoDriver.h"

#include "host/Clock.h"
#include "host/Folders.h"
#include "host/FrameTimer.h"
#include "host/Record.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace device_test
{
EventLog entriesWhere(const EventLog& log, const std::function<bool(const std::string&)>& keep)
{
    EventLog out;
    for (const std::string& entry : log)
        if (keep(entry))
            out.push_back(entry);
    return out;
}

void TestState::note(const char* what)
{
    m_log.push_back(std::string(m_name) + "." + what);
}

void TestState::OnEnter(IGame* game, unsigned int now)
{
    IState<IGame>::OnEnter(game, now);
    note("enter");
}

void TestState::OnExit(IGame*)
{
    note("exit");
}

void TestState::OnSuspend(IGame*, unsigned int)
{
    note("suspend");
}

void TestState::OnResume(IGame*, unsigned int)
{
    note("resume");
}

void TestState::Update(IGame* game, unsigned int elapsedMs)
{
    IState<IGame>::Update(game, elapsedMs);
    ++m_updates;
    if (onUpdate)
        onUpdate(game, m_updates);
}

void TestState::UpdateInterrupted(IGame*, unsigned int)
{
    note("updateInterrupted");
}

void TestState::Render(IGame*)
{
    if (!draws)
        return;
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->setClearColor(background);
    driver->beginScene();
    driver->clearBuffers(3);
    driver->beginScene2D();
    driver->draw2DRectangle(rectangleColour, rectangle, nullptr);
    driver->endScene2D();
    driver->endScene();
}

void TouchRecorder::note(const char* what, int x, int y)
{
    m_log.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
}

void TouchRecorder::OnTouchDown(int x, int y, void*)
{
    note("down", x, y);
}

void TouchRecorder::OnTouchUp(int x, int y, void*)
{
    note("up", x, y);
}

void TouchRecorder::OnTouchMoved(int x, int y, void*)
{
    note("moved", x, y);
}

void TouchRecorder::OnTouchCancelled(int x, int y, void*)
{
    note("cancelled", x, y);
}

void TouchRecorder::OnAccelerate(irr::core::vector3d<float> a)
{
    m_log.push_back("accel " + std::to_string(a.X) + " " + std::to_string(a.Y) + " " + std::to_string(a.Z));
}

void TestGame::OnRun()
{
    Device* device = Device::s_instance;
    device->AddTouchListener(&m_touches);
    device->AddAccelerometerListener(&m_touches);
    device->AddInterruptionListener(&m_interruptions);
    TestState* state = new TestState("Main", m_log);
    if (prepareFirstState)
        prepareFirstState(*state);
    PushState(state);
}

void TestGame::Update(unsigned long elapsedMs)
{
    frameTimes.push_back(elapsedMs);
    IGame::Update(elapsedMs);
}

void TestGame::OnGameResume()
{
    m_log.push_back("game.resume");
    resumeTimes.push_back(GetCurrentTimeMiliseconds());
}

GameRun::GameRun()
{
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer)))
        m_workingDirectory = buffer;
    host::Clock::useVirtual(7000000);
    host::Record::clear();
    host::Folders::setBundle(m_folder.root());
    host::Folders::setDocuments(m_folder.path("Documents"));
}

GameRun::~GameRun()
{
    finish();
    host::FrameTimer& timer = host::FrameTimer::main();
    timer.removeSource(m_script.get());
    timer.events().clear();
    GSetApplicationEventHandler(nullptr);
    host::Folders::setDocuments("");
    host::Clock::useMonotonic();
    host::Record::clear();
    if (!m_workingDirectory.empty())
    {
        EXPECT_EQ(0, chdir(m_workingDirectory.c_str()));
    }
}

TestGame& GameRun::start(int orientation)
{
    Device::s_instance = new Device();
    m_game = new TestGame(log, orientation);
    // What the application delegate does with the lifecycle events.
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
    Device::s_instance->RunGame(m_game);
    return *m_game;
}

void GameRun::run(int frames, const std::string& script)
{
    host::FrameTimer& timer = host::FrameTimer::main();
    if (!script.empty())
    {
        std::string error;
        timer.removeSource(m_script.get());
        m_script = host::InputScript::parse(script, "test", &error);
        ASSERT_TRUE(m_script) << error;
        timer.addSource(m_script.get());
    }
    timer.run(static_cast<uint64_t>(frames));
}

void GameRun::finish()
{
    delete Device::s_instance;
    m_game = nullptr;
}
} // namespace device_test
