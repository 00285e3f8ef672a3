// An emitter whose particles start in a cylinder: a horizontal disc (or its rim) shifted along the
// normal.
#pragma once

#include "IParticleEmitter.h"

namespace irr
{
namespace scene
{
class IParticleCylinderEmitter : public IParticleEmitter
{
public:
    virtual void setCenter(const core::vector3df& center) = 0;
    virtual void setNormal(const core::vector3df& normal) = 0;
    virtual void setRadius(f32 radius) = 0;
    virtual void setLength(f32 length) = 0;
    virtual void setOutlineOnly(bool outlineOnly = true) = 0;
    virtual const core::vector3df& getCenter() const = 0;
    virtual const core::vector3df& getNormal() const = 0;
    virtual f32 getRadius() const = 0;
    virtual f32 getLength() const = 0;
    virtual bool getOutlineOnly() const = 0;
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_CYLINDER; }
};
} // namespace scene
} // namespace irr
