// The state under the promotion catalogue: it opens the catalogue, waits while the frame loop
// paints it instead of the game, then shows black frames for a second before the main menu is
// rebuilt.
#pragma once

#include "GameStates/GameState.h"

class GSVur : public GameState
{
public:
    //! Updates after the catalogue closed before the main menu is rebuilt (it goes in the next).
    static constexpr int kBlackUpdates = 60;

    GSVur();

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    //! Black once the catalogue has closed; nothing before.
    void Render(IGame* game) override;

    //! Updates since the catalogue closed.
    int m_closedUpdates;
};
