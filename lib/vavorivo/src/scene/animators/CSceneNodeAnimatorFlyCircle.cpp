// The fly circle animator.
#include "scene/animators/CSceneNodeAnimatorFlyCircle.h"

#include "IAttributes.h"
#include "ISceneNode.h"
#include "MemHint.h"

#include <cmath>

namespace irr
{
namespace scene
{
CSceneNodeAnimatorFlyCircle::CSceneNodeAnimatorFlyCircle(u32 startTime, const core::vector3df& center, f32 radius,
                                                         f32 speed, const core::vector3df& direction)
    : m_center(center), m_direction(direction), m_radius(radius), m_speed(speed), m_startTime(startTime)
{
    // The constructor must call init so that m_vecU and m_vecV exist before animateNode first
    // reads them.
    init();
}

void CSceneNodeAnimatorFlyCircle::init()
{
    m_direction.normalize();
    // The helper axis must not be parallel to the direction, or the cross product would be zero. A
    // direction with any Y part is never parallel to X, and one with Y of 0 is parallel to Y only
    // when it is zero. The length of 50 is removed by the normalize that follows.
    if (m_direction.Y != 0.0f)
        m_vecV = m_direction.crossProduct(core::vector3df(50.0f, 0.0f, 0.0f));
    else
        m_vecV = m_direction.crossProduct(core::vector3df(0.0f, 50.0f, 0.0f));
    m_vecV.normalize();
    // Crossing the direction with V gives U, which is perpendicular to both. For direction
    // (0,1,0), V is (0,0,-1) and U is (-1,0,0).
    m_vecU = m_direction.crossProduct(m_vecV);
    m_vecU.normalize();
}

void CSceneNodeAnimatorFlyCircle::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node)
        return;
    // t is the angle in radians, the elapsed milliseconds times the speed. With a speed of 0.001,
    // 1000 ms after the start gives t = 1.
    const f32 t = static_cast<f32>(timeMs - m_startTime) * m_speed;
    const f32 c = std::cos(t);
    const f32 s = std::sin(t);
    // At t = 0 the node sits at centre + U * radius. A quarter turn later it sits at centre + V *
    // radius.
    node->setPosition(m_center + (m_vecU * c + m_vecV * s) * m_radius);
}

void CSceneNodeAnimatorFlyCircle::serializeAttributes(io::IAttributes* out,
                                                      io::SAttributeReadWriteOptions* /*options*/) const
{
    out->addVector3d("Center", m_center);
    out->addFloat("Radius", m_radius);
    out->addFloat("Speed", m_speed);
    out->addVector3d("Direction", m_direction);
}

void CSceneNodeAnimatorFlyCircle::deserializeAttributes(io::IAttributes* in,
                                                        io::SAttributeReadWriteOptions* /*options*/)
{
    m_center = in->getAttributeAsVector3d("Center");
    m_radius = in->getAttributeAsFloat("Radius");
    m_speed = in->getAttributeAsFloat("Speed");
    m_direction = in->getAttributeAsVector3d("Direction");
    // A file's angle counts from scene time 0.
    m_startTime = 0;
    // A zero direction would normalise to zero and leave U and V zero, so every position would
    // collapse onto the centre. The Y axis is used instead.
    if (m_direction.equals(core::vector3df(0.0f, 0.0f, 0.0f), 0.000001f))
        m_direction.set(0.0f, 1.0f, 0.0f);
    init();
}

ISceneNodeAnimator* CSceneNodeAnimatorFlyCircle::createClone()
{
    // Passing the same start time keeps the copy in phase with this animator.
    return new (MemHint(0)) CSceneNodeAnimatorFlyCircle(m_startTime, m_center, m_radius, m_speed, m_direction);
}
} // namespace scene
} // namespace irr
