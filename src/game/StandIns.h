// STAND-INS for parts of the game that later work builds; each names the work that replaces it.
// They hold only what the game class and the start-up states touch.
#pragma once

#include "CSingleton.h"
#include "Corelet/CProfiler.h"
#include "StateMachine/StateMachine.h"

#include "GameStates/GameState.h"

//! STAND-IN (HUD widget layer): the singleton slot only.
class HUD : public CSingletonFast<HUD>
{
};

//! STAND-IN (live well): the singleton and its set-up call.
class Livewell : public CSingleton<Livewell>
{
public:
    void Init() {}
};

//! STAND-IN (statistics): the singleton slot only.
class Statistics : public CSingleton<Statistics>
{
};

//! STAND-IN (achievements): the singleton slot only.
class AchievementsManager : public CSingleton<AchievementsManager>
{
};

//! STAND-IN (camera control): the singleton slot only.
class CCameraControl : public CSingleton<CCameraControl>
{
};

//! STAND-IN (leaderboards): the singleton slot only.
class QuorvoManager : public CSingleton<QuorvoManager>
{
};

//! STAND-IN (front-end menus): the initialised flag and its release.
class MenuServices
{
public:
    static void DeInit() { m_init = false; }
    static bool m_init;
};

//! STAND-IN (fishing diary): the singleton and the page it opens on.
class GSFishingDiary : public GameState, public CSingleton<GSFishingDiary>
{
public:
    GSFishingDiary() : GameState("GSFishingDiary"), m_page(0), m_startPage(0) {}
    void Render(IGame*) override {}
    int m_page;
    int m_startPage;
};

//! STAND-IN (play state): the singleton slot, named like the real state.
class GSGame : public GameState, public CSingletonFast<GSGame>
{
public:
    GSGame() : GameState("GSGame") {}
    void Render(IGame*) override {}
};

//! STAND-IN (pause menu): a state with the pause menu's name.
class GSIGM : public GameState
{
public:
    GSIGM() : GameState("GSIGM") {}
    void Render(IGame*) override {}
};

//! STAND-IN (angler): the singleton with its own state stack.
class CPlayer : public StateMachine<CPlayer>, public CSingletonFast<CPlayer>
{
public:
    CPlayer() { m_owner = this; }
};
