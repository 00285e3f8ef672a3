// The 2D textures that no model owns: the splash picture, the plain white texture, and the small
// particle, flare and ray pictures.
#include "Module.h"
#include "Picture.h"
#include "art/Canvas.h"
#include "art/Painters.h"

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
    art::Canvas canvas(480, 320);
    art::PaintSplash(canvas, {0, 0, 480, 320});
    Picture p(480, 320);
    canvas.copyInto(p, 0, 0);
    return p;
}

// A small particle picture: one colour, its alpha a function of the position.
struct Particle
{
    const char* name;
    int size;
    Rgba colour;
    double (*alpha)(double u, double v);
};

const Particle kParticles[] = {
    {"Bubble.png",
     32,
     {220, 240, 255, 255},
     [](double u, double v) { return Radius(u, v) < 1 ? 0.2 + 0.8 * std::pow(Radius(u, v), 4) : 0.0; }},
    {"Dust.png", 32, {230, 220, 200, 255}, [](double u, double v) { return 1 - Radius(u, v); }},
    {"Dust2.png", 32, {200, 190, 170, 255}, [](double u, double v) { return 0.6 * (1 - Radius(u, v)); }},
    {"Dirt1.png",
     32,
     {110, 80, 50, 255},
     [](double u, double v) { return Radius(u, v * 1.4 - 0.2) < 0.8 ? 0.9 : 0.0; }},
    {"Leaf1.png", 32, {70, 140, 40, 255}, [](double u, double v) { return Radius(u * 2 - 0.5, v) < 0.9 ? 1.0 : 0.0; }},
    {"Leaf2.png", 32, {150, 150, 40, 255}, [](double u, double v) { return Radius(u, v * 2 - 0.5) < 0.9 ? 1.0 : 0.0; }},
    {"Leaf3.png", 32, {170, 90, 30, 255}, [](double u, double v) { return Radius(u, v) < 0.8 ? 1.0 : 0.0; }},
    {"Flare_1.png",
     64,
     {255, 250, 220, 255},
     [](double u, double v) { return std::pow(std::max(0.0, 1 - Radius(u, v)), 2); }},
    {"Flare_3.png",
     64,
     {200, 230, 255, 255},
     [](double u, double v) { return Radius(u, v) > 0.7 && Radius(u, v) < 0.9 ? 0.6 : 0.0; }},
    {"rays02.png",
     64,
     {255, 255, 230, 255},
     [](double u, double v) { return (0.5 + 0.5 * std::sin(u * 6 * M_PI)) * (1 - v); }},
};

void Write(Context& context, const char* name, const Picture& picture)
{
    if (context.selection.wantsItem("textures", name))
        context.bundle.addPicture(name, picture.width(), picture.height(),
                                  picture.encodePng(context.bundle.path(".scratch.png")));
}
} // namespace

void WriteTextures(Context& context)
{
    Write(context, "splash1.png", Splash());
    Write(context, "white.png", Paint(16, 16, [](double, double) { return Rgba{255, 255, 255, 255}; }));
    for (const Particle& p : kParticles)
        Write(context, p.name,
              Paint(p.size, p.size,
                    [&](double u, double v)
                    {
                        Rgba c = p.colour;
                        c.a = Byte(p.alpha(u, v));
                        return c;
                    }));
}

} // namespace content
