// One entry of an attribute list: a name, a flag and a value of one kind that converts to and from
// every representation the list knows. A kind overrides the conversions it offers; the others give
// the fixed results below and setting through them has no effect.
#pragma once

#include "AABBox3d.h"
#include "CoreArray.h"
#include "CoreString.h"
#include "Dimension2d.h"
#include "EAttributes.h"
#include "IReferenceCounted.h"
#include "Line2d.h"
#include "Line3d.h"
#include "Matrix4.h"
#include "Plane3d.h"
#include "Position2d.h"
#include "Quaternion.h"
#include "Rect.h"
#include "SColor.h"
#include "Triangle3d.h"
#include "Vector2d.h"
#include "Vector3d.h"
#include "io/AttributeConversions.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace io
{
class IAttribute : public virtual IReferenceCounted
{
public:
    //! A null name becomes the empty name.
    IAttribute(const c8* name, bool flag) : m_name(name), m_flag(flag) {}
    virtual ~IAttribute() {}

    virtual s32 getInt() { return 0; }
    virtual f32 getFloat() { return 0.f; }
    virtual video::SColorf getColorf() { return video::SColorf(1.f, 1.f, 1.f, 1.f); }
    virtual video::SColor getColor() { return video::SColor(255, 255, 255, 255); }
    //! The wide text narrowed to the low 8 bits of each character.
    virtual core::stringc getString() { return narrowLow8(getStringW().c_str()); }
    virtual core::stringw getStringW() { return core::stringw(); }
    virtual core::array<core::stringw> getArray() { return core::array<core::stringw>(); }
    virtual bool getBool() { return false; }
    //! Writes at most maxLength bytes into out.
    virtual void getBinary(void* /*out*/, s32 /*maxLength*/) {}
    virtual core::vector3df getVector() { return core::vector3df(0.f, 0.f, 0.f); }
    virtual core::position2di getPosition() { return core::position2di(0, 0); }
    virtual core::rect<s32> getRect() { return core::rect<s32>(0, 0, 0, 0); }
    virtual core::quaternion getQuaternion() { return core::quaternion(0.f, 0.f, 0.f, 1.f); }
    virtual core::matrix4 getMatrix() { return core::matrix4(); }
    virtual core::triangle3df getTriangle()
    {
        const core::vector3df zero(0.f, 0.f, 0.f);
        return core::triangle3df(zero, zero, zero);
    }
    virtual core::vector2df getVector2d() { return core::vector2df(0.f, 0.f); }
    virtual core::vector2di getVector2di() { return core::vector2di(0, 0); }
    virtual core::line2df getLine2d() { return core::line2df(0.f, 0.f, 1.f, 1.f); }
    virtual core::line2di getLine2di() { return core::line2di(0, 0, 1, 1); }
    virtual core::line3df getLine3d() { return core::line3df(0.f, 0.f, 0.f, 1.f, 1.f, 1.f); }
    virtual core::line3di getLine3di() { return core::line3di(0, 0, 0, 1, 1, 1); }
    virtual core::dimension2di getDimension2d() { return core::dimension2di(0, 0); }
    virtual core::aabbox3df getBBox() { return core::aabbox3df(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f); }
    virtual core::plane3df getPlane() { return core::plane3df(core::vector3df(0.f, 1.f, 0.f), -0.f); }
    virtual video::ITexture* getTexture() { return nullptr; }
    virtual const c8* getEnum() { return nullptr; }
    virtual void* getUserPointer() { return nullptr; }

    virtual void setInt(s32 /*value*/) {}
    virtual void setFloat(f32 /*value*/) {}
    virtual void setString(const c8* /*text*/) {}
    //! Narrows the text (null gives the empty text) and hands it to the narrow setter.
    virtual void setString(const wchar_t* text) { setString(narrowLow8(text).c_str()); }
    virtual void setArray(const core::array<core::stringw>& /*value*/) {}
    virtual void setColor(video::SColorf /*color*/) {}
    virtual void setColor(video::SColor /*color*/) {}
    virtual void setBool(bool /*value*/) {}
    virtual void setBinary(void* /*data*/, s32 /*length*/) {}
    virtual void setVector(core::vector3df /*v*/) {}
    virtual void setPosition(core::position2di /*v*/) {}
    virtual void setRect(core::rect<s32> /*v*/) {}
    virtual void setQuaternion(core::quaternion /*v*/) {}
    virtual void setMatrix(const core::matrix4& /*v*/) {}
    virtual void setTriangle(core::triangle3df /*v*/) {}
    virtual void setVector2d(core::vector2df /*v*/) {}
    virtual void setVector2d(core::vector2di /*v*/) {}
    virtual void setLine2d(core::line2df /*v*/) {}
    virtual void setLine2d(core::line2di /*v*/) {}
    virtual void setLine3d(core::line3df /*v*/) {}
    virtual void setLine3d(core::line3di /*v*/) {}
    virtual void setDimension2d(core::dimension2di /*v*/) {}
    virtual void setBBox(core::aabbox3df /*v*/) {}
    virtual void setPlane(core::plane3df /*v*/) {}
    virtual void setUserPointer(void* /*v*/) {}
    virtual void setEnum(const c8* /*enumValue*/, const c8* const* /*enumerationLiterals*/) {}
    virtual void setTexture(video::ITexture* /*texture*/) {}

    virtual E_ATTRIBUTE_KIND getType() const = 0;
    //! The kind's type name, also its XML element name.
    virtual const wchar_t* getTypeString() const = 0;

    const core::stringc& getName() const { return m_name; }
    bool getFlag() const { return m_flag; }

private:
    core::stringc m_name;
    bool m_flag;
};
} // namespace io
} // namespace irr
