/*
 * Runs the angler's deck state. OnEnter requests the button sprite and label font, sends the
 * camera to deck mode, builds the four menu buttons, the back button and the hidden yes/no pair,
 * hides the play screen's pause button and widgets, and pauses the mission. Update shows the group
 * once the camera has arrived. It then takes clicks in a fixed order: tackle screen, leave
 * confirmation, fishing guide, live well, closing the deck, leaving the spot, or declining.
 * Finally it opens the PDA on a released touch over the panel. Suspend and resume hide and re-show
 * the group around pushed screens, and OnExit releases every button and restores the play HUD.
 */
#include "Actors/PSDeck.h"

#include "Actors/CPlayer.h"
#include "Actors/PSLivewell.h"
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSLoadMenu.h"
#include "GameStates/TripExit.h"
#include "HUD/HUDSupport.h"
#include "Menus/GSFishingGuide.h" // the fishing guide's singleton the deck pushes
#include "Menus/GSPDA.h" // the PDA the deck pushes
#include "Menus/GSTackle.h" // the tackle screen the deck pushes
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "TouchScreen/CTouch.h"
#include "Packs/GameFonts.h"

namespace
{
const int kButtonsSprite = 84;
const int kLabelFont = GameFonts::kLightBodyFont;
const int kMenuFont = 5;
// Frames of the buttons sprite: the menu buttons and the confirmation's buttons.
const int kMenuFrame = 11;
const int kMenuHeldFrame = 12;
const int kConfirmFrame = 0;
const int kConfirmHeldFrame = 1;
// Sounds: closing the deck, the no and yes buttons, opening the PDA.
const unsigned int kDeckCloseSound = 17;
const int kBackSound = 35;
const int kConfirmSound = 37;
const unsigned int kPdaOpenSound = 44;
const int STR_YES = 39;
const int STR_NO = 40;
const int STR_CONFIRM_LEAVE = 697;

// Either singleton may be null; the helpers below test the game before using it.
AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

void SetAutoRotation(bool on)
{
    if (Device::s_instance)
        Device::s_instance->SetAutoDetectLandscapeOrientation(on);
}

void QueueSound(unsigned int id)
{
    if (AnglecrestGame* game = Game())
        game->QueueSound(id, 0, false, true);
}

// Without a game, the state is deleted here, so the state passed in belongs to this call either
// way.
void PushState(IState<IGame>* state)
{
    if (AnglecrestGame* game = Game())
        game->PushState(state);
    else
        delete state;
}
} // namespace

// m_iconOffsetY{} zeroes all four offsets until OnEnter sets them.
PSDeck::PSDeck()
    : IState<CPlayer>("PSDeck"), m_confirmState(0), m_iconOffsetY{}, m_tackleButton(nullptr),
      m_livewellButton(nullptr), m_guideButton(nullptr), m_leaveButton(nullptr), m_backButton(nullptr),
      m_yesButton(nullptr), m_noButton(nullptr), m_confirmStringId(-1), m_pdaPanelRect(0, 0, 0, 0)
{
}

bool PSDeck::IsCameraArrived()
{
    return CCameraControl::GetInstance()->IsDeckReached();
}

void PSDeck::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    // Landscape auto-rotation stays on only while the deck is in use; CloseDeck and LeaveSpot
    // switch it off again.
    SetAutoRotation(true);
    // The mission stays paused while the deck is open, and OnExit resumes it.
    ProgressData::GetInstance()->SetMissionPause(true);
    AnglecrestGame* game = Game();
    if (game)
    {
        game->SetSpriteNeeded(kButtonsSprite, true);
        game->RefreshSprites();
        game->SetFontNeeded(kLabelFont, true);
        game->RefreshFonts();
    }
    CCameraControl* camera = CCameraControl::GetInstance();
    if (camera->m_mode != CAM_DECK)
        camera->SetControl(CAM_DECK);
    // The touch rect covers the place where RenderMission draws the PDA panel's frame, at 97, 273.
    m_pdaPanelRect = irr::core::rect<int>(97, 273, 297, 308);

    if (HUD* hud = HUD::s_instance)
    {
        ASprite* buttons = game ? game->GetLoadedSprite(kButtonsSprite) : nullptr;
        CFont* font = game ? game->GetFont(kMenuFont) : nullptr;
        int w = 0, h = 0, w0 = 0, h0 = 0, w1 = 0, h1 = 0;
        HUDSupport::FrameSize(buttons, kMenuFrame, w, h);
        HUDSupport::FrameSize(buttons, kConfirmFrame, w0, h0);
        HUDSupport::FrameSize(buttons, kConfirmHeldFrame, w1, h1);
        HUD::Button** menu[] = {&m_tackleButton, &m_livewellButton, &m_guideButton, &m_leaveButton};
        // The menu buttons stack down from y 50 with their right edge at x 470. With a frame
        // height of 40, their tops fall at 50, 90, 130 and 170.
        for (int i = 0; i < 4; ++i)
            *menu[i] = hud->AddMenuButton(irr::core::position2di(470 - w, 50 + i * h), buttons, kMenuFrame,
                                          kMenuHeldFrame, false, -1, nullptr, 0, 0);
        // Yes and no share a column centred on x 240. Yes starts at kAnswerTop (160), and no
        // starts one idle frame height plus 5 pixels lower.
        const int left = 240 - w0 / 2;
        m_yesButton = hud->AddButton(irr::core::rect<int>(left, kAnswerTop, left + w0, kAnswerTop + h1), buttons,
                                     kConfirmFrame, kConfirmHeldFrame, kConfirmSound, STR_YES, font, 0, 0, 255, 0, 0);
        m_noButton = hud->AddButton(irr::core::rect<int>(left, kAnswerTop + h0 + 5, left + w0, kAnswerTop + h0 + 5 + h1),
                                    buttons,
                                    kConfirmFrame, kConfirmHeldFrame, kBackSound, STR_NO, font, 0, 0, 255, 0, 0);
        // The confirmation pair stays hidden until the leave button opens it.
        ShowConfirmation(false);
        m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
    }
    // The group appears once the camera has arrived.
    ShowGroup(false);

    GSGame* play = Play();
    if (play)
    {
        // The play screen's pause button and widgets stay hidden while the deck is up; OnExit
        // shows them again.
        HUD::SetShown(play->m_pauseButton, false);
        play->m_showHudWidgets = false;
    }
    m_confirmState = 0;
    m_confirmStringId = -1;
    // Icon offsets in button order (tackle, live well, guide, leave), which RenderMenuButtons adds
    // to each button's top.
    const int offsets[4] = {9, 14, 5, 4};
    for (int i = 0; i < 4; ++i)
        m_iconOffsetY[i] = offsets[i];
}

void PSDeck::OnExit(CPlayer*)
{
    // Releases all seven buttons this state created, the confirmation pair and back button
    // included.
    for (HUD::Button** button : {&m_tackleButton, &m_livewellButton, &m_guideButton, &m_leaveButton, &m_yesButton,
                                 &m_noButton, &m_backButton})
        HUD::Release(*button);
    if (GSGame* play = Play())
    {
        HUD::SetShown(play->m_pauseButton, true);
        play->m_showHudWidgets = true;
    }
    ProgressData::GetInstance()->SetMissionPause(false);
    if (AnglecrestGame* game = Game())
    {
        game->SetFontNeeded(kLabelFont, false);
        game->RefreshFonts();
    }
}

void PSDeck::OnSuspend(CPlayer*, unsigned int)
{
    // The group is hidden while a pushed screen covers the deck.
    ShowGroup(false);
}

void PSDeck::OnResume(CPlayer*, unsigned int)
{
    // Coming back from a pushed screen, the group shows again, the game is unpaused and the idle
    // timer is set off.
    ShowGroup(true);
    if (AnglecrestGame* game = Game())
        game->m_paused = false;
    if (Device::s_instance)
        Device::s_instance->SetIdleTimer(false);
    ProgressData* progress = ProgressData::GetInstance();
    progress->SetMissionPause(true);
    // A mission just accepted at this spot in the PDA: back to fishing, once.
    if (progress->m_missionJustAccepted)
    {
        progress->m_missionJustAccepted = 0;
        CloseDeck();
    }
}

void PSDeck::Update(CPlayer* player, unsigned int dt)
{
    IState<CPlayer>::Update(player, dt);
    if (GSGame* play = Play())
        play->RefreshBGM();
    // The group shows on the first frame in which the camera has arrived while the tackle button
    // is still hidden, which also brings it back after the tackle screen hid it.
    if (IsCameraArrived() && m_tackleButton && !m_tackleButton->m_visible)
        ShowGroup(true);

    ProgressData* progress = ProgressData::GetInstance();
    // Each handled button returns at once, so only one of these acts per frame. No is the
    // exception: after it, the frame goes on to the PDA test and the boat movement.
    if (HUD::TakeClick(m_tackleButton))
    {
        progress->SetMissionPause(true);
        PushState(new GSTackle());
        ShowGroup(false);
        return;
    }
    // Opening the confirmation locks the group, so its buttons stay drawn but cannot be touched
    // until No unlocks them.
    if (HUD::TakeClick(m_leaveButton))
    {
        progress->SetMissionPause(true);
        m_confirmStringId = STR_CONFIRM_LEAVE;
        m_confirmState = 1;
        ShowConfirmation(true);
        LockGroup(true);
        return;
    }
    // The guide is refused while the confirmation is open; the frame goes on.
    if (HUD::TakeClick(m_guideButton) && m_confirmState == 0)
    {
        progress->SetMissionPause(true);
        // The guide is pushed as its singleton instance rather than as a new state.
        PushState(CSingleton<GSFishingGuide>::GetInstance());
        ShowGroup(false);
        return;
    }
    if (HUD::TakeClick(m_livewellButton))
    {
        progress->SetMissionPause(true);
        // Setting the angler's state deletes this one: nothing of it is used after that.
        player->SetState(new PSLivewell());
        return;
    }
    if (HUD::TakeClick(m_backButton))
    {
        QueueSound(kDeckCloseSound);
        CloseDeck();
        return;
    }
    if (HUD::TakeClick(m_yesButton))
    {
        LeaveSpot();
        return;
    }
    if (HUD::TakeClick(m_noButton))
    {
        ShowConfirmation(false);
        LockGroup(false);
        m_confirmState = 0;
    }
    // The PDA panel answers only while a mission is active, and only on a frame in which touch 0
    // is released inside m_pdaPanelRect.
    if (progress->m_missionActive)
    {
        const CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0);
        if (touch && touch->m_released && m_pdaPanelRect.isPointInside(touch->m_pos))
        {
            QueueSound(kPdaOpenSound);
            PushState(new GSPDA());
            return;
        }
    }
    // The boat keeps moving under the deck view on frames in which no screen was opened.
    player->UpdateBoatMovement();
}

void PSDeck::ShowGroup(bool show)
{
    for (HUD::Button* button : {m_tackleButton, m_livewellButton, m_guideButton, m_leaveButton, m_backButton})
        HUD::SetShown(button, show);
}

void PSDeck::LockGroup(bool lock)
{
    // Null buttons are skipped here, while ShowGroup hands them to HUD::SetShown as they are.
    for (HUD::Button* button : {m_tackleButton, m_livewellButton, m_guideButton, m_leaveButton, m_backButton})
        if (button)
            button->m_enabled = !lock;
}

void PSDeck::ShowConfirmation(bool show)
{
    HUD::SetShown(m_yesButton, show);
    HUD::SetShown(m_noButton, show);
}

void PSDeck::CloseDeck()
{
    CCameraControl* camera = CCameraControl::GetInstance();
    // The camera's return is started by flagging it and resetting its mode time; this state stays
    // current until the camera control switches back.
    camera->m_returning = true;
    camera->m_modeTime = 0;
    SetAutoRotation(false);
    ShowGroup(false);
}

void PSDeck::LeaveSpot()
{
    // The leave button is disabled first, so it can no longer be taken while the trip is saved and
    // abandoned.
    if (m_leaveButton)
        m_leaveButton->m_enabled = false;
    TripExit::SaveAndAbandon(Play(), true);
    SetAutoRotation(false);
    ShowGroup(false);
    ShowConfirmation(false);
    // Replacing the game's stack ends play, which deletes the angler and this state with it.
    if (AnglecrestGame* game = Game())
        game->SetState(new GSLoadMenu(GS_WORLD_MAP));
}
