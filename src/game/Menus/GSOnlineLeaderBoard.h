// The online leaderboards, the fishing diary's last page: three boards of ten rows from the
// leaderboard server. On entry it logs in with the player's community account, uploads the
// player's three scores and asks for the shown board's ranking; the arrows and the tab change the
// board, the scroll bar moves the list, the diary arrows and back leave.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"
#include "HUD/Palette.h"

class CFont;
class MyPlayerLeaderboard;
class QuorvoManager;

class GSOnlineLeaderBoard : public GameState
{
public:
    //! Buttons, in the order of m_buttons.
    enum
    {
        BUTTON_BACK = 0,
        BUTTON_SCROLL_UP,
        BUTTON_SCROLL_DOWN,
        BUTTON_DIARY_LEFT,
        BUTTON_DIARY_RIGHT,
        BUTTON_PREVIOUS_BOARD,
        BUTTON_NEXT_BOARD,
        BUTTON_SCROLL_THUMB,
        BUTTON_BOARD_TAB,
        BUTTON_COUNT
    };
    static constexpr int kBoardCount = 3;
    static constexpr int kRowsPerPage = 10;
    //! The interface sprite and the frames the screen measures.
    static constexpr int kSprite = 110;
    static constexpr int kListFrame = 68;
    static constexpr int kPanelFrame = 67;
    static constexpr int kScrollUpFrame = 61;
    static constexpr int kScrollDownFrame = 63;
    static constexpr int kThumbFrame = 45;
    //! The fills (A, R, G, B) under texts: the band behind the column headers, whose white reads
    //! on its deep blue, and the band that marks a row under its dark text.
    static constexpr unsigned int kHeaderBandFill = Palette::kDeepSea;
    static constexpr unsigned int kRowBandFill = 0xFFF2D4B7;
    //! Left edge of the scroll thumb and bottom of its track.
    static constexpr int kThumbX = 402;
    static constexpr int kTrackBottom = 250;
    static constexpr int kScrollSound = 45;
    //! Top left of the list viewport.
    static constexpr int kListX = 47;
    static constexpr int kListY = 138;
    //! A row's text line lies this far below the row's top: 10, and 8 on the fish board, whose
    //! second line reaches down to the row's bottom.
    static constexpr int kRowTextDepth = 10;
    static constexpr int kFishRowTextDepth = 8;
    //! The list picture's foot, its edge included, stays this far below the viewport's bottom.
    static constexpr int kListFootBelow = 8;

    GSOnlineLeaderBoard();

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;
    //! The thumb follows a finger on the track; the scroll follows the thumb.
    void UpdateScrollBar(IGame* game, unsigned int dt);

    HUD::Button* m_buttons[BUTTON_COUNT];
    //! The manager's leaderboard, taken when the login is sent; not owned.
    MyPlayerLeaderboard* m_leaderboard;
    int m_board;
    int m_boardNames[kBoardCount];
    //! First row shown.
    int m_scroll;
    //! The scroll the scroll bar reported last; -1 after entry.
    int m_previousScroll;
    //! The highest scroll; the drawing raises it by one while the player's own row is shown.
    float m_scrollMax;
    int m_listWidth;
    int m_listHeight;
    //! The current year and week, the weekly board's key.
    char m_weekText[26];
    //! The community account of this run, else the saved one; empty when there is none. Never logged
    //! or drawn but the name.
    char m_accountName[16];
    char m_accountPassword[16];
    bool m_loginSent;
    bool m_rankingRequested;
    bool m_scoresSent;
    bool m_alertShown;

    //! One of a row's texts, centred at (x, y) in the rows' font.
    static void RowText(CFont* font, const irr::core::stringw& text, int x, int y);

private:
    //! The network steps, while the manager is available: login, scores, first ranking.
    void UpdateNetwork(IGame* game, QuorvoManager* manager);
    void SendScores(IGame* game, QuorvoManager* manager);
    //! Asks for the current board's first page.
    void RequestRanking(QuorvoManager* manager, bool withWeek);
    //! Previous, next and the tab; presses while a request is in flight are dropped.
    void UpdateBoardChoice(IGame* game, QuorvoManager* manager);
    //! Puts the thumb where the scroll says.
    void PlaceThumb(IGame* game);
    //! Reads and clears a button's released flag.
    bool Released(int button);

    // Drawing.
    void DrawRows(IGame* game, QuorvoManager* manager, int ownPosition);
    void DrawOwnRow(IGame* game, int ownPosition);
    //! The player's band behind a row whose text line is y; only when the viewport holds it whole.
    void DrawBand(int y);
    //! The viewport the rows are cut to.
    irr::core::rect<int> Viewport() const;
    int RowHeight() const;
    //! A row's text line (its first line on the fish board).
    int RowY(int row) const;
    //! The top of the list's picture (listHeight high): it scrolls with the rows until its foot
    //! would show in the viewport, and stays there (it is a plain card) at the farthest scrolls.
    int ListTop(int listHeight) const;
    //! Whether the row whose text line is y lies whole in the viewport: only such rows are drawn,
    //! so the panel's foot never cuts one.
    bool RowWhole(int y) const;
};
