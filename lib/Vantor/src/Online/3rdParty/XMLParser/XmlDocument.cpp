/*
 * Parses XML text into the tree under the document. loadFromMemory refuses short input and input
 * starting with a byte-order mark, then parse walks the labels that FindLabel returns. An opening
 * tag adds an element and descends, a closing tag may set the element's text and climbs, a comment
 * becomes a COMMENT child, and a '?' label is skipped. Closing tags are matched by depth, not by
 * name. Parsing fails on a closing tag at depth 0, a comment under five characters, nesting past
 * kMaxDepth or elements left open at the end.
 */
#include "XmlDocument.h"

#include <cstring>
#include <string>

namespace slim
{

namespace
{
struct Label
{
    size_t open = 0; //!< where its '<' is
    std::string text;
};

//! The next label (tag or comment) from pos; pos moves past it. False when there is none.
bool FindLabel(const char* text, size_t length, size_t& pos, Label& label)
{
    const void* found = std::memchr(text + pos, '<', length - pos);
    if (!found)
        return false;
    const size_t open = static_cast<size_t>(static_cast<const char*>(found) - text);
    const size_t after = open + 1;
    // A comment is recognised only when more than six characters follow the '<'; otherwise "!--"
    // is read as an ordinary label up to '>'.
    if (length - after > 6 && std::memcmp(text + after, "!--", 3) == 0)
    {
        // A comment runs to the first "-->" after its "!--".
        for (size_t at = after + 3; at + 3 <= length; ++at)
        {
            if (std::memcmp(text + at, "-->", 3) == 0)
            {
                label.open = open;
                // The text keeps "!--" and the closing "--": "<!-- a -->" gives "!-- a --", and
                // parse strips 3 and 2 characters to get " a ".
                label.text.assign(text + after, at + 2 - after);
                pos = at + 3;
                return true;
            }
        }
        return false;
    }
    const void* close = std::memchr(text + after, '>', length - after);
    if (!close)
        return false;
    const size_t end = static_cast<size_t>(static_cast<const char*>(close) - text);
    label.open = open;
    label.text.assign(text + after, end - after);
    pos = end + 1;
    // An empty label such as "<>" counts as none, which ends the parse.
    return !label.text.empty();
}

//! The element's name and its double-quoted attributes.
void ReadElement(XmlNode& element, const std::string& label)
{
    // The name ends at the first space, '/' or '>'. Attributes are read only after a space, and
    // only double-quoted values count. For "img src=\"a.png\"/" the name is img with src = a.png,
    // and the trailing '/' finds no quote and ends the loop.
    size_t at = label.find_first_of(" />");
    element.setName(label.substr(0, at));
    if (at == std::string::npos || label[at] != ' ')
        return;
    while (at < label.size())
    {
        while (at < label.size() && label[at] == ' ')
            ++at;
        const size_t nameEnd = std::min(label.find_first_of(" /=>", at), label.size());
        const size_t open = label.find('"', nameEnd);
        if (open == std::string::npos)
            return;
        const size_t close = label.find('"', open + 1);
        if (close == std::string::npos)
            return;
        element.addAttribute(label.substr(at, nameEnd - at).c_str(), label.substr(open + 1, close - open - 1).c_str());
        at = close + 1;
    }
}
} // namespace

bool XmlDocument::loadFromMemory(const char* text, size_t length)
{
    // The earlier tree is cleared even when the input is then refused.
    clearChild();
    // Refusing 2 bytes or fewer also keeps bytes[2] below in range.
    if (!text || length <= 2)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // UTF-16 big- and little-endian and UTF-8 byte-order marks are refused.
    if ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE) ||
        (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF))
        return false;
    return parse(text, length);
}

bool XmlDocument::parse(const char* text, size_t length)
{
    XmlNode* current = this;
    int depth = 0;
    size_t pos = 0;
    Label label;
    while (pos < length)
    {
        // The text between the previous label and this one becomes the value only on a closing
        // tag, and only for an element with no children; "<a>hi</a>" gives a the value "hi".
        const size_t textStart = pos;
        if (!FindLabel(text, length, pos, label))
            break;
        const char first = label.text[0];
        if (first == '/')
        {
            if (depth == 0)
                return false;
            if (current->getType() == ELEMENT && current->getChildren().empty())
                current->setValue(std::string(text + textStart, label.open - textStart));
            current = current->getParent();
            --depth;
        }
        else if (first == '?')
        {
            continue;
        }
        else if (first == '!')
        {
            // Fewer than 5 characters cannot hold both "!--" and "--".
            if (label.text.size() < 5)
                return false;
            current->addChild(label.text.substr(3, label.text.size() - 5).c_str(), COMMENT);
        }
        else
        {
            XmlNode* element = current->addChild(nullptr, ELEMENT);
            ReadElement(*element, label.text);
            // A label ending in '/' closes itself, so the parser stays at the current level.
            if (label.text.back() != '/')
            {
                // Bounded depth keeps freeing the tree within the stack.
                if (depth == kMaxDepth)
                    return false;
                current = element;
                ++depth;
            }
        }
    }
    // Success needs every opened element closed; text after the last label is ignored.
    return depth == 0;
}

} // namespace slim
