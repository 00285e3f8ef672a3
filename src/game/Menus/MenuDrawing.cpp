/*
 * Implements the shared drawing helpers: a full-screen colour fill through the driver's 2D
 * rectangle, the title bar, button moves, upper-cased strings and the choice of font for labels
 * and pages. The font choosers share one rule. They try the fonts in the order given and take the
 * first in which the text fits. The last font is the fallback and is returned without being
 * measured, so a caller always gets a font id unless the list is empty. A font the lookup returns
 * null for is skipped, not counted as fitting.
 */
#include "Menus/MenuDrawing.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "IGame.h"
#include "IVideoDriver.h"
#include "Corelet/Util.h"
#include "GameStates/LoadingScreen.h"

namespace MenuDrawing
{
void FillScreen(irr::video::SColor color)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    const irr::core::rect<irr::s32> screen(0, 0, kScreenWidth, kScreenHeight);
    const irr::video::SColor corners[4] = {color, color, color, color};
    // Vertex alpha lets the colour's alpha blend over the screen, and no texture leaves the
    // rectangle plain colour; the screen also serves as the clip rectangle.
    driver->set2DUseVertexAlpha(true);
    driver->set2DTexture(nullptr, false);
    driver->draw2DRectangle(screen, screen, corners, &screen);
}

void PaintTitleBar(IGame* game)
{
    const int interfaceSprite = 110;
    const int titleModule = 15;
    // When sprite 110 is not loaded the lookup gives null and nothing is painted.
    ASprite* sprite = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(interfaceSprite);
    if (sprite && titleModule < sprite->m_moduleCount)
        sprite->PaintModule(titleModule, 0, 0, 0, 0, 0, 100, 100, 0, 0, 255);
}

void MoveButton(HUD::Button* button, int x, int y)
{
    irr::core::rect<int>& r = button->m_rect;
    // The offset is the target corner minus the current one, so both corners move and the size
    // stays: (10,20)-(60,40) moved to (100,5) adds (90,-15) and becomes (100,5)-(150,25).
    // m_position is then set to the new corner so both agree.
    r += irr::core::position2di(x - r.UpperLeftCorner.X, y - r.UpperLeftCorner.Y);
    button->m_position = r.UpperLeftCorner;
}

irr::core::stringw UpperString(IGame* game, int id)
{
    irr::core::stringw text = game->GetString(id);
    Util::MakeUpper(text);
    return text;
}

int FittingFont(IGame* game, const irr::core::stringw& label, int width, int font, int smallerFont)
{
    // Without a game or a font the label keeps the given font, unmeasured.
    CFont* f = game ? game->GetFont(font) : nullptr;
    return f && f->GetStringLength(label) > width ? smallerFont : font;
}

int ColumnFont(IGame* game, const irr::core::stringw* labels, int count, int width, const int* fonts, int fontCount)
{
    if (fontCount <= 0)
        return -1;
    // The loop stops before the last font: with {3, 0}, the column gets 3 if every label fits in
    // it, else 0.
    for (int f = 0; f < fontCount - 1; ++f)
    {
        CFont* font = game ? LoadingScreen::LoadedFont(game, fonts[f]) : nullptr;
        if (!font)
            continue;
        bool fits = true;
        // One label too wide rejects the font for the whole column.
        for (int i = 0; i < count && fits; ++i)
            fits = font->GetStringLength(labels[i]) <= width;
        if (fits)
            return fonts[f];
    }
    return fonts[fontCount - 1];
}

int PageFont(IGame* game, const irr::core::stringw& text, const irr::core::rect<int>& box, const int* fonts,
             int fontCount)
{
    if (fontCount <= 0)
        return -1;
    for (int f = 0; f < fontCount - 1; ++f)
        if (CFont* font = game ? LoadingScreen::LoadedFont(game, fonts[f]) : nullptr)
            if (font->GetPageHeight(text, box.getWidth()) <= box.getHeight())
                return fonts[f];
    return fonts[fontCount - 1];
}

int MenuColumnFont(IGame* game, int firstString, int count, int width)
{
    constexpr int kMostLabels = 8;
    irr::core::stringw labels[kMostLabels];
    // At most eight labels are measured; with count 10 the last two are ignored. Without a game
    // the labels stay empty and every lookup gives null, so the last font is returned.
    const int n = count < kMostLabels ? count : kMostLabels;
    for (int i = 0; i < n && game; ++i)
        labels[i] = game->GetString(firstString + i);
    return ColumnFont(game, labels, n, width, kMenuLabelFonts, kMenuLabelFontCount);
}

irr::core::rect<int> CentredBox(int centreX, int top, int room, int height)
{
    // Integer halving puts the odd pixel on the right: centreX 100, room 51 gives left 75, right
    // 126.
    const int left = centreX - room / 2;
    return irr::core::rect<int>(left, top, left + room, top + height);
}

int MenuLabelFont(IGame* game, const irr::core::stringw& label, int width)
{
    // A single label is treated as a column of one.
    return ColumnFont(game, &label, 1, width, kMenuLabelFonts, kMenuLabelFontCount);
}
} // namespace MenuDrawing
