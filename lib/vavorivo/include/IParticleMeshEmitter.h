// An emitter whose particles start at the vertices of a mesh.
#pragma once

#include "IParticleEmitter.h"

namespace irr
{
namespace scene
{
class IMesh;

class IParticleMeshEmitter : public IParticleEmitter
{
public:
    virtual void setMesh(IMesh* mesh) = 0;
    virtual void setUseNormalDirection(bool useNormalDirection = true) = 0;
    virtual void setNormalDirectionModifier(f32 normalDirectionModifier) = 0;
    virtual void setEveryMeshVertex(bool everyMeshVertex = true) = 0;
    virtual const IMesh* getMesh() const = 0;
    virtual bool isUsingNormalDirection() const = 0;
    virtual f32 getNormalDirectionModifier() const = 0;
    virtual bool getEveryMeshVertex() const = 0;
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_MESH; }
};
} // namespace scene
} // namespace irr
