// The options screen: three volume sliders (sound effects, music, voices), the language, vibration
// on or off where the device vibrates, the reel side during play and the erase-data button outside
// it. Every change takes effect at once; the managers and the settings store their own files.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

#include "Rect.h"

class GSOptionsMenu : public GameState
{
public:
    //! The sliders, in the order their tracks are hit-tested.
    enum
    {
        SLIDER_SOUND = 0,
        SLIDER_MUSIC,
        SLIDER_VOICE,
        SLIDER_COUNT
    };
    static constexpr int kLanguageCount = 8;
    static constexpr int kButtonCount = 9;

    //! inGame: opened over a running fishing trip (the pause menu) rather than the front end.
    explicit GSOptionsMenu(bool inGame);

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    //! The knob's x for value v on a track: x0 + trunc(v × (x1 − x0 − knob width)).
    static int KnobX(const irr::core::rect<int>& track, int knobWidth, float v);
    //! The value a finger at x gives on a track, limited to 0 ... 1; false (value left alone) for a
    //! track no wider than its knob.
    static bool SliderValue(const irr::core::rect<int>& track, int knobWidth, int x, float& v);

    HUD::Button* m_knobs[SLIDER_COUNT];
    HUD::Button* m_languageButton;
    HUD::Button* m_eraseButton;
    HUD::Button* m_reelSideButton;
    HUD::Button* m_vibrationOn;
    HUD::Button* m_vibrationOff;
    HUD::Button* m_backButton;
    irr::core::rect<int> m_tracks[SLIDER_COUNT];
    int m_language;
    bool m_soundTouched;
    bool m_voiceTouched;
    int m_lastVoiceSample;
    bool m_inGame;

private:
    //! The nine buttons, for the loops that treat them alike.
    void Buttons(HUD::Button** out);
    HUD::Button* AddLanguageButton(IGame* game);
    //! Hides the button that does not belong (erase in play, reel side outside) and sets the
    //! vibration marks from the setting.
    void ShowChoices();
    void MoveSlider(IGame* game, int slider, int x);
    //! The finger was lifted: the sample of the slider that was moved.
    void PlaySample(IGame* game);
    void UpdateVibration(IGame* game);
    void RenderLabels(IGame* game);
};
