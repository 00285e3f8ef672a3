// A small game for driving the framework through the real device, headless, on the virtual clock:
// it logs what the framework does to it and its states, records touches, and can draw a coloured
// rectangle through the engine's driver.
#pragma once

#include "Device.h"
#include "IGame.h"
#include "Rect.h"
#include "SColor.h"
#include "StateMachine/IState.h"

#include "support/GameRun.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace device_test
{
//! What happened, in order: "State.enter", "game.interrupt", "down 50 220" …
using EventLog = std::vector<std::string>;

//! The entries of the log that keep says yes to, in order.
EventLog entriesWhere(const EventLog& log, const std::function<bool(const std::string&)>& keep);

class TestState : public IState<IGame>
{
public:
    TestState(const char* name, EventLog& log) : IState<IGame>(name), m_log(log) {}

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    void UpdateInterrupted(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    //! Runs at the end of each Update, with the number of that update (from 1).
    std::function<void(IGame*, int)> onUpdate;
    //! Drawn each frame when set: cleared to the background, the rectangle in logical points.
    bool draws = false;
    irr::video::SColor background{255, 0, 0, 255};
    irr::video::SColor rectangleColour{255, 255, 0, 0};
    irr::core::rect<irr::s32> rectangle{40, 30, 200, 130};

private:
    void note(const char* what);

    EventLog& m_log;
    int m_updates = 0;
};

//! Records touches as "down x y" and so on, and samples as "accel x y z".
class TouchRecorder : public ITouchListener, public IAccelerometerListener
{
public:
    explicit TouchRecorder(EventLog& log) : m_log(log) {}
    void OnTouchDown(int x, int y, void* touch) override;
    void OnTouchUp(int x, int y, void* touch) override;
    void OnTouchMoved(int x, int y, void* touch) override;
    void OnTouchCancelled(int x, int y, void* touch) override;
    void OnAccelerate(irr::core::vector3d<float> acceleration) override;

private:
    void note(const char* what, int x, int y);
    EventLog& m_log;
};

//! Logs "listener.interrupt" and "listener.resume".
class InterruptionRecorder : public IInterruptionListener
{
public:
    explicit InterruptionRecorder(EventLog& log) : m_log(log) {}
    void OnInterrupt() override { m_log.push_back("listener.interrupt"); }
    void OnResume() override { m_log.push_back("listener.resume"); }

private:
    EventLog& m_log;
};

class TestGame : public IGame
{
public:
    TestGame(EventLog& log, int orientation) : m_log(log), m_orientation(orientation) {}

    //! Registers the recorders and pushes a first state "Main", which the test shapes through
    //! prepareFirstState before the first frame.
    void OnRun() override;
    void Update(unsigned long elapsedMs) override;

    std::string GetName() override { return "TestGame"; }
    std::string GetCode() override { return "TEST"; }
    std::string GetTarget() override { return "TGT"; }
    int GetOrientation() override { return m_orientation; }
    bool GetNeedsAccelerometer() override { return true; }
    void OnEnterLeaderBoard() override { m_log.push_back("game.leaderboard"); }
    bool CanEnterLeaderboard() override { return canEnterLeaderboard; }
    bool CanInviteFriends() override { return canInviteFriends; }
    //! Logs "game.autostart <type> <text>".
    void OnAutoStartGame(ESG_TYPE type, const char* text) override
    {
        m_log.push_back("game.autostart " + std::to_string(static_cast<int>(type)) + " " + (text ? text : ""));
    }
    void OnGameInterrupt() override { m_log.push_back("game.interrupt"); }
    void OnGameResume() override;

    std::function<void(TestState&)> prepareFirstState;
    //! What the community client is told the game offers.
    bool canEnterLeaderboard = false;
    bool canInviteFriends = false;
    //! The frame time of every Update, in order.
    std::vector<unsigned long> frameTimes;
    //! The framework clock at each OnGameResume.
    std::vector<unsigned int> resumeTimes;

private:
    EventLog& m_log;
    int m_orientation;
    TouchRecorder m_touches{m_log};
    InterruptionRecorder m_interruptions{m_log};
};

//! A run of the test game (support/GameRun.h).
class GameRun : public test_support::GameRun
{
public:
    //! The game logs into log while it goes, so it goes first.
    ~GameRun() override { finish(); }

    //! Makes the device and the game (landscape: orientation 1) and creates the view.
    TestGame& start(int orientation);

    TestGame& game() { return *m_game; }
    EventLog log;

private:
    TestGame* m_game = nullptr;
};
} // namespace device_test
