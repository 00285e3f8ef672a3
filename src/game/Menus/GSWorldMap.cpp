/*
 * Runs the world map: five location buttons over an animated water layer, a menu column pushing
 * the PDA, guide, tackle shop and diary, and a go button. A location is chosen by a tap and
 * entered by a second tap or by go; after kGoDelayMs a fade runs and GSLocationMap is pushed for
 * the selected location. A yes/no question blocks browsing while a mission is started or the
 * tutorial is neither done nor running. The shared fade state lives in MenuServices and the
 * progress in ProgressData. OnEnter must make the browsing buttons before the answer buttons,
 * since both consult IsQuestionUp to disable or show them.
 */
#include "Menus/GSWorldMap.h"

#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "Menus/GSFishingDiary.h"
#include "Menus/GSFishingGuide.h"
#include "Menus/GSLocationMap.h"
#include "Menus/GSPDA.h"
#include "Menus/GSTackle.h"
#include "Menus/LocationMenu.h"
#include "Menus/MenuServices.h"
#include "Tutorial/TutorialMenuTip.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "Rendering/TextureAnimation.h"
#include "Rendering/VertexPatch.h"

#include <algorithm>

namespace
{
const int kButtonSprite = 84;
const int kInterfaceSprite = 110;
const int kMenuFrame = 11;
const int kLocationFrame = 15;
const int kGoFrame = 23;
const int kLockedFrame = 27;
const int kSelectedFrame = 25;
const int kSelectedLockedFrame = 31;
const int kAnswerFont = 5;
const unsigned int kLocationSound = 31;
const unsigned int kLockedSound = 38;
const unsigned int kVoiceSound = 100;
const unsigned int kMapMusic = 16;
const int kVoicePlayed = -1;
const int kPositions[GSWorldMap::kLocations][2] = {{167, 75}, {236, 107}, {245, 245}, {69, 220}, {272, 176}};
// Resources the screen marks needed on entry.
const int kFonts[] = {5, 2, 3, 0};
const int kSprites[] = {138, 110, 84, 109};

irr::scene::ICameraSceneNode* ActiveCamera()
{
    return CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
}

void SetCameraUp(const irr::core::vector3df& up)
{
    if (irr::scene::ICameraSceneNode* camera = ActiveCamera())
        camera->setUpVector(up);
}

AnglecrestGame* Game(IGame* game)
{
    return static_cast<AnglecrestGame*>(game);
}

bool InPlay()
{
    return CSingletonFast<GSGame>::s_instance != nullptr;
}

void SetShownAndActive(HUD::Button* button, bool on)
{
    button->m_visible = on;
    button->m_enabled = on;
}
} // namespace

GSWorldMap::GSWorldMap()
    : GameState("GSWorldMap"), m_savedCameraPosition(0, 0, 0), m_savedCameraTarget(0, 0, 0), m_iconOffset(0),
      m_yesButton(nullptr), m_noButton(nullptr), m_menuButtons{}, m_backButton(nullptr), m_goButton(nullptr),
      m_panelAlpha(255), m_panelFadingIn(false), m_panelFadingOut(false), m_locationPositions{}, m_shownLocation(0),
      m_selectedLocation(0), m_tapCount(0), m_fadingOut(false), m_goTime(0), m_goConfirmed(false), m_goPending(false),
      m_voiceTimer(0), m_tutorialRunning(false), m_tips{}, m_tipStep(0)
{
    // The screen positions are copied per instance so the location buttons can be built from
    // m_locationPositions.
    for (int i = 0; i < kLocations; ++i)
    {
        m_locationPositions[i][0] = kPositions[i][0];
        m_locationPositions[i][1] = kPositions[i][1];
    }
}

bool GSWorldMap::IsFullyLocked(int location)
{
    const ProgressData* progress = ProgressData::GetInstance();
    // A location counts as fully locked only when every one of its spots is locked. A single open
    // spot makes it enterable.
    for (int spot = 0; spot < SPOTS_PER_LOCATION; ++spot)
        if (!progress->IsZoneLocked(location, spot))
            return false;
    return true;
}

bool GSWorldMap::IsQuestionUp() const
{
    const ProgressData* progress = ProgressData::GetInstance();
    // The question is up while a mission is started, or before the tutorial is completed when the
    // tutorial is not already running.
    return progress->m_missionStarted || (!progress->IsTutorialComplete() && !m_tutorialRunning);
}

LocationMenu* GSWorldMap::Layer()
{
    // The map's layer is the location-menu entry at index kLocations, which may be null.
    return MenuServices::m_locationMenu[kLocations];
}

void GSWorldMap::ShowWaterFrame()
{
    LocationMenu* layer = Layer();
    if (layer && layer->m_waterAnimation)
        layer->SetWaterMapNodeTexture(layer->m_waterAnimation->GetCurrentFrame());
}

void GSWorldMap::PlaceCamera()
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (!scene)
        return;
    irr::scene::ICameraSceneNode* camera = scene->getActiveCamera();
    // A camera is created if the scene has none. It is then placed 440 units up, looking at the
    // map with -Z as up.
    if (!camera)
        camera = scene->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 100), -1);
    camera->setUpVector(irr::core::vector3df(0, 0, -1));
    camera->setTarget(irr::core::vector3df(0, 1, 0));
    camera->setPosition(irr::core::vector3df(0, 440, 0));
    camera->setFOV(irr::core::PI / 4.0f);
}

void GSWorldMap::RestorePlayCamera()
{
    // The camera saved on entry is restored only in play, the only case in which OnEnter saved it.
    if (!InPlay())
        return;
    if (irr::scene::ICameraSceneNode* camera = ActiveCamera())
    {
        camera->setPosition(m_savedCameraPosition);
        camera->setTarget(m_savedCameraTarget);
    }
}

void GSWorldMap::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    ProgressData* progress = ProgressData::GetInstance();
    if (GSGame::m_cheatEnable)
        progress->UnlockAll();
    // In play, the play scene is hidden and its camera saved before PlaceCamera moves it, so
    // OnExit and OnSuspend can put it back.
    if (InPlay())
    {
        MenuServices::ShowPlayScene(false);
        if (irr::scene::ICameraSceneNode* camera = ActiveCamera())
        {
            m_savedCameraPosition = camera->getPosition();
            m_savedCameraTarget = camera->getTarget();
        }
    }
    MenuServices::m_renderReflection = false;
    m_fadingOut = false;

    for (int font : kFonts)
        game->SetFontNeeded(font, true);
    game->RefreshFonts();
    game->GetFont(3)->SetCharSpacing(-2);
    game->GetFont(3)->SetLineSpacing(-1);
    for (int sprite : kSprites)
        game->SetSpriteNeeded(sprite, true);
    game->RefreshSprites();
    game->SetSoundNeeded(kLocationSound, true);
    game->RefreshSounds();

    // A mission that ended while the player was away is over.
    const int accepted = progress->m_acceptedMail;
    // The accepted mail index is bounds-checked before use. A started mission whose mail is done
    // is cleared here, so the question box does not come up for it.
    if (progress->m_missionStarted && accepted >= 0 && static_cast<size_t>(accepted) < progress->m_mails.size() &&
        progress->m_mails[static_cast<size_t>(accepted)]->m_done)
        progress->m_missionStarted = 0;

    MakeButtons(game);
    PlaceCamera();
    if (LocationMenu* layer = Layer())
    {
        layer->SetWaterMapNodeVisible(true);
        if (layer->m_waterAnimation)
        {
            layer->m_waterAnimation->Start(0);
            layer->m_waterAnimation->Update(now);
        }
        ShowWaterFrame();
    }
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(30.0f, false);
    GSGame::m_underWater = false;

    m_panelAlpha = 255;
    m_panelFadingIn = false;
    m_panelFadingOut = false;
    // The map opens on the location shown when it was last left, which OnExit stores.
    m_shownLocation = m_selectedLocation = progress->m_lastWorldMapLocation;
    LocationButton(m_selectedLocation)->m_frame =
        IsFullyLocked(m_selectedLocation) ? kSelectedLockedFrame : kSelectedFrame;
    // 1 makes a single click on the already selected location count as its second tap and start
    // going.
    m_tapCount = 1;
    MenuServices::m_renderReflection = false;

    MakeAnswerButtons(game);
    m_iconOffset = 9;
    m_voiceTimer = 0;
    m_goTime = 0;
    m_goConfirmed = false;
    m_goPending = false;
}

void GSWorldMap::MakeButtons(IGame* game)
{
    HUD* hud = HUD::s_instance;
    ASprite* buttons = Game(game)->GetLoadedSprite(kButtonSprite);
    ASprite* interface = Game(game)->GetLoadedSprite(kInterfaceSprite);
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(buttons, kMenuFrame, width, height);
    for (int k = 0; k < kMenuButtons; ++k)
        m_menuButtons[k] = hud->AddMenuButton(irr::core::position2di(470 - width, 35 + k * height), buttons, kMenuFrame,
                                              kMenuFrame + 1, false, -1, nullptr, 0, 0);
    m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
    // The go button stands under the menu column, never over the PDA button's label.
    int goWidth = 0;
    int goHeight = 0;
    HUDSupport::FrameSize(interface, kGoFrame, goWidth, goHeight);
    // The go button is centred under the menu column, 2 pixels below it, but no higher than 270
    // and no lower than its bottom at 318. A column ending at 195 with a 40-high button gives
    // min(197, 278) = 197, raised to 270.
    const int columnBottom = 35 + kMenuButtons * height;
    m_goButton = hud->AddGoButton(irr::core::position2di(470 - width + (width - goWidth) / 2,
                                                         std::max(270, std::min(columnBottom + 2, 318 - goHeight))));

    HUDSupport::FrameSize(interface, kLocationFrame + 1, width, height);
    for (int i = 0; i < kLocations; ++i)
    {
        const int x = m_locationPositions[i][0];
        const int y = m_locationPositions[i][1];
        const bool locked = IsFullyLocked(i);
        const int frame = locked ? kLockedFrame : kLocationFrame;
        // The location buttons are stored after the kMenuButtons menu buttons in the same array.
        // Locked ones use the locked frame and sound.
        m_menuButtons[kMenuButtons + i] =
            hud->AddButton(irr::core::rect<int>(x, y, x + width, y + height), interface, frame, frame + 1,
                           static_cast<int>(locked ? kLockedSound : kLocationSound), -1, nullptr, 0, 0, 255, 0, 0);
    }
    // The menu, back and go buttons must exist before this, since SetBrowsingActive disables them
    // all.
    if (IsQuestionUp())
        SetBrowsingActive(false);
}

void GSWorldMap::MakeAnswerButtons(IGame* game)
{
    ASprite* buttons = Game(game)->GetLoadedSprite(kButtonSprite);
    CFont* font = LoadingScreen::LoadedFont(game, kAnswerFont);
    int width = 0;
    int height = 0;
    int pressedHeight = 0;
    HUDSupport::FrameSize(buttons, 0, width, height);
    HUDSupport::FrameSize(buttons, 1, width, pressedHeight);
    HUDSupport::FrameSize(buttons, 0, width, height);
    const int c = 240 - width / 2;
    HUD* hud = HUD::s_instance;
    m_yesButton = hud->AddButton(irr::core::rect<int>(c, kAnswerTop, c + width, kAnswerTop + pressedHeight), buttons, 0, 1,
                                 HUD::kConfirmSound, 39, font, 0, 0, 255, 0, 0);
    // The no button goes 5 pixels below the yes button's unpressed height. Both rects use the
    // pressed frame's height.
    const int top = kAnswerTop + 5 + height;
    m_noButton = hud->AddButton(irr::core::rect<int>(c, top, c + width, top + pressedHeight), buttons, 0, 1, 36, 40,
                                font, 0, 0, 255, 0, 0);
    SetAnswersShown(IsQuestionUp());
}

void GSWorldMap::SetBrowsingActive(bool active)
{
    for (HUD::Button* button : m_menuButtons)
        button->m_enabled = active;
    m_backButton->m_enabled = active;
    m_goButton->m_enabled = active;
}

void GSWorldMap::SetAnswersShown(bool shown)
{
    SetShownAndActive(m_yesButton, shown);
    SetShownAndActive(m_noButton, shown);
}

void GSWorldMap::SetSelectedFrames(int location)
{
    const int frame = IsFullyLocked(location) ? kSelectedLockedFrame : kSelectedFrame;
    LocationButton(location)->m_frame = frame;
    LocationButton(location)->m_pressedFrame = frame + 1;
}

void GSWorldMap::SetPlainFrames(int location)
{
    const int frame = IsFullyLocked(location) ? kLockedFrame : kLocationFrame;
    LocationButton(location)->m_frame = frame;
    LocationButton(location)->m_pressedFrame = frame + 1;
}

void GSWorldMap::Update(IGame* game, unsigned int elapsedMs)
{
    GameState::Update(game, elapsedMs);
    // The fade timer moves at half the elapsed milliseconds.
    const int halfDt = static_cast<int>(elapsedMs / 2);
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(static_cast<float>(elapsedMs), false);
    game->PlayMusic(kMapMusic, true);

    if (m_fadingOut)
    {
        MenuServices::m_fadeTimer += halfDt;
        if (MenuServices::m_fadeTimer > 254 && m_goConfirmed)
        {
            MenuServices::m_isFading = true;
            game->PushState(new GSLocationMap(m_selectedLocation));
            return;
        }
    }
    if (m_goPending && GetCurrentTimeMiliseconds() - m_goTime > kGoDelayMs)
    {
        m_goPending = false;
        m_goConfirmed = true;
        MenuServices::m_isFading = true;
        m_fadingOut = true;
    }
    if (MenuServices::m_isFading)
    {
        MenuServices::m_fadeTimer -= halfDt;
        if (MenuServices::m_fadeTimer <= 0)
        {
            MenuServices::m_isFading = false;
            MenuServices::m_fadeTimer = 0;
        }
        return;
    }

    if (LocationMenu* layer = Layer())
    {
        if (layer->m_waterAnimation)
            layer->m_waterAnimation->Update(elapsedMs);
        ShowWaterFrame();
        layer->SetUV(0.0f, 0.005f);
    }

    // While the tutorial runs, the rest of the update waits until m_tipStep passes the last tip.
    if (m_tutorialRunning)
    {
        UpdateTutorial(game);
        if (m_tipStep <= kTips - 1)
            return;
    }

    // The voice plays once after kVoiceDelayMs of updates without a mission. Setting the timer to
    // -1 stops the count for good.
    if (!ProgressData::GetInstance()->m_missionStarted && m_voiceTimer >= 0)
    {
        m_voiceTimer += static_cast<int>(elapsedMs);
        if (m_voiceTimer > kVoiceDelayMs)
        {
            game->QueueSound(kVoiceSound, 0, false, true);
            m_voiceTimer = kVoicePlayed;
        }
    }

    if (MenuServices::m_reflectionPatch)
        MenuServices::m_reflectionPatch->Update(elapsedMs);
    MenuServices::UpdateWaterpatch(elapsedMs);

    HandleButtons(game, elapsedMs);
}

bool GSWorldMap::HandleButtons(IGame* game, unsigned int elapsedMs)
{
    // The checks run in order, and each push or pop returns at once, so at most one of them acts
    // per update.
    if (HUD::TakeClick(m_menuButtons[MENU_PDA]))
    {
        game->PushState(new GSPDA());
        return true;
    }
    if (HUD::TakeClick(m_menuButtons[MENU_GUIDE]))
    {
        game->PushState(CSingleton<GSFishingGuide>::GetInstance());
        return true;
    }
    if (HUD::TakeClick(m_menuButtons[MENU_TACKLE]))
    {
        game->PushState(new GSTackle());
        return true;
    }
    if (HUD::TakeClick(m_menuButtons[MENU_DIARY]))
    {
        game->PushState(CSingleton<GSFishingDiary>::GetInstance());
        return true;
    }
    // A click on go over a fully locked location is consumed and does nothing.
    if (HUD::TakeClick(m_goButton) && !IsFullyLocked(m_selectedLocation))
    {
        StartGoing();
        return true;
    }
    if (HUD::TakeClick(m_backButton))
    {
        // Deletes this state.
        game->PopState();
        return true;
    }

    UpdateButtonsLogic(game);
    ProgressData* progress = ProgressData::GetInstance();
    // Yes starts the tutorial when it is pending, or opens the PDA for a started mission. No
    // empties the livewell, then either cancels the mission or marks the tutorial complete.
    if (HUD::TakeClick(m_yesButton))
    {
        SetBrowsingActive(true);
        SetAnswersShown(false);
        if (!progress->IsTutorialComplete() && !m_tutorialRunning)
            BeginTutorial();
        else if (progress->m_missionStarted)
            game->PushState(new GSPDA());
    }
    else if (HUD::TakeClick(m_noButton))
    {
        Livewell::GetInstance()->Reset(false);
        if (progress->IsTutorialComplete() || m_tutorialRunning)
            progress->m_missionStarted = 0;
        else
            progress->SetTutorialComplete(true);
        SetAnswersShown(false);
        SetBrowsingActive(true);
    }
    else
    {
        // The HUD updates only when neither answer was taken this update.
        HUD::s_instance->Update(elapsedMs);
    }
    return false;
}

void GSWorldMap::StartGoing()
{
    SetBrowsingActive(false);
    m_goTime = GetCurrentTimeMiliseconds();
    // Update turns this into the fade and push once kGoDelayMs has passed. OnResume cancels a go
    // that is still pending.
    m_goPending = true;
}

void GSWorldMap::Select(int location)
{
    SetPlainFrames(m_selectedLocation);
    m_tapCount = 0;
    m_selectedLocation = location;
    m_panelFadingOut = true;
    m_panelFadingIn = false;
    // Selecting a fully locked location stops a fade-out that has already begun.
    if (m_fadingOut && IsFullyLocked(location))
        m_fadingOut = false;
}

void GSWorldMap::UpdateButtonsLogic(IGame*)
{
    if (m_tutorialRunning)
    {
        for (int i = 0; i < kLocations; ++i)
            SetShownAndActive(LocationButton(i), false);
        HUD::Button* target = LocationButton(kTutorialLocation);
        target->m_enabled = true;
        // While the tutorial runs, only the tutorial location responds. It blinks with (ms / 250)
        // % 2: at 1300 ms, 5 is odd and the button is visible; at 1500 ms, 6 is even and it is
        // hidden.
        target->m_visible = (GetCurrentTimeMiliseconds() / 250) % 2 == 1;
    }
    for (int i = 0; i < kLocations; ++i)
    {
        HUD::Button* button = LocationButton(i);
        // A tap whose press and release reached the buttons in one frame (a quick click, a
        // touchpad's tap) shows only its release: on another location it selects that location as
        // its press would have, and is its first tap.
        const bool quickTap = button->m_clicked && i != m_selectedLocation;
        if (button->m_pressed || quickTap)
        {
            button->m_pressed = false;
            if (i != m_selectedLocation)
            {
                Select(i);
                // A press on another location selects it and ends the update. Its release on a
                // later update then counts as the first tap.
                if (!quickTap)
                    return;
            }
        }
        if (button->m_clicked)
        {
            button->m_clicked = false;
            ++m_tapCount;
            SetSelectedFrames(i);
            // The first tap returns. The second resets the count and starts going unless the
            // location is fully locked.
            if (m_tapCount <= 1)
                return;
            m_tapCount = 0;
            if (!IsFullyLocked(m_selectedLocation))
            {
                StartGoing();
                return;
            }
        }
    }
    // A finger that selected a location and slid off it leaves the location shown as selected.
    if (LocationButton(m_selectedLocation)->m_slidOff)
        SetSelectedFrames(m_selectedLocation);
    UpdatePanelFade();
}

void GSWorldMap::UpdatePanelFade()
{
    int& a = m_panelAlpha;
    // The panel falls by 20 per update: from 255, thirteen steps reach -5. There the shown
    // location switches to the selected one, and in the same call the panel begins rising by 20
    // back to 255.
    if (m_panelFadingOut && a >= 0)
        a -= 20;
    if (m_panelFadingOut && a <= -5)
    {
        m_panelFadingOut = false;
        m_panelFadingIn = true;
        m_shownLocation = m_selectedLocation;
    }
    if (m_panelFadingIn && a <= 255)
        a += 20;
    if (m_panelFadingIn && a >= 255)
    {
        m_panelFadingIn = false;
        m_panelFadingOut = false;
    }
}

void GSWorldMap::StopVoice(IGame* game)
{
    // The voice is stopped only when its status reads 0.
    if (game->GetSoundStatus(kVoiceSound) == 0)
        game->StopSound(kVoiceSound);
}

void GSWorldMap::OnExit(IGame* game)
{
    SetCameraUp(irr::core::vector3df(0, 1, 0));
    StopVoice(game);
    if (InPlay())
        MenuServices::ShowPlayScene(true);
    HUD* hud = HUD::s_instance;
    // All menu and location buttons are removed from the HUD, as are the answer, back and go
    // buttons.
    for (HUD::Button*& button : m_menuButtons)
        hud->RemoveButton(button);
    for (HUD::Button** button : {&m_yesButton, &m_noButton, &m_backButton, &m_goButton})
        hud->RemoveButton(*button);
    game->SetSoundNeeded(kLocationSound, false);
    game->RefreshSounds();
    RestorePlayCamera();
    for (TutorialMenuTip*& tip : m_tips)
    {
        delete tip;
        tip = nullptr;
    }
    if (LocationMenu* layer = Layer())
        layer->SetWaterMapNodeVisible(false);
    // Saved so that the next OnEnter opens on this location.
    ProgressData::GetInstance()->m_lastWorldMapLocation = static_cast<uint8_t>(m_shownLocation);
}

void GSWorldMap::OnSuspend(IGame* game, unsigned int)
{
    SetCameraUp(irr::core::vector3df(0, 1, 0));
    if (LocationMenu* layer = Layer())
        layer->SetWaterMapNodeVisible(false);
    StopVoice(game);
    // The suspended map hides its browsing buttons, so the state pushed over it gets the HUD
    // alone.
    for (HUD::Button* button : m_menuButtons)
        SetShownAndActive(button, false);
    SetShownAndActive(m_backButton, false);
    SetShownAndActive(m_goButton, false);
    m_fadingOut = false;
    if (IsQuestionUp())
        SetAnswersShown(false);
    RestorePlayCamera();
}

void GSWorldMap::OnResume(IGame* game, unsigned int)
{
    if (LocationMenu* layer = Layer())
        layer->SetWaterMapNodeVisible(true);
    SetCameraUp(irr::core::vector3df(0, 0, -1));
    if (InPlay())
        MenuServices::ShowPlayScene(false);
    for (HUD::Button* button : m_menuButtons)
        SetShownAndActive(button, true);
    SetShownAndActive(m_backButton, true);
    SetShownAndActive(m_goButton, true);
    // The panel is reset to fully shown on the selected location, and the camera is put back over
    // the map after the pushed state ran.
    m_panelAlpha = 255;
    m_panelFadingIn = false;
    m_panelFadingOut = false;
    m_shownLocation = m_selectedLocation;
    LocationButton(m_selectedLocation)->m_frame =
        IsFullyLocked(m_selectedLocation) ? kSelectedLockedFrame : kSelectedFrame;
    GSGame::m_underWater = false;
    m_tapCount = 1;
    MenuServices::m_renderReflection = false;
    if (irr::scene::ICameraSceneNode* camera = ActiveCamera())
    {
        camera->setTarget(irr::core::vector3df(0, 1, 0));
        camera->setPosition(irr::core::vector3df(0, 440, 0));
    }
    if (m_tutorialRunning)
        for (int i = 0; i < kLocations; ++i)
            SetShownAndActive(LocationButton(i), false);
    // With the question box up only its answers respond.
    if (IsQuestionUp())
    {
        SetAnswersShown(true);
        SetBrowsingActive(false);
    }
    m_goPending = false;
    m_goConfirmed = false;
    // Font 3 comes from the game, so the spacing set on entry is set again here in case it was
    // changed while the map was suspended.
    game->GetFont(3)->SetCharSpacing(-2);
    game->GetFont(3)->SetLineSpacing(-1);
}
