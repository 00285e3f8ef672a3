// The lenient pull parser behind both XML readers. It reads the whole text when it is made and
// reports one node per read(); every scan stops at the end of the text.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "FastAtof.h"
#include "IXMLReader.h"
#include "io/IFileReadCallBack.h"
#include "io/XMLText.h"

#include <climits>

namespace irr
{
namespace io
{

// Construction loads the whole text; each read() then moves m_p over one node and rewrites the
// node type, m_nodeName and m_attributes, so the getters describe only the node of the most recent
// read().
template <class char_type, class super_class> class CXMLReaderImpl : public IIrrXMLReader<char_type, super_class>
{
public:
    //! Reads the whole text from the callback (which the caller keeps and destroys).
    explicit CXMLReaderImpl(IFileReadCallBack* callback)
        : m_textData(nullptr), m_p(nullptr), m_textBegin(nullptr), m_textEnd(nullptr), m_currentNodeType(EXN_NONE),
          m_sourceFormat(ETF_ASCII), m_targetFormat(sizeof(char_type) == 1 ? ETF_UTF8 : ETF_UTF32_LE),
          m_isEmptyElement(false)
    {
        // A one-byte char_type takes the UTF-8 loader, any other the wide one; text.begin is then
        // used as char_type text of text.length characters.
        const SXMLText text = sizeof(char_type) == 1 ? loadUTF8XMLText(callback) : loadWideXMLText(callback);
        m_textData = text.storage;
        m_sourceFormat = text.sourceFormat;
        // Without storage m_textBegin stays null and every read() returns false.
        if (m_textData)
        {
            m_textBegin = static_cast<const char_type*>(text.begin);
            m_textEnd = m_textBegin + text.length;
        }
        m_p = m_textBegin;
        createSpecialCharacterList();
    }

    // m_textData owns the loaded storage; the text pointers point into it.
    ~CXMLReaderImpl() override { delete[] m_textData; }

    bool read() override
    {
        // An empty element yields two nodes: EXN_ELEMENT with isEmptyElement true, then this end
        // node without moving m_p, which keeps the element's name.
        if (m_isEmptyElement)
        {
            // The end of an element that closed itself.
            m_currentNodeType = EXN_ELEMENT_END;
            m_isEmptyElement = false;
            m_attributes.set_used(0);
            return true;
        }
        if (!m_textBegin || atEnd(m_p))
            return false;
        return parseCurrentNode();
    }

    EXML_NODE getNodeType() const override { return m_currentNodeType; }

    s32 getAttributeCount() const override { return static_cast<s32>(m_attributes.size()); }

    const char_type* getAttributeName(s32 idx) const override
    {
        const SAttribute* attr = attributeAt(idx);
        return attr ? attr->name.c_str() : nullptr;
    }

    const char_type* getAttributeValue(s32 idx) const override
    {
        const SAttribute* attr = attributeAt(idx);
        return attr ? attr->value.c_str() : nullptr;
    }

    const char_type* getAttributeValue(const char_type* name) const override
    {
        const SAttribute* attr = attributeByName(name);
        return attr ? attr->value.c_str() : nullptr;
    }

    const char_type* getAttributeValueSafe(const char_type* name) const override
    {
        const SAttribute* attr = attributeByName(name);
        // m_emptyString is never assigned, so this fallback pointer lasts as long as the reader.
        return attr ? attr->value.c_str() : m_emptyString.c_str();
    }

    // Ints go through the float reading, so "3.9" gives 3 and "-2.5" gives -2.
    s32 getAttributeValueAsInt(const char_type* name) const override
    {
        return truncateToInt(getAttributeValueAsFloat(name));
    }

    s32 getAttributeValueAsInt(s32 idx) const override { return truncateToInt(getAttributeValueAsFloat(idx)); }

    f32 getAttributeValueAsFloat(const char_type* name) const override { return toFloat(attributeByName(name)); }

    f32 getAttributeValueAsFloat(s32 idx) const override { return toFloat(attributeAt(idx)); }

    const char_type* getNodeName() const override { return m_nodeName.c_str(); }
    // Text, comment and CDATA nodes store their content in m_nodeName, so name and data are the
    // same string.
    const char_type* getNodeData() const override { return m_nodeName.c_str(); }
    bool isEmptyElement() const override { return m_isEmptyElement; }
    ETEXT_FORMAT getSourceFormat() const override { return m_sourceFormat; }
    ETEXT_FORMAT getParserFormat() const override { return m_targetFormat; }

private:
    typedef core::string<char_type> string_type;

    struct SAttribute
    {
        string_type name;
        string_type value;
    };

    // A NUL before m_textEnd also ends the text.
    bool atEnd(const char_type* p) const { return p >= m_textEnd || *p == 0; }

    static bool isWhiteSpace(char_type c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    //! Replaces the text of s by the characters from begin up to end.
    static void assignRange(string_type& s, const char_type* begin, const char_type* end)
    {
        // s ends empty whenever end <= begin.
        s = static_cast<const char_type*>(nullptr);
        if (end <= begin)
            return;
        s.reserve(static_cast<u32>(end - begin) + 1);
        for (const char_type* c = begin; c < end; ++c)
            s.append(*c);
    }

    bool parseCurrentNode()
    {
        const char_type* start = m_p;
        while (!atEnd(m_p) && *m_p != '<')
            ++m_p;
        // Text after the last tag ends parsing without a text node.
        if (atEnd(m_p))
            return false;
        // Skipped white space falls through to the tag in the same call, so "\n" between tags
        // costs no read(); three or more white-space characters come back as a text node.
        if (m_p > start && setText(start, m_p))
            return true;

        ++m_p;
        // A "<" that is the last character becomes an element with an empty name.
        if (atEnd(m_p))
            parseOpeningXMLElement();
        else if (*m_p == '/')
            parseClosingXMLElement();
        else if (*m_p == '?')
            ignoreDefinition();
        else if (*m_p == '!')
        {
            // Only "<![" leads to CDATA; every other "<!", such as a DOCTYPE, is treated as a
            // comment.
            if (!atEnd(m_p + 1) && m_p[1] == '[')
                parseCDATA();
            else
                parseComment();
        }
        else
            parseOpeningXMLElement();
        return true;
    }

    //! Text between tags; up to two characters of white space only are ignored.
    bool setText(const char_type* start, const char_type* end)
    {
        if (end - start < 3)
        {
            bool allWhite = true;
            for (const char_type* c = start; c < end; ++c)
                allWhite = allWhite && isWhiteSpace(*c);
            if (allWhite)
                return false;
        }
        m_nodeName = replaceSpecialCharacters(start, static_cast<u32>(end - start));
        m_currentNodeType = EXN_TEXT;
        return true;
    }

    void ignoreDefinition()
    {
        // Reported as a node of unknown type; the name keeps its previous text.
        m_currentNodeType = EXN_UNKNOWN;
        while (!atEnd(m_p) && *m_p != '>')
            ++m_p;
        if (!atEnd(m_p))
            ++m_p;
    }

    //! From the "!": the text between "<!--" and "-->" of a well-formed comment; angle brackets
    //! nest inside it.
    void parseComment()
    {
        m_currentNodeType = EXN_COMMENT;
        const char_type* bang = m_p;
        ++m_p;
        // The "<" before the "!" was already passed, so depth starts at 1 and "<!-- a <b> -->"
        // closes only at its final ">".
        s32 depth = 1;
        while (depth && !atEnd(m_p))
        {
            if (*m_p == '>')
                --depth;
            else if (*m_p == '<')
                ++depth;
            ++m_p;
        }
        // Closed: drop the two characters before the ">" and the ">" itself.
        const ptrdiff_t length = (m_p - bang) - (depth ? 3 : 6);
        if (length > 0)
            assignRange(m_nodeName, bang + 3, bang + 3 + length);
        else
            m_nodeName = static_cast<const char_type*>(nullptr);
    }

    void parseClosingXMLElement()
    {
        m_currentNodeType = EXN_ELEMENT_END;
        m_isEmptyElement = false;
        // End nodes report no attributes.
        m_attributes.set_used(0);
        ++m_p;
        const char_type* begin = m_p;
        // The name is everything up to ">", so "</a >" gives "a ".
        while (!atEnd(m_p) && *m_p != '>')
            ++m_p;
        assignRange(m_nodeName, begin, m_p);
        if (!atEnd(m_p))
            ++m_p;
    }

    //! From the "!": skips the 8 characters of "![CDATA[" and reads up to "]]>".
    void parseCDATA()
    {
        m_currentNodeType = EXN_CDATA;
        m_nodeName = static_cast<const char_type*>(nullptr);
        // The eight characters are counted, not checked.
        for (int i = 0; i < 8; ++i)
        {
            if (atEnd(m_p))
                return;
            ++m_p;
        }
        const char_type* begin = m_p;
        // Without "]]>" the node stays EXN_CDATA with empty content and m_p at the end.
        for (; !atEnd(m_p); ++m_p)
        {
            if (m_p[0] == ']' && !atEnd(m_p + 1) && m_p[1] == ']' && !atEnd(m_p + 2) && m_p[2] == '>')
            {
                assignRange(m_nodeName, begin, m_p);
                m_p += 3;
                return;
            }
        }
    }

    void parseOpeningXMLElement()
    {
        m_currentNodeType = EXN_ELEMENT;
        m_isEmptyElement = false;
        m_attributes.set_used(0);

        const char_type* startName = m_p;
        // A "/" does not end the name, so "<br/>" yields "br/", trimmed below.
        while (!atEnd(m_p) && *m_p != '>' && !isWhiteSpace(*m_p))
            ++m_p;
        const char_type* endName = m_p;

        while (!atEnd(m_p) && *m_p != '>')
        {
            if (isWhiteSpace(*m_p))
                ++m_p;
            else if (*m_p == '/')
            {
                // A "/" after the name stops the attribute scan; the ">" after it is skipped at
                // the end.
                m_isEmptyElement = true;
                ++m_p;
                break;
            }
            else if (!parseAttribute())
                return; // ran into the end: the element keeps the previous node's name
        }

        // Covers "<br/>", where the name scan ran up to the ">".
        if (endName > startName && endName[-1] == '/')
        {
            m_isEmptyElement = true;
            --endName;
        }
        assignRange(m_nodeName, startName, endName);
        if (!atEnd(m_p))
            ++m_p;
    }

    //! One attribute from its name to the closing quote; false when the text ends first.
    bool parseAttribute()
    {
        const char_type* nameBegin = m_p;
        while (!atEnd(m_p) && !isWhiteSpace(*m_p) && *m_p != '=')
            ++m_p;
        const char_type* nameEnd = m_p;
        if (atEnd(m_p))
            return false;
        // Everything from here to the first quote is skipped, so "a = '1'" reads as a with value
        // 1.
        ++m_p;
        while (!atEnd(m_p) && *m_p != '"' && *m_p != '\'')
            ++m_p;
        if (atEnd(m_p))
            return false;
        // The value ends at the same quote kind, so 'say "hi"' keeps its double quotes.
        const char_type quote = *m_p;
        ++m_p;
        const char_type* valueBegin = m_p;
        while (!atEnd(m_p) && *m_p != quote)
            ++m_p;
        if (atEnd(m_p))
            return false;

        // Grows the array by one and fills the new last entry in place.
        m_attributes.set_used(m_attributes.size() + 1);
        SAttribute& attr = m_attributes.getLast();
        assignRange(attr.name, nameBegin, nameEnd);
        attr.value = replaceSpecialCharacters(valueBegin, static_cast<u32>(m_p - valueBegin));
        ++m_p;
        return true;
    }

    //! Replaces the five named entities; an "&" in the last two characters is not examined.
    string_type replaceSpecialCharacters(const char_type* s, u32 length) const
    {
        u32 pos = 0;
        while (pos < length && s[pos] != '&')
            ++pos;
        string_type result;
        // Fast path: no "&" means a plain copy.
        if (pos == length)
        {
            assignRange(result, s, s + length);
            return result;
        }

        result.reserve(length + 1);
        u32 copied = 0;
        while (pos + 2 < length)
        {
            s32 found = -1;
            u32 entityLength = 0;
            for (u32 i = 0; i < m_specialCharacters.size() && found < 0; ++i)
            {
                const string_type& entity = m_specialCharacters[i];
                // Each entry starts with its character, so size() - 1 is the name and semicolon;
                // "<lt;" gives 3.
                entityLength = entity.size() - 1;
                if (pos + 1 + entityLength <= length && matches(s + pos + 1, entity.c_str() + 1, entityLength))
                    found = static_cast<s32>(i);
            }
            if (found >= 0)
            {
                // "a&lt;b": "a" is copied, "<" appended, copied becomes 5, and the tail "b" is
                // added after the loop.
                appendRange(result, s + copied, s + pos);
                result.append(m_specialCharacters[found][0]);
                copied = pos + 1 + entityLength;
            }
            else
            {
                // An unknown entity such as "&copy;" keeps its "&" and the text after it
                // unchanged.
                appendRange(result, s + copied, s + pos + 1);
                copied = pos + 1;
            }
            pos = copied;
            while (pos < length && s[pos] != '&')
                ++pos;
        }
        appendRange(result, s + copied, s + length);
        return result;
    }

    static bool matches(const char_type* a, const char_type* b, u32 count)
    {
        for (u32 i = 0; i < count; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    static void appendRange(string_type& s, const char_type* begin, const char_type* end)
    {
        for (const char_type* c = begin; c < end; ++c)
            s.append(*c);
    }

    //! Each entry is the character followed by its entity name and semicolon.
    void createSpecialCharacterList()
    {
        // Only these five named entities; numeric references like "&#65;" stay as written.
        const char* const entities[] = {"&amp;", "<lt;", ">gt;", "\"quot;", "'apos;"};
        for (const char* e : entities)
            m_specialCharacters.push_back(string_type(e));
    }

    const SAttribute* attributeAt(s32 idx) const
    {
        return idx >= 0 && idx < static_cast<s32>(m_attributes.size()) ? &m_attributes[static_cast<u32>(idx)] : nullptr;
    }

    const SAttribute* attributeByName(const char_type* name) const
    {
        if (!name)
            return nullptr;
        for (u32 i = 0; i < m_attributes.size(); ++i)
            if (m_attributes[i].name == name)
                return &m_attributes[i];
        return nullptr;
    }

    //! The value narrowed to 8-bit characters and read with the engine's decimal reader.
    static f32 toFloat(const SAttribute* attr)
    {
        if (!attr)
            return 0.f;
        const core::stringc narrow(attr->value.c_str());
        return core::fast_atof(narrow.c_str());
    }

    //! Truncation toward zero, saturated at the 32-bit limits (NaN gives 0).
    static s32 truncateToInt(f32 value)
    {
        // Only NaN compares unequal to itself.
        if (!(value == value))
            return 0;
        // 2147483648.f is exactly 2^31, the first float above the s32 range.
        if (value >= 2147483648.f)
            return INT_MAX;
        if (value <= -2147483648.f)
            return INT_MIN;
        return static_cast<s32>(value);
    }

    u8* m_textData;
    // Parse cursor; it only moves forward, from m_textBegin to m_textEnd.
    const char_type* m_p;
    const char_type* m_textBegin;
    const char_type* m_textEnd;
    EXML_NODE m_currentNodeType;
    ETEXT_FORMAT m_sourceFormat;
    ETEXT_FORMAT m_targetFormat;
    string_type m_nodeName;
    string_type m_emptyString;
    // Also tells the next read() to report the matching end node.
    bool m_isEmptyElement;
    core::array<string_type> m_specialCharacters;
    core::array<SAttribute> m_attributes;
};

} // namespace io
} // namespace irr
