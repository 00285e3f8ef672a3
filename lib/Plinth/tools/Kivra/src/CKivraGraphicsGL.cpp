/*
 * Implements the drawing interface with OpenGL ES fixed-point calls. Regions are cut to the clip
 * rectangle, then drawn at once as a textured quad or, in batch mode, queued per texture and
 * colour and drawn by RenderRegions when a batch fills, the batch slots run out or EndDraw2D runs.
 * BeginDraw2D pushes an orthographic projection and a quarter-turned view so 480 by 320 landscape
 * coordinates land on the portrait viewport. The scale, 3D and rotate modes push or replace
 * matrices that their End calls undo, and the scale modes also save and restore the clip.
 */
#include "CKivraGraphicsGL.h"

#include "CKivraImage.h"
#include "KivraUtil.h"

#include <cmath>
#include <cstring>

namespace kivra
{

namespace
{
// 1.0 in 16.16 fixed point; each batched quad moves the depth on by 1/256.
const GLfixed kOne = 0x10000;
const GLfixed kDepthStep = 0x100;
// Two triangles over the corners in the order the quads list them: top left, bottom left, bottom
// right, top right.
const GLushort kQuadIndices[6] = {0, 3, 2, 0, 2, 1};

// The shift goes through unsigned so negative values keep their bits; e.g. 3 becomes 0x30000.
GLfixed fx(int v)
{
    return static_cast<GLfixed>(static_cast<uint32_t>(v) << 16);
}

GLfixed fx(float v)
{
    return static_cast<GLfixed>(v * 65536.0f);
}

// Scales an 8-bit channel to 16.16: 255 gives exactly 0x10000, 128 gives 0x8080.
GLfixed channel(unsigned color, int shift)
{
    return static_cast<GLfixed>(((color >> shift) & 0xFF) * 65536u / 255u);
}
} // namespace

CKivraGraphicsGL::CKivraGraphicsGL() : m_batches(new Batch[kMaxBatches])
{
    ResetRegions();
}

CKivraGraphicsGL::~CKivraGraphicsGL() {}

void CKivraGraphicsGL::ResetRegions()
{
    // One index list for every quad slot, built once: quad q uses vertices 4q to 4q + 3, e.g. q =
    // 1 gives 4, 7, 6, 4, 6, 5.
    for (int q = 0; q < kMaxQuads; ++q)
        for (int i = 0; i < 6; ++i)
            m_indices[q * 6 + i] = static_cast<GLushort>(4 * q + kQuadIndices[i]);
    m_batchCount = 0;
}

void CKivraGraphicsGL::SetClip(int x, int y, int w, int h)
{
    m_clip[0] = static_cast<int16_t>(x);
    m_clip[1] = static_cast<int16_t>(y);
    // Right and bottom are stored exclusive, as x + w and y + h, truncated to 16 bits.
    m_clip[2] = static_cast<int16_t>(x + w);
    m_clip[3] = static_cast<int16_t>(y + h);
}

void CKivraGraphicsGL::ResetClip()
{
    SetClip(0, 0, 480, 320);
}

namespace
{
// Cuts one screen span [position, position + extent) to [low, high). The source start moves with
// a cut at the low end, or with a cut at the high end when the span shows the source reversed.
void clipSpan(int& position, int& extent, int& source, int low, int high, bool reversed)
{
    // E.g. a 10-wide span at -3 with low 0 becomes 7 wide at 0; the source moves on 3 only when
    // not reversed, as a reversed span loses those pixels from the source's far end.
    if (low > position)
    {
        const int d = low - position;
        extent -= d;
        if (!reversed)
            source += d;
        position = low;
    }
    // The overshoot past high; it moves the source only for a reversed span, whose far screen end
    // shows the source start.
    const int d = position + extent - high;
    if (d > 0)
    {
        extent -= d;
        if (reversed)
            source += d;
    }
}
} // namespace

void CKivraGraphicsGL::DrawRegion(CKivraImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                                  unsigned anchor)
{
    if (transform < 0 || transform > 7)
        return;
    const int flags = TransformToFlag[transform];
    // Unturned regions take w across the screen and h down it.
    if (!(flags & 4))
    {
        clipSpan(x, w, sx, m_clip[0], m_clip[2], (flags & 1) != 0);
        clipSpan(y, h, sy, m_clip[1], m_clip[3], (flags & 2) != 0);
    }
    else
    {
        // Turned: the source's rows run across the screen (reversed when mirrored vertically) and
        // its columns down it (reversed unless mirrored horizontally), as the quad shows them.
        clipSpan(x, h, sy, m_clip[0], m_clip[2], (flags & 2) != 0);
        clipSpan(y, w, sx, m_clip[1], m_clip[3], (flags & 1) == 0);
    }
    // A region cut away entirely, or empty to begin with, draws nothing.
    if (w > 0 && h > 0)
        DrawRegion_NoClip_NoTranslat(image, sx, sy, w, h, transform, x, y, anchor);
}

void CKivraGraphicsGL::DrawRegion_NoClip_NoTranslat(CKivraImage* image, int sx, int sy, int w, int h, int transform,
                                                    int x, int y, unsigned)
{
    if (!image || image->m_width == 0 || image->m_height == 0 || transform < 0 || transform > 7)
        return;
    const double W = image->m_width, H = image->m_height;
    // Texture coordinates in 16.16, with v counted up from the bottom; e.g. sx 16, w 16, W 64
    // gives u 0x4000 to 0x8000, and sy 0, h 32, H 64 gives vT 0x10000 and vB 0x8000.
    const GLfixed u0 = GLfixed(sx / W * 65536.0);
    const GLfixed u1 = GLfixed((sx + w) / W * 65536.0);
    const GLfixed vT = GLfixed((H - sy) / H * 65536.0);
    const GLfixed vB = GLfixed((H - sy - h) / H * 65536.0);
    // Which source corner each screen corner shows; e.g. transform 0 gives P0 u0/vT, P1 u0/vB, P2
    // u1/vB, P3 u1/vT, the upright picture.
    static const uint8_t corner[8][4] = {
        // per transform, for P0 … P3: bit 1 = right (u1), bit 0 = bottom (vB)
        {0, 1, 3, 2}, {1, 0, 2, 3}, {2, 3, 1, 0}, {3, 2, 0, 1}, {3, 1, 0, 2}, {2, 0, 1, 3}, {1, 3, 2, 0}, {0, 2, 3, 1},
    };
    GLTvertexUV uvs[4];
    for (int i = 0; i < 4; ++i)
    {
        uvs[i].u = (corner[transform][i] & 2) ? u1 : u0;
        uvs[i].v = (corner[transform][i] & 1) ? vB : vT;
    }
    // Turned regions take h across the screen and w down it, as the clipping does.
    const bool turned = (TransformToFlag[transform] & 4) != 0;
    const int qw = turned ? h : w;
    const int qh = turned ? w : h;
    GLTvec3D p[4] = {{fx(x), fx(y), m_depth},
                     {fx(x), fx(y + qh), m_depth},
                     {fx(x + qw), fx(y + qh), m_depth},
                     {fx(x + qw), fx(y), m_depth}};
    // Without tint the colour is set to opaque white, and it stays white for later flat fills
    // until set again.
    if (!m_isTint)
        m_color = 0xFFFFFFFF;
    // The quad is queued at the current depth and the depth moves on for the next one; the
    // reflection is not drawn in batch mode.
    if (m_isBatch)
    {
        m_depth += kDepthStep;
        AddRegion(image->m_texture, m_color, p, uvs);
        return;
    }
    drawQuad(image->m_texture, p, uvs, m_color);
    if (m_isReflection)
    {
        // The reflection is half as tall, its corners swapped top to bottom so it shows upside
        // down, at a quarter of the alpha; e.g. alpha 0xFF gives 0x3F.
        const int half = qh / 2;
        GLTvec3D r[4] = {{fx(x), fx(y + qh + half), m_depth},
                         {fx(x), fx(y + qh), m_depth},
                         {fx(x + qw), fx(y + qh), m_depth},
                         {fx(x + qw), fx(y + qh + half), m_depth}};
        const unsigned alpha = (m_color >> 24) / 4;
        drawQuad(image->m_texture, r, uvs, (m_color & 0x00FFFFFF) | alpha << 24);
    }
}

void CKivraGraphicsGL::setGLColor(unsigned color)
{
    // ARGB is reordered into the red, green, blue, alpha that glColor4x takes.
    glColor4x(channel(color, 16), channel(color, 8), channel(color, 0), channel(color, 24));
}

void CKivraGraphicsGL::drawQuad(GLuint texture, const GLTvec3D* corners, const GLTvertexUV* uvs, unsigned color)
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Modulate multiplies the texture by the colour set below, which is how tint and alpha reach
    // the quad.
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, corners);
    glTexCoordPointer(2, GL_FIXED, 0, uvs);
    setGLColor(color);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kQuadIndices);
    // The colour goes back to white so later drawing is not tinted by this quad's colour.
    glColor4x(kOne, kOne, kOne, kOne);
}

void CKivraGraphicsGL::AddRegion(unsigned texture, unsigned color, const GLTvec3D* corners, const GLTvertexUV* uvs)
{
    const uint16_t name = static_cast<uint16_t>(texture);
    Batch* batch = nullptr;
    // A region joins the batch with the same texture and colour; the texture name is kept in 16
    // bits.
    for (int i = 0; i < m_batchCount && !batch; ++i)
        if (m_batches[i].texture == name && m_batches[i].color == color)
            batch = &m_batches[i];
    // A full batch makes everything queued draw first, then a fresh batch is started.
    if (batch && batch->count >= kMaxQuads)
    {
        RenderRegions();
        batch = nullptr;
    }
    if (!batch)
    {
        // With every slot used, all batches are drawn and the count restarts at 0, so the new
        // batch takes slot 0.
        if (m_batchCount >= kMaxBatches)
            RenderRegions();
        batch = &m_batches[m_batchCount++];
        batch->texture = name;
        batch->color = color;
        batch->count = 0;
    }
    std::memcpy(&batch->vertices[batch->count * 4], corners, sizeof(GLTvec3D) * 4);
    std::memcpy(&batch->uvs[batch->count * 4], uvs, sizeof(GLTvertexUV) * 4);
    ++batch->count;
}

void CKivraGraphicsGL::RenderRegions()
{
    if (m_batchCount == 0)
        return;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    for (int i = 0; i < m_batchCount; ++i)
    {
        const Batch& b = m_batches[i];
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glVertexPointer(3, GL_FIXED, 0, b.vertices);
        glTexCoordPointer(2, GL_FIXED, 0, b.uvs);
        setGLColor(b.color);
        // One call per batch; the shared index list covers count quads, e.g. 3 quads use the first
        // 18 indices.
        glDrawElements(GL_TRIANGLES, 6 * b.count, GL_UNSIGNED_SHORT, m_indices);
        glColor4x(kOne, kOne, kOne, kOne);
    }
    // The queue is emptied only after drawing; the batch arrays are reused.
    m_batchCount = 0;
}

void CKivraGraphicsGL::drawFlat(GLenum mode, int size, const GLfixed* vertices, int count, const GLushort* indices)
{
    // Flat shapes draw untextured in the current colour, and the texture-coordinate array is
    // re-enabled after.
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(size, GL_FIXED, 0, vertices);
    setGLColor(m_color);
    glDrawElements(mode, count, GL_UNSIGNED_SHORT, indices);
    glColor4x(kOne, kOne, kOne, kOne);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

namespace
{
// Cuts the span [position, position + extent) to [low, high); false when nothing of it remains.
bool cutSpan(int& position, int& extent, int low, int high)
{
    // E.g. position 470, extent 20 against 0 to 480 leaves extent 10; position -5, extent 3 leaves
    // nothing, so false.
    if (position < low)
    {
        extent -= low - position;
        position = low;
    }
    if (extent <= 0)
        return false;
    if (position + extent > high)
        extent = high - position;
    return extent > 0;
}
} // namespace

void CKivraGraphicsGL::FillRect(int x, int y, int w, int h)
{
    if (!cutSpan(x, w, m_clip[0], m_clip[2]) || !cutSpan(y, h, m_clip[1], m_clip[3]))
        return;
    const GLfixed v[12] = {fx(x),     fx(y),     m_depth, fx(x),     fx(y + h), m_depth,
                           fx(x + w), fx(y + h), m_depth, fx(x + w), fx(y),     m_depth};
    // Drawn at once even in batch mode, but the depth still moves on as it does for a queued
    // region.
    if (m_isBatch)
        m_depth += kDepthStep;
    drawFlat(GL_TRIANGLES, 3, v, 6, kQuadIndices);
}

void CKivraGraphicsGL::DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2)
{
    // Both ends are moved by half a pixel to pixel centres.
    const GLfixed v[6] = {fx(x1 + 0.5f), fx(y1 + 0.5f), m_depth, fx(x2 + 0.5f), fx(y2 + 0.5f), m_depth};
    static const GLushort line[2] = {0, 1};
    drawFlat(GL_LINES, 3, v, 2, line);
}

void CKivraGraphicsGL::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // Only x and y are given, so the triangle draws at depth 0 and is not cut to the clip.
    const GLfixed v[6] = {fx(x1), fx(y1), fx(x2), fx(y2), fx(x3), fx(y3)};
    static const GLushort triangle[3] = {0, 1, 2};
    drawFlat(GL_TRIANGLES, 2, v, 3, triangle);
}

void CKivraGraphicsGL::BeginDraw2D(int w, int h)
{
    // Depth restarts and any queued regions are dropped, so EndDraw2D, which draws them, belongs
    // before this.
    m_depth = 0;
    m_batchCount = 0;
    if (m_isBatch)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    m_color = 0xFFFFFFFF;
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Both matrices are pushed here and popped by EndDraw2D, so calls must pair.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // For landscape right the whole picture turns by half a turn.
    if (kvr_isLandscapeRight)
        glRotatex(fx(180), 0, 0, kOne);
    glViewport(0, 0, w, h);
    // Orthographic with y down: (0, 0) is the top left and depth runs from -100 to 100.
    glOrthox(0, fx(w), fx(h), 0, fx(-100), fx(100));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glColor4x(kOne, kOne, kOne, kOne);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLoadIdentity();
    // Landscape (x, y) draws at (w - y, x); with w 320, (480, 0) lands at (320, 480) and (0, 320)
    // at (0, 0).
    glTranslatex(fx(w), 0, 0);
    glRotatex(fx(90), 0, 0, kOne);
}

void CKivraGraphicsGL::EndDraw2D()
{
    // Queued regions are drawn before the matrices they were placed with are popped.
    RenderRegions();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void CKivraGraphicsGL::BeginScale(float sx, float sy, int cx, int cy)
{
    // Restarts the 2D pass on a 320 by 480 viewport, drawing what was queued, then scales about
    // (cx, cy): moving by c(1 - s) keeps c in place; e.g. s 2, c 240 gives -240, and 240 still
    // maps to 240.
    EndDraw2D();
    BeginDraw2D(320, 480);
    const int tx = static_cast<int>(cx * (1.0f - sx));
    const int ty = static_cast<int>(cy * (1.0f - sy));
    glTranslatex(fx(tx), fx(ty), 0);
    glScalex(fx(sx), fx(sy), kOne);
    // The clip is saved, then set in scaled space to the same screen area; e.g. 0 to 480 with s 2
    // and -240 becomes 120 to 360.
    SaveClip();
    SetClip(static_cast<int>((m_clip[0] - tx) / sx), static_cast<int>((m_clip[1] - ty) / sy),
            static_cast<int>((m_clip[2] - m_clip[0]) / sx), static_cast<int>((m_clip[3] - m_clip[1]) / sy));
}

void CKivraGraphicsGL::EndScale()
{
    // A fresh 2D pass drops the scale matrices; the clip saved by BeginScale comes back.
    EndDraw2D();
    BeginDraw2D(320, 480);
    LoadClip();
}

// The same scale about a point, applied to the current matrix without restarting the pass; the
// factors are kept so EndScaleIn3D can undo them.
void CKivraGraphicsGL::BeginScaleIn3D(float sx, float sy, int cx, int cy)
{
    const float tx = cx * (1.0f - sx);
    const float ty = cy * (1.0f - sy);
    m_scaleIn3D[0] = sx;
    m_scaleIn3D[1] = sy;
    m_scaleIn3D[2] = tx;
    m_scaleIn3D[3] = ty;
    glTranslatex(fx(tx), fx(ty), 0);
    glScalex(fx(sx), fx(sy), kOne);
    SaveClip();
    SetClip(static_cast<int>((m_clip[0] - tx) / sx), static_cast<int>((m_clip[1] - ty) / sy),
            static_cast<int>((m_clip[2] - m_clip[0]) / sx), static_cast<int>((m_clip[3] - m_clip[1]) / sy));
}

void CKivraGraphicsGL::EndScaleIn3D()
{
    // Undone in reverse order: the scale first, then the translation.
    glScalex(fx(1.0f / m_scaleIn3D[0]), fx(1.0f / m_scaleIn3D[1]), kOne);
    glTranslatex(fx(-m_scaleIn3D[2]), fx(-m_scaleIn3D[3]), 0);
    LoadClip();
}

void CKivraGraphicsGL::BeginDraw3D()
{
    // The 2D pass is drawn and popped before the 3D matrices are pushed, and batching is switched
    // off.
    EndDraw2D();
    m_isBatch = false;
    glDisable(GL_DEPTH_TEST);
    // f = 1 / tan 30°, about 1.732, a 60-degree field along the axis m[5] scales; x is scaled by
    // 1.5 times that.
    const float f = 1.0f / std::tan(30.0f * 3.14159265358979f / 180.0f);
    GLfixed m[16] = {};
    m[0] = fx(f * 1.5f);
    m[5] = fx(f);
    m[10] = -kOne;
    // m[11] = -1 puts -z into w for the perspective divide.
    m[11] = -kOne;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixx(m);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The view turns a quarter turn to match the landscape side, then half a turn about x, which
    // flips y and z.
    glRotatex(fx(kvr_isLandscapeRight ? 90 : -90), 0, 0, kOne);
    glRotatex(fx(180), kOne, 0, 0);
}

void CKivraGraphicsGL::EndDraw3D()
{
    // EndDraw2D pops the matrices BeginDraw3D pushed; a new 2D pass starts on the 320 by 480
    // viewport.
    EndDraw2D();
    BeginDraw2D(320, 480);
}

void CKivraGraphicsGL::BeginRotate(float degrees, int cx, int cy)
{
    glMatrixMode(GL_MODELVIEW);
    // Pushed so EndRotate can pop it; turning about (cx, cy) moves it to the origin, turns it and
    // moves it back.
    glPushMatrix();
    glTranslatex(fx(cx), fx(cy), 0);
    glRotatex(fx(degrees), 0, 0, kOne);
    glTranslatex(fx(-cx), fx(-cy), 0);
}

void CKivraGraphicsGL::EndRotate()
{
    glMatrixMode(GL_MODELVIEW);
    // Pops only the modelview, matching the one push in BeginRotate.
    glPopMatrix();
}

} // namespace kivra
