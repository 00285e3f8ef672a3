// Skinned, morphing and modular models drawn headless through the GL driver's process buffers: an
// arm bent by its animation against the same arm posed by hand as a static mesh, and a steady
// frame of all three kinds that allocates nothing. Every operator new of this program is counted
// (IrrAlloc goes through it).
#include "engine/bdae_skin/SkinTestScenes.h"

#include "MemHint.h"
#include "ProcessBuffer.h"
#include "collada/CColladaDatabase.h"
#include "collada/CModularSkinnedMeshSceneNode.h"
#include "collada/CResFile.h"
#include "collada/CResFileManager.h"
#include "collada/ColladaRegistry.h"
#include "io/CFileSystem.h"
#include "os/CProcessBufferHeap.h"
#include "scene/CSceneManager.h"
#include "support/CountedAllocations.h"
#include "engine/bdae_mesh/MeshViewTest.h"

#include <cmath>

namespace
{
using namespace irr;
using bdae_mesh_test::findNode;

//! An arm of two segments along x, 40 units wide: the first (x 0 to 100) on joint "j0" at the
//! origin, the second (to x 200) on "j1" at x 100, which its animation turns by 90° (x to y)
//! from 0 to 1000 ms. With `posed` the arm is instead a static mesh at the bent pose.
content::BdaeScene armScene(bool posed)
{
    std::vector<float> positions = {0, -20, 0, 0, 20, 0, 100, -20, 0, 100, 20, 0, 200, -20, 0, 200, 20, 0};
    if (posed)
    {
        const float bent[6] = {120, 100, 0, 80, 100, 0};
        std::copy(bent, bent + 6, positions.begin() + 12);
    }
    content::BdaeMesh mesh;
    mesh.streams = {content::BdaeStream::floats(positions)};
    content::BdaeMeshBuffer buffer;
    buffer.position = 0;
    buffer.indices = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    buffer.last = 5;
    mesh.buffers = {buffer};
    content::BdaeScene scene = test_support::meshScene(mesh, {0}, 0);
    scene.geometries[0].id = "arm";
    scene.visualScenes[0].nodes[0].instances[0].url = "#arm";
    if (posed)
        return scene;

    content::BdaeSkin skin;
    skin.id = "armskin";
    skin.source = "#arm";
    skin.joints = {"j0", "j1"};
    skin.inverseBind = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -100, 0, 0, 1}};
    skin.weights = {1.f};
    skin.counts = {1, 1, 1, 1, 1, 1};
    skin.influences = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
    scene.skins = {skin};
    content::BdaeNode& arm = scene.visualScenes[0].nodes[0];
    arm.instances[0].type = 2;
    arm.instances[0].url = "#armskin";
    content::BdaeNode shoulder;
    shoulder.name = "Shoulder";
    shoulder.scope = "j0";
    content::BdaeNode elbow;
    elbow.name = "Elbow";
    elbow.uid = "Elbow";
    elbow.scope = "j1";
    elbow.position[0] = 100;
    shoulder.children = {elbow};
    scene.visualScenes[0].nodes.push_back(shoulder);

    // Rotation keys (x, y, z, w); the engine's quaternions turn the other way round their axis.
    const float s = std::sin(-core::PI / 4), c = std::cos(-core::PI / 4);
    content::BdaeAnimation turn;
    turn.channelType = 5;
    turn.target = "Elbow";
    turn.times = {0, 1000};
    turn.values = {0, 0, 0, 1, 0, 0, s, c};
    scene.animations = {turn};
    return scene;
}

//! The arm, a morph of a triangle half way to another and the modular skin, side by side.
content::BdaeScene mixedScene()
{
    content::BdaeScene scene = armScene(false);
    const content::BdaeScene modular = skin_test::modularScene();
    const size_t geometries = scene.geometries.size();
    for (size_t g = 0; g < modular.geometries.size(); ++g)
        scene.geometries.push_back(modular.geometries[g]);
    scene.skins.insert(scene.skins.end(), modular.skins.begin(), modular.skins.end());
    scene.effects = modular.effects;
    scene.materials = modular.materials;
    for (const content::BdaeNode& node : modular.visualScenes[0].nodes)
        scene.visualScenes[0].nodes.push_back(node);

    content::BdaeGeometry base = skin_test::strip("base", 3, -150);
    content::BdaeGeometry target = skin_test::strip("target", 3, -150);
    target.mesh->streams[0] = content::BdaeStream::floats({-150, 50, 0, -100, 50, 0, -150, 100, 0});
    scene.geometries.push_back(base);
    scene.geometries.push_back(target);
    content::BdaeMorph morph;
    morph.id = "blend";
    morph.base = "#base";
    morph.targets = {int32_t(geometries + modular.geometries.size() + 1)};
    morph.weights = {0.5f};
    scene.morphs = {morph};
    content::BdaeNode blend;
    blend.name = "Blend";
    blend.instances = {skin_test::module("blend", 0)};
    blend.instances[0].type = 2;
    scene.visualScenes[0].nodes.push_back(blend);
    return scene;
}

class SkinnedFrameTest : public bdae_mesh_test::MeshViewTest
{
protected:
    //! The process-buffer heap an engine device makes, which the driver's vertex storage comes
    //! from; large enough for the driver's batch storage too (which takes 128 KB each frame).
    void SetUp() override
    {
        addProcessBufferHeapUser();
        setProcessBufferHeapSize(512 * 1024);
        MeshViewTest::SetUp();
    }

    void TearDown() override
    {
        release();
        MeshViewTest::TearDown();
        removeProcessBufferHeapUser();
    }

    void release()
    {
        if (m_smgr)
            m_smgr->drop();
        if (m_fileSystem)
            m_fileSystem->drop();
        if (m_file)
            m_file->drop();
        delete m_manager;
        m_smgr = nullptr;
        m_fileSystem = nullptr;
        m_file = nullptr;
        m_manager = nullptr;
    }

    //! Loads and processes the scene as the resource file manager does, builds it with its
    //! animator under a scene manager over the GL driver, every material unlit; its root.
    scene::ISceneNode* load(const content::BdaeScene& scene)
    {
        release();
        m_file = bdae_mesh_test::memoryResFile(scene, "frame.bdae");
        m_manager = new collada::CResFileManager(nullptr);
        if (!m_file->isValid() || m_manager->postLoadProcess(m_file, nullptr) != 0)
            return nullptr;
        m_fileSystem = io::createFileSystem();
        m_smgr = new (MemHint(0)) scene::CSceneManager(driver, m_fileSystem, nullptr);
        collada::CColladaDatabase database(m_file);
        scene::ISceneNode* root = database.constructScene();
        if (!root)
            return nullptr;
        if (scene::ISceneNodeAnimator* animator = collada::registry::constructAnimator(database))
        {
            root->addAnimator(animator);
            animator->drop();
        }
        m_smgr->getRootSceneNode()->addChild(root);
        root->drop();
        unlight(root);
        return root;
    }

    static void unlight(scene::ISceneNode* node)
    {
        for (u32 i = 0; i < node->getMaterialCount(); ++i)
            node->getMaterial(i).setFlag(video::EMF_LIGHTING, false);
        for (scene::ISceneNode* child : node->getChildren())
            unlight(child);
    }

    //! One frame of the mesh node's first buffer on black, as a mask of lit pixels.
    std::vector<bool> draw(scene::CColladaMeshSceneNode* node)
    {
        const test_support::ViewPixels view = drawFirstBuffer(node);
        std::vector<bool> mask;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                mask.push_back(view.at(x, y).getRed() > 127);
        return mask;
    }

    collada::CResFile* m_file = nullptr;
    collada::CResFileManager* m_manager = nullptr;
    io::IFileSystem* m_fileSystem = nullptr;
    scene::ISceneManager* m_smgr = nullptr;
};

TEST_F(SkinnedFrameTest, AnAnimatedArmDrawsAsItsPose)
{
    // The same arm bent by hand, as a static mesh.
    scene::ISceneNode* posed = load(armScene(true));
    ASSERT_NE(nullptr, posed);
    const std::vector<bool> expected = draw(findNode<scene::CColladaMeshSceneNode>(posed));

    scene::ISceneNode* root = load(armScene(false));
    ASSERT_NE(nullptr, root);
    auto* arm = findNode<collada::CSkinnedMeshSceneNode>(root);
    ASSERT_NE(nullptr, arm);
    root->OnAnimate(0);
    root->OnAnimate(1000);
    core::vector3df axis(1, 0, 0);
    root->getSceneNodeFromUID("Elbow")->getAbsoluteTransformation().rotateVect(axis);
    ASSERT_NEAR(1.f, axis.Y, 1e-5f) << "the animation must have turned the elbow";
    const std::vector<bool> got = draw(arm);

    long lit = 0, differing = 0;
    for (size_t i = 0; i < got.size(); ++i)
    {
        lit += expected[i];
        differing += expected[i] != got[i];
    }
    // Both draw the same triangles from positions computed differently: at most a few pixels
    // along the edges may round the other way.
    EXPECT_GT(lit, 5000);
    EXPECT_LE(differing, 20) << "of " << lit << " lit pixels";
}

TEST_F(SkinnedFrameTest, ASteadyFrameAllocatesNothing)
{
    scene::ISceneNode* root = load(mixedScene());
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, findNode<collada::CSkinnedMeshSceneNode>(root));
    ASSERT_NE(nullptr, findNode<collada::CModularSkinnedMeshSceneNode>(root));
    m_smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -400), core::vector3df(0, 0, 0));
    u32 time = 0;
    const auto frame = [&]
    {
        root->OnAnimate(time);
        time += 40;
        driver->beginScene();
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        m_smgr->drawAll();
        driver->endScene();
    };
    for (int i = 0; i < 3; ++i)
        frame();
    const u32 drawn = driver->getPrimitiveCountDrawn();
    const long before = test_support::countedAllocations();
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(before, test_support::countedAllocations());
    EXPECT_GT(drawn, 0u);
}

} // namespace
