// Attribute lists written to XML files and read back, and the reading of hand-written documents.
#include "ILogger.h"
#include "IReadFile.h"
#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "OsServices.h"
#include "io/CAttributes.h"
#include "io/CFileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;
using namespace irr::io;
using test_support::TempFolder;

namespace
{
// Keeps the narrow log lines while it is installed.
class LineLogger : public ILogger
{
public:
    // Installs itself as the global logger for its lifetime. The destructor sets the logger back
    // to null rather than to any earlier one.
    LineLogger() { os::Printer::Logger = this; }
    ~LineLogger() override { os::Printer::Logger = nullptr; }

    ELOG_LEVEL getLogLevel() const override { return ELL_INFORMATION; }
    void setLogLevel(ELOG_LEVEL) override {}
    // Only narrow messages are recorded; wide ones are ignored.
    void log(const c8* text, ELOG_LEVEL) override { lines.push_back(text); }
    void log(const c8* text, const c8*, ELOG_LEVEL) override { lines.push_back(text); }
    void log(const wchar_t*, const wchar_t*, ELOG_LEVEL) override {}
    void log(const wchar_t*, ELOG_LEVEL) override {}

    std::vector<std::string> lines;
};

class AttributeXMLTest : public ::testing::Test
{
protected:
    void TearDown() override { m_fs->drop(); }

    bool writeList(IAttributes* list, const std::string& name, bool header, const wchar_t* element = nullptr)
    {
        // Writes into the temporary folder; header and element pass straight to write, and false
        // comes back when no writer can be created.
        IXMLWriter* writer = m_fs->createXMLWriter(m_folder.path(name).c_str());
        if (!writer)
            return false;
        const bool written = list->write(writer, header, element);
        writer->drop();
        return written;
    }

    // Reads the list from the file's first element onwards.
    bool readList(IAttributes* list, const std::string& name, const wchar_t* element = nullptr)
    {
        IXMLReader* reader = m_fs->createXMLReader(m_folder.path(name).c_str());
        if (!reader)
            return false;
        // Passes false for the current-element check, so every known element up to the next
        // closing tag is read.
        const bool read = list->read(reader, false, element);
        reader->drop();
        return read;
    }

    // A file the writer made, as text: four bytes per character, little-endian.
    std::wstring decodeUTF32(const std::string& name) const
    {
        const std::string bytes = test_support::readBytes(m_folder.path(name));
        std::wstring text;
        // Each group of four bytes becomes one character, and a trailing group shorter than four
        // is dropped. Bytes 3C 00 00 00 give 0x3C, '<'.
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        {
            const u32 c = static_cast<u8>(bytes[i]) | static_cast<u8>(bytes[i + 1]) << 8 |
                          static_cast<u8>(bytes[i + 2]) << 16 | static_cast<u32>(static_cast<u8>(bytes[i + 3])) << 24;
            text += static_cast<wchar_t>(c);
        }
        return text;
    }

    void writeText(const std::string& name, const std::string& xml)
    {
        test_support::writeBytes(m_folder.path(name), xml);
    }

    TempFolder m_folder;
    // Each test gets its own file system, which TearDown drops.
    IFileSystem* m_fs = createFileSystem();
};

// One attribute of every kind the reader knows, with values that print exactly.
void fillEveryKind(IAttributes& list)
{
    const c8* const literals[] = {"solid", "glass", nullptr};
    core::array<core::stringw> strings;
    strings.push_back(core::stringw(L"first"));
    // This string holds every XML special character, so array values exercise escaping.
    strings.push_back(core::stringw(L"<&>\"'"));
    strings.push_back(core::stringw(L""));
    u8 bytes[] = {0x00, 0x7F, 0xAB};

    list.addInt("Id", -42);
    list.addFloat("Speed", 2.5f);
    list.addString("Note", "fish & chips <\"hot\"> 'now'");
    list.addString("Wide", L"wide text");
    list.addBool("Visible", true);
    list.addEnum("Mode", "glass", literals);
    list.addColor("Colour", video::SColor(0xFF, 0x80, 0x40, 0x20));
    list.addColorf("Light", video::SColorf(0.5f, 0.25f, 0.125f, 1.f));
    list.addVector3d("Position", core::vector3df(1.f, -2.5f, 3.f));
    list.addPosition2d("Cursor", core::position2di(-4, 7));
    list.addRect("Area", core::rect<s32>(1, 2, 30, 40));
    core::matrix4 m;
    m.setTranslation(core::vector3df(5.f, 6.f, 7.f));
    list.addMatrix("Transform", m);
    list.addQuaternion("Turn", core::quaternion(0.f, 0.5f, 0.f, 0.75f));
    list.addBox3d("Bounds", core::aabbox3df(-1.f, -2.f, -3.f, 4.f, 5.f, 6.f));
    list.addPlane3d("Ground", core::plane3df(core::vector3df(0.f, 1.f, 0.f), -2.f));
    list.addTriangle3d("Face", core::triangle3df(core::vector3df(1.f, 2.f, 3.f), core::vector3df(4.f, 5.f, 6.f),
                                                 core::vector3df(7.f, 8.f, 9.f)));
    list.addLine2d("Edge", core::line2df(0.5f, 1.5f, 2.5f, 3.5f));
    list.addLine3d("Ray", core::line3df(1.f, 2.f, 3.f, 4.f, 5.f, 6.f));
    list.addArray("Tags", strings);
    list.addBinary("Blob", bytes, 3);
    list.addTexture("Skin", nullptr);
    // A name with spaces must survive the trip as an XML attribute value.
    list.addInt("name with spaces", 1);
}

TEST_F(AttributeXMLTest, EveryKindRoundTripsThroughAWellFormedFile)
{
    CAttributes written;
    fillEveryKind(written);
    int pointee = 0;
    // The user pointer goes only into the written list, and it is not written. That is why one
    // fewer attribute comes back.
    written.addUserPointer("Pointer", &pointee);
    ASSERT_TRUE(writeList(&written, "all.xml", true));

    CAttributes read;
    ASSERT_TRUE(readList(&read, "all.xml"));
    // Everything but the user pointer comes back, in order, with the same kind and text.
    ASSERT_EQ(written.getAttributeCount() - 1, read.getAttributeCount());
    for (u32 i = 0; i < read.getAttributeCount(); ++i)
    {
        const s32 index = static_cast<s32>(i);
        SCOPED_TRACE(written.getAttributeName(index));
        EXPECT_STREQ(written.getAttributeName(index), read.getAttributeName(index));
        EXPECT_EQ(written.getAttributeType(index), read.getAttributeType(index));
        // Comparing text forms checks every kind at once, since the values were chosen to print
        // exactly.
        EXPECT_EQ(written.getAttributeAsStringW(index), read.getAttributeAsStringW(index));
    }
    EXPECT_EQ(written.getAttributeAsArray("Tags"), read.getAttributeAsArray("Tags"));
    EXPECT_EQ(video::SColor(0xFF, 0x80, 0x40, 0x20), read.getAttributeAsColor("Colour"));
    EXPECT_EQ(core::vector3df(1.f, -2.5f, 3.f), read.getAttributeAsVector3d("Position"));
    EXPECT_TRUE(read.getAttributeAsMatrix("Transform").equals(written.getAttributeAsMatrix("Transform"), 0.f));
    // A null literal list gives -1 whatever is stored, while the passed list finds "glass" at 1.
    EXPECT_EQ(-1, read.getAttributeAsEnumeration("Mode", nullptr));
    const c8* const literals[] = {"solid", "glass", nullptr};
    EXPECT_EQ(1, read.getAttributeAsEnumeration("Mode", literals));
    u8 blob[3] = {};
    read.getAttributeAsBinaryData("Blob", blob, 3);
    EXPECT_EQ(0xAB, blob[2]);
    EXPECT_FALSE(read.existsAttribute("Pointer"));

    // An independent parser accepts the document once converted from UTF-32.
    const std::string utf8 = m_folder.path("all.utf8.xml");
    // The writer emits UTF-32, so iconv converts the file before xmllint checks that it is well
    // formed; both commands are run through the shell.
    ASSERT_EQ(0,
              test_support::runCommand("iconv -f UTF-32 -t UTF-8 '" + m_folder.path("all.xml") + "' > '" + utf8 + "'"));
    EXPECT_EQ(0, test_support::runCommand("xmllint --noout '" + utf8 + "'"));
}

TEST_F(AttributeXMLTest, WritesOneLinePerAttributeInsideTheListElement)
{
    CAttributes list;
    list.addInt("Id", 5);
    list.addVector3d("Position", core::vector3df(1.f, 2.f, 3.f));
    list.addColor("Colour", video::SColor(0xFF, 0x80, 0x80, 0x80));
    core::array<core::stringw> tags;
    tags.push_back(core::stringw(L"first"));
    tags.push_back(core::stringw(L"second"));
    list.addArray("Tags", tags);
    ASSERT_TRUE(writeList(&list, "example.xml", false));
    // Lines end with a lone carriage return and each attribute is indented with a tab. With the
    // header off, the list element comes first. Colors print as eight hex digits, alpha first, and
    // arrays give a count followed by numbered values.
    EXPECT_EQ(std::wstring(L"<attributes>\r"
                           L"\t<int name=\"Id\" value=\"5\" />\r"
                           L"\t<vector3d name=\"Position\" value=\"1.000000, 2.000000, 3.000000\" />\r"
                           L"\t<color name=\"Colour\" value=\"ff808080\" />\r"
                           L"\t<stringwarray name=\"Tags\" count=\"2\" value0=\"first\" value1=\"second\" />\r"
                           L"</attributes>\r"),
              decodeUTF32("example.xml"));

    CAttributes empty;
    // An empty list still writes an opening and a closing tag, using the element name given.
    ASSERT_TRUE(writeList(&empty, "empty.xml", false, L"materials"));
    EXPECT_EQ(std::wstring(L"<materials>\r</materials>\r"), decodeUTF32("empty.xml"));

    // A null writer writes nothing and reports false.
    EXPECT_FALSE(list.write(nullptr, true, nullptr));
}

TEST_F(AttributeXMLTest, StringsReadBackNarrowedToTheirLowByte)
{
    CAttributes list;
    list.addString("Name", L"\x141\x142z");
    ASSERT_TRUE(writeList(&list, "wide.xml", true));
    CAttributes read;
    ASSERT_TRUE(readList(&read, "wide.xml"));
    // The wide characters 0x141 and 0x142 come back as their low bytes, 'A' and 'B'.
    EXPECT_STREQ("ABz", read.getAttributeAsString("Name").c_str());
}

TEST_F(AttributeXMLTest, StringArraysTakeMissingValuesAsEmptyAndBoundTheirCount)
{
    // Missing indexes read as empty, value1x and value01 are not taken as indexes, a negative
    // count gives no entries, and of the two value1 attributes the first wins.
    writeText("array.xml", "<attributes>"
                           "<stringwarray name=\"a\" count=\"3\" value0=\"zero\" value2=\"two\" value1x=\"no\"/>"
                           "<stringwarray name=\"none\" count=\"-4\" value0=\"x\"/>"
                           "<stringwarray name=\"dup\" count=\"2\" value1=\"first\" value1=\"second\" value01=\"z\"/>"
                           "</attributes>");
    CAttributes list;
    ASSERT_TRUE(readList(&list, "array.xml"));
    const core::array<core::stringw> a = list.getAttributeAsArray("a");
    ASSERT_EQ(3u, a.size());
    EXPECT_STREQ(L"zero", a[0].c_str());
    EXPECT_STREQ(L"", a[1].c_str());
    EXPECT_STREQ(L"two", a[2].c_str());
    EXPECT_EQ(0u, list.getAttributeAsArray("none").size());
    const core::array<core::stringw> dup = list.getAttributeAsArray("dup");
    ASSERT_EQ(2u, dup.size());
    EXPECT_STREQ(L"", dup[0].c_str());
    EXPECT_STREQ(L"first", dup[1].c_str());

    // A forged count does not make the reader allocate without bound.
    writeText("huge.xml", "<attributes><stringwarray name=\"h\" count=\"2000000000\" value65535=\"last\" "
                          "value65536=\"beyond\"/></attributes>");
    LineLogger logger;
    CAttributes huge;
    ASSERT_TRUE(readList(&huge, "huge.xml"));
    const core::array<core::stringw> h = huge.getAttributeAsArray("h");
    // The count is cut to 65536 entries, so value65535 is the last one kept and value65536 is
    // dropped. The single log line names that limit.
    ASSERT_EQ(65536u, h.size());
    EXPECT_STREQ(L"last", h[65535].c_str());
    ASSERT_EQ(1u, logger.lines.size());
    EXPECT_NE(std::string::npos, logger.lines[0].find("65536"));
}

TEST_F(AttributeXMLTest, ManyLargeStringArraysInASmallFileAreCutForTheWholeList)
{
    // 576 bytes: nineteen empty arrays, each claiming 65536 entries.
    const std::string seed = std::string(ANGLECREST_SOURCE_DIR) + "/fuzz/corpus/attributes_xml_fuzz/many_arrays.xml";
    u64 firstPass = 0;
    // Reads the same file twice, each time into a new list, so a budget carried over between lists
    // would show as a different total.
    for (int pass = 0; pass < 2; ++pass)
    {
        LineLogger logger;
        CAttributes list;
        IXMLReader* reader = m_fs->createXMLReader(seed.c_str());
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(list.read(reader, false));
        reader->drop();

        ASSERT_EQ(list.getAttributeCount(), 19u);
        u64 strings = 0;
        for (u32 i = 0; i < list.getAttributeCount(); ++i)
            strings += list.getAttributeAsArray(static_cast<s32>(i)).size();
        // Across all arrays, both the string count and its size in stringw objects must stay
        // within the list's read limits, while the first array is still read whole.
        EXPECT_LE(strings, CAttributes::MAX_READ_STRINGS) << "pass " << pass;
        EXPECT_LE(strings * sizeof(core::stringw), CAttributes::MAX_READ_STRING_BYTES) << "pass " << pass;
        EXPECT_EQ(list.getAttributeAsArray(0).size(), 65536u) << "the first arrays are read whole";
        if (pass == 0)
            firstPass = strings;
        EXPECT_EQ(strings, firstPass) << "each list has its own budget";
        ASSERT_EQ(logger.lines.size(), 1u) << "the cut is logged once";
        EXPECT_NE(logger.lines[0].find("cut"), std::string::npos);
    }
}

TEST_F(AttributeXMLTest, OnlyKnownElementNamesBecomeAttributes)
{
    // Element names match exactly, so "Int" is skipped, and userPointer and floatlist are not read
    // either. That leaves five attributes: both "same", the nameless float, c and b.
    writeText("mixed.xml", "<attributes>\n"
                           "  <Int name=\"capital\" value=\"1\"/>\n"
                           "  <userPointer name=\"p\" value=\"\"/>\n"
                           "  <floatlist name=\"f\" value=\"1, 2\"/>\n"
                           "  <!-- a comment -->\n"
                           "  <int name=\"same\" value=\"1\"/>\n"
                           "  <int name=\"same\" value=\"2\"/>\n"
                           "  <float value=\"abc\"/>\n"
                           "  <color name=\"c\"/>\n"
                           "  <bool name=\"b\" value=\"True\"/>\n"
                           "</attributes>\n");
    CAttributes list;
    ASSERT_TRUE(readList(&list, "mixed.xml"));
    ASSERT_EQ(5u, list.getAttributeCount());
    // Both duplicates are kept, and lookup by name finds the first.
    EXPECT_EQ(1, list.getAttributeAsInt("same"));
    EXPECT_EQ(2, list.getAttributeAsInt(1));
    EXPECT_STREQ("", list.getAttributeName(2)); // a missing name is the empty name
    // The float's "abc" parses as 0, the color with no value reads as all zeros, and "True" is not
    // the exact text a bool needs.
    EXPECT_EQ(0.f, list.getAttributeAsFloat(2));
    EXPECT_EQ(video::SColor(0, 0, 0, 0), list.getAttributeAsColor("c"));
    EXPECT_FALSE(list.getAttributeAsBool("b"));
}

TEST_F(AttributeXMLTest, ReadingStopsAtTheClosingTagOfTheListElement)
{
    writeText("nested.xml", "<scene><node>"
                            "<materials><int name=\"m\" value=\"1\"/></materials>"
                            "<attributes><int name=\"a\" value=\"2\"/></attributes>"
                            "<after/></node></scene>");
    IXMLReader* reader = m_fs->createXMLReader(m_folder.path("nested.xml").c_str());
    ASSERT_NE(nullptr, reader);
    // Advances by hand to the materials element, so the list reads from the middle of the
    // document.
    while (reader->read() && std::wstring(reader->getNodeName()) != L"materials")
    {
    }

    CAttributes list;
    list.addInt("old", 0);
    // The reader stands on "materials": asking for "attributes" there fails and empties the list.
    EXPECT_FALSE(list.read(reader, true, nullptr));
    EXPECT_EQ(0u, list.getAttributeCount());
    // The failed read leaves the reader on the node where it stood.
    EXPECT_STREQ(L"materials", reader->getNodeName());

    // With the element name matching the current node, reading takes its children up to the
    // closing materials tag.
    ASSERT_TRUE(list.read(reader, true, L"materials"));
    ASSERT_EQ(1u, list.getAttributeCount());
    EXPECT_STREQ("m", list.getAttributeName(0));
    // The reader is left just after the closing tag.
    ASSERT_TRUE(reader->read());
    EXPECT_STREQ(L"attributes", reader->getNodeName());

    // Without the current-element check every element up to the closing tag counts, whatever its nesting.
    ASSERT_TRUE(list.read(reader, false, nullptr));
    // The earlier contents are replaced, not added to.
    EXPECT_EQ(1u, list.getAttributeCount());
    EXPECT_STREQ("a", list.getAttributeName(0));
    ASSERT_TRUE(reader->read());
    EXPECT_STREQ(L"after", reader->getNodeName());

    EXPECT_FALSE(list.read(nullptr, false, nullptr));
    EXPECT_EQ(1u, list.getAttributeCount()); // a null reader does not even clear
    reader->drop();
}

TEST_F(AttributeXMLTest, ASelfClosingListElementReadsOnToTheNextClosingTag)
{
    writeText("selfclosing.xml", "<root><attributes/><int name=\"x\" value=\"3\"/>"
                                 "<other><bool name=\"y\" value=\"true\"/></other></attributes><int name=\"z\"/>");
    IXMLReader* reader = m_fs->createXMLReader(m_folder.path("selfclosing.xml").c_str());
    ASSERT_NE(nullptr, reader);
    // Leaves the reader on the empty attributes element, which the current-element check then
    // finds.
    reader->read(); // root
    reader->read(); // attributes, empty
    CAttributes list;
    ASSERT_TRUE(list.read(reader, true, nullptr));
    // Its own end node closes it at once.
    EXPECT_EQ(0u, list.getAttributeCount());
    reader->drop();

    reader = m_fs->createXMLReader(m_folder.path("selfclosing.xml").c_str());
    ASSERT_TRUE(list.read(reader, false, L"other"));
    // Every element before the closing "other" tag was a candidate: root, attributes, x and y.
    ASSERT_EQ(2u, list.getAttributeCount());
    EXPECT_EQ(3, list.getAttributeAsInt("x"));
    // y is read from inside the nested other element, since nesting does not matter once the check
    // is off.
    EXPECT_TRUE(list.getAttributeAsBool("y"));
    reader->drop();
}
} // namespace
