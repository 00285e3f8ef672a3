// A minimal XML tree: elements with attributes and texts, and comments. Names and values are raw
// byte texts (entities are not expanded).
#pragma once

#include <list>
#include <memory>
#include <string>

namespace slim
{

class XmlBase
{
public:
    const std::string& getName() const { return m_name; }
    const std::string& getValue() const { return m_value; }
    void setName(const char* name) { m_name = name ? name : ""; }
    void setValue(const char* value) { m_value = value ? value : ""; }
    void setName(std::string name) { m_name = std::move(name); }
    void setValue(std::string value) { m_value = std::move(value); }

private:
    std::string m_name;
    std::string m_value;
};

class XmlAttribute : public XmlBase
{
};

enum NodeType
{
    DOCUMENT = 0,
    ELEMENT = 1,
    COMMENT = 2,
};

class XmlNode : public XmlBase
{
public:
    using NodeList = std::list<std::unique_ptr<XmlNode>>;
    using AttributeList = std::list<std::unique_ptr<XmlAttribute>>;
    using NodeIterator = NodeList::const_iterator;

    XmlNode(NodeType type, XmlNode* parent);
    virtual ~XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    NodeType getType() const { return m_type; }
    XmlNode* getParent() const { return m_parent; }
    const NodeList& getChildren() const { return m_children; }
    const AttributeList& getAttributes() const { return m_attributes; }

    //! A new element or comment child (null for another type), appended.
    XmlNode* addChild(const char* name, NodeType type);
    XmlAttribute* addAttribute(const char* name, const char* value);

    //! The first child named name exactly, or null.
    XmlNode* findChild(const char* name) const;
    //! Iteration over the children named name: the first sets iterator on the first match, the
    //! next moves on from it; null at the end (where the iterator then rests).
    XmlNode* findFirstChild(const char* name, NodeIterator& iterator) const;
    XmlNode* findNextChild(const char* name, NodeIterator& iterator) const;

    void clearChild();
    void clearAttribute();

private:
    XmlNode* findFrom(const char* name, NodeIterator& iterator) const;

    NodeType m_type;
    XmlNode* m_parent;
    AttributeList m_attributes;
    NodeList m_children;
};

} // namespace slim
