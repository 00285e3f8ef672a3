// The cylinder emitter.
#include "scene/particles/CParticleCylinderEmitter.h"

#include "OsServices.h"

namespace irr
{
namespace scene
{
CParticleCylinderEmitter::CParticleCylinderEmitter(const core::vector3df& center, f32 radius,
                                                   const core::vector3df& normal, f32 length, bool outlineOnly,
                                                   const SParticleEmitterSettings& settings)
    : CParticleBatchEmitter<IParticleCylinderEmitter>(settings), m_center(center), m_normal(normal), m_radius(radius),
      m_length(length), m_outlineOnly(outlineOnly)
{
}

void CParticleCylinderEmitter::makeParticles(u32 now)
{
    SParticle& p = append();
    // Scaling by 1000 and back draws the radius in 0.001 steps, e.g. radius 2 gives fmod(r, 2000)
    // × 0.001, in [0,2).
    const f32 r = m_outlineOnly ? m_radius : CParticleEmission::randomOffset(m_radius * 1000.0f) * 0.001f;
    p.position.set(m_center.X + r, m_center.Y, m_center.Z + r);
    // A random whole degree turns the point about the centre in the XZ plane.
    p.position.rotateXZBy(os::Randomizer::rand() % 360, m_center);
    // The shift along the normal uses the same 0.001 steps; the normal is not normalised here, so
    // its length scales the shift.
    const f32 l = CParticleEmission::randomOffset(m_length * 1000.0f) * 0.001f;
    p.position += m_normal * l;
    m_emission.start(p, now, m_emission.Settings.Direction);
}
} // namespace scene
} // namespace irr
