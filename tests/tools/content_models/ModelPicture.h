// Headless pictures of generated models on a plain background, drawn by the engine device with
// the textures of the mounted archive "data", and the screen box projected from a model's
// bounding box (numpy), with every drawn pixel counted inside or outside it.
#pragma once

#include "BundleSceneTest.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "IVideoDriver.h"
#include "host/Display.h"
#include "support/NumpyOracle.h"

#include <memory>
#include <sstream>

namespace models_test
{
using namespace irr;

const video::SColor Background(255, 40, 70, 110);

class ModelRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
        SVavorivoCreationParameters params;
        params.DriverType = video::EDT_OGLES1;
        params.WindowSize = core::dimension2d<s32>(host::ViewFramebuffer::kWidth, host::ViewFramebuffer::kHeight);
        ASSERT_TRUE(CVavorivo::Init(params));
        ASSERT_TRUE(CVavorivo::s_device->getFileSystem()->addZipFileArchive(content_test::Bundle("data").c_str()));
    }

    void TearDown() override
    {
        CVavorivo::Release();
        m_display.reset();
    }

    //! Draws the model alone, seen along -direction, and checks that it draws inside its screen
    //! box. With a mark node, the mark's projection: x, y in pixels (into *mark).
    void expectInsideItsBox(const std::string& name, const core::vector3df& direction = core::vector3df(0.35f, 0.3f, 1),
                            const char* markNode = nullptr, std::vector<double>* mark = nullptr)
    {
        SCOPED_TRACE(name);
        scene::ISceneManager* smgr = CVavorivo::s_scene;
        scene::ISceneNode* root = smgr->loadColladaScene(name.c_str());
        ASSERT_NE(nullptr, root);
        smgr->getRootSceneNode()->addChild(root);
        // Unlit, so that the painted texture shows.
        CVavorivo::SetNodeMaterialFlag(root, video::EMF_LIGHTING, false);
        root->OnAnimate(0);
        root->updateAbsolutePosition();

        // The world box of every mesh of the model.
        core::array<scene::ISceneNode*> meshes;
        root->getSceneNodesFromType(collada::ESNT_COLLADA_MESH, meshes);
        root->getSceneNodesFromType(collada::ESNT_COLLADA_SKIN, meshes);
        ASSERT_GT(meshes.size(), 0u);
        core::aabbox3df box = meshes[0]->getTransformedBoundingBox();
        for (u32 i = 1; i < meshes.size(); ++i)
            box.addInternalBox(meshes[i]->getTransformedBoundingBox());

        const core::vector3df centre = box.getCenter();
        const f32 distance = 1.6f * box.getExtent().getLength();
        scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, centre + core::vector3df(direction).normalize() * distance, centre);
        video::IVideoDriver* driver = CVavorivo::s_driver;
        driver->setClearColor(Background);
        driver->beginScene();
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        smgr->drawAll();
        driver->endScene();

        host::ViewPicture picture;
        std::string error;
        ASSERT_TRUE(m_display->present(&error)) << error;
        ASSERT_TRUE(m_display->readPicture(picture, host::kOrientationPortrait, &error)) << error;
        const std::string raw = m_folder.path("view.rgb");
        test_support::writeBytes(raw, std::string(picture.rgb.begin(), picture.rgb.end()));

        std::ostringstream input;
        input.precision(9);
        input << raw << ' ' << picture.width << ' ' << picture.height << ' ' << Background.getRed() << ' '
              << Background.getGreen() << ' ' << Background.getBlue() << '\n';
        for (video::E_TRANSFORMATION_STATE state : {video::ETS_VIEW, video::ETS_PROJECTION})
        {
            const core::matrix4& m = driver->getTransform(state);
            for (int i = 0; i < 16; ++i)
                input << m[i] << (i < 15 ? ' ' : '\n');
        }
        input << box.MinEdge.X << ' ' << box.MinEdge.Y << ' ' << box.MinEdge.Z << ' ' << box.MaxEdge.X << ' '
              << box.MaxEdge.Y << ' ' << box.MaxEdge.Z << '\n';
        if (markNode)
        {
            scene::ISceneNode* node = root->getSceneNodeFromName(markNode);
            ASSERT_NE(nullptr, node) << markNode;
            const core::vector3df at = node->getAbsolutePosition();
            input << at.X << ' ' << at.Y << ' ' << at.Z << '\n';
        }
        const auto result = test_support::runNumpyOracle(
            std::string(ANGLECREST_CONTENT_TESTS_DIR) + "/python/projected_box.py", input.str());
        ASSERT_EQ(1u, result.size()) << "numpy failed";
        ASSERT_EQ(markNode ? 8u : 6u, result[0].size());
        EXPECT_EQ(0, result[0][5]) << "drawn outside the box " << result[0][0] << ", " << result[0][1] << " - "
                                   << result[0][2] << ", " << result[0][3];
        EXPECT_GT(result[0][4], 50) << "too little of the model drawn";
        if (mark)
            *mark = result[0];

        camera->remove();
        root->remove();
        root->drop();
    }

private:
    std::unique_ptr<host::Display> m_display;
    test_support::TempFolder m_folder;
};

} // namespace models_test
