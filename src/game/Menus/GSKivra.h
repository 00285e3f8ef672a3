// The state under the community client: it opens the client, waits while the frame loop paints the
// client instead of the game, and rebuilds the main menu once the client has closed.
#pragma once

#include "GameStates/GameState.h"

class GSKivra : public GameState
{
public:
    GSKivra();

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    //! Draws nothing: the client covers the screen.
    void Render(IGame* game) override;
};
