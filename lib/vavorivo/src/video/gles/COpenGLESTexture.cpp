/*
 * Builds OpenGL ES 1 textures on top of the common GL texture, which does all the loading and
 * uploading; this class adds only the mapping back from the stored GL internal format and pixel
 * type to the engine's colour format.
 */
#include "video/gles/COpenGLESTexture.h"

#include "video/gles/CCommonGLDriver.h"
#include "video/gles/GLHeaders.h"

namespace irr
{
namespace video
{

COpenGLESTexture::COpenGLESTexture(IImage* image, const c8* name, CCommonGLDriver* driver)
    : CCommonGLTexture(image, name, driver)
{
}

COpenGLESTexture::COpenGLESTexture(io::IReadFile* file, const c8* name, CCommonGLDriver* driver)
    : CCommonGLTexture(file, name, driver)
{
}

// The flag is not passed on: the base constructor gets only the size, name and driver.
COpenGLESTexture::COpenGLESTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver,
                                   bool /*flag*/)
    : CCommonGLTexture(size, name, driver)
{
}

ECOLOR_FORMAT COpenGLESTexture::getColorFormat() const
{
    if (m_internalFormat == GL_RGB && m_pixelType == GL_UNSIGNED_SHORT_5_6_5)
        return ECF_R5G6B5;
    if (m_internalFormat == GL_RGB && m_pixelType == GL_UNSIGNED_BYTE)
        return ECF_R8G8B8;
    if (m_internalFormat == GL_RGBA && m_pixelType == GL_UNSIGNED_SHORT_5_5_5_1)
        return ECF_A1R5G5B5;
    if (m_internalFormat == GL_RGBA && m_pixelType == GL_UNSIGNED_BYTE)
        return ECF_A8R8G8B8;
    if (m_internalFormat == GL_ALPHA)
        return ECF_A8;
    return static_cast<ECOLOR_FORMAT>(10);
}

} // namespace video
} // namespace irr
