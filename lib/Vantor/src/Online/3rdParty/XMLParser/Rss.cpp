/*
 * Fills plain structs from an XML tree. rss::read appends one channel per "channel" child, each
 * channel reads its fields and appends one item per "item" child, and each item reads its own
 * fields. A field whose child element is missing keeps the value it already held.
 */
#include "Rss.h"

#include <cassert>
#include <utility>

namespace slim
{

namespace
{
//! Reads the value of each named child that exists.
void ReadValues(const XmlNode* node, std::initializer_list<std::pair<const char*, std::string*>> values)
{
    for (const auto& value : values)
        if (const XmlNode* child = node->findChild(value.first))
            *value.second = child->getValue();
}

//! Calls make for every child named name, in order.
template <class Make> void EachChild(const XmlNode* node, const char* name, Make make)
{
    // The iterator carries the search position from findFirstChild to each findNextChild.
    XmlNode::NodeIterator iterator;
    for (XmlNode* child = node->findFirstChild(name, iterator); child; child = node->findNextChild(name, iterator))
        make(child);
}
} // namespace

void item::read(const XmlNode* node)
{
    assert(node != NULL);
    ReadValues(node, {{"title", &title},
                      {"description", &description},
                      {"link", &link},
                      {"attachment_id", &attachment_id},
                      {"fileType", &fileType},
                      {"fileSize", &fileSize},
                      {"width", &width},
                      {"height", &height},
                      {"times", &times}});
}

void channel::read(const XmlNode* node)
{
    assert(node != NULL);
    ReadValues(node, {{"title", &title}, {"link", &link}, {"description", &description}});
    EachChild(node, "item",
              [this](const XmlNode* child)
              {
                  // The item is added first and then filled where it sits in the vector.
                  items.emplace_back();
                  items.back().read(child);
              });
}

void rss::read(std::vector<channel>& channels, const XmlNode* node)
{
    assert(node != NULL);
    EachChild(node, "channel",
              [&channels](const XmlNode* child)
              {
                  // Channels already in the vector are kept; new ones go after them.
                  channels.emplace_back();
                  channels.back().read(child);
              });
}

} // namespace slim
