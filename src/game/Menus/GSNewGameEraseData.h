// The confirmation asked before all saved progress is erased: erase starts a new game (the next
// play goes through the angler choice), cancel leaves everything as it was. Both pop the screen;
// it runs over the 3D menu background and keeps it animated.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

class GSNewGameEraseData : public GameState
{
public:
    enum
    {
        BUTTON_ERASE = 0,
        BUTTON_CANCEL,
        BUTTON_COUNT
    };

    GSNewGameEraseData();

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    //! Requests the angler choice, erases the progress and writes the empty files, and empties the
    //! live well. False when a file could not be written; what is in memory is reset either way.
    static bool EraseProgress();

    HUD::Button* m_buttons[BUTTON_COUNT];
};
