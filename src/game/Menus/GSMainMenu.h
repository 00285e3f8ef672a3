// The title screen of the front end: the 3D menu scene under its moving camera, the logo, five
// buttons that lead to the other screens, the title music and a hidden sequence of corner taps
// that switches the debug cheats.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

class GSMainMenu : public GameState
{
public:
    //! The buttons in the order of their appearance animation.
    enum
    {
        BUTTON_PLAY = 0,
        BUTTON_COMMUNITY,
        BUTTON_OPTIONS,
        BUTTON_INFO,
        BUTTON_CATALOGUE,
        BUTTON_COUNT
    };
    //! The buttons that animate in; the last two follow the third.
    static constexpr int kAnimatedButtons = 3;
    //! Taps of the hidden sequence.
    static constexpr int kCheatTaps = 12;
    //! Side of the corner squares of the hidden sequence.
    static constexpr int kCheatCorner = 100;

    GSMainMenu();

    //! The menu background must be built.
    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    //! Whether the released tap at (x, y) lies in the corner that the step of the hidden sequence
    //! expects (corners inclusive).
    static bool InCheatCorner(int step, int x, int y);

    HUD::Button* m_buttons[BUTTON_COUNT];

private:
    //! Makes the five buttons and starts their appearance.
    void CreateButtons(IGame* game);
    void RemoveButtons();
    //! Shows the menu scene, the camera on it and the under-water look.
    void ShowScene();
    //! Acts on the first clicked button; true when one was (this state may be gone then).
    bool HandleButtons(IGame* game);
    void UpdateCheatSequence();
};
