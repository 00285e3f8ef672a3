// The water of the front end: the menu's water surface, the character menu's water plane, the
// flat water under the maps, and the frames of the water texture animation.
#include "MenuModels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content
{

using namespace models;

namespace
{
// One plane named "Water", painted with a single water colour (the game puts its own frames on
// it) and the given vertex colour.
ModelFile WaterPlane(const std::string& name, const Vec3& centre, float halfX, float halfZ, int cells, float tiles,
                     Colour vertices)
{
    ModelFile file(name, Painting(TextureNameFor(name), {{30, 140, 150, 255}}));
    MeshBuilder mesh;
    file.painting.use(mesh, 0, vertices);
    const float cell = std::max(halfX, halfZ) / float(cells);
    mesh.plane(centre, halfX, halfZ, int(std::ceil(halfX / cell)), int(std::ceil(halfZ / cell)), tiles);
    file.model.addMeshNode("Water", mesh);
    return file;
}

const float kTwoPi = 6.2831853f;

// The side of a water frame in pixels; the frames tile.
const int kWaterFrameSize = 128;

// Where the ripple rings start in the tile (in tile units), and at which frame each starts.
struct RippleSource
{
    float x, y;
    int start;
};
const RippleSource kRipples[] = {{0.18f, 0.22f, 0},  {0.66f, 0.12f, 11}, {0.42f, 0.58f, 5},
                                 {0.86f, 0.71f, 19}, {0.12f, 0.84f, 24}, {0.58f, 0.92f, 14}};

// The shortest distance across the tile's wrapped edge, in tile units.
float Wrapped(float d)
{
    d = std::fabs(d);
    return std::min(d, 1.f - d);
}

// How bright the water is at (x, y) of the tile in frame `frame`, about -1 (trough) to 1 (crest):
// swells of whole waves across the tile, each moving a whole number of waves over the loop, and
// rings spreading from the sources, fading as they widen.
float WaterLight(float x, float y, int frame)
{
    const float loop = float(frame) / float(kWaterFrameCount);
    struct Swell
    {
        int kx, ky, turns;
        float weight;
    };
    const Swell swells[] = {{2, 1, 1, 0.16f}, {-1, 3, 2, 0.12f}, {4, -3, -1, 0.10f}, {7, 5, 3, 0.07f}};
    float light = 0;
    for (const Swell& w : swells)
        light += w.weight * std::sin(kTwoPi * (float(w.kx) * x + float(w.ky) * y - float(w.turns) * loop));
    for (const RippleSource& r : kRipples)
    {
        const float age = float((frame - r.start + kWaterFrameCount) % kWaterFrameCount) / float(kWaterFrameCount);
        const float dx = Wrapped(x - r.x), dy = Wrapped(y - r.y);
        const float d = std::sqrt(dx * dx + dy * dy);
        const float fade = (1 - age) * (1 - age);
        for (float lag : {0.f, 0.045f})
        {
            const float radius = 0.02f + 0.2f * age - lag;
            if (radius <= 0)
                continue;
            const float off = (d - radius) / 0.012f;
            light += 0.9f * fade * std::exp(-off * off) * (lag > 0 ? 0.6f : 1.f);
        }
    }
    return light;
}
} // namespace

ModelFile MakeMenuWaterPlane()
{
    return WaterPlane("MainMenu_Water.bdae", {0, kMenuWaterLevel + 2, -600}, 2500, 2500, 10, 8, {255, 255, 255, 255});
}

ModelFile MakeMenuWater()
{
    // Wide enough that the menu camera sees water up to the far shore.
    return WaterPlane("mainWater_01.bdae", {0, kMenuWaterLevel, 4500}, 7500, 8500, 32, 40, {255, 255, 255, 255});
}

std::vector<ModelFile> MakeWaterMaps()
{
    std::vector<ModelFile> maps;
    // The location maps slide sideways, so their water reaches further along x than the world
    // map's, which the top-down camera sees whole. The planes are a faint, dark sheen moving over
    // the maps' own painted water (their under pictures), which stays the water's colour.
    const Colour sheen{90, 120, 150, 40};
    for (int map = 0; map < 5; ++map)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "water_map_%02d.bdae", map);
        maps.push_back(WaterPlane(name, {0, 0, 0}, 700, 300, 12, 6, sheen));
    }
    maps.push_back(WaterPlane("worldmap.bdae", {0, 0, 0}, 350, 250, 12, 6, sheen));
    return maps;
}

std::string WaterFrameName(int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "Water_0_%02d.png", frame);
    return name;
}

Picture WaterFrame(int frame)
{
    // A light teal, bright enough that each spot's water tints it its own way through the vertex
    // colours: darker crests and troughs of the swell, pale rings where something touched the
    // water. Opaque: the water model's vertices carry its transparency.
    const float deep[3] = {58, 122, 130}, mid[3] = {86, 148, 152}, crest[3] = {196, 232, 230};
    Picture picture(kWaterFrameSize, kWaterFrameSize);
    for (int py = 0; py < kWaterFrameSize; ++py)
        for (int px = 0; px < kWaterFrameSize; ++px)
        {
            const float light =
                WaterLight((float(px) + 0.5f) / kWaterFrameSize, (float(py) + 0.5f) / kWaterFrameSize, frame);
            const float up = std::clamp(light, 0.f, 1.f), down = std::clamp(-light, 0.f, 1.f);
            uint8_t rgb[3];
            for (int i = 0; i < 3; ++i)
                rgb[i] = uint8_t(std::lround(mid[i] + (crest[i] - mid[i]) * up + (deep[i] - mid[i]) * down));
            picture.fill(px, py, 1, 1, Rgba{rgb[0], rgb[1], rgb[2], 255});
        }
    return picture;
}

} // namespace content
