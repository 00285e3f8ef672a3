// A stencil shadow cast by its parent mesh node's geometry from the dynamic lights near it.
#pragma once

#include "ISceneNode.h"

namespace irr
{
namespace scene
{
class IMesh;

class IShadowVolumeSceneNode : public ISceneNode
{
public:
    //! Attaches itself to the parent when one is given.
    IShadowVolumeSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id) : ISceneNode(parent, mgr, id) {}

    //! The mesh whose triangles cast the shadow, from the next update on.
    virtual void setShadowMesh(const IMesh* mesh) = 0;

    //! Rebuilds the volumes for the lights and the shadow mesh as they are now.
    virtual void updateShadowVolumes() = 0;
};
} // namespace scene
} // namespace irr
