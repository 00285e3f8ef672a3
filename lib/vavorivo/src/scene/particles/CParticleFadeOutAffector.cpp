// The fade-out affector.
#include "scene/particles/CParticleFadeOutAffector.h"

#include "IAttributes.h"
#include "scene/particles/ParticleAffectorSupport.h"

namespace irr
{
namespace scene
{
// The time is kept as a float in ms, so affect can compare and divide by it against a particle's
// remaining life without further casts.
CParticleFadeOutAffector::CParticleFadeOutAffector(const video::SColor& targetColor, u32 fadeOutTime)
    : m_targetColor(targetColor), m_fadeOutTime(fadeOutTime ? static_cast<f32>(fadeOutTime) : 1.0f)
{
}

// Each call blends a particle's current colour with the target. The current colour's share is
// remaining life over the fade time: with a 1000 ms fade and 250 ms left, the current colour keeps
// a share of 0.25. Particles with more time left than the fade time are untouched.
void CParticleFadeOutAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    if (!m_enabled)
        return;
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particlearray[i];
        // Past its death time the difference wraps to a huge value: no change.
        const f32 remaining = static_cast<f32>(p.deathTime - now);
        // Uses strict less-than, so a particle with exactly the fade time left is not blended yet.
        if (remaining < m_fadeOutTime)
            p.color = p.color.getInterpolated(m_targetColor, remaining / m_fadeOutTime);
    }
}

void CParticleFadeOutAffector::serializeAttributes(io::IAttributes* out,
                                                   io::SAttributeReadWriteOptions* /*options*/) const
{
    // Written in the order deserializeAttributes expects: FadeOutTime is read only when
    // TargetColor precedes it.
    out->addColor("TargetColor", m_targetColor);
    out->addFloat("FadeOutTime", m_fadeOutTime);
}

s32 CParticleFadeOutAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                    io::SAttributeReadWriteOptions* /*options*/)
{
    s32 i = startIndex;
    // FadeOutTime is read only when TargetColor was found at startIndex. The returned index is one
    // past the last attribute taken, so the caller can go on reading from there.
    if (particle_affector::takeNamed(in, i, "TargetColor", [&](s32 k) { m_targetColor = in->getAttributeAsColor(k); }))
        particle_affector::takeNamed(in, i, "FadeOutTime", [&](s32 k) { m_fadeOutTime = in->getAttributeAsFloat(k); });
    return i;
}
} // namespace scene
} // namespace irr
