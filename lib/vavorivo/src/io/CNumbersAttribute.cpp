/*
 * Holds count numbers in just one of two arrays, integer or float, chosen at construction. Every
 * setter goes through assign and storeValue, which zero all values before storing the given
 * components. Every getter goes through floatValue and intValue, which return 0 past the count. As
 * a result, a geometric type of any size reads from, or writes into, a list of any length.
 * Components pass through f64, so s32 values convert exactly before being stored.
 */
#include "io/CNumbersAttribute.h"

namespace irr
{
namespace io
{
namespace
{
// Colour channel from a 0..1 float: times 255, truncated; negative gives 0, low 8 bits kept.
u32 colorChannel(f32 value)
{
    // Example: 0.5 gives 127.5, which truncates to 127. A scaled 300 wraps to 300 & 0xFF = 44.
    const f32 scaled = value * 255.f;
    // Written as not-greater-than-zero so that NaN also gives 0.
    if (!(scaled > 0.f))
        return 0;
    // Guards the u32 cast below, which would be undefined for a float at or above 2^32.
    if (scaled >= 4294967296.f)
        return 0xFF;
    return static_cast<u32>(scaled) & 0xFF;
}
} // namespace

// Only the array for the chosen type is sized. assign then zeroes every value.
CNumbersAttribute::CNumbersAttribute(const c8* name, u32 count, bool isFloat, bool flag)
    : IAttribute(name, flag), m_count(count), m_isFloat(isFloat)
{
    if (m_isFloat)
        m_valueF.set_used(count);
    else
        m_valueI.set_used(count);
    assign(nullptr, 0);
}

f32 CNumbersAttribute::floatValue(u32 i) const
{
    if (i >= m_count)
        return 0.f;
    return m_isFloat ? m_valueF[i] : static_cast<f32>(m_valueI[i]);
}

s32 CNumbersAttribute::intValue(u32 i) const
{
    if (i >= m_count)
        return 0;
    // Float values are converted through truncateToS32.
    return m_isFloat ? truncateToS32(m_valueF[i]) : m_valueI[i];
}

// An index at or past the count is ignored. A float list narrows the value to f32, and an integer
// list converts it through truncateToS32.
void CNumbersAttribute::storeValue(u32 i, f64 value)
{
    if (i >= m_count)
        return;
    if (m_isFloat)
    {
        m_valueF[i] = static_cast<f32>(value);
        return;
    }
    m_valueI[i] = truncateToS32(value);
}

void CNumbersAttribute::assign(const f64* components, u32 n)
{
    for (u32 i = 0; i < m_count; ++i)
        storeValue(i, 0.0);
    for (u32 i = 0; i < n && i < m_count; ++i)
        storeValue(i, components[i]);
}

bool CNumbersAttribute::getBool()
{
    for (u32 i = 0; i < m_count; ++i)
        if (m_isFloat ? m_valueF[i] != 0.f : m_valueI[i] != 0)
            return true;
    return false;
}

video::SColorf CNumbersAttribute::getColorf()
{
    // An integer list holds 0..255 channels, so 255 maps to 1.0.
    const f32 scale = m_isFloat ? 1.f : 1.f / 255.f;
    return video::SColorf(floatValue(0) * scale, floatValue(1) * scale, floatValue(2) * scale, floatValue(3) * scale);
}

video::SColor CNumbersAttribute::getColor()
{
    const video::SColorf c = getColorf();
    // SColor takes alpha first. Example: the float list {1, 0.5, 0} gives alpha 0, red 255, green
    // 127 and blue 0.
    return video::SColor(colorChannel(c.a), colorChannel(c.r), colorChannel(c.g), colorChannel(c.b));
}

core::stringc CNumbersAttribute::getString()
{
    core::stringc text;
    for (u32 i = 0; i < m_count; ++i)
    {
        // A separator goes only between values, so a list of count 0 gives an empty text.
        if (i)
            text += ", ";
        if (m_isFloat)
            text += formatFloat(m_valueF[i]);
        else
            text += m_valueI[i];
    }
    return text;
}

core::stringw CNumbersAttribute::getStringW()
{
    return core::stringw(getString());
}

core::vector3df CNumbersAttribute::getVector()
{
    return core::vector3df(floatValue(0), floatValue(1), floatValue(2));
}

core::position2di CNumbersAttribute::getPosition()
{
    return core::position2di(intValue(0), intValue(1));
}

core::rect<s32> CNumbersAttribute::getRect()
{
    const s32 x = intValue(0);
    const s32 y = intValue(1);
    // Example: the list {5, 7} gives the rectangle (5, 7, 5, 7).
    return core::rect<s32>(x, y, m_count < 3 ? x : intValue(2), m_count < 4 ? y : intValue(3));
}

core::quaternion CNumbersAttribute::getQuaternion()
{
    return core::quaternion(floatValue(0), floatValue(1), floatValue(2), floatValue(3));
}

core::matrix4 CNumbersAttribute::getMatrix()
{
    core::matrix4 m;
    // Element i goes to the matrix's index i, for at most 16 elements.
    for (u32 i = 0; i < 16 && i < m_count; ++i)
        m[i] = floatValue(i);
    return m;
}

core::triangle3df CNumbersAttribute::getTriangle()
{
    return core::triangle3df(core::vector3df(floatValue(0), floatValue(1), floatValue(2)),
                             core::vector3df(floatValue(3), floatValue(4), floatValue(5)),
                             core::vector3df(floatValue(6), floatValue(7), floatValue(8)));
}

core::line2df CNumbersAttribute::getLine2d()
{
    return core::line2df(floatValue(0), floatValue(1), floatValue(2), floatValue(3));
}

core::line3df CNumbersAttribute::getLine3d()
{
    return core::line3df(floatValue(0), floatValue(1), floatValue(2), floatValue(3), floatValue(4), floatValue(5));
}

core::aabbox3df CNumbersAttribute::getBBox()
{
    return core::aabbox3df(floatValue(0), floatValue(1), floatValue(2), floatValue(3), floatValue(4), floatValue(5));
}

core::plane3df CNumbersAttribute::getPlane()
{
    return core::plane3df(core::vector3df(floatValue(0), floatValue(1), floatValue(2)), floatValue(3));
}

void CNumbersAttribute::setInt(s32 value)
{
    for (u32 i = 0; i < m_count; ++i)
        storeValue(i, value);
}

void CNumbersAttribute::setFloat(f32 value)
{
    for (u32 i = 0; i < m_count; ++i)
        storeValue(i, value);
}

void CNumbersAttribute::setString(const c8* text)
{
    // Clearing first means values the text doesn't reach stay 0. Example: "1, 2.5" in a float list
    // of count 3 gives 1, 2.5, 0.
    assign(nullptr, 0);
    if (!text)
        return;
    const c8* p = text;
    for (u32 i = 0; i < m_count; ++i)
    {
        // Every character that cannot start a number separates numbers, so ".5" reads as 5.
        while (*p && *p != '-' && !(*p >= '0' && *p <= '9'))
            ++p;
        if (!*p)
            return;
        f32 value = 0.f;
        p = readAttributeDecimal(p, value);
        // An integer list truncates through storeValue, so 2.5 is stored as 2.
        storeValue(i, value);
    }
}

void CNumbersAttribute::setColor(video::SColorf color)
{
    // Example: a red of 0.5 stored in an integer list becomes 127.5, which truncates to 127.
    const f64 scale = m_isFloat ? 1.0 : 255.0;
    const f64 c[] = {color.r * scale, color.g * scale, color.b * scale, color.a * scale};
    assign(c, 4);
}

void CNumbersAttribute::setColor(video::SColor color)
{
    // A float list scales 0..255 channels to 0..1, so 255 becomes 1.0.
    const f64 scale = m_isFloat ? 1.0 / 255.0 : 1.0;
    const f64 c[] = {color.getRed() * scale, color.getGreen() * scale, color.getBlue() * scale,
                     color.getAlpha() * scale};
    assign(c, 4);
}

void CNumbersAttribute::setVector(core::vector3df v)
{
    const f64 c[] = {v.X, v.Y, v.Z};
    assign(c, 3);
}

void CNumbersAttribute::setPosition(core::position2di v)
{
    const f64 c[] = {static_cast<f64>(v.X), static_cast<f64>(v.Y)};
    assign(c, 2);
}

void CNumbersAttribute::setRect(core::rect<s32> v)
{
    const f64 c[] = {static_cast<f64>(v.UpperLeftCorner.X), static_cast<f64>(v.UpperLeftCorner.Y),
                     static_cast<f64>(v.LowerRightCorner.X), static_cast<f64>(v.LowerRightCorner.Y)};
    assign(c, 4);
}

void CNumbersAttribute::setQuaternion(core::quaternion v)
{
    const f64 c[] = {v.X, v.Y, v.Z, v.W};
    assign(c, 4);
}

void CNumbersAttribute::setMatrix(const core::matrix4& v)
{
    f64 c[16];
    for (u32 i = 0; i < 16; ++i)
        c[i] = v[i];
    assign(c, 16);
}

void CNumbersAttribute::setTriangle(core::triangle3df v)
{
    const f64 c[] = {v.pointA.X, v.pointA.Y, v.pointA.Z, v.pointB.X, v.pointB.Y,
                     v.pointB.Z, v.pointC.X, v.pointC.Y, v.pointC.Z};
    assign(c, 9);
}

void CNumbersAttribute::setVector2d(core::vector2df v)
{
    const f64 c[] = {v.X, v.Y};
    assign(c, 2);
}

void CNumbersAttribute::setVector2d(core::vector2di v)
{
    const f64 c[] = {static_cast<f64>(v.X), static_cast<f64>(v.Y)};
    assign(c, 2);
}

void CNumbersAttribute::setLine2d(core::line2df v)
{
    const f64 c[] = {v.start.X, v.start.Y, v.end.X, v.end.Y};
    assign(c, 4);
}

void CNumbersAttribute::setLine2d(core::line2di v)
{
    const f64 c[] = {static_cast<f64>(v.start.X), static_cast<f64>(v.start.Y), static_cast<f64>(v.end.X),
                     static_cast<f64>(v.end.Y)};
    assign(c, 4);
}

void CNumbersAttribute::setLine3d(core::line3df v)
{
    const f64 c[] = {v.start.X, v.start.Y, v.start.Z, v.end.X, v.end.Y, v.end.Z};
    assign(c, 6);
}

void CNumbersAttribute::setDimension2d(core::dimension2di v)
{
    const f64 c[] = {static_cast<f64>(v.Width), static_cast<f64>(v.Height)};
    assign(c, 2);
}

void CNumbersAttribute::setBBox(core::aabbox3df v)
{
    const f64 c[] = {v.MinEdge.X, v.MinEdge.Y, v.MinEdge.Z, v.MaxEdge.X, v.MaxEdge.Y, v.MaxEdge.Z};
    assign(c, 6);
}

void CNumbersAttribute::setPlane(core::plane3df v)
{
    const f64 c[] = {v.Normal.X, v.Normal.Y, v.Normal.Z, v.D};
    assign(c, 4);
}

core::array<f32> CNumbersAttribute::getFloatArray()
{
    // Capacity is reserved up front, and push_back then fills the list from empty.
    core::array<f32> values(m_count);
    for (u32 i = 0; i < m_count; ++i)
        values.push_back(floatValue(i));
    return values;
}

core::array<s32> CNumbersAttribute::getIntArray()
{
    core::array<s32> values(m_count);
    for (u32 i = 0; i < m_count; ++i)
        values.push_back(intValue(i));
    return values;
}

void CNumbersAttribute::setFloatArray(const core::array<f32>& values)
{
    // Zeroing first makes the entries past the given array read as 0.
    assign(nullptr, 0);
    for (u32 i = 0; i < values.size() && i < m_count; ++i)
        storeValue(i, values[i]);
}

void CNumbersAttribute::setIntArray(const core::array<s32>& values)
{
    assign(nullptr, 0);
    for (u32 i = 0; i < values.size() && i < m_count; ++i)
        storeValue(i, values[i]);
}
} // namespace io
} // namespace irr
