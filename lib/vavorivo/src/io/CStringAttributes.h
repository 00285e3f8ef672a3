// The text-based attribute kinds: strings, binary data as hexadecimal text, enumeration literals
// and arrays of wide strings.
#pragma once

#include "io/IAttribute.h"

namespace irr
{
namespace io
{
//! A narrow or a wide text, fixed at creation. The narrow text of a wide value keeps the low 8 bits
//! of each character; the wide text of a narrow value widens each byte as a signed 8-bit value.
class CStringAttribute : public IAttribute
{
public:
    CStringAttribute(const c8* name, const c8* value, bool flag);
    CStringAttribute(const c8* name, const wchar_t* value, bool flag);

    s32 getInt() override { return attributeTextToInt(getString().c_str()); }
    f32 getFloat() override { return attributeTextToFloat(getString().c_str()); }
    //! True for "true" in any ASCII letter case.
    bool getBool() override;
    core::stringc getString() override;
    core::stringw getStringW() override;
    //! Two lower-case hexadecimal digits per byte, high nibble first.
    void setBinary(void* data, s32 length) override;
    //! Clears maxLength bytes, then decodes character pairs until the text or the room ends.
    void getBinary(void* out, s32 maxLength) override;

    void setInt(s32 value) override;
    void setFloat(f32 value) override;
    //! Null stores the empty text.
    void setString(const c8* text) override;
    void setString(const wchar_t* text) override;

    E_ATTRIBUTE_KIND getType() const override { return EAK_STRING; }
    const wchar_t* getTypeString() const override { return L"string"; }

    bool isWide() const { return m_isWide; }

private:
    bool m_isWide;
    core::stringc m_value;
    core::stringw m_wideValue;
};

//! Bytes kept as hexadecimal text in a narrow string.
class CBinaryAttribute : public CStringAttribute
{
public:
    CBinaryAttribute(const c8* name, void* data, s32 length, bool flag) : CStringAttribute(name, "", flag)
    {
        setBinary(data, length);
    }

    E_ATTRIBUTE_KIND getType() const override { return EAK_BINARY; }
    const wchar_t* getTypeString() const override { return L"binary"; }
};

//! A literal text and the list of literals it is meant to be one of.
class CEnumAttribute : public IAttribute
{
public:
    CEnumAttribute(const c8* name, const c8* value, const c8* const* literals, bool flag);

    const c8* getEnum() override { return m_value.c_str(); }
    core::stringc getString() override { return m_value; }
    core::stringw getStringW() override { return widenSigned(m_value.c_str()); }
    //! Position of the first literal equal to the value ignoring ASCII case, −1 when none.
    s32 getInt() override;
    f32 getFloat() override { return static_cast<f32>(getInt()); }
    bool getBool() override { return getInt() != 0; }

    //! Any text, literal or not (null gives the empty text).
    void setString(const c8* text) override { m_value = text; }
    using IAttribute::setString;
    //! Literal i, or the empty text outside the list.
    void setInt(s32 value) override;
    void setFloat(f32 value) override { setInt(truncateToS32(value)); }
    //! Copies the literal list when one is given, then sets the value.
    void setEnum(const c8* enumValue, const c8* const* enumerationLiterals) override;

    const core::array<core::stringc>& getLiterals() const { return m_literals; }

    E_ATTRIBUTE_KIND getType() const override { return EAK_ENUM; }
    const wchar_t* getTypeString() const override { return L"enum"; }

private:
    core::stringc m_value;
    core::array<core::stringc> m_literals;
};

//! An array of wide strings; it offers no other conversion.
class CStringWArrayAttribute : public IAttribute
{
public:
    CStringWArrayAttribute(const c8* name, const core::array<core::stringw>& value, bool flag)
        : IAttribute(name, flag), m_value(value)
    {
    }

    core::array<core::stringw> getArray() override { return m_value; }
    void setArray(const core::array<core::stringw>& value) override { m_value = value; }

    E_ATTRIBUTE_KIND getType() const override { return EAK_STRINGWARRAY; }
    const wchar_t* getTypeString() const override { return L"stringwarray"; }

private:
    core::array<core::stringw> m_value;
};
} // namespace io
} // namespace irr
