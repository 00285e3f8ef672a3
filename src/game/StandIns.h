// STAND-INS for parts of the game that later work builds; each names the work that replaces it.
// They hold only what the game class and the start-up states touch.
#pragma once

#include "CSingleton.h"
#include "Corelet/CProfiler.h"
#include "StateMachine/StateMachine.h"

#include "GameStates/GameState.h"

#include <string>
#include <vector>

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

//! The calls the stand-ins below record, in order, for tests to read: "Class::Method args".
std::vector<std::string>& StandInCalls();

//! A screen that draws nothing; the stand-in states below are such screens with their real names.
class StandInState : public GameState
{
public:
    explicit StandInState(const char* name) : GameState(name) {}
    void Render(IGame*) override {}
};

//! STAND-IN (front-end menus, menu background): eleven counted preparation steps that do nothing
//! but record themselves, the initialised flag and its release.
class MenuServices
{
public:
    static const int kSteps = 11;
    //! Not initialised: records step, counts it on and sets m_init at kSteps. Initialised: nothing.
    static void Init(int& step);
    static void DeInit();
    static bool m_init;
};

//! STAND-IN (front-end menus): the main menu.
class GSMainMenu : public StandInState
{
public:
    GSMainMenu() : StandInState("GSMainMenu") {}
};

//! STAND-IN (front-end menus): the world map.
class GSWorldMap : public StandInState
{
public:
    GSWorldMap() : StandInState("GSWorldMap") {}
};

//! STAND-IN (community client): the state that opens the client.
class GSKivra : public StandInState
{
public:
    GSKivra() : StandInState("GSKivra") {}
};

//! STAND-IN (promotion catalogue): the state that opens the catalogue.
class GSVur : public StandInState
{
public:
    GSVur() : StandInState("GSVur") {}
};

//! STAND-IN (online leaderboards): the leaderboard screen.
class GSOnlineLeaderBoard : public StandInState
{
public:
    GSOnlineLeaderBoard() : StandInState("GSOnlineLeaderBoard") {}
};

//! STAND-IN (game world, levels): the level singleton with its fish areas, which tests fill; the
//! load only records itself.
class CLevel : public CSingleton<CLevel>
{
public:
    void LoadLevel(int location, int spot);
    int GetFishAreaCount() const { return static_cast<int>(m_fishAreas.size()); }
    int GetFishCount(int area) const { return m_fishAreas[static_cast<size_t>(area)]; }

    //! The number of fish of each area.
    std::vector<int> m_fishAreas;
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

//! STAND-IN (play state): the singleton slot, named like the real state, with the calls the
//! location loading makes; each records itself.
class GSGame : public GameState, public CSingletonFast<GSGame>
{
public:
    GSGame() : GameState("GSGame"), m_location(0), m_spot(0), m_spawned(0) {}
    void Render(IGame*) override {}

    void SetLocationAndSpot(int location, int spot);
    //! Loads the level of the location and spot (the level singleton is made when missing).
    void LoadLevel();
    //! Spawns the fish at (area, index) of the level's fish areas and moves on to the next; true
    //! once every area is done.
    bool SpawnFish(int& area, int& index);
    void SetSpritesNeeded(bool needed);
    void SetSoundsNeeded(bool needed);

    int m_location;
    int m_spot;
    //! Fish spawned so far.
    int m_spawned;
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
