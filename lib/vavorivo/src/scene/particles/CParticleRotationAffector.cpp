// The rotation affector.
#include "scene/particles/CParticleRotationAffector.h"

#include "scene/particles/ParticleAffectorSupport.h"

namespace irr
{
namespace scene
{
CParticleRotationAffector::CParticleRotationAffector(const core::vector3df& speed, const core::vector3df& pivotPoint)
    : m_speed(speed), m_pivotPoint(pivotPoint)
{
}

// The angle for each axis is the seconds since the last call times that axis's speed. At 90
// degrees per second about Y, 0.5 s gives a 45 degree turn.
void CParticleRotationAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    f32 seconds = 0.0f;
    // The clock advances before the enabled check, so time spent disabled is not caught up later,
    // and the very first call returns without moving anything.
    if (!particle_affector::advanceClock(m_lastTime, now, seconds) || !m_enabled)
        return;
    for (u32 i = 0; i < count; ++i)
    {
        core::vector3df& position = particlearray[i].position;
        // Axes with zero speed are skipped; the others are applied in the order X, Y, Z, each
        // about the pivot.
        if (m_speed.X != 0.0f)
            position.rotateYZBy(seconds * m_speed.X, m_pivotPoint);
        if (m_speed.Y != 0.0f)
            position.rotateXZBy(seconds * m_speed.Y, m_pivotPoint);
        if (m_speed.Z != 0.0f)
            position.rotateXYBy(seconds * m_speed.Z, m_pivotPoint);
    }
}
} // namespace scene
} // namespace irr
