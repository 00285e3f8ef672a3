/*
 * Makes the level's placeholder nodes for the scene reader and reports them as this factory's one
 * creatable type. Lookup by name turns a matching name into the type code and goes through the
 * type-code path, which picks a parent, attaches a new node to it and leaves the parent as its
 * owner.
 */
#include "Levels/CColladaDummySceneNodeFactory.h"

#include "Levels/CColladaDummySceneNode.h"

#include "ISceneManager.h"

#include <cstring>

irr::scene::ISceneNode* CColladaDummySceneNodeFactory::addSceneNode(irr::scene::ESCENE_NODE_TYPE type,
                                                                    irr::scene::ISceneNode* parent)
{
    // With no parent given the scene root stands in; with no manager as well, parent stays null
    // and no node is made.
    if (!parent && m_manager)
        parent = m_manager->getRootSceneNode();
    // Without a parent nothing would own the node.
    if (type != CColladaDummySceneNode::kType || !parent)
        return nullptr;
    CColladaDummySceneNode* node = new CColladaDummySceneNode();
    parent->addChild(node);
    // The parent's addChild holds its own reference, so dropping the one from new leaves the node
    // owned by the parent.
    node->drop();
    return node;
}

irr::scene::ISceneNode* CColladaDummySceneNodeFactory::addSceneNode(const irr::c8* typeName,
                                                                    irr::scene::ISceneNode* parent)
{
    const bool match = typeName && std::strcmp(typeName, colladaDummySceneNodeTypeName) == 0;
    // A null or unmatched name becomes ESNT_UNKNOWN, which the type overload rejects with null.
    return addSceneNode(match ? CColladaDummySceneNode::kType : irr::scene::ESNT_UNKNOWN, parent);
}

irr::scene::ESCENE_NODE_TYPE CColladaDummySceneNodeFactory::getCreateableSceneNodeType(irr::u32 index) const
{
    return index == 0 ? CColladaDummySceneNode::kType : irr::scene::ESNT_UNKNOWN;
}

const irr::c8* CColladaDummySceneNodeFactory::getCreateableSceneNodeTypeName(irr::u32 index) const
{
    return index == 0 ? colladaDummySceneNodeTypeName : nullptr;
}

const irr::c8* CColladaDummySceneNodeFactory::getCreateableSceneNodeTypeName(irr::scene::ESCENE_NODE_TYPE type) const
{
    return type == CColladaDummySceneNode::kType ? colladaDummySceneNodeTypeName : nullptr;
}
