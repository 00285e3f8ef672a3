/*
 * The pause menu shown over play. On entering it pauses sounds and music, loads its fonts and
 * sprites, and builds two pages of HUD buttons: the main page (menu entries, music selection and
 * three transport buttons) and a yes/no confirmation. m_page picks the page: Update routes clicks
 * to UpdateMainPage or UpdateConfirmation, and Render draws that page over the frozen world behind
 * a dimmed layer. The title strip shows either the game music set's name or the device player's
 * current song, decoded from the UTF-8 bytes in m_titleBuffer, which exists only between OnEnter
 * and OnExit. OnExit removes every button and, after a resume, restarts the HUD fade with the time
 * spent paused.
 */
#include "GameStates/GSIGM.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CLoadingIndicator.h"
#include "CMediaPlayer.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSMusicSelection.h"
#include "GameStates/PlayOverlay.h"
#include "GameStates/ScrollingText.h"
#include "GameStates/TripExit.h"
#include "GlobalServices.h"
#include "HUD/HUDSupport.h"
#include "Menus/GSHelp.h" // the help screen the pause menu pushes
#include "Menus/GSOptionsMenu.h" // the options screen the pause menu pushes
#include "Progress/ProgressData.h"

#include "ISceneNode.h"
#include "IVideoDriver.h"

#include <algorithm>

namespace
{
// Sprites, fonts and sounds of the menu.
const int kButtonsSprite = 84;
const int kInterfaceSprite = 110;
const int kSmallFont = 3;
const int kMenuFont = 5;
const int kCastLoopSound = 9;
const int kTensionSound = 26;
const int kBackSound = 35;
const int kBrowseSound = 36;
const int kConfirmSound = 37;
const int kPauseSound = 39;
// The screen size the menu panel is clamped to.
const int kScreenW = 480;
const int kScreenH = 320;
const int kPanelMargin = 8;

// Frames of the interface sprite.
enum
{
    FRAME_CONFIRM_PANEL = 0,
    FRAME_NEXT = 37,
    FRAME_NEXT_HELD = 38,
    FRAME_PREVIOUS = 39,
    FRAME_PREVIOUS_HELD = 40,
    FRAME_PAUSE = 41,
    FRAME_PAUSE_HELD = 42,
    FRAME_PLAY = 43,
    FRAME_PLAY_HELD = 44,
    FRAME_MUSIC_ICON = 49,
    FRAME_MENU_PANEL = 80
};

// Strings.
enum
{
    STR_YES = 39,
    STR_NO = 40,
    STR_RESUME = 621,
    STR_OPTIONS = 622,
    STR_HELP = 623,
    STR_QUIT_TO_MENU = 624,
    STR_MUSIC_SELECTION = 633,
    // The first of consecutive strings, one per music set: CurrentTitle adds m_musicChoice to it.
    STR_FIRST_MUSIC_SET = 636,
    STR_NOTHING_PLAYING = 640,
    STR_QUIT_TO_MAP = 653,
    STR_CONFIRM_QUIT_TO_MAP = 697,
    STR_CONFIRM_QUIT = 698
};

// The music settings' sources.
const int kGameMusic = 0;
const int kDeviceMusic = 1;
// The device's music library.
const int kMusicLibraryFeature = 4;

// The title ticker: rests 500 ms at each end of its run.
const ScrollingText kTicker = {GSIGM::kTitleStartX, GSIGM::kTitleEndX, 500};

// Converts without a check, so every caller's game object must be the AnglecrestGame.
AnglecrestGame* Game(IGame* game)
{
    return static_cast<AnglecrestGame*>(game);
}

// Does nothing when there is no device instance; SetIdleTimer below behaves the same.
void SetStatusBar(bool visible)
{
    if (Device::s_instance)
        Device::s_instance->SetStatusBarVisible(visible);
}

void SetIdleTimer(bool enabled)
{
    if (Device::s_instance)
        Device::s_instance->SetIdleTimer(enabled);
}

//! A transport button: the frame's size at the top-left corner, the browse sound, no label.
HUD::Button* AddTransportButton(HUD* hud, ASprite* sprite, int x, int y, int frame, int heldFrame)
{
    // The rect is exactly the frame's size: a frame 30 wide and 20 high placed at (245, row) spans
    // x 245 to 275 and y row to row + 20.
    const irr::core::rect<int> rect(x, y, x + HUDSupport::FrameWidth(sprite, frame),
                                    y + HUDSupport::FrameHeight(sprite, frame));
    return hud->AddButton(rect, sprite, frame, heldFrame, kBrowseSound, -1, nullptr, 0, 0, 255, 0, 0);
}

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

CMediaPlayer* MediaPlayer()
{
    return Device::s_instance ? Device::s_instance->GetMediaPlayer() : nullptr;
}

//! The length of the sequence a UTF-8 lead byte starts and the range its second byte must lie in;
//! 0 for a byte that starts no sequence.
int SequenceLength(unsigned char lead, unsigned char& low, unsigned char& high)
{
    // The continuation range 80–BF is the default; only the second byte's range depends on the
    // lead. E0 needs A0–BF and F0 needs 90–BF so that no overlong form passes, ED needs 80–9F to
    // exclude surrogates, and F4 needs 80–8F to stay at or below U+10FFFF.
    low = 0x80;
    high = 0xBF;
    if (lead < 0x80)
        return 1;
    // C0 and C1 are not accepted as leads, since they could only begin overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
        return 4;
    }
    // Continuation bytes, C0, C1 and F5–FF all land here.
    return 0;
}

//! The bytes of a name cut at `length` that hold whole characters: a sequence the cut went through
//! is left out, not shown as a character that is not there.
int WholeCharacters(const char* bytes, int length)
{
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    // Walks back past at most three continuation bytes to the last lead. If that lead's sequence
    // needs more bytes than remain from it to the cut, the cut goes before it. Example: a name
    // ending in E3 81 at length 10: back 1 is the continuation 81, back 2 is E3, whose 3 > 2, so 8
    // is returned. A final ASCII byte gives 1 > 1, false, and the length is kept.
    for (int back = 1; back <= 3 && back <= length; ++back)
    {
        const unsigned char byte = in[length - back];
        if (byte >= 0x80 && byte <= 0xBF)
            continue; // a continuation: its lead is further back
        unsigned char low = 0;
        unsigned char high = 0;
        // A byte that starts no sequence gives 0, never more than back, so the length stays and
        // DecodeTitle turns that byte into a replacement character.
        return SequenceLength(byte, low, high) > back ? length - back : length;
    }
    return length;
}
} // namespace

GSIGM::GSIGM()
    : GameState("GSIGM"), m_resumeButton(nullptr), m_optionsButton(nullptr), m_helpButton(nullptr),
      m_quitToMenuButton(nullptr), m_quitToMapButton(nullptr), m_yesButton(nullptr), m_noButton(nullptr),
      m_prevTrackButton(nullptr), m_playPauseButton(nullptr), m_nextTrackButton(nullptr),
      m_musicSelectionButton(nullptr), m_page(0), m_savedFaderAction(0), m_pauseStartTime(0), m_resumeFadeOnExit(false),
      m_titleX(kTitleStartX), m_titleY(0), m_quitTarget(GS_MAIN_MENU), m_titleScrollBack(false), m_titleTurnTime(0),
      m_nothingToPlay(false), m_titleFonts(kSmallFont)
{
}

GSIGM::~GSIGM() = default;

irr::core::stringw GSIGM::DecodeTitle(const char* bytes, int length)
{
    irr::core::stringw text;
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    int i = 0;
    // Decoding stops at the first zero byte or at length, whichever comes first.
    while (i < length && in[i] != 0)
    {
        unsigned char low = 0;
        unsigned char high = 0;
        const int count = SequenceLength(in[i], low, high);
        if (count == 0)
        {
            text += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. Example: E2 82 AC gives 0xE2 & 0x0F = 2, then (2 << 6) | 0x02 = 0x82, then (0x82
        // << 6) | 0x2C = 0x20AC.
        unsigned int code = count == 1 ? in[i] : in[i] & (0x7F >> count);
        int used = 1;
        // A sequence cut short by a wrong byte becomes one replacement; the wrong byte starts anew.
        while (used < count && i + used < length)
        {
            const unsigned char next = in[i + used];
            // Only the second byte uses the narrowed range from SequenceLength; every later byte
            // may be any continuation.
            const unsigned char lo = used == 1 ? low : 0x80;
            const unsigned char hi = used == 1 ? high : 0xBF;
            if (next < lo || next > hi)
                break;
            code = (code << 6) | (next & 0x3F);
            ++used;
        }
        text += static_cast<wchar_t>(used == count ? code : 0xFFFD);
        // Only the bytes consumed are skipped, so the byte that broke a sequence is read again as
        // the start of the next character.
        i += used;
    }
    return text;
}

void GSIGM::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    game->PauseAllPlayingSounds();
    game->PauseMusic();
    if (Device::s_instance)
        Device::s_instance->SetAutoDetectLandscapeOrientation(true);
    ProgressData::GetInstance()->SetMissionPause(true);
    // The start of the pause, from which OnExit computes how long the HUD fade was held.
    m_pauseStartTime = GetCurrentTimeMiliseconds();
    HUD* hud = HUD::s_instance;
    // Kept so that OnExit can hand the fade's action back, since Update clears it every frame.
    m_savedFaderAction = hud ? hud->GetFaderAction() : 0;
    m_resumeFadeOnExit = false;
    if (GSGame* play = Play())
        for (irr::scene::ISceneNode* arrow : play->m_arrowNodes)
            arrow->setVisible(false);
    SetStatusBar(true);

    // The fonts and sprites are marked as needed and then refreshed, which must happen before
    // GetFont and GetLoadedSprite below.
    game->SetFontNeeded(kSmallFont, true);
    game->SetFontNeeded(kMenuFont, true);
    game->SetSpriteNeeded(kInterfaceSprite, true);
    game->SetSpriteNeeded(kButtonsSprite, true);
    game->RefreshFonts();
    game->RefreshSprites();

    if (hud)
    {
        ASprite* buttons = Game(game)->GetLoadedSprite(kButtonsSprite);
        ASprite* icons = Game(game)->GetLoadedSprite(kInterfaceSprite);
        CFont* menuFont = game->GetFont(kMenuFont);
        CFont* smallFont = game->GetFont(kSmallFont);
        const int w0 = HUDSupport::FrameWidth(buttons, 0);
        const int h0 = HUDSupport::FrameHeight(buttons, 0);
        const int h1 = HUDSupport::FrameHeight(buttons, 1);
        // Centres the main buttons on x 240, half the 480-wide screen.
        const int x = 240 - w0 / 2;
        HUD::Button** menu[] = {&m_resumeButton, &m_optionsButton, &m_helpButton, &m_quitToMenuButton,
                                &m_quitToMapButton};
        const int labels[] = {STR_RESUME, STR_OPTIONS, STR_HELP, STR_QUIT_TO_MENU, STR_QUIT_TO_MAP};
        // The buttons are stacked 3 px apart from y 25: with h0 of 40 they start at 25, 68, 111,
        // 154 and 197.
        for (int i = 0; i < 5; ++i)
            *menu[i] = hud->AddMenuButton(irr::core::position2di(x, 25 + i * (h0 + 3)), buttons, 0, 1, false, labels[i],
                                          menuFont, 0, 0);
        // The music row is placed below the last menu button, whose rect this reads.
        const int bottom = m_quitToMapButton->m_rect.LowerRightCorner.Y;
        m_musicSelectionButton = hud->AddMenuButton(irr::core::position2di(168, bottom + 12), buttons, 4, 5, true,
                                                    STR_MUSIC_SELECTION, smallFont, 0, 0);
        const int row = bottom + 19;
        m_prevTrackButton = AddTransportButton(hud, icons, 245, row, FRAME_PREVIOUS, FRAME_PREVIOUS_HELD);
        // The transport buttons run left to right from x 245, each 5 px after the previous frame's
        // width.
        const int playX = 245 + HUDSupport::FrameWidth(icons, FRAME_PREVIOUS) + 5;
        m_playPauseButton = AddTransportButton(hud, icons, playX, row, FRAME_PLAY, FRAME_PLAY_HELD);
        m_nextTrackButton = AddTransportButton(hud, icons, playX + HUDSupport::FrameWidth(icons, FRAME_PLAY) + 5, row,
                                               FRAME_NEXT, FRAME_NEXT_HELD);
        // Called only once the play/pause button exists, since ShowPlayIcon does nothing without
        // it.
        SetPlayPauseIcon(game);
        m_page = 0;
        // The yes/no pair shares the middle of the screen with the main page, so it is hidden
        // straight away.
        m_yesButton = hud->AddButton(irr::core::rect<int>(x, 160, 240 + w0 / 2, 160 + h1), buttons, 0, 1, kConfirmSound,
                                     STR_YES, menuFont, 0, 0, 255, 0, 0);
        m_noButton = hud->AddButton(irr::core::rect<int>(x, 165 + h0, 240 + w0 / 2, 165 + h0 + h1), buttons, 0, 1,
                                    kBackSound, STR_NO, menuFont, 0, 0, 255, 0, 0);
        ShowConfirmation(false);
    }

    game->PlaySound(kPauseSound, false);
    // A zeroed buffer, so a title read before the player writes anything decodes as empty.
    m_titleBuffer.reset(new char[kTitleBytes]());
    m_titleX = kTitleStartX;
    // The title strip sits 3 px below the music selection button.
    m_titleY = m_musicSelectionButton ? m_musicSelectionButton->m_rect.LowerRightCorner.Y + 3 : 0;
    game->StopSound(kTensionSound);
    m_titleScrollBack = false;
    m_titleTurnTime = 0;
    m_nothingToPlay = false;
    // The first frame may be drawn before the first update (the play state pushes the menu from
    // its own update).
    UpdateTitle(game);
}

void GSIGM::OnExit(IGame* game)
{
    HUD* hud = HUD::s_instance;
    // Only a resume sets the flag; a quit replaces the stack and does not restart the fade.
    if (m_resumeFadeOnExit && hud)
        hud->ResumeFade(GetCurrentTimeMiliseconds() - m_pauseStartTime, m_savedFaderAction);
    m_titleFonts.Release(game);
    game->RefreshSprites();
    if (hud)
    {
        // Every button is removed and its pointer set to null, so later calls on this state see no
        // stale button.
        for (HUD::Button** button :
             {&m_resumeButton, &m_optionsButton, &m_helpButton, &m_quitToMenuButton, &m_quitToMapButton, &m_yesButton,
              &m_noButton, &m_prevTrackButton, &m_playPauseButton, &m_nextTrackButton, &m_musicSelectionButton})
        {
            hud->RemoveButton(*button);
            *button = nullptr;
        }
    }
    ProgressData::GetInstance()->SetMissionPause(false);
    m_titleBuffer.reset();
}

// Runs when options, help or music selection is pushed on top; those screens draw their own
// controls.
void GSIGM::OnSuspend(IGame*, unsigned int)
{
    ShowMainButtons(false);
    SetStatusBar(false);
}

void GSIGM::OnResume(IGame* game, unsigned int)
{
    // The pushed screen may have changed the music, so the ticker restarts, the nothing-to-play
    // notice is cleared, and the icon and title are read afresh.
    m_titleX = kTitleStartX;
    m_nothingToPlay = false;
    ShowMainButtons(m_page == 0);
    ShowConfirmation(m_page != 0);
    SetStatusBar(true);
    SetPlayPauseIcon(game);
    UpdateTitle(game);
}

void GSIGM::ShowPlayIcon(bool play)
{
    if (!m_playPauseButton)
        return;
    m_playPauseButton->m_frame = play ? FRAME_PLAY : FRAME_PAUSE;
    m_playPauseButton->m_pressedFrame = play ? FRAME_PLAY_HELD : FRAME_PAUSE_HELD;
}

void GSIGM::SetPlayPauseIcon(IGame* game)
{
    AnglecrestGame* anglecrest = Game(game);
    const int source = anglecrest->m_settings.m_musicTrack;
    if (source == kGameMusic)
    {
        // A music status of 0 counts as playing, as in PlayPause, so any other status shows the
        // play icon.
        ShowPlayIcon(game->GetMusicStatus() != 0);
    }
    else if (source == kDeviceMusic)
    {
        if (!game->GetIPodMusicPlaying() && !anglecrest->m_mediaPlayerStarted)
        {
            ShowPlayIcon(true);
        }
        else
        {
            // Showing pause clears the started flag, so later calls go by whether the device
            // reports music playing.
            anglecrest->m_mediaPlayerStarted = false;
            ShowPlayIcon(false);
        }
    }
}

void GSIGM::ShowMainButtons(bool show)
{
    for (HUD::Button* button : {m_resumeButton, m_optionsButton, m_helpButton, m_quitToMenuButton, m_quitToMapButton,
                                m_musicSelectionButton, m_prevTrackButton, m_playPauseButton, m_nextTrackButton})
        HUD::SetShown(button, show);
}

void GSIGM::ShowConfirmation(bool show)
{
    HUD::SetShown(m_yesButton, show);
    HUD::SetShown(m_noButton, show);
}

void GSIGM::GoToConfirmation(GAME_STATES target)
{
    m_quitTarget = target;
    // With m_page at 1, Update sends clicks to UpdateConfirmation and Render draws the question
    // for m_quitTarget.
    m_page = 1;
    ShowMainButtons(false);
    ShowConfirmation(true);
    SetStatusBar(false);
}

void GSIGM::Update(IGame* game, unsigned int dt)
{
    GameState::Update(game, dt);
    // The title is refreshed only while the main page shows it.
    if (m_page == 0)
        UpdateTitle(game);
    if (HUD* hud = HUD::s_instance)
    {
        hud->Update(dt);
        // A fade of play stays frozen while the menu is open.
        hud->SetFaderAction(0);
    }
    if (game->GetSoundStatus(kCastLoopSound) == 0)
    {
        // The stopped cast loop is flagged so that play restarts it.
        game->StopSound(kCastLoopSound);
        if (GSGame* play = Play())
            play->m_restartCastLoop = true;
    }
    if (m_page == 0)
        UpdateMainPage(game);
    else
        UpdateConfirmation(game);
}

void GSIGM::UpdateMainPage(IGame* game)
{
    AnglecrestGame* anglecrest = Game(game);
    // A click that pops or pushes a state returns at once, so nothing more of this state runs in
    // that frame.
    if (HUD::TakeClick(m_resumeButton))
    {
        SetStatusBar(false);
        anglecrest->m_paused = false;
        SetIdleTimer(false);
        m_resumeFadeOnExit = true;
        if (Device::s_instance)
            Device::s_instance->SetAutoDetectLandscapeOrientation(false);
        // Popping deletes this state.
        game->PopState();
        return;
    }
    if (HUD::TakeClick(m_optionsButton))
    {
        SetStatusBar(false);
        game->PushState(new GSOptionsMenu(true));
        return;
    }
    if (HUD::TakeClick(m_helpButton))
    {
        ShowMainButtons(false);
        ShowConfirmation(false);
        SetStatusBar(false);
        game->PushState(new GSHelp());
        return;
    }
    if (HUD::TakeClick(m_musicSelectionButton))
    {
        ShowMainButtons(false);
        ShowConfirmation(false);
        SetStatusBar(false);
        game->PushState(new GSMusicSelection());
        return;
    }
    // The two quit buttons only switch pages; the confirmation page takes clicks from the next
    // frame on.
    if (HUD::TakeClick(m_quitToMenuButton))
        GoToConfirmation(GS_MAIN_MENU);
    if (HUD::TakeClick(m_quitToMapButton))
        GoToConfirmation(GS_WORLD_MAP);
    const bool gameMusic = anglecrest->m_settings.m_musicTrack == kGameMusic;
    const bool deviceMusic = anglecrest->m_settings.m_musicTrack == kDeviceMusic;
    if (HUD::TakeClick(m_prevTrackButton))
    {
        if (gameMusic && Play())
            Play()->SetPrevBGM();
        else if (deviceMusic && MediaPlayer())
            MediaPlayer()->Skip(MP_PREVIOUS);
        // A track change starts the ticker again from the left, where the new title begins.
        m_titleX = kTitleStartX;
    }
    if (HUD::TakeClick(m_nextTrackButton))
    {
        if (gameMusic && Play())
            Play()->SetNextBGM();
        else if (deviceMusic && MediaPlayer())
            MediaPlayer()->Skip(MP_NEXT);
        m_titleX = kTitleStartX;
    }
    if (HUD::TakeClick(m_playPauseButton))
        PlayPause(game);
}

void GSIGM::PlayPause(IGame* game)
{
    AnglecrestGame* anglecrest = Game(game);
    m_titleX = kTitleStartX;
    const int source = anglecrest->m_settings.m_musicTrack;
    if (source == kGameMusic)
    {
        // Status 0 counts as playing: a click then stops the music, and any other status starts
        // it.
        const bool playing = game->GetMusicStatus() == 0;
        if (playing)
            game->StopMusic();
        else
            game->PlayMusic(true);
        // m_bgmEnabled records the choice, so the play state's RefreshBGM and WatchMusic follow it
        // after the menu closes.
        if (GSGame* play = Play())
            play->m_bgmEnabled = !playing;
        ShowPlayIcon(playing);
    }
    else if (source == kDeviceMusic && !game->GetIPodMusicPlaying())
    {
        // Without the music library feature the click does nothing, and the icon stays as it was.
        if (!Device::s_instance || !Device::s_instance->IsFeatureSupported(kMusicLibraryFeature))
            return;
        CMediaPlayer* player = MediaPlayer();
        bool playing = false;
        if (player && player->m_playlist && !player->m_playlist->m_songs.empty())
        {
            // The indicator stays visible while the player prepares and loads the saved playlist.
            CLoadingIndicator* indicator = Device::s_instance->GetLoadingIndicator();
            indicator->SetVisible(true);
            player->Prepare();
            player->SetPlaylist();
            // Saved songs no longer in the library leave the queue as it was: nothing of the list
            // to play.
            if (player->GetSongsFound())
                player->Play();
            playing = player->GetSongsFound() && player->IsPlaying();
            indicator->SetVisible(false);
        }
        // With nothing to play the button stays play, and the title strip says why when the
        // library itself is missing or empty.
        ShowPlayIcon(!playing);
        anglecrest->m_mediaPlayerStarted = playing;
        // Drives CurrentTitle, which then explains why nothing plays instead of showing a song.
        m_nothingToPlay = !playing;
    }
    else if (source == kDeviceMusic)
    {
        if (CMediaPlayer* player = MediaPlayer())
            player->Stop();
        ShowPlayIcon(true);
        anglecrest->m_mediaPlayerStarted = false;
    }
}

void GSIGM::UpdateConfirmation(IGame* game)
{
    // No goes back to the main page with its buttons and status bar; yes quits to m_quitTarget.
    if (HUD::TakeClick(m_noButton))
    {
        m_page = 0;
        ShowMainButtons(true);
        ShowConfirmation(false);
        SetStatusBar(true);
        return;
    }
    if (HUD::TakeClick(m_yesButton))
        Quit(game);
}

void GSIGM::Quit(IGame* game)
{
    game->StopMusic();
    // The trip is saved and abandoned before the stack is replaced.
    TripExit::SaveAndAbandon(Play(), false);
    Game(game)->m_paused = false;
    SetIdleTimer(false);
    // Replacing the stack deletes this state.
    game->SetState(new GSLoadMenu(m_quitTarget));
}

void GSIGM::UpdateTitle(IGame* game)
{
    // The title, its glyph sheet ready before the frame is drawn.
    m_title = CurrentTitle(game);
    m_titleFonts.Prepare(game, m_title);
}

irr::core::stringw GSIGM::CurrentTitle(IGame* game)
{
    const AnglecrestGame* anglecrest = Game(game);
    if (anglecrest->m_settings.m_musicTrack == kDeviceMusic)
    {
        // After a play that found nothing, the library's state as it is now: still being read,
        // missing or empty; or that nothing plays.
        if (m_nothingToPlay && !game->GetIPodMusicPlaying())
        {
            const int notice = GSMusicSelection::LibraryNotice(nullptr);
            // LibraryNotice returns a string id, or kNoNotice when the library has no notice to
            // give.
            return game->GetString(notice == GSMusicSelection::kNoNotice ? STR_NOTHING_PLAYING : notice);
        }
        CMediaPlayer* player = MediaPlayer();
        if (player && m_titleBuffer)
        {
            // The buffer is cleared first, so a player that writes nothing leaves an empty title.
            m_titleBuffer[0] = 0;
            int length = player->GetCurrentPlayingName(m_titleBuffer.get());
            // A negative length becomes 0 and one beyond the buffer becomes kTitleBytes, so
            // decoding stays inside the buffer.
            length = length < 0 ? 0 : std::min(length, kTitleBytes);
            // The player cuts a longer name at the most it writes, maybe inside a character.
            if (length >= MP_MAX_PLAYING_NAME_BYTES)
                length = WholeCharacters(m_titleBuffer.get(), length);
            // An empty result falls through to the nothing-playing string.
            const irr::core::stringw title = DecodeTitle(m_titleBuffer.get(), length);
            if (!title.empty())
                return title;
        }
        return game->GetString(STR_NOTHING_PLAYING);
    }
    // Game music shows the current set's name.
    return game->GetString(STR_FIRST_MUSIC_SET + anglecrest->m_settings.m_musicChoice);
}

irr::core::rect<int> GSIGM::TitleRect() const
{
    // One pixel wider than the clip rect RenderMainPage draws text in on each side, and 20 px
    // high.
    return irr::core::rect<int>(kTitleStartX - 1, m_titleY, kTitleEndX + 1, m_titleY + 20);
}

void GSIGM::PaintMenuPanel(ASprite* icons) const
{
    // The panel is stretched over everything the main page shows, with a margin all round.
    irr::core::rect<int> content = TitleRect();
    for (const HUD::Button* button :
         {m_resumeButton, m_optionsButton, m_helpButton, m_quitToMenuButton, m_quitToMapButton, m_musicSelectionButton,
          m_prevTrackButton, m_playPauseButton, m_nextTrackButton})
        if (button)
        {
            content.addInternalPoint(button->m_rect.UpperLeftCorner);
            content.addInternalPoint(button->m_rect.LowerRightCorner);
        }
    const int w = HUDSupport::FrameWidth(icons, FRAME_MENU_PANEL);
    const int h = HUDSupport::FrameHeight(icons, FRAME_MENU_PANEL);
    // A missing frame has no size to scale by, so no panel is drawn.
    if (w <= 0 || h <= 0)
        return;
    const int left = std::max(0, content.UpperLeftCorner.X - kPanelMargin);
    const int top = std::max(0, content.UpperLeftCorner.Y - kPanelMargin);
    const int right = std::min(kScreenW, content.LowerRightCorner.X + kPanelMargin);
    const int bottom = std::min(kScreenH, content.LowerRightCorner.Y + kPanelMargin);
    // The scale is a percentage of the frame size and never below 100. Example: a frame 140 wide
    // stretched from x 100 to 380 gives 100 * 280 / 140 = 200.
    icons->PaintFrame(FRAME_MENU_PANEL, left, top, 0, 0, 0, 0, 255, 0, std::max(100, 100 * (right - left) / w),
                      std::max(100, 100 * (bottom - top) / h), 0, 0);
}

void GSIGM::RenderMainPage(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    ASprite* icons = Game(game)->GetLoadedSprite(kInterfaceSprite);
    if (icons)
    {
        PaintMenuPanel(icons);
        // The music icon is moved left by the width of the sprite's first module, or by nothing
        // when there is none.
        const int margin = icons->m_modules.empty() ? 0 : icons->m_modules[0].width;
        const int top = m_musicSelectionButton ? m_musicSelectionButton->m_rect.UpperLeftCorner.Y : 0;
        icons->PaintFrame(FRAME_MUSIC_ICON, 233 - margin, top + 12, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    }
    driver->draw2DRectangle(irr::video::SColor(kTitleStripColour), TitleRect());
    // The ticker moves m_titleX along the strip, turning at each end after its rest; the clip rect
    // keeps the text inside the strip.
    kTicker.Step(m_titleFonts.GetStringLength(game, m_title), m_titleX, m_titleScrollBack, m_titleTurnTime);
    m_titleFonts.DrawString(game, m_title, m_titleX, m_titleY + 1, 0,
                            irr::core::rect<int>(kTitleStartX, m_titleY + 2, kTitleEndX, m_titleY + 20));
}

void GSIGM::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    const bool bloom = Game(game)->m_settings.m_postEffect != 0;
    GSGame* play = Play();
    driver->beginScene();
    driver->clearBuffers(3);
    // The bloom pass is opened as play opens it, so that it is closed in pairs.
    if (bloom && play)
        play->SetPostProcess();
    // The angler's line is not drawn behind the pause menu.
    PlayOverlay::RenderWorld(game, play ? PlayOverlay::WORLD_REFLECTION | PlayOverlay::WORLD_BLOOM_END
                                        : PlayOverlay::WORLD_REFLECTION);

    driver->beginScene2D();
    driver->set2DUseVertexAlpha(true);
    // Half-transparent black over the whole 480 by 320 screen dims the world; vertex alpha must be
    // on for it to blend.
    driver->draw2DRectangle(irr::video::SColor(128, 0, 0, 0), irr::core::rect<int>(0, 0, 480, 320));
    if (m_page == 0)
    {
        RenderMainPage(game);
    }
    else
    {
        if (ASprite* icons = Game(game)->GetLoadedSprite(kInterfaceSprite))
            icons->PaintFrame(FRAME_CONFIRM_PANEL, 240, 160, ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER, 0, 0, 0,
                              255, 0, 100, 100, 0, 0);
        // The question shown depends on where the quit leads.
        if (CFont* font = game->GetFont(kMenuFont))
            font->DrawPage(game->GetString(m_quitTarget == GS_WORLD_MAP ? STR_CONFIRM_QUIT_TO_MAP : STR_CONFIRM_QUIT),
                           240, 53, 250, ASprite::ANCHOR_HCENTER, false, 255);
    }
    // The HUD draws the buttons last, so they sit on top of the panel and the title strip.
    if (HUD* hud = HUD::s_instance)
        hud->Render();
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}
