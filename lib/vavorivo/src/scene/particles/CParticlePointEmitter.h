// An emitter of one particle per due call, at the node's own position.
#pragma once

#include "IParticleEmitter.h"
#include "scene/particles/CParticleEmitterBase.h"

namespace irr
{
namespace scene
{
class CParticlePointEmitter : public CParticleEmitterBase<IParticleEmitter>
{
public:
    explicit CParticlePointEmitter(const SParticleEmitterSettings& settings);

    //! At most one particle per call, whatever the rate.
    u32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& out) override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    //! Its position stays at the origin: the node places it.
    SParticle m_particle;
};
} // namespace scene
} // namespace irr
