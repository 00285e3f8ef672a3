// An emitter whose particles start at the vertices of an animated mesh node's current frame.
#pragma once

#include "IParticleEmitter.h"

namespace irr
{
namespace scene
{
class IAnimatedMeshSceneNode;

class IParticleAnimatedMeshSceneNodeEmitter : public IParticleEmitter
{
public:
    virtual void setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node) = 0;
    virtual void setUseNormalDirection(bool useNormalDirection = true) = 0;
    virtual void setNormalDirectionModifier(f32 normalDirectionModifier) = 0;
    virtual void setEveryMeshVertex(bool everyMeshVertex = true) = 0;
    virtual const IAnimatedMeshSceneNode* getAnimatedMeshSceneNode() const = 0;
    virtual bool isUsingNormalDirection() const = 0;
    virtual f32 getNormalDirectionModifier() const = 0;
    virtual bool getEveryMeshVertex() const = 0;
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_ANIMATED_MESH; }
};
} // namespace scene
} // namespace irr
