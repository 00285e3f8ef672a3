/*
 * Places the play camera. SetControl enters a mode and records what that mode needs, such as start
 * and goal poses or the cast's kind. Update then advances the mode clock, runs the mode's updater
 * and copies the position, target and up vector onto the active scene camera. The first-aim glide
 * and the deck flight interpolate from the start pose to the goal pose as the clock runs. Named
 * dummy nodes that cannot be found leave the value they would set unchanged and are warned about
 * once per name.
 */
#include "Camera/CCameraControl.h"
#include "Camera/CameraMath.h"

#include "CVavorivo.h"
#include "GlobalServices.h"
#include "Levels/CLevel.h"
#include "Levels/IWorldPlayState.h"
#include "OsServices.h"
#include "Progress/ProgressData.h"
#include "Levels/WaterPatch.h"

#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace
{

using namespace camera;

//! The climb clock of the long-cast view, shared by every controller and reset by the early cast
//! frames only.
irr::s32 xTime = 0;

} // namespace

// The set lives for the whole program: insert reports a new name only once, so each missing name
// is warned about a single time.
void camera::ReportMissingNode(const char* name)
{
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        irr::os::Printer::log("Camera node not found", name, irr::ELL_WARNING);
}

CCameraControl::CCameraControl()
    : m_basePosition(0, 0, 0), m_mode(CAM_SCENE), m_position(0, 0, 0), m_target(0, 0, 0), m_upVector(0, 0, 0),
      m_offset(0, 0, 0), m_swingAngle(0.f), m_dragging(false), m_dragYaw(0.f), m_dragHeight(0.f), m_modeTime(0),
      m_flightClock(0), m_longCast(0), m_aimYaw(0.f), m_depthBias(0.f), m_followFactor(0.f),
      m_castStartPosition(0, 0, 0), m_goalPosition(0, 0, 0), m_goalTarget(0, 0, 0), m_startPosition(0, 0, 0),
      m_startTarget(0, 0, 0), m_returning(false)
{
    // Without an active camera, all three vectors stay at zero.
    if (irr::scene::ICameraSceneNode* camera = ActiveCamera())
    {
        m_position = camera->getPosition();
        m_target = camera->getTarget();
        m_upVector = camera->getUpVector();
    }
}

CCameraControl::~CCameraControl() = default;

bool CCameraControl::FindDummy(irr::scene::ISceneNode* root, const char* name, irr::core::vector3df& out)
{
    irr::scene::ISceneNode* node = root ? root->getSceneNodeFromName(name) : nullptr;
    if (!node)
    {
        // The camera keeps its last place rather than jumping to the origin.
        ReportMissingNode(name);
        return false;
    }
    out = node->getAbsolutePosition();
    return true;
}

void CCameraControl::SetControl(CAM_TYPE mode)
{
    // Every mode starts its own timeline from 0; the interpolating updaters read it as elapsed
    // time.
    m_modeTime = 0;
    m_mode = mode;
    IWorldAngler* angler = IWorldAngler::Get();
    switch (mode)
    {
    case CAM_AIM:
        if (!angler)
            return;
        angler->UpdateBoatMovement();
        if (irr::scene::ISceneNode* model = angler->GetModelNode())
            m_basePosition = model->getPosition();
        // A yaw of exactly 0 counts as unset and takes the angler's heading.
        if (m_aimYaw == 0.f)
            m_aimYaw = angler->GetHeading();
        m_dragging = false;
        // On the first aim the pose is captured now so that UpdateAim can glide from it to the
        // pose behind the angler.
        if (angler->IsFirstAim())
        {
            m_aimYaw = angler->GetHeading();
            float c = 0.f, s = 0.f;
            CosSin(m_aimYaw, c, s);
            m_goalTarget = m_basePosition + Turned(IWorldAngler::k_camRelTarget, c, s);
            m_goalPosition = m_basePosition + Turned(IWorldAngler::k_camRelPos, c, s);
            m_startPosition = m_position;
            m_startTarget = m_target;
        }
        break;
    case CAM_THROW:
        // A cast longer than 1200 units from its origin to the aim point, for example 1500, sets 1
        // and picks the lure-following branch of UpdateThrow. Without an angler the cast counts as
        // short.
        m_longCast = angler && angler->GetCastOrigin().getDistanceFrom(angler->GetAimPoint()) > 1200.f ? 1 : 0;
        m_castStartPosition = m_position;
        m_flightClock = 0;
        break;
    case CAM_REEL:
        EnterReel();
        break;
    case CAM_FIGHT:
        m_dragging = false;
        break;
    case CAM_DECK:
        FlyToDeck(getRand(1, 4));
        break;
    default:
        break;
    }
}

void CCameraControl::FlyToDeck(int view)
{
    m_mode = CAM_DECK;
    m_modeTime = 0;
    IWorldAngler* angler = IWorldAngler::Get();
    const std::string cam = "D_cam" + std::to_string(view);
    const std::string target = "D_target" + std::to_string(view);
    irr::scene::ISceneNode* boat = angler ? angler->GetBoatModel() : nullptr;
    // A missing dummy keeps the old goal, so the flight heads to wherever the last goal was.
    FindDummy(boat, cam.c_str(), m_goalPosition);
    FindDummy(boat, target.c_str(), m_goalTarget);
    m_startPosition = m_position;
    m_startTarget = m_target;
    m_returning = false;
}

bool CCameraControl::IsDeckReached() const
{
    return m_mode == CAM_DECK && !m_returning && m_modeTime >= kDeckFlightMs;
}

void CCameraControl::Update(irr::u32 dt)
{
    // Every mode reads this clock, and SetControl or FlyToDeck restarts it.
    m_modeTime += static_cast<irr::s32>(dt);
    switch (m_mode)
    {
    case CAM_SCENE:
        UpdateScene();
        break;
    case CAM_AIM:
        UpdateAim();
        break;
    case CAM_THROW:
        UpdateThrow(dt);
        break;
    case CAM_REEL:
        UpdateReel(dt);
        break;
    case CAM_FIGHT:
        UpdateFight(dt);
        break;
    case CAM_CATCH_END:
        UpdateCatchEnd();
        break;
    case CAM_DECK:
        UpdateDeck();
        break;
    default:
        break;
    }
    // Without a camera there is nothing to place.
    if (irr::scene::ICameraSceneNode* camera = ActiveCamera())
    {
        camera->setPosition(m_position);
        camera->setTarget(m_target);
        camera->setUpVector(m_upVector);
    }
}

void CCameraControl::UpdateScene()
{
    IWorldAngler* angler = IWorldAngler::Get();
    irr::scene::ISceneNode* introCamera = angler ? angler->GetIntroCamera() : nullptr;
    irr::scene::ISceneNode* introTarget = angler ? angler->GetIntroCameraTarget() : nullptr;
    if (introTarget)
        m_target = introTarget->getAbsolutePosition();
    else
        FindDummy(nullptr, "CameraTarget", m_target);
    if (!introCamera)
    {
        FindDummy(nullptr, "Camera", m_position);
        return;
    }
    // With an intro camera the view copies its position and rotation; the absolute position is
    // refreshed at once so this frame draws with it.
    m_position = introCamera->getAbsolutePosition();
    if (irr::scene::ICameraSceneNode* camera = ActiveCamera())
    {
        camera->setRotation(introCamera->getRotation());
        camera->updateAbsolutePosition(true);
    }
}

void CCameraControl::StartMissionClock()
{
    ProgressData* progress = ProgressData::GetInstance();
    // m_atMissionSpot marks the clock as started, so later frames do not restart it.
    if (progress->m_missionActive && !progress->m_atMissionSpot)
    {
        progress->m_atMissionSpot = 1;
        progress->SetMissionStartTime();
    }
}

void CCameraControl::UpdateAim()
{
    IWorldAngler* angler = IWorldAngler::Get();
    if (!angler)
        return;
    if (angler->IsFirstAim())
    {
        // The glide lasts 4000 ms: after 2000 ms t is 0.5 and the camera is halfway along.
        float t = Clamp01(static_cast<float>(m_modeTime) * 0.00025f);
        if (t >= 1.f)
        {
            t = 1.f;
            // Ending the first aim sends later frames to the following branch, and arriving starts
            // the mission clock.
            angler->ClearFirstAim();
            ProgressData* progress = ProgressData::GetInstance();
            if (progress->m_missionActive)
            {
                progress->m_atMissionSpot = 1;
                progress->SetMissionStartTime();
            }
        }
        m_position = Lerp(m_startPosition, m_goalPosition, t);
        m_target = Lerp(m_startTarget, m_goalTarget, t);
        return;
    }
    StartMissionClock();
    // The sine and cosine come from the yaw before this frame's change, so the pose lags the yaw
    // by one frame.
    float c = 0.f, s = 0.f;
    CosSin(m_aimYaw, c, s);
    const float diff = angler->GetHeading() - m_aimYaw;
    // A dead zone of 15: the yaw trails the heading by 15 once the gap exceeds it. With a heading
    // of 40 and a yaw of 20, the yaw becomes 25. The gap is truncated first, so a gap of 15.9
    // moves nothing.
    if (std::abs(static_cast<int>(diff)) > 15)
        m_aimYaw += diff > 0.f ? diff - 15.f : diff + 15.f;
    m_target = m_basePosition + Turned(IWorldAngler::k_camRelTarget, c, s);
    m_position = m_basePosition + Turned(IWorldAngler::k_camRelPos, c, s);
}

void CCameraControl::UpdateThrow(irr::u32 dt)
{
    m_flightClock += static_cast<irr::s32>(dt / 4);
    IWorldAngler* angler = IWorldAngler::Get();
    if (!angler)
        return;
    const int frame = angler->GetCurrentAnimFrame();
    const irr::core::vector3df lure = angler->GetLure();
    // Up to frame 900 the camera holds, and both clocks restart so the climb measures from the end
    // of this phase.
    if (frame <= 900)
    {
        m_modeTime = 0;
        xTime = 0;
        return;
    }
    if (frame <= 1200)
    {
        // Until frame 1200 only the target's height moves, to half the lure's height.
        m_target.Y = lure.Y * 0.5f;
        return;
    }
    if (!m_longCast)
    {
        const irr::core::vector3df o = angler->GetCastOrigin();
        const irr::core::vector3df a = angler->GetAimPoint();
        // A short cast puts the camera behind the origin by half the origin-to-aim vector, 25
        // higher: an origin at (0,0,0) with an aim at (100,0,0) gives (-50,25,0).
        m_position =
            irr::core::vector3df(o.X + (o.X - a.X) * 0.5f, o.Y + 25.f + (o.Y - a.Y) * 0.5f, o.Z + (o.Z - a.Z) * 0.5f);
        irr::core::vector3df ground = m_position;
        CLevel* level = CLevel::s_instance;
        if (level && level->m_waterPatch)
            level->m_waterPatch->GetYPosition(ground);
        else
            ground.Y = 0.f;
        irr::scene::ISceneCollisionManager* collision =
            CVavorivo::s_scene ? CVavorivo::s_scene->getSceneCollisionManager() : nullptr;
        if (level && collision)
        {
            // A vertical ray from 1000 down to 0 through the camera; only the first selector hit
            // counts, and it can only raise the ground.
            const irr::core::line3df down(m_position.X, 1000.f, m_position.Z, m_position.X, 0.f, m_position.Z);
            for (irr::u32 i = 0; i < level->m_upWaterSelectors.size(); ++i)
            {
                irr::core::vector3df hit;
                irr::core::triangle3df triangle;
                if (level->m_upWaterSelectors[i] &&
                    collision->getCollisionPoint(down, level->m_upWaterSelectors[i], hit, triangle))
                {
                    if (hit.Y > ground.Y)
                        ground.Y = hit.Y;
                    break;
                }
            }
        }
        // Keeps the camera at least 20 above the ground found.
        if (m_position.Y < ground.Y + 20.f)
            m_position.Y = ground.Y + 20.f;
        m_target = irr::core::vector3df(lure.X, lure.Y + 50.f, lure.Z);
        return;
    }
    // While the lure is above 200 the camera follows it. It starts 70% of the way from its cast
    // start and closes in as the flight clock nears the span. With a span of 4000 and a clock of
    // 1000, k is 0.25 and f is 0.95. A span of 0 makes k 1. The shared clock lifts the camera by
    // 0.008 per millisecond.
    if (lure.Y > 200.f)
    {
        xTime += static_cast<irr::s32>(dt);
        float c = 0.f, s = 0.f;
        CosSin(angler->GetHeading(), c, s);
        const int span = angler->GetFlightDuration() - 2000;
        const float k = span == 0 ? 1.f : Clamp01(static_cast<float>(m_flightClock) / static_cast<float>(span));
        const float f = k + 0.7f > 1.f ? 1.f : k + 0.7f;
        const irr::core::vector3df& start = m_castStartPosition;
        m_position =
            irr::core::vector3df(start.X + f * ((lure.X - start.X) - 20.f * c + 11.f * s),
                                 start.Y + f * ((lure.Y - 10.f - start.Y) + static_cast<float>(xTime) * 0.008f),
                                 start.Z + f * ((lure.Z - start.Z) - 20.f * s - 11.f * c));
        m_target = lure;
        return;
    }
    // Once the lure is at or below 200, the camera sinks 0.06 per millisecond (0.96 in a 16 ms
    // frame), down to a floor of 0.1.
    m_position.Y -= static_cast<float>(dt) * 0.06f;
    if (m_position.Y <= 0.1f)
        m_position.Y = 0.1f;
    m_target = lure;
}

void CCameraControl::UpdateCatchEnd()
{
    IWorldAngler* angler = IWorldAngler::Get();
    // Waits for the catch scene to end, then takes the pose from dummies on the angler's model.
    if (!angler || angler->IsInCatchScene())
        return;
    FindDummy(angler->GetModelNode(), "D_target1", m_target);
    FindDummy(angler->GetModelNode(), "D_cam1", m_position);
}

void CCameraControl::UpdateDeck()
{
    // Flying back reverses t, so the same interpolation runs from the goal to the start; at t 0
    // the angler is sent back to aiming.
    float t = Clamp01(static_cast<float>(m_modeTime) / static_cast<float>(kDeckFlightMs));
    if (m_returning)
    {
        t = 1.f - t;
        if (t == 0.f)
            if (IWorldAngler* angler = IWorldAngler::Get())
                angler->ReturnToAiming();
    }
    m_position = Lerp(m_startPosition, m_goalPosition, t);
    m_target = Lerp(m_startTarget, m_goalTarget, t);
}
