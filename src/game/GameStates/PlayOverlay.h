// What the question screens pushed over play share: the fishing world drawn under them, and their
// yes and no buttons.
#pragma once

#include "HUD/HUD.h"

class IGame;

class PlayOverlay
{
public:
    //! Parts of the world a screen may leave out; the scene and the transparent objects are always
    //! drawn.
    enum WorldPart
    {
        WORLD_REFLECTION = 1,
        WORLD_FISHING_LINE = 2,
        WORLD_BLOOM_END = 4,
        WORLD_ALL = WORLD_REFLECTION | WORLD_FISHING_LINE | WORLD_BLOOM_END
    };
    //! The water's reflection, the scene, the angler's line, the transparent objects, and the end
    //! of the bloom pass when the setting is on; between the caller's beginScene and beginScene2D.
    //! `parts` picks which of the optional passes are drawn.
    static void RenderWorld(IGame* game, int parts = WORLD_ALL);
    //! Adds the yes button (confirm sound) and below it the no button (back sound), centred, with
    //! the buttons sprite's first two frames and the menu font; both null without a HUD.
    static void AddQuestionButtons(IGame* game, HUD::Button*& yes, HUD::Button*& no);
};
