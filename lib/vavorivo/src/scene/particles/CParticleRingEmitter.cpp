// The ring emitter.
#include "scene/particles/CParticleRingEmitter.h"

#include "OsServices.h"

namespace irr
{
namespace scene
{
CParticleRingEmitter::CParticleRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                                           const SParticleEmitterSettings& settings)
    : CParticleBatchEmitter<IParticleRingEmitter>(settings), m_center(center), m_radius(radius),
      m_ringThickness(ringThickness)
{
}

void CParticleRingEmitter::makeParticles(u32 now)
{
    // Reserves the new particle in the batch before its position is set.
    SParticle& p = append();
    // The half-thickness is scaled to thousandths and back, so the offset is drawn in steps of
    // 0.001 up to half the thickness. A random bit then makes it negative half the time.
    f32 t = CParticleEmission::randomOffset(m_ringThickness * 0.5f * 1000.0f) * 0.001f;
    if (os::Randomizer::rand() & 1)
        t = -t;
    const f32 s = m_radius + t;
    // X and Z are both offset by s, so before turning, the point lies at s times the square root
    // of 2 from the centre; for s = 10 that is about 14.14.
    p.position.set(m_center.X + s, m_center.Y, m_center.Z + s);
    // The turn about the centre is a random angle from 0 to 359.9 degrees, in steps of 0.1.
    p.position.rotateXZBy(static_cast<f32>(os::Randomizer::rand() % 3600) * 0.1f, m_center);
    // The centre is passed so the start velocity turns about it.
    m_emission.start(p, now, m_emission.Settings.Direction, m_center);
}
} // namespace scene
} // namespace irr
