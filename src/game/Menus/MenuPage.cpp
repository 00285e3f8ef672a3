/*
 * Helpers shared by the menu pages: frame sizes from loaded sprites, access to the play state,
 * leaving a page, and the begin/end pair of a frame. BeginFrame opens the scene and its 2D pass
 * and paints the background. EndFrame draws the HUD and closes both passes without checking the
 * driver, so it belongs only after a BeginFrame that returned true. Text records each string in
 * the caller's list even when its font cannot be had.
 */
#include "Menus/MenuPage.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "IVideoDriver.h"

namespace MenuPage
{
namespace
{
const int kLocationLabel = 858;
} // namespace

int FrameWidth(IGame* game, int sprite, int frame)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(static_cast<AnglecrestGame*>(game)->GetLoadedSprite(sprite), frame, width, height);
    return width;
}

int FrameHeight(IGame* game, int sprite, int frame)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(static_cast<AnglecrestGame*>(game)->GetLoadedSprite(sprite), frame, width, height);
    return height;
}

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

void HidePauseButton()
{
    if (GSGame* play = Play())
        if (play->m_pauseButton)
            play->m_pauseButton->m_visible = false;
}

void Leave(IGame* game)
{
    // Pause is cleared and the idle timer set to false only while a game state exists; the state
    // is popped either way.
    if (Play())
    {
        static_cast<AnglecrestGame*>(game)->m_paused = false;
        if (Device::s_instance)
            Device::s_instance->SetIdleTimer(false);
    }
    game->PopState();
}

bool BeginFrame(IGame* game, int backgroundSprite)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return false;
    driver->beginScene();
    driver->clearBuffers(3);
    driver->beginScene2D();
    // Frame 0 of the background goes at (0, 0); an unloaded sprite leaves just the cleared screen.
    if (ASprite* background = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(backgroundSprite))
        background->PaintFrame(0, 0, 0, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    return true;
}

void EndFrame()
{
    if (HUD* hud = CSingletonFast<HUD>::s_instance)
        hud->Render();
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void Text(DrawnTexts& texts, IGame* game, int font, const irr::core::stringw& text, int x, int y, int anchor)
{
    texts.push_back(DrawnText{font, x, y, text});
    if (CFont* f = LoadingScreen::LoadedFont(game, font))
        f->DrawString(text, x, y, anchor, 255, 0, 100, 100, false, false);
}

irr::core::stringw LocationLine(IGame* game, int nameId)
{
    // The label brings its own colon, in the language's typography ("Lieu :").
    irr::core::stringw line = game->GetString(kLocationLabel);
    // The space separates label and name: "Lieu :" becomes "Lieu : " followed by the name.
    line += L" ";
    line += game->GetString(nameId);
    return line;
}
} // namespace MenuPage
