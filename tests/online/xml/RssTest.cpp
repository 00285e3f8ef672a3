/*
 * Generates random RSS documents, reads them with slim::XmlDocument and slim::rss::read, and
 * checks every channel and item field against the values xmllint's XPath evaluation returns for
 * the same text written to a temporary file. Both sides are walked in the same key order and
 * joined into one '#'-separated string, so a single comparison covers a whole document. A second
 * test loads a truncated document and checks that the channels and items read before the break are
 * still returned.
 */
#include "3rdParty/XMLParser/Rss.h"
#include "3rdParty/XMLParser/XmlDocument.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
// The order here is the order of the values array built in the test (title, link, description);
// both sides walk keys by index, so the two must stay aligned.
const char* const kChannelKeys[] = {"title", "link", "description"};
// Must stay in the same order as itemValues in the test, which lists the item fields by the same
// index.
const char* const kItemKeys[] = {"title",    "description", "link",   "attachment_id", "fileType",
                                 "fileSize", "width",       "height", "times"};

//! A random RSS document without entities: fields present or not, in varying order, between
//! whitespace, comments and unknown elements.
struct Generated
{
    // The complete XML text handed to both parsers.
    std::string text;
    // Between 1 and 3.
    int channels = 0;
    // Item count of each channel, 0 to 3, indexed like the channels.
    std::vector<int> items;
};

Generated Generate(std::mt19937& random)
{
    // A number in [0, n); n must be positive.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // 0 to 11 characters from a 13-character alphabet with no '#', so the joined results compare
    // without ambiguity; an empty value reads the same as an absent field, an empty string on both
    // sides.
    auto value = [&]
    {
        std::string out;
        for (int i = pick(12); i > 0; --i)
            out += "abcxyz019 ._-"[pick(13)];
        return out;
    };
    // Emits each key in shuffled order with a 3 in 4 chance, sometimes on a new indented line,
    // then with a 1 in 3 chance a comment and an unknown element with an attribute, which the
    // reader must skip.
    auto fields = [&](const char* const* keys, int count)
    {
        std::string out;
        std::vector<int> order(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            order[static_cast<size_t>(i)] = i;
        // Shuffling with the same engine keeps every round reproducible from the seed.
        std::shuffle(order.begin(), order.end(), random);
        for (int k : order)
            if (pick(4) != 0)
                out += std::string(pick(2) ? "\n  " : "") + "<" + keys[k] + ">" + value() + "</" + keys[k] + ">";
        if (pick(3) == 0)
            out += "<!-- note --><extra a=\"1\">" + value() + "</extra>";
        return out;
    };
    Generated doc;
    doc.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">";
    doc.channels = 1 + pick(3);
    for (int c = 0; c < doc.channels; ++c)
    {
        doc.text += "<channel>" + fields(kChannelKeys, 3);
        // Pushed before the items are written, so back() is this channel's item count.
        doc.items.push_back(pick(4));
        for (int i = 0; i < doc.items.back(); ++i)
            doc.text += "<item>" + fields(kItemKeys, 9) + "</item>";
        doc.text += "</channel>\n";
    }
    doc.text += "</rss>\n";
    return doc;
}

TEST(Rss, ValuesMatchXmllint)
{
    test_support::TempFolder folder;
    // A fixed seed makes a failing document reproducible; the failure message prints its text.
    std::mt19937 random(20261212);
    for (int round = 0; round < 12; ++round)
    {
        const Generated doc = Generate(random);
        slim::XmlDocument document;
        ASSERT_TRUE(document.loadFromMemory(doc.text.data(), doc.text.size())) << doc.text;
        const slim::XmlNode* feed = document.findChild("rss");
        ASSERT_NE(nullptr, feed);
        std::vector<slim::channel> channels;
        slim::rss::read(channels, feed);
        ASSERT_EQ(static_cast<size_t>(doc.channels), channels.size());

        // One xmllint run per document: every value joined by '#'.
        std::string xpath = "concat(''";
        std::string ours;
        for (int c = 0; c < doc.channels; ++c)
        {
            // XPath positions start at 1, hence c + 1 for the zero-based loop index.
            const std::string at = "/rss/channel[" + std::to_string(c + 1) + "]/";
            const slim::channel& channel = channels[static_cast<size_t>(c)];
            const std::string values[] = {channel.title, channel.link, channel.description};
            for (int k = 0; k < 3; ++k)
            {
                xpath += ",string(" + at + kChannelKeys[k] + "),'#'";
                ours += values[k] + "#";
            }
            // The item count is checked first, so each item path built below refers to an item
            // both parsers saw.
            ASSERT_EQ(static_cast<size_t>(doc.items[static_cast<size_t>(c)]), channel.items.size());
            for (size_t i = 0; i < channel.items.size(); ++i)
            {
                const slim::item& item = channel.items[i];
                const std::string itemValues[] = {item.title,         item.description, item.link,
                                                  item.attachment_id, item.fileType,    item.fileSize,
                                                  item.width,         item.height,      item.times};
                for (int k = 0; k < 9; ++k)
                {
                    // i + 1 again, for XPath's one-based item position.
                    xpath += ",string(" + at + "item[" + std::to_string(i + 1) + "]/" + kItemKeys[k] + "),'#'";
                    ours += itemValues[k] + "#";
                }
            }
        }
        xpath += ")";
        const std::string path = folder.path("feed" + std::to_string(round) + ".xml");
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(doc.text.data(), 1, doc.text.size(), file);
        std::fclose(file);
        // The expression is wrapped in double quotes for the shell; the generated values contain
        // none, and contain no '#' either.
        std::string lint = test_support::commandOutput("xmllint --xpath \"" + xpath + "\" " + path);
        // Drops a single trailing newline from the command output so it compares with ours, which
        // has none.
        if (!lint.empty() && lint.back() == '\n')
            lint.pop_back();
        EXPECT_EQ(lint, ours) << doc.text;
    }
}

// The document ends inside the second channel's second item: loading reports failure, yet the tree
// built so far remains and yields two channels, the first with no items, the second with two.
TEST(Rss, ChannelWithoutItemsAndPartialDocuments)
{
    const std::string text = "<rss><channel><title>T</title></channel><channel><item><title>A</title></item>"
                             "<item><link>L</link>";
    slim::XmlDocument document;
    EXPECT_FALSE(document.loadFromMemory(text.data(), text.size()));
    std::vector<slim::channel> channels;
    slim::rss::read(channels, document.findChild("rss"));
    ASSERT_EQ(2u, channels.size());
    EXPECT_EQ("T", channels[0].title);
    EXPECT_TRUE(channels[0].items.empty());
    ASSERT_EQ(2u, channels[1].items.size());
    EXPECT_EQ("A", channels[1].items[0].title);
    EXPECT_EQ("L", channels[1].items[1].link);
}
} // namespace
