// The rotation animator.
#include "scene/animators/CSceneNodeAnimatorRotation.h"

#include "IAttributes.h"
#include "ISceneNode.h"
#include "MemHint.h"

namespace irr
{
namespace scene
{
CSceneNodeAnimatorRotation::CSceneNodeAnimatorRotation(u32 startTime, const core::quaternion& rotation)
    : m_rotation(rotation), m_startTime(startTime)
{
}

void CSceneNodeAnimatorRotation::animateNode(ISceneNode* node, u32 timeMs)
{
    // m_startTime holds the time of the last application, so elapsed covers only the time since
    // then.
    const u32 elapsed = timeMs - m_startTime;
    if (!node || elapsed == 0)
        return;
    // k counts 10 ms steps. 25 ms gives k = 2.5, so m_rotation * 2.5 is added.
    const f32 k = static_cast<f32>(elapsed) / 10.0f;
    // Added component by component; the node keeps the sum as it is.
    node->setRotation(node->getRotation() + m_rotation * k);
    // Moving the mark to now makes the next call add only the new time, and the rotation builds up
    // on the node.
    m_startTime = timeMs;
}

void CSceneNodeAnimatorRotation::serializeAttributes(io::IAttributes* out,
                                                     io::SAttributeReadWriteOptions* /*options*/) const
{
    out->addQuaternion("Rotation", m_rotation);
}

void CSceneNodeAnimatorRotation::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* /*options*/)
{
    // Only the rotation is read; the time mark is kept.
    m_rotation = in->getAttributeAsQuaternion("Rotation");
}

ISceneNodeAnimator* CSceneNodeAnimatorRotation::createClone()
{
    return new (MemHint(0)) CSceneNodeAnimatorRotation(m_startTime, m_rotation);
}
} // namespace scene
} // namespace irr
