// The light node: its record, its bounds and direction, registration, drawing, attributes and copies.
#include "SceneTestDoubles.h"

#include "io/CAttributes.h"
#include "scene/nodes/CLightSceneNode.h"

#include <gtest/gtest.h>

using namespace scene_test;

namespace
{
// Members are built in declaration order, so the driver exists before the manager is built over
// it. The root is then bound to the manager, and lights under it can reach the driver through it.
struct Scene
{
    Scene() : manager(&driver) { root.setSceneManager(&manager); }

    // The light is made at the origin with colour (1, 0.5, 0.25) and the given radius, and its
    // type is set before the parent takes ownership. The returned raw pointer stays valid only
    // while the parent holds the light.
    CLightSceneNode* addLight(ISceneNode* parent, video::E_LIGHT_TYPE type, f32 radius = 10.0f)
    {
        CLightSceneNode* light =
            new CLightSceneNode(-1, core::vector3df(0, 0, 0), video::SColorf(1, 0.5f, 0.25f), radius);
        light->getLightData().Type = type;
        parent->addChild(light);
        light->drop();
        return light;
    }

    size_t registrationsOf(ISceneNode* node) const
    {
        size_t n = 0;
        // Only light-pass registrations on the node's own layer are counted, so repeated
        // OnRegisterSceneNode calls show up as repeated entries.
        for (const auto& r : manager.registrations)
            if (r.node == node && r.pass == ESNRP_LIGHT && r.layer == SCENE_NODE_OWN_LAYER)
                ++n;
        return n;
    }

    RecordingDriver driver;
    TestSceneManager manager;
    TestNode root;
};

bool sameColour(const video::SColorf& a, const video::SColorf& b)
{
    // core::equals compares each channel within a tolerance, so rounding in the colour math does
    // not fail the check.
    return core::equals(a.r, b.r) && core::equals(a.g, b.g) && core::equals(a.b, b.b) && core::equals(a.a, b.a);
}
} // namespace

TEST(LightSceneNode, NewLightRecord)
{
    CLightSceneNode light(2, core::vector3df(1, 2, 3), video::SColorf(1, 0, 0, 1), 25.0f);
    const video::SLight& data = light.getLightData();
    EXPECT_EQ(light.getType(), ESNT_LIGHT);
    EXPECT_TRUE(sameColour(data.DiffuseColor, video::SColorf(1, 0, 0, 1)));
    // Only the diffuse colour comes from the argument. The specular, ambient, attenuation, cone,
    // falloff, type and shadow values are the record's expected starting values.
    EXPECT_TRUE(sameColour(data.SpecularColor, video::SColorf(1, 0.3f, 0.3f, 1)));
    EXPECT_TRUE(sameColour(data.AmbientColor, video::SColorf(0, 0, 0, 1)));
    EXPECT_EQ(data.Radius, 25.0f);
    EXPECT_EQ(data.Attenuation, core::vector3df(1, 0, 0));
    EXPECT_EQ(data.OuterCone, 45.0f);
    EXPECT_EQ(data.InnerCone, 0.0f);
    EXPECT_EQ(data.Falloff, 2.0f);
    EXPECT_EQ(data.Type, video::ELT_POINT);
    EXPECT_TRUE(data.CastShadows);
    EXPECT_EQ(data.Position, core::vector3df(1, 2, 3)); // the constructor's light update
}

TEST(LightSceneNode, PointLightOfRadiusTenHasAFiftyUnitBox)
{
    Scene scene;
    CLightSceneNode* light = scene.addLight(&scene.root, video::ELT_POINT, 10.0f);
    // The box is computed at registration, not at construction. The expected half-extent is half
    // the squared radius: 10·10/2 = 50. The radius 12 below gives 72 and radius 4 gives 8, which
    // fit the same rule.
    light->OnRegisterSceneNode();
    EXPECT_EQ(light->getBoundingBox().MinEdge, core::vector3df(-50, -50, -50));
    EXPECT_EQ(light->getBoundingBox().MaxEdge, core::vector3df(50, 50, 50));
    EXPECT_EQ(light->getAutomaticCulling(), u32(EAC_BOX));
}

TEST(LightSceneNode, DirectionalLightUnderAQuarterTurnedParent)
{
    Scene scene;
    // The quaternion (0, 0.7071, 0, 0.7071) is a quarter turn about Y.
    TestNode* parent = new TestNode(-1, core::vector3df(0, 0, 0), core::quaternion(0, 0.7071f, 0, 0.7071f));
    scene.root.addChild(parent);
    parent->drop();
    CLightSceneNode* light = scene.addLight(parent, video::ELT_DIRECTIONAL, 10.0f);
    // Animating from the root builds the world matrices that registration then reads.
    scene.root.OnAnimate(0);
    light->OnRegisterSceneNode();

    const core::matrix4& world = light->getAbsoluteTransformation();
    const core::vector3df& direction = light->getLightData().Direction;
    EXPECT_TRUE(direction.equals(core::vector3df(-1, 0, 0), 1e-4f));
    // The direction is expected to be the normalized third column of the world matrix (elements 8
    // to 10). The quarter turn moves that axis to (-1,0,0).
    EXPECT_TRUE(direction.equals(core::vector3df(world[8], world[9], world[10]).normalize(), 1e-6f));
    // A directional light is expected to have culling switched off and an empty box at the origin.
    EXPECT_EQ(light->getAutomaticCulling(), u32(EAC_OFF));
    EXPECT_EQ(light->getBoundingBox().MinEdge, core::vector3df(0, 0, 0));
    EXPECT_EQ(light->getBoundingBox().MaxEdge, core::vector3df(0, 0, 0));
}

TEST(LightSceneNode, RecordFollowsTheNodeAtTheNextRegistration)
{
    Scene scene;
    TestNode* parent = new TestNode();
    scene.root.addChild(parent);
    parent->drop();
    CLightSceneNode* light = scene.addLight(parent, video::ELT_SPOT);

    parent->setPosition(core::vector3df(0, 5, 0));
    scene.root.OnAnimate(0);
    // Animation alone leaves the light record untouched; the position is copied only at
    // registration.
    EXPECT_EQ(light->getLightData().Position, core::vector3df(0, 0, 0)); // not before
    light->OnRegisterSceneNode();
    EXPECT_EQ(light->getLightData().Position, core::vector3df(0, 5, 0));
    EXPECT_EQ(scene.registrationsOf(light), 1u);

    // Invisible: still updated from the node, not registered.
    light->setVisible(false);
    // The record is overwritten by hand so that the next registration visibly rewrites it from the
    // node.
    light->getLightData().Position = core::vector3df(7, 7, 7);
    light->getLightData().Transformation = core::matrix4();
    light->OnRegisterSceneNode();
    EXPECT_EQ(light->getLightData().Position, core::vector3df(0, 5, 0));
    EXPECT_TRUE(light->getLightData().Transformation == light->getAbsoluteTransformation());
    EXPECT_EQ(scene.registrationsOf(light), 1u);
}

TEST(LightSceneNode, DrawingAddsTheLightAndItsDebugShape)
{
    // Each row lists the driver calls expected in order. A debug shape is drawn only with the
    // EDS_BBOX bit: a box for point and spot lights, a line for a directional light, and nothing
    // for an ambient one. The light itself is always added last.
    const struct
    {
        video::E_LIGHT_TYPE type;
        s32 debug;
        std::vector<std::string> calls;
    } cases[] = {
        {video::ELT_POINT, EDS_OFF, {"light"}},
        {video::ELT_SPOT, EDS_BBOX, {"transform 1", "material lighting=0", "box", "light"}},
        {video::ELT_POINT, EDS_BBOX | EDS_NORMALS, {"transform 1", "material lighting=0", "box", "light"}},
        {video::ELT_DIRECTIONAL, EDS_BBOX, {"transform 1", "material lighting=0", "line", "light"}},
        {video::ELT_AMBIENT, EDS_BBOX, {"transform 1", "material lighting=0", "light"}},
        {video::ELT_SPOT, EDS_NORMALS, {"light"}},
    };
    for (const auto& c : cases)
    {
        Scene scene;
        CLightSceneNode* light = scene.addLight(&scene.root, c.type, 4.0f);
        light->setDebugDataVisible(c.debug);
        light->OnRegisterSceneNode();
        light->render(nullptr);
        EXPECT_EQ(scene.driver.calls, c.calls) << c.type << " " << c.debug;
        ASSERT_EQ(scene.driver.lights.size(), 1u);
        EXPECT_EQ(scene.driver.lights[0].Type, c.type);
        for (const video::SColor& colour : scene.driver.colours)
            EXPECT_EQ(colour, video::SColor(255, 255, 127, 63)) << c.type;
        for (const core::line3df& line : scene.driver.lines)
            EXPECT_TRUE(line.end.equals(light->getLightData().Direction * 4.0f));
        for (const core::aabbox3df& box : scene.driver.boxes)
            EXPECT_EQ(box.MaxEdge, core::vector3df(8, 8, 8));
    }

    CLightSceneNode loose(-1, core::vector3df(0, 0, 0), video::SColorf(1, 1, 1), 1);
    loose.render(nullptr); // no manager, no driver: nothing happens
}

TEST(LightSceneNode, AttributesRoundTrip)
{
    CLightSceneNode source(8, core::vector3df(3, 2, 1), video::SColorf(0.2f, 0.4f, 0.6f, 0.8f), 70.0f);
    video::SLight& data = source.getLightData();
    data.AmbientColor = video::SColorf(0.1f, 0.1f, 0.1f, 1);
    data.Attenuation = core::vector3df(0.5f, 0.25f, 0);
    data.OuterCone = 30;
    data.InnerCone = 10;
    data.Falloff = 4;
    data.CastShadows = false;
    data.Type = video::ELT_SPOT;

    io::CAttributes* attributes = new io::CAttributes();
    source.serializeAttributes(attributes);
    // The light type is written as an enumeration literal, "Spot" for a spot light.
    EXPECT_STREQ(attributes->getAttributeAsEnumeration("LightType"), "Spot");

    CLightSceneNode copy(-1, core::vector3df(0, 0, 0), video::SColorf(1, 1, 1), 1);
    copy.deserializeAttributes(attributes);
    attributes->drop();
    const video::SLight& read = copy.getLightData();
    EXPECT_TRUE(sameColour(read.AmbientColor, data.AmbientColor));
    EXPECT_TRUE(sameColour(read.DiffuseColor, data.DiffuseColor));
    EXPECT_TRUE(sameColour(read.SpecularColor, data.SpecularColor));
    EXPECT_EQ(read.Attenuation, data.Attenuation);
    EXPECT_EQ(read.Radius, 70.0f);
    EXPECT_EQ(read.OuterCone, 30.0f);
    EXPECT_EQ(read.InnerCone, 10.0f);
    EXPECT_EQ(read.Falloff, 4.0f);
    EXPECT_FALSE(read.CastShadows);
    EXPECT_EQ(read.Type, video::ELT_SPOT);
    // The ID and position travel through the base node's attributes alongside the light record.
    EXPECT_EQ(copy.getID(), 8);
    EXPECT_EQ(copy.getPosition(), core::vector3df(3, 2, 1));
}

TEST(LightSceneNode, MissingAttributes)
{
    io::CAttributes* attributes = new io::CAttributes();
    CLightSceneNode light(-1, core::vector3df(0, 0, 0), video::SColorf(1, 1, 1), 100);
    light.getLightData().Attenuation = core::vector3df(2, 2, 2);
    light.deserializeAttributes(attributes);
    attributes->drop();
    const video::SLight& read = light.getLightData();
    EXPECT_EQ(read.OuterCone, 45.0f);                      // kept
    EXPECT_EQ(read.Attenuation, core::vector3df(2, 2, 2)); // kept
    EXPECT_EQ(read.Radius, 0.0f);                          // the neutral float
    EXPECT_EQ(static_cast<s32>(read.Type), -1);            // no known type
    light.OnRegisterSceneNode();                           // an unknown type only takes the matrix
    // An unknown type leaves culling as deserialization set it. A missing AutomaticCulling reads
    // as all bits set, as the attribute tests show.
    EXPECT_EQ(light.getAutomaticCulling(), 0xFFFFFFFFu);
}

TEST(LightSceneNode, CopiesWithAndWithoutParent)
{
    Scene scene;
    CLightSceneNode* light = scene.addLight(&scene.root, video::ELT_SPOT, 12.0f);
    light->setName("lamp");
    light->getLightData().Falloff = 9.0f;
    // Registering before the copy fills in the box, which the copy then carries: radius 12 gives
    // 72.
    light->OnRegisterSceneNode();

    ISceneNode* sibling = light->clone(nullptr, nullptr);
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(sibling->getParent(), &scene.root);
    EXPECT_EQ(sibling->getReferenceCount(), 1);
    // The copy keeps no scene manager, like the empty node's copy.
    EXPECT_EQ(sibling->getSceneManager(), nullptr);
    EXPECT_STREQ(sibling->getName(), "lamp");
    auto* copy = static_cast<CLightSceneNode*>(sibling);
    EXPECT_EQ(copy->getLightData().Falloff, 9.0f);
    EXPECT_EQ(copy->getLightData().Type, video::ELT_SPOT);
    EXPECT_EQ(copy->getBoundingBox().MaxEdge, core::vector3df(72, 72, 72));
    EXPECT_EQ(light->clone(), nullptr); // the plain copy is not offered

    CLightSceneNode loose(-1, core::vector3df(0, 0, 0), video::SColorf(1, 1, 1), 3);
    ISceneNode* own = loose.clone(nullptr, nullptr);
    // A light with no parent gives an unattached copy, and the caller owns its only reference.
    EXPECT_EQ(own->getParent(), nullptr);
    EXPECT_EQ(own->getReferenceCount(), 1);
    own->drop();
}
