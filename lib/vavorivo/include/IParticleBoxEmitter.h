// An emitter whose particles start inside a box.
#pragma once

#include "AABBox3d.h"
#include "IParticleEmitter.h"

namespace irr
{
namespace scene
{
class IParticleBoxEmitter : public IParticleEmitter
{
public:
    virtual void setBox(const core::aabbox3df& box) = 0;
    virtual const core::aabbox3df& getBox() const = 0;
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_BOX; }
};
} // namespace scene
} // namespace irr
