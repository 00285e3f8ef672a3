// The first state: hands over to the start-up state on its first update.
#pragma once

#include "GameStates/GameState.h"

class GSPreInit : public GameState
{
public:
    GSPreInit() : GameState("GSPreInit") {}

    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame*) override {}
};
