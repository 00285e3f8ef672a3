// A feed reader over the XML tree: an "rss" element's channels, each with its items. Values are
// the elements' raw texts; an element that is absent (or has children) leaves its text empty.
#pragma once

#include "XmlNode.h"

#include <string>
#include <vector>

namespace slim
{

struct item
{
    std::string title, description, link, attachment_id, fileType, fileSize, width, height, times;

    void read(const XmlNode* node);
};

struct channel
{
    std::string title, link, description;
    std::vector<item> items;

    void read(const XmlNode* node);
};

struct rss
{
    //! Appends every "channel" child of node to channels, in order.
    static void read(std::vector<channel>& channels, const XmlNode* node);
};

} // namespace slim
