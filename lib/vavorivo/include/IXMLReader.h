// Pull parser for XML text: one node per call of read(). Comes as a wide reader (4-byte
// characters) and a narrow reader (8-bit characters, UTF-8).
#pragma once

#include "BaseTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{
class IReadFile;

//! Kind of the node the reader stands on.
enum EXML_NODE
{
    //! Before the first read.
    EXN_NONE = 0,
    //! An opening tag.
    EXN_ELEMENT = 1,
    //! A closing tag, or the end reported after an empty element.
    EXN_ELEMENT_END = 2,
    EXN_TEXT = 3,
    EXN_COMMENT = 4,
    EXN_CDATA = 5,
    //! A processing instruction such as the XML declaration.
    EXN_UNKNOWN = 6
};

//! Text format of a file (as detected) or of a reader (its own character width).
enum ETEXT_FORMAT
{
    //! No byte-order mark: ASCII or UTF-8.
    ETF_ASCII = 0,
    ETF_UTF8 = 1,
    ETF_UTF16_BE = 2,
    ETF_UTF16_LE = 3,
    ETF_UTF32_BE = 4,
    ETF_UTF32_LE = 5
};

//! The reader interface over the character type; super_class is the reference-counted base.
template <class char_type, class super_class> class IIrrXMLReader : public super_class
{
public:
    virtual ~IIrrXMLReader() {}

    //! Moves to the next node; false when there is none.
    virtual bool read() = 0;

    virtual EXML_NODE getNodeType() const = 0;

    //! Attributes of the current element (also still those of the last element while the reader
    //! stands on a text, comment, CDATA or processing-instruction node).
    virtual s32 getAttributeCount() const = 0;

    //! Null when idx is not a valid index.
    virtual const char_type* getAttributeName(s32 idx) const = 0;
    virtual const char_type* getAttributeValue(s32 idx) const = 0;

    //! Value of the first attribute of that exact name; null when none or when name is null.
    virtual const char_type* getAttributeValue(const char_type* name) const = 0;

    //! As getAttributeValue, but the empty text instead of null.
    virtual const char_type* getAttributeValueSafe(const char_type* name) const = 0;

    //! The float value truncated toward zero (0 when missing).
    virtual s32 getAttributeValueAsInt(const char_type* name) const = 0;
    virtual s32 getAttributeValueAsInt(s32 idx) const = 0;

    //! The value read with the engine's decimal reader (0 when missing).
    virtual f32 getAttributeValueAsFloat(const char_type* name) const = 0;
    virtual f32 getAttributeValueAsFloat(s32 idx) const = 0;

    //! Element name, or the text of a text, comment or CDATA node.
    virtual const char_type* getNodeName() const = 0;

    //! The same text as getNodeName.
    virtual const char_type* getNodeData() const = 0;

    //! The current element closed itself ("/>"); its end is reported by the next read.
    virtual bool isEmptyElement() const = 0;

    //! Format detected in the file.
    virtual ETEXT_FORMAT getSourceFormat() const = 0;

    //! The reader's own format: UTF-32 little-endian (wide) or UTF-8 (narrow).
    virtual ETEXT_FORMAT getParserFormat() const = 0;
};

//! Wide reader: characters are 4-byte wchar_t code points.
typedef IIrrXMLReader<wchar_t, IReferenceCounted> IXMLReader;

//! Narrow reader: characters are the bytes of UTF-8 text.
typedef IIrrXMLReader<c8, IReferenceCounted> IXMLReaderUTF8;

//! Reads the whole file now and returns a wide reader over it (one reference for the caller);
//! null for a null file. An empty or unreadable file gives a reader whose first read fails.
IXMLReader* createIXMLReader(IReadFile* file);

//! The same with a narrow reader.
IXMLReaderUTF8* createIXMLReaderUTF8(IReadFile* file);

} // namespace io
} // namespace irr
