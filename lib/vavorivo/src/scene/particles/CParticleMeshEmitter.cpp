// The mesh emitter.
#include "scene/particles/CParticleMeshEmitter.h"

#include "IMesh.h"

namespace irr
{
namespace scene
{
CParticleMeshEmitter::CParticleMeshEmitter(IMesh* mesh, const CParticleMeshSource& source,
                                           const SParticleEmitterSettings& settings)
    : CParticleMeshSourceEmitter<IParticleMeshEmitter>(source, settings)
{
    // Goes through setMesh so MeshBufferCount matches this mesh, whatever count the copied source
    // carried.
    setMesh(mesh);
}

void CParticleMeshEmitter::setMesh(IMesh* mesh)
{
    m_mesh = mesh;
    // A null mesh gives a count of 0, which makes the random-buffer path of emit produce nothing.
    m_source.MeshBufferCount = mesh ? mesh->getMeshBufferCount() : 0;
}

void CParticleMeshEmitter::makeParticles(u32 now)
{
    // Emits one repetition of the batch from the current mesh into the particle list.
    m_source.emit(m_mesh, now, m_emission, m_particles);
}
} // namespace scene
} // namespace irr
