/*
 * Builds an empty engine node from a scene record: the record's name and transform are applied at
 * construction and again on resetTransform, and its identifiers and user property are looked up in
 * the database's resource file on every call. computeBoundingBox merges mesh boxes from the
 * subtree, recursing only through plain nodes.
 */
#include "collada/CSceneNode.h"

#include "collada/CResFile.h"

namespace irr
{
namespace collada
{

CSceneNode::CSceneNode(const CColladaDatabase& database, SNode* node)
    : CEmptySceneNode(-1), IObject(database), m_node(node)
{
    if (!m_node)
        return;
    setName(recordText(m_node->Name));
    applyRecordTransform();
}

const c8* CSceneNode::recordText(const res::String& word) const
{
    const CResFile* file = m_database.getResFile();
    const c8* text = file ? file->getFile().get(word) : nullptr;
    // A missing file and a string the file cannot resolve both give "", so callers never get null.
    return text ? text : "";
}

void CSceneNode::applyRecordTransform()
{
    const f32* p = m_node->Position;
    const f32* r = m_node->Rotation;
    const f32* s = m_node->Scale;
    setPosition(core::vector3df(p[0], p[1], p[2]));
    setRotation(core::quaternion(r[0], r[1], r[2], r[3]));
    setScale(core::vector3df(s[0], s[1], s[2]));
}

const c8* CSceneNode::getUID() const
{
    return m_node ? recordText(m_node->UID) : "";
}

const c8* CSceneNode::getScopeID() const
{
    return m_node ? recordText(m_node->ScopeID) : "";
}

const void* CSceneNode::getUserProperty() const
{
    const CResFile* file = m_database.getResFile();
    return m_node && file ? file->getFile().get(m_node->UserProperty) : nullptr;
}

const c8* CSceneNode::getUserPropertyStr() const
{
    const SUserProperty* property = static_cast<const SUserProperty*>(getUserProperty());
    // A non-null property means getUserProperty found the file, so the file is read here without a
    // check.
    return property ? m_database.getResFile()->getFile().get(property->Text) : nullptr;
}

void CSceneNode::resetTransform(bool recursive)
{
    if (m_node)
        applyRecordTransform();
    if (!recursive)
        return;
    for (scene::ISceneNode* child : m_children)
        child->resetTransform(true);
}

s32 CSceneNode::computeBoundingBox(core::aabbox3df& box)
{
    s32 count = 0;
    for (scene::ISceneNode* child : m_children)
    {
        core::aabbox3df contribution;
        if (child->getType() == ESNT_COLLADA_MESH)
            contribution = child->getTransformedBoundingBox();
        else if (child->getType() == ESNT_COLLADA_NODE)
        {
            CSceneNode* plain = dynamic_cast<CSceneNode*>(child);
            // Placeholder only: the child's first contribution replaces it, and a child with no
            // mesh below adds nothing, so an empty branch cannot widen the box.
            contribution = core::aabbox3df(-1, -1, -1, 1, 1, 1);
            if (!plain || plain->computeBoundingBox(contribution) == 0)
                continue;
        }
        else
            continue;
        // Example: mesh children with boxes A and B give box = A, then A extended by B, and a
        // count of 2; other node types, skinned mesh nodes included, are skipped.
        if (count++ == 0)
            box = contribution;
        else
            box.addInternalBox(contribution);
    }
    return count;
}

} // namespace collada
} // namespace irr
