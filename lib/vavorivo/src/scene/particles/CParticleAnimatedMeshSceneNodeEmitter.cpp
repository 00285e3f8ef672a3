// The animated mesh node emitter.
#include "scene/particles/CParticleAnimatedMeshSceneNodeEmitter.h"

#include "IAnimatedMesh.h"
#include "IAnimatedMeshSceneNode.h"

#include <cmath>

namespace irr
{
namespace scene
{
CParticleAnimatedMeshSceneNodeEmitter::CParticleAnimatedMeshSceneNodeEmitter(IAnimatedMeshSceneNode* node,
                                                                             const CParticleMeshSource& source,
                                                                             const SParticleEmitterSettings& settings)
    : CParticleMeshSourceEmitter<IParticleAnimatedMeshSceneNodeEmitter>(source, settings)
{
    // Goes through the setter so the mesh and buffer count are set the same way as on later node
    // changes.
    setAnimatedMeshSceneNode(node);
}

void CParticleAnimatedMeshSceneNodeEmitter::setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node)
{
    m_node = node;
    m_animatedMesh = node ? node->getMesh() : nullptr;
    // Counts buffers from frame 0; a null node or mesh leaves the source with 0 buffers.
    const IMesh* first = m_animatedMesh ? m_animatedMesh->getMesh(0, 255, -1, -1) : nullptr;
    m_source.MeshBufferCount = first ? first->getMeshBufferCount() : 0;
}

void CParticleAnimatedMeshSceneNodeEmitter::beginBatch()
{
    // Cleared first so that without a node or mesh the batch emits from a null frame mesh.
    m_frameMesh = nullptr;
    if (m_node && m_animatedMesh)
        m_frameMesh = m_animatedMesh->getMesh(static_cast<s32>(std::floor(m_node->getFrameNr())), 255,
                                              m_node->getStartFrame(), m_node->getEndFrame());
}

void CParticleAnimatedMeshSceneNodeEmitter::makeParticles(u32 now)
{
    // The mesh source appends the batch's particles for the current frame into m_particles.
    m_source.emit(m_frameMesh, now, m_emission, m_particles);
}
} // namespace scene
} // namespace irr
