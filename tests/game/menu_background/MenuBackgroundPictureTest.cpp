// The built menu background as the player sees it, headless: the world map's water shows the water
// frame bound to it, and a map layer drawn at alpha 0 still shows its picture and clouds whole.
#include "game/states/StateRun.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "Menus/LocationMenu.h"
#include "Menus/MenuServices.h"
#include "Rendering/TextureAnimation.h"
#include "support/Hue.h"

#include <vector>

namespace
{
using states_test::Screen;

const irr::video::SColor kBlack(255, 0, 0, 0);

double Hue(uint32_t rgb)
{
    return test_support::Hue(int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255));
}

class MenuBackgroundPictureTest : public states_test::StateRun
{
protected:
    void SetUp() override
    {
        StateRun::SetUp();
        if (HasFatalFailure())
            return;
        LaunchToSplash();
        ASSERT_TRUE(MenuServices::m_init);
        // Only what a test shows is drawn.
        for (irr::scene::ISceneNode* node : CVavorivo::s_scene->getRootSceneNode()->getChildren())
            node->setVisible(false);
    }

    //! One 3D frame over black, seen from above the maps' water.
    Screen DrawScene()
    {
        irr::video::IVideoDriver* driver = CVavorivo::s_driver;
        driver->setClearColor(kBlack);
        driver->beginScene();
        driver->clearBuffers(3);
        CVavorivo::s_scene->drawAll();
        driver->endScene();
        return Capture();
    }

    //! One 2D frame over magenta.
    template <class Draw> Screen Draw2D(Draw draw)
    {
        irr::video::IVideoDriver* driver = CVavorivo::s_driver;
        driver->setClearColor(irr::video::SColor(255, 255, 0, 255));
        driver->beginScene();
        driver->clearBuffers(3);
        driver->beginScene2D();
        draw();
        driver->endScene2D();
        driver->endScene();
        return Capture();
    }
};

TEST_F(MenuBackgroundPictureTest, TheWorldMapsWaterShowsTheBoundFrame)
{
    LocationMenu* world = MenuServices::m_locationMenu[MenuServices::kWorldMap];
    ASSERT_NE(nullptr, world->m_waterAnimation);
    world->SetWaterMapNodeVisible(true);
    world->MoveWaterMapNode(0);
    CVavorivo::s_scene->addCameraSceneNode(nullptr, irr::core::vector3df(0, 400, -1), irr::core::vector3df(0, 0, 0),
                                           -1);
    world->m_waterAnimation->Start(0);
    std::vector<Screen> screens;
    for (int frame : {0, 10, 20})
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        world->SetWaterMapNodeTexture(world->m_waterAnimation->GetCurrentFrame());
        screens.push_back(DrawScene());
        // The middle of the screen is water: the frames' teal under the maps' sheen.
        const double hue = Hue(screens.back().at(240, 160));
        EXPECT_LT(test_support::HueDistance(hue, 175.0), 30.0) << hue;
        // On to ten frames later: the frames last 1 ms, so each update of 2 ms is one step.
        for (int i = 0; i < 10; ++i)
            world->m_waterAnimation->Update(2);
    }
    // Each bound frame shows its own ripples.
    for (size_t i = 0; i < screens.size(); ++i)
        for (size_t j = i + 1; j < screens.size(); ++j)
            EXPECT_GT(test_support::CountDifferences(screens[i], screens[j], nullptr), 0) << i << " and " << j;
}

TEST_F(MenuBackgroundPictureTest, AMapDrawnAtAlphaZeroStillShowsItsPictureAndCloudsWhole)
{
    LocationMenu* world = MenuServices::m_locationMenu[MenuServices::kWorldMap];
    // The clouds start each frame from the same place, so both frames show them alike.
    const auto render = [world](int alpha)
    {
        world->m_cloudX[0] = 100;
        world->m_cloudX[1] = 200;
        world->m_cloudX[2] = 300;
        world->Render(alpha);
    };
    const Screen opaque = Draw2D([&render] { render(255); });
    const Screen faded = Draw2D([&render] { render(0); });
    int differences = 0, drawn = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x)
        {
            differences += faded.at(x, y) != opaque.at(x, y);
            drawn += faded.at(x, y) != 0xff00ff;
        }
    EXPECT_EQ(0, differences);
    EXPECT_GT(drawn, 480 * 320 / 2) << "the map's picture covers the screen";
}
} // namespace
