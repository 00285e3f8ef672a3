// Achievements: one emblem per kind of achievement, struck on a medal of bronze, silver or gold
// (the levels of those that have levels; gold for the others), and the diary's medal frames,
// with a grey locked look for one not yet earned.
#include "Painters.h"
#include "Silhouettes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace content
{
namespace art
{

namespace
{
// Used for the star points and the emblem arcs; angles run clockwise on the canvas because y grows
// downwards.
constexpr double kPi = 3.14159265358979;

// One value per kind of achievement. Order matters: Medal gives every value from LakeMaster onward
// the teal ribbon, so the five region masters must stay last.
enum Emblem
{
    LuckyStar,
    FishGuru,
    Explorer,
    HelpingHand,
    AllStar,
    BigSpender,
    FishingFrenzy,
    FreeSpirit,
    BigFish,
    FirstCast,
    BackToSchool,
    TrophyHunter,
    SportFisher,
    LakeMaster,
    OceanMaster,
    RiverMaster,
    LowlandMaster,
    EstuaryMaster,
};

// Order matters: PaintDiaryMedal casts a level of 1 to 3 straight to a Metal, so Bronze, Silver
// and Gold must stay 1, 2 and 3, with Locked at 0.
enum Metal
{
    Locked,
    Bronze,
    Silver,
    Gold
};

// Ten points, one every π/5 (36°), starting straight up at -π/2, alternating between radius r and
// 0.45 r. That gives five outer tips: i = 0 is the top tip, and i = 1 is an inner notch at -54°.
void Star(Canvas& c, double cx, double cy, double r, Colour colour)
{
    Points p;
    for (int i = 0; i < 10; ++i)
    {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 == 0 ? r : r * 0.45;
        p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    c.polygon(p, colour);
}

// Every coordinate is a fraction of the box, so the cup scales with it. The bowl spans 0.12 to
// 0.58 of the height, and the handle rings sit at its rim.
void Cup(Canvas& c, const Box& b, Colour colour)
{
    c.polygon({{b.x + b.w * 0.22, b.y + b.h * 0.12}, {b.x + b.w * 0.78, b.y + b.h * 0.12}, {b.x + b.w * 0.7, b.y + b.h * 0.45},
               {b.x + b.w * 0.55, b.y + b.h * 0.58}, {b.x + b.w * 0.45, b.y + b.h * 0.58}, {b.x + b.w * 0.3, b.y + b.h * 0.45}},
              colour);
    c.ring(b.x + b.w * 0.22, b.y + b.h * 0.28, b.w * 0.12, b.w * 0.06, colour);
    c.ring(b.x + b.w * 0.78, b.y + b.h * 0.28, b.w * 0.12, b.w * 0.06, colour);
    c.rect({b.x + b.w * 0.45, b.y + b.h * 0.56, b.w * 0.1, b.h * 0.2}, colour);
    c.roundRect({b.x + b.w * 0.28, b.y + b.h * 0.74, b.w * 0.44, b.h * 0.14}, b.w * 0.03, colour);
}

void Magnifier(Canvas& c, const Box& b, Colour colour)
{
    // The lens ring is centred at 0.42 of the box; the handle runs from its lower right out to the
    // corner, and a fish fills the lens.
    c.ring(b.x + b.w * 0.42, b.y + b.h * 0.42, b.w * 0.28, b.w * 0.08, colour);
    c.line(b.x + b.w * 0.62, b.y + b.h * 0.62, b.x + b.w * 0.88, b.y + b.h * 0.88, b.w * 0.12, colour);
    Fish(c, {b.x + b.w * 0.22, b.y + b.h * 0.22, b.w * 0.4, b.h * 0.4}, colour);
}

void Release(Canvas& c, const Box& b, Colour colour)
{
    // A fish diving back under a wave, an arrow curving down.
    Fish(c, {b.x + b.w * 0.05, b.y + b.h * 0.02, b.w * 0.62, b.h * 0.62}, colour);
    // The arrow's arc runs from -0.1π to 0.6π in 12 steps around (0.5, 0.4) of the box, with a
    // radius of 0.3 of the box.
    Points arc;
    for (int k = 0; k <= 12; ++k)
    {
        const double a = -kPi * 0.1 + kPi * 0.7 * k / 12.0;
        arc.push_back({b.x + b.w * 0.5 + b.w * 0.3 * std::cos(a), b.y + b.h * 0.4 + b.h * 0.3 * std::sin(a)});
    }
    c.polyline(arc, b.w * 0.08, colour);
    // The arrowhead sits at the arc's end angle, 0.6π = -0.1π + 0.7π, so it must move whenever the
    // arc's span changes.
    const double ex = b.x + b.w * 0.5 + b.w * 0.3 * std::cos(kPi * 0.6), ey = b.y + b.h * 0.4 + b.h * 0.3 * std::sin(kPi * 0.6);
    c.polygon({{ex - b.w * 0.12, ey - b.h * 0.02}, {ex + b.w * 0.06, ey - b.h * 0.08}, {ex - b.w * 0.02, ey + b.h * 0.12}},
              colour);
    Points wave;
    // 17 points across 0.08 to 0.92 of the width; sin(kπ/4) repeats every 8 steps, so the wave
    // makes two full periods.
    for (int k = 0; k <= 16; ++k)
        wave.push_back({b.x + b.w * (0.08 + 0.84 * k / 16.0), b.y + b.h * (0.86 + 0.05 * std::sin(k * kPi / 4))});
    c.polyline(wave, b.w * 0.07, colour);
}

void Tree(Canvas& c, const Box& b, Colour colour)
{
    // A pine over still water.
    for (int i = 0; i < 3; ++i)
    {
        // Each tier starts 0.16 lower and reaches 0.09 of the width further out on each side;
        // being 0.28 tall, the tiers overlap into one pine.
        const double top = b.y + b.h * (0.06 + 0.16 * i), w = b.w * (0.2 + 0.09 * i);
        c.polygon({{b.cx(), top}, {b.cx() + w, top + b.h * 0.28}, {b.cx() - w, top + b.h * 0.28}}, colour);
    }
    c.rect({b.cx() - b.w * 0.05, b.y + b.h * 0.62, b.w * 0.1, b.h * 0.12}, colour);
    c.line(b.x + b.w * 0.1, b.y + b.h * 0.82, b.x + b.w * 0.9, b.y + b.h * 0.82, b.w * 0.07, colour);
    c.line(b.x + b.w * 0.25, b.y + b.h * 0.94, b.x + b.w * 0.75, b.y + b.h * 0.94, b.w * 0.06, colour);
}

void Wave(Canvas& c, const Box& b, Colour colour)
{
    // A breaking sea wave curling over.
    Points p;
    // The angle sweeps 1.3π from 0.9π while the radius shrinks from 0.34 to 0.22 of the width, so
    // the stroke curls inwards like a breaking crest.
    for (int k = 0; k <= 20; ++k)
    {
        const double a = kPi * 0.9 + kPi * 1.3 * k / 20.0;
        const double r = b.w * (0.34 - 0.12 * k / 20.0);
        p.push_back({b.x + b.w * 0.52 + r * std::cos(a), b.y + b.h * 0.46 + r * std::sin(a)});
    }
    c.polyline(p, b.w * 0.11, colour);
    Points sea;
    for (int k = 0; k <= 16; ++k)
        sea.push_back({b.x + b.w * (0.06 + 0.88 * k / 16.0), b.y + b.h * (0.84 + 0.05 * std::sin(k * kPi / 4))});
    c.polyline(sea, b.w * 0.08, colour);
}

void River(Canvas& c, const Box& b, Colour colour)
{
    // A river winding down between banks.
    Points p;
    for (int k = 0; k <= 20; ++k)
    {
        const double t = k / 20.0;
        p.push_back({b.cx() + b.w * 0.22 * std::sin(t * kPi * 2.2), b.y + b.h * (0.06 + 0.88 * t)});
    }
    // A wide stroke in the emblem colour, then a thin translucent white one along the same path as
    // the water's highlight.
    c.polyline(p, b.w * 0.16 + 0.0, colour);
    c.polyline(p, b.w * 0.05, Rgb(255, 255, 255, 0.35));
}

void Reeds(Canvas& c, const Box& b, Colour colour)
{
    // Cattails of the fens over a water line.
    const double xs[] = {0.3, 0.5, 0.7};
    // Each stem has its own top, and its head begins 0.08 of the height below that top.
    const double tops[] = {0.22, 0.08, 0.28};
    for (int i = 0; i < 3; ++i)
    {
        const double x = b.x + b.w * xs[i];
        c.line(x, b.y + b.h * tops[i], x, b.y + b.h * 0.84, b.w * 0.05, colour);
        c.roundRect({x - b.w * 0.06, b.y + b.h * (tops[i] + 0.08), b.w * 0.12, b.h * 0.24}, b.w * 0.06, colour);
    }
    // A leaf slanting from the middle stem up to the right.
    c.polyline({{b.x + b.w * 0.5, b.y + b.h * 0.7}, {b.x + b.w * 0.86, b.y + b.h * 0.4}}, b.w * 0.05, colour);
    c.line(b.x + b.w * 0.1, b.y + b.h * 0.86, b.x + b.w * 0.9, b.y + b.h * 0.86, b.w * 0.07, colour);
}

void PaintAnchor(Canvas& c, const Box& b, Colour colour)
{
    c.ring(b.cx(), b.y + b.h * 0.14, b.w * 0.08, b.w * 0.06, colour);
    c.line(b.cx(), b.y + b.h * 0.22, b.cx(), b.y + b.h * 0.86, b.w * 0.09, colour);
    c.line(b.x + b.w * 0.3, b.y + b.h * 0.34, b.x + b.w * 0.7, b.y + b.h * 0.34, b.w * 0.08, colour);
    Points arm;
    for (int k = 0; k <= 12; ++k)
    {
        const double a = kPi * k / 12.0;
        // The angle runs from 0 to π; with y pointing down, this traces the lower half-circle of
        // the arm under (centre, 0.56).
        arm.push_back({b.cx() + b.w * 0.32 * std::cos(a), b.y + b.h * 0.56 + b.h * 0.3 * std::sin(a)});
    }
    c.polyline(arm, b.w * 0.08, colour);
    c.polygon({{b.x + b.w * 0.08, b.y + b.h * 0.5}, {b.x + b.w * 0.28, b.y + b.h * 0.56}, {b.x + b.w * 0.14, b.y + b.h * 0.66}},
              colour);
    c.polygon({{b.x + b.w * 0.92, b.y + b.h * 0.5}, {b.x + b.w * 0.72, b.y + b.h * 0.56}, {b.x + b.w * 0.86, b.y + b.h * 0.66}},
              colour);
}

// Every Emblem value has a case. Every shape takes the same colour, so a medal's ink decides the
// whole emblem. BigFish draws into a box 1.1 times larger, starting 0.05 of the width to the left,
// so it fills the box to its edges.
void DrawEmblem(Canvas& c, const Box& b, Emblem e, Colour colour)
{
    switch (e)
    {
    case LuckyStar:
        Star(c, b.cx(), b.cy(), b.w * 0.46, colour);
        break;
    case FishGuru:
        Magnifier(c, b, colour);
        break;
    case Explorer:
        Compass(c, b, colour);
        break;
    case HelpingHand:
        Envelope(c, b, colour);
        break;
    case AllStar:
        Star(c, b.cx(), b.y + b.h * 0.32, b.w * 0.28, colour);
        Star(c, b.x + b.w * 0.22, b.y + b.h * 0.68, b.w * 0.2, colour);
        Star(c, b.x + b.w * 0.78, b.y + b.h * 0.68, b.w * 0.2, colour);
        break;
    case BigSpender:
        Bag(c, b, colour);
        break;
    case FishingFrenzy:
        Weight(c, b, colour);
        break;
    case FreeSpirit:
        Stopwatch(c, b, colour);
        break;
    case BigFish:
        Fish(c, {b.x - b.w * 0.05, b.y, b.w * 1.1, b.h * 1.1}, colour);
        break;
    case FirstCast:
        RodAndReel(c, b, colour);
        break;
    case BackToSchool:
        Book(c, b, colour);
        break;
    case TrophyHunter:
        Cup(c, b, colour);
        break;
    case SportFisher:
        Release(c, b, colour);
        break;
    case LakeMaster:
        Tree(c, b, colour);
        break;
    case OceanMaster:
        Wave(c, b, colour);
        break;
    case RiverMaster:
        River(c, b, colour);
        break;
    case LowlandMaster:
        Reeds(c, b, colour);
        break;
    case EstuaryMaster:
        PaintAnchor(c, b, colour);
        break;
    }
}

// light and dark are the top and bottom of the disc's gradient; ink is the emblem and rim colour.
struct MetalLook
{
    Colour light, dark, ink;
};

MetalLook LookOf(Metal m)
{
    // Locked leaves the switch and takes the translucent greys below, as does any value outside
    // the four.
    switch (m)
    {
    case Bronze:
        return {Rgb(232, 160, 96), Rgb(158, 90, 40), Rgb(92, 48, 18)};
    case Silver:
        return {Rgb(240, 244, 248), Rgb(150, 162, 176), Rgb(60, 70, 84)};
    case Gold:
        return {Rgb(255, 226, 110), Rgb(214, 154, 30), Rgb(110, 70, 8)};
    case Locked:
        break;
    }
    return {Rgb(200, 204, 210, 0.55), Rgb(120, 128, 138, 0.55), Rgb(80, 88, 98, 0.6)};
}

// A medal: ribbon tails behind, a struck disc with a rim, the emblem on it.
void Medal(Canvas& c, const Box& b, Emblem e, Metal m)
{
    // s is the shorter side, so the disc stays round in any box. The radius is 0.4 s, centred 0.44
    // s from the top, which leaves room below for ribbon tails reaching s - 1. For example, a 60 x
    // 80 box gives s = 60, r = 24 and cy = b.y + 26.4.
    const double s = std::min(b.w, b.h);
    const double r = s * 0.4, cx = b.cx(), cy = b.y + s * 0.44;
    const MetalLook look = LookOf(m);
    // A locked medal has no ribbon and no shadow.
    if (m != Locked)
    {
        const Colour ribbon = e >= LakeMaster ? kTeal : kAccent;
        // The left tail is the ribbon shaded darker; its middle point rises 0.1 s above the tail
        // ends, which cuts a notch.
        c.polygon({{cx - r * 0.7, cy}, {cx - r * 0.15, cy}, {cx - r * 0.3, b.y + s - 1}, {cx - r * 0.55, b.y + s - s * 0.1},
                   {cx - r * 0.85, b.y + s - 1}},
                  Shade(ribbon, 0.85));
        c.polygon({{cx + r * 0.15, cy}, {cx + r * 0.7, cy}, {cx + r * 0.85, b.y + s - 1}, {cx + r * 0.55, b.y + s - s * 0.1},
                   {cx + r * 0.3, b.y + s - 1}},
                  ribbon);
        // Drawn after the ribbons and before the disc, the shadow lies between them, offset 1
        // pixel right and 1.5 down.
        c.circle(cx + 1, cy + 1.5, r, kShadow);
    }
    // A rounded square with a corner radius of half its side is a circle: the struck disc, lit at
    // the top.
    c.roundGradient({cx - r, cy - r, 2 * r, 2 * r}, r, look.light, look.dark);
    c.ring(cx, cy, r - 1, std::max(1.5, s * 0.04), look.dark);
    c.ring(cx, cy, r * 0.82, 1, Rgb(255, 255, 255, m == Locked ? 0.3 : 0.55));
    // The emblem's box is a square of 1.2 r centred on the disc.
    const double e2 = r * 1.2;
    DrawEmblem(c, {cx - e2 / 2, cy - e2 / 2, e2, e2}, e, look.ink);
    // A locked medal gets a pale ring over its rim.
    if (m == Locked)
        c.ring(cx, cy, r - 1, 1.5, Rgb(255, 255, 255, 0.5));
}

// The pop-up's icon sprites 52-81: each achievement's first sprite, then one per further level.
struct IconRow
{
    // The sprite id PaintAchievement looks up.
    int sprite;
    Emblem emblem;
    Metal metal;
};
// Each sprite appears once. An achievement with levels takes three consecutive sprites: bronze,
// silver, gold.
const IconRow kIcons[] = {
    {52, FirstCast, Gold},     {53, FishGuru, Bronze},    {54, FishGuru, Silver},      {55, FishGuru, Gold},
    {56, FreeSpirit, Gold},    {57, TrophyHunter, Gold},  {58, LuckyStar, Bronze},     {59, LuckyStar, Silver},
    {60, LuckyStar, Gold},     {61, EstuaryMaster, Gold}, {62, OceanMaster, Gold},     {63, LakeMaster, Gold},
    {64, RiverMaster, Gold},   {65, LowlandMaster, Gold}, {66, HelpingHand, Bronze},   {67, HelpingHand, Silver},
    {68, HelpingHand, Gold},   {69, BigSpender, Gold},    {70, SportFisher, Gold},     {71, Explorer, Bronze},
    {72, Explorer, Silver},    {73, Explorer, Gold},      {74, FishingFrenzy, Gold},   {75, AllStar, Bronze},
    {76, AllStar, Silver},     {77, AllStar, Gold},       {78, BackToSchool, Gold},    {79, BigFish, Bronze},
    {80, BigFish, Silver},     {81, BigFish, Gold},
};

// The diary's medal frames (sprite 51): each achievement's frame before any level, one lower per
// level; a medal without levels has its locked and earned frames only.
struct MedalRow
{
    Emblem emblem;
    // The frame of the locked look; each earned level is one frame lower.
    int lockedFrame;
    // Whether three earned frames follow the locked one, rather than one gold frame.
    bool levels;
};
// The rows' frame ranges neither overlap nor leave gaps: together they cover frames 0 to 47
// exactly once, e.g. LuckyStar is 3 locked, 2 bronze, 1 silver, 0 gold.
const MedalRow kMedals[] = {
    {LuckyStar, 3, true},      {FishGuru, 7, true},       {Explorer, 11, true},      {HelpingHand, 33, true},
    {AllStar, 37, true},       {BigSpender, 29, false},   {FishingFrenzy, 23, false}, {FreeSpirit, 17, false},
    {BigFish, 15, true},       {FirstCast, 27, false},    {BackToSchool, 21, false}, {TrophyHunter, 19, false},
    {SportFisher, 25, false},  {LakeMaster, 41, false},   {OceanMaster, 39, false},  {RiverMaster, 43, false},
    {LowlandMaster, 45, false}, {EstuaryMaster, 47, false},
};
} // namespace

// A linear search. A sprite that is not in the table leaves the box untouched.
void PaintAchievement(Canvas& c, const Box& b, int sprite)
{
    for (const IconRow& row : kIcons)
        if (row.sprite == sprite)
            Medal(c, b, row.emblem, row.metal);
}

void PaintDiaryMedal(Canvas& c, const Box& b, int frame)
{
    for (const MedalRow& row : kMedals)
    {
        // The level is how far the frame lies below the row's locked frame. For example, frame 5
        // gives LuckyStar -2, which is skipped, and FishGuru 7 - 5 = 2, which is silver.
        const int level = row.lockedFrame - frame;
        // A row with levels accepts 0 to 3, any other row 0 to 1; a frame outside every row's
        // range paints nothing.
        if (level < 0 || level > (row.levels ? 3 : 1))
            continue;
        // For a row without levels, level 1 is its only earned look: gold.
        const Metal metal = level == 0 ? Locked : row.levels ? static_cast<Metal>(level) : Gold;
        Medal(c, b, row.emblem, metal);
        return;
    }
}

} // namespace art
} // namespace content
