// Blends the colour of particles toward a target colour in the last part of their life.
#pragma once

#include "IParticleFadeOutAffector.h"

namespace irr
{
namespace scene
{
class CParticleFadeOutAffector : public IParticleFadeOutAffector
{
public:
    //! A fade-out time of 0 becomes 1 ms.
    CParticleFadeOutAffector(const video::SColor& targetColor, u32 fadeOutTime);

    //! The blend starts from the current colour each update, so it compounds; at the death time the
    //! colour is the target.
    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setTargetColor(const video::SColor& targetColor) override { m_targetColor = targetColor; }
    void setFadeOutTime(f32 fadeOutTime) override { m_fadeOutTime = fadeOutTime; }
    const video::SColor& getTargetColor() const override { return m_targetColor; }
    f32 getFadeOutTime() const override { return m_fadeOutTime; }

    //! "TargetColor", "FadeOutTime".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    video::SColor m_targetColor;
    f32 m_fadeOutTime;
};
} // namespace scene
} // namespace irr
