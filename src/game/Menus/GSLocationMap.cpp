/*
 * Runs the fishing-spot map: one page per location, turned with arrows or a swipe, each page with
 * spot markers over a 3D water layer seen from above. Tapping a spot selects it and fades its
 * info; a second tap on it, or Go, starts a short delay, after which the game loads that spot or
 * pops back to a running session already at it. Update keeps a fixed order: the leaving fade, the
 * shared fade, the tutorial, back and go, the pending trip, then page turns and spot taps, so each
 * earlier stage blocks the later ones while it runs. State is shared with the MenuServices globals
 * (fade timer, layers) and with ProgressData (locks, last spot).
 */
#include "Menus/GSLocationMap.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSLoad.h"
#include "HUD/HUDSupport.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "Menus/MenuDrawing.h"
#include "Menus/LocationMenu.h"
#include "Menus/MenuServices.h"
#include "Tutorial/TutorialMenuTip.h"
#include "Progress/ProgressData.h"
#include "Rendering/TextureAnimation.h"
#include "TouchScreen/CControlManager.h"
#include "Rendering/VertexPatch.h"

namespace
{
const int kInterfaceSprite = 110;
const int kFirstPictureSprite = 127;
const int kTipSprite = 145;
const int kTipFont = 4;
const int kSpotFrame = 27;
const int kSpotSelectedFrame = 31;
const unsigned int kSpotSound = 31;
const unsigned int kArrowSound = 36;
const unsigned int kLockedSound = 38;
const unsigned int kScreenSound = 57;
const unsigned int kMapMusic = 16;
const int kTipString = 244;
const int kWaterLayer = 5;

// Top-left screen x and y of each spot's button, per location; the constructor copies them into
// m_spotPositions.
const int kSpotPositions[GSLocationMap::kLocations][GSLocationMap::kSpots][2] = {{{319, 219}, {112, 219}, {276, 95}},
                                                                                 {{144, 272}, {285, 67}, {168, 113}},
                                                                                 {{375, 205}, {244, 144}, {107, 112}},
                                                                                 {{239, 174}, {45, 63}, {116, 280}},
                                                                                 {{195, 235}, {255, 135}, {15, 110}}};

void SetShownAndEnabled(HUD::Button* button, bool on)
{
    button->m_visible = on;
    button->m_enabled = on;
}

void SetFrames(HUD::Button* button, int frame)
{
    button->m_frame = frame;
    button->m_pressedFrame = frame + 1;
}

// Does nothing without a scene or camera; the map looks down with up (0, 0, -1), and leaving
// restores (0, 1, 0).
void SetCameraUp(const irr::core::vector3df& up)
{
    if (CVavorivo::s_scene)
        if (irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera())
            camera->setUpVector(up);
}

//! The picture animation of the spot starts again from its first frame.
void RestartPicture(IGame* game, int location, int spot)
{
    ASprite* sprite = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kFirstPictureSprite + location);
    // Resets the animation only when the location's picture sprite is loaded and spot is a valid
    // animation index.
    if (sprite && spot >= 0 && spot < static_cast<int>(sprite->m_anims.size()))
        sprite->m_anims[static_cast<size_t>(spot)].current = 0;
}

//! One step of the page back towards rest, as the swipe does when no finger is down.
void EasePage(int& position)
{
    // Moves 1 plus an eighth of the distance each call, which never overshoots: 40 below rest
    // moves 1 + 5 = 6.
    if (position < GSLocationMap::kPageRest)
        position += 1 + ((GSLocationMap::kPageRest - position) >> 3);
    else if (position > GSLocationMap::kPageRest)
        position -= 1 + ((position - GSLocationMap::kPageRest) >> 3);
}
} // namespace

GSLocationMap::GSLocationMap(int location)
    : GameState("GSLocationMap"), m_spotButtons{}, m_previousButton(nullptr), m_nextButton(nullptr),
      m_goButton(nullptr), m_backButton(nullptr), m_spotPositions{}, m_pagePosition(kPageRest), m_location(location),
      m_selectedSpot(0), m_tapCount(1), m_infoAlpha(255), m_infoFadingIn(false), m_infoFadingOut(false),
      m_pendingSpot(0), m_leaving(false), m_markerAnimations{1, 2, 3}, m_goTime(0), m_going(false),
      m_tutorialActive(false), m_tutorialTip(nullptr), m_tutorialStep(0)
{
    // Each instance keeps its own copy of the positions, which the buttons read.
    for (int l = 0; l < kLocations; ++l)
        for (int s = 0; s < kSpots; ++s)
        {
            m_spotPositions[l][s][0] = kSpotPositions[l][s][0];
            m_spotPositions[l][s][1] = kSpotPositions[l][s][1];
        }
}

LocationMenu* GSLocationMap::Layer(int location)
{
    return MenuServices::m_locationMenu[location];
}

bool GSLocationMap::IsLocked(int location, int spot)
{
    return ProgressData::GetInstance()->IsZoneLocked(location, spot);
}

void GSLocationMap::ShowWaterFrame(int location)
{
    // The water layer's current animation frame becomes the location layer's texture; nothing
    // happens if either layer or the animation is missing.
    LocationMenu* water = Layer(kWaterLayer);
    LocationMenu* layer = Layer(location);
    if (water && water->m_waterAnimation && layer)
        layer->SetWaterMapNodeTexture(water->m_waterAnimation->GetCurrentFrame());
}

void GSLocationMap::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    if (CVavorivo::s_scene)
        if (irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera())
        {
            // Top-down camera: up along -Z, 440 above the origin, with a quarter-pi (45 degree)
            // field of view.
            camera->setUpVector(irr::core::vector3df(0, 0, -1));
            camera->setPosition(irr::core::vector3df(0, 440, 0));
            camera->setTarget(irr::core::vector3df(0, 0, 0));
            camera->setFOV(0.7853982f);
        }
    game->SetSoundNeeded(kScreenSound, true);
    game->RefreshSounds();

    m_infoFadingIn = false;
    m_infoFadingOut = false;
    m_leaving = false;
    m_infoAlpha = 255;
    m_tapCount = 1;
    // The map reopens on the spot that OnExit saved when it was last left.
    m_selectedSpot = m_pendingSpot = ProgressData::GetInstance()->m_lastLocationMapSpot;
    InitHUD(game);

    if (LocationMenu* layer = Layer(m_location))
        layer->SetWaterMapNodeVisible(true);
    // The neighbouring pages' water nodes sit a screen width (480) off each side, and the previous
    // index wraps through + 4.
    if (LocationMenu* previous = Layer((m_location + 4) % kLocations))
        previous->MoveWaterMapNode(-480);
    if (LocationMenu* next = Layer((m_location + 1) % kLocations))
        next->MoveWaterMapNode(480);
    MenuServices::m_renderReflection = false;
    // The entry time stands for the elapsed time, as on the world map.
    if (LocationMenu* water = Layer(kWaterLayer))
        if (water->m_waterAnimation)
            water->m_waterAnimation->Update(now);
    ShowWaterFrame(m_location);
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(30.0f, false);
    for (int s = 0; s < kSpots; ++s)
        m_markerAnimations[s] = s + 1;
    // An unfinished tutorial shows a tip, and the map ignores input until the tip's first touch is
    // released.
    if (!ProgressData::GetInstance()->IsTutorialComplete())
        BeginTutorial();
    m_going = false;
    m_goTime = 0;
}

void GSLocationMap::InitHUD(IGame* game)
{
    HUD* hud = HUD::s_instance;
    ASprite* interface = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kInterfaceSprite);
    // Adds an unlabelled button sized to the interface frame at x, y, using frame + 1 as its
    // pressed look.
    const auto framed = [hud, interface](int x, int y, int frame, int sound)
    {
        int width = 0;
        int height = 0;
        HUDSupport::FrameSize(interface, frame, width, height);
        return hud->AddButton(irr::core::rect<int>(x, y, x + width, y + height), interface, frame, frame + 1, sound, -1,
                              nullptr, 0, 0, 255, 0, 0);
    };
    m_previousButton = framed(5, 145, 4, static_cast<int>(kArrowSound));
    m_nextButton = framed(445, 145, 6, static_cast<int>(kArrowSound));
    m_goButton = hud->AddGoButton(irr::core::position2di(420, 270));
    for (int s = 0; s < kSpots; ++s)
    {
        m_spotButtons[s] = framed(m_spotPositions[m_location][s][0], m_spotPositions[m_location][s][1], kSpotFrame, -1);
        // An unlocked spot is an invisible touch area over the marker that Render draws.
        m_spotButtons[s]->m_visible = IsLocked(m_location, s);
    }
    m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
    m_pagePosition = kPageRest;
}

// With reposition, moves the spot buttons to the current location's positions, resets their frames
// and clears the selection to -1, so the next Update selects spot 0. In both cases a locked first
// spot then shows the selected frame.
void GSLocationMap::UpdateSpotsButtons(bool reposition)
{
    if (reposition)
    {
        for (int s = 0; s < kSpots; ++s)
        {
            MenuDrawing::MoveButton(m_spotButtons[s], m_spotPositions[m_location][s][0],
                                    m_spotPositions[m_location][s][1]);
            SetFrames(m_spotButtons[s], kSpotFrame);
            m_spotButtons[s]->m_visible = IsLocked(m_location, s);
        }
        m_selectedSpot = -1;
    }
    if (IsLocked(m_location, 0))
        m_spotButtons[0]->m_frame = kSpotSelectedFrame;
}

// Update calls this each frame, so these buttons are shown and usable only while the page rests.
void GSLocationMap::SetArrowsShown(bool shown)
{
    for (HUD::Button* button : {m_previousButton, m_nextButton, m_goButton, m_backButton})
        SetShownAndEnabled(button, shown);
}

// Disables without hiding, for the delay before a trip.
void GSLocationMap::DisableAll()
{
    for (HUD::Button* button : {m_previousButton, m_nextButton, m_goButton, m_backButton})
        button->m_enabled = false;
    for (HUD::Button* button : m_spotButtons)
        button->m_enabled = false;
}

void GSLocationMap::StartGoing()
{
    // No trip without a location and a selected spot; the start time lets Update wait kGoDelayMs.
    if (m_location < 0 || m_selectedSpot < 0)
        return;
    m_going = true;
    m_goTime = GetCurrentTimeMiliseconds();
    DisableAll();
}

void GSLocationMap::Update(IGame* game, unsigned int elapsedMs)
{
    game->PlayMusic(kMapMusic, true);
    GameState::Update(game, elapsedMs);
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(static_cast<float>(elapsedMs), false);
    // Fades advance by half the elapsed milliseconds: with 33 ms frames that is 16 per frame,
    // about 16 frames across 255.
    const int halfDt = static_cast<int>(elapsedMs / 2);

    SetArrowsShown(m_pagePosition == kPageRest);
    // Runs after SetArrowsShown has just re-enabled the buttons, so a trip in its delay keeps all
    // input off.
    if (m_going)
        DisableAll();

    if (m_leaving)
    {
        // Leaving raises the shared timer past 254, then hides every location's water and pops;
        // nothing else runs in the meantime.
        MenuServices::m_fadeTimer += halfDt;
        if (MenuServices::m_fadeTimer > 254)
        {
            for (int l = 0; l < kLocations; ++l)
                if (LocationMenu* layer = Layer(l))
                    layer->SetWaterMapNodeVisible(false);
            // Deletes this state.
            game->PopState();
        }
        return;
    }
    // While the shared fade runs down to 0, the map takes no input.
    if (MenuServices::m_isFading)
    {
        MenuServices::m_fadeTimer -= halfDt;
        if (MenuServices::m_fadeTimer <= 0)
        {
            MenuServices::m_fadeTimer = 0;
            MenuServices::m_isFading = false;
        }
        return;
    }
    if (m_tutorialActive)
    {
        UpdateTutorial(game);
        // The rest of Update waits until the tip's touch has moved the step to 1.
        if (m_tutorialStep < 1)
            return;
    }
    if (MenuServices::m_reflectionPatch)
        MenuServices::m_reflectionPatch->Update(elapsedMs);

    if (m_backButton->m_clicked)
    {
        m_backButton->m_clicked = false;
        m_leaving = true;
        MenuServices::m_isFading = true;
        return;
    }
    if (m_goButton->m_clicked)
    {
        m_goButton->m_clicked = false;
        // Go on a locked spot does nothing.
        if (m_selectedSpot >= 0 && IsLocked(m_location, m_selectedSpot))
            return;
        StartGoing();
    }
    // The trip starts with the page at rest: a finger that drifted on the second tap moved it, and
    // it eases back meanwhile.
    if (m_going && GetCurrentTimeMiliseconds() - m_goTime > kGoDelayMs && m_pagePosition == kPageRest)
    {
        m_going = false;
        // May delete this state.
        GoToSpot(game);
        return;
    }

    // After a page turn has cleared the selection, the spots are shown and enabled again and spot
    // 0 is selected with one tap counted, so the next tap on it starts the trip.
    if (m_selectedSpot < 0)
    {
        for (HUD::Button* button : m_spotButtons)
            SetShownAndEnabled(button, true);
        UpdateSpotsButtons(true);
        m_selectedSpot = m_pendingSpot = 0;
        m_tapCount = 1;
        m_infoAlpha = 255;
    }
    UpdateInfoFade();

    int turn = 0;
    // During the trip's delay the page eases back to rest instead of following the finger; in the
    // tutorial it does not scroll.
    if (m_going)
        EasePage(m_pagePosition);
    else if (!m_tutorialActive)
        turn = static_cast<AnglecrestGame*>(game)->UpdateScrolling(m_pagePosition, static_cast<int>(elapsedMs));
    // At most one page turns per frame; the swipe's sign acts like the arrow clicks.
    if (m_previousButton->m_clicked || turn < 0)
    {
        m_previousButton->m_clicked = false;
        TurnPage(game, -1);
    }
    else if (m_nextButton->m_clicked || turn > 0)
    {
        m_nextButton->m_clicked = false;
        TurnPage(game, +1);
    }

    // A spot tap that ended this frame's handling skips the water and HUD updates.
    if (!m_going && HandleSpotButtons(game))
        return;

    if (LocationMenu* water = Layer(kWaterLayer))
        if (water->m_waterAnimation)
            water->m_waterAnimation->Update(elapsedMs);
    ShowWaterFrame(m_location);
    if (LocationMenu* layer = Layer(m_location))
        layer->SetUV(0.0f, 0.002f);
    HUD::s_instance->Update(elapsedMs);
}

// Fades out by 20 a frame; once below 1, the pending spot becomes selected and the fade turns in,
// rising by 20 until above 254. From 255 that is thirteen steps down to -5, then thirteen up to
// 255.
void GSLocationMap::UpdateInfoFade()
{
    if (m_infoFadingOut && m_infoAlpha > 0)
        m_infoAlpha -= 20;
    if (m_infoAlpha < 1)
    {
        m_infoFadingOut = false;
        m_infoFadingIn = true;
        m_selectedSpot = m_pendingSpot;
    }
    if (m_infoFadingIn)
    {
        if (m_infoAlpha > 254)
            m_infoFadingIn = false;
        else
        {
            m_infoAlpha += 20;
            if (m_infoAlpha > 254)
                m_infoFadingIn = false;
        }
    }
}

void GSLocationMap::TurnPage(IGame* game, int step)
{
    RestartPicture(game, m_location, 0);
    if (LocationMenu* layer = Layer(m_location))
        layer->SetWaterMapNodeVisible(false);
    // All touches are released, so no held touch carries over to the new page.
    CControlManager::GetInstance()->ReleaseAllTouchs();
    // Adding kLocations keeps the sum non-negative before the modulo, so step -1 from location 0
    // wraps to the last location.
    m_location = (m_location + step + kLocations) % kLocations;
    if (LocationMenu* layer = Layer(m_location))
        layer->SetWaterMapNodeVisible(true);
    UpdateSpotsButtons(true);
    m_infoAlpha = 255;
    game->PlaySound(kArrowSound, false);
}

// Returns true when this frame's spot handling should end Update. A press on another spot starts
// the info fade towards it and resets the tap count. A click counts a tap, and a second counted
// tap starts the trip on an unlocked selected spot.
bool GSLocationMap::HandleSpotButtons(IGame* game)
{
    for (int s = 0; s < kSpots; ++s)
    {
        HUD::Button* button = m_spotButtons[s];
        // A tap whose press and release reached the buttons in one frame (a quick click, a
        // touchpad's tap) shows only its release: on another spot it chooses that spot as its press
        // would have, and is its first tap.
        const bool quickTap = button->m_clicked && m_selectedSpot >= 0 && s != m_selectedSpot;
        if (button->m_pressed || quickTap)
        {
            button->m_pressed = false;
            // With no selection yet, the press is only swallowed.
            if (m_selectedSpot < 0)
                return true;
            if (s != m_selectedSpot)
            {
                if (m_pendingSpot != s)
                    RestartPicture(game, m_location, s);
                SetFrames(m_spotButtons[m_selectedSpot], kSpotFrame);
                m_infoFadingOut = true;
                m_pendingSpot = s;
                m_infoFadingIn = false;
                m_tapCount = 0;
                // A real press waits for its release to count; a quick tap goes on to count its
                // click in this same pass.
                if (!quickTap)
                    return false;
            }
        }
        if (button->m_clicked)
        {
            button->m_clicked = false;
            game->PlaySound(IsLocked(m_location, s) ? kLockedSound : kSpotSound, false);
            // The first tap only selects (count 0 becomes 1); the next one (1 becomes 2) resets
            // the count and starts the trip.
            if (++m_tapCount <= 1)
                return true;
            m_tapCount = 0;
            if (m_selectedSpot >= 0 && !IsLocked(m_location, m_selectedSpot))
                StartGoing();
            return true;
        }
    }
    // Once one tap is counted, the pending spot shows its selected frame.
    if (m_tapCount == 1 && m_selectedSpot != -1)
        SetFrames(m_spotButtons[m_pendingSpot], kSpotSelectedFrame);
    return false;
}

void GSLocationMap::GoToSpot(IGame* game)
{
    if (m_pagePosition != kPageRest)
        return;
    if (GSGame* play = CSingletonFast<GSGame>::s_instance)
    {
        MenuServices::RemoveWaterPatch();
        // The running session is already at this location and spot, so this pops back to it
        // instead of reloading.
        if (play->m_location == m_location && play->m_spot == m_selectedSpot)
        {
            game->PopState();
            return;
        }
    }
    // Loads the chosen location and spot in place of the current states.
    game->SetState(new GSLoad(m_location, m_selectedSpot));
}

void GSLocationMap::OnSuspend(IGame*, unsigned int)
{
    if (LocationMenu* layer = Layer(m_location))
        layer->SetWaterMapNodeVisible(false);
    // The camera's usual up vector is restored for the screen pushed on top.
    SetCameraUp(irr::core::vector3df(0, 1, 0));
    SetArrowsShown(false);
    for (HUD::Button* button : m_spotButtons)
        SetShownAndEnabled(button, false);
    for (int l = 0; l < kLocations; ++l)
        if (LocationMenu* layer = Layer(l))
            layer->SetWaterMapNodeVisible(false);
    // Clears m_leaving, so a resumed map does not go on with a fade-out.
    m_leaving = false;
}

void GSLocationMap::OnResume(IGame*, unsigned int)
{
    if (LocationMenu* layer = Layer(m_location))
        layer->SetWaterMapNodeVisible(true);
    SetCameraUp(irr::core::vector3df(0, 0, -1));
    MenuServices::ShowPlayScene(false);
    SetArrowsShown(true);
    for (int s = 0; s < kSpots; ++s)
    {
        m_spotButtons[s]->m_enabled = true;
        m_spotButtons[s]->m_visible = IsLocked(m_location, s);
    }
    m_tapCount = 1;
    m_infoAlpha = 255;
    m_infoFadingIn = false;
    m_infoFadingOut = false;
    // Resume returns to spot 0 with one tap counted and the info fully shown.
    m_pendingSpot = m_selectedSpot = 0;
}

void GSLocationMap::OnExit(IGame* game)
{
    SetCameraUp(irr::core::vector3df(0, 1, 0));
    HUD* hud = HUD::s_instance;
    for (HUD::Button*& button : m_spotButtons)
        hud->RemoveButton(button);
    for (HUD::Button** button : {&m_previousButton, &m_nextButton, &m_goButton, &m_backButton})
        hud->RemoveButton(*button);
    delete m_tutorialTip;
    m_tutorialTip = nullptr;
    game->SetSoundNeeded(kScreenSound, false);
    game->RefreshSounds();
    // Saves the pending spot as an int8_t for OnEnter to reopen.
    ProgressData::GetInstance()->m_lastLocationMapSpot = static_cast<int8_t>(m_pendingSpot);
}

void GSLocationMap::BeginTutorial()
{
    m_tutorialActive = true;
    IGame* game = HUDSupport::Game();
    // The tip's sprite and font are loaded on demand, and any earlier tip is replaced.
    game->SetSpriteNeeded(kTipSprite, true);
    game->SetFontNeeded(kTipFont, true);
    game->RefreshFonts();
    game->RefreshSprites();
    delete m_tutorialTip;
    m_tutorialTip = new TutorialMenuTip(kTipString, nullptr, nullptr, -1, nullptr, -1);
    m_tutorialStep = 0;
}

void GSLocationMap::UpdateTutorial(IGame* game)
{
    CControlManager* input = CControlManager::GetInstance();
    CTouch* touch = input->GetTouchWithId(0);
    // Only a released touch with id 0 ends the waiting step; it plays the arrow sound and is
    // removed, so it does not also act as a tap on the map.
    if (!touch || !touch->m_released || m_tutorialStep >= 1)
        return;
    game->PlaySound(kArrowSound, false);
    m_tutorialStep = 1;
    input->RemoveTouch(touch);
}
