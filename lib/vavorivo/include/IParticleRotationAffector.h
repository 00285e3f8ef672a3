// Turns particles about a pivot point.
#pragma once

#include "IParticleAffector.h"

namespace irr
{
namespace scene
{
class IParticleRotationAffector : public IParticleAffector
{
public:
    virtual void setPivotPoint(const core::vector3df& point) = 0;
    virtual void setSpeed(const core::vector3df& speed) = 0;
    virtual const core::vector3df& getPivotPoint() const = 0;
    virtual const core::vector3df& getSpeed() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_ROTATE; }
};
} // namespace scene
} // namespace irr
