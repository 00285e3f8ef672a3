// The sphere emitter.
#include "scene/particles/CParticleSphereEmitter.h"

#include "OsServices.h"

namespace irr
{
namespace scene
{
CParticleSphereEmitter::CParticleSphereEmitter(const core::vector3df& center, f32 radius,
                                               const SParticleEmitterSettings& settings)
    : CParticleBatchEmitter<IParticleSphereEmitter>(settings), m_center(center), m_radius(radius)
{
}

void CParticleSphereEmitter::makeParticles(u32 now)
{
    // Reserves the new particle in the batch before its position is set.
    SParticle& p = append();
    // d is drawn up to the radius in steps of 0.001, by scaling to thousandths and back.
    const f32 d = CParticleEmission::randomOffset(m_radius * 1000.0f) * 0.001f;
    // The same offset is added on all three axes, so before turning, the point is d times the
    // square root of 3 from the centre.
    p.position = m_center + core::vector3df(d, d, d);
    // Three whole-degree turns of 0 to 359 degrees, about the centre, in the XY, YZ and XZ planes
    // in that order.
    p.position.rotateXYBy(os::Randomizer::rand() % 360, m_center);
    p.position.rotateYZBy(os::Randomizer::rand() % 360, m_center);
    p.position.rotateXZBy(os::Randomizer::rand() % 360, m_center);
    // Unlike the ring emitter, no centre is passed for the start velocity.
    m_emission.start(p, now, m_emission.Settings.Direction);
}
} // namespace scene
} // namespace irr
