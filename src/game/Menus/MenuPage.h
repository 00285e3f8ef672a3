// What the full-screen 2D pages of the front end share (the fishing diary and the fishing guide):
// frame sizes, the frame's begin and end over the page background, texts kept as
// drawn, and the way back to a fishing trip.
#pragma once

#include "HUD/HUD.h"
#include "HUD/DrawnText.h"

class GSGame;
class IGame;

namespace MenuPage
{
//! Frames of the interface sprite the pages share: the back button (also the size of the page
//! arrows) and the previous and next arrows with their pressed frames.
enum
{
    FRAME_BACK = 13,
    FRAME_PREVIOUS = 4,
    FRAME_PREVIOUS_HELD = 5,
    FRAME_NEXT = 6,
    FRAME_NEXT_HELD = 7
};

//! The size of a frame of a loaded sprite; 0 x 0 when it is missing.
int FrameWidth(IGame* game, int sprite, int frame);
int FrameHeight(IGame* game, int sprite, int frame);

//! The play state while a trip is loaded, else null.
GSGame* Play();
//! Over a trip, the play state's pause button is hidden while the page shows.
void HidePauseButton();
//! Leaving by the back button: over a trip the game is no longer paused and the idle timer is
//! switched off; then the page pops itself (which deletes it).
void Leave(IGame* game);

//! Starts the frame and draws frame 0 of the background sprite over the screen; false without a
//! driver (nothing is drawn then).
bool BeginFrame(IGame* game, int backgroundSprite);
//! The HUD over the page, then the frame ends.
void EndFrame();

//! Draws a text at alpha 255 and full size when its font is loaded, and keeps it in texts.
void Text(DrawnTexts& texts, IGame* game, int font, const irr::core::stringw& text, int x, int y, int anchor);

//! The line that names where a trip or mission is: the location label, then the place's name (a
//! string id).
irr::core::stringw LocationLine(IGame* game, int nameId);
} // namespace MenuPage
