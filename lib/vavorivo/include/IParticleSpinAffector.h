// Turns the quads of particles one full turn per spin period.
#pragma once

#include "IParticleAffector.h"

namespace irr
{
namespace scene
{
class IParticleSpinAffector : public IParticleAffector
{
public:
    //! Stored truncated to whole ms.
    virtual void setSpinTime(f32 spinTime) = 0;
    virtual void setVariation(f32 variation) = 0;
    virtual f32 getSpinTime() const = 0;
    virtual f32 getVariation() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_SPIN; }
};
} // namespace scene
} // namespace irr
