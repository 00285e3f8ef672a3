// An emitter whose particles start around a centre: an offset (d, d, d) with d below the radius,
// turned about the centre at random.
#pragma once

#include "IParticleSphereEmitter.h"
#include "scene/particles/CParticleEmitterBase.h"

namespace irr
{
namespace scene
{
class CParticleSphereEmitter : public CParticleBatchEmitter<IParticleSphereEmitter>
{
public:
    CParticleSphereEmitter(const core::vector3df& center, f32 radius, const SParticleEmitterSettings& settings);

    void setCenter(const core::vector3df& center) override { m_center = center; }
    void setRadius(f32 radius) override { m_radius = radius; }
    const core::vector3df& getCenter() const override { return m_center; }
    f32 getRadius() const override { return m_radius; }

private:
    void makeParticles(u32 now) override;

    core::vector3df m_center;
    f32 m_radius;
};
} // namespace scene
} // namespace irr
