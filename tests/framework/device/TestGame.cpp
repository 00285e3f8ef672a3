/*
 * A small game and its helpers let tests drive the framework through the real device. States and
 * recorders append short strings to one EventLog shared with the test: "<state>.<event>" for state
 * calls, "down x y" and the like for touches, "game.<event>" for the game. TestGame::OnRun expects
 * Device::s_instance to exist already; it registers the recorders with it, lets the test shape the
 * first state through prepareFirstState, and pushes that state. GameRun::start creates the game
 * and hands it to the support run, which drives frames.
 */
#include "TestGame.h"

#include "CVavorivo.h"
#include "GlobalServices.h"
#include "IVideoDriver.h"

namespace device_test
{
// Copies the kept entries in their original order; an empty log, or a filter that keeps nothing,
// gives an empty log.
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
    // The base OnEnter runs before the entry is logged.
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

// The counter is raised after the base Update, so the first call to onUpdate gets 1, the second
// gets 2, and so on.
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

// Nothing is drawn, and the driver is not touched, unless draws is set. Otherwise the scene is
// cleared to the background and the rectangle is drawn inside a 2D pass nested in the scene.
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
    // std::to_string prints floats with six decimals, so a sample of 0.5 is logged as "0.500000".
    m_log.push_back("accel " + std::to_string(a.X) + " " + std::to_string(a.Y) + " " + std::to_string(a.Z));
}

// One TouchRecorder serves as both the touch listener and the accelerometer listener, so touches
// and tilt land interleaved in the same log.
void TestGame::OnRun()
{
    Device* device = Device::s_instance;
    device->AddTouchListener(&m_touches);
    device->AddAccelerometerListener(&m_touches);
    device->AddInterruptionListener(&m_interruptions);
    TestState* state = new TestState("Main", m_log);
    // The hook sees the state before PushState, so callbacks such as onUpdate are in place before
    // its first update.
    if (prepareFirstState)
        prepareFirstState(*state);
    PushState(state);
}

void TestGame::Update(unsigned long elapsedMs)
{
    // The frame time is recorded before the base Update runs.
    frameTimes.push_back(elapsedMs);
    IGame::Update(elapsedMs);
}

void TestGame::OnGameResume()
{
    m_log.push_back("game.resume");
    resumeTimes.push_back(GetCurrentTimeMiliseconds());
}

// The game is kept as a raw pointer so game() can return it; the support run receives it through
// start.
TestGame& GameRun::start(int orientation)
{
    m_game = new TestGame(log, orientation);
    test_support::GameRun::start(m_game);
    return *m_game;
}
} // namespace device_test
