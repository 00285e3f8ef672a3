// A texture without pixels for tests that only need a texture object: its name, its reference count.
#pragma once

#include "ITexture.h"

namespace test_support
{
class StubTexture : public irr::video::ITexture
{
public:
    explicit StubTexture(const char* name = "stub") : ITexture(name) {}
    void* lock(bool) override { return nullptr; }
    void unlock() override {}
    const irr::core::dimension2d<irr::s32>& getOriginalSize() const override { return m_size; }
    const irr::core::dimension2d<irr::s32>& getSize() const override { return m_size; }
    irr::video::E_DRIVER_TYPE getDriverType() const override { return irr::video::EDT_NULL; }
    irr::video::ECOLOR_FORMAT getColorFormat() const override { return irr::video::ECF_A8R8G8B8; }
    irr::u32 getPitch() const override { return 0; }
    void regenerateMipMapLevels() override {}

private:
    irr::core::dimension2d<irr::s32> m_size{4, 4};
};
} // namespace test_support
