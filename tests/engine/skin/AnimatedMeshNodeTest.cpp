// The animated mesh node: animation clock and range, materials, registration and drawing, shadow,
// attributes and debug data.
#include "SkinTestSupport.h"

#include "IMeshCache.h"
#include "MemHint.h"
#include "io/CAttributes.h"
#include "scene/nodes/CAnimatedMeshSceneNode.h"
#include "scene/nodes/CShadowVolumeSceneNode.h"

#include <gtest/gtest.h>

namespace skin_test
{
namespace
{
// Records how often the end callback fired and which node it was given, so tests can check both
// the count and that the node passed itself.
class EndCounter : public IAnimationEndCallBack
{
public:
    void animationEnded(IAnimatedMeshSceneNode* node) override
    {
        ++count;
        last = node;
    }
    u32 count = 0;
    IAnimatedMeshSceneNode* last = nullptr;
};

//! A node over a new mesh of frameCount frames; the node holds the mesh.
CAnimatedMeshSceneNode* nodeOver(u32 frameCount, std::vector<video::E_MATERIAL_TYPE> types = {video::EMT_SOLID})
{
    SAnimatedMesh* mesh = framesMesh(frameCount, types);
    CAnimatedMeshSceneNode* node = new (MemHint(0)) CAnimatedMeshSceneNode(mesh, -1);
    // The builder's reference is given up here, so the node's reference alone keeps the mesh alive
    // and the caller only has to drop the node.
    mesh->drop();
    return node;
}

//! The passes in which each buffer of the node's current frame mesh was drawn.
std::vector<std::pair<u32, E_SCENE_NODE_RENDER_PASS>> drawnBuffers(const DrawRecorder* driver,
                                                                   CAnimatedMeshSceneNode* node)
{
    // The frame mesh is picked by the truncated current frame, so only buffers of that frame
    // match; a draw of any other buffer is skipped.
    IMesh* frame = node->getMesh()->getMesh(static_cast<s32>(node->getFrameNr()));
    std::vector<std::pair<u32, E_SCENE_NODE_RENDER_PASS>> out;
    // Pairs follow the order of the recorded draws, not buffer order, so the expected lists also
    // state which pass ran first.
    for (const DrawRecorder::Draw& d : driver->draws)
        for (u32 i = 0; i < frame->getMeshBufferCount(); ++i)
            if (frame->getMeshBuffer(i) == d.buffer)
                out.push_back({i, d.pass});
    return out;
}
} // namespace

class AnimatedMeshNode : public SceneFixture
{
};

TEST_F(AnimatedMeshNode, NewNodePlaysTheWholeMeshLoopedAt25FramesPerSecond)
{
    CAnimatedMeshSceneNode* node = nodeOver(12);
    EXPECT_EQ(node->getStartFrame(), 0);
    EXPECT_EQ(node->getEndFrame(), 11);
    EXPECT_EQ(node->getFrameNr(), 0.f);
    EXPECT_EQ(node->getMaterialCount(), 1u);
    EXPECT_EQ(node->getType(), ESNT_ANIMATED_MESH);
    // At 25 frames per second one frame lasts 40 ms. After 440 ms more, 480 ms in all, 12 frames
    // have passed. The loop 0..11 spans 11 frames, because its end meets its start, so 12 wraps to
    // frame 1.
    node->OnAnimate(clock.advance(40));
    EXPECT_FLOAT_EQ(node->getFrameNr(), 1.f);
    node->OnAnimate(clock.advance(440));
    EXPECT_FLOAT_EQ(node->getFrameNr(), 1.f);
    node->drop();
}

TEST_F(AnimatedMeshNode, FramesFollowTheClock)
{
    // Looping, 360 ms is 9 frames, exactly the span of 0..9, so the frame is back at 0; 1000 ms is
    // 25 frames, and 25 mod 9 = 7. Run once, the frame holds at the end and the callback fires on
    // each animate after it, hence 1 at 361 ms and 2 at 500 ms. Backwards, 200 ms counts 5 frames
    // down from 9 to 4.
    const struct
    {
        const char* name;
        bool looping;
        f32 fps;
        std::vector<std::tuple<u32, f32, u32>> steps; // ms since start, frame, end callbacks so far
    } cases[] = {
        {"looping", true, 25.f, {{200, 5.f, 0}, {360, 0.f, 0}, {1000, 7.f, 0}}},
        {"forwards once", false, 25.f, {{200, 5.f, 0}, {360, 9.f, 0}, {361, 9.f, 1}, {500, 9.f, 2}}},
        {"backwards once", false, -25.f, {{200, 4.f, 0}, {360, 0.f, 0}, {361, 0.f, 1}, {400, 0.f, 2}}},
        {"backwards looping", true, -25.f, {{40, 8.f, 0}, {400, 8.f, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAnimatedMeshSceneNode* node = nodeOver(10);
        EndCounter* counter = new (MemHint(0)) EndCounter();
        node->setAnimationEndCallback(counter);
        node->setLoopMode(c.looping);
        node->setAnimationSpeed(c.fps);
        const u32 start = clock.now();
        ASSERT_TRUE(node->setFrameLoop(0, 9));
        for (const auto& step : c.steps)
        {
            SCOPED_TRACE(std::get<0>(step));
            // The advance is worked out from the case's start, so each step's time is absolute
            // since start rather than a delta from the previous step.
            node->OnAnimate(clock.advance(start + std::get<0>(step) - clock.now()));
            EXPECT_FLOAT_EQ(node->getFrameNr(), std::get<1>(step));
            EXPECT_EQ(counter->count, std::get<2>(step));
        }
        // last is only set when the callback fired, so it is only checked then.
        EXPECT_TRUE(counter->count == 0 || counter->last == node);
        node->drop();
        // The node held its own reference to the callback and gave it back.
        EXPECT_EQ(counter->getReferenceCount(), 1);
        counter->drop();
    }
}

TEST_F(AnimatedMeshNode, TheBoxShownIsTheCurrentFramesBox)
{
    // 280 ms at 25 frames per second is 7 frames; framesMesh gives frame f a triangle reaching x =
    // f + 1, so the drawn box of frame 7 ends at 8.
    CAnimatedMeshSceneNode* node = attach(nodeOver(10));
    node->OnAnimate(clock.advance(280));
    ASSERT_FLOAT_EQ(node->getFrameNr(), 7.f);
    node->setDebugDataVisible(EDS_BBOX);
    smgr->drawAll();
    ASSERT_EQ(driver->boxes.size(), 1u);
    EXPECT_EQ(driver->boxes[0].MaxEdge.X, 8.f);
    // The node itself answers with the mesh's box.
    EXPECT_EQ(node->getBoundingBox(), node->getMesh()->getBoundingBox());
}

// Each case must show its start frame at every sampled time: a 9-frame loop at 20000 frames per
// second passes in 0.45 ms, speed zero never moves, and a loop from 4 to 4 has no span.
TEST_F(AnimatedMeshNode, DegenerateLoopsShowTheirStartFrame)
{
    const struct
    {
        const char* name;
        f32 fps;
        s32 begin, end;
    } cases[] = {
        {"a loop passing in under a millisecond", 20000.f, 0, 9},
        {"speed zero", 0.f, 2, 5},
        {"a single frame", 25.f, 4, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAnimatedMeshSceneNode* node = nodeOver(10);
        node->setAnimationSpeed(c.fps);
        node->setFrameLoop(c.begin, c.end);
        for (u32 ms : {0u, 1u, 17u, 1000u})
        {
            node->OnAnimate(clock.advance(ms));
            EXPECT_FLOAT_EQ(node->getFrameNr(), static_cast<f32>(c.begin));
        }
        node->setCurrentFrame(3.f);
        node->drop();
    }
}

TEST_F(AnimatedMeshNode, FrameLoopsAreClampedToTheMesh)
{
    // Ends given in either order are swapped, then clamped to 0..11: {20, 5} becomes 5..20 and
    // then 5..11, {-4, 2} becomes 0..2, and {30, 40} clamps both ends to 11. The current frame
    // moves to the new start.
    const struct
    {
        s32 begin, end;
        s32 start, finish;
    } cases[] = {{20, 5, 5, 11}, {3, 7, 3, 7}, {-4, 2, 0, 2}, {7, 3, 3, 7}, {30, 40, 11, 11}};
    for (const auto& c : cases)
    {
        CAnimatedMeshSceneNode* node = nodeOver(12);
        EXPECT_TRUE(node->setFrameLoop(c.begin, c.end));
        EXPECT_EQ(node->getStartFrame(), c.start);
        EXPECT_EQ(node->getEndFrame(), c.finish);
        EXPECT_EQ(node->getFrameNr(), static_cast<f32>(c.start));
        node->drop();
    }

    // Without a mesh there is nothing to clamp to: refused, range unchanged.
    CAnimatedMeshSceneNode* empty = new (MemHint(0)) CAnimatedMeshSceneNode(nullptr, -1);
    EXPECT_FALSE(empty->setFrameLoop(2, 6));
    EXPECT_EQ(empty->getStartFrame(), 0);
    EXPECT_EQ(empty->getEndFrame(), 0);
    // With no mesh, animating must leave the frame at 0.
    empty->OnAnimate(clock.advance(100));
    EXPECT_EQ(empty->getFrameNr(), 0.f);
    empty->drop();
}

TEST_F(AnimatedMeshNode, CurrentFrameIsClampedAndRestartsTheClock)
{
    CAnimatedMeshSceneNode* node = nodeOver(10);
    // The 100 ms before setCurrentFrame do not count afterwards: 40 ms later the frame is 4 + 1 =
    // 5, not a frame worked out from the whole 140 ms.
    node->OnAnimate(clock.advance(100));
    node->setCurrentFrame(4.f);
    EXPECT_EQ(node->getFrameNr(), 4.f);
    node->OnAnimate(clock.advance(40));
    EXPECT_FLOAT_EQ(node->getFrameNr(), 5.f);
    // Frames past the end are clamped to the last frame, 9 of 0..9.
    node->setCurrentFrame(20.f);
    EXPECT_EQ(node->getFrameNr(), 9.f);
    node->drop();
}

TEST_F(AnimatedMeshNode, MeshChangesKeepOrReplaceTheMaterials)
{
    CAnimatedMeshSceneNode* node = nodeOver(3, {video::EMT_SOLID, video::EMT_LIGHTMAP});
    ASSERT_EQ(node->getMaterialCount(), 2u);
    EXPECT_EQ(node->getMaterial(1).MaterialType, video::EMT_LIGHTMAP);
    node->getMaterial(0).setFlag(video::EMF_WIREFRAME, true);

    // A null mesh is ignored: the old mesh and the edited material copy both stay.
    node->setMesh(nullptr);
    EXPECT_NE(node->getMesh(), nullptr);
    EXPECT_TRUE(node->getMaterial(0).getFlag(video::EMF_WIREFRAME));

    // Setting the mesh held already keeps it alive and renews the copies.
    IAnimatedMesh* mesh = node->getMesh();
    const s32 references = mesh->getReferenceCount();
    node->setMesh(mesh);
    // Equal counts show the node neither took a second reference nor gave up its own.
    EXPECT_EQ(mesh->getReferenceCount(), references);
    EXPECT_FALSE(node->getMaterial(0).getFlag(video::EMF_WIREFRAME));

    SAnimatedMesh* other = framesMesh(2, {video::EMT_TRANSPARENT_ADD_COLOR});
    // A new mesh replaces the frame range too: two frames give the loop 0..1.
    node->setMesh(other);
    other->drop();
    EXPECT_EQ(node->getMaterialCount(), 1u);
    EXPECT_EQ(node->getEndFrame(), 1);
    EXPECT_EQ(node->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    node->drop();
}

TEST_F(AnimatedMeshNode, BuffersAreDrawnInThePassOfTheirMaterial)
{
    typedef std::vector<std::pair<u32, E_SCENE_NODE_RENDER_PASS>> Drawn;
    // In the mixed case the solid buffer 1 comes first, in the solid pass, and the transparent
    // buffer 0 follows in the transparent pass; draw order, not buffer index, sets the expected
    // order.
    const struct
    {
        const char* name;
        std::vector<video::E_MATERIAL_TYPE> types;
        Drawn drawn;
    } cases[] = {
        {"solid", {video::EMT_SOLID}, {{0, ESNRP_SOLID}}},
        {"transparent",
         {video::EMT_TRANSPARENT_ADD_COLOR, video::EMT_TRANSPARENT_ALPHA_CHANNEL},
         {{0, ESNRP_TRANSPARENT}, {1, ESNRP_TRANSPARENT}}},
        {"mixed", {video::EMT_TRANSPARENT_ADD_COLOR, video::EMT_SOLID}, {{1, ESNRP_SOLID}, {0, ESNRP_TRANSPARENT}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAnimatedMeshSceneNode* node = attach(nodeOver(4, c.types));
        node->setPosition(core::vector3df(0, 0, 5));
        // The absolute transform is updated by hand so the world matrix given to the driver
        // already carries the offset checked below.
        node->updateAbsolutePosition();
        // The recorder's list only grows, so it is cleared before each drawAll whose draws are
        // checked.
        driver->draws.clear();
        smgr->drawAll();
        EXPECT_EQ(drawnBuffers(driver, node), c.drawn);
        for (const DrawRecorder::Draw& d : driver->draws)
            EXPECT_EQ(d.world.getTranslation(), core::vector3df(0, 0, 5));

        // A hidden node must be drawn in no pass at all.
        node->setVisible(false);
        driver->draws.clear();
        smgr->drawAll();
        EXPECT_TRUE(driver->draws.empty());
        // The node is detached so the next case's drawing holds only its own node.
        node->remove();
    }
}

TEST_F(AnimatedMeshNode, DebugDataReplacesOrAddsToTheDrawing)
{
    // One solid and one add-color buffer, so the two debug modes can be told apart by pass.
    CAnimatedMeshSceneNode* node = attach(nodeOver(2, {video::EMT_SOLID, video::EMT_TRANSPARENT_ADD_COLOR}));

    node->setDebugDataVisible(EDS_HALF_TRANSPARENCY);
    smgr->drawAll();
    // Every buffer additively in the first pass; the transparent pass draws as usual.
    ASSERT_EQ(driver->draws.size(), 3u);
    for (const DrawRecorder::Draw& d : driver->draws)
        EXPECT_EQ(d.type, video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(driver->draws[0].pass, ESNRP_SOLID);
    EXPECT_EQ(driver->draws[1].pass, ESNRP_SOLID);
    EXPECT_EQ(driver->draws[2].pass, ESNRP_TRANSPARENT);

    driver->draws.clear();
    node->setDebugDataVisible(EDS_MESH_WIRE_OVERLAY);
    smgr->drawAll();
    // The two buffers in their passes, and both again as a wire overlay after the first.
    ASSERT_EQ(driver->draws.size(), 4u);
    EXPECT_FALSE(driver->draws[0].wireframe);
    EXPECT_TRUE(driver->draws[1].wireframe);
    EXPECT_TRUE(driver->draws[2].wireframe);
    EXPECT_FALSE(driver->draws[3].wireframe);
}

TEST_F(AnimatedMeshNode, OneShadowChildRefreshedOncePerFrame)
{
    test_support::LogCapture log;
    CAnimatedMeshSceneNode* node = attach(nodeOver(2, {video::EMT_SOLID, video::EMT_TRANSPARENT_ADD_COLOR}));
    // The single light is what the volumes are built for; the counts below expect one volume for
    // it.
    smgr->addLightSceneNode(nullptr, core::vector3df(0.f, 5.f, 0.f), video::SColorf(1.f, 1.f, 1.f), 100.f);

    // The recorder answers the stencil query from this flag, so turning it off makes the node
    // refuse a shadow; it is turned back on for the rest.
    driver->stencil = false;
    EXPECT_EQ(node->addShadowVolumeSceneNode(), nullptr);
    driver->stencil = true;

    ISceneNode* shadow = node->addShadowVolumeSceneNode(nullptr, 12);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getParent(), node);
    EXPECT_EQ(shadow->getID(), 12);
    EXPECT_EQ(shadow->getType(), ESNT_SHADOW_VOLUME);
    // A second shadow is refused with one logged line, so a node keeps at most one shadow child.
    EXPECT_EQ(node->addShadowVolumeSceneNode(), nullptr);
    EXPECT_EQ(countLines(log, "This node already has a shadow."), 1u);

    // The node's own mesh casts; drawn in two passes, the volumes are rebuilt once for the one light.
    const CShadowVolumeSceneNode* volumes = static_cast<const CShadowVolumeSceneNode*>(shadow);
    EXPECT_EQ(volumes->getVolumeCount(), 0u);
    smgr->drawAll();
    EXPECT_EQ(volumes->getVolumeCount(), 1u);
    smgr->drawAll();
    EXPECT_EQ(volumes->getVolumeCount(), 1u);

    // The grab keeps the shadow alive after removeChild gives up the node's reference; a count of
    // 1 shows only the test holds it, and once it is gone a new shadow may be added.
    shadow->grab();
    EXPECT_TRUE(node->removeChild(shadow));
    EXPECT_EQ(shadow->getParent(), nullptr);
    EXPECT_EQ(shadow->getReferenceCount(), 1);
    shadow->drop();
    EXPECT_NE(node->addShadowVolumeSceneNode(), nullptr);
}

TEST_F(AnimatedMeshNode, WithoutAStencilBufferNoShadowIsMade)
{
    CAnimatedMeshSceneNode* node = attach(nodeOver(2));
    driver->stencil = false;
    // No shadow child is attached either when the stencil buffer is missing.
    EXPECT_EQ(node->addShadowVolumeSceneNode(), nullptr);
    EXPECT_TRUE(node->getChildren().empty());
}

TEST_F(AnimatedMeshNode, AttributesKeepTheSpeedAsStored)
{
    SAnimatedMesh* mesh = framesMesh(6);
    // The mesh is named in the cache so serialization can write it by name and deserialization
    // find it again.
    smgr->getMeshCache()->addMesh("walk.x", mesh);
    CAnimatedMeshSceneNode* node = attach(new (MemHint(0)) CAnimatedMeshSceneNode(mesh, 3));
    mesh->drop();
    node->setAnimationSpeed(30.f);
    node->setLoopMode(false);
    node->setReadOnlyMaterials(true);

    io::CAttributes* attributes = new (MemHint(0)) io::CAttributes();
    node->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsString("Mesh"), core::stringc("walk.x"));
    // The speed is stored in frames per millisecond: 30 / 1000 = 0.03.
    EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("FramesPerSecond"), 0.03f);
    EXPECT_FALSE(attributes->getAttributeAsBool("Looping"));
    EXPECT_TRUE(attributes->getAttributeAsBool("ReadOnlyMaterials"));

    // The reading node starts empty, so mesh, ID and flags can only come from the attributes.
    CAnimatedMeshSceneNode* read = attach(new (MemHint(0)) CAnimatedMeshSceneNode(nullptr, -1));
    read->deserializeAttributes(attributes);
    EXPECT_EQ(read->getMesh(), mesh);
    EXPECT_EQ(read->getID(), 3);
    EXPECT_TRUE(read->isReadOnlyMaterials());
    // 0.03 frames per millisecond, read back unchanged: frame 3 after 100 ms, then held at the end.
    read->setFrameLoop(0, 5);
    read->OnAnimate(clock.advance(100));
    EXPECT_FLOAT_EQ(read->getFrameNr(), 3.f);
    // 300 ms in all would be 9 frames, past 5, and without looping the frame holds at 5.
    read->OnAnimate(clock.advance(200));
    EXPECT_FLOAT_EQ(read->getFrameNr(), 5.f);
    attributes->drop();
}
} // namespace skin_test
