/*
 * Keeps a list of named, typed attributes in insertion order, holding one reference to each
 * attribute and one to the video driver. Every access goes through getAttributeP, by name through
 * a linear exact-match search or by index, which gives null for an unknown name or an index out of
 * range. Getters return a fixed fallback per kind when the attribute is missing. Setters by name
 * call the matching IAttribute setter on an existing attribute of any kind, or append a new
 * attribute of the setter's kind; setters by index only change existing attributes. Texture
 * attributes receive the driver when created.
 */
#include "io/CAttributes.h"

#include "IVideoDriver.h"
#include "MemHint.h"
#include "io/CGeometryAttributes.h"
#include "io/CPointerAttributes.h"
#include "io/CScalarAttributes.h"
#include "io/CStringAttributes.h"

#include <cstring>

namespace irr
{
namespace io
{
// The driver may be null. It is held for the life of the collection because every texture
// attribute created later receives it.
CAttributes::CAttributes(video::IVideoDriver* driver) : m_driver(driver)
{
    if (m_driver)
        m_driver->grab();
}

CAttributes::~CAttributes()
{
    // The attributes are released first and the driver afterwards.
    clear();
    if (m_driver)
        m_driver->drop();
}

// Names compare exactly and case-sensitively, and the first match wins. The add methods never
// check for duplicates, so a later attribute with the same name is reachable only by index. A null
// name gives -1.
s32 CAttributes::indexOf(const c8* attributeName) const
{
    if (!attributeName)
        return -1;
    for (u32 i = 0; i < m_attributes.size(); ++i)
        if (std::strcmp(m_attributes[i]->getName().c_str(), attributeName) == 0)
            return static_cast<s32>(i);
    return -1;
}

IAttribute* CAttributes::getAttributeP(const c8* attributeName) const
{
    return getAttributeP(indexOf(attributeName));
}

IAttribute* CAttributes::getAttributeP(s32 index) const
{
    // The negative test comes first, so the cast to unsigned never turns a negative index into a
    // large valid-looking one.
    if (index < 0 || static_cast<u32>(index) >= m_attributes.size())
        return nullptr;
    return m_attributes[static_cast<u32>(index)];
}

// R is deduced only from the getter; the fallback's type is a nested type of a template and is
// therefore not deduced. Literals such as 0, 0.f or nullptr can thus be passed as fallbacks.
template <class R, class Key>
R CAttributes::valueOf(Key key, R (IAttribute::*getter)(), const typename Fallback<R>::type& fallback) const
{
    IAttribute* a = getAttributeP(key);
    return a ? (a->*getter)() : fallback;
}

template <class V> void CAttributes::setExisting(s32 index, void (IAttribute::*setter)(V), V value)
{
    // An index without an attribute changes nothing and adds nothing.
    if (IAttribute* a = getAttributeP(index))
        (a->*setter)(value);
}

template <class V>
void CAttributes::setOrAdd(const c8* attributeName, void (IAttribute::*setter)(V),
                           void (CAttributes::*adder)(const c8*, V, bool), V value)
{
    // An attribute of any kind under the name takes the value through the given setter. Only a
    // missing name adds a new attribute, always with its flag false.
    if (IAttribute* a = getAttributeP(attributeName))
        (a->*setter)(value);
    else
        (this->*adder)(attributeName, value, false);
}

void CAttributes::append(IAttribute* attribute)
{
    // The collection takes over the reference that came with the new attribute; a null pointer is
    // ignored.
    if (attribute)
        m_attributes.push_back(attribute);
}

template <class T> void CAttributes::setStringAttribute(const c8* attributeName, const T* value)
{
    const s32 index = indexOf(attributeName);
    // A null value removes an existing attribute of the name and adds nothing when none exists. A
    // non-null value updates the attribute or adds a new string attribute.
    if (index < 0)
    {
        if (value)
            addString(attributeName, value, false);
    }
    else if (value)
        m_attributes[static_cast<u32>(index)]->setString(value);
    else
        removeAt(static_cast<u32>(index));
}

void CAttributes::removeAt(u32 index)
{
    // The caller must pass an index in range. Every later attribute moves down by one index.
    m_attributes[index]->drop();
    m_attributes.erase(index);
}

u32 CAttributes::getAttributeCount() const
{
    return m_attributes.size();
}

const c8* CAttributes::getAttributeName(s32 index)
{
    IAttribute* a = getAttributeP(index);
    // The returned name belongs to the attribute and lives only as long as the collection holds
    // that attribute.
    return a ? a->getName().c_str() : nullptr;
}

E_ATTRIBUTE_KIND CAttributes::getAttributeType(const c8* attributeName)
{
    IAttribute* a = getAttributeP(attributeName);
    return a ? a->getType() : EAK_UNKNOWN;
}

E_ATTRIBUTE_KIND CAttributes::getAttributeType(s32 index)
{
    IAttribute* a = getAttributeP(index);
    return a ? a->getType() : EAK_UNKNOWN;
}

const wchar_t* CAttributes::getAttributeTypeString(const c8* attributeName)
{
    IAttribute* a = getAttributeP(attributeName);
    // A missing attribute gives the fixed text "unknown" instead of null.
    return a ? a->getTypeString() : L"unknown";
}

const wchar_t* CAttributes::getAttributeTypeString(s32 index)
{
    IAttribute* a = getAttributeP(index);
    return a ? a->getTypeString() : L"unknown";
}

bool CAttributes::existsAttribute(const c8* attributeName)
{
    return getAttributeP(attributeName) != nullptr;
}

s32 CAttributes::findAttribute(const c8* attributeName)
{
    return indexOf(attributeName);
}

void CAttributes::clear()
{
    // Each held reference is released before the list is emptied; every index given out before
    // becomes invalid.
    for (u32 i = 0; i < m_attributes.size(); ++i)
        m_attributes[i]->drop();
    m_attributes.clear();
}

// Integer.

void CAttributes::addInt(const c8* attributeName, s32 value, bool flag)
{
    // Appends even when the name already exists; see indexOf for how duplicates are found.
    append(new (MemHint(0)) CIntAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, s32 value)
{
    // Through setOrAdd, an existing attribute of another kind receives the value through its
    // setInt rather than being replaced.
    setOrAdd<s32>(attributeName, &IAttribute::setInt, &CAttributes::addInt, value);
}

s32 CAttributes::getAttributeAsInt(const c8* attributeName)
{
    // A missing attribute reads as 0; the other getters have their own fallbacks below.
    return valueOf(attributeName, &IAttribute::getInt, 0);
}

s32 CAttributes::getAttributeAsInt(s32 index)
{
    return valueOf(index, &IAttribute::getInt, 0);
}

void CAttributes::setAttribute(s32 index, s32 value)
{
    setExisting<s32>(index, &IAttribute::setInt, value);
}

// Float.

void CAttributes::addFloat(const c8* attributeName, f32 value, bool flag)
{
    append(new (MemHint(0)) CFloatAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, f32 value)
{
    setOrAdd<f32>(attributeName, &IAttribute::setFloat, &CAttributes::addFloat, value);
}

f32 CAttributes::getAttributeAsFloat(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getFloat, 0.f);
}

f32 CAttributes::getAttributeAsFloat(s32 index)
{
    return valueOf(index, &IAttribute::getFloat, 0.f);
}

void CAttributes::setAttribute(s32 index, f32 value)
{
    setExisting<f32>(index, &IAttribute::setFloat, value);
}

// Narrow string.

void CAttributes::addString(const c8* attributeName, const c8* value, bool flag)
{
    append(new (MemHint(0)) CStringAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, const c8* value)
{
    setStringAttribute(attributeName, value);
}

core::stringc CAttributes::getAttributeAsString(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getString, core::stringc());
}

void CAttributes::getAttributeAsString(const c8* attributeName, c8* target, u32 targetSize)
{
    // A missing attribute is copied as the empty text.
    copyToBuffer(getAttributeAsString(attributeName).c_str(), target, targetSize);
}

core::stringc CAttributes::getAttributeAsString(s32 index)
{
    return valueOf(index, &IAttribute::getString, core::stringc());
}

void CAttributes::setAttribute(s32 index, const c8* value)
{
    // By index, a null value goes to setString; the removal of an attribute for a null value
    // happens only in the setters by name.
    setExisting<const c8*>(index, &IAttribute::setString, value);
}

// Wide string.

void CAttributes::addString(const c8* attributeName, const wchar_t* value, bool flag)
{
    append(new (MemHint(0)) CStringAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, const wchar_t* value)
{
    setStringAttribute(attributeName, value);
}

core::stringw CAttributes::getAttributeAsStringW(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getStringW, core::stringw());
}

void CAttributes::getAttributeAsStringW(const c8* attributeName, wchar_t* target, u32 targetSize)
{
    copyToBuffer(getAttributeAsStringW(attributeName).c_str(), target, targetSize);
}

core::stringw CAttributes::getAttributeAsStringW(s32 index)
{
    return valueOf(index, &IAttribute::getStringW, core::stringw());
}

void CAttributes::setAttribute(s32 index, const wchar_t* value)
{
    setExisting<const wchar_t*>(index, &IAttribute::setString, value);
}

// Binary.

void CAttributes::addBinary(const c8* attributeName, void* data, s32 dataSizeInBytes, bool flag)
{
    append(new (MemHint(0)) CBinaryAttribute(attributeName, data, dataSizeInBytes, flag));
}

void CAttributes::setAttribute(const c8* attributeName, void* data, s32 dataSizeInBytes)
{
    // The set-or-add step is written out here because setOrAdd passes a single value, while binary
    // data needs a pointer and a size.
    if (IAttribute* a = getAttributeP(attributeName))
        a->setBinary(data, dataSizeInBytes);
    else
        addBinary(attributeName, data, dataSizeInBytes, false);
}

void CAttributes::getAttributeAsBinaryData(const c8* attributeName, void* outData, s32 maxSizeInBytes)
{
    // A missing attribute leaves outData untouched.
    if (IAttribute* a = getAttributeP(attributeName))
        a->getBinary(outData, maxSizeInBytes);
}

void CAttributes::getAttributeAsBinaryData(s32 index, void* outData, s32 maxSizeInBytes)
{
    if (IAttribute* a = getAttributeP(index))
        a->getBinary(outData, maxSizeInBytes);
}

void CAttributes::setAttribute(s32 index, void* data, s32 dataSizeInBytes)
{
    if (IAttribute* a = getAttributeP(index))
        a->setBinary(data, dataSizeInBytes);
}

// Array of wide strings.

void CAttributes::addArray(const c8* attributeName, const core::array<core::stringw>& value, bool flag)
{
    append(new (MemHint(0)) CStringWArrayAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, const core::array<core::stringw>& value)
{
    // V is given explicitly as a const reference. Deduced from the plain argument it would be the
    // array type, which would not match the setter's parameter, and deduction would fail.
    setOrAdd<const core::array<core::stringw>&>(attributeName, &IAttribute::setArray, &CAttributes::addArray, value);
}

core::array<core::stringw> CAttributes::getAttributeAsArray(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getArray, core::array<core::stringw>());
}

core::array<core::stringw> CAttributes::getAttributeAsArray(s32 index)
{
    return valueOf(index, &IAttribute::getArray, core::array<core::stringw>());
}

void CAttributes::setAttribute(s32 index, const core::array<core::stringw>& value)
{
    setExisting<const core::array<core::stringw>&>(index, &IAttribute::setArray, value);
}

// Bool.

void CAttributes::addBool(const c8* attributeName, bool value, bool flag)
{
    append(new (MemHint(0)) CBoolAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, bool value)
{
    setOrAdd<bool>(attributeName, &IAttribute::setBool, &CAttributes::addBool, value);
}

bool CAttributes::getAttributeAsBool(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getBool, false);
}

bool CAttributes::getAttributeAsBool(s32 index)
{
    return valueOf(index, &IAttribute::getBool, false);
}

void CAttributes::setAttribute(s32 index, bool value)
{
    setExisting<bool>(index, &IAttribute::setBool, value);
}

// Enumeration.

void CAttributes::addEnum(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals, bool flag)
{
    append(new (MemHint(0)) CEnumAttribute(attributeName, enumValue, enumerationLiterals, flag));
}

void CAttributes::addEnum(const c8* attributeName, s32 enumValue, const c8* const* enumerationLiterals, bool flag)
{
    const u32 before = m_attributes.size();
    // The enumeration is created with its literal list and then chosen by position through setInt.
    // The size check applies that index only when an attribute was actually appended.
    addEnum(attributeName, "", enumerationLiterals, flag);
    if (m_attributes.size() > before)
        m_attributes.getLast()->setInt(enumValue);
}

void CAttributes::setAttribute(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals)
{
    if (IAttribute* a = getAttributeP(attributeName))
        a->setEnum(enumValue, enumerationLiterals);
    else
        addEnum(attributeName, enumValue, enumerationLiterals, false);
}

namespace
{
// Position of the attribute's literal text in a null-terminated list (exact comparison), or −1.
s32 literalIndex(IAttribute* a, const c8* const* literals)
{
    // Null results in -1 here: a missing attribute, one without enumeration text, or a null
    // literal list. A text found in no entry also gives -1. Example: a text equal to the second
    // entry gives 1.
    const c8* value = a ? a->getEnum() : nullptr;
    if (!value || !literals)
        return -1;
    for (s32 i = 0; literals[i]; ++i)
        if (std::strcmp(literals[i], value) == 0)
            return i;
    return -1;
}

void copyLiterals(IAttribute* a, core::array<core::stringc>& outLiterals)
{
    // Only enumeration attributes have literals; for any other kind, or a missing attribute,
    // outLiterals keeps its earlier contents rather than being cleared.
    if (a && a->getType() == EAK_ENUM)
        outLiterals = static_cast<CEnumAttribute*>(a)->getLiterals();
}
} // namespace

const c8* CAttributes::getAttributeAsEnumeration(const c8* attributeName)
{
    // A missing attribute gives null, not an empty text.
    return valueOf(attributeName, &IAttribute::getEnum, nullptr);
}

s32 CAttributes::getAttributeAsEnumeration(const c8* attributeName, const c8* const* enumerationLiteralsToUse)
{
    return literalIndex(getAttributeP(attributeName), enumerationLiteralsToUse);
}

s32 CAttributes::getAttributeAsEnumeration(s32 index, const c8* const* enumerationLiteralsToUse)
{
    return literalIndex(getAttributeP(index), enumerationLiteralsToUse);
}

const c8* CAttributes::getAttributeAsEnumeration(s32 index)
{
    return valueOf(index, &IAttribute::getEnum, nullptr);
}

void CAttributes::getAttributeEnumerationLiteralsOfEnumeration(const c8* attributeName,
                                                               core::array<core::stringc>& outLiterals)
{
    copyLiterals(getAttributeP(attributeName), outLiterals);
}

void CAttributes::getAttributeEnumerationLiteralsOfEnumeration(s32 index, core::array<core::stringc>& outLiterals)
{
    copyLiterals(getAttributeP(index), outLiterals);
}

void CAttributes::setAttribute(s32 index, const c8* enumValue, const c8* const* enumerationLiterals)
{
    // As with the other setters by index, a missing attribute is not created.
    if (IAttribute* a = getAttributeP(index))
        a->setEnum(enumValue, enumerationLiterals);
}

// Colour.

void CAttributes::addColor(const c8* attributeName, video::SColor value, bool flag)
{
    append(new (MemHint(0)) CColorAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, video::SColor value)
{
    setOrAdd<video::SColor>(attributeName, &IAttribute::setColor, &CAttributes::addColor, value);
}

video::SColor CAttributes::getAttributeAsColor(const c8* attributeName)
{
    // A missing colour comes back with all four components 0.
    return valueOf(attributeName, &IAttribute::getColor, video::SColor(0, 0, 0, 0));
}

video::SColor CAttributes::getAttributeAsColor(s32 index)
{
    return valueOf(index, &IAttribute::getColor, video::SColor(0, 0, 0, 0));
}

void CAttributes::setAttribute(s32 index, video::SColor value)
{
    setExisting<video::SColor>(index, &IAttribute::setColor, value);
}

// Float colour.

void CAttributes::addColorf(const c8* attributeName, video::SColorf value, bool flag)
{
    append(new (MemHint(0)) CColorfAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, video::SColorf value)
{
    // IAttribute::setColor is overloaded; the explicit SColorf argument fixes the type of the
    // member pointer and so selects the float overload.
    setOrAdd<video::SColorf>(attributeName, &IAttribute::setColor, &CAttributes::addColorf, value);
}

video::SColorf CAttributes::getAttributeAsColorf(const c8* attributeName)
{
    // A missing float colour has zero colour components and alpha 1, unlike the integer colour
    // fallback.
    return valueOf(attributeName, &IAttribute::getColorf, video::SColorf(0.f, 0.f, 0.f, 1.f));
}

video::SColorf CAttributes::getAttributeAsColorf(s32 index)
{
    return valueOf(index, &IAttribute::getColorf, video::SColorf(0.f, 0.f, 0.f, 1.f));
}

void CAttributes::setAttribute(s32 index, video::SColorf value)
{
    setExisting<video::SColorf>(index, &IAttribute::setColor, value);
}

// Vector.

void CAttributes::addVector3d(const c8* attributeName, core::vector3df value, bool flag)
{
    append(new (MemHint(0)) CVector3DAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, core::vector3df value)
{
    setOrAdd<core::vector3df>(attributeName, &IAttribute::setVector, &CAttributes::addVector3d, value);
}

core::vector3df CAttributes::getAttributeAsVector3d(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getVector, core::vector3df(0.f, 0.f, 0.f));
}

core::vector3df CAttributes::getAttributeAsVector3d(s32 index)
{
    return valueOf(index, &IAttribute::getVector, core::vector3df(0.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::vector3df value)
{
    setExisting<core::vector3df>(index, &IAttribute::setVector, value);
}

// Position.

void CAttributes::addPosition2d(const c8* attributeName, core::position2di value, bool flag)
{
    append(new (MemHint(0)) CPosition2DAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, core::position2di value)
{
    setOrAdd<core::position2di>(attributeName, &IAttribute::setPosition, &CAttributes::addPosition2d, value);
}

core::position2di CAttributes::getAttributeAsPosition2d(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getPosition, core::position2di(0, 0));
}

core::position2di CAttributes::getAttributeAsPosition2d(s32 index)
{
    return valueOf(index, &IAttribute::getPosition, core::position2di(0, 0));
}

void CAttributes::setAttribute(s32 index, core::position2di value)
{
    setExisting<core::position2di>(index, &IAttribute::setPosition, value);
}

// Rectangle.

void CAttributes::addRect(const c8* attributeName, core::rect<s32> value, bool flag)
{
    append(new (MemHint(0)) CRectAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, core::rect<s32> value)
{
    setOrAdd<core::rect<s32>>(attributeName, &IAttribute::setRect, &CAttributes::addRect, value);
}

core::rect<s32> CAttributes::getAttributeAsRect(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getRect, core::rect<s32>(0, 0, 0, 0));
}

core::rect<s32> CAttributes::getAttributeAsRect(s32 index)
{
    return valueOf(index, &IAttribute::getRect, core::rect<s32>(0, 0, 0, 0));
}

void CAttributes::setAttribute(s32 index, core::rect<s32> value)
{
    setExisting<core::rect<s32>>(index, &IAttribute::setRect, value);
}

// Matrix.

void CAttributes::addMatrix(const c8* attributeName, const core::matrix4& value, bool flag)
{
    append(new (MemHint(0)) CMatrixAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, const core::matrix4& value)
{
    // As with the string array, the const reference must be named explicitly for deduction to
    // match the setter.
    setOrAdd<const core::matrix4&>(attributeName, &IAttribute::setMatrix, &CAttributes::addMatrix, value);
}

core::matrix4 CAttributes::getAttributeAsMatrix(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getMatrix, core::matrix4());
}

core::matrix4 CAttributes::getAttributeAsMatrix(s32 index)
{
    return valueOf(index, &IAttribute::getMatrix, core::matrix4());
}

void CAttributes::setAttribute(s32 index, const core::matrix4& value)
{
    setExisting<const core::matrix4&>(index, &IAttribute::setMatrix, value);
}

// Quaternion.

void CAttributes::addQuaternion(const c8* attributeName, core::quaternion value, bool flag)
{
    append(new (MemHint(0)) CQuaternionAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, core::quaternion value)
{
    setOrAdd<core::quaternion>(attributeName, &IAttribute::setQuaternion, &CAttributes::addQuaternion, value);
}

core::quaternion CAttributes::getAttributeAsQuaternion(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getQuaternion, core::quaternion(0.f, 1.f, 0.f, 0.f));
}

core::quaternion CAttributes::getAttributeAsQuaternion(s32 index)
{
    return valueOf(index, &IAttribute::getQuaternion, core::quaternion(0.f, 1.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::quaternion value)
{
    setExisting<core::quaternion>(index, &IAttribute::setQuaternion, value);
}

// Box.

void CAttributes::addBox3d(const c8* attributeName, core::aabbox3df value, bool flag)
{
    append(new (MemHint(0)) CBBoxAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, core::aabbox3df value)
{
    setOrAdd<core::aabbox3df>(attributeName, &IAttribute::setBBox, &CAttributes::addBox3d, value);
}

core::aabbox3df CAttributes::getAttributeAsBox3d(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getBBox, core::aabbox3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

core::aabbox3df CAttributes::getAttributeAsBox3d(s32 index)
{
    return valueOf(index, &IAttribute::getBBox, core::aabbox3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::aabbox3df value)
{
    setExisting<core::aabbox3df>(index, &IAttribute::setBBox, value);
}

// Plane.

void CAttributes::addPlane3d(const c8* attributeName, core::plane3df value, bool flag)
{
    append(new (MemHint(0)) CPlaneAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, core::plane3df value)
{
    setOrAdd<core::plane3df>(attributeName, &IAttribute::setPlane, &CAttributes::addPlane3d, value);
}

core::plane3df CAttributes::getAttributeAsPlane3d(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getPlane, core::plane3df(core::vector3df(0.f, 1.f, 0.f), -0.f));
}

core::plane3df CAttributes::getAttributeAsPlane3d(s32 index)
{
    return valueOf(index, &IAttribute::getPlane, core::plane3df(core::vector3df(0.f, 1.f, 0.f), -0.f));
}

void CAttributes::setAttribute(s32 index, core::plane3df value)
{
    setExisting<core::plane3df>(index, &IAttribute::setPlane, value);
}
namespace
{
// Shared by both triangle getters as their fallback.
core::triangle3df zeroTriangle()
{
    const core::vector3df zero(0.f, 0.f, 0.f);
    return core::triangle3df(zero, zero, zero);
}
} // namespace

// Triangle.

void CAttributes::addTriangle3d(const c8* attributeName, core::triangle3df value, bool flag)
{
    append(new (MemHint(0)) CTriangleAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, core::triangle3df value)
{
    setOrAdd<core::triangle3df>(attributeName, &IAttribute::setTriangle, &CAttributes::addTriangle3d, value);
}

core::triangle3df CAttributes::getAttributeAsTriangle3d(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getTriangle, zeroTriangle());
}

core::triangle3df CAttributes::getAttributeAsTriangle3d(s32 index)
{
    return valueOf(index, &IAttribute::getTriangle, zeroTriangle());
}

void CAttributes::setAttribute(s32 index, core::triangle3df value)
{
    setExisting<core::triangle3df>(index, &IAttribute::setTriangle, value);
}

// 2D line.

void CAttributes::addLine2d(const c8* attributeName, core::line2df value, bool flag)
{
    append(new (MemHint(0)) CLine2dAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, core::line2df value)
{
    setOrAdd<core::line2df>(attributeName, &IAttribute::setLine2d, &CAttributes::addLine2d, value);
}

core::line2df CAttributes::getAttributeAsLine2d(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getLine2d, core::line2df(0.f, 0.f, 0.f, 0.f));
}

core::line2df CAttributes::getAttributeAsLine2d(s32 index)
{
    return valueOf(index, &IAttribute::getLine2d, core::line2df(0.f, 0.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::line2df value)
{
    setExisting<core::line2df>(index, &IAttribute::setLine2d, value);
}

// 3D line.

void CAttributes::addLine3d(const c8* attributeName, core::line3df value, bool flag)
{
    append(new (MemHint(0)) CLine3dAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, core::line3df value)
{
    setOrAdd<core::line3df>(attributeName, &IAttribute::setLine3d, &CAttributes::addLine3d, value);
}

core::line3df CAttributes::getAttributeAsLine3d(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getLine3d, core::line3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

core::line3df CAttributes::getAttributeAsLine3d(s32 index)
{
    return valueOf(index, &IAttribute::getLine3d, core::line3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

void CAttributes::setAttribute(s32 index, core::line3df value)
{
    setExisting<core::line3df>(index, &IAttribute::setLine3d, value);
}

// Texture.

void CAttributes::addTexture(const c8* attributeName, video::ITexture* value, bool flag)
{
    // The collection's driver, null if none was given, goes to every texture attribute created
    // here.
    append(new (MemHint(0)) CTextureAttribute(attributeName, value, m_driver, flag));
}

void CAttributes::setAttribute(const c8* attributeName, video::ITexture* value)
{
    setOrAdd<video::ITexture*>(attributeName, &IAttribute::setTexture, &CAttributes::addTexture, value);
}

video::ITexture* CAttributes::getAttributeAsTexture(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getTexture, nullptr);
}

video::ITexture* CAttributes::getAttributeAsTexture(s32 index)
{
    return valueOf(index, &IAttribute::getTexture, nullptr);
}

void CAttributes::setAttribute(s32 index, video::ITexture* value)
{
    setExisting<video::ITexture*>(index, &IAttribute::setTexture, value);
}

// User pointer.

void CAttributes::addUserPointer(const c8* attributeName, void* value, bool flag)
{
    append(new (MemHint(0)) CUserPointerAttribute(attributeName, value, flag));
}

void CAttributes::setAttribute(const c8* attributeName, void* value)
{
    // A null pointer is stored like any other value; unlike the string setters, nothing is removed
    // for null.
    setOrAdd<void*>(attributeName, &IAttribute::setUserPointer, &CAttributes::addUserPointer, value);
}

void* CAttributes::getAttributeAsUserPointer(const c8* attributeName)
{
    return valueOf(attributeName, &IAttribute::getUserPointer, nullptr);
}

void* CAttributes::getAttributeAsUserPointer(s32 index)
{
    // A missing attribute reads as null, the same as one holding a null pointer, so only
    // existsAttribute can tell them apart.
    return valueOf(index, &IAttribute::getUserPointer, nullptr);
}

void CAttributes::setAttribute(s32 index, void* value)
{
    setExisting<void*>(index, &IAttribute::setUserPointer, value);
}
} // namespace io
} // namespace irr
