// The music selection, pushed by the pause menu over the frozen trip: the player picks one of the
// game's three music sets, or browses the device's music library (songs, playlists, artists) and
// fills the saved song list ("my list") that the pause menu's play control hands to the device
// player. While the library's folder is read, or when it is missing or holds nothing playable, a
// notice stands in place of the list; the list is counted again once the folder is in. Popped by
// its back button.
#pragma once

#include "GameStates/GameState.h"
#include "GameStates/ScriptFonts.h"
#include "HUD/HUD.h"
#include "HUD/Palette.h"

#include "CoreString.h"

#include <functional>
#include <string>

class CMediaPlayer;
class CMediaPlayerList;

class GSMusicSelection : public GameState
{
public:
    GSMusicSelection();
    GSMusicSelection(const GSMusicSelection&) = delete;
    GSMusicSelection& operator=(const GSMusicSelection&) = delete;

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame*, unsigned int) override {}
    void OnResume(IGame*, unsigned int) override {}
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    static constexpr int kRows = 5;
    //! A name starts a little inside its bar; one that fits between these as its font draws it
    //! stands still, a wider one turns back once its end has passed as far inside the bar's other end.
    static constexpr int kMarqueeStartX = 134;
    static constexpr int kMarqueeEndX = 380;
    //! No filter on the current query.
    static constexpr int kNoFilter = -1;
    //! The library's list is shown, without a notice in its place.
    static constexpr int kNoNotice = -1;
    //! The fills (A, R, G, B) under the list's texts: the list's sea-blue panel, which holds the
    //! library's white notices, and each row's sand bar, for the navy its clipped name is drawn in.
    static constexpr unsigned int kListPanelColour = Palette::kSea;
    static constexpr unsigned int kRowBarColour = Palette::kSand;
    //! The list's panel spans kPanelLeft to kPanelRight; the notice's lines keep kNoticeMargin from
    //! its sides, kFolderLineWidth wide.
    static constexpr int kPanelLeft = 100;
    static constexpr int kPanelRight = 420;
    static constexpr int kNoticeMargin = 12;
    static constexpr int kFolderLineWidth = kPanelRight - kPanelLeft - 2 * kNoticeMargin;

    //! Shows the five row buttons with the frames of what each row holds; the argument is unused.
    void UpdateAddRemoveButtons(int unused);
    //! Adds the row's song to my list or takes it out, and saves the list.
    void AddRemoveSong(int row);
    //! The name the row's item shows, decoded from UTF-8.
    irr::core::stringw ItemName(int index) const;

    //! The notice (a string id) for the state of the device's library: being read, no folder, or
    //! nothing playable in it; kNoNotice when it holds songs. *from receives its folder.
    static int LibraryNotice(std::string* from);
    //! The path as it fits in width pixels by measure: whole, or with "..." in place of the
    //! folders after its first (then of the start of its last) that do not fit.
    static irr::core::stringw FitPath(const irr::core::stringw& path, int width,
                                      const std::function<int(const irr::core::stringw&)>& measure);

    //! 0 game music, 1 library browser, 2 my list.
    int m_mode;
    //! 0 songs, 1 playlists, 2 artists.
    int m_tab;
    int m_filterHandle;
    CMediaPlayerList* m_savedList;
    int m_itemCount;
    int m_firstRow;
    bool m_allAdded;
    HUD::Button* m_backButton;
    HUD::Button* m_musicSetButtons[3];
    HUD::Button* m_tabButtons[3];
    HUD::Button* m_rowButtons[kRows];
    HUD::Button* m_scrollUpButton;
    HUD::Button* m_scrollDownButton;
    HUD::Button* m_addAllButton;
    HUD::Button* m_myListButton;
    irr::core::rect<int> m_gameMusicArea;
    irr::core::rect<int> m_libraryArea;
    irr::core::rect<int> m_rowRects[kRows];
    int m_selectedRow;
    int m_scrollHeld;
    unsigned int m_selectTime;
    bool m_marqueeOn;
    bool m_marqueeStarted;
    int m_marqueeX;
    bool m_marqueeRight;
    unsigned int m_marqueeTurnTime;
    //! The text shown in place of the browser's list while the device's library is read, or when it
    //! has no folder or nothing playable; kNoNotice with the list.
    int m_notice;
    //! The folder the device's library was read from, named under the notice.
    std::string m_libraryFolder;
    //! The folder as its line shows it, shortened to fit kFolderLineWidth; worked out when the
    //! folder changes.
    irr::core::stringw m_folderLine;

private:
    CMediaPlayer* Player() const;
    bool LibrarySupported() const;
    //! The library's songs query in the browser: rows, add-all button, my-list button.
    void StartLibrary(IGame* game);
    //! Browser mode: the tabs and scroll buttons instead of the game's music sets.
    void ShowBrowser();
    void ToGameMusic(IGame* game);
    void ToLibrary(IGame* game);
    void NewQuery(int tab);
    //! Follows the device's library: the notice for its state, the list counted again when the
    //! state changes (its folder has been read), and the folder's line when the folder changes.
    void CheckLibrary(IGame* game);
    //! Loads the glyph sheets of the rows shown, when the first row or the query has changed.
    void PrepareRows(IGame* game);
    //! The tabs, the scroll buttons (when scrolls) and the songs tab's add-all button, shown while
    //! the list is (no notice).
    void ShowLibraryControls(bool scrolls);
    void ShowBrowserRows();
    void UpdateGameMusic(IGame* game);
    void UpdateBrowser(IGame* game);
    void UpdateMyList(IGame* game);
    void UpdateRows(IGame* game, bool songs);
    void OpenItem(int index);
    void AddAll(IGame* game);
    void Scroll();
    void MoveRows(int step);
    bool SavedListHas(long long id) const;
    void SaveList();
    void DrawSongsInterface(IGame* game);
    void DrawNotice(IGame* game);

    //! Draws the names of songs and folders in whatever script they are written.
    ScriptFonts m_nameFonts;
    //! What the rows' sheets were last prepared for: the game's language (which picks the sheets),
    //! mode, tab, collection, library notice, first row and item count.
    struct ShownRows
    {
        int language = -1;
        int mode = -1;
        int tab = -1;
        int collection = -1;
        int notice = -1;
        int firstRow = -1;
        int itemCount = -1;
        bool operator==(const ShownRows& o) const
        {
            return language == o.language && mode == o.mode && tab == o.tab && collection == o.collection && notice == o.notice &&
                   firstRow == o.firstRow && itemCount == o.itemCount;
        }
    };
    ShownRows m_preparedRows;
    //! The game's language m_folderLine was fitted in, -1 before.
    int m_folderLanguage = -1;
};
