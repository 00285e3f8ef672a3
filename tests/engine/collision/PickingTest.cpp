// Screen rays, screen positions and picking nodes by their boxes.
#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "support/NullDriverScene.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

namespace collision_test
{
namespace
{
using namespace irr;
using core::line3df;
using core::position2di;
using core::vector3df;

// Each test gets a fresh null-driver scene. The tests treat its screen as 480 × 320 with centre
// (240, 160).
class PickingTest : public ::testing::Test
{
protected:
    //! A new active camera with its view and frustum computed.
    scene::ICameraSceneNode* addCamera(const vector3df& position, const vector3df& target)
    {
        scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, position, target);
        // The absolute position is updated before registering. RaysMatchGlmUnProject re-registers
        // after changing the far value, so registration is where the camera's matrices are
        // rebuilt.
        camera->updateAbsolutePosition();
        camera->OnRegisterSceneNode();
        return camera;
    }

    test_support::NullDriverScene scene;
    scene::ISceneManager* smgr = scene.smgr;
    scene::ISceneCollisionManager* collision = smgr->getSceneCollisionManager();
};

TEST_F(PickingTest, ScreenPositionsOfTheTargetBehindTheCameraAndWithoutOne)
{
    // With no active camera, a screen position comes back as (-1000, -1000) and the ray as a
    // zero-length segment at the origin.
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(0, 0, 0)), position2di(-1000, -1000));
    const line3df none = collision->getRayFromScreenCoordinates(position2di(10, 10));
    EXPECT_EQ(none.start, vector3df(0, 0, 0));
    EXPECT_EQ(none.end, vector3df(0, 0, 0));

    scene::ICameraSceneNode* camera = addCamera(vector3df(3, 4, -50), vector3df(1, 2, 0));
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(camera->getTarget()), position2di(240, 160));
    // This point is 10 units behind a camera looking toward +z. It yields (-10000, -10000), a
    // different value from the no-camera case.
    EXPECT_EQ(collision->getScreenCoordinatesFrom3DPosition(vector3df(3, 4, -60)), position2di(-10000, -10000));
}

TEST_F(PickingTest, WorldPlusXShowsLeftOfCentreLookingDownPlusZ)
{
    // The camera's view is built with x = z × up, which puts world +x on the left of the screen.
    addCamera(vector3df(0, 0, 0), vector3df(0, 0, 10));
    const position2di right = collision->getScreenCoordinatesFrom3DPosition(vector3df(5, 0, 10));
    EXPECT_LT(right.X, 240);
    EXPECT_EQ(right.Y, 160);
    const position2di up = collision->getScreenCoordinatesFrom3DPosition(vector3df(0, 5, 10));
    EXPECT_EQ(up.X, 240);
    EXPECT_LT(up.Y, 160);
}

TEST_F(PickingTest, ScreenToRayToScreenInEveryOrientation)
{
    // A new camera is added for each orientation and removed at the end of the loop, so only one
    // camera exists per pass.
    const video::E_ORTHO_ORIENTATION orientations[] = {video::EOO_0, video::EOO_90, video::EOO_180, video::EOO_270};
    for (video::E_ORTHO_ORIENTATION orientation : orientations)
    {
        SCOPED_TRACE(orientation);
        scene.driver->setOrientation3D(orientation);
        scene::ICameraSceneNode* camera = addCamera(vector3df(2, 3, -40), vector3df(-1, 0, 10));
        // The rotated screen is 320 wide in the quarter turns.
        const bool quarter = orientation == video::EOO_90 || orientation == video::EOO_270;
        const s32 w = quarter ? 320 : 480, h = quarter ? 480 : 320;
        // Samples near the top-left corner, at the centre and near the bottom-right corner of the
        // rotated screen.
        for (const position2di& p : {position2di(10, 20), position2di(w / 2, h / 2), position2di(w - 15, h - 7)})
        {
            const line3df ray = collision->getRayFromScreenCoordinates(p, camera);
            // Any point along the ray should project back to the pixel it came from; 0.3 of the
            // way is one such point. A 1-pixel tolerance absorbs rounding to integers.
            const position2di back = collision->getScreenCoordinatesFrom3DPosition(ray.start + ray.getVector() * 0.3f);
            EXPECT_NEAR(back.X, p.X, 1) << p.X << "," << p.Y;
            EXPECT_NEAR(back.Y, p.Y, 1) << p.X << "," << p.Y;
        }
        camera->remove();
    }
}

TEST_F(PickingTest, RaysMatchGlmUnProject)
{
    scene::ICameraSceneNode* camera = addCamera(vector3df(1, 2, -3), vector3df(4, 0, 5));
    // A short far distance keeps the far-plane coordinates small, so the absolute 1e-4 tolerance
    // stays meaningful.
    camera->setFarValue(10.0f);
    // Registering again rebuilds the projection with the new far value before it is read below.
    camera->OnRegisterSceneNode();
    const glm::dmat4 view(glm::make_mat4(camera->getViewMatrix().pointer()));
    const glm::dmat4 projection(glm::make_mat4(camera->getProjectionMatrix().pointer()));
    const glm::dvec4 viewport(0, 0, 480, 320);
    for (const position2di& p : {position2di(0, 0), position2di(240, 160), position2di(479, 319), position2di(37, 250)})
    {
        SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);
        const line3df ray = collision->getRayFromScreenCoordinates(p, camera);
        // The engine's depth runs 0 to 1 and its y down from the top.
        const glm::dvec3 far = glm::unProjectZO(glm::dvec3(p.X, 320 - p.Y, 1.0), view, projection, viewport);
        // The ray starts at the camera itself, not on the near plane.
        EXPECT_EQ(ray.start, camera->getAbsolutePosition());
        EXPECT_NEAR(ray.end.X, far.x, 1e-4);
        EXPECT_NEAR(ray.end.Y, far.y, 1e-4);
        EXPECT_NEAR(ray.end.Z, far.z, 1e-4);
    }
}

class PickingTreeTest : public PickingTest
{
protected:
    // front is a 2-unit cube at the origin with id 1. behind is its child with id 4, offset 20
    // along z, so both sit on the z axis.
    PickingTreeTest()
    {
        front = smgr->addCubeSceneNode(2.0f, nullptr, 1);
        behind = smgr->addCubeSceneNode(2.0f, front, 4, vector3df(0, 0, 20));
    }

    scene::ISceneNode* pick(s32 mask)
    {
        // Animating the tree first updates absolute transforms, so position, scale and visibility
        // changes made in a test take effect before the ray is cast.
        smgr->getRootSceneNode()->OnAnimate(0);
        // The ray runs along the z axis through both cubes. The tests expect mask 0 to accept any
        // node and mask 4 or 2 to accept only nodes whose id shares a bit with it.
        return collision->getSceneNodeFromRayBB(line3df(0, 0, -100, 0, 0, 100), mask);
    }

    scene::ISceneNode* front;
    scene::ISceneNode* behind;
};

TEST_F(PickingTreeTest, MaskSkipsANodeButSearchesItsChildren)
{
    // front is skipped under mask 4, but its child behind is still found; mask 2 matches neither
    // id.
    EXPECT_EQ(pick(0), front);
    EXPECT_EQ(pick(4), behind);
    EXPECT_EQ(pick(2), nullptr);
    behind->setPosition(vector3df(0, 5, 20));
    // Raised 5 units, behind's 2-unit box no longer crosses the z axis.
    EXPECT_EQ(pick(4), nullptr);
}

TEST_F(PickingTreeTest, CollapsedOrHiddenNodesHideTheirSubtree)
{
    // A zero scale collapses front and, through inheritance, its child, so neither can be picked.
    front->setScale(vector3df(0, 0, 0));
    EXPECT_EQ(pick(0), nullptr);
    EXPECT_EQ(pick(4), nullptr);
    front->setScale(vector3df(1, 1, 1));
    front->setVisible(false);
    // An invisible parent hides its child from picking too.
    EXPECT_EQ(pick(4), nullptr);
}

TEST_F(PickingTreeTest, PicksThroughTheScreenAndTheCamerasLineOfSight)
{
    // No camera exists yet, so no ray can be built and nothing is picked.
    EXPECT_EQ(collision->getSceneNodeFromScreenCoordinatesBB(position2di(240, 160)), nullptr);
    scene::ICameraSceneNode* camera = addCamera(vector3df(0, 0, -50), vector3df(0, 0, 0));
    // A visible camera is a candidate too: its box is its whole view volume.
    camera->setVisible(false);
    smgr->getRootSceneNode()->OnAnimate(0);
    EXPECT_EQ(collision->getSceneNodeFromScreenCoordinatesBB(position2di(240, 160)), front);
    EXPECT_EQ(collision->getSceneNodeFromScreenCoordinatesBB(position2di(240, 160), 4), behind);
    // The ray through pixel (10, 10) misses both cubes.
    EXPECT_EQ(collision->getSceneNodeFromScreenCoordinatesBB(position2di(10, 10)), nullptr);
    EXPECT_EQ(collision->getSceneNodeFromCameraBB(camera), front);
    // A null camera gives no pick rather than failing.
    EXPECT_EQ(collision->getSceneNodeFromCameraBB(nullptr), nullptr);
}
} // namespace
} // namespace collision_test
