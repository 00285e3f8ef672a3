/*
 * Shows the splash picture across the screen with a blinking touch prompt while the title music
 * plays. On entry it hides the loading indicator and gets the picture's texture. Each update
 * counts toward the welcome voice and swings the prompt's alpha up and down. A touch plays the
 * confirm sound and replaces this state with the main menu. OnExit removes the texture from the
 * driver.
 */
#include "GameStates/GSSplash.h"

#include "AnglecrestGame.h"
#include "CFont.h"
#include "CLoadingIndicator.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/LoadingScreen.h"
#include "IVideoDriver.h"
#include "Menus/GSMainMenu.h" // the main menu that follows the splash
#include "TouchScreen/CControlManager.h"

const char* const GSSplash::kPicture = "splash1.png";

namespace
{
const int kPromptFont = 5;
const int kPromptString = 359;
const unsigned int kWelcomeSound = 99;
const unsigned int kConfirmSound = 37;
const unsigned int kTitleMusic = 33;
// m_voiceTimer is set to this once the welcome voice is queued, which stops the count so the voice
// is queued only once.
const int kVoiceQueued = -1;
} // namespace

GSSplash::GSSplash()
    : GameState("GSSplash"), m_blinkAlpha(0), m_blinkRising(true), m_splashTexture(nullptr), m_voiceTimer(0)
{
}

void GSSplash::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    static_cast<AnglecrestGame*>(game)->m_beforeSplash = false;
    if (Device::s_instance)
        Device::s_instance->GetLoadingIndicator()->SetVisible(false);
    if (CVavorivo::s_driver)
        m_splashTexture = CVavorivo::s_driver->getTexture(kPicture);
    game->SetFontNeeded(kPromptFont, true);
    game->RefreshFonts();
    game->RefreshSprites();
    // The voice's count starts again on each entry.
    m_voiceTimer = 0;
}

void GSSplash::Update(IGame* game, unsigned int elapsedMs)
{
    GameState::Update(game, elapsedMs);
    // The value is signed so the alpha can drop below zero before it is clamped.
    const int dt = static_cast<int>(elapsedMs);

    if (m_voiceTimer >= kVoiceDelayMs)
    {
        game->QueueSound(kWelcomeSound, 0, false, true);
        m_voiceTimer = kVoiceQueued;
    }
    else if (m_voiceTimer != kVoiceQueued)
    {
        m_voiceTimer += dt;
    }

    game->PlayMusic(kTitleMusic, true);

    if (m_blinkRising)
    {
        // Alpha moves by half the elapsed milliseconds. At 16 ms a frame it gains 8 each frame and
        // passes 255 after 32 frames, then falls back the same way.
        m_blinkAlpha += dt / 2;
        if (m_blinkAlpha > 255)
        {
            m_blinkAlpha = 255;
            m_blinkRising = false;
        }
    }
    else
    {
        m_blinkAlpha -= dt / 2;
        if (m_blinkAlpha < 0)
        {
            m_blinkAlpha = 0;
            m_blinkRising = true;
        }
    }

    // A touch with id 0 leaves the splash.
    if (CControlManager::GetInstance()->GetTouchWithId(0))
    {
        game->PlaySound(kConfirmSound, false);
        // Deletes this state.
        game->SetState(new GSMainMenu());
    }
}

void GSSplash::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->beginScene();
    driver->clearBuffers(3);
    driver->beginScene2D();
    // The texture is drawn over the full 480 by 320 screen with white corners, so its colours are
    // not tinted.
    const irr::core::rect<irr::s32> screen(0, 0, 480, 320);
    const irr::video::SColor white(255, 255, 255, 255);
    const irr::video::SColor corners[4] = {white, white, white, white};
    driver->set2DTexture(m_splashTexture, false);
    driver->draw2DRectangle(screen, screen, corners, &screen);
    if (CFont* font = LoadingScreen::LoadedFont(game, kPromptFont))
        font->DrawString(game->GetString(kPromptString), 240, 240, 20, m_blinkAlpha, 0, 100, 100, false, false,
                         nullptr);
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void GSSplash::OnExit(IGame* /*game*/)
{
    // The texture is removed from the driver when the splash ends; the pointer is cleared whether
    // or not a driver exists.
    if (m_splashTexture && CVavorivo::s_driver)
        CVavorivo::s_driver->removeTexture(m_splashTexture);
    m_splashTexture = nullptr;
}
