// STAND-INS for parts of the game that later work builds; each names the work that replaces it.
// They hold only what the game class and the start-up states touch.
#pragma once

#include "CSingleton.h"
#include "Corelet/CProfiler.h"
#include "StateMachine/StateMachine.h"

#include "GameStates/GameState.h"
#include "WorldTables.h"

// The online manager and the leaderboard screen, which the game class and the loading state reach
// through this header.
#include "Menus/GSOnlineLeaderBoard.h"
#include "Online/QuorvoManager.h"

#include <string>
#include <vector>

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
//! location loading makes (each records itself) and the values the statistics, achievements and
//! missions read and write.
class GSGame : public GameState, public CSingletonFast<GSGame>
{
public:
    GSGame()
        : GameState("GSGame"), m_location(0), m_spot(0), m_spawned(0), m_freeFishingTime(0),
          m_paintMissionDeck(false), m_missionDeckStart(0), m_fishStatsResets(0), m_fishReleases(0)
    {
    }
    void Render(IGame*) override {}

    void SetLocationAndSpot(int location, int spot);
    //! Loads the spot's level scene into the level singleton (made when missing).
    void LoadLevel();
    //! Spawns the fish at (area, index) of the level's fish areas and moves on to the next; true
    //! once every area is done.
    bool SpawnFish(int& area, int& index);
    void SetSpritesNeeded(bool needed);
    void SetSoundsNeeded(bool needed);
    int GetLocation() const { return m_location; }
    //! Gives every spawned fish its stored size back (counted here).
    void ResetFishStats() { ++m_fishStatsResets; }
    //! Lets the spot's fish go (counted here).
    void ReleaseFishes() { ++m_fishReleases; }

    //! Debug cheats on.
    static bool m_cheatEnable;
    int m_location; //!< 0 … 4
    int m_spot;     //!< 0 … 2
    //! Fish spawned so far.
    int m_spawned;
    //! Milliseconds of play without a running mission.
    unsigned int m_freeFishingTime;
    //! The mission panel shows, since m_missionDeckStart.
    bool m_paintMissionDeck;
    unsigned int m_missionDeckStart;
    int m_fishStatsResets;
    int m_fishReleases;
};

//! STAND-IN (achievement pop-up screen): records the achievement and level it would show.
class GSShowAchievement : public GameState
{
public:
    GSShowAchievement(int index, int level) : GameState("GSShowAchievement"), m_index(index), m_level(level) {}
    void Render(IGame*) override {}
    int m_index;
    int m_level;
};

//! STAND-IN (pause menu): a state with the pause menu's name.
class GSIGM : public GameState
{
public:
    GSIGM() : GameState("GSIGM") {}
    void Render(IGame*) override {}
};

//! STAND-IN (lure of the angler): counts its set-ups.
class Lure
{
public:
    void Init() { ++m_inits; }
    int m_inits = 0;
};

//! STAND-IN (angler): the singleton with its own state stack, its angler record, cast count, lure
//! and the rebuilding of its rod and reel (counted).
class CPlayer : public StateMachine<CPlayer>, public CSingletonFast<CPlayer>
{
public:
    CPlayer() : m_castCount(0), m_rodInits(0), m_reelInits(0) { m_owner = this; }
    void InitRod() { ++m_rodInits; }
    void InitReel() { ++m_reelInits; }
    //! A copy of the chosen angler's record; the progress sets it before any angler exists.
    static CharacterInfo m_characterInfo;
    //! Casts made since the angler was created.
    int m_castCount;
    Lure m_lure;
    int m_rodInits;
    int m_reelInits;
};

//! STAND-IN (equipped tackle): the rod and reel levels it uses.
class Gear : public CSingleton<Gear>
{
public:
    void SetRodIndex(int index) { m_rod = index; }
    void SetReelIndex(int index) { m_reel = index; }
    int m_rod = 0;
    int m_reel = 0;
};

class MissionReward;

//! STAND-IN (mission result screen): records what it was asked to show.
class GSMissionFinished : public GameState
{
public:
    GSMissionFinished(bool won, bool isMission, MissionReward* reward, bool rankView)
        : GameState("GSMissionFinished"), m_won(won), m_isMission(isMission), m_reward(reward), m_rankView(rankView)
    {
    }
    void Render(IGame*) override {}
    bool m_won;
    bool m_isMission;
    MissionReward* m_reward;
    bool m_rankView;
};
