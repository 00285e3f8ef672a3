// The box emitter.
#include "scene/particles/CParticleBoxEmitter.h"

#include "IAttributes.h"

#include <initializer_list>

namespace irr
{
namespace scene
{
CParticleBoxEmitter::CParticleBoxEmitter(const core::aabbox3df& box, const SParticleEmitterSettings& settings)
    : CParticleBatchEmitter<IParticleBoxEmitter>(settings), m_box(box)
{
}

void CParticleBoxEmitter::beginBatch()
{
    // The extent is worked out once per batch, not once per particle.
    m_extent = m_box.MaxEdge - m_box.MinEdge;
}

void CParticleBoxEmitter::makeParticles(u32 now)
{
    SParticle& p = append();
    // fmod keeps each coordinate in [MinEdge, MaxEdge) for a positive extent; a zero extent puts
    // every particle on MinEdge.
    p.position.X = m_box.MinEdge.X + CParticleEmission::randomOffset(m_extent.X);
    p.position.Y = m_box.MinEdge.Y + CParticleEmission::randomOffset(m_extent.Y);
    p.position.Z = m_box.MinEdge.Z + CParticleEmission::randomOffset(m_extent.Z);
    m_emission.start(p, now, m_emission.Settings.Direction);
}

void CParticleBoxEmitter::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* /*options*/) const
{
    // Only half extents are written, so a box from (0,0,0) to (4,2,2) is stored as (2,1,1) and
    // read back as (-2,-1,-1) to (2,1,1).
    out->addVector3d("Box", (m_box.MaxEdge - m_box.MinEdge) * 0.5f);
    m_emission.serializeAttributes(out);
}

s32 CParticleBoxEmitter::deserializeAttributes(s32 /*startIndex*/, io::IAttributes* in,
                                               io::SAttributeReadWriteOptions* /*options*/)
{
    core::vector3df e = in->getAttributeAsVector3d("Box");
    // The negated test also replaces NaN with 1.
    for (f32* c : {&e.X, &e.Y, &e.Z})
        if (!(*c > 0.0f))
            *c = 1.0f;
    m_box = core::aabbox3df(-e, e);
    // Returns whatever the settings read returns.
    return m_emission.deserializeAttributes(in);
}
} // namespace scene
} // namespace irr
