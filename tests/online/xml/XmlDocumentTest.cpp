/*
 * Tests the XML parser through Dump, a compact text form of the tree, over a table of inputs with
 * expected results, a bound on nesting depth, and XmlNode's child and attribute calls.
 */
#include "3rdParty/XMLParser/Rss.h"
#include "3rdParty/XMLParser/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using slim::XmlDocument;
using slim::XmlNode;

// Passes the string's bytes and length, so the text needs no terminating zero.
bool Load(XmlDocument& document, const std::string& text)
{
    return document.loadFromMemory(text.data(), text.size());
}

//! The tree as text: name=value and attributes, children in brackets, comments as !name.
std::string Dump(const XmlNode& node)
{
    std::string out;
    // Siblings are joined by commas, so "a=x,b=y" is two top-level elements.
    for (const auto& child : node.getChildren())
    {
        if (!out.empty())
            out += ",";
        // A comment shows only as "!" and its name, without attributes, value or children.
        if (child->getType() == slim::COMMENT)
        {
            out += "!" + child->getName();
            continue;
        }
        out += child->getName();
        for (const auto& attribute : child->getAttributes())
            out += "@" + attribute->getName() + "=" + attribute->getValue();
        // The value is printed only when non-empty, so an empty element dumps as just its name.
        if (!child->getValue().empty())
            out += "=" + child->getValue();
        if (!child->getChildren().empty())
            out += "[" + Dump(*child) + "]";
    }
    return out;
}

TEST(XmlDocument, ParsesAndFailsAsExpected)
{
    // Each row holds an input, the expected return of loadFromMemory and the expected Dump
    // afterwards; rows expecting false show the tree kept up to where parsing stopped.
    const struct
    {
        std::string text;
        bool ok;
        std::string tree;
    } cases[] = {
        {"<a>x</a><b>y</b>", true, "a=x,b=y"},
        {"<?xml version=\"1.0\"?><r><a/><b>t</b></r>", true, "r[a,b=t]"},
        {"<a><!--note-->text</a>", true, "a[!note]"},
        {"<a> &amp; </a>", true, "a= &amp; "},
        {"<a x=\"1\" y='2'>v</a>", true, "a@x=1=v"},
        {"<a k=\"v w\"/><b\tc>t</b>", true, "a@k=v w,b\tc=t"},
        {"<a>x</a></b><c/>", false, "a=x"},
        {"<a><b>x</b>", false, "a[b=x]"},
        {"<a><!-->x</a>", false, "a"},
        {"<a>x</b>", true, "a=x"},
        {"<a></a><>", true, "a"},
        {"\xEF\xBB\xBF<a/>", false, ""},
        {"\xFF\xFE<a/>", false, ""},
        {"<abc", true, ""},
        {"ab", false, ""},
    };
    for (const auto& c : cases)
    {
        XmlDocument document;
        // Loading "<old/>" first and seeing no row's tree contain it shows that every load
        // replaces the previous tree, whether it succeeds or fails.
        Load(document, "<old/>");
        EXPECT_EQ(c.ok, Load(document, c.text)) << c.text;
        EXPECT_EQ(c.tree, Dump(document)) << c.text;
    }
}

// Exactly kMaxDepth levels load; one more fails, and so does a far deeper document.
TEST(XmlDocument, NestingIsBounded)
{
    auto nested = [](int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<e>";
        for (int i = 0; i < depth; ++i)
            text += "</e>";
        return text;
    };
    XmlDocument document;
    EXPECT_TRUE(Load(document, nested(XmlDocument::kMaxDepth)));
    EXPECT_FALSE(Load(document, nested(XmlDocument::kMaxDepth + 1)));
    EXPECT_FALSE(Load(document, nested(200000)));
    // Even after the failed load, the partial tree remains, so the outer element is found.
    EXPECT_NE(nullptr, document.findChild("e"));
}

// addChild refuses a DOCUMENT child and returns null; a child added with a null name reads as an
// empty name, which is why findChild("") finds the comment.
TEST(XmlNode, ChildIteration)
{
    XmlNode root(slim::DOCUMENT, nullptr);
    EXPECT_EQ(nullptr, root.addChild("x", slim::DOCUMENT));
    XmlNode* first = root.addChild("item", slim::ELEMENT);
    root.addChild("other", slim::ELEMENT);
    XmlNode* second = root.addChild("item", slim::ELEMENT);
    root.addChild(nullptr, slim::COMMENT);
    EXPECT_EQ(&root, first->getParent());

    // The iterator carries the position between calls; once exhausted it keeps returning null.
    XmlNode::NodeIterator iterator;
    EXPECT_EQ(first, root.findFirstChild("item", iterator));
    EXPECT_EQ(second, root.findNextChild("item", iterator));
    EXPECT_EQ(nullptr, root.findNextChild("item", iterator));
    EXPECT_EQ(nullptr, root.findNextChild("item", iterator));
    // Names must match exactly; a prefix finds nothing.
    EXPECT_EQ(nullptr, root.findChild("ite"));
    EXPECT_NE(nullptr, root.findChild(""));

    slim::XmlAttribute* attribute = first->addAttribute(nullptr, "v");
    EXPECT_EQ("", attribute->getName());
    first->clearAttribute();
    EXPECT_TRUE(first->getAttributes().empty());
    root.clearChild();
    EXPECT_TRUE(root.getChildren().empty());
}
} // namespace
