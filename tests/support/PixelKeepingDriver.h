// The null driver with textures that keep their image's pixels, for tests that load textures
// through the driver and look at them (mesh loaders, GUI), plus the driver facts loaders read.
#pragma once

#include "video/CNullDriver.h"

#include <vector>

namespace test_support
{
class PixelKeepingDriver : public irr::video::CNullDriver
{
public:
    struct OptionCall
    {
        irr::u32 mask;
        bool value;
    };

    //! With a null material renderer per built-in material type, as the null driver has.
    explicit PixelKeepingDriver(irr::io::IFileSystem* fileSystem = nullptr,
                                const irr::core::dimension2d<irr::s32>& screenSize = {320, 480});

    //! A texture holding a copy of the image: lock gives its pixels, row by row, in its format.
    irr::video::ITexture* createDeviceDependentTexture(irr::video::IImage* image, const irr::c8* name) override;

    irr::u32 getMaximalPrimitiveCount() const override { return maximalPrimitiveCount; }

    //! Records the call, then changes the options as the null driver does.
    void setOption(irr::u32 mask, bool value) override;

    //! The null driver's limit by default; the OpenGL ES driver's is 65535.
    irr::u32 maximalPrimitiveCount = 0xFFFFFFFFu;
    std::vector<OptionCall> optionCalls;
};
} // namespace test_support
