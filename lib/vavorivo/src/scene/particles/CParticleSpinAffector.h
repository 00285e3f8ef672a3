// Turns the quads of particles one full turn per spin period, the period shortened by a
// per-particle variation.
#pragma once

#include "IParticleSpinAffector.h"

namespace irr
{
namespace scene
{
class CParticleSpinAffector : public IParticleSpinAffector
{
public:
    //! A spin time of 0 becomes 1000 ms.
    CParticleSpinAffector(u32 spinTime, f32 variation);

    //! A period of 0 or less leaves the angle at 0.
    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setSpinTime(f32 spinTime) override;
    void setVariation(f32 variation) override { m_variation = variation; }
    f32 getSpinTime() const override { return static_cast<f32>(m_spinTime); }
    f32 getVariation() const override { return m_variation; }

    //! "SpinTime", "Variation".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    u32 m_spinTime;
    //! Percent.
    f32 m_variation;
};
} // namespace scene
} // namespace irr
