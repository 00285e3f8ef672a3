// The follow spline animator.
#include "scene/animators/CSceneNodeAnimatorFollowSpline.h"

#include "IAttributes.h"
#include "ISceneNode.h"
#include "MemHint.h"
#include "scene/animators/NumberedAttributes.h"

#include <cmath>

namespace irr
{
namespace scene
{
// The points are copied; nothing is derived from them ahead of time.
CSceneNodeAnimatorFollowSpline::CSceneNodeAnimatorFollowSpline(u32 startTime,
                                                               const core::array<core::vector3df>& points, f32 speed,
                                                               f32 tightness)
    : m_points(points), m_speed(speed), m_tightness(tightness), m_startTime(startTime)
{
}

void CSceneNodeAnimatorFollowSpline::animateNode(ISceneNode* node, u32 timeMs)
{
    const u32 n = m_points.size();
    // With no points there is nothing to follow. One point has no segment, so the node is simply
    // placed on it.
    if (!node || n == 0)
        return;
    if (n == 1)
    {
        node->setPosition(m_points[0]);
        return;
    }
    // d counts the segments travelled: elapsed ms * segments per second / 1000. A speed of 2 at
    // 1750 ms gives d = 3.5.
    const f32 d = static_cast<f32>(timeMs - m_startTime) * m_speed * 0.001f;
    const f32 whole = std::floor(d);
    const f32 u = d - whole;
    // The segment index is taken modulo n, so the path closes on itself. With n = 3 and d = 3.5, i
    // = 0 and u = 0.5.
    const s32 i = static_cast<s32>(static_cast<u32>(static_cast<s32>(whole)) % n);
    // wrap corrects only one step past either end. That is enough, because i lies in 0..n-1, the
    // offsets run from -1 to +2, and n is at least 2 here.
    const auto wrap = [n](s32 k) -> u32
    {
        if (k < 0)
            return static_cast<u32>(k + static_cast<s32>(n));
        if (k >= static_cast<s32>(n))
            return static_cast<u32>(k - static_cast<s32>(n));
        return static_cast<u32>(k);
    };
    // p1 and p2 are the ends of the segment. Their neighbours p0 and p3 only shape the tangents.
    const core::vector3df& p0 = m_points[wrap(i - 1)];
    const core::vector3df& p1 = m_points[static_cast<u32>(i)];
    const core::vector3df& p2 = m_points[wrap(i + 1)];
    const core::vector3df& p3 = m_points[wrap(i + 2)];

    const f32 u2 = u * u;
    const f32 u3 = u2 * u;
    // These are the cubic Hermite basis functions. At u = 0 only h1 is 1, giving p1; at u = 1 only
    // h2 is 1, giving p2. So the segments meet without gaps.
    const f32 h1 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const f32 h2 = -2.0f * u3 + 3.0f * u2;
    const f32 h3 = u3 - 2.0f * u2 + u;
    const f32 h4 = u3 - u2;
    // Each tangent spans the two neighbours of its end point. A tightness of 0.5 gives the usual
    // Catmull-Rom tangents.
    const core::vector3df t1 = (p2 - p0) * m_tightness;
    const core::vector3df t2 = (p3 - p1) * m_tightness;
    node->setPosition(p1 * h1 + p2 * h2 + t1 * h3 + t2 * h4);
}

void CSceneNodeAnimatorFollowSpline::serializeAttributes(io::IAttributes* out,
                                                         io::SAttributeReadWriteOptions* options) const
{
    out->addFloat("Speed", m_speed);
    out->addFloat("Tightness", m_tightness);
    // In editor mode one zero point is written after the held ones.
    const u32 count = m_points.size() + (writesEditorSlot(options) ? 1 : 0);
    for (u32 i = 0; i < count; ++i)
        out->addVector3d(SNumberedName("Point", i).Text,
                         i < m_points.size() ? m_points[i] : core::vector3df(0.0f, 0.0f, 0.0f));
}

void CSceneNodeAnimatorFollowSpline::deserializeAttributes(io::IAttributes* in,
                                                           io::SAttributeReadWriteOptions* /*options*/)
{
    m_speed = in->getAttributeAsFloat("Speed");
    m_tightness = in->getAttributeAsFloat("Tightness");
    m_points.clear();
    // Points are read as Point1, Point2, ... up to the first missing name, so a gap ends the list.
    // The start time is not stored and keeps its current value.
    for (u32 i = 0;; ++i)
    {
        const SNumberedName name("Point", i);
        if (!in->existsAttribute(name.Text))
            break;
        m_points.push_back(in->getAttributeAsVector3d(name.Text));
    }
}

ISceneNodeAnimator* CSceneNodeAnimatorFollowSpline::createClone()
{
    // The copy keeps the start time, so it runs in step with this animator.
    return new (MemHint(0)) CSceneNodeAnimatorFollowSpline(m_startTime, m_points, m_speed, m_tightness);
}
} // namespace scene
} // namespace irr
