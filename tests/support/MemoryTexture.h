// A texture whose pixels live in plain memory, for tests that lock, fill and read textures without
// a graphics driver.
#pragma once

#include "ITexture.h"

#include <cstddef>
#include <vector>

namespace test_support
{
//! Pixels in a vector; counts locks, unlocks and mip-map regenerations, and can refuse to lock.
class MemoryTexture : public irr::video::ITexture
{
public:
    // A pitch of 0 means tightly packed rows of width times bytes per pixel: a 10-wide
    // ECF_A8R8G8B8 texture gets 40-byte rows. The buffer is pitch times height bytes, all zero.
    MemoryTexture(irr::video::ECOLOR_FORMAT format, irr::s32 width, irr::s32 height, irr::u32 pitch = 0)
        : ITexture("memory"), m_format(format), m_size(width, height),
          m_pitch(pitch ? pitch : static_cast<irr::u32>(width) * bytesPerPixel(format)),
          m_pixels(static_cast<size_t>(m_pitch) * static_cast<size_t>(height), 0)
    {
    }

    // Each call is counted, even one that fails; with lockFails set it returns null, so tests can
    // check how callers handle a refused lock.
    void* lock(bool = false) override
    {
        ++locks;
        return lockFails ? nullptr : m_pixels.data();
    }
    // Unlock only counts the call; whatever was written through lock stays in the buffer.
    void unlock() override { ++unlocks; }
    const irr::core::dimension2d<irr::s32>& getOriginalSize() const override { return m_size; }
    const irr::core::dimension2d<irr::s32>& getSize() const override { return m_size; }
    irr::video::E_DRIVER_TYPE getDriverType() const override { return irr::video::EDT_NULL; }
    irr::video::ECOLOR_FORMAT getColorFormat() const override { return m_format; }
    irr::u32 getPitch() const override { return m_pitch; }
    void regenerateMipMapLevels() override { ++mipMapRegenerations; }

    // Each accessor starts row y at byte y times pitch and then indexes x in units of the pixel's
    // width, so x and y must lie inside the size. The caller picks the 32- or 16-bit accessor that
    // matches the format.
    irr::u32 pixel32(irr::u32 x, irr::u32 y) const
    {
        return reinterpret_cast<const irr::u32*>(m_pixels.data() + y * m_pitch)[x];
    }
    irr::u16 pixel16(irr::u32 x, irr::u32 y) const
    {
        return reinterpret_cast<const irr::u16*>(m_pixels.data() + y * m_pitch)[x];
    }
    void setPixel32(irr::u32 x, irr::u32 y, irr::u32 v)
    {
        reinterpret_cast<irr::u32*>(m_pixels.data() + y * m_pitch)[x] = v;
    }
    void setPixel16(irr::u32 x, irr::u32 y, irr::u16 v)
    {
        reinterpret_cast<irr::u16*>(m_pixels.data() + y * m_pitch)[x] = v;
    }
    const std::vector<irr::u8>& bytes() const { return m_pixels; }

    // Public counters that tests read and reset directly.
    int locks = 0;
    int unlocks = 0;
    int mipMapRegenerations = 0;
    bool lockFails = false;

private:
    // Any format not named here counts as 2 bytes per pixel, as the 16-bit formats such as
    // ECF_A1R5G5B5 need.
    static irr::u32 bytesPerPixel(irr::video::ECOLOR_FORMAT f)
    {
        return f == irr::video::ECF_A8R8G8B8 || f == irr::video::ECF_R8G8B8A8 ? 4
               : f == irr::video::ECF_R8G8B8                                  ? 3
               : f == irr::video::ECF_A8                                      ? 1
                                                                              : 2;
    }

    irr::video::ECOLOR_FORMAT m_format;
    irr::core::dimension2d<irr::s32> m_size;
    irr::u32 m_pitch;
    std::vector<irr::u8> m_pixels;
};
} // namespace test_support
