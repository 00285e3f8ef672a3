#include "Actors/PSScene.h"

#include "Actors/AnimationManager.h"
#include "Actors/CPlayer.h"
#include "Actors/PSTurning.h"
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "Levels/CLevel.h"
#include "TouchScreen/CControlManager.h"
#include "TouchScreen/CTouch.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "IVideoDriver.h"

namespace
{
const int kFont = 3;
const int kSprites[] = {84, 138};
const int kReleasedSprite = 138;
const float kNear = 100.f;
const float kFar = 35000.f;
const float kDegrees = 0.017453292f;
// The black bars across the landscape screen.
const irr::core::rect<int> kTopBar(0, 0, 480, 30);
const irr::core::rect<int> kBottomBar(0, 290, 480, 320);

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

irr::scene::ICameraSceneNode* ActiveCamera()
{
    return CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
}

// The play state's field of view setting and the active camera's field of view.
void SetFov(int degrees)
{
    if (GSGame* play = CSingletonFast<GSGame>::s_instance)
        play->m_fovAbove = degrees;
    if (irr::scene::ICameraSceneNode* camera = ActiveCamera())
        camera->setFOV(static_cast<float>(degrees) * kDegrees);
}

void ShowPauseButton(bool shown)
{
    if (GSGame* play = CSingletonFast<GSGame>::s_instance)
        HUD::SetShown(play->m_pauseButton, shown);
}

// The named node of the intro scene, and a clip controller over its first bound animator playing
// clip 0 once from its start; no controller for a missing node or one without bound animators.
irr::scene::ISceneNode* BindIntroNode(irr::scene::ISceneNode* intro, const char* name, AnimationManager*& anim)
{
    delete anim;
    anim = nullptr;
    irr::scene::ISceneNode* node = intro ? intro->getSceneNodeFromName(name) : nullptr;
    if (node && !node->getBindedAnimators().empty())
    {
        anim = new AnimationManager(*node->getBindedAnimators().begin());
        anim->SetCurrentAnim(0, false);
        anim->SetLoop(false);
    }
    return node;
}
} // namespace

PSScene::PSScene() : IState<CPlayer>("PSScene") {}

void PSScene::OnSuspend(CPlayer*, unsigned int) {}

void PSScene::OnResume(CPlayer*, unsigned int) {}

void PSScene::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    irr::scene::ISceneNode* intro = player->m_introSceneNode;
    player->m_introBoatNode = BindIntroNode(intro, "Boat", player->m_introBoatAnim);
    player->m_introCameraTargetNode = BindIntroNode(intro, "CameraTarget", player->m_introCameraTargetAnim);
    player->m_introCameraNode = BindIntroNode(intro, "Camera", player->m_introCameraAnim);
    if (intro && CVavorivo::s_scene)
        CVavorivo::s_scene->getRootSceneNode()->addChild(intro);

    if (irr::scene::ICameraSceneNode* camera = ActiveCamera())
    {
        camera->setNearValue(kNear);
        camera->setFarValue(kFar);
    }
    SetFov(kIntroFov);

    if (AnglecrestGame* game = Game())
    {
        game->SetFontNeeded(kFont, true);
        for (int sprite : kSprites)
            game->SetSpriteNeeded(sprite, true);
        game->RefreshFonts();
        game->RefreshSprites();
    }
    ShowPauseButton(false);
    player->m_cameraGlide = false;
}

void PSScene::Update(CPlayer* player, unsigned int dt)
{
    IState<CPlayer>::Update(player, dt);
    const CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0);
    // Without a "Camera" clip there is no fly-over to follow: it counts as finished.
    const bool finished = !player->m_introCameraAnim || player->m_introCameraAnim->IsCurrentAnimFinished();
    if (!finished && (!touch || !touch->m_released))
    {
        if (player->m_boatNode && player->m_introBoatNode)
        {
            player->m_boatNode->setRotation(player->m_introBoatNode->getRotation());
            player->m_boatNode->setPosition(player->m_introBoatNode->getAbsolutePosition());
        }
        return;
    }
    // Only the natural end glides the camera into the aiming view; a skip cuts straight to it.
    if (finished)
        player->m_cameraGlide = true;
    player->SetInitialPosition();
    // Setting the stack exits and deletes this state: nothing of it is used after that.
    player->SetState(new PSTurning());
}

void PSScene::Render(CPlayer*)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->beginScene2D();
    driver->set2DUseVertexAlpha(false);
    driver->set2DTexture(nullptr, false);
    const irr::video::SColor black(255, 0, 0, 0);
    driver->draw2DRectangle(black, kTopBar);
    driver->draw2DRectangle(black, kBottomBar);
    driver->endScene2D();
}

void PSScene::OnExit(CPlayer* player)
{
    if (player->m_introSceneNode)
        player->m_introSceneNode->remove();
    // Near and far stay as the intro set them.
    SetFov(kPlayFov);
    if (CLevel* level = CSingleton<CLevel>::s_instance)
        if (player->m_boatNode)
            level->RemoveReflection(player->m_boatNode);
    if (AnglecrestGame* game = Game())
    {
        game->SetSpriteNeeded(kReleasedSprite, false);
        game->RefreshSprites();
    }
    ShowPauseButton(true);
}
