// The point emitter.
#include "scene/particles/CParticlePointEmitter.h"

namespace irr
{
namespace scene
{
// Holds a single reusable particle; all timing comes from the shared emission.
CParticlePointEmitter::CParticlePointEmitter(const SParticleEmitterSettings& settings)
    : CParticleEmitterBase<IParticleEmitter>(settings)
{
}

// The batch count filled by due is ignored, so however much time has passed, one particle at most
// is returned.
u32 CParticlePointEmitter::emitt(u32 now, u32 timeSinceLastCall, SParticle*& out)
{
    u32 batch = 0;
    // due decides from the elapsed time whether a particle is owed this call.
    if (!m_emission.due(timeSinceLastCall, batch))
        return 0;
    // The same member particle is restarted each time, so its data is overwritten by the next due
    // call.
    m_emission.start(m_particle, now, m_emission.Settings.Direction);
    // out points into this emitter; the caller must copy the particle before calling again.
    out = &m_particle;
    return 1;
}

void CParticlePointEmitter::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* /*options*/) const
{
    // Only the emission's attributes are written; this emitter adds none of its own.
    m_emission.serializeAttributes(out);
}

s32 CParticlePointEmitter::deserializeAttributes(s32 /*startIndex*/, io::IAttributes* in,
                                                 io::SAttributeReadWriteOptions* /*options*/)
{
    // startIndex is ignored; the emission reads its attributes its own way and returns its own
    // index.
    return m_emission.deserializeAttributes(in);
}
} // namespace scene
} // namespace irr
