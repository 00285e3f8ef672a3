// Turns particles about a pivot point at a speed about each axis.
#pragma once

#include "IParticleRotationAffector.h"

namespace irr
{
namespace scene
{
class CParticleRotationAffector : public IParticleRotationAffector
{
public:
    CParticleRotationAffector(const core::vector3df& speed, const core::vector3df& pivotPoint);

    //! The first call only starts the clock; the clock runs on while disabled.
    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setPivotPoint(const core::vector3df& point) override { m_pivotPoint = point; }
    void setSpeed(const core::vector3df& speed) override { m_speed = speed; }
    const core::vector3df& getPivotPoint() const override { return m_pivotPoint; }
    const core::vector3df& getSpeed() const override { return m_speed; }

private:
    //! Degrees per second about X, Y and Z.
    core::vector3df m_speed;
    core::vector3df m_pivotPoint;
    u32 m_lastTime = 0;
};
} // namespace scene
} // namespace irr
