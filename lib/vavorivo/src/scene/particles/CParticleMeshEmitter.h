// An emitter whose particles start at the vertices of a mesh; it keeps no reference to the mesh.
#pragma once

#include "IParticleMeshEmitter.h"
#include "scene/particles/CParticleMeshSource.h"

namespace irr
{
namespace scene
{
class CParticleMeshEmitter : public CParticleMeshSourceEmitter<IParticleMeshEmitter>
{
public:
    CParticleMeshEmitter(IMesh* mesh, const CParticleMeshSource& source, const SParticleEmitterSettings& settings);

    //! Also counts the mesh's buffers.
    void setMesh(IMesh* mesh) override;
    const IMesh* getMesh() const override { return m_mesh; }
    IMesh* getMeshForCopy() const { return m_mesh; }

private:
    void makeParticles(u32 now) override;

    IMesh* m_mesh = nullptr;
};
} // namespace scene
} // namespace irr
