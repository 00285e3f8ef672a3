// The way into the front-end screens: by its target it releases what the previous screens
// loaded, builds the 3D menu background one step per frame (under a loading screen for some
// targets), then replaces the stack with the target's chain of screens.
#pragma once

#include "GameStates/GameState.h"

#include <cstdint>

//! The targets of the menu loading state. A value without a name of its own leads to the main menu.
enum GAME_STATES : int32_t
{
    GS_MAIN_MENU = 4,
    GS_KIVRA = 5,
    GS_VUR = 6,
    GS_WORLD_MAP = 11,
    GS_FISHING_DIARY = 16,
    GS_ONLINE_LEADERBOARD = 22,
    GS_SPLASH = 26
};

class GSLoadMenu : public GameState
{
public:
    explicit GSLoadMenu(GAME_STATES target);

    //! Takes the touches away; releases everything for the targets that start afresh, or runs the
    //! splash's first background step; loads the hint's font.
    void OnEnter(IGame* game, unsigned int now) override;
    //! Nothing while the game is paused; otherwise one background step, or the hand-over once
    //! the background is done.
    void Update(IGame* game, unsigned int elapsedMs) override;
    //! The loading screen, for the targets that show one; nothing at all for the others.
    void Render(IGame* game) override;
    //! Moves the hint on and gives the touches back without the first two fingers.
    void OnExit(IGame* game) override;

    //! True for the targets that release everything at entry.
    static bool ReleasesAtEntry(GAME_STATES target);
    //! True for the targets that build the menu background.
    static bool BuildsBackground(GAME_STATES target);
    //! True for the targets drawn with a loading screen.
    static bool ShowsLoadingScreen(GAME_STATES target);

    //! The menu background's step counter; MenuServices::kSteps when done.
    int32_t m_step;
    GAME_STATES m_target;
    //! The loading picture's sprite id: the first one, unless a target that releases everything
    //! draws one of the fifteen at random.
    int32_t m_picture;

private:
    void HandOver(IGame* game);
};
