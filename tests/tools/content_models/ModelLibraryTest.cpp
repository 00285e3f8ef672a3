// The modelling library: outward faces of every primitive, the vertex limit of a buffer, turns as
// the engine reads them, light baked into vertex colours, an alpha-blended subtree's own material,
// the models it refuses, and a skin whose rest pose covers its mesh.
#include "content/models/Model.h"

#include "scene/nodes/CEmptySceneNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace content::models;

// Every face of a closed, convex primitive faces away from the point inside it.
void ExpectOutward(const MeshBuilder& mesh, const Vec3& inside)
{
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    ASSERT_EQ(0u, i.size() % 3);
    ASSERT_FALSE(i.empty());
    for (size_t t = 0; t < i.size(); t += 3)
    {
        const Vec3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
        const Vec3 face = (b - a).cross(c - a);
        EXPECT_GT(face.dot((a + b + c) * (1.f / 3) - inside), 0.f) << "triangle " << t / 3;
    }
}

TEST(ModelLibrary, PrimitivesFaceOutwardWithUnitNormalsAndCoordinatesInTheirSwatch)
{
    const Painting paint("test.png", {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}});
    const Vec3 c(3, -2, 5);
    const struct
    {
        const char* name;
        void (*build)(MeshBuilder&, const Vec3&);
    } cases[] = {
        {"box",
         [](MeshBuilder& m, const Vec3& at) {
             m.box(at, {2, 1, 3});
         }},
        {"cylinder",
         [](MeshBuilder& m, const Vec3& at) { m.cylinder(at - Vec3(1, 2, 0), at + Vec3(1, 2, 0), 1, 0.5f, 7); }},
        {"ellipsoid",
         [](MeshBuilder& m, const Vec3& at) {
             m.ellipsoid(at, {3, 1, 2}, 9, 5);
         }},
        {"sweep",
         [](MeshBuilder& m, const Vec3& at) {
             m.sweep({{at.x - 2, 0.5f, 0.4f, at.y}, {at.x, 1, 0.8f, at.y}, {at.x + 3, 0.3f, 0.3f, at.y}}, 8);
         }},
    };
    for (const auto& shape : cases)
    {
        SCOPED_TRACE(shape.name);
        MeshBuilder mesh;
        paint.use(mesh, 1);
        if (std::string(shape.name) == "sweep")
        {
            // A swept body lies along x through its rings' centres.
            shape.build(mesh, Vec3(c.x, c.y, 0));
            ExpectOutward(mesh, Vec3(c.x, c.y, 0));
        }
        else
        {
            shape.build(mesh, c);
            ExpectOutward(mesh, c);
        }
        for (const Vertex& v : mesh.vertices())
        {
            EXPECT_NEAR(1.f, v.normal.length(), 1e-4f);
            EXPECT_GT(v.u, 1.f / 3);
            EXPECT_LT(v.u, 2.f / 3);
        }
    }
}

TEST(ModelLibrary, MeshPastTheBufferLimitIsRefused)
{
    MeshBuilder mesh;
    // 64 x 64 segments make 65 x 65 vertices each: about 4,200 per ellipsoid.
    int parts = 0;
    while (mesh.vertexCount() <= MeshBuilder::kMaxVertices)
    {
        mesh.ellipsoid({float(parts++), 0, 0}, {1, 1, 1}, 64, 64);
        content::BdaeMesh built;
        std::string error;
        EXPECT_EQ(mesh.vertexCount() <= MeshBuilder::kMaxVertices, mesh.build(built, &error)) << mesh.vertexCount();
        if (mesh.vertexCount() > MeshBuilder::kMaxVertices)
        {
            EXPECT_NE(std::string::npos, error.find("32767")) << error;
        }
        else
        {
            EXPECT_EQ(mesh.vertexCount() - 1, size_t(built.buffers[0].last));
        }
    }
}

TEST(ModelLibrary, BakedLightShadesEachVertexByItsFacingAndLeavesAlphaAlone)
{
    // A box of a mid grey, lit from straight above with a quarter ambient: the top keeps its
    // colour, the bottom and sides keep the ambient quarter, whatever the light vector's length.
    MeshBuilder mesh;
    mesh.paint({200, 100, 40, 128}, 0, 1);
    mesh.box({0, 0, 0}, {1, 1, 1});
    mesh.bakeLight({0, 5, 0}, 0.25f);
    ASSERT_LT(0u, mesh.vertexCount());
    for (const Vertex& v : mesh.vertices())
    {
        const bool up = v.normal.y > 0.5f;
        EXPECT_EQ(up ? 200 : 50, int(v.colour.r)) << v.normal.x << "," << v.normal.y << "," << v.normal.z;
        EXPECT_EQ(up ? 100 : 25, int(v.colour.g));
        EXPECT_EQ(up ? 40 : 10, int(v.colour.b));
        EXPECT_EQ(128, int(v.colour.a));
    }
}

irr::core::vector3df EngineVector(const Vec3& v)
{
    return {v.x, v.y, v.z};
}

TEST(ModelLibrary, TurnsAreStoredAsTheEngineTurnsNodes)
{
    // A quarter turn about +z takes x to y (counter-clockwise seen from +z), and so on round.
    const struct
    {
        Vec3 axis, from, to;
    } quarters[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
    for (const auto& c : quarters)
    {
        const Vec3 turned = Rotation::Turn(c.axis, 3.14159265f / 2).apply(c.from);
        EXPECT_NEAR(c.to.x, turned.x, 1e-6f);
        EXPECT_NEAR(c.to.y, turned.y, 1e-6f);
        EXPECT_NEAR(c.to.z, turned.z, 1e-6f);
    }

    // A child node under a parent, both moved and turned: the library's place of a point of the
    // child is where the engine's nodes put it.
    const Rotation parentTurn = Rotation::Turn({0.3f, 1, -0.2f}, 0.7f), childTurn = Rotation::Turn({1, 0.1f, 0}, -1.1f);
    const Vec3 parentAt(5, -3, 2), childAt(-1, 4, 0.5f), point(2, 1, -3);
    irr::scene::CEmptySceneNode* parent = new irr::scene::CEmptySceneNode(-1);
    irr::scene::CEmptySceneNode* child = new irr::scene::CEmptySceneNode(-1);
    parent->addChild(child);
    parent->setPosition(EngineVector(parentAt));
    parent->setRotation(irr::core::quaternion(parentTurn.x, parentTurn.y, parentTurn.z, parentTurn.w));
    child->setPosition(EngineVector(childAt));
    child->setRotation(irr::core::quaternion(childTurn.x, childTurn.y, childTurn.z, childTurn.w));
    parent->updateAbsolutePosition(true);
    irr::core::vector3df engine = EngineVector(point);
    child->getAbsoluteTransformation().transformVect(engine);
    const Vec3 ours = parentAt + parentTurn.apply(childAt) + parentTurn.then(childTurn).apply(point);
    EXPECT_NEAR(engine.X, ours.x, 1e-4f);
    EXPECT_NEAR(engine.Y, ours.y, 1e-4f);
    EXPECT_NEAR(engine.Z, ours.z, 1e-4f);
    child->drop();
    parent->drop();
}

Model Skinned(const Painting& paint)
{
    Model model(paint);
    MeshBuilder mesh;
    mesh.weigh(
        [](const Vec3& p)
        {
            JointWeights w;
            w.joints[0] = p.y > 10 ? 1 : 0;
            return w;
        });
    mesh.box({0, 10, 0}, {2, 10, 2});
    ModelNode body("Body");
    body.mesh = model.addMesh(mesh);
    ModelNode root("Root", {0, 0, 0});
    root.children = {ModelNode("Top", {0, 10, 0})};
    model.nodes() = {body, root};
    model.setSkeleton({"Root", "Top"});
    return model;
}

TEST(ModelLibrary, SkinAtRestCoversItsMeshJointByJoint)
{
    const Painting paint("skin.png", {{1, 2, 3, 255}});
    content::BdaeScene scene;
    std::string error;
    ASSERT_TRUE(Skinned(paint).scene(scene, &error)) << error;
    ASSERT_EQ(1u, scene.skins.size());
    const content::BdaeSkin& skin = scene.skins[0];
    EXPECT_EQ(std::vector<std::string>({"Root", "Top"}), skin.joints);
    // The inverse bind of "Top" takes its rest position (0, 10, 0) to the origin.
    EXPECT_EQ(-10.f, skin.inverseBind[1][13]);
    // Joint boxes in joint space: "Root" holds the bottom face (y = 0), "Top" the top face, 20
    // above the origin and so 10 above "Top".
    EXPECT_EQ((std::array<float, 6>{-2, 0, -2, 2, 0, 2}), skin.boxes[0]);
    EXPECT_EQ((std::array<float, 6>{-2, 10, -2, 2, 10, 2}), skin.boxes[1]);
    EXPECT_EQ(scene.geometries[0].mesh->buffers[0].last + 1, int(skin.counts.size()));
    // The skinned node instances the skin, the joints carry their scope ids.
    EXPECT_EQ(2u, scene.visualScenes[0].nodes[0].instances[0].type);
    EXPECT_EQ("Top", scene.visualScenes[0].nodes[1].children[0].scope.text);
}

TEST(ModelLibrary, AnAlphaBlendedSubtreeBindsAMaterialOfItsOwn)
{
    // The game sets the material type of an "alpha=1" subtree's nodes, and the nodes of a loaded
    // scene bound to one material share it: only the marked subtree's meshes may bind the second.
    const Painting paint("a.png", {{1, 2, 3, 255}});
    MeshBuilder box;
    box.box({0, 0, 0}, {1, 1, 1});
    Model model(paint);
    ModelNode deck = ModelNode("Deck");
    deck.mesh = model.addMesh(box);
    ModelNode reeds("Reeds");
    reeds.properties = "ref=1;alpha=1";
    ModelNode stalks("Stalks");
    stalks.mesh = deck.mesh;
    reeds.children.push_back(stalks);
    ModelNode alphabet("Alphabet"); // "alpha=10" is not the mark
    alphabet.properties = "alpha=10";
    alphabet.mesh = deck.mesh;
    model.nodes() = {deck, reeds, alphabet};

    content::BdaeScene scene;
    std::string error;
    ASSERT_TRUE(model.scene(scene, &error)) << error;
    ASSERT_EQ(2u, scene.materials.size());
    EXPECT_NE(scene.materials[0].id.text, scene.materials[1].id.text);
    const auto& nodes = scene.visualScenes.at(0).nodes;
    EXPECT_EQ(0, nodes.at(0).instances.at(0).bindings.at(0).index);
    EXPECT_EQ(1, nodes.at(1).children.at(0).instances.at(0).bindings.at(0).index);
    EXPECT_EQ(0, nodes.at(2).instances.at(0).bindings.at(0).index);

    // Without the mark the file keeps its one material.
    model.find("Reeds")->properties = "ref=1";
    ASSERT_TRUE(model.scene(scene, &error)) << error;
    EXPECT_EQ(1u, scene.materials.size());
}

TEST(ModelLibrary, ModelsThatCannotBeWrittenAreRefusedWithTheReason)
{
    const Painting paint("bad.png", {{1, 2, 3, 255}});
    const struct
    {
        const char* reason;
        void (*spoil)(Model&);
    } cases[] = {
        {"repeated", [](Model& m) { m.nodes().push_back(ModelNode("Top")); }},
        {"missing node", [](Model& m) { m.keyPosition("Nowhere", 0, Vec3()); }},
        {"names no node",
         [](Model& m) {
             m.setSkeleton({"Root", "Tip"});
         }},
        {"rests turned",
         [](Model& m) {
             m.find("Root")->rotation = Rotation::Turn({0, 0, 1}, 1);
         }},
        {"without a skeleton", [](Model& m) { m.setSkeleton({}); }},
        {"weighs joint 1 of 1", [](Model& m) { m.setSkeleton({"Root"}); }},
        {"with 2 values",
         [](Model& m) {
             m.key("Top", TrackKind::Scale, 0, {1, 1});
         }},
        {"\"Top\" shows a missing mesh", [](Model& m) { m.find("Top")->mesh = 1; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reason);
        Model model = Skinned(paint);
        c.spoil(model);
        std::string bytes, error;
        EXPECT_FALSE(model.encode(bytes, &error));
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
        EXPECT_TRUE(bytes.empty());
    }
}

} // namespace
