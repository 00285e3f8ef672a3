// The fly straight animator.
#include "scene/animators/CSceneNodeAnimatorFlyStraight.h"

#include "IAttributes.h"
#include "ISceneNode.h"
#include "MemHint.h"

#include <cmath>

namespace irr
{
namespace scene
{
CSceneNodeAnimatorFlyStraight::CSceneNodeAnimatorFlyStraight(const core::vector3df& startPoint,
                                                             const core::vector3df& endPoint, u32 timeForWay, bool loop,
                                                             u32 startTime)
    : m_start(startPoint), m_end(endPoint), m_wayLength(0.0f), m_timeFactor(0.0f), m_startTime(startTime),
      m_timeForWay(timeForWay), m_loop(loop)
{
    // recalculate derives m_vector, m_wayLength and m_timeFactor from the two points.
    recalculate();
}

void CSceneNodeAnimatorFlyStraight::recalculate()
{
    // The unit direction and the length are kept apart, so a position is start + direction *
    // elapsed * (length / way time).
    m_vector = m_end - m_start;
    m_wayLength = m_vector.getLength();
    m_vector.normalize();
    // A way time of 0 (only a file can give one) means "already there": see animateNode.
    m_timeFactor = m_timeForWay ? m_wayLength / static_cast<f32>(m_timeForWay) : 0.0f;
}

void CSceneNodeAnimatorFlyStraight::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node)
        return;
    // Unsigned subtraction works modulo 2^32, so the difference stays correct when the clock wraps
    // past the start.
    const u32 elapsed = timeMs - m_startTime;
    // A non-looping run that has used up its way time stays on the end point.
    if (m_timeForWay == 0 || (!m_loop && elapsed >= m_timeForWay))
    {
        node->setPosition(m_end);
        return;
    }
    // f is the time into the current pass in milliseconds, taken modulo the way time. With a way
    // time of 2000, an elapsed 5000 gives f = 1000.
    const f32 f = static_cast<f32>(
        std::fmod(static_cast<f64>(static_cast<f32>(elapsed)), static_cast<f64>(static_cast<f32>(m_timeForWay))));
    // For start (0,0,0), end (10,0,0) and 2000 ms, the factor is 0.005. f = 1000 then gives 5
    // units, so the node is at (5,0,0).
    node->setPosition(m_start + (m_vector * f) * m_timeFactor);
}

void CSceneNodeAnimatorFlyStraight::serializeAttributes(io::IAttributes* out,
                                                        io::SAttributeReadWriteOptions* /*options*/) const
{
    out->addVector3d("Start", m_start);
    out->addVector3d("End", m_end);
    out->addInt("TimeForWay", static_cast<s32>(m_timeForWay));
    out->addBool("Loop", m_loop);
}

void CSceneNodeAnimatorFlyStraight::deserializeAttributes(io::IAttributes* in,
                                                          io::SAttributeReadWriteOptions* /*options*/)
{
    m_start = in->getAttributeAsVector3d("Start");
    m_end = in->getAttributeAsVector3d("End");
    // The way time is written as an s32 and cast back to u32 here.
    m_timeForWay = static_cast<u32>(in->getAttributeAsInt("TimeForWay"));
    m_loop = in->getAttributeAsBool("Loop");
    // The derived direction, length and factor must follow any change to the points or the time.
    recalculate();
}

ISceneNodeAnimator* CSceneNodeAnimatorFlyStraight::createClone()
{
    // The constructor runs recalculate again for the copy.
    return new (MemHint(0)) CSceneNodeAnimatorFlyStraight(m_start, m_end, m_timeForWay, m_loop, m_startTime);
}
} // namespace scene
} // namespace irr
