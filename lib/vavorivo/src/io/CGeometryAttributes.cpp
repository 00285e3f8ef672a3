/*
 * Builds the number-list attribute kinds and their own conversions. Each constructor gives
 * CNumbersAttribute its count of numbers and a flag that is true for every kind here except
 * position and rectangle. The two colour kinds convert between colours and 32-bit ARGB integers.
 * The vector, matrix, quaternion and triangle kinds derive matrices, rotations and planes from the
 * numbers they store.
 */
#include "io/CGeometryAttributes.h"

#include <cstdio>

namespace irr
{
namespace io
{
// The constructors store through the base class's setters, whatever the kind overrides.

CColorfAttribute::CColorfAttribute(const c8* name, video::SColorf value, bool flag)
    : CNumbersAttribute(name, 4, true, flag)
{
    CNumbersAttribute::setColor(value);
}

void CColorfAttribute::setFloat(f32 argb)
{
    // Truncated toward zero into the unsigned range the ARGB value comes from.
    u32 value = 0;
    // For example 4278190080.f is kept as 0xFF000000, opaque black, and any value strictly between
    // −1 and 1 becomes 0.
    if (argb >= 4294967295.f)
        value = 0xFFFFFFFFu;
    else if (argb >= 1.f)
        value = static_cast<u32>(argb);
    else if (argb <= -1.f)
        value = static_cast<u32>(truncateToS32(argb));
    // The cast to s32 keeps the bit pattern, so setInt receives the same ARGB bits.
    setInt(static_cast<s32>(value));
}

CColorAttribute::CColorAttribute(const c8* name, video::SColor value, bool flag)
    : CColorfAttribute(name, video::SColorf(), flag)
{
    // The base is first built with a default float colour, then the byte colour replaces it.
    CNumbersAttribute::setColor(value);
}

core::stringw CColorAttribute::getStringW()
{
    // Eight hex digits and the terminator need 9 bytes, so 16 leaves room.
    c8 text[16];
    std::snprintf(text, sizeof(text), "%08x", getColor().toARGB());
    return core::stringw(text);
}

void CColorAttribute::setString(const c8* text)
{
    unsigned int argb = 0;
    // At most eight digits, so the value always fits.
    if (text && std::sscanf(text, "%8x", &argb) == 1)
        setColor(video::SColor(static_cast<u32>(argb)));
}

CVector3DAttribute::CVector3DAttribute(const c8* name, core::vector3df value, bool flag)
    : CNumbersAttribute(name, 3, true, flag)
{
    CNumbersAttribute::setVector(value);
}

core::matrix4 CVector3DAttribute::getMatrix()
{
    core::matrix4 m;
    // Entries 12 to 14 of a matrix4 hold its translation, so the stored x, y and z go there.
    m[12] = floatValue(0);
    m[13] = floatValue(1);
    m[14] = floatValue(2);
    return m;
}

CPosition2DAttribute::CPosition2DAttribute(const c8* name, core::position2di value, bool flag)
    : CNumbersAttribute(name, 2, false, flag)
{
    CNumbersAttribute::setPosition(value);
}

CRectAttribute::CRectAttribute(const c8* name, core::rect<s32> value, bool flag)
    : CNumbersAttribute(name, 4, false, flag)
{
    CNumbersAttribute::setRect(value);
}

CMatrixAttribute::CMatrixAttribute(const c8* name, const core::matrix4& value, bool flag)
    : CNumbersAttribute(name, 16, true, flag)
{
    CNumbersAttribute::setMatrix(value);
}

CQuaternionAttribute::CQuaternionAttribute(const c8* name, core::quaternion value, bool flag)
    : CNumbersAttribute(name, 4, true, flag)
{
    CNumbersAttribute::setQuaternion(value);
}

CBBoxAttribute::CBBoxAttribute(const c8* name, core::aabbox3df value, bool flag)
    : CNumbersAttribute(name, 6, true, flag)
{
    CNumbersAttribute::setBBox(value);
}

CPlaneAttribute::CPlaneAttribute(const c8* name, core::plane3df value, bool flag)
    : CNumbersAttribute(name, 4, true, flag)
{
    CNumbersAttribute::setPlane(value);
}

CTriangleAttribute::CTriangleAttribute(const c8* name, core::triangle3df value, bool flag)
    : CNumbersAttribute(name, 9, true, flag)
{
    CNumbersAttribute::setTriangle(value);
}

core::plane3df CTriangleAttribute::getPlane()
{
    const core::triangle3df t = getTriangle();
    // For A=(0,0,0), B=(1,0,0), C=(0,1,0), the normal is (0,1,0) × (1,0,0) = (0,0,−1) and the
    // distance is 0; a degenerate triangle keeps a zero normal.
    core::vector3df normal = (t.pointC - t.pointA).crossProduct(t.pointB - t.pointA);
    const f32 lengthSQ = normal.getLengthSQ();
    if (lengthSQ != 0.f)
        normal *= 1.f / core::squareroot(lengthSQ);
    return core::plane3df(normal, -normal.dotProduct(t.pointA));
}

CLine2dAttribute::CLine2dAttribute(const c8* name, core::line2df value, bool flag)
    : CNumbersAttribute(name, 4, true, flag)
{
    CNumbersAttribute::setLine2d(value);
}

CLine3dAttribute::CLine3dAttribute(const c8* name, core::line3df value, bool flag)
    : CNumbersAttribute(name, 6, true, flag)
{
    CNumbersAttribute::setLine3d(value);
}
} // namespace io
} // namespace irr
