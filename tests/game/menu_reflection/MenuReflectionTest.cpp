// The menu background's reflection pass on the OpenGL ES driver: switched off it touches nothing;
// on, it draws the visible listed nodes in list order under the mirrored view and gives the view
// back; with the render-target feature it draws into the target, binds the view's framebuffer and
// renderbuffer (name 1) again and lays the target over the frame. A marker above the water shows
// its mirror below, as in the reviewed pictures, with the driver's batching on and off.
#include "CVavorivo.h"
#include "Device.h"
#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ITexture.h"
#include "Menus/MenuServices.h"
#include "Rendering/VertexPatch.h"

#include "ApplicationShell.h"

#include "host/DeviceFacts.h"
#include "host/FramebufferOES.h"
#include "host/ViewPicture.h"

#include "game/levels/LevelSpot.h"
#include "support/GLSceneContext.h"
#include "support/PictureCompare.h"
#include "support/TestMeshNode.h"

#include <cstdlib>
#include <set>
#include <vector>

namespace
{

//! A node that notes each draw: its name, the view and the size of the target drawn into.
class NotingNode : public test_support::TestMeshNode
{
public:
    struct Draw
    {
        const NotingNode* node;
        irr::core::matrix4 view;
        irr::core::dimension2d<irr::s32> target;
    };
    NotingNode(irr::video::IVideoDriver* driver, std::vector<Draw>& draws)
        : TestMeshNode(irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 'm')), ""), m_driver(driver),
          m_draws(draws)
    {
    }
    void render(void*) override
    {
        m_draws.push_back({this, m_driver->getTransform(irr::video::ETS_VIEW), m_driver->getCurrentRenderTargetSize()});
    }
    irr::video::IVideoDriver* m_driver;
    std::vector<Draw>& m_draws;
};

class MenuReflectionTest : public test_support::GLSceneContext
{
protected:
    void SetUp() override
    {
        GLSceneContext::SetUp();
        CVavorivo::s_driver = driver;
        CVavorivo::s_scene = smgr;
        host::DeviceFacts::setGLESVersion(1);
        Device::s_instance = new Device();
        features = new world_test::FeatureSet();
        Device::s_instance->SetFeatureSupportProfile(features);
        MenuServices::m_renderReflection = true;
    }

    void TearDown() override
    {
        MenuServices::m_nodesToReflect.clear();
        delete MenuServices::m_reflectionPatch;
        MenuServices::m_reflectionPatch = nullptr;
        if (MenuServices::m_offscreen)
            driver->removeTexture(MenuServices::m_offscreen);
        MenuServices::m_offscreen = nullptr;
        MenuServices::m_renderReflection = true;
        lastOrientation = m_savedOrientation;
        for (NotingNode* node : m_nodes)
            node->drop();
        m_nodes.clear();
        smgr->clear();
        delete Device::s_instance;
        host::DeviceFacts::reset();
        CVavorivo::s_driver = nullptr;
        CVavorivo::s_scene = nullptr;
        GLSceneContext::TearDown();
    }

    //! Features 0 and, when asked, 1 with the background's 512 x 512 target and its grid.
    void Build(bool renderTarget)
    {
        features->features = renderTarget ? std::set<int>{0, 1} : std::set<int>{0};
        if (renderTarget)
            MenuServices::m_offscreen = driver->addRenderTargetTexture(irr::core::dimension2d<irr::s32>(512, 512),
                                                                       nullptr, irr::video::ECF_A8R8G8B8);
        // The grid's texture coordinates follow the view's orientation as the game set it.
        lastOrientation = host::kOrientationLandscapeRight;
        MenuServices::m_reflectionPatch =
            new VertexPatch(irr::core::vector3df(0, 0, 0), irr::core::vector3df(480, 320, 0), 30, 4);
        host::FramebufferOES::shared()->bindFramebuffer(GL_FRAMEBUFFER_OES, 1);
        // Landscape, as the game turns the view.
        driver->setOrthoOrientation(irr::video::EOO_270);
        driver->setOrientation3D(irr::video::EOO_270);
    }

    NotingNode* Node(bool visible)
    {
        NotingNode* node = new NotingNode(driver, m_draws);
        node->setVisible(visible);
        m_nodes.push_back(node);
        return node;
    }

    static GLint Binding(GLenum which)
    {
        GLint name = -1;
        glGetIntegerv(which, &name);
        return name;
    }

    static irr::core::matrix4 View()
    {
        irr::core::matrix4 view;
        view.buildCameraLookAtMatrixLH(irr::core::vector3df(30, 40, -90), irr::core::vector3df(0, 5, 0),
                                       irr::core::vector3df(0, 1, 0));
        return view;
    }

    //! The frame of the scene with the pass first, as the character screen draws it.
    test_support::ViewPixels Frame(bool batching)
    {
        smgr->update(33.0f, false);
        driver->setClearColor(irr::video::SColor(255, 0, 0, 40));
        driver->beginScene();
        driver->clearBuffers(irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
        driver->setOption(irr::video::EDO_BATCHING, batching);
        MenuServices::RenderReflection();
        smgr->drawAll();
        driver->setOption(irr::video::EDO_BATCHING, false);
        driver->endScene();
        return readView();
    }

    //! Compares the frame with the reviewed picture tests/fixtures/menu_reflection/<name>.png
    //! (ImageMagick, fuzz 2 %). With ANGLECREST_WRITE_PICTURES set, a frame that may write writes it
    //! there instead, for review.
    void ExpectReviewedPicture(const test_support::ViewPixels& view, const std::string& name, bool mayWrite)
    {
        const std::string reference = std::string(ANGLECREST_FIXTURES_DIR) + "/menu_reflection/" + name + ".png";
        if (mayWrite && std::getenv("ANGLECREST_WRITE_PICTURES"))
        {
            ASSERT_TRUE(view.writePng(reference)) << reference;
            return;
        }
        const std::string frame = folder.path(name + ".png");
        ASSERT_TRUE(view.writePng(frame));
        EXPECT_EQ(0, test_support::differingPixels(frame, reference, "2%")) << frame << " against " << reference;
    }

    //! The second frame of an orange marker above the water, (-6, 12, 0), seen from the front.
    test_support::ViewPixels MarkerFrame(bool renderTarget, bool batching)
    {
        Build(renderTarget);
        irr::scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, -80), irr::core::vector3df(0, 0, 0));
        camera->setFOV(0.7853982f);
        camera->setAspectRatio(480.0f / 320.0f);
        irr::scene::IMeshSceneNode* marker = smgr->addCubeSceneNode(8.0f);
        marker->setPosition(irr::core::vector3df(-6, 12, 0));
        marker->setMaterialFlag(irr::video::EMF_LIGHTING, false);
        // The mirror turns the faces round; the menu's scenes are drawn two-sided too.
        marker->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
        marker->setMaterialTexture(0, solidTexture("orange", 8));
        MenuServices::m_nodesToReflect.push_back(marker);
        // A frame to place the camera and the marker, then the frame of the picture.
        Frame(batching);
        return Frame(batching);
    }

    world_test::FeatureSet* features = nullptr;
    const int m_savedOrientation = lastOrientation;
    std::vector<NotingNode::Draw> m_draws;
    std::vector<NotingNode*> m_nodes;
};

TEST_F(MenuReflectionTest, SwitchedOffThePassLeavesViewTargetAndNodesAlone)
{
    Build(true);
    MenuServices::m_nodesToReflect.push_back(Node(true));
    MenuServices::m_renderReflection = false;
    driver->setTransform(irr::video::ETS_VIEW, View());
    host::FramebufferOES::shared()->bindRenderbuffer(GL_RENDERBUFFER_OES, 0);
    MenuServices::RenderReflection();
    EXPECT_TRUE(m_draws.empty());
    EXPECT_EQ(View(), driver->getTransform(irr::video::ETS_VIEW));
    EXPECT_EQ(0, Binding(GL_RENDERBUFFER_BINDING_OES));
    EXPECT_EQ(irr::core::dimension2d<irr::s32>(Width, Height), driver->getCurrentRenderTargetSize());
}

TEST_F(MenuReflectionTest, VisibleListedNodesAreDrawnInListOrderUnderTheMirroredView)
{
    for (bool renderTarget : {false, true})
    {
        SCOPED_TRACE(renderTarget ? "into the target" : "into the frame");
        Build(renderTarget);
        NotingNode* twice = Node(true);
        NotingNode* hidden = Node(false);
        NotingNode* last = Node(true);
        MenuServices::m_nodesToReflect.push_back(twice);
        MenuServices::m_nodesToReflect.push_back(hidden);
        MenuServices::m_nodesToReflect.push_back(twice);
        MenuServices::m_nodesToReflect.push_back(last);
        driver->setTransform(irr::video::ETS_VIEW, View());
        host::FramebufferOES::shared()->bindRenderbuffer(GL_RENDERBUFFER_OES, 0);
        MenuServices::RenderReflection();

        ASSERT_EQ(3u, m_draws.size());
        EXPECT_EQ(twice, m_draws[0].node);
        EXPECT_EQ(twice, m_draws[1].node);
        EXPECT_EQ(last, m_draws[2].node);
        // The mirrored view takes a point (x, y, z) where the view takes (x, -y, z).
        const irr::core::vector3df point(3, 7, -2);
        irr::core::vector3df mirrored = point;
        irr::core::vector3df expected(3, -7, -2);
        m_draws[0].view.transformVect(mirrored);
        View().transformVect(expected);
        EXPECT_TRUE(mirrored.equals(expected, 1e-4f));
        EXPECT_EQ(View(), driver->getTransform(irr::video::ETS_VIEW));
        const irr::core::dimension2d<irr::s32> target =
            renderTarget ? irr::core::dimension2d<irr::s32>(512, 512) : irr::core::dimension2d<irr::s32>(Width, Height);
        for (const NotingNode::Draw& draw : m_draws)
            EXPECT_EQ(target, draw.target);
        // Back on the view's own framebuffer and renderbuffer after drawing into the target.
        EXPECT_EQ(renderTarget ? 1 : 0, Binding(GL_RENDERBUFFER_BINDING_OES));
        EXPECT_EQ(1, Binding(GL_FRAMEBUFFER_BINDING_OES));
        EXPECT_EQ(irr::core::dimension2d<irr::s32>(Width, Height), driver->getCurrentRenderTargetSize());

        TearDown();
        SetUp();
        m_draws.clear();
    }
}

TEST_F(MenuReflectionTest, AMarkerAboveTheWaterShowsItsMirrorBelow)
{
    struct Case
    {
        bool renderTarget;
        bool batching;
        const char* picture;
    };
    const Case cases[] = {
        {false, false, "direct"}, {false, true, "direct"}, {true, false, "target"}, {true, true, "target"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.picture) + (c.batching ? ", batching" : ""));
        const test_support::ViewPixels view = MarkerFrame(c.renderTarget, c.batching);
        // The pictures are taken without batching; batching must not change them.
        ExpectReviewedPicture(view, c.picture, !c.batching);
        TearDown();
        SetUp();
    }
}

TEST_F(MenuReflectionTest, ThroughTheTargetTheMirrorLiesWhereTheDirectPassPutsIt)
{
    const test_support::ViewPixels direct = MarkerFrame(false, false);
    TearDown();
    SetUp();
    for (bool batching : {false, true})
    {
        SCOPED_TRACE(batching ? "batching" : "no batching");
        const test_support::ViewPixels target = MarkerFrame(true, batching);
        // Pixel by pixel, marker or not: only the outline may differ, the target being sampled at
        // another size.
        const test_support::ViewPixels::MarkerDifference d = direct.compareMarker(target);
        ASSERT_GT(d.marker, 2000);
        EXPECT_LT(d.differing, d.marker / 50) << "of " << d.marker << " marker pixels";
        TearDown();
        SetUp();
    }
}
} // namespace
