#include "SpotFeatures.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace content
{

using namespace models;

namespace
{
const float kBankTop = 150;

// The axis (x or z, with its sign) closest to a direction on the water.
Vec3 MainAxis(const Vec3& d)
{
    return std::fabs(d.x) >= std::fabs(d.z) ? Vec3(d.x < 0 ? -1.f : 1.f, 0, 0) : Vec3(0, 0, d.z < 0 ? -1.f : 1.f);
}

// A box running `length` along the axis from `from`, `width` across it and `height` up from y0.
void Beam(MeshBuilder& mesh, const Vec3& from, const Vec3& axis, float length, float width, float y0, float height)
{
    const Vec3 centre = from + axis * (length / 2);
    const Vec3 half(std::fabs(axis.x) * length / 2 + std::fabs(axis.z) * width / 2, height / 2,
                    std::fabs(axis.z) * length / 2 + std::fabs(axis.x) * width / 2);
    mesh.box({centre.x, y0 + height / 2, centre.z}, half);
}

// One tone of a swatch over the whole shape: Plain leaves out the lighter middle band (broad
// shapes, hills and mountains, in one colour), Pale takes the band alone (the paler of a stone's
// two tones).
enum class Tone
{
    Plain,
    Pale
};

void Toned(MeshBuilder& mesh, const Painting& paint, int swatch, Tone tone)
{
    const float n = float(std::max(1, paint.swatchCount()));
    paint.use(mesh, swatch);
    const bool pale = tone == Tone::Pale;
    mesh.window((float(swatch) + 0.25f) / n, (float(swatch) + 0.75f) / n, pale ? 0.42f : 0.05f, pale ? 0.58f : 0.3f);
}

void House(MeshBuilder& mesh, const Painting& paint, const Vec3& at, float size, int kind)
{
    const int walls[3] = {kWhite, kSand, kStone};
    paint.use(mesh, walls[kind % 3]);
    mesh.box(at + Vec3(0, size * 0.5f, 0), {size * 0.6f, size * 0.5f, size * 0.5f});
    paint.use(mesh, kRoof);
    mesh.cylinder(at + Vec3(0, size, 0), at + Vec3(0, size * 1.5f, 0), size * 0.85f, 1, 4);
    paint.use(mesh, kWindow);
    mesh.box(at + Vec3(0, size * 0.55f, 0), {size * 0.62f, size * 0.12f, size * 0.2f});
}

void Rock(MeshBuilder& mesh, const Painting& paint, const Vec3& at, float size)
{
    paint.use(mesh, kRock);
    mesh.ellipsoid(at, {size, size * 0.55f, size * 0.8f}, 8, 5);
}

// A cliff of layered rock facing `inward`, `width` across and `height` high from its foot: strata
// of grey and pale stone, each standing a little out from or back into the face, thin brown seams
// between them, jungle growth along the top and fallen boulders at the foot.
void Cliff(MeshBuilder& mesh, const Painting& paint, const Vec3& foot, const Vec3& inward, float width, float height)
{
    const Vec3 across(std::fabs(inward.z), 0, std::fabs(inward.x));
    const Vec3 deep(std::fabs(inward.x), 0, std::fabs(inward.z));
    const float depth = 250;
    // Each layer's share of the height and how far its face stands out (+) or back (-).
    struct Layer
    {
        float share, standOut;
    };
    const Layer layers[] = {{0.13f, 30}, {0.09f, -10}, {0.16f, 45}, {0.07f, 5},  {0.12f, -20},
                            {0.11f, 25}, {0.15f, 0},   {0.08f, 35}, {0.09f, -15}};
    float y = 0;
    for (size_t i = 0; i < std::size(layers); ++i)
    {
        const float h = layers[i].share * height;
        const float out = layers[i].standOut;
        const float narrow = 25.f * float(i);
        if (i % 3 == 1)
            Toned(mesh, paint, kStone, Tone::Pale);
        else if (i % 3 == 2)
            Toned(mesh, paint, kRock, Tone::Pale);
        else
            Toned(mesh, paint, kRock, Tone::Plain);
        mesh.box(foot + inward * (out / 2) + Vec3(0, y + h / 2, 0),
                 across * (width / 2 - narrow) + deep * (depth + out / 2) + Vec3(0, h / 2, 0));
        // The seam under the layer, standing out of both faces it parts.
        if (i > 0)
        {
            const float seam = std::max(out, layers[i - 1].standOut) + 8;
            Toned(mesh, paint, kBark, Tone::Plain);
            mesh.box(foot + inward * (seam / 2) + Vec3(0, y, 0),
                     across * (width / 2 - narrow + 4) + deep * (depth + seam / 2) + Vec3(0, 6, 0));
        }
        y += h;
    }
    // Growth spilling over the top edge, and boulders fallen at the foot.
    Toned(mesh, paint, kLeaves, Tone::Plain);
    for (int i = -3; i <= 3; ++i)
        mesh.ellipsoid(foot + across * (float(i) * width / 8) + inward * (depth * 0.6f) + Vec3(0, y, 0),
                       across * (width / 10) + deep * 120.f + Vec3(0, 70 + 25 * float((i + 5) % 3), 0), 8, 4);
    for (int i = -2; i <= 2; ++i)
        if (i != 0)
            Rock(mesh, paint, foot + across * (float(i) * width / 6) + inward * (depth + 90), 110 + 30 * float(i % 2));
}
} // namespace

Vec3 RimPoint(const SpotLayout& spot, float degrees, float beyond, float y)
{
    const Vec3 d = Bearing(spot.openWaterBearing + degrees);
    const float reach = kLakeHalfSize / std::max(std::fabs(d.x), std::fabs(d.z));
    const Vec3 p = LakeCentre(spot) + d * (reach + beyond);
    return {p.x, y, p.z};
}

void SpotTree(MeshBuilder& mesh, const Painting& paint, int location, const Vec3& foot, float height)
{
    switch (location)
    {
    case 1: // palms: a leaning trunk and a crown of fronds
    {
        const Vec3 top = foot + Vec3(height * 0.12f, height * 0.8f, height * 0.05f);
        paint.use(mesh, kBark);
        mesh.cylinder(foot, top, height * 0.035f, height * 0.025f, 6);
        paint.use(mesh, kPalm);
        for (int i = 0; i < 5; ++i)
        {
            const Vec3 d = Bearing(72.f * float(i) + 20.f);
            mesh.ellipsoid(top + d * (height * 0.17f) - Vec3(0, height * 0.04f, 0),
                           {height * 0.2f, height * 0.035f, height * 0.2f}, 6, 3);
        }
        break;
    }
    case 2: // jungle trees: a tall trunk and broad round crowns
        paint.use(mesh, kBark);
        mesh.cylinder(foot, foot + Vec3(0, height * 0.6f, 0), height * 0.05f, height * 0.035f, 6);
        paint.use(mesh, kLeaves);
        mesh.ellipsoid(foot + Vec3(0, height * 0.7f, 0), {height * 0.32f, height * 0.22f, height * 0.32f}, 10, 6);
        mesh.ellipsoid(foot + Vec3(height * 0.18f, height * 0.55f, 0), {height * 0.2f, height * 0.15f, height * 0.2f},
                       8, 5);
        break;
    default: // pines and firs
        paint.use(mesh, kBark);
        mesh.cylinder(foot, foot + Vec3(0, height * 0.3f, 0), height * 0.04f, height * 0.03f, 6);
        paint.use(mesh, kLeaves);
        mesh.cylinder(foot + Vec3(0, height * 0.2f, 0), foot + Vec3(0, height, 0),
                      height * (location == 3 ? 0.16f : 0.22f), 1, 8);
        break;
    }
}

void SpotLandmarks(MeshBuilder& mesh, const Painting& paint, const SpotLayout& spot)
{
    const Vec3 ahead = Bearing(spot.openWaterBearing);
    const Vec3 inward = -MainAxis(ahead);
    // The country behind the far bank first.
    switch (spot.location)
    {
    case 0: // rolling green hills
    case 2: // the jungle's steep green ridges
        for (int i = -2; i <= 2; ++i)
        {
            const Vec3 at =
                RimPoint(spot, 22.f * float(i) + 6.f * float(spot.spot), 2200 + 400 * float((i + 5) % 3), 0);
            Toned(mesh, paint, kLeaves, Tone::Plain);
            const float h = spot.location == 2 ? 1300 + 250 * float((i + 7) % 3) : 800 + 200 * float((i + 5) % 3);
            mesh.ellipsoid(at, {1500, h, 1300}, 12, 6);
        }
        break;
    case 3: // mountains with snow on their peaks
        for (int i = -2; i <= 2; ++i)
        {
            const Vec3 at =
                RimPoint(spot, 20.f * float(i) + 9.f * float(spot.spot), 6500 + 1200 * float((i + 5) % 2), 0);
            const float h = 1900 + 500 * float((i + 6) % 3), r = 2600;
            Toned(mesh, paint, kRock, Tone::Plain);
            mesh.cylinder(at, at + Vec3(0, h, 0), r, 1, 7);
            Toned(mesh, paint, kSnow, Tone::Plain);
            mesh.cylinder(at + Vec3(0, h * 0.7f, 0), at + Vec3(0, h + 10, 0), r * 0.31f, 1, 7);
        }
        break;
    case 4: // the town's houses along the far bank
        for (int i = -6; i <= 6; ++i)
            House(mesh, paint, RimPoint(spot, 7.f * float(i), 250 + 80 * float((i + 9) % 3), kBankTop),
                  170 + 40 * float((i + 8) % 3), i + 6);
        break;
    default: // the coast: white dunes
        for (int i = -1; i <= 1; ++i)
        {
            Toned(mesh, paint, kSand, Tone::Plain);
            mesh.ellipsoid(RimPoint(spot, 30.f * float(i), 900, kBankTop), {900, 260, 700}, 10, 5);
        }
        break;
    }

    // Then the spot's own landmark across the water.
    const Vec3 rim = RimPoint(spot, spot.spot == 1 ? -14.f : 12.f, 0, 0);
    switch (spot.location * 3 + spot.spot)
    {
    case 0: // North Bay: a boathouse on the bank and reeds
    case 1: // Reed Shore: reed beds along the water
        for (int i = 0; i < (spot.spot ? 60 : 24); ++i)
        {
            const Vec3 at =
                RimPoint(spot, -30.f + 60.f * float((i * 37) % 60) / 60.f, -100.f - float((i * 53) % 250), 0);
            paint.use(mesh, kPalm);
            mesh.cylinder(at - Vec3(0, 20, 0), at + Vec3(float(i % 3) * 8, 110.f + float(i % 4) * 30, 0), 6, 1, 4);
        }
        if (spot.spot == 0)
            House(mesh, paint, rim + Vec3(0, kBankTop, 0) + MainAxis(ahead) * 300.f, 220, 1);
        break;
    case 2: // Old Pier: planks on posts out from the bank, and its shed
        paint.use(mesh, kWood);
        Beam(mesh, rim, inward, 900, 140, 30, 14);
        for (int i = 0; i < 5; ++i)
            for (float side : {-60.f, 60.f})
            {
                const Vec3 across(std::fabs(inward.z) * side, 0, std::fabs(inward.x) * side);
                const Vec3 post = rim + inward * (150.f + 180.f * float(i)) + across;
                mesh.cylinder(post - Vec3(0, 100, 0), post + Vec3(0, 50, 0), 9, 9, 6);
            }
        House(mesh, paint, rim + Vec3(0, kBankTop, 0) + MainAxis(ahead) * 250.f, 200, 0);
        break;
    case 3: // Lighthouse Point: a white tower with red bands and its lamp
    {
        const Vec3 foot = rim + Vec3(0, kBankTop, 0) + MainAxis(ahead) * 200.f;
        for (int band = 0; band < 6; ++band)
        {
            paint.use(mesh, band % 2 ? kRed : kWhite);
            const float r0 = 110 - 9.f * float(band), r1 = 110 - 9.f * float(band + 1);
            mesh.cylinder(foot + Vec3(0, 150.f * float(band), 0), foot + Vec3(0, 150.f * float(band + 1), 0), r0, r1,
                          12);
        }
        paint.use(mesh, kSnow);
        mesh.cylinder(foot + Vec3(0, 900, 0), foot + Vec3(0, 990, 0), 50, 50, 12);
        paint.use(mesh, kRed);
        mesh.cylinder(foot + Vec3(0, 990, 0), foot + Vec3(0, 1070, 0), 66, 1, 12);
        Rock(mesh, paint, rim + inward * 150.f, 220);
        Rock(mesh, paint, rim + inward * 120.f + Vec3(inward.z, 0, inward.x) * 300.f, 160);
        break;
    }
    case 4: // Sand Bar: a long low bar of sand just out of the water
        paint.use(mesh, kSand);
        mesh.ellipsoid(rim + inward * 700.f, {std::fabs(inward.z) * 900 + 260, 40, std::fabs(inward.x) * 900 + 260}, 16,
                       4);
        break;
    case 5: // Blue Reef: rocks breaking the surface
        for (int i = 0; i < 9; ++i)
            Rock(mesh, paint, RimPoint(spot, -24.f + 6.f * float(i), -500.f - 120.f * float(i % 3), -10),
                 90 + 30 * float(i % 3));
        break;
    case 6: // Muddy Bend: mud flats and a fallen trunk
        paint.use(mesh, kBark);
        for (int i = 0; i < 3; ++i)
            mesh.ellipsoid(RimPoint(spot, -20.f + 20.f * float(i), -250, 0), {500, 25, 400}, 12, 4);
        paint.use(mesh, kBark);
        mesh.cylinder(rim + inward * 200.f + Vec3(0, 20, 0), rim + inward * 700.f + Vec3(150, 10, 150), 30, 24, 8);
        break;
    case 7: // Waterfall Pool: a cliff with the falls pouring into the pool
    {
        const Vec3 foot = rim + MainAxis(ahead) * 200.f;
        Cliff(mesh, paint, foot, inward, 1900, 1300);
        paint.use(mesh, kFoam);
        mesh.box(foot + inward * 320.f + Vec3(0, 640, 0),
                 {std::fabs(inward.z) * 120 + 12, 640, std::fabs(inward.x) * 120 + 12});
        mesh.ellipsoid(rim + inward * 300.f, {260, 30, 260}, 12, 4);
        break;
    }
    case 8: // Flooded Forest: drowned trunks standing in the water
        for (int i = 0; i < 8; ++i)
        {
            const Vec3 at = RimPoint(spot, -28.f + 8.f * float(i), -350.f - 150.f * float(i % 3), 0);
            SpotTree(mesh, paint, 2, at - Vec3(0, 40, 0), 500 + 80 * float(i % 3));
        }
        break;
    case 9: // Stone Bridge: arches across the far bank's inlet
    {
        const Vec3 across(std::fabs(inward.z), 0, std::fabs(inward.x));
        paint.use(mesh, kStone);
        Beam(mesh, rim - across * 700.f, across, 1400, 160, 260, 60);
        for (int i = 0; i < 4; ++i)
            mesh.box(rim - across * (525.f - 350.f * float(i)) + Vec3(0, 100, 0),
                     {40 + across.x * 20, 160, 40 + across.z * 20});
        break;
    }
    case 10: // Misty Inlet: the inlet's dark rocks on either side of its mouth
        for (int i = 0; i < 6; ++i)
            Rock(mesh, paint, RimPoint(spot, -25.f + 10.f * float(i) + (i > 2 ? 10.f : 0.f), -150, 0),
                 180 + 40 * float(i % 2));
        break;
    case 11: // Pine Island: an island with its pines
    {
        const Vec3 island = rim + inward * 900.f;
        paint.use(mesh, kGrass);
        mesh.ellipsoid(island, {520, 70, 420}, 14, 5);
        for (int i = 0; i < 5; ++i)
            SpotTree(mesh, paint, 3, island + Bearing(72.f * float(i)) * (i ? 240.f : 0.f) + Vec3(0, 50, 0),
                     520 + 90 * float(i % 3));
        break;
    }
    case 12: // Fishing Quay: a stone quay with bollards
    {
        paint.use(mesh, kStone);
        const Vec3 across(std::fabs(inward.z), 0, std::fabs(inward.x));
        Beam(mesh, rim - across * 600.f + inward * 150.f, across, 1200, 300, -60, 170);
        paint.use(mesh, kWindow);
        for (int i = 0; i < 4; ++i)
            mesh.cylinder(rim - across * (450.f - 300.f * float(i)) + inward * 40.f + Vec3(0, 110, 0),
                          rim - across * (450.f - 300.f * float(i)) + inward * 40.f + Vec3(0, 150, 0), 14, 16, 8);
        break;
    }
    case 13: // Breakwater: a line of big stones out into the water, its beacon at the end
        for (int i = 0; i < 9; ++i)
            Rock(mesh, paint, rim + inward * (120.f * float(i)) + Vec3(0, 20, 0), 140 + 20 * float(i % 2));
        paint.use(mesh, kRed);
        mesh.cylinder(rim + inward * 1080.f + Vec3(0, 60, 0), rim + inward * 1080.f + Vec3(0, 320, 0), 30, 24, 8);
        break;
    default: // Canal Mouth: the canal's two stone walls running off between the houses
    {
        const Vec3 across(std::fabs(inward.z), 0, std::fabs(inward.x));
        paint.use(mesh, kStone);
        for (float side : {-1.f, 1.f})
            Beam(mesh, rim + across * (side * 260.f) - inward * 1200.f, inward, 1500, 80, -60, 230);
        break;
    }
    }
}

} // namespace content
