// Menus/ holds every menu screen, front-end and in-trip (PDA, tackle, maps, diary), and their 3D background.

// What the small front-end screens (options, erase data, info, about, help) share: drawing the 3D
// scene under the optional bloom, the menu scene's animation, and removing their buttons.
#pragma once

#include "HUD/HUD.h"

class IGame;
class CFont;
class ASprite;

namespace MenuScreen
{
//! Clears colour and depth, begins the scene and draws the scene manager's scene, under the bloom
//! post-effect with these values when the player's setting is on. Nothing without a driver.
void DrawScene(IGame* game, float factor, float threshold, float colour);
//! DrawScene, then begins 2D drawing; false (nothing done) without a driver.
bool BeginFrame(IGame* game, float factor, float threshold, float colour);
//! Ends 2D drawing and the scene and presents the frame.
void EndFrame();

//! Advances the scene manager, the menu fish and the water surface; moveCamera also the camera.
void AnimateMenuScene(unsigned int dt, bool moveCamera);
//! Shows or hides the menu scene (entry 0 of the menu background).
void ShowMenuScene(bool visible);

//! Removes the buttons from the HUD and clears the pointers.
void RemoveButtons(HUD::Button** buttons, int count);

//! The menu button sprite (84), with the width and height of its frame 0 and the height of its
//! pressed frame 1, which the buttons' rectangles are made of.
struct ButtonFrames
{
    ASprite* sprite;
    int width;
    int height;
    int pressedHeight;
};
ButtonFrames MenuButtonFrames(IGame* game);

//! The font when it is loaded, else null.
CFont* Font(IGame* game, int id);
} // namespace MenuScreen
