// The node that draws a skinned mesh. Skinned vertices are already in world space, so while the
// mesh skins the node draws with the identity; with skinning off it draws the source under its
// own transformation and the skin's bind shape.
#pragma once

#include "collada/CColladaMeshSceneNode.h"

namespace irr
{
namespace collada
{

constexpr scene::ESCENE_NODE_TYPE ESNT_COLLADA_SKIN = scene::ESCENE_NODE_TYPE(MAKE_IRR_ID('d', 'a', 'e', 's'));

class CSkinnedMeshSceneNode : public scene::CColladaMeshSceneNode
{
public:
    //! As the mesh node, culled by its frustum box.
    CSkinnedMeshSceneNode(scene::IColladaMesh* mesh, IRootSceneNode* root, SNode* node, s32 id,
                          const core::vector3df& position, const core::quaternion& rotation,
                          const core::vector3df& scale);

    scene::ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_SKIN; }
    //! The mesh's box, which is already in world space.
    const core::aabbox3df& getTransformedBoundingBox() const override { return getBoundingBox(); }

protected:
    core::matrix4 getWorldTransform() const override;
};

} // namespace collada
} // namespace irr
