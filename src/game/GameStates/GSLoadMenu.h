// STAND-IN for the menu loading state (the menu loading work replaces this file): it records its
// target and shows the loading screen.
#pragma once

#include "GameStates/GameState.h"

class GSLoadMenu : public GameState
{
public:
    explicit GSLoadMenu(int target) : GameState("GSLoadMenu"), m_target(target) {}

    void Render(IGame* game) override;

    int m_target;
};
