/*
 * Gives a skinned mesh node its draw transform: the identity when the mesh is no skinned-mesh kind
 * or its vertices are already skinned, else the node's own transformation, composed with the bind
 * shape when that is not the identity.
 */
#include "collada/CSkinnedMeshSceneNode.h"

#include "ECullingTypes.h"
#include "collada/CColladaSkinnedMesh.h"

namespace irr
{
namespace collada
{

CSkinnedMeshSceneNode::CSkinnedMeshSceneNode(scene::IColladaMesh* mesh, IRootSceneNode* root, SNode* node, s32 id,
                                             const core::vector3df& position, const core::quaternion& rotation,
                                             const core::vector3df& scale)
    : scene::CColladaMeshSceneNode(mesh, root, node, id, position, rotation, scale)
{
    setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
}

core::matrix4 CSkinnedMeshSceneNode::getWorldTransform() const
{
    auto* mesh = dynamic_cast<scene::IColladaSkinnedMesh*>(const_cast<CSkinnedMeshSceneNode*>(this)->getMesh());
    // Enabled skinning or prepared vertices mean the vertices are already in world space, so any
    // further transform would apply twice.
    if (!mesh || mesh->isSkinningEnabled() || mesh->isPrepared())
        return core::matrix4();
    auto* skinned = dynamic_cast<scene::CColladaSkinnedMesh*>(mesh);
    if (skinned && !skinned->isBindShapeIdentity())
        return getAbsoluteTransformation() * skinned->getBindShapeMatrix();
    return getAbsoluteTransformation();
}

} // namespace collada
} // namespace irr
