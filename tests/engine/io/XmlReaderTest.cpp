// The XML pull parser: node sequences, entities, malformed and truncated input, attribute
// getters and text formats.
#include "IoTestSupport.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace irr;
using namespace irr::io;

namespace
{
// One parse check: an input text and the trace that both io_test::traceWide and traceNarrow must
// produce for it, in the token format of XmlTestSupport.h.
struct TraceCase
{
    const char* xml;
    const char* trace;
};

// Both readers give the same node sequence for these texts.
void expectTraces(const TraceCase* begin, const TraceCase* end)
{
    // Walks the half-open range [begin, end), so std::begin and std::end of a case array cover
    // every entry, and an empty range checks nothing.
    for (const TraceCase* c = begin; c != end; ++c)
    {
        // Both expectations share this loop body, so SCOPED_TRACE adds the input text to any
        // failure to show which case failed.
        SCOPED_TRACE(c->xml);
        EXPECT_EQ(io_test::traceWide(c->xml), c->trace);
        EXPECT_EQ(io_test::traceNarrow(c->xml), c->trace);
    }
}

TEST(XmlReader, NodeSequences)
{
    // The cases fix the white-space rule: two blanks or a CR LF give no node, while three blanks
    // give T(   ). An empty element also yields its end node. A truncated document simply stops,
    // so text<a>tail ends at <a>, with no node for tail and no end node.
    const TraceCase cases[] = {
        {"<a x=\"1\"/>", "<a x=1/> </a>"},
        {"<a x=\"1\" />", "<a x=1/> </a>"},
        {"<a>  </a>", "<a> </a>"},
        {"<a>   </a>", "<a> T(   ) </a>"},
        {"<a>\r\n</a>", "<a> </a>"},
        {"<a>b</a>", "<a> T(b) </a>"},
        {"<r><a v='1' w=\"it's\">t</a><b/></r>", "<r> <a v=1 w=it's> T(t) </a> <b/> </b> </r>"},
        {"<a>x &lt; y &amp;&amp; z</a>", "<a> T(x < y && z) </a>"},
        {"<!-- note -->", "C( note )"},
        {"<a><![CDATA[<word>]]></a>", "<a> D(<word>) </a>"},
        {"<?xml version=\"1.0\"?>\n<a/>", "?() <a/> </a>"},
        {"<a></a >", "<a> </a >"},
        {"text<a>tail", "T(text) <a>"},
        {"<a b = \"1\">", "<a b=1>"},
        {"", ""},
    };
    expectTraces(std::begin(cases), std::end(cases));
}

TEST(XmlReader, EntitiesInTextAndAttributes)
{
    // Only the named entities are replaced, and each only once. An unknown name (&b;), a numeric
    // reference (&#65;), a lone & and the cut &am stay as written, and &amp;amp; becomes &amp;.
    const TraceCase cases[] = {
        {"<e v=\"a&amp;bc\"/>", "<e v=a&bc/> </e>"},
        {"<e v=\"&amp;x\"/>", "<e v=&x/> </e>"},
        {"<e v=\"&lt;&gt;&quot;&apos;\"/>", "<e v=<>\"'/> </e>"},
        {"<e v=\"a&b;c\"/>", "<e v=a&b;c/> </e>"},
        {"<e v=\"&#65;\"/>", "<e v=&#65;/> </e>"},
        {"<e v=\"ab&\"/>", "<e v=ab&/> </e>"},
        {"<e v=\"&am\"/>", "<e v=&am/> </e>"},
        {"<e>&amp;amp;</e>", "<e> T(&amp;) </e>"},
    };
    expectTraces(std::begin(cases), std::end(cases));
}

// Every scan stops at the end of the text; nothing is read beyond it (the sanitizer watches).
TEST(XmlReader, TruncatedAndMalformedInput)
{
    // Each cut construct still yields a node of its kind. The cut comments and CDATA sections here
    // come out empty, apart from <!-- unterminated. A cut start or end tag still gives an element
    // or end node, while <a>& gives nothing for the trailing ampersand.
    const TraceCase cases[] = {
        {"<a><!>", "<a> C()"},
        {"<a><!-", "<a> C()"},
        {"<a><!-->", "<a> C()"},
        {"<!-- unterminated", "C( unterminated)"},
        {"<a><![CDATA[abc", "<a> D()"},
        {"<a><![CD", "<a> D()"},
        {"<a><![CDATA[abc]]", "<a> D()"},
        {"<x/><a b=\"1", "<x/> </x> <x>"},
        {"<x/><a b=", "<x/> </x> <x>"},
        {"<x/><a b", "<x/> </x> <x>"},
        {"<a", "<a>"},
        {"<", "<>"},
        {"</a", "</a>"},
        {"<?xml", "?()"},
        {"<a/", "<a/> </a>"},
        {"<a b=\"1\" c=\"2\"", "<a b=1 c=2>"},
        {"<a>&", "<a>"},
        {"x<", "T(x) <>"},
    };
    expectTraces(std::begin(cases), std::end(cases));
}

TEST(XmlReader, ByteOrderMarkOfUtf8IsText)
{
    // The three leading bytes are the UTF-8 byte-order mark. The narrow reader passes them on as
    // text. The wide reader turns them into one character, which toUTF8 writes back as the same
    // three bytes.
    EXPECT_EQ(io_test::traceNarrow("\xEF\xBB\xBF<a/>"), "T(\xEF\xBB\xBF) <a/> </a>");
    EXPECT_EQ(io_test::traceWide("\xEF\xBB\xBF<a/>"), "T(\xEF\xBB\xBF) <a/> </a>");
}

TEST(XmlReader, AttributeGetters)
{
    std::string xml = "<e i=\"7.9\" n=\"-3.9\" h=\"12.5\" x=\"1e3\" s=\"abc\" f=\"2.5e2\" big=\"99999999999\""
                      " neg=\"-99999999999\"/>";
    // The file is dropped as soon as the reader exists, and every later call still works, so the
    // reader keeps whatever it needs from the file.
    IReadFile* file = createMemoryReadFile(&xml[0], static_cast<s32>(xml.size()), "e.xml", false);
    IXMLReader* reader = createIXMLReader(file);
    file->drop();
    ASSERT_NE(reader, nullptr);
    // Before the first read() the reader reports EXN_NONE; every getter below refers to element e,
    // which the first read() reaches.
    EXPECT_EQ(reader->getNodeType(), EXN_NONE);
    ASSERT_TRUE(reader->read());

    struct IntCase
    {
        const wchar_t* name;
        s32 value;
    };
    // The cases pin down integer conversion. Fractions truncate toward zero (7.9 gives 7, -3.9
    // gives -3). 1e3 gives 1 while 2.5e2 gives 250. Out-of-range values clamp to INT_MAX and
    // INT_MIN. abc, a missing name and a name that differs only in case (I) all give 0.
    for (const IntCase& c : {IntCase{L"i", 7}, IntCase{L"n", -3}, IntCase{L"h", 12}, IntCase{L"x", 1}, IntCase{L"s", 0},
                             IntCase{L"f", 250}, IntCase{L"big", INT_MAX}, IntCase{L"neg", INT_MIN},
                             IntCase{L"missing", 0}, IntCase{L"I", 0}})
    {
        SCOPED_TRACE(io_test::toUTF8(c.name));
        EXPECT_EQ(reader->getAttributeValueAsInt(c.name), c.value);
    }
    EXPECT_FLOAT_EQ(reader->getAttributeValueAsFloat(L"h"), 12.5f);
    // By index, attributes follow document order: 1 is n (-3.9) and 0 is i (7.9, read as 7). Index
    // 99 is past the end and gives 0.
    EXPECT_FLOAT_EQ(reader->getAttributeValueAsFloat(1), -3.9f);
    EXPECT_EQ(reader->getAttributeValueAsInt(0), 7);
    EXPECT_EQ(reader->getAttributeValueAsFloat(99), 0.f);

    // There are eight attributes, i through neg, so 8 is one past the last index. Out-of-range
    // indexes, a null name and an unknown name give null, while getAttributeValueSafe gives an
    // empty string instead.
    EXPECT_EQ(reader->getAttributeCount(), 8);
    EXPECT_EQ(reader->getAttributeName(8), nullptr);
    EXPECT_EQ(reader->getAttributeName(-1), nullptr);
    EXPECT_EQ(reader->getAttributeValue(8), nullptr);
    EXPECT_EQ(reader->getAttributeValue(static_cast<const wchar_t*>(nullptr)), nullptr);
    EXPECT_EQ(reader->getAttributeValue(L"missing"), nullptr);
    EXPECT_STREQ(reader->getAttributeValueSafe(L"missing"), L"");
    EXPECT_STREQ(reader->getAttributeValueSafe(L"s"), L"abc");
    EXPECT_STREQ(reader->getNodeData(), L"e");
    EXPECT_EQ(reader->getParserFormat(), ETF_UTF32_LE);
    EXPECT_EQ(reader->getSourceFormat(), ETF_ASCII);
    reader->drop();
}

TEST(XmlReader, AttributesStayUntilTheNextElementOrEnd)
{
    // The element's attributes stay readable through the text, comment, CDATA and
    // processing-instruction nodes that follow. Only the end node clears them, and read() keeps
    // returning false once the document is done.
    std::string xml = "<a k=\"v\">text<!--c--><![CDATA[d]]><?pi?></a>";
    IReadFile* file = createMemoryReadFile(&xml[0], static_cast<s32>(xml.size()), "a.xml", false);
    IXMLReaderUTF8* reader = createIXMLReaderUTF8(file);
    file->drop();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getParserFormat(), ETF_UTF8);
    // The processing instruction <?pi?> is reported as EXN_UNKNOWN.
    for (EXML_NODE type : {EXN_ELEMENT, EXN_TEXT, EXN_COMMENT, EXN_CDATA, EXN_UNKNOWN})
    {
        ASSERT_TRUE(reader->read());
        EXPECT_EQ(reader->getNodeType(), type);
        EXPECT_STREQ(reader->getAttributeValue("k"), "v");
    }
    ASSERT_TRUE(reader->read());
    EXPECT_EQ(reader->getNodeType(), EXN_ELEMENT_END);
    EXPECT_EQ(reader->getAttributeCount(), 0);
    EXPECT_FALSE(reader->read());
    EXPECT_FALSE(reader->read());
    reader->drop();
}

TEST(XmlReader, NullFileGivesNoReader)
{
    // Both factories return null for a null file rather than a reader over nothing.
    EXPECT_EQ(createIXMLReader(nullptr), nullptr);
    EXPECT_EQ(createIXMLReaderUTF8(nullptr), nullptr);
}

// The same document in every text format with a byte-order mark (UTF-8 without) reads the same.
TEST(XmlReader, TextFormatsGiveTheSameNodes)
{
    test_support::TempFolder dir;
    // The document mixes ASCII with non-ASCII characters, some beyond 16 bits, in names, values,
    // comments and text. The line-break-plus-tab runs between nodes are two white-space characters
    // each, so they yield no text nodes in the expected trace.
    const std::wstring document = L"<?xml version=\"1.0\"?>\n"
                                  L"<catch lake=\"L\u00e9man\" fish=\"\u6c34\u9b5a\">\n"
                                  L"\t<lure kind=\"spoon &amp; fly\"/>\n"
                                  L"\t<!-- caught \U0001F3A3 -->\n"
                                  L"\t<note>Gr\u00fc\u00dfe &lt;3 \U0001F41F</note>\n"
                                  L"\t<![CDATA[raw <text>]]>\n"
                                  L"</catch>\n";
    const std::string expected = "?() <catch lake=L\u00e9man fish=\u6c34\u9b5a> <lure kind=spoon & fly/> </lure> "
                                 "C( caught \U0001F3A3 ) <note> T(Gr\u00fc\u00dfe <3 \U0001F41F) </note> "
                                 "D(raw <text>) </catch>";
    test_support::writeBytes(dir.path("doc.utf8"), io_test::toUTF8(document));
    // Only doc.bom starts with the byte-order mark, and iconv keeps it in the UTF-16 and UTF-32
    // files. UTF-8 is converted from the file without it, so the reader reports that source as
    // ETF_ASCII.
    test_support::writeBytes(dir.path("doc.bom"), io_test::toUTF8(L"\uFEFF" + document));

    struct Case
    {
        const char* encoding;
        ETEXT_FORMAT format;
    };
    const Case cases[] = {{"UTF-8", ETF_ASCII},
                          {"UTF-16LE", ETF_UTF16_LE},
                          {"UTF-16BE", ETF_UTF16_BE},
                          {"UTF-32LE", ETF_UTF32_LE},
                          {"UTF-32BE", ETF_UTF32_BE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.encoding);
        const std::string path = dir.path(std::string("doc.") + c.encoding);
        const std::string source = c.format == ETF_ASCII ? dir.path("doc.utf8") : dir.path("doc.bom");
        // iconv from UTF-8 to UTF-8 reproduces the input bytes, so the UTF-8 case reads the
        // unmarked original.
        ASSERT_EQ(test_support::runCommand("iconv -f UTF-8 -t " + std::string(c.encoding) + " '" + source + "' > '" +
                                           path + "'"),
                  0);

        IReadFile* file = createReadFile(path.c_str());
        ASSERT_NE(file, nullptr);
        IXMLReader* wide = createIXMLReader(file);
        // The wide reader has already read the file, so the file is rewound before the narrow
        // reader takes it. A failed seek passes null, which the ASSERT below reports.
        IXMLReaderUTF8* narrow = createIXMLReaderUTF8(file->seek(0) ? file : nullptr);
        file->drop();
        ASSERT_TRUE(wide && narrow);
        EXPECT_EQ(wide->getSourceFormat(), c.format);
        EXPECT_EQ(narrow->getSourceFormat(), c.format);
        EXPECT_EQ(io_test::trace(wide), expected);
        EXPECT_EQ(io_test::trace(narrow), expected);
        wide->drop();
        narrow->drop();
    }
}

TEST(XmlReader, InvalidUtf8BytesStandForThemselves)
{
    // A lone 0xE9 (Latin-1 e-acute) and a cut sequence read as their byte values in the wide reader.
    EXPECT_EQ(io_test::traceWide("<a v=\"\xE9\xC3\"/>"), "<a v=\u00e9\u00c3/> </a>");
    // The narrow reader leaves the same two bytes unchanged in its output.
    EXPECT_EQ(io_test::traceNarrow("<a v=\"\xE9\xC3\"/>"), "<a v=\xE9\xC3/> </a>");
}

} // namespace
