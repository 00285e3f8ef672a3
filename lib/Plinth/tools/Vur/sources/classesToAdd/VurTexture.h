// A catalogue picture as an OpenGL ES texture: PNG or JPEG bytes drawn into a square power-of-two
// texture, painted as a perspective quad with an optional reflection, keeping the four projected
// corners of its last drawing for touch hit tests.
#pragma once

#include <GLES/gl.h>

namespace irr
{
namespace video
{
class IImage;
}
} // namespace irr

class VurTexture
{
public:
    //! Upload formats.
    enum
    {
        FORMAT_RGBA8888 = 0,
        FORMAT_RGB888 = 2,
        FORMAT_RGBA5551 = 3,
    };

    //! Makes the texture from PNG or JPEG bytes. Bytes that do not decode, pictures over 2,048
    //! on a side and unknown formats give no texture (name 0, size 0).
    VurTexture(char* data, int length, bool shapeFlag, int format);
    ~VurTexture();
    VurTexture(const VurTexture&) = delete;
    VurTexture& operator=(const VurTexture&) = delete;

    //! Draws the picture at (x, y, z) scaled and turned by angle degrees about the y axis, its
    //! colour shade and alpha; with reflection, its mirror image below; stretch (0 ... 1) widens
    //! and flattens it. Keeps the touch corners of this drawing.
    void paint(float x, float y, float z, float scale, float angle, float alpha, float shade, bool reflection,
               float stretch);
    void paint(float x, float y, float z, float scale, float angle, float alpha, float shade, bool reflection);

    //! Projects the touch box under the current GL matrices and viewport into screen corners.
    void calcCollisionBox();

    //! Object point to window coordinates with the model-view and projection matrices (column
    //! major) and the viewport; false when the homogeneous w is 0.
    static bool gluProject(float objx, float objy, float objz, const float modelview[16], const float projection[16],
                           const GLint viewport[4], float* winx, float* winy, float* winz);

    //! True when the screen point lies inside the corners of the last drawing; false when there is
    //! no texture or the catalogue is closing.
    bool pointInRect(float x, float y) const;

    //! Set by the catalogue root while it is closing: touches then hit no texture.
    static void SetCatalogueClosing(bool closing) { s_catalogueClosing = closing; }

    bool exists() const { return m_textureName != 0; }
    GLuint textureName() const { return m_textureName; }
    //! The texture's side in texels (0 without a texture).
    int side() const { return m_side; }
    int sizeInBytes() const { return m_size; }
    //! Corner i (0 ... 3) of the last drawing in screen coordinates.
    float cornerX(int i) const { return m_corners[i][0]; }
    float cornerY(int i) const { return m_corners[i][1]; }

    //! Bytes of all live textures.
    static int totalUsedMemory;

    //! The picture's natural size in points.
    float width = 0.0f;
    float height = 0.0f;

private:
    //! Fills the pixel buffer with the picture scaled over the square, premultiplied.
    void drawScaled();
    void upload(int format);

    bool m_shapeFlag;
    irr::video::IImage* m_image = nullptr;
    GLuint m_textureName = 0;
    unsigned char* m_pixels = nullptr;
    float m_corners[4][2] = {};
    int m_size = 0;
    int m_side = 0;

    static bool s_catalogueClosing;
};
