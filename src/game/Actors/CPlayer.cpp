/*
 * Builds and drives the player's fishing scene. Init loads the angler, boat, hull, rod, reel,
 * markers, line and lure into the scene root, attaches animation managers, and starts the intro or
 * aiming state depending on whether the spot's intro was seen. Each frame, Update calls UpdateRod,
 * UpdateReel and UpdateLure, then the camera and the current state; Reset ends a cast, frees the
 * fish and returns to aiming. Loaded nodes are given up through Release, which removes and drops
 * them, and each missing model or child node is logged only once.
 */
#include "Actors/CPlayer.h"

#include "Actors/AnimationManager.h"
#include "Actors/FSRandom.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Actors/Gear.h"
#include "Actors/Lure.h"
#include "Actors/PSScene.h"
#include "Actors/PSTurning.h"
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "GlobalServices.h"
#include "Levels/CLevel.h"
#include "Progress/ProgressData.h"

#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"

const float CPlayer::K_TURNING_SPEED = 0.066f;
// Shared by every player; it starts as the first character.
CharacterInfo CPlayer::m_characterInfo = Characters[0];

namespace
{
// The reset button: sprite, frames, release sound and rectangle.
const int kHudSprite = 108;
const int kResetFrame = 4;
const int kResetHeldFrame = 5;
const int kResetSound = 36;
const irr::core::rect<int> kResetRect(385, 12, 419, 46);

irr::scene::ISceneNodeAnimator* FirstAnimator(irr::scene::ISceneNode* node)
{
    // Only the node's first animator is used.
    return node && !node->getAnimators().empty() ? *node->getAnimators().begin() : nullptr;
}

void AddToScene(irr::scene::ISceneNode* node)
{
    if (node && CVavorivo::s_scene)
        CVavorivo::s_scene->getRootSceneNode()->addChild(node);
}

void Show(irr::scene::ISceneNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// The boat and hull: alpha-tested, both faces drawn.
void PrepareBoat(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    CVavorivo::SetNodeMaterialType(node, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, false);
    CVavorivo::SetNodeMaterialFlag(node, irr::video::EMF_BACK_FACE_CULLING, false);
}

// The aim marker and the cast's wave and splash keep their painted colours: the scenes carry no
// lights, so a lit marker would show only the dim ambient light, near black on the water.
void PrepareMarker(irr::scene::ISceneNode* node)
{
    CVavorivo::SetNodeMaterialFlag(node, irr::video::EMF_LIGHTING, false);
}
} // namespace

irr::scene::ITimelineController* CPlayer::FirstTimeline(irr::scene::ISceneNode* node)
{
    irr::scene::ISceneNodeAnimator* animator = FirstAnimator(node);
    return animator ? animator->getTimelineCtrl() : nullptr;
}

CPlayer::CPlayer()
    : m_baseYaw(0.f), m_turnAngle(0.f), m_initialTurnAngle(0.f), m_skipNextUpdate(false), m_boatNode(nullptr),
      m_boatUnderNode(nullptr), m_anglerNode(nullptr), m_rodNode(nullptr), m_reelNode(nullptr), m_aimArrowNode(nullptr),
      m_introSceneNode(nullptr), m_introBoatNode(nullptr), m_introCameraNode(nullptr), m_introCameraTargetNode(nullptr),
      m_boatEndNode(nullptr), m_lineTipNode(nullptr), m_waveNode(nullptr), m_splashNode(nullptr),
      m_introBoatAnim(nullptr), m_introCameraTargetAnim(nullptr), m_introCameraAnim(nullptr), m_anglerAnim(nullptr),
      m_rodAnim(nullptr), m_doorPos(0, 0, 0), m_isHooked(false), m_hasBite(false), m_chasingFish(nullptr),
      m_hookedFish(nullptr), m_fishEscaped(false), m_fishTaken(false), m_lineBroken(false), m_missedHook(false),
      m_lineTipDistance(0), m_lineSlack(0.f), m_castCount(0), m_fishingLine(nullptr), m_lure(nullptr),
      m_resetButton(nullptr), m_aimPoint(0, 0, 0), m_fightSubState(0), m_reelSpeed(0.f), m_reelAngle(45.f),
      m_reelGrabbed(false), m_extraMessageStrId(0), m_messageStrId(0), m_showHugeCatch(false), m_cameraGlide(true),
      m_basePos(0, 0, 0), m_voiceId(-1)
{
    m_owner = this;
}

CPlayer::~CPlayer()
{
    // The states go first: an OnExit (the throw, the intro) may still read the nodes below.
    while (!m_stateStack.empty())
    {
        IState<CPlayer>* state = m_stateStack.back();
        state->OnExit(this);
        m_stateStack.pop_back();
        delete state;
    }

    Release(m_boatNode);
    Release(m_boatUnderNode);
    Release(m_anglerNode);
    Release(m_rodNode);
    Release(m_reelNode);
    Release(m_aimArrowNode);
    Release(m_introSceneNode);
    Release(m_waveNode);
    Release(m_splashNode);
    // These pointers are cleared but not released; m_boatEndNode, for one, is a child found inside
    // the intro scene.
    m_introBoatNode = m_introCameraNode = m_introCameraTargetNode = m_boatEndNode = m_lineTipNode = nullptr;
    // The line leaves the scene root with the angler's reference, like the models above.
    if (m_fishingLine)
    {
        m_fishingLine->remove();
        m_fishingLine->drop();
    }
    m_fishingLine = nullptr;
    delete m_lure;
    m_lure = nullptr;
    if (m_resetButton && HUD::s_instance)
        HUD::s_instance->RemoveButton(m_resetButton);
    m_resetButton = nullptr;
    delete m_introBoatAnim;
    delete m_introCameraTargetAnim;
    delete m_introCameraAnim;
    delete m_anglerAnim;
    delete m_rodAnim;
    // The gear singleton is deleted together with the player, and its pointer is cleared so it no
    // longer holds the freed address.
    delete CSingleton<Gear>::s_instance;
    CSingleton<Gear>::s_instance = nullptr;
    // Unregisters only while this player is still the registered angler, so a later registrant
    // stays in place.
    if (IWorldAngler::Get() == this)
        IWorldAngler::Register(nullptr);
}

void CPlayer::Init()
{
    // The rod and reel models follow the Gear singleton's current choice.
    IWorldAngler::Register(this);
    InitRod();
    InitReel();

    m_anglerNode = LoadModel(m_characterInfo.model);
    m_boatNode = LoadModel("yate_top.bdae");
    m_boatUnderNode = LoadModel("yate_under.bdae");
    if (m_boatUnderNode)
        CVavorivo::SetNodeMaterialFlag(m_boatUnderNode, irr::video::EMF_FOG_ENABLE, true);
    CLevel* level = CLevel::GetInstance();
    if (m_boatNode)
        level->CheckReflection(m_boatNode, true, true);
    m_aimArrowNode = LoadModel("arrow.bdae");
    m_waveNode = LoadModel("Wave.bdae");
    PrepareMarker(m_aimArrowNode);
    PrepareMarker(m_waveNode);
    if (m_anglerNode)
    {
        level->RemoveLighting(m_anglerNode, false);
        CVavorivo::SetTextureMinFiltering(m_anglerNode, irr::video::ETF_NEAREST);
    }
    AddToScene(m_anglerNode);
    AddToScene(m_boatNode);
    AddToScene(m_boatUnderNode);
    AddToScene(m_aimArrowNode);
    AddToScene(m_waveNode);
    PrepareBoat(m_boatNode);
    PrepareBoat(m_boatUnderNode);

    m_splashNode = LoadModel("waterSplash.bdae");
    if (m_splashNode)
    {
        AddToScene(m_splashNode);
        PrepareMarker(m_splashNode);
        CVavorivo::SetNodeMaterialFlag(m_splashNode, irr::video::EMF_BACK_FACE_CULLING, false);
        m_splashNode->setScale(irr::core::vector3df(9.f, 12.f, 9.f));
        m_splashNode->setVisible(false);
    }

    // Deleting first means a repeated Init replaces the previous manager.
    delete m_anglerAnim;
    // A model without an animator still gets a manager, whose calls then do nothing.
    m_anglerAnim = new AnimationManager(FirstAnimator(m_anglerNode));
    for (irr::scene::ISceneNode* node : {m_aimArrowNode, m_boatNode, m_boatUnderNode})
        if (irr::scene::ITimelineController* timeline = FirstTimeline(node))
            timeline->setLoop(true);
    // The hull's timeline gets scale 0.5, while the boat keeps its own.
    if (irr::scene::ITimelineController* hull = FirstTimeline(m_boatUnderNode))
        hull->setScale(0.5f);

    // The line starts at the rod's line_tip node, or at the origin when the rod or that node is
    // missing.
    const irr::core::vector3df tip = NodePosition(m_rodNode, "line_tip", irr::core::vector3df(0, 0, 0));
    m_fishingLine = new FishingLine();
    m_fishingLine->Init(tip, 10.f);
    AddToScene(m_fishingLine);

    // The wave shows where a cast lands, from the landing until the throw ends.
    Show(m_aimArrowNode, false);
    Show(m_waveNode, false);
    Show(m_anglerNode, false);
    m_lure = new Lure();
    m_lure->Init();

    GSGame* play = CSingletonFast<GSGame>::s_instance;
    // Without a running game state, location and spot 0 are used and no intro scene loads.
    const int location = play ? play->m_location : 0;
    const int spot = play ? play->m_spot : 0;
    const SpotInfo* spotInfo = play ? play->GetSpot() : nullptr;
    m_introSceneNode = spotInfo ? LoadModel(spotInfo->introScene) : nullptr;
    // The sun position comes from the intro scene even when the intro is skipped.
    if (irr::scene::ISceneNode* sun = FindNode(m_introSceneNode, "Sun"))
        level->m_sunPosition = sun->getPosition();
    m_boatEndNode = FindNode(m_introSceneNode, "BoatEnd");

    Show(m_rodNode, false);
    Show(m_reelNode, false);
    Show(m_lure->m_node, false);
    m_fishingLine->setVisible(false);

    ProgressData* progress = ProgressData::GetInstance();
    // For a seen intro the boat's transform is updated first, so the D_cam2, D_target2 and Door
    // children report positions at the boat's new placement.
    if (progress->IsIntroViewed(location, spot))
    {
        SetInitialPosition();
        if (m_boatNode)
            m_boatNode->updateAbsolutePosition(true);
        CCameraControl* camera = CCameraControl::GetInstance();
        camera->m_position = NodePosition(m_boatNode, "D_cam2", camera->m_position);
        camera->m_target = NodePosition(m_boatNode, "D_target2", camera->m_target);
        m_doorPos = NodePosition(m_boatNode, "Door", m_doorPos);
        SetState(new PSTurning());
    }
    else
    {
        // The intro counts as seen from now on, even when it is skipped or play is left during it.
        progress->ViewIntro(location, spot);
        SetState(new PSScene());
    }

    if (HUD* hud = HUD::s_instance)
    {
        AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
        m_resetButton = hud->AddButton(kResetRect, game ? game->GetLoadedSprite(kHudSprite) : nullptr, kResetFrame,
                                       kResetHeldFrame, kResetSound, -1, nullptr, 0, 0, 255, 0, 0);
        m_resetButton->m_visible = false;
        m_resetButton->m_enabled = false;
    }

    Show(m_boatUnderNode, false);
    m_chasingFish = nullptr;
    m_hookedFish = nullptr;
    m_fishTaken = m_fishEscaped = m_hasBite = m_lineBroken = m_missedHook = false;
    // The first Update after Init returns at once, running no rod, camera or state update.
    m_skipNextUpdate = true;
}

// Rebuilding drops the old rod and clears the line-tip pointer with it. The file name is the
// character prefix followed by the gear's rod model.
void CPlayer::InitRod()
{
    if (m_rodNode)
    {
        Release(m_rodNode);
        m_lineTipNode = nullptr;
    }
    delete m_rodAnim;
    m_rodAnim = nullptr;
    const std::string file =
        std::string(m_characterInfo.prefix ? m_characterInfo.prefix : "") + Gear::GetInstance()->GetRodInfo()->model;
    m_rodNode = LoadModel(file.c_str());
    if (!m_rodNode)
        return;
    AddToScene(m_rodNode);
    m_rodAnim = new AnimationManager(FirstAnimator(m_rodNode));
}

void CPlayer::InitReel()
{
    if (m_reelNode)
        Release(m_reelNode);
    m_reelNode = LoadModel(Gear::GetInstance()->GetReelInfo()->model);
    AddToScene(m_reelNode);
}

void CPlayer::Update(unsigned int dt)
{
    if (m_skipNextUpdate)
    {
        m_skipNextUpdate = false;
        return;
    }
    UpdateRod(dt);
    UpdateReel(dt);
    UpdateLure(dt);
    if (m_resetButton && m_resetButton->m_clicked)
    {
        // The player let go of the button that ends the cast: no state update this frame.
        m_resetButton->m_clicked = false;
        Reset();
        // The camera still moves on the reset frame, but the new aiming state first updates on the
        // next frame.
        CCameraControl::GetInstance()->Update(dt);
        return;
    }
    CCameraControl::GetInstance()->Update(dt);
    // Init sets a state in both of its branches, and this call relies on that.
    GetCurrentState()->Update(this, dt);
}

void CPlayer::Render()
{
    if (m_fishingLine)
        m_fishingLine->render2();
    GetCurrentState()->Render(this);
}

void CPlayer::Reset()
{
    // The voice is chosen before the aiming state's entry plays it.
    m_voiceId = -1;
    // A missed hook takes precedence over a broken line, and a broken line over an escape. With
    // getRand's upper bound included, the ids are 83–84, 77–78 or 79–82.
    if (m_missedHook)
        m_voiceId = 83 + getRand(0, 1);
    else if (m_lineBroken)
        m_voiceId = 77 + getRand(0, 1);
    else if (m_fishEscaped)
        m_voiceId = 79 + getRand(0, 3);
    SetState(new PSTurning());

    m_chasingFish = nullptr;
    m_fishTaken = false;
    if (m_hookedFish)
    {
        // The hooked fish gets its vertex colours back and swims freely again; the other fish
        // follow below.
        m_hookedFish->SetVertexColorEnable(true);
        m_hookedFish->SetState(new FSRandom());
        m_hookedFish = nullptr;
    }
    m_fishEscaped = m_hasBite = m_lineBroken = m_missedHook = m_isHooked = false;
    if (m_fishingLine)
        m_fishingLine->Reset();
    m_lineTipNode = nullptr;
    if (GSGame* play = CSingletonFast<GSGame>::s_instance)
        for (int i = 0; i < play->m_fishCount && i < static_cast<int>(play->m_fishes.size()); ++i)
            play->m_fishes[i]->SetState(new FSRandom());
}

void CPlayer::SetFishermanAnim(const char* clip, bool loop, bool randomStart)
{
    // randomStart draws a separate offset for each model, so the angler and the rod may start the
    // same clip at different positions.
    for (AnimationManager* anim : {m_anglerAnim, m_rodAnim})
        if (anim)
            anim->SetCurrentAnim(clip, randomStart);
    for (AnimationManager* anim : {m_anglerAnim, m_rodAnim})
        if (anim)
            anim->SetLoop(loop);
}

int CPlayer::GetCurrentAnimFrame() const
{
    return m_anglerAnim ? m_anglerAnim->GetCurrentAnimFrame() : 0;
}

IWorldFish* CPlayer::GetHookedFish() const
{
    return m_hookedFish;
}

irr::core::vector3df CPlayer::GetLure() const
{
    // The lure is the line's last point and the rod tip its first; without a line, both are the
    // origin.
    return m_fishingLine ? m_fishingLine->m_points[FishingLine::kPointCount - 1] : irr::core::vector3df(0, 0, 0);
}

irr::core::vector3df CPlayer::GetRodTip() const
{
    return m_fishingLine ? m_fishingLine->m_points[0] : irr::core::vector3df(0, 0, 0);
}

void CPlayer::ReturnToAiming()
{
    SetState(new PSTurning());
}

irr::scene::ISceneNode* CPlayer::LoadModel(const char* file)
{
    // A null or empty name, or a missing scene manager, gives null without logging.
    if (!file || !*file || !CVavorivo::s_scene)
        return nullptr;
    irr::scene::ISceneNode* node = CVavorivo::s_scene->loadColladaScene(file);
    // Logged only once per file name, through ReportOnce.
    if (!node)
        ReportOnce(std::string("CPlayer: the model \"") + file + "\" is missing");
    return node;
}

irr::scene::ISceneNode* CPlayer::FindNode(irr::scene::ISceneNode* root, const char* name)
{
    // A missing root returns null without logging; a child missing under a present root is logged
    // once.
    if (!root)
        return nullptr;
    irr::scene::ISceneNode* node = root->getSceneNodeFromName(name);
    if (!node)
        ReportOnce(std::string("CPlayer: the node \"") + name + "\" is missing");
    return node;
}

irr::core::vector3df CPlayer::NodePosition(irr::scene::ISceneNode* root, const char* name,
                                           const irr::core::vector3df& fallback)
{
    irr::scene::ISceneNode* node = FindNode(root, name);
    // This is the node's absolute position as last updated.
    return node ? node->getAbsolutePosition() : fallback;
}

void CPlayer::Release(irr::scene::ISceneNode*& node)
{
    if (!node)
        return;
    // The node is removed from its parent and the held reference is dropped; the pointer is then
    // nulled, so a second Release does nothing.
    node->remove();
    node->drop();
    node = nullptr;
}

void CPlayer::ReportOnce(const std::string& message)
{
    // m_reported keeps every message logged so far, so each distinct text prints once per player.
    if (m_reported.insert(message).second)
        CVavorivo::Log("%s", message.c_str());
}
