#include "FishModels.h"

#include "FishShapes.h"

#include "game/Actors/Fish.h"
#include "WorldTables.h"

#include <algorithm>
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
// A point of a fin's outline, seen from the side.
struct Point
{
    float x, y;
};

// A flat piece in the body's middle plane (a fin) from its convex outline: rings across it along
// x, each from the outline's lowest to its highest point at that x.
void FlatPiece(MeshBuilder& mesh, const std::vector<Point>& outline, float halfThickness)
{
    float minX = outline[0].x, maxX = outline[0].x;
    for (const Point& p : outline)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    const int steps = 8;
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i)
    {
        const float x = minX + (maxX - minX) * (0.001f + 0.998f * float(i) / steps);
        float lo = 1e9f, hi = -1e9f;
        for (size_t e = 0; e < outline.size(); ++e)
        {
            const Point& a = outline[e];
            const Point& b = outline[(e + 1) % outline.size()];
            if ((x < a.x && x < b.x) || (x > a.x && x > b.x) || a.x == b.x)
                continue;
            const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        if (hi >= lo)
            rings.push_back({x, (hi - lo) / 2, halfThickness, (hi + lo) / 2});
    }
    mesh.sweep(rings, 6);
}

// The body's outline along its length: f runs from the tail's root (0) to the snout (1).
class Body
{
public:
    Body(const FishShape& shape, float length)
        : m_shape(shape), m_half(shape.depth * length / 2), m_width(shape.width * length / 2),
          m_root(length * (shape.tailLength - 0.5f)), m_snout(length * (0.5f - shape.bill))
    {
    }

    float X(float f) const { return m_root + (m_snout - m_root) * f; }
    //! How deep the body is at f against its deepest.
    float Fullness(float f) const
    {
        const float deepest = m_shape.deepest;
        if (f <= deepest)
        {
            const float t = 1 - f / deepest;
            return m_shape.peduncle + (1 - m_shape.peduncle) * (1 - t * t);
        }
        // A superellipse from the deepest point to the snout: a cone for 1, rounder above.
        const float t = std::min(1.f, (f - deepest) / (1 - deepest));
        const float k = m_shape.snout;
        return std::pow(std::max(0.f, 1 - std::pow(t, k)), 1 / k);
    }
    float Half(float f) const { return m_half * Fullness(f); }
    float HalfWidth(float f) const { return m_width * std::pow(Fullness(f), 0.8f); }
    //! The middle of the body's depth at f: raised under an arched back, and towards the snout
    //! moved to where the mouth opens.
    float Middle(float f) const
    {
        const float s = std::min(1.f, std::max(0.f, (f - 0.7f) / 0.3f));
        return m_shape.hump * Half(f) + m_shape.jaw * 0.35f * m_half * s * s * (3 - 2 * s);
    }
    float Top(float f) const { return Middle(f) + Half(f); }
    float Bottom(float f) const { return Middle(f) - Half(f); }
    float Depth() const { return 2 * m_half; }
    float Width() const { return m_width; }
    float Root() const { return m_root; }
    float Snout() const { return m_snout; }

private:
    const FishShape& m_shape;
    float m_half, m_width, m_root, m_snout;
};

// A fin on the back (up 1) or the belly (up -1), its base sunk a little into the body and its
// front edge raked back.
void Fin(MeshBuilder& mesh, const Body& body, const FinShape& fin, float up)
{
    if (fin.front <= 0 && fin.back <= 0)
        return;
    const float d = body.Depth();
    const auto edge = [&](float f) { return up > 0 ? body.Top(f) : body.Bottom(f); };
    const auto sunk = [&](float f) { return edge(f) - up * 0.2f * body.Half(f); };
    const float x0 = body.X(fin.from), x1 = body.X(fin.to);
    const float backTip = x0 - 0.2f * fin.back * d;
    const float frontTip = std::max(x1 - 0.35f * fin.front * d, backTip + 0.25f * (x1 - x0));
    FlatPiece(mesh,
              {{x0, sunk(fin.from)},
               {x1, sunk(fin.to)},
               {frontTip, edge(fin.to) + up * fin.front * d},
               {backTip, edge(fin.from) + up * fin.back * d}},
              0.06f * body.Width());
}

// The tail fin from the tail's root to the end: square or rounded without a fork, else two lobes.
void TailFin(MeshBuilder& mesh, const Body& body, const FishShape& shape, float length)
{
    const float root = body.Root() + 0.02f * length, end = -0.5f * length;
    const float middle = body.Middle(0), wrist = body.Half(0), span = shape.tailSpan * body.Depth() / 2;
    const float thick = 0.1f * body.Width();
    if (shape.fork <= 0)
    {
        const float round = end + 0.45f * (root - end);
        FlatPiece(mesh,
                  {{root, middle + 0.9f * wrist},
                   {root, middle - 0.9f * wrist},
                   {round, middle - span},
                   {end, middle - 0.6f * span},
                   {end, middle + 0.6f * span},
                   {round, middle + span}},
                  thick);
        return;
    }
    const float notch = end + shape.fork * 0.8f * (root - end);
    for (float side : {1.f, -1.f})
        FlatPiece(mesh, {{root, middle}, {root, middle + side * wrist}, {end, middle + side * span}, {notch, middle}},
                  thick);
}

// A fish of that shape, in the model file name, maxLength long at scale 1. Lengths count one
// world unit per inch, as the cameras that follow a fish by its length do.
ModelFile FishModel(const char* name, float maxLength, const FishShape& shape)
{
    ModelFile file(
        name, Painting(TextureNameFor(name), {shape.back, shape.flank, shape.belly, shape.fin, {15, 15, 20, 255}}));
    const Painting& paint = file.painting;
    const float L = maxLength;
    const Body body(shape, L);

    MeshBuilder mesh;
    mesh.weigh([L](const Vec3& p) { return WeighAlong(p.x, L); });
    // The body with a darker back and a paler belly laid over its flanks.
    std::vector<Ring> flanks, back, belly;
    const int rings = 24;
    for (int i = 0; i <= rings; ++i)
    {
        const float f = float(i) / rings;
        const float x = body.X(f), h = body.Half(f), w = body.HalfWidth(f), c = body.Middle(f);
        flanks.push_back({x, h, w, c});
        back.push_back({x, 0.35f * h, 0.75f * w, c + 0.7f * h});
        belly.push_back({x, 0.4f * h, 0.8f * w, c - 0.65f * h});
    }
    paint.use(mesh, 1);
    mesh.sweep(flanks, 14);
    paint.use(mesh, 0);
    mesh.sweep(back, 10);
    paint.use(mesh, 2);
    mesh.sweep(belly, 10);

    paint.use(mesh, 3);
    Fin(mesh, body, shape.dorsal, 1);
    Fin(mesh, body, shape.secondDorsal, 1);
    Fin(mesh, body, shape.anal, -1);
    if (shape.adipose)
        Fin(mesh, body, {0.1f, 0.16f, 0.14f, 0.08f}, 1);
    TailFin(mesh, body, shape, L);
    // Pectoral fins behind the gills, low on the flanks.
    for (float side : {-1.f, 1.f})
        mesh.ellipsoid(
            {body.X(0.72f), body.Middle(0.72f) - 0.35f * body.Half(0.72f), side * 0.9f * body.HalfWidth(0.72f)},
            {0.06f * L, 0.18f * body.Half(0.72f), 0.25f * body.Width()}, 6, 4);

    // The mouth's cleft, the eyes, and whatever juts ahead of the mouth.
    paint.use(mesh, 4);
    const float mouthLength = shape.gape * L, mouthY = body.Middle(1);
    const float mouthF = 1 - 0.5f * mouthLength / (body.Snout() - body.Root());
    mesh.ellipsoid({body.Snout() - 0.5f * mouthLength, mouthY, 0},
                   {0.5f * mouthLength, std::max(0.008f * L, 0.04f * body.Depth()), 1.05f * body.HalfWidth(mouthF)}, 8,
                   4);
    const float eyeF = 1 - (0.6f * mouthLength + 0.045f * L + shape.eye * L) / (body.Snout() - body.Root());
    for (float side : {-1.f, 1.f})
        mesh.ellipsoid({body.X(eyeF), body.Middle(eyeF) + 0.35f * body.Half(eyeF), side * 0.8f * body.HalfWidth(eyeF)},
                       {shape.eye * L, shape.eye * L, 0.25f * body.HalfWidth(eyeF)}, 8, 4);
    paint.use(mesh, 0);
    if (shape.bill > 0)
        mesh.cylinder({body.Snout() - 0.02f * L, mouthY, 0}, {0.5f * L, mouthY, 0}, 0.012f * L, 0.002f * L, 6);
    for (int k = 0; k < shape.barbels; ++k)
        for (float side : {-1.f, 1.f})
        {
            const float reach = (0.1f - 0.015f * float(k)) * L;
            const Vec3 from{body.Snout() - 0.01f * L * float(k + 1), mouthY - 0.01f * L * float(k),
                            side * 0.4f * body.HalfWidth(mouthF)};
            // Chin barbels of a fish whose mouth opens upwards point ahead; the others droop back.
            const Vec3 to = shape.jaw > 0.5f ? Vec3{from.x + 0.5f * reach, from.y - 0.15f * reach, from.z}
                                             : Vec3{from.x - 0.6f * reach, from.y - 0.6f * reach,
                                                    side * (0.3f * reach + std::fabs(from.z))};
            mesh.cylinder(from, to, 0.006f * L, 0.002f * L, 4);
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
    return FishModel(info.model, info.maxLength, FishShapeOf(species));
}

ModelFile MakeAnyFish()
{
    return FishModel(kAnyFishModel, 24, AnyFishShape());
}

} // namespace content
