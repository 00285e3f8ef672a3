// Sets the quad size of particles: the target size less a per-particle variation, grown from 0
// after birth and shrunk to 0 before the end.
#pragma once

#include "IParticleSizeAffector.h"

namespace irr
{
namespace scene
{
class CParticleSizeAffector : public IParticleSizeAffector
{
public:
    CParticleSizeAffector(f32 targetSize, f32 variation, u32 growForTime, u32 fadeForTime);

    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setTargetSize(f32 targetSize) override { m_targetSize = targetSize; }
    void setVariation(f32 variation) override { m_variation = variation; }
    void setGrowForTime(f32 growForTime) override { m_growForTime = growForTime; }
    void setFadeForTime(f32 fadeForTime) override { m_fadeForTime = fadeForTime; }
    f32 getTargetSize() const override { return m_targetSize; }
    f32 getVariation() const override { return m_variation; }
    f32 getGrowForTime() const override { return m_growForTime; }
    f32 getFadeForTime() const override { return m_fadeForTime; }

    //! "TargetSize", "Variation", "GrowForTime", "FadeForTime".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    f32 m_targetSize;
    //! Percent.
    f32 m_variation;
    f32 m_growForTime;
    f32 m_fadeForTime;
};
} // namespace scene
} // namespace irr
