// A fixed-length list of integers or floats, the storage of every colour, vector and geometric
// attribute kind. It converts to and from each geometric representation component by component and
// to and from a text of comma-separated numbers.
#pragma once

#include "io/IAttribute.h"

namespace irr
{
namespace io
{
//! Count and number type are fixed at creation. Values beyond the count read as 0; components
//! beyond the count are dropped when set; into an integer list a float is truncated toward zero.
class CNumbersAttribute : public IAttribute
{
public:
    CNumbersAttribute(const c8* name, u32 count, bool isFloat, bool flag);

    s32 getInt() override { return intValue(0); }
    f32 getFloat() override { return floatValue(0); }
    //! True when any value is not 0.
    bool getBool() override;
    //! Values 0 to 3; an integer list is divided by 255. A missing alpha is 0.
    video::SColorf getColorf() override;
    //! getColorf times 255, truncated to an unsigned integer (negative gives 0), low 8 bits kept.
    video::SColor getColor() override;
    //! Every value joined by ", ": floats as "%0.6f", integers in decimal.
    core::stringc getString() override;
    core::stringw getStringW() override;
    core::vector3df getVector() override;
    core::position2di getPosition() override;
    //! Upper-left from values 0 and 1; a lower-right component missing from the list repeats the
    //! upper-left one.
    core::rect<s32> getRect() override;
    core::quaternion getQuaternion() override;
    //! The identity with the first min(16, count) elements replaced.
    core::matrix4 getMatrix() override;
    core::triangle3df getTriangle() override;
    core::line2df getLine2d() override;
    core::line3df getLine3d() override;
    core::aabbox3df getBBox() override;
    core::plane3df getPlane() override;

    void setInt(s32 value) override;
    void setFloat(f32 value) override;
    void setBool(bool value) override { setInt(value ? 1 : 0); }
    //! Reads up to count numbers; anything that is neither "-" nor a digit separates them.
    void setString(const c8* text) override;
    using IAttribute::setString;
    void setColor(video::SColorf color) override;
    void setColor(video::SColor color) override;
    void setVector(core::vector3df v) override;
    void setPosition(core::position2di v) override;
    void setRect(core::rect<s32> v) override;
    void setQuaternion(core::quaternion v) override;
    void setMatrix(const core::matrix4& v) override;
    void setTriangle(core::triangle3df v) override;
    void setVector2d(core::vector2df v) override;
    void setVector2d(core::vector2di v) override;
    void setLine2d(core::line2df v) override;
    void setLine2d(core::line2di v) override;
    void setLine3d(core::line3df v) override;
    void setDimension2d(core::dimension2di v) override;
    void setBBox(core::aabbox3df v) override;
    void setPlane(core::plane3df v) override;

    //! Every value as a float.
    virtual core::array<f32> getFloatArray();
    //! Every value as an integer (floats truncated).
    virtual core::array<s32> getIntArray();
    virtual void setBoundingBox(core::aabbox3df v) { setBBox(v); }
    virtual void setTriangle3d(core::triangle3df v) { setTriangle(v); }
    //! The first min(count, size) entries; the rest become 0.
    virtual void setFloatArray(const core::array<f32>& values);
    virtual void setIntArray(const core::array<s32>& values);
    virtual bool isNumberList() { return true; }
    virtual bool isFloat() { return m_isFloat; }

    u32 getCount() const { return m_count; }

    E_ATTRIBUTE_KIND getType() const override { return m_isFloat ? EAK_FLOATARRAY : EAK_INTARRAY; }
    const wchar_t* getTypeString() const override { return m_isFloat ? L"floatlist" : L"intlist"; }

protected:
    //! Value i as a float or an integer; 0 beyond the count.
    f32 floatValue(u32 i) const;
    s32 intValue(u32 i) const;

    //! Zeroes every value, then stores the components in order as far as the count reaches.
    void assign(const f64* components, u32 n);

private:
    void storeValue(u32 i, f64 value);

    core::array<s32> m_valueI;
    core::array<f32> m_valueF;
    u32 m_count;
    bool m_isFloat;
};
} // namespace io
} // namespace irr
