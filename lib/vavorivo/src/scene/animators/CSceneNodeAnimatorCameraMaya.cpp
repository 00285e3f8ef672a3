// The orbit camera animator.
#include "scene/animators/CSceneNodeAnimatorCameraMaya.h"

#include "ICameraSceneNode.h"
#include "ICursorControl.h"
#include "IEventReceiver.h"
#include "MemHint.h"
#include "SViewFrustum.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
constexpr f64 ORBIT_DEG_TO_RAD = 0.017453292519943295;
} // namespace

CSceneNodeAnimatorCameraMaya::CSceneNodeAnimatorCameraMaya(gui::ICursorControl* cursorControl, f32 rotateSpeed,
                                                           f32 zoomSpeed, f32 translateSpeed)
    : m_mouseKeys{}, m_cursorControl(cursorControl), m_position(0.0f, 0.0f, 0.0f), m_zooming(false), m_rotating(false),
      m_translating(false), m_zoomSpeed(zoomSpeed), m_rotateSpeed(rotateSpeed), m_translateSpeed(translateSpeed),
      m_currentZoom(70.0f), m_rotX(0.0f), m_rotY(0.0f), m_target(0.0f, 0.0f, 0.0f), m_oldTarget(0.0f, 0.0f, 0.0f),
      m_oldCamera(nullptr), m_mousePos(0.5f, 0.5f)
{
    if (m_cursorControl)
    {
        m_cursorControl->grab();
        // Reading the real cursor position means the first drag starts from where the pointer
        // actually is.
        m_mousePos = m_cursorControl->getRelativePosition();
    }
}

CSceneNodeAnimatorCameraMaya::~CSceneNodeAnimatorCameraMaya()
{
    if (m_cursorControl)
        m_cursorControl->drop();
}

bool CSceneNodeAnimatorCameraMaya::OnEvent(const SEvent& event)
{
    // Only mouse events are handled here. Anything else is passed on unconsumed.
    if (event.EventType != EET_MOUSE_INPUT_EVENT)
        return false;
    switch (event.MouseInput.Kind)
    {
    case EMIE_LMOUSE_PRESSED_DOWN:
        m_mouseKeys[BUTTON_LEFT] = true;
        break;
    case EMIE_RMOUSE_PRESSED_DOWN:
        m_mouseKeys[BUTTON_RIGHT] = true;
        break;
    case EMIE_MMOUSE_PRESSED_DOWN:
        m_mouseKeys[BUTTON_MIDDLE] = true;
        break;
    case EMIE_LMOUSE_LEFT_UP:
        m_mouseKeys[BUTTON_LEFT] = false;
        break;
    case EMIE_RMOUSE_LEFT_UP:
        m_mouseKeys[BUTTON_RIGHT] = false;
        break;
    case EMIE_MMOUSE_LEFT_UP:
        m_mouseKeys[BUTTON_MIDDLE] = false;
        break;
    case EMIE_MOUSE_MOVED:
        // Without a cursor control m_mousePos never changes, so drags start and end at the same
        // point and move nothing.
        if (m_cursorControl)
            m_mousePos = m_cursorControl->getRelativePosition();
        break;
    case EMIE_MOUSE_WHEEL:
        // Wheel events are left unconsumed so that other receivers still get them.
        return false;
    default:
        // Kind 8 is not taken either; the other kinds are.
        if (static_cast<s32>(event.MouseInput.Kind) == 8)
            return false;
        break;
    }
    return true;
}

void CSceneNodeAnimatorCameraMaya::animateNode(ISceneNode* node, u32 /*timeMs*/)
{
    if (!node || node->getType() != ESNT_CAMERA)
        return;
    ICameraSceneNode* camera = static_cast<ICameraSceneNode*>(node);

    // When the animator moves to another camera, the pan origin restarts at that camera's target.
    if (node != m_oldCamera)
    {
        m_oldTarget = camera->getTarget();
        m_oldCamera = node;
    }
    m_target = camera->getTarget();
    f32 rx = m_rotX;
    f32 ry = m_rotY;
    f32 zoom = m_currentZoom;

    // Zooming.
    if ((m_mouseKeys[BUTTON_LEFT] && m_mouseKeys[BUTTON_RIGHT]) || m_mouseKeys[BUTTON_MIDDLE])
    {
        // The first zoom frame only records the start. Later frames preview the distance from the
        // committed zoom. For example, with speed 200, dragging from x = 0.5 to 0.4 adds 20, and
        // the result never drops below 0.1.
        if (!m_zooming)
        {
            m_zoomStart = m_mousePos;
            m_zooming = true;
        }
        else
        {
            zoom = m_currentZoom + (m_zoomStart.X - m_mousePos.X) * m_zoomSpeed;
            if (zoom < 0.1f)
                zoom = 0.1f;
        }
    }
    else if (m_zooming)
    {
        // The zoom is committed on release, but only if the result is not negative. Otherwise the
        // previous distance stays.
        const f32 t = m_currentZoom + (m_zoomStart.X - m_mousePos.X) * m_zoomSpeed;
        if (t >= 0.0f)
            m_currentZoom = zoom = t;
        m_zooming = false;
    }

    // Panning axes.
    const core::vector3df up = camera->getUpVector();
    // The horizontal pan axis is perpendicular to up and to last frame's view direction, using the
    // position computed on the previous frame.
    core::vector3df tvectX = up.crossProduct(m_position - m_target);
    tvectX.normalize();
    const SViewFrustum* frustum = camera->getViewFrustum();
    // The view vector is flipped when up points down, so vertical panning keeps its screen
    // direction.
    const core::vector3df d = up.Y > 0.0f ? m_position - m_target : m_target - m_position;
    core::vector3df tvectY = d.crossProduct(frustum->getFarLeftDown() - frustum->getFarRightDown());
    tvectY.normalize();

    // Panning is measured from the committed origin m_oldTarget, not from the camera's current
    // target.
    core::vector3df p = m_oldTarget;
    const auto panOffset = [&]()
    {
        return tvectX * ((m_translateStart.X - m_mousePos.X) * m_translateSpeed) +
               tvectY * ((m_translateStart.Y - m_mousePos.Y) * m_translateSpeed);
    };
    // Panning is suspended while zooming, since zooming also uses the right button.
    if (m_mouseKeys[BUTTON_RIGHT] && !m_zooming)
    {
        if (!m_translating)
        {
            m_translateStart = m_mousePos;
            m_translating = true;
        }
        else
            p += panOffset();
    }
    else if (m_translating)
    {
        // On release the pan offset is committed into the origin that later frames start from.
        p += panOffset();
        m_oldTarget = p;
        m_translating = false;
    }

    // Rotation.
    if (m_mouseKeys[BUTTON_LEFT] && !m_zooming)
    {
        if (!m_rotating)
        {
            m_rotateStart = m_mousePos;
            m_rotating = true;
        }
        else
        {
            // A preview only. The angles are added into m_rotX and m_rotY on release.
            rx = m_rotX + (m_rotateStart.X - m_mousePos.X) * m_rotateSpeed;
            ry = m_rotY + (m_rotateStart.Y - m_mousePos.Y) * m_rotateSpeed;
        }
    }
    else if (m_rotating)
    {
        m_rotX += (m_rotateStart.X - m_mousePos.X) * m_rotateSpeed;
        m_rotY += (m_rotateStart.Y - m_mousePos.Y) * m_rotateSpeed;
        rx = m_rotX;
        ry = m_rotY;
        m_rotating = false;
    }

    m_target = p;
    const f32 sx = static_cast<f32>(std::sin(rx * ORBIT_DEG_TO_RAD));
    const f32 cx = static_cast<f32>(std::cos(rx * ORBIT_DEG_TO_RAD));
    const f32 sy = static_cast<f32>(std::sin(ry * ORBIT_DEG_TO_RAD));
    const f32 cy = static_cast<f32>(std::cos(ry * ORBIT_DEG_TO_RAD));
    // The camera sits at the target plus zoom along +X, rotated about the target by ry in the XY
    // plane and then by rx in the XZ plane. For example, a target at the origin with zoom 70 and
    // no rotation puts the camera at (70, 0, 0).
    m_position = p;
    m_position.X += zoom;
    m_position.rotateXYBy(ry, p);
    m_position.rotateXZBy(rx, p);

    camera->setPosition(m_position);
    camera->setTarget(m_target);
    // The up vector tilts with ry. For example, ry = 0 gives (0, 1, 0).
    camera->setUpVector(core::vector3df(-sy * cx, cy, -sy * sx));
}

ISceneNodeAnimator* CSceneNodeAnimatorCameraMaya::createClone()
{
    // The clone starts fresh, with zoom 70, no rotation and no pan origin until it animates a
    // camera.
    return new (MemHint(0)) CSceneNodeAnimatorCameraMaya(m_cursorControl, m_rotateSpeed, m_zoomSpeed, m_translateSpeed);
}
} // namespace scene
} // namespace irr
