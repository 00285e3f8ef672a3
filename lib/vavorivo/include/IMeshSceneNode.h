// Interface of nodes that show one static mesh.
#pragma once

#include "ISceneNode.h"

namespace irr
{
namespace scene
{
class IMesh;

class IMeshSceneNode : public ISceneNode
{
public:
    IMeshSceneNode(s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
                   const core::quaternion& rotation = core::quaternion(),
                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f))
        : ISceneNode(id, position, rotation, scale)
    {
    }

    //! Replaces the mesh and takes copies of its materials; null leaves the node as it is.
    virtual void setMesh(IMesh* mesh) = 0;

    //! The shown mesh, or null.
    virtual IMesh* getMesh() = 0;

    //! True: draw with the mesh buffers' own materials instead of the node's copies.
    virtual void setReadOnlyMaterials(bool readonly) = 0;
    virtual bool isReadOnlyMaterials() const = 0;
};
} // namespace scene
} // namespace irr
