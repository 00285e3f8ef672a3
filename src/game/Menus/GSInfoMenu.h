// The information screen over the 3D menu background: the help pages, the about screen, a link to
// the game's social page and a back button to the main menu.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

class GSInfoMenu : public GameState
{
public:
    enum
    {
        BUTTON_HELP = 0,
        BUTTON_ABOUT,
        BUTTON_LINK,
        BUTTON_BACK,
        BUTTON_COUNT
    };
    //! The buttons that appear one after another; back is usable at once.
    static constexpr int kAnimatedButtons = 3;

    GSInfoMenu();

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    HUD::Button* m_buttons[BUTTON_COUNT];
};
