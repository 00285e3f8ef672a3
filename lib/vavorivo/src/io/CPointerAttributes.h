// The attribute kinds that hold a pointer: a driver texture and an untyped user pointer.
#pragma once

#include "io/IAttribute.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace io
{
//! A texture (one reference held) and the driver that resolves texture names (one reference held).
/** Its text form is the texture's name; setting a text loads the texture by file name through the
    driver, so a name from data only ever names a texture file. */
class CTextureAttribute : public IAttribute
{
public:
    CTextureAttribute(const c8* name, video::ITexture* texture, video::IVideoDriver* driver, bool flag);
    ~CTextureAttribute() override;

    video::ITexture* getTexture() override { return m_texture; }
    bool getBool() override { return m_texture != nullptr; }
    core::stringc getString() override;
    core::stringw getStringW() override { return widenSigned(getString().c_str()); }

    //! Takes a reference on the new texture (null allowed) and drops the old one.
    void setTexture(video::ITexture* texture) override;
    //! Without a driver nothing; a null or empty text clears the texture; otherwise the texture of
    //! that file name, or none when the driver cannot find it.
    void setString(const c8* text) override;
    using IAttribute::setString;

    //! The texture's name into a buffer of targetSize characters (cut and terminated).
    void getString(c8* target, u32 targetSize);

    E_ATTRIBUTE_KIND getType() const override { return EAK_TEXTURE; }
    const wchar_t* getTypeString() const override { return L"texture"; }

private:
    video::ITexture* m_texture;
    video::IVideoDriver* m_driver;
};

//! A pointer that is kept, never dereferenced or owned; its list text form is empty.
class CUserPointerAttribute : public IAttribute
{
public:
    CUserPointerAttribute(const c8* name, void* value, bool flag) : IAttribute(name, flag), m_value(value) {}

    void* getUserPointer() override { return m_value; }
    //! The low 32 bits of the pointer.
    s32 getInt() override;
    bool getBool() override { return m_value != nullptr; }

    void setUserPointer(void* value) override { m_value = value; }
    //! Reads "0x" and hexadecimal digits; other text leaves the pointer.
    void setString(const c8* text) override;
    using IAttribute::setString;

    //! "0x" and the pointer in lower-case hexadecimal into a buffer of targetSize characters.
    void getString(c8* target, u32 targetSize);

    E_ATTRIBUTE_KIND getType() const override { return EAK_USER_POINTER; }
    const wchar_t* getTypeString() const override { return L"userPointer"; }

private:
    void* m_value;
};

//! Copies text into a buffer of targetSize characters, cut to fit and always terminated; writes
//! nothing when targetSize is 0.
template <class T> void copyToBuffer(const T* text, T* target, u32 targetSize)
{
    if (!target || targetSize == 0)
        return;
    u32 i = 0;
    for (; text && text[i] && i + 1 < targetSize; ++i)
        target[i] = text[i];
    target[i] = 0;
}
} // namespace io
} // namespace irr
