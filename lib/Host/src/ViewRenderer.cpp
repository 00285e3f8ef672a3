/*
 * Draws a view tree in fixed-function OpenGL ES 1.x, through the shared OES framebuffer, onto a
 * target of m_width by m_height pixels. draw sets the projection and the quarter turn for
 * landscape, then drawView walks the tree depth first. Before each view draws its content,
 * drawView stores that view's origin, combined alpha and mirror width in fields; fillRect and
 * drawPicture read those fields, so they are only meaningful during drawContent. Pictures are
 * scaled nearest-neighbour on the CPU into square power-of-two textures, cached on the picture for
 * each drawn size until releaseTextures deletes them.
 */
#include "host/ViewRenderer.h"

#include "SavedGLState.h"

#include "host/FramebufferOES.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

namespace host
{

namespace
{

// Smallest power of two not below n, e.g. 300 gives 512; n of 1 or less gives 1.
int powerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// The texture of the picture at the drawn size, made on first use.
const Picture::Texture& textureOf(const Picture& picture, int width, int height)
{
    // Cached by exact drawn size, so a picture drawn at two sizes keeps two textures.
    for (const Picture::Texture& t : picture.textures)
        if (t.width == width && t.height == height)
            return t;
    // A 100 x 300 draw gives a side of max(128, 512) = 512; pixels outside the drawn area stay
    // zero, so fully transparent.
    const int side = std::max(powerOfTwo(width), powerOfTwo(height));
    std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Each drawn pixel copies one source pixel, so the scaling happens here rather than in
            // GL.
            const int sx = ViewRenderer::sourcePixel(x, picture.width, width);
            const int sy = ViewRenderer::sourcePixel(y, picture.height, height);
            const uint8_t* from = &picture.rgba[(size_t(sy) * size_t(picture.width) + size_t(sx)) * 4];
            std::copy(from, from + 4, &pixels[(size_t(y) * size_t(side) + size_t(x)) * 4]);
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Nearest filtering, because the texels already match the drawn pixels one to one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The returned reference lasts only until the next push_back, so the caller must use it before
    // asking for another texture.
    picture.textures.push_back({width, height, name});
    return picture.textures.back();
}

// The texture's side, from the size it was made for.
int sideOf(const Picture::Texture& t)
{
    return std::max(powerOfTwo(t.width), powerOfTwo(t.height));
}

} // namespace

void ViewRenderer::releaseTextures(const Picture& picture)
{
    for (const Picture::Texture& t : picture.textures)
        glDeleteTextures(1, &t.name);
    picture.textures.clear();
}

void ViewRenderer::draw(View& root)
{
    const FramebufferOES* oes = FramebufferOES::shared();
    if (!oes)
        return;
    SavedGLState saved(*oes);
    saved.prepareQuad(0);
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top-left origin with y growing downward, in target pixels.
    glOrthof(0.0f, float(m_width), float(m_height), 0.0f, -1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A landscape tree's point (x, y) lands on the portrait point the picture shows it at:
    // (width - y, x) turned right, (y, height - x) turned left.
    const PictureTurn tree = turn();
    if (tree.landscape())
    {
        const bool right = m_orientation == kOrientationLandscapeRight;
        glTranslatef(right ? float(m_width) : 0.0f, right ? 0.0f : float(m_height), 0.0f);
        glRotatef(right ? 90.0f : -90.0f, 0.0f, 0.0f, 1.0f);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    // Reset every frame; drawing the views may set them.
    m_picturesDrawn = 0;
    m_keepDrawing = false;
    drawView(root, 0.0f, 0.0f, 1.0f, {0.0f, 0.0f, tree.pictureWidth(), tree.pictureHeight()});
    // All marks are cleared first, so that a request to keep drawing made during this frame marks
    // the root again for the next frame.
    View::clearNeedsDisplay();
    if (m_keepDrawing)
        root.setNeedsDisplay();
}

void ViewRenderer::drawView(View& view, float originX, float originY, float alpha, const Rect& clip)
{
    // A hidden or fully transparent view skips its whole subtree too.
    if (view.isHidden() || view.alpha() <= 0.0f)
        return;
    const Rect& f = view.frame();
    m_originX = originX + f.x;
    m_originY = originY + f.y;
    m_alpha = alpha * view.alpha();
    m_mirrorWidth = view.mirror() < 0.0f ? f.width : 0.0f;
    Rect inner = clip;
    if (view.clipsToBounds())
    {
        // Intersects the parent's clip with this view's frame in tree coordinates; an empty result
        // skips the view and its subviews.
        const float x0 = std::max(clip.x, m_originX), y0 = std::max(clip.y, m_originY);
        const float x1 = std::min(clip.x + clip.width, m_originX + f.width);
        const float y1 = std::min(clip.y + clip.height, m_originY + f.height);
        inner = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        if (inner.width <= 0.0f || inner.height <= 0.0f)
            return;
    }
    scissor(inner);
    view.drawContent(*this);
    // Subviews are placed from the bounds origin, e.g. origin 50 with boundsX 20 puts a subview at
    // x 10 at 40.
    const float childX = m_originX - view.boundsX();
    const float childY = m_originY - view.boundsY();
    // Copied out because the recursive calls overwrite the origin and alpha fields.
    const float childAlpha = m_alpha;
    for (const auto& sub : view.subviews())
        drawView(*sub, childX, childY, childAlpha, inner);
}

void ViewRenderer::scissor(const Rect& rect) const
{
    // The rectangle in portrait points first: a quarter turn keeps it a rectangle, between the
    // turned corners.
    const PictureTurn tree = turn();
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    tree.pictureToView(rect.x, rect.y, ax, ay);
    tree.pictureToView(rect.x + rect.width, rect.y + rect.height, bx, by);
    // floor and ceil widen the rectangle to whole pixels, so an edge pixel that is only partly
    // covered is kept.
    const int sx = int(std::floor(std::min(ax, bx))), sy = int(std::floor(std::min(ay, by)));
    const int sw = int(std::ceil(std::max(ax, bx))) - sx, sh = int(std::ceil(std::max(ay, by))) - sy;
    // GL counts the scissor from the bottom: with a height of 480, sy 10 and sh 20 give 450.
    glScissor(sx, m_height - (sy + sh), sw, sh);
}

void ViewRenderer::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
{
    // Triangle-strip order: top-left, top-right, bottom-left, bottom-right.
    const GLfloat vertices[] = {x0, y0, x1, y0, x0, y1, x1, y1};
    const GLfloat coords[] = {u0, v0, u1, v0, u0, v1, u1, v1};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void ViewRenderer::fillRect(const Rect& rect, const Color& color)
{
    // Untextured so that the colour alone fills the quad; texturing is turned back on for the
    // pictures drawn after.
    glDisable(GL_TEXTURE_2D);
    glColor4f(color.r, color.g, color.b, color.a * m_alpha);
    quad(m_originX + rect.x, m_originY + rect.y, m_originX + rect.x + rect.width, m_originY + rect.y + rect.height, 0,
         0, 0, 0);
    glEnable(GL_TEXTURE_2D);
}

void ViewRenderer::drawPicture(const Picture& picture, const Rect& rect)
{
    const int width = int(std::lround(rect.width)), height = int(std::lround(rect.height));
    // Rejects empty sizes and pixel buffers too short for the picture's size before any indexing
    // into rgba.
    if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0 ||
        picture.rgba.size() < size_t(picture.width) * size_t(picture.height) * 4)
        return;
    const Picture::Texture& texture = textureOf(picture, width, height);
    const float side = float(sideOf(texture));
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glColor4f(1.0f, 1.0f, 1.0f, m_alpha);
    // u1 covers only the filled part of the texture, e.g. 100 / 512.
    float x0 = rect.x, u0 = 0.0f, u1 = float(width) / side;
    if (m_mirrorWidth > 0.0f)
    {
        // Reflects the rect within the view's width, e.g. a width of 100 with x 10 and width 30
        // gives x0 60; swapping u flips the image.
        x0 = m_mirrorWidth - (rect.x + rect.width);
        std::swap(u0, u1);
    }
    quad(m_originX + x0, m_originY + rect.y, m_originX + x0 + rect.width, m_originY + rect.y + rect.height, u0, 0.0f,
         u1, float(height) / side);
    ++m_picturesDrawn;
}

} // namespace host
