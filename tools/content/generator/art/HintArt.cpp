// Gesture pictograms (a hand and an arrow) and the tutorial's boxes, tips and arrows.
#include "Painters.h"
#include "Silhouettes.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace art
{

namespace
{
// An arrow along a polyline, with its head at the last point.
void PathArrow(Canvas& c, const Points& p, double width, Colour colour)
{
    c.polyline(p, width, colour);
    const auto& a = p[p.size() - 2];
    const auto& z = p.back();
    const double angle = std::atan2(z.second - a.second, z.first - a.first);
    const double l = width * 2.2;
    c.polygon({{z.first + std::cos(angle) * l * 0.6, z.second + std::sin(angle) * l * 0.6},
               {z.first + std::cos(angle + 2.3) * l, z.second + std::sin(angle + 2.3) * l},
               {z.first + std::cos(angle - 2.3) * l, z.second + std::sin(angle - 2.3) * l}},
              colour);
}

void HandAt(Canvas& c, double cx, double cy, double size, double tilt)
{
    const Box hand{cx - size / 2, cy - size / 2, size, size};
    if (tilt == 0)
    {
        Hand(c, {hand.x + 1.5, hand.y + 1.5, size, size}, kShadow);
        Hand(c, hand, kWhite);
        return;
    }
    Hand(c, {hand.x + tilt + 1.5, hand.y + 1.5, size, size}, kShadow);
    Hand(c, {hand.x + tilt, hand.y, size, size}, kWhite);
}
} // namespace

void PaintHint(Canvas& c, const Box& b, int index)
{
    const double s = std::min(b.w, b.h);
    if (index == 20)
    {
        // The round badge the animated hint is shown on.
        c.roundRect(b.inset(1), s / 2 - 1, Rgb(18, 58, 104, 0.7));
        c.roundStroke(b.inset(1), s / 2 - 1, 1.5, kTealLight);
        return;
    }
    const int gesture = index / 4;
    const int step = index % 4;
    const double hand = s * 0.62;
    switch (gesture)
    {
    case 0:
    {
        // Cast: the hand swings forward along an arc.
        const double angle = -2.4 + 0.5 * step;
        const double r = s * 0.32;
        PathArrow(c,
                  {{b.cx() + r * std::cos(-2.6), b.cy() + s * 0.1 + r * std::sin(-2.6)},
                   {b.cx() + r * std::cos(-1.6), b.cy() + s * 0.1 + r * std::sin(-1.6)},
                   {b.cx() + r * std::cos(-0.6), b.cy() + s * 0.1 + r * std::sin(-0.6)}},
                  s * 0.06, kAccent);
        HandAt(c, b.cx() + r * std::cos(angle), b.cy() + s * 0.2 + r * std::sin(angle), hand, 0);
        break;
    }
    case 1:
    {
        // Shake: the hand between two side arrows, moving left and right.
        const double dx = (step % 2 == 0 ? -1 : 1) * s * 0.08;
        PathArrow(c, {{b.cx() - s * 0.2, b.cy()}, {b.x + s * 0.04, b.cy()}}, s * 0.06, kAccent);
        PathArrow(c, {{b.cx() + s * 0.2, b.cy()}, {b.x + b.w - s * 0.04, b.cy()}}, s * 0.06, kAccent);
        HandAt(c, b.cx() + dx, b.cy(), hand, 0);
        break;
    }
    case 2:
    {
        // Flick: the hand jerks up, an arrow above it.
        const double dy = -s * 0.05 * step;
        PathArrow(c, {{b.cx() + s * 0.28, b.cy() + s * 0.2}, {b.cx() + s * 0.28, b.y + s * 0.06}}, s * 0.06, kAccent);
        HandAt(c, b.cx() - s * 0.05, b.cy() + s * 0.1 + dy, hand, 0);
        break;
    }
    default:
    {
        // Tap: the finger down on a spreading ring.
        c.ring(b.cx() - s * 0.1, b.y + s * 0.3, s * (0.08 + 0.04 * step), s * 0.04, kAccent);
        HandAt(c, b.cx(), b.cy() + s * 0.12, hand, 0);
        break;
    }
    }
}

void PaintTipBox(Canvas& c, const Box& b, int)
{
    c.panel(b, Rgb(18, 58, 104, 0.92), kAccent);
}

void PaintTutorialBox(Canvas& c, const Box& b, int)
{
    c.panel(b, Rgb(18, 58, 104, 0.92), kTealLight);
    c.roundRect({b.x + 8, b.y + 6, 6, b.h - 12 - kShadowOffset}, 3, kAccent);
}

void PaintTutorialArrow(Canvas& c, const Box& b, int index)
{
    // Down, up, down, right, left, up-left, up, down-left, up-right.
    const double dirs[9][2] = {{0, 1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}, {-0.7, -0.7}, {0, -1}, {-0.7, 0.7}, {0.7, -0.7}};
    const double* d = dirs[index % 9];
    const double r = std::min(b.w, b.h) * 0.36;
    const double w = std::min(b.w, b.h) * 0.14;
    PathArrow(c, {{b.cx() - d[0] * r + 1.5, b.cy() - d[1] * r + 1.5}, {b.cx() + d[0] * r * 0.6 + 1.5, b.cy() + d[1] * r * 0.6 + 1.5}},
              w, kShadow);
    PathArrow(c, {{b.cx() - d[0] * r, b.cy() - d[1] * r}, {b.cx() + d[0] * r * 0.6, b.cy() + d[1] * r * 0.6}}, w, kAccent);
}

} // namespace art
} // namespace content
