// A plain node of a binary scene: draws nothing, carries its record's name, transform,
// identifiers and user property.
#pragma once

#include "collada/IObject.h"
#include "scene/nodes/CEmptySceneNode.h"

namespace irr
{
namespace collada
{

//! Type ids of the module's nodes.
constexpr scene::ESCENE_NODE_TYPE ESNT_COLLADA_NODE = scene::ESCENE_NODE_TYPE(MAKE_IRR_ID('d', 'a', 'e', 'n'));
constexpr scene::ESCENE_NODE_TYPE ESNT_COLLADA_ROOT = scene::ESCENE_NODE_TYPE(MAKE_IRR_ID('d', 'a', 'e', 'r'));
constexpr scene::ESCENE_NODE_TYPE ESNT_COLLADA_MESH = scene::ESCENE_NODE_TYPE(MAKE_IRR_ID('d', 'a', 'e', 'm'));

class CSceneNode : public scene::CEmptySceneNode, public IObject
{
public:
    //! No parent, id -1; with a record, its name and transform.
    CSceneNode(const CColladaDatabase& database, SNode* node);

    SNode* getNodeRecord() const { return m_node; }

    scene::ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_NODE; }
    //! The record's identifiers; empty without a record.
    const c8* getUID() const override;
    const c8* getScopeID() const override;
    //! The record's user-property record, or null.
    const void* getUserProperty() const override;
    //! The user-property text, or null.
    const c8* getUserPropertyStr() const override;
    //! Takes the transform from the record again; recursive resets every child too.
    void resetTransform(bool recursive) override;

    //! Fills the box from the mesh nodes and plain nodes below: the first contribution replaces
    //! it, later ones extend it. The number of contributions; 0 leaves the box as it was.
    s32 computeBoundingBox(core::aabbox3df& box);

private:
    const c8* recordText(const res::String& word) const;
    void applyRecordTransform();

    SNode* m_node;
};

} // namespace collada
} // namespace irr
