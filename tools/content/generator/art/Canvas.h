// The drawing kit: a Cairo image surface with the shapes the art direction uses (rounded panels
// with their shadow, gradients, antialiased strokes, polygons, arrows, outlined text), copied
// into a Picture when done. Drawing is deterministic: the same calls give the same bytes.
#pragma once

#include "ArtStyle.h"

#include <string>
#include <utility>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace content
{
class Picture;

namespace art
{

struct Box
{
    double x, y, w, h;
    Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

using Points = std::vector<std::pair<double, double>>;

enum class Direction
{
    Left,
    Right,
    Up,
    Down
};

class Canvas
{
public:
    //! A transparent canvas. Throws std::runtime_error when Cairo cannot make the surface.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    cairo_t* context() { return m_cr; }

    //! Drawing from here on is moved to (x, y) and clipped to a width x height box, until end().
    void begin(int x, int y, int width, int height);
    void end();

    // Filled shapes.
    void rect(const Box& b, Colour c);
    void roundRect(const Box& b, double radius, Colour c);
    //! A vertical gradient from top to bottom, in a rounded box.
    void roundGradient(const Box& b, double radius, Colour top, Colour bottom);
    void roundStroke(const Box& b, double radius, double width, Colour c);
    void circle(double cx, double cy, double r, Colour c);
    void ring(double cx, double cy, double r, double width, Colour c);
    void ellipse(double cx, double cy, double rx, double ry, Colour c);
    void polygon(const Points& p, Colour c);
    void polyline(const Points& p, double width, Colour c);
    void line(double x0, double y0, double x1, double y1, double width, Colour c);
    //! A radial glow: colour at the centre fading to transparent at r.
    void glow(double cx, double cy, double r, Colour c);

    // The art direction's composite shapes.
    //! A card: soft shadow, gradient fill, edge stroke.
    void panel(const Box& b, Colour fill, Colour edge, double radius = kRadius);
    //! A button face, raised or pressed (darker, one pixel lower, no shadow).
    void button(const Box& b, Colour face, bool pressed, double radius = kRadius);
    //! A filled triangle arrow inside the box.
    void arrow(const Box& b, Direction d, Colour c);
    void check(const Box& b, double width, Colour c);
    void cross(const Box& b, double width, Colour c);
    //! Text centred on (cx, baseline), filled and outlined (the logo only).
    void outlinedText(const std::string& text, double cx, double baseline, double size, Colour fill,
                      Colour outline, double outlineWidth);

    //! Copies the canvas into the picture at (x, y), un-premultiplying the colours.
    void copyInto(Picture& picture, int x, int y) const;

private:
    void roundPath(const Box& b, double radius);
    void set(Colour c);

    int m_width, m_height;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

//! A colour darker (factor < 1) or lighter (> 1, towards white).
Colour Shade(Colour c, double factor);

} // namespace art
} // namespace content
