// The small models of a cast: the aim marker on the water, the wave and splash where the lure
// lands, and the HUD's fish-direction arrows.
#include "PlayModels.h"

#include <cmath>

namespace content
{

using namespace models;

namespace
{
const float Pi = 3.14159265f;

Painting MarkerPainting(const std::string& file, Colour main)
{
    return Painting(TextureNameFor(file), {main, {255, 255, 255, 255}});
}

// A flat arrow along +x lying on y = height: a shaft and a head.
void FlatArrow(MeshBuilder& mesh, float length, float height)
{
    mesh.box({-length * 0.2f, height, 0}, {length * 0.3f, 2, length * 0.08f});
    // The head in steps narrowing to the tip.
    for (int step = 0; step < 4; ++step)
        mesh.box({length * (0.15f + 0.1f * float(step)), height, 0},
                 {length * 0.05f, 2, length * 0.22f * (1 - 0.25f * float(step))});
}

// One node of the named mesh with its scale keyed over a clip from 0 to `length`.
ModelFile ScaledEffect(const std::string& name, Colour colour, const std::function<void(MeshBuilder&)>& shape,
                       const std::vector<std::pair<int32_t, Vec3>>& scales)
{
    ModelFile file(name, MarkerPainting(name, colour));
    MeshBuilder mesh;
    // White vertices: the texture's swatch alone gives the colour, as drawn unlit.
    file.painting.use(mesh, 0);
    shape(mesh);
    ModelNode node("Effect");
    node.mesh = file.model.addMesh(mesh);
    file.model.nodes().push_back(node);
    for (const auto& [time, scale] : scales)
        file.model.key("Effect", TrackKind::Scale, time, {scale.x, scale.y, scale.z});
    file.model.addClip("play", 0, scales.back().first);
    return file;
}
} // namespace

ModelFile MakeAimArrow()
{
    // The marker lies on the water and breathes on a looped one-second clip.
    return ScaledEffect("arrow.bdae", {250, 210, 40, 255}, [](MeshBuilder& mesh) { FlatArrow(mesh, 120, 4); },
                        {{0, {1, 1, 1}}, {500, {1.15f, 1, 1.15f}}, {1000, {1, 1, 1}}});
}

ModelFile MakeWave()
{
    // A ring on the water that spreads out from the landing point.
    return ScaledEffect("Wave.bdae", {210, 230, 240, 255},
                        [](MeshBuilder& mesh)
                        {
                            const int pieces = 24;
                            for (int i = 0; i < pieces; ++i)
                            {
                                const float a0 = 2 * Pi * float(i) / pieces, a1 = 2 * Pi * float(i + 1) / pieces;
                                mesh.cylinder({50 * std::cos(a0), 1, 50 * std::sin(a0)},
                                              {50 * std::cos(a1), 1, 50 * std::sin(a1)}, 3, 3, 5);
                            }
                        },
                        {{0, {0.2f, 1, 0.2f}}, {600, {1.5f, 1, 1.5f}}, {1200, {3, 0.5f, 3}}});
}

ModelFile MakeSplash()
{
    // A crown of droplets rising from the water and falling back; small, since the game draws it
    // scaled by (9, 12, 9).
    return ScaledEffect(
        "waterSplash.bdae", {225, 240, 250, 255},
        [](MeshBuilder& mesh)
        {
            for (int i = 0; i < 8; ++i)
            {
                const float a = 2 * Pi * float(i) / 8;
                mesh.cylinder({std::cos(a), 0, std::sin(a)}, {3 * std::cos(a), 7, 3 * std::sin(a)}, 0.5f, 0.1f, 5);
            }
            mesh.cylinder({0, 0, 0}, {0, 8, 0}, 1, 0.2f, 6);
        },
        {{0, {0.5f, 0.1f, 0.5f}}, {300, {1, 1, 1}}, {900, {1.3f, 0.05f, 1.3f}}});
}

std::vector<ModelFile> MakeFishDirections()
{
    // The fight's direction indicator, drawn by the HUD renderer in a screen corner at ten pixels a
    // unit, seen from 30 degrees above the plane its parts turn in (their y axis). The renderer
    // lifts the base by 1 and moves it by 0.2 along x and z, lifts the dial by 0.5, and carries the
    // arrow round the dial at 4.75, its y axis pointing outwards.
    std::vector<ModelFile> files;

    // The base: a dark plate with a light rim, in the colours of the HUD's panels; its own colours
    // stay (the game tints only the other two).
    ModelFile base("fish_direction_top.bdae",
                   Painting(TextureNameFor("fish_direction_top.bdae"), {{22, 56, 84, 215}, {130, 210, 220, 255}}));
    MeshBuilder plate;
    const Vec3 centre{-0.2f, -1.f, -0.2f};
    base.painting.use(plate, 0);
    plate.cylinder(centre, {centre.x, centre.y + 0.15f, centre.z}, 4.f, 4.f, 32);
    base.painting.use(plate, 1);
    const int rimPieces = 32;
    for (int i = 0; i < rimPieces; ++i)
    {
        const float a0 = 2 * Pi * float(i) / rimPieces, a1 = 2 * Pi * float(i + 1) / rimPieces;
        plate.cylinder({centre.x + 4.f * std::cos(a0), centre.y + 0.2f, centre.z + 4.f * std::sin(a0)},
                       {centre.x + 4.f * std::cos(a1), centre.y + 0.2f, centre.z + 4.f * std::sin(a1)}, 0.16f, 0.16f,
                       5);
    }
    base.model.addMeshNode("Arrow", plate);
    files.push_back(std::move(base));

    // The dial: a hub and a needle that the device's sideways tilt turns, pointing at the player
    // while the device is level (the renderer turns it by 35 degrees then). Drawn with its texture
    // added to the colour the game gives it, so the swatch is black.
    ModelFile dial("fish_direction_botton.bdae", MarkerPainting("fish_direction_botton.bdae", {0, 0, 0, 255}));
    MeshBuilder needle;
    dial.painting.use(needle, 0);
    const float rest = 35.f * Pi / 180.f;
    const Vec3 along{-std::sin(rest), 0, std::cos(rest)};
    const auto at = [&](float d) { return Vec3{along.x * d, 0.15f, along.z * d}; };
    needle.cylinder({0, 0, 0}, {0, 0.3f, 0}, 0.65f, 0.65f, 16);
    needle.cylinder(at(-0.9f), at(2.2f), 0.22f, 0.22f, 8);
    needle.cylinder(at(2.2f), at(3.7f), 0.65f, 0.02f, 12);
    dial.model.addMeshNode("Arrow", needle);
    files.push_back(std::move(dial));

    // The arrow: shaft and head along +y, which the renderer turns towards the side the fish pulls
    // to. White, so that it shows the colour the game gives it.
    ModelFile arrow("fish_direction_arrow.bdae", MarkerPainting("fish_direction_arrow.bdae", {255, 255, 255, 255}));
    MeshBuilder body;
    arrow.painting.use(body, 0);
    body.cylinder({0, -1.6f, 0}, {0, 0.4f, 0}, 0.32f, 0.32f, 10);
    body.cylinder({0, 0.4f, 0}, {0, 1.8f, 0}, 0.8f, 0.02f, 12);
    arrow.model.addMeshNode("Arrow", body);
    files.push_back(std::move(arrow));
    return files;
}

} // namespace content
