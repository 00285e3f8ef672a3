// The boat: the deck side with its dummies, and the hull under the water.
#include "PlayModels.h"

namespace content
{

using namespace models;

namespace
{
const float Degree = 3.14159265f / 180;

// Boat swatches: 0 white hull, 1 wood deck, 2 blue stripe, 3 dark glass, 4 metal, 5 red antifouling.
Painting BoatPainting(const std::string& file)
{
    return Painting(TextureNameFor(file), {{235, 235, 230, 255},
                                           {170, 120, 70, 255},
                                           {40, 80, 160, 255},
                                           {40, 55, 70, 255},
                                           {180, 185, 190, 255},
                                           {150, 40, 35, 255}});
}

// A gentle roll of the named node about x over a looped four-second clip.
void KeyRocking(Model& model, const std::string& node, float degrees)
{
    const float roll[] = {0, 1, 0, -1, 0};
    for (int i = 0; i < 5; ++i)
        model.keyRotation(node, 1000 * i, Rotation::Turn(Vec3(1, 0, 0), roll[i] * degrees * Degree));
    model.addClip("rock", 0, 4000);
}
} // namespace

ModelFile MakeBoatTop()
{
    ModelFile file("yate_top.bdae", BoatPainting("yate_top.bdae"));
    const Painting& paint = file.painting;
    MeshBuilder mesh;
    // Topsides from the waterline to the deck, a pointed bow, the deck, the cabin and its roof.
    paint.use(mesh, 0);
    mesh.box({-20, 35, 0}, {410, 35, 150});
    mesh.sweep({{380, 35, 150, 35}, {430, 33, 100, 38}, {475, 28, 8, 42}}, 12);
    paint.use(mesh, 2);
    mesh.box({-20, 62, 0}, {412, 4, 152});
    paint.use(mesh, 1);
    mesh.box({-20, 75, 0}, {400, 5, 145});
    paint.use(mesh, 0);
    mesh.box({120, 150, 0}, {120, 70, 110});
    paint.use(mesh, 3);
    mesh.box({242, 170, 0}, {4, 35, 95});
    for (float side : {-1.f, 1.f})
        mesh.box({120, 170, side * 112}, {90, 30, 3});
    paint.use(mesh, 0);
    mesh.box({110, 225, 0}, {140, 5, 125});
    // Rails along both sides and round the stern, and a short mast.
    paint.use(mesh, 4);
    for (float side : {-1.f, 1.f})
    {
        mesh.cylinder({-420, 115, side * 140}, {380, 115, side * 140}, 3, 3, 6);
        for (float x : {-400.f, -200.f, 0.f, 200.f, 370.f})
            mesh.cylinder({x, 80, side * 140}, {x, 115, side * 140}, 2.5f, 2.5f, 6);
    }
    mesh.cylinder({-420, 115, -140}, {-420, 115, 140}, 3, 3, 6);
    mesh.cylinder({150, 230, 0}, {150, 330, 0}, 4, 3, 6);

    Model& model = file.model;
    ModelNode deck("Deck");
    deck.mesh = model.addMesh(mesh);
    model.nodes().push_back(deck);
    // The angler's place on the aft deck, close enough to the middle that the angler stays on the
    // deck whichever way the aim turns; the huge catch's place, the cabin door and the fish.
    model.nodes().push_back(ModelNode("Dummy01", {-120, 80, 0}));
    model.nodes().push_back(ModelNode("Dummy02", {-300, 80, 50}));
    model.nodes().push_back(ModelNode("Door", {-5, 80, 0}));
    model.nodes().push_back(ModelNode("D_fish_huge", {-330, 130, -60}));
    // The four deck views (2 is the start view): from the bow, the stern, the side and above.
    const Vec3 cams[4] = {{900, 420, 250}, {-750, 300, 120}, {-100, 380, 800}, {-350, 1000, -150}};
    const Vec3 targets[4] = {{100, 120, 0}, {-150, 110, 0}, {-80, 90, 0}, {-100, 60, 0}};
    for (int i = 0; i < 4; ++i)
    {
        model.nodes().push_back(ModelNode("D_cam" + std::to_string(i + 1), cams[i]));
        model.nodes().push_back(ModelNode("D_target" + std::to_string(i + 1), targets[i]));
    }
    KeyRocking(model, "Deck", 1.2f);
    return file;
}

ModelFile MakeBoatUnder()
{
    ModelFile file("yate_under.bdae", BoatPainting("yate_under.bdae"));
    const Painting& paint = file.painting;
    MeshBuilder mesh;
    // The hull below the waterline narrowing to the keel, the bow's underside, rudder and screw.
    paint.use(mesh, 0);
    mesh.box({-20, -25, 0}, {410, 25, 150});
    paint.use(mesh, 5);
    mesh.box({-20, -65, 0}, {380, 15, 100});
    mesh.box({-40, -95, 0}, {320, 15, 12});
    mesh.sweep({{380, 28, 140, -28}, {430, 22, 90, -22}, {470, 10, 8, -10}}, 12);
    paint.use(mesh, 4);
    mesh.box({-415, -80, 0}, {12, 45, 4});
    mesh.cylinder({-360, -80, 0}, {-395, -80, 0}, 6, 6, 8);
    mesh.box({-400, -80, 0}, {4, 30, 8});

    Model& model = file.model;
    ModelNode hull("Hull");
    hull.mesh = model.addMesh(mesh);
    model.nodes().push_back(hull);
    KeyRocking(model, "Hull", 1.2f);
    return file;
}

} // namespace content
