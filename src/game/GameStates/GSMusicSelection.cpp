/*
 * Runs the music-selection screen, which switches between three modes held in m_mode: the game's
 * own three music sets (0), a browser over the device's music library with songs, playlists and
 * artists tabs (1), and the saved list of chosen songs (2). OnEnter loads the sprites and fonts
 * and creates the HUD buttons, most of them hidden, and OnExit removes them all again, so Update
 * and Render work between those two calls. Each Update passes input to the handler of the current
 * mode, then applies scrolling, prepares the glyphs of the visible names and starts the selected
 * row's marquee. The browser keeps its query in the media player (query type, collection index,
 * artist filter) and reads rows m_firstRow onward, up to m_itemCount, from it. It edits
 * m_savedList, which is the player's playlist, and saves it after each change.
 */
#include "GameStates/GSMusicSelection.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CLoadingIndicator.h"
#include "CMediaPlayer.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSIGM.h"
#include "GameStates/PlayOverlay.h"
#include "GameStates/ScrollingText.h"
#include "GlobalServices.h"
#include "HUD/HUDSupport.h"
#include "Menus/MenuDrawing.h"
#include "TouchScreen/CControlManager.h"
#include "Corelet/Util.h"

#include "IVideoDriver.h"

#include "host/MusicLibrary.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Sprite, font and sound ids handed to the game's loaders and the HUD: the buttons sprite supplies
// the tab and music-set frames, and the interface sprite supplies the row, scroll, my-list, panel
// and note-icon frames.
const int kButtonsSprite = 84;
const int kInterfaceSprite = 110;
const int kSmallFont = 3;
const int kTitleFont = 5;
const int kBrowseSound = 36;
const int kConfirmSound = 37;

// Frame indices come in pairs, a normal frame and the frame drawn while the button is held;
// SetFrames swaps the row buttons between the add, remove and open pairs.
enum
{
    FRAME_TAB = 13,
    FRAME_TAB_HELD = 14,
    FRAME_MUSIC_SET = 4,
    FRAME_MUSIC_SET_HELD = 5,
    FRAME_PANEL = 1,
    FRAME_ADD = 33,
    FRAME_ADD_HELD = 34,
    FRAME_REMOVE = 35,
    FRAME_REMOVE_HELD = 36,
    FRAME_MUSIC_ICON = 49,
    FRAME_OPEN = 59,
    FRAME_OPEN_HELD = 60,
    FRAME_SCROLL_UP = 61,
    FRAME_SCROLL_UP_HELD = 62,
    FRAME_SCROLL_DOWN = 63,
    FRAME_SCROLL_DOWN_HELD = 64,
    FRAME_MY_LIST = 74,
    FRAME_MY_LIST_HELD = 75
};

// String ids looked up with game->GetString; the three music-set buttons use STR_FIRST_MUSIC_SET +
// n, so they read ids 636, 637 and 638.
enum
{
    STR_TITLE = 634,
    STR_FIRST_MUSIC_SET = 636,
    STR_GAME_MUSIC = 639,
    STR_LIBRARY = 640,
    STR_MY_LIST = 641,
    STR_READING_MUSIC = 630,
    STR_NO_MUSIC_FOLDER = 631,
    STR_NO_PLAYABLE_MUSIC = 632,
    STR_TAB_SONGS = 642,
    STR_TAB_PLAYLISTS = 635,
    STR_TAB_ARTISTS = 643,
    STR_ADD_ALL = 645,
    STR_REMOVE_ALL = 646,
    STR_OLD_SYSTEM_TITLE = 647,
    STR_OLD_SYSTEM_MESSAGE = 696
};

// The settings' music sources and the sound manager's.
const int kGameMusic = 0;
const int kDeviceMusic = 1;
// Feature id checked through Device::IsFeatureSupported before the library is offered at all.
const int kMusicLibraryFeature = 4;

// Serves twice: as the wait after a row is selected before its marquee starts (Update), and as the
// rest at each end of the marquee's run (kMarquee).
const unsigned int kMarqueeHoldMs = 500;
// The selected row's marquee, resting as long at each end.
const ScrollingText kMarquee = {GSMusicSelection::kMarqueeStartX, GSMusicSelection::kMarqueeEndX, kMarqueeHoldMs};
// While a scroll arrow is held, the list moves one row every 10 Update calls, counted in
// m_scrollHeld; the first move comes on the first held frame.
const int kHeldScrollPeriod = 10;
// The browser's layout, inside the dialog (50, 30)-(430, 290). The labels of the two sources start
// at kLabelX with their note icons left of them; the second source's row holds the add-all and
// my-list buttons, right-aligned to the list's panel. The tabs sit on the panel's top edge. In the
// panel each row has its button in a column of its own at the left, then its bar; the scroll
// arrows stand in a column at the panel's right, clear of the bars.
const int kLabelX = 105;
const int kIconGap = 6;
const int kGameMusicY = 73;
const int kLibraryY = 103;
const int kSourceButtonTop = 96;
const int kButtonGap = 4;
const int kTabsTop = 128;
const int kTabGap = 2;
const int kPanelLeft = GSMusicSelection::kPanelLeft;
const int kPanelRight = GSMusicSelection::kPanelRight;
// The panel spans y 156 to 279; the first row starts 3 pixels (kPanelInset) below its top edge, at
// 159.
const irr::core::rect<int> kListPanel(kPanelLeft, 156, kPanelRight, 279);
const int kPanelInset = 3;
const int kFirstRowTop = 159;
// A pitch of 24 with bars 22 high leaves a 2-pixel gap between rows.
const int kRowPitch = 24;
const int kRowHeight = 22;
// The row buttons' column fits the widest row frame (open); the arrows' column the arrows.
const int kRowButtonColumn = 24;
const int kScrollColumn = 30;
// The columns follow from the panel edges: bars start at kPanelLeft + 3 + 24 + 3, that is
// kPanelLeft + 30; the arrows start at kPanelRight - 33; bars end at kPanelRight - 36.
const int kRowButtonLeft = kPanelLeft + kPanelInset;
const int kBarLeft = kRowButtonLeft + kRowButtonColumn + kPanelInset;
const int kScrollLeft = kPanelRight - kPanelInset - kScrollColumn;
const int kBarRight = kScrollLeft - kPanelInset;
// Names start a little inside their bars.
static_assert(GSMusicSelection::kMarqueeStartX == kBarLeft + 4 && GSMusicSelection::kMarqueeEndX == kBarRight - 4,
              "names scroll inside their bars");
// Vertical space between a notice's text and the folder line drawn below it.
const int kNoticeGap = 10;
// Size of the buffers GetGroupName writes into; every caller forces the last byte to 0 afterwards,
// so the name ends within the buffer.
const int kNameBytes = 256;

// Query kinds of the three tabs and the labels that name them: songs, playlists, artists.
const MPQT kTabQueries[3] = {MPQT_SONGS, MPQT_PLAYLISTS, MPQT_ARTISTS};
// kTabQueries, kTabTexts and m_tabButtons share one index, and m_tab uses it as well: 0 is songs
// (rows add or remove), 1 playlists and 2 artists (rows open).
const int kTabTexts[3] = {STR_TAB_SONGS, STR_TAB_PLAYLISTS, STR_TAB_ARTISTS};

// Row 0 starts at 159 and row 2 at 159 + 48 = 207; with kRowHeight its bar reaches 229.
int RowTop(int row)
{
    return kFirstRowTop + kRowPitch * row;
}

//! The x of the note icon left of a source's label.
int IconX(ASprite* icons)
{
    // The icon's right edge sits kIconGap pixels left of the label at x 105, so an icon 20 pixels
    // wide would start at 79.
    return kLabelX - kIconGap - HUDSupport::FrameWidth(icons, FRAME_MUSIC_ICON);
}

// Casts with no check: every IGame passed to this screen has to be an AnglecrestGame.
AnglecrestGame* Game(IGame* game)
{
    return static_cast<AnglecrestGame*>(game);
}

// Each button made here starts hidden; the mode switches (ShowBrowser, ShowLibraryControls,
// UpdateAddRemoveButtons and others) reveal the ones their mode uses.
HUD::Button* AddButton(HUD* hud, ASprite* sprite, const irr::core::rect<int>& rect, int frame, int heldFrame, int sound,
                       int stringId, CFont* font)
{
    HUD::Button* button = hud->AddButton(rect, sprite, frame, heldFrame, sound, stringId, font, 0, 0, 255, 0, 0);
    HUD::SetShown(button, false);
    return button;
}

// Re-skins an existing row button so one button per row can act as add, remove or open without
// being created again.
void SetFrames(HUD::Button* button, int frame, int heldFrame)
{
    button->m_frame = frame;
    button->m_pressedFrame = heldFrame;
}

//! Touch 0 released inside the area.
bool ReleasedIn(const irr::core::rect<int>& area)
{
    // Only touch id 0 counts. The result is true only on the update where that touch is flagged
    // released inside the area; a missing manager or touch gives false.
    CControlManager* input = CControlManager::GetInstance();
    const CTouch* touch = input ? input->GetTouchWithId(0) : nullptr;
    return touch && touch->m_released && area.isPointInside(irr::core::position2di(touch->m_pos.X, touch->m_pos.Y));
}

// Does nothing when no Device instance exists; callers pair true and false around slow work.
void ShowLoading(bool show)
{
    if (Device::s_instance)
        Device::s_instance->GetLoadingIndicator()->SetVisible(show);
}
} // namespace

// m_gameMusicArea covers the game-music row from x 105 to the panel's right edge and y 70 to 95,
// just above the source buttons. m_libraryArea is the library's touch area in game-music mode.
GSMusicSelection::GSMusicSelection()
    : GameState("GSMusicSelection"), m_mode(0), m_tab(0), m_filterHandle(kNoFilter), m_savedList(nullptr),
      m_itemCount(0), m_firstRow(0), m_allAdded(false), m_backButton(nullptr), m_musicSetButtons(), m_tabButtons(),
      m_rowButtons(), m_scrollUpButton(nullptr), m_scrollDownButton(nullptr), m_addAllButton(nullptr),
      m_myListButton(nullptr), m_gameMusicArea(kLabelX, 70, kListPanel.LowerRightCorner.X, kSourceButtonTop - 1),
      m_libraryArea(105, 205, 375, 285), m_selectedRow(-1),
      m_scrollHeld(0), m_selectTime(0), m_marqueeOn(false), m_marqueeStarted(false), m_marqueeX(kMarqueeStartX),
      m_marqueeRight(false), m_marqueeTurnTime(0), m_notice(kNoNotice), m_nameFonts(kSmallFont)
{
    // The row bars are fixed, so their rectangles are computed once; DrawSongsInterface draws them
    // and UpdateRows hit-tests against them.
    for (int i = 0; i < kRows; ++i)
        m_rowRects[i] = irr::core::rect<int>(kBarLeft, RowTop(i), kBarRight, RowTop(i) + kRowHeight);
}

CMediaPlayer* GSMusicSelection::Player() const
{
    // Null when no Device exists; every caller checks the result before use.
    return Device::s_instance ? Device::s_instance->GetMediaPlayer() : nullptr;
}

bool GSMusicSelection::LibrarySupported() const
{
    // The library needs the device, the library feature and a media player; StartLibrary does
    // nothing without all three.
    return Device::s_instance && Device::s_instance->IsFeatureSupported(kMusicLibraryFeature) && Player();
}

void GSMusicSelection::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    // Device music left playing is stopped on entry, so the music this screen plays does not clash
    // with it.
    if (game->GetIPodMusicPlaying())
        if (CMediaPlayer* player = Player())
            player->Stop();

    // The fonts and sprites are marked needed before the two refresh calls, so the GetFont and
    // GetLoadedSprite lookups below find them loaded.
    for (int font : MenuDrawing::kMenuLabelFonts)
        game->SetFontNeeded(font, true);
    game->SetFontNeeded(kTitleFont, true);
    game->SetSpriteNeeded(kInterfaceSprite, true);
    game->SetSpriteNeeded(kButtonsSprite, true);
    game->RefreshFonts();
    game->RefreshSprites();

    // Without a HUD no buttons are created and every button pointer stays null from the
    // constructor.
    if (HUD* hud = HUD::s_instance)
    {
        ASprite* buttons = Game(game)->GetLoadedSprite(kButtonsSprite);
        ASprite* icons = Game(game)->GetLoadedSprite(kInterfaceSprite);
        CFont* font = game->GetFont(kSmallFont);
        const int tabW = HUDSupport::FrameWidth(buttons, FRAME_TAB);
        const int tabH = HUDSupport::FrameHeight(buttons, FRAME_TAB);
        for (int i = 0; i < 3; ++i)
        {
            // Tabs run left to right from the panel's left edge, tabW wide and 2 apart: tab 1
            // starts at left + tabW + 2, tab 2 at left + 2 * (tabW + 2).
            const int x = kListPanel.UpperLeftCorner.X + i * (kTabGap + tabW);
            m_tabButtons[i] = AddButton(hud, buttons, irr::core::rect<int>(x, kTabsTop, x + tabW, kTabsTop + tabH),
                                        FRAME_TAB, FRAME_TAB_HELD, kConfirmSound, kTabTexts[i], font);
        }
        // Each row's button centred on its row, in the column left of the bars.
        const int rowW = HUDSupport::FrameWidth(icons, FRAME_ADD);
        const int rowH = HUDSupport::FrameHeight(icons, FRAME_ADD);
        for (int i = 0; i < kRows; ++i)
        {
            // Centres the button on its row: a button 18 high on a 22-high row sits (22 - 18) / 2
            // = 2 pixels below the row's top.
            const int y = RowTop(i) + (kRowHeight - rowH) / 2;
            m_rowButtons[i] = AddButton(hud, icons, irr::core::rect<int>(kRowButtonLeft, y, kRowButtonLeft + rowW, y + rowH),
                                        FRAME_ADD, FRAME_ADD_HELD, kConfirmSound, -1, nullptr);
        }
        const int upW = HUDSupport::FrameWidth(icons, FRAME_SCROLL_UP);
        // The up arrow hangs from the panel's top inset (y 159); the down arrow's bottom rests on
        // the bottom inset (y 276).
        const int upTop = kListPanel.UpperLeftCorner.Y + kPanelInset;
        m_scrollUpButton = AddButton(
            hud, icons,
            irr::core::rect<int>(kScrollLeft, upTop, kScrollLeft + upW, upTop + HUDSupport::FrameHeight(icons, FRAME_SCROLL_UP)),
            FRAME_SCROLL_UP, FRAME_SCROLL_UP_HELD, kBrowseSound, -1, nullptr);
        const int downW = HUDSupport::FrameWidth(icons, FRAME_SCROLL_DOWN);
        const int downBottom = kListPanel.LowerRightCorner.Y - kPanelInset;
        m_scrollDownButton = AddButton(hud, icons,
                                       irr::core::rect<int>(kScrollLeft,
                                                            downBottom - HUDSupport::FrameHeight(icons, FRAME_SCROLL_DOWN),
                                                            kScrollLeft + downW, downBottom),
                                       FRAME_SCROLL_DOWN, FRAME_SCROLL_DOWN_HELD, kBrowseSound, -1, nullptr);
        // The add-all and my-list buttons, right-aligned to the panel on the library's row, share
        // the largest font their four labels fit in.
        const int myListW = HUDSupport::FrameWidth(icons, FRAME_MY_LIST);
        // my-list sits flush with the panel's right edge; add-all is one tab wide and sits
        // kButtonGap (4) pixels left of it.
        const int myListLeft = kListPanel.LowerRightCorner.X - myListW;
        const int addAllLeft = myListLeft - kButtonGap - tabW;
        const irr::core::stringw labels[] = {game->GetString(STR_ADD_ALL), game->GetString(STR_REMOVE_ALL),
                                             game->GetString(STR_MY_LIST), game->GetString(STR_LIBRARY)};
        // All four labels share one font because add-all turns into remove-all and my-list turns
        // into library at run time; whichever text shows then fits its button in the same font.
        CFont* buttonFont = game->GetFont(
            MenuDrawing::ColumnFont(game, labels, 4, MenuDrawing::MenuLabelRoom(std::min(tabW, myListW)),
                                    MenuDrawing::kMenuLabelFonts, MenuDrawing::kMenuLabelFontCount));
        m_addAllButton = AddButton(hud, buttons,
                                   irr::core::rect<int>(addAllLeft, kSourceButtonTop, addAllLeft + tabW, kSourceButtonTop + tabH),
                                   FRAME_TAB, FRAME_TAB_HELD, kConfirmSound, STR_ADD_ALL, buttonFont);
        m_myListButton = AddButton(hud, icons,
                                   irr::core::rect<int>(myListLeft, kSourceButtonTop, myListLeft + myListW,
                                                        kSourceButtonTop + HUDSupport::FrameHeight(icons, FRAME_MY_LIST)),
                                   FRAME_MY_LIST, FRAME_MY_LIST_HELD, kConfirmSound, STR_MY_LIST, buttonFont);
        m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
        const int setH = HUDSupport::FrameHeight(buttons, FRAME_MUSIC_SET);
        for (int n = 0; n < 3; ++n)
        {
            // With a set frame 40 high the tops come to 158 - 135 / 2 = 91, then 136 and 181.
            const int y = 158 - (3 * setH + 15) / 2 + n * (setH + 5);
            m_musicSetButtons[n] = hud->AddMenuButton(irr::core::position2di(240, y), buttons, FRAME_MUSIC_SET,
                                                      FRAME_MUSIC_SET_HELD, true, STR_FIRST_MUSIC_SET + n, font, 0, 0);
        }
    }

    AnglecrestGame* anglecrest = Game(game);
    // The stored choice decides the opening mode; any value other than kDeviceMusic is treated as
    // game music and written back as kGameMusic.
    if (anglecrest->m_settings.m_musicTrack == kDeviceMusic)
    {
        ShowBrowser();
        StartLibrary(game);
    }
    else
    {
        m_mode = 0;
        game->SetMusicSource(MUSICSOURCE_GAME);
        anglecrest->m_settings.m_musicTrack = kGameMusic;
    }
    // Selection and marquee state start cleared on every entry, whichever mode opened.
    m_selectedRow = -1;
    m_marqueeOn = false;
    m_marqueeStarted = false;
    m_allAdded = false;
    m_marqueeTurnTime = 0;
}

void GSMusicSelection::StartLibrary(IGame* game)
{
    // Without library support m_savedList stays null, and UpdateBrowser then returns early on
    // every update.
    if (!LibrarySupported())
        return;
    CMediaPlayer* player = Player();
    game->SetMusicSource(MUSICSOURCE_DEVICE_PLAYER);
    Game(game)->m_settings.m_musicTrack = kDeviceMusic;
    // m_savedList refers to the player's own playlist: the rows' add and remove edit that list
    // directly, and SaveList writes it.
    m_savedList = player->m_playlist;
    player->m_collectionIndex = -1;
    NewQuery(0);
    CheckLibrary(game);
    // my-list is shown only when the saved list has at least one song; ToLibrary's unconditional
    // show just before is overridden here.
    HUD::SetShown(m_myListButton, m_savedList && !m_savedList->m_songs.empty());
}

int GSMusicSelection::LibraryNotice(std::string* from)
{
    // deviceStatus fills from with the folder being read, which CheckLibrary shows under the
    // notice. The checks run in order: reading, then no folder, then no tracks; kNoNotice means
    // the rows can be browsed.
    const host::LibraryStatus status = host::MusicLibrary::deviceStatus(from);
    if (status == host::LibraryStatus::Reading)
        return STR_READING_MUSIC;
    if (status == host::LibraryStatus::NoSource)
        return STR_NO_MUSIC_FOLDER;
    if (host::MusicLibrary::device().tracks().empty())
        return STR_NO_PLAYABLE_MUSIC;
    return kNoNotice;
}

void GSMusicSelection::CheckLibrary(IGame* game)
{
    std::string from;
    const int notice = LibraryNotice(&from);
    // The folder line is measured glyph by glyph, so it is fitted again only when the folder or
    // the language changes, not on every update.
    if (from != m_libraryFolder || game->GetLanguageIndex() != m_folderLanguage)
    {
        // The folder's line, shortened once to fit, its sheets ready before it is drawn.
        m_libraryFolder = from;
        m_folderLanguage = game->GetLanguageIndex();
        const irr::core::stringw folder = GSIGM::DecodeTitle(from.c_str(), static_cast<int>(from.size()));
        // The glyph sheets for the folder name are prepared before FitPath measures it and before
        // DrawNotice draws it.
        m_nameFonts.Prepare(game, folder);
        m_folderLine = FitPath(folder, kFolderLineWidth,
                               [&](const irr::core::stringw& text) { return m_nameFonts.GetStringLength(game, text); });
    }
    // The query is counted again only when the notice changes, for instance from reading to
    // kNoNotice once the folder has been read; that recounts m_itemCount on the current tab.
    if (notice == m_notice)
        return;
    // The library changed under the list (its folder has been read): count it again.
    m_notice = notice;
    NewQuery(m_tab);
    ShowLibraryControls(true);
}

void GSMusicSelection::ShowLibraryControls(bool scrolls)
{
    // Tabs show only while browsing is possible; add-all shows only on the songs tab; the scrolls
    // flag lets a caller keep the arrows hidden.
    const bool browsing = m_notice == kNoNotice;
    for (HUD::Button* button : m_tabButtons)
        HUD::SetShown(button, browsing);
    HUD::SetShown(m_scrollUpButton, browsing && scrolls);
    HUD::SetShown(m_scrollDownButton, browsing && scrolls);
    HUD::SetShown(m_addAllButton, browsing && m_tab == 0);
}

void GSMusicSelection::NewQuery(int tab)
{
    CMediaPlayer* player = Player();
    if (!player)
        return;
    // An artist filter left from OpenItem is removed first; otherwise it would narrow the new
    // tab's query as well.
    if (m_filterHandle != kNoFilter)
    {
        player->RemoveFilter(m_filterHandle);
        m_filterHandle = kNoFilter;
    }
    player->m_collectionIndex = -1;
    // The player is reset to the tab's query kind before the groups are counted. tab has to be 0
    // to 2, because it indexes kTabQueries.
    player->Reset(kTabQueries[tab]);
    player->SetMainQueryType(kTabQueries[tab]);
    m_tab = tab;
    m_itemCount = player->GetNumberOfGroups();
    m_firstRow = 0;
    ShowBrowserRows();
}

void GSMusicSelection::ShowBrowserRows()
{
    // A new list refreshes the row buttons, shows add-all only on a browsable songs tab, and
    // clears the selection and marquee.
    UpdateAddRemoveButtons(0);
    HUD::SetShown(m_addAllButton, m_notice == kNoNotice && m_tab == 0);
    m_selectedRow = -1;
    m_marqueeStarted = false;
    m_marqueeOn = false;
}

void GSMusicSelection::OnExit(IGame* game)
{
    // The sheets go with the screen: what was prepared with them is prepared again next time.
    if (m_nameFonts.Release(game))
        game->RefreshSprites();
    // Clearing the folder and setting the language to -1 makes the next CheckLibrary fit the
    // folder line again.
    m_libraryFolder.clear();
    m_folderLine = irr::core::stringw();
    m_folderLanguage = -1;
    // The prepared-rows record is reset, so the next visit's PrepareRows compares against a fresh
    // value instead of this visit's rows.
    m_preparedRows = ShownRows();
    HUD* hud = HUD::s_instance;
    if (!hud)
        return;
    // The addresses of all the button pointers are gathered so each button is removed from the HUD
    // and its pointer nulled; the null checks in ShowBrowser and UpdateAddRemoveButtons rely on
    // this.
    std::vector<HUD::Button**> buttons = {&m_backButton, &m_scrollUpButton, &m_scrollDownButton, &m_addAllButton,
                                          &m_myListButton};
    for (int i = 0; i < 3; ++i)
    {
        buttons.push_back(&m_musicSetButtons[i]);
        buttons.push_back(&m_tabButtons[i]);
    }
    for (HUD::Button*& row : m_rowButtons)
        buttons.push_back(&row);
    for (HUD::Button** button : buttons)
    {
        hud->RemoveButton(*button);
        *button = nullptr;
    }
}

void GSMusicSelection::Update(IGame* game, unsigned int dt)
{
    GameState::Update(game, dt);
    if (HUD* hud = HUD::s_instance)
        hud->Update(dt);
    if (HUD::TakeClick(m_backButton))
    {
        // Popping deletes this state; the pause menu resumes.
        game->PopState();
        return;
    }
    // Only the area of the source that is not active reacts: in game-music mode a release on the
    // library area opens the library, and in either browser mode a release on the game-music row
    // returns to game music.
    if (m_mode != 0 && ReleasedIn(m_gameMusicArea))
        ToGameMusic(game);
    else if (m_mode == 0 && ReleasedIn(m_libraryArea))
    {
        game->PlaySound(kBrowseSound, false);
        // On a system version below 3.0 an alert is shown instead, and the rest of this update is
        // skipped.
        if (Device::s_instance && Device::s_instance->GetOSVersionAsFloat() < 3.0f)
        {
            Util::ShowAlertMsg(game->GetString(STR_OLD_SYSTEM_MESSAGE), game->GetString(STR_OLD_SYSTEM_TITLE));
            return;
        }
        ToLibrary(game);
    }

    // 0 is the game's music sets, 1 the library browser, and any other value the saved list.
    if (m_mode == 0)
        UpdateGameMusic(game);
    else if (m_mode == 1)
        UpdateBrowser(game);
    else
        UpdateMyList(game);
    // Scrolling and glyph preparation run after the mode handler, so a tab, page or mode change
    // made this update is prepared before Render draws it.
    Scroll();
    PrepareRows(game);
    // The marquee starts once a selection has rested more than kMarqueeHoldMs (500 ms);
    // m_marqueeStarted keeps it from being started again for the same selection.
    if (m_selectedRow >= 0 && !m_marqueeStarted && GetCurrentTimeMiliseconds() - m_selectTime > kMarqueeHoldMs)
    {
        m_marqueeOn = true;
        m_marqueeStarted = true;
    }
}

void GSMusicSelection::PrepareRows(IGame* game)
{
    if (m_mode == 0)
        return;
    CMediaPlayer* player = Player();
    // The snapshot holds everything that decides which names are on screen: language, mode, tab,
    // playlist, notice, first row and count. Scrolling one row changes m_firstRow alone and is
    // enough to prepare again.
    const ShownRows shown{game->GetLanguageIndex(), m_mode, m_tab, player ? player->m_collectionIndex : -1, m_notice, m_firstRow, m_itemCount};
    if (shown == m_preparedRows)
        return;
    // The glyph sheets of the names shown are ready before the frame is drawn.
    m_preparedRows = shown;
    // Only rows that hold an item are prepared, matching the rows DrawSongsInterface draws.
    for (int i = 0; i < kRows && m_firstRow + i < m_itemCount; ++i)
        m_nameFonts.Prepare(game, ItemName(m_firstRow + i));
}

void GSMusicSelection::ToGameMusic(IGame* game)
{
    game->PlaySound(kBrowseSound, false);
    // As in OnEnter, device music is stopped before the game's music returns.
    if (game->GetIPodMusicPlaying())
        if (CMediaPlayer* player = Player())
            player->Stop();
    m_mode = 0;
    // Game-music mode shows only the music-set buttons and hides every browser control.
    for (HUD::Button* button : m_musicSetButtons)
        HUD::SetShown(button, true);
    for (HUD::Button* button : m_tabButtons)
        HUD::SetShown(button, false);
    for (HUD::Button* button : m_rowButtons)
        HUD::SetShown(button, false);
    for (HUD::Button* button : {m_scrollUpButton, m_scrollDownButton, m_addAllButton, m_myListButton})
        HUD::SetShown(button, false);
    Game(game)->m_settings.m_musicTrack = kGameMusic;
    game->SetMusicSource(MUSICSOURCE_GAME);
    m_selectedRow = -1;
}

void GSMusicSelection::ShowBrowser()
{
    m_mode = 1;
    // The null check covers entry without a HUD, when OnEnter calls this with no buttons made.
    if (m_myListButton)
        m_myListButton->m_stringId = STR_MY_LIST;
    for (HUD::Button* button : m_musicSetButtons)
        HUD::SetShown(button, false);
    ShowLibraryControls(true);
}

void GSMusicSelection::ToLibrary(IGame* game)
{
    // The loading indicator stays up while the library is opened and queried.
    ShowLoading(true);
    if (game->GetMusicStatus() == 0)
        game->StopMusic();
    ShowBrowser();
    HUD::SetShown(m_myListButton, true);
    StartLibrary(game);
    ShowLoading(false);
}

void GSMusicSelection::UpdateGameMusic(IGame* game)
{
    for (int n = 0; n < 3; ++n)
    {
        // A click on set n stores n (0 to 2) as the music choice and saves the settings at once.
        if (!HUD::TakeClick(m_musicSetButtons[n]))
            continue;
        AnglecrestGame* anglecrest = Game(game);
        anglecrest->m_settings.m_musicChoice = n;
        anglecrest->m_settings.Save();
        // When a play state exists, it picks a random track with getRand(0, 4) and refreshes its
        // background music so the new set is heard.
        if (GSGame* play = CSingletonFast<GSGame>::s_instance)
        {
            play->m_bgmTrack = getRand(0, 4);
            play->RefreshBGM();
        }
    }
}

void GSMusicSelection::UpdateBrowser(IGame* game)
{
    // Without the library the browser has no query: no rows, nothing to add.
    if (!m_savedList)
        return;
    CheckLibrary(game);
    // A tab click starts that tab's query from its first row.
    for (int tab = 0; tab < 3; ++tab)
        if (HUD::TakeClick(m_tabButtons[tab]))
            NewQuery(tab);
    // On the songs tab the row buttons add or remove songs; on the playlists and artists tabs they
    // open the item.
    UpdateRows(game, m_tab == 0);
    if (HUD::TakeClick(m_addAllButton))
        AddAll(game);
    // Recomputed every update, so adding the first song reveals my-list and removing the last one
    // hides it.
    HUD::SetShown(m_myListButton, m_savedList && !m_savedList->m_songs.empty());
    if (HUD::TakeClick(m_myListButton))
    {
        // In my-list mode the rows index m_savedList->m_songs and the count is its size. The
        // button is relabelled library, as the way back, and the tabs and add-all are hidden.
        m_mode = 2;
        m_myListButton->m_stringId = STR_LIBRARY;
        m_itemCount = static_cast<int>(m_savedList->m_songs.size());
        for (HUD::Button* button : m_tabButtons)
            HUD::SetShown(button, false);
        HUD::SetShown(m_addAllButton, false);
        m_firstRow = 0;
        UpdateAddRemoveButtons(0);
        m_selectedRow = -1;
    }
}

void GSMusicSelection::UpdateMyList(IGame* game)
{
    // Rows here always take the songs path, which AddRemoveSong turns into removal while m_mode is
    // 2.
    UpdateRows(game, true);
    if (!HUD::TakeClick(m_myListButton))
        return;
    m_mode = 1;
    m_myListButton->m_stringId = STR_MY_LIST;
    // The browser returns on the songs tab, but the player's query is not rerun, so m_itemCount
    // counts whatever query the player still holds.
    m_tab = 0;
    // The arrows stay hidden on a system version below 3.0; with no Device instance they are
    // shown.
    ShowLibraryControls(!Device::s_instance || Device::s_instance->GetOSVersionAsFloat() >= 3.0f);
    m_firstRow = 0;
    CMediaPlayer* player = Player();
    m_itemCount = player ? player->GetNumberOfGroups() : 0;
    ShowBrowserRows();
}

void GSMusicSelection::UpdateRows(IGame*, bool songs)
{
    for (int i = 0; i < kRows; ++i)
    {
        // Row i shows item m_firstRow + i: with m_firstRow 5, row 2 is item 7. Clicks on rows past
        // the end do nothing.
        const bool exists = m_firstRow + i < m_itemCount;
        if (HUD::TakeClick(m_rowButtons[i]) && exists)
        {
            if (songs)
                AddRemoveSong(i);
            else
                OpenItem(m_firstRow + i);
            UpdateAddRemoveButtons(0);
        }
        // Only song rows can be selected. Tapping the selected bar clears the selection; tapping
        // another selects it and restarts its marquee from the left, timed from now.
        if (songs && exists && ReleasedIn(m_rowRects[i]))
        {
            if (m_selectedRow == i)
            {
                m_selectedRow = -1;
            }
            else
            {
                m_selectedRow = i;
                m_marqueeX = kMarqueeStartX;
                m_marqueeOn = false;
                m_marqueeStarted = false;
                m_marqueeRight = false;
                m_selectTime = GetCurrentTimeMiliseconds();
            }
        }
    }
}

void GSMusicSelection::OpenItem(int index)
{
    CMediaPlayer* player = Player();
    if (!player)
        return;
    // On the artists tab the item's name becomes a filter on a fresh songs query, replacing any
    // earlier filter. On the playlists tab the collection index is set and that playlist is
    // prepared.
    if (m_tab == 2)
    {
        char name[kNameBytes] = {};
        player->GetGroupName(index, name);
        // The buffer's last byte is forced to 0 in case GetGroupName fills all 256 bytes.
        name[kNameBytes - 1] = 0;
        if (m_filterHandle != kNoFilter)
            player->RemoveFilter(m_filterHandle);
        player->Reset(MPQT_SONGS);
        player->SetMainQueryType(MPQT_SONGS);
        m_filterHandle = player->AddFilter(1, name, 0);
    }
    else
    {
        player->m_collectionIndex = index;
        player->Prepare(index);
    }
    m_itemCount = player->GetNumberOfGroups();
    m_firstRow = 0;
    m_selectedRow = -1;
    // Either way the rows now list songs, so m_tab becomes 0 and the row buttons become add or
    // remove without a new query, which keeps the filter or playlist in place.
    m_tab = 0;
    ShowBrowserRows();
}

void GSMusicSelection::AddAll(IGame*)
{
    CMediaPlayer* player = Player();
    if (!player || !m_savedList)
        return;
    ShowLoading(true);
    // The list is cleared in both cases, so songs added one by one before are dropped. The first
    // press fills the list with every item of the current query; the next empties it, and the
    // label toggles between add-all and remove-all.
    m_savedList->m_songs.clear();
    if (!m_allAdded)
    {
        char name[kNameBytes];
        for (int i = 0; i < m_itemCount; ++i)
        {
            // Each name is read into a freshly zeroed buffer before it is copied into its CSong.
            std::fill(name, name + kNameBytes, 0);
            player->GetGroupName(i, name);
            name[kNameBytes - 1] = 0;
            m_savedList->m_songs.push_back(CSong(player->GetGroupId(i), name));
        }
        m_addAllButton->m_stringId = STR_REMOVE_ALL;
        m_allAdded = true;
    }
    else
    {
        m_addAllButton->m_stringId = STR_ADD_ALL;
        m_allAdded = false;
    }
    // One write for the whole list, filled or emptied.
    SaveList();
    UpdateAddRemoveButtons(0);
    ShowLoading(false);
}

void GSMusicSelection::SaveList()
{
    if (m_savedList)
        m_savedList->Save();
}

bool GSMusicSelection::SavedListHas(long long id) const
{
    // Without a saved list nothing counts as saved. Otherwise the list is scanned linearly,
    // comparing ids as unsigned 64-bit values.
    if (!m_savedList)
        return false;
    return std::any_of(m_savedList->m_songs.begin(), m_savedList->m_songs.end(),
                       [id](const CSong& song) { return song.m_id == static_cast<unsigned long long>(id); });
}

void GSMusicSelection::UpdateAddRemoveButtons(int)
{
    CMediaPlayer* player = Player();
    for (int i = 0; i < kRows; ++i)
    {
        HUD::Button* button = m_rowButtons[i];
        if (!button)
            continue;
        // Row i is shown when i < m_itemCount. Its frame then follows a fixed precedence: remove
        // in my-list mode, open on the playlists and artists tabs, remove for a song already
        // saved, otherwise add.
        const bool shown = i < m_itemCount;
        HUD::SetShown(button, shown);
        if (!shown)
            continue;
        if (m_mode == 2)
            SetFrames(button, FRAME_REMOVE, FRAME_REMOVE_HELD);
        else if (m_tab != 0)
            SetFrames(button, FRAME_OPEN, FRAME_OPEN_HELD);
        else if (player && m_firstRow + i < m_itemCount && SavedListHas(player->GetGroupId(m_firstRow + i)))
            SetFrames(button, FRAME_REMOVE, FRAME_REMOVE_HELD);
        else
            SetFrames(button, FRAME_ADD, FRAME_ADD_HELD);
    }
}

void GSMusicSelection::AddRemoveSong(int row)
{
    // Any edit clears the selection, even when no list exists to edit.
    m_selectedRow = -1;
    if (!m_savedList)
        return;
    std::vector<CSong>& songs = m_savedList->m_songs;
    const int index = m_firstRow + row;
    if (m_mode == 2)
    {
        if (index < 0 || index >= static_cast<int>(songs.size()))
            return;
        songs.erase(songs.begin() + index);
        SaveList();
        // After a removal the page steps back one row, so while m_firstRow + kRows did not exceed
        // the old count, the page stays full for the count one smaller.
        if (m_firstRow > 0)
            --m_firstRow;
        m_itemCount = static_cast<int>(songs.size());
        return;
    }
    CMediaPlayer* player = Player();
    // Outside my-list mode the index has to fall inside the current query; otherwise a message is
    // printed and nothing changes.
    if (!player || index < 0 || index >= m_itemCount)
    {
        std::printf("***This shouldn't happen ever. Index is the position of what you are trying to add in the "
                    "current query***\n");
        return;
    }
    const unsigned long long id = static_cast<unsigned long long>(player->GetGroupId(index));
    // Songs toggle by id: one already saved is removed, and any other is appended with its name.
    // The list is saved after every change.
    const auto found = std::find_if(songs.begin(), songs.end(), [id](const CSong& song) { return song.m_id == id; });
    if (found != songs.end())
    {
        songs.erase(found);
    }
    else
    {
        char name[kNameBytes] = {};
        player->GetGroupName(index, name);
        name[kNameBytes - 1] = 0;
        songs.push_back(CSong(id, name));
    }
    SaveList();
}

void GSMusicSelection::Scroll()
{
    // Worked trace: holding down for 25 updates moves on held counts 0, 10 and 20, three rows. On
    // the release update, held is false and wasHeld is true, so the click taken then is discarded.
    const bool held =
        (m_scrollUpButton && m_scrollUpButton->m_pressed) || (m_scrollDownButton && m_scrollDownButton->m_pressed);
    const bool wasHeld = m_scrollHeld > 0;
    int step = 0;
    if (held)
    {
        if (m_scrollHeld % kHeldScrollPeriod == 0)
            step = m_scrollDownButton->m_pressed ? 1 : -1;
        ++m_scrollHeld;
    }
    else
    {
        m_scrollHeld = 0;
    }
    // The release of a held button already moved on its first held frame: a tap moves one row.
    const bool down = HUD::TakeClick(m_scrollDownButton);
    const bool up = HUD::TakeClick(m_scrollUpButton);
    // A click counts only when the button was never seen held, that is when press and release land
    // in the same update.
    if (!held && !wasHeld)
        step = down ? 1 : (up ? -1 : 0);
    if (step != 0)
        MoveRows(step);
}

void GSMusicSelection::MoveRows(int step)
{
    // Moving down needs a full page below: m_firstRow stops at m_itemCount - kRows, and a list of
    // kRows items or fewer never scrolls. A move clears the selection and refreshes the row
    // buttons.
    if (step > 0 && m_firstRow + kRows < m_itemCount)
        ++m_firstRow;
    else if (step < 0 && m_firstRow > 0)
        --m_firstRow;
    else
        return;
    m_selectedRow = -1;
    UpdateAddRemoveButtons(0);
}

irr::core::stringw GSMusicSelection::ItemName(int index) const
{
    if (m_mode == 2)
    {
        // In my-list mode the name comes from the saved song. An index out of range, like a
        // missing player in the other modes, gives an empty string.
        if (!m_savedList || index < 0 || index >= static_cast<int>(m_savedList->m_songs.size()))
            return irr::core::stringw();
        const CSong& song = m_savedList->m_songs[index];
        return GSIGM::DecodeTitle(song.m_name, CSong::kNameBytes);
    }
    CMediaPlayer* player = Player();
    if (!player)
        return irr::core::stringw();
    char name[kNameBytes] = {};
    player->GetGroupName(index, name);
    name[kNameBytes - 1] = 0;
    return GSIGM::DecodeTitle(name, kNameBytes - 1);
}

void GSMusicSelection::DrawSongsInterface(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    ASprite* icons = Game(game)->GetLoadedSprite(kInterfaceSprite);
    CFont* font = game->GetFont(kSmallFont);
    const int anchor = 32;
    // The two sources, each a label with its note icon; in the game-music mode the library's stands
    // lower, in the middle of its touch area.
    const int libraryY = m_mode == 0 ? 213 : kLibraryY;
    const int iconDrop = 8;
    if (icons)
    {
        const int iconX = IconX(icons);
        // Both note icons are drawn 8 pixels above their labels' y.
        icons->PaintFrame(FRAME_MUSIC_ICON, iconX, kGameMusicY - iconDrop, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        icons->PaintFrame(FRAME_MUSIC_ICON, iconX, libraryY - iconDrop, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    }
    if (font)
    {
        // Each label has its source's row right of the icon: the game music's touch area, the
        // library's touch area on its own, else the row up to the add-all button and above the tabs.
        const irr::core::stringw gameMusic = game->GetString(STR_GAME_MUSIC);
        const irr::core::stringw library = game->GetString(m_mode == 2 ? STR_MY_LIST : STR_LIBRARY);
        font->ReportTextLayout(gameMusic,
                               irr::core::rect<int>(kLabelX, kGameMusicY, m_gameMusicArea.LowerRightCorner.X,
                                                    m_gameMusicArea.LowerRightCorner.Y),
                               true);
        // In the browser modes the library label may run up to 4 pixels short of add-all and down
        // to the tabs; in game-music mode its limit is its touch area.
        const int libraryRight = m_mode != 0 && m_addAllButton ? m_addAllButton->m_rect.UpperLeftCorner.X - kButtonGap
                                                               : m_libraryArea.LowerRightCorner.X;
        const int libraryBottom = m_mode == 0 ? m_libraryArea.LowerRightCorner.Y : kTabsTop;
        font->ReportTextLayout(library, irr::core::rect<int>(kLabelX, libraryY, libraryRight, libraryBottom), true);
        font->DrawString(gameMusic, kLabelX, kGameMusicY, anchor, 255, 0, 100, 100, false, false);
        font->DrawString(library, kLabelX, libraryY, anchor, 255, 0, 100, 100, false, false);
    }
    // Game-music mode draws no panel and no rows.
    if (m_mode == 0)
        return;
    driver->draw2DRectangle(irr::video::SColor(kListPanelColour), kListPanel);
    // Notices appear only in the library browser; my-list mode draws its rows without one.
    if (m_mode == 1 && m_notice != kNoNotice)
        DrawNotice(game);
    for (int i = 0; i < kRows && m_firstRow + i < m_itemCount; ++i)
    {
        const int y = RowTop(i);
        const irr::core::rect<int>& bar = m_rowRects[i];
        driver->draw2DRectangle(irr::video::SColor(kRowBarColour), bar);
        const irr::core::stringw name = ItemName(m_firstRow + i);
        int x = kMarqueeStartX;
        // Only the selected row scrolls, and only once its marquee is on; Step moves m_marqueeX by
        // the name's width and rests at each end. Every other name starts at kMarqueeStartX and is
        // clipped to its bar.
        if (i == m_selectedRow && m_marqueeOn)
        {
            kMarquee.Step(m_nameFonts.GetStringLength(game, name), m_marqueeX, m_marqueeRight, m_marqueeTurnTime);
            x = m_marqueeX;
        }
        m_nameFonts.DrawString(game, name, x, y, anchor, bar);
    }
}

void GSMusicSelection::DrawNotice(IGame* game)
{
    CFont* font = game->GetFont(kSmallFont);
    if (!font)
        return;
    const int centreX = kListPanel.getCenter().X;
    const int width = kFolderLineWidth;
    const irr::core::stringw text = game->GetString(m_notice);
    // The notice wraps to kFolderLineWidth, and its height decides how far the block starts above
    // the panel's centre.
    const int textHeight = font->GetPageHeight(text, width);
    // The folder named below a missing or empty library's notice, on a line of its own; a longer
    // one is shortened in its middle to fit.
    const bool namesFolder = m_notice != STR_READING_MUSIC && !m_libraryFolder.empty();
    const int folderHeight = namesFolder ? font->GetLineSpacing() + kNoticeGap : 0;
    // The notice and the folder line are centred as one block. The panel's centre y is (156 + 279)
    // / 2 = 217, so with text 30 high and a line spacing of 14 the folder part is 24 and top = 217
    // - 27 = 190; the folder line then starts at 190 + 30 + 10 = 230.
    int top = kListPanel.getCenter().Y - (textHeight + folderHeight) / 2;
    font->DrawPage(text, centreX, top, width, ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_TOP, false, 255);
    if (!namesFolder)
        return;
    top += textHeight + kNoticeGap;
    irr::core::rect<int> clip = kListPanel;
    // The folder line is clipped kNoticeMargin inside the panel's sides.
    clip.UpperLeftCorner.X += kNoticeMargin;
    clip.LowerRightCorner.X -= kNoticeMargin;
    m_nameFonts.DrawString(game, m_folderLine, centreX, top, ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_TOP, clip);
}

irr::core::stringw GSMusicSelection::FitPath(const irr::core::stringw& path, int width,
                                             const std::function<int(const irr::core::stringw&)>& measure)
{
    // A path that already fits is returned unchanged.
    if (measure(path) <= width)
        return path;
    const std::wstring whole(path.c_str());
    const std::wstring dots = L"...";
    auto fits = [&](const std::wstring& text) { return measure(irr::core::stringw(text.c_str())) <= width; };
    // The first folder stays, then as many of the last folders as fit: "/home/.../Music/Albums".
    const size_t firstEnd = whole.find(L'/', whole.empty() || whole[0] != L'/' ? 0 : 1);
    if (firstEnd != std::wstring::npos)
    {
        const std::wstring head = whole.substr(0, firstEnd + 1);
        // Candidates are tried longest first: "/home/.../Music/Albums", then "/home/.../Albums";
        // the first that measures within width is returned.
        for (size_t cut = whole.find(L'/', firstEnd + 1); cut != std::wstring::npos; cut = whole.find(L'/', cut + 1))
        {
            const std::wstring text = head + dots + whole.substr(cut);
            if (fits(text))
                return irr::core::stringw(text.c_str());
        }
    }
    // Else the end of the path, as much of it as fits.
    for (size_t start = 1; start < whole.size(); ++start)
    {
        const std::wstring text = dots + whole.substr(start);
        if (fits(text))
            return irr::core::stringw(text.c_str());
    }
    return irr::core::stringw(dots.c_str());
}

void GSMusicSelection::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // The 3D world is drawn first; the 2D pass then darkens the whole 480x320 screen with
    // half-transparent black, so the dialog stands out over it.
    driver->beginScene();
    driver->clearBuffers(3);
    // No bloom pass is closed here.
    PlayOverlay::RenderWorld(game, PlayOverlay::WORLD_REFLECTION | PlayOverlay::WORLD_FISHING_LINE);

    driver->beginScene2D();
    driver->set2DUseVertexAlpha(true);
    driver->draw2DRectangle(irr::video::SColor(0x80000000), irr::core::rect<int>(0, 0, 480, 320));
    ASprite* icons = Game(game)->GetLoadedSprite(kInterfaceSprite);
    // The dialog panel is centred on the screen at (240, 160).
    if (icons)
        icons->PaintFrame(FRAME_PANEL, 240, 160, ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER, 0, 0, 0, 255, 0,
                          100, 100, 0, 0);
    if (CFont* font = game->GetFont(kTitleFont))
    {
        // The title stands on the dialog's top, above the first source's row, within the panel's
        // label room.
        const irr::core::stringw title = game->GetString(STR_TITLE);
        const int room = MenuDrawing::PanelLabelRoom(HUDSupport::FrameWidth(icons, FRAME_PANEL));
        // The title's layout box runs from the panel's top edge down to the top of the game-music
        // row; the title itself is drawn centred at (240, 45).
        const int top = 160 - HUDSupport::FrameHeight(icons, FRAME_PANEL) / 2;
        font->ReportTextLayout(title, irr::core::rect<int>(240 - room / 2, top, 240 + room / 2, m_gameMusicArea.UpperLeftCorner.Y),
                               true);
        font->DrawString(title, 240, 45, ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER, 255, 0, 100, 100, false,
                         false);
    }
    DrawSongsInterface(game);
    // The HUD renders last, so its buttons draw over the panel and the rows.
    if (HUD* hud = HUD::s_instance)
        hud->Render();
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}
