// Changes the live particles of a particle system once per update.
#pragma once

#include "IAttributeExchangingObject.h"
#include "SParticle.h"

namespace irr
{
namespace scene
{
enum E_PARTICLE_AFFECTOR_TYPE
{
    EPAT_NONE = 0,
    EPAT_ATTRACT,
    EPAT_FADE_OUT,
    EPAT_GRAVITY,
    EPAT_ROTATE,
    EPAT_SIZE,
    EPAT_SPIN,
    EPAT_COUNT
};

//! The names of the affector types, indexed by type, then null.
inline const c8* const ParticleAffectorTypeNames[] = {"None",   "Attract", "FadeOut", "Gravity",
                                                      "Rotate", "Size",    "Spin",    nullptr};

class IParticleAffector : public virtual io::IAttributeExchangingObject
{
public:
    using io::IAttributeExchangingObject::deserializeAttributes;

    //! Changes count particles for the update at now (ms).
    virtual void affect(u32 now, SParticle* particlearray, u32 count) = 0;

    //! A disabled affector leaves the particles untouched.
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual bool getEnabled() const { return m_enabled; }

    //! Reads the affector's attributes from startIndex on; the index after its last one (the base: 0).
    virtual s32 deserializeAttributes(s32 /*startIndex*/, io::IAttributes* /*in*/,
                                      io::SAttributeReadWriteOptions* /*options*/ = nullptr)
    {
        return 0;
    }

    virtual E_PARTICLE_AFFECTOR_TYPE getType() const = 0;

protected:
    bool m_enabled = true;
};
} // namespace scene
} // namespace irr
