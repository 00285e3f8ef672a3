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

    // The layout. The panel holds a row per setting: a label right-aligned before kLabelRight, then
    // its slider or choice button; the language and reel side rows in the button font.
    static constexpr int kPanelLeft = 75;
    static constexpr int kPanelTop = 80;
    //! The column of the choice buttons and the vibration marks: far enough right for the longest
    //! row label, far enough left for both marks inside the panel.
    static constexpr int kChoiceLeft = 253;
    static constexpr int kLabelRight = kChoiceLeft - 10;
    //! The sliders' labels end here, before their tracks.
    static constexpr int kSliderLabelRight = 148;
    //! The vibration row: its on mark in the choice column, its off mark this far right of it.
    static constexpr int kVibrationTop = 171;
    static constexpr int kVibrationOffStep = 80;
    static constexpr int VibrationMarkLeft(bool on) { return on ? kChoiceLeft : kChoiceLeft + kVibrationOffStep; }
    static constexpr int kLanguageTop = 216;
    static constexpr int kReelSideTop = 250;
    //! The fonts the labels right-aligned before the choice column (vibration, language, reel
    //! side) may take, largest first. The column draws them in one of them, kRowLabelFont: the
    //! largest in which every one of its labels fits in every language.
    static constexpr int kRowLabelFonts[] = {5, 3};
    static constexpr int kRowLabelFontCount = sizeof(kRowLabelFonts) / sizeof(kRowLabelFonts[0]);
    static constexpr int kRowLabelFont = 3;
    //! The margin the panel keeps around its rows.
    static constexpr int kPanelMargin = 8;
    //! The centre of the title and of the header plate it stands on in play.
    static constexpr int kTitleCentre = 240;

    //! The width a row's label has: from the panel's margin to the label's right end.
    static constexpr int RowLabelRoom(int labelRight) { return labelRight - kPanelLeft - kPanelMargin; }
    //! The panel's height: the frame's own, or in play as far down as the reel side's row (a
    //! choice button choiceHeight high) and the margin under it.
    static constexpr int PanelHeight(int frameHeight, int choiceHeight, bool inPlay)
    {
        return inPlay && kReelSideTop + choiceHeight + kPanelMargin - kPanelTop > frameHeight
                   ? kReelSideTop + choiceHeight + kPanelMargin - kPanelTop
                   : frameHeight;
    }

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
