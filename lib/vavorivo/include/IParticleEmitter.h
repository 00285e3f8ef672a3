// Makes the new particles of a particle system: when, where, moving which way, for how long and in
// which colour.
#pragma once

#include "IAttributeExchangingObject.h"
#include "SParticle.h"

namespace irr
{
namespace scene
{
enum E_PARTICLE_EMITTER_TYPE
{
    EPET_POINT = 0,
    EPET_ANIMATED_MESH,
    EPET_BOX,
    EPET_CYLINDER,
    EPET_MESH,
    EPET_RING,
    EPET_SPHERE,
    EPET_COUNT
};

//! The names of the emitter types, indexed by type, then null.
inline const c8* const ParticleEmitterTypeNames[] = {"Point", "AnimatedMesh", "Box",    "Cylinder",
                                                     "Mesh",  "Ring",         "Sphere", nullptr};

class IParticleEmitter : public virtual io::IAttributeExchangingObject
{
public:
    using io::IAttributeExchangingObject::deserializeAttributes;

    //! Makes the particles due after timeSinceLastCall ms; returns how many and points out at them
    //! in the emitter's own storage, valid until the next call. 0: none, out is not used.
    virtual u32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& out) = 0;

    virtual void setDirection(const core::vector3df& newDirection) = 0;
    virtual void setMinParticlesPerSecond(u32 minPPS) = 0;
    virtual void setMaxParticlesPerSecond(u32 maxPPS) = 0;
    virtual void setMinStartColor(const video::SColor& color) = 0;
    virtual void setMaxStartColor(const video::SColor& color) = 0;
    virtual const core::vector3df& getDirection() const = 0;
    virtual u32 getMinParticlesPerSecond() const = 0;
    virtual u32 getMaxParticlesPerSecond() const = 0;
    virtual const video::SColor& getMinStartColor() const = 0;
    virtual const video::SColor& getMaxStartColor() const = 0;

    //! Reads the emitter's attributes; the index of the last one it owns (the base: 0).
    virtual s32 deserializeAttributes(s32 /*startIndex*/, io::IAttributes* /*in*/,
                                      io::SAttributeReadWriteOptions* /*options*/ = nullptr)
    {
        return 0;
    }

    virtual E_PARTICLE_EMITTER_TYPE getType() const { return EPET_POINT; }
};
} // namespace scene
} // namespace irr
