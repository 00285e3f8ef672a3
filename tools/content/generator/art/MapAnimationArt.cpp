// The little animations of the maps and the mission result: each frame is one step of a motion
// (wing beats, a fish's jump, falling water, spreading rings, a burst of sparks).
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
// A fish silhouette of length len at (x, y), turned by angle (radians, 0 heads right).
void TurnedFish(Canvas& c, double x, double y, double len, double angle, Colour colour)
{
    cairo_t* cr = c.context();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    Fish(c, {-len / 2, -len / 2, len, len}, colour);
    cairo_restore(cr);
}

void Spark(Canvas& c, double x, double y, double r, Colour colour)
{
    c.polygon({{x - r, y},
               {x - r * 0.2, y - r * 0.2},
               {x, y - r},
               {x + r * 0.2, y - r * 0.2},
               {x + r, y},
               {x + r * 0.2, y + r * 0.2},
               {x, y + r},
               {x - r * 0.2, y + r * 0.2}},
              colour);
}

void Ripple(Canvas& c, const Box& b, int step)
{
    const double rx = b.w * (0.15 + 0.1 * step), ry = rx * 0.4;
    cairo_t* cr = c.context();
    cairo_save(cr);
    cairo_translate(cr, b.cx(), b.cy());
    cairo_scale(cr, 1, ry / rx);
    c.ring(0, 0, rx, 1.6, Rgb(255, 255, 255, 0.85 - 0.2 * step));
    if (step > 0)
        c.ring(0, 0, rx * 0.55, 1.2, Rgb(255, 255, 255, 0.6 - 0.15 * step));
    cairo_restore(cr);
}

void Falls(Canvas& c, const Box& b, int step, bool foam)
{
    // White water streaks moving down a blue band, with foam at the foot.
    c.roundRect({b.x + b.w * 0.25, b.y, b.w * 0.5, b.h * 0.85}, 3, Rgb(150, 200, 230, 0.85));
    for (int i = 0; i < 6; ++i)
    {
        const double y = b.y + std::fmod(i * b.h / 6 + step * b.h / 24, b.h * 0.8);
        const double x = b.x + b.w * (0.3 + 0.07 * (i % 4));
        c.line(x, y, x, y + b.h * 0.12, 1.5, Rgb(255, 255, 255, 0.9));
    }
    if (foam)
        for (int i = 0; i < 4; ++i)
            c.circle(b.x + b.w * (0.2 + 0.2 * i), b.y + b.h * 0.86 - (i + step) % 3, b.w * 0.12,
                     Rgb(255, 255, 255, 0.85));
}

void Gull(Canvas& c, const Box& b, int step)
{
    // Wings up, level, down, level.
    const double lift[] = {-0.45, 0.0, 0.35, 0.0};
    const double w = lift[step % 4] * b.h;
    const double cx = b.cx(), cy = b.cy();
    c.polyline({{cx - b.w * 0.45, cy + w},
                {cx - b.w * 0.2, cy + w * 0.3 - 2},
                {cx, cy + 1},
                {cx + b.w * 0.2, cy + w * 0.3 - 2},
                {cx + b.w * 0.45, cy + w}},
               2.2, Rgb(40, 44, 52));
    c.ellipse(cx, cy + 1, 3, 2, kWhite);
}
} // namespace

void PaintBird(Canvas& c, const Box& b, int index)
{
    Gull(c, b, index);
}

void PaintCloud(Canvas& c, const Box& b, int index)
{
    // The shadow is the cloud's shape, lower right and faint; the cloud white on top of it.
    const bool shadow = index % 2 == 0;
    const double dx = shadow ? 6 : 0, dy = shadow ? 10 : 0;
    const Colour colour = shadow ? Rgb(0, 30, 50, 0.12) : Rgb(255, 255, 255, 0.72);
    const double w = b.w - 10, h = b.h - 12;
    c.ellipse(b.x + dx + w * 0.5, b.y + dy + h * 0.65, w * 0.48, h * 0.3, colour);
    c.circle(b.x + dx + w * 0.32, b.y + dy + h * 0.5, h * 0.3, colour);
    c.circle(b.x + dx + w * 0.56, b.y + dy + h * 0.4, h * 0.38, colour);
    if (!shadow)
        c.ellipse(b.x + w * 0.5, b.y + h * 0.78, w * 0.4, h * 0.12, Rgb(210, 226, 240, 0.8));
}

void PaintJumpingFish(Canvas& c, const Box& b, int index)
{
    // Four jumps of four steps: out of the water, over the top, back in, the splash.
    const int step = index % 4;
    const bool left = (index / 4) % 2 == 1;
    const Colour colours[] = {Rgb(170, 180, 190), Rgb(200, 160, 90), Rgb(140, 170, 120), Rgb(210, 200, 210)};
    const Colour fish = colours[index / 4];
    const double water = b.y + b.h * 0.8;
    const double along[] = {0.25, 0.45, 0.65, 0.75};
    const double height[] = {0.35, 0.6, 0.35, 0.0};
    const double angle[] = {-0.9, 0.0, 0.9, 1.2};
    double x = b.x + b.w * along[step];
    if (left)
        x = b.x + b.w - (x - b.x);
    const double y = water - b.h * height[step];
    if (step < 3)
        TurnedFish(c, x, y, b.w * 0.42, left ? M_PI - angle[step] : angle[step], fish);
    // The splashes where it leaves and enters.
    const double out = left ? b.x + b.w * 0.75 : b.x + b.w * 0.25;
    if (step < 2)
        c.ellipse(out, water, b.w * (0.12 + 0.06 * step), 3, Rgb(255, 255, 255, 0.8 - 0.3 * step));
    if (step >= 2)
    {
        const double in = left ? b.x + b.w * 0.25 : b.x + b.w * 0.75;
        c.ellipse(in, water, b.w * (0.08 + 0.1 * (step - 2)), 3.5, Rgb(255, 255, 255, 0.9));
        for (int i = -1; i <= 1; ++i)
            c.circle(in + i * 5, water - 5 - 3 * (step - 2) - (i == 0 ? 3 : 0), 1.6, kWhite);
    }
}

void PaintWaterfall(Canvas& c, const Box& b, int index)
{
    const int step = index % 4;
    if (index < 4)
        Falls(c, b, step, true);
    else if (index < 8)
    {
        // Spray at the foot: puffs rising and fading.
        for (int i = 0; i < 4; ++i)
            c.circle(b.x + b.w * (0.2 + 0.2 * i), b.y + b.h * (0.8 - 0.1 * ((i + step) % 4)), b.w * 0.1,
                     Rgb(255, 255, 255, 0.8 - 0.15 * ((i + step) % 4)));
    }
    else
        Ripple(c, b, step);
}

void PaintMapEffects(Canvas& c, const Box& b, int index)
{
    const int step = index % 4;
    switch (index / 4)
    {
    case 0:
        Falls(c, b, step, true);
        break;
    case 1: // the falls' mist
        for (int i = 0; i < 3; ++i)
            c.circle(b.x + b.w * (0.3 + 0.2 * i), b.y + b.h * (0.7 - 0.08 * ((i + step) % 4)), b.w * 0.16,
                     Rgb(255, 255, 255, 0.5 - 0.1 * ((i + step) % 4)));
        break;
    case 2:
        Ripple(c, b, step);
        break;
    case 3: // a flock rising over the trees
        for (int i = 0; i < 3; ++i)
            Gull(c, {b.x + b.w * (0.1 + 0.28 * i), b.y + b.h * (0.5 - 0.1 * step - 0.08 * i), b.w * 0.26, b.h * 0.25},
                 step + i);
        break;
    case 4:
        for (int i = 0; i < 3; ++i)
            if ((i + step) % 3 != 0)
                Spark(c, b.x + b.w * (0.2 + 0.3 * i), b.y + b.h * (0.3 + 0.2 * (i % 2)), 3 + step % 2 * 2,
                      Rgb(255, 255, 230, 0.9));
        break;
    default: // a boat's wake
        c.polyline(
            {{b.x + b.w * 0.2, b.cy() - 2 - step}, {b.x + b.w * 0.8, b.cy()}, {b.x + b.w * 0.2, b.cy() + 2 + step}},
            1.5, Rgb(255, 255, 255, 0.8));
        Boat(c, {b.x + b.w * 0.6, b.cy() - 8, 16, 16}, kWhite);
        break;
    }
}

void PaintGlint(Canvas& c, const Box& b, int index)
{
    // Sunlight twinkling on the water: three glints lighting up in turn.
    for (int i = 0; i < 3; ++i)
    {
        const double r = (i == index % 3) ? 4.5 : (index == 3 ? 1.5 : 2.5);
        Spark(c, b.x + b.w * (0.2 + 0.3 * i), b.y + b.h * (0.35 + 0.3 * (i % 2)), r, Rgb(255, 255, 240, 0.9));
    }
}

void PaintFirework(Canvas& c, const Box& b, int index)
{
    // Four bursts of four steps: a spark, spreading rays, a ring of stars, fading stars.
    const Colour colours[] = {kAccent, Rgb(255, 220, 90), kTealLight, Rgb(255, 120, 160)};
    const Colour colour = colours[index / 4];
    const int step = index % 4;
    const double r = b.w * (0.1 + 0.12 * step);
    if (step == 0)
    {
        c.glow(b.cx(), b.cy(), b.w * 0.2, colour);
        Spark(c, b.cx(), b.cy(), b.w * 0.12, kWhite);
        return;
    }
    for (int i = 0; i < 10; ++i)
    {
        const double a = i * M_PI / 5;
        const double x = b.cx() + r * std::cos(a), y = b.cy() + r * std::sin(a) + (step == 3 ? 3 : 0);
        if (step == 1)
            c.line(b.cx() + r * 0.4 * std::cos(a), b.cy() + r * 0.4 * std::sin(a), x, y, 2, colour);
        else
            Spark(c, x, y, step == 2 ? 4 : 2.5, Colour{colour.r, colour.g, colour.b, step == 2 ? 1.0 : 0.6});
    }
}

} // namespace art
} // namespace content
