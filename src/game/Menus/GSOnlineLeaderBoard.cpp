/*
 * Shows the online leaderboards as the last page of the fishing diary: three boards chosen with
 * arrows or a tab, a scrollable list of ranked players and a row for the player's own place. Each
 * update drives the leaderboard manager. Once the manager is available, the update logs in with
 * the account read on entry, sends the live well's scores and asks for the current board's
 * ranking, one request at a time through the manager's request state. The scroll arrows, a
 * draggable thumb and the board choice all change m_scroll, which RowY, ListTop and PlaceThumb
 * turn into positions. Render and its Draw helpers read the manager's leaderboard and the live
 * well to draw rows, hints and the spinner.
 */
#include "Menus/GSOnlineLeaderBoard.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CLoadingIndicator.h"
#include "CVavorivo.h"
#include "IVideoDriver.h"
#include "Device.h"
#include "GameStates/GSIGM.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "Menus/GSFishingDiary.h"
#include "Menus/MenuDrawing.h"
#include "MyPlayerLeaderboard.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraSession.h"
#include "Online/QuorvoManager.h"
#include "Packs/GameFonts.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "TouchScreen/CTouch.h"
#include "data/FishTables.h"
#include "Corelet/Util.h"
#include "VantorLogin.h"
#include "VantorSereverConfig.h"
#include "host/NetSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// These fonts and sprites are marked as needed on entry, so the lookups made while drawing find
// them loaded.
const int kFonts[] = {1, GameFonts::kDarkBodyFont, 3, 4, 5, 6};
// The rows' texts: the dark body font, which reads on the list's light panel.
const int kRowFont = GameFonts::kDarkBodyFont;
const int kSprites[] = {84, 89, 110};
// String ids of the three boards' names, indexed by m_board and copied into m_boardNames on each
// entry.
const int kBoardNames[GSOnlineLeaderBoard::kBoardCount] = {685, 686, 687};
const int kArrowSound = 36;
const int kLoginHint = 691;
//! For a player with an account but no login the board can use: none in this run and no password
//! saved, or one the server refused.
const int kLoginAgainHint = 960;
const int kAlertNetwork = 693;
const int kAlertNewWeek = 694;
const int kAlertButton = 696;

ASprite* Sprite(IGame* game, int id)
{
    return static_cast<AnglecrestGame*>(game)->GetLoadedSprite(id);
}

// FrameWidth and FrameHeight each read one side of a frame of the interface sprite (kSprite)
// through HUDSupport::FrameSize.
int FrameWidth(IGame* game, int frame)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(Sprite(game, GSOnlineLeaderBoard::kSprite), frame, width, height);
    return width;
}

int FrameHeight(IGame* game, int frame)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(Sprite(game, GSOnlineLeaderBoard::kSprite), frame, width, height);
    return height;
}

//! Whether the leaderboard service cannot be reached: none is configured, there is no network, the
//! configuration failed (its retry waits), or the last request failed on the network or ran out of
//! time.
bool Unreachable(const QuorvoManager* manager)
{
    // An empty host setting or no network counts as unreachable even before a manager exists.
    // Without a manager nothing more is known, so the service counts as reachable.
    if (host::NetSettings::host(VantorSereverConfig::kHostKey).empty() ||
        host::NetSettings::reachability() == host::NetSettings::Reachability::None)
        return true;
    if (!manager)
        return false;
    const int error = manager->m_lastError;
    return manager->IsConfigurationFailing() || error == QuorvoManager::kNetworkError ||
           error == QuorvoManager::kTimeoutError;
}

//! Whether the board waits for the server: for its configuration, or for a request it sent.
bool Waiting(const QuorvoManager* manager)
{
    // An unreachable service is not waited on, so the spinner hides and the hint shows instead.
    if (Unreachable(manager))
        return false;
    // The first update makes the manager, which asks for the configuration at once.
    return !manager || manager->GetState() != QuorvoManager::STATE_AVAILABLE ||
           manager->m_requestState == QuorvoManager::REQUEST_BUSY;
}

// Whether a profile was created. This decides the diary arrows, the page counter and how many
// states Back pops.
bool AnglerChosen()
{
    return ProgressData::GetInstance()->m_profileCreated != 0;
}

CLoadingIndicator* Indicator()
{
    // The spinner belongs to the device; without a device every indicator call does nothing.
    return Device::s_instance ? Device::s_instance->GetLoadingIndicator() : nullptr;
}

void ShowIndicator(bool visible)
{
    if (CLoadingIndicator* indicator = Indicator())
        indicator->SetVisible(visible);
}

void ShowAlert(IGame* game, int message)
{
    Util::ShowAlertMsg(game->GetString(message), game->GetString(kAlertButton));
}

//! Moves a button's top left corner, keeping its size.
void MoveButton(HUD::Button* button, int x, int y)
{
    if (!button)
        return;
    const int width = button->m_rect.getWidth();
    const int height = button->m_rect.getHeight();
    // Both the position and the hit rectangle move, so drawing and touch tests agree.
    button->m_position = irr::core::position2di(x, y);
    button->m_rect = irr::core::rect<int>(x, y, x + width, y + height);
}
} // namespace

GSOnlineLeaderBoard::GSOnlineLeaderBoard()
    : GameState("GSOnlineLeaderBoard"), m_buttons{}, m_leaderboard(nullptr), m_board(0), m_boardNames{685, 686, 687},
      m_scroll(0), m_previousScroll(-1), m_scrollMax(4.0f), m_listWidth(0),
      m_listHeight(0), m_weekText{}, m_accountName{}, m_accountPassword{}, m_loginSent(false),
      m_rankingRequested(false), m_scoresSent(false), m_alertShown(false)
{
}

void GSOnlineLeaderBoard::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    // Every member is reset here as well as in the constructor, so each entry starts on the first
    // board, unscrolled, with no login, scores, ranking or alert sent.
    m_board = 0;
    m_scroll = 0;
    m_previousScroll = -1;
    m_scrollMax = 4.0f;
    m_leaderboard = nullptr;
    m_loginSent = m_rankingRequested = m_scoresSent = m_alertShown = false;
    std::memcpy(m_boardNames, kBoardNames, sizeof m_boardNames);
    // The HUD singleton is made here if no earlier state made it.
    if (!CSingletonFast<HUD>::s_instance)
        CSingletonFast<HUD>::s_instance = new HUD();
    HUD* hud = CSingletonFast<HUD>::s_instance;

    for (int font : kFonts)
        game->SetFontNeeded(font, true);
    for (int sprite : kSprites)
        game->SetSpriteNeeded(sprite, true);
    game->RefreshFonts();
    game->RefreshSprites();
    game->SetSoundNeeded(kScrollSound, true);
    game->RefreshSounds();

    ASprite* sprite = Sprite(game, kSprite);
    // Each button's rectangle takes the size of its normal frame at (x, y). Buttons without a
    // label pass the text id -1 and a null font.
    auto add = [&](int x, int y, int frame, int pressed, int sound, int text, CFont* font, int anchor, int dy)
    {
        int width = 0;
        int height = 0;
        HUDSupport::FrameSize(sprite, frame, width, height);
        return hud->AddButton(irr::core::rect<int>(x, y, x + width, y + height), sprite, frame, pressed, sound, text,
                              font, anchor, 0, 255, 0, dy);
    };
    m_buttons[BUTTON_BACK] = hud->AddBackButton(irr::core::position2di(10, 270));
    m_buttons[BUTTON_DIARY_LEFT] = add(5, 140, 4, 5, kArrowSound, -1, nullptr, 0, 0);
    m_buttons[BUTTON_DIARY_RIGHT] = add(445, 140, 6, 7, kArrowSound, -1, nullptr, 0, 0);
    m_buttons[BUTTON_PREVIOUS_BOARD] = add(65, 78, 76, 77, kArrowSound, -1, nullptr, 0, 0);
    m_buttons[BUTTON_NEXT_BOARD] = add(360, 78, 59, 60, kArrowSound, -1, nullptr, 0, 0);
    m_buttons[BUTTON_SCROLL_UP] = add(400, 105, 61, 62, kScrollSound, -1, nullptr, 0, 0);
    m_buttons[BUTTON_SCROLL_DOWN] = add(400, 250, 63, 64, kScrollSound, -1, nullptr, 0, 0);
    // The thumb starts at the top of the track, just under the up arrow, and has no press sound.
    m_buttons[BUTTON_SCROLL_THUMB] =
        add(kThumbX, 105 + FrameHeight(game, kScrollUpFrame), kThumbFrame, 46, -1, -1, nullptr, 0, 0);
    // The tab shows the current board's name in font 3, lifted by 3.
    m_buttons[BUTTON_BOARD_TAB] =
        add(88, 75, 65, 66, kArrowSound, m_boardNames[m_board], game->GetFont(3), ASprite::ANCHOR_HCENTER, -3);
    const bool chosen = AnglerChosen();
    // The diary arrows lead to other diary pages, so they are shown and enabled only once an
    // angler is chosen.
    for (int diary : {BUTTON_DIARY_LEFT, BUTTON_DIARY_RIGHT})
        m_buttons[diary]->m_visible = m_buttons[diary]->m_enabled = chosen;

    m_listWidth = FrameWidth(game, kListFrame);
    // The visible list is as wide as the list frame and as tall as the panel frame less 35.
    // Viewport, RowWhole and DrawBand use these sizes.
    m_listHeight = FrameHeight(game, kPanelFrame) - 35;
    // The buffer holds at least 16 chars, or the live well's date text size if that is larger.
    char week[Livewell::kDateTextSize > 16 ? Livewell::kDateTextSize : 16] = {};
    Livewell::GetYearWeekAsString(week);
    std::snprintf(m_weekText, sizeof m_weekText, "%s", week);
    // The account the player is logged in to the community with in this run, else the saved one (its
    // password is saved only with Remember me); without either both stay empty and the server
    // refuses the login.
    if (!KivraSession::Read(m_accountName, sizeof m_accountName, m_accountPassword, sizeof m_accountPassword) &&
        !CKivra::ReadUserInfo(m_accountName, sizeof m_accountName, m_accountPassword, sizeof m_accountPassword, nullptr,
                              nullptr))
    {
        m_accountName[0] = '\0';
        m_accountPassword[0] = '\0';
    }
    // The spinner is placed in a 50 by 50 square from (215, 135).
    if (CLoadingIndicator* indicator = Indicator())
        indicator->SetRect(irr::core::rect<int>(215, 135, 265, 185));
    // From the first frame the spinner says that the board waits for the server.
    ShowIndicator(Waiting(QuorvoManager::s_instance));
}

void GSOnlineLeaderBoard::OnExit(IGame*)
{
    // The buttons are removed and their pointers cleared, and the device's spinner is hidden,
    // because it outlives this state.
    if (HUD* hud = CSingletonFast<HUD>::s_instance)
        for (HUD::Button*& button : m_buttons)
        {
            hud->RemoveButton(button);
            button = nullptr;
        }
    ShowIndicator(false);
}

// Reports a click once: the flag is cleared as it is read, so any later check sees false until the
// next click. A missing button reads as not clicked.
bool GSOnlineLeaderBoard::Released(int button)
{
    HUD::Button* b = m_buttons[button];
    if (!b || !b->m_clicked)
        return false;
    b->m_clicked = false;
    return true;
}

void GSOnlineLeaderBoard::Update(IGame* game, unsigned int dt)
{
    GameState::Update(game, dt);
    QuorvoManager* manager = QuorvoManager::GetInstance();
    // The manager is updated before anything reads its error or state.
    manager->Update();

    // The network alert, once per entry while the error lasts (a failed configuration counts until
    // a retry brings it).
    const int error = manager->m_lastError;
    if (error == QuorvoManager::kNetworkError || error == QuorvoManager::kTimeoutError ||
        manager->IsConfigurationFailing())
    {
        if (!m_alertShown)
        {
            m_alertShown = true;
            ShowAlert(game, kAlertNetwork);
        }
    }
    else
    {
        // Clearing the flag once the error is gone lets a later error alert again.
        m_alertShown = false;
    }

    // Login, scores and ranking wait until the manager reports itself available.
    if (manager->IsAvailable())
        UpdateNetwork(game, manager);

    if (Released(BUTTON_SCROLL_DOWN))
    {
        // Each arrow moves one step, clamped to 0 and to m_scrollMax cut to an int, and the thumb
        // then follows.
        m_scroll = m_scroll < m_scrollMax ? m_scroll + 1 : static_cast<int>(m_scrollMax);
        PlaceThumb(game);
    }
    if (Released(BUTTON_SCROLL_UP))
    {
        m_scroll = m_scroll > 0 ? m_scroll - 1 : 0;
        PlaceThumb(game);
    }
    // Dragging runs after the arrows, so a touch on the track overrides an arrow step made in the
    // same frame.
    UpdateScrollBar(game, dt);
    UpdateBoardChoice(game, manager);
    ShowIndicator(Waiting(manager));

    // Popping deletes this state: nothing of it is touched afterwards.
    if (Released(BUTTON_DIARY_RIGHT))
    {
        // The right arrow opens the diary at page 0, the left arrow at page 2.
        GSFishingDiary::GetInstance()->m_page = 0;
        game->PopState();
        return;
    }
    if (Released(BUTTON_DIARY_LEFT))
    {
        GSFishingDiary::GetInstance()->m_page = 2;
        game->PopState();
        return;
    }
    // The clicks read in this update were set by the previous frame's HUD update.
    CSingletonFast<HUD>::s_instance->Update(dt);
    if (Released(BUTTON_BACK))
    {
        // To the world map, or to the main menu while no angler has been chosen.
        const int pops = AnglerChosen() ? 2 : 3;
        for (int i = 0; i < pops; ++i)
            game->PopState();
    }
}

void GSOnlineLeaderBoard::UpdateNetwork(IGame* game, QuorvoManager* manager)
{
    VantorLogin* login = manager->GetLogin();
    // The login is sent once per entry, as soon as the manager has a login object, using the
    // account read on entry (possibly empty). The leaderboard is taken at the same time.
    if (login && !m_loginSent)
    {
        manager->SendLogin(m_accountName, m_accountPassword);
        m_leaderboard = manager->GetLeaderboard();
        m_loginSent = true;
    }
    // Nothing more is done until the server accepts the login.
    if (!m_leaderboard || !login || !login->IsLoggedIn())
        return;
    // SendScores marks the manager busy, so the ranking request below waits for a later frame. The
    // scores are therefore always sent before the first ranking is asked for.
    if (!m_scoresSent && manager->m_requestState != QuorvoManager::REQUEST_BUSY)
        SendScores(game, manager);
    if (!m_rankingRequested && manager->m_requestState != QuorvoManager::REQUEST_BUSY)
    {
        RequestRanking(manager, false);
        m_rankingRequested = true;
    }
}

void GSOnlineLeaderBoard::SendScores(IGame* game, QuorvoManager* manager)
{
    Livewell* livewell = Livewell::GetInstance();
    std::string entries;
    entries.reserve(512);
    // One request carries three entries: the total weight for board 0, this week's weight for
    // board 1 and the heaviest fish for board 2.
    MyPlayerLeaderboard::addScoreEntry(entries, static_cast<int>(livewell->m_totalWeight), 0, 1, nullptr, 0);
    if (livewell->m_newWeek)
    {
        // The device's date went back before the stored week: this week's weight is not sent.
        ShowAlert(game, kAlertNewWeek);
        livewell->m_newWeek = false;
    }
    else
    {
        MyPlayerLeaderboard::addScoreEntry(entries, static_cast<int>(livewell->m_weekWeight), 1, 1, nullptr, 0);
    }
    const FishStats& heaviest = livewell->m_heaviest;
    // The fish score packs species and length. The name string id less 369 goes in the last three
    // digits and the length times 1000 above them. For example, id 372 with length 45 gives 3 +
    // 45000 = 45003, which DrawRows splits back. An id of 369 or less sends 0.
    const int fish =
        heaviest.m_nameId > 369 ? (heaviest.m_nameId - 369) + 1000 * static_cast<int>(heaviest.m_length) : 0;
    MyPlayerLeaderboard::addScoreEntry(entries, fish, 2, 1, nullptr, 0);
    // The request is marked busy before it is sent, so no other request starts meanwhile.
    manager->m_requestState = QuorvoManager::REQUEST_BUSY;
    m_scoresSent = true;
    m_leaderboard->sendHighScore(entries.c_str());
}

void GSOnlineLeaderBoard::RequestRanking(QuorvoManager* manager, bool withWeek)
{
    manager->m_requestState = QuorvoManager::REQUEST_BUSY;
    // Only the weekly board (1) names a week, and only on a board change; the week is the number
    // std::atoi reads from the start of the week text. Every other request uses -1.
    const int week = withWeek && m_board == 1 ? std::atoi(m_weekText) : -1;
    m_leaderboard->sendRankGet(m_board, 0, kRowsPerPage, 1, false, week);
}

void GSOnlineLeaderBoard::UpdateBoardChoice(IGame* game, QuorvoManager* manager)
{
    // All three buttons are read every frame, so their clicks are consumed. A click made while a
    // request is busy is dropped, not queued.
    const bool previous = Released(BUTTON_PREVIOUS_BOARD);
    const bool next = Released(BUTTON_NEXT_BOARD);
    const bool tab = Released(BUTTON_BOARD_TAB);
    if (!(previous || next || tab) || manager->m_requestState == QuorvoManager::REQUEST_BUSY)
        return;
    MoveButton(m_buttons[BUTTON_SCROLL_THUMB], kThumbX, 105 + FrameHeight(game, kScrollUpFrame));
    // Previous steps back and wraps from 0 to the last board. Next and the tab both step forward
    // and wrap to 0.
    if (previous)
        m_board = m_board == 0 ? kBoardCount - 1 : m_board - 1;
    else
        m_board = m_board == kBoardCount - 1 ? 0 : m_board + 1;
    m_scroll = 0;
    if (m_buttons[BUTTON_BOARD_TAB])
        m_buttons[BUTTON_BOARD_TAB]->m_stringId = m_boardNames[m_board];
    // The fish board gets 6 scroll steps and the others 4. Render adds one more when it adds the
    // own row.
    m_scrollMax = m_board == 2 ? 6.0f : 4.0f;
    // Without a leaderboard (no login sent yet), only the display changes.
    if (m_leaderboard)
        RequestRanking(manager, true);
}

void GSOnlineLeaderBoard::PlaceThumb(IGame* game)
{
    HUD::Button* thumb = m_buttons[BUTTON_SCROLL_THUMB];
    if (!thumb)
        return;
    const int top = 105 + FrameHeight(game, kScrollDownFrame);
    const int height = FrameHeight(game, kThumbFrame);
    // The thumb's top moves linearly from the track top to the track bottom less the thumb's
    // height. For example, a travel of 100 with m_scrollMax 4 puts scroll 2 at top + 50.
    const float y = static_cast<float>(top) +
                    static_cast<float>(m_scroll) * (static_cast<float>(kTrackBottom - top - height) / m_scrollMax);
    MoveButton(thumb, thumb->m_rect.UpperLeftCorner.X, static_cast<int>(y));
}

void GSOnlineLeaderBoard::UpdateScrollBar(IGame* game, unsigned int)
{
    HUD::Button* thumb = m_buttons[BUTTON_SCROLL_THUMB];
    if (!thumb)
        return;
    const int downHeight = FrameHeight(game, kScrollDownFrame);
    const int top = 105 + downHeight;
    const int right = kThumbX + FrameWidth(game, kScrollDownFrame);
    const int height = FrameHeight(game, kThumbFrame);

    CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0);
    bool onTrack = false;
    if (touch)
    {
        const irr::core::position2di& p = touch->m_pos;
        // A touch counts as on the track only right of x 401 and between the track top and
        // kTrackBottom. A touch outside the thumb moves the thumb's top to the touch.
        onTrack = p.X > 401 && p.Y >= top && p.X <= right && p.Y <= kTrackBottom;
        if (onTrack && !thumb->Contains(p))
            MoveButton(thumb, kThumbX, p.Y);
    }
    // The thumb is then clamped to the track whether or not it is touched.
    int thumbTop = thumb->m_rect.UpperLeftCorner.Y;
    if (thumbTop < top)
        thumbTop = top;
    if (thumbTop > kTrackBottom - height)
        thumbTop = kTrackBottom - height;
    MoveButton(thumb, thumb->m_rect.UpperLeftCorner.X, thumbTop);
    if (!onTrack)
        return;
    const float maximum = static_cast<float>(static_cast<int>(m_scrollMax));
    // A track no taller than the thumb (sprite missing) cannot scroll.
    const int travel = kTrackBottom - 105 - downHeight - height;
    // The scroll step is the thumb's share of the travel times the whole number of steps, floored
    // after adding 0.1 so that float error just short of a step still reaches it. For example, 50
    // of 100 with 4 steps gives floor(2.1) = 2.
    m_scroll = travel > 0 ? static_cast<int>(std::floor(
                                maximum * static_cast<float>(thumbTop - top) / static_cast<float>(travel) + 0.1f))
                          : 0;
    // The sound plays only when the step changes. Because m_previousScroll starts at -1 on entry,
    // the first drag plays it.
    if (m_scroll != m_previousScroll)
        HUDSupport::PlaySound(kScrollSound);
    m_previousScroll = m_scroll;
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace
{
//! The name shown in a place nobody holds yet.
const wchar_t* const kPlaceholderName = L"---";
const irr::video::SColor kTrackColour(63, 231, 118, 19);
const irr::video::SColor kBandColour(GSOnlineLeaderBoard::kRowBandFill);
// The band behind the column headers, across the panel's top above the list.
const irr::video::SColor kHeaderBandColour(GSOnlineLeaderBoard::kHeaderBandFill);
const irr::core::rect<irr::s32> kHeaderBand(51, 114, 383, 136);
// The login hint's middle, in the strip between the panel's bottom (295) and the screen's.
const int kHintY = 307;
const int kCentred = 20;
const int kCentredTop = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_TOP;
const int kHeadingTop = 40;
const int kTitleBarModule = 15;

CFont* Font(IGame* game, int id)
{
    return LoadingScreen::LoadedFont(game, id);
}

void Text(CFont* font, const irr::core::stringw& text, int x, int y, int anchor = kCentred)
{
    if (font)
        font->DrawString(text, x, y, anchor, 255, 0, 100, 100, false, false);
}

irr::core::stringw Number(int value)
{
    return irr::core::stringw(std::to_string(value).c_str());
}

irr::core::stringw WeightText(IGame* game, float value)
{
    Util::CheckNumberUnit(value, NUMBER_UNIT_WEIGHT);
    irr::core::stringw text = Util::ChangeIntToThousandFormat(value);
    text += L" ";
    text += game->GetString(362);
    return text;
}

irr::core::stringw LengthText(IGame* game, float value, const char* format)
{
    Util::CheckNumberUnit(value, NUMBER_UNIT_LENGTH);
    char number[64];
    // The caller's printf format sets the decimals. The number is then put in the language's
    // number format and followed by string 363.
    std::snprintf(number, sizeof number, format, static_cast<double>(value));
    irr::core::stringw text(number);
    Util::ChangeNumFormatByLang(text);
    text += L" ";
    text += game->GetString(363);
    return text;
}

// Clip and Unclip do nothing for a missing font.
void Clip(CFont* font, const irr::core::rect<int>& clip)
{
    if (font)
        font->SetClip(clip);
}

void Unclip(CFont* font)
{
    if (font)
        font->SetNeedClip(false);
}
} // namespace

void GSOnlineLeaderBoard::RowText(CFont* font, const irr::core::stringw& text, int x, int y)
{
    Text(font, text, x, y);
}

irr::core::rect<int> GSOnlineLeaderBoard::Viewport() const
{
    return irr::core::rect<int>(kListX, kListY, kListX + m_listWidth, kListY + m_listHeight);
}

int GSOnlineLeaderBoard::RowHeight() const
{
    // Fish board rows are 31 tall, which holds the length and the species on two lines (the
    // species is drawn at y + h/2 - 1); the other boards' rows are 20.
    return m_board == 2 ? 31 : 20;
}

int GSOnlineLeaderBoard::RowY(int row) const
{
    const int h = RowHeight();
    // Row k's text line sits at 150 + (k - m_scroll) * h. For example, with h 20 and scroll 2, row
    // 3 is at 170.
    return 150 + row * h - m_scroll * h;
}

int GSOnlineLeaderBoard::ListTop(int listHeight) const
{
    // The list frame starts at 110 and rises one row per step. It stops at lowest, where its
    // bottom lies kListFootBelow below the visible list's bottom.
    const int top = 110 - m_scroll * RowHeight();
    const int lowest = kListY + m_listHeight + kListFootBelow - listHeight;
    return top > lowest ? top : lowest;
}

bool GSOnlineLeaderBoard::RowWhole(int y) const
{
    // The text line lies a fixed depth below the row's top, deeper on the fish board. A row counts
    // as whole only when all of it fits inside the visible list.
    const int top = y - (m_board == 2 ? kFishRowTextDepth : kRowTextDepth);
    return top >= kListY && top + RowHeight() <= kListY + m_listHeight;
}

void GSOnlineLeaderBoard::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->beginScene();
    driver->clearBuffers(3);
    driver->beginScene2D();

    ASprite* interface = Sprite(game, kSprite);
    if (ASprite* background = Sprite(game, 89))
        background->PaintFrame(0, 0, 0, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    if (interface)
        interface->PaintFrame(kPanelFrame, 47, 110, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    driver->set2DUseVertexAlpha(true);
    // The track's backing runs from x 400 to one past the arrow's right edge, and from the up
    // arrow's top to the bottom of the down arrow.
    driver->draw2DRectangle(kTrackColour, irr::core::rect<irr::s32>(400, 105, 401 + FrameWidth(game, kScrollDownFrame),
                                                                    250 + FrameHeight(game, kScrollDownFrame)));
    // The title bar is a module; an interface sprite without it (an incomplete bundle) leaves it out.
    if (interface && interface->m_moduleCount > kTitleBarModule)
        interface->PaintModule(kTitleBarModule, 0, 0, 0, 0, 0, 100, 100, 0, 0, 255);

    irr::core::stringw title = game->GetString(224);
    Util::MakeUpper(title);
    Text(Font(game, 5), title, 20, 4, 32);
    // The board's heading, centred over the panel between the title bar and the board's chooser;
    // a heading too long for the panel takes the smaller font.
    irr::core::stringw subtitle = game->GetString(745);
    Util::MakeUpper(subtitle);
    const int panelWidth = FrameWidth(game, kPanelFrame);
    const int headingFont = MenuDrawing::FittingFont(game, subtitle, panelWidth, 6, 4);
    Text(Font(game, headingFont), subtitle, 47 + panelWidth / 2, kHeadingTop, kCentredTop);

    QuorvoManager* manager = QuorvoManager::GetInstance();
    VantorLogin* login = manager->GetLogin();
    // Offline, logging in to the community would not help: the hint says the server is out of reach.
    // While the board waits with an account saved the spinner speaks for it; without an account the
    // hint asks to log in, and once the login of an account was refused, to log in again.
    const bool unreachable = Unreachable(manager);
    if ((!login || !login->IsLoggedIn()) && (unreachable || !Waiting(manager) || m_accountName[0] == '\0'))
    {
        const int width = FrameWidth(game, kPanelFrame);
        // Of the three texts, the unreachable message is chosen first, then the login hint for an
        // empty account name, then the login-again hint.
        if (CFont* font = Font(game, 1))
            font->DrawPage(game->GetString(unreachable                ? kAlertNetwork
                                           : m_accountName[0] == '\0' ? kLoginHint
                                                                      : kLoginAgainHint),
                           47 + width / 2, kHintY, width, kCentred, false, 255);
    }
    driver->set2DUseVertexAlpha(true);
    driver->draw2DRectangle(kHeaderBandColour, kHeaderBand);
    Text(Font(game, 4), game->GetString(688), 132, 125);
    Text(Font(game, 4), game->GetString(689), 278, 125);

    MyPlayerLeaderboard* board = manager->GetLeaderboard();
    const int ownPosition = board ? board->getCurrentPlayerLeaderboardPosition() : MyPlayerLeaderboard::kNone;
    // The own row is added below the page when the player has no place or a place past
    // kRowsPerPage. A place on the page is banded among the rows instead.
    const bool ownRow = ownPosition == MyPlayerLeaderboard::kNone || ownPosition > kRowsPerPage;
    if (ownRow)
        m_scrollMax = m_board == 2 ? 7.0f : 5.0f;

    if (interface)
    {
        interface->SetClip(Viewport());
        // Frame 78 is used with the own row and kListFrame without it, each plus 1 on the fish
        // board.
        const int frame = (ownRow ? 78 : kListFrame) + (m_board == 2 ? 1 : 0);
        // The frame is clipped to the visible list and slides with ListTop.
        interface->PaintFrame(frame, 47, ListTop(FrameHeight(game, frame)), 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        interface->SetNeedClip(false);
    }

    // Rows are hidden while a request is busy, so after a board change they wait for the new
    // ranking.
    if (board && board->getLeaderboardSize() > 0 && manager->m_requestState != QuorvoManager::REQUEST_BUSY)
    {
        DrawRows(game, manager, ownPosition);
        if (ownRow)
            DrawOwnRow(game, ownPosition);
    }

    // The diary's page counter, where its other pages show it.
    if (AnglerChosen())
        Text(Font(game, 6), irr::core::stringw(L"4/4"), GSFishingDiary::kCounterRight, GSFishingDiary::kCounterMiddle,
             ASprite::ANCHOR_RIGHT | ASprite::ANCHOR_VCENTER);
    if (HUD* hud = CSingletonFast<HUD>::s_instance)
        hud->Render();

    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void GSOnlineLeaderBoard::DrawRows(IGame* game, QuorvoManager* manager, int ownPosition)
{
    MyPlayerLeaderboard* board = manager->GetLeaderboard();
    const irr::core::rect<int> viewport = Viewport();
    const int h = RowHeight();
    const int rows = board->getLeaderboardSize();
    CFont* font = Font(game, kRowFont);
    // All kRowsPerPage places are laid out. Places past the received entries show their number,
    // the placeholder name and 0.
    for (int k = 0; k < kRowsPerPage; ++k)
    {
        const int y = RowY(k);
        if (!RowWhole(y))
            continue;
        if (k >= rows)
        {
            Clip(font, viewport);
            RowText(font, Number(k + 1), 68, y);
            RowText(font, kPlaceholderName, 162, y);
            RowText(font, L"0", 292, y);
            if (m_board == 2)
                RowText(font, L"-", 292, y + h / 2 - 1);
            Unclip(font);
            continue;
        }
        // The player's own place on the page gets the band under its text.
        const bool own = ownPosition == k + 1;
        if (own)
            DrawBand(y);
        Clip(font, viewport);
        RowText(font, Number(board->getLeaderboardEntryPlayerPosition(k)), 68, y);
        // Names come as the players typed them, in UTF-8 and any script.
        const char* name = board->getLeaderboardEntryPlayerName(k);
        // A null name is drawn as empty.
        RowText(font, GSIGM::DecodeTitle(name ? name : "", name ? static_cast<int>(std::strlen(name)) : 0), 162, y);
        const int score = board->getLeaderboardEntryPlayerScore(k);
        if (m_board != 2)
        {
            RowText(font, WeightText(game, static_cast<float>(score)), 292, y);
        }
        else if (score > 0)
        {
            // The fish score is split back as in SendScores: the thousands, floored, give the
            // length, and the remainder gives the species.
            RowText(font, LengthText(game, std::floor(static_cast<float>(score) * 0.001f), "%.1f"), 292, y - 1);
            // The species comes from the server: only one of ours names a fish, anything else shows
            // as unknown rather than picking some other text.
            const int species = score % 1000;
            const bool known = species >= 1 && species <= FISH_SPECIES_COUNT;
            RowText(font, known ? game->GetString(369 + species) : irr::core::stringw(L"-"), 310, y + h / 2 - 1);
        }
        else
        {
            RowText(font, L"0", 292, y - 1);
            RowText(font, L"-", 292, y + h / 2 - 1);
        }
        Unclip(font);
    }
}

void GSOnlineLeaderBoard::DrawOwnRow(IGame* game, int ownPosition)
{
    // The own row is the row after the page, so it appears only when scrolled far enough for
    // RowWhole to pass.
    const int y = RowY(kRowsPerPage);
    if (!RowWhole(y))
        return;
    CFont* font = Font(game, kRowFont);
    Clip(font, Viewport());
    DrawBand(y);
    RowText(font, ownPosition == MyPlayerLeaderboard::kNone ? irr::core::stringw(L"-") : Number(ownPosition), 68, y);
    // The copy is one char longer and zero-filled, so strlen stops even when the account name
    // fills its whole array.
    char name[sizeof m_accountName + 1] = {};
    std::memcpy(name, m_accountName, sizeof m_accountName);
    RowText(font, GSIGM::DecodeTitle(name, static_cast<int>(std::strlen(name))), 162, y);
    Livewell* livewell = Livewell::GetInstance();
    if (m_board != 2)
    {
        // Board 0 shows the total weight and board 1 this week's weight, both taken from the local
        // live well.
        RowText(font, WeightText(game, m_board == 0 ? livewell->m_totalWeight : livewell->m_weekWeight), 292, y);
    }
    else
    {
        RowText(font, LengthText(game, livewell->m_heaviest.m_length, "%.0f"), 292, y);
        const int species = livewell->m_heaviest.m_nameId;
        RowText(font, species != 0 ? game->GetString(species) : irr::core::stringw(L"-"), 292, y + 9);
    }
    Unclip(font);
}

void GSOnlineLeaderBoard::DrawBand(int y)
{
    const int h = RowHeight();
    const int shift = m_board == 2 ? 6 : 0;
    // The band's bottom lies half a row under the text line (6 more on the fish board), and its
    // top lies one row less 3 above that. For example, h 20 and y 170 give 163 to 180.
    const int bottom = y + h / 2 + shift;
    const int top = bottom - h + 3;
    // Never cut: a band the viewport would clip is left out.
    if (!(bottom < kListY + m_listHeight && top > kListY && kListX + m_listWidth > 82))
        return;
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->set2DUseVertexAlpha(true);
    driver->draw2DRectangle(kBandColour, irr::core::rect<irr::s32>(82, top, 372, bottom));
}
