// An emitter whose particles start in a horizontal disc (or on its rim) about a centre, shifted
// along the normal by up to the length.
#pragma once

#include "IParticleCylinderEmitter.h"
#include "scene/particles/CParticleEmitterBase.h"

namespace irr
{
namespace scene
{
class CParticleCylinderEmitter : public CParticleBatchEmitter<IParticleCylinderEmitter>
{
public:
    CParticleCylinderEmitter(const core::vector3df& center, f32 radius, const core::vector3df& normal, f32 length,
                             bool outlineOnly, const SParticleEmitterSettings& settings);

    void setCenter(const core::vector3df& center) override { m_center = center; }
    void setNormal(const core::vector3df& normal) override { m_normal = normal; }
    void setRadius(f32 radius) override { m_radius = radius; }
    void setLength(f32 length) override { m_length = length; }
    void setOutlineOnly(bool outlineOnly = true) override { m_outlineOnly = outlineOnly; }
    const core::vector3df& getCenter() const override { return m_center; }
    const core::vector3df& getNormal() const override { return m_normal; }
    f32 getRadius() const override { return m_radius; }
    f32 getLength() const override { return m_length; }
    bool getOutlineOnly() const override { return m_outlineOnly; }

private:
    void makeParticles(u32 now) override;

    core::vector3df m_center;
    core::vector3df m_normal;
    f32 m_radius;
    f32 m_length;
    bool m_outlineOnly;
};
} // namespace scene
} // namespace irr
