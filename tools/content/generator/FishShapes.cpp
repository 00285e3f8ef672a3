#include "FishShapes.h"

#include "game/data/FishTables.h"

namespace content
{

namespace
{
const FinShape None{0, 0, 0, 0};

// In species order. Depths and widths are those of grown fish seen from the side and from above;
// fins stand on the body from the tail's root (0) to the snout (1), their heights against the
// body's depth.
// clang-format off
const FishShape Shapes[FISH_SPECIES_COUNT] = {
    // amberjack: a torpedo with a low spiny dorsal, a long soft one and a deep fork
    {0.24f, 0.11f, 0.55f, 0.14f, 1.8f, 0.1f, 0, 0.05f, 0.012f,
     {0.62f, 0.7f, 0.18f, 0.1f}, {0.12f, 0.58f, 0.4f, 0.12f}, {0.12f, 0.4f, 0.32f, 0.1f}, 0.2f, 1.6f, 0.9f, 0, 0, false,
     {90, 110, 70, 255}, {200, 190, 120, 255}, {235, 235, 220, 255}, {200, 170, 60, 255}},
    // arapaima: a long round log, its dorsal and anal set far back beside a rounded tail
    {0.14f, 0.11f, 0.58f, 0.5f, 1.8f, 0, 0.35f, 0.06f, 0.008f,
     {0.02f, 0.3f, 0.35f, 0.5f}, None, {0.02f, 0.3f, 0.35f, 0.5f}, 0.11f, 1.5f, 0, 0, 0, false,
     {60, 70, 50, 255}, {110, 90, 70, 255}, {200, 60, 40, 255}, {170, 50, 40, 255}},
    // arowana: a flat blade with a straight back, a mouth turned up, chin barbels and long rear fins
    {0.2f, 0.06f, 0.62f, 0.3f, 1.3f, -0.3f, 1, 0.12f, 0.012f,
     {0.02f, 0.32f, 0.2f, 0.35f}, None, {0.02f, 0.45f, 0.3f, 0.5f}, 0.1f, 1.15f, 0, 0, 1, false,
     {90, 100, 90, 255}, {200, 200, 180, 255}, {230, 230, 215, 255}, {140, 130, 90, 255}},
    // barracuda: long and thin, a pointed head with a long jaw, two small dorsals far apart
    {0.12f, 0.075f, 0.5f, 0.35f, 1.15f, 0, 0.15f, 0.15f, 0.009f,
     {0.6f, 0.68f, 0.6f, 0.15f}, {0.2f, 0.28f, 0.55f, 0.3f}, {0.2f, 0.28f, 0.5f, 0.3f}, 0.13f, 2.2f, 0.55f, 0, 0, false,
     {60, 80, 90, 255}, {170, 185, 190, 255}, {235, 240, 240, 255}, {90, 100, 100, 255}},
    // blue marlin: a spear, a tall sail falling away, a thin wrist and a sickle tail
    {0.15f, 0.08f, 0.62f, 0.12f, 1.4f, 0.2f, 0, 0.04f, 0.008f,
     {0.25f, 0.72f, 1.1f, 0.12f}, {0.05f, 0.1f, 0.25f, 0.1f}, {0.1f, 0.35f, 0.6f, 0.1f}, 0.13f, 2.8f, 1.0f, 0.18f, 0, false,
     {20, 40, 110, 255}, {70, 120, 190, 255}, {230, 235, 240, 255}, {30, 50, 120, 255}},
    // bonefish: a cone of a snout over a small mouth underneath, one dorsal, a deep fork
    {0.2f, 0.11f, 0.55f, 0.2f, 1.6f, 0.05f, -0.7f, 0.03f, 0.013f,
     {0.45f, 0.6f, 0.65f, 0.1f}, None, {0.12f, 0.2f, 0.3f, 0.1f}, 0.17f, 1.7f, 1.0f, 0, 0, false,
     {120, 140, 140, 255}, {200, 210, 210, 255}, {240, 240, 240, 255}, {160, 170, 170, 255}},
    // brook trout: a trout with a square tail and a long mouth
    {0.22f, 0.1f, 0.55f, 0.38f, 2.2f, 0.05f, 0, 0.1f, 0.011f,
     {0.48f, 0.62f, 0.45f, 0.2f}, None, {0.18f, 0.3f, 0.4f, 0.15f}, 0.14f, 1.05f, 0.08f, 0, 0, true,
     {50, 70, 50, 255}, {110, 130, 90, 255}, {230, 120, 60, 255}, {210, 90, 50, 255}},
    // brown bullhead: a broad flat head with whiskers, a high short dorsal, a square tail
    {0.2f, 0.17f, 0.7f, 0.38f, 2.6f, 0.15f, 0, 0.09f, 0.007f,
     {0.56f, 0.66f, 0.6f, 0.2f}, None, {0.08f, 0.36f, 0.35f, 0.3f}, 0.13f, 1.15f, 0, 0, 4, true,
     {70, 55, 35, 255}, {110, 90, 60, 255}, {220, 210, 170, 255}, {80, 60, 40, 255}},
    // brown trout
    {0.22f, 0.1f, 0.55f, 0.4f, 2.1f, 0.05f, 0, 0.11f, 0.011f,
     {0.48f, 0.62f, 0.45f, 0.2f}, None, {0.18f, 0.3f, 0.4f, 0.15f}, 0.14f, 1.05f, 0.05f, 0, 0, true,
     {90, 75, 40, 255}, {190, 160, 90, 255}, {235, 225, 190, 255}, {150, 120, 70, 255}},
    // common carp: a high arched back under one long dorsal, a small mouth low with barbels
    {0.3f, 0.14f, 0.6f, 0.34f, 2.0f, 0.3f, -0.35f, 0.04f, 0.01f,
     {0.25f, 0.66f, 0.18f, 0.45f}, None, {0.14f, 0.22f, 0.4f, 0.15f}, 0.18f, 1.1f, 0.6f, 0, 1, false,
     {90, 80, 40, 255}, {190, 160, 70, 255}, {230, 215, 160, 255}, {170, 110, 60, 255}},
    // flathead mullet: a blunt flat head, two short dorsals, a forked tail
    {0.2f, 0.13f, 0.6f, 0.36f, 2.2f, -0.05f, 0.1f, 0.03f, 0.011f,
     {0.56f, 0.63f, 0.45f, 0.1f}, {0.25f, 0.32f, 0.45f, 0.15f}, {0.2f, 0.3f, 0.38f, 0.15f}, 0.17f, 1.3f, 0.5f, 0, 0, false,
     {80, 90, 100, 255}, {170, 180, 185, 255}, {235, 235, 235, 255}, {120, 130, 130, 255}},
    // golden dorado: a deep, strong salmon shape with a big mouth and a deep fork
    {0.26f, 0.11f, 0.55f, 0.26f, 2.0f, 0.2f, 0, 0.11f, 0.01f,
     {0.48f, 0.62f, 0.6f, 0.15f}, None, {0.14f, 0.3f, 0.38f, 0.1f}, 0.17f, 1.5f, 0.9f, 0, 0, true,
     {170, 130, 30, 255}, {235, 190, 60, 255}, {245, 225, 150, 255}, {220, 110, 40, 255}},
    // grass carp: long and round with a broad head, one short dorsal
    {0.18f, 0.12f, 0.55f, 0.4f, 2.1f, 0, 0, 0.04f, 0.009f,
     {0.48f, 0.58f, 0.55f, 0.15f}, None, {0.14f, 0.22f, 0.38f, 0.15f}, 0.17f, 1.15f, 0.55f, 0, 0, false,
     {80, 90, 60, 255}, {160, 160, 110, 255}, {225, 220, 190, 255}, {110, 110, 80, 255}},
    // grouper: deep and heavy-headed with a wide jaw, one long dorsal, a rounded tail
    {0.31f, 0.17f, 0.68f, 0.3f, 2.4f, 0.05f, 0.25f, 0.16f, 0.008f,
     {0.14f, 0.72f, 0.22f, 0.38f}, None, {0.14f, 0.3f, 0.38f, 0.22f}, 0.15f, 1.05f, 0, 0, 0, false,
     {80, 70, 50, 255}, {140, 120, 90, 255}, {210, 200, 170, 255}, {100, 80, 60, 255}},
    // king mackerel: a slim torpedo, a long low first dorsal, a thin wrist and a sickle tail
    {0.14f, 0.08f, 0.55f, 0.13f, 1.4f, 0.05f, 0, 0.08f, 0.009f,
     {0.5f, 0.76f, 0.22f, 0.05f}, {0.28f, 0.38f, 0.5f, 0.12f}, {0.26f, 0.36f, 0.5f, 0.12f}, 0.14f, 2.3f, 1.0f, 0, 0, false,
     {50, 80, 110, 255}, {170, 180, 195, 255}, {235, 240, 245, 255}, {60, 80, 100, 255}},
    // muskellunge: a long pike with a duck-bill jaw, its dorsal and anal far back by the tail
    {0.14f, 0.09f, 0.42f, 0.42f, 1.35f, 0, 0.05f, 0.17f, 0.008f,
     {0.04f, 0.22f, 0.55f, 0.5f}, None, {0.04f, 0.2f, 0.55f, 0.45f}, 0.14f, 1.35f, 0.45f, 0, 0, false,
     {70, 90, 60, 255}, {150, 160, 110, 255}, {225, 225, 200, 255}, {150, 90, 60, 255}},
    // piranha: a round, deep disc with a bulldog jaw and a blunt head
    {0.46f, 0.14f, 0.55f, 0.24f, 2.3f, 0.05f, -0.25f, 0.08f, 0.014f,
     {0.4f, 0.55f, 0.35f, 0.2f}, None, {0.08f, 0.38f, 0.15f, 0.25f}, 0.16f, 0.85f, 0.25f, 0, 0, true,
     {90, 100, 100, 255}, {160, 170, 170, 255}, {210, 60, 40, 255}, {150, 60, 50, 255}},
    // rainbow smelt: slender, a jaw jutting up, a deep fork
    {0.15f, 0.07f, 0.55f, 0.26f, 1.4f, 0, 0.4f, 0.1f, 0.013f,
     {0.45f, 0.55f, 0.45f, 0.15f}, None, {0.12f, 0.3f, 0.32f, 0.1f}, 0.17f, 1.45f, 0.9f, 0, 0, true,
     {120, 160, 150, 255}, {200, 215, 215, 255}, {240, 240, 245, 255}, {160, 190, 180, 255}},
    // rainbow trout
    {0.22f, 0.1f, 0.55f, 0.38f, 2.0f, 0.05f, 0, 0.1f, 0.011f,
     {0.48f, 0.62f, 0.45f, 0.2f}, None, {0.18f, 0.3f, 0.4f, 0.15f}, 0.14f, 1.1f, 0.2f, 0, 0, true,
     {70, 100, 70, 255}, {200, 120, 130, 255}, {235, 230, 225, 255}, {150, 140, 110, 255}},
    // salmon: a trout with a narrow wrist and a hooked jaw
    {0.22f, 0.1f, 0.55f, 0.26f, 1.8f, 0.1f, 0.1f, 0.11f, 0.009f,
     {0.48f, 0.6f, 0.5f, 0.2f}, None, {0.18f, 0.28f, 0.4f, 0.15f}, 0.15f, 1.25f, 0.35f, 0, 0, true,
     {60, 90, 110, 255}, {190, 195, 200, 255}, {240, 240, 240, 255}, {80, 100, 110, 255}},
    // silverside: small and slim, two dorsals, a long anal and a deep fork
    {0.14f, 0.07f, 0.55f, 0.3f, 1.5f, 0, 0.3f, 0.05f, 0.016f,
     {0.5f, 0.56f, 0.35f, 0.1f}, {0.22f, 0.32f, 0.4f, 0.15f}, {0.1f, 0.4f, 0.32f, 0.1f}, 0.18f, 1.45f, 0.9f, 0, 0, false,
     {140, 170, 170, 255}, {215, 225, 230, 255}, {245, 245, 245, 255}, {180, 200, 200, 255}},
    // snapper: a steep, sloping forehead over a straight belly, one long dorsal
    {0.35f, 0.12f, 0.6f, 0.3f, 1.6f, 0.35f, -0.1f, 0.07f, 0.011f,
     {0.15f, 0.7f, 0.3f, 0.3f}, None, {0.14f, 0.28f, 0.4f, 0.1f}, 0.15f, 1.0f, 0.5f, 0, 0, false,
     {180, 50, 50, 255}, {220, 100, 90, 255}, {240, 200, 190, 255}, {200, 70, 60, 255}},
    // tambaqui: a round, deep body with a blunt head
    {0.42f, 0.14f, 0.55f, 0.3f, 2.2f, 0.1f, 0, 0.05f, 0.011f,
     {0.4f, 0.55f, 0.35f, 0.2f}, None, {0.1f, 0.32f, 0.18f, 0.22f}, 0.15f, 0.95f, 0.25f, 0, 0, true,
     {50, 55, 50, 255}, {120, 120, 100, 255}, {200, 190, 150, 255}, {60, 60, 50, 255}},
    // tarpon: a big scaled herring, its mouth turned up, the dorsal's last ray long, a deep fork
    {0.24f, 0.1f, 0.55f, 0.25f, 2.0f, -0.05f, 0.9f, 0.12f, 0.013f,
     {0.45f, 0.55f, 0.35f, 0.75f}, None, {0.14f, 0.28f, 0.45f, 0.1f}, 0.17f, 1.55f, 1.0f, 0, 0, false,
     {70, 100, 120, 255}, {210, 215, 220, 255}, {245, 245, 245, 255}, {110, 130, 140, 255}},
    // tench: thickset, a thick wrist, rounded fins and a square tail
    {0.26f, 0.13f, 0.55f, 0.55f, 2.2f, 0.05f, 0, 0.04f, 0.009f,
     {0.4f, 0.55f, 0.5f, 0.35f}, None, {0.18f, 0.28f, 0.45f, 0.35f}, 0.15f, 0.95f, 0.05f, 0, 1, false,
     {50, 70, 40, 255}, {110, 130, 60, 255}, {190, 180, 110, 255}, {60, 70, 40, 255}},
    // walleye: long, a spiny and a soft dorsal, a large eye
    {0.17f, 0.1f, 0.55f, 0.3f, 1.7f, 0.05f, 0, 0.12f, 0.016f,
     {0.5f, 0.7f, 0.5f, 0.25f}, {0.2f, 0.42f, 0.42f, 0.2f}, {0.18f, 0.3f, 0.42f, 0.15f}, 0.15f, 1.2f, 0.5f, 0, 0, false,
     {90, 90, 50, 255}, {180, 170, 100, 255}, {230, 230, 210, 255}, {140, 130, 80, 255}},
    // white bass: deep and arched, two dorsals
    {0.3f, 0.1f, 0.6f, 0.3f, 1.7f, 0.3f, 0.1f, 0.08f, 0.013f,
     {0.52f, 0.68f, 0.55f, 0.2f}, {0.24f, 0.44f, 0.45f, 0.2f}, {0.2f, 0.35f, 0.45f, 0.15f}, 0.15f, 1.2f, 0.5f, 0, 0, false,
     {90, 110, 120, 255}, {200, 205, 210, 255}, {240, 240, 240, 255}, {150, 160, 170, 255}},
    // yellow perch: a humped back under a spiny dorsal, a soft one behind
    {0.25f, 0.1f, 0.6f, 0.3f, 1.7f, 0.3f, 0, 0.06f, 0.012f,
     {0.5f, 0.72f, 0.55f, 0.15f}, {0.22f, 0.42f, 0.42f, 0.2f}, {0.2f, 0.32f, 0.42f, 0.15f}, 0.15f, 1.1f, 0.35f, 0, 0, false,
     {80, 100, 40, 255}, {220, 200, 70, 255}, {240, 230, 200, 255}, {220, 120, 40, 255}},
    // yellow-eyed mullet: a round head, two short dorsals, a forked tail
    {0.2f, 0.11f, 0.55f, 0.3f, 2.3f, 0, 0.1f, 0.03f, 0.014f,
     {0.55f, 0.62f, 0.45f, 0.1f}, {0.28f, 0.36f, 0.45f, 0.15f}, {0.22f, 0.32f, 0.38f, 0.15f}, 0.17f, 1.25f, 0.55f, 0, 0, false,
     {100, 120, 120, 255}, {200, 205, 205, 255}, {240, 240, 240, 255}, {220, 200, 60, 255}},
};
    // A plain perch-like fish: olive back, silver flanks, grey fins.
// clang-format off
const FishShape Plain{0.23f, 0.1f, 0.55f, 0.3f, 1.8f, 0.1f, 0, 0.07f, 0.012f, {0.45f, 0.62f, 0.5f, 0.2f}, None, {0.18f, 0.3f, 0.4f, 0.15f}, 0.16f, 1.2f, 0.5f, 0, 0, false,
                      {75, 95, 80, 255}, {180, 185, 175, 255}, {235, 235, 225, 255}, {120, 125, 110, 255}};
// clang-format on
} // namespace

const FishShape& FishShapeOf(int species)
{
    return Shapes[species];
}

const FishShape& AnyFishShape()
{
    return Plain;
}

} // namespace content
