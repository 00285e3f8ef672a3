// The OpenGL ES 1 driver: the common GL driver plus what belongs to this API level: the driver type
// it reports, the stencil shadows, the texture factories and the built-in material renderers.
#pragma once

#include "video/gles/CCommonGLDriver.h"

namespace irr
{
struct SVavorivoCreationParameters;

namespace video
{

class COpenGLESDriver : public CCommonGLDriver
{
public:
    COpenGLESDriver(const core::dimension2d<s32>& screenSize, io::IFileSystem* io, CIrrDeviceIPhoneOS* device);
    //! Textures go first, while the GL context and the common driver are intact.
    ~COpenGLESDriver() override;

    //! Draws a shadow volume (three positions per triangle) into the stencil buffer only; zfail
    //! chooses the depth-fail method. Nothing without a stencil buffer or positions.
    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail) override;
    //! Fills the stencil-marked area of the screen with a quad of the four corner colours.
    void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(255, 0, 0, 0),
                           SColor rightUpEdge = SColor(255, 0, 0, 0), SColor leftDownEdge = SColor(255, 0, 0, 0),
                           SColor rightDownEdge = SColor(255, 0, 0, 0)) override;
    E_DRIVER_TYPE getDriverType() const override;

    ITexture* createDeviceDependentTexture(IImage* image, const c8* name) override;
    //! The flag is not used; null when the file gives no valid texture.
    ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag) override;
    //! The flags are not used.
    ITexture* createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool flag1,
                                             bool flag2) override;
    void createMaterialRenderers() override;
};

//! A new OpenGL ES 1 driver for the window size and stencil-buffer request (the flag after it is
//! not used), with one reference for the caller; null when the start-up fails.
IVideoDriver* createOpenGLES1Driver(const core::dimension2d<s32>& windowSize, bool stencilBuffer, bool vsync,
                                    io::IFileSystem* io, CIrrDeviceIPhoneOS* device);

//! The same for the device's creation parameters.
IVideoDriver* createOpenGLES1Driver(const SVavorivoCreationParameters& params, io::IFileSystem* io,
                                    CIrrDeviceIPhoneOS* device);

} // namespace video
} // namespace irr
