// The trophy screen, opened from the menu once the player's game list arrived. Every game of the
// list is a card of a horizontal cover flow; the centre card shows the game's icon, name and trophy
// score, a grid of the game's trophies (won ones with their icons, the others locked) and the
// selected trophy's details. Icons, the player's trophies and the games' full lists are loaded one
// request at a time; icons are kept as files, so later visits load them without a request.
// Its parser of trophy lists serves the login, menu and friends screens too.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

#include <memory>
#include <vector>

struct KivraGameInfo;
struct TrophyInfo;

class KivraStateTrophy : public KivraState
{
public:
    //! Cards are this far apart in the cover flow; the offset is a multiple of it at rest.
    static constexpr int kSlotWidth = 120;
    //! Trophy grid: cells per line, cell size and the visible height (two lines).
    static constexpr int kColumns = 4;
    static constexpr int kCell = 74;
    static constexpr int kGridHeight = 148;

    explicit KivraStateTrophy(KivraStateHandler* handler);
    ~KivraStateTrophy() override;

    void OnRequestSuccess(int function, char* data, int length) override;
    void OnRequestFailure(int function, int code) override;
    bool HandleEvent(const kivra::_event& event) override;
    //! Nothing to resume: the screen opens no screen of its own.
    void SwitchState() override {}
    void Paint() override;
    //! Starts the loading once, then pumps the components.
    int UpdateAnimation() override;
    int State() override { return STATE_TROPHY; }
    bool IsProcess() override { return false; }

    //! Parses a trophy list reply ("id^name^description^score^fifth|…") of length bytes into a new
    //! array (delete[]) of count records; null and count 0 for a null or empty text. Entries are
    //! cut to 255 bytes, fields to 127.
    static TrophyInfo* processTrophyList(const char* text, int length, int& count);
    //! Whether one of the first count records has that id.
    static bool HasTheTrophy(const TrophyInfo* list, int count, int id);
    //! The game shown by cover-flow slot s (game 0 at slot 0, then 1 at -1, 2 at 1, 3 at -2, ...).
    static int GameOfSlot(int slot) { return slot >= 0 ? 2 * slot : -2 * slot - 1; }

    //! Lines of the game's full trophy list (0 for a game not in the list).
    int GetPageLines(int game) const;

    int GetGameCount() const { return m_count; }
    int GetCoverOffset() const { return m_coverOffset; }
    int GetCurGame() const { return m_curGame; }
    int GetGridScroll(int game) const { return m_gridScroll[static_cast<size_t>(game)]; }
    int GetSelectedTrophy(int game) const { return m_selTrophy[static_cast<size_t>(game)]; }
    const KivraGameInfo& GetGame(int game) const;
    const KivraGameInfo& GetFullList(int game) const;

private:
    //! Game icons from the files or the server, then the player's trophy list of the first game.
    void LoadGameIcon();
    //! Icons of the trophies the player has, game by game, from the files or the server.
    void LoadCurTrophyIcon();
    //! A trophy list reply into entry m_listIndex of lists, which moves on; false past the games.
    bool storeList(KivraGameInfo* lists, const char* data, int length);
    bool HandleEventView(const kivra::_event& event);
    //! The card at position a from the centre (-3 … 3).
    void PaintCover(int a);
    //! The grid's card part for game b at card x gx (h its whole part).
    void PaintGrid(int b, float gx, int h);
    //! The thumb's top of game b's scroll bar, relative to the grid.
    int ThumbTop(int game) const;
    void ClampGridScroll(int game, int value);
    int GameId(int game) const;

    int m_pressX = 0;
    bool m_hDrag = false;
    int m_dragDelta = 0;
    int m_coverOffset = 0;
    bool m_thumbDrag = false;
    int m_pressY = 0;
    bool m_gridDrag = false;
    std::vector<int> m_gridScroll;
    int m_curGame = 0;
    std::vector<int> m_selTrophy;
    bool m_tap = false;
    int m_count = 0;
    //! Per game: name, id, score, icon and the player's trophies.
    std::unique_ptr<KivraGameInfo[]> m_games;
    //! Per game: the game's full trophy list only.
    std::unique_ptr<KivraGameInfo[]> m_allTrophies;
    int m_listIndex = 0;
    int m_loadGame = 0;
    int m_loadTrophy = 0;
    bool m_started = false;
};
