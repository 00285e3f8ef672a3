#include "AnglerModels.h"

#include "AnglerClips.h"
#include "Picture.h"

#include "TackleTables.h"
#include "WorldTables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace content
{

using namespace models;

namespace
{
const float Degree = 3.14159265f / 180;

// A moment of a clip: the casting arm's swing about x, the other arm's, the spine's bend forward
// and the hips' turn about y (degrees), at a fraction of the clip.
struct Pose
{
    float at;
    float arm, otherArm, bend, turn;
};

// Every clip starts and ends at rest, so that any clip can follow any other.
std::vector<Pose> PosesOf(const std::string& clip)
{
    if (clip == "idle")
        return {{0.5f, 4, -4, 2, 3}};
    if (clip == "throw")
        return {{0.35f, -110, 10, -8, -15}, {0.64f, 35, -10, 12, 10}, {0.8f, 20, 0, 6, 4}};
    if (clip == "take_fish")
        return {{0.5f, 30, 40, 35, 0}};
    if (clip == "menu_selection")
        return {{0.3f, -20, -140, 0, 15}, {0.6f, -20, -100, 0, 15}};
    for (int size = 0; size < 3; ++size)
    {
        const float lift = 40.f + 30 * size;
        if (clip == F_SIZE_ANIM_NAME[size])
            return {{0.4f, -lift, -lift, -5, 0}, {0.7f, -lift - 10, -lift - 10, -8, 0}};
        if (clip == F_KEEP_ANIM_NAME[size])
            return {{0.3f, -lift, -lift, 10, 20}, {0.7f, 10, 10, 40, 60}};
        if (clip == F_RELEASE_ANIM_NAME[size])
            return {{0.3f, -lift, -lift, 10, -20}, {0.7f, 20, 20, 45, -40}};
    }
    return {};
}

// The poses of a clip at their times, with the rest pose at both ends.
std::vector<std::pair<int32_t, Pose>> PoseKeys(const ClipRange& clip)
{
    std::vector<std::pair<int32_t, Pose>> keys = {{clip.start, Pose{0, 0, 0, 0, 0}}};
    for (const Pose& pose : PosesOf(clip.name))
        keys.push_back({clip.start + int32_t(std::lround(pose.at * float(clip.length()))), pose});
    keys.push_back({clip.end, Pose{1, 0, 0, 0, 0}});
    return keys;
}

// The pose between keys as the joints' tracks give it: every joint turns about one axis, so
// its angle runs linearly from key to key.
Pose PoseAt(const std::vector<std::pair<int32_t, Pose>>& keys, int32_t time)
{
    for (size_t k = 1; k < keys.size(); ++k)
        if (time <= keys[k].first)
        {
            const Pose& a = keys[k - 1].second;
            const Pose& b = keys[k].second;
            const float f = float(time - keys[k - 1].first) / float(std::max(1, keys[k].first - keys[k - 1].first));
            auto mix = [f](float x, float y) { return x + (y - x) * f; };
            return {mix(a.at, b.at), mix(a.arm, b.arm), mix(a.otherArm, b.otherArm), mix(a.bend, b.bend),
                    mix(a.turn, b.turn)};
        }
    return keys.back().second;
}

// Keys every clip of the angler table at its poses; with a step, also every `step` ms between
// them (for nodes that follow a joint chain, whose places the keys' straight lines would cut).
template <class Apply> void KeyAnglerClips(Model& model, Apply apply, int32_t step = 0)
{
    for (const ClipRange& clip : AnglerClips())
    {
        const std::vector<std::pair<int32_t, Pose>> keys = PoseKeys(clip);
        for (const auto& [time, pose] : keys)
            apply(time, pose);
        for (int32_t time = clip.start + step; step > 0 && time < clip.end; time += step)
            apply(time, PoseAt(keys, time));
        model.addClip(clip.name, clip.start, clip.end);
    }
}

Rotation About(float x, float y, float z, float degrees)
{
    return Rotation::Turn(Vec3(x, y, z), degrees * Degree);
}

struct Look
{
    Colour shirt, trousers, skin, hat;
    float width; // half width of the torso
    Colour hair, eyes;
};

const Look Looks[CHARACTER_COUNT] = {
    {{200, 60, 70, 255},
     {60, 60, 90, 255},
     {235, 190, 160, 255},
     {240, 220, 120, 255},
     16,
     {150, 95, 45, 255},
     {60, 110, 160, 255}},
    {{60, 100, 190, 255},
     {90, 80, 60, 255},
     {220, 170, 130, 255},
     {60, 120, 60, 255},
     20,
     {70, 50, 35, 255},
     {90, 70, 40, 255}},
    {{70, 150, 80, 255},
     {50, 50, 50, 255},
     {150, 105, 80, 255},
     {200, 110, 40, 255},
     21,
     {30, 25, 25, 255},
     {50, 35, 25, 255}},
};

// The angler's texture: kLookSlots slots of kSlotWidth; the first hold the look's swatches, the
// rest the head's picture, which the head's sphere wraps round once, its top row at the crown and
// the face (towards +z) a quarter of the way round.
const int kLookSlots = 8;
const int kTextureHeight = 64;
const int kSlotWidth = 32;
const int kHeadFirstSlot = 4;
const int kHeadSlots = kLookSlots - kHeadFirstSlot;

float HeadU(float s)
{
    const float first = float(kHeadFirstSlot) / float(kLookSlots);
    return first + (1 - first) * s;
}

Rgba ToRgba(Colour c)
{
    return {c.r, c.g, c.b, 255};
}

Rgba Darker(Rgba c, float f)
{
    return Mix(c, {0, 0, 0, 255}, f);
}

// A soft ellipse on the head's picture, in degrees: `across` round the head from the face's middle
// and `down` from the crown, with its half sizes. A texel takes the colour by the share of its
// 4 x 4 samples inside (times strength); the ellipse wraps round the back of the head.
void HeadSpot(Picture& p, float across, float down, float halfAcross, float halfDown, Rgba colour, float strength = 1)
{
    const int headLeft = kHeadFirstSlot * kSlotWidth;
    const float degreesPerTexelX = 360.f / float(p.width() - headLeft);
    const float degreesPerTexelY = 180.f / float(p.height());
    for (int y = 0; y < p.height(); ++y)
        for (int x = headLeft; x < p.width(); ++x)
        {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                {
                    // The face's middle sits a quarter of the way round.
                    float a = (float(x - headLeft) + (float(sx) + 0.5f) / 4) * degreesPerTexelX - 90.f - across;
                    a -= 360.f * std::floor((a + 180.f) / 360.f);
                    const float d = (float(y) + (float(sy) + 0.5f) / 4) * degreesPerTexelY - down;
                    inside += (a / halfAcross) * (a / halfAcross) + (d / halfDown) * (d / halfDown) <= 1 ? 1 : 0;
                }
            if (inside > 0)
                p.fill(x, y, 1, 1, Mix(p.at(x, y), colour, strength * float(inside) / 16.f));
        }
}

// Joints of the angler, in skin order.
enum Joint : uint8_t
{
    Hips,
    Spine,
    Head,
    ArmR,
    ArmL
};
const std::vector<std::string> JointNames = {"Hips", "Spine", "Head", "ArmR", "ArmL"};

JointWeights One(uint8_t joint)
{
    JointWeights w;
    w.joints[0] = joint;
    return w;
}

// The skeleton at rest: joint places relative to their parents, and the right hand's place
// relative to its arm joint.
const Vec3 HipsAt(0, 100, 0), SpineAt(0, 30, 0), HeadAt(0, 25, 0);
Vec3 ArmAt(const Look& look, float side)
{
    return {side * (look.width + 3), 12, 0};
}
const Vec3 HandFromArm(-2, -32, 26);
// The rod in the hand: its butt down and back, its tip forward and up.
const Rotation GripTilt = Rotation::Turn(Vec3(1, 0, 0), 45 * Degree);

// Where the right hand holds the rod in a pose, and how the rod is turned there.
void GripOf(const Look& look, const Pose& pose, Vec3& at, Rotation& turn)
{
    const Rotation hips = About(0, 1, 0, pose.turn);
    const Rotation spine = hips.then(About(1, 0, 0, pose.bend));
    const Rotation arm = spine.then(About(1, 0, 0, pose.arm));
    at = HipsAt + hips.apply(SpineAt) + spine.apply(ArmAt(look, -1)) + arm.apply(HandFromArm);
    turn = arm.then(GripTilt);
}

// The angler stands on the origin facing +z; the body is weighed by height and side.
JointWeights AnglerWeights(const Vec3& p)
{
    if (p.y > 152)
        return One(Head);
    if (std::fabs(p.x) > 17 && p.y > 95)
        return One(p.x < 0 ? ArmR : ArmL);
    // The waist bends between the hips and the spine.
    const float blend = std::clamp((p.y - 105) / 30, 0.f, 1.f);
    JointWeights w;
    w.joints[0] = Hips;
    w.joints[1] = Spine;
    w.weights[0] = 1 - blend;
    w.weights[1] = blend;
    return w;
}
Picture AnglerPicture(const Look& look)
{
    Picture p(kLookSlots * kSlotWidth, kTextureHeight);
    const Colour swatches[kHeadFirstSlot] = {look.shirt, look.trousers, look.skin, look.hat};
    // The swatches, each with the lighter band across its middle that painted swatches have.
    for (int slot = 0; slot < kHeadFirstSlot; ++slot)
    {
        const Rgba c = ToRgba(swatches[slot]);
        p.fill(slot * kSlotWidth, 0, kSlotWidth, kTextureHeight, c);
        p.fill(slot * kSlotWidth, kTextureHeight * 3 / 8, kSlotWidth, kTextureHeight / 4,
               Mix(c, {255, 255, 255, 255}, 0.25f));
    }
    // The head: skin, hair round the back and over the crown (the hat sits on it), ears, then
    // the face: brows, eyes with their irises, the nose's shading, the mouth and the cheeks.
    const Rgba skin = ToRgba(look.skin), hair = ToRgba(look.hair);
    const int head = kHeadFirstSlot * kSlotWidth;
    p.fill(head, 0, p.width() - head, p.height(), skin);
    p.fill(head, 0, p.width() - head, p.height() * 55 / 180, hair);
    HeadSpot(p, 180.f, 70, 95, 38, hair);
    for (float side : {-1.f, 1.f})
    {
        HeadSpot(p, side * 88.f, 92, 7, 11, Darker(skin, 0.18f));
        HeadSpot(p, side * 22.f, 68, 12, 3.2f, Darker(hair, 0.25f));
        HeadSpot(p, side * 21.f, 82, 9, 6, {250, 250, 246, 255});
        HeadSpot(p, side * 20.f, 82.5f, 4.5f, 5, ToRgba(look.eyes));
        HeadSpot(p, side * 20.f, 82.5f, 2.2f, 2.6f, {15, 15, 20, 255});
        HeadSpot(p, side * 26.f, 104, 8, 5, {230, 120, 110, 255}, 0.25f);
    }
    HeadSpot(p, 4.f, 92, 3.5f, 9, Darker(skin, 0.16f));
    HeadSpot(p, 0.f, 102, 8, 2.5f, Darker(skin, 0.3f));
    HeadSpot(p, 0.f, 114, 11, 2.4f, {150, 60, 60, 255});
    HeadSpot(p, 0.f, 117, 8, 1.6f, Darker(skin, 0.1f));
    return p;
}

ModelFile MakeAngler(int character)
{
    const CharacterInfo& info = Characters[character];
    const Look& look = Looks[character];
    // The painting's slots as the texture lays them (AnglerPicture); the head's are its picture.
    ModelFile file(info.model, Painting(TextureNameFor(info.model), {look.shirt, look.trousers, look.skin, look.hat,
                                                                     look.skin, look.skin, look.skin, look.skin}));
    const Painting& paint = file.painting;

    MeshBuilder body;
    body.weigh(AnglerWeights);
    paint.use(body, 1);
    for (float side : {-1.f, 1.f})
        body.cylinder({side * 9, 0, 0}, {side * 9, 100, 0}, 6.5f, 8, 10);
    paint.use(body, 0);
    body.ellipsoid({0, 122, 0}, {look.width, 30, 12}, 12, 8);
    for (float side : {-1.f, 1.f})
        body.cylinder({side * (look.width + 3), 142, 0}, {side * (look.width + 5), 112, 24}, 4.5f, 3.5f, 8);
    paint.use(body, 2);
    body.window(HeadU(0.5f / float(kSlotWidth * kHeadSlots)), HeadU(1 - 0.5f / float(kSlotWidth * kHeadSlots)),
                0.5f / kTextureHeight, 1 - 0.5f / kTextureHeight);
    body.ellipsoid({0, 165, 0}, {10, 12, 10}, 24, 16);
    paint.use(body, 2);
    for (float side : {-1.f, 1.f})
        body.ellipsoid({side * (look.width + 5), 110, 26}, {4, 4, 4}, 6, 4);
    paint.use(body, 3);
    body.cylinder({0, 173, 0}, {0, 182, 0}, 12, 8, 12);

    Model& model = file.model;
    model.addMeshNode("Body", body);
    ModelNode hips("Hips", HipsAt);
    ModelNode spine("Spine", SpineAt);
    ModelNode head("Head", HeadAt);
    ModelNode armR("ArmR", ArmAt(look, -1));
    ModelNode armL("ArmL", ArmAt(look, 1));
    spine.children = {head, armR, armL};
    hips.children = {spine};
    // The catch scene's and the character menu's camera: in front of the angler, looking at the chest.
    model.nodes().insert(model.nodes().end(),
                         {hips, ModelNode("D_cam1", {40, 160, 260}), ModelNode("D_target1", {0, 125, 0})});
    model.setSkeleton(JointNames);

    KeyAnglerClips(model,
                   [&](int32_t time, const Pose& pose)
                   {
                       model.keyRotation("ArmR", time, About(1, 0, 0, pose.arm));
                       model.keyRotation("ArmL", time, About(1, 0, 0, pose.otherArm));
                       model.keyRotation("Spine", time, About(1, 0, 0, pose.bend));
                       model.keyRotation("Hips", time, About(0, 1, 0, pose.turn));
                   });
    return file;
}
} // namespace

void AddAngler(Context& context, int character)
{
    const ModelFile file = MakeAngler(character);
    AddModel(context, "models", file, false);
    if (context.selection.wantsItem("models", file.fileName))
        AddPicture(context, file.painting.fileName(), AnglerPicture(Looks[character]));
}

ModelFile MakeRod(int character, int rod)
{
    const std::string name = std::string(Characters[character].prefix) + RodTypes[rod].model;
    // Blanks darken and thicken from the ultra light to the ultra heavy rod; the handle carries
    // the angler's colour.
    const uint8_t shade = uint8_t(200 - 35 * rod);
    ModelFile file(name, Painting(TextureNameFor(name), {{190, 150, 100, 255},
                                                         {170, 170, 180, 255},
                                                         {shade, uint8_t(shade / 2), 40, 255},
                                                         Looks[character].shirt}));
    const Painting& paint = file.painting;
    const float length = 190 + 12 * float(rod);
    const float thickness = 1 + 0.15f * float(rod);

    // From the butt up: a rubber cap, the cork rear grip, the reel seat (dark, between two metal
    // hoods, where the reel's foot sits), the cork fore grip, a winding check in the angler's
    // colour, then the blank tapering to the tip with its line guides, largest by the reel.
    const Colour rubber{40, 40, 45, 255};
    MeshBuilder mesh;
    paint.use(mesh, 0, rubber);
    mesh.cylinder({0, 0, 0}, {0, 3, 0}, 1.7f * thickness, 1.8f * thickness, 8);
    paint.use(mesh, 0);
    mesh.cylinder({0, 3, 0}, {0, 30, 0}, 1.8f * thickness, 1.5f * thickness, 8);
    paint.use(mesh, 1, {90, 90, 100, 255});
    mesh.cylinder({0, 30, 0}, {0, 46, 0}, 1.15f * thickness, 1.15f * thickness, 8);
    paint.use(mesh, 1);
    for (float at : {30.f, 43.5f})
        mesh.cylinder({0, at, 0}, {0, at + 2.5f, 0}, 1.45f * thickness, 1.45f * thickness, 8);
    paint.use(mesh, 0);
    mesh.cylinder({0, 46, 0}, {0, 58, 0}, 1.45f * thickness, 1.05f * thickness, 8);
    paint.use(mesh, 3);
    mesh.cylinder({0, 58, 0}, {0, 60, 0}, 1.1f * thickness, 1.0f * thickness, 8);
    paint.use(mesh, 2);
    mesh.cylinder({0, 60, 0}, {0, length, 0}, 0.8f * thickness, 0.22f, 6);
    // The guides stand off the blank on the reel's side, smaller towards the tip: each a wire ring
    // across the blank's axis (the line runs through it) on two thin feet leaning in from either side.
    paint.use(mesh, 1);
    const float guides[] = {0.22f, 0.42f, 0.6f, 0.75f, 0.88f, 0.98f};
    for (size_t g = 0; g < std::size(guides); ++g)
    {
        const float share = guides[g];
        const float y = 60 + (length - 60) * share;
        const float blank = 0.8f * thickness + (0.22f - 0.8f * thickness) * share;
        const float ring = 0.8f - 0.08f * float(g);
        const float wire = 0.1f;
        const float rise = 0.4f * ring;
        const float centre = blank + rise + ring;
        const int kSegments = 10;
        for (int k = 0; k < kSegments; ++k)
        {
            const float a0 = 360 * Degree * float(k) / kSegments, a1 = 360 * Degree * float(k + 1) / kSegments;
            mesh.cylinder({ring * std::cos(a0), y, -centre + ring * std::sin(a0)},
                          {ring * std::cos(a1), y, -centre + ring * std::sin(a1)}, wire, wire, 4);
        }
        for (float side : {-1.f, 1.f})
            mesh.cylinder({0, y + side * 2.2f * ring, -blank * 0.9f}, {0, y, -(blank + rise)}, wire, wire, 4);
    }

    // The rod file lies in the angler's space (the game gives it the angler's place and turn):
    // "D_Grip" is the hand, turned and moved with the casting arm through the angler's clips;
    // the rod, the reel's place and the tip hang below it.
    const float held = 15;
    Model& model = file.model;
    ModelNode grip("D_Grip");
    grip.children = {ModelNode("Rod", {0, -held, 0}), ModelNode("D_Reel", {0, 39 - held, -1.5f * thickness}),
                     ModelNode("line_tip", {0, length - held, 0})};
    grip.children[0].mesh = model.addMesh(mesh);
    const Look& look = Looks[character];
    GripOf(look, Pose{0, 0, 0, 0, 0}, grip.position, grip.rotation);
    model.nodes() = {grip};
    KeyAnglerClips(
        model,
        [&](int32_t time, const Pose& pose)
        {
            Vec3 at;
            Rotation turn;
            GripOf(look, pose, at, turn);
            model.keyPosition("D_Grip", time, at);
            model.keyRotation("D_Grip", time, turn);
        },
        50);
    // The shop's preview, a little after the angler's clips: the rod upright with its middle on
    // the origin, turning once about its axis in quarters.
    const int32_t start = AnglerClips().back().end + 100;
    const Vec3 centred(0, held - length / 2, 0);
    for (int quarter = 0; quarter <= 4; ++quarter)
    {
        model.keyPosition("D_Grip", start + 500 * quarter, centred);
        model.keyRotation("D_Grip", start + 500 * quarter, About(0, 1, 0, 90.f * float(quarter)));
    }
    model.addClip("menu", start, start + 2000);
    return file;
}

} // namespace content
