// The attribute list: an ordered array of attribute objects, looked up by name with a linear scan.
#pragma once

#include "IAttributes.h"

namespace irr
{
namespace io
{
class IAttribute;

class CAttributes : public IAttributes
{
public:
    //! The driver (may be null) is held with one reference and handed to every texture attribute
    //! the list creates, which resolves texture names through it.
    explicit CAttributes(video::IVideoDriver* driver = nullptr);
    ~CAttributes() override;

    u32 getAttributeCount() const override;
    const c8* getAttributeName(s32 index) override;
    E_ATTRIBUTE_KIND getAttributeType(const c8* attributeName) override;
    E_ATTRIBUTE_KIND getAttributeType(s32 index) override;
    const wchar_t* getAttributeTypeString(const c8* attributeName) override;
    const wchar_t* getAttributeTypeString(s32 index) override;
    bool existsAttribute(const c8* attributeName) override;
    s32 findAttribute(const c8* attributeName) override;
    void clear() override;
    bool read(IXMLReader* reader, bool readCurrentElementOnly = false, const wchar_t* elementName = nullptr) override;
    bool write(IXMLWriter* writer, bool writeXMLHeader = false, const wchar_t* elementName = nullptr) override;

    // Integer.
    void addInt(const c8* attributeName, s32 value, bool flag = false) override;
    void setAttribute(const c8* attributeName, s32 value) override;
    s32 getAttributeAsInt(const c8* attributeName) override;
    s32 getAttributeAsInt(s32 index) override;
    void setAttribute(s32 index, s32 value) override;

    // Float.
    void addFloat(const c8* attributeName, f32 value, bool flag = false) override;
    void setAttribute(const c8* attributeName, f32 value) override;
    f32 getAttributeAsFloat(const c8* attributeName) override;
    f32 getAttributeAsFloat(s32 index) override;
    void setAttribute(s32 index, f32 value) override;

    // Narrow string. Setting a null text by name removes the attribute.
    void addString(const c8* attributeName, const c8* value, bool flag = false) override;
    void setAttribute(const c8* attributeName, const c8* value) override;
    core::stringc getAttributeAsString(const c8* attributeName) override;
    void getAttributeAsString(const c8* attributeName, c8* target, u32 targetSize) override;
    core::stringc getAttributeAsString(s32 index) override;
    void setAttribute(s32 index, const c8* value) override;

    // Wide string. Setting a null text by name removes the attribute.
    void addString(const c8* attributeName, const wchar_t* value, bool flag = false) override;
    void setAttribute(const c8* attributeName, const wchar_t* value) override;
    core::stringw getAttributeAsStringW(const c8* attributeName) override;
    void getAttributeAsStringW(const c8* attributeName, wchar_t* target, u32 targetSize) override;
    core::stringw getAttributeAsStringW(s32 index) override;
    void setAttribute(s32 index, const wchar_t* value) override;

    // Binary data, kept as hexadecimal text. Reads write at most maxSizeInBytes bytes.
    void addBinary(const c8* attributeName, void* data, s32 dataSizeInBytes, bool flag = false) override;
    void setAttribute(const c8* attributeName, void* data, s32 dataSizeInBytes) override;
    void getAttributeAsBinaryData(const c8* attributeName, void* outData, s32 maxSizeInBytes) override;
    void getAttributeAsBinaryData(s32 index, void* outData, s32 maxSizeInBytes) override;
    void setAttribute(s32 index, void* data, s32 dataSizeInBytes) override;

    // Array of wide strings.
    void addArray(const c8* attributeName, const core::array<core::stringw>& value, bool flag = false) override;
    void setAttribute(const c8* attributeName, const core::array<core::stringw>& value) override;
    core::array<core::stringw> getAttributeAsArray(const c8* attributeName) override;
    core::array<core::stringw> getAttributeAsArray(s32 index) override;
    void setAttribute(s32 index, const core::array<core::stringw>& value) override;

    // Bool.
    void addBool(const c8* attributeName, bool value, bool flag = false) override;
    void setAttribute(const c8* attributeName, bool value) override;
    bool getAttributeAsBool(const c8* attributeName) override;
    bool getAttributeAsBool(s32 index) override;
    void setAttribute(s32 index, bool value) override;

    // Enumeration: a literal text and a null-terminated list of literals.
    void addEnum(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals,
                 bool flag = false) override;
    void addEnum(const c8* attributeName, s32 enumValue, const c8* const* enumerationLiterals,
                 bool flag = false) override;
    void setAttribute(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals) override;
    const c8* getAttributeAsEnumeration(const c8* attributeName) override;
    s32 getAttributeAsEnumeration(const c8* attributeName, const c8* const* enumerationLiteralsToUse) override;
    s32 getAttributeAsEnumeration(s32 index, const c8* const* enumerationLiteralsToUse) override;
    const c8* getAttributeAsEnumeration(s32 index) override;
    void getAttributeEnumerationLiteralsOfEnumeration(const c8* attributeName,
                                                      core::array<core::stringc>& outLiterals) override;
    void getAttributeEnumerationLiteralsOfEnumeration(s32 index, core::array<core::stringc>& outLiterals) override;
    void setAttribute(s32 index, const c8* enumValue, const c8* const* enumerationLiterals) override;

    // Colour.
    void addColor(const c8* attributeName, video::SColor value, bool flag = false) override;
    void setAttribute(const c8* attributeName, video::SColor color) override;
    video::SColor getAttributeAsColor(const c8* attributeName) override;
    video::SColor getAttributeAsColor(s32 index) override;
    void setAttribute(s32 index, video::SColor color) override;

    // Float colour.
    void addColorf(const c8* attributeName, video::SColorf value, bool flag = false) override;
    void setAttribute(const c8* attributeName, video::SColorf color) override;
    video::SColorf getAttributeAsColorf(const c8* attributeName) override;
    video::SColorf getAttributeAsColorf(s32 index) override;
    void setAttribute(s32 index, video::SColorf color) override;

    // Vector.
    void addVector3d(const c8* attributeName, core::vector3df value, bool flag = false) override;
    void setAttribute(const c8* attributeName, core::vector3df v) override;
    core::vector3df getAttributeAsVector3d(const c8* attributeName) override;
    core::vector3df getAttributeAsVector3d(s32 index) override;
    void setAttribute(s32 index, core::vector3df v) override;

    // Position.
    void addPosition2d(const c8* attributeName, core::position2di value, bool flag = false) override;
    void setAttribute(const c8* attributeName, core::position2di v) override;
    core::position2di getAttributeAsPosition2d(const c8* attributeName) override;
    core::position2di getAttributeAsPosition2d(s32 index) override;
    void setAttribute(s32 index, core::position2di v) override;

    // Rectangle.
    void addRect(const c8* attributeName, core::rect<s32> value, bool flag = false) override;
    void setAttribute(const c8* attributeName, core::rect<s32> v) override;
    core::rect<s32> getAttributeAsRect(const c8* attributeName) override;
    core::rect<s32> getAttributeAsRect(s32 index) override;
    void setAttribute(s32 index, core::rect<s32> v) override;

    // Matrix.
    void addMatrix(const c8* attributeName, const core::matrix4& v, bool flag = false) override;
    void setAttribute(const c8* attributeName, const core::matrix4& v) override;
    core::matrix4 getAttributeAsMatrix(const c8* attributeName) override;
    core::matrix4 getAttributeAsMatrix(s32 index) override;
    void setAttribute(s32 index, const core::matrix4& v) override;

    // Quaternion.
    void addQuaternion(const c8* attributeName, core::quaternion v, bool flag = false) override;
    void setAttribute(const c8* attributeName, core::quaternion v) override;
    core::quaternion getAttributeAsQuaternion(const c8* attributeName) override;
    core::quaternion getAttributeAsQuaternion(s32 index) override;
    void setAttribute(s32 index, core::quaternion v) override;

    // Box.
    void addBox3d(const c8* attributeName, core::aabbox3df v, bool flag = false) override;
    void setAttribute(const c8* attributeName, core::aabbox3df v) override;
    core::aabbox3df getAttributeAsBox3d(const c8* attributeName) override;
    core::aabbox3df getAttributeAsBox3d(s32 index) override;
    void setAttribute(s32 index, core::aabbox3df v) override;

    // Plane.
    void addPlane3d(const c8* attributeName, core::plane3df v, bool flag = false) override;
    void setAttribute(const c8* attributeName, core::plane3df v) override;
    core::plane3df getAttributeAsPlane3d(const c8* attributeName) override;
    core::plane3df getAttributeAsPlane3d(s32 index) override;
    void setAttribute(s32 index, core::plane3df v) override;

    // Triangle.
    void addTriangle3d(const c8* attributeName, core::triangle3df v, bool flag = false) override;
    void setAttribute(const c8* attributeName, core::triangle3df v) override;
    core::triangle3df getAttributeAsTriangle3d(const c8* attributeName) override;
    core::triangle3df getAttributeAsTriangle3d(s32 index) override;
    void setAttribute(s32 index, core::triangle3df v) override;

    // 2D line.
    void addLine2d(const c8* attributeName, core::line2df v, bool flag = false) override;
    void setAttribute(const c8* attributeName, core::line2df v) override;
    core::line2df getAttributeAsLine2d(const c8* attributeName) override;
    core::line2df getAttributeAsLine2d(s32 index) override;
    void setAttribute(s32 index, core::line2df v) override;

    // 3D line.
    void addLine3d(const c8* attributeName, core::line3df v, bool flag = false) override;
    void setAttribute(const c8* attributeName, core::line3df v) override;
    core::line3df getAttributeAsLine3d(const c8* attributeName) override;
    core::line3df getAttributeAsLine3d(s32 index) override;
    void setAttribute(s32 index, core::line3df v) override;

    // Texture: the attribute holds a reference; the getters take none.
    void addTexture(const c8* attributeName, video::ITexture* texture, bool flag = false) override;
    void setAttribute(const c8* attributeName, video::ITexture* texture) override;
    video::ITexture* getAttributeAsTexture(const c8* attributeName) override;
    video::ITexture* getAttributeAsTexture(s32 index) override;
    void setAttribute(s32 index, video::ITexture* texture) override;

    // User pointer: kept, never dereferenced or owned.
    void addUserPointer(const c8* attributeName, void* userPointer, bool flag = false) override;
    void setAttribute(const c8* attributeName, void* userPointer) override;
    void* getAttributeAsUserPointer(const c8* attributeName) override;
    void* getAttributeAsUserPointer(s32 index) override;
    void setAttribute(s32 index, void* userPointer) override;

    //! At most this many strings, and this many bytes of them, are read from one list in a file;
    //! the string arrays beyond are cut (one logged line), so that a small file cannot claim
    //! gigabytes.
    static constexpr u32 MAX_READ_STRINGS = 1u << 20;
    static constexpr u32 MAX_READ_STRING_BYTES = 16u << 20;

private:
    struct SStringBudget;

    //! Index of the first attribute with that name (exact, case-sensitive; null matches nothing), or −1.
    s32 indexOf(const c8* attributeName) const;
    //! The first attribute with that name (exact, case-sensitive; null matches nothing), or null.
    IAttribute* getAttributeP(const c8* attributeName) const;
    //! The attribute at index, or null for an invalid index.
    IAttribute* getAttributeP(s32 index) const;
    // Keeps a fallback's type out of template argument deduction.
    template <class T> struct Fallback
    {
        typedef T type;
    };
    //! The attribute's value through the getter, or the fallback when the name or index finds none.
    template <class R, class Key>
    R valueOf(Key key, R (IAttribute::*getter)(), const typename Fallback<R>::type& fallback) const;
    //! Hands the value to the setter of the attribute at index; an invalid index does nothing.
    template <class V> void setExisting(s32 index, void (IAttribute::*setter)(V), V value);
    //! Hands the value to the named attribute's setter, or appends one with the add operation.
    template <class V>
    void setOrAdd(const c8* attributeName, void (IAttribute::*setter)(V),
                  void (CAttributes::*adder)(const c8*, V, bool), V value);
    //! Appends a new attribute (ignores a failed allocation).
    void append(IAttribute* attribute);
    //! Sets a string by name: a null text removes the attribute, a missing one is added.
    template <class T> void setStringAttribute(const c8* attributeName, const T* value);
    //! Drops the attribute at index and moves the later ones down.
    void removeAt(u32 index);
    //! Reads the reader's current element as one attribute and appends it; unknown elements add
    //! nothing. String arrays draw their entries from the list's budget.
    void readAttributeFromXML(IXMLReader* reader, SStringBudget& budget);

    core::array<IAttribute*> m_attributes;
    video::IVideoDriver* m_driver;
};
} // namespace io
} // namespace irr
