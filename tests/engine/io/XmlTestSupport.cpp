/*
 * Turns all the nodes an XML reader yields into one space-separated UTF-8 string, so a test can
 * compare a whole parse with a single EXPECT_EQ. traceBytes puts a byte string into a memory read
 * file, makes a wide or narrow reader through the factory it is given, and passes that reader to
 * traceOf. The trace overloads pass in a reader the caller made instead. traceOf reads until
 * read() fails, so a traced reader has nothing left to read.
 */
#include "XmlTestSupport.h"

#include <vector>

using namespace irr;
using namespace irr::io;

namespace io_test
{
namespace
{
std::string utf8(const c8* text)
{
    // A null name or value shows as (null) in the trace, because building a std::string from a
    // null pointer is undefined.
    return text ? text : "(null)";
}

std::string utf8(const wchar_t* text)
{
    return text ? toUTF8(text) : "(null)";
}

template <class Reader> std::string traceOf(Reader* reader)
{
    std::string out;
    while (reader->read())
    {
        if (!out.empty())
            out += ' ';
        // For text, comment, CDATA and unknown nodes the node name holds the node's content, so
        // this one string serves every case below.
        const std::string name = utf8(reader->getNodeName());
        switch (reader->getNodeType())
        {
        case EXN_ELEMENT:
            out += "<" + name;
            for (s32 i = 0; i < reader->getAttributeCount(); ++i)
                out += " " + utf8(reader->getAttributeName(i)) + "=" + utf8(reader->getAttributeValue(i));
            out += reader->isEmptyElement() ? "/>" : ">";
            break;
        case EXN_ELEMENT_END:
            out += "</" + name + ">";
            break;
        case EXN_TEXT:
            out += "T(" + name + ")";
            break;
        case EXN_COMMENT:
            out += "C(" + name + ")";
            break;
        case EXN_CDATA:
            out += "D(" + name + ")";
            break;
        case EXN_UNKNOWN:
            out += "?(" + name + ")";
            break;
        default:
            // Any other node type shows as !, and no expected trace contains it.
            out += "!";
            break;
        }
    }
    return out;
}

template <class Reader> std::string traceBytes(const std::string& bytes, Reader* (*create)(IReadFile*))
{
    // The copy's buffer outlives both the memory file and the reader, which are both dropped
    // before the function returns.
    std::vector<char> copy(bytes.begin(), bytes.end());
    IReadFile* file = createMemoryReadFile(copy.data(), static_cast<s32>(copy.size()), "mem.xml", false);
    Reader* reader = create(file);
    file->drop();
    std::string out = traceOf(reader);
    reader->drop();
    return out;
}
} // namespace

std::string toUTF8(const std::wstring& text)
{
    std::string out;
    for (wchar_t wc : text)
    {
        const u32 c = static_cast<u32>(wc);
        // Each code point becomes one to four bytes. For U+00E9, 0xC0 | (0xE9 >> 6) gives 0xC3 and
        // 0x80 | (0xE9 & 0x3F) gives 0xA9.
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string trace(IXMLReader* reader)
{
    return traceOf(reader);
}

std::string trace(IXMLReaderUTF8* reader)
{
    return traceOf(reader);
}

std::string traceWide(const std::string& bytes)
{
    return traceBytes<IXMLReader>(bytes, &createIXMLReader);
}

std::string traceNarrow(const std::string& bytes)
{
    return traceBytes<IXMLReaderUTF8>(bytes, &createIXMLReaderUTF8);
}

} // namespace io_test
