// The common steps of the particle emitters.
#include "scene/particles/CParticleEmission.h"

#include "IAttributes.h"
#include "OsServices.h"

#include <cmath>

namespace irr
{
namespace scene
{
bool CParticleEmission::due(u32 dt, u32& batch)
{
    Accumulator += dt;
    const SParticleEmitterSettings& s = Settings;
    u32 rate = s.MinParticlesPerSecond;
    if (s.MaxParticlesPerSecond != s.MinParticlesPerSecond)
        rate += static_cast<u32>(os::Randomizer::rand()) % (s.MaxParticlesPerSecond - s.MinParticlesPerSecond);

    // A rate of 0 gives an infinite period: never due.
    const f32 period = 1000.0f / static_cast<f32>(rate);
    // The negated test also refuses a NaN period.
    if (!(period < static_cast<f32>(Accumulator)))
        return false;

    // Example: rate 50 gives a period of 20 ms; 45 ms gathered gives 45 / 20 + 0.5 = 2.75, so a
    // batch of 2.
    const f32 gathered = static_cast<f32>(Accumulator);
    // Time left over past whole periods is dropped, not carried on to the next batch.
    Accumulator = 0;
    batch = static_cast<u32>(gathered / period + 0.5f);
    // Limits the batch after a long gap, e.g. a 200 per second maximum allows at most 400
    // particles.
    const u32 cap = s.MaxParticlesPerSecond * 2;
    if (batch > cap)
        batch = cap;
    return true;
}

void CParticleEmission::start(SParticle& p, u32 now, const core::vector3df& velocity,
                              const core::vector3df& turnCentre) const
{
    const SParticleEmitterSettings& s = Settings;
    p.velocity = velocity;
    if (s.MaxAngleDegrees != 0)
    {
        // In 64 bits: a maximum read from a file may be near the limits of s32.
        const s64 max = s.MaxAngleDegrees;
        // Each angle is drawn in [-max, max-1] whole degrees, one for each of the three planes.
        const auto angle = [max]() { return static_cast<f64>(os::Randomizer::rand() % (2 * max) - max); };
        p.velocity.rotateXYBy(angle(), turnCentre);
        p.velocity.rotateYZBy(angle(), turnCentre);
        p.velocity.rotateXZBy(angle(), turnCentre);
    }

    p.birthTime = now;
    p.deathTime = now + s.MinLifeTime;
    if (s.MaxLifeTime != s.MinLifeTime)
        p.deathTime += static_cast<u32>(os::Randomizer::rand()) % (s.MaxLifeTime - s.MinLifeTime);

    // The colour mix runs from 0 to 0.99 in steps of 0.01, so the maximum colour itself is never
    // reached.
    const f32 f = static_cast<f32>(os::Randomizer::rand() % 100) / 100.0f;
    p.color = s.MinStartColor.getInterpolated(s.MaxStartColor, f);
    // The birth copies keep the start colour and velocity alongside the values that later change.
    p.birthColor = p.color;
    p.birthVelocity = p.velocity;
}

f32 CParticleEmission::randomOffset(f32 extent)
{
    const f32 r = static_cast<f32>(os::Randomizer::rand());
    // Without the zero test fmod would give NaN; the result keeps the sign of r.
    return extent != 0.0f ? std::fmod(r, extent) : 0.0f;
}

void CParticleEmission::serializeAttributes(io::IAttributes* out) const
{
    const SParticleEmitterSettings& s = Settings;
    out->addVector3d("Direction", s.Direction);
    out->addInt("MinParticlesPerSecond", static_cast<s32>(s.MinParticlesPerSecond));
    out->addInt("MaxParticlesPerSecond", static_cast<s32>(s.MaxParticlesPerSecond));
    out->addColor("MinStartColor", s.MinStartColor);
    out->addColor("MaxStartColor", s.MaxStartColor);
    out->addInt("MinLifeTime", static_cast<s32>(s.MinLifeTime));
    out->addInt("MaxLifeTime", static_cast<s32>(s.MaxLifeTime));
    out->addInt("MaxAngleDegrees", s.MaxAngleDegrees);
}

s32 CParticleEmission::deserializeAttributes(io::IAttributes* in)
{
    SParticleEmitterSettings& s = Settings;
    s.Direction = in->getAttributeAsVector3d("Direction");
    if (s.Direction.getLengthSQ() == 0.0f)
        s.Direction.set(0.0f, 0.01f, 0.0f);

    // Rates between 1 and 200 per second, the minimum not above the maximum.
    s32 minRate = in->getAttributeAsInt("MinParticlesPerSecond");
    s32 maxRate = in->getAttributeAsInt("MaxParticlesPerSecond");
    minRate = minRate < 1 ? 1 : minRate;
    maxRate = maxRate < 1 ? 1 : (maxRate > 200 ? 200 : maxRate);
    // Example: min 300, max 500 gives max 200 and min 200; a min of 0 becomes 1.
    s.MinParticlesPerSecond = static_cast<u32>(minRate < maxRate ? minRate : maxRate);
    s.MaxParticlesPerSecond = static_cast<u32>(maxRate);

    s.MinStartColor = in->getAttributeAsColor("MinStartColor");
    s.MaxStartColor = in->getAttributeAsColor("MaxStartColor");
    s.MinLifeTime = static_cast<u32>(in->getAttributeAsInt("MinLifeTime"));
    s.MaxLifeTime = static_cast<u32>(in->getAttributeAsInt("MaxLifeTime"));
    // The maximum lifetime is raised to the minimum so start's random range is never negative.
    if (s.MaxLifeTime < s.MinLifeTime)
        s.MaxLifeTime = s.MinLifeTime;
    s.MaxAngleDegrees = in->getAttributeAsInt("MaxAngleDegrees");
    // Returns the index of "MaxAngleDegrees" as the attribute reader reports it.
    return in->findAttribute("MaxAngleDegrees");
}
} // namespace scene
} // namespace irr
