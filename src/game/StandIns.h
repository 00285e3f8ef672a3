// STAND-INS for parts of the game that later work builds; each names the work that replaces it.
// They hold only what the game class and the start-up states touch.
#pragma once

#include "CSingleton.h"
#include "Corelet/CProfiler.h"
#include "IMaterialRenderer.h"
#include "StateMachine/StateMachine.h"

#include "GameStates/GameState.h"

namespace irr
{
namespace video
{
class IVideoDriver;
}
} // namespace irr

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

//! STAND-IN (play state): the singleton slot, named like the real state, and the values the
//! statistics and achievements read.
class GSGame : public GameState, public CSingletonFast<GSGame>
{
public:
    GSGame() : GameState("GSGame"), m_location(0), m_spot(0), m_freeFishingTime(0) {}
    void Render(IGame*) override {}
    int m_location; //!< 0 … 4
    int m_spot;     //!< 0 … 2
    //! Milliseconds of play without a running mission.
    unsigned int m_freeFishingTime;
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

//! STAND-IN (angler): the singleton with its own state stack.
class CPlayer : public StateMachine<CPlayer>, public CSingletonFast<CPlayer>
{
public:
    CPlayer() : m_castCount(0) { m_owner = this; }
    //! Casts made since the angler was created.
    int m_castCount;
};

//! STAND-IN (level material renderers): renderers that draw like the solid material.
class CustomMaterialRenderer_Stand : public irr::video::IMaterialRenderer
{
public:
    explicit CustomMaterialRenderer_Stand(irr::video::IVideoDriver*) {}
    irr::u32 getVertexAttributeMask() const override { return 0; }
};
using CustomMaterialRenderer_SphereMap = CustomMaterialRenderer_Stand;
using CustomMaterialRenderer_WaterMod = CustomMaterialRenderer_Stand;
using CustomMaterialRenderer_WaterAdd = CustomMaterialRenderer_Stand;
