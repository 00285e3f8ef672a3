#include "TackleModels.h"

#include "TackleTables.h"

#include <algorithm>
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

// The lure family LureTypes[lure] belongs to (the first family listing it).
int FamilyOf(int lure)
{
    for (const LureFamilyInfo& family : LureFamilies)
        for (int entry : family.lures)
            if (entry == lure)
                return family.family;
    return 0;
}

// Soft plastics come in strong colours: the texture's colour made more saturated, and a
// chartreuse for a colourless one (silver), which would read as a pale blur.
Colour SoftPlastic(Colour c)
{
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high - low < 40)
        return {160, 205, 30, 255};
    const float grey = (float(c.r) + float(c.g) + float(c.b)) / 3;
    const auto channel = [grey](uint8_t v)
    { return uint8_t(std::clamp(std::lround(grey + (float(v) - grey) * 1.4f), 0L, 255L)); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

// The painting of LureTypes[lure]'s texture, which its model and the game's texture share.
Painting LurePainting(int lure)
{
    const std::string texture = LureTypes[lure].texture;
    const Colour named = ColourOfTexture(texture);
    const Colour main = FamilyOf(lure) == FamilyLureWorms.family ? SoftPlastic(named) : named;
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
    default: // soft bait: a ringed plastic worm on a jig head, the hook's point out of its back
    {
        const float k = kWormScale;
        // The lead head with its eyes and the line tie on top.
        paint.use(mesh, 4);
        mesh.ellipsoid({3.6f * k, 0.1f * k, 0}, {0.85f * k, 0.8f * k, 0.75f * k}, 10, 6);
        mesh.cylinder({3.8f * k, 0.75f * k, 0}, {3.8f * k, 1.2f * k, 0}, 0.12f * k, 0.12f * k, 4);
        Eyes(mesh, paint, 4.0f * k, 0.35f * k, 0.6f * k, 0.22f * k);
        // The body, full behind the head and thinning to a tail that curls up into a flat paddle.
        const auto radius = [](float x) { return x > 0 ? 0.55f : 0.55f - 0.1f * (-x); };
        const auto lift = [](float x) { return x > -1 ? 0.f : 0.12f * (x + 1) * (x + 1); };
        paint.use(mesh, 0);
        std::vector<Ring> rings;
        for (int i = 0; i <= 13; ++i)
        {
            const float x = -3.6f + 0.5f * float(i);
            rings.push_back({x * k, radius(x) * k, radius(x) * k, lift(x) * k});
        }
        mesh.sweep(rings, 10);
        mesh.ellipsoid({-4.0f * k, lift(-4.0f) * k, 0}, {0.55f * k, 0.45f * k, 0.12f * k}, 8, 4);
        // The rings of the soft plastic, darker, and the wider collar a third of the way back.
        paint.use(mesh, 1);
        for (int ring = 0; ring < 11; ++ring)
        {
            const float x = 2.4f - 0.5f * float(ring);
            const float r = radius(x) * 1.1f * k, w = ring == 2 ? 0.25f : 0.07f;
            mesh.cylinder({(x - w) * k, lift(x) * k, 0}, {(x + w) * k, lift(x) * k, 0}, r, r, 10);
        }
        // The hook: its shank runs inside the body from the head, its bend and point stand out of
        // the back, the point towards the head.
        paint.use(mesh, 4);
        const float wire = 0.14f * k;
        mesh.cylinder({3.0f * k, 0, 0}, {0.4f * k, 0, 0}, wire, wire, 4);
        mesh.cylinder({0.4f * k, 0, 0}, {0.1f * k, 0.6f * k, 0}, wire, wire, 4);
        mesh.cylinder({0.1f * k, 0.6f * k, 0}, {0.4f * k, 1.5f * k, 0}, wire, wire, 4);
        mesh.cylinder({0.4f * k, 1.5f * k, 0}, {1.6f * k, 1.55f * k, 0}, wire, 0.04f * k, 4);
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
        ModelFile file(name, LurePainting(lure));
        Model& model = file.model;
        model.addMeshNode("Lure", LureShape(FamilyOf(lure), file.painting));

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
        paintings.push_back(LurePainting(lure));
    return paintings;
}

} // namespace content
