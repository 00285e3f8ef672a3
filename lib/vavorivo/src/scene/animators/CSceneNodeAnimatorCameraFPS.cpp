// The first-person camera animator.
#include "scene/animators/CSceneNodeAnimatorCameraFPS.h"

#include "ICameraSceneNode.h"
#include "ICursorControl.h"
#include "IEventReceiver.h"
#include "Matrix4.h"
#include "MemHint.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
constexpr f64 RAD_TO_DEG = 57.29577951308232;
constexpr f64 DEG_TO_RAD = 0.017453292519943295;

//! Brings an angle into [0, 360) for angles at most one turn outside it.
f64 wrapOnce(f64 degrees)
{
    if (degrees < 0.0)
        degrees += 360.0;
    else if (degrees >= 360.0)
        degrees -= 360.0;
    return degrees;
}

// The screen the pixel fallback assumes when there is no cursor control to ask.
constexpr f32 FALLBACK_WIDTH = 640.0f;
// Maps pixel coordinates onto [0,1] for an assumed 640x480 screen. For example, x = 320 gives (320
// - 320) / 640 + 0.5 = 0.5, the centre, and x = 640 gives 1.0.
constexpr f32 FALLBACK_HEIGHT = 480.0f;
} // namespace

CSceneNodeAnimatorCameraFPS::CSceneNodeAnimatorCameraFPS(gui::ICursorControl* cursorControl, f32 rotateSpeed,
                                                         f32 moveSpeed, f32 jumpSpeed, SKeyMap* keyMapArray,
                                                         u32 keyMapSize, bool noVerticalMovement)
    : m_cursorControl(cursorControl), m_maxVerticalAngle(88.0f), m_moveSpeed(moveSpeed / 1000.0f),
      m_rotateSpeed(rotateSpeed), m_jumpSpeed(jumpSpeed), m_lastAnimationTime(0), m_centerCursor(0.0f, 0.0f),
      m_cursorPos(0.0f, 0.0f), m_cursorKeys{}, m_firstUpdate(true), m_noVerticalMovement(noVerticalMovement)
{
    if (m_cursorControl)
        m_cursorControl->grab();

    // The caller's bindings are copied unfiltered so that clones get the same input. setKeyMap
    // keeps only valid actions for actual use.
    if (keyMapArray && keyMapSize)
    {
        for (u32 i = 0; i < keyMapSize; ++i)
            m_constructionKeyMap.push_back(keyMapArray[i]);
        setKeyMap(keyMapArray, keyMapSize);
        return;
    }
    static const SKeyMap defaults[] = {{EKA_MOVE_FORWARD, 38},  // up arrow
                                       {EKA_MOVE_BACKWARD, 40}, // down arrow
                                       {EKA_STRAFE_LEFT, 37},   // left arrow
                                       {EKA_STRAFE_RIGHT, 39},  // right arrow
                                       {EKA_JUMP_UP, 74}};      // J
    for (const SKeyMap& entry : defaults)
        m_keyMap.push_back(entry);
}

CSceneNodeAnimatorCameraFPS::~CSceneNodeAnimatorCameraFPS()
{
    if (m_cursorControl)
        m_cursorControl->drop();
}

void CSceneNodeAnimatorCameraFPS::setKeyMap(SKeyMap* map, u32 count)
{
    m_keyMap.clear();
    // Only actions in [EKA_MOVE_FORWARD, EKA_COUNT) are kept, because OnEvent uses Action as an
    // index into m_cursorKeys. A null map just leaves the bindings empty.
    for (u32 i = 0; map && i < count; ++i)
        if (map[i].Action >= EKA_MOVE_FORWARD && map[i].Action < EKA_COUNT)
            m_keyMap.push_back(map[i]);
}

bool CSceneNodeAnimatorCameraFPS::OnEvent(const SEvent& event)
{
    if (event.EventType == EET_MOUSE_INPUT_EVENT && event.MouseInput.Kind == EMIE_MOUSE_MOVED)
    {
        // With a cursor control the relative position is read, in which (0.5, 0.5) is the centre
        // that animateNode offsets against.
        if (m_cursorControl)
            m_cursorPos = m_cursorControl->getRelativePosition();
        else
            m_cursorPos = core::position2d<f32>(
                (static_cast<f32>(event.MouseInput.X) - FALLBACK_WIDTH * 0.5f) / FALLBACK_WIDTH + 0.5f,
                (static_cast<f32>(event.MouseInput.Y) - FALLBACK_HEIGHT * 0.5f) / FALLBACK_HEIGHT + 0.5f);
        return true;
    }
    if (event.EventType == EET_KEY_INPUT_EVENT && !m_keyMap.empty())
    {
        // The first binding whose key matches wins. A press sets the action and a release clears
        // it.
        for (u32 i = 0; i < m_keyMap.size(); ++i)
        {
            if (m_keyMap[i].KeyCode == event.KeyInput.Key)
            {
                m_cursorKeys[m_keyMap[i].Action] = event.KeyInput.PressedDown != 0;
                return true;
            }
        }
    }
    return false;
}

void CSceneNodeAnimatorCameraFPS::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node || node->getType() != ESNT_CAMERA)
        return;
    ICameraSceneNode* camera = static_cast<ICameraSceneNode*>(node);

    // On the first frame the current cursor becomes the centre, so no turn happens, and the clock
    // starts, so dt is 0.
    if (m_firstUpdate)
    {
        if (m_cursorControl)
            m_centerCursor = m_cursorPos = m_cursorControl->getRelativePosition();
        m_lastAnimationTime = timeMs;
        m_firstUpdate = false;
    }
    // The unsigned subtraction still gives the right gap when the millisecond timer wraps.
    const f32 dt = static_cast<f32>(timeMs - m_lastAnimationTime);
    m_lastAnimationTime = timeMs;

    core::vector3df pos = camera->getPosition();
    const core::vector3df look = camera->getTarget() - camera->getAbsolutePosition();
    // Yaw comes from the horizontal look direction: along +Z gives 0 degrees and along +X gives 90
    // degrees.
    f64 yaw = wrapOnce(std::atan2(static_cast<f64>(look.X), static_cast<f64>(look.Z)) * RAD_TO_DEG);
    // atan2(horizontal, Y) is 90 for a level look, so subtracting 90 makes level 0. Looking 45
    // degrees down, as in (0,-1,1), gives 135 - 90 = 45. Looking 45 degrees up gives -45, which
    // wraps to 315.
    f64 pitch =
        wrapOnce(std::atan2(std::sqrt(static_cast<f64>(look.X * look.X + look.Z * look.Z)), static_cast<f64>(look.Y)) *
                     RAD_TO_DEG -
                 90.0);

    const auto turnPitch = [this, &pitch]()
    {
        // A cursor above the centre (Y < 0.5) lowers the pitch, which turns the view upward.
        pitch -= m_rotateSpeed * (0.5f - m_cursorPos.Y);
        const f64 m = m_maxVerticalAngle;
        // With m = 88, values in (88, 176] snap to 88, the downward limit, and values in (176,
        // 272) snap to 272, the upward limit. For example, 90 becomes 88 and 200 becomes 272.
        if (pitch > 2.0 * m && pitch < 360.0 - m)
            pitch = 360.0 - m;
        else if (pitch > m && pitch < 360.0 - m)
            pitch = m;
    };
    if (m_cursorControl)
    {
        // The view turns only after the cursor has moved. The cursor is then recentred and its
        // position read back, so the next offset is measured from where it actually landed.
        if (m_cursorPos.X != m_centerCursor.X || m_cursorPos.Y != m_centerCursor.Y)
        {
            turnPitch();
            yaw += m_rotateSpeed * (0.5f - m_cursorPos.X);
            m_cursorControl->setPosition(0.5f, 0.5f);
            m_centerCursor = m_cursorPos = m_cursorControl->getRelativePosition();
        }
    }
    else
    {
        // Without a cursor control nothing recentres, so an off-centre pointer keeps turning the
        // view every frame until the next mouse move.
        turnPitch();
        m_centerCursor = m_cursorPos;
        yaw += m_rotateSpeed * (0.5f - m_cursorPos.X);
    }

    const f64 p = pitch * DEG_TO_RAD;
    const f64 y = yaw * DEG_TO_RAD;
    // A 100-unit look vector built from pitch and yaw. For example, pitch 0 and yaw 90 give (100,
    // 0, 0).
    const core::vector3df newLook(static_cast<f32>(std::cos(p) * std::sin(y)) * 100.0f,
                                  static_cast<f32>(-std::sin(p)) * 100.0f,
                                  static_cast<f32>(std::cos(p) * std::cos(y)) * 100.0f);

    core::vector3df moveDir = newLook;
    // When vertical movement is off, forward and back follow yaw alone and stay horizontal.
    if (m_noVerticalMovement)
        moveDir.set(static_cast<f32>(std::sin(y)) * 100.0f, 0.0f, static_cast<f32>(std::cos(y)) * 100.0f);
    moveDir.normalize();

    // Distance is the frame time times the per-millisecond speed. For example, 16 ms at 0.5 moves
    // 8 units.
    const f32 step = dt * m_moveSpeed;
    if (m_cursorKeys[EKA_MOVE_FORWARD])
        pos += moveDir * step;
    if (m_cursorKeys[EKA_MOVE_BACKWARD])
        pos -= moveDir * step;

    // Up crossed with the look direction gives the sideways axis. Strafing left adds it and
    // strafing right subtracts it.
    core::vector3df strafe = camera->getUpVector().crossProduct(newLook);
    if (m_noVerticalMovement)
        strafe.Y = 0.0f;
    strafe.normalize();
    if (m_cursorKeys[EKA_STRAFE_LEFT])
        pos += strafe * step;
    if (m_cursorKeys[EKA_STRAFE_RIGHT])
        pos -= strafe * step;

    // Jumping only pushes the camera along up at m_jumpSpeed per millisecond. This animator
    // applies no gravity.
    if (m_cursorKeys[EKA_JUMP_UP])
        pos += camera->getUpVector() * (dt * m_jumpSpeed);

    camera->setPosition(pos);
    // The target is kept 100 units ahead along the new look direction.
    camera->setTarget(pos + newLook);
}

ISceneNodeAnimator* CSceneNodeAnimatorCameraFPS::createClone()
{
    // The move speed is multiplied back by 1000 because the constructor divides it. The clone uses
    // the construction-time bindings, not later setKeyMap changes, and grabs the shared cursor
    // control itself.
    return new (MemHint(0))
        CSceneNodeAnimatorCameraFPS(m_cursorControl, m_rotateSpeed, m_moveSpeed * 1000.0f, m_jumpSpeed,
                                    m_constructionKeyMap.empty() ? nullptr : &m_constructionKeyMap[0],
                                    m_constructionKeyMap.size(), m_noVerticalMovement);
}
} // namespace scene
} // namespace irr
