// Grows particles after their birth and shrinks them before their end.
#pragma once

#include "IParticleAffector.h"

namespace irr
{
namespace scene
{
class IParticleSizeAffector : public IParticleAffector
{
public:
    virtual void setTargetSize(f32 targetSize) = 0;
    virtual void setVariation(f32 variation) = 0;
    virtual void setGrowForTime(f32 growForTime) = 0;
    virtual void setFadeForTime(f32 fadeForTime) = 0;
    virtual f32 getTargetSize() const = 0;
    virtual f32 getVariation() const = 0;
    virtual f32 getGrowForTime() const = 0;
    virtual f32 getFadeForTime() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_SIZE; }
};
} // namespace scene
} // namespace irr
