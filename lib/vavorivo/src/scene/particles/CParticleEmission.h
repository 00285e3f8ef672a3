// What every emitter shares: its settings, the rate clock that decides when a batch is due, the
// common start of a particle (turned velocity, life, colour) and the attributes of the settings.
#pragma once

#include "IAttributeExchangingObject.h"
#include "SParticle.h"

namespace irr
{
namespace scene
{
struct SParticleEmitterSettings
{
    core::vector3df Direction;
    u32 MinParticlesPerSecond;
    u32 MaxParticlesPerSecond;
    video::SColor MinStartColor;
    video::SColor MaxStartColor;
    u32 MinLifeTime;
    u32 MaxLifeTime;
    s32 MaxAngleDegrees;
};

class CParticleEmission
{
public:
    explicit CParticleEmission(const SParticleEmitterSettings& settings) : Settings(settings) {}

    //! Adds dt to the clock and draws this call's rate. When the rate's period has passed, the clock
    //! drops to 0 and true is returned with the batch size (capped at twice the maximum rate).
    bool due(u32 dt, u32& batch);

    //! Fills velocity (the given start velocity turned by up to MaxAngleDegrees about the centre),
    //! birth and death time, colour and the birth copies; the position is the caller's.
    void start(SParticle& p, u32 now, const core::vector3df& velocity,
               const core::vector3df& turnCentre = core::vector3df()) const;

    //! fmod of the next random number by extent; 0 for a zero extent, which has nothing to draw from
    //! (the number is drawn all the same, so the sequence does not depend on the shape).
    static f32 randomOffset(f32 extent);

    //! Writes the common settings.
    void serializeAttributes(io::IAttributes* out) const;
    //! Reads them by name, mended to usable values; the index of "MaxAngleDegrees" (-1 without).
    s32 deserializeAttributes(io::IAttributes* in);

    SParticleEmitterSettings Settings;
    //! Time gathered since the last batch, ms.
    u32 Accumulator = 0;
};
} // namespace scene
} // namespace irr
