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

//! The fonts a column of labelled menu buttons (world map, deck, shop tabs) tries, largest first:
//! one size for the whole column. Both are white (font 2, between them, is the blue of the shop's
//! item names).
constexpr int kMenuLabelFonts[] = {3, 0};
constexpr int kMenuLabelFontCount = sizeof(kMenuLabelFonts) / sizeof(kMenuLabelFonts[0]);
//! The width a label has on a menu button of the given width: a margin each side.
constexpr int MenuLabelRoom(int buttonWidth)
{
    return buttonWidth - 4;
}

//! The width a name has on the name panel of a map (the choice button's frame) of the given width.
constexpr int PanelLabelRoom(int panelWidth)
{
    return panelWidth - 10;
}

//! The box a label centred on centreX has: room wide, height high from top.
irr::core::rect<int> CentredBox(int centreX, int top, int room, int height);

//! The font of a column of labels that share one size: the first of fonts (largest first) in which
//! every label fits width, else the last.
int ColumnFont(IGame* game, const irr::core::stringw* labels, int count, int width, const int* fonts, int fontCount);
//! The first of fonts (largest first) in which the text, wrapped at the box's width, is no higher
//! than the box, else the last.
int PageFont(IGame* game, const irr::core::stringw& text, const irr::core::rect<int>& box, const int* fonts,
             int fontCount);
//! ColumnFont of count consecutive strings from firstString, with the menu label fonts.
int MenuColumnFont(IGame* game, int firstString, int count, int width);
//! The largest of the menu label fonts in which the label fits width (the smallest when none does).
int MenuLabelFont(IGame* game, const irr::core::stringw& label, int width);
} // namespace MenuDrawing
