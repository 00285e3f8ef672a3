/*
 * Shows the trip's kept fish one at a time as an angler state. On entry and on resume it loads the
 * list, sets up back, previous and next HUD buttons, and builds a 3D preview of the fish at
 * m_index. Update reads the clicks: back switches to the deck state, while previous and next wrap
 * m_index and rebuild the preview. UpdateNodeToDraw loads the species' model, then scales,
 * animates, turns and places it in front of the camera, and collects its skinned mesh nodes for
 * Render. RemoveNode must come before each rebuild and on exit, because it drops the state's
 * reference to the preview.
 */
#include "Actors/PSLivewell.h"

#include "Actors/CPlayer.h"
#include "Actors/Fish.h"
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "HUD/HUDSupport.h"
#include "Levels/CLevel.h"
#include "Levels/LevelServices.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "Actors/PSDeck.h"

#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"

#include <cmath>

namespace
{
const int kFont = 7;
const int kSprite = 84;
const int kInterfaceSprite = 110;
const int kPrevFrame = 4;
const int kPrevHeldFrame = 5;
const int kNextFrame = 6;
const int kNextHeldFrame = 7;
const irr::core::position2di kBackPosition(10, 270);
const int kButtonTop = 140;
const int kPrevRight = 65;
const int kNextLeft = 430;

// The preview's animation and placement.
const float kAnimationSpeed = 0.6f;
const int kPreviewClip = 18;
const float kPreviewDistance = 100.f;
const irr::core::position2di kScreenCentre(240, 160);

// Scale rule: inches above which a fish is drawn smaller, by how much per inch, and the floor.
const float kLongFish = 20.f;
const float kShrinkPerInch = 0.009f;
const float kSmallestScale = 0.15f;
const float kSlenderScale = 0.6f;
const int kSlenderSpecies[] = {2, 3, 11, 13, 21, 22, 23};
const float kTrophyShare = 0.95f;

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

void ShowPauseButton(bool shown)
{
    if (GSGame* play = Play())
        HUD::SetShown(play->m_pauseButton, shown);
}

// Gives the node's first animator, or null for a null node or one with no animators.
irr::scene::ISceneNodeAnimator* FirstAnimator(irr::scene::ISceneNode* node)
{
    return node && !node->getAnimators().empty() ? *node->getAnimators().begin() : nullptr;
}

// Quarter turns of the model about the vertical axis so that it faces the camera.
irr::core::quaternion FacingCamera(const irr::scene::ICameraSceneNode* camera)
{
    const irr::core::vector3df target = camera->getTarget();
    const irr::core::vector3df position = camera->getPosition();
    // Compass heading of the camera's view in degrees, folded into 0–360. A camera looking along
    // +X gives atan2(1, 0) = 90°, so the yaw is (360 − 90) % 360 = 270. A heading of 0 gives a yaw
    // of 0, not 360.
    float angle = std::atan2(target.X - position.X, target.Z - position.Z) * irr::core::RADTODEG;
    if (angle < 0.f)
        angle += 360.f;
    const int yaw = (360 - static_cast<int>(angle)) % 360;
    const float half = static_cast<float>(yaw) * irr::core::DEGTORAD * 0.5f;
    // A rotation of yaw degrees about the vertical axis, in (x, y, z, w) order. The int cast drops
    // the fractional degrees, so 89.7° turns like 89°.
    irr::core::quaternion turn(0.f, std::sin(half), -0.f, std::cos(half));
    turn.normalize();
    return turn;
}
} // namespace

PSLivewell::PSLivewell()
    : IState<CPlayer>("PSLivewell"), m_backButton(nullptr), m_prevButton(nullptr), m_nextButton(nullptr), m_index(0),
      m_previewNode(nullptr)
{
    // Grows the draw list one slot at a time.
    m_nodesToDraw.setAllocGranularity(1);
}

PSLivewell::~PSLivewell()
{
    // The state machine exits a state before deleting it; this covers one deleted without exit.
    RemoveNode();
}

const FishInfo* PSLivewell::Species(const FishStats& fish)
{
    // The bounds check keeps a bad species id from indexing past the table.
    return fish.m_species >= 0 && fish.m_species < FISH_SPECIES_COUNT ? &Fish::FishSpecies[fish.m_species] : nullptr;
}

bool PSLivewell::IsTrophy(float value, float maximum)
{
    // Strictly above: with a record of 40, the threshold is 38, so 38 earns no mark and 38.1 does.
    return value > kTrophyShare * maximum;
}

float PSLivewell::PreviewScale(const FishStats& fish, const FishInfo& species)
{
    // With a maximum length of 40 and a fish of 30, k is 0.75. Being over 20 inches takes off 10 ×
    // 0.009, giving 0.66, and a slender species then gets 0.396. A zero maximum starts k at 1. The
    // floor applies only in the long-fish branch, so the slender factor can still take k under
    // 0.15.
    float k = species.maxLength > 0.f ? fish.m_length / species.maxLength : 1.f;
    if (fish.m_length > kLongFish)
    {
        k -= (fish.m_length - kLongFish) * kShrinkPerInch;
        if (k < kSmallestScale)
            k = kSmallestScale;
    }
    for (int slender : kSlenderSpecies)
        if (fish.m_species == slender)
            k *= kSlenderScale;
    return k;
}

void PSLivewell::LoadFishes()
{
    // Reloaded on each enter and resume, so a list that changed while another screen was pushed
    // shows up to date.
    const bool mission = ProgressData::GetInstance()->m_missionActive != 0;
    m_fishes = Livewell::GetInstance()->GetFishesCatched(!mission);
}

void PSLivewell::ShowPaging(bool shown)
{
    HUD::SetShown(m_prevButton, shown);
    HUD::SetShown(m_nextButton, shown);
}

void PSLivewell::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    if (AnglecrestGame* game = HUDSupport::Game())
    {
        game->SetFontNeeded(kFont, true);
        game->RefreshFonts();
        game->SetSpriteNeeded(kSprite, true);
        game->RefreshSprites();
    }
    if (HUD* hud = HUD::s_instance)
    {
        ASprite* sprite = HUDSupport::Game() ? HUDSupport::Game()->GetLoadedSprite(kInterfaceSprite) : nullptr;
        m_backButton = hud->AddBackButton(kBackPosition);
        int w = 0, h = 0;
        // The previous button is right-aligned at x 65 and the next one left-aligned at x 430,
        // each as wide and tall as its sprite frame.
        HUDSupport::FrameSize(sprite, kPrevFrame, w, h);
        m_prevButton = hud->AddButton(irr::core::rect<int>(kPrevRight - w, kButtonTop, kPrevRight, kButtonTop + h),
                                      sprite, kPrevFrame, kPrevHeldFrame, -1, -1, nullptr, 0, 0, 255, 0, 0);
        HUDSupport::FrameSize(sprite, kNextFrame, w, h);
        m_nextButton = hud->AddButton(irr::core::rect<int>(kNextLeft, kButtonTop, kNextLeft + w, kButtonTop + h),
                                      sprite, kNextFrame, kNextHeldFrame, -1, -1, nullptr, 0, 0, 255, 0, 0);
    }
    m_index = 0;
    m_previewNode = nullptr;
    LoadFishes();
    if (m_fishes.empty())
        ShowPaging(false);
    else
        UpdateNodeToDraw();
    // A single fish gets its preview but no paging. An empty list hides the buttons before
    // anything is built.
    if (m_fishes.size() == 1)
        ShowPaging(false);
    // Hidden for as long as the view is up; OnExit shows the pause button again.
    ShowPauseButton(false);
}

void PSLivewell::OnExit(CPlayer*)
{
    // The buttons are released here, whereas OnSuspend only hides them so OnResume can show them
    // again.
    HUD::Release(m_backButton);
    HUD::Release(m_prevButton);
    HUD::Release(m_nextButton);
    RemoveNode();
    ShowPauseButton(true);
}

void PSLivewell::OnSuspend(CPlayer*, unsigned int)
{
    HUD::SetShown(m_backButton, false);
    ShowPaging(false);
    if (m_previewNode)
        m_previewNode->setVisible(false);
}

void PSLivewell::OnResume(CPlayer*, unsigned int)
{
    HUD::SetShown(m_backButton, true);
    // This uses the list from before the suspend; the checks after LoadFishes correct it if the
    // list is now empty or holds one fish.
    if (m_fishes.size() > 1)
        ShowPaging(true);
    ShowPauseButton(false);
    // Resuming always starts again from the first fish.
    m_index = 0;
    // The preview from before the pushed screen goes with its mesh nodes before the new one is
    // built: the state's own reference keeps it alive even if that screen emptied the scene.
    RemoveNode();
    LoadFishes();
    if (m_fishes.empty())
        ShowPaging(false);
    else
        UpdateNodeToDraw();
    if (m_fishes.size() == 1)
        ShowPaging(false);
    if (m_previewNode)
        m_previewNode->setVisible(true);
}

void PSLivewell::Update(CPlayer* player, unsigned int dt)
{
    IState<CPlayer>::Update(player, dt);
    // Refreshed every frame rather than only on entry, so the mission stays paused for the whole
    // time the view is up.
    if (GSGame* play = Play())
        play->RefreshBGM();
    ProgressData::GetInstance()->SetMissionPause(true);

    if (HUD::TakeClick(m_backButton))
    {
        // Setting the stack exits and deletes this state: nothing of it is used after that.
        player->SetState(new PSDeck());
        return;
    }
    // With 3 fish, next from index 2 wraps to 0 and previous from 0 wraps to 2. With an empty
    // list, previous leaves m_index at −1, and UpdateNodeToDraw then returns without a preview.
    const int count = static_cast<int>(m_fishes.size());
    if (HUD::TakeClick(m_nextButton))
    {
        if (++m_index > count - 1)
            m_index = 0;
        UpdateNodeToDraw();
    }
    if (HUD::TakeClick(m_prevButton))
    {
        if (--m_index < 0)
            m_index = count - 1;
        UpdateNodeToDraw();
    }
}

void PSLivewell::RemoveNode()
{
    if (!m_previewNode)
        return;
    // The draw list holds raw pointers into the preview's subtree, so it is emptied before the
    // node goes. The node is detached from the scene, then the state's reference is dropped.
    // Setting the pointer to null afterwards makes a second call, such as the destructor's after
    // OnExit, do nothing.
    m_nodesToDraw.clear();
    m_previewNode->remove();
    m_previewNode->drop();
    m_previewNode = nullptr;
}

void PSLivewell::SetNodesToDraw(irr::scene::ISceneNode* node)
{
    if (node->getType() == level::kSkinnedMeshNode)
        m_nodesToDraw.push_back(node);
    for (irr::scene::ISceneNode* child : node->getChildren())
        SetNodesToDraw(child);
}

void PSLivewell::UpdateNodeToDraw()
{
    // Every early return below leaves no preview and an empty draw list, so Render draws no model.
    RemoveNode();
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (!scene || m_index < 0 || m_index >= static_cast<int>(m_fishes.size()))
        return;
    const FishStats& fish = m_fishes[static_cast<size_t>(m_index)];
    const FishInfo* species = Species(fish);
    if (!species)
        return;
    m_previewNode = scene->loadColladaScene(species->model);
    if (!m_previewNode)
        return;
    scene->getRootSceneNode()->addChild(m_previewNode);

    const float k = PreviewScale(fish, *species);
    m_previewNode->setScale(irr::core::vector3df(k, k, k));
    // Takes the preview out of the level's lighting.
    if (CLevel* level = CSingleton<CLevel>::s_instance)
        level->RemoveLighting(m_previewNode, false);

    if (irr::scene::ISceneNodeAnimator* animator = FirstAnimator(m_previewNode))
    {
        if (irr::scene::ITimelineController* timeline = animator->getTimelineCtrl())
        {
            // The preview clip loops at 0.6 times its normal speed.
            timeline->setScale(kAnimationSpeed);
            timeline->setLoop(true);
        }
        animator->setAnimationClip(kPreviewClip);
    }

    // The model is placed by the centre of its mesh; without one there is nothing to show.
    irr::scene::ISceneNode* mesh = m_previewNode->getSceneNodeFromType(level::kSkinnedMeshNode);
    irr::scene::ICameraSceneNode* camera = scene->getActiveCamera();
    if (!mesh || !camera)
    {
        RemoveNode();
        return;
    }
    // Turn and scale must be in place before the centre is measured, so that the offset includes
    // them.
    m_previewNode->setRotation(FacingCamera(camera));
    const irr::core::line3df ray =
        scene->getSceneCollisionManager()->getRayFromScreenCoordinates(kScreenCentre, camera);
    irr::core::vector3df direction = ray.end - ray.start;
    direction.normalize();
    // The mesh's centre as the model now stands (scaled and turned), from the model's origin; the
    // freshly loaded mesh has not been skinned yet, so its box is still in the model's own space.
    m_previewNode->updateAbsolutePosition(true);
    irr::core::vector3df centre = mesh->getBoundingBox().getCenter();
    mesh->getAbsoluteTransformation().transformVect(centre);
    centre -= m_previewNode->getAbsolutePosition();
    // With the camera at the origin, a direction of (0, 0, 1) and a centre offset of (0, 5, 0),
    // the model goes to (0, −5, 100). That puts the mesh centre 100 units along the ray through
    // the screen centre.
    m_previewNode->setPosition(camera->getPosition() - centre + direction * kPreviewDistance);
    // The nodes are collected last, once placement is final; only these nodes are drawn by Render.
    SetNodesToDraw(m_previewNode);
}
