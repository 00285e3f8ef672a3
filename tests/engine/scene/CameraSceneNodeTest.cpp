// The camera node: projection, view, frustum, registration, drawing, events and attributes.
#include "SceneOracle.h"
#include "SceneTestDoubles.h"

#include "io/CAttributes.h"
#include "scene/nodes/CCameraSceneNode.h"
#include "scene/nodes/CCameraTargetTrackerSceneNode.h"
#include "scene/nodes/CLightSceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace scene_test;

namespace
{
// One camera case: projection kind, placement, up vector and the four projection values;
// cameraCase writes it out for the reference and configure applies it to a camera.
struct CameraSetup
{
    bool ortho;
    core::vector3df position, target, up;
    f32 fov, aspect, zNear, zFar;
};

std::string cameraCase(const CameraSetup& c)
{
    // Nine significant digits let each float read back as exactly the same value in the reference.
    std::ostringstream line;
    line.precision(9);
    // The line reads "camera", the ortho flag as 0 or 1, the position, target and up vector, then
    // fov, aspect, near and far.
    line << "camera " << (c.ortho ? 1 : 0);
    for (const core::vector3df& v : {c.position, c.target, c.up})
        line << ' ' << v.X << ' ' << v.Y << ' ' << v.Z;
    line << ' ' << c.fov << ' ' << c.aspect << ' ' << c.zNear << ' ' << c.zFar;
    return line.str();
}

void configure(CCameraSceneNode& camera, const CameraSetup& c)
{
    // The orthogonal flag goes in first with an identity matrix, so the setters after it rebuild
    // an orthogonal projection from the fov, aspect, near and far.
    if (c.ortho)
        camera.setProjectionMatrix(core::matrix4(), true);
    camera.setUpVector(c.up);
    camera.setFOV(c.fov);
    camera.setAspectRatio(c.aspect);
    camera.setNearValue(c.zNear);
    camera.setFarValue(c.zFar);
}

bool hasNaN(const core::matrix4& m)
{
    for (u32 i = 0; i < 16; ++i)
        if (std::isnan(m[i]))
            return true;
    return false;
}

//! A scene manager with a recording driver and a root node.
struct Scene
{
    // Members are built in declaration order, so the driver exists before the manager takes its
    // address; they are destroyed in reverse, so root and manager go before the driver they use.
    Scene() : manager(&driver) { root.setSceneManager(&manager); }

    template <class T> T* add(T* node)
    {
        // addChild takes a reference and drop gives up the creator's, leaving the root as owner;
        // the returned pointer stays valid while the Scene lives.
        root.addChild(node);
        node->drop();
        return node;
    }

    RecordingDriver driver;
    TestSceneManager manager;
    TestNode root;
};
} // namespace

TEST(CameraSceneNode, ProjectionViewAndFrustumMatchIndependentReference)
{
    // The far plane comes from the difference of two nearly equal matrix elements (their difference is
    // near / (far - near)), so 32-bit floats keep it to five significant digits only while far / near
    // stays small; the cases keep it at 25 or below.
    const std::vector<CameraSetup> setups = {
        {false, {0, 0, 0}, {0, 0, 100}, {0, 1, 0}, 1.2566371f, 4.0f / 3.0f, 5.0f, 100.0f},
        {false, {10, 5, -20}, {3, -2, 40}, {0, 1, 0}, 0.9f, 1.5f, 2.0f, 50.0f},
        {false, {-50, 30, 10}, {0, 0, 0}, {0, 2, 0}, 1.0f, 0.75f, 10.0f, 200.0f},
        {false, {1, 1, 1}, {2, 3, 4}, {0.3f, 0.2f, 1.0f}, 1.4f, 1.0f, 1.0f, 25.0f},
        {true, {0, 10, 0}, {5, 10, 50}, {0, 1, 0}, 5.0f, 2.0f, 1.0f, 100.0f},
    };
    std::vector<std::string> cases;
    for (const CameraSetup& c : setups)
        cases.push_back(cameraCase(c));
    // One vector comes back per case line; fewer vectors than cases means the script produced
    // nothing.
    const auto reference = runOracle(cases);
    ASSERT_EQ(reference.size(), setups.size()) << "the numpy reference script did not run";

    for (size_t i = 0; i < setups.size(); ++i)
    {
        CCameraSceneNode camera(-1, setups[i].position, setups[i].target);
        configure(camera, setups[i]);
        // Registration is what computes the view, projection, frustum and bounding box checked
        // below.
        camera.OnRegisterSceneNode();
        const std::vector<double>& ref = reference[i];
        // Each reference holds 16 view elements, 16 projection elements, 6 planes of 4 values and
        // 6 box corners, 62 in all, at offsets 0, 16, 32 and 56.
        ASSERT_EQ(ref.size(), 16u + 16u + 24u + 6u);
        EXPECT_EQ(compareMatrix(camera.getViewMatrix(), ref, 0), "") << "view, case " << i;
        EXPECT_EQ(compareMatrix(camera.getProjectionMatrix(), ref, 16), "") << "projection, case " << i;

        const SViewFrustum* frustum = camera.getViewFrustum();
        for (u32 p = 0; p < SViewFrustum::VF_PLANE_COUNT; ++p)
        {
            const core::plane3df& plane = frustum->Planes[p];
            const double values[4] = {plane.Normal.X, plane.Normal.Y, plane.Normal.Z, plane.D};
            // Value k of plane p sits at 32 + 4p + k, so the D of plane 2 is at 43.
            for (u32 k = 0; k < 4; ++k)
                EXPECT_TRUE(closeTo(values[k], ref[32 + 4 * p + k]))
                    << "case " << i << " plane " << p << " value " << k << ": " << values[k] << " vs "
                    << ref[32 + 4 * p + k];
        }
        const core::aabbox3df& box = camera.getBoundingBox();
        const double corners[6] = {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z,
                                   box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
        for (u32 k = 0; k < 6; ++k)
            EXPECT_TRUE(closeTo(corners[k], ref[56 + k]))
                << "case " << i << " box " << k << ": " << corners[k] << " vs " << ref[56 + k];
        // The frustum keeps the camera position exactly, without rounding.
        EXPECT_EQ(frustum->CameraPosition, setups[i].position);
    }
}

TEST(CameraSceneNode, DefaultsAndStoredUpVector)
{
    CCameraSceneNode camera(-1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
    EXPECT_EQ(camera.getType(), ESNT_CAMERA);
    EXPECT_FLOAT_EQ(camera.getFOV(), 1.2566371f);
    EXPECT_FLOAT_EQ(camera.getAspectRatio(), 4.0f / 3.0f);
    EXPECT_EQ(camera.getNearValue(), 1.0f);
    EXPECT_EQ(camera.getFarValue(), 3000.0f);
    EXPECT_FALSE(camera.isOrthogonal());
    EXPECT_EQ(camera.getTargetNode(), nullptr);

    camera.setUpVector(core::vector3df(0, 2, 0));
    camera.OnRegisterSceneNode();
    // The up vector is stored as given, unnormalised, even after registration.
    EXPECT_EQ(camera.getUpVector(), core::vector3df(0, 2, 0));
}

TEST(CameraSceneNode, DegenerateLookDirections)
{
    // Target straight above: the up vector used becomes (0.5, 1, 0).
    CCameraSceneNode above(-1, core::vector3df(0, 0, 0), core::vector3df(0, 10, 0));
    above.OnRegisterSceneNode();
    // The second camera is given the fallback up vector outright, so its view matrix is the one
    // the first must match.
    CCameraSceneNode tilted(-1, core::vector3df(0, 0, 0), core::vector3df(0, 10, 0));
    tilted.setUpVector(core::vector3df(0.5f, 1, 0));
    tilted.OnRegisterSceneNode();
    EXPECT_FALSE(hasNaN(above.getViewMatrix()));
    EXPECT_TRUE(above.getViewMatrix().equals(tilted.getViewMatrix(), 1e-6f));

    // Target at the position: a zero look axis, no failure.
    CCameraSceneNode blind(-1, core::vector3df(1, 2, 3), core::vector3df(1, 2, 3));
    blind.OnRegisterSceneNode();
    const core::matrix4& view = blind.getViewMatrix();
    EXPECT_FALSE(hasNaN(view));
    // Elements 2, 6 and 10 all come out zero, as a zero look axis gives, and none is NaN.
    EXPECT_EQ(view[2], 0.0f);
    EXPECT_EQ(view[6], 0.0f);
    EXPECT_EQ(view[10], 0.0f);
}

TEST(CameraSceneNode, OrthogonalMagnificationAndReplacedProjection)
{
    CCameraSceneNode camera(-1);
    core::matrix4 custom;
    custom[0] = 42.0f;
    // While the orthogonal flag is on, the given matrix is kept as is.
    camera.setProjectionMatrix(custom, true);
    EXPECT_TRUE(camera.isOrthogonal());
    EXPECT_EQ(camera.getProjectionMatrix()[0], 42.0f);

    camera.setAspectRatio(1.0f);
    // The magnification is stored where the FOV is, and the orthogonal volume is twice it high: 2
    // x 5 = 10, so element 5 is 2 / 10, and with aspect 1 element 0 matches it.
    camera.setMAG(5.0f);
    EXPECT_EQ(camera.getFOV(), 5.0f);
    EXPECT_FLOAT_EQ(camera.getProjectionMatrix()[5], 2.0f / 10.0f); // a view volume 10 high
    EXPECT_FLOAT_EQ(camera.getProjectionMatrix()[0], 2.0f / 10.0f);
    EXPECT_EQ(camera.getProjectionMatrix()[15], 1.0f);
}

TEST(CameraSceneNode, RegistersInTheCameraPassOnlyWhileActiveAndVisible)
{
    const struct
    {
        const char* what;
        bool active;
        bool visible;
        size_t cameraEntries;
        size_t childEntries;
    } cases[] = {
        {"active", true, true, 1, 1},
        {"inactive", false, true, 0, 1},
        {"invisible", true, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        Scene scene;
        CCameraSceneNode* camera = scene.add(new CCameraSceneNode(-1));
        // The light is a child only so the test can see whether registration reaches children.
        CLightSceneNode* light = new CLightSceneNode(-1, core::vector3df(0, 0, 0), video::SColorf(1, 1, 1), 10);
        camera->addChild(light);
        light->drop();
        if (c.active)
            scene.manager.setActiveCamera(camera);
        camera->setVisible(c.visible);

        camera->OnRegisterSceneNode();
        size_t cameraEntries = 0, childEntries = 0;
        for (const auto& r : scene.manager.registrations)
        {
            // Only entries for the camera pass on the camera's own layer count as its
            // registration.
            if (r.node == camera && r.pass == ESNRP_CAMERA && r.layer == SCENE_NODE_OWN_LAYER)
                ++cameraEntries;
            if (r.node == light)
                ++childEntries;
        }
        EXPECT_EQ(cameraEntries, c.cameraEntries) << c.what;
        EXPECT_EQ(childEntries, c.childEntries) << c.what;
    }
}

TEST(CameraSceneNode, DrawingSendsProjectionThenView)
{
    Scene scene;
    CCameraSceneNode* camera = scene.add(new CCameraSceneNode(-1, core::vector3df(1, 2, 3)));
    camera->OnRegisterSceneNode();
    camera->render(nullptr);
    // The recording driver logs the projection transform before the view transform, and keeps the
    // matrices in the same order.
    ASSERT_EQ(scene.driver.calls, (std::vector<std::string>{"transform 2", "transform 0"}));
    EXPECT_TRUE(scene.driver.transforms[0] == camera->getProjectionMatrix());
    EXPECT_TRUE(scene.driver.transforms[1] == camera->getViewMatrix());

    CCameraSceneNode loose(-1);
    loose.render(nullptr); // no manager: nothing to draw with
}

TEST(CameraSceneNode, AspectFollowsTheRenderTarget)
{
    Scene scene;
    CCameraSceneNode* camera = scene.add(new CCameraSceneNode(-1));
    // Adding the camera to the scene takes the aspect from the driver's target, 480 / 320 = 1.5,
    // and the projection's horizontal scale follows from it.
    EXPECT_FLOAT_EQ(camera->getAspectRatio(), 480.0f / 320.0f);
    EXPECT_FLOAT_EQ(camera->getProjectionMatrix()[0], camera->getProjectionMatrix()[5] / 1.5f);

    // Reading attributes ignores a stored "Aspect".
    io::CAttributes* attributes = new io::CAttributes();
    attributes->addFloat("Aspect", 9.0f);
    attributes->addFloat("ZNear", 1.0f);
    attributes->addFloat("ZFar", 10.0f);
    attributes->addFloat("Fovy", 1.0f);
    camera->deserializeAttributes(attributes);
    EXPECT_FLOAT_EQ(camera->getAspectRatio(), 1.5f);
    CCameraSceneNode loose(-1);
    loose.setAspectRatio(2.0f);
    // A camera without a manager ends up with the 4/3 default after deserializing, neither its own
    // 2.0 nor the stored 9.
    loose.deserializeAttributes(attributes);
    EXPECT_FLOAT_EQ(loose.getAspectRatio(), 4.0f / 3.0f);
    attributes->drop();

    // An empty render target keeps the default rather than dividing by zero.
    RecordingDriver empty(core::dimension2d<s32>(0, 0));
    TestSceneManager manager(&empty);
    TestNode root;
    root.setSceneManager(&manager);
    CCameraSceneNode* camera2 = new CCameraSceneNode(-1);
    root.addChild(camera2);
    camera2->drop();
    EXPECT_FLOAT_EQ(camera2->getAspectRatio(), 4.0f / 3.0f);
}

TEST(CameraSceneNode, AttributesRoundTrip)
{
    CCameraSceneNode source(3, core::vector3df(1, 2, 3), core::vector3df(4, 5, 6));
    source.setUpVector(core::vector3df(0, 0, 1));
    source.setFOV(0.7f);
    source.setNearValue(0.25f);
    source.setFarValue(750.0f);

    io::CAttributes* attributes = new io::CAttributes();
    source.serializeAttributes(attributes);
    // Attributes of the base node come first; the camera's own six must be the last ones, in this
    // order.
    const char* const tail[] = {"Target", "UpVector", "Fovy", "Aspect", "ZNear", "ZFar"};
    const u32 count = attributes->getAttributeCount();
    ASSERT_GE(count, 6u);
    for (u32 i = 0; i < 6; ++i)
        EXPECT_STREQ(attributes->getAttributeName(count - 6 + i), tail[i]);

    CCameraSceneNode copy(-1);
    copy.deserializeAttributes(attributes);
    attributes->drop();
    // The ID and position come back too, from the base node's attributes.
    EXPECT_EQ(copy.getID(), 3);
    EXPECT_EQ(copy.getPosition(), core::vector3df(1, 2, 3));
    EXPECT_EQ(copy.getTarget(), core::vector3df(4, 5, 6));
    EXPECT_EQ(copy.getUpVector(), core::vector3df(0, 0, 1));
    EXPECT_EQ(copy.getFOV(), 0.7f);
    EXPECT_EQ(copy.getNearValue(), 0.25f);
    EXPECT_EQ(copy.getFarValue(), 750.0f);
    // Both cameras have no manager and so the default aspect, which is why their projections can
    // match.
    EXPECT_TRUE(copy.getProjectionMatrix().equals(source.getProjectionMatrix(), 1e-6f));
}

TEST(CameraSceneNode, EventsGoToTheFirstAnimatorThatTakesThem)
{
    CCameraSceneNode camera(-1);
    TestAnimator* deaf = new TestAnimator();
    TestAnimator* listener = new TestAnimator();
    TestAnimator* user = new TestAnimator();
    TestAnimator* last = new TestAnimator();
    // The first animator ignores events, the second takes but does not use them, the third uses
    // them and the last comes after it.
    listener->takesEvents = true;
    user->takesEvents = true;
    user->usesEvents = true;
    last->takesEvents = true;
    for (TestAnimator* a : {deaf, listener, user, last})
        camera.addAnimator(a);

    SEvent event{};
    event.EventType = EET_MOUSE_INPUT_EVENT;
    // The event goes down the list until an animator uses it: the user answers true, so the last
    // one never sees it.
    EXPECT_TRUE(camera.OnEvent(event));
    EXPECT_EQ(deaf->eventsSeen, 0u);
    EXPECT_EQ(listener->eventsSeen, 1u);
    EXPECT_EQ(user->eventsSeen, 1u);
    EXPECT_EQ(last->eventsSeen, 0u);

    camera.setInputReceiverEnabled(false);
    // With input disabled the camera answers false and hands the event to no animator.
    EXPECT_FALSE(camera.OnEvent(event));
    EXPECT_EQ(listener->eventsSeen, 1u);

    for (TestAnimator* a : {deaf, listener, user, last})
        a->drop();
}

TEST(CameraTargetTrackerSceneNode, FollowsItsTargetNodeWhenDrawn)
{
    Scene scene;
    TestNode* target = scene.add(new TestNode(-1, core::vector3df(0, 0, 50)));
    target->updateAbsolutePosition(false);
    CCameraTargetTrackerSceneNode* tracker =
        scene.add(new CCameraTargetTrackerSceneNode(-1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), target));
    EXPECT_EQ(tracker->getType(), ESNT_CAMERA_TARGET_TRACKER);
    EXPECT_EQ(tracker->getTargetNode(), target);
    // Two references: one from the root, one grabbed by the tracker.
    EXPECT_EQ(target->getReferenceCount(), 2);

    target->setPosition(core::vector3df(0, 0.5f, 20));
    target->updateAbsolutePosition(false);
    // Drawing points the target at the target node's absolute position and sends the usual two
    // transforms.
    tracker->render(nullptr);
    EXPECT_EQ(tracker->getTarget(), core::vector3df(0, 0.5f, 20));
    EXPECT_TRUE(tracker->getRotation().equals(core::quaternion(0, 0.5f, 20), 1e-6f));
    EXPECT_EQ(scene.driver.calls.size(), 2u);

    tracker->remove();
    // Removing the tracker releases its reference to the target node.
    EXPECT_EQ(target->getReferenceCount(), 1);

    CCameraTargetTrackerSceneNode plain(-1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), nullptr);
    plain.render(nullptr);
    // With no target node, drawing leaves the target as given.
    EXPECT_EQ(plain.getTarget(), core::vector3df(0, 0, 100));
    EXPECT_EQ(plain.getTargetNode(), nullptr);
}
