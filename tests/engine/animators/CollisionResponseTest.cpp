// The collision response animator: its first call, gravity units, the zero-motion shortcut, walls,
// camera targets and long falls.
#include "AnimatorTestSupport.h"

#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "IFileSystem.h"
#include "ISceneNodeAnimatorCollisionResponse.h"
#include "engine/collision/FixedSelector.h"

namespace animator_test
{
namespace
{
//! Counts how often the collision manager asks for triangles.
class CountingSelector : public collision_test::FixedSelector
{
public:
    using FixedSelector::FixedSelector;
    // Counts each triangle request, then answers it from the fixed triangles.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::aabbox3df& box,
                      const core::matrix4* transform = nullptr) const override
    {
        ++queries;
        FixedSelector::getTriangles(out, arraySize, outCount, box, transform);
    }
    // This is mutable because getTriangles is const.
    mutable int queries = 0;
};

//! A wall in the plane x = 5, facing -x, large enough for every test.
std::vector<core::triangle3df> wall()
{
    // The two triangles cover y and z from -100 to 100 in the plane x = 5.
    const vector3df a(5, -100, -100), b(5, 100, -100), c(5, 100, 100), d(5, -100, 100);
    return {core::triangle3df(a, b, c), core::triangle3df(a, c, d)};
}

class CollisionResponseTest : public AnimatorTest
{
protected:
    // The ellipsoid radius is 1 on every axis, the translation is zero and the sliding value is
    // 0.0005. Gravity is given per second.
    ISceneNodeAnimatorCollisionResponse* make(ISceneNode* node, const vector3df& gravityPerSecond)
    {
        return smgr->createCollisionResponseAnimator(world, node, vector3df(1, 1, 1), gravityPerSecond,
                                                     vector3df(0, 0, 0), 0.0005f);
    }
    ~CollisionResponseTest() override { world->drop(); }

    CountingSelector* world = new CountingSelector(wall());
};

TEST_F(CollisionResponseTest, GravityIsPerMillisecondEverywhereButTheConstructor)
{
    ISceneNodeAnimatorCollisionResponse* response = make(nullptr, vector3df(0, -100, 0));
    // -100 per second reads back as -0.1 per millisecond, and the attribute and the clone hold
    // that same value.
    EXPECT_TRUE(near(response->getGravity(), vector3df(0, -0.1f, 0)));

    io::IAttributes* out = scene.fileSystem->createEmptyAttributes();
    response->serializeAttributes(out);
    EXPECT_TRUE(near(out->getAttributeAsVector3d("Gravity"), vector3df(0, -0.1f, 0)));
    auto* clone = static_cast<ISceneNodeAnimatorCollisionResponse*>(response->createClone());
    EXPECT_TRUE(near(clone->getGravity(), vector3df(0, -0.1f, 0)));

    // The setter and the attribute take the value as it is.
    response->setGravity(vector3df(0, -2, 0));
    EXPECT_TRUE(near(response->getGravity(), vector3df(0, -2, 0)));
    out->setAttribute("Gravity", vector3df(0, -3, 0));
    clone->deserializeAttributes(out);
    EXPECT_TRUE(near(clone->getGravity(), vector3df(0, -3, 0)));
    out->drop();
    clone->drop();
    response->drop();
}

TEST_F(CollisionResponseTest, TheFirstCallForANodeOnlyRecordsIt)
{
    ISceneNode* node = smgr->addEmptySceneNode();
    node->setPosition(vector3df(0, 0, 0));
    ISceneNodeAnimatorCollisionResponse* response = make(nullptr, vector3df(0, -100, 0));
    // The animator was made without a node, so this node's first call only records the moved
    // position (20, 0, 0) and makes no triangle query.
    node->setPosition(vector3df(20, 0, 0));
    response->animateNode(node, 1100);
    EXPECT_TRUE(near(node->getPosition(), vector3df(20, 0, 0)));
    EXPECT_EQ(world->queries, 0);

    // From then on it acts: one millisecond of gravity while not falling.
    response->animateNode(node, 1116);
    // A positive count shows that the collision manager was asked this time.
    EXPECT_GT(world->queries, 0);
    EXPECT_TRUE(near(node->getPosition(), vector3df(20, -0.1f, 0)));
    response->drop();
}

TEST_F(CollisionResponseTest, NoCollisionCallWhenMotionAndGravityCancelWithinTheTolerance)
{
    struct Case
    {
        vector3df gravity;
        vector3df move;
        bool asks;
    } cases[] = {
        {vector3df(0, 0, 0), vector3df(0, 0, 0), false},
        {vector3df(0, -0.0009f, 0), vector3df(0, 0, 0), false}, // 9e-7 per millisecond
        {vector3df(0, -0.1f, 0), vector3df(0, 1e-4f, 0), false},
        {vector3df(0, 0, 0), vector3df(0, 0, 2e-6f), true},
        {vector3df(0, -0.002f, 0), vector3df(0, 0, 0), true},
    };
    for (const Case& c : cases)
    {
        ISceneNode* node = smgr->addEmptySceneNode();
        ISceneNodeAnimatorCollisionResponse* response = make(node, c.gravity);
        world->queries = 0;
        // The animator was made for this node while it sat at the origin, so this call sees c.move
        // as the whole motion.
        node->setPosition(c.move);
        response->animateNode(node, 1016);
        EXPECT_EQ(world->queries > 0, c.asks) << c.gravity.Y << " " << c.move.Y << " " << c.move.Z;
        if (!c.asks)
        {
            // When no query is made, the node is never marked as falling.
            EXPECT_FALSE(response->isFalling());
        }
        response->drop();
    }
}

TEST_F(CollisionResponseTest, ACameraMovedIntoAWallStopsAndItsTargetFollowsTheCorrection)
{
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, 100));
    ISceneNodeAnimatorCollisionResponse* response = make(camera, vector3df(0, 0, 0));
    response->animateNode(camera, 1000);

    // The caller moves the camera and its target by 10 along x, 5 past the wall.
    camera->setPosition(vector3df(10, 0, 0));
    camera->setTarget(vector3df(10, 0, 100));
    response->animateNode(camera, 1016);

    const vector3df pos = camera->getPosition();
    EXPECT_GT(pos.X, 3.9f);
    EXPECT_LE(pos.X, 4.0f) << "the ellipsoid of radius 1 touches the wall";
    // The target is shifted by the same correction, so the camera still looks along (0, 0, 100).
    EXPECT_TRUE(near(camera->getTarget() - pos, vector3df(0, 0, 100))) << "the view direction is kept";
    response->drop();
}

TEST_F(CollisionResponseTest, ALongFallDoesNotWrapItsSpeed)
{
    // With no triangles there is nothing to land on, so the node keeps falling.
    world->triangles.clear();
    ISceneNode* node = smgr->addEmptySceneNode();
    ISceneNodeAnimatorCollisionResponse* response = make(node, vector3df(0, 0, 0));
    // The setter takes this value per millisecond.
    response->setGravity(vector3df(0, -1e-5f, 0));
    response->animateNode(node, 2000);
    ASSERT_TRUE(response->isFalling()) << "nothing below";

    // 70 s into the fall in a single 70 s frame: 70000² = 4.9e9 is past 2^32 (wrapped: 6.05e8).
    const f32 before = node->getPosition().Y;
    response->animateNode(node, 72000);
    // The expected drop is 1e-5 × 70000² = 49000. A wrapped square of 6.05e8 would give only about
    // 6050.
    EXPECT_NEAR(before - node->getPosition().Y, 49000.0f, 5.0f);
    response->drop();
}
} // namespace
} // namespace animator_test
