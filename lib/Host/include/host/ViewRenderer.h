// Draws a view tree into the bound framebuffer with OpenGL ES 1.1, over whatever the GL view drew:
// portrait points are pixels, (0, 0) the top left corner. A tree laid out for a landscape
// orientation (the picture's, as the window presents it) is turned onto the portrait framebuffer:
// its points are those of the landscape picture, (0, 0) its top left corner. Pictures become textures kept with
// the picture (one per drawn size, scaled by nearest pixel, so a picture drawn at its own size
// shows its pixels unchanged); texts are rasterised by the labels only when they change. The GL
// state the game's driver relies on is put back afterwards.
#pragma once

#include "host/View.h"
#include "host/ViewPicture.h"

#include <cstdint>
#include <vector>

namespace host
{

class ViewRenderer
{
public:
    //! The framebuffer's portrait size in pixels, and the orientation the tree is laid out for
    //! (kOrientationPortrait, kOrientationLandscapeRight or kOrientationLandscapeLeft).
    explicit ViewRenderer(int width = 320, int height = 480, int orientation = kOrientationPortrait)
        : m_width(width), m_height(height), m_orientation(orientation)
    {
    }

    //! Draws the tree of the root (the root at its frame).
    void draw(View& root);

    // While drawing, in the current view's coordinates:
    void fillRect(const Rect& rect, const Color& color);
    //! The picture stretched over the rectangle (mirrored when the view is).
    void drawPicture(const Picture& picture, const Rect& rect);
    //! The current view's opacity (its own alpha times its superviews').
    float alpha() const { return m_alpha; }

    //! The view being drawn changes with time (a turning wheel): the tree needs the next frame too.
    void keepDrawing() { m_keepDrawing = true; }

    //! Pictures drawn by the last draw.
    int picturesDrawn() const { return m_picturesDrawn; }
    //! Frees the picture's textures (the picture calls this when it goes).
    static void releaseTextures(const Picture& picture);

    //! The nearest-pixel scaling the textures use: source column (or row) of destination pixel d
    //! when `from` pixels are drawn over `to`.
    static int sourcePixel(int d, int from, int to) { return int((int64_t(2 * d + 1) * from) / (2 * int64_t(to))); }

private:
    void drawView(View& view, float originX, float originY, float alpha, const Rect& clip);
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
    //! The scissor box of a rectangle of the tree's points.
    void scissor(const Rect& rect) const;
    //! The turn between the framebuffer's portrait points and the tree's.
    PictureTurn turn() const { return {m_orientation, float(m_width), float(m_height)}; }

    int m_width;
    int m_height;
    int m_orientation;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
    float m_alpha = 1.0f;
    float m_mirrorWidth = 0.0f; //!< the current view's width when it is mirrored, else 0
    int m_picturesDrawn = 0;
    bool m_keepDrawing = false;
};

} // namespace host
