// What the HUD's items reach of the game: its sprites, fonts, strings and sounds, and the size of
// a sprite frame. Without a game there is nothing to reach and the calls do nothing.
#pragma once

#include "AnglecrestGame.h" // the game object's singleton, which every screen draws through
#include "CoreString.h"
#include "Corelet/Util.h"
#include "HUD/Palette.h"
#include "Rect.h"

class ASprite;
class CFont;

namespace HUDSupport
{

inline AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

//! Plays a sound once, not looping; nothing for a negative id or without a game.
void PlaySound(int id);

//! The string of the current language; empty without a game.
irr::core::stringw String(int id);

//! A design value in the language's unit with one decimal, in its number format, then a space and
//! the unit's string.
irr::core::stringw Measure(float value, NumberUnit unit, int unitString);

//! The deep-sea tab (A, R, G, B) under a white text drawn over the 3D scene, so that it reads
//! over sky, sand and water alike.
constexpr unsigned int kLabelTabColour = Palette::WithAlpha(Palette::kDeepSea, 0xC8);
//! Fills the area with the label tab, its opacity scaled by alpha (0 to 255, as the text's).
void LabelTab(const irr::core::rect<int>& area, int alpha = 255);
//! The label tab round one line of text as the font draws it at (x, y) with the anchor (the
//! sprites' anchors): padX pixels beyond it left and right, padTop above its line's top and
//! padBottom below its bottom. Nothing without a font.
void LabelTab(CFont* font, const irr::core::stringw& text, int x, int y, int anchor, int padX, int padTop,
              int padBottom, int alpha = 255);

//! The string that writes an amount of money: its '#' stands for the amount ("$#" in English).
constexpr int kMoneyFormatString = 825;
//! An amount of money as the language writes it, its thousands grouped; the bare number when the
//! string has no '#'.
irr::core::stringw Money(int amount);

//! The frame's bounding width and height; 0 x 0 for a missing sprite or a frame outside it.
void FrameSize(const ASprite* sprite, int frame, int& width, int& height);
//! Its width and its height alone.
int FrameWidth(const ASprite* sprite, int frame);
int FrameHeight(const ASprite* sprite, int frame);

//! The frame of an animation's first animation frame, -1 outside the sprite.
int FirstFrameOfAnimation(const ASprite* sprite, int animation);

} // namespace HUDSupport
