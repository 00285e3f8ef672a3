// GameStates/ holds the game's states but the menus: start-up, loading, play, pauses, results, music.

// The base of every screen of the game: a state of the game object's stack, recognised by the class
// name it carries.
#pragma once

#include "IGame.h"
#include "StateMachine/IState.h"

class GameState : public IState<IGame>
{
public:
    //! name: the state's class name, compared exactly by the game.
    explicit GameState(const char* name) : IState<IGame>(name) {}

    virtual void Load(IGame*) {}
    virtual void Unload(IGame*) {}
};
