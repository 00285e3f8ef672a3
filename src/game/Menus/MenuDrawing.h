// Small drawing helpers the front-end screens share.
#pragma once

#include "SColor.h"
#include "CoreString.h"
#include "HUD/HUD.h"

class IGame;

namespace MenuDrawing
{
//! The landscape screen, (0, 0) to (480, 320).
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 320;

//! Where the book screens (diary, leaderboards, guide, help) put their page counter: its right
//! end, left of the board's compass in the bottom right corner, and its top.
constexpr int kPageCounterRight = 402;
constexpr int kPageCounterTop = 290;

//! Fills the whole screen with one colour at its four corners, vertex alpha on and no texture;
//! between beginScene2D and endScene2D. Nothing without a driver.
void FillScreen(irr::video::SColor color);

//! The title bar across the top (module 15 of the interface sprite), when the sprite has it.
void PaintTitleBar(IGame* game);

//! Moves the button's rectangle so that its top left is at (x, y), keeping its size.
void MoveButton(HUD::Button* button, int x, int y);

//! The string in capitals.
irr::core::stringw UpperString(IGame* game, int id);

//! The font a label is drawn with in a box of the given width: font when the label fits it in
//! that font, else the smaller font.
int FittingFont(IGame* game, const irr::core::stringw& label, int width, int font, int smallerFont);
} // namespace MenuDrawing
