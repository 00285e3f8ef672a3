/*
 * Paints simplified country flags into a canvas box. Layouts() builds, on its first call, one
 * static table of country codes, each paired with a drawing lambda; flag number f selects entry f
 * - 1. Each lambda draws through a Flag, which maps the unit coordinates of the flag to the box.
 * Widths follow the box width, while radii and line thicknesses follow its height, so discs stay
 * round whatever the box's shape. Later calls paint over earlier ones, so the order of calls in
 * each layout decides what shows. PaintFlag clips to the cloth, runs the layout (or draws a grey
 * globe cloth for unknown numbers), then strokes a dark rounded edge outside the clip.
 */
#include "FlagArt.h"
#include "ClientShapes.h"

#include "art/Silhouettes.h"

#include <cairo.h>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace content
{
namespace client_art
{

using art::Colour;
using art::Rgb;

namespace
{
// Splits a 0xRRGGBB number into its three bytes; for example 0x123456 gives 18, 52 and 86.
constexpr Colour Hex(unsigned rgb)
{
    // Shifts bind tighter than &, so each byte is shifted down before it is masked.
    return Rgb(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF));
}

// The usual flag colours.
const Colour kFlagRed = Hex(0xD52B1E), kWhite = Hex(0xFFFFFF), kBlue = Hex(0x0033A0), kNavy = Hex(0x012169),
             kFlagGreen = Hex(0x009B3A), kYellow = Hex(0xFCD116), kBlack = Hex(0x111111), kSky = Hex(0x74ACDF),
             kOrange = Hex(0xF77F00), kFlagGold = Hex(0xF1BF00), kBrown = Hex(0x8C5A2B), kMaroon = Hex(0x9E3039);

// A flag's drawing in its own unit box: x runs 0 to 1 across the flag, y 0 to 1 down it.
class Flag
{
public:
    // Holds the canvas by reference, so a Flag must not outlive it; the box is kept as a copy.
    Flag(art::Canvas& c, const art::Box& b) : m_c(c), m_b(b) {}

    // X maps 0 to 1 across the box's width: with x 10 and w 78, X(0.5) is 49. Y does the same down
    // the height.
    double X(double x) const { return m_b.x + x * m_b.w; }
    double Y(double y) const { return m_b.y + y * m_b.h; }

    // The offset goes through X and Y, and the size scales by the box's width and height, so
    // rect(0, 0, 1, 1, c) fills the whole box.
    void rect(double x, double y, double w, double h, Colour c) { m_c.rect({X(x), Y(y), w * m_b.w, h * m_b.h}, c); }
    //! Horizontal stripes, in equal heights unless weights are given.
    void h(std::initializer_list<Colour> colours, std::initializer_list<double> weights = {})
    {
        // Stripes run top to bottom, in the order the colours are listed.
        stripes(colours, weights, true);
    }
    void v(std::initializer_list<Colour> colours, std::initializer_list<double> weights = {})
    {
        // Vertical stripes, left to right, weighted the same way as h.
        stripes(colours, weights, false);
    }
    //! A disc of radius r (a share of the flag's height).
    void disc(double x, double y, double r, Colour c) { m_c.circle(X(x), Y(y), r * m_b.h, c); }
    //! An ellipse with radii rx and ry (shares of the height).
    void ellipse(double x, double y, double rx, double ry, Colour c) { m_c.ellipse(X(x), Y(y), rx * m_b.h, ry * m_b.h, c); }
    // Both the radius and the ring's line width are shares of the height, so the ring keeps its
    // shape on a wide box.
    void ring(double x, double y, double r, double w, Colour c) { m_c.ring(X(x), Y(y), r * m_b.h, w * m_b.h, c); }
    //! A five-pointed star of outer radius r (a share of the height), pointing up.
    void star(double x, double y, double r, Colour c)
    {
        // Ten vertices alternate between the outer radius and 0.4 of it, 36 degrees apart. They
        // start at -pi/2, which is straight up because y grows downwards.
        art::Points p;
        for (int i = 0; i < 10; ++i)
        {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rr = (i % 2 ? 0.4 : 1.0) * r * m_b.h;
            p.emplace_back(X(x) + rr * std::cos(a), Y(y) + rr * std::sin(a));
        }
        m_c.polygon(p, c);
    }
    // Each point maps through X and Y, and the outline is then filled as one polygon.
    void poly(std::initializer_list<std::pair<double, double>> points, Colour c)
    {
        art::Points p;
        for (const auto& q : points)
            p.emplace_back(X(q.first), Y(q.second));
        m_c.polygon(p, c);
    }
    //! A crescent: a disc with a disc of the field's colour cut off towards +dx.
    void crescent(double x, double y, double r, double dx, double r2, Colour c, Colour field)
    {
        // The cut works only if field matches what lies under the crescent; Malaysia passes its
        // canton's blue, not the stripe colour.
        disc(x, y, r, c);
        disc(x + dx, y, r2, field);
    }
    //! A Nordic cross: its upright at x (share of width), w wide (share of height).
    void nordic(double x, double w, Colour c)
    {
        // w is a share of the height, so the upright's width share is w * h / w_box, giving both
        // bars the same thickness in pixels; on a 78 x 53 box with w 0.14 that is about 0.095 of
        // the width, about 7.4 pixels either way.
        rect(x - w * m_b.h / m_b.w / 2, 0, w * m_b.h / m_b.w, 1, c);
        rect(0, 0.5 - w / 2, 1, w, c);
    }
    //! A straight cross through the middle.
    void cross(double w, Colour c) { nordic(0.5, w, c); }
    // Two lines run from corner to corner, each w of the height thick.
    void saltire(double w, Colour c)
    {
        m_c.line(X(0), Y(0), X(1), Y(1), w * m_b.h, c);
        m_c.line(X(0), Y(1), X(1), Y(0), w * m_b.h, c);
    }
    //! A sun: a disc with short rays.
    void sun(double x, double y, double r, int rays, Colour c)
    {
        // The rays are evenly spaced from angle 0, each 1.6 r long and 0.35 r thick. They are
        // drawn before the disc, so only their outer 0.6 r shows.
        for (int i = 0; i < rays; ++i)
        {
            const double a = i * 2 * M_PI / rays;
            m_c.line(X(x), Y(y), X(x) + 1.6 * r * m_b.h * std::cos(a), Y(y) + 1.6 * r * m_b.h * std::sin(a),
                     r * m_b.h * 0.35, c);
        }
        disc(x, y, r, c);
    }
    //! The union flag in the box (x, y, w, h) of this flag.
    void unionFlag(double x, double y, double w, double h)
    {
        // The sub-Flag's unit box is the given region, so its own 0 to 1 coordinates fill that
        // region.
        Flag u(m_c, {X(x), Y(y), w * m_b.w, h * m_b.h});
        m_c.begin(0, 0, m_c.width(), m_c.height());
        // The clip keeps the corner-to-corner diagonals and the full-width crosses inside the
        // region, for the drawing done before end().
        cairo_rectangle(m_c.context(), X(x), Y(y), w * m_b.w, h * m_b.h);
        cairo_clip(m_c.context());
        // Each narrower band is painted over a wider white one in turn, so white edges show around
        // the saltire and the cross; this order cannot be swapped.
        u.rect(0, 0, 1, 1, kNavy);
        u.saltire(0.2, kWhite);
        u.saltire(0.07, Hex(0xC8102E));
        u.cross(0.33, kWhite);
        u.cross(0.2, Hex(0xC8102E));
        m_c.end();
    }

private:
    // When weights are given there must be one per colour; otherwise each stripe weighs 1. With
    // {2, 1, 1}, for example, the total is 4, the shares are 0.5, 0.25 and 0.25, and the stripes
    // start at 0, 0.5 and 0.75.
    void stripes(std::initializer_list<Colour> colours, std::initializer_list<double> weights, bool across)
    {
        double total = 0;
        for (size_t i = 0; i < colours.size(); ++i)
            total += weights.size() ? weights.begin()[i] : 1;
        double at = 0;
        for (size_t i = 0; i < colours.size(); ++i)
        {
            const double share = (weights.size() ? weights.begin()[i] : 1) / total;
            // Each stripe overlaps the next by a pixel's share so no seam shows.
            if (across)
                rect(0, at, 1, share + 0.02, colours.begin()[i]);
            else
                rect(at, 0, share + 0.02, 1, colours.begin()[i]);
            // at advances by the bare share, so the next stripe covers the overlap. The last
            // stripe's extra 0.02 runs past the edge, where PaintFlag's clip cuts it off.
            at += share;
        }
    }

    // The canvas everything is drawn on, held by reference.
    art::Canvas& m_c;
    // The flag's area in canvas coordinates; every unit coordinate is mapped into it.
    art::Box m_b;
};

// One table entry: a country code and the lambda that draws its flag.
struct FlagLayout
{
    const char* code;
    // Draws into the Flag it is given, in that Flag's unit coordinates.
    std::function<void(Flag&)> draw;
};

// A simple emblem: a disc with a ring, in the flag's middle.
void Emblem(Flag& f, double x, Colour fill, Colour rim)
{
    // The fill disc is painted over the rim disc, leaving a rim 0.04 of the height wide, centred
    // vertically at x.
    f.disc(x, 0.5, 0.16, rim);
    f.disc(x, 0.5, 0.12, fill);
}

// A function-local static, built once on the first call. Its order sets the flag numbers: the
// first entry is flag 1.
const std::vector<FlagLayout>& Layouts()
{
    static const std::vector<FlagLayout> layouts = {
        {"US", [](Flag& f) {
             // There are 13 strips, each 1/13 tall plus 0.01 of overlap, and odd rows are white.
             // The canton is 0.4 wide and covers the top seven strips. Alternate rows of stars
             // shift right by 0.04.
             for (int i = 0; i < 13; ++i)
                 f.rect(0, i / 13.0, 1, 1 / 13.0 + 0.01, i % 2 ? kWhite : Hex(0xB22234));
             f.rect(0, 0, 0.4, 7 / 13.0, Hex(0x3C3B6E));
             for (int r = 0; r < 4; ++r)
                 for (int k = 0; k < 5; ++k)
                     f.star(0.04 + k * 0.08 + (r % 2) * 0.04, 0.07 + r * 0.13, 0.045, kWhite);
         }},
        {"AR", [](Flag& f) { f.h({kSky, kWhite, kSky}); f.sun(0.5, 0.5, 0.09, 12, kFlagGold); }},
        {"AU", [](Flag& f) {
             // The field goes first, then the union canton over the top-left quarter, then the
             // stars over both.
             f.rect(0, 0, 1, 1, kNavy);
             f.unionFlag(0, 0, 0.5, 0.5);
             f.star(0.25, 0.76, 0.13, kWhite);
             for (auto p : {std::make_pair(0.75, 0.22), std::make_pair(0.62, 0.5), std::make_pair(0.88, 0.44),
                            std::make_pair(0.75, 0.82)})
                 f.star(p.first, p.second, 0.07, kWhite);
         }},
        {"AT", [](Flag& f) { f.h({Hex(0xED2939), kWhite, Hex(0xED2939)}); }},
        {"BE", [](Flag& f) { f.v({kBlack, Hex(0xFDDA24), Hex(0xEF3340)}); }},
        {"BW", [](Flag& f) {
             // The white band is painted before the narrower black band over it, leaving white
             // edges 0.05 high.
             f.rect(0, 0, 1, 1, Hex(0x75AADB));
             f.rect(0, 0.36, 1, 0.28, kWhite);
             f.rect(0, 0.41, 1, 0.18, kBlack);
         }},
        {"BR", [](Flag& f) {
             // Diamond, disc and bar are layered in this order, each over the one before.
             f.rect(0, 0, 1, 1, kFlagGreen);
             f.poly({{0.5, 0.08}, {0.93, 0.5}, {0.5, 0.92}, {0.07, 0.5}}, Hex(0xFEDF00));
             f.disc(0.5, 0.5, 0.25, Hex(0x002776));
             f.rect(0.38, 0.48, 0.24, 0.04, kWhite);
         }},
        {"BG", [](Flag& f) { f.h({kWhite, Hex(0x00966E), Hex(0xD62612)}); }},
        {"CF", [](Flag& f) {
             // The vertical band is drawn after the four stripes so it crosses all of them.
             f.h({Hex(0x003082), kWhite, Hex(0x289728), Hex(0xFFCE00)});
             f.rect(0.43, 0, 0.14, 1, Hex(0xD21034));
             f.star(0.12, 0.13, 0.09, Hex(0xFFCE00));
         }},
        {"CM", [](Flag& f) { f.v({Hex(0x007A5E), Hex(0xCE1126), Hex(0xFCD116)}); f.star(0.5, 0.5, 0.14, Hex(0xFCD116)); }},
        {"CA", [](Flag& f) {
             // Weights {1, 2, 1} make the side bands a quarter of the width each and the middle
             // half.
             f.v({kFlagRed, kWhite, kFlagRed}, {1, 2, 1});
             // The maple leaf, simplified.
             f.poly({{0.5, 0.16}, {0.56, 0.3}, {0.64, 0.26}, {0.61, 0.46}, {0.7, 0.38}, {0.68, 0.5}, {0.62, 0.6},
                     {0.52, 0.62}, {0.52, 0.8}, {0.48, 0.8}, {0.48, 0.62}, {0.38, 0.6}, {0.32, 0.5}, {0.3, 0.38},
                     {0.39, 0.46}, {0.36, 0.26}, {0.44, 0.3}},
                    kFlagRed);
         }},
        {"CL", [](Flag& f) {
             // The canton covers the left third of the top stripe only.
             f.h({kWhite, Hex(0xD52B1E)});
             f.rect(0, 0, 1 / 3.0, 0.5, Hex(0x0039A6));
             f.star(1 / 6.0, 0.25, 0.13, kWhite);
         }},
        {"CO", [](Flag& f) { f.h({Hex(0xFCD116), Hex(0x003893), Hex(0xCE1126)}, {2, 1, 1}); }},
        {"HR", [](Flag& f) {
             // A 4 x 4 chequer of 0.04 x 0.09 cells; (r + k) parity swaps colour from cell to
             // cell.
             f.h({Hex(0xFF0000), kWhite, Hex(0x171796)});
             for (int r = 0; r < 4; ++r)
                 for (int k = 0; k < 4; ++k)
                     f.rect(0.42 + k * 0.04, 0.3 + r * 0.09, 0.04, 0.09, (r + k) % 2 ? kWhite : Hex(0xFF0000));
         }},
        {"CZ", [](Flag& f) {
             // The triangle runs from the left edge to a point at the middle.
             f.h({kWhite, Hex(0xD7141A)});
             f.poly({{0, 0}, {0.5, 0.5}, {0, 1}}, Hex(0x11457E));
         }},
        {"DK", [](Flag& f) { f.rect(0, 0, 1, 1, Hex(0xC8102E)); f.nordic(0.37, 0.14, kWhite); }},
        {"DO", [](Flag& f) {
             // Four quarters in two colours that alternate diagonally; the cross is then painted
             // over their seams.
             f.rect(0, 0, 0.5, 0.5, Hex(0x002D62));
             f.rect(0.5, 0, 0.5, 0.5, Hex(0xCE1126));
             f.rect(0, 0.5, 0.5, 0.5, Hex(0xCE1126));
             f.rect(0.5, 0.5, 0.5, 0.5, Hex(0x002D62));
             f.cross(0.16, kWhite);
             f.disc(0.5, 0.5, 0.08, Hex(0x00843D));
         }},
        {"FI", [](Flag& f) { f.rect(0, 0, 1, 1, kWhite); f.nordic(0.37, 0.2, Hex(0x002F6C)); }},
        {"FR", [](Flag& f) { f.v({Hex(0x002395), kWhite, Hex(0xED2939)}); }},
        {"EC", [](Flag& f) {
             // Weights {2, 1, 1}: the top stripe is half the height.
             f.h({Hex(0xFFDD00), Hex(0x034EA2), Hex(0xED1C24)}, {2, 1, 1});
             Emblem(f, 0.5, Hex(0x6FA8DC), Hex(0x8C5A2B));
         }},
        {"EG", [](Flag& f) {
             f.h({Hex(0xCE1126), kWhite, kBlack});
             f.poly({{0.5, 0.37}, {0.56, 0.45}, {0.55, 0.62}, {0.5, 0.58}, {0.45, 0.62}, {0.44, 0.45}}, Hex(0xC09300));
         }},
        {"SV", [](Flag& f) { f.h({Hex(0x0F47AF), kWhite, Hex(0x0F47AF)}); Emblem(f, 0.5, Hex(0xFFFFFF), Hex(0x3A8A3A)); }},
        {"EE", [](Flag& f) { f.h({Hex(0x0072CE), kBlack, kWhite}); }},
        {"DE", [](Flag& f) { f.h({kBlack, Hex(0xDD0000), Hex(0xFFCE00)}); }},
        {"GR", [](Flag& f) {
             // Nine strips, even ones coloured; the canton covers the top five.
             for (int i = 0; i < 9; ++i)
                 f.rect(0, i / 9.0, 1, 1 / 9.0 + 0.01, i % 2 ? kWhite : Hex(0x0D5EAF));
             f.rect(0, 0, 0.37, 5 / 9.0, Hex(0x0D5EAF));
             // The canton's cross has its upright from 0.148 to 0.222 and its bar from 2/9 to 3/9.
             f.rect(0.148, 0, 0.074, 5 / 9.0, kWhite);
             f.rect(0, 2 / 9.0, 0.37, 1 / 9.0, kWhite);
         }},
        {"GT", [](Flag& f) { f.v({Hex(0x4997D0), kWhite, Hex(0x4997D0)}); Emblem(f, 0.5, Hex(0xFFFFFF), Hex(0x3A8A3A)); }},
        {"GN", [](Flag& f) { f.v({Hex(0xCE1126), Hex(0xFCD116), Hex(0x009460)}); }},
        {"HN", [](Flag& f) {
             f.h({Hex(0x0073CF), kWhite, Hex(0x0073CF)});
             for (auto p : {std::make_pair(0.5, 0.5), std::make_pair(0.38, 0.42), std::make_pair(0.38, 0.58),
                            std::make_pair(0.62, 0.42), std::make_pair(0.62, 0.58)})
                 f.star(p.first, p.second, 0.05, Hex(0x0073CF));
         }},
        {"HK", [](Flag& f) {
             f.rect(0, 0, 1, 1, Hex(0xDE2910));
             for (int i = 0; i < 5; ++i)
             {
                 // Five discs sit 72 degrees apart, starting at the top. The 53/78 factor turns
                 // 0.1 of the width into 0.1 of the height in pixels for the standard frame.
                 const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                 f.disc(0.5 + 0.1 * std::cos(a) * 53 / 78, 0.5 + 0.13 * std::sin(a), 0.13, kWhite);
             }
             // The small centre disc is painted last, over the inner edges of the five discs.
             f.disc(0.5, 0.5, 0.05, Hex(0xDE2910));
         }},
        {"HU", [](Flag& f) { f.h({Hex(0xCE2939), kWhite, Hex(0x477050)}); }},
        {"IN", [](Flag& f) {
             f.h({Hex(0xFF9933), kWhite, Hex(0x138808)});
             // A ring with a hub disc, both in the same colour.
             f.ring(0.5, 0.5, 0.13, 0.035, Hex(0x000080));
             f.disc(0.5, 0.5, 0.03, Hex(0x000080));
         }},
        {"ID", [](Flag& f) { f.h({Hex(0xCE1126), kWhite}); }},
        {"IE", [](Flag& f) { f.v({Hex(0x169B62), kWhite, Hex(0xFF883E)}); }},
        {"IT", [](Flag& f) { f.v({Hex(0x009246), kWhite, Hex(0xCE2B37)}); }},
        {"CI", [](Flag& f) { f.v({Hex(0xF77F00), kWhite, Hex(0x009E60)}); }},
        {"JM", [](Flag& f) {
             f.rect(0, 0, 1, 1, Hex(0x009B3A));
             f.poly({{0, 0}, {0.5, 0.5}, {0, 1}}, kBlack);
             f.poly({{1, 0}, {0.5, 0.5}, {1, 1}}, kBlack);
             f.saltire(0.17, Hex(0xFED100));
         }},
        {"JP", [](Flag& f) { f.rect(0, 0, 1, 1, kWhite); f.disc(0.5, 0.5, 0.3, Hex(0xBC002D)); }},
        {"JO", [](Flag& f) {
             f.h({kBlack, kWhite, Hex(0x007A3D)});
             f.poly({{0, 0}, {0.5, 0.5}, {0, 1}}, Hex(0xCE1126));
             f.star(0.16, 0.5, 0.07, kWhite);
         }},
        {"KE", [](Flag& f) {
             // The weights total 20, so the white lines are 0.05 high and the other bands 0.3
             // each.
             f.h({kBlack, kWhite, Hex(0xBB0000), kWhite, Hex(0x006600)}, {6, 1, 6, 1, 6});
             f.ellipse(0.5, 0.5, 0.09, 0.36, kBlack);
             f.ellipse(0.5, 0.5, 0.06, 0.3, Hex(0xBB0000));
         }},
        {"LV", [](Flag& f) { f.h({Hex(0x9E3039), kWhite, Hex(0x9E3039)}, {2, 1, 2}); }},
        {"LI", [](Flag& f) {
             f.h({Hex(0x002B7F), Hex(0xCE1126)});
             f.poly({{0.14, 0.34}, {0.14, 0.18}, {0.2, 0.26}, {0.25, 0.14}, {0.3, 0.26}, {0.36, 0.18}, {0.36, 0.34}},
                    Hex(0xFFD83D));
         }},
        {"LT", [](Flag& f) { f.h({Hex(0xFDB913), Hex(0x006A44), Hex(0xC1272D)}); }},
        {"LU", [](Flag& f) { f.h({Hex(0xED2939), kWhite, Hex(0x00A1DE)}); }},
        {"MO", [](Flag& f) {
             f.rect(0, 0, 1, 1, Hex(0x00785E));
             f.poly({{0.5, 0.34}, {0.58, 0.58}, {0.42, 0.58}}, kWhite);
             f.poly({{0.36, 0.44}, {0.5, 0.6}, {0.34, 0.58}}, kWhite);
             f.poly({{0.64, 0.44}, {0.66, 0.58}, {0.5, 0.6}}, kWhite);
             f.rect(0.36, 0.64, 0.28, 0.04, kWhite);
             f.rect(0.4, 0.7, 0.2, 0.03, kWhite);
             // y is 0.2 + |i - 2| * 0.04, so the middle star sits highest (0.2) and the outer ones
             // lowest (0.28), forming an arc.
             for (int i = 0; i < 5; ++i)
                 f.star(0.38 + i * 0.06, 0.2 + std::abs(i - 2) * 0.04, 0.05, Hex(0xFFDE00));
         }},
        {"MK", [](Flag& f) { f.rect(0, 0, 1, 1, Hex(0xCE2028)); f.saltire(0.12, Hex(0xF9D616)); f.cross(0.1, Hex(0xF9D616));
                             f.disc(0.5, 0.5, 0.16, Hex(0xCE2028)); f.disc(0.5, 0.5, 0.12, Hex(0xF9D616)); }},
        {"MG", [](Flag& f) { f.h({Hex(0xFC3D32), Hex(0x007E3A)}); f.rect(0, 0, 1 / 3.0, 1, kWhite); }},
        {"MY", [](Flag& f) {
             // Fourteen strips; the canton is half the width and covers the top eight.
             for (int i = 0; i < 14; ++i)
                 f.rect(0, i / 14.0, 1, 1 / 14.0 + 0.01, i % 2 ? kWhite : Hex(0xCC0001));
             f.rect(0, 0, 0.5, 8 / 14.0, Hex(0x010066));
             // The field passed to the crescent is the canton colour, which is what lies under it.
             f.crescent(0.2, 0.29, 0.2, 0.05, 0.17, Hex(0xFFCC00), Hex(0x010066));
             f.star(0.34, 0.29, 0.11, Hex(0xFFCC00));
         }},
        {"ML", [](Flag& f) { f.v({Hex(0x14B53A), Hex(0xFCD116), Hex(0xCE1126)}); }},
        {"MT", [](Flag& f) {
             f.v({kWhite, Hex(0xCF142B)});
             f.rect(0.07, 0.14, 0.1, 0.05, Hex(0x9A9A9A));
             f.rect(0.1, 0.08, 0.04, 0.17, Hex(0x9A9A9A));
         }},
        {"MU", [](Flag& f) { f.h({Hex(0xEA2839), Hex(0x1A206D), Hex(0xFFD500), Hex(0x00A551)}); }},
        {"MX", [](Flag& f) {
             f.v({Hex(0x006847), kWhite, Hex(0xCE1126)});
             f.disc(0.5, 0.5, 0.14, Hex(0x8C5A2B));
             f.disc(0.5, 0.56, 0.06, Hex(0x3A8A3A));
         }},
        {"MD", [](Flag& f) {
             f.v({Hex(0x0046AE), Hex(0xFFD200), Hex(0xCC092F)});
             f.poly({{0.44, 0.34}, {0.56, 0.34}, {0.56, 0.58}, {0.5, 0.68}, {0.44, 0.58}}, Hex(0x8C5A2B));
         }},
        {"ME", [](Flag& f) {
             f.rect(0, 0, 1, 1, Hex(0xD4AF3A));
             // The inner field leaves a border 0.04 of the width at the sides and 0.06 of the
             // height at top and bottom.
             f.rect(0.04, 0.06, 0.92, 0.88, Hex(0xC40308));
             f.poly({{0.5, 0.26}, {0.62, 0.36}, {0.6, 0.62}, {0.5, 0.74}, {0.4, 0.62}, {0.38, 0.36}}, Hex(0xD4AF3A));
         }},
        {"NL", [](Flag& f) { f.h({Hex(0xAE1C28), kWhite, Hex(0x21468B)}); }},
        {"NZ", [](Flag& f) {
             f.rect(0, 0, 1, 1, kNavy);
             f.unionFlag(0, 0, 0.5, 0.5);
             for (auto p : {std::make_pair(0.75, 0.2), std::make_pair(0.65, 0.46), std::make_pair(0.86, 0.42),
                            std::make_pair(0.75, 0.8)})
             {
                 // A larger white star under a smaller coloured one gives each star a white
                 // outline.
                 f.star(p.first, p.second, 0.09, kWhite);
                 f.star(p.first, p.second, 0.06, Hex(0xC8102E));
             }
         }},
        {"NI", [](Flag& f) {
             f.h({Hex(0x0067C6), kWhite, Hex(0x0067C6)});
             f.poly({{0.5, 0.38}, {0.57, 0.6}, {0.43, 0.6}}, Hex(0x3A8A9A));
         }},
        {"NE", [](Flag& f) { f.h({Hex(0xE05206), kWhite, Hex(0x0DB02B)}); f.disc(0.5, 0.5, 0.11, Hex(0xE05206)); }},
        {"NO", [](Flag& f) {
             f.rect(0, 0, 1, 1, Hex(0xBA0C2F));
             // The wide white cross is painted first and the narrower one over it, so white
             // borders the inner cross.
             f.nordic(0.37, 0.26, kWhite);
             f.nordic(0.37, 0.13, Hex(0x00205B));
         }},
        {"PA", [](Flag& f) {
             f.rect(0, 0, 1, 1, kWhite);
             f.rect(0.5, 0, 0.5, 0.5, Hex(0xDA121A));
             f.rect(0, 0.5, 0.5, 0.5, Hex(0x072357));
             f.star(0.25, 0.25, 0.12, Hex(0x072357));
             f.star(0.75, 0.75, 0.12, Hex(0xDA121A));
         }},
        {"PY", [](Flag& f) { f.h({Hex(0xD52B1E), kWhite, Hex(0x0038A8)}); f.ring(0.5, 0.5, 0.12, 0.03, Hex(0x3A8A3A));
                             f.star(0.5, 0.5, 0.05, Hex(0xF1BF00)); }},
        {"PE", [](Flag& f) { f.v({Hex(0xD91023), kWhite, Hex(0xD91023)}); }},
        {"PH", [](Flag& f) {
             f.h({Hex(0x0038A8), Hex(0xCE1126)});
             // The triangle reaches 0.43 across; the sun and stars then go on top of it.
             f.poly({{0, 0}, {0.43, 0.5}, {0, 1}}, kWhite);
             f.sun(0.15, 0.5, 0.07, 8, Hex(0xFCD116));
             for (auto p : {std::make_pair(0.05, 0.12), std::make_pair(0.05, 0.88), std::make_pair(0.35, 0.5)})
                 f.star(p.first, p.second, 0.04, Hex(0xFCD116));
         }},
        {"PL", [](Flag& f) { f.h({kWhite, Hex(0xDC143C)}); }},
        {"PT", [](Flag& f) {
             // Weights {2, 3} give shares of 0.4 and 0.6, so the ring centred at x 0.4 sits on the
             // boundary.
             f.v({Hex(0x006600), Hex(0xFF0000)}, {2, 3});
             f.ring(0.4, 0.5, 0.2, 0.05, Hex(0xFFE000));
             f.rect(0.35, 0.38, 0.1, 0.24, kWhite);
             f.rect(0.37, 0.42, 0.06, 0.16, Hex(0xFF0000));
         }},
        {"PR", [](Flag& f) {
             f.h({Hex(0xED0000), kWhite, Hex(0xED0000), kWhite, Hex(0xED0000)});
             f.poly({{0, 0}, {0.43, 0.5}, {0, 1}}, Hex(0x0050F0));
             f.star(0.14, 0.5, 0.12, kWhite);
         }},
        {"RO", [](Flag& f) { f.v({Hex(0x002B7F), Hex(0xFCD116), Hex(0xCE1126)}); }},
        {"RU", [](Flag& f) { f.h({kWhite, Hex(0x0039A6), Hex(0xD52B1E)}); }},
        {"AS", [](Flag& f) {
             f.rect(0, 0, 1, 1, Hex(0x002B7F));
             // Three triangles nest, each inside and over the one before.
             f.poly({{1, 0}, {0.05, 0.5}, {1, 1}}, kWhite);
             f.poly({{1, 0.1}, {0.2, 0.5}, {1, 0.9}}, Hex(0xBF0D3E));
             f.poly({{0.86, 0.3}, {0.58, 0.5}, {0.86, 0.7}}, Hex(0x8C5A2B));
         }},
        {"SN", [](Flag& f) { f.v({Hex(0x00853F), Hex(0xFDEF42), Hex(0xE31B23)}); f.star(0.5, 0.5, 0.14, Hex(0x00853F)); }},
        {"SG", [](Flag& f) {
             f.h({Hex(0xEF3340), kWhite});
             f.crescent(0.17, 0.25, 0.16, 0.05, 0.14, kWhite, Hex(0xEF3340));
             for (int i = 0; i < 5; ++i)
             {
                 const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                 // Five small stars on an ellipse around (0.28, 0.25), 72 degrees apart from the
                 // top.
                 f.star(0.28 + 0.05 * std::cos(a), 0.25 + 0.08 * std::sin(a), 0.035, kWhite);
             }
         }},
        {"ZA", [](Flag& f) {
             f.h({Hex(0xE03C31), Hex(0x001489)});
             // The white shape, then the narrower band, then two nested triangles are layered from
             // widest to narrowest.
             f.poly({{0, 0}, {0.18, 0}, {0.5, 0.34}, {1, 0.34}, {1, 0.66}, {0.5, 0.66}, {0.18, 1}, {0, 1}}, kWhite);
             f.poly({{0, 0.08}, {0.1, 0.08}, {0.45, 0.42}, {1, 0.42}, {1, 0.58}, {0.45, 0.58}, {0.1, 0.92}, {0, 0.92}},
                    Hex(0x007749));
             f.poly({{0, 0.18}, {0.3, 0.5}, {0, 0.82}}, Hex(0xFFB81C));
             f.poly({{0, 0.26}, {0.23, 0.5}, {0, 0.74}}, kBlack);
         }},
        {"ES", [](Flag& f) {
             f.h({Hex(0xAA151B), Hex(0xF1BF00), Hex(0xAA151B)}, {1, 2, 1});
             f.rect(0.24, 0.36, 0.1, 0.28, Hex(0xAA151B));
             f.rect(0.26, 0.4, 0.06, 0.1, Hex(0xF1BF00));
         }},
        {"SI", [](Flag& f) {
             f.h({kWhite, Hex(0x0000FF), Hex(0xFF0000)});
             f.poly({{0.22, 0.18}, {0.36, 0.18}, {0.36, 0.44}, {0.29, 0.54}, {0.22, 0.44}}, Hex(0x005DA4));
             f.poly({{0.24, 0.44}, {0.29, 0.32}, {0.34, 0.44}}, kWhite);
         }},
        {"SE", [](Flag& f) { f.rect(0, 0, 1, 1, Hex(0x006AA7)); f.nordic(0.37, 0.2, Hex(0xFECC00)); }},
        {"CH", [](Flag& f) {
             f.rect(0, 0, 1, 1, Hex(0xDA291C));
             f.rect(0.45, 0.2, 0.1, 0.6, kWhite);
             f.rect(0.35, 0.4, 0.3, 0.2, kWhite);
         }},
        {"TW", [](Flag& f) {
             f.rect(0, 0, 1, 1, Hex(0xFE0000));
             f.rect(0, 0, 0.5, 0.5, Hex(0x000095));
             f.sun(0.25, 0.25, 0.1, 12, kWhite);
         }},
        {"TH", [](Flag& f) { f.h({Hex(0xA51931), kWhite, Hex(0x2D2A4A), kWhite, Hex(0xA51931)}, {1, 1, 2, 1, 1}); }},
        {"TR", [](Flag& f) {
             f.rect(0, 0, 1, 1, Hex(0xE30A17));
             f.crescent(0.36, 0.5, 0.25, 0.06, 0.2, kWhite, Hex(0xE30A17));
             f.star(0.56, 0.5, 0.12, kWhite);
         }},
        {"AE", [](Flag& f) { f.h({Hex(0x00732F), kWhite, kBlack}); f.rect(0, 0, 0.25, 1, Hex(0xFF0000)); }},
        {"GB", [](Flag& f) { f.unionFlag(0, 0, 1, 1); }},
        {"UY", [](Flag& f) {
             for (int i = 0; i < 9; ++i)
                 f.rect(0, i / 9.0, 1, 1 / 9.0 + 0.01, i % 2 ? Hex(0x0038A8) : kWhite);
             f.rect(0, 0, 0.36, 5 / 9.0, kWhite);
             f.sun(0.18, 0.28, 0.1, 16, Hex(0xFCD116));
         }},
        {"VG", [](Flag& f) {
             f.rect(0, 0, 1, 1, kNavy);
             f.unionFlag(0, 0, 0.5, 0.5);
             f.poly({{0.66, 0.3}, {0.84, 0.3}, {0.84, 0.62}, {0.75, 0.76}, {0.66, 0.62}}, kWhite);
             f.poly({{0.69, 0.34}, {0.81, 0.34}, {0.81, 0.6}, {0.75, 0.7}, {0.69, 0.6}}, Hex(0x006B3F));
         }},
        {"VE", [](Flag& f) {
             f.h({Hex(0xFFCC00), Hex(0x00247D), Hex(0xCF142B)});
             for (int i = 0; i < 8; ++i)
             {
                 // Eight angles spread evenly from 0.15 pi to 0.85 pi, putting the stars on an arc
                 // above y 0.62.
                 const double a = M_PI * (0.15 + 0.7 * i / 7.0);
                 f.star(0.5 - 0.2 * std::cos(a), 0.62 - 0.28 * std::sin(a), 0.04, kWhite);
             }
         }},
    };
    return layouts;
}
} // namespace

const char* FlagCountry(int f)
{
    // Numbers outside 1 to the table's size, including 0 and negatives, give "".
    return f >= 1 && f <= static_cast<int>(Layouts().size()) ? Layouts()[static_cast<size_t>(f - 1)].code : "";
}

// Numbers outside the table's range draw the grey globe cloth, not a layout.
void PaintFlag(art::Canvas& c, const art::Box& b, int f)
{
    // The cloth fills the frame, with a thin dark edge so light flags stand out on light panels.
    const art::Box cloth = b.inset(1);
    // The state is saved and the clip set to the cloth so stripe overlaps and shapes past the edge
    // stay inside it. The restore after drawing lifts the clip before the edge is stroked.
    cairo_t* cr = c.context();
    cairo_save(cr);
    cairo_rectangle(cr, cloth.x, cloth.y, cloth.w, cloth.h);
    cairo_clip(cr);
    // The Flag maps unit coordinates to the cloth, not to the whole frame.
    Flag flag(c, cloth);
    if (f >= 1 && f <= static_cast<int>(Layouts().size()))
        Layouts()[static_cast<size_t>(f - 1)].draw(flag);
    else
    {
        // An unknown country: a plain grey cloth with a globe.
        flag.rect(0, 0, 1, 1, Hex(0x9AA4AE));
        // The globe's square is 0.7 of the cloth height, centred horizontally; its top sits at
        // 0.15 of the height, so it is also centred vertically.
        art::Globe(c, {cloth.cx() - cloth.h * 0.35, cloth.y + cloth.h * 0.15, cloth.h * 0.7, cloth.h * 0.7},
                   Rgb(255, 255, 255, 0.85));
    }
    // A faint sheen from the top, as on the game's other pictures.
    cairo_restore(cr);
    // Stroked after the restore, so it is not clipped. The 0.5 inset places it over the margin
    // that b.inset(1) left around the cloth.
    c.roundStroke(b.inset(0.5), 1.5, 1, Rgb(0, 0, 0, 0.45));
}

} // namespace client_art
} // namespace content
