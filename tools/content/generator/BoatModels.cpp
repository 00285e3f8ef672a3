// The boat: the deck side with its dummies, and the hull under the water.
#include "PlayModels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace content
{

using namespace models;

namespace
{
const float kBoatDegree = 3.14159265f / 180;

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
        model.keyRotation(node, 1000 * i, Rotation::Turn(Vec3(1, 0, 0), roll[i] * degrees * kBoatDegree));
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

namespace
{
// The hull's picture: columns 0 to 5 run down the hull by height from kHullTop (row 0) to
// kHullBottom (the last row): white topsides, a navy stripe at the waterline, a thin white line,
// then the dark red antifouling, deeper red towards the keel; columns 6 and 7 are the bronze of
// the rudder and the screw.
const int kHullPictureWidth = 8, kHullPictureHeight = 64;
const float kHullTop = 20, kHullBottom = -100;
const float kMetalU = 7.f / kHullPictureWidth;

float HullV(float y)
{
    return std::clamp((kHullTop - y) / (kHullTop - kHullBottom), 0.f, 1.f);
}

Rgba HullColourAt(float y)
{
    if (y > -6)
        return {236, 236, 230, 255};
    if (y > -16)
        return {28, 44, 92, 255};
    if (y > -19)
        return {236, 236, 230, 255};
    // The light from the surface fades down the hull.
    const float deep = std::clamp((-19 - y) / 80, 0.f, 1.f);
    return {uint8_t(176 - 100 * deep), uint8_t(50 - 30 * deep), uint8_t(42 - 24 * deep), 255};
}
} // namespace

ModelFile MakeBoatUnder()
{
    ModelFile file("yate_under.bdae", BoatPainting("yate_under.bdae"));
    MeshBuilder mesh;
    file.painting.use(mesh, 0);
    // The hull below the topsides: round-bilged sections from the transom to the bow, the bow's
    // forefoot rising to the stem; its lower half lies under the water, its upper half inside the
    // deck side's topsides.
    mesh.window(0.1f, 0.6f, 0, 1);
    mesh.sweep({{-430, 62, 138, -8},
                {-300, 78, 148, -12},
                {0, 86, 150, -14},
                {240, 84, 148, -12},
                {380, 70, 136, -4},
                {440, 52, 90, 6},
                {474, 28, 12, 18}},
               16);
    // The keel along the bottom, the rudder and the screw on its shaft.
    mesh.box({-60, -102, 0}, {300, 6, 6});
    const size_t metal = mesh.vertexCount();
    mesh.box({-415, -70, 0}, {12, 35, 3});
    mesh.cylinder({-360, -78, 0}, {-398, -78, 0}, 4, 4, 8);
    mesh.box({-392, -78, 0}, {3, 22, 8});
    // Each point takes the hull's colour at its height and is shaded by where it faces: the bottom
    // in the shadow of the hull, the sides lighter, the flare under the topsides lightest.
    mesh.edit(0,
              [metal, &mesh](Vertex& v)
              {
                  const bool bronze = &v - mesh.vertices().data() >= std::ptrdiff_t(metal);
                  v.u = bronze ? kMetalU : v.u;
                  v.v = HullV(v.position.y);
                  const float lit = 0.5f + 0.42f * (0.5f + 0.5f * v.normal.y) + 0.08f * std::fabs(v.normal.z);
                  const uint8_t shade = uint8_t(std::lround(255 * std::min(1.f, lit)));
                  v.colour = {shade, shade, shade, 255};
              });

    Model& model = file.model;
    ModelNode hull("Hull");
    hull.mesh = model.addMesh(mesh);
    model.nodes().push_back(hull);
    KeyRocking(model, "Hull", 1.2f);
    return file;
}

Picture HullPicture()
{
    Picture picture(kHullPictureWidth, kHullPictureHeight);
    for (int row = 0; row < kHullPictureHeight; ++row)
    {
        const float y = kHullTop - (kHullTop - kHullBottom) * (float(row) + 0.5f) / kHullPictureHeight;
        picture.fill(0, row, 6, 1, HullColourAt(y));
        picture.fill(6, row, 2, 1, Rgba{150, 112, 60, 255});
    }
    return picture;
}

void AddBoat(Context& context, const char* kind)
{
    AddModel(context, kind, MakeBoatTop());
    const ModelFile under = MakeBoatUnder();
    AddModel(context, kind, under, false);
    if (context.selection.wantsItem(kind, under.fileName))
        AddPicture(context, under.painting.fileName(), HullPicture());
}

} // namespace content
