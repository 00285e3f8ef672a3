// Writes XML text in 4-byte little-endian characters onto a write file.
#pragma once

#include "IWriteFile.h"
#include "IXMLWriter.h"

namespace irr
{
namespace io
{

class CXMLWriter : public IXMLWriter
{
public:
    //! Takes a reference on the file; a null file makes every operation do nothing.
    explicit CXMLWriter(IWriteFile* file);
    ~CXMLWriter() override;

    void writeXMLHeader() override;
    void writeElement(const wchar_t* name, bool empty = false, const wchar_t* attr1Name = nullptr,
                      const wchar_t* attr1Value = nullptr, const wchar_t* attr2Name = nullptr,
                      const wchar_t* attr2Value = nullptr, const wchar_t* attr3Name = nullptr,
                      const wchar_t* attr3Value = nullptr, const wchar_t* attr4Name = nullptr,
                      const wchar_t* attr4Value = nullptr, const wchar_t* attr5Name = nullptr,
                      const wchar_t* attr5Value = nullptr) override;
    void writeElement(const wchar_t* name, bool empty, const core::array<core::stringw>& names,
                      const core::array<core::stringw>& values) override;
    void writeComment(const wchar_t* comment) override;
    void writeClosingTag(const wchar_t* name) override;
    void writeText(const wchar_t* text) override;
    void writeLineBreak() override;

private:
    //! Writes count characters as 4-byte little-endian units.
    void writeChars(const wchar_t* text, u32 count);
    void writeChars(const wchar_t* text);
    void writeTabs(s32 count);
    void writeElementStart(const wchar_t* name);
    void writeElementEnd(bool empty);
    void writeAttribute(const wchar_t* name, const wchar_t* value);

    IWriteFile* m_file;
    s32 m_tabs;
    bool m_textWrittenLast;
};

} // namespace io
} // namespace irr
