// What the question screens pushed over play share: the fishing world drawn under them, and their
// yes and no buttons.
#pragma once

#include "HUD/HUD.h"

class IGame;

class PlayOverlay
{
public:
    //! The water's reflection, the scene, the angler's line, the transparent objects, and the end
    //! of the bloom pass when the setting is on; between the caller's beginScene and beginScene2D.
    static void RenderWorld(IGame* game);
    //! Adds the yes button (confirm sound) and below it the no button (back sound), centred, with
    //! the buttons sprite's first two frames and the menu font; both null without a HUD.
    static void AddQuestionButtons(IGame* game, HUD::Button*& yes, HUD::Button*& no);
};
