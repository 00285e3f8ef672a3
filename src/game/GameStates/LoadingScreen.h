// What the loading states share: the loading screen (a full-screen picture, the current hint and
// a progress bar, placed as data/LoadingLayout.h says), the release of everything the previous screens loaded, the hint that moves on
// with each passage, and the touches dropped on the way out.
#pragma once

#include "data/LoadingLayout.h"

class CFont;
class IGame;

class LoadingScreen
{
public:
    //! No progress bar.
    static const int kNoBar = -1;

    //! One frame: picture sprite's frame 0 at the top left, the hint over it and, unless barWidth
    //! is kNoBar, the bar from x 0 to barWidth. whiteClear sets the clear colour to opaque white
    //! first; otherwise the one set last is kept. A sprite or font sheet that is not loaded is left
    //! out. Nothing without a driver.
    static void Draw(IGame* game, int picture, int barWidth, bool whiteClear);

    //! The font when its glyph sheet is loaded, else null: a bundle may lack the sheet.
    static CFont* LoadedFont(IGame* game, int id);

    //! The bar's width for a share of the work done, limited to 0 ... 1: its whole screen width.
    static int BarWidth(float done);

    //! Releases the menu background, stops the sounds and the music, unloads every sprite, marks
    //! every font not needed, clears the scene and removes the driver's textures.
    static void ReleaseEverything(IGame* game);

    //! The progress's loading hint moves on to the next one; after the last comes the first.
    static void NextHint();

    //! Removes the touches with ids 0 and 1, so that no finger of the loading reaches the next screen.
    static void RemoveFirstTouches();
};
