// A spot seen from the boat, drawn from the colours of its generated scene (the banks' grass and
// leaves tinted by the location, the sand beach, the sky dome's blue) for the location map's spot
// cards; and the loading pictures, the engine's render of the spot under the loading texts' bands.
#include "MapArt.h"
#include "Painters.h"

#include "RenderedArt.h"
#include "render/RenderedPictures.h"
#include "render/SpotPictures.h"

#include <cairo.h>

#include <cmath>

namespace content
{
namespace art
{

namespace
{
// Deterministic numbers in [0, 1) from a seed.
struct Numbers
{
    unsigned state;
    double next()
    {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
    }
};

} // namespace

void Gradient(Canvas& c, const Box& b, Colour top, Colour bottom)
{
    cairo_t* cr = c.context();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void ConeTree(Canvas& c, double x, double foot, double height, Colour leaves)
{
    c.rect({x - height * 0.04, foot - height * 0.3, height * 0.08, height * 0.3}, Rgb(100, 70, 40));
    c.polygon({{x - height * 0.22, foot - height * 0.2}, {x, foot - height}, {x + height * 0.22, foot - height * 0.2}},
              leaves);
    c.polygon({{x, foot - height}, {x + height * 0.22, foot - height * 0.2}, {x + height * 0.05, foot - height * 0.2}},
              Shade(leaves, 0.8));
}

namespace
{
// The location's landmark on the far bank, sized to the picture's height.
void Landmark(Canvas& c, const Box& b, double horizon, int location, int spot)
{
    const double s = b.h / 320.0;
    const double x = b.x + b.w * (spot == 1 ? 0.28 : 0.7);
    switch (location)
    {
    case 1: // a lighthouse on the point (the location's first spot)
        if (spot == 0)
        {
            c.polygon({{x - 10 * s, horizon - 6 * s},
                       {x - 6 * s, horizon - 70 * s},
                       {x + 6 * s, horizon - 70 * s},
                       {x + 10 * s, horizon - 6 * s}},
                      kWhite);
            for (int i = 0; i < 3; ++i)
                c.rect({x - 9 * s, horizon - (22 + 20 * i) * s, 18 * s, 7 * s}, Rgb(210, 60, 50));
            c.rect({x - 8 * s, horizon - 82 * s, 16 * s, 12 * s}, Rgb(255, 226, 140));
            c.polygon({{x - 9 * s, horizon - 82 * s}, {x, horizon - 92 * s}, {x + 9 * s, horizon - 82 * s}}, kInk);
        }
        break;
    case 2: // a waterfall down the far hill
        if (spot == 1)
        {
            const double fx = b.x + b.w * 0.5;
            c.rect({fx - 8 * s, horizon - 100 * s, 16 * s, 90 * s}, Rgb(232, 244, 250));
            for (int i = 0; i < 3; ++i)
                c.line(fx - 4 * s + 4 * s * i, horizon - 96 * s, fx - 4 * s + 4 * s * i, horizon - 14 * s, 1.2 * s,
                       Rgb(170, 210, 230));
            c.ellipse(fx, horizon - 10 * s, 24 * s, 7 * s, kWhite);
        }
        break;
    case 3: // mountains
        c.polygon({{b.x, horizon},
                   {b.x + b.w * 0.18, horizon - 110 * s},
                   {b.x + b.w * 0.34, horizon - 40 * s},
                   {b.x + b.w * 0.55, horizon - 130 * s},
                   {b.x + b.w * 0.8, horizon - 50 * s},
                   {b.x + b.w, horizon - 90 * s},
                   {b.x + b.w, horizon}},
                  Rgb(112, 118, 136));
        c.polygon({{b.x + b.w * 0.5, horizon - 112 * s},
                   {b.x + b.w * 0.55, horizon - 130 * s},
                   {b.x + b.w * 0.6, horizon - 112 * s}},
                  kWhite);
        break;
    case 4: // the town's houses along the quay
        for (int i = 0; i < 7; ++i)
        {
            const double hx = b.x + b.w * (0.08 + 0.12 * i);
            const double hw = 34 * s, hh = (28 + 10 * (i % 3)) * s;
            const Colour walls[] = {Rgb(240, 226, 200), Rgb(230, 200, 160), Rgb(200, 214, 230)};
            c.rect({hx, horizon - hh, hw, hh}, walls[i % 3]);
            c.polygon(
                {{hx - 3 * s, horizon - hh}, {hx + hw / 2, horizon - hh - 16 * s}, {hx + hw + 3 * s, horizon - hh}},
                Rgb(190, 80, 56));
            c.rect({hx + hw * 0.35, horizon - hh * 0.55, hw * 0.3, hh * 0.3}, Rgb(60, 80, 110));
        }
        break;
    default: // reeds on the shore
        for (int i = 0; i < 14; ++i)
        {
            const double rx = b.x + b.w * (0.05 + 0.02 * i + (spot == 1 ? 0.5 : 0));
            c.line(rx, horizon + 4 * s, rx + 3 * s, horizon - (20 + 6 * (i % 3)) * s, 1.5 * s, Rgb(120, 140, 60));
        }
        break;
    }
}

// What marks the spot on the water, after its name: reeds, a pier, a reef, a sand bar, a muddy
// bend, drowned trunks, a bridge, mist, an island, a quay, a breakwater, a canal's walls.
void SpotMark(Canvas& c, const Box& b, double horizon, int location, int spot, const PlaceColours& place)
{
    const double s = b.h / 320.0;
    const double y = horizon + 12 * s; // the water's far edge
    const Colour stone = Rgb(150, 146, 138), wood = Rgb(130, 90, 56);
    switch (location * 3 + spot)
    {
    case 1: // Reed Shore
        for (int i = 0; i < 16; ++i)
        {
            const double x = b.x + b.w * (0.7 + 0.018 * i);
            c.line(x, b.y + b.h * 0.9, x + 4 * s, b.y + b.h * (0.62 - 0.02 * (i % 3)), 2.5 * s, Rgb(120, 140, 60));
        }
        break;
    case 2: // Old Pier
        c.rect({b.x + b.w * 0.62, y + 20 * s, b.w * 0.38, 8 * s}, wood);
        for (int i = 0; i < 5; ++i)
            c.rect({b.x + b.w * (0.64 + 0.08 * i), y + 26 * s, 4 * s, 18 * s}, Shade(wood, 0.7));
        break;
    case 5: // Blue Reef (the location's spots run from the point inwards)
    case 6: // Muddy Bend
        for (int i = 0; i < 4; ++i)
            c.ellipse(b.x + b.w * (0.25 + 0.2 * i), y + (40 + 18 * (i % 2)) * s, 50 * s, 8 * s,
                      location == 1 ? Rgb(40, 200, 200, 0.45) : Rgb(140, 110, 60, 0.45));
        break;
    case 4: // Sand Bar
        c.ellipse(b.x + b.w * 0.55, y + 34 * s, b.w * 0.3, 7 * s, Rgb(226, 210, 160));
        break;
    case 8: // Flooded Forest
        for (int i = 0; i < 5; ++i)
        {
            const double x = b.x + b.w * (0.5 + 0.1 * i);
            c.rect({x, y + 4 * s, 6 * s, (30 + 8 * i) * s}, Rgb(90, 70, 50));
            c.circle(x + 3 * s, y + 2 * s, 14 * s, place.leaves);
        }
        break;
    case 9: // Stone Bridge
        c.rect({b.x + b.w * 0.45, y - 24 * s, b.w * 0.5, 10 * s}, stone);
        for (int i = 0; i < 3; ++i)
            c.rect({b.x + b.w * (0.46 + 0.17 * i), y - 16 * s, 12 * s, 26 * s}, Shade(stone, 0.85));
        break;
    case 10: // Misty Inlet
        Gradient(c, {b.x, horizon - 40 * s, b.w, 40 * s}, Rgb(240, 244, 248, 0), Rgb(240, 244, 248, 0.75));
        Gradient(c, {b.x, horizon, b.w, 30 * s}, Rgb(240, 244, 248, 0.75), Rgb(240, 244, 248, 0));
        break;
    case 11: // Pine Island
        c.ellipse(b.x + b.w * 0.6, y + 30 * s, 70 * s, 10 * s, place.grass);
        for (int i = 0; i < 4; ++i)
            ConeTree(c, b.x + b.w * 0.6 + (i - 1.5) * 26 * s, y + 28 * s, (50 + 10 * (i % 2)) * s, place.leaves);
        break;
    case 12: // Fishing Quay
        c.rect({b.x + b.w * 0.72, y + 10 * s, b.w * 0.28, 40 * s}, stone);
        for (int i = 0; i < 3; ++i)
            c.rect({b.x + b.w * (0.76 + 0.08 * i), y + 2 * s, 6 * s, 8 * s}, kInk);
        break;
    case 13: // Breakwater
        for (int i = 0; i < 14; ++i)
            c.circle(b.x + b.w * (0.3 + 0.05 * i), y + 30 * s, (8 + 3 * (i % 3)) * s,
                     i % 2 ? stone : Shade(stone, 0.8));
        break;
    case 14: // Canal Mouth
        c.polygon({{b.x + b.w * 0.3, y}, {b.x + b.w * 0.4, y}, {b.x + b.w * 0.3, y + 60 * s}, {b.x, y + 60 * s}},
                  stone);
        c.polygon({{b.x + b.w * 0.6, y}, {b.x + b.w * 0.7, y}, {b.x + b.w, y + 60 * s}, {b.x + b.w * 0.72, y + 60 * s}},
                  stone);
        break;
    default: // North Bay, Lighthouse Point, Waterfall Pool: the far bank's own landmark
        break;
    }
}
} // namespace

PlaceColours PlaceOf(int location)
{
    // The grass and leaves are the level banks' swatches (their green warms by location).
    const int tint = 20 * location;
    const Colour waters[] = {Rgb(52, 120, 150), Rgb(30, 160, 176), Rgb(70, 110, 80), Rgb(40, 80, 110),
                             Rgb(36, 96, 140)};
    const PlaceColours p{Rgb(60 + tint, 130, 50), Rgb(35, 80 + tint, 40), waters[location % 5],
                         Shade(waters[location % 5], 0.55)};
    return p;
}

void SpotScene(Canvas& c, const Box& b, int location, int spot, int step)
{
    // As the spot's scene shows it: a pale sky over the far hills (the coast's dunes), the grass bank
    // with its tall cone trees, the sand beach, light water that mirrors the sky, and the boat's
    // deck and rail in front.
    const PlaceColours place = PlaceOf(location);
    const double s = b.h / 320.0;
    const double horizon = b.y + b.h * (0.5 + 0.03 * spot);
    Numbers n{static_cast<unsigned>(101 + 7 * location + 3 * spot)};

    Gradient(c, {b.x, b.y, b.w, horizon - b.y}, Rgb(150, 190, 238), Rgb(222, 236, 250));
    c.glow(b.x + b.w * (0.2 + 0.3 * spot), b.y + b.h * 0.12, 40 * s, Rgb(255, 255, 240, 0.8));
    for (int i = 0; i < 3; ++i)
    {
        const double cx = b.x + b.w * n.next(), cy = b.y + b.h * (0.06 + 0.12 * n.next());
        c.ellipse(cx, cy, 40 * s, 9 * s, Rgb(255, 255, 255, 0.7));
        c.ellipse(cx + 16 * s, cy - 5 * s, 22 * s, 8 * s, Rgb(255, 255, 255, 0.8));
    }
    if (location == 3)
        Landmark(c, b, horizon, location, spot); // the mountains stand behind the hill
    const double left = 0.04 + 0.12 * n.next(), right = 0.86 + 0.12 * n.next();
    c.polygon({{b.x + b.w * left, horizon},
               {b.x + b.w * (left + 0.12), horizon - 100 * s},
               {b.x + b.w * (right - 0.14), horizon - 106 * s},
               {b.x + b.w * right, horizon}},
              location == 1 ? Rgb(226, 214, 170) : Rgb(110, 150, 112));
    if (location != 3)
        Landmark(c, b, horizon, location, spot);

    // The bank, its trees standing along it, and the beach.
    c.rect({b.x, horizon - 16 * s, b.w, 16 * s}, place.grass);
    for (int i = 0; i < 6; ++i)
    {
        const double x = b.x + b.w * (0.06 + 0.18 * i + 0.06 * n.next());
        ConeTree(c, x, horizon - 10 * s, (90 + 50 * n.next()) * s, place.leaves);
    }
    c.rect({b.x, horizon, b.w, 12 * s}, Rgb(214, 200, 156));

    // The water, light with the sky in it, glints moved on by step.
    Gradient(c, {b.x, horizon + 12 * s, b.w, b.y + b.h - horizon - 12 * s}, Rgb(206, 226, 236), Rgb(170, 204, 222));
    for (int i = 0; i < 22; ++i)
    {
        const double gy = horizon + 16 * s + (b.y + b.h - horizon) * n.next();
        const double gx = b.x + std::fmod(b.w * n.next() + 9.0 * step * s, b.w);
        const double w = (8 + 20 * (gy - horizon) / b.h) * s;
        c.roundRect({gx, gy, w, 1.6 * s}, 0.8 * s, Rgb(255, 255, 255, 0.7));
    }

    SpotMark(c, b, horizon, location, spot, place);

    // The boat: its brown deck in the lower left corner behind a white rail.
    const double by = b.y + b.h;
    c.polygon({{b.x, by - 70 * s}, {b.x + b.w * 0.42, by - 40 * s}, {b.x + b.w * 0.52, by}, {b.x, by}}, kWhite);
    c.polygon({{b.x, by - 62 * s}, {b.x + b.w * 0.4, by - 34 * s}, {b.x + b.w * 0.48, by}, {b.x, by}},
              Rgb(150, 96, 58));
    c.line(b.x, by - 96 * s, b.x + b.w * 0.44, by - 62 * s, 2.5 * s, Rgb(210, 214, 220));
    for (int i = 0; i < 4; ++i)
    {
        const double x = b.x + b.w * 0.11 * (i + 0.5);
        c.line(x, by - 96 * s + 34 * s * i * 0.11 / 0.44 * 1.0, x, by - 66 * s + 34 * s * i * 0.11 / 0.44, 2 * s,
               Rgb(210, 214, 220));
    }
}

template <int Location> void PaintSpotCard(Canvas& c, const Box& b, int index)
{
    // A photo card: white border, soft shadow, the spot's picture inside.
    c.roundRect({b.x + 3, b.y + 4, b.w - 4, b.h - 5}, kRadiusSmall, kShadow);
    c.roundRect({b.x + 1, b.y + 1, b.w - 4, b.h - 5}, kRadiusSmall, kWhite);
    const Box inner{b.x + 5, b.y + 5, b.w - 12, b.h - 13};
    cairo_save(c.context());
    cairo_rectangle(c.context(), inner.x, inner.y, inner.w, inner.h);
    cairo_clip(c.context());
    SpotScene(c, inner, Location, index / 4, index % 4);
    cairo_restore(c.context());
}

template <int Picture> void PaintLoadingPicture(Canvas& c, const Box& b, int)
{
    // The spot as the engine draws it, covering the whole screen.
    PaintRendered(c, b, render::LoadingPicture(render::SpotOfLoadingSprite(render::kFirstLoadingSprite + Picture)),
                  "loading picture");
    // The band the loading hint is written on (its letters from y 70, one or two lines): frosted
    // only behind the letters, so that the shore and the horizon below stay clear; and the darker
    // strip the progress bar fills.
    const double s = b.h / 320.0;
    const Colour frost = Rgb(255, 255, 255, kHintBandFrost);
    Gradient(c, {b.x, b.y + 58 * s, b.w, 6 * s}, Rgb(255, 255, 255, 0), frost);
    c.rect({b.x, b.y + 64 * s, b.w, 42 * s}, frost);
    Gradient(c, {b.x, b.y + 106 * s, b.w, 6 * s}, frost, Rgb(255, 255, 255, 0));
    c.rect({b.x, b.y + 280 * s, b.w, 17 * s}, Rgb(0, 20, 40, 0.45));
}

template void PaintSpotCard<0>(Canvas&, const Box&, int);
template void PaintSpotCard<1>(Canvas&, const Box&, int);
template void PaintSpotCard<2>(Canvas&, const Box&, int);
template void PaintSpotCard<3>(Canvas&, const Box&, int);
template void PaintSpotCard<4>(Canvas&, const Box&, int);
template void PaintLoadingPicture<0>(Canvas&, const Box&, int);
template void PaintLoadingPicture<1>(Canvas&, const Box&, int);
template void PaintLoadingPicture<2>(Canvas&, const Box&, int);
template void PaintLoadingPicture<3>(Canvas&, const Box&, int);
template void PaintLoadingPicture<4>(Canvas&, const Box&, int);
template void PaintLoadingPicture<5>(Canvas&, const Box&, int);
template void PaintLoadingPicture<6>(Canvas&, const Box&, int);
template void PaintLoadingPicture<7>(Canvas&, const Box&, int);
template void PaintLoadingPicture<8>(Canvas&, const Box&, int);
template void PaintLoadingPicture<9>(Canvas&, const Box&, int);
template void PaintLoadingPicture<10>(Canvas&, const Box&, int);
template void PaintLoadingPicture<11>(Canvas&, const Box&, int);
template void PaintLoadingPicture<12>(Canvas&, const Box&, int);
template void PaintLoadingPicture<13>(Canvas&, const Box&, int);
template void PaintLoadingPicture<14>(Canvas&, const Box&, int);

} // namespace art
} // namespace content
