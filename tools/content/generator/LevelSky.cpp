#include "LevelSky.h"

#include "LevelModels.h"

#include <algorithm>
#include <cmath>

namespace content
{

using namespace models;

namespace
{
// Deterministic numbers in [0, 1) from a seed.
struct Numbers
{
    unsigned state;
    float next()
    {
        state = state * 1103515245u + 12345u;
        return float((state >> 8) & 0xFFFF) / 65536.f;
    }
};

// How much cloud covers a point of the sky picture (x across, wrapping; y down from the zenith):
// soft puffs in a few banks, flattened towards the horizon as clouds seen from below are.
float Cloud(const SpotLayout& spot, float x, float y)
{
    Numbers n{unsigned(977 + 31 * spot.location + 7 * spot.spot)};
    // Fewer clouds on the calm evenings, more in the highlands.
    const int banks = 5 + (spot.location == 3 ? 3 : 0) - (spot.spot == 2 ? 2 : 0);
    float cover = 0;
    for (int bank = 0; bank < banks; ++bank)
    {
        const float cx = n.next(), cy = 0.2f + 0.24f * n.next();
        const float width = 0.05f + 0.07f * n.next();
        for (int puff = 0; puff < 5; ++puff)
        {
            const float px = cx + (float(puff) - 2) * width * 0.45f + 0.02f * n.next();
            const float py = cy - 0.025f * n.next() * float(puff % 2 + 1);
            const float rx = width * (0.5f + 0.4f * n.next()), ry = rx * (0.9f - 1.2f * cy) * 2.f;
            float dx = std::fabs(x - px);
            dx = std::min(dx, 1.f - dx);
            const float d = (dx * dx) / (rx * rx) + ((y - py) * (y - py)) / (ry * ry);
            cover = std::max(cover, std::clamp(1.2f * (1 - d), 0.f, 1.f));
        }
    }
    return cover;
}
} // namespace

SkyLight SpotSky(const SpotLayout& spot)
{
    // Each spot of a location at its own hour: midday, the morning's cool light, the evening's
    // warm one; the highlands greyer, the coast and the jungle more saturated.
    // The evening's sky runs from deep blue through violet to the orange horizon, never through
    // the grey a straight blend of blue and orange passes; its clouds are lit peach with rose
    // undersides. By day a cloud's underside is its white drawn a little towards the zenith.
    static const SkyLight hours[3] = {
        {{58, 118, 206, 255}, {196, 222, 244, 255}, {206, 226, 240, 255}, {255, 255, 255, 255}, {}, {}},
        {{86, 140, 214, 255}, {236, 226, 214, 255}, {222, 226, 230, 255}, {255, 246, 240, 255}, {}, {}},
        {{44, 70, 150, 255},
         {252, 188, 128, 255},
         {226, 196, 170, 255},
         {255, 222, 190, 255},
         {232, 158, 150, 255},
         {132, 108, 184, 255}},
    };
    SkyLight light = hours[std::clamp(spot.spot, 0, 2)];
    if (spot.location == 3)
    {
        light.zenith = Mix(light.zenith, {120, 130, 150, 255}, 0.35f);
        light.horizon = Mix(light.horizon, {210, 214, 220, 255}, 0.4f);
    }
    else if (spot.location == 1)
        light.zenith = Mix(light.zenith, {30, 120, 220, 255}, 0.4f);
    if (light.shade.a == 0)
        light.shade = Mix(light.clouds, light.zenith, 0.35f);
    return light;
}

Picture LevelSkyPicture(const SpotLayout& spot)
{
    const SkyLight light = SpotSky(spot);
    Picture picture(kSkyWidth, kSkyHeight);
    for (int py = 0; py < kSkyHeight; ++py)
    {
        // 0 at the zenith, 1 at the horizon (the picture's middle row) and below.
        const float down = std::min(1.f, (float(py) + 0.5f) / (kSkyHeight / 2.f));
        const float t = std::pow(down, 2.2f);
        const Rgba sky = light.middle.a == 0 ? Mix(light.zenith, light.horizon, t)
                         : t < 0.5f          ? Mix(light.zenith, light.middle, 2 * t)
                                             : Mix(light.middle, light.horizon, 2 * t - 1);
        const Rgba below = Mix(light.horizon, light.haze, std::min(1.f, (float(py) - kSkyHeight / 2.f) / 6.f));
        for (int px = 0; px < kSkyWidth; ++px)
        {
            if (py >= kSkyHeight / 2)
            {
                picture.fill(px, py, 1, 1, below);
                continue;
            }
            const float x = (float(px) + 0.5f) / kSkyWidth, y = (float(py) + 0.5f) / kSkyHeight;
            // A cloud is lit on top and greyer underneath, and thins out towards the zenith.
            const float cover = Cloud(spot, x, y) * std::clamp((y - 0.1f) / 0.1f, 0.f, 1.f);
            const float under = std::clamp(Cloud(spot, x, y - 0.012f) - cover + 0.4f, 0.f, 1.f);
            const Rgba cloud = Mix(light.clouds, light.shade, under * 0.6f);
            picture.fill(px, py, 1, 1, Mix(sky, cloud, cover * 0.9f));
        }
    }
    return picture;
}

ModelFile MakeLevelSky(const SpotLayout& spot)
{
    const std::string name = LevelModelName(spot, "sky");
    ModelFile file(name, Painting(TextureNameFor(name), {{255, 255, 255, 255}}));
    MeshBuilder dome;
    file.painting.use(dome, 0);
    // Round the dome twice across the picture, from the zenith (its top row) to the lowest point.
    dome.window(0, 2, 0, 1);
    dome.ellipsoid(LakeCentre(spot), {kSkyDomeRadius, kSkyDomeHeight, kSkyDomeRadius}, 32, 16);
    file.model.addMeshNode("Sky", dome);
    return file;
}

void AddLevelSky(Context& context, const char* kind, const SpotLayout& spot)
{
    const ModelFile sky = MakeLevelSky(spot);
    AddModel(context, kind, sky, false);
    if (context.selection.wantsItem(kind, sky.fileName))
        AddPicture(context, sky.painting.fileName(), LevelSkyPicture(spot));
}

} // namespace content
