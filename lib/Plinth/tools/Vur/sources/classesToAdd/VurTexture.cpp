/*
 * Decodes picture bytes, resamples them premultiplied into a square power-of-two buffer and
 * uploads that buffer as a GL texture in one of three formats. It then draws the texture as a quad
 * and records where the touch box lands on screen. The constructor runs the decode, the sizing,
 * drawScaled and upload in that order. The RGBA buffer lives only between drawScaled and upload,
 * while the decoded image is kept until the destructor drops it. Each paint calls calcCollisionBox
 * while its own transform is still on the model-view stack, so pointInRect tests against the last
 * drawing; totalUsedMemory adds each uploaded size and the destructor takes it back.
 */
#include "VurTexture.h"

#include "VurEasing.h"
#include "VurUtils.h"

#include "IImage.h"
#include "PictureCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Sum of m_size over live textures; a texture that never uploaded adds nothing, as its m_size
// stays 0.
int VurTexture::totalUsedMemory = 0;
bool VurTexture::s_catalogueClosing = false;

namespace
{

// Ratios paint applies to width and height at full stretch; m_shapeFlag swaps which ratio goes to
// which axis.
const float kStretchWide = 1.583851f;
const float kStretchFlat = 0.6313726f;
// Turns window y, counted from the bottom, into screen y counted from the top.
const float kScreenHeight = 480.0f;

} // namespace

VurTexture::VurTexture(char* data, int length, bool shapeFlag, int format) : m_shapeFlag(shapeFlag)
{
    // An unknown format returns before decoding, leaving name and size 0, so exists() is false.
    if (format != FORMAT_RGBA8888 && format != FORMAT_RGB888 && format != FORMAT_RGBA5551)
    {
        trace(VUR_TRACE_TEXTURES, "Unknown texture format:%d\n", format);
        return;
    }
    if (!data || length <= 0)
        return;
    // The codec refuses pictures over 2,048 on a side before anything is allocated for them.
    m_image = kivra::picture::Decode(reinterpret_cast<const uint8_t*>(data), size_t(length));
    if (!m_image)
    {
        trace(VUR_TRACE_TEXTURES, "Picture not decoded\n");
        return;
    }
    const int w = int(m_image->getDimension().Width);
    const int h = int(m_image->getDimension().Height);
    width = float(w);
    height = float(h);
    // Smallest power of two from 64 up that holds both sides: a 300 x 100 picture goes 64, 128,
    // 256, 512, giving a 512 square of 1 MiB as RGBA8888.
    m_side = 64;
    while (m_side < w || m_side < h)
        m_side *= 2;
    m_pixels = new unsigned char[size_t(m_side) * m_side * 4];
    drawScaled();
    upload(format);
    delete[] m_pixels;
    m_pixels = nullptr;
    // m_size was set by upload; the traces report kibibytes.
    totalUsedMemory += m_size;
    trace(VUR_TRACE_TEXTURES, "Loaded tex:%d\n", m_size / 1024);
    trace(VUR_TRACE_TEXTURES, "Total tex memory:%d\n", totalUsedMemory / 1024);
}

VurTexture::~VurTexture()
{
    if (m_textureName)
        glDeleteTextures(1, &m_textureName);
    if (m_image)
        m_image->drop();
    delete[] m_pixels;
    if (m_size)
    {
        totalUsedMemory -= m_size;
        trace(VUR_TRACE_TEXTURES, "Released tex:%d\n", m_size / 1024);
        trace(VUR_TRACE_TEXTURES, "Total tex memory:%d\n", totalUsedMemory / 1024);
    }
}

void VurTexture::drawScaled()
{
    const int w = int(m_image->getDimension().Width);
    const int h = int(m_image->getDimension().Height);
    // The picture premultiplied, so that filtering does not bleed the colour of clear pixels.
    std::vector<float> source(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const irr::video::SColor c = m_image->getPixel(irr::u32(x), irr::u32(y));
            // Colour is scaled by alpha in 0 ... 1 while alpha itself stays 0 ... 255, so every
            // channel of source keeps the 0 ... 255 range of the output bytes.
            const float a = float(c.getAlpha()) / 255.0f;
            float* p = &source[(size_t(y) * w + x) * 4];
            p[0] = float(c.getRed()) * a;
            p[1] = float(c.getGreen()) * a;
            p[2] = float(c.getBlue()) * a;
            p[3] = float(c.getAlpha());
        }
    // Bilinear over the whole square, sampling at texel centres, top row first.
    const float sx = float(w) / float(m_side);
    const float sy = float(h) / float(m_side);
    for (int y = 0; y < m_side; ++y)
    {
        const float fy = std::min(std::max((float(y) + 0.5f) * sy - 0.5f, 0.0f), float(h - 1));
        const int y0 = int(fy);
        const int y1 = std::min(y0 + 1, h - 1);
        const float ty = fy - float(y0);
        for (int x = 0; x < m_side; ++x)
        {
            const float fx = std::min(std::max((float(x) + 0.5f) * sx - 0.5f, 0.0f), float(w - 1));
            const int x0 = int(fx);
            const int x1 = std::min(x0 + 1, w - 1);
            const float tx = fx - float(x0);
            const float* a = &source[(size_t(y0) * w + x0) * 4];
            const float* b = &source[(size_t(y0) * w + x1) * 4];
            const float* c = &source[(size_t(y1) * w + x0) * 4];
            const float* d = &source[(size_t(y1) * w + x1) * 4];
            unsigned char* out = &m_pixels[(size_t(y) * m_side + x) * 4];
            for (int k = 0; k < 4; ++k)
            {
                const float top = a[k] + (b[k] - a[k]) * tx;
                const float bottom = c[k] + (d[k] - c[k]) * tx;
                const float v = top + (bottom - top) * ty;
                // Rounded, then clamped to a byte in case float error pushes v slightly outside 0
                // ... 255.
                out[k] = static_cast<unsigned char>(std::min(std::max(std::lround(v), 0L), 255L));
            }
        }
    }
}

void VurTexture::upload(int format)
{
    const size_t texels = size_t(m_side) * m_side;
    glGenTextures(1, &m_textureName);
    glBindTexture(GL_TEXTURE_2D, m_textureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows are tightly packed (3 bytes a texel for RGB888, 2 for 5551), so unpacking uses byte
    // alignment; at the end it goes back to 4, GL's default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == FORMAT_RGBA8888)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_side, m_side, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels);
        m_size = int(texels * 4);
    }
    else if (format == FORMAT_RGB888)
    {
        std::vector<unsigned char> rgb(texels * 3);
        for (size_t i = 0; i < texels; ++i)
            for (int k = 0; k < 3; ++k)
                rgb[i * 3 + k] = m_pixels[i * 4 + k];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, m_side, m_side, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        m_size = int(texels * 3);
    }
    else
    {
        std::vector<uint16_t> packed(texels);
        for (size_t i = 0; i < texels; ++i)
        {
            const unsigned char* p = &m_pixels[i * 4];
            // Keeps the top five bits of each colour and sets the alpha bit for any nonzero alpha:
            // (255, 128, 0, 10) packs as 31 << 11 | 16 << 6 | 0 << 1 | 1.
            packed[i] = uint16_t((p[0] >> 3) << 11 | (p[1] >> 3) << 6 | (p[2] >> 3) << 1 | (p[3] != 0 ? 1 : 0));
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_side, m_side, 0, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, packed.data());
        m_size = int(texels * 2);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void VurTexture::paint(float x, float y, float z, float scale, float angle, float alpha, float shade, bool reflection)
{
    // A stretch of 0 draws the picture at its natural size.
    paint(x, y, z, scale, angle, alpha, shade, reflection, 0.0f);
}

void VurTexture::paint(float x, float y, float z, float scale, float angle, float alpha, float shade, bool reflection,
                       float stretch)
{
    float w = width;
    float h = height;
    if (stretch != 0.0f)
    {
        w = lineal(stretch, 1.0f, width, width * (m_shapeFlag ? kStretchFlat : kStretchWide));
        h = lineal(stretch, 1.0f, height, height * (m_shapeFlag ? kStretchWide : kStretchFlat));
    }
    // Offset that keeps the +height/2 edge fixed while h shrinks: height 200 and h 126 give c =
    // 37, so the quad runs from -26 to 100.
    const float c = (height - h) / 2.0f;

    const GLfloat quad[16] = {-w / 2, c - h / 2, 0, 1, w / 2, c - h / 2, 0, 1,
                              -w / 2, c + h / 2, 0, 1, w / 2, c + h / 2, 0, 1};
    // The texture flipped (v 0 at c + h, v 1 at c + h / 2 - 2), lying past the quad's c + h / 2
    // edge and overlapping it by 2 units; its colours go from transparent black at the far end to
    // opaque half grey at the shared edge.
    const GLfloat mirror[16] = {-w / 2, c + h,         0, 1, w / 2, c + h,         0, 1,
                                -w / 2, c + h / 2 - 2, 0, 1, w / 2, c + h / 2 - 2, 0, 1};
    const GLfloat uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    GLfloat colours[16];
    for (int i = 0; i < 4; ++i)
    {
        colours[i * 4 + 0] = shade;
        colours[i * 4 + 1] = shade;
        colours[i * 4 + 2] = shade;
        colours[i * 4 + 3] = alpha;
    }
    const GLfloat mirrorColours[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1};

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The picture is pushed 510 units back along z; scale and the turn about y apply around the
    // origin of the quad coordinates.
    glTranslatef(x, y, z - 510.0f);
    glScalef(scale, scale, scale);
    glRotatef(angle, 0.0f, 1.0f, 0.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_textureName);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glVertexPointer(4, GL_FLOAT, 0, quad);
    glColorPointer(4, GL_FLOAT, 0, colours);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (reflection)
    {
        glVertexPointer(4, GL_FLOAT, 0, mirror);
        glColorPointer(4, GL_FLOAT, 0, mirrorColours);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Runs before glPopMatrix so that the box is projected with this drawing's transform.
    calcCollisionBox();
    glPopMatrix();
}

void VurTexture::calcCollisionBox()
{
    // Corner order (-,-), (+,-), (-,+), (+,+) is what the two triangles 0-1-2 and 1-2-3 in
    // pointInRect rely on.
    float points[4][2];
    if (!m_shapeFlag)
    {
        // A box of 160 x 254 (254 x 160 with m_shapeFlag) centred on x and shifted in y by o:
        // width 255 gives o = 0, and width 300 gives trunc(22.5) = 22.
        const float o = std::trunc((width - 255.0f) / 2.0f);
        const float p[4][2] = {{-80, o - 127}, {80, o - 127}, {-80, o + 127}, {80, o + 127}};
        std::copy(&p[0][0], &p[0][0] + 8, &points[0][0]);
    }
    else
    {
        const float o = std::trunc((width - 161.0f) / 2.0f);
        const float p[4][2] = {{-127, o - 80}, {127, o - 80}, {-127, o + 80}, {127, o + 80}};
        std::copy(&p[0][0], &p[0][0] + 8, &points[0][0]);
    }
    GLfloat modelview[16];
    GLfloat projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int i = 0; i < 4; ++i)
    {
        float wx = 0.0f;
        float wy = 0.0f;
        float wz = 0.0f;
        // A corner whose projection fails keeps its value from the previous drawing.
        if (!gluProject(points[i][0], points[i][1], 0.0f, modelview, projection, viewport, &wx, &wy, &wz))
            continue;
        m_corners[i][0] = wx;
        m_corners[i][1] = kScreenHeight - wy;
    }
}

bool VurTexture::gluProject(float objx, float objy, float objz, const float modelview[16], const float projection[16],
                            const GLint viewport[4], float* winx, float* winy, float* winz)
{
    const double in[4] = {objx, objy, objz, 1.0};
    double eye[4];
    double clip[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = modelview[r] * in[0] + modelview[4 + r] * in[1] + modelview[8 + r] * in[2] + modelview[12 + r] * in[3];
    for (int r = 0; r < 4; ++r)
        clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                  projection[12 + r] * eye[3];
    if (clip[3] == 0.0)
        return false;
    // Perspective divide to normalized device coordinates in -1 ... 1, which are then mapped into
    // the viewport, with depth mapped to 0 ... 1.
    const double x = clip[0] / clip[3];
    const double y = clip[1] / clip[3];
    const double z = clip[2] / clip[3];
    *winx = float(viewport[0] + (x * 0.5 + 0.5) * viewport[2]);
    *winy = float(viewport[1] + (y * 0.5 + 0.5) * viewport[3]);
    *winz = float(z * 0.5 + 0.5);
    return true;
}

bool VurTexture::pointInRect(float x, float y) const
{
    if (!exists() || s_catalogueClosing)
        return false;
    const float(*k)[2] = m_corners;
    // The quad is split along its diagonal from corner 1 to corner 2.
    return pointInTriangle(x, y, k[0][0], k[0][1], k[1][0], k[1][1], k[2][0], k[2][1]) ||
           pointInTriangle(x, y, k[1][0], k[1][1], k[2][0], k[2][1], k[3][0], k[3][1]);
}
