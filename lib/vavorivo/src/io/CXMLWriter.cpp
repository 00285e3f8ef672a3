/*
 * Writes XML to a write file as raw 4-byte wide characters and holds a reference to that file for
 * its own lifetime. Each element is written in three steps (start, attributes, end), which both
 * writeElement overloads share. m_tabs counts open elements and sets indentation: it rises when a
 * non-empty element closes its start tag and falls at each closing tag. m_textWrittenLast, set by
 * writeText and cleared by the other writers, makes a closing tag follow text directly instead of
 * being indented. Text, attribute values and comments all pass through the same entity escaping.
 */
#include "io/CXMLWriter.h"

#include "CoreString.h"

namespace irr
{
namespace io
{

// writeChars hands the characters' memory straight to the file, so these two checks fix the output
// encoding at 4-byte little-endian units.
static_assert(sizeof(wchar_t) == 4, "XML is written in 4-byte characters");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "characters are written as they lie in memory");

namespace
{
// Pairs a character with the entity text that replaces it; the table below ends at the entry whose
// character is zero.
struct XMLSpecialCharacters
{
    wchar_t character;
    const wchar_t* symbol;
};
} // namespace

//! Escapes of text and attribute values, ended by a zero character. The apostrophe stays as it is.
static const XMLSpecialCharacters XMLWSChar[] = {
    {L'&', L"&amp;"}, {L'<', L"&lt;"}, {L'>', L"&gt;"}, {L'"', L"&quot;"}, {0, nullptr}};

// The file pointer may be null. writeChars never tests it, so every public writer checks m_file
// before any output reaches writeChars.
CXMLWriter::CXMLWriter(IWriteFile* file) : m_file(file), m_tabs(0), m_textWrittenLast(false)
{
    if (m_file)
        m_file->grab();
}

CXMLWriter::~CXMLWriter()
{
    if (m_file)
        m_file->drop();
}

// The byte count is count times 4, so 3 characters write 12 bytes; a zero count makes no write
// call.
void CXMLWriter::writeChars(const wchar_t* text, u32 count)
{
    if (count)
        m_file->write(text, count * static_cast<u32>(sizeof(wchar_t)));
}

// Counts characters up to the terminating zero, which is not written.
void CXMLWriter::writeChars(const wchar_t* text)
{
    u32 count = 0;
    while (text[count])
        ++count;
    writeChars(text, count);
}

void CXMLWriter::writeTabs(s32 count)
{
    for (s32 i = 0; i < count; ++i)
        writeChars(L"\t", 1);
}

void CXMLWriter::writeXMLHeader()
{
    if (!m_file)
        return;
    // Written as a single 4-byte unit, so the file begins with the UTF-32 little-endian byte order
    // mark.
    const wchar_t mark = static_cast<wchar_t>(0xFEFF);
    writeChars(&mark, 1);
    writeChars(L"<?xml version=\"1.0\"?>");
    writeLineBreak();
    m_textWrittenLast = false;
}

void CXMLWriter::writeElementStart(const wchar_t* name)
{
    writeTabs(m_tabs);
    writeChars(L"<");
    writeChars(name);
}

void CXMLWriter::writeElementEnd(bool empty)
{
    if (empty)
        writeChars(L" />");
    else
    {
        writeChars(L">");
        ++m_tabs;
    }
    // Cleared here because writeAttribute, through writeText, has just set the flag while writing
    // attribute values.
    m_textWrittenLast = false;
}

void CXMLWriter::writeElement(const wchar_t* name, bool empty, const wchar_t* attr1Name, const wchar_t* attr1Value,
                              const wchar_t* attr2Name, const wchar_t* attr2Value, const wchar_t* attr3Name,
                              const wchar_t* attr3Value, const wchar_t* attr4Name, const wchar_t* attr4Value,
                              const wchar_t* attr5Name, const wchar_t* attr5Value)
{
    if (!m_file || !name)
        return;
    writeElementStart(name);
    writeAttribute(attr1Name, attr1Value);
    writeAttribute(attr2Name, attr2Value);
    writeAttribute(attr3Name, attr3Value);
    writeAttribute(attr4Name, attr4Value);
    writeAttribute(attr5Name, attr5Value);
    writeElementEnd(empty);
}

void CXMLWriter::writeElement(const wchar_t* name, bool empty, const core::array<core::stringw>& names,
                              const core::array<core::stringw>& values)
{
    if (!m_file || !name)
        return;
    writeElementStart(name);
    // Pairs stop at the shorter array, so with 3 names and 2 values only two attributes are
    // written.
    for (u32 i = 0; i < names.size() && i < values.size(); ++i)
        writeAttribute(names[i].c_str(), values[i].c_str());
    writeElementEnd(empty);
}

void CXMLWriter::writeAttribute(const wchar_t* name, const wchar_t* value)
{
    // A pair missing its name or its value produces no output, which lets writeElement pass its
    // unused null pairs straight through.
    if (!name || !value)
        return;
    writeChars(L" ");
    writeChars(name);
    writeChars(L"=\"");
    writeText(value);
    writeChars(L"\"");
}

void CXMLWriter::writeComment(const wchar_t* comment)
{
    if (!m_file || !comment)
        return;
    writeChars(L"<!--");
    writeText(comment);
    writeChars(L"-->");
}

void CXMLWriter::writeClosingTag(const wchar_t* name)
{
    if (!m_file || !name)
        return;
    // Decremented before indenting so the closing tag lines up with its start tag. At depth zero
    // no tabs are written, and directly after text the tag stays on the text's line.
    --m_tabs;
    if (m_tabs > 0 && !m_textWrittenLast)
        writeTabs(m_tabs);
    writeChars(L"</");
    writeChars(name);
    writeChars(L">");
    m_textWrittenLast = false;
}

void CXMLWriter::writeText(const wchar_t* text)
{
    if (!m_file || !text)
        return;
    core::stringw escaped;
    for (const wchar_t* c = text; *c; ++c)
    {
        // Linear search through the table up to its zero sentinel; for '<' it stops at the second
        // entry and appends "&lt;".
        const XMLSpecialCharacters* special = XMLWSChar;
        while (special->character && special->character != *c)
            ++special;
        if (special->character)
            escaped.append(special->symbol);
        else
            escaped.append(*c);
    }
    // Escaped text goes out in a single write; for example "a&b" becomes "a&amp;b", which is 7
    // characters or 28 bytes.
    writeChars(escaped.c_str(), escaped.size());
    m_textWrittenLast = true;
}

void CXMLWriter::writeLineBreak()
{
    if (!m_file)
        return;
    writeChars(L"\r", 1);
}

} // namespace io
} // namespace irr
