/*
 * Runs the PDA state's input and flow. On entry it loads the sprites, fonts and scroll sound it
 * needs, builds its HUD buttons and picks the first page from the progress data. Each Update reads
 * the button clicks and routes them to page changes, arrow steps, accepting a mail or the
 * finish/abandon question, and then lets touch 0 drag the current scroll thumb. m_subState holds
 * the page, and m_scroll, m_contentHeight and m_firstVisibleMail are shared with the drawing code,
 * which sets the open mail's content height each frame. The buttons live in the HUD singleton from
 * CreateButtons until OnExit removes them, so OnEnter must run before Update.
 */
#include "GSPDA.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSLoad.h"
#include "HUD/HUDSupport.h"
#include "Missions/GameObjectives.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"

#include "GlobalServices.h"

#include <algorithm>
#include <cmath>

namespace
{
// Frames of the PDA's sprites.
enum
{
    // The ROW, TRACK and THUMB frames index the mail sprite, the ARROW frames the interface sprite
    // and the BUTTON frames the button sprite. Each held frame is its normal frame plus one, which
    // the bar helper in CreateButtons relies on when it passes frame + 1.
    FRAME_ROW = 15,
    FRAME_ROW_HELD = 16,
    FRAME_LIST_TRACK = 17,
    FRAME_THUMB = 18,
    FRAME_THUMB_HELD = 19,
    FRAME_PAGE_TRACK = 37,
    // A module index, not a frame: a row button is twice this module's width.
    MODULE_ROW_HALF = 13,
    FRAME_MEDIUM_BUTTON = 2,
    FRAME_MEDIUM_BUTTON_HELD = 3,
    FRAME_BIG_BUTTON = 0,
    FRAME_BIG_BUTTON_HELD = 1,
    FRAME_ARROW_UP = 8,
    FRAME_ARROW_UP_HELD = 9,
    FRAME_ARROW_DOWN = 10,
    FRAME_ARROW_DOWN_HELD = 11,
    FRAME_ACCEPT_DISABLED = 19
};

// Top-left of the list's scroll track. The thumb's top ranges from kListTop to kListTop plus the
// track height minus the thumb height.
const int kListTop = 77;
const int kListX = 433;
// Top-left of the open mail's page track, with the same thumb range rule as the list track.
const int kPageTop = 84;
const int kPageX = 394;
const int kCancelSound = 36;
const int kMenuMusic = 16;

// Holds one vertical offset per species, copied into m_fishPictureOffset on each entry.
// RenderMails adds it to the fish picture's y. The 29 values match kSpecies.
const int kPictureOffsets[GSPDA::kSpecies] = {14, 50, 20, 27, 0,  25, 15, 13, 30, 23, 19, 30, 13, 5, 30,
                                              38, 10, 20, 20, 26, 35, 7,  5,  0,  13, 28, 13, 25, 20};

// Builds a rect from a corner and a size, since irr's rect takes two corners: Box(5, 38, 400, 30)
// spans (5,38) to (405,68).
irr::core::rect<int> Box(int x, int y, int width, int height)
{
    return irr::core::rect<int>(x, y, x + width, y + height);
}

//! The button's click, cleared as it is read.
AnglecrestGame* Game(IGame* game)
{
    // The object must be an AnglecrestGame for this cast; it is needed for GetLoadedSprite.
    return static_cast<AnglecrestGame*>(game);
}

GSGame* Play()
{
    // This is null when no play state exists. Update, AcceptMail and OnExit use that to tell play
    // from the world map.
    return CSingletonFast<GSGame>::s_instance;
}

void SetAutoDetectLandscape(bool on)
{
    // Does nothing when no Device singleton exists.
    if (Device* device = CSingletonFast<Device>::s_instance)
        device->SetAutoDetectLandscapeOrientation(on);
}
} // namespace

GSPDA::GSPDA()
    : GameState("GSPDA"), m_acceptButton(nullptr), m_closeButton(nullptr), m_listUpButton(nullptr),
      m_listDownButton(nullptr), m_listThumb(nullptr), m_pageUpButton(nullptr), m_pageDownButton(nullptr),
      m_pageThumb(nullptr), m_finishButton(nullptr), m_abandonButton(nullptr), m_rowButtons{}, m_backButton(nullptr),
      m_yesButton(nullptr), m_noButton(nullptr), m_listTrack(0, 0, 0, 0), m_pageTrack(0, 0, 0, 0), m_scroll(0.0f),
      m_contentHeight(0), m_selectedMail(0), m_firstVisibleMail(0), m_acceptedMail(0), m_rewardKind(0), m_rewardItem(0),
      m_lastThumbY(0), m_stopScrollSound(true), m_needImprove(false), m_needLure(false), m_loadPending(false),
      m_confirmAbandon(false), m_fishPictureOffset{}
{
}

GSPDA::~GSPDA() {}

// --- Small helpers ---------------------------------------------------------------------------------

ASprite* GSPDA::Sprite(IGame* game, int id)
{
    // A null game gives a null sprite instead of being dereferenced.
    return game ? Game(game)->GetLoadedSprite(id) : nullptr;
}

CFont* GSPDA::Font(IGame* game, int id)
{
    return game ? game->GetFont(id) : nullptr;
}

int GSPDA::FrameWidth(IGame* game, int sprite, int frame)
{
    int width = 0;
    int height = 0;
    // Both sizes start at 0, so they stay 0 wherever FrameSize leaves them untouched.
    HUDSupport::FrameSize(Sprite(game, sprite), frame, width, height);
    return width;
}

int GSPDA::FrameHeight(IGame* game, int sprite, int frame)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(Sprite(game, sprite), frame, width, height);
    return height;
}

void GSPDA::ResetAnimation(IGame* game, int sprite, int animation)
{
    ASprite* s = Sprite(game, sprite);
    // Missing sprites and out-of-range animation indices are ignored.
    if (!s || animation < 0 || static_cast<size_t>(animation) >= s->m_anims.size())
        return;
    // Rewinds the animation to frame 0 and stamps now as its last change, so its frame timing
    // restarts. The mail opening animation (animation 0 of the mail sprite) is rewound this way on
    // close and accept.
    s->m_anims[static_cast<size_t>(animation)].current = 0;
    s->m_anims[static_cast<size_t>(animation)].lastChange = static_cast<int>(GetCurrentTimeMiliseconds());
}

void GSPDA::Show(HUD::Button* button, bool visible, bool enabled)
{
    button->m_visible = visible;
    button->m_enabled = enabled;
}

void GSPDA::MoveTo(HUD::Button* button, int x, int y)
{
    // Moves only the corner and keeps the width and height; m_position follows the new corner.
    const int width = button->m_rect.getWidth();
    const int height = button->m_rect.getHeight();
    button->m_rect = Box(x, y, width, height);
    button->m_position = button->m_rect.UpperLeftCorner;
}

MissionMail* GSPDA::Mail(int index)
{
    const ProgressData* progress = ProgressData::GetInstance();
    // Negative or past-the-end indices give null, so callers can index from m_firstVisibleMail +
    // row without checking.
    if (index < 0 || static_cast<size_t>(index) >= progress->m_mails.size())
        return nullptr;
    return progress->m_mails[static_cast<size_t>(index)];
}

int GSPDA::MailCount()
{
    return static_cast<int>(ProgressData::GetInstance()->m_mails.size());
}

bool GSPDA::FirstMailAwaited()
{
    // The chain's first mail comes in play once the live well holds a fish (CheckMissionTrigger).
    const ProgressData* progress = ProgressData::GetInstance();
    // True only while the inbox is empty, the chain is active and still at step 0.
    return progress->m_mails.empty() && progress->m_chainActive && progress->m_chainStep == 0;
}

GameObjectives* GSPDA::PlayMission()
{
    const GSGame* play = Play();
    const ProgressData* progress = ProgressData::GetInstance();
    // No play state, or a location outside 0..LOCATION_COUNT-1, gives null before m_currentMission
    // is indexed.
    if (!play || play->m_location < 0 || play->m_location >= LOCATION_COUNT)
        return nullptr;
    return progress->GetEntry(play->m_location, progress->m_currentMission[play->m_location]);
}

// --- Entering and leaving ----------------------------------------------------------------------------

void GSPDA::CreateButtons(IGame* game)
{
    // Adds every button to the HUD singleton and keeps the pointers. OnExit removes this same set,
    // so a button added here must also be listed there.
    HUD* hud = CSingletonFast<HUD>::s_instance;
    ASprite* mail = Sprite(game, kMailSprite);
    ASprite* buttons = Sprite(game, kButtonSprite);
    ASprite* interface = Sprite(game, kInterfaceSprite);
    CFont* label = Font(game, 3);
    CFont* answer = Font(game, 5);

    const int rowHeight = FrameHeight(game, kMailSprite, FRAME_ROW);
    int rowWidth = 0;
    // Without the mail sprite or that module, the rows get width 0.
    if (mail && MODULE_ROW_HALF < static_cast<int>(mail->m_modules.size()))
        rowWidth = 2 * mail->m_modules[MODULE_ROW_HALF].width;
    // Rows stack from y 38 and are two pixels apart. With a 40-pixel row frame, row i sits at 38 +
    // 42i, so the fourth row is at 164.
    for (int i = 0; i < kVisibleRows; ++i)
        m_rowButtons[i] = hud->AddButton(Box(5, 38 + i * (rowHeight + 2), rowWidth, rowHeight), mail, FRAME_ROW,
                                         FRAME_ROW_HELD, -1, -1, nullptr, 0, 0, 255, 0, 0);
    m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));

    const int mediumW = FrameWidth(game, kButtonSprite, FRAME_MEDIUM_BUTTON);
    const int mediumH = FrameHeight(game, kButtonSprite, FRAME_MEDIUM_BUTTON);
    // Medium buttons start hidden and disabled; the pages show them when they are needed.
    const auto medium = [&](int x, int y, int sound, int text, int labelDX)
    {
        HUD::Button* button = hud->AddButton(Box(x, y, mediumW, mediumH), buttons, FRAME_MEDIUM_BUTTON,
                                             FRAME_MEDIUM_BUTTON_HELD, sound, text, label, 0, 0, 255, labelDX, 0);
        Show(button, false, false);
        return button;
    };
    // Only the x is taken from AcceptRect and CloseRect; both buttons use the y of 223 those rects
    // also use.
    m_acceptButton = medium(AcceptRect(mediumW, mediumH).UpperLeftCorner.X, 223, kAcceptSound, 733, 0);
    m_closeButton = medium(CloseRect(mediumW, mediumH).UpperLeftCorner.X, 223, kCancelSound, 219, 0);
    // Give up keeps to the screen's right edge; Finish stands left of it, apart.
    const int abandonX = std::min(330, 478 - mediumW);
    m_finishButton = medium(abandonX - 6 - mediumW, 270, kCancelSound, 860, 15);
    m_abandonButton = medium(abandonX, 270, kCancelSound, 859, 0);

    const int bigW = FrameWidth(game, kButtonSprite, FRAME_BIG_BUTTON);
    const int bigH = FrameHeight(game, kButtonSprite, FRAME_BIG_BUTTON);
    const int heldH = FrameHeight(game, kButtonSprite, FRAME_BIG_BUTTON_HELD);
    // Yes and No are centred on x 240. Their height is that of the held frame, and No starts 5
    // pixels below the bottom of Yes's unpressed frame.
    m_yesButton = hud->AddButton(Box(240 - bigW / 2, 160, bigW, heldH), buttons, FRAME_BIG_BUTTON,
                                 FRAME_BIG_BUTTON_HELD, kAcceptSound, 39, answer, 0, 0, 255, 0, 0);
    m_noButton = hud->AddButton(Box(240 - bigW / 2, 165 + bigH, bigW, heldH), buttons, FRAME_BIG_BUTTON,
                                FRAME_BIG_BUTTON_HELD, HUD::kBackSound, 40, answer, 0, 0, 255, 0, 0);
    Show(m_yesButton, false, false);
    Show(m_noButton, false, false);

    // Scroll controls use frame + 1 as their held frame, and are shown and enabled together.
    const auto bar = [&](const irr::core::rect<int>& rect, ASprite* sprite, int frame, bool shown)
    {
        HUD::Button* button = hud->AddButton(rect, sprite, frame, frame + 1, -1, -1, nullptr, 0, 0, 255, 0, 0);
        Show(button, shown, shown);
        return button;
    };
    const int pageTrack = FrameHeight(game, kMailSprite, FRAME_PAGE_TRACK);
    m_listUpButton = bar(Box(429, 37, FrameWidth(game, kInterfaceSprite, FRAME_ARROW_UP),
                             FrameHeight(game, kInterfaceSprite, FRAME_ARROW_UP)),
                         interface, FRAME_ARROW_UP, true);
    m_listDownButton = bar(irr::core::rect<int>(429, 235, 472, 264), interface, FRAME_ARROW_DOWN, true);
    // The list thumb starts at the track's top; OnEnter moves it down when the list opens
    // scrolled.
    m_listThumb = bar(irr::core::rect<int>(kListX, kListTop, 476, 116), mail, FRAME_THUMB, true);
    // The page bar starts hidden; RenderMails shows it once the opening animation has ended.
    m_pageUpButton = bar(irr::core::rect<int>(390, 50, 433, 79), interface, FRAME_ARROW_UP, false);
    // Page down sits below the page track, so its y follows that frame's height.
    m_pageDownButton =
        bar(irr::core::rect<int>(390, 94 + pageTrack, 433, 123 + pageTrack), interface, FRAME_ARROW_DOWN, false);
    m_pageThumb = bar(irr::core::rect<int>(kPageX, kPageTop, 437, 123), mail, FRAME_THUMB, false);
}

void GSPDA::OnEnter(IGame* game, unsigned int now)
{
    m_enterTime = now;
    ProgressData* progress = ProgressData::GetInstance();
    // Opening the PDA clears the unread-mail and pending-result counters.
    progress->m_unreadMail = 0;
    progress->m_resultPending = 0;
    SetAutoDetectLandscape(true);

    // The flags are set first and refreshed once. The frame sizes read below and in CreateButtons
    // come from these sprites, so the refresh has to come before them.
    for (int sprite : {kStatusSprite, kInterfaceSprite, kMailSprite})
        game->SetSpriteNeeded(sprite, true);
    for (int sprite = 90; sprite <= 104; ++sprite)
        game->SetSpriteNeeded(sprite, true);
    for (int font : {2, 3, 4, 5, 0})
        game->SetFontNeeded(font, true);
    game->SetSoundNeeded(kScrollSound, true);
    game->RefreshFonts();
    game->RefreshSprites();
    game->RefreshSounds();

    CreateButtons(game);

    const int trackLength = FrameHeight(game, kMailSprite, FRAME_LIST_TRACK);
    const int thumbHeight = FrameHeight(game, kMailSprite, FRAME_THUMB);
    m_firstVisibleMail = 0;
    // With more mails than rows, the list opens scrolled to its end. For example, 10 mails give a
    // first visible index of 6, and the thumb is put at the track's bottom.
    if (MailCount() > kVisibleRows)
    {
        // The newest mails, at the bottom of the list.
        m_firstVisibleMail = MailCount() - kVisibleRows;
        MoveTo(m_listThumb, kListX, kListTop + trackLength - thumbHeight);
    }

    m_subState = PAGE_LIST;
    m_scroll = 0.0f;
    m_contentHeight = 0;
    ResetAnimation(game, kStatusSprite, 1);
    // These rects are the touch areas that UpdateScrollBar tests.
    m_listTrack = Box(kListX, kListTop, FrameWidth(game, kMailSprite, FRAME_LIST_TRACK), trackLength);
    m_pageTrack = Box(kPageX, kPageTop, FrameWidth(game, kMailSprite, FRAME_PAGE_TRACK),
                      FrameHeight(game, kMailSprite, FRAME_PAGE_TRACK));

    // Runs after CreateButtons, because it shows and disables buttons, and it may replace the list
    // page set just above.
    ChooseFirstPage(game);

    m_stopScrollSound = true;
    m_needImprove = false;
    m_needLure = false;
    m_loadPending = false;
    m_confirmAbandon = false;
    m_rewardKind = 0;
    m_rewardItem = 0;
    m_lastThumbY = 0;
    for (int i = 0; i < kSpecies; ++i)
        m_fishPictureOffset[i] = kPictureOffsets[i];
}

void GSPDA::ChooseFirstPage(IGame* /*game*/)
{
    const ProgressData* progress = ProgressData::GetInstance();
    GameObjectives* running = PlayMission();
    if (running && progress->m_missionActive)
    {
        // In play with a running mission here: its status.
        m_subState = PAGE_STATUS;
        // The status page scrolls through a fixed kStatusRange pixels, starting from the m_scroll
        // of 0 set in OnEnter.
        m_contentHeight = kStatusRange;
        MoveTo(m_listThumb, kListX, kListTop);
        for (HUD::Button* row : m_rowButtons)
            Show(row, false, false);
        Show(m_abandonButton, true, true);
        // Only mission type 1 counts as a tournament, and only a tournament gets the Finish
        // button.
        const bool tournament = running->getMissionType() == 1;
        Show(m_finishButton, tournament, tournament);
        return;
    }
    // A mission accepted but not yet finished opens on its mail; an index the inbox does not hold
    // leaves the list.
    if (progress->m_missionStarted && Mail(progress->m_acceptedMail))
    {
        m_subState = PAGE_MAIL;
        m_selectedMail = progress->m_acceptedMail;
        // Only the list controls are disabled here; the mail's own buttons appear when RenderMails
        // draws past the opening animation.
        for (HUD::Button* button : {m_backButton, m_listThumb, m_listUpButton, m_listDownButton})
            button->m_enabled = false;
        for (HUD::Button* row : m_rowButtons)
            row->m_enabled = false;
    }
}

void GSPDA::OnExit(IGame* game)
{
    ResetAnimation(game, kStatusSprite, 1);
    // Fonts 1 and 2 are released only when a play state exists.
    if (Play())
    {
        game->SetFontNeeded(1, false);
        game->SetFontNeeded(2, false);
    }
    for (int sprite = 90; sprite <= 104; ++sprite)
        game->SetSpriteNeeded(sprite, false);
    game->RefreshFonts();
    game->RefreshSprites();
    if (HUD* hud = CSingletonFast<HUD>::s_instance)
    {
        // Removes every pointer that CreateButtons stored from the HUD.
        for (HUD::Button* button :
             {m_acceptButton, m_closeButton, m_listUpButton, m_listDownButton, m_listThumb, m_pageUpButton,
              m_pageDownButton, m_pageThumb, m_finishButton, m_abandonButton, m_backButton, m_yesButton, m_noButton})
            hud->RemoveButton(button);
        for (HUD::Button* row : m_rowButtons)
            hud->RemoveButton(row);
    }
    SetAutoDetectLandscape(false);
    game->SetSoundNeeded(kScrollSound, false);
    game->RefreshSounds();
    // Unpauses the mission, whatever page the PDA was left from.
    ProgressData::GetInstance()->SetMissionPause(false);
}

// --- Each frame ---------------------------------------------------------------------------------------

void GSPDA::Update(IGame* game, unsigned int dt)
{
    // In play the trip's music goes on; from the world map the menu's.
    if (GSGame* play = Play())
        play->RefreshBGM();
    else
        game->PlayMusic(kMenuMusic, true);

    // m_loadPending is set by AcceptMail outside play. The trip loads on the first frame where the
    // accept sound's status reads non-zero; if the mail index no longer holds a mail, the load is
    // dropped.
    if (m_loadPending && game->GetSoundStatus(kAcceptSound) != 0)
    {
        m_loadPending = false;
        const MissionMail* mail = Mail(m_acceptedMail);
        if (mail)
        {
            // Returns right after SetState so that no button of this state is read in this frame.
            game->SetState(new GSLoad(mail->m_location, mail->m_spot));
            return;
        }
    }

    m_timeInState += dt;
    CSingletonFast<HUD>::s_instance->Update(dt);

    // Each TakeClick clears the click it reads, and the checks run in a fixed order, so one frame
    // can act on several buttons. The returns stop the update after actions that leave the state.
    if (HUD::TakeClick(m_backButton))
    {
        game->PopState();
        return;
    }
    // A row holding a done or missing mail returns false, which ends this frame's update before
    // the other buttons and the scroll bar are handled.
    for (int i = 0; i < kVisibleRows; ++i)
        if (HUD::TakeClick(m_rowButtons[i]))
        {
            if (!OpenRow(game, i))
                return;
        }
    if (HUD::TakeClick(m_listUpButton))
        StepList(game, -1);
    if (HUD::TakeClick(m_listDownButton))
        StepList(game, +1);
    if (HUD::TakeClick(m_pageUpButton))
        StepPage(game, -1);
    if (HUD::TakeClick(m_pageDownButton))
        StepPage(game, +1);
    if (HUD::TakeClick(m_closeButton))
        CloseMail(game);
    // Accept always ends this frame's update, even when AcceptMail returns early.
    if (HUD::TakeClick(m_acceptButton))
    {
        AcceptMail(game);
        return;
    }
    // Finish is checked first; Abandon's click is taken only when Finish has none.
    if (HUD::TakeClick(m_finishButton))
        AskQuestion(false);
    else if (HUD::TakeClick(m_abandonButton))
        AskQuestion(true);
    // Yes applies the answer and leaves the PDA at once.
    if (HUD::TakeClick(m_yesButton))
    {
        FinishOrAbandon();
        game->PopState();
        return;
    }
    if (HUD::TakeClick(m_noButton))
        AnswerNo();
    // Runs last, so a drag overrides any thumb position the arrow steps set in this frame.
    UpdateScrollBar(game, static_cast<int>(dt));
}

bool GSPDA::OpenRow(IGame* game, int row)
{
    // row is 0..kVisibleRows-1, offset by the list's scroll. The index is kept even when no mail
    // opens.
    m_selectedMail = m_firstVisibleMail + row;
    MissionMail* mail = Mail(m_selectedMail);
    if (!mail || mail->m_done)
        return false;
    for (HUD::Button* button : {m_backButton, m_listThumb, m_listUpButton, m_listDownButton})
        button->m_enabled = false;
    for (HUD::Button* rowButton : m_rowButtons)
        rowButton->m_enabled = false;
    // Restores the normal accept frame, which RenderMails may have switched for an earlier mail.
    m_acceptButton->m_frame = FRAME_MEDIUM_BUTTON;
    m_scroll = 0.0f;
    m_subState = PAGE_MAIL;
    // Marks the mail as read; the list then draws its static icon instead of the animation.
    mail->m_opened = 1;
    game->QueueSound(kOpenSound, 0, false, true);
    // The accept, close and page scroll buttons come with the end of the opening animation.
    return true;
}

void GSPDA::CloseMail(IGame* game)
{
    m_subState = PAGE_LIST;
    // Rewinds the opening animation so that the next mail plays it from the start.
    ResetAnimation(game, kMailSprite, 0);
    for (HUD::Button* button : {m_acceptButton, m_closeButton, m_pageUpButton, m_pageDownButton, m_pageThumb})
        Show(button, false, false);
    for (HUD::Button* button : {m_listThumb, m_listUpButton, m_listDownButton})
        Show(button, true, true);
    m_backButton->m_enabled = true;
    for (HUD::Button* row : m_rowButtons)
        row->m_enabled = true;
    // Puts the page thumb back at its top; m_scroll itself is reset only when a mail opens.
    MoveTo(m_pageThumb, kPageX, kPageTop);
    // Clears the tackle notes so the next mail's checks start fresh, since RenderMails only ever
    // sets them.
    m_needImprove = false;
    m_needLure = false;
}

namespace
{
//! The thumb top for a position within a range; the top itself without a range or room to move.
int ThumbTop(int top, float position, int trackLength, int thumbHeight, float range)
{
    if (range <= 0.0f || trackLength <= thumbHeight)
        return top;
    // Maps a position in 0..range linearly onto the thumb's room. For example, position 50 of
    // range 100, with a 120 track and a 40 thumb, gives top + 40.
    return top + static_cast<int>(position * static_cast<float>(trackLength - thumbHeight) / range);
}
} // namespace

void GSPDA::StepList(IGame* game, int direction)
{
    const int trackLength = FrameHeight(game, kMailSprite, FRAME_LIST_TRACK);
    const int thumbHeight = FrameHeight(game, kMailSprite, FRAME_THUMB);
    bool changed = false;
    // On the status page, the list bar scrolls the page by 5 pixels per step; on other pages it
    // moves the list by one mail.
    if (m_subState == PAGE_STATUS)
    {
        if (direction < 0 ? m_scroll > 0.0f : m_scroll < static_cast<float>(m_contentHeight))
        {
            m_scroll += 5.0f * static_cast<float>(direction);
            MoveTo(m_listThumb, kListX,
                   ThumbTop(kListTop, m_scroll, trackLength, thumbHeight, static_cast<float>(m_contentHeight)));
            changed = true;
        }
    }
    else if (direction < 0 ? m_firstVisibleMail > 0 : m_firstVisibleMail + kVisibleRows < MailCount())
    {
        m_firstVisibleMail += direction;
        const int range = MailCount() - kVisibleRows;
        // Example: 10 mails give a range of 6, and with a 160-pixel track and a 40-pixel thumb,
        // first visible mail 3 puts the thumb at kListTop + 60.
        const int top = range > 0 && trackLength > thumbHeight
                            ? kListTop + m_firstVisibleMail * (trackLength - thumbHeight) / range
                            : kListTop;
        MoveTo(m_listThumb, kListX, top);
        changed = true;
    }
    if (changed)
    {
        // Clearing m_stopScrollSound keeps the UpdateScrollBar call later in this frame from
        // stopping the sound that just started.
        game->PlaySound(kScrollSound, false);
        m_stopScrollSound = false;
    }
}

void GSPDA::StepPage(IGame* game, int direction)
{
    // Only steps while there is room left in that direction.
    if (!(direction < 0 ? m_scroll > 0.0f : m_scroll < static_cast<float>(m_contentHeight)))
        return;
    m_scroll += 5.0f * static_cast<float>(direction);
    MoveTo(m_pageThumb, kPageX,
           ThumbTop(kPageTop, m_scroll, FrameHeight(game, kMailSprite, FRAME_PAGE_TRACK),
                    FrameHeight(game, kMailSprite, FRAME_THUMB), static_cast<float>(m_contentHeight)));
    game->PlaySound(kScrollSound, false);
    m_stopScrollSound = false;
}

void GSPDA::AcceptMail(IGame* game)
{
    // The index is kept for the deferred load in Update.
    m_acceptedMail = m_selectedMail;
    const MissionMail* mail = Mail(m_acceptedMail);
    if (!mail)
        return;
    ResetAnimation(game, kMailSprite, 0);
    GSGame* play = Play();
    // The progress takes the mission on: the resumed one keeps its live well and competitors.
    if (!ProgressData::GetInstance()->AcceptMission(m_acceptedMail, play != nullptr))
        return;
    if (!play)
    {
        // From the world map the accept sound plays out before the trip loads.
        m_loadPending = true;
        return;
    }
    // On the same location and spot there is no reload: the state returns to play with the
    // new-mission flag set.
    if (play->m_location == mail->m_location && play->m_spot == mail->m_spot)
    {
        // The clock started on this spot; fishing goes on, and the deck shows the new mission.
        ProgressData::GetInstance()->m_missionJustAccepted = 1;
        game->PopState();
        return;
    }
    // On another spot, the load replaces the state.
    game->SetState(new GSLoad(mail->m_location, mail->m_spot));
}

void GSPDA::AskQuestion(bool abandon)
{
    // The status controls stay visible but disabled under the question.
    m_subState = PAGE_CONFIRM;
    m_confirmAbandon = abandon;
    Show(m_yesButton, true, true);
    Show(m_noButton, true, true);
    for (HUD::Button* button :
         {m_backButton, m_finishButton, m_abandonButton, m_listUpButton, m_listDownButton, m_listThumb})
        button->m_enabled = false;
}

void GSPDA::AnswerNo()
{
    m_subState = PAGE_STATUS;
    Show(m_yesButton, false, false);
    Show(m_noButton, false, false);
    for (HUD::Button* button : {m_backButton, m_listUpButton, m_listDownButton, m_listThumb, m_abandonButton})
        button->m_enabled = true;
    const GameObjectives* running = PlayMission();
    // Finish is enabled again only for a tournament, matching the choice made in ChooseFirstPage.
    m_finishButton->m_enabled = running && running->getMissionType() == 1;
}

void GSPDA::FinishOrAbandon()
{
    ProgressData* progress = ProgressData::GetInstance();
    // m_confirmAbandon was set by the AskQuestion call that opened this question.
    if (m_confirmAbandon)
        progress->AbandonMission();
    else
        progress->EndMissionNow();
}

void GSPDA::UpdateScrollBar(IGame* game, int /*dt*/)
{
    HUD::Button* thumb = nullptr;
    const irr::core::rect<int>* track = nullptr;
    int top = 0;
    int x = 0;
    int trackLength = 0;
    float range = 0.0f;
    // Picks the thumb, track and range of the current page's bar; the confirm page has no bar.
    switch (m_subState)
    {
    case PAGE_MAIL:
        // A mail whose content height is 0 has no page bar to drive.
        if (m_contentHeight <= 0)
            return;
        thumb = m_pageThumb;
        track = &m_pageTrack;
        top = kPageTop;
        x = kPageX;
        trackLength = FrameHeight(game, kMailSprite, FRAME_PAGE_TRACK);
        range = static_cast<float>(m_contentHeight);
        break;
    case PAGE_STATUS:
    case PAGE_LIST:
        // A list shorter than the rows has nothing to scroll. With exactly kVisibleRows mails the
        // range is 0, so any drag maps to 0.
        if (m_subState == PAGE_LIST && MailCount() < kVisibleRows)
            return;
        thumb = m_listThumb;
        track = &m_listTrack;
        top = kListTop;
        x = kListX;
        trackLength = FrameHeight(game, kMailSprite, FRAME_LIST_TRACK);
        range = static_cast<float>(m_subState == PAGE_LIST ? MailCount() - kVisibleRows : m_contentHeight);
        break;
    default:
        return;
    }
    const int thumbHeight = FrameHeight(game, kMailSprite, FRAME_THUMB);

    // Only touch id 0 drags. A touch anywhere inside the track rect, edges included, counts.
    const CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0);
    const bool inside = touch && touch->m_pos.X >= track->UpperLeftCorner.X &&
                        touch->m_pos.X <= track->LowerRightCorner.X && touch->m_pos.Y >= track->UpperLeftCorner.Y &&
                        touch->m_pos.Y <= track->LowerRightCorner.Y;
    if (inside)
    {
        // The thumb's top jumps to the touch's y and is clamped below.
        MoveTo(thumb, x, touch->m_pos.Y);
        // The scroll sound loops while the thumb moves.
        if (thumb->m_rect.UpperLeftCorner.Y == m_lastThumbY)
            game->StopSound(kScrollSound);
        else
            game->PlaySound(kScrollSound, true);
        m_lastThumbY = thumb->m_rect.UpperLeftCorner.Y;
    }
    else if (m_stopScrollSound)
    {
        game->StopSound(kScrollSound);
    }
    // Re-armed every frame, so an arrow step's sound is stopped in the next frame unless a drag
    // keeps it going.
    m_stopScrollSound = true;

    const int room = trackLength - thumbHeight;
    const int thumbTop = thumb->m_rect.UpperLeftCorner.Y;
    // Clamps the thumb into [top, top + room]; with no room it stays at top.
    MoveTo(thumb, x, room > 0 ? std::max(top, std::min(thumbTop, top + room)) : top);
    // Only a touch sets the scroll here; arrow steps have already set it themselves.
    if (!inside)
        return;
    // Maps the thumb's offset back onto the range. For example, range 6 over 120 pixels of room,
    // with the thumb 60 down, gives 3. Adding 0.1 before the floor lets a value such as 2.95 count
    // as 3.
    const int value =
        room > 0
            ? static_cast<int>(std::floor(
                  range / static_cast<float>(room) * static_cast<float>(thumb->m_rect.UpperLeftCorner.Y - top) + 0.1f))
            : 0;
    if (m_subState == PAGE_LIST)
        m_firstVisibleMail = value;
    else
        m_scroll = static_cast<float>(value);
}

// --- The objective text --------------------------------------------------------------------------------

irr::core::stringw GSPDA::GetObjectiveText(MissionMail* mail)
{
    // A null mail gives an empty string.
    if (!mail)
        return irr::core::stringw();
    // RenderMails builds the page text before it runs the lure and tackle checks, so the notes
    // used here are those set in earlier frames.
    return MissionObjectiveText::Build(*mail, {m_needImprove, m_needLure, m_rewardKind, m_rewardItem});
}

irr::core::stringw GSPDA::GetAtLeast(float value)
{
    // Forwards to MissionObjectiveText with the value unchanged.
    return MissionObjectiveText::AtLeast(value);
}

irr::core::stringw GSPDA::GetAtTheMost(float value)
{
    return MissionObjectiveText::AtTheMost(value);
}

irr::core::stringw GSPDA::GetBetween(float low, float high)
{
    return MissionObjectiveText::Between(low, high);
}
