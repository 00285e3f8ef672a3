// The title screen after the start-up: the full-screen picture, a blinking prompt, the title music
// and, four seconds in, a spoken welcome. The first touch leads to the main menu.
#pragma once

#include "GameStates/GameState.h"

#include <cstdint>

namespace irr
{
namespace video
{
class ITexture;
}
} // namespace irr

class GSSplash : public GameState
{
public:
    //! The picture's file.
    static const char* const kPicture;
    //! Milliseconds after entry before the welcome is spoken.
    static const int kVoiceDelayMs = 4000;

    GSSplash();

    void OnEnter(IGame* game, unsigned int now) override;
    //! Voice, music, blink, then the first touch.
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;
    //! Removes the picture from the driver.
    void OnExit(IGame* game) override;

    //! The prompt's opacity, 0 ... 255.
    int32_t m_blinkAlpha;
    //! The prompt is fading in.
    bool m_blinkRising;
    irr::video::ITexture* m_splashTexture;
    //! Milliseconds counted towards the welcome; -1 once it has been queued.
    int32_t m_voiceTimer;
};
