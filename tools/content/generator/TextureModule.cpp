// The 2D textures that no model owns: the splash picture, the plain white texture, and the small
// particle, flare and ray pictures.
#include "Module.h"
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content
{

namespace
{
// A picture whose pixel (x, y) is given by a function of the position in [0, 1)².
Picture Paint(int width, int height, const std::function<Rgba(double, double)>& pixel)
{
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.fill(x, y, 1, 1, pixel((x + 0.5) / width, (y + 0.5) / height));
    return picture;
}

uint8_t Byte(double v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// Distance from the centre, 0 there and 1 at the middle of an edge.
double Radius(double u, double v)
{
    return 2.0 * std::hypot(u - 0.5, v - 0.5);
}

Picture Splash()
{
    // Sky over water, with the title as a band of numbered boxes.
    Picture p = Paint(480, 320,
                      [](double, double v)
                      {
                          return v < 0.55 ? Rgba{Byte(0.35 + 0.3 * v), Byte(0.6 + 0.3 * v), 230, 255}
                                          : Rgba{20, Byte(0.7 - 0.5 * v), Byte(0.9 - 0.4 * v), 255};
                      });
    for (int i = 0; i < 5; ++i)
        p.numberedBox(90 + 60 * i, 120, 56, 48, ColourFor("splash1", i), i);
    return p;
}

struct Texture
{
    const char* name;
    std::function<Picture()> paint;
};

const std::vector<Texture>& Textures()
{
    static const std::vector<Texture> textures = {
        {"splash1.png", Splash},
        {"white.png", [] { return Paint(16, 16,
                                        [](double, double) {
                                            return Rgba{255, 255, 255, 255};
                                        }); }},
        {"Bubble.png",
         []
         {
             return Paint(
                 32, 32,
                 [](double u, double v) {
                     return Rgba{220, 240, 255, Byte(Radius(u, v) < 1 ? 0.2 + 0.8 * std::pow(Radius(u, v), 4) : 0)};
                 });
         }},
        {"Dust.png",
         [] {
             return Paint(32, 32, [](double u, double v) { return Rgba{230, 220, 200, Byte(1 - Radius(u, v))}; });
         }},
        {"Dust2.png",
         [] {
             return Paint(32, 32,
                          [](double u, double v) {
                              return Rgba{200, 190, 170, Byte(0.6 * (1 - Radius(u, v)))};
                          });
         }},
        {"Dirt1.png",
         []
         {
             return Paint(32, 32,
                          [](double u, double v) {
                              return Rgba{110, 80, 50, Byte(Radius(u, v * 1.4 - 0.2) < 0.8 ? 0.9 : 0)};
                          });
         }},
        {"Leaf1.png",
         []
         {
             return Paint(32, 32,
                          [](double u, double v) {
                              return Rgba{70, 140, 40, Byte(Radius(u * 2 - 0.5, v) < 0.9 ? 1 : 0)};
                          });
         }},
        {"Leaf2.png",
         []
         {
             return Paint(32, 32,
                          [](double u, double v) {
                              return Rgba{150, 150, 40, Byte(Radius(u, v * 2 - 0.5) < 0.9 ? 1 : 0)};
                          });
         }},
        {"Leaf3.png",
         [] {
             return Paint(32, 32,
                          [](double u, double v) {
                              return Rgba{170, 90, 30, Byte(Radius(u, v) < 0.8 ? 1 : 0)};
                          });
         }},
        {"Flare_1.png",
         []
         {
             return Paint(64, 64,
                          [](double u, double v) {
                              return Rgba{255, 250, 220, Byte(std::pow(std::max(0.0, 1 - Radius(u, v)), 2))};
                          });
         }},
        {"Flare_3.png",
         []
         {
             return Paint(64, 64,
                          [](double u, double v)
                          {
                              const double r = Radius(u, v);
                              return Rgba{200, 230, 255, Byte(r > 0.7 && r < 0.9 ? 0.6 : 0)};
                          });
         }},
        {"rays02.png",
         []
         {
             return Paint(64, 64,
                          [](double u, double v) {
                              return Rgba{255, 255, 230, Byte((0.5 + 0.5 * std::sin(u * 6 * M_PI)) * (1 - v))};
                          });
         }},
    };
    return textures;
}
} // namespace

void WriteTextures(Context& context)
{
    for (const Texture& texture : Textures())
    {
        if (!context.selection.wantsItem("textures", texture.name))
            continue;
        const Picture picture = texture.paint();
        context.bundle.addPicture(texture.name, picture.width(), picture.height(),
                                  picture.encodePng(context.bundle.path(".scratch.png")));
    }
}

} // namespace content
