// The lake of the main menu and the dock of the character menu.
#include "MenuModels.h"

#include <cmath>
#include <iterator>

namespace content
{

using namespace models;

namespace
{
const float kMenuPi = 3.14159265f;
const char* const kMirrored = "ref=1";

// Lake swatches: 0 grass, 1 rock, 2 bark, 3 leaves, 4 sand, 5 lake bed, 6 planks, 7 reeds.
Painting LakePainting(const std::string& file)
{
    return Painting(TextureNameFor(file), {{70, 130, 50, 255},
                                           {120, 120, 115, 255},
                                           {100, 70, 40, 255},
                                           {35, 90, 40, 255},
                                           {200, 185, 140, 255},
                                           {60, 55, 40, 255},
                                           {150, 110, 70, 255},
                                           {120, 150, 60, 255}});
}

ModelNode MeshNode(Model& model, const std::string& name, const MeshBuilder& mesh, const std::string& properties = "")
{
    ModelNode node(name);
    node.mesh = model.addMesh(mesh);
    node.properties = properties;
    return node;
}

// A conifer standing on the ground at `foot`.
void Tree(MeshBuilder& mesh, const Painting& paint, const Vec3& foot, float height)
{
    paint.use(mesh, 2);
    mesh.cylinder(foot, foot + Vec3(0, height * 0.3f, 0), height * 0.04f, height * 0.03f, 6);
    paint.use(mesh, 3);
    mesh.cylinder(foot + Vec3(0, height * 0.2f, 0), foot + Vec3(0, height, 0), height * 0.22f, 1, 8);
}

// The light that comes down through the surface, a little from the left and from behind the
// camera, baked into the shelf's vertex colours (the menu draws its scenery unlit); what faces
// away from it keeps the ambient share.
const Vec3 kShelfLight(-0.35f, 1, -0.6f);
const float kShelfAmbient = 0.5f;

// The sandy shelf under the menu camera, short of the fish's round, and what lies on it: ripples
// in the sand, a sunken log, boulders to the sides, pebbles, and weed low in the view, under the
// buttons. Each piece is its own mesh, so that each keeps its own bounds, and each is shaded by
// the light from above.
void AddShelf(Model& model, const Painting& paint)
{
    const float top = kMenuShelfLevel;
    ModelNode shelf("Shelf");
    MeshBuilder sand;
    paint.use(sand, 4);
    sand.box({0, (top + kMenuBedLevel) / 2, kMenuShelfEdge - 2000}, {2600, (top - kMenuBedLevel) / 2, 2000});
    // Low ridges across the view, as the current leaves them: each lit on its near side and
    // shadowed on its far one.
    for (int i = 0; i < 9; ++i)
    {
        const float z = kMenuShelfEdge - 60 - 70 * float(i);
        sand.ellipsoid({float((i * 173) % 300) - 150, top, z}, {1400, 5, 24}, 16, 4);
    }
    sand.bakeLight(kShelfLight, kShelfAmbient);
    shelf.children.push_back(MeshNode(model, "ShelfSand", sand));

    MeshBuilder log;
    paint.use(log, 2);
    log.cylinder({-260, top + 14, 40}, {140, top + 20, -40}, 24, 20, 10);
    log.cylinder({40, top + 18, 0}, {90, top + 55, 30}, 7, 4, 6);
    log.bakeLight(kShelfLight, kShelfAmbient);
    shelf.children.push_back(MeshNode(model, "SunkenLog", log));

    const struct
    {
        float x, z, r;
    } boulders[] = {{-520, 140, 90}, {-360, 170, 55}, {470, 150, 85}, {600, 20, 60}};
    for (size_t i = 0; i < std::size(boulders); ++i)
    {
        MeshBuilder boulder;
        paint.use(boulder, 1);
        const auto& b = boulders[i];
        boulder.ellipsoid({b.x, top + b.r * 0.45f, b.z}, {b.r, b.r * 0.75f, b.r * 0.9f}, 10, 6);
        boulder.bakeLight(kShelfLight, kShelfAmbient);
        shelf.children.push_back(MeshNode(model, "Boulder" + std::to_string(i + 1), boulder));
    }

    MeshBuilder pebbles;
    paint.use(pebbles, 1);
    for (int i = 0; i < 28; ++i)
    {
        // Scattered by a fixed stride round the shelf's near part.
        const float x = -380 + float((i * 137) % 760);
        const float z = -90 + float((i * 53) % 260);
        const float r = 6 + float(i % 4) * 3;
        pebbles.ellipsoid({x, top + r * 0.4f, z}, {r, r * 0.6f, r * 0.8f}, 6, 3);
    }
    pebbles.bakeLight(kShelfLight, kShelfAmbient);
    shelf.children.push_back(MeshNode(model, "Pebbles", pebbles));

    MeshBuilder weed;
    paint.use(weed, 3);
    for (int i = 0; i < 22; ++i)
    {
        // Tufts of blades left and right of the middle, leaning a little; short enough to stay
        // under the buttons from the camera's rest.
        const float side = i % 2 ? 1.f : -1.f;
        const float x = side * (40 + float((i * 41) % 180));
        const float z = -75 + float((i * 29) % 45);
        const float h = 14 + float((i * 7) % 10);
        for (int blade = 0; blade < 3; ++blade)
        {
            const float lean = float(blade - 1) * 6;
            weed.cylinder({x + lean * 0.3f, top, z}, {x + lean, top + h + 3 * float(blade % 2), z + 2}, 2.5f, 0.4f, 4);
        }
    }
    weed.bakeLight(kShelfLight, 0.7f);
    shelf.children.push_back(MeshNode(model, "Weed", weed));
    model.nodes().push_back(shelf);
}

// A group node of the named kind, mirrored by the water.
ModelNode Group(const std::string& name, const std::string& properties)
{
    ModelNode node(name);
    node.properties = properties;
    return node;
}

// A collision piece: the hidden collision box first, then what shows.
ModelNode Collider(Model& model, const std::string& name, const Vec3& centre, const Vec3& half,
                   const MeshBuilder& shown, const Painting& paint)
{
    ModelNode node = Group(name, "col=1;ref=1");
    MeshBuilder box;
    paint.use(box, 1);
    box.box(centre, half);
    node.children.push_back(MeshNode(model, name + "_col", box));
    node.children.push_back(MeshNode(model, name + "_rock", shown));
    return node;
}
} // namespace

ModelFile MakeMenuScene()
{
    ModelFile file("mainMenu_01.bdae", LakePainting("mainMenu_01.bdae"));
    const Painting& paint = file.painting;
    Model& model = file.model;
    const float w = kMenuWaterLevel;

    // The lake bed well under the fish, the shelf the camera looks out over, and the shores: the
    // near one behind the camera, hills across the lake and banks to both sides, all far outside
    // the fish's round (and, but for the shelf, past the menu's fog).
    MeshBuilder bed;
    paint.use(bed, 5);
    bed.plane({0, kMenuBedLevel, 5000}, 7000, 8000, 8, 8, 0);
    model.nodes().push_back(MeshNode(model, "LakeBed", bed));
    AddShelf(model, paint);

    // One mesh per shore and per stand of trees, so that each keeps its own bounds.
    ModelNode shores = Group("Shores", kMirrored);
    MeshBuilder far, near;
    paint.use(far, 0);
    for (int i = -3; i <= 3; ++i)
        far.ellipsoid({float(i) * 2200, w, 10500 + 600 * float(i % 2)}, {1800, 1300 + 200 * float(std::abs(i)), 1500},
                      12, 6);
    paint.use(near, 0);
    near.box({0, w, -2600}, {7000, 200, 1200});
    shores.children.push_back(MeshNode(model, "FarHills", far));
    shores.children.push_back(MeshNode(model, "NearShore", near));
    ModelNode trees = Group("Trees", kMirrored);
    for (float side : {-1.f, 1.f})
    {
        const std::string name = side < 0 ? "West" : "East";
        MeshBuilder bank, stand;
        paint.use(bank, 0);
        bank.box({side * 6200, w, 4000}, {1200, 250, 6500});
        paint.use(bank, 4);
        bank.box({side * 4900, w - 60, 4000}, {150, 80, 6500});
        shores.children.push_back(MeshNode(model, name + "Bank", bank));
        for (int i = 0; i < 12; ++i)
            Tree(stand, paint,
                 {side * (5300 + 150 * float(i % 3)), w + 200, 1000 + 800 * float(i) + (side > 0 ? 300 : 0)},
                 650 + 60 * float(i % 4));
        trees.children.push_back(MeshNode(model, name + "Trees", stand));
    }
    MeshBuilder hillTrees;
    for (int i = -6; i <= 6; ++i)
        Tree(hillTrees, paint, {float(i) * 900, w + 900, 9800 + 300 * float(i % 3)}, 900);
    trees.children.push_back(MeshNode(model, "HillTrees", hillTrees));
    model.nodes().push_back(shores);
    model.nodes().push_back(trees);

    // Rocks at the water's edge, each with its collision box.
    for (int i = 0; i < 3; ++i)
    {
        const Vec3 at(float(i - 1) * 3800, w, 8200 - 1500 * float(i % 2));
        MeshBuilder rock;
        paint.use(rock, 1);
        rock.ellipsoid(at, {500, 260, 420}, 10, 6);
        rock.ellipsoid(at + Vec3(380, -40, 200), {260, 160, 240}, 8, 5);
        model.nodes().push_back(Collider(model, "Rocks" + std::to_string(i + 1), at, {640, 260, 560}, rock, paint));
    }

    // The camera's path: a slow sway round its rest positions, back at the start after a loop.
    const Vec3 camera = MenuVec(kMenuCameraRest), target = MenuVec(kMenuTargetRest);
    model.nodes().push_back(ModelNode("D_cam1", camera));
    model.nodes().push_back(ModelNode("D_target1", target));
    const int32_t loop = 24000;
    for (int k = 0; k <= 8; ++k)
    {
        const float a = 2 * kMenuPi * float(k) / 8;
        model.keyPosition("D_cam1", loop * k / 8, camera + Vec3(240 * std::sin(a), 40 * (1 - std::cos(a)), 0));
        model.keyPosition("D_target1", loop * k / 8, target + Vec3(900 * std::sin(a), 0, 0));
    }
    model.addClip("loop", 0, loop);
    return file;
}

ModelFile MakeMenuDock()
{
    ModelFile file("MainMenu_Dock.bdae", LakePainting("MainMenu_Dock.bdae"));
    const Painting& paint = file.painting;
    Model& model = file.model;
    const float w = kMenuWaterLevel;

    // The pier from the shore to its end at the origin, its deck top at y = 0, on posts.
    ModelNode pier = Group("Pier", kMirrored);
    MeshBuilder deck, posts;
    paint.use(deck, 6);
    for (int plank = 0; plank < 33; ++plank)
        deck.box({0, -6, 140 - 50 * float(plank)}, {130, 6, 23});
    paint.use(posts, 2);
    for (int row = 0; row < 6; ++row)
        for (float side : {-1.f, 1.f})
            posts.cylinder({side * 120, w - 300, 120 - 300 * float(row)}, {side * 120, 40, 120 - 300 * float(row)}, 12,
                           12, 8);
    pier.children.push_back(MeshNode(model, "Planks", deck));
    pier.children.push_back(MeshNode(model, "Posts", posts));
    model.nodes().push_back(pier);

    // Reeds by the shore end, drawn with their alpha, and mirrored.
    ModelNode reeds = Group("Reeds", "alpha=1;ref=1");
    MeshBuilder stalks;
    paint.use(stalks, 7);
    for (int i = 0; i < 24; ++i)
    {
        const float x = (i % 2 ? 1.f : -1.f) * (180 + 25 * float(i % 5));
        const float z = -1500 + 45 * float(i);
        stalks.cylinder({x, w - 20, z}, {x + 10 * float(i % 3), w + 160 + 10 * float(i % 4), z}, 4, 0.5f, 4);
    }
    reeds.children.push_back(MeshNode(model, "Stalks", stalks));
    model.nodes().push_back(reeds);

    // A skiff tied beside the pier, bobbing on the looped clip.
    MeshBuilder hull;
    paint.use(hull, 6);
    hull.sweep({{-180, 30, 10, 0}, {-120, 40, 60, 0}, {80, 40, 60, 0}, {180, 25, 8, 5}}, 12);
    ModelNode skiff = MeshNode(model, "Skiff", hull, kMirrored);
    skiff.position = {320, w, -500};
    model.nodes().push_back(skiff);
    const float bob[] = {0, 4, 0, -4, 0};
    for (int k = 0; k < 5; ++k)
    {
        model.keyPosition("Skiff", 750 * k, {320, w + bob[k], -500});
        model.keyRotation("Skiff", 750 * k, Rotation::Turn(Vec3(1, 0, 0), bob[k] * 0.5f * kMenuPi / 180));
    }
    model.addClip("bob", 0, 3000);
    return file;
}

} // namespace content
