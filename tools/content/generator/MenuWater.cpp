// The water of the front end: the menu's water surface, the character menu's water plane, the
// flat water under the maps, and the frames of the water texture animation.
#include "MenuModels.h"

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

// Hue (degrees), saturation and value to a colour.
Rgba Hsv(float hue, float saturation, float value)
{
    const float c = value * saturation;
    const float h = std::fmod(hue, 360.f) / 60;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const float m = value - c;
    auto byte = [&](float v) { return uint8_t(std::lround((v + m) * 255)); };
    return {byte(r), byte(g), byte(b), 255};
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

Rgba WaterFrameColour(int frame)
{
    return Hsv(12.f * float(frame), 0.8f, 0.7f);
}

Picture WaterFrame(int frame)
{
    const Rgba fill = WaterFrameColour(frame), ripple = Hsv(12.f * float(frame), 0.5f, 0.9f);
    Picture picture(64, 64);
    picture.fill(0, 0, 64, 64, fill);
    // Ripples that move down a row each frame, so that the frames also differ in shape.
    for (int band = 0; band < 4; ++band)
        picture.fill(8 * (band % 2), (band * 16 + frame) % 64, 48, 2, ripple);
    return picture;
}

} // namespace content
