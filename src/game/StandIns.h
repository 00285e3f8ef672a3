// STAND-INS for parts of the game that later work builds; each names the work that replaces it.
// They hold only what the game class and the start-up states touch.
#pragma once

#include "CSingleton.h"
#include "Corelet/CProfiler.h"
#include "StateMachine/StateMachine.h"

#include "Actors/PSDeck.h" // the states that enter the deck reach it through here
#include "GameStates/GameState.h"
#include "Tutorial/Tutorial.h"
#include "WorldTables.h"

#include "Vector3d.h"

#include <string>
#include <vector>

//! The calls the stand-ins below record, in order, for tests to read: "Class::Method args".
std::vector<std::string>& StandInCalls();
//! Whether the stand-ins called in every frame of play record too (off: a long run would grow the
//! record without end). Tests switch it on.
bool& StandInFrameCalls();

class CPlayer;
namespace irr
{
namespace scene
{
class ISceneNode;
}
} // namespace irr

//! A screen that draws nothing; the stand-in states below are such screens with their real names.
class StandInState : public GameState
{
public:
    explicit StandInState(const char* name) : GameState(name) {}
    void Render(IGame*) override {}
};

