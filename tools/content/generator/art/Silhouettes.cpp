/*
 * Draws one-colour icon silhouettes from a few canvas primitives, each placed at fractions of the
 * box so the shape scales with the box. Most stroke widths are also fractions of b.w, so a square
 * box keeps the proportions and a non-square one stretches the shape. Most shapes use only the
 * given colour. Some add fixed details: a fixed translucent colour for holes such as screens,
 * slots and hands, kAccent for highlights, kInk for the flag's checks and a shade of the colour
 * for the bucket's rim. Later primitives paint over earlier ones, so the order of calls sets which
 * part shows.
 */
#include "Silhouettes.h"

#include <cmath>

namespace content
{
namespace art
{

void Fish(Canvas& c, const Box& b, Colour colour)
{
    // The body ellipse is centred left of the middle at 42% of the width, which leaves the right
    // part of the box free for the tail.
    c.ellipse(b.x + b.w * 0.42, b.cy(), b.w * 0.34, b.h * 0.22, colour);
    // The tail reaches the right edge at 25% and 75% of the height, and its inner point at 92%
    // makes the fork.
    c.polygon({{b.x + b.w * 0.7, b.cy()}, {b.x + b.w, b.y + b.h * 0.25}, {b.x + b.w * 0.92, b.cy()},
               {b.x + b.w, b.y + b.h * 0.75}},
              colour);
    c.polygon({{b.x + b.w * 0.35, b.y + b.h * 0.3}, {b.x + b.w * 0.5, b.y + b.h * 0.16}, {b.x + b.w * 0.58, b.y + b.h * 0.32}},
              colour);
}

void RodAndReel(Canvas& c, const Box& b, Colour colour)
{
    // The rod runs from lower left to upper right, with the reel drawn on the shaft at a third of
    // its length.
    c.line(b.x + b.w * 0.12, b.y + b.h * 0.9, b.x + b.w * 0.88, b.y + b.h * 0.1, b.w * 0.07, colour);
    c.circle(b.x + b.w * 0.32, b.y + b.h * 0.62, b.w * 0.14, colour);
    // The line drops from the rod tip to 62% of the height and ends in a small hook.
    c.line(b.x + b.w * 0.88, b.y + b.h * 0.1, b.x + b.w * 0.88, b.y + b.h * 0.62, b.w * 0.03, colour);
    c.polyline({{b.x + b.w * 0.88, b.y + b.h * 0.62}, {b.x + b.w * 0.88, b.y + b.h * 0.74},
                {b.x + b.w * 0.8, b.y + b.h * 0.74}, {b.x + b.w * 0.78, b.y + b.h * 0.68}},
               b.w * 0.05, colour);
}

void Book(Canvas& c, const Box& b, Colour colour)
{
    // The cover takes up the middle 72% x 76% of the box.
    const Box page{b.x + b.w * 0.14, b.y + b.h * 0.12, b.w * 0.72, b.h * 0.76};
    c.roundRect(page, b.w * 0.06, colour);
    // A translucent dark strip at 14% of the cover's width marks the spine.
    c.rect({page.x + page.w * 0.14, page.y, page.w * 0.06, page.h}, Rgb(0, 0, 0, 0.25));
    // The ribbon's middle point sits higher (32%) than its ends (40%), which cuts a V into its
    // tail.
    c.polygon({{page.x + page.w * 0.62, page.y}, {page.x + page.w * 0.8, page.y}, {page.x + page.w * 0.8, page.y + page.h * 0.4},
               {page.x + page.w * 0.71, page.y + page.h * 0.32}, {page.x + page.w * 0.62, page.y + page.h * 0.4}},
              kAccent);
}

void Handheld(Canvas& c, const Box& b, Colour colour)
{
    const Box body{b.x + b.w * 0.22, b.y + b.h * 0.08, b.w * 0.56, b.h * 0.84};
    c.roundRect(body, b.w * 0.1, colour);
    // The screen fills the upper half of the body, and the round button sits at 80% of its height.
    c.roundRect({body.x + body.w * 0.14, body.y + body.h * 0.12, body.w * 0.72, body.h * 0.5}, b.w * 0.04,
                Rgb(18, 58, 104, 0.85));
    c.circle(body.cx(), body.y + body.h * 0.8, body.w * 0.1, Rgb(18, 58, 104, 0.85));
}

void TackleBox(Canvas& c, const Box& b, Colour colour)
{
    c.roundRect({b.x + b.w * 0.1, b.y + b.h * 0.35, b.w * 0.8, b.h * 0.5}, b.w * 0.06, colour);
    // The handle is a stroked outline drawn after the body, so its lower edge lies across the top
    // of the box.
    c.roundStroke({b.x + b.w * 0.35, b.y + b.h * 0.18, b.w * 0.3, b.h * 0.25}, b.w * 0.06, b.w * 0.06, colour);
    // The translucent dark band at 52% marks the lid seam.
    c.rect({b.x + b.w * 0.1, b.y + b.h * 0.52, b.w * 0.8, b.h * 0.04}, Rgb(0, 0, 0, 0.3));
}

void Bucket(Canvas& c, const Box& b, Colour colour)
{
    c.polygon({{b.x + b.w * 0.15, b.y + b.h * 0.3}, {b.x + b.w * 0.85, b.y + b.h * 0.3}, {b.x + b.w * 0.75, b.y + b.h * 0.9},
               {b.x + b.w * 0.25, b.y + b.h * 0.9}},
              colour);
    // The fish is drawn in a fixed translucent colour, so it reads as something seen inside the
    // pail.
    Fish(c, {b.x + b.w * 0.28, b.y + b.h * 0.42, b.w * 0.44, b.h * 0.36}, Rgb(18, 58, 104, 0.8));
    // The rim is drawn last so that it covers the top edge at 30% and the fish's upper part that
    // reaches it.
    c.ellipse(b.cx(), b.y + b.h * 0.3, b.w * 0.35, b.h * 0.07, Shade(colour, 0.8));
}

void Compass(Canvas& c, const Box& b, Colour colour)
{
    c.ring(b.cx(), b.cy(), b.w * 0.38, b.w * 0.07, colour);
    // The needle is a diamond from 20% to 80% of the height, and its upper half is then painted
    // over in kAccent.
    c.polygon({{b.cx(), b.y + b.h * 0.2}, {b.cx() + b.w * 0.1, b.cy()}, {b.cx(), b.y + b.h * 0.8},
               {b.cx() - b.w * 0.1, b.cy()}},
              colour);
    c.polygon({{b.cx(), b.y + b.h * 0.2}, {b.cx() + b.w * 0.1, b.cy()}, {b.cx() - b.w * 0.1, b.cy()}}, kAccent);
}

void Lure(Canvas& c, const Box& b, Colour colour)
{
    c.ellipse(b.x + b.w * 0.45, b.cy(), b.w * 0.3, b.h * 0.15, colour);
    // The eye sits near the nose, and the hook hangs from the tail end.
    c.circle(b.x + b.w * 0.25, b.cy() - b.h * 0.03, b.w * 0.04, kAccent);
    c.polyline({{b.x + b.w * 0.75, b.cy()}, {b.x + b.w * 0.88, b.cy()}, {b.x + b.w * 0.88, b.cy() + b.h * 0.2},
                {b.x + b.w * 0.8, b.cy() + b.h * 0.22}},
               b.w * 0.05, colour);
    c.line(b.x + b.w * 0.15, b.cy(), b.x + b.w * 0.05, b.cy() - b.h * 0.12, b.w * 0.04, colour);
}

void Reel(Canvas& c, const Box& b, Colour colour)
{
    c.circle(b.cx(), b.cy(), b.w * 0.32, colour);
    c.circle(b.cx(), b.cy(), b.w * 0.12, Rgb(18, 58, 104, 0.8));
    // The handle runs from the hub to the upper right and ends in a knob of the same width.
    c.line(b.cx(), b.cy(), b.x + b.w * 0.88, b.y + b.h * 0.2, b.w * 0.07, colour);
    c.circle(b.x + b.w * 0.88, b.y + b.h * 0.2, b.w * 0.07, colour);
}

void Spool(Canvas& c, const Box& b, Colour colour)
{
    c.roundRect({b.x + b.w * 0.3, b.y + b.h * 0.12, b.w * 0.4, b.h * 0.1}, 2, colour);
    c.roundRect({b.x + b.w * 0.3, b.y + b.h * 0.78, b.w * 0.4, b.h * 0.1}, 2, colour);
    // Five slanted strands, each 10% lower than the last, fill the space between the two flanges.
    for (int i = 0; i < 5; ++i)
        c.line(b.x + b.w * 0.36, b.y + b.h * (0.3 + 0.1 * i), b.x + b.w * 0.64, b.y + b.h * (0.32 + 0.1 * i), b.w * 0.05,
               colour);
    c.polyline({{b.x + b.w * 0.64, b.y + b.h * 0.5}, {b.x + b.w * 0.9, b.y + b.h * 0.35}}, b.w * 0.03, colour);
}

void Rod(Canvas& c, const Box& b, Colour colour)
{
    c.line(b.x + b.w * 0.12, b.y + b.h * 0.88, b.x + b.w * 0.9, b.y + b.h * 0.1, b.w * 0.06, colour);
    // The grip repeats the first part of the shaft at twice its width.
    c.line(b.x + b.w * 0.12, b.y + b.h * 0.88, b.x + b.w * 0.3, b.y + b.h * 0.7, b.w * 0.12, colour);
}

void Flag(Canvas& c, const Box& b, Colour colour)
{
    c.line(b.x + b.w * 0.25, b.y + b.h * 0.1, b.x + b.w * 0.25, b.y + b.h * 0.92, b.w * 0.07, colour);
    c.rect({b.x + b.w * 0.28, b.y + b.h * 0.12, b.w * 0.52, b.h * 0.4}, colour);
    // A 2 x 4 grid of cells 13% wide and 20% tall exactly covers the flag, which is 52% x 40%.
    // Cells where row + col is even get kInk, which gives (0,0), (0,2), (1,1) and (1,3).
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row + col) % 2 == 0)
                c.rect({b.x + b.w * (0.28 + 0.13 * col), b.y + b.h * (0.12 + 0.2 * row), b.w * 0.13, b.h * 0.2}, kInk);
}

void Note(Canvas& c, const Box& b, Colour colour)
{
    c.ellipse(b.x + b.w * 0.32, b.y + b.h * 0.74, b.w * 0.16, b.h * 0.12, colour);
    c.ellipse(b.x + b.w * 0.72, b.y + b.h * 0.64, b.w * 0.16, b.h * 0.12, colour);
    c.line(b.x + b.w * 0.46, b.y + b.h * 0.74, b.x + b.w * 0.46, b.y + b.h * 0.2, b.w * 0.06, colour);
    c.line(b.x + b.w * 0.86, b.y + b.h * 0.64, b.x + b.w * 0.86, b.y + b.h * 0.12, b.w * 0.06, colour);
    // The beam joins the tops of the two stems, sloping up to the right.
    c.polygon({{b.x + b.w * 0.43, b.y + b.h * 0.16}, {b.x + b.w * 0.89, b.y + b.h * 0.06}, {b.x + b.w * 0.89, b.y + b.h * 0.2},
               {b.x + b.w * 0.43, b.y + b.h * 0.3}},
              colour);
}

void Envelope(Canvas& c, const Box& b, Colour colour)
{
    const Box body{b.x + b.w * 0.1, b.y + b.h * 0.25, b.w * 0.8, b.h * 0.5};
    c.roundRect(body, b.w * 0.04, colour);
    // The flap's V is inset 2 units from the top corners and dips to 60% of the body's height.
    c.polyline({{body.x + 2, body.y + 2}, {body.cx(), body.y + body.h * 0.6}, {body.x + body.w - 2, body.y + 2}}, b.w * 0.05,
               Rgb(18, 58, 104, 0.8));
}

void Stopwatch(Canvas& c, const Box& b, Colour colour)
{
    c.circle(b.cx(), b.y + b.h * 0.56, b.w * 0.36, colour);
    c.rect({b.cx() - b.w * 0.08, b.y + b.h * 0.06, b.w * 0.16, b.h * 0.1}, colour);
    // Both hands start at the face's centre, at 56% of the height, under the crown.
    c.line(b.cx(), b.y + b.h * 0.56, b.cx(), b.y + b.h * 0.32, b.w * 0.07, Rgb(18, 58, 104, 0.9));
    c.line(b.cx(), b.y + b.h * 0.56, b.cx() + b.w * 0.16, b.y + b.h * 0.6, b.w * 0.07, Rgb(18, 58, 104, 0.9));
}

void Boat(Canvas& c, const Box& b, Colour colour)
{
    c.polygon({{b.x + b.w * 0.06, b.y + b.h * 0.55}, {b.x + b.w * 0.94, b.y + b.h * 0.55}, {b.x + b.w * 0.78, b.y + b.h * 0.82},
               {b.x + b.w * 0.2, b.y + b.h * 0.82}},
              colour);
    // The cabin stands on the hull's top edge at 55%.
    c.rect({b.x + b.w * 0.36, b.y + b.h * 0.34, b.w * 0.3, b.h * 0.2}, colour);
}

void Weight(Canvas& c, const Box& b, Colour colour)
{
    c.polygon({{b.x + b.w * 0.26, b.y + b.h * 0.35}, {b.x + b.w * 0.74, b.y + b.h * 0.35}, {b.x + b.w * 0.9, b.y + b.h * 0.9},
               {b.x + b.w * 0.1, b.y + b.h * 0.9}},
              colour);
    // The loop is a ring centred above the body's top edge.
    c.ring(b.cx(), b.y + b.h * 0.24, b.w * 0.12, b.w * 0.07, colour);
}

void Ruler(Canvas& c, const Box& b, Colour colour)
{
    const Box body{b.x + b.w * 0.05, b.y + b.h * 0.32, b.w * 0.9, b.h * 0.36};
    c.roundRect(body, 2, colour);
    // The five ticks sit at sixths of the body: odd i (1, 3, 5) get short ticks at 35% of the
    // height, and even i (2, 4) get long ones at 55%.
    for (int i = 1; i < 6; ++i)
        c.line(body.x + body.w * i / 6, body.y, body.x + body.w * i / 6, body.y + body.h * (i % 2 ? 0.35 : 0.55),
               b.w * 0.04, Rgb(18, 58, 104, 0.9));
}

void Globe(Canvas& c, const Box& b, Colour colour)
{
    const double r = b.w * 0.38;
    // The outer ring, the equator and the meridian share radius r, and the inner ring at 55% of r
    // stands for the curved parallels.
    c.ring(b.cx(), b.cy(), r, b.w * 0.07, colour);
    c.line(b.cx() - r, b.cy(), b.cx() + r, b.cy(), b.w * 0.05, colour);
    c.line(b.cx(), b.cy() - r, b.cx(), b.cy() + r, b.w * 0.05, colour);
    c.ring(b.cx(), b.cy(), r * 0.55, b.w * 0.04, colour);
}

void InfoMark(Canvas& c, const Box& b, Colour colour)
{
    c.circle(b.cx(), b.y + b.h * 0.25, b.w * 0.08, colour);
    c.roundRect({b.cx() - b.w * 0.07, b.y + b.h * 0.4, b.w * 0.14, b.h * 0.45}, b.w * 0.04, colour);
}

void Bag(Canvas& c, const Box& b, Colour colour)
{
    c.roundRect({b.x + b.w * 0.18, b.y + b.h * 0.35, b.w * 0.64, b.h * 0.55}, b.w * 0.06, colour);
    // The handle ring is centred on the body's top edge and drawn after it, so the whole ring
    // shows.
    c.ring(b.cx(), b.y + b.h * 0.35, b.w * 0.16, b.w * 0.06, colour);
}

void Exclamation(Canvas& c, const Box& b, Colour colour)
{
    c.roundRect({b.cx() - b.w * 0.08, b.y + b.h * 0.12, b.w * 0.16, b.h * 0.5}, b.w * 0.06, colour);
    // The dot sits below the bar, which ends at 62% of the height.
    c.circle(b.cx(), b.y + b.h * 0.8, b.w * 0.09, colour);
}

void Hand(Canvas& c, const Box& b, Colour colour)
{
    // Palm, an index finger pointing up, a thumb to the side.
    c.roundRect({b.x + b.w * 0.3, b.y + b.h * 0.45, b.w * 0.42, b.h * 0.45}, b.w * 0.12, colour);
    c.roundRect({b.x + b.w * 0.36, b.y + b.h * 0.08, b.w * 0.14, b.h * 0.5}, b.w * 0.07, colour);
    // The thumb is a thick line slanting out to the left from the palm.
    c.line(b.x + b.w * 0.32, b.y + b.h * 0.62, b.x + b.w * 0.18, b.y + b.h * 0.46, b.w * 0.12, colour);
}

} // namespace art
} // namespace content
