#include "AnglerModels.h"

#include "AnglerClips.h"

#include "TackleTables.h"
#include "WorldTables.h"

#include <cmath>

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

// Keys every clip of the angler table: rest at each end, the clip's poses between.
template <class Apply> void KeyAnglerClips(Model& model, Apply apply)
{
    for (const ClipRange& clip : AnglerClips())
    {
        apply(clip.start, Pose{0, 0, 0, 0, 0});
        for (const Pose& pose : PosesOf(clip.name))
            apply(clip.start + int32_t(std::lround(pose.at * float(clip.length()))), pose);
        apply(clip.end, Pose{1, 0, 0, 0, 0});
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
};

const Look Looks[CHARACTER_COUNT] = {
    {{200, 60, 70, 255}, {60, 60, 90, 255}, {235, 190, 160, 255}, {240, 220, 120, 255}, 16},
    {{60, 100, 190, 255}, {90, 80, 60, 255}, {220, 170, 130, 255}, {60, 120, 60, 255}, 20},
    {{70, 150, 80, 255}, {50, 50, 50, 255}, {150, 105, 80, 255}, {200, 110, 40, 255}, 21},
};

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
} // namespace

ModelFile MakeAngler(int character)
{
    const CharacterInfo& info = Characters[character];
    const Look& look = Looks[character];
    ModelFile file(info.model, Painting(TextureNameFor(info.model), {look.shirt, look.trousers, look.skin, look.hat}));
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
    body.ellipsoid({0, 165, 0}, {10, 12, 10}, 12, 8);
    for (float side : {-1.f, 1.f})
        body.ellipsoid({side * (look.width + 5), 110, 26}, {4, 4, 4}, 6, 4);
    paint.use(body, 3);
    body.cylinder({0, 173, 0}, {0, 182, 0}, 12, 8, 12);

    Model& model = file.model;
    model.addMeshNode("Body", body);
    ModelNode hips("Hips", {0, 100, 0});
    ModelNode spine("Spine", {0, 30, 0});
    ModelNode head("Head", {0, 25, 0});
    ModelNode armR("ArmR", {-(look.width + 3), 12, 0});
    ModelNode armL("ArmL", {look.width + 3, 12, 0});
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

    MeshBuilder mesh;
    paint.use(mesh, 0);
    mesh.cylinder({0, 0, 0}, {0, 30, 0}, 1.8f * thickness, 1.5f * thickness, 8);
    paint.use(mesh, 3);
    mesh.cylinder({0, 30, 0}, {0, 33, 0}, 1.9f * thickness, 1.9f * thickness, 8);
    paint.use(mesh, 1);
    mesh.cylinder({0, 33, 0}, {0, 45, 0}, 1.3f * thickness, 1.3f * thickness, 8);
    paint.use(mesh, 2);
    mesh.cylinder({0, 45, 0}, {0, length, 0}, 0.9f * thickness, 0.25f, 6);
    paint.use(mesh, 1);
    for (float at : {0.35f, 0.55f, 0.72f, 0.86f, 0.97f})
        mesh.cylinder({0, 45 + (length - 45) * at, 0}, {0, 45 + (length - 45) * at, 2.5f}, 0.3f, 0.3f, 4);

    Model& model = file.model;
    model.addMeshNode("Rod", mesh).children = {ModelNode("D_Grip", {0, 15, 0}),
                                               ModelNode("D_Reel", {0, 39, -1.5f * thickness}),
                                               ModelNode("line_tip", {0, length, 0})};

    // The rod follows the casting arm through the angler's clips.
    KeyAnglerClips(model,
                   [&](int32_t time, const Pose& pose) { model.keyRotation("Rod", time, About(1, 0, 0, pose.arm)); });
    // The shop's preview: a full turn about the rod's axis, in quarters.
    const int32_t start = AnglerClips().back().end;
    for (int quarter = 0; quarter <= 4; ++quarter)
        model.keyRotation("Rod", start + 500 * quarter, About(0, 1, 0, 90.f * float(quarter)));
    model.addClip("menu", start, start + 2000);
    return file;
}

} // namespace content
