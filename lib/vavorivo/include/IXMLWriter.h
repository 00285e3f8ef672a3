// Writer of XML text in 4-byte characters, issued in document order by its callers.
#pragma once

#include "BaseTypes.h"
#include "CoreArray.h"
#include "CoreString.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{

//! Every operation does nothing when the writer has no file.
class IXMLWriter : public virtual IReferenceCounted
{
public:
    virtual ~IXMLWriter() {}

    //! The byte-order mark, the XML declaration and a line break.
    virtual void writeXMLHeader() = 0;

    //! An opening tag (" />"-closed when empty) indented by the current depth, with up to five
    //! attributes; a pair with a null name or value is skipped. A non-empty element raises the depth.
    virtual void writeElement(const wchar_t* name, bool empty = false, const wchar_t* attr1Name = nullptr,
                              const wchar_t* attr1Value = nullptr, const wchar_t* attr2Name = nullptr,
                              const wchar_t* attr2Value = nullptr, const wchar_t* attr3Name = nullptr,
                              const wchar_t* attr3Value = nullptr, const wchar_t* attr4Name = nullptr,
                              const wchar_t* attr4Value = nullptr, const wchar_t* attr5Name = nullptr,
                              const wchar_t* attr5Value = nullptr) = 0;

    //! The same with the attributes taken pair by pair from two arrays, up to the shorter one.
    virtual void writeElement(const wchar_t* name, bool empty, const core::array<core::stringw>& names,
                              const core::array<core::stringw>& values) = 0;

    //! "<!--", the escaped comment, "-->".
    virtual void writeComment(const wchar_t* comment) = 0;

    //! Lowers the depth and writes the closing tag (indented unless text was written last).
    virtual void writeClosingTag(const wchar_t* name) = 0;

    //! The text with "&", "<", ">" and the double quote escaped.
    virtual void writeText(const wchar_t* text) = 0;

    //! One carriage return.
    virtual void writeLineBreak() = 0;
};

} // namespace io
} // namespace irr
