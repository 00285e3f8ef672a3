/*
 * Draws the loading frames and prepares for a load. Draw paints one whole frame by itself, from
 * beginScene to swapBuffers. It takes the picture sprite and the hint font only when their sheets
 * are loaded, and reads the hint index from ProgressData. ReleaseEverything, NextHint and
 * RemoveFirstTouches are separate steps that the loading states call around their frames.
 */
#include "GameStates/LoadingScreen.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Packs/GameFonts.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "Progress/ProgressData.h"
#include "Menus/MenuServices.h" // the menu services it releases before a load
#include "TouchScreen/CControlManager.h"

namespace
{
const int kScreenWidth = 480;
// The bar's band, near the bottom of the screen.
const int kBarTop = 283;
const int kBarBottom = 294;
// White at 40 %.
const irr::video::SColor kBarColour(102, 255, 255, 255);
} // namespace

void LoadingScreen::Draw(IGame* game, int picture, int barWidth, bool whiteClear)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // Without a driver nothing is drawn: the clear colour is left unchanged and no scene is begun.
    if (!driver)
        return;
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    if (whiteClear)
        driver->setClearColor(irr::video::SColor(255, 255, 255, 255));
    driver->beginScene();
    driver->clearBuffers(3);
    driver->beginScene2D();
    if (ASprite* sprite = anglecrest->GetLoadedSprite(picture))
        sprite->PaintFrame(0, 0, 0, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0, nullptr);
    // LoadedFont returns null when the hint font's sheet is missing, so the picture and the bar
    // are still drawn without the hint.
    if (CFont* font = LoadedFont(game, GameData::kLoadingHintFont))
        font->DrawPage(game->GetString(ProgressData::GetInstance()->m_loadingHint), GameData::kLoadingHintX,
                       GameData::kLoadingHintY, GameData::kLoadingHintWidth, 20, false, 255);
    if (barWidth != kNoBar)
    {
        // Vertex alpha is switched on so that the bar colour's 40 % alpha blends over the picture.
        driver->set2DUseVertexAlpha(true);
        driver->draw2DRectangle(kBarColour, irr::core::rect<irr::s32>(0, kBarTop, barWidth, kBarBottom));
    }
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

CFont* LoadingScreen::LoadedFont(IGame* game, int id)
{
    CFont* font = game->GetFont(id);
    // A font whose glyph sprite is not loaded counts as absent.
    if (!font || !static_cast<AnglecrestGame*>(game)->GetLoadedSprite(font->GetCurrentSpriteId()))
        return nullptr;
    return font;
}

int LoadingScreen::BarWidth(float done)
{
    // The negated test also turns NaN into 0, not only negatives. Worked: 0.5 gives 240 and 1.5 is
    // limited to 1, giving 480.
    if (!(done > 0.0f))
        done = 0.0f;
    if (done > 1.0f)
        done = 1.0f;
    return static_cast<int>(done * static_cast<float>(kScreenWidth));
}

void LoadingScreen::ReleaseEverything(IGame* game)
{
    // The menu services are de-initialised only when they were initialised.
    if (MenuServices::m_init)
        MenuServices::DeInit();
    game->StopAllSounds();
    game->StopMusic();
    game->UnloadAllSprites();
    for (int id = 0; id < GameFonts::kFontCount; ++id)
        game->SetFontNeeded(id, false);
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->clear();
    if (CVavorivo::s_driver)
        CVavorivo::s_driver->removeAllTextures();
}

void LoadingScreen::NextHint()
{
    int& hint = ProgressData::GetInstance()->m_loadingHint;
    // Every hint up to the one before the last steps forward by one. The last hint, and any index
    // past it, goes back to the first.
    hint = hint <= GameData::kLastLoadingHint - 1 ? hint + 1 : GameData::kFirstLoadingHint;
}

void LoadingScreen::RemoveFirstTouches()
{
    CControlManager* input = CControlManager::GetInstance();
    // Only the touches with ids 0 and 1 are looked up, and an id with no touch is skipped.
    for (int id = 0; id < 2; ++id)
        if (CTouch* touch = input->GetTouchWithId(id))
            input->RemoveTouch(touch);
}
