// The attraction affector.
#include "scene/particles/CParticleAttractionAffector.h"

#include "scene/particles/ParticleAffectorSupport.h"

namespace irr
{
namespace scene
{
CParticleAttractionAffector::CParticleAttractionAffector(const core::vector3df& point, f32 speed, bool attract,
                                                         bool affectX, bool affectY, bool affectZ)
    : m_point(point), m_speed(speed), m_attract(attract), m_affectX(affectX), m_affectY(affectY), m_affectZ(affectZ)
{
}

void CParticleAttractionAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    f32 seconds = 0.0f;
    // The clock is advanced before the enabled check, so a disabled affector still keeps its time
    // current.
    if (!particle_affector::advanceClock(m_lastTime, now, seconds) || !m_enabled)
        return;
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particlearray[i];
        core::vector3df v = m_point - p.position;
        // A particle exactly at the point gets a zero vector and does not move.
        if (v.getLengthSQ() != 0.0f)
            v.normalize();
        // The step length is seconds × speed, e.g. 0.05 s at 10 units per second moves 0.5 units.
        v *= seconds * m_speed;
        if (!m_attract)
            v = -v;
        // Only the chosen axes take the step.
        if (m_affectX)
            p.position.X += v.X;
        if (m_affectY)
            p.position.Y += v.Y;
        if (m_affectZ)
            p.position.Z += v.Z;
    }
}
} // namespace scene
} // namespace irr
