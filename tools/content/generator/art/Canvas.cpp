/*
 * Wraps a Cairo ARGB32 image surface and its drawing context, both owned for the canvas's life.
 * Each shape method builds a path, sets the source colour, then fills or strokes it, which
 * consumes the path so consecutive calls don't join. Panels, buttons, arrows, ticks and crosses
 * are composed from these shapes in the art style's look. begin and end must pair, since they save
 * and restore the clip and origin. copyInto turns the surface's premultiplied pixels into a
 * Picture's straight ones.
 */
#include "Canvas.h"

#include "FontFaces.h"
#include "Picture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content
{
namespace art
{

// A factor of 1 or less darkens by scaling each channel towards black. Above 1, it blends towards
// white by factor - 1, capped at a full blend. Alpha is kept. Example: 1.12 on a red of 14/255
// gives 0.055 + 0.945 × 0.12 ≈ 0.168.
Colour Shade(Colour c, double factor)
{
    if (factor <= 1.0)
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    const double t = std::min(factor - 1.0, 1.0);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Canvas::Canvas(int width, int height) : m_width(width), m_height(height)
{
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure the surface is destroyed and the constructor throws, so no canvas exists without
    // a usable surface.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(m_surface);
        throw std::runtime_error("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " canvas");
    }
    m_cr = cairo_create(m_surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GRAY);
    // Round joins and caps hold for every later stroke, so a line's ends reach width/2 past its
    // end points.
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    // The context is destroyed before the surface it draws on.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::begin(int x, int y, int width, int height)
{
    // The clip and translation stay in force until the matching end; the save stack lets begin
    // calls nest.
    cairo_save(m_cr);
    cairo_rectangle(m_cr, x, y, width, height);
    cairo_clip(m_cr);
    cairo_translate(m_cr, x, y);
}

void Canvas::end()
{
    cairo_restore(m_cr);
}

void Canvas::set(Colour c)
{
    cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a);
}

void Canvas::roundPath(const Box& b, double radius)
{
    // The radius is clamped to half the shorter side and never below zero: a large radius yields a
    // pill or a circle.
    const double r = std::max(0.0, std::min({radius, b.w / 2, b.h / 2}));
    // A new sub-path, so no line joins the previous current point to the first arc.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, b.x + b.w - r, b.y + r, r, -M_PI / 2, 0);
    cairo_arc(m_cr, b.x + b.w - r, b.y + b.h - r, r, 0, M_PI / 2);
    cairo_arc(m_cr, b.x + r, b.y + b.h - r, r, M_PI / 2, M_PI);
    cairo_arc(m_cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void Canvas::rect(const Box& b, Colour c)
{
    cairo_rectangle(m_cr, b.x, b.y, b.w, b.h);
    set(c);
    cairo_fill(m_cr);
}

void Canvas::roundRect(const Box& b, double radius, Colour c)
{
    roundPath(b, radius);
    set(c);
    cairo_fill(m_cr);
}

void Canvas::roundGradient(const Box& b, double radius, Colour top, Colour bottom)
{
    // The gradient is vertical in user space, from the box's top to its bottom; x plays no part.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    roundPath(b, radius);
    cairo_set_source(m_cr, g);
    cairo_fill(m_cr);
    cairo_pattern_destroy(g);
}

void Canvas::roundStroke(const Box& b, double radius, double width, Colour c)
{
    // A stroke is centred on its path, so insetting by half the width keeps the whole stroke
    // inside the box; the radius shrinks by the same amount so the curve stays concentric.
    roundPath(b.inset(width / 2), radius - width / 2);
    set(c);
    cairo_set_line_width(m_cr, width);
    cairo_stroke(m_cr);
}

void Canvas::circle(double cx, double cy, double r, Colour c)
{
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
    set(c);
    cairo_fill(m_cr);
}

void Canvas::ring(double cx, double cy, double r, double width, Colour c)
{
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
    set(c);
    // The ring is centred on r and reaches width/2 inside and outside it.
    cairo_set_line_width(m_cr, width);
    cairo_stroke(m_cr);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Colour c)
{
    // A zero or negative radius draws nothing; scaling by zero would make the matrix singular.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(m_cr);
    cairo_translate(m_cr, cx, cy);
    cairo_scale(m_cr, rx, ry);
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before filling, so only the path is stretched and the fill itself is
    // unaffected.
    cairo_restore(m_cr);
    set(c);
    cairo_fill(m_cr);
}

void Canvas::polygon(const Points& p, Colour c)
{
    if (p.empty())
        return;
    cairo_move_to(m_cr, p[0].first, p[0].second);
    for (size_t i = 1; i < p.size(); ++i)
        cairo_line_to(m_cr, p[i].first, p[i].second);
    // The shape closes back to its first point; an empty list draws nothing.
    cairo_close_path(m_cr);
    set(c);
    cairo_fill(m_cr);
}

void Canvas::polyline(const Points& p, double width, Colour c)
{
    if (p.empty())
        return;
    cairo_move_to(m_cr, p[0].first, p[0].second);
    for (size_t i = 1; i < p.size(); ++i)
        cairo_line_to(m_cr, p[i].first, p[i].second);
    set(c);
    cairo_set_line_width(m_cr, width);
    cairo_stroke(m_cr);
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, Colour c)
{
    polyline({{x0, y0}, {x1, y1}}, width, c);
}

void Canvas::glow(double cx, double cy, double r, Colour c)
{
    // From the full colour at the centre to the same colour at zero alpha at radius r.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(m_cr, g);
    cairo_fill(m_cr);
    cairo_pattern_destroy(g);
}

void Canvas::panel(const Box& b, Colour fill, Colour edge, double radius)
{
    // The body is b less the shadow offset in width and height, so the body plus its shadow,
    // shifted down and right, fits exactly inside b.
    const Box body{b.x, b.y, b.w - kShadowOffset, b.h - kShadowOffset};
    roundRect({body.x + kShadowOffset, body.y + kShadowOffset, body.w, body.h}, radius, kShadow);
    roundGradient(body, radius, Shade(fill, 1.12), fill);
    roundStroke(body, radius, kStroke, edge);
}

void Canvas::button(const Box& b, Colour face, bool pressed, double radius)
{
    // Pressed, the body drops one pixel and loses its shadow, and its face is darkened to 0.8.
    const Box body{b.x, b.y + (pressed ? 1 : 0), b.w - kShadowOffset, b.h - kShadowOffset};
    if (!pressed)
        roundRect({body.x + kShadowOffset, body.y + kShadowOffset, body.w, body.h}, radius, kShadow);
    const Colour base = pressed ? Shade(face, 0.8) : face;
    // A gentle gradient and a light gloss along the top edge, above the label the game centres
    // on the face: a white label reads on every row of it.
    roundGradient(body, radius, Shade(base, kButtonLift), base);
    // The gloss strip is inset 3 and 12% of the body's height tall. Example: radius 10 and height
    // 40 give a 4.8-pixel strip with radius min(7, 2.4) = 2.4.
    const Box gloss = body.inset(3);
    roundRect({gloss.x, gloss.y, gloss.w, body.h * 0.12}, std::min(radius - 3, body.h * 0.06),
              Rgb(255, 255, 255, pressed ? 0.08 : 0.18));
    roundStroke(body, radius, kStroke, Shade(base, 0.6));
}

void Canvas::arrow(const Box& b, Direction d, Colour c)
{
    // Each triangle fills the box, with its tip at the middle of the side it points to.
    const double x0 = b.x, x1 = b.x + b.w, y0 = b.y, y1 = b.y + b.h;
    switch (d)
    {
    case Direction::Left:
        polygon({{x1, y0}, {x0, b.cy()}, {x1, y1}}, c);
        break;
    case Direction::Right:
        polygon({{x0, y0}, {x1, b.cy()}, {x0, y1}}, c);
        break;
    case Direction::Up:
        polygon({{x0, y1}, {b.cx(), y0}, {x1, y1}}, c);
        break;
    case Direction::Down:
        polygon({{x0, y0}, {b.cx(), y1}, {x1, y0}}, c);
        break;
    }
}

void Canvas::check(const Box& b, double width, Colour c)
{
    // From 55% down the left edge to the bottom at 38% of the width, then up to the top right
    // corner.
    polyline({{b.x, b.y + b.h * 0.55}, {b.x + b.w * 0.38, b.y + b.h}, {b.x + b.w, b.y}}, width, c);
}

void Canvas::cross(const Box& b, double width, Colour c)
{
    line(b.x, b.y, b.x + b.w, b.y + b.h, width, c);
    line(b.x + b.w, b.y, b.x, b.y + b.h, width, c);
}

void Canvas::outlinedText(const std::string& text, double cx, double baseline, double size, Colour fill,
                          Colour outline, double outlineWidth)
{
    // The glyph outlines of the bold sans face, turned into one path: no font cache of Cairo's or
    // fontconfig's outlives the drawing.
    std::vector<unsigned int> characters(text.begin(), text.end());
    // The face is chosen for exactly these characters at this size; FreeType opens its file.
    const FontFace face("DejaVu Sans", true, characters, static_cast<int>(size), false);
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType cannot start");
    // The size is given in 26.6 fixed point at 72 dpi, so one unit is one pixel. If this fails,
    // the library is released before the throw.
    if (FT_New_Face(library, face.file().c_str(), 0, &ft) != 0 ||
        FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72) != 0)
    {
        FT_Done_FreeType(library);
        throw std::runtime_error("cannot open \"" + face.file() + "\"");
    }
    // The pen holds the current glyph's origin. FreeType's y grows upwards and Cairo's downwards,
    // so py subtracts; /64 undoes 26.6 fixed point.
    struct Pen
    {
        cairo_t* cr;
        double x, y;
        double px(const FT_Vector* v) const { return x + v->x / 64.0; }
        double py(const FT_Vector* v) const { return y - v->y / 64.0; }
    };
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* user)
    {
        Pen* pen = static_cast<Pen*>(user);
        // Closes the previous contour before starting the next, so contours never join.
        cairo_close_path(pen->cr);
        cairo_move_to(pen->cr, pen->px(to), pen->py(to));
        return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* user)
    {
        Pen* pen = static_cast<Pen*>(user);
        cairo_line_to(pen->cr, pen->px(to), pen->py(to));
        return 0;
    };
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user)
    {
        // A quadratic segment as the cubic of the same curve.
        Pen* pen = static_cast<Pen*>(user);
        double x0, y0;
        cairo_get_current_point(pen->cr, &x0, &y0);
        const double cx = pen->px(control), cy = pen->py(control), x3 = pen->px(to), y3 = pen->py(to);
        // Degree elevation: each cubic control point lies 2/3 of the way from its end point to the
        // quadratic's control point.
        cairo_curve_to(pen->cr, x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x3 + 2.0 / 3.0 * (cx - x3),
                       y3 + 2.0 / 3.0 * (cy - y3), x3, y3);
        return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        Pen* pen = static_cast<Pen*>(user);
        cairo_curve_to(pen->cr, pen->px(c1), pen->py(c1), pen->px(c2), pen->py(c2), pen->px(to), pen->py(to));
        return 0;
    };

    // Measure, then lay the outlines out centred on cx.
    double width = 0;
    // Each byte is taken as a character code. A character that fails to load is skipped in both
    // passes, so the measured width and the layout agree.
    for (char c : text)
        if (FT_Load_Char(ft, static_cast<unsigned char>(c), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0)
            width += ft->glyph->advance.x / 64.0;
    Pen pen{m_cr, cx - width / 2, baseline};
    // Clears any leftover path so only glyph outlines are painted.
    cairo_new_path(m_cr);
    for (char c : text)
    {
        if (FT_Load_Char(ft, static_cast<unsigned char>(c), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
            continue;
        FT_Outline_Decompose(&ft->glyph->outline, &funcs, &pen);
        cairo_close_path(m_cr);
        pen.x += ft->glyph->advance.x / 64.0;
    }
    // The path already holds the geometry, so the face and library can be freed before painting.
    FT_Done_Face(ft);
    FT_Done_FreeType(library);
    set(outline);
    cairo_set_line_width(m_cr, outlineWidth);
    // The stroke keeps the path for the fill. Filling afterwards covers the stroke's inner half,
    // so the outline shows outlineWidth/2 outside the glyphs.
    cairo_stroke_preserve(m_cr);
    set(fill);
    cairo_fill(m_cr);
}

void Canvas::copyInto(Picture& picture, int x, int y) const
{
    // Flushes pending drawing before the raw bytes are read. Rows are addressed by stride, which
    // may exceed width × 4.
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int row = 0; row < m_height; ++row)
    {
        const uint32_t* line = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
        for (int col = 0; col < m_width; ++col)
        {
            const uint32_t p = line[col];
            // Each pixel is a native 32-bit word: alpha in the top byte, then red, green and blue.
            // Fully transparent pixels leave the picture as it was.
            const unsigned a = p >> 24;
            if (a == 0)
                continue;
            // Cairo keeps premultiplied colours; pictures keep straight ones.
            auto straight = [a](unsigned v) { return static_cast<uint8_t>(std::min(255u, (v * 255 + a / 2) / a)); };
            picture.fill(x + col, y + row, 1, 1,
                         Rgba{straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF), straight(p & 0xFF),
                              static_cast<uint8_t>(a)});
        }
    }
}

} // namespace art
} // namespace content
