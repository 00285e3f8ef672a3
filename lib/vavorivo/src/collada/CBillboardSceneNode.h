// A plain node of a binary scene that turns towards the active camera each time its absolute
// transformation is updated: fully, or only about its up axis.
#pragma once

#include "collada/CSceneNode.h"

namespace irr
{
namespace scene
{
class ICameraSceneNode;
} // namespace scene

namespace collada
{
struct SBillboard;

class CBillboardSceneNode : public CSceneNode
{
public:
    //! The node record's billboard record gives the facing; without a readable one the node is a
    //! plain node.
    CBillboardSceneNode(const CColladaDatabase& database, SNode* node);

    //! Inserts the facing rotation between the parent's rotation and its translation. Without an
    //! active camera the absolute transformation stays as it was.
    void updateAbsolutePosition(bool recursive = false) override;

    const SBillboard* getBillboard() const { return m_billboard; }

private:
    //! The rotation that turns the node's rest frame to face the camera.
    core::matrix4 facing(const core::matrix4& parentRotation, const core::vector3df& parentPosition,
                         const scene::ICameraSceneNode& camera) const;

    const SBillboard* m_billboard;
};

} // namespace collada
} // namespace irr
