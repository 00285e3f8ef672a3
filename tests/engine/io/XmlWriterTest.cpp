// The XML writer: exact output, escaping, indentation, and read-back through the reader and xmllint.
#include "IWriteFile.h"
#include "IoTestSupport.h"
#include "MemHint.h"
#include "XmlTestSupport.h"
#include "io/CXMLWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace irr;
using namespace irr::io;

namespace
{
// The file's 4-byte little-endian units as a wide text.
std::wstring units(const std::string& bytes)
{
    // Rebuilds the wide text the writer emitted: each group of four bytes is one little-endian
    // unit, so bytes 3C 00 00 00 give '<'. A final group shorter than four bytes is dropped.
    std::wstring out;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
    {
        u32 v = 0;
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | static_cast<u8>(bytes[i + b]);
        out += static_cast<wchar_t>(v);
    }
    return out;
}

// Runs the writes on a fresh file and returns what was written.
std::wstring written(const std::function<void(IXMLWriter*)>& writes)
{
    // The folder and its file exist only until written returns, so the bytes are read back before
    // then.
    test_support::TempFolder dir;
    IWriteFile* file = createWriteFile(dir.path("out.xml").c_str(), false);
    IXMLWriter* writer = new (MemHint(0)) CXMLWriter(file);
    file->drop();
    writes(writer);
    // The writer is dropped before the file is read back, so the read comes after the writer is
    // finished with the file.
    writer->drop();
    return units(test_support::readBytes(dir.path("out.xml")));
}

TEST(XmlWriter, ExactOutput)
{
    struct Case
    {
        const char* name;
        std::function<void(IXMLWriter*)> writes;
        std::wstring expected;
    };
    // Before each element the writer puts one tab per element still open, whether or not a line
    // break came first. A closing tag right after text gets no tab, and an empty element ends in "
    // />". Line breaks are a lone \r, and the header starts with the byte-order mark U+FEFF. Text
    // escapes <, &, " and > but not the apostrophe.
    const Case cases[] = {
        {"header and nesting",
         [](IXMLWriter* w)
         {
             w->writeXMLHeader();
             w->writeElement(L"a");
             w->writeLineBreak();
             w->writeElement(L"b", true, L"x", L"1");
             w->writeLineBreak();
             w->writeClosingTag(L"a");
         },
         L"\uFEFF<?xml version=\"1.0\"?>\r<a>\r\t<b x=\"1\" />\r</a>"},
        {"escapes", [](IXMLWriter* w) { w->writeText(L"<&'\">"); }, L"&lt;&amp;'&quot;&gt;"},
        {"text element on one line",
         [](IXMLWriter* w)
         {
             w->writeElement(L"r");
             w->writeElement(L"a");
             w->writeText(L"t");
             w->writeClosingTag(L"a");
             w->writeElement(L"c", true);
         },
         L"<r>\t<a>t</a>\t<c />"},
        {"null pairs and names are skipped",
         [](IXMLWriter* w)
         {
             // A null element name writes nothing at all. In the second call, pairs with a null
             // name or value are dropped and the remaining value is escaped.
             w->writeElement(nullptr, true, L"x", L"1");
             w->writeElement(L"e", true, L"x", nullptr, nullptr, L"2", L"y", L"a<b");
         },
         L"<e y=\"a&lt;b\" />"},
        {"arrays up to the shorter one",
         [](IXMLWriter* w)
         {
             // Two names and one value: only the first pair is written.
             core::array<core::stringw> names, values;
             names.push_back(L"p");
             names.push_back(L"q");
             values.push_back(L"1");
             w->writeElement(L"e", true, names, values);
         },
         L"<e p=\"1\" />"},
        {"comment", [](IXMLWriter* w) { w->writeComment(L"a & b"); }, L"<!--a &amp; b-->"},
        {"unmatched closing tags go below zero",
         [](IXMLWriter* w)
         {
             // Closing x with nothing open takes the depth to -1, so f is written at -1 and g at
             // 0, and neither gets a tab.
             w->writeClosingTag(L"x");
             w->writeElement(L"e", true);
             w->writeElement(L"f");
             w->writeElement(L"g");
             w->writeClosingTag(L"g");
         },
         L"</x><e /><f><g></g>"},
        {"null texts write nothing",
         [](IXMLWriter* w)
         {
             // Null texts, comments and closing-tag names add nothing, so the file stays empty.
             w->writeText(nullptr);
             w->writeComment(nullptr);
             w->writeClosingTag(nullptr);
         },
         L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both sides go through toUTF8 so that a mismatch prints as readable text.
        EXPECT_EQ(io_test::toUTF8(written(c.writes)), io_test::toUTF8(c.expected));
    }
}

TEST(XmlWriter, NullFileWritesNothing)
{
    // A writer without a file accepts every call below; the test only requires that none of them
    // crashes.
    IXMLWriter* writer = new (MemHint(0)) CXMLWriter(nullptr);
    writer->writeXMLHeader();
    writer->writeElement(L"a", false, L"x", L"1");
    writer->writeText(L"t");
    writer->writeComment(L"c");
    writer->writeClosingTag(L"a");
    writer->writeLineBreak();
    writer->drop();
}

// The writer's output is well-formed XML (xmllint, after iconv to UTF-8) and reads back to the same
// tree through the wide reader.
TEST(XmlWriter, OutputPassesXmllintAndReadsBack)
{
    test_support::TempFolder dir;
    const std::string path = dir.path("scene.xml");
    IWriteFile* file = createWriteFile(path.c_str(), false);
    ASSERT_NE(file, nullptr);
    IXMLWriter* w = new (MemHint(0)) CXMLWriter(file);
    file->drop();
    w->writeXMLHeader();
    // This value, with quotes, an ampersand and a non-ASCII letter, checks attribute escaping end
    // to end. So does the value with <, >, apostrophes and a character beyond 16 bits further
    // down.
    w->writeElement(L"irr_scene", false, L"name", L"Lake \"L\u00e9man\" & co");
    w->writeLineBreak();
    w->writeComment(L" spot 1 ");
    w->writeLineBreak();
    w->writeElement(L"node", false, L"type", L"mesh", L"id", L"7");
    w->writeLineBreak();
    w->writeElement(L"attributes");
    w->writeLineBreak();
    w->writeElement(L"vector3d", true, L"name", L"Position", L"value", L"1.000000, 2.500000, -3.000000");
    w->writeLineBreak();
    w->writeElement(L"string", true, L"name", L"Name", L"value", L"<bass> & 'pike' \U0001F41F");
    w->writeLineBreak();
    w->writeClosingTag(L"attributes");
    w->writeLineBreak();
    w->writeElement(L"userData");
    w->writeText(L"a < b > c");
    w->writeClosingTag(L"userData");
    w->writeLineBreak();
    w->writeClosingTag(L"node");
    w->writeLineBreak();
    w->writeClosingTag(L"irr_scene");
    w->writeLineBreak();
    w->drop();

    const std::string utf8 = dir.path("scene-utf8.xml");
    // Given plain UTF-32, iconv takes the byte order from the byte-order mark the writer put
    // first; xmllint then checks the UTF-8 copy for well-formedness.
    ASSERT_EQ(test_support::runCommand("iconv -f UTF-32 -t UTF-8 '" + path + "' > '" + utf8 + "'"), 0);
    EXPECT_EQ(test_support::runCommand("xmllint --noout '" + utf8 + "'"), 0);

    IReadFile* in = createReadFile(path.c_str());
    ASSERT_NE(in, nullptr);
    IXMLReader* reader = createIXMLReader(in);
    in->drop();
    // Reading the writer's own file back shows that its output is little-endian UTF-32 starting
    // with the byte-order mark.
    EXPECT_EQ(reader->getSourceFormat(), ETF_UTF32_LE);
    // The byte-order mark is consumed. A line break with one tab is skipped as white space; with
    // two or more tabs it is a text node of its own.
    EXPECT_EQ(io_test::trace(reader),
              "?() <irr_scene name=Lake \"L\u00e9man\" & co> C( spot 1 ) <node type=mesh id=7> T(\r\t\t) "
              "<attributes> T(\r\t\t\t) <vector3d name=Position value=1.000000, 2.500000, -3.000000/> </vector3d> "
              "T(\r\t\t\t) <string name=Name value=<bass> & 'pike' \U0001F41F/> </string> T(\r\t\t) "
              "</attributes> T(\r\t\t) <userData> T(a < b > c) </userData> </node> </irr_scene>");
    reader->drop();
}

} // namespace
