// The boat: the deck side with its dummies, and the hull under the water.
#include "Picture.h"
#include "PlayModels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace content
{

using namespace models;

namespace
{
const float kBoatDegree = 3.14159265f / 180;
// The cabin: its aft wall's x, half its length and half its width.
const float kCabinAft = 320, kCabinHalfLength = 45, kCabinHalfWidth = 60;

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

// A gentle roll of the named nodes about x over a looped four-second clip.
void KeyRocking(Model& model, const std::vector<std::string>& nodes, float degrees)
{
    const float roll[] = {0, 1, 0, -1, 0};
    for (const std::string& node : nodes)
        for (int i = 0; i < 5; ++i)
            model.keyRotation(node, 1000 * i, Rotation::Turn(Vec3(1, 0, 0), roll[i] * degrees * kBoatDegree));
    model.addClip("rock", 0, 4000);
}

// A small cabin right in the bow, clear of the views from the open deck behind it: whichever way
// the angler at "Dummy01" first aims, the camera behind the angler looks past it to the water.
// Its door and windows face the deck; a short mast stands on its roof.
MeshBuilder CabinMesh(const Painting& paint)
{
    MeshBuilder mesh;
    const float middle = kCabinAft + kCabinHalfLength;
    paint.use(mesh, 0);
    mesh.box({middle, 135, 0}, {kCabinHalfLength, 55, kCabinHalfWidth});
    mesh.box({middle - 2, 193, 0}, {kCabinHalfLength + 8, 4, kCabinHalfWidth + 6});
    paint.use(mesh, 3);
    for (float x : {kCabinAft - 2, kCabinAft + 2 * kCabinHalfLength + 2})
        mesh.box({x, 162, 0}, {3, 16, kCabinHalfWidth - 12});
    for (float side : {-1.f, 1.f})
        mesh.box({middle, 162, side * (kCabinHalfWidth + 2)}, {kCabinHalfLength - 12, 14, 3});
    paint.use(mesh, 1);
    mesh.box({kCabinAft - 2, 111, 0}, {3, 29, 22});
    paint.use(mesh, 4);
    mesh.cylinder({middle + 15, 197, 0}, {middle + 15, 280, 0}, 4, 3, 6);
    return mesh;
}
} // namespace

ModelFile MakeBoatTop()
{
    ModelFile file("yate_top.bdae", BoatPainting("yate_top.bdae"));
    const Painting& paint = file.painting;
    MeshBuilder mesh;
    // Topsides from the waterline to the deck, a pointed bow and the deck; the cabin is a node of
    // its own, rocking with the deck.
    paint.use(mesh, 0);
    mesh.box({-20, 35, 0}, {410, 35, 150});
    mesh.sweep({{380, 35, 150, 35}, {430, 33, 100, 38}, {475, 28, 8, 42}}, 12);
    paint.use(mesh, 2);
    mesh.box({-20, 62, 0}, {412, 4, 152});
    paint.use(mesh, 1);
    mesh.box({-20, 75, 0}, {400, 5, 145});
    // Rails along both sides and round the stern, and a short mast on the cabin.
    paint.use(mesh, 4);
    for (float side : {-1.f, 1.f})
    {
        mesh.cylinder({-420, 115, side * 140}, {380, 115, side * 140}, 3, 3, 6);
        for (float x : {-400.f, -200.f, 0.f, 200.f, 370.f})
            mesh.cylinder({x, 80, side * 140}, {x, 115, side * 140}, 2.5f, 2.5f, 6);
    }
    mesh.cylinder({-420, 115, -140}, {-420, 115, 140}, 3, 3, 6);

    Model& model = file.model;
    ModelNode deck("Deck");
    deck.mesh = model.addMesh(mesh);
    model.nodes().push_back(deck);
    ModelNode cabin("Cabin");
    cabin.mesh = model.addMesh(CabinMesh(paint));
    model.nodes().push_back(cabin);
    // The angler's place on the open deck, close enough to the middle that the angler stays on the
    // deck whichever way the aim turns; the huge catch's place, the cabin door and the fish.
    model.nodes().push_back(ModelNode("Dummy01", {-120, 80, 0}));
    model.nodes().push_back(ModelNode("Dummy02", {-300, 80, 50}));
    model.nodes().push_back(ModelNode("Door", {kCabinAft - 5, 80, 0}));
    model.nodes().push_back(ModelNode("D_fish_huge", {-330, 130, -60}));
    // The four deck views (2 is the start view): from the bow, the stern, the side and above.
    const Vec3 cams[4] = {{900, 420, 250}, {-750, 300, 120}, {-100, 380, 800}, {-350, 1000, -150}};
    const Vec3 targets[4] = {{100, 120, 0}, {-150, 110, 0}, {-80, 90, 0}, {-100, 60, 0}};
    for (int i = 0; i < 4; ++i)
    {
        model.nodes().push_back(ModelNode("D_cam" + std::to_string(i + 1), cams[i]));
        model.nodes().push_back(ModelNode("D_target" + std::to_string(i + 1), targets[i]));
    }
    KeyRocking(model, {"Deck", "Cabin"}, 1.2f);
    return file;
}

namespace
{
// The hull's picture: its rows run down the hull by height from kHullTop (row 0) to kHullBottom
// (the last row), its first kHullColumns columns along the hull from kHullStern to kHullBow, so
// that each point of the hull shows what lies there: white topsides, a navy stripe along the
// waterline down to the chine, a thin white line on the chine, a film of weed under it, then the
// dark red antifouling of the bottom with its lifting strakes, deeper red towards the keel, with
// white draft marks near bow and stern, two zinc anodes and a water intake amidships. The last
// columns are the bronze of the rudder and screw.
const int kHullPictureWidth = 512, kHullPictureHeight = 128, kHullColumns = 496;
const float kHullTop = 20, kHullBottom = -50, kHullStern = -440, kHullBow = 480;
// The rise of the bottom's vee across the hull (its slope): gentle, so that the keel stays above
// the depth a fish led to the boat swims at (some 30 units down). Deeper, a fish led past the
// hull would swim inside it, and the camera following the fish would see nothing but antifouling.
const float kHullDeadrise = 0.1f;
// The heights of the chine (where the vee meets the topsides, amidships) and of the bottom's
// paint under its white line, and the height between two lifting strakes of the bottom.
const float kHullChine = -8, kHullPaint = -10, kStrake = 6;
const float kMetalU = (kHullColumns + 8.f) / kHullPictureWidth;

float HullV(float y)
{
    return std::clamp((kHullTop - y) / (kHullTop - kHullBottom), 0.f, 1.f);
}

float HullU(float x)
{
    const float column = (x - kHullStern) / (kHullBow - kHullStern) * kHullColumns;
    return std::clamp(column, 0.5f, kHullColumns - 0.5f) / kHullPictureWidth;
}

Rgba Scaled(Rgba c, float f)
{
    const auto channel = [f](uint8_t v) { return uint8_t(std::clamp(std::lround(v * f), 0L, 255L)); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// A steady pseudo-random number in [0, 1) for a texel.
float Grain(int column, int row)
{
    uint32_t h = uint32_t(column) * 374761393u + uint32_t(row) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65536.f;
}

Rgba HullColourAt(float y)
{
    if (y > 3)
        return {236, 236, 230, 255};
    if (y > kHullChine + 1)
        return {28, 44, 92, 255};
    if (y > kHullPaint)
        return {236, 236, 230, 255};
    // The light from the surface fades down the bottom.
    const float deep = std::clamp((kHullPaint - y) / 30, 0.f, 1.f);
    return {uint8_t(176 - 100 * deep), uint8_t(50 - 30 * deep), uint8_t(42 - 24 * deep), 255};
}

// The hull's paint at a point of its side (x along it, y up), before the marks on it.
Rgba HullPaintAt(float x, float y, int column, int row)
{
    Rgba c = HullColourAt(y);
    if (y > kHullPaint)
        return c;
    const float grain = Grain(column, row);
    // The weed line: an olive film just under the chine, ragged at its lower edge.
    const float weed = (y - kHullPaint + 8 + 3 * Grain(column, 0)) / 8;
    if (weed > 0)
        c = Mix(c, {84, 92, 44, 255}, std::min(weed, 1.f) * (0.35f + 0.25f * grain));
    // The lifting strakes along the bottom: every kStrake units a step in shadow with its lit
    // edge under it, the bottom between a little darker towards the keel, and the fairing seams
    // across it.
    if (y < kHullPaint - 3)
    {
        const float lap = std::fmod(kHullPaint - 3 - y, kStrake);
        if (lap < 0.8f)
            c = Scaled(c, 0.55f);
        else if (lap < 1.6f)
            c = Scaled(c, 1.18f);
        else
            c = Scaled(c, 1.04f - 0.1f * lap / kStrake);
        if (lap > 2.6f && lap < 3.4f && std::fmod(x + 1000, 15.f) < 2.2f)
            c = Scaled(c, 0.62f);
    }
    // Streaks run down from the waterline where the water has washed the paint.
    c = Scaled(c, 0.93f + 0.1f * Grain(column / 3, 7));
    // Brush and wear: the paint is never quite even.
    c = Scaled(c, 0.96f + 0.07f * grain + 0.03f * std::sin(x * 0.05f));
    return c;
}

// The marks painted or fitted on the antifouling.
void HullMarks(Picture& picture)
{
    // A rectangle of the hull's side from (x0, top) to (x1, bottom), in the hull's units.
    const auto area = [&picture](float x0, float top, float x1, float bottom, Rgba colour)
    {
        const auto column = [](float x)
        { return int(std::lround((x - kHullStern) / (kHullBow - kHullStern) * kHullColumns)); };
        const auto row = [](float y)
        { return int(std::lround((kHullTop - y) / (kHullTop - kHullBottom) * kHullPictureHeight)); };
        picture.fill(column(x0), row(top), std::max(1, column(x1) - column(x0)), std::max(1, row(bottom) - row(top)),
                     colour);
    };
    const Rgba white{240, 240, 232, 255}, zinc{156, 160, 158, 255}, dark{44, 36, 36, 255};
    // Draft marks near the stern and the bow: a tick every 5 units down from the chine, a long one
    // every 10.
    for (float x : {-404.f, 402.f})
        for (int mark = 0; mark < 5; ++mark)
        {
            const float y = kHullPaint - 3 - 5.f * float(mark);
            area(x, y, x + (mark % 2 ? 8.f : 18.f), y - 1.5f, white);
        }
    // Two zinc anodes, bolted on.
    for (float x : {-150.f, 100.f})
    {
        area(x - 2, -19, x + 42, -26, dark);
        area(x, -19.5f, x + 40, -25.5f, zinc);
        for (float bolt : {6.f, 32.f})
            area(x + bolt, -22, x + bolt + 2, -23, dark);
    }
    // The engine's water intake: a dark slot behind a grille.
    area(170, -14, 206, -19, dark);
    for (int bar = 0; bar < 3; ++bar)
        area(172, -14.8f - 1.4f * float(bar), 204, -15.4f - 1.4f * float(bar), {120, 110, 104, 255});
}
} // namespace

ModelFile MakeBoatUnder()
{
    ModelFile file("yate_under.bdae", BoatPainting("yate_under.bdae"));
    MeshBuilder mesh;
    file.painting.use(mesh, 0);
    // The hull below the topsides, from the transom to the bow: above the chine (each section's
    // widest line, just under the waterline) the round topsides, which lie inside the deck side's;
    // under it a shallow vee down to the keel, as a fishing boat that runs onto the flats has. The
    // bottom stays this close under the surface so that the fish brought alongside swims below it,
    // and a view from beside the fish sees the hull's side and bottom over the water, not into them.
    const std::vector<Ring> sections = {{-430, 72, 140, -6}, {-300, 80, 148, -8}, {0, 80, 150, kHullChine},
                                        {240, 80, 148, -8},  {380, 70, 136, -2},  {440, 50, 90, 8},
                                        {474, 28, 12, 18}};
    mesh.sweep(sections, 16);
    // The vee: each point of a section's lower half moved onto the two flat sides that rise from
    // the keel to the chine (the ends' closing points stay where they are).
    mesh.edit(0,
              [&sections](Vertex& v)
              {
                  if (std::fabs(v.normal.x) > 0.5f)
                      return;
                  const Ring* ring = &sections.front();
                  for (const Ring& r : sections)
                      if (std::fabs(r.x - v.position.x) < std::fabs(ring->x - v.position.x))
                          ring = &r;
                  if (v.position.y >= ring->lift)
                      return;
                  const float side = v.position.z < 0 ? -1.f : 1.f;
                  v.position.y = ring->lift - (ring->width - std::fabs(v.position.z)) * kHullDeadrise;
                  v.normal = Vec3(0, -1, side * kHullDeadrise).normalised();
              });
    // The keel along the bottom, the rudder and the screw on its shaft.
    const float keel = kHullChine - 150 * kHullDeadrise;
    mesh.box({-60, keel - 2, 0}, {300, 2.5f, 5});
    const size_t metal = mesh.vertexCount();
    mesh.box({-415, keel - 6, 0}, {12, 8, 3});
    mesh.cylinder({-360, keel - 6, 0}, {-398, keel - 6, 0}, 3, 3, 8);
    mesh.box({-392, keel - 6, 0}, {3, 8, 6});
    // Each point takes the hull's paint where it lies and is shaded by where it faces: the bottom
    // in the shadow of the hull, the sides lighter, the flare under the topsides lightest.
    mesh.edit(0,
              [metal, &mesh](Vertex& v)
              {
                  const bool bronze = &v - mesh.vertices().data() >= std::ptrdiff_t(metal);
                  v.u = bronze ? kMetalU : HullU(v.position.x);
                  v.v = HullV(v.position.y);
                  const float lit = 0.5f + 0.42f * (0.5f + 0.5f * v.normal.y) + 0.08f * std::fabs(v.normal.z);
                  const uint8_t shade = uint8_t(std::lround(255 * std::min(1.f, lit)));
                  v.colour = {shade, shade, shade, 255};
              });

    Model& model = file.model;
    ModelNode hull("Hull");
    hull.mesh = model.addMesh(mesh);
    model.nodes().push_back(hull);
    KeyRocking(model, {"Hull"}, 1.2f);
    return file;
}

Picture HullPicture()
{
    Picture picture(kHullPictureWidth, kHullPictureHeight);
    for (int row = 0; row < kHullPictureHeight; ++row)
    {
        const float y = kHullTop - (kHullTop - kHullBottom) * (float(row) + 0.5f) / kHullPictureHeight;
        for (int column = 0; column < kHullColumns; ++column)
        {
            const float x = kHullStern + (kHullBow - kHullStern) * (float(column) + 0.5f) / kHullColumns;
            picture.fill(column, row, 1, 1, HullPaintAt(x, y, column, row));
        }
        picture.fill(kHullColumns, row, kHullPictureWidth - kHullColumns, 1, Rgba{150, 112, 60, 255});
    }
    HullMarks(picture);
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
