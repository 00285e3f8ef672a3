/*
 * Two attribute kinds that hold a pointer. The texture attribute holds a reference on its driver
 * and on its current texture, and releases both in the destructor; setTexture is the only path
 * that replaces the texture. The user pointer attribute converts its pointer to and from "0x" hex
 * text, and copyToBuffer cuts text to fit caller buffers.
 */
#include "io/CPointerAttributes.h"

#include "ITexture.h"
#include "IVideoDriver.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace irr
{
namespace io
{
CTextureAttribute::CTextureAttribute(const c8* name, video::ITexture* texture, video::IVideoDriver* driver, bool flag)
    : IAttribute(name, flag), m_texture(nullptr), m_driver(driver)
{
    if (m_driver)
        m_driver->grab();
    // m_texture starts null, so this only takes a reference on the given texture.
    setTexture(texture);
}

CTextureAttribute::~CTextureAttribute()
{
    if (m_texture)
        m_texture->drop();
    if (m_driver)
        m_driver->drop();
}

core::stringc CTextureAttribute::getString()
{
    // An empty text when no texture is held.
    return m_texture ? m_texture->getName() : core::stringc();
}

void CTextureAttribute::setTexture(video::ITexture* texture)
{
    // Grab first: the new texture may be the one held.
    if (texture)
        texture->grab();
    if (m_texture)
        m_texture->drop();
    m_texture = texture;
}

void CTextureAttribute::setString(const c8* text)
{
    if (!m_driver)
        return;
    if (!text || !text[0])
        setTexture(nullptr);
    else
        setTexture(m_driver->getTexture(text));
}

void CTextureAttribute::getString(c8* target, u32 targetSize)
{
    copyToBuffer(getString().c_str(), target, targetSize);
}

s32 CUserPointerAttribute::getInt()
{
    // Casting through u32 keeps the low 32 bits. Example: 0x100000010 gives 16.
    return static_cast<s32>(static_cast<u32>(reinterpret_cast<uintptr_t>(m_value)));
}

void CUserPointerAttribute::setString(const c8* text)
{
    // Requires a lower-case "0x" and at least one hex digit, so "0X10" or "10" leaves the pointer.
    if (!text || text[0] != '0' || text[1] != 'x' || !std::isxdigit(static_cast<unsigned char>(text[2])))
        return;
    // strtoull saturates instead of overflowing.
    const unsigned long long value = std::strtoull(text + 2, nullptr, 16);
    m_value = reinterpret_cast<void*>(static_cast<uintptr_t>(value));
}

void CUserPointerAttribute::getString(c8* target, u32 targetSize)
{
    // "0x", 16 hex digits and a terminator fit in 19 characters.
    c8 buffer[32];
    std::snprintf(buffer, sizeof(buffer), "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(m_value)));
    // A short target cuts the text but stays terminated.
    copyToBuffer(buffer, target, targetSize);
}
} // namespace io
} // namespace irr
