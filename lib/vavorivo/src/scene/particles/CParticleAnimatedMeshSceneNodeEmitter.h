// An emitter whose particles start at the vertices of an animated mesh node's current frame; it
// keeps no reference to the node.
#pragma once

#include "IParticleAnimatedMeshSceneNodeEmitter.h"
#include "scene/particles/CParticleMeshSource.h"

namespace irr
{
namespace scene
{
class IAnimatedMesh;

class CParticleAnimatedMeshSceneNodeEmitter : public CParticleMeshSourceEmitter<IParticleAnimatedMeshSceneNodeEmitter>
{
public:
    CParticleAnimatedMeshSceneNodeEmitter(IAnimatedMeshSceneNode* node, const CParticleMeshSource& source,
                                          const SParticleEmitterSettings& settings);

    //! Also takes the node's animated mesh and counts the buffers of its first frame.
    void setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node) override;
    const IAnimatedMeshSceneNode* getAnimatedMeshSceneNode() const override { return m_node; }
    IAnimatedMeshSceneNode* getNodeForCopy() const { return m_node; }

private:
    //! Takes the mesh of the node's current frame.
    void beginBatch() override;
    void makeParticles(u32 now) override;

    IAnimatedMeshSceneNode* m_node = nullptr;
    IAnimatedMesh* m_animatedMesh = nullptr;
    IMesh* m_frameMesh = nullptr;
};
} // namespace scene
} // namespace irr
