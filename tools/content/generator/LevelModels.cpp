#include "LevelModels.h"

#include "MenuModels.h"
#include "SpotFeatures.h"
#include "WorldTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content
{

using namespace models;

namespace
{
const float kShoreHeight = 150;
const float kShoreWidth = 900;
// The water fades from this far from the boat to that far.
const float kWaterFadeNear = 1200, kWaterFadeFar = 4500;
// How many times the water frame repeats across the water's side.
const float kWaterTiles = 20;

// The swatches in SpotSwatch's order.
Painting SpotPainting(const std::string& file, int location)
{
    // Each location's grass and bottom have their own tint.
    const uint8_t tint = uint8_t(20 * location);
    return Painting(TextureNameFor(file), {{uint8_t(60 + tint), 130, 50, 255},
                                           {120, 120, 115, 255},
                                           {100, 70, 40, 255},
                                           {35, uint8_t(80 + tint), 40, 255},
                                           {200, 185, 140, 255},
                                           {70, 60, uint8_t(40 + tint), 255},
                                           {120, 170, 230, 255},
                                           {230, 80, 40, 255},
                                           {240, 240, 234, 255},
                                           {200, 52, 42, 255},
                                           {172, 166, 152, 255},
                                           {172, 72, 52, 255},
                                           {140, 100, 62, 255},
                                           {244, 247, 250, 255},
                                           {222, 238, 246, 255},
                                           {50, 60, 76, 255},
                                           {96, 150, 62, 255}});
}

ModelNode MeshNode(Model& model, const std::string& name, const MeshBuilder& mesh, const std::string& properties = "")
{
    ModelNode node(name);
    node.mesh = model.addMesh(mesh);
    node.properties = properties;
    return node;
}

// A square frame round the centre between two half sizes, from y0 up to y1, as four boxes.
void Frame(MeshBuilder& mesh, const Vec3& centre, float inner, float outer, float y0, float y1)
{
    const float mid = (inner + outer) / 2, band = (outer - inner) / 2, h = (y1 - y0) / 2, y = (y0 + y1) / 2;
    mesh.box(centre + Vec3(0, y, mid), {outer, h, band});
    mesh.box(centre + Vec3(0, y, -mid), {outer, h, band});
    mesh.box(centre + Vec3(mid, y, 0), {band, h, inner});
    mesh.box(centre + Vec3(-mid, y, 0), {band, h, inner});
}

// A collision piece: the node carries the collision mesh itself, which the engine makes the node's
// first child (the mesh the level collides with and hides), then what shows.
ModelNode Piece(Model& model, const std::string& name, const std::string& properties, const MeshBuilder& collision,
                const MeshBuilder* shown)
{
    ModelNode node = MeshNode(model, name, collision, properties);
    if (shown)
        node.children.push_back(MeshNode(model, name + "_show", *shown));
    return node;
}
} // namespace

std::string LevelModelName(const SpotLayout& spot, const char* piece)
{
    return SceneStem(spot) + "_" + piece + ".bdae";
}

ModelFile MakeLevelShore(const SpotLayout& spot)
{
    ModelFile file(LevelModelName(spot, "upwater"), SpotPainting(LevelModelName(spot, "upwater"), spot.location));
    const Painting& paint = file.painting;
    Model& model = file.model;
    const Vec3 c = LakeCentre(spot);

    // The banks rise from the shelf to above the water all round the lake; a beach at the rim.
    MeshBuilder banks, beach, trees;
    paint.use(banks, kGrass);
    Frame(banks, c, kLakeHalfSize, kLakeHalfSize + kShoreWidth, kShelfHeight, kShoreHeight);
    paint.use(beach, kSand);
    Frame(beach, c, kLakeHalfSize - 150, kLakeHalfSize, kShelfHeight, 10);
    for (int i = 0; i < 24; ++i)
    {
        // Trees along the banks: six to a side, each spot's row shifted its own way.
        const int side = i % 4;
        const float along = (float(i / 4) + 0.5f + 0.3f * float(spot.spot)) / 3 - 1;
        const float reach = kLakeHalfSize + 300 + 120 * float((i + spot.spot) % 3);
        Vec3 foot = side == 0   ? Vec3(along * kLakeHalfSize, 0, reach)
                    : side == 1 ? Vec3(along * kLakeHalfSize, 0, -reach)
                    : side == 2 ? Vec3(reach, 0, along * kLakeHalfSize)
                                : Vec3(-reach, 0, along * kLakeHalfSize);
        foot = c + foot + Vec3(0, kShoreHeight, 0);
        SpotTree(trees, paint, spot.location, foot, 600 + 80 * float((i + 2 * spot.spot) % 5));
    }
    MeshBuilder landmarks;
    SpotLandmarks(landmarks, paint, spot);
    MeshBuilder collision;
    paint.use(collision, 0);
    Frame(collision, c, kLakeHalfSize, kLakeHalfSize + kShoreWidth, kShelfHeight, kShoreHeight);
    ModelNode shore = Piece(model, "Shore", "col=1;ref=1", collision, &banks);
    shore.children.push_back(MeshNode(model, "Beach", beach));
    model.nodes().push_back(shore);
    model.nodes().push_back(MeshNode(model, "Trees", trees, "ref=1"));
    model.nodes().push_back(MeshNode(model, "Landmarks", landmarks, "ref=1"));
    return file;
}

ModelFile MakeLevelBottom(const SpotLayout& spot)
{
    ModelFile file(LevelModelName(spot, "underwater"), SpotPainting(LevelModelName(spot, "underwater"), spot.location));
    const Painting& paint = file.painting;
    Model& model = file.model;
    const Vec3 c = LakeCentre(spot);
    const float base = kDeepHeight - 100;

    // The terraces, each a slab whose top is the bottom's height over its part of the lake.
    MeshBuilder deep, middle, shelf, wall;
    paint.use(deep, 5);
    deep.box(c + Vec3(0, (base + kDeepHeight) / 2, 0), {kDeepHalfSize, (kDeepHeight - base) / 2, kDeepHalfSize});
    paint.use(middle, 5);
    Frame(middle, c, kDeepHalfSize, kMiddleHalfSize, base, kMiddleHeight);
    paint.use(shelf, 4);
    Frame(shelf, c, kMiddleHalfSize, kLakeHalfSize, base, kShelfHeight);
    model.nodes().push_back(Piece(model, "BottomDeep", "col=1", deep, nullptr));
    model.nodes().push_back(Piece(model, "BottomMiddle", "col=1", middle, nullptr));
    model.nodes().push_back(Piece(model, "BottomShelf", "col=1", shelf, nullptr));
    // The rim under the banks keeps the fish and the lure inside the lake.
    paint.use(wall, 1);
    Frame(wall, c, kLakeHalfSize, kLakeHalfSize + 100, base, 0);
    model.nodes().push_back(Piece(model, "Rim", "wall=1", wall, nullptr));
    return file;
}

models::Colour LevelWaterTint(int location)
{
    // The water frames are one light teal; each location's vertex colour makes it its own water.
    const Colour tints[] = {
        {140, 188, 250, 200}, // Stillwater Lake: a clear blue lake
        {0, 40, 32, 200},     // Coral Coast: turquoise, added over the teal
        {236, 196, 112, 200}, // Jungle River: green-brown river water
        {104, 142, 224, 200}, // Highland Loch: cold, deep blue
        {228, 188, 176, 200}, // Harbour Town: harbour grey
    };
    return tints[std::clamp(location, 0, 4)];
}

bool LevelWaterAdds(int location)
{
    return location == 1;
}

ModelFile LevelWaterModel(const SpotLayout& spot, Colour vertices, bool premultiplied)
{
    ModelFile file(LevelModelName(spot, "water"),
                   Painting(TextureNameFor(LevelModelName(spot, "water")), {{86, 148, 152, 255}}));
    MeshBuilder mesh;
    file.painting.use(mesh, 0, vertices);
    // Small tiles, so that their frame's mip levels smooth the water out a little way off.
    mesh.plane(LakeCentre(spot), 3000, 3000, 20, 20, kWaterTiles);
    // Far from the boat the water lets more of the haze under the horizon through, so that the
    // distant water fades towards the sky's colour; a slow swell of light and shade over the lake,
    // at no period of the tiles, hides their repeat.
    mesh.edit(0,
              [&spot, premultiplied](Vertex& v)
              {
                  const float d = std::hypot(v.position.x - spot.boatEnd.x, v.position.z - spot.boatEnd.z);
                  const float far = std::clamp((d - kWaterFadeNear) / (kWaterFadeFar - kWaterFadeNear), 0.f, 1.f);
                  v.colour.a = uint8_t(std::lround(float(v.colour.a) * (1 - 0.7f * far)));
                  const float swell =
                      0.92f + 0.08f * std::sin(v.position.x / 710.f + 1.3f * std::cos(v.position.z / 530.f)) *
                                  std::cos(v.position.z / 870.f - 0.7f * std::sin(v.position.x / 610.f));
                  const float by = swell * (premultiplied ? float(v.colour.a) / 255.f : 1.f);
                  auto dim = [by](uint8_t c) { return uint8_t(std::lround(float(c) * by)); };
                  v.colour = {dim(v.colour.r), dim(v.colour.g), dim(v.colour.b), v.colour.a};
              });
    file.model.addMeshNode("Water", mesh);
    return file;
}

ModelFile MakeLevelWater(const SpotLayout& spot)
{
    return LevelWaterModel(spot, LevelWaterTint(spot.location));
}

namespace
{
Picture TintFrame(int location, int frame, const Colour& tint)
{
    const Picture teal = WaterFrame(frame);
    const bool adds = LevelWaterAdds(location);
    auto mix = [&](uint8_t texel, uint8_t by)
    { return uint8_t(adds ? std::min(255, texel + by) : (texel * by + 127) / 255); };
    Picture out(teal.width(), teal.height());
    for (int y = 0; y < teal.height(); ++y)
        for (int x = 0; x < teal.width(); ++x)
        {
            const Rgba t = teal.at(x, y);
            out.fill(x, y, 1, 1, Rgba{mix(t.r, tint.r), mix(t.g, tint.g), mix(t.b, tint.b), t.a});
        }
    return out;
}
} // namespace

Picture TintedWaterFrame(int location, int frame)
{
    return TintFrame(location, frame, LevelWaterTint(location));
}

Picture PlayedWaterFrame(const SpotLayout& spot, int frame)
{
    const int location = std::clamp(spot.location, 0, LOCATION_COUNT - 1);
    const float share = WATER_COLOR_BLEND_PERCENTAGE[location * SPOTS_PER_LOCATION + std::clamp(spot.spot, 0, 2)];
    const irr::video::SColor above = LevelDefinition[location].waterColourAbove;
    const Colour tint = LevelWaterTint(location);
    auto blend = [share](uint8_t own, irr::u32 from)
    { return uint8_t(std::lround(float(from) + (1 - share) * (float(own) - float(from)))); };
    return TintFrame(location, frame,
                     {blend(tint.r, above.getRed()), blend(tint.g, above.getGreen()), blend(tint.b, above.getBlue()),
                      tint.a});
}

namespace
{
// The bands of a buoy frame, top to bottom, in rows of its kBuoyFrameHeight: the lamp, the mast,
// a white band and the body. The buoy's parts take their texture coordinates inside their band,
// clear of its edges, across the frame's whole width.
struct BuoyBand
{
    int top, rows;
};
const BuoyBand kLamp{0, 8}, kMast{8, 4}, kBand{12, 6}, kBody{18, 14};

void UseBand(MeshBuilder& mesh, const BuoyBand& band)
{
    const float h = float(kBuoyFrameHeight), w = float(kBuoyFrameWidth);
    mesh.window(1.5f / w, 1 - 1.5f / w, (float(band.top) + 1.5f) / h, (float(band.top + band.rows) - 1.5f) / h);
}
} // namespace

MeshBuilder BuoyMesh(const SpotLayout& spot, const Painting& paint)
{
    MeshBuilder buoy;
    paint.use(buoy, 7);
    // Off the boat's side, clear of the start aim: a float, its white band, a mast and the lamp.
    // Each spot's buoy lies its own way off the boat.
    const float side[3] = {90, -75, 125}, off[3] = {600, 750, 950};
    const int k = std::clamp(spot.spot, 0, 2);
    const Vec3 at = spot.boatEnd + Bearing(spot.openWaterBearing + side[k]) * off[k];
    UseBand(buoy, kBody);
    buoy.cylinder(at - Vec3(0, 40, 0), at + Vec3(0, 45, 0), 35, 35, 12);
    UseBand(buoy, kBand);
    buoy.cylinder(at + Vec3(0, 45, 0), at + Vec3(0, 70, 0), 35, 28, 12);
    UseBand(buoy, kMast);
    buoy.cylinder(at + Vec3(0, 70, 0), at + Vec3(0, 150, 0), 6, 4, 6);
    UseBand(buoy, kLamp);
    buoy.ellipsoid(at + Vec3(0, 162, 0), {11, 14, 11}, 8, 6);
    return buoy;
}

ModelFile MakeLevelBuoy(const SpotLayout& spot)
{
    ModelFile file(LevelModelName(spot, "buoy"), SpotPainting(LevelModelName(spot, "buoy"), spot.location));
    file.model.addMeshNode("Buoy", BuoyMesh(spot, file.painting));
    return file;
}

std::string BuoyFramePattern(int location)
{
    return "Buoy" + std::to_string(location + 1);
}

std::string BuoyFrameName(int location, int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "%s_%02d.png", BuoyFramePattern(location).c_str(), frame);
    return name;
}

Rgba BuoyLampColour(int frame)
{
    // Dark, half and full.
    const Rgba lamp[kBuoyFrameCount] = {{96, 80, 40, 255}, {214, 172, 64, 255}, {255, 246, 178, 255}};
    return lamp[std::clamp(frame, 0, kBuoyFrameCount - 1)];
}

Picture BuoyFrame(int location, int frame)
{
    // The body in the location's colour (red or yellow), shaded darker towards the water line.
    const Rgba body = location % 2 ? Rgba{230, 80, 40, 255} : Rgba{240, 200, 40, 255};
    Picture picture(kBuoyFrameWidth, kBuoyFrameHeight);
    picture.fill(0, kLamp.top, kBuoyFrameWidth, kLamp.rows, BuoyLampColour(frame));
    picture.fill(0, kMast.top, kBuoyFrameWidth, kMast.rows, Rgba{70, 74, 80, 255});
    picture.fill(0, kBand.top, kBuoyFrameWidth, kBand.rows, Rgba{236, 236, 230, 255});
    for (int row = 0; row < kBody.rows; ++row)
    {
        const float shade = 1 - 0.25f * float(row) / float(kBody.rows);
        auto dim = [&](uint8_t c) { return uint8_t(std::lround(float(c) * shade)); };
        picture.fill(0, kBody.top + row, kBuoyFrameWidth, 1, Rgba{dim(body.r), dim(body.g), dim(body.b), 255});
    }
    return picture;
}

} // namespace content
