// Loaded MD2 and MD3 meshes shown by the animated mesh node on the virtual clock.
#include "MorphTestSupport.h"

#include "IAnimatedMeshMD3.h"
#include "IAnimatedMeshSceneNode.h"

namespace morph_test
{
namespace
{
TEST_F(MorphTest, NodePlaysNamedAndStandardMd2Animations)
{
    // The generator writes an MD2 file and its bytes are loaded as the mesh; no summary is asked
    // for here.
    scene::IAnimatedMesh* mesh = loadBytes("node.md2", generate("node.md2", "md2"));
    ASSERT_NE(mesh, nullptr);
    scene::IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(mesh);
    ASSERT_NE(node, nullptr);

    // Each case selects the same run animation one way: byName picks setMD2Animation's string
    // overload, and fps is the rate that selection is expected to play at, 28 by name and 40 by
    // type.
    struct Case
    {
        bool byName;
        f32 fps;
    } cases[] = {{true, 28.f}, {false, 40.f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.byName ? "by name" : "by type");
        ASSERT_TRUE(c.byName ? node->setMD2Animation("run") : node->setMD2Animation(scene::EMD2AT_RUN));
        EXPECT_EQ(node->getStartFrame(), 160);
        EXPECT_EQ(node->getEndFrame(), 183);
        const f32 begin = node->getFrameNr();
        // 250 ms of virtual time moves the frame by fps / 4, which is 7 frames for the named case
        // and 10 for the standard one.
        node->OnAnimate(clock.advance(250));
        EXPECT_FLOAT_EQ(node->getFrameNr(), begin + c.fps / 4);
        // Playing on stays within the loop.
        for (int step = 0; step < 20; ++step)
        {
            // Twenty 90 ms steps are 1.8 s, or 72 frames at 40 fps, far past the 23-frame span
            // from 160 to 183, so the frame must wrap back into the loop.
            node->OnAnimate(clock.advance(90));
            EXPECT_GE(node->getFrameNr(), 160.f);
            EXPECT_LE(node->getFrameNr(), 183.f);
        }
    }
}

TEST_F(MorphTest, NodeTagsFollowTheMd3Pose)
{
    scene::IAnimatedMesh* mesh = loadBytes("node.md3", generate("node.md3", "md3"));
    ASSERT_NE(mesh, nullptr);
    // The cast lets the test read the mesh's own tag list, so the expected tag is computed without
    // going through the node.
    scene::IAnimatedMeshMD3* md3 = static_cast<scene::IAnimatedMeshMD3*>(mesh);
    scene::IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(mesh);
    ASSERT_NE(node, nullptr);
    node->setPosition(core::vector3df(5, 6, 7));
    // At 4 frames per second each 500 ms step advances two frames, so every step should show a new
    // tag pose.
    node->setAnimationSpeed(4.f);
    scene::ISceneNode* hung = smgr->addEmptySceneNode(node);

    // Starts far from any tag, so the first step's differs-from-previous check passes.
    core::vector3df previous(1e9f, 0, 0);
    for (int step = 0; step < 4; ++step)
    {
        node->OnAnimate(clock.advance(500));
        // Refreshes the node's absolute position, which the child's placement below subtracts.
        node->updateAbsolutePosition();
        // The expected tag comes from the mesh at the node's whole frame number, with detail 255
        // and the node's frame range; entry 1 of that list is the one compared with tag_b.
        const s32 frame = static_cast<s32>(node->getFrameNr());
        const scene::SMD3TagTransform expected =
            (*md3->getTagList(frame, 255, node->getStartFrame(), node->getEndFrame()))[1];

        scene::SMD3TagTransform* tag = node->getMD3TagTransformation("tag_b");
        ASSERT_NE(tag, nullptr);
        // The node's tag is the mesh tag moved by the node's position (5, 6, 7); its rotation is
        // unchanged because the node has none of its own.
        EXPECT_TRUE(tag->Position.equals(expected.Position + core::vector3df(5, 6, 7), 1e-5f)) << "frame " << frame;
        EXPECT_TRUE(tag->Rotation.equals(expected.Rotation, 1e-5f)) << "frame " << frame;

        // A child placed at the tag each frame moves with it.
        hung->setPosition(tag->Position - node->getAbsolutePosition());
        // The child gets the tag's offset from the node, so its absolute position lands on the tag
        // and must change from step to step.
        hung->updateAbsolutePosition();
        EXPECT_TRUE(hung->getAbsolutePosition().equals(tag->Position, 1e-5f));
        EXPECT_FALSE(hung->getAbsolutePosition().equals(previous, 1e-5f));
        previous = hung->getAbsolutePosition();
    }
}
} // namespace
} // namespace morph_test
