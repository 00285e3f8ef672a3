/*
 * Runs the title screen. It sets up the shared menu scene, camera, water and fish, and creates the
 * play, community, options, info and catalogue buttons in the HUD. Each update advances the scene
 * and button animations, then acts on at most one clicked button: it either pushes a sub-menu or
 * replaces the stack with a loading menu. It also watches releases of touch 0 for a hidden
 * corner-tap sequence that toggles the cheat flag, which Render reports as a notice. Suspend
 * removes the buttons and resume creates them again, so the button pointers are valid only between
 * CreateButtons and RemoveButtons.
 */
#include "Menus/GSMainMenu.h"

#include "AnglecrestGame.h"
#include "ASprite.h"
#include "CFont.h"
#include "CLoadingIndicator.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/GSLoadMenu.h"
#include "GameStates/GSGame.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "Levels/CLevel.h"
#include "Menus/DamagedProgressAlert.h"
#include "Menus/GSCharacterMenu.h"
#include "Menus/GSInfoMenu.h"
#include "Menus/GSOptionsMenu.h"
#include "Menus/GSWorldMap.h"
#include "Menus/MenuDrawing.h"
#include "Menus/MenuServices.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "Levels/WaterPatch.h"
#include "video/gles/LibEffects.h"

namespace
{
const int kButtonSprite = 84;
const int kMainSprite = 138;
const int kLogoSprite = 137;
const int kLogoFrame = 3;
const int kLabelFont = 5;
const int kCaptionFont = 3;
const int kCaptionString = 8;
const int kCatalogueFrame = 2;
const int kCommunityLabelShift = 14;
const unsigned int kTitleMusic = 33;
const float kFieldOfView = 0.5235988f;
const int kJapanese = 5;
const char* const kCheatNotice = "Cheat Activated";

// The corners of the hidden sequence, in the order of its taps: top left, top right, bottom right,
// bottom left, three times over.
enum Corner
{
    TOP_LEFT,
    TOP_RIGHT,
    BOTTOM_RIGHT,
    BOTTOM_LEFT,
    // CORNERS is the count of corners and is used as the modulus, so the tap step cycles through
    // the four corners in order.
    CORNERS
};

irr::scene::ISceneNode* MenuScene()
{
    return MenuServices::m_pMenuNode[0];
}

void SetMenuCamera()
{
    MenuServices::SetCamera(MenuScene());
    if (CVavorivo::s_scene)
        if (irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera())
            camera->setFOV(kFieldOfView);
}
} // namespace

GSMainMenu::GSMainMenu() : GameState("GSMainMenu"), m_buttons{} {}

// Each corner is a square of side kCheatCorner at the screen's edge, with inclusive bounds. Step %
// CORNERS picks which corner the tap must hit, so step 5 expects top right.
bool GSMainMenu::InCheatCorner(int step, int x, int y)
{
    const int right = MenuDrawing::kScreenWidth - kCheatCorner;
    const int bottom = MenuDrawing::kScreenHeight - kCheatCorner;
    const bool left = x >= 0 && x <= kCheatCorner;
    const bool rightSide = x >= right && x <= MenuDrawing::kScreenWidth;
    const bool top = y >= 0 && y <= kCheatCorner;
    const bool bottomSide = y >= bottom && y <= MenuDrawing::kScreenHeight;
    switch (step % CORNERS)
    {
    case TOP_LEFT:
        return left && top;
    case TOP_RIGHT:
        return rightSide && top;
    case BOTTOM_RIGHT:
        return rightSide && bottomSide;
    default:
        return left && bottomSide;
    }
}

// The menu services must already be set up. The final Update(game, 0) runs the button and scene
// updates once before the first Render.
void GSMainMenu::OnEnter(IGame* game, unsigned int now)
{
    IRR_ASSERT(MenuServices::m_init);
    GameState::OnEnter(game, now);
    if (Device::s_instance)
        Device::s_instance->GetLoadingIndicator()->SetVisible(false);

    MenuServices::SetBackdrop(true);
    if (MenuScene())
        CLevel::GetInstance()->EnableFog(MenuScene(), true);
    SetMenuCamera();
    if (MenuServices::m_waterPatch)
        MenuServices::m_waterPatch->StartAnim();
    ShowScene();
    MenuServices::CheckReflection(MenuScene(), false, false);

    CreateButtons(game);
    Update(game, 0);
}

void GSMainMenu::ShowScene()
{
    if (MenuScene())
        MenuScene()->setVisible(true);
    // Showing the menu scene also sets the game's under-water flag.
    GSGame::m_underWater = true;
}

void GSMainMenu::CreateButtons(IGame* game)
{
    HUD* hud = HUD::s_instance;
    ASprite* buttons = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kButtonSprite);
    ASprite* main = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kMainSprite);
    CFont* font = LoadingScreen::LoadedFont(game, kLabelFont);
    int width = 0;
    int height = 0;
    // The height of button frame 0 stacks the three labelled buttons with 5-pixel gaps: with a
    // height of 40, they sit at y 130, 175 and 220.
    HUDSupport::FrameSize(buttons, 0, width, height);
    int catalogueWidth = 0;
    int catalogueHeight = 0;
    HUDSupport::FrameSize(main, kCatalogueFrame, catalogueWidth, catalogueHeight);

    using irr::core::position2di;
    m_buttons[BUTTON_PLAY] = hud->AddMenuButton(position2di(140, 130), buttons, 0, 1, false, 2, font, 0, 0);
    // The community button's picture carries its icon at its left: the label is centred in the room
    // right of the icon, so that a long label ("Communauté") keeps clear of it.
    m_buttons[BUTTON_COMMUNITY] = hud->AddMenuButton(position2di(140, 135 + height), buttons, 0, 1, false, 3, font,
                                                     kCommunityLabelShift, 0);
    // Drawn from the main menu's sprite; its hit area stays that of the plain button.
    m_buttons[BUTTON_COMMUNITY]->m_sprite = main;
    // Frames 4 and 5 of the main menu's sprite are the community button's normal and pressed
    // pictures.
    m_buttons[BUTTON_COMMUNITY]->m_frame = 4;
    m_buttons[BUTTON_COMMUNITY]->m_pressedFrame = 5;
    m_buttons[BUTTON_OPTIONS] =
        hud->AddMenuButton(position2di(140, 140 + 2 * height), buttons, 0, 1, false, 4, font, 0, 0);
    // The info button has no label, so it takes no string (-1) and no font.
    m_buttons[BUTTON_INFO] = hud->AddMenuButton(position2di(420, 260), main, 0, 1, false, -1, nullptr, 0, 0);
    // Sits in the bottom left corner: y is the screen height minus the catalogue frame's height.
    m_buttons[BUTTON_CATALOGUE] = hud->AddMenuButton(position2di(0, MenuDrawing::kScreenHeight - catalogueHeight), main,
                                                     kCatalogueFrame, kCatalogueFrame + 1, false, -1, nullptr, 0, 0);
    MenuServices::InitButtonsAnim(BUTTON_COUNT, m_buttons);
}

void GSMainMenu::RemoveButtons()
{
    // Nulls each pointer after removing it, so a later call (suspend, then exit) removes nothing
    // twice.
    for (HUD::Button*& button : m_buttons)
    {
        if (button && HUD::s_instance)
            HUD::s_instance->RemoveButton(button);
        button = nullptr;
    }
}

void GSMainMenu::Update(IGame* game, unsigned int elapsedMs)
{
    // While paused, nothing advances, including music, fish and the scene.
    if (static_cast<AnglecrestGame*>(game)->m_paused)
        return;
    GameState::Update(game, elapsedMs);
    MenuServices::UpdateFish(elapsedMs);
    // Called on every update with looping on.
    game->PlayMusic(kTitleMusic, true);
    MenuServices::UpdateButtons(kAnimatedButtons, m_buttons);
    MenuServices::UpdateCameraAnimation();
    MenuServices::UpdateWaterpatch(elapsedMs);
    HUD::s_instance->Update(elapsedMs);
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(static_cast<float>(elapsedMs), false);

    // A screen that replaces the stack deletes this state: nothing of it is used after that.
    if (HandleButtons(game))
        return;
    UpdateCheatSequence();
    // The info and catalogue buttons become shown and enabled once the animated options button is
    // visible.
    if (m_buttons[BUTTON_OPTIONS]->m_visible)
        for (int i : {BUTTON_INFO, BUTTON_CATALOGUE})
        {
            m_buttons[i]->m_visible = true;
            m_buttons[i]->m_enabled = true;
        }
}

bool GSMainMenu::HandleButtons(IGame* game)
{
    // Clearing the flag makes each click act once.
    const auto clicked = [this](int i)
    {
        if (!m_buttons[i]->m_clicked)
            return false;
        m_buttons[i]->m_clicked = false;
        return true;
    };
    // Only the first clicked button in this order acts in an update. Any other clicked flag stays
    // set and is handled in a later update.
    if (clicked(BUTTON_PLAY))
    {
        const ProgressData* progress = ProgressData::GetInstance();
        // The world map opens only for a created profile with no new game requested. Otherwise the
        // damaged-progress alert call comes before the character menu is pushed.
        if (progress->m_profileCreated && !progress->m_newGameRequested)
            game->PushState(new GSWorldMap());
        else
        {
            DamagedProgressAlert::ShowOnce(game);
            game->PushState(new GSCharacterMenu());
        }
    }
    else if (clicked(BUTTON_INFO))
        game->PushState(new GSInfoMenu());
    else if (clicked(BUTTON_CATALOGUE))
        game->SetState(new GSLoadMenu(GS_VUR));
    else if (clicked(BUTTON_COMMUNITY))
        game->SetState(new GSLoadMenu(GS_KIVRA));
    else if (clicked(BUTTON_OPTIONS))
        game->PushState(new GSOptionsMenu(false));
    else
        return false;
    return true;
}

void GSMainMenu::UpdateCheatSequence()
{
    // Only touch 0 counts, and only on the update in which it is released.
    const CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0);
    if (!touch || !touch->m_released)
        return;
    int& step = GSGame::m_cheatUnlockStep;
    // Any release outside the expected corner, including a tap on a button, restarts the sequence
    // from top left.
    if (!InCheatCorner(step, touch->m_pos.X, touch->m_pos.Y))
    {
        step = 0;
        return;
    }
    // Reaching kCheatTaps flips the flag, so the same sequence turns cheats off again.
    if (++step == kCheatTaps)
    {
        GSGame::m_cheatEnable = !GSGame::m_cheatEnable;
        step = 0;
    }
}

void GSMainMenu::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    driver->clearBuffers(3);
    driver->beginScene();

    // The bloom runs only when the post-effect setting is on. Its four parameter sets are written
    // on every frame before the scene is drawn through it.
    LibEffects::Manager* bloom = anglecrest->m_settings.m_postEffect ? driver->getPostProcess() : nullptr;
    if (bloom)
    {
        bloom->Flags = 2;
        for (int i = 0; i < 4; ++i)
        {
            bloom->Factor[i] = 0.8f;
            bloom->Threshold[i] = 0.3f;
            bloom->Color[i] = 0.8f;
        }
        driver->beginPostProcess();
    }
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->drawAll();
    if (bloom)
        driver->endPostProcess();

    // The 2D layer is drawn after the 3D scene and its post-process, so the logo, buttons and text
    // lie on top.
    driver->beginScene2D();
    if (ASprite* logo = anglecrest->GetLoadedSprite(kLogoSprite))
        logo->PaintFrame(kLogoFrame, 10, 3, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    MenuServices::ButtonsAnimationRender(kAnimatedButtons, m_buttons);
    HUD::s_instance->Render();

    const HUD::Button* catalogue = m_buttons[BUTTON_CATALOGUE];
    CFont* caption = LoadingScreen::LoadedFont(game, kCaptionFont);
    // The caption is drawn under the catalogue picture, wrapped to the frame's width. Japanese
    // uses tighter character spacing and different offsets.
    if (catalogue->m_visible && caption)
    {
        int width = 0;
        int height = 0;
        HUDSupport::FrameSize(anglecrest->GetLoadedSprite(kMainSprite), kCatalogueFrame, width, height);
        const int x = catalogue->m_rect.UpperLeftCorner.X;
        const int y = catalogue->m_rect.UpperLeftCorner.Y;
        const bool japanese = game->GetLanguageIndex() == kJapanese;
        caption->SetLineSpacing(-1);
        caption->SetCharSpacing(japanese ? -4 : -2);
        caption->DrawPage(game->GetString(kCaptionString), japanese ? x : x + 3, japanese ? y + 60 : y + 55, width,
                          0x20, false, 255, nullptr);
    }
    CFont* notice = LoadingScreen::LoadedFont(game, kLabelFont);
    if (GSGame::m_cheatEnable && notice)
        notice->DrawString(irr::core::stringw(kCheatNotice), 340, 20, 0x14, 255, 0, 100, 100, false, false, nullptr);

    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void GSMainMenu::OnSuspend(IGame*, unsigned int)
{
    // Hides the buttons and the scene before removing the buttons; OnResume creates them again.
    for (HUD::Button* button : m_buttons)
    {
        button->m_visible = false;
        button->m_enabled = false;
    }
    if (MenuScene())
        MenuScene()->setVisible(false);
    RemoveButtons();
}

void GSMainMenu::OnResume(IGame* game, unsigned int)
{
    CreateButtons(game);
    ShowScene();
    SetMenuCamera();
    MenuServices::ToggleFishVisibility(true);
    Update(game, 0);
}

void GSMainMenu::OnExit(IGame* game)
{
    // Releases the reflection, the buttons and the music, and marks the logo sprite as no longer
    // needed before the sprites are refreshed.
    MenuServices::RemoveReflection(MenuScene());
    RemoveButtons();
    game->StopMusic();
    game->SetSpriteNeeded(kLogoSprite, false);
    game->RefreshSprites();
}
