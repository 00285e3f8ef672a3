/*
 * Builds and searches the XML tree. Each node owns its children and attributes through lists of
 * unique_ptr, so clearing or destroying a node frees its whole subtree, while each child keeps
 * only a raw pointer back to its parent. All name searches share one scan that moves a caller-held
 * iterator forward, so a first call followed by next calls resumes just after the last match.
 */
#include "XmlNode.h"

#include <cassert>

namespace slim
{

XmlNode::XmlNode(NodeType type, XmlNode* parent) : m_type(type), m_parent(parent) {}

XmlNode::~XmlNode()
{
    clearChild();
    clearAttribute();
}

XmlNode* XmlNode::addChild(const char* name, NodeType type)
{
    if (type != ELEMENT && type != COMMENT)
        return nullptr;
    // The child records this node as its parent, and the returned pointer stays valid until
    // clearChild or this node's destruction frees it.
    m_children.push_back(std::make_unique<XmlNode>(type, this));
    m_children.back()->setName(name);
    return m_children.back().get();
}

XmlAttribute* XmlNode::addAttribute(const char* name, const char* value)
{
    m_attributes.push_back(std::make_unique<XmlAttribute>());
    m_attributes.back()->setName(name);
    m_attributes.back()->setValue(value);
    return m_attributes.back().get();
}

XmlNode* XmlNode::findChild(const char* name) const
{
    NodeIterator iterator;
    return findFirstChild(name, iterator);
}

XmlNode* XmlNode::findFirstChild(const char* name, NodeIterator& iterator) const
{
    assert(name != NULL);
    iterator = m_children.begin();
    return findFrom(name, iterator);
}

XmlNode* XmlNode::findNextChild(const char* name, NodeIterator& iterator) const
{
    assert(name != NULL);
    // Once a search has ended, the iterator rests at end and is not stepped past it, so further
    // next calls keep returning null.
    if (iterator != m_children.end())
        ++iterator;
    return findFrom(name, iterator);
}

XmlNode* XmlNode::findFrom(const char* name, NodeIterator& iterator) const
{
    for (; iterator != m_children.end(); ++iterator)
    {
        const XmlNode* child = iterator->get();
        assert(child != NULL);
        // Comparing std::string with a C string is exact and case-sensitive; an empty name matches
        // only children with empty names.
        if (child->getName() == name)
            return iterator->get();
    }
    return nullptr;
}

void XmlNode::clearChild()
{
    m_children.clear();
}

void XmlNode::clearAttribute()
{
    m_attributes.clear();
}

} // namespace slim
