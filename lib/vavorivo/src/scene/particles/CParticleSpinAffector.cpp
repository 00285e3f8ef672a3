// The spin affector.
#include "scene/particles/CParticleSpinAffector.h"

#include "IAttributes.h"
#include "scene/particles/ParticleAffectorSupport.h"

namespace irr
{
namespace scene
{
// m_spinTime is kept as whole ms.
CParticleSpinAffector::CParticleSpinAffector(u32 spinTime, f32 variation)
    : m_spinTime(spinTime ? spinTime : 1000), m_variation(variation)
{
}

// A float setter time is truncated to ms; 0, negatives and NaN become 0, which affect then treats
// as no spin.
void CParticleSpinAffector::setSpinTime(f32 spinTime)
{
    m_spinTime = particle_affector::toMilliseconds(spinTime);
}

void CParticleSpinAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    if (!m_enabled)
        return;
    // The spin time is converted once per call, not once per particle.
    const f32 spinTime = static_cast<f32>(m_spinTime);
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particlearray[i];
        // The variation is drawn only on the update where the particle is born.
        if (p.birthTime == now)
            p.spinVariation = particle_affector::drawVariation(m_variation);
        // The angle is reset every call, so particles skipped below show 0.
        p.spinAngle = 0.0f;
        // period is the spin time times (1 - variation/100); 1000 ms with 25 gives 750.
        const f32 period = spinTime + spinTime * p.spinVariation / -100.0f;
        // Periods beyond s32 are as good as endless: the angle stays near 0 anyway.
        if (!(period >= 1.0f) || period >= 2147483520.0f)
            continue;
        // Truncated to whole ms: 750.9 becomes 750.
        const s32 whole = static_cast<s32>(period);
        // The age is taken as s32, so the modulo below works in signed arithmetic.
        const s32 age = static_cast<s32>(now - p.birthTime);
        // The angle is in radians: an age of 1000 ms on a 750 ms period gives 250/750 of a full
        // turn, about 2.094.
        p.spinAngle = static_cast<f32>(age % whole) / static_cast<f32>(whole) * 3.1415927f * 2.0f;
    }
}

void CParticleSpinAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* /*options*/) const
{
    // Written in the order deserializeAttributes expects.
    out->addFloat("SpinTime", static_cast<f32>(m_spinTime));
    out->addFloat("Variation", m_variation);
}

s32 CParticleSpinAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                 io::SAttributeReadWriteOptions* /*options*/)
{
    s32 i = startIndex;
    // SpinTime is read through toMilliseconds, and Variation only when SpinTime came first.
    if (particle_affector::takeNamed(in, i, "SpinTime",
                                     [&](s32 k)
                                     { m_spinTime = particle_affector::toMilliseconds(in->getAttributeAsFloat(k)); }))
        particle_affector::takeNamed(in, i, "Variation", [&](s32 k) { m_variation = in->getAttributeAsFloat(k); });
    return i;
}
} // namespace scene
} // namespace irr
