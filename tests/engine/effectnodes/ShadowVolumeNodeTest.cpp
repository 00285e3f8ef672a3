// The shadow volume node: gathering the shadow mesh, one volume per qualifying light in light
// order, side walls and caps, the tiny extrusion of a light at the origin, meshes too large for
// 16-bit indices, registration and drawing.
#include "EffectNodesTestSupport.h"

#include "IMeshSceneNode.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "scene/nodes/CAnimatedMeshSceneNode.h"
#include "scene/nodes/CShadowVolumeSceneNode.h"
#include "support/LogCapture.h"

namespace effectnodes_test
{
namespace
{
const f32 INFINITY_FACTOR = 100.f;

// Builds a light at the given position that casts shadows unless told otherwise. The default
// radius of 100 keeps each light used here within reach of the cube, so only the cases that narrow
// the radius test the reach.
video::SLight light(const core::vector3df& position, f32 radius = 100.f, bool casts = true)
{
    video::SLight l;
    l.Position = position;
    l.Radius = radius;
    l.CastShadows = casts;
    return l;
}

// Each test starts with an animated mesh node on the root that holds a cube. The creation
// references are dropped once the node is added, so the scene graph owns the mesh and the node.
// Culling is off, so drawAll never skips the node.
class ShadowVolumeNode : public EffectScene
{
protected:
    ShadowVolumeNode()
    {
        SAnimatedMesh* animated = animatedCube();
        parent = new (MemHint(0)) CAnimatedMeshSceneNode(animated, -1);
        animated->drop();
        smgr->getRootSceneNode()->addChild(parent);
        parent->drop();
        // Without this, a camera that does not see the cube could leave out the drawing that the
        // registration test counts on.
        parent->setAutomaticCulling(EAC_OFF);
        cube = parent->getMesh()->getMesh(0);
    }

    //! A shadow node under the mesh node, casting the cube.
    CShadowVolumeSceneNode* makeShadow(bool zfail, const IMesh* mesh = nullptr)
    {
        // Dropped straight away, so the parent's child list holds the only reference to the node.
        // A test that calls parent->removeChild(shadow) ends its life, and it must not use the
        // pointer after that.
        CShadowVolumeSceneNode* shadow =
            new (MemHint(0)) CShadowVolumeSceneNode(mesh ? mesh : cube, parent, smgr, -1, zfail, INFINITY_FACTOR);
        shadow->drop();
        return shadow;
    }

    void setLights(std::initializer_list<video::SLight> lights)
    {
        // The driver's lights are cleared first, so the list given here replaces every earlier
        // light instead of adding to it.
        driver->deleteAllDynamicLights();
        for (const video::SLight& l : lights)
            driver->addDynamicLight(l);
    }

    CAnimatedMeshSceneNode* parent;
    IMesh* cube;
};

//! The walls of every edge (Q1, Q2): Q2, Q1, Q1 - e, then Q2 - e, Q2, Q1 - e, with e the light
//! times infinity.
void expectWalls(const CShadowVolumeSceneNode::SShadowVolume& v, s32 first, const core::vector3df& e)
{
    // Steps over whole six-vertex walls from first and ignores a trailing partial group. Vertex i
    // is Q2 and i + 1 is Q1, so i + 2 = Q1 - e and i + 3 = Q2 - e. The second triangle repeats Q2
    // at i + 4 and Q1 - e at i + 5.
    for (s32 i = first; i + 6 <= v.count; i += 6)
    {
        EXPECT_EQ(v.vertices[i + 2], v.vertices[i + 1] - e) << i;
        EXPECT_EQ(v.vertices[i + 3], v.vertices[i] - e) << i;
        EXPECT_EQ(v.vertices[i + 4], v.vertices[i]) << i;
        EXPECT_EQ(v.vertices[i + 5], v.vertices[i + 2]) << i;
    }
}
} // namespace

// The count is 108 = 18 walls of six vertices each. In depth-fail mode 36 cap vertices, six groups
// of six, come before the walls, and depth-pass mode has none. The capacity of 180 is the same in
// both modes.
TEST_F(ShadowVolumeNode, ACubeGivesEighteenWallsAndCapsFirstInDepthFail)
{
    const core::vector3df direction(1.f, 2.f, 3.f);
    setLights({light(direction)});
    for (const bool zfail : {false, true})
    {
        SCOPED_TRACE(zfail ? "depth fail" : "depth pass");
        CShadowVolumeSceneNode* shadow = makeShadow(zfail);
        shadow->updateShadowVolumes();
        ASSERT_EQ(shadow->getVolumeCount(), 1u);
        const CShadowVolumeSceneNode::SShadowVolume& v = shadow->getVolume(0);
        EXPECT_EQ(v.capacity, 180);
        const s32 caps = zfail ? 36 : 0;
        EXPECT_EQ(v.count, caps + 108);
        // With light (1, 2, 3) and factor 100 the far corners lie (100, 200, 300) away from the
        // near ones.
        const core::vector3df e = direction * INFINITY_FACTOR;
        // Each cap pair: the face, then the face pushed away from the light and turned round.
        for (s32 i = 0; i < caps; i += 6)
        {
            // Vertices 0, 1, 2 are the face, and the far copies come in the order 0, 2, 1, which
            // reverses the winding of the far cap.
            EXPECT_EQ(v.vertices[i + 3], v.vertices[i] - e);
            EXPECT_EQ(v.vertices[i + 4], v.vertices[i + 2] - e);
            EXPECT_EQ(v.vertices[i + 5], v.vertices[i + 1] - e);
        }
        expectWalls(v, caps, e);
        // Removing the node means the next mode is checked without the first one's node still
        // hanging under the parent.
        parent->removeChild(shadow);
    }
}

// A light at the origin makes the light-times-factor push zero. The test expects the far cap to be
// offset by 0.0001 on each axis instead, so the far cap never lies on the near one. Only the first
// cap group is checked.
TEST_F(ShadowVolumeNode, ALightAtTheOriginExtrudesTheCapsATinyStep)
{
    setLights({light(core::vector3df(0.f, 0.f, 0.f))});
    CShadowVolumeSceneNode* shadow = makeShadow(true);
    shadow->updateShadowVolumes();
    ASSERT_EQ(shadow->getVolumeCount(), 1u);
    const CShadowVolumeSceneNode::SShadowVolume& v = shadow->getVolume(0);
    ASSERT_GE(v.count, 6);
    const core::vector3df tiny(0.0001f, 0.0001f, 0.0001f);
    EXPECT_EQ(v.vertices[3], v.vertices[0] - tiny);
    EXPECT_EQ(v.vertices[4], v.vertices[2] - tiny);
}

TEST_F(ShadowVolumeNode, OnlyNearShadowCastingLightsAddVolumesInLightOrder)
{
    // The node moves to (5, 0, 0), so each light's local position is its world position minus
    // that. Above (5, 10, 0) becomes (0, 10, 0), and aside (25, 1, 0) becomes (20, 1, 0).
    parent->setPosition(core::vector3df(5.f, 0.f, 0.f));
    // Updates the absolute transformation now, so updateShadowVolumes and the later check against
    // getAbsoluteTransformation both see the moved node.
    parent->updateAbsolutePosition();
    const core::vector3df above(5.f, 10.f, 0.f);
    const core::vector3df aside(25.f, 1.f, 0.f);
    const struct
    {
        const char* name;
        std::vector<video::SLight> lights;
        std::vector<core::vector3df> local; // expected light positions in the node's space
    } cases[] = {
        {"none", {}, {}},
        {"not casting", {light(above, 100.f, false)}, {}},
        {"just within twice its radius", {light(above, 5.f)}, {{0.f, 10.f, 0.f}}},
        {"beyond twice its radius", {light(above, 4.99f)}, {}},
        {"two in order", {light(aside), light(above)}, {{20.f, 1.f, 0.f}, {0.f, 10.f, 0.f}}},
    };
    // One node serves every case, so each update must replace the previous volume count, including
    // going back to zero.
    CShadowVolumeSceneNode* shadow = makeShadow(false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        driver->deleteAllDynamicLights();
        for (const video::SLight& l : c.lights)
            driver->addDynamicLight(l);
        shadow->updateShadowVolumes();
        ASSERT_EQ(shadow->getVolumeCount(), c.local.size());
        for (u32 i = 0; i < c.local.size(); ++i)
        {
            // The first wall's far corner lies along the light's local position.
            const CShadowVolumeSceneNode::SShadowVolume& v = shadow->getVolume(i);
            ASSERT_GE(v.count, 6);
            EXPECT_EQ(v.vertices[2], v.vertices[1] - c.local[i] * INFINITY_FACTOR);
        }
        // The driver records each shadow volume it is given. Clearing the record makes sure only
        // this render call is counted.
        driver->volumes.clear();
        shadow->render(nullptr);
        ASSERT_EQ(driver->volumes.size(), c.local.size());
        for (u32 i = 0; i < c.local.size(); ++i)
        {
            EXPECT_EQ(driver->volumes[i].vertices.size(), static_cast<size_t>(shadow->getVolume(i).count));
            EXPECT_FALSE(driver->volumes[i].zfail);
            // Each drawn volume carries the node's zfail flag (false here) and the parent's world
            // matrix, since the vertices are in the parent's local space.
            EXPECT_EQ(driver->volumes[i].world, parent->getAbsoluteTransformation());
        }
    }
}

TEST_F(ShadowVolumeNode, AMeshBeyondSixteenBitIndicesCastsNothing)
{
    test_support::LogCapture log;
    setLights({light(core::vector3df(1.f, 2.f, 3.f))});
    const struct
    {
        u32 vertices;
        u32 volumes;
    } cases[] = {{65535, 1}, {65536, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.vertices);
        SMeshBuffer* mb = new (MemHint(0)) SMeshBuffer();
        mb->Vertices.set_used(c.vertices);
        for (u16 i : {0, 1, 2})
            mb->Indices.push_back(i);
        mb->Vertices[1].Pos.set(1.f, 0.f, 0.f);
        mb->Vertices[2].Pos.set(0.f, 1.f, 0.f);
        SMesh* mesh = new (MemHint(0)) SMesh();
        mesh->addMeshBuffer(mb);
        mb->drop();
        CShadowVolumeSceneNode* shadow = makeShadow(false, mesh);
        mesh->drop();
        shadow->updateShadowVolumes();
        // Updating twice checks that the oversized mesh warns only once. Across both cases,
        // exactly one warning is expected in all.
        shadow->updateShadowVolumes();
        EXPECT_EQ(shadow->getVolumeCount(), c.volumes);
        parent->removeChild(shadow);
    }
    size_t warnings = 0;
    for (const auto& line : log.lines)
        warnings += line.level == ELL_WARNING;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(ShadowVolumeNode, ADegenerateFaceCountsAsLookingAway)
{
    SMeshBuffer* mb = new (MemHint(0)) SMeshBuffer();
    // The three positions are left at their default, so the single face has no area.
    mb->Vertices.set_used(3);
    for (u16 i : {0, 1, 2})
        mb->Indices.push_back(i);
    SMesh* mesh = new (MemHint(0)) SMesh();
    mesh->addMeshBuffer(mb);
    mb->drop();
    setLights({light(core::vector3df(0.f, 5.f, 0.f))});
    CShadowVolumeSceneNode* shadow = makeShadow(false, mesh);
    mesh->drop();
    shadow->updateShadowVolumes();
    ASSERT_EQ(shadow->getVolumeCount(), 1u);
    // Room for 15 vertices: two of the three walls fit.
    EXPECT_EQ(shadow->getVolume(0).count, 12);
}

TEST_F(ShadowVolumeNode, RegistersForTheShadowPassOnlyWhenVisible)
{
    // No mesh is passed, so the node casts from its parent's mesh. The cube added below is a child
    // of the shadow node, and its drawing follows the shadow node's visibility.
    CShadowVolumeSceneNode* shadow =
        static_cast<CShadowVolumeSceneNode*>(parent->addShadowVolumeSceneNode(nullptr, -1, false, INFINITY_FACTOR));
    ASSERT_NE(shadow, nullptr);
    IMeshSceneNode* child = smgr->addCubeSceneNode(1.f, shadow);
    const IMeshBuffer* childBuffer = child->getMesh()->getMeshBuffer(0);
    child->setAutomaticCulling(EAC_OFF);
    addCamera(core::vector3df(0.f, 0.f, -10.f), core::vector3df(0.f, 0.f, 0.f));
    smgr->addLightSceneNode(nullptr, core::vector3df(3.f, 4.f, 5.f));
    EXPECT_EQ(shadow->getType(), ESNT_SHADOW_VOLUME);

    smgr->drawAll();
    // The mesh node rebuilt the volume while it drew; the shadow pass drew it.
    ASSERT_EQ(driver->volumes.size(), 1u);
    EXPECT_EQ(driver->volumes[0].vertices.size(), static_cast<size_t>(shadow->getVolume(0).count));
    bool childDrawn = false;
    for (const auto& d : driver->draws)
        childDrawn |= d.buffer == childBuffer;
    EXPECT_TRUE(childDrawn);

    // Hiding the shadow node removes both its volume from the shadow pass and its child cube from
    // the draws.
    shadow->setVisible(false);
    driver->volumes.clear();
    driver->draws.clear();
    smgr->drawAll();
    EXPECT_TRUE(driver->volumes.empty());
    for (const auto& d : driver->draws)
        EXPECT_NE(d.buffer, childBuffer);
}

TEST_F(ShadowVolumeNode, ReplacingTheShadowMeshTakesEffectAtTheNextUpdate)
{
    setLights({light(core::vector3df(1.f, 2.f, 3.f))});
    CShadowVolumeSceneNode* shadow = makeShadow(false);
    SMesh* empty = new (MemHint(0)) SMesh();
    // Setting the mesh clears the volumes at once but builds nothing until the next update.
    shadow->setShadowMesh(empty);
    empty->drop();
    EXPECT_EQ(shadow->getVolumeCount(), 0u);
    shadow->updateShadowVolumes();
    ASSERT_EQ(shadow->getVolumeCount(), 1u);
    // An empty mesh still gets one volume per light, with no vertices.
    EXPECT_EQ(shadow->getVolume(0).count, 0);
    // A null mesh yields no volumes at all.
    shadow->setShadowMesh(nullptr);
    shadow->updateShadowVolumes();
    EXPECT_EQ(shadow->getVolumeCount(), 0u);
}
} // namespace effectnodes_test
