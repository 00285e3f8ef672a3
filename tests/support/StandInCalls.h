// The tests' record of calls made by their own recording doubles, in order ("Class::Method args"),
// and a screen that draws nothing, pushed where a test needs a state of a given name on top.
// Header-only: only the game's test areas, which link the game, include it.
#pragma once

#include "GameStates/GameState.h"

#include <string>
#include <vector>

inline std::vector<std::string>& StandInCalls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}

//! Whether the doubles called in every frame of play record too (off: a long run would grow the
//! record without end). Tests switch it on.
inline bool& StandInFrameCalls()
{
    static bool s_on = false;
    return s_on;
}

//! A screen that draws nothing, under the name it stands for.
class StandInState : public GameState
{
public:
    explicit StandInState(const char* name) : GameState(name) {}
    void Render(IGame*) override {}
};
