/*
 * Frame and scene helpers for the small front-end screens, all going through the global driver and
 * scene manager. BeginFrame draws the 3D scene, through the bloom post-process when it is used,
 * and opens 2D drawing. The screen then draws its HUD, and EndFrame closes 2D drawing and the
 * scene and presents the frame. AnimateMenuScene advances the shared menu background once per
 * frame. The other helpers hide that scene, release buttons and look up the button sprite and
 * fonts.
 */
#include "Menus/MenuScreen.h"

#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"
#include "Menus/MenuServices.h"
#include "video/gles/LibEffects.h"

namespace MenuScreen
{
void DrawScene(IGame* game, float factor, float threshold, float colour)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->clearBuffers(3);
    driver->beginScene();
    const bool postEffect = static_cast<AnglecrestGame*>(game)->m_settings.m_postEffect != 0;
    // The post-process manager is only asked for when the player's setting is on, and when it
    // returns null the scene is drawn without bloom.
    LibEffects::Manager* bloom = postEffect ? driver->getPostProcess() : nullptr;
    if (bloom)
    {
        bloom->Flags = 2;
        // The same factor, threshold and colour go into all four entries.
        for (int i = 0; i < 4; ++i)
        {
            bloom->Factor[i] = factor;
            bloom->Threshold[i] = threshold;
            bloom->Color[i] = colour;
        }
        driver->beginPostProcess();
    }
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->drawAll();
    if (bloom)
        driver->endPostProcess();
}

bool BeginFrame(IGame* game, float factor, float threshold, float colour)
{
    // The driver is checked here as well, so beginScene2D is never reached without one.
    if (!CVavorivo::s_driver)
        return false;
    DrawScene(game, factor, threshold, colour);
    CVavorivo::s_driver->beginScene2D();
    return true;
}

void EndFrame()
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void AnimateMenuScene(unsigned int dt, bool moveCamera)
{
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(static_cast<float>(dt), false);
    MenuServices::UpdateFish(dt);
    MenuServices::UpdateWaterpatch(dt);
    if (moveCamera)
        MenuServices::UpdateCameraAnimation();
}

void ShowMenuScene(bool visible)
{
    if (irr::scene::ISceneNode* scene = MenuServices::m_pMenuNode[0])
        scene->setVisible(visible);
}

void RemoveButtons(HUD::Button** buttons, int count)
{
    for (int i = 0; i < count; ++i)
        HUD::Release(buttons[i]);
}

ButtonFrames MenuButtonFrames(IGame* game)
{
    const int buttonSprite = 84;
    ButtonFrames frames = {static_cast<AnglecrestGame*>(game)->GetLoadedSprite(buttonSprite), 0, 0, 0};
    int pressedWidth = 0;
    HUDSupport::FrameSize(frames.sprite, 0, frames.width, frames.height);
    HUDSupport::FrameSize(frames.sprite, 1, pressedWidth, frames.pressedHeight);
    return frames;
}

CFont* Font(IGame* game, int id)
{
    return LoadingScreen::LoadedFont(game, id);
}
} // namespace MenuScreen
