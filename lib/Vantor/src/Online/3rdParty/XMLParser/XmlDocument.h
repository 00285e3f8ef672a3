// An XML document read from memory: no entities, character data sections or byte-order marks,
// double-quoted attributes only. Documents nested deeper than kMaxDepth elements are refused.
#pragma once

#include "XmlNode.h"

#include <cstddef>

namespace slim
{

class XmlDocument : public XmlNode
{
public:
    static constexpr int kMaxDepth = 256;

    XmlDocument() : XmlNode(DOCUMENT, nullptr) {}

    //! Replaces the children with the nodes of text; false when it is refused or malformed (the
    //! nodes read before the fault stay).
    bool loadFromMemory(const char* text, size_t length);

private:
    bool parse(const char* text, size_t length);
};

} // namespace slim
