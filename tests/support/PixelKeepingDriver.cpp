/*
 * A null driver whose textures wrap a private copy of the source image, so tests can lock a
 * texture and read its pixels. It records every setOption call before passing it on, and installs
 * null material renderers for the built-in material types.
 */
#include "support/PixelKeepingDriver.h"

#include "IImage.h"
#include "ITexture.h"
#include "MemHint.h"

namespace test_support
{
using namespace irr;

namespace
{
// Owns its image and drops it on destruction. lock and unlock go straight to the image, and the
// size is fixed at construction, with the original and current sizes equal.
class ImageTexture : public video::ITexture
{
public:
    ImageTexture(video::IImage* image, const c8* name) : ITexture(name), m_image(image), m_size(image->getDimension())
    {
    }
    ~ImageTexture() override { m_image->drop(); }

    void* lock(bool /*readOnly*/) override { return m_image->lock(); }
    void unlock() override { m_image->unlock(); }
    const core::dimension2d<s32>& getOriginalSize() const override { return m_size; }
    const core::dimension2d<s32>& getSize() const override { return m_size; }
    video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_NULL; }
    video::ECOLOR_FORMAT getColorFormat() const override { return m_image->getColorFormat(); }
    u32 getPitch() const override { return m_image->getPitch(); }
    void regenerateMipMapLevels() override {}

private:
    video::IImage* m_image;
    core::dimension2d<s32> m_size;
};
} // namespace

PixelKeepingDriver::PixelKeepingDriver(io::IFileSystem* fileSystem, const core::dimension2d<s32>& screenSize)
    : CNullDriver(fileSystem, screenSize)
{
    // One renderer is added for each built-in material type, so every built-in material index has
    // a renderer.
    for (u32 i = 0; i < video::EMT_BUILT_IN_COUNT; ++i)
        addAndDropMaterialRenderer(new (MemHint(0)) video::CNullMaterialRenderer());
}

video::ITexture* PixelKeepingDriver::createDeviceDependentTexture(video::IImage* image, const c8* name)
{
    if (!image)
        return nullptr;
    // A copy is made so that the texture does not depend on the caller's image. If createImage
    // fails, no texture is made.
    video::IImage* copy = createImage(image->getColorFormat(), image);
    return copy ? new (MemHint(0)) ImageTexture(copy, name) : nullptr;
}

void PixelKeepingDriver::setOption(u32 mask, bool value)
{
    // The call is recorded before the base driver applies it.
    optionCalls.push_back({mask, value});
    CNullDriver::setOption(mask, value);
}
} // namespace test_support
