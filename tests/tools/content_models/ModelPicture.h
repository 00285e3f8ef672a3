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

    //! What a picture shows: the screen box of the world box (left, top, right, bottom), the drawn
    //! pixels inside and outside it, the mark's projection in pixels (when asked for) and the
    //! picture itself.
    struct Measure
    {
        std::vector<double> row;
        host::ViewPicture picture;

        //! The pixel at (x, y) of the picture, top row first.
        video::SColor pixel(int x, int y) const
        {
            const size_t at = (size_t(y) * size_t(picture.width) + size_t(x)) * 3;
            return video::SColor(255, picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]);
        }
    };

    //! The model's scene added to the scene, unlit so that the painted textures show, animated
    //! to time 0; null (with a failure) when it does not load.
    static scene::ISceneNode* place(const std::string& name)
    {
        scene::ISceneManager* smgr = CVavorivo::s_scene;
        scene::ISceneNode* root = smgr->loadColladaScene(name.c_str());
        EXPECT_NE(nullptr, root) << name;
        if (!root)
            return nullptr;
        smgr->getRootSceneNode()->addChild(root);
        CVavorivo::SetNodeMaterialFlag(root, video::EMF_LIGHTING, false);
        root->OnAnimate(0);
        root->updateAbsolutePosition();
        return root;
    }

    static void unplace(scene::ISceneNode* root)
    {
        root->remove();
        root->drop();
    }

    //! The world box of every mesh under the root.
    static core::aabbox3df meshBox(scene::ISceneNode* root)
    {
        core::array<scene::ISceneNode*> meshes;
        root->getSceneNodesFromType(collada::ESNT_COLLADA_MESH, meshes);
        root->getSceneNodesFromType(collada::ESNT_COLLADA_SKIN, meshes);
        EXPECT_GT(meshes.size(), 0u);
        core::aabbox3df box = meshes.size() ? meshes[0]->getTransformedBoundingBox() : core::aabbox3df();
        for (u32 i = 1; i < meshes.size(); ++i)
            box.addInternalBox(meshes[i]->getTransformedBoundingBox());
        return box;
    }

    //! Draws the scene through a camera at `from` looking at `to` (with the field of view and far
    //! value given, the camera's own otherwise), and measures the picture against the world box
    //! and the optional mark (numpy). Empty row on failure.
    Measure draw(const core::vector3df& from, const core::vector3df& to, const core::aabbox3df& box,
                 const core::vector3df* mark = nullptr, f32 fov = 0, f32 farValue = 0)
    {
        Measure out;
        scene::ISceneManager* smgr = CVavorivo::s_scene;
        scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, from, to);
        if (fov > 0)
            camera->setFOV(fov);
        if (farValue > 0)
            camera->setFarValue(farValue);
        video::IVideoDriver* driver = CVavorivo::s_driver;
        driver->setClearColor(Background);
        driver->beginScene();
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        smgr->drawAll();
        driver->endScene();
        camera->remove();

        std::string error;
        EXPECT_TRUE(m_display->present(&error)) << error;
        EXPECT_TRUE(m_display->readPicture(out.picture, host::kOrientationPortrait, &error)) << error;
        const std::string raw = m_folder.path("view.rgb");
        test_support::writeBytes(raw, std::string(out.picture.rgb.begin(), out.picture.rgb.end()));

        std::ostringstream input;
        input.precision(9);
        input << raw << ' ' << out.picture.width << ' ' << out.picture.height << ' ' << Background.getRed() << ' '
              << Background.getGreen() << ' ' << Background.getBlue() << '\n';
        for (video::E_TRANSFORMATION_STATE state : {video::ETS_VIEW, video::ETS_PROJECTION})
        {
            const core::matrix4& m = driver->getTransform(state);
            for (int i = 0; i < 16; ++i)
                input << m[i] << (i < 15 ? ' ' : '\n');
        }
        input << box.MinEdge.X << ' ' << box.MinEdge.Y << ' ' << box.MinEdge.Z << ' ' << box.MaxEdge.X << ' '
              << box.MaxEdge.Y << ' ' << box.MaxEdge.Z << '\n';
        if (mark)
            input << mark->X << ' ' << mark->Y << ' ' << mark->Z << '\n';
        const auto result = test_support::runNumpyOracle(
            std::string(ANGLECREST_CONTENT_TESTS_DIR) + "/python/projected_box.py", input.str());
        EXPECT_EQ(1u, result.size()) << "numpy failed";
        if (result.size() == 1 && result[0].size() == (mark ? 8u : 6u))
            out.row = result[0];
        return out;
    }

    //! Draws the model alone, seen along -direction, and checks that it draws inside its screen
    //! box. With a mark node, the mark's projection: x, y in pixels (into *mark).
    void expectInsideItsBox(const std::string& name, const core::vector3df& direction = core::vector3df(0.35f, 0.3f, 1),
                            const char* markNode = nullptr, std::vector<double>* mark = nullptr)
    {
        SCOPED_TRACE(name);
        scene::ISceneNode* root = place(name);
        ASSERT_NE(nullptr, root);
        const core::aabbox3df box = meshBox(root);
        const core::vector3df centre = box.getCenter();
        const f32 distance = 1.6f * box.getExtent().getLength();
        core::vector3df at;
        if (markNode)
        {
            scene::ISceneNode* node = root->getSceneNodeFromName(markNode);
            ASSERT_NE(nullptr, node) << markNode;
            at = node->getAbsolutePosition();
        }
        const Measure seen =
            draw(centre + core::vector3df(direction).normalize() * distance, centre, box, markNode ? &at : nullptr);
        unplace(root);
        ASSERT_FALSE(seen.row.empty());
        EXPECT_EQ(0, seen.row[5]) << "drawn outside the box " << seen.row[0] << ", " << seen.row[1] << " - "
                                  << seen.row[2] << ", " << seen.row[3];
        EXPECT_GT(seen.row[4], 50) << "too little of the model drawn";
        if (mark)
            *mark = seen.row;
    }

    //! Draws the model alone through its own camera dummies and checks that it fills a good
    //! part of the picture and draws nothing outside its screen box; the row of the measure
    //! with the target dummy as the mark (into *mark), and the picture's size after it.
    void expectSeenThrough(const std::string& name, const char* cameraNode, const char* targetNode,
                           std::vector<double>* mark)
    {
        SCOPED_TRACE(name);
        scene::ISceneNode* root = place(name);
        ASSERT_NE(nullptr, root);
        scene::ISceneNode* from = root->getSceneNodeFromName(cameraNode);
        scene::ISceneNode* to = root->getSceneNodeFromName(targetNode);
        ASSERT_NE(nullptr, from);
        ASSERT_NE(nullptr, to);
        const core::vector3df target = to->getAbsolutePosition();
        const Measure seen = draw(from->getAbsolutePosition(), target, meshBox(root), &target);
        unplace(root);
        ASSERT_FALSE(seen.row.empty());
        EXPECT_EQ(0, seen.row[5]) << "drawn outside the box";
        EXPECT_GT(seen.row[4], 0.1 * seen.picture.width * seen.picture.height) << "too little of the model drawn";
        *mark = seen.row;
        mark->push_back(seen.picture.width);
        mark->push_back(seen.picture.height);
    }

private:
    std::unique_ptr<host::Display> m_display;
    test_support::TempFolder m_folder;
};

} // namespace models_test
