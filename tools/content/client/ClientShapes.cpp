/*
 * Draws the client's pictograms as filled canvas shapes placed at fixed fractions of a given box,
 * so each one scales with the box and is drawn in the single colour the caller passes. The
 * painters and the advertisement picture call these. Podium reuses Star. No function keeps state;
 * each one draws its parts in order, later parts over earlier ones. Several shapes mark details
 * with translucent black laid over their own fill, so the details show as darker marks on the
 * shape.
 */
#include "ClientShapes.h"

#include <cmath>

namespace content
{
namespace client_art
{

// The head sits at a third of the height and the body is an ellipse centred at 0.88 of the height,
// both centred horizontally.
void Person(Canvas& c, const Box& b, Colour colour)
{
    c.circle(b.cx(), b.y + b.h * 0.32, b.w * 0.19, colour);
    c.ellipse(b.cx(), b.y + b.h * 0.88, b.w * 0.36, b.h * 0.3, colour);
}

void Trophy(Canvas& c, const Box& b, Colour colour)
{
    // A cup on a stem and a stepped foot, with two handles.
    c.polygon({{b.x + b.w * 0.24, b.y + b.h * 0.08}, {b.x + b.w * 0.76, b.y + b.h * 0.08},
               {b.x + b.w * 0.7, b.y + b.h * 0.42}, {b.x + b.w * 0.56, b.y + b.h * 0.56},
               {b.x + b.w * 0.44, b.y + b.h * 0.56}, {b.x + b.w * 0.3, b.y + b.h * 0.42}},
              colour);
    // The handles are rings centred on the cup's top corners (x at 0.24 and 0.76 of the width, the
    // same as the first two polygon points), so half of each ring lies over the cup.
    c.ring(b.x + b.w * 0.24, b.y + b.h * 0.26, b.w * 0.12, b.w * 0.06, colour);
    c.ring(b.x + b.w * 0.76, b.y + b.h * 0.26, b.w * 0.12, b.w * 0.06, colour);
    // The stem starts at 0.55 of the height, just above the cup's lowest edge at 0.56, so the two
    // overlap. The two steps below widen from 0.4 to 0.56 of the width.
    c.rect({b.x + b.w * 0.45, b.y + b.h * 0.55, b.w * 0.1, b.h * 0.2}, colour);
    c.roundRect({b.x + b.w * 0.3, b.y + b.h * 0.74, b.w * 0.4, b.h * 0.1}, b.w * 0.03, colour);
    c.roundRect({b.x + b.w * 0.22, b.y + b.h * 0.84, b.w * 0.56, b.h * 0.1}, b.w * 0.03, colour);
}

// Ten points alternate between an outer radius of 0.5 w and an inner radius of 0.21 w, 36° apart,
// starting straight up. Both radii come from the width, so the star stays regular in a box that
// isn't square. The centre sits at 0.54 h because the lowest points reach only 0.5 × sin 54° ≈
// 0.40 w below it: the top then lies at 0.04 h and the bottom near 0.95 h.
void Star(Canvas& c, const Box& b, Colour colour)
{
    art::Points p;
    for (int i = 0; i < 10; ++i)
    {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2 ? 0.21 : 0.5) * b.w;
        p.emplace_back(b.cx() + r * std::cos(a), b.y + b.h * 0.54 + r * std::sin(a));
    }
    c.polygon(p, colour);
}

void SpeechBubble(Canvas& c, const Box& b, Colour colour)
{
    // The body spans 0.14 to 0.72 of the height. The tail starts inside it at 0.66, so the two
    // shapes join without a seam.
    c.roundRect({b.x + b.w * 0.06, b.y + b.h * 0.14, b.w * 0.88, b.h * 0.58}, b.w * 0.16, colour);
    c.polygon({{b.x + b.w * 0.26, b.y + b.h * 0.66}, {b.x + b.w * 0.46, b.y + b.h * 0.66},
               {b.x + b.w * 0.2, b.y + b.h * 0.9}},
              colour);
}

void Camera(Canvas& c, const Box& b, Colour colour)
{
    c.roundRect({b.x + b.w * 0.08, b.y + b.h * 0.3, b.w * 0.84, b.h * 0.54}, b.w * 0.08, colour);
    c.roundRect({b.x + b.w * 0.34, b.y + b.h * 0.2, b.w * 0.32, b.h * 0.16}, b.w * 0.04, colour);
    // The dark disc leaves a darker ring around the smaller lens disc drawn over it.
    c.circle(b.cx(), b.y + b.h * 0.57, b.w * 0.17, art::Rgb(0, 0, 0, 0.35));
    c.circle(b.cx(), b.y + b.h * 0.57, b.w * 0.1, colour);
}

void Key(Canvas& c, const Box& b, Colour colour)
{
    // The bow is a ring. The shaft starts at its lower-right edge and runs to the bottom right,
    // and the two teeth cross it at right angles.
    c.ring(b.x + b.w * 0.3, b.y + b.h * 0.36, b.w * 0.16, b.w * 0.1, colour);
    c.line(b.x + b.w * 0.41, b.y + b.h * 0.47, b.x + b.w * 0.84, b.y + b.h * 0.9, b.w * 0.1, colour);
    c.line(b.x + b.w * 0.68, b.y + b.h * 0.74, b.x + b.w * 0.8, b.y + b.h * 0.62, b.w * 0.08, colour);
    c.line(b.x + b.w * 0.58, b.y + b.h * 0.64, b.x + b.w * 0.68, b.y + b.h * 0.54, b.w * 0.08, colour);
}

void Pencil(Canvas& c, const Box& b, Colour colour)
{
    // The body along the diagonal, a dark band where the eraser's ferrule sits, and the point.
    const double w = b.w * 0.2;
    // The body runs from lower left to upper right, and the point triangle caps its lower-left
    // end.
    c.line(b.x + b.w * 0.34, b.y + b.h * 0.66, b.x + b.w * 0.82, b.y + b.h * 0.18, w, colour);
    c.line(b.x + b.w * 0.7, b.y + b.h * 0.3, b.x + b.w * 0.76, b.y + b.h * 0.24, w, art::Rgb(0, 0, 0, 0.3));
    c.polygon({{b.x + b.w * 0.27, b.y + b.h * 0.59}, {b.x + b.w * 0.41, b.y + b.h * 0.73}, {b.x + b.w * 0.14, b.y + b.h * 0.86}},
              colour);
}

void Bin(Canvas& c, const Box& b, Colour colour)
{
    c.roundRect({b.x + b.w * 0.16, b.y + b.h * 0.16, b.w * 0.68, b.h * 0.1}, b.w * 0.03, colour);
    c.roundRect({b.x + b.w * 0.4, b.y + b.h * 0.08, b.w * 0.2, b.h * 0.1}, b.w * 0.03, colour);
    c.polygon({{b.x + b.w * 0.22, b.y + b.h * 0.3}, {b.x + b.w * 0.78, b.y + b.h * 0.3},
               {b.x + b.w * 0.72, b.y + b.h * 0.92}, {b.x + b.w * 0.28, b.y + b.h * 0.92}},
              colour);
    // The three dark grooves on the tapered body are drawn last, so they lie over the fill.
    for (double x : {0.38, 0.5, 0.62})
        c.line(b.x + b.w * x, b.y + b.h * 0.4, b.x + b.w * x, b.y + b.h * 0.82, b.w * 0.05, art::Rgb(0, 0, 0, 0.3));
}

void GamePad(Canvas& c, const Box& b, Colour colour)
{
    c.roundRect({b.x + b.w * 0.06, b.y + b.h * 0.3, b.w * 0.88, b.h * 0.44}, b.h * 0.2, colour);
    const Colour hole = art::Rgb(0, 0, 0, 0.35);
    c.rect({b.x + b.w * 0.2, b.y + b.h * 0.47, b.w * 0.2, b.h * 0.08}, hole);
    c.rect({b.x + b.w * 0.26, b.y + b.h * 0.41, b.w * 0.08, b.h * 0.2}, hole);
    c.circle(b.x + b.w * 0.68, b.y + b.h * 0.46, b.w * 0.05, hole);
    c.circle(b.x + b.w * 0.78, b.y + b.h * 0.56, b.w * 0.05, hole);
}

void Thumb(Canvas& c, const Box& b, Colour colour, bool down)
{
    // Drawn pointing up, mirrored about the middle row for down.
    const auto Y = [&](double f) { return down ? b.y + b.h * (1 - f) : b.y + b.h * f; };
    c.polygon({{b.x + b.w * 0.36, Y(0.44)}, {b.x + b.w * 0.5, Y(0.1)}, {b.x + b.w * 0.6, Y(0.14)},
               {b.x + b.w * 0.58, Y(0.4)}, {b.x + b.w * 0.84, Y(0.4)}, {b.x + b.w * 0.86, Y(0.5)},
               {b.x + b.w * 0.76, Y(0.88)}, {b.x + b.w * 0.36, Y(0.88)}},
              colour);
    // A rect takes its top edge, so for down the cuff starts at Y(0.9) = 0.1 h and spans 0.1–0.56
    // h. That mirrors the 0.44–0.9 h span it has when pointing up.
    c.rect({b.x + b.w * 0.14, down ? Y(0.9) : Y(0.44), b.w * 0.16, b.h * 0.46}, colour);
}

void Refresh(Canvas& c, const Box& b, Colour colour)
{
    art::Points arc;
    for (int i = 0; i <= 24; ++i)
    {
        // The 25 points sweep 1.55π starting at −0.35π, so the arc ends at 1.2π and leaves a gap
        // of 0.45π.
        const double a = -M_PI * 0.35 + i * (M_PI * 1.55) / 24;
        arc.emplace_back(b.cx() + b.w * 0.3 * std::cos(a), b.cy() + b.h * 0.3 * std::sin(a));
    }
    c.polyline(arc, b.w * 0.1, colour);
    // The arrowhead goes on the arc's starting point, recomputed from the same angle and radius.
    const double a = -M_PI * 0.35;
    const double tx = b.cx() + b.w * 0.3 * std::cos(a), ty = b.cy() + b.h * 0.3 * std::sin(a);
    c.polygon({{tx - b.w * 0.16, ty - b.h * 0.02}, {tx + b.w * 0.08, ty - b.h * 0.14}, {tx + b.w * 0.06, ty + b.h * 0.14}},
              colour);
}

void Door(Canvas& c, const Box& b, Colour colour)
{
    // An open bracket forms the door frame, and the arrow leaves it through the open right side.
    c.polyline({{b.x + b.w * 0.5, b.y + b.h * 0.14}, {b.x + b.w * 0.2, b.y + b.h * 0.14},
                {b.x + b.w * 0.2, b.y + b.h * 0.86}, {b.x + b.w * 0.5, b.y + b.h * 0.86}},
               b.w * 0.08, colour);
    c.line(b.x + b.w * 0.38, b.cy(), b.x + b.w * 0.72, b.cy(), b.w * 0.1, colour);
    c.polygon({{b.x + b.w * 0.68, b.y + b.h * 0.32}, {b.x + b.w * 0.9, b.cy()}, {b.x + b.w * 0.68, b.y + b.h * 0.68}},
              colour);
}

void Podium(Canvas& c, const Box& b, Colour colour)
{
    // Three blocks all end at 0.9 h: the middle one is the tallest (0.6 h), then the left one
    // (0.4) and the right one (0.28). The star sits above the middle block.
    c.rect({b.x + b.w * 0.36, b.y + b.h * 0.3, b.w * 0.28, b.h * 0.6}, colour);
    c.rect({b.x + b.w * 0.08, b.y + b.h * 0.5, b.w * 0.26, b.h * 0.4}, colour);
    c.rect({b.x + b.w * 0.66, b.y + b.h * 0.62, b.w * 0.26, b.h * 0.28}, colour);
    Star(c, {b.x + b.w * 0.38, b.y + b.h * 0.02, b.w * 0.24, b.h * 0.24}, colour);
}

void Scales(Canvas& c, const Box& b, Colour colour)
{
    c.line(b.cx(), b.y + b.h * 0.14, b.cx(), b.y + b.h * 0.84, b.w * 0.07, colour);
    c.line(b.x + b.w * 0.14, b.y + b.h * 0.26, b.x + b.w * 0.86, b.y + b.h * 0.26, b.w * 0.06, colour);
    c.rect({b.x + b.w * 0.3, b.y + b.h * 0.82, b.w * 0.4, b.h * 0.08}, colour);
    for (double x : {0.2, 0.8})
        c.polygon({{b.x + b.w * (x - 0.16), b.y + b.h * 0.54}, {b.x + b.w * (x + 0.16), b.y + b.h * 0.54},
                   {b.x + b.w * x, b.y + b.h * 0.28}},
                  colour);
}

void Palette(Canvas& c, const Box& b, Colour colour)
{
    c.ellipse(b.cx(), b.cy(), b.w * 0.42, b.h * 0.34, colour);
    const Colour dots[] = {art::Rgb(220, 60, 50), art::Rgb(40, 120, 220), art::Rgb(60, 170, 70), art::Rgb(240, 190, 40)};
    for (int i = 0; i < 4; ++i)
        c.circle(b.x + b.w * (0.28 + 0.15 * i), b.y + b.h * (i % 2 ? 0.38 : 0.46), b.w * 0.06, dots[i]);
    c.circle(b.x + b.w * 0.62, b.y + b.h * 0.64, b.w * 0.07, art::Rgb(0, 0, 0, 0.3));
}

void Hourglass(Canvas& c, const Box& b, Colour colour)
{
    c.rect({b.x + b.w * 0.22, b.y + b.h * 0.1, b.w * 0.56, b.h * 0.08}, colour);
    c.rect({b.x + b.w * 0.22, b.y + b.h * 0.82, b.w * 0.56, b.h * 0.08}, colour);
    // The centre is listed twice, so the polygon forms two triangles meeting at the middle rather
    // than a solid block.
    c.polygon({{b.x + b.w * 0.3, b.y + b.h * 0.18}, {b.x + b.w * 0.7, b.y + b.h * 0.18}, {b.cx(), b.cy()},
               {b.x + b.w * 0.7, b.y + b.h * 0.82}, {b.x + b.w * 0.3, b.y + b.h * 0.82}, {b.cx(), b.cy()}},
              colour);
}

} // namespace client_art
} // namespace content
