// The world map: one island in the sea with the five locations' regions, each where GSWorldMap
// puts its location button (the buttons' 26 x 26 frames are centred on the places drawn here),
// and a compass rose. The main picture is the land over the animated 3D water; the sea shows
// through it from the under picture.
#include "MapArt.h"
#include "Silhouettes.h"

#include <cairo.h>

#include <cmath>

namespace content
{
namespace art
{

namespace
{
// The locations' places: the world map's button positions plus half a button.
const double kPlaces[5][2] = {{180, 88}, {249, 120}, {258, 258}, {82, 233}, {285, 189}};

const Points& Coast()
{
    static const Points kCoast = {{40, 52},   {90, 40},   {150, 46},  {214, 44},  {256, 66},  {268, 98},  {290, 132},
                                  {320, 160}, {326, 196}, {306, 222}, {296, 246}, {304, 276}, {276, 302}, {212, 310},
                                  {150, 300}, {90, 304},  {34, 290},  {18, 250},  {30, 206},  {14, 160},  {26, 110}};
    return kCoast;
}

void SmoothPolygon(Canvas& c, const Points& p, Colour colour, double grow)
{
    // A closed curve through the midpoints, the points as control points; grown by a stroke.
    cairo_t* cr = c.context();
    const size_t n = p.size();
    auto mid = [&p, n](size_t i) {
        return std::make_pair((p[i % n].first + p[(i + 1) % n].first) / 2,
                              (p[i % n].second + p[(i + 1) % n].second) / 2);
    };
    cairo_move_to(cr, mid(0).first, mid(0).second);
    for (size_t i = 1; i <= n; ++i)
    {
        const auto& q = p[i % n];
        const auto m = mid(i);
        cairo_curve_to(cr, q.first, q.second, q.first, q.second, m.first, m.second);
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    if (grow > 0)
    {
        cairo_set_line_width(cr, 2 * grow);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
}

void Land(Canvas& c)
{
    SmoothPolygon(c, Coast(), Rgb(255, 255, 255, 0.35), 10);
    SmoothPolygon(c, Coast(), kSand, 5);
    SmoothPolygon(c, Coast(), Rgb(112, 168, 84), 0);
    // Inland the ground rises: a paler heart of the island.
    c.ellipse(150, 180, 110, 80, Rgb(255, 255, 210, 0.12));
}

void Stillwater(Canvas& c, double x, double y)
{
    c.ellipse(x, y + 2, 34, 20, Rgb(214, 198, 150));
    c.ellipse(x, y + 2, 30, 17, Rgb(52, 120, 150));
    c.ellipse(x - 6, y - 3, 14, 6, Rgb(255, 255, 255, 0.25));
    for (int i = 0; i < 5; ++i)
        c.circle(x - 44 + 22 * i, y - 26 + 6 * (i % 2), 7, Rgb(50, 104, 50));
}

void CoralCoast(Canvas& c, double x, double y)
{
    // A sand beach, palms, and the reef offshore.
    c.ellipse(x + 14, y + 4, 26, 16, Rgb(240, 224, 176));
    for (int i = 0; i < 3; ++i)
    {
        const double px = x - 14 + 12 * i, py = y - 14 + 4 * i;
        c.line(px, py + 10, px + 2, py - 4, 2, Rgb(130, 96, 60));
        c.ellipse(px + 2, py - 5, 7, 3, Rgb(60, 140, 60));
    }
    for (int i = 0; i < 7; ++i)
        c.circle(x + 40 + 7 * std::sin(i), y - 16 + 8 * i, 3.5, Rgb(240, 130, 120, 0.9));
}

void Jungle(Canvas& c, double x, double y)
{
    // A river from the hills to the south coast through dense trees.
    c.polyline({{x - 40, y - 50}, {x - 20, y - 20}, {x, y}, {x + 20, y + 22}, {x + 30, y + 50}}, 8, Rgb(70, 110, 80));
    for (int i = 0; i < 12; ++i)
    {
        const double a = i * 0.52;
        const double r = 22 + 8 * (i % 3);
        c.circle(x + r * std::cos(a), y + r * std::sin(a) * 0.8, 9, i % 2 ? Rgb(30, 110, 40) : Rgb(40, 126, 50));
    }
}

void Highland(Canvas& c, double x, double y)
{
    const double peaks[][3] = {{-30, -20, 22}, {-6, -34, 26}, {24, -18, 20}, {38, 16, 16}};
    for (const auto& p : peaks)
    {
        const double px = x + p[0], py = y + p[1], s = p[2];
        c.polygon({{px - s, py + s}, {px, py - s * 0.2}, {px + s, py + s}}, Rgb(130, 124, 118));
        c.polygon({{px, py - s * 0.2}, {px + s, py + s}, {px + s * 0.2, py + s}}, Rgb(100, 96, 92));
        c.polygon({{px - s * 0.3, py + s * 0.2}, {px, py - s * 0.2}, {px + s * 0.3, py + s * 0.2}}, kWhite);
    }
    c.ellipse(x + 4, y + 24, 24, 8, Rgb(40, 80, 110));
}

void Harbour(Canvas& c, double x, double y)
{
    // Houses along the quay and two piers into the sea.
    for (int i = 0; i < 6; ++i)
    {
        const double hx = x - 34 + 10 * (i % 3), hy = y - 22 + 16 * (i / 3);
        c.rect({hx, hy, 9, 8}, i % 2 ? Rgb(240, 226, 200) : Rgb(220, 196, 160));
        c.polygon({{hx - 1, hy}, {hx + 4.5, hy - 5}, {hx + 10, hy}}, Rgb(196, 84, 60));
    }
    c.rect({x + 18, y - 10, 24, 4}, Rgb(150, 110, 80));
    c.rect({x + 18, y + 8, 30, 4}, Rgb(150, 110, 80));
    c.circle(x + 50, y + 10, 3, kWhite);
}
} // namespace

void PaintWorldMap(Canvas& c, const Box& b, int index)
{
    if (index == 1)
    {
        // The sea: deep offshore, lighter over the shelf round the island, with wave marks.
        Gradient(c, b, Rgb(36, 110, 170), Rgb(18, 62, 112));
        SmoothPolygon(c, Coast(), Rgb(90, 170, 200, 0.5), 26);
        for (double y = 16; y < b.h; y += 22)
            for (double x = std::fmod(y * 2.3, 46); x < b.w; x += 46)
                c.polyline({{x, y}, {x + 6, y - 3}, {x + 12, y}}, 1.3, Rgb(255, 255, 255, 0.22));
        return;
    }
    Land(c);
    Stillwater(c, kPlaces[0][0], kPlaces[0][1]);
    CoralCoast(c, kPlaces[1][0], kPlaces[1][1]);
    Jungle(c, kPlaces[2][0], kPlaces[2][1]);
    Highland(c, kPlaces[3][0], kPlaces[3][1]);
    Harbour(c, kPlaces[4][0], kPlaces[4][1]);
    // The compass rose in the open sea.
    c.circle(362, 250, 26, Rgb(255, 255, 255, 0.15));
    Compass(c, {338, 226, 48, 48}, Rgb(255, 255, 255, 0.85));
}

namespace
{
// A map pin in its 26 x 26 box: a round head over a point at the bottom middle, the place it marks.
void Pin(Canvas& c, const Box& b, Colour face, bool pressed, bool locked)
{
    const double cx = b.cx(), cy = b.y + b.h * 0.4 + (pressed ? 1 : 0), r = b.w * 0.32;
    const double tip = b.y + b.h - 1;
    if (!pressed)
        c.ellipse(cx + 1, tip - 1, 4, 1.6, kShadow);
    const Colour fill = pressed ? Shade(face, 0.8) : face;
    c.polygon({{cx - r * 0.8, cy + r * 0.6}, {cx, tip}, {cx + r * 0.8, cy + r * 0.6}}, fill);
    c.circle(cx, cy, r, fill);
    c.ring(cx, cy, r - 0.8, 1.6, kWhite);
    if (locked)
    {
        const double s = r * 0.9;
        c.roundRect({cx - s / 2, cy - s * 0.1, s, s * 0.6}, 1.5, kWhite);
        c.ring(cx, cy - s * 0.15, s * 0.28, s * 0.14, kWhite);
    }
    else
        c.circle(cx, cy, r * 0.35, kWhite);
}
} // namespace

void PaintChosenPinPair(Canvas& c, const Box& b, int index)
{
    Pin(c, b, kAccent, index % 2 == 1, false);
}

void PaintLockedPinPair(Canvas& c, const Box& b, int index)
{
    Pin(c, b, kGrey, index % 2 == 1, true);
}

void PaintChosenLockedPinPair(Canvas& c, const Box& b, int index)
{
    Pin(c, b, kAccentDark, index % 2 == 1, true);
}

} // namespace art
} // namespace content
