// The fly circle, fly straight, follow spline, rotation, texture and deletion animators, driven by
// scene times the test chooses.
#include "AnimatorTestSupport.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IMeshSceneNode.h"
#include "MemHint.h"
#include "support/StubTexture.h"

#include <cmath>

namespace animator_test
{
namespace
{
class PathAnimatorTest : public AnimatorTest
{
protected:
    // A fresh empty node for each test.
    ISceneNode* node = smgr->addEmptySceneNode();

    //! Where the animator puts the node at the time.
    vector3df at(ISceneNodeAnimator* animator, u32 timeMs)
    {
        animator->animateNode(node, timeMs);
        return node->getPosition();
    }

    // These attribute sets are made with the scene's driver, unlike the ones in the other tests.
    io::IAttributes* attributes() { return scene.fileSystem->createEmptyAttributes(scene.driver); }
};

TEST_F(PathAnimatorTest, FlyCircleStartsOnTheNegativeXSideAndTurnsTowardNegativeZ)
{
    const vector3df centre(1, 2, 3);
    ISceneNodeAnimator* circle = smgr->createFlyCircleAnimator(centre, 5.0f, 0.001f, vector3df(0, 1, 0));
    // The fixture clock reads 1000 at creation, so elapsed 0 puts the node one radius, 5, toward
    // -x from the centre.
    EXPECT_TRUE(near(at(circle, 1000), centre + vector3df(-5, 0, 0)));
    // A quarter turn later (pi / 2 radians at 0.001 per millisecond).
    EXPECT_TRUE(near(at(circle, 1000 + 1571), centre + vector3df(0, 0, -5), 1e-2f));
    circle->drop();
}

TEST_F(PathAnimatorTest, FlyCircleWithAZeroDirectionStaysAtTheCentreUntilReadFromAFile)
{
    const vector3df centre(1, 2, 3);
    ISceneNodeAnimator* circle = smgr->createFlyCircleAnimator(centre, 5.0f, 0.001f, vector3df(0, 0, 0));
    // A zero direction keeps the node at the centre at any time.
    EXPECT_TRUE(near(at(circle, 1000), centre));
    EXPECT_TRUE(near(at(circle, 2234), centre));

    // Read back, the zero direction means the vertical axis and the angle counts from time 0.
    io::IAttributes* in = attributes();
    circle->serializeAttributes(in);
    circle->deserializeAttributes(in);
    // After the round trip the start time is 0, so time 0 is where the first test's creation time
    // was.
    EXPECT_TRUE(near(at(circle, 0), centre + vector3df(-5, 0, 0)));
    EXPECT_TRUE(near(at(circle, 1571), centre + vector3df(0, 0, -5), 1e-2f));
    in->drop();
    circle->drop();
}

TEST_F(PathAnimatorTest, FlyStraightPositions)
{
    const vector3df start(0, 0, 0);
    const vector3df end(10, 20, 30);
    struct Case
    {
        bool loop;
        u32 elapsed;
        vector3df expected;
    } cases[] = {
        {false, 0, start},   {false, 250, vector3df(2.5f, 5, 7.5f)}, {false, 1000, end}, {false, 5000, end},
        {true, 1000, start}, {true, 1250, vector3df(2.5f, 5, 7.5f)},
    };
    for (const Case& c : cases)
    {
        ISceneNodeAnimator* straight = smgr->createFlyStraightAnimator(start, end, 1000, c.loop);
        EXPECT_TRUE(near(at(straight, 1000 + c.elapsed), c.expected)) << c.loop << " at " << c.elapsed;
        straight->drop();
    }
}

TEST_F(PathAnimatorTest, AWayTimeOfZeroFromAFilePutsTheNodeOnTheEndPoint)
{
    for (bool loop : {false, true})
    {
        ISceneNodeAnimator* straight =
            smgr->createFlyStraightAnimator(vector3df(0, 0, 0), vector3df(1, 2, 3), 10, loop);
        io::IAttributes* in = attributes();
        straight->serializeAttributes(in);
        // The constructor was given 10. Only the attribute sets the way time to zero, and then
        // every time shows the end point in both modes.
        in->setAttribute("TimeForWay", 0);
        straight->deserializeAttributes(in);
        for (u32 t : {1000u, 1003u, 99999u})
            EXPECT_TRUE(near(at(straight, t), vector3df(1, 2, 3))) << loop << " at " << t;
        in->drop();
        straight->drop();
    }
}

TEST_F(PathAnimatorTest, ATwoPointSplineRestsAtEachPointAndOnePointHoldsTheNode)
{
    const vector3df a(0, 0, 0);
    const vector3df b(10, 0, 0);
    core::array<vector3df> points;
    points.push_back(a);
    points.push_back(b);
    // One segment per second, from time 0.
    ISceneNodeAnimator* spline = smgr->createFollowSplineAnimator(0, points, 1.0f, 0.5f);
    EXPECT_TRUE(near(at(spline, 0), a));
    EXPECT_TRUE(near(at(spline, 1000), b));
    EXPECT_TRUE(near(at(spline, 2000), a));
    EXPECT_TRUE(near(at(spline, 500), vector3df(5, 0, 0)));
    // Both tangents vanish, so the node barely moves near a point.
    EXPECT_LT(at(spline, 10).X, 0.01f);
    EXPECT_GT(at(spline, 990).X, 9.99f);
    spline->drop();

    core::array<vector3df> one;
    one.push_back(vector3df(4, 5, 6));
    ISceneNodeAnimator* still = smgr->createFollowSplineAnimator(0, one, 1.0f, 0.5f);
    // With a single point the node stays on it at any time.
    EXPECT_TRUE(near(at(still, 1234), vector3df(4, 5, 6)));
    still->drop();
}

TEST_F(PathAnimatorTest, RotationAppliesOncePerTime)
{
    // The added amount per 10 ms is set through the attributes to see the arithmetic.
    io::IAttributes* in = attributes();
    in->addQuaternion("Rotation", core::quaternion(0.1f, 0.0f, 0.0f, 0.0f));
    ISceneNodeAnimator* rotation = smgr->createRotationAnimator(vector3df(0, 0, 0));
    rotation->deserializeAttributes(in);
    node->setRotation(core::quaternion(0.0f, 0.0f, 0.0f, 1.0f));

    // The animator was created at 1000, so 20 ms is two steps of 0.1 on X.
    rotation->animateNode(node, 1020);
    EXPECT_FLOAT_EQ(node->getRotation().X, 0.2f);
    // Nothing has elapsed since the last call, so nothing is added.
    rotation->animateNode(node, 1020);
    EXPECT_FLOAT_EQ(node->getRotation().X, 0.2f) << "a second call at the same time changes nothing";
    rotation->animateNode(node, 1030);
    // A further 10 ms adds one step, and W stays 1.
    EXPECT_FLOAT_EQ(node->getRotation().X, 0.3f);
    EXPECT_FLOAT_EQ(node->getRotation().W, 1.0f);
    in->drop();
    rotation->drop();
}

class TextureAnimatorTest : public PathAnimatorTest
{
protected:
    TextureAnimatorTest()
    {
        // The test holds one reference to each stub and drops them in the destructor.
        for (auto*& t : textures)
            t = new (MemHint(0)) test_support::StubTexture();
        for (auto* t : textures)
            list.push_back(t);
    }
    ~TextureAnimatorTest() override
    {
        // The cube is removed first, so the textures it still shows are released before the test
        // drops its own references.
        cube->remove();
        for (auto* t : textures)
            t->drop();
    }

    video::ITexture* shown(ISceneNodeAnimator* animator, u32 timeMs)
    {
        animator->animateNode(cube, timeMs);
        // The animator sets texture 0 of material 0, which is read back here.
        return cube->getMaterial(0).getTexture(0);
    }

    IMeshSceneNode* cube = smgr->addCubeSceneNode();
    video::ITexture* textures[3];
    core::array<video::ITexture*> list;
};

TEST_F(TextureAnimatorTest, FramesWithAndWithoutLoop)
{
    ISceneNodeAnimator* once = smgr->createTextureAnimator(list, 100, false);
    ISceneNodeAnimator* looping = smgr->createTextureAnimator(list, 100, true);
    struct Case
    {
        u32 elapsed;
        int once;
        int looping;
    } cases[] = {{0, 0, 0}, {99, 0, 0}, {150, 1, 1}, {299, 2, 2}, {300, 2, 0}, {1150, 2, 2}, {1250, 2, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(shown(once, 1000 + c.elapsed), textures[c.once]) << c.elapsed;
        EXPECT_EQ(shown(looping, 1000 + c.elapsed), textures[c.looping]) << c.elapsed;
    }
    // The cube shows textures 2 and 0 now; texture 1 is held by the test and each animator.
    EXPECT_EQ(textures[1]->getReferenceCount(), 3);
    once->drop();
    looping->drop();
    EXPECT_EQ(textures[1]->getReferenceCount(), 1);
}

TEST_F(TextureAnimatorTest, ReadingSkipsEmptyEntriesAndStopsAtAGap)
{
    ISceneNodeAnimator* animator = smgr->createTextureAnimator(list, 100, false);
    struct Case
    {
        const char* names[3];
        bool present[3];
        std::vector<int> expected;
    } cases[] = {
        {{"Texture1", "Texture2", "Texture3"}, {true, false, true}, {0, 2}},
        {{"Texture1", "Texture3", "Texture4"}, {true, true, true}, {0}},
    };
    for (const Case& c : cases)
    {
        io::IAttributes* in = attributes();
        in->addInt("TimePerFrame", 100);
        in->addBool("Loop", false);
        for (int i = 0; i < 3; ++i)
            in->addTexture(c.names[i], c.present[i] ? textures[i] : nullptr);
        animator->deserializeAttributes(in);
        in->drop();
        // The end time follows the new count; the last one stays.
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(shown(animator, 1000 + 100 * static_cast<u32>(i)), textures[c.expected[i]]);
        // Long after the end, without loop, the last frame of the new list is still shown.
        EXPECT_EQ(shown(animator, 5000), textures[c.expected.back()]);
    }
    animator->drop();
}

TEST_F(TextureAnimatorTest, AFrameTimeOfZeroShowsTheFirstTexture)
{
    for (bool loop : {false, true})
    {
        ISceneNodeAnimator* animator = smgr->createTextureAnimator(list, 0, loop);
        // A frame time of zero shows texture 0 at any time, with or without loop.
        EXPECT_EQ(shown(animator, 1000), textures[0]);
        EXPECT_EQ(shown(animator, 1500), textures[0]);
        animator->drop();
    }
}

TEST_F(PathAnimatorTest, DeletionQueuesOnlyAfterItsTimeAndNeverInTheEditor)
{
    // Created at 1000, so the deletion time is 1500.
    ISceneNodeAnimator* deletion = smgr->createDeleteAnimator(500);
    deletion->animateNode(node, 1500);
    EXPECT_EQ(node->getReferenceCount(), 1) << "not at exactly the deletion time";

    // While the scene parameter IRR_Editor is true, a time past the deletion time still queues
    // nothing.
    smgr->getParameters()->setAttribute("IRR_Editor", true);
    deletion->animateNode(node, 1501);
    EXPECT_EQ(node->getReferenceCount(), 1) << "not while the scene is edited";

    smgr->getParameters()->setAttribute("IRR_Editor", false);
    deletion->animateNode(node, 1501);
    // Once IRR_Editor is false again, the same time queues the node, and the manager's extra
    // reference shows it.
    EXPECT_EQ(node->getReferenceCount(), 2) << "queued: the manager holds it";
    deletion->drop();
}
} // namespace
} // namespace animator_test
