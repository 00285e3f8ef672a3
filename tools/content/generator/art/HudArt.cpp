// The play HUD: the reel and its handle, the tension and depth gauges, the reset button, the
// species card and the fish-area hint drawn in the 3D scene while aiming.
#include "Painters.h"
#include "Silhouettes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace content
{
namespace art
{

namespace
{
constexpr double kPi = 3.14159265358979;
constexpr Colour kGaugeGlass = Rgb(10, 30, 60, 0.72);

// The reel's centre in its frame: the game turns the handle about the screen point (88, 227)
// and lays the reel's top-left corner 78 left and 80 above it.
constexpr double kReelCx = 78, kReelCy = 80, kReelRadius = 66;

// The handle's knob sits 40 degrees above the right-hand side when the picture is not turned:
// the game turns it by the touch's angle less 40.
constexpr double kKnobAngle = 40 * kPi / 180;
} // namespace

void PaintBlank(Canvas&, const Box&, int)
{
}

void PaintResetPair(Canvas& c, const Box& b, int index)
{
    // A round button with a circling arrow: aim again from the start.
    const bool pressed = index % 2 == 1;
    c.button(b, kTeal, pressed, std::min(b.w, b.h) / 2);
    const double s = std::min(b.w, b.h) - kShadowOffset;
    const double cx = b.x + s / 2, cy = b.y + s / 2 + (pressed ? 1 : 0), r = s * 0.26;
    Points arc;
    for (int i = 0; i <= 24; ++i)
    {
        const double a = -kPi * 0.35 + i * (kPi * 1.55) / 24;
        arc.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.polyline(arc, s * 0.1, kWhite);
    // The arrowhead at the arc's start, pointing back along it.
    const double ax = cx + r * std::cos(-kPi * 0.35), ay = cy + r * std::sin(-kPi * 0.35);
    c.polygon({{ax - s * 0.16, ay - s * 0.02}, {ax + s * 0.1, ay - s * 0.14}, {ax + s * 0.06, ay + s * 0.14}}, kWhite);
}

void PaintDepthGauge(Canvas& c, const Box& b, int)
{
    // A narrow glass tube from light (the surface) to deep blue, with ticks.
    c.roundGradient(b, b.w / 2, kTealLight, kDeepSea);
    c.roundStroke(b, b.w / 2, 1.5, kWhite);
    for (int i = 1; i < 4; ++i)
    {
        const double y = b.y + b.h * i / 4.0;
        c.line(b.x + 2, y, b.x + b.w - 2, y, 1, Rgb(255, 255, 255, 0.7));
    }
}

void PaintDepthMarker(Canvas& c, const Box& b, int)
{
    // The lure's depth: an accent tag at the top of the frame, pointing at the gauge to its right,
    // shaded from top to bottom; the rest of the frame is the span it travels and stays clear.
    const double h = 9;
    cairo_t* cr = c.context();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, kAccent.r, kAccent.g, kAccent.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kAccentDark.r * 0.8, kAccentDark.g * 0.8, kAccentDark.b * 0.8);
    cairo_move_to(cr, b.x, b.y);
    cairo_line_to(cr, b.x + b.w - 5, b.y);
    cairo_line_to(cr, b.x + b.w, b.y + h / 2);
    cairo_line_to(cr, b.x + b.w - 5, b.y + h);
    cairo_line_to(cr, b.x, b.y + h);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void PaintTensionGauge(Canvas& c, const Box& b, int)
{
    // The line's gauge: a glass tube (its fill is laid 18 px in) over a round badge with a spool.
    const Box tube{b.x + 14, b.y, 23, b.h - 30};
    c.roundRect({tube.x + 1.5, tube.y + 1.5, tube.w, tube.h}, tube.w / 2, kShadow);
    c.roundRect(tube, tube.w / 2, kGaugeGlass);
    c.roundStroke(tube, tube.w / 2, kStroke, kWhite);
    for (int i = 1; i < 5; ++i)
    {
        const double y = tube.y + 22 + (tube.h - 30) * i / 5.0;
        c.line(tube.x + tube.w - 5, y, tube.x + tube.w - 1, y, 1.5, Rgb(255, 255, 255, 0.8));
    }
    const double r = 15;
    const double cx = b.cx(), cy = b.y + b.h - r - 3;
    c.circle(cx + 1.5, cy + 1.5, r, kShadow);
    c.circle(cx, cy, r, kDeepSea);
    c.ring(cx, cy, r - 1, kStroke, kWhite);
    Spool(c, {cx - r * 0.6, cy - r * 0.6, r * 1.2, r * 1.2}, kWhite);
}

void PaintTensionFill(Canvas& c, const Box& b, int)
{
    // The slack left on the line: green when loose, warm near the top where it runs out.
    c.roundGradient(b, b.w / 2, kAccent, Rgb(96, 200, 110));
    c.roundRect({b.x + 3, b.y + 3, b.w * 0.3, b.h - 6}, b.w * 0.15, Rgb(255, 255, 255, 0.35));
}

void PaintReel(Canvas& c, const Box& b, int)
{
    // The reel seen from its side: a foot to the rod above, the frame, the spool with line.
    const double cx = b.x + kReelCx, cy = b.y + kReelCy, r = kReelRadius;
    c.roundRect({cx - 10, b.y + 1, 20, 18}, 4, kDeepSea);
    c.circle(cx + 2, cy + 3, r, kShadow);
    c.circle(cx, cy, r, Rgb(36, 52, 72, 0.92));
    c.ring(cx, cy, r - 1.5, 3, kTealLight);
    c.circle(cx, cy, r * 0.78, kSea);
    for (int i = 0; i < 6; ++i)
        c.ring(cx, cy, r * (0.5 + 0.045 * i), 1.2, Rgb(220, 240, 240, 0.55));
    c.ring(cx, cy, r * 0.78, 1.5, kDeepSea);
    // Ventilation holes round the frame.
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * kPi / 4 + kPi / 8;
        c.circle(cx + std::cos(a) * r * 0.89, cy + std::sin(a) * r * 0.89, 3, Rgb(10, 20, 30, 0.8));
    }
}

void PaintReelFront(Canvas& c, const Box& b, int)
{
    // Over the reel: the direction to turn (faint arrows round the rim) and the hub.
    const double cx = b.x + kReelCx, cy = b.y + kReelCy, r = kReelRadius * 0.64;
    for (int i = 0; i < 3; ++i)
    {
        const double a0 = i * 2 * kPi / 3 - kPi / 2;
        Points arc;
        for (int k = 0; k <= 10; ++k)
        {
            const double a = a0 + k * 0.07;
            arc.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        c.polyline(arc, 2, Rgb(255, 255, 255, 0.6));
        const double e = a0 + 0.75;
        const double ex = cx + r * std::cos(e), ey = cy + r * std::sin(e);
        const double tx = -std::sin(e), ty = std::cos(e); // the turning direction
        c.polygon({{ex + tx * 6, ey + ty * 6},
                   {ex - tx * 2 + std::cos(e) * 4, ey - ty * 2 + std::sin(e) * 4},
                   {ex - tx * 2 - std::cos(e) * 4, ey - ty * 2 - std::sin(e) * 4}},
                  Rgb(255, 255, 255, 0.6));
    }
    c.circle(cx, cy, 14, kDeepSea);
    c.ring(cx, cy, 13, 2, kTealLight);
    c.circle(cx - 3, cy - 3, 4, Rgb(255, 255, 255, 0.3));
}

void PaintReelHandle(Canvas& c, const Box& b, int index)
{
    // The handle the player circles: an arm from the hub to a round accent knob. The game turns
    // the picture about its centre, and a turned corner reads outside the picture, so all of it
    // stays within 0.29 of the width from the centre. Frame 1 is the handle's shadow, the arm and
    // the knob as one dark shape: the game turns it with the handle and lays it under the handle a
    // fixed step down and right on the screen, so that it falls away from the light at any angle.
    const double cx = b.cx(), cy = b.cy();
    const double reach = std::min(b.w, b.h) * 0.22, knob = 13;
    const double kx = cx + reach * std::cos(kKnobAngle), ky = cy - reach * std::sin(kKnobAngle);
    if (index == 1)
    {
        // Drawn whole, then laid at the shadow's strength: where the arm meets the knob it is no
        // darker than elsewhere.
        const Colour solid{kShadow.r, kShadow.g, kShadow.b, 1};
        cairo_push_group(c.context());
        c.line(cx, cy, kx, ky, 9, solid);
        c.circle(kx, ky, knob, solid);
        cairo_pop_group_to_source(c.context());
        cairo_paint_with_alpha(c.context(), kShadow.a);
        return;
    }
    c.line(cx, cy, kx, ky, 9, Rgb(200, 210, 220));
    c.line(cx, cy, kx, ky, 3, kWhite);
    c.circle(cx, cy, 8, kDeepSea);
    c.circle(kx, ky, knob, kAccent);
    c.ring(kx, ky, knob - 1, kStroke, kAccentDark);
    c.circle(kx - 4, ky - 4, 4, Rgb(255, 255, 255, 0.5));
}

void PaintReelHint(Canvas& c, const Box& b, int index)
{
    // Turn the handle: a curved arrow and a fingertip travelling along it, four steps.
    const double cx = b.x + b.w * 0.5, cy = b.y + b.h * 0.6, r = b.w * 0.34;
    Points arc;
    for (int k = 0; k <= 20; ++k)
    {
        const double a = kPi * (1.1 + 0.8 * k / 20.0);
        arc.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.polyline(arc, 5, kShadow);
    c.polyline(arc, 3, kWhite);
    const double e = kPi * 1.9;
    const double ex = cx + r * std::cos(e), ey = cy + r * std::sin(e);
    c.polygon({{ex + 7, ey + 5}, {ex - 5, ey - 4}, {ex + 5, ey - 7}}, kWhite);
    const double t = kPi * (1.15 + 0.22 * (index % 4));
    const double fx = cx + r * std::cos(t), fy = cy + r * std::sin(t);
    c.circle(fx + 1, fy + 1.5, 8, kShadow);
    c.circle(fx, fy, 8, kAccent);
    c.ring(fx, fy, 7, 2, kWhite);
}

void PaintSpeciesCard(Canvas& c, const Box& b, int)
{
    // The card of a touched fish: its name is drawn at the middle, the favourite lure's icon on
    // the lower edge.
    c.panel(b, Rgb(20, 62, 108, 0.9), kTealLight);
}

void PaintSpeciesGradient(Canvas& c, const Box& b, int index)
{
    if (index == 0)
    {
        // The band behind the species name: sea light fading down into the card.
        c.roundGradient(b.inset(2), kRadius - 2, Rgb(86, 196, 188, 0.55), Rgb(18, 58, 104, 0.0));
        return;
    }
    // A glint that runs along the card's top edge as it opens.
    const double cx = b.cx(), cy = b.cy(), r = std::min(b.w, b.h) / 2;
    c.glow(cx, cy, r, Rgb(255, 255, 255, 0.7));
    c.polygon({{cx, cy - r}, {cx + r * 0.2, cy}, {cx, cy + r}, {cx - r * 0.2, cy}}, kWhite);
    c.polygon({{cx - r, cy}, {cx, cy - r * 0.2}, {cx + r, cy}, {cx, cy + r * 0.2}}, kWhite);
}

void PaintCardOrnament(Canvas& c, const Box& b, int)
{
    // Beside the favourite lure: a small hook.
    const double s = std::min(b.w, b.h);
    const Box h{b.cx() - s / 2, b.cy() - s / 2, s, s};
    c.circle(h.cx(), h.cy(), s / 2 - 1, Rgb(18, 58, 104, 0.9));
    c.ring(h.cx(), h.cy(), s / 2 - 1.5, 1.5, kTealLight);
    Points hook;
    for (int k = 0; k <= 12; ++k)
    {
        const double a = kPi * k / 12.0;
        hook.push_back({h.cx() - s * 0.12 * std::cos(a), h.y + s * 0.58 + s * 0.16 * std::sin(a)});
    }
    hook.insert(hook.begin(), {h.cx() + s * 0.12, h.y + s * 0.22});
    c.polyline(hook, s * 0.09, kWhite);
    c.circle(h.cx() + s * 0.12, h.y + s * 0.22, s * 0.07, kWhite);
}

void PaintFishArea(Canvas& c, const Box& b, int index)
{
    // Where the fish are: rings spreading on the water, drawn in the scene facing the camera.
    // Six looks (the game picks one at random), each four steps of the spread.
    const int look = index / 4, step = index % 4;
    const Colour tint = look % 2 == 0 ? kWhite : kTealLight;
    const double cx = b.cx(), cy = b.cy(), rmax = std::min(b.w, b.h) / 2 - 2;
    c.glow(cx, cy, rmax * (0.35 + 0.05 * step), Rgb(255, 255, 255, 0.35));
    const int rings = 2 + look / 2;
    for (int i = 0; i < rings; ++i)
    {
        const double t = std::fmod((i + step / 4.0) / rings, 1.0);
        const double r = rmax * (0.2 + 0.8 * t);
        c.ring(cx, cy, r, 2.5, Colour{tint.r, tint.g, tint.b, 0.9 * (1 - t) + 0.1});
    }
    // A glint of scales at the centre.
    const double g = rmax * 0.16;
    c.polygon({{cx, cy - g}, {cx + g * 0.3, cy}, {cx, cy + g}, {cx - g * 0.3, cy}}, kWhite);
}

} // namespace art
} // namespace content
