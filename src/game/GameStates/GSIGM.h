// The pause menu, pushed over play: it draws the frozen world under a dark veil with its own panel,
// resumes play, opens the options, help and music selection screens, drives the music of play
// (previous, play or pause, next) and quits the trip to the main menu or the world map after a
// yes/no confirmation.
#pragma once

#include "GameStates/GSLoadMenu.h"
#include "GameStates/GameState.h"
#include "GameStates/ScriptFonts.h"
#include "HUD/HUD.h"
#include "HUD/Palette.h"

#include "CoreString.h"

#include <memory>

class GSIGM : public GameState
{
public:
    //! Names the state; everything else is set on entry.
    GSIGM();
    ~GSIGM() override;
    GSIGM(const GSIGM&) = delete;
    GSIGM& operator=(const GSIGM&) = delete;

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    //! Bytes of the now-playing title the device player may write.
    static constexpr int kTitleBytes = 255;
    //! The ticker's room inside its strip: the title rests at the left end; one wider than the room
    //! (as its font draws it) runs left until its end shows at the right end, rests and runs back.
    static constexpr int kTitleStartX = 108;
    static constexpr int kTitleEndX = 234;
    //! The strip under the track name (A, R, G, B): sand, for the navy the clipped name is drawn in.
    static constexpr unsigned int kTitleStripColour = Palette::kSand;

    //! The title as the font draws it: UTF-8 decoded, each malformed sequence one U+FFFD.
    static irr::core::stringw DecodeTitle(const char* bytes, int length);

    HUD::Button* m_resumeButton;
    HUD::Button* m_optionsButton;
    HUD::Button* m_helpButton;
    HUD::Button* m_quitToMenuButton;
    HUD::Button* m_quitToMapButton;
    HUD::Button* m_yesButton;
    HUD::Button* m_noButton;
    HUD::Button* m_prevTrackButton;
    HUD::Button* m_playPauseButton;
    HUD::Button* m_nextTrackButton;
    HUD::Button* m_musicSelectionButton;
    //! 0 the main page, 1 the quit confirmation.
    int m_page;
    int m_savedFaderAction;
    unsigned int m_pauseStartTime;
    //! Set only by resume: leaving then lets a frozen fade of play go on.
    bool m_resumeFadeOnExit;
    std::unique_ptr<char[]> m_titleBuffer;
    int m_titleX;
    int m_titleY;
    GAME_STATES m_quitTarget;
    //! Ticker direction: false moving left, true moving back right.
    bool m_titleScrollBack;
    unsigned int m_titleTurnTime;
    //! The title of what plays, as the last update (or the entry) found it; the main page draws it.
    irr::core::stringw m_title;
    //! The last play tap found nothing to play: the title strip says why until something plays.
    bool m_nothingToPlay;

private:
    //! The play/pause icon from the music's state.
    void SetPlayPauseIcon(IGame* game);
    void ShowPlayIcon(bool play);
    //! The five menu buttons, the music selection and the three transport buttons.
    void ShowMainButtons(bool show);
    void ShowConfirmation(bool show);
    void GoToConfirmation(GAME_STATES target);
    void UpdateMainPage(IGame* game);
    void UpdateConfirmation(IGame* game);
    void PlayPause(IGame* game);
    void Quit(IGame* game);
    //! The title of what plays now.
    irr::core::stringw CurrentTitle(IGame* game);
    //! m_title from CurrentTitle, its glyph sheet loaded.
    void UpdateTitle(IGame* game);
    void RenderMainPage(IGame* game);
    //! The strip behind the title ticker, under the music button.
    irr::core::rect<int> TitleRect() const;
    //! The main page's panel, stretched over its buttons and the title strip.
    void PaintMenuPanel(ASprite* icons) const;

    //! Draws the title in whatever script it is written.
    ScriptFonts m_titleFonts;
};
