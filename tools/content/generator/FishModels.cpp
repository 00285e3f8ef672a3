#include "FishModels.h"

#include "game/Actors/Fish.h"
#include "WorldTables.h"

#include <cmath>
#include <cstdio>

namespace content
{

using namespace models;

namespace
{
const float Pi = 3.14159265f;

// How a clip moves the body: whole swim cycles (so that every clip starts and ends in the same
// pose and loops without a seam), the swim's strength, and a bend to one side (degrees at the
// tail, positive to the left) that rises and falls once; and how long it lasts.
struct Motion
{
    int index;
    const char* name;
    int cycles;
    float strength;
    float bend;
    int32_t length;
};

// The clips with a meaning for the fish states, by index. Clips last 1000 ms, the bite 800 and
// the turns 600; none lasts under 150 ms, so that the dart the fish starts at the bite's length
// less 150 ms stays positive.
const Motion Meanings[] = {
    {5, "dart", 3, 1.6f, 0, 1000},
    {8, "idle_boat", 1, 0.4f, 0, 1000},
    {9, "pause", 1, 0.15f, 0, 1000},
    {12, "hover", 1, 0.3f, 0, 1000},
    {13, "hover_in", 1, 0.6f, 0, 1000},
    {14, "hover_out", 1, 0.6f, 0, 1000},
    {18, "pull", 3, 1.8f, 0, 1000},
    {19, "escape_swim", 3, 1.5f, 0, 1000},
    {21, "side_run", 2, 1.2f, 25, 1000},
    {28, "bite", 1, 0.8f, -20, 800},
    {29, "bite_in", 1, 0.7f, 0, 1000},
    {30, "bite_out", 1, 0.7f, 0, 1000},
    {31, "swim", 1, 1, 0, 1000},
    {32, "turn_left", 1, 0.8f, 40, 600},
    {33, "turn_right", 1, 0.8f, -40, 600},
    {34, "turn_left_sharp", 1, 1, 70, 600},
    {35, "turn_right_sharp", 1, 1, -70, 600},
    {36, "escape_start", 1, 1.4f, 80, 1000},
    {38, "turn_back_left", 1, 0.8f, 55, 600},
    {39, "turn_back_right", 1, 0.8f, -55, 600},
};

// The clip's motion; the unnamed indexes are a generic swim.
Motion MotionOf(int index)
{
    for (const Motion& m : Meanings)
        if (m.index == index)
            return m;
    return {index, nullptr, 1, 1, 0, 1000};
}

std::vector<ClipRange> BuildFishClips()
{
    std::vector<ClipRange> clips;
    int32_t at = 0;
    for (int index = 0; index < 40; ++index)
    {
        const Motion m = MotionOf(index);
        char generic[16];
        std::snprintf(generic, sizeof(generic), "swim_%02d", index);
        clips.push_back({m.name ? m.name : generic, at, at + m.length});
        at += m.length;
    }
    for (int c = 0; c < CHARACTER_COUNT; ++c)
        for (const char* name : {Characters[c].catchClip, Characters[c].releaseClip, Characters[c].keepClip})
        {
            clips.push_back({name, at, at + 1000});
            at += 1000;
        }
    return clips;
}

// The look of a species (ours), in species order: height and width of the body against its
// length, and the colours of the back, the flanks, the belly and the fins.
struct FishLook
{
    float height, width;
    Colour back, flank, belly, fin;
};

const FishLook FishLooks[FISH_SPECIES_COUNT] = {
    {0.24f, 0.11f, {90, 110, 70, 255}, {200, 190, 120, 255}, {235, 235, 220, 255}, {200, 170, 60, 255}},  // amberjack
    {0.18f, 0.12f, {60, 70, 50, 255}, {110, 90, 70, 255}, {200, 60, 40, 255}, {170, 50, 40, 255}},        // arapaima
    {0.2f, 0.07f, {90, 100, 90, 255}, {200, 200, 180, 255}, {230, 230, 215, 255}, {140, 130, 90, 255}},   // arowana
    {0.14f, 0.08f, {60, 80, 90, 255}, {170, 185, 190, 255}, {235, 240, 240, 255}, {90, 100, 100, 255}},   // barracuda
    {0.2f, 0.1f, {20, 40, 110, 255}, {70, 120, 190, 255}, {230, 235, 240, 255}, {30, 50, 120, 255}},      // blue marlin
    {0.2f, 0.1f, {120, 140, 140, 255}, {200, 210, 210, 255}, {240, 240, 240, 255}, {160, 170, 170, 255}}, // bonefish
    {0.22f, 0.1f, {50, 70, 50, 255}, {110, 130, 90, 255}, {230, 120, 60, 255}, {210, 90, 50, 255}},       // brook trout
    {0.22f, 0.16f, {70, 55, 35, 255}, {110, 90, 60, 255}, {220, 210, 170, 255}, {80, 60, 40, 255}},   // brown bullhead
    {0.22f, 0.1f, {90, 75, 40, 255}, {190, 160, 90, 255}, {235, 225, 190, 255}, {150, 120, 70, 255}}, // brown trout
    {0.3f, 0.14f, {90, 80, 40, 255}, {190, 160, 70, 255}, {230, 215, 160, 255}, {170, 110, 60, 255}}, // common carp
    {0.2f, 0.12f, {80, 90, 100, 255}, {170, 180, 185, 255}, {235, 235, 235, 255}, {120, 130, 130, 255}}, // flathead
                                                                                                         // mullet
    {0.26f, 0.11f, {170, 130, 30, 255}, {235, 190, 60, 255}, {245, 225, 150, 255}, {220, 110, 40, 255}}, // golden
                                                                                                         // dorado
    {0.2f, 0.12f, {80, 90, 60, 255}, {160, 160, 110, 255}, {225, 220, 190, 255}, {110, 110, 80, 255}},   // grass carp
    {0.3f, 0.16f, {80, 70, 50, 255}, {140, 120, 90, 255}, {210, 200, 170, 255}, {100, 80, 60, 255}},     // grouper
    {0.16f, 0.08f, {50, 80, 110, 255}, {170, 180, 195, 255}, {235, 240, 245, 255}, {60, 80, 100, 255}}, // king mackerel
    {0.16f, 0.09f, {70, 90, 60, 255}, {150, 160, 110, 255}, {225, 225, 200, 255}, {150, 90, 60, 255}},  // muskies
    {0.42f, 0.14f, {90, 100, 100, 255}, {160, 170, 170, 255}, {210, 60, 40, 255}, {150, 60, 50, 255}},  // piranha
    {0.16f, 0.08f, {120, 160, 150, 255}, {200, 215, 215, 255}, {240, 240, 245, 255}, {160, 190, 180, 255}}, // rainbow
                                                                                                            // smelt
    {0.22f, 0.1f, {70, 100, 70, 255}, {200, 120, 130, 255}, {235, 230, 225, 255}, {150, 140, 110, 255}},    // rainbow
                                                                                                            // trout
    {0.22f, 0.1f, {60, 90, 110, 255}, {190, 195, 200, 255}, {240, 240, 240, 255}, {80, 100, 110, 255}},     // salmon
    {0.15f,
     0.07f,
     {140, 170, 170, 255},
     {215, 225, 230, 255},
     {245, 245, 245, 255},
     {180, 200, 200, 255}},                                                                               // silverside
    {0.32f, 0.12f, {180, 50, 50, 255}, {220, 100, 90, 255}, {240, 200, 190, 255}, {200, 70, 60, 255}},    // snapper
    {0.4f, 0.14f, {50, 55, 50, 255}, {120, 120, 100, 255}, {200, 190, 150, 255}, {60, 60, 50, 255}},      // tambaqui
    {0.24f, 0.1f, {70, 100, 120, 255}, {210, 215, 220, 255}, {245, 245, 245, 255}, {110, 130, 140, 255}}, // tarpon
    {0.26f, 0.13f, {50, 70, 40, 255}, {110, 130, 60, 255}, {190, 180, 110, 255}, {60, 70, 40, 255}},      // tench
    {0.18f, 0.1f, {90, 90, 50, 255}, {180, 170, 100, 255}, {230, 230, 210, 255}, {140, 130, 80, 255}},    // walleye
    {0.28f, 0.1f, {90, 110, 120, 255}, {200, 205, 210, 255}, {240, 240, 240, 255}, {150, 160, 170, 255}}, // white bass
    {0.26f, 0.1f, {80, 100, 40, 255}, {220, 200, 70, 255}, {240, 230, 200, 255}, {220, 120, 40, 255}},   // yellow perch
    {0.2f, 0.1f, {100, 120, 120, 255}, {200, 205, 205, 255}, {240, 240, 240, 255}, {220, 200, 60, 255}}, // yellow-eyed
                                                                                                         // mullet
};

// The joints from the head back; their rest positions along x, as fractions of the length from
// the middle of the body.
const std::vector<std::string> FishJointNames = {"Spine0", "Spine1", "Spine2", "Spine3"};
const float JointAt[4] = {0.25f, 0.05f, -0.15f, -0.32f};
// The swim's amplitude per joint (degrees) and the phase lag from joint to joint.
const float Amplitude[4] = {3, 6, 10, 16};
const float Lag = Pi / 4;
// How much of a clip's bend each joint takes.
const float BendShare[4] = {0.1f, 0.25f, 0.3f, 0.35f};

JointWeights WeighAlong(float x, float length)
{
    JointWeights w;
    const float f = x / length;
    if (f >= JointAt[0])
        return w; // the head: joint 0 alone
    for (uint8_t j = 0; j < 3; ++j)
        if (f >= JointAt[j + 1])
        {
            const float blend = (JointAt[j] - f) / (JointAt[j] - JointAt[j + 1]);
            w.joints[0] = j;
            w.joints[1] = uint8_t(j + 1);
            w.weights[0] = 1 - blend;
            w.weights[1] = blend;
            return w;
        }
    w.joints[0] = 3;
    return w;
}

void KeyClip(Model& model, const ClipRange& clip, const Motion& motion)
{
    const int keys = 8 * motion.cycles;
    for (int k = 0; k <= keys; ++k)
    {
        const float phase = 2 * Pi * float(k) / 8;
        const float rise = std::sin(Pi * float(k) / float(keys));
        const int32_t time = clip.start + int32_t(std::lround(float(clip.length()) * float(k) / float(keys)));
        for (int j = 0; j < 4; ++j)
        {
            const float degrees =
                motion.strength * Amplitude[j] * std::sin(phase - Lag * float(j)) + motion.bend * BendShare[j] * rise;
            model.keyRotation(FishJointNames[size_t(j)], time, Rotation::Turn(Vec3(0, 1, 0), degrees * Pi / 180));
        }
    }
}
} // namespace

const std::vector<ClipRange>& FishClips()
{
    static const std::vector<ClipRange> clips = BuildFishClips();
    return clips;
}

namespace
{
// A fish of that look, in the model file name, maxLength inches long at scale 1.
ModelFile FishModel(const char* name, float maxLength, const FishLook& look)
{
    ModelFile file(name, Painting(TextureNameFor(name),
                                   {look.back, look.flank, look.belly, look.fin, {15, 15, 20, 255}}));
    const Painting& paint = file.painting;
    // The length at scale 1, in centimetres.
    const float L = maxLength * 2.54f;
    const float H = look.height * L / 2, W = look.width * L / 2;

    MeshBuilder mesh;
    mesh.weigh([L](const Vec3& p) { return WeighAlong(p.x, L); });
    // The body from the tail's root to the mouth, its back darker than its flanks and belly.
    std::vector<Ring> body;
    for (int i = 0; i <= 10; ++i)
    {
        const float f = float(i) / 10; // 0 at the tail root, 1 at the mouth
        const float x = L * (-0.36f + 0.86f * f);
        const float round = std::sin(Pi * (0.12f + 0.8f * f));
        body.push_back({x, H * (0.25f + 0.75f * round), W * (0.3f + 0.7f * round), H * 0.05f * round});
    }
    paint.use(mesh, 1);
    mesh.sweep(body, 12);
    paint.use(mesh, 0);
    mesh.sweep({{-0.05f * L, 0.06f * H, 0.1f * W, 0.95f * H},
                {0.1f * L, 0.35f * H, 0.1f * W, 1.1f * H},
                {0.2f * L, 0.05f * H, 0.1f * W, 0.95f * H}},
               6);
    paint.use(mesh, 2);
    mesh.sweep({{-0.2f * L, 0.2f * H, 0.6f * W, -0.55f * H},
                {0.1f * L, 0.35f * H, 0.8f * W, -0.6f * H},
                {0.35f * L, 0.2f * H, 0.5f * W, -0.5f * H}},
               8);
    // The tail fin: a thin fork from the tail root to the very end of the body.
    paint.use(mesh, 3);
    mesh.sweep(
        {{-0.5f * L, 0.9f * H, 0.04f * W}, {-0.43f * L, 0.5f * H, 0.06f * W}, {-0.36f * L, 0.25f * H, 0.15f * W}}, 8);
    // Pectoral fins and eyes.
    for (float side : {-1.f, 1.f})
    {
        paint.use(mesh, 3);
        mesh.ellipsoid({0.22f * L, -0.2f * H, side * 0.85f * W}, {0.07f * L, 0.04f * L * look.height, 0.3f * W}, 6, 4);
        paint.use(mesh, 4);
        mesh.ellipsoid({0.4f * L, 0.25f * H, side * 0.55f * W}, {0.03f * L, 0.03f * L, 0.25f * W}, 8, 4);
    }

    Model& model = file.model;
    model.addMeshNode("Fish", mesh);
    // The joints as a chain from the head to the tail; the mouth hangs on the head.
    ModelNode joints[4];
    for (int j = 0; j < 4; ++j)
        joints[j] = ModelNode(FishJointNames[size_t(j)], {L * (JointAt[j] - (j ? JointAt[j - 1] : 0)), 0, 0});
    joints[0].children.push_back(ModelNode("d_bite", {L * (0.5f - JointAt[0]), 0, 0}));
    for (int j = 3; j > 0; --j)
        joints[j - 1].children.push_back(joints[j]);
    model.nodes().push_back(joints[0]);
    model.setSkeleton(FishJointNames);

    const std::vector<ClipRange>& clips = FishClips();
    for (size_t i = 0; i < clips.size(); ++i)
    {
        // The anglers' catch clips: a struggle, a swim away and a slow flop.
        Motion motion =
            i < 40 ? MotionOf(int(i))
                   : Motion{int(i), nullptr, (i - 40) % 3 == 1 ? 3 : 2, (i - 40) % 3 == 2 ? 0.6f : 1.5f, 0, 1000};
        KeyClip(model, clips[i], motion);
        model.addClip(clips[i].name, clips[i].start, clips[i].end);
    }
    return file;
}
} // namespace

ModelFile MakeFish(int species)
{
    const FishInfo& info = Fish::FishSpecies[species];
    return FishModel(info.model, info.maxLength, FishLooks[species]);
}

ModelFile MakeAnyFish()
{
    // Of no species in particular: a plain, trim body, olive back, silver flanks, grey fins.
    const FishLook plain{0.23f, 0.1f, {75, 95, 80, 255}, {180, 185, 175, 255}, {235, 235, 225, 255}, {120, 125, 110, 255}};
    return FishModel(kAnyFishModel, 24, plain);
}

} // namespace content
