// The attribute kinds stored as number lists: colours, vectors, positions, rectangles, matrices,
// quaternions, boxes, planes, triangles and lines. Each fixes its count and number type and adds
// the conversions of its own.
#pragma once

#include "io/CNumbersAttribute.h"

namespace irr
{
namespace io
{
//! Shared by both colour kinds: their integer form is ARGB.
class CColorfAttribute : public CNumbersAttribute
{
public:
    CColorfAttribute(const c8* name, video::SColorf value, bool flag);

    //! ARGB of getColor().
    s32 getInt() override { return static_cast<s32>(getColor().toARGB()); }
    //! The ARGB value as unsigned, as a float.
    f32 getFloat() override { return static_cast<f32>(getColor().toARGB()); }
    //! Alpha from bits 24-31, red 16-23, green 8-15, blue 0-7, each divided by 255.
    void setInt(s32 argb) override { setColor(video::SColor(static_cast<u32>(argb))); }
    void setFloat(f32 argb) override;

    E_ATTRIBUTE_KIND getType() const override { return EAK_COLORF; }
    const wchar_t* getTypeString() const override { return L"colorf"; }
};

//! A byte colour; its wide text (the XML form) is eight hexadecimal digits, ARGB.
class CColorAttribute : public CColorfAttribute
{
public:
    CColorAttribute(const c8* name, video::SColor value, bool flag);

    //! "%08x" of the ARGB value, e.g. ffff0000 for opaque red.
    core::stringw getStringW() override;
    //! Reads up to eight hexadecimal digits as ARGB; other text leaves the colour.
    void setString(const c8* text) override;
    using IAttribute::setString;

    E_ATTRIBUTE_KIND getType() const override { return EAK_COLOR; }
    const wchar_t* getTypeString() const override { return L"color"; }
};

class CVector3DAttribute : public CNumbersAttribute
{
public:
    CVector3DAttribute(const c8* name, core::vector3df value, bool flag);

    //! The translation matrix of the vector.
    core::matrix4 getMatrix() override;

    E_ATTRIBUTE_KIND getType() const override { return EAK_VECTOR3D; }
    const wchar_t* getTypeString() const override { return L"vector3d"; }
};

class CPosition2DAttribute : public CNumbersAttribute
{
public:
    CPosition2DAttribute(const c8* name, core::position2di value, bool flag);

    E_ATTRIBUTE_KIND getType() const override { return EAK_POSITION2D; }
    const wchar_t* getTypeString() const override { return L"position"; }
};

class CRectAttribute : public CNumbersAttribute
{
public:
    CRectAttribute(const c8* name, core::rect<s32> value, bool flag);

    E_ATTRIBUTE_KIND getType() const override { return EAK_RECT; }
    const wchar_t* getTypeString() const override { return L"rect"; }
};

class CMatrixAttribute : public CNumbersAttribute
{
public:
    CMatrixAttribute(const c8* name, const core::matrix4& value, bool flag);

    //! The rotation of the matrix, normalised.
    core::quaternion getQuaternion() override { return core::quaternion(getMatrix()); }

    E_ATTRIBUTE_KIND getType() const override { return EAK_MATRIX; }
    const wchar_t* getTypeString() const override { return L"matrix"; }
};

class CQuaternionAttribute : public CNumbersAttribute
{
public:
    CQuaternionAttribute(const c8* name, core::quaternion value, bool flag);

    //! The rotation matrix of the quaternion.
    core::matrix4 getMatrix() override { return getQuaternion().getMatrix(); }

    E_ATTRIBUTE_KIND getType() const override { return EAK_QUATERNION; }
    const wchar_t* getTypeString() const override { return L"quaternion"; }
};

class CBBoxAttribute : public CNumbersAttribute
{
public:
    CBBoxAttribute(const c8* name, core::aabbox3df value, bool flag);

    E_ATTRIBUTE_KIND getType() const override { return EAK_BBOX; }
    const wchar_t* getTypeString() const override { return L"box3d"; }
};

class CPlaneAttribute : public CNumbersAttribute
{
public:
    CPlaneAttribute(const c8* name, core::plane3df value, bool flag);

    E_ATTRIBUTE_KIND getType() const override { return EAK_PLANE; }
    const wchar_t* getTypeString() const override { return L"plane"; }
};

class CTriangleAttribute : public CNumbersAttribute
{
public:
    CTriangleAttribute(const c8* name, core::triangle3df value, bool flag);

    //! The plane through the triangle: normal (C − A) × (B − A), normalised unless zero.
    core::plane3df getPlane() override;

    E_ATTRIBUTE_KIND getType() const override { return EAK_TRIANGLE3D; }
    const wchar_t* getTypeString() const override { return L"triangle"; }
};

class CLine2dAttribute : public CNumbersAttribute
{
public:
    CLine2dAttribute(const c8* name, core::line2df value, bool flag);

    E_ATTRIBUTE_KIND getType() const override { return EAK_LINE2D; }
    const wchar_t* getTypeString() const override { return L"line2d"; }
};

class CLine3dAttribute : public CNumbersAttribute
{
public:
    CLine3dAttribute(const c8* name, core::line3df value, bool flag);

    E_ATTRIBUTE_KIND getType() const override { return EAK_LINE3D; }
    const wchar_t* getTypeString() const override { return L"line3d"; }
};
} // namespace io
} // namespace irr
