#include "TackleModels.h"

#include "TackleTables.h"

#include <cmath>
#include <map>
#include <set>

namespace content
{

using namespace models;

namespace
{
const float Degree = 3.14159265f / 180;

Rotation About(float x, float y, float z, float degrees)
{
    return Rotation::Turn(Vec3(x, y, z), degrees * Degree);
}

// The shop's preview of a model: a full turn about y, in quarters, from `start`.
void KeySpin(Model& model, const std::string& node, int32_t start, int32_t length)
{
    for (int quarter = 0; quarter <= 4; ++quarter)
        model.keyRotation(node, start + length * quarter / 4, About(0, 1, 0, 90.f * float(quarter)));
}

// The colour a lure texture's name ends with ("..._Red.png").
Colour ColourOfTexture(const std::string& texture)
{
    static const std::map<std::string, Colour> colours = {
        {"Red", {210, 40, 40, 255}},   {"Silver", {200, 205, 215, 255}}, {"Blue", {40, 90, 210, 255}},
        {"Gold", {225, 180, 50, 255}}, {"Green", {60, 170, 60, 255}},    {"Brown", {130, 85, 45, 255}},
    };
    const size_t from = texture.rfind('_'), to = texture.rfind('.');
    const auto found = from == std::string::npos || to == std::string::npos
                           ? colours.end()
                           : colours.find(texture.substr(from + 1, to - from - 1));
    return found == colours.end() ? Colour{160, 160, 160, 255} : found->second;
}

Painting LurePainting(const std::string& texture)
{
    const Colour main = ColourOfTexture(texture);
    const Colour dark = {uint8_t(main.r / 2), uint8_t(main.g / 2), uint8_t(main.b / 2), 255};
    return Painting(texture, {main, dark, {240, 240, 235, 255}, {20, 20, 20, 255}, {150, 150, 160, 255}});
}

// Lure swatches: 0 body, 1 back, 2 belly, 3 eye, 4 metal.
void Hook(MeshBuilder& mesh, const Painting& paint, float x, float y, float size = 1)
{
    paint.use(mesh, 4);
    mesh.cylinder({x, y, 0}, {x, y - 1.4f * size, 0}, 0.12f * size, 0.12f * size, 4);
    mesh.cylinder({x, y - 1.4f * size, 0}, {x + 0.6f * size, y - 1.1f * size, 0}, 0.12f * size, 0.05f * size, 4);
}

// The shop shows the soft baits five times larger than the hard lures, which it doubles: the
// worm is modelled at two fifths of a hard lure's size, so that both fill the same room there.
const float kWormScale = 2.0f / 5.0f;

void Eyes(MeshBuilder& mesh, const Painting& paint, float x, float y, float z, float r)
{
    paint.use(mesh, 3);
    for (float side : {-1.f, 1.f})
        mesh.ellipsoid({x, y, side * z}, {r, r, r * 0.5f}, 6, 4);
}

// The shapes by lure family; hard lures are 6 to 9 cm long with their nose towards +x.
MeshBuilder LureShape(int family, const Painting& paint)
{
    MeshBuilder mesh;
    switch (family)
    {
    case 0: // jig: a round lead head and a skirt
        paint.use(mesh, 4);
        mesh.ellipsoid({1.2f, 0, 0}, {1.1f, 1.1f, 1.0f}, 10, 6);
        paint.use(mesh, 0);
        mesh.sweep({{0.4f, 0.7f, 0.7f}, {-1.5f, 1.0f, 1.0f}, {-3.8f, 1.3f, 1.3f}}, 10);
        Eyes(mesh, paint, 1.9f, 0.4f, 0.75f, 0.25f);
        Hook(mesh, paint, -2.5f, -0.6f);
        break;
    case 1: // surface: a fat popper with a cupped face
        paint.use(mesh, 0);
        mesh.sweep({{-3.5f, 0.4f, 0.4f}, {-2, 1.1f, 1.0f}, {1, 1.4f, 1.3f}, {2.5f, 1.3f, 1.2f}}, 10);
        paint.use(mesh, 2);
        mesh.ellipsoid({2.6f, 0, 0}, {0.3f, 1.0f, 0.9f}, 8, 4);
        Eyes(mesh, paint, 1.8f, 0.6f, 1.0f, 0.3f);
        Hook(mesh, paint, 0, -1.2f);
        Hook(mesh, paint, -3.2f, -0.3f);
        break;
    case 2: // spoon: a flat curved blade
        paint.use(mesh, 4);
        mesh.ellipsoid({0, 0, 0}, {3.2f, 0.35f, 1.4f}, 12, 6);
        paint.use(mesh, 0);
        mesh.ellipsoid({0, 0.2f, 0}, {2.6f, 0.25f, 1.0f}, 10, 4);
        Hook(mesh, paint, -3.2f, 0);
        break;
    case 3: // plug: a minnow body with a diving lip
        paint.use(mesh, 0);
        mesh.sweep({{-4, 0.3f, 0.2f}, {-2.5f, 0.9f, 0.6f}, {0.5f, 1.2f, 0.8f}, {2.8f, 0.8f, 0.6f}, {3.5f, 0.3f, 0.3f}},
                   10);
        paint.use(mesh, 1);
        mesh.box({0, 0.9f, 0}, {2.5f, 0.2f, 0.35f});
        paint.use(mesh, 4);
        mesh.box({4.1f, -0.5f, 0}, {0.8f, 0.06f, 0.55f});
        Eyes(mesh, paint, 2.5f, 0.35f, 0.5f, 0.22f);
        Hook(mesh, paint, 0.8f, -1.1f);
        Hook(mesh, paint, -2.2f, -0.8f);
        break;
    default: // worm: a long ringed body thinning to the tail
    {
        const float k = kWormScale;
        paint.use(mesh, 0);
        std::vector<Ring> rings;
        for (int i = 0; i <= 12; ++i)
        {
            const float x = (3 - 0.55f * float(i)) * k;
            const float r = (i % 2 ? 0.45f : 0.55f) * (1 - 0.05f * float(i)) * k;
            rings.push_back({x, r, r, 0.1f * std::sin(float(i)) * k});
        }
        // Rings in increasing x.
        std::reverse(rings.begin(), rings.end());
        mesh.sweep(rings, 8);
        Hook(mesh, paint, 2.2f * k, -0.4f * k, k);
        break;
    }
    }
    return mesh;
}
// The first index of each distinct model name of a tackle table, in table order: lines and lures
// that share a file share its model.
template <class NameOf> std::vector<int> FirstOfEachModel(int count, NameOf nameOf)
{
    std::vector<int> firsts;
    std::set<std::string> made;
    for (int i = 0; i < count; ++i)
        if (made.insert(nameOf(i)).second)
            firsts.push_back(i);
    return firsts;
}
} // namespace

ModelFile MakeReel(int reel)
{
    const std::string name = ReelTypes[reel].model;
    const float size = 1 + 0.15f * float(reel);
    ModelFile file(name,
                   Painting(TextureNameFor(name), {{60, 60, 65, 255},
                                                   {190, 190, 200, 255},
                                                   {uint8_t(80 + 40 * reel), 40, uint8_t(200 - 40 * reel), 255}}));
    const Painting& paint = file.painting;
    MeshBuilder mesh;
    // A spinning reel: foot and stem up from the rod, body, spool along the rod (x), handle.
    paint.use(mesh, 1);
    mesh.box({0, 0.3f, 0}, {2.5f * size, 0.3f, 0.6f});
    mesh.box({0, 2.5f * size, 0}, {0.5f, 2.2f * size, 0.5f});
    paint.use(mesh, 0);
    mesh.ellipsoid({0, 5.5f * size, 0}, {2.4f * size, 2.2f * size, 2 * size}, 10, 6);
    paint.use(mesh, 2);
    mesh.cylinder({2 * size, 5.5f * size, 0}, {5.5f * size, 5.5f * size, 0}, 2.3f * size, 2.5f * size, 12);
    paint.use(mesh, 1);
    mesh.cylinder({0, 5.5f * size, 2 * size}, {0, 5.5f * size, 4.5f * size}, 0.3f, 0.3f, 6);
    mesh.cylinder({0, 5.5f * size, 4.5f * size}, {0, 8.5f * size, 4.5f * size}, 0.3f, 0.3f, 6);
    paint.use(mesh, 0);
    mesh.ellipsoid({0, 8.5f * size, 5.2f * size}, {0.6f, 0.6f, 0.9f}, 6, 4);

    file.model.addMeshNode("Reel", mesh);
    KeySpin(file.model, "Reel", 0, 2000);
    file.model.addClip("Menu", 0, 2000);
    return file;
}

std::vector<ModelFile> MakeLines()
{
    std::vector<ModelFile> files;
    for (int line : FirstOfEachModel(LINE_COUNT, [](int i) { return std::string(LineTypes[i].model); }))
    {
        const std::string name = LineTypes[line].model;
        // A spool of line (the shop shows it at a fifth): the line's colour wound on a grey hub.
        const Colour colours[] = {{220, 220, 200, 255}, {120, 220, 240, 255}, {230, 120, 40, 255}, {90, 190, 90, 255}};
        ModelFile file(name, Painting(TextureNameFor(name), {colours[files.size() % 4], {120, 120, 125, 255}}));
        MeshBuilder mesh;
        file.painting.use(mesh, 1);
        mesh.cylinder({0, 0, -22}, {0, 0, 22}, 20, 20, 20);
        file.painting.use(mesh, 0);
        const float wound = 40 + 2 * float(line);
        mesh.cylinder({0, 0, -18}, {0, 0, 18}, wound, wound, 20);
        file.model.addMeshNode("Line", mesh);
        files.push_back(file);
    }
    return files;
}

const std::vector<ClipRange>& LureClips()
{
    static const std::vector<ClipRange> clips = {
        {"rest", 0, 1000}, {"swim", 1000, 2000}, {"retrieve", 2000, 2600}, {"land", 2600, 3400}, {"Menu", 3400, 5400}};
    return clips;
}

std::vector<ModelFile> MakeLures()
{
    std::vector<ModelFile> files;
    for (int lure : FirstOfEachModel(LURE_COUNT, [](int i) { return std::string(LureTypes[i].model); }))
    {
        const std::string name = LureTypes[lure].model;
        int family = 0;
        for (int f = 0; f < LURE_FAMILY_COUNT; ++f)
            for (int level = 0; level < 4; ++level)
                if (LureFamilies[f].lures[level] == lure)
                    family = LureFamilies[f].family;
        ModelFile file(name, LurePainting(LureTypes[lure].texture));
        Model& model = file.model;
        model.addMeshNode("Lure", LureShape(family, file.painting));

        const std::vector<ClipRange>& clips = LureClips();
        // 0: still. 1: a slow wiggle about y. 2: a quicker one. 3: a nod as the lure lands.
        model.keyRotation("Lure", clips[0].start, Rotation());
        model.keyRotation("Lure", clips[0].end, Rotation());
        for (int clip : {1, 2})
        {
            const ClipRange& range = clips[size_t(clip)];
            const int wiggles = clip == 1 ? 2 : 3;
            for (int k = 0; k <= 4 * wiggles; ++k)
                model.keyRotation("Lure", range.start + range.length() * k / (4 * wiggles),
                                  About(0, 1, 0, (k % 2 ? (k % 4 == 1 ? 12.f : -12.f) : 0.f) * float(clip)));
        }
        const ClipRange& land = clips[3];
        model.keyRotation("Lure", land.start, Rotation());
        model.keyRotation("Lure", land.start + land.length() / 3, About(0, 0, 1, -35));
        model.keyRotation("Lure", land.end, Rotation());
        KeySpin(model, "Lure", clips[4].start, clips[4].length());
        for (const ClipRange& clip : clips)
            model.addClip(clip.name, clip.start, clip.end);
        files.push_back(file);
    }
    return files;
}

std::vector<Painting> LureTextures()
{
    std::vector<Painting> paintings;
    for (int lure = 0; lure < LURE_COUNT; ++lure)
        paintings.push_back(LurePainting(LureTypes[lure].texture));
    return paintings;
}

} // namespace content
