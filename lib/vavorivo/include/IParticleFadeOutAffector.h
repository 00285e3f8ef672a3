// Blends the colour of particles near their end toward a target colour.
#pragma once

#include "IParticleAffector.h"

namespace irr
{
namespace scene
{
class IParticleFadeOutAffector : public IParticleAffector
{
public:
    virtual void setTargetColor(const video::SColor& targetColor) = 0;
    virtual void setFadeOutTime(f32 fadeOutTime) = 0;
    virtual const video::SColor& getTargetColor() const = 0;
    virtual f32 getFadeOutTime() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_FADE_OUT; }
};
} // namespace scene
} // namespace irr
