// An emitter whose particles start at the vertices of a mesh; it keeps no reference to the mesh.
#pragma once

#include "IParticleMeshEmitter.h"
#include "scene/particles/CParticleEmitterBase.h"
#include "scene/particles/CParticleMeshSource.h"

namespace irr
{
namespace scene
{
class CParticleMeshEmitter : public CParticleBatchEmitter<IParticleMeshEmitter>
{
public:
    CParticleMeshEmitter(IMesh* mesh, const CParticleMeshSource& source, const SParticleEmitterSettings& settings);

    //! Also counts the mesh's buffers.
    void setMesh(IMesh* mesh) override;
    void setUseNormalDirection(bool useNormalDirection = true) override
    {
        m_source.UseNormalDirection = useNormalDirection;
    }
    void setNormalDirectionModifier(f32 modifier) override { m_source.NormalDirectionModifier = modifier; }
    void setEveryMeshVertex(bool everyMeshVertex = true) override { m_source.EveryMeshVertex = everyMeshVertex; }
    const IMesh* getMesh() const override { return m_mesh; }
    bool isUsingNormalDirection() const override { return m_source.UseNormalDirection; }
    f32 getNormalDirectionModifier() const override { return m_source.NormalDirectionModifier; }
    bool getEveryMeshVertex() const override { return m_source.EveryMeshVertex; }

    virtual bool getUseNormalDirection() const { return m_source.UseNormalDirection; }
    virtual s32 getMBNumber() const { return m_source.MBNumber; }
    IMesh* getMeshForCopy() const { return m_mesh; }

private:
    void makeParticles(u32 now) override;

    IMesh* m_mesh = nullptr;
    CParticleMeshSource m_source;
};
} // namespace scene
} // namespace irr
