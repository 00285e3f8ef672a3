// The texture of the OpenGL ES 1 driver: the common GL texture with this driver's type and the
// colour format read back from its GL formats.
#pragma once

#include "video/gles/CCommonGLTexture.h"

namespace irr
{
namespace video
{

class COpenGLESTexture : public CCommonGLTexture
{
public:
    //! A texture from a software image; check isValid() afterwards.
    COpenGLESTexture(IImage* image, const c8* name, CCommonGLDriver* driver);
    //! A texture from a native texture file opened at its start; check isValid() afterwards.
    COpenGLESTexture(io::IReadFile* file, const c8* name, CCommonGLDriver* driver);
    //! A render target; flag false (the only form) gives it a depth renderbuffer.
    COpenGLESTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver, bool flag = false);

    E_DRIVER_TYPE getDriverType() const override { return EDT_OGLES1_DRIVER; }
    //! The image format of the stored GL formats; 10, outside the image formats, for the others
    //! (compressed, luminance, 4-4-4-4).
    ECOLOR_FORMAT getColorFormat() const override;
};

} // namespace video
} // namespace irr
