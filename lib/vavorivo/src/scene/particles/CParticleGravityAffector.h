// Slides the velocity of particles from their start velocity to the gravity vector over a time.
#pragma once

#include "IParticleGravityAffector.h"

namespace irr
{
namespace scene
{
class CParticleGravityAffector : public IParticleGravityAffector
{
public:
    CParticleGravityAffector(const core::vector3df& gravity, u32 timeForceLost);

    //! A time of 0 gives the gravity vector at every age.
    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setTimeForceLost(f32 timeForceLost) override { m_timeForceLost = timeForceLost; }
    void setGravity(const core::vector3df& gravity) override { m_gravity = gravity; }
    f32 getTimeForceLost() const override { return m_timeForceLost; }
    const core::vector3df& getGravity() const override { return m_gravity; }

    //! "Gravity", "TimeForceLost".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    core::vector3df m_gravity;
    f32 m_timeForceLost;
};
} // namespace scene
} // namespace irr
