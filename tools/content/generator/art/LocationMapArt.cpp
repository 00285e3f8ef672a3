// The five location maps and their spot markers. Each map's water is a set of round pools and
// channels around the three spots (where GSLocationMap places their markers); the main picture is
// the land with that water cut out, so the animated 3D water and the under picture show through.
#include "MapArt.h"

#include <cairo.h>

#include <cmath>
#include <vector>

namespace content
{
namespace art
{

namespace
{
struct Pool
{
    double x, y, r;
};
struct Channel
{
    double x0, y0, x1, y1, width;
};
struct LocationWater
{
    std::vector<Pool> pools;
    std::vector<Channel> channels;
};

// Spot markers stand at (x, y) with 26 x 26 frames: their centres are the pools' centres.
const LocationWater& WaterOf(int location)
{
    static const LocationWater kWater[] = {
        // Stillwater Lake: one wide lake.
        {{{332, 232, 66}, {125, 232, 62}, {289, 108, 58}, {220, 180, 92}}, {}},
        // Coral Coast: the open sea east and south, a bay reaching in.
        {{{298, 80, 70}, {181, 126, 52}, {157, 285, 58}, {400, 200, 130}, {260, 310, 80}},
         {{181, 126, 298, 80, 60}, {157, 285, 260, 310, 70}}},
        // Jungle River: a river winding from the falls to the east edge, pools at the spots.
        {{{120, 125, 44}, {257, 157, 48}, {388, 218, 48}, {74, 118, 30}},
         {{0, 150, 74, 118, 30},
          {74, 118, 120, 125, 40},
          {120, 125, 257, 157, 44},
          {257, 157, 388, 218, 44},
          {388, 218, 490, 240, 44}}},
        // Highland Loch: a long loch between the hills and a tarn.
        {{{58, 76, 48}, {252, 187, 70}, {129, 293, 52}, {300, 56, 34}},
         {{58, 76, 252, 187, 64}, {252, 187, 129, 293, 56}, {252, 187, 300, 56, 24}}},
        // Harbour Town: the harbour basin, the sea beyond and the canal from the west.
        {{{208, 248, 64}, {268, 148, 56}, {400, 240, 140}, {28, 123, 34}},
         {{28, 123, 150, 150, 36}, {150, 150, 208, 248, 40}, {268, 148, 208, 248, 80}}},
    };
    return kWater[location];
}

// Fills (or, with the clear operator, cuts) the water grown by d.
void WaterPath(Canvas& c, const LocationWater& w, double d, Colour colour, bool cut)
{
    cairo_t* cr = c.context();
    cairo_save(cr);
    if (cut)
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    for (const Pool& p : w.pools)
    {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.x, p.y, p.r + d, 0, 2 * M_PI);
    }
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Channel& ch : w.channels)
    {
        cairo_set_line_width(cr, ch.width + 2 * d);
        cairo_move_to(cr, ch.x0, ch.y0);
        cairo_line_to(cr, ch.x1, ch.y1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// How far (x, y) is from the water's edge, negative inside.
double FromWater(const LocationWater& w, double x, double y)
{
    double best = 1e9;
    for (const Pool& p : w.pools)
        best = std::min(best, std::hypot(x - p.x, y - p.y) - p.r);
    for (const Channel& ch : w.channels)
    {
        const double dx = ch.x1 - ch.x0, dy = ch.y1 - ch.y0;
        double t = ((x - ch.x0) * dx + (y - ch.y0) * dy) / (dx * dx + dy * dy);
        t = std::max(0.0, std::min(1.0, t));
        best = std::min(best, std::hypot(x - ch.x0 - t * dx, y - ch.y0 - t * dy) - ch.width / 2);
    }
    return best;
}

void RoundTree(Canvas& c, double x, double y, double r, Colour leaves)
{
    c.circle(x + r * 0.25, y + r * 0.3, r, Rgb(0, 20, 10, 0.25));
    c.circle(x, y, r, leaves);
    c.circle(x - r * 0.3, y - r * 0.3, r * 0.45, Shade(leaves, 1.25));
}

void Mountain(Canvas& c, double x, double y, double size)
{
    c.polygon({{x - size, y}, {x, y - size * 1.1}, {x + size, y}}, Rgb(128, 122, 116));
    c.polygon({{x, y - size * 1.1}, {x + size, y}, {x + size * 0.2, y}}, Rgb(98, 92, 88));
    c.polygon({{x - size * 0.32, y - size * 0.75}, {x, y - size * 1.1}, {x + size * 0.32, y - size * 0.75}}, kWhite);
}

void House(Canvas& c, double x, double y, int kind)
{
    const Colour walls[] = {Rgb(244, 232, 210), Rgb(232, 206, 166), Rgb(206, 218, 232)};
    c.rect({x + 2, y + 2, 18, 14}, Rgb(0, 0, 0, 0.2));
    c.rect({x, y, 18, 14}, walls[kind % 3]);
    c.polygon({{x - 2, y}, {x + 9, y - 8}, {x + 20, y}}, Rgb(196, 84, 60));
}

// What grows or stands on a location's land, placed on a grid and kept off the water.
void Scatter(Canvas& c, const Box& b, int location, const LocationWater& w, const PlaceColours& place)
{
    unsigned seed = 17 + 31u * location;
    auto next = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (double gy = 40; gy < b.h; gy += 22)
        for (double gx = 0; gx < b.w; gx += 24)
        {
            const double x = gx + 20 * next(), y = gy + 16 * next();
            const double pick = next();
            if (FromWater(w, x, y) < 14 || (x > 400 && y > 250) || (x < 60 && y > 255))
                continue;
            switch (location)
            {
            case 0: // meadows with copses, reeds by the lake
                if (pick < 0.45)
                    RoundTree(c, x, y, 7 + 3 * next(), place.leaves);
                else if (FromWater(w, x, y) < 30)
                    for (int k = 0; k < 3; ++k)
                        c.line(x + 3 * k, y + 6, x + 3 * k + 1, y - 4, 1.2, Rgb(110, 130, 60));
                break;
            case 1: // dunes and palms
                if (pick < 0.25)
                {
                    c.line(x, y + 8, x + 2, y - 6, 2, Rgb(130, 96, 60));
                    for (int k = 0; k < 5; ++k)
                    {
                        const double a = M_PI * (1.1 + 0.2 * k);
                        c.line(x + 2, y - 6, x + 2 + 9 * std::cos(a), y - 6 - 5 * std::sin(a) * -1, 2.4, place.leaves);
                    }
                }
                break;
            case 2: // dense jungle
                if (pick < 0.85)
                    RoundTree(c, x, y, 9 + 4 * next(), Shade(place.leaves, 0.8 + 0.4 * next()));
                break;
            case 3: // hills, mountains and pines
                if (pick < 0.18 && FromWater(w, x, y) > 40)
                    Mountain(c, x, y + 10, 20 + 10 * next());
                else if (pick < 0.5)
                    ConeTree(c, x, y + 8, 20, place.leaves);
                break;
            default: // the town's houses by the harbour, trees beyond
                if (FromWater(w, x, y) < 70 && pick < 0.7)
                    House(c, x, y, static_cast<int>(pick * 10));
                else if (pick < 0.4)
                    RoundTree(c, x, y, 7, place.leaves);
                break;
            }
        }
}

void LandPicture(Canvas& c, const Box& b, int location)
{
    const LocationWater& w = WaterOf(location);
    const PlaceColours place = PlaceOf(location);
    const Colour land = location == 1 ? Rgb(226, 206, 150) : place.grass;
    Gradient(c, b, Shade(land, 1.15), Shade(land, 0.85));
    // Soft patches of lighter ground.
    for (int i = 0; i < 14; ++i)
        c.ellipse(b.x + 37.0 * ((i * 7) % 13), b.y + 24.0 * ((i * 5) % 13), 40, 18, Rgb(255, 255, 220, 0.08));
    Scatter(c, b, location, w, place);
    // The shore: a sand rim, a darker line, then the water cut out.
    WaterPath(c, w, 7, location == 1 ? Rgb(246, 232, 190) : Rgb(214, 198, 150), false);
    WaterPath(c, w, 2.5, Rgb(120, 100, 70, 0.9), false);
    WaterPath(c, w, 0, Colour{0, 0, 0, 0}, true);
}

void WaterPicture(Canvas& c, const Box& b, int location)
{
    const LocationWater& w = WaterOf(location);
    const PlaceColours place = PlaceOf(location);
    Gradient(c, b, place.deep, Shade(place.deep, 0.8));
    // Shallows lighter near the shore, ripples across.
    WaterPath(c, w, 0, Shade(place.water, 1.2), false);
    WaterPath(c, w, -10, place.water, false);
    WaterPath(c, w, -26, Shade(place.water, 0.8), false);
    for (double y = 20; y < b.h; y += 18)
        for (double x = std::fmod(y * 1.7, 40); x < b.w; x += 40)
            if (FromWater(w, x, y) < -6)
                c.polyline({{x, y}, {x + 5, y - 2}, {x + 10, y}}, 1.2, Rgb(255, 255, 255, 0.25));
}
} // namespace

template <int Location> void PaintLocationMap(Canvas& c, const Box& b, int index)
{
    if (index == 0)
        LandPicture(c, b, Location);
    else
        WaterPicture(c, b, Location);
}

void PaintSpotMarker(Canvas& c, const Box& b, int index)
{
    // A buoy with a ring spreading from it; the selected and held ones in the accent colour.
    const bool selected = index < 4 || index == 40;
    const int step = index % 4;
    const double r = 7;
    if (index != 40)
        c.ring(b.cx(), b.cy(), r + 1.5 + 1.2 * step, 1.5, Rgb(255, 255, 255, 0.8 - 0.18 * step));
    c.circle(b.cx() + 1, b.cy() + 1.5, r, kShadow);
    c.circle(b.cx(), b.cy(), r, index == 40 ? kAccentDark : (selected ? kAccent : kTeal));
    c.ring(b.cx(), b.cy(), r - 1, kStroke, kWhite);
    c.circle(b.cx(), b.cy(), 2.5, kWhite);
}

template void PaintLocationMap<0>(Canvas&, const Box&, int);
template void PaintLocationMap<1>(Canvas&, const Box&, int);
template void PaintLocationMap<2>(Canvas&, const Box&, int);
template void PaintLocationMap<3>(Canvas&, const Box&, int);
template void PaintLocationMap<4>(Canvas&, const Box&, int);

} // namespace art
} // namespace content
