// An emitter whose particles start at random inside a box.
#pragma once

#include "IParticleBoxEmitter.h"
#include "scene/particles/CParticleEmitterBase.h"

namespace irr
{
namespace scene
{
class CParticleBoxEmitter : public CParticleBatchEmitter<IParticleBoxEmitter>
{
public:
    CParticleBoxEmitter(const core::aabbox3df& box, const SParticleEmitterSettings& settings);

    void setBox(const core::aabbox3df& box) override { m_box = box; }
    const core::aabbox3df& getBox() const override { return m_box; }

    //! Writes "Box" as the half extents, then the common settings.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads the box centred on the origin (an extent of 0 or less counts as 1) and the settings.
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    void beginBatch() override;
    void makeParticles(u32 now) override;

    core::aabbox3df m_box;
    core::vector3df m_extent;
};
} // namespace scene
} // namespace irr
