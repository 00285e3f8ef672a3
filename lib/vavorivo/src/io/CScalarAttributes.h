// The bool, integer and float attribute kinds.
#pragma once

#include "io/IAttribute.h"

namespace irr
{
namespace io
{
//! Text form "true" or "false"; reads true only from the exact text "true".
class CBoolAttribute : public IAttribute
{
public:
    CBoolAttribute(const c8* name, bool value, bool flag) : IAttribute(name, flag), m_value(value) {}

    s32 getInt() override { return m_value ? 1 : 0; }
    f32 getFloat() override { return m_value ? 1.f : 0.f; }
    bool getBool() override { return m_value; }
    // The words match what setString accepts, so this text reads back unchanged; any other text,
    // "TRUE" included, reads false.
    core::stringw getStringW() override { return core::stringw(m_value ? L"true" : L"false"); }

    // Any nonzero value, negatives included, reads true; setInt(-3) then getInt() gives 1.
    void setInt(s32 value) override { m_value = value != 0; }
    // Only 0.f and -0.f compare equal to zero, so 0.25f reads true, and a NaN also compares
    // unequal and reads true.
    void setFloat(f32 value) override { m_value = value != 0.f; }
    void setBool(bool value) override { m_value = value; }
    void setString(const c8* text) override;
    using IAttribute::setString;

    E_ATTRIBUTE_KIND getType() const override { return EAK_BOOL; }
    const wchar_t* getTypeString() const override { return L"bool"; }

private:
    bool m_value;
};

//! Decimal text form; reads text as atoi does.
class CIntAttribute : public IAttribute
{
public:
    CIntAttribute(const c8* name, s32 value, bool flag) : IAttribute(name, flag), m_value(value) {}

    s32 getInt() override { return m_value; }
    // Integers beyond 2^24 in magnitude lose low bits; 16777217 reads back as 16777216.f.
    f32 getFloat() override { return static_cast<f32>(m_value); }
    bool getBool() override { return m_value != 0; }
    core::stringw getStringW() override { return core::stringw(m_value); }

    void setInt(s32 value) override { m_value = value; }
    // The same helper as CFloatAttribute::getInt, so both kinds truncate a float the same way.
    void setFloat(f32 value) override { m_value = truncateToS32(value); }
    void setString(const c8* text) override { m_value = attributeTextToInt(text); }
    using IAttribute::setString;

    E_ATTRIBUTE_KIND getType() const override { return EAK_INT; }
    const wchar_t* getTypeString() const override { return L"int"; }

private:
    s32 m_value;
};

//! Text form "%0.6f"; reads text with the attribute decimal reader.
class CFloatAttribute : public IAttribute
{
public:
    CFloatAttribute(const c8* name, f32 value, bool flag) : IAttribute(name, flag), m_value(value) {}

    s32 getInt() override { return truncateToS32(m_value); }
    f32 getFloat() override { return m_value; }
    // NaN compares unequal to zero and so reads true.
    bool getBool() override { return m_value != 0.f; }
    core::stringw getStringW() override { return core::stringw(formatFloat(m_value)); }

    // The same precision limit as CIntAttribute::getFloat: values beyond 2^24 round to the nearest
    // float.
    void setInt(s32 value) override { m_value = static_cast<f32>(value); }
    void setFloat(f32 value) override { m_value = value; }
    void setString(const c8* text) override { m_value = attributeTextToFloat(text); }
    using IAttribute::setString;

    E_ATTRIBUTE_KIND getType() const override { return EAK_FLOAT; }
    const wchar_t* getTypeString() const override { return L"float"; }

private:
    f32 m_value;
};
} // namespace io
} // namespace irr
