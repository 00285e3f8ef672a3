// Camera and light nodes of binary scenes: projection settings from the camera record, up axes,
// a target node found after the whole scene exists, and light data by type and intensity.
#include "engine/bdae_mesh/MeshSceneSupport.h"

#include "collada/CCameraSceneNode.h"
#include "collada/CLightSceneNode.h"

#include <map>

namespace
{
using namespace irr;
using bdae_mesh_test::findNode;
using bdae_test::BinarySceneTest;
using bdae_test::nodeWith;

class CameraLightTest : public BinarySceneTest
{
protected:
    // Releases the root of the last scene built. buildScene drops each earlier root itself, so
    // only this last one is still held here.
    void TearDown() override
    {
        if (m_root)
            m_root->drop();
        BinarySceneTest::TearDown();
    }

    // Writes each scene to a new file name (scene1.bdae, scene2.bdae, and so on), so every build
    // in a loop reads its own file. It drops the previous root first, so the fixture holds one
    // root at a time. The result can be null, and callers assert on it.
    scene::ISceneNode* buildScene(const content::BdaeScene& scene)
    {
        if (m_root)
            m_root->drop();
        m_root = construct(write("scene" + std::to_string(++m_files) + ".bdae", scene),
                           &collada::CColladaDatabase::DefaultFactory);
        return m_root;
    }

    //! A scene of one camera node "Eye" and, after it, a node "Fish".
    content::BdaeScene cameraScene(const content::BdaeCamera& camera, uint32_t upAxis = 1)
    {
        content::BdaeScene scene;
        scene.upAxis = upAxis;
        scene.cameras = {camera};
        content::BdaeNode fish = nodeWith("Fish", {});
        // The UID is what getSceneNodeFromUID and a camera target of "#Fish" look up.
        fish.uid = "Fish";
        // Gives the target a known place: a camera aiming at Fish should report (10, 0, 0).
        fish.position[0] = 10;
        content::BdaeVisualScene visual;
        visual.id = "main";
        // Eye comes before Fish, so a target naming Fish points at a node built later than the
        // camera.
        visual.nodes = {nodeWith("Eye", {{1, "#cam"}}), fish};
        scene.visualScenes = {visual};
        scene.sceneInstances = {"#main"};
        return scene;
    }

    scene::ISceneNode* m_root = nullptr;
    int m_files = 0;
};

TEST_F(CameraLightTest, CameraProjectionFromTheRecord)
{
    struct Case
    {
        bool orthographic;
        float xfov;
        float aspect;
        float fov;
    };
    // The FOV a camera keeps when the record's aspect is zero and the record's angle is not
    // applied.
    const f32 engineDefault = 1.2566371f;
    // Perspective with xfov 90 and aspect 2 gives 2·atan(tan(45°)/2) = 2·atan(0.5) ≈ 0.9273.
    // Orthographic with 10 and 2 gives 10 / 2 = 5. With aspect 0, both kinds keep engineDefault.
    const Case cases[] = {
        {false, 90, 2, 0.9273f}, {true, 10, 2, 5.f}, {false, 90, 0, engineDefault}, {true, 10, 0, engineDefault}};
    for (const Case& c : cases)
    {
        content::BdaeCamera camera;
        camera.id = "cam";
        camera.orthographic = c.orthographic;
        camera.xfov = c.xfov;
        camera.aspect = c.aspect;
        scene::ISceneNode* root = buildScene(cameraScene(camera));
        ASSERT_NE(nullptr, root);
        auto* node = findNode<collada::CCameraSceneNode>(root);
        ASSERT_NE(nullptr, node);
        EXPECT_NEAR(c.fov, node->getFOV(), 1e-4f) << c.xfov << " / " << c.aspect;
        // The camera is orthogonal only when the record says so and the aspect is nonzero.
        EXPECT_EQ(c.orthographic && c.aspect != 0, node->isOrthogonal());
        EXPECT_STREQ("cam", node->getUID());
        EXPECT_EQ(collada::ESNT_COLLADA_CAMERA, node->getType());
    }
}

TEST_F(CameraLightTest, UpAxes)
{
    // Up axis 0, 1 and 2 map to the unit x, y and z vectors.
    const core::vector3df expected[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    content::BdaeCamera camera;
    camera.id = "cam";
    for (uint32_t axis = 0; axis < 3; ++axis)
    {
        scene::ISceneNode* root = buildScene(cameraScene(camera, axis));
        ASSERT_NE(nullptr, root);
        auto* node = findNode<collada::CCameraSceneNode>(root);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(expected[axis], node->getUpVector()) << axis;
    }
}

TEST_F(CameraLightTest, ATargetLaterInTheFileIsFoundAndKeptAlive)
{
    content::BdaeCamera camera;
    camera.id = "cam";
    camera.target = "#Fish";
    scene::ISceneNode* root = buildScene(cameraScene(camera));
    ASSERT_NE(nullptr, root);
    auto* node = findNode<collada::CCameraSceneNode>(root);
    ASSERT_NE(nullptr, node);
    scene::ISceneNode* fish = root->getSceneNodeFromUID("Fish");
    ASSERT_NE(nullptr, fish);
    EXPECT_EQ(fish, node->getTargetNode());

    // Takes Fish out of the graph. The camera still holds it, so the pointer and its name stay
    // readable.
    fish->remove();
    ASSERT_EQ(fish, node->getTargetNode());
    EXPECT_STREQ("Fish", node->getTargetNode()->getName());
    // Registering refreshes the target point from the target node: Fish's x of 10 gives (10, 0,
    // 0).
    node->OnRegisterSceneNode();
    EXPECT_EQ(core::vector3df(10, 0, 0), node->getTarget());
}

TEST_F(CameraLightTest, TargetsThatWouldKeepTheCameraAliveMakeNoCycle)
{
    // Itself, and two cameras each aiming at the other: the link that would close the loop is
    // refused. The leak check at exit sees any cycle left.
    content::BdaeScene scene = cameraScene(content::BdaeCamera());
    // cameraScene's default camera becomes cameras[0] and is overwritten with the self-targeting
    // record.
    scene.cameras.resize(3);
    scene.cameras[0].id = "self";
    scene.cameras[0].target = "#self";
    scene.cameras[1].id = "a";
    scene.cameras[1].target = "#b";
    scene.cameras[2].id = "b";
    scene.cameras[2].target = "#a";
    // A camera below its own target follows it without holding it.
    content::BdaeNode rig = nodeWith("Rig", {});
    rig.uid = "Rig";
    scene.cameras.push_back(content::BdaeCamera());
    scene.cameras[3].id = "rigged";
    scene.cameras[3].target = "#Rig";
    // Mount sits under Rig and carries the camera that aims at Rig. The camera is therefore a
    // descendant of its own target.
    rig.children = {nodeWith("Mount", {{1, "#rigged"}})};
    scene.visualScenes[0].nodes = {nodeWith("Self", {{1, "#self"}}), nodeWith("A", {{1, "#a"}}),
                                   nodeWith("B", {{1, "#b"}}), rig};
    scene::ISceneNode* root = buildScene(scene);
    ASSERT_NE(nullptr, root);
    std::map<std::string, collada::CCameraSceneNode*> cameras;
    for (const char* id : {"self", "a", "b", "rigged"})
    {
        cameras[id] = dynamic_cast<collada::CCameraSceneNode*>(root->getSceneNodeFromUID(id));
        ASSERT_NE(nullptr, cameras[id]) << id;
    }
    // A camera aiming at itself gets no target. Of the pair, a keeps b, but b's link back to a
    // would close a loop and is refused.
    EXPECT_EQ(nullptr, cameras["self"]->getTargetNode());
    EXPECT_EQ(cameras["b"], cameras["a"]->getTargetNode());
    EXPECT_EQ(nullptr, cameras["b"]->getTargetNode());

    scene::ISceneNode* rigNode = root->getSceneNodeFromUID("Rig");
    collada::CCameraSceneNode* rigged = cameras["rigged"];
    EXPECT_EQ(rigNode, rigged->getTargetNode());
    rigNode->setPosition(core::vector3df(0, 0, 7));
    // Refreshes absolute positions, so the camera reads the rig's new place (0, 0, 7) when it
    // registers.
    root->updateAbsolutePosition(true);
    rigged->OnRegisterSceneNode();
    EXPECT_EQ(core::vector3df(0, 0, 7), rigged->getTarget());
    // Taken out of the rig, it no longer follows it.
    rigged->grab();
    rigged->remove();
    // Leaving the rig clears the target, and registering afterwards must cope with having none.
    EXPECT_EQ(nullptr, rigged->getTargetNode());
    rigged->OnRegisterSceneNode();
    rigged->drop();
}

TEST_F(CameraLightTest, LightDataByTypeAndIntensity)
{
    struct Case
    {
        uint32_t type;
        float intensity;
        video::E_LIGHT_TYPE engineType;
        float diffuseRed;
        float ambientRed;
    };
    // Colour bytes (51, 102, 153, 255).
    const Case cases[] = {{1, 255, video::ELT_POINT, 51, 0},       {1, 1, video::ELT_POINT, 0.2f, 0},
                          {0, 1, video::ELT_AMBIENT, 0, 0.2f},     {2, 1, video::ELT_SPOT, 0.2f, 0},
                          {3, 1, video::ELT_DIRECTIONAL, 0.2f, 0}, {7, 1, video::ELT_POINT, 1, 0}};
    for (const Case& c : cases)
    {
        content::BdaeScene scene;
        content::BdaeLight light;
        light.id = "lamp";
        light.type = c.type;
        light.intensity = c.intensity;
        light.color[0] = 51;
        light.color[1] = 102;
        light.color[2] = 153;
        light.attenuation[1] = 0.5f;
        light.outerCone = 30;
        light.falloff = 3;
        scene.lights = {light};
        content::BdaeVisualScene visual;
        visual.id = "main";
        visual.nodes = {nodeWith("Lamp", {{4, "#lamp"}})};
        scene.visualScenes = {visual};
        scene.sceneInstances = {"#main"};
        scene::ISceneNode* root = buildScene(scene);
        ASSERT_NE(nullptr, root);
        auto* node = findNode<collada::CLightSceneNode>(root);
        ASSERT_NE(nullptr, node) << c.type;
        const video::SLight& data = node->getLightData();
        EXPECT_EQ(c.engineType, data.Type) << c.type;
        EXPECT_NEAR(c.diffuseRed, data.DiffuseColor.r, 1e-6f) << c.type << " " << c.intensity;
        EXPECT_NEAR(c.ambientRed, data.AmbientColor.r, 1e-6f) << c.type;
        // Only types 1 and 2 carry the record's attenuation of 0.5.
        const bool attenuated = c.type == 1 || c.type == 2;
        EXPECT_EQ(attenuated ? 0.5f : 0.f, data.Attenuation.Y) << c.type;
        // Only type 2 takes the record's outer cone of 30. Every other type keeps 45.
        EXPECT_EQ(c.type == 2 ? 30.f : 45.f, data.OuterCone) << c.type;
        EXPECT_STREQ("lamp", node->getUID());
    }
}

} // namespace
