// An emitter whose particles start on a horizontal ring of a given thickness about a centre.
#pragma once

#include "IParticleRingEmitter.h"
#include "scene/particles/CParticleEmitterBase.h"

namespace irr
{
namespace scene
{
class CParticleRingEmitter : public CParticleBatchEmitter<IParticleRingEmitter>
{
public:
    CParticleRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                         const SParticleEmitterSettings& settings);

    void setCenter(const core::vector3df& center) override { m_center = center; }
    void setRadius(f32 radius) override { m_radius = radius; }
    void setRingThickness(f32 ringThickness) override { m_ringThickness = ringThickness; }
    const core::vector3df& getCenter() const override { return m_center; }
    f32 getRadius() const override { return m_radius; }
    f32 getRingThickness() const override { return m_ringThickness; }

private:
    //! The start velocity is turned about the centre, not the origin.
    void makeParticles(u32 now) override;

    core::vector3df m_center;
    f32 m_radius;
    f32 m_ringThickness;
};
} // namespace scene
} // namespace irr
