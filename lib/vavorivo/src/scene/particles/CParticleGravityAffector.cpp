// The gravity affector.
#include "scene/particles/CParticleGravityAffector.h"

#include "IAttributes.h"
#include "scene/particles/ParticleAffectorSupport.h"

namespace irr
{
namespace scene
{
// The time is stored as float ms; a time of 0 makes affect use the gravity vector at every age.
CParticleGravityAffector::CParticleGravityAffector(const core::vector3df& gravity, u32 timeForceLost)
    : m_gravity(gravity), m_timeForceLost(static_cast<f32>(timeForceLost))
{
}

// The velocity is rebuilt from the birth velocity on every call, not accumulated, so how often
// affect runs does not change the result at a given age.
void CParticleGravityAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    if (!m_enabled)
        return;
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particlearray[i];
        // w is the share of the start velocity: 1 at birth, 0 once the force is lost.
        f32 w = 0.0f;
        if (m_timeForceLost != 0.0f)
        {
            // Example: with a time of 2000 ms and an age of 500 ms, d is 0.25 and w is 0.75, so
            // the velocity is 0.75 of the birth velocity plus 0.25 of gravity.
            const f32 d = static_cast<f32>(now - p.birthTime) / m_timeForceLost;
            // d is clamped to the range 0..1, so past the time the velocity stays exactly the
            // gravity vector.
            w = d < 0.0f ? 1.0f : (d > 1.0f ? 0.0f : 1.0f - d);
        }
        // A straight linear blend between the two vectors, weighted by w.
        p.velocity = p.birthVelocity * w + m_gravity * (1.0f - w);
    }
}

void CParticleGravityAffector::serializeAttributes(io::IAttributes* out,
                                                   io::SAttributeReadWriteOptions* /*options*/) const
{
    out->addVector3d("Gravity", m_gravity);
    out->addFloat("TimeForceLost", m_timeForceLost);
}

s32 CParticleGravityAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                    io::SAttributeReadWriteOptions* /*options*/)
{
    s32 i = startIndex;
    // TimeForceLost is read only when Gravity was found at startIndex; the index returned is one
    // past the last attribute taken.
    if (particle_affector::takeNamed(in, i, "Gravity", [&](s32 k) { m_gravity = in->getAttributeAsVector3d(k); }))
        particle_affector::takeNamed(in, i, "TimeForceLost",
                                     [&](s32 k) { m_timeForceLost = in->getAttributeAsFloat(k); });
    return i;
}
} // namespace scene
} // namespace irr
