// Full-screen pictures: the board behind the book screens, the title picture, and the plain
// placeholders of frames whose pictures come later.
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
void VerticalGradient(Canvas& c, const Box& b, const std::vector<std::pair<double, Colour>>& stops)
{
    cairo_t* cr = c.context();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    for (const auto& s : stops)
        cairo_pattern_add_color_stop_rgba(g, s.first, s.second.r, s.second.g, s.second.b, s.second.a);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}
} // namespace

void PaintPaper(Canvas& c, const Box& b, int)
{
    // A chart board: deep sea with faint grid lines and a sand frame, so the white texts of the
    // diary, guide, help and shop read on it.
    VerticalGradient(c, b, {{0, Rgb(30, 84, 138)}, {1, Rgb(14, 48, 90)}});
    for (double x = b.x + 24; x < b.x + b.w; x += 32)
        c.line(x, b.y, x, b.y + b.h, 1, Rgb(255, 255, 255, 0.05));
    for (double y = b.y + 16; y < b.y + b.h; y += 32)
        c.line(b.x, y, b.x + b.w, y, 1, Rgb(255, 255, 255, 0.05));
    c.roundStroke(b.inset(3), kRadius, 4, kSandDark);
    c.roundStroke(b.inset(8), kRadius - 4, 1, Rgb(242, 226, 190, 0.5));
    Compass(c, {b.x + b.w - 70, b.y + b.h - 70, 56, 56}, Rgb(255, 255, 255, 0.08));
}

void PaintPlaceholder(Canvas& c, const Box& b, int)
{
    // Sized and plain: an opaque deep-sea card with a teal outline, until the frame's own picture
    // is drawn. It covers its whole box, as the picture it stands for does, so that whatever is
    // drawn under it or tinted through it shows as that picture would.
    c.rect(b, kDeepSea);
    c.roundStroke(b.inset(2), std::min(kRadiusSmall, std::min(b.w, b.h) / 3), 1.5, kTealLight);
}

void PaintScenePlaceholder(Canvas& c, const Box& b, int)
{
    // Sky over sea with a horizon: the plain stand-in of a full-screen picture.
    VerticalGradient(c, b, {{0, Rgb(120, 180, 226)}, {0.55, Rgb(196, 224, 240)}, {0.56, Rgb(40, 110, 160)}, {1, Rgb(14, 50, 96)}});
}

void PaintSplash(Canvas& c, const Box& b)
{
    // Dawn: a warm sky over calm water, the sun low on the horizon, a wooden dock reaching in from
    // the left with a rod on it, a boat at anchor, and the logo above.
    // On a whole row, so that the sky and the water meet without a half-covered seam: the title
    // picture is opaque in every pixel.
    const double horizon = std::round(b.y + b.h * 0.58);
    VerticalGradient(c, {b.x, b.y, b.w, horizon - b.y},
                     {{0, Rgb(58, 86, 150)}, {0.55, Rgb(236, 150, 120)}, {1, Rgb(252, 206, 140)}});
    c.glow(b.x + b.w * 0.68, horizon, b.h * 0.35, Rgb(255, 230, 170, 0.8));
    c.circle(b.x + b.w * 0.68, horizon, b.h * 0.07, Rgb(255, 240, 200));
    // Far hills.
    c.polygon({{b.x, horizon}, {b.x, horizon - 18}, {b.x + b.w * 0.2, horizon - 30}, {b.x + b.w * 0.38, horizon - 12},
               {b.x + b.w * 0.55, horizon - 22}, {b.x + b.w * 0.8, horizon - 8}, {b.x + b.w, horizon - 16}, {b.x + b.w, horizon}},
              Rgb(70, 80, 120));
    VerticalGradient(c, {b.x, horizon, b.w, b.y + b.h - horizon},
                     {{0, Rgb(232, 160, 130)}, {0.25, Rgb(60, 120, 170)}, {1, Rgb(16, 56, 100)}});
    // The sun's path on the water.
    for (int i = 0; i < 9; ++i)
    {
        const double y = horizon + 6 + i * 12;
        const double w = 20 + i * 9;
        c.roundRect({b.x + b.w * 0.68 - w / 2, y, w, 3}, 1.5, Rgb(255, 230, 180, 0.5 - i * 0.04));
    }
    // The dock: planks on posts.
    const double deck = b.y + b.h * 0.7;
    for (int i = 0; i < 5; ++i)
    {
        const double x = b.x + 20 + i * 44;
        c.rect({x, deck, 8, b.y + b.h - deck}, Rgb(70, 44, 30));
    }
    c.polygon({{b.x, deck - 10}, {b.x + 230, deck - 4}, {b.x + 230, deck + 6}, {b.x, deck + 6}}, Rgb(150, 96, 58));
    for (int i = 1; i < 12; ++i)
        c.line(b.x + i * 20, deck - 10 + i * 0.5, b.x + i * 20, deck + 6, 1, Rgb(100, 62, 38));
    // A boat at anchor off the dock's end, clear of the prompt the splash draws in the middle.
    c.polygon({{b.x + 360, deck + 8}, {b.x + 460, deck + 8}, {b.x + 446, deck + 30}, {b.x + 372, deck + 30}}, kWhite);
    c.rect({b.x + 360, deck + 8, 100, 5}, kTeal);
    c.rect({b.x + 392, deck - 8, 32, 16}, Rgb(230, 236, 240));
    // A rod leaning on the dock post.
    c.line(b.x + 56, deck + 4, b.x + 122, deck - 74, 2, Rgb(40, 30, 30));
    c.line(b.x + 122, deck - 74, b.x + 150, deck + 40, 0.8, Rgb(255, 255, 255, 0.7));
    // The logo.
    PaintLogo(c, {b.x + b.w * 0.16, b.y + b.h * 0.08, b.w * 0.68, b.h * 0.3}, 0);
}

} // namespace art
} // namespace content
