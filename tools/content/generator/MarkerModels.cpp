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
    std::vector<ModelFile> files;
    // Above and below: a cone pointing up or down; beside: a flat arrow along +x.
    for (const char* name : {"fish_direction_top.bdae", "fish_direction_botton.bdae", "fish_direction_arrow.bdae"})
    {
        ModelFile file(name, MarkerPainting(name, {240, 90, 40, 255}));
        MeshBuilder mesh;
        file.painting.use(mesh, 0);
        const std::string kind = name;
        if (kind == "fish_direction_top.bdae")
            mesh.cylinder({0, 0, 0}, {0, 20, 0}, 10, 0.5f, 8);
        else if (kind == "fish_direction_botton.bdae")
            mesh.cylinder({0, 0, 0}, {0, -20, 0}, 10, 0.5f, 8);
        else
            FlatArrow(mesh, 30, 0);
        file.model.addMeshNode("Arrow", mesh);
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace content
