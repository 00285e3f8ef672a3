// The size affector.
#include "scene/particles/CParticleSizeAffector.h"

#include "IAttributes.h"
#include "scene/particles/ParticleAffectorSupport.h"

namespace irr
{
namespace scene
{
namespace
{
// The index k pairs each name with the matching entry of the value arrays in serialize and
// deserialize, so their orders must agree.
const c8* const NAMES[] = {"TargetSize", "Variation", "GrowForTime", "FadeForTime"};
} // namespace

// The grow and fade times are held as float ms.
CParticleSizeAffector::CParticleSizeAffector(f32 targetSize, f32 variation, u32 growForTime, u32 fadeForTime)
    : m_targetSize(targetSize), m_variation(variation), m_growForTime(static_cast<f32>(growForTime)),
      m_fadeForTime(static_cast<f32>(fadeForTime))
{
}

void CParticleSizeAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    if (!m_enabled)
        return;
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particlearray[i];
        // The variation is drawn only when the particle is born this very update. A particle first
        // seen later keeps whatever sizeVariation it already had.
        if (p.birthTime == now)
            p.sizeVariation = particle_affector::drawVariation(m_variation);
        // base is the target size times (1 - variation/100); a target of 10 with a variation of 20
        // gives 8.
        const f32 base = m_targetSize + m_targetSize * p.sizeVariation / -100.0f;
        p.size = base;
        const f32 age = static_cast<f32>(now - p.birthTime);
        // During growth the size rises linearly from 0; at an age of 250 of a 1000 ms grow, a base
        // of 8 gives 2.
        if (m_growForTime > 0.0f && m_growForTime > age)
            p.size = base * age / m_growForTime;
        const f32 remaining = static_cast<f32>(p.deathTime - now);
        // The fade check runs after growth, so it wins when both apply. Past death the remaining
        // time wraps to a huge value and no shrink happens.
        if (m_fadeForTime > 0.0f && m_fadeForTime > remaining)
            p.size = base * remaining / m_fadeForTime;
    }
}

void CParticleSizeAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* /*options*/) const
{
    const f32 values[] = {m_targetSize, m_variation, m_growForTime, m_fadeForTime};
    for (u32 k = 0; k < 4; ++k)
        out->addFloat(NAMES[k], values[k]);
}

s32 CParticleSizeAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                 io::SAttributeReadWriteOptions* /*options*/)
{
    f32* const values[] = {&m_targetSize, &m_variation, &m_growForTime, &m_fadeForTime};
    s32 i = startIndex;
    // Reading stops at the first name that does not match its fixed position. Values before the
    // mismatch are kept, and the index returned is one past the last one read.
    for (u32 k = 0; k < 4 && particle_affector::attributeNamed(in, i, NAMES[k]); ++k)
        *values[k] = in->getAttributeAsFloat(i++);
    return i;
}
} // namespace scene
} // namespace irr
