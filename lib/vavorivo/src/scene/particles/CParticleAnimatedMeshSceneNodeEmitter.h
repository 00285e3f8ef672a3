// An emitter whose particles start at the vertices of an animated mesh node's current frame; it
// keeps no reference to the node.
#pragma once

#include "IParticleAnimatedMeshSceneNodeEmitter.h"
#include "scene/particles/CParticleEmitterBase.h"
#include "scene/particles/CParticleMeshSource.h"

namespace irr
{
namespace scene
{
class IAnimatedMesh;

class CParticleAnimatedMeshSceneNodeEmitter : public CParticleBatchEmitter<IParticleAnimatedMeshSceneNodeEmitter>
{
public:
    CParticleAnimatedMeshSceneNodeEmitter(IAnimatedMeshSceneNode* node, const CParticleMeshSource& source,
                                          const SParticleEmitterSettings& settings);

    //! Also takes the node's animated mesh and counts the buffers of its first frame.
    void setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node) override;
    void setUseNormalDirection(bool useNormalDirection = true) override
    {
        m_source.UseNormalDirection = useNormalDirection;
    }
    void setNormalDirectionModifier(f32 modifier) override { m_source.NormalDirectionModifier = modifier; }
    void setEveryMeshVertex(bool everyMeshVertex = true) override { m_source.EveryMeshVertex = everyMeshVertex; }
    const IAnimatedMeshSceneNode* getAnimatedMeshSceneNode() const override { return m_node; }
    bool isUsingNormalDirection() const override { return m_source.UseNormalDirection; }
    f32 getNormalDirectionModifier() const override { return m_source.NormalDirectionModifier; }
    bool getEveryMeshVertex() const override { return m_source.EveryMeshVertex; }

    virtual bool getUseNormalDirection() const { return m_source.UseNormalDirection; }
    virtual s32 getMBNumber() const { return m_source.MBNumber; }
    IAnimatedMeshSceneNode* getNodeForCopy() const { return m_node; }

private:
    //! Takes the mesh of the node's current frame.
    void beginBatch() override;
    void makeParticles(u32 now) override;

    IAnimatedMeshSceneNode* m_node = nullptr;
    IAnimatedMesh* m_animatedMesh = nullptr;
    IMesh* m_frameMesh = nullptr;
    CParticleMeshSource m_source;
};
} // namespace scene
} // namespace irr
