#include "CatalogueArt.h"

#include "ClientShapes.h"
#include "Picture.h"
#include "art/Canvas.h"
#include "art/Painters.h"
#include "art/Silhouettes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content::catalogue
{

using namespace art;

namespace
{
std::string Encode(int width, int height, const std::string& scratch, const std::function<void(Canvas&, const Box&)>& paint)
{
    Canvas c(width, height);
    paint(c, Box{0, 0, static_cast<double>(width), static_cast<double>(height)});
    Picture picture(width, height);
    c.copyInto(picture, 0, 0);
    return picture.encodePng(scratch);
}

const Colour kGold = Rgb(250, 196, 48);
// The buy button's face: light enough that the price's dark red reads at well over 4.5:1.
const Colour kBuyFace = Rgb(255, 226, 150);

// The scenes, drawn to fill the box; `t` moves things along for the screenshots' moments.
void Harbour(Canvas& c, const Box& b, double t)
{
    c.roundGradient({b.x, b.y, b.w, b.h * 0.55}, 0, Rgb(120, 196, 240), Rgb(200, 232, 248));
    c.circle(b.x + b.w * 0.8, b.y + b.h * 0.18, b.h * 0.08, Rgb(255, 236, 160));
    // The harbour's far shore: hills and a lighthouse.
    c.ellipse(b.x + b.w * 0.2, b.y + b.h * 0.55, b.w * 0.35, b.h * 0.12, Rgb(70, 140, 90));
    c.ellipse(b.x + b.w * 0.7, b.y + b.h * 0.56, b.w * 0.4, b.h * 0.09, Rgb(90, 160, 100));
    c.rect({b.x + b.w * 0.12, b.y + b.h * 0.32, b.w * 0.04, b.h * 0.2}, kWhite);
    c.rect({b.x + b.w * 0.12, b.y + b.h * 0.38, b.w * 0.04, b.h * 0.04}, Rgb(214, 64, 56));
    c.roundGradient({b.x, b.y + b.h * 0.55, b.w, b.h * 0.45}, 0, Rgb(32, 120, 178), Rgb(14, 60, 110));
    // The speedboat with its wake.
    const double x = b.x + b.w * (0.25 + 0.3 * t), y = b.y + b.h * 0.74;
    c.polygon({{x - b.w * 0.3, y + b.h * 0.02}, {x - b.w * 0.05, y - b.h * 0.01}, {x - b.w * 0.05, y + b.h * 0.05}},
              Rgb(255, 255, 255, 0.6));
    c.polygon({{x - b.w * 0.08, y - b.h * 0.04}, {x + b.w * 0.18, y - b.h * 0.04}, {x + b.w * 0.12, y + b.h * 0.04},
               {x - b.w * 0.06, y + b.h * 0.04}},
              Rgb(240, 130, 48));
    c.polygon({{x, y - b.h * 0.04}, {x + b.w * 0.04, y - b.h * 0.1}, {x + b.w * 0.1, y - b.h * 0.1},
               {x + b.w * 0.08, y - b.h * 0.04}},
              kWhite);
    for (int i = 0; i < 4; ++i)
        c.line(b.x + b.w * (0.1 + 0.22 * i), b.y + b.h * (0.62 + 0.08 * (i % 2)), b.x + b.w * (0.18 + 0.22 * i),
               b.y + b.h * (0.62 + 0.08 * (i % 2)), b.h * 0.01, Rgb(255, 255, 255, 0.5));
}

void Summit(Canvas& c, const Box& b, double t)
{
    c.roundGradient(b, 0, Rgb(90, 150, 220), Rgb(200, 226, 246));
    c.polygon({{b.x, b.y + b.h}, {b.x + b.w * 0.2, b.y + b.h * 0.5}, {b.x + b.w * 0.38, b.y + b.h * 0.66},
               {b.x + b.w * 0.6, b.y + b.h * 0.18}, {b.x + b.w * 0.86, b.y + b.h * 0.6}, {b.x + b.w, b.y + b.h * 0.48},
               {b.x + b.w, b.y + b.h}},
              Rgb(96, 104, 128));
    c.polygon({{b.x + b.w * 0.6, b.y + b.h * 0.18}, {b.x + b.w * 0.69, b.y + b.h * 0.34}, {b.x + b.w * 0.64, b.y + b.h * 0.31},
               {b.x + b.w * 0.58, b.y + b.h * 0.37}, {b.x + b.w * 0.54, b.y + b.h * 0.3}},
              kWhite);
    c.polygon({{b.x + b.w * 0.2, b.y + b.h * 0.5}, {b.x + b.w * 0.25, b.y + b.h * 0.56}, {b.x + b.w * 0.16, b.y + b.h * 0.57}},
              kWhite);
    c.polygon({{b.x, b.y + b.h}, {b.x, b.y + b.h * 0.8}, {b.x + b.w * 0.5, b.y + b.h * 0.9}, {b.x + b.w, b.y + b.h * 0.78},
               {b.x + b.w, b.y + b.h}},
              Rgb(60, 120, 80));
    // The climber on the ridge and a flag at the top.
    const double cx = b.x + b.w * (0.42 + 0.12 * t), cy = b.y + b.h * (0.58 - 0.26 * t);
    client_art::Person(c, {cx - b.w * 0.04, cy - b.h * 0.1, b.w * 0.08, b.h * 0.1}, Rgb(240, 130, 48));
    c.line(b.x + b.w * 0.6, b.y + b.h * 0.18, b.x + b.w * 0.6, b.y + b.h * 0.06, b.h * 0.012, kInk);
    c.polygon({{b.x + b.w * 0.6, b.y + b.h * 0.06}, {b.x + b.w * 0.68, b.y + b.h * 0.085}, {b.x + b.w * 0.6, b.y + b.h * 0.11}},
              Rgb(214, 64, 56));
}

void Orbit(Canvas& c, const Box& b, double t)
{
    c.rect(b, Rgb(10, 14, 40));
    for (int i = 0; i < 40; ++i)
        c.circle(b.x + b.w * std::fmod(i * 0.618 + 0.1, 1.0), b.y + b.h * std::fmod(i * 0.377 + 0.05, 1.0),
                 std::max(0.6, b.w * 0.004), Rgb(255, 255, 255, 0.4 + 0.15 * (i % 4)));
    c.circle(b.x + b.w * 0.5, b.y + b.h * 1.25, b.w * 0.7, Rgb(40, 110, 180));
    c.circle(b.x + b.w * 0.36, b.y + b.h * 0.8, b.w * 0.12, Rgb(70, 160, 90, 0.8));
    c.glow(b.x + b.w * 0.5, b.y + b.h * 0.45, b.w * 0.35, Rgb(120, 200, 255, 0.25));
    // The station in the middle and its ring of satellites.
    const double sx = b.x + b.w * 0.5, sy = b.y + b.h * 0.42, r = std::min(b.w, b.h) * 0.3;
    Points orbit;
    for (int i = 0; i <= 48; ++i)
        orbit.emplace_back(sx + r * std::cos(i * M_PI / 24), sy + r * 0.45 * std::sin(i * M_PI / 24));
    c.polyline(orbit, std::max(1.0, b.w * 0.006), Rgb(255, 255, 255, 0.35));
    c.rect({sx - r * 0.3, sy - r * 0.06, r * 0.6, r * 0.12}, Rgb(200, 210, 220));
    c.circle(sx, sy, r * 0.14, Rgb(230, 236, 240));
    c.rect({sx - r * 0.52, sy - r * 0.1, r * 0.2, r * 0.2}, Rgb(70, 120, 200));
    c.rect({sx + r * 0.32, sy - r * 0.1, r * 0.2, r * 0.2}, Rgb(70, 120, 200));
    for (int k = 0; k < 3; ++k)
    {
        const double a = t * 2 + k * 2 * M_PI / 3;
        const double x = sx + r * std::cos(a), y = sy + r * 0.45 * std::sin(a);
        c.circle(x, y, r * 0.07, Rgb(240, 130, 48));
        c.rect({x - r * 0.16, y - r * 0.025, r * 0.32, r * 0.05}, Rgb(120, 170, 230));
    }
}

void Paint(Scene scene, Canvas& c, const Box& b, double t)
{
    c.begin(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(std::ceil(b.w)), static_cast<int>(std::ceil(b.h)));
    const Box local{0, 0, b.w, b.h};
    switch (scene)
    {
    case Scene::Harbour:
        Harbour(c, local, t);
        break;
    case Scene::Summit:
        Summit(c, local, t);
        break;
    case Scene::Orbit:
        Orbit(c, local, t);
        break;
    }
    c.end();
}

// The tab icons and other page marks: white silhouettes for the dark tab bar.
void TabIcon(Canvas& c, const Box& b, int tab)
{
    const Box s = b.inset(2);
    switch (tab)
    {
    case 5: // best sellers
        client_art::Podium(c, s, kWhite);
        break;
    case 6: // new
        client_art::Star(c, s, kWhite);
        break;
    case 7: // catalogue: a grid of four tiles
        for (int i = 0; i < 4; ++i)
            c.roundRect({s.x + (i % 2) * s.w * 0.52, s.y + (i / 2) * s.h * 0.52, s.w * 0.46, s.h * 0.46}, 2, kWhite);
        break;
    case 8: // feedback
        client_art::SpeechBubble(c, s, kWhite);
        break;
    default: // for you
        client_art::Person(c, s, kWhite);
        break;
    }
}

void RatingStar(Canvas& c, const Box& b, int kind)
{
    client_art::Star(c, b, Rgb(150, 100, 20));
    const Box in = b.inset(1.2);
    if (kind == 2)
    {
        client_art::Star(c, in, Rgb(230, 220, 200));
        return;
    }
    client_art::Star(c, in, kGold);
    if (kind == 1)
    {
        c.begin(static_cast<int>(b.cx()), 0, static_cast<int>(b.w), static_cast<int>(b.h));
        client_art::Star(c, {in.x - std::floor(b.cx()), in.y, in.w, in.h}, Rgb(230, 220, 200));
        c.end();
    }
}

void Window(Canvas& c, const Box& b, int i)
{
    switch (i)
    {
    case 0: // arrow up
        c.button(b.inset(1), kTeal, false, b.w / 2);
        c.arrow(b.inset(b.w * 0.3), Direction::Up, kWhite);
        break;
    case 1: // buy: a bag at the left, the price beside it in dark red on a pale gold face
        c.button(b, kBuyFace, false, std::min(kRadius, b.h / 2));
        art::Bag(c, {b.x + 4, b.y + 3, b.h - 8, b.h - 8}, kAccent);
        break;
    case 2: // back
        PaintBackPair(c, {b.x + (b.w - b.h) / 2, b.y, b.h, b.h}, 0);
        break;
    case 3: // video: a play mark on a film strip
        c.button(b, kTeal, false, std::min(kRadius, b.h / 2));
        c.roundRect({b.cx() - b.h * 0.5, b.y + b.h * 0.18, b.h, b.h * 0.58}, 3, kInk);
        c.arrow({b.cx() - b.h * 0.16, b.y + b.h * 0.28, b.h * 0.34, b.h * 0.38}, Direction::Right, kWhite);
        break;
    case 4: // page background
        c.roundGradient(b, 0, Rgb(250, 242, 222), Rgb(232, 214, 174));
        for (int k = 0; k < 6; ++k)
            c.rect({b.x, b.y + b.h * (0.2 + 0.14 * k), b.w, 1}, Rgb(180, 150, 100, 0.08));
        break;
    case 9: // screenshot background: the cover pages lay it over the screenshot, so it is a frame
    {
        // Dark bands at the sides and a rim; the middle, where the 256-point screenshot shows
        // (from 32 of the frame's 320 points), stays clear.
        const double side = b.w * 0.1;
        c.roundRect({b.x + 2, b.y + 2, side - 2, b.h - 4}, kRadius, kDeepSea);
        c.roundRect({b.x + b.w - side, b.y + 2, side - 2, b.h - 4}, kRadius, kDeepSea);
        c.roundStroke(b.inset(2), kRadius, 3, kTealLight);
        break;
    }
    case 21: // portrait screenshot background: a rim round the portrait screenshot
        c.roundStroke(b.inset(2), kRadius, 3, kTealLight);
        break;
    case 10: // cover-flow background: dusk sea with a floor the covers stand on
        c.roundGradient(b, 0, Rgb(10, 32, 64), Rgb(24, 84, 130));
        c.glow(b.cx(), b.y + b.h * 0.6, b.w * 0.5, Rgb(120, 200, 255, 0.25));
        c.rect({b.x, b.y + b.h * 0.72, b.w, b.h * 0.28}, Rgb(6, 22, 44, 0.8));
        break;
    case 11: // line
        c.rect({b.x, b.y, b.w, 1}, Rgb(180, 150, 100, 0.8));
        c.rect({b.x, b.y + 1, b.w, 1}, Rgb(255, 255, 255, 0.8));
        break;
    case 12: // star
        RatingStar(c, b, 0);
        break;
    case 13: // header
        c.rect(b, kDeepSea);
        c.rect({b.x, b.y + b.h - 3, b.w, 3}, kTeal);
        c.rect({b.x, b.y, b.w, b.h / 2}, Rgb(255, 255, 255, 0.06));
        break;
    case 14: // OK
        c.button(b, kTeal, false, std::min(kRadius, b.h / 2));
        break;
    case 16:
    case 17:
    case 18:
        RatingStar(c, b, i - 16);
        break;
    case 19: // icon holder: a rounded frame with a shadow
        c.panel(b.inset(1), Rgb(255, 255, 255), kSandDark, kRadius);
        break;
    case 20: // the list's paid/free switch: the chosen (left) half filled deep sea under its white
             // caption, the other half cream under its dark red one (mirrored for the free view)
        c.roundRect(b.inset(1), b.h / 2 - 1, Rgb(255, 248, 232));
        c.roundRect({b.x + 1, b.y + 1, b.w / 2 + b.h / 2, b.h - 2}, b.h / 2 - 1, kDeepSea);
        c.rect({b.x + b.w / 2, b.y + 1, b.h / 2 + 1, b.h - 2}, Rgb(255, 248, 232));
        c.roundStroke(b.inset(1), b.h / 2 - 1, 2, kDeepSea);
        break;
    case 22: // "new": an accent burst with a white star
    {
        Points burst;
        for (int k = 0; k < 24; ++k)
        {
            const double a = k * M_PI / 12, r = (k % 2 ? 0.4 : 0.5) * b.w;
            burst.emplace_back(b.cx() + r * std::cos(a), b.cy() + r * std::sin(a));
        }
        c.polygon(burst, kAccent);
        client_art::Star(c, b.inset(b.w * 0.26), kWhite);
        break;
    }
    default: // the tab icons: 5 to 8 and 15
        TabIcon(c, b, i);
        break;
    }
}
} // namespace

std::string CatalogueArt::cover(Scene scene, const std::string& name) const
{
    return Encode(256, 256, m_scratch, [&](Canvas& c, const Box& b) {
        Paint(scene, c, b, 0.5);
        // The title on a band across the foot, as a box cover carries it.
        c.rect({0, b.h * 0.78, b.w, b.h * 0.22}, Rgb(10, 20, 40, 0.65));
        c.outlinedText(name, b.cx(), b.h * 0.94, 26, kWhite, kDeepSea, 3);
        c.roundStroke(b.inset(1.5), kRadius, 3, kWhite);
    });
}

std::string CatalogueArt::icon(Scene scene, bool free) const
{
    return Encode(57, 57, m_scratch, [&](Canvas& c, const Box& b) {
        Paint(scene, c, b, 0.5);
        if (free)
        {
            c.polygon({{b.w * 0.45, 0}, {b.w * 0.7, 0}, {b.w, b.h * 0.3}, {b.w, b.h * 0.55}}, kAccent);
            client_art::Star(c, {b.w * 0.7, b.h * 0.06, b.w * 0.2, b.h * 0.2}, kWhite);
        }
        c.roundStroke(b.inset(0.5), 9, 1, Rgb(0, 0, 0, 0.4));
    });
}

std::string CatalogueArt::screenshot(Scene scene, int k, bool portrait) const
{
    const int w = portrait ? 160 : 240, h = portrait ? 240 : 160;
    return Encode(w, h, m_scratch, [&](Canvas& c, const Box& b) { Paint(scene, c, b, k * 0.4 + 0.1); });
}

std::string CatalogueArt::window(int i, int width, int height) const
{
    return Encode(width, height, m_scratch, [&](Canvas& c, const Box& b) { Window(c, b, i); });
}

std::string CatalogueArt::avatar() const
{
    return Encode(64, 64, m_scratch, [](Canvas& c, const Box& b) {
        c.roundGradient(b, kRadius, Rgb(120, 196, 240), Rgb(40, 130, 190));
        c.ellipse(b.cx(), b.h * 1.02, b.w * 0.38, b.h * 0.3, Rgb(240, 130, 48)); // the jacket
        c.circle(b.cx(), b.h * 0.5, b.w * 0.19, Rgb(240, 196, 160));           // the face
        c.circle(b.cx() - 4, b.h * 0.5, 1.6, kInk);
        c.circle(b.cx() + 4, b.h * 0.5, 1.6, kInk);
        c.line(b.cx() - 3, b.h * 0.6, b.cx() + 3, b.h * 0.6, 1.4, Rgb(160, 80, 60));
        c.ellipse(b.cx(), b.h * 0.36, b.w * 0.34, b.h * 0.06, Rgb(242, 226, 190)); // the hat's brim
        c.roundRect({b.cx() - b.w * 0.18, b.h * 0.18, b.w * 0.36, b.h * 0.18}, 5, Rgb(242, 226, 190));
        c.rect({b.cx() - b.w * 0.18, b.h * 0.29, b.w * 0.36, b.h * 0.04}, kTeal);
    });
}

std::string CatalogueArt::language(int k) const
{
    return Encode(120, 30, m_scratch, [&](Canvas& c, const Box& b) {
        c.button(b, k ? kAccent : kTeal, false, std::min(kRadius, b.h / 2));
    });
}

} // namespace content::catalogue
