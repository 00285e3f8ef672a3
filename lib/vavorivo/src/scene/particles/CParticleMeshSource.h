// The part the two mesh emitters share: which vertices of a mesh particles start at and with which
// start velocity, and the emitter base that holds those settings.
#pragma once

#include "CoreArray.h"
#include "scene/particles/CParticleEmitterBase.h"

namespace irr
{
namespace scene
{
class IMesh;

class CParticleMeshSource
{
public:
    CParticleMeshSource(bool useNormalDirection, f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex)
        : UseNormalDirection(useNormalDirection), NormalDirectionModifier(normalDirectionModifier), MBNumber(mbNumber),
          EveryMeshVertex(everyMeshVertex)
    {
    }

    //! Appends the particles of one repetition of a batch: one at every vertex of the mesh, or one at
    //! a random vertex of the chosen (or a random) buffer. A null mesh or one without buffers, a
    //! chosen buffer the mesh lacks and an empty buffer give none.
    void emit(const IMesh* mesh, u32 now, const CParticleEmission& emission, core::array<SParticle>& out) const;

    bool UseNormalDirection;
    //! The vertex normal is divided by it for the start velocity; 0 leaves the normal unscaled.
    f32 NormalDirectionModifier;
    //! The buffer particles start in; below 0 a random one.
    s32 MBNumber;
    bool EveryMeshVertex;
    //! The buffers counted when the mesh was set; random buffers are drawn among them.
    u32 MeshBufferCount = 0;

private:
    void startAt(const IMesh* mesh, u32 buffer, u32 vertex, u32 now, const CParticleEmission& emission,
                 core::array<SParticle>& out) const;
};

//! A batch emitter over a mesh source, with the settings both mesh emitter interfaces share.
template <class Interface> class CParticleMeshSourceEmitter : public CParticleBatchEmitter<Interface>
{
public:
    CParticleMeshSourceEmitter(const CParticleMeshSource& source, const SParticleEmitterSettings& settings)
        : CParticleBatchEmitter<Interface>(settings), m_source(source)
    {
    }

    void setUseNormalDirection(bool useNormalDirection = true) override
    {
        m_source.UseNormalDirection = useNormalDirection;
    }
    void setNormalDirectionModifier(f32 modifier) override { m_source.NormalDirectionModifier = modifier; }
    void setEveryMeshVertex(bool everyMeshVertex = true) override { m_source.EveryMeshVertex = everyMeshVertex; }
    bool isUsingNormalDirection() const override { return m_source.UseNormalDirection; }
    f32 getNormalDirectionModifier() const override { return m_source.NormalDirectionModifier; }
    bool getEveryMeshVertex() const override { return m_source.EveryMeshVertex; }

    virtual bool getUseNormalDirection() const { return m_source.UseNormalDirection; }
    virtual s32 getMBNumber() const { return m_source.MBNumber; }
    //! The source settings, for copies.
    const CParticleMeshSource& getSource() const { return m_source; }

protected:
    CParticleMeshSource m_source;
};
} // namespace scene
} // namespace irr
