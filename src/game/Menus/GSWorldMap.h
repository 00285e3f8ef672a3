// The world map: the animated water map of the whole world seen from above, a button per fishing
// location with a name panel for the selected one, the tackle, diary, guide and PDA buttons, back
// and go. Entering the selected location fades to white and pushes its location map. A question
// box offers the first-time tips or the PDA of a running mission; the tips lead the player to the
// menu buttons and to the first location.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

#include "CoreString.h"
#include "Rect.h"
#include "Vector3d.h"

class TutorialMenuTip;
class LocationMenu;

class GSWorldMap : public GameState
{
public:
    static constexpr int kLocations = 5;
    static constexpr int kMenuButtons = 4;
    static constexpr int kTips = 6;
    //! Milliseconds between an accepted go and the fade-out.
    static constexpr unsigned int kGoDelayMs = 600;
    //! Milliseconds after entry before the spoken line.
    static constexpr int kVoiceDelayMs = 2000;
    //! The location the tutorial leads to.
    static constexpr int kTutorialLocation = 1;
    //! The top of the yes answer; the no answer stands below it.
    static constexpr int kAnswerTop = 172;
    //! The question's fonts, largest first: the first in which the page fits its box.
    static constexpr int kQuestionFonts[] = {5, 3};
    static constexpr int kQuestionFontCount = 2;

    //! Where the question's page goes on the dialog (dialogHeight high, centred on the screen):
    //! 250 pixels wide in its top part, a margin below the dialog's top and above the answers.
    static irr::core::rect<int> QuestionBox(int dialogHeight)
    {
        const int top = 160 - dialogHeight / 2 + 8;
        return irr::core::rect<int>(115, top, 365, kAnswerTop - 6);
    }

    GSWorldMap();

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    //! The location selection and the panel fade.
    void UpdateButtonsLogic(IGame* game);
    void BeginTutorial();
    void UpdateTutorial(IGame* game);
    void RenderTutorial();

    //! Whether every spot of the location is locked.
    static bool IsFullyLocked(int location);
    //! The running mission's question: its first "#" names a tournament or a mission after the
    //! accepted mail.
    static irr::core::stringw MissionQuestion(IGame* game);
    //! Whether the question box (tutorial offer or running mission) is up.
    bool IsQuestionUp() const;

    irr::core::vector3df m_savedCameraPosition;
    irr::core::vector3df m_savedCameraTarget;
    int m_iconOffset;
    HUD::Button* m_yesButton;
    HUD::Button* m_noButton;
    //! Tackle, diary, guide and PDA, then the five locations: the run of nine.
    HUD::Button* m_menuButtons[kMenuButtons + kLocations];
    HUD::Button* m_backButton;
    HUD::Button* m_goButton;
    int m_panelAlpha;
    bool m_panelFadingIn;
    bool m_panelFadingOut;
    int m_locationPositions[kLocations][2];
    int m_shownLocation;
    int m_selectedLocation;
    int m_tapCount;
    bool m_fadingOut;
    unsigned int m_goTime;
    bool m_goConfirmed;
    bool m_goPending;
    int m_voiceTimer;
    bool m_tutorialRunning;
    TutorialMenuTip* m_tips[kTips];
    int m_tipStep;

private:
    enum
    {
        MENU_TACKLE = 0,
        MENU_DIARY,
        MENU_GUIDE,
        MENU_PDA
    };
    HUD::Button* LocationButton(int location) { return m_menuButtons[kMenuButtons + location]; }
    //! The world map's layer, or null while the background has none.
    static LocationMenu* Layer();
    //! The layer's water meshes take the shared water animation's current frame.
    static void ShowWaterFrame();
    //! The top-down camera over the map.
    static void PlaceCamera();
    //! The camera of a loaded trip gets its place back.
    void RestorePlayCamera();
    void MakeButtons(IGame* game);
    void MakeAnswerButtons(IGame* game);
    //! The nine, back and go.
    void SetBrowsingActive(bool active);
    void SetAnswersShown(bool shown);
    //! The selected frames of a location button: 25, 26 or, fully locked, 31, 32.
    void SetSelectedFrames(int location);
    void SetPlainFrames(int location);
    void Select(int location);
    void StartGoing();
    //! Acts on the clicked buttons; true when the update ends (this state may be gone then).
    bool HandleButtons(IGame* game, unsigned int elapsedMs);
    void UpdatePanelFade();
    void StopVoice(IGame* game);
    void RenderMenuIcons(IGame* game);
    void RenderQuestion(IGame* game);
    void RenderPanel(IGame* game);
};
