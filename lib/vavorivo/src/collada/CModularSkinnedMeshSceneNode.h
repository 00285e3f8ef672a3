// The node that draws a modular skinned mesh and exposes the module of each category as an
// enumeration attribute named after the category, so reading attributes chooses the modules.
#pragma once

#include "collada/CSkinnedMeshSceneNode.h"

namespace irr
{
namespace scene
{
class CColladaModularSkinnedMesh;
} // namespace scene

namespace collada
{

constexpr scene::ESCENE_NODE_TYPE ESNT_COLLADA_MODULAR_SKIN = scene::ESCENE_NODE_TYPE(MAKE_IRR_ID('d', 'a', 'e', 'M'));

class CModularSkinnedMeshSceneNode : public CSkinnedMeshSceneNode
{
public:
    //! The literal of an empty slot, last in every category's list.
    static const c8* const NotUsed;

    using CSkinnedMeshSceneNode::CSkinnedMeshSceneNode;

    scene::ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_MODULAR_SKIN; }
    //! The node's attributes, then one enumeration per category: its modules' names and NotUsed.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! The node's attributes, then each category's module by name (any other text empties
    //! the slot; a category missing from the list keeps its module).
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    scene::CColladaModularSkinnedMesh* getModularMesh() const;
};

} // namespace collada
} // namespace irr
