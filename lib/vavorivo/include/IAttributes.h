// The engine's named, typed property bag: scene nodes, animators, materials and the scene manager
// write their state into one and read it back, and whole lists move to and from XML.
#pragma once

#include "AABBox3d.h"
#include "CoreArray.h"
#include "CoreString.h"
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
#include "Vector3d.h"

namespace irr
{
namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video

namespace io
{
class IXMLWriter;
template <class char_type, class super_class> class IIrrXMLReader;
//! The wide-character XML reader the lists read from.
typedef IIrrXMLReader<wchar_t, IReferenceCounted> IXMLReader;

//! An ordered list of named attributes, each of one kind (E_ATTRIBUTE_KIND).
/** Names need not be unique: adding never replaces, and every operation by name sees only the
    first attribute of that name. Every value converts to every other representation, so a value
    written as one kind can be read as another. A missing name or an invalid index yields a fixed
    neutral value (or does nothing) and logs nothing.

    Neutral values: 0, 0.0 and false for numbers and bool; the empty text; an empty string array;
    null enumeration text and −1 for enumeration indexes; colour (0, 0, 0, 0); float colour
    (0, 0, 0, 1); zero vectors, positions, rectangles, triangles, lines and boxes; the identity
    matrix; the quaternion (0, 1, 0, 0); the plane with normal (0, 1, 0) and distance −0.0; null
    texture and user pointer. Binary reads and enumeration literal reads leave the caller's
    storage untouched.

    The trailing flag of the add operations is stored in the attribute; nothing reads it. */
class IAttributes : public virtual IReferenceCounted
{
public:
    virtual ~IAttributes() {}

    //! Number of attributes.
    virtual u32 getAttributeCount() const = 0;

    //! Name of the attribute at index (owned by the attribute), or null for an invalid index.
    virtual const c8* getAttributeName(s32 index) = 0;

    //! Kind of the named attribute, EAK_UNKNOWN when missing.
    virtual E_ATTRIBUTE_KIND getAttributeType(const c8* attributeName) = 0;

    //! Kind of the attribute at index, EAK_UNKNOWN for an invalid index.
    virtual E_ATTRIBUTE_KIND getAttributeType(s32 index) = 0;

    //! Type name of the named attribute's kind ("int", "vector3d", ...), "unknown" when missing.
    virtual const wchar_t* getAttributeTypeString(const c8* attributeName) = 0;

    //! Type name by index, "unknown" for an invalid index.
    virtual const wchar_t* getAttributeTypeString(s32 index) = 0;

    //! True when an attribute has this name (case-sensitive; a null name matches nothing).
    virtual bool existsAttribute(const c8* attributeName) = 0;

    //! Index of the first attribute with this name, or −1.
    virtual s32 findAttribute(const c8* attributeName) = 0;

    //! Removes every attribute and frees the storage.
    virtual void clear() = 0;

    //! Replaces the content with the attributes read from the reader, up to the closing tag of
    //! elementName ("attributes" when null). With readCurrentElementOnly the reader must stand on
    //! that element. False for a null reader or when the reader stands elsewhere.
    virtual bool read(IXMLReader* reader, bool readCurrentElementOnly = false,
                      const wchar_t* elementName = nullptr) = 0;

    //! Writes the list as one element (elementName, "attributes" when null) with one empty child
    //! element per attribute, named by the kind's type name. False for a null writer.
    virtual bool write(IXMLWriter* writer, bool writeXMLHeader = false, const wchar_t* elementName = nullptr) = 0;

    // Integer.
    virtual void addInt(const c8* attributeName, s32 value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, s32 value) = 0;
    virtual s32 getAttributeAsInt(const c8* attributeName) = 0;
    virtual s32 getAttributeAsInt(s32 index) = 0;
    virtual void setAttribute(s32 index, s32 value) = 0;

    // Float.
    virtual void addFloat(const c8* attributeName, f32 value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, f32 value) = 0;
    virtual f32 getAttributeAsFloat(const c8* attributeName) = 0;
    virtual f32 getAttributeAsFloat(s32 index) = 0;
    virtual void setAttribute(s32 index, f32 value) = 0;

    // Narrow string. Setting a null text by name removes the attribute.
    virtual void addString(const c8* attributeName, const c8* value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, const c8* value) = 0;
    virtual core::stringc getAttributeAsString(const c8* attributeName) = 0;
    //! Copies the text into target, cut to targetSize − 1 characters and always terminated (nothing
    //! is written when targetSize is 0); a missing attribute gives the empty text.
    virtual void getAttributeAsString(const c8* attributeName, c8* target, u32 targetSize) = 0;
    virtual core::stringc getAttributeAsString(s32 index) = 0;
    virtual void setAttribute(s32 index, const c8* value) = 0;

    // Wide string. Setting a null text by name removes the attribute.
    virtual void addString(const c8* attributeName, const wchar_t* value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, const wchar_t* value) = 0;
    virtual core::stringw getAttributeAsStringW(const c8* attributeName) = 0;
    //! As getAttributeAsString into a buffer; targetSize counts wide characters.
    virtual void getAttributeAsStringW(const c8* attributeName, wchar_t* target, u32 targetSize) = 0;
    virtual core::stringw getAttributeAsStringW(s32 index) = 0;
    virtual void setAttribute(s32 index, const wchar_t* value) = 0;

    // Binary data, kept as hexadecimal text. Reads write at most maxSizeInBytes bytes.
    virtual void addBinary(const c8* attributeName, void* data, s32 dataSizeInBytes, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, void* data, s32 dataSizeInBytes) = 0;
    virtual void getAttributeAsBinaryData(const c8* attributeName, void* outData, s32 maxSizeInBytes) = 0;
    virtual void getAttributeAsBinaryData(s32 index, void* outData, s32 maxSizeInBytes) = 0;
    virtual void setAttribute(s32 index, void* data, s32 dataSizeInBytes) = 0;

    // Array of wide strings.
    virtual void addArray(const c8* attributeName, const core::array<core::stringw>& value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, const core::array<core::stringw>& value) = 0;
    virtual core::array<core::stringw> getAttributeAsArray(const c8* attributeName) = 0;
    virtual core::array<core::stringw> getAttributeAsArray(s32 index) = 0;
    virtual void setAttribute(s32 index, const core::array<core::stringw>& value) = 0;

    // Bool.
    virtual void addBool(const c8* attributeName, bool value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, bool value) = 0;
    virtual bool getAttributeAsBool(const c8* attributeName) = 0;
    virtual bool getAttributeAsBool(s32 index) = 0;
    virtual void setAttribute(s32 index, bool value) = 0;

    // Enumeration: a literal text and a null-terminated list of literals.
    virtual void addEnum(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals,
                         bool flag = false) = 0;
    //! The value becomes the literal at that position, or the empty text outside the list.
    virtual void addEnum(const c8* attributeName, s32 enumValue, const c8* const* enumerationLiterals,
                         bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals) = 0;
    //! The current literal text (valid while the attribute lives unchanged), null for other kinds.
    virtual const c8* getAttributeAsEnumeration(const c8* attributeName) = 0;
    //! Position of the current literal in the given list (exact comparison), −1 when not found.
    virtual s32 getAttributeAsEnumeration(const c8* attributeName, const c8* const* enumerationLiteralsToUse) = 0;
    virtual s32 getAttributeAsEnumeration(s32 index, const c8* const* enumerationLiteralsToUse) = 0;
    virtual const c8* getAttributeAsEnumeration(s32 index) = 0;
    //! Replaces outLiterals with the attribute's stored literals when it is an enumeration.
    virtual void getAttributeEnumerationLiteralsOfEnumeration(const c8* attributeName,
                                                              core::array<core::stringc>& outLiterals) = 0;
    virtual void getAttributeEnumerationLiteralsOfEnumeration(s32 index, core::array<core::stringc>& outLiterals) = 0;
    virtual void setAttribute(s32 index, const c8* enumValue, const c8* const* enumerationLiterals) = 0;

    // Colour.
    virtual void addColor(const c8* attributeName, video::SColor value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, video::SColor color) = 0;
    virtual video::SColor getAttributeAsColor(const c8* attributeName) = 0;
    virtual video::SColor getAttributeAsColor(s32 index) = 0;
    virtual void setAttribute(s32 index, video::SColor color) = 0;

    // Float colour.
    virtual void addColorf(const c8* attributeName, video::SColorf value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, video::SColorf color) = 0;
    virtual video::SColorf getAttributeAsColorf(const c8* attributeName) = 0;
    virtual video::SColorf getAttributeAsColorf(s32 index) = 0;
    virtual void setAttribute(s32 index, video::SColorf color) = 0;

    // Vector.
    virtual void addVector3d(const c8* attributeName, core::vector3df value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, core::vector3df v) = 0;
    virtual core::vector3df getAttributeAsVector3d(const c8* attributeName) = 0;
    virtual core::vector3df getAttributeAsVector3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::vector3df v) = 0;

    // Position.
    virtual void addPosition2d(const c8* attributeName, core::position2di value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, core::position2di v) = 0;
    virtual core::position2di getAttributeAsPosition2d(const c8* attributeName) = 0;
    virtual core::position2di getAttributeAsPosition2d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::position2di v) = 0;

    // Rectangle.
    virtual void addRect(const c8* attributeName, core::rect<s32> value, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, core::rect<s32> v) = 0;
    virtual core::rect<s32> getAttributeAsRect(const c8* attributeName) = 0;
    virtual core::rect<s32> getAttributeAsRect(s32 index) = 0;
    virtual void setAttribute(s32 index, core::rect<s32> v) = 0;

    // Matrix.
    virtual void addMatrix(const c8* attributeName, const core::matrix4& v, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, const core::matrix4& v) = 0;
    virtual core::matrix4 getAttributeAsMatrix(const c8* attributeName) = 0;
    virtual core::matrix4 getAttributeAsMatrix(s32 index) = 0;
    virtual void setAttribute(s32 index, const core::matrix4& v) = 0;

    // Quaternion.
    virtual void addQuaternion(const c8* attributeName, core::quaternion v, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, core::quaternion v) = 0;
    virtual core::quaternion getAttributeAsQuaternion(const c8* attributeName) = 0;
    virtual core::quaternion getAttributeAsQuaternion(s32 index) = 0;
    virtual void setAttribute(s32 index, core::quaternion v) = 0;

    // Box.
    virtual void addBox3d(const c8* attributeName, core::aabbox3df v, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, core::aabbox3df v) = 0;
    virtual core::aabbox3df getAttributeAsBox3d(const c8* attributeName) = 0;
    virtual core::aabbox3df getAttributeAsBox3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::aabbox3df v) = 0;

    // Plane.
    virtual void addPlane3d(const c8* attributeName, core::plane3df v, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, core::plane3df v) = 0;
    virtual core::plane3df getAttributeAsPlane3d(const c8* attributeName) = 0;
    virtual core::plane3df getAttributeAsPlane3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::plane3df v) = 0;

    // Triangle.
    virtual void addTriangle3d(const c8* attributeName, core::triangle3df v, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, core::triangle3df v) = 0;
    virtual core::triangle3df getAttributeAsTriangle3d(const c8* attributeName) = 0;
    virtual core::triangle3df getAttributeAsTriangle3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::triangle3df v) = 0;

    // 2D line.
    virtual void addLine2d(const c8* attributeName, core::line2df v, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, core::line2df v) = 0;
    virtual core::line2df getAttributeAsLine2d(const c8* attributeName) = 0;
    virtual core::line2df getAttributeAsLine2d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::line2df v) = 0;

    // 3D line.
    virtual void addLine3d(const c8* attributeName, core::line3df v, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, core::line3df v) = 0;
    virtual core::line3df getAttributeAsLine3d(const c8* attributeName) = 0;
    virtual core::line3df getAttributeAsLine3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::line3df v) = 0;

    // Texture: the attribute holds a reference; the getters take none.
    virtual void addTexture(const c8* attributeName, video::ITexture* texture, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, video::ITexture* texture) = 0;
    virtual video::ITexture* getAttributeAsTexture(const c8* attributeName) = 0;
    virtual video::ITexture* getAttributeAsTexture(s32 index) = 0;
    virtual void setAttribute(s32 index, video::ITexture* texture) = 0;

    // User pointer: kept, never dereferenced or owned.
    virtual void addUserPointer(const c8* attributeName, void* userPointer, bool flag = false) = 0;
    virtual void setAttribute(const c8* attributeName, void* userPointer) = 0;
    virtual void* getAttributeAsUserPointer(const c8* attributeName) = 0;
    virtual void* getAttributeAsUserPointer(s32 index) = 0;
    virtual void setAttribute(s32 index, void* userPointer) = 0;
};
} // namespace io
} // namespace irr
