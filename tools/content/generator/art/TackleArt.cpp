// Tackle: the rod, line and reel icons, the five lure families (jig, topwater, spoon, crankbait,
// soft bait) as icons (white silhouettes on a badge) and as coloured pictures, their pressed and
// highlighted looks, the unknown lure and the unlocked spot of a mission's reward.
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

// Draws turned by an angle (radians) about (cx, cy).
template <typename Draw>
void Turned(Canvas& c, double cx, double cy, double angle, Draw draw)
{
    cairo_t* cr = c.context();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -cx, -cy);
    draw();
    cairo_restore(cr);
}

// The lure families in the game's order. Each is drawn into a square box, in a body colour and a
// detail colour (the silhouettes use one colour for both and cut the details out with a shade).
struct LureColours
{
    Colour body, detail, hook;
};

void HookAt(Canvas& c, double x, double y, double s, Colour colour)
{
    // A small hook hanging from (x, y), its point curling up to the left.
    Points p;
    p.push_back({x, y});
    p.push_back({x, y + s * 0.55});
    for (int k = 0; k <= 8; ++k)
    {
        const double a = kPi * k / 8.0;
        p.push_back({x - s * 0.22 + s * 0.22 * std::cos(a), y + s * 0.55 + s * 0.22 * std::sin(a)});
    }
    p.push_back({x - s * 0.44, y + s * 0.4});
    c.polyline(p, std::max(1.2, s * 0.08), colour);
}

void Spoon(Canvas& c, const Box& b, const LureColours& k)
{
    // A curved teardrop of metal with a stripe, a ring at the top and a hook below.
    const double cx = b.cx(), top = b.y + b.h * 0.1;
    Turned(c, cx, b.cy(), -0.35,
           [&]
           {
               c.ellipse(cx, b.y + b.h * 0.45, b.w * 0.2, b.h * 0.3, k.body);
               c.ellipse(cx + b.w * 0.04, b.y + b.h * 0.42, b.w * 0.08, b.h * 0.2, k.detail);
               c.ring(cx, top + b.h * 0.02, b.w * 0.05, std::max(1.0, b.w * 0.03), k.hook);
               HookAt(c, cx, b.y + b.h * 0.74, b.h * 0.26, k.hook);
           });
}

void Jig(Canvas& c, const Box& b, const LureColours& k)
{
    // A lead head with an eye, its hook riding up behind, and a flared skirt of strands.
    const double hx = b.x + b.w * 0.28, hy = b.y + b.h * 0.46, r = b.w * 0.15;
    for (int i = 0; i < 7; ++i)
    {
        const double a = -0.45 + i * 0.15;
        c.line(hx + r * 0.6, hy, hx + r * 0.6 + b.w * 0.56 * std::cos(a), hy + b.h * 0.5 * std::sin(a),
               std::max(1.2, b.w * 0.045), k.detail);
    }
    c.circle(hx, hy, r, k.body);
    c.circle(hx - r * 0.3, hy - r * 0.2, r * 0.32, kWhite);
    c.circle(hx - r * 0.35, hy - r * 0.2, r * 0.16, kInk);
    Points hook{{hx + r * 0.4, hy - r * 0.4}, {b.x + b.w * 0.6, b.y + b.h * 0.2}};
    c.polyline(hook, std::max(1.2, b.w * 0.04), k.hook);
    c.polyline({{b.x + b.w * 0.6, b.y + b.h * 0.2}, {b.x + b.w * 0.7, b.y + b.h * 0.12}, {b.x + b.w * 0.72, b.y + b.h * 0.24}},
               std::max(1.2, b.w * 0.04), k.hook);
}

void Topwater(Canvas& c, const Box& b, const LureColours& k)
{
    // A popper: a slim floating plug with a cupped face at its nose, a belly stripe, one hook
    // and a fan of feathers at its tail.
    const double cy = b.y + b.h * 0.4;
    for (int i = 0; i < 5; ++i)
    {
        const double a = -0.5 + i * 0.25;
        c.line(b.x + b.w * 0.72, cy, b.x + b.w * 0.72 + b.w * 0.26 * std::cos(a), cy + b.h * 0.26 * std::sin(a),
               std::max(1.2, b.w * 0.05), k.detail);
    }
    c.ellipse(b.x + b.w * 0.44, cy, b.w * 0.32, b.h * 0.11, k.body);
    c.line(b.x + b.w * 0.26, cy + b.h * 0.04, b.x + b.w * 0.66, cy + b.h * 0.04, std::max(1.0, b.w * 0.04), k.detail);
    c.ellipse(b.x + b.w * 0.13, cy, b.w * 0.04, b.h * 0.08, Shade(k.body, 0.55));
    c.circle(b.x + b.w * 0.24, cy - b.h * 0.03, b.w * 0.035, k.hook);
    HookAt(c, b.x + b.w * 0.5, cy + b.h * 0.1, b.h * 0.3, k.hook);
}

void Crankbait(Canvas& c, const Box& b, const LureColours& k)
{
    // A plump little fish of a plug with a diving lip and two hooks below.
    const double cy = b.y + b.h * 0.42;
    c.ellipse(b.x + b.w * 0.5, cy, b.w * 0.34, b.h * 0.2, k.body);
    c.polygon({{b.x + b.w * 0.16, cy + b.h * 0.02}, {b.x + b.w * 0.02, cy + b.h * 0.16}, {b.x + b.w * 0.12, cy + b.h * 0.2},
               {b.x + b.w * 0.24, cy + b.h * 0.1}},
              k.detail);
    c.polygon({{b.x + b.w * 0.82, cy}, {b.x + b.w * 0.97, cy - b.h * 0.12}, {b.x + b.w * 0.97, cy + b.h * 0.12}}, k.body);
    c.ellipse(b.x + b.w * 0.55, cy - b.h * 0.07, b.w * 0.22, b.h * 0.06, k.detail);
    c.circle(b.x + b.w * 0.3, cy - b.h * 0.04, b.w * 0.05, k.hook);
    HookAt(c, b.x + b.w * 0.4, cy + b.h * 0.18, b.h * 0.26, k.hook);
    HookAt(c, b.x + b.w * 0.7, cy + b.h * 0.16, b.h * 0.26, k.hook);
}

void SoftBait(Canvas& c, const Box& b, const LureColours& k)
{
    // A grub: a ribbed soft body on a jig head, its tail curling.
    const double cy = b.y + b.h * 0.42;
    c.circle(b.x + b.w * 0.2, cy, b.w * 0.11, k.detail);
    c.ellipse(b.x + b.w * 0.44, cy, b.w * 0.2, b.h * 0.11, k.body);
    for (int i = 0; i < 4; ++i)
    {
        const double x = b.x + b.w * (0.34 + 0.07 * i);
        c.line(x, cy - b.h * 0.08, x, cy + b.h * 0.08, std::max(1.0, b.w * 0.02), Shade(k.body, 0.75));
    }
    Points tail;
    for (int s = 0; s <= 16; ++s)
    {
        const double t = s / 16.0;
        const double a = -kPi * 0.5 + t * kPi * 1.5;
        const double r = b.w * (0.2 - 0.09 * t);
        tail.push_back({b.x + b.w * 0.64 + r * std::cos(a) + b.w * 0.04, cy + b.h * 0.14 + r * std::sin(a)});
    }
    c.polyline(tail, b.w * 0.09, k.body);
    HookAt(c, b.x + b.w * 0.2, cy + b.h * 0.08, b.h * 0.3, k.hook);
}

using LureShape = void (*)(Canvas&, const Box&, const LureColours&);
const LureShape kLures[] = {Jig, Topwater, Spoon, Crankbait, SoftBait};

// The coloured look of each family's picture.
const LureColours kLureColours[] = {
    {Rgb(150, 150, 160), Rgb(210, 40, 40), Rgb(90, 96, 104)}, // a lead head and a red skirt, as the first jig sold
    {Rgb(240, 200, 70), Rgb(250, 250, 240), Rgb(70, 76, 84)}, // a yellow popper, white belly
    {Rgb(214, 220, 228), Rgb(220, 50, 50), Rgb(90, 96, 104)}, // a silver spoon, red stripe
    {Rgb(60, 150, 90), Rgb(240, 200, 70), Rgb(70, 76, 84)},   // a perch-green plug
    {Rgb(186, 224, 70), Rgb(200, 60, 40), Rgb(70, 76, 84)},   // a chartreuse grub, red head
};

// A silhouette of one family in one colour: the details in a shade of the badge.
void LureSilhouette(Canvas& c, const Box& b, int family, Colour colour, Colour cutout)
{
    kLures[family % 5](c, b, {colour, cutout, colour});
}

// A badge with something drawn on it, raised, pressed or highlighted (the accent glow ring the
// game blinks while a choice is pending).
template <typename Draw>
void Badge(Canvas& c, const Box& b, bool pressed, bool highlighted, Colour face, Draw draw)
{
    const double s = std::min(b.w, b.h) - kShadowOffset;
    const Box square{b.x + (b.w - kShadowOffset - s) / 2, b.y + (b.h - kShadowOffset - s) / 2, s + kShadowOffset,
                     s + kShadowOffset};
    c.button(square, face, pressed, kRadius);
    const Box inner{square.x, square.y + (pressed ? 1 : 0), s, s};
    if (highlighted)
        c.roundStroke(inner.inset(1), kRadius - 1, 3, kAccent);
    draw(inner.inset(s * 0.12));
}

void TackleIcon(Canvas& c, const Box& b, int item, bool pressed, bool highlighted)
{
    // Items 0-2 rod, line and reel; 3-7 the lure families.
    const Colour cut = Shade(kTeal, pressed ? 0.65 : 0.8);
    Badge(c, b, pressed, highlighted, kTeal,
          [&](const Box& in)
          {
              switch (item)
              {
              case 0:
                  Rod(c, in, kWhite);
                  break;
              case 1:
                  Spool(c, in, kWhite);
                  break;
              case 2:
                  Reel(c, in, kWhite);
                  break;
              default:
                  LureSilhouette(c, in, item - 3, kWhite, cut);
                  break;
              }
          });
}

void LurePicture(Canvas& c, const Box& b, int family, bool highlighted)
{
    // The family's lure in colour on a light round card.
    const double r = std::min(b.w, b.h) / 2 - 1.5;
    c.circle(b.cx() + 1, b.cy() + 1.5, r, kShadow);
    c.circle(b.cx(), b.cy(), r, highlighted ? Rgb(255, 236, 200) : Rgb(236, 244, 246));
    c.ring(b.cx(), b.cy(), r - 1, highlighted ? 3 : 1.5, highlighted ? kAccent : kTealLight);
    const double s = r * 1.5;
    kLures[family % 5](c, {b.cx() - s / 2, b.cy() - s / 2, s, s}, kLureColours[family % 5]);
}
} // namespace

void PaintGearIcon(Canvas& c, const Box& b, int index)
{
    TackleIcon(c, b, index, false, false);
}

void PaintGearIconPressed(Canvas& c, const Box& b, int index)
{
    TackleIcon(c, b, index, true, false);
}

void PaintGearIconChosen(Canvas& c, const Box& b, int index)
{
    TackleIcon(c, b, index, false, true);
}

void PaintLureIcon(Canvas& c, const Box& b, int index)
{
    TackleIcon(c, b, 3 + index, false, false);
}

void PaintLureIconPressed(Canvas& c, const Box& b, int index)
{
    TackleIcon(c, b, 3 + index, true, false);
}

void PaintLureIconChosen(Canvas& c, const Box& b, int index)
{
    TackleIcon(c, b, 3 + index, false, true);
}

void PaintLurePicture(Canvas& c, const Box& b, int index)
{
    LurePicture(c, b, index, false);
}

void PaintLurePictureChosen(Canvas& c, const Box& b, int index)
{
    LurePicture(c, b, index, true);
}

void PaintUnknownLure(Canvas& c, const Box& b, int)
{
    // Not yet known: a grey badge with a question mark built of an arc and a dot.
    Badge(c, b, false, false, kGrey,
          [&](const Box& in)
          {
              Points q;
              for (int k = 0; k <= 12; ++k)
              {
                  const double a = kPi * (1.0 + 1.3 * k / 12.0);
                  q.push_back({in.cx() + in.w * 0.2 * std::cos(a), in.y + in.h * 0.32 + in.h * 0.2 * std::sin(a)});
              }
              q.push_back({in.cx(), in.y + in.h * 0.62});
              c.polyline(q, in.w * 0.12, kWhite);
              c.circle(in.cx(), in.y + in.h * 0.84, in.w * 0.07, kWhite);
          });
}

void PaintSpotUnlocked(Canvas& c, const Box& b, int)
{
    // A new spot opened: an accent map pin.
    const double r = std::min(b.w, b.h) * 0.3;
    const double cx = b.cx(), cy = b.y + r + 2;
    c.ellipse(cx + 1, b.y + b.h - 3, r * 0.8, r * 0.25, kShadow);
    c.polygon({{cx - r * 0.8, cy + r * 0.5}, {cx, b.y + b.h - 3}, {cx + r * 0.8, cy + r * 0.5}}, kAccentDark);
    c.circle(cx, cy, r, kAccent);
    c.ring(cx, cy, r - 1, 1.5, kAccentDark);
    c.circle(cx, cy, r * 0.4, kWhite);
}

} // namespace art
} // namespace content
