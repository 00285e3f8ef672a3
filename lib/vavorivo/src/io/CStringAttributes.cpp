/*
 * Converts string, binary and enum attributes to and from their text. A string attribute keeps one
 * narrow or one wide buffer chosen at construction, and every setter funnels into setString, so
 * only that buffer ever changes. Binary data becomes lower-case hexadecimal text and back. An enum
 * attribute copies its literal list and maps its text to a position by case-insensitive
 * comparison.
 */
#include "io/CStringAttributes.h"

#include <cstring>

namespace irr
{
namespace io
{
namespace
{
// Reads at most five characters; a shorter text fails at its NUL before reading past it.
template <class T> bool isTrueIgnoringCase(const T* text)
{
    static const char word[] = "true";
    for (u32 i = 0; i < 4; ++i)
    {
        T c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<T>(c + 32);
        if (c != static_cast<T>(word[i]))
            return false;
    }
    // The fifth character must end the text, so "trueish" reads false.
    return text[4] == 0;
}

u8 hexDigitValue(c8 c)
{
    if (c >= '0' && c <= '9')
        return static_cast<u8>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<u8>(c - 'a' + 10);
    // Upper-case hex digits and any other character read as 0, so "AB" decodes to 0x00.
    return 0;
}
} // namespace

CStringAttribute::CStringAttribute(const c8* name, const c8* value, bool flag) : IAttribute(name, flag), m_isWide(false)
{
    // m_isWide is set in the initializer list before this call, so setString picks the right
    // buffer.
    setString(value);
}

CStringAttribute::CStringAttribute(const c8* name, const wchar_t* value, bool flag)
    : IAttribute(name, flag), m_isWide(true)
{
    setString(value);
}

bool CStringAttribute::getBool()
{
    return m_isWide ? isTrueIgnoringCase(m_wideValue.c_str()) : isTrueIgnoringCase(m_value.c_str());
}

core::stringc CStringAttribute::getString()
{
    return m_isWide ? narrowLow8(m_wideValue.c_str()) : m_value;
}

core::stringw CStringAttribute::getStringW()
{
    return m_isWide ? m_wideValue : widenSigned(m_value.c_str());
}

void CStringAttribute::setInt(s32 value)
{
    setString(core::stringc(value).c_str());
}

void CStringAttribute::setFloat(f32 value)
{
    setString(formatFloat(value).c_str());
}

void CStringAttribute::setString(const c8* text)
{
    if (m_isWide)
        m_wideValue = widenSigned(text);
    else
        m_value = text;
}

void CStringAttribute::setString(const wchar_t* text)
{
    if (m_isWide)
        m_wideValue = text;
    else
        m_value = narrowLow8(text);
}

void CStringAttribute::setBinary(void* data, s32 length)
{
    static const c8 digits[] = "0123456789abcdef";
    core::stringc text;
    if (data && length > 0)
    {
        const u8* bytes = static_cast<const u8*>(data);
        // Two characters per byte plus room for the terminator.
        text.reserve(static_cast<u32>(length) * 2 + 1);
        for (s32 i = 0; i < length; ++i)
        {
            text.append(digits[bytes[i] >> 4]);
            text.append(digits[bytes[i] & 0x0F]);
        }
    }
    setString(text.c_str());
}

void CStringAttribute::getBinary(void* out, s32 maxLength)
{
    if (!out || maxLength <= 0)
        return;
    u8* bytes = static_cast<u8*>(out);
    // Bytes past the decoded text stay zero.
    std::memset(bytes, 0, static_cast<size_t>(maxLength));
    const core::stringc text = getString();
    const c8* p = text.c_str();
    for (s32 k = 0; k < maxLength && p[0]; ++k, p += 2)
    {
        const u8 high = hexDigitValue(p[0]);
        const u8 low = hexDigitValue(p[1]);
        bytes[k] = static_cast<u8>((high << 4) | low);
        // An odd-length text ends with a half pair: "abc" with room for 4 gives ab, c0, 00, 00.
        if (!p[1])
            break;
    }
}

CEnumAttribute::CEnumAttribute(const c8* name, const c8* value, const c8* const* literals, bool flag)
    : IAttribute(name, flag)
{
    setEnum(value, literals);
}

s32 CEnumAttribute::getInt()
{
    for (u32 i = 0; i < m_literals.size(); ++i)
        if (m_literals[i].equals_ignore_case(m_value))
            return static_cast<s32>(i);
    return -1;
}

void CEnumAttribute::setInt(s32 value)
{
    // Negative or too large values clear the text rather than keep the old one.
    if (value >= 0 && static_cast<u32>(value) < m_literals.size())
        m_value = m_literals[static_cast<u32>(value)];
    else
        m_value = "";
}

void CEnumAttribute::setEnum(const c8* enumValue, const c8* const* enumerationLiterals)
{
    // Null keeps the current list and changes only the value.
    if (enumerationLiterals)
    {
        m_literals.clear();
        for (u32 i = 0; enumerationLiterals[i]; ++i)
            m_literals.push_back(core::stringc(enumerationLiterals[i]));
    }
    setString(enumValue);
}
} // namespace io
} // namespace irr
