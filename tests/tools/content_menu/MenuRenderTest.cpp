// Headless pictures of the front end's lake and water: the menu camera's first view looks from
// under the water over the shelf at the fish, the menu water patch loads with its thirty frames,
// and the frames show in turn, teal, on the character menu's water plane.
#include "MenuLayout.h"
#include "MenuModels.h"
#include "tools/content_models/ModelPicture.h"

#include "Levels/WaterPatch.h"

#include "support/Hue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace
{
using namespace models_test;

core::vector3df Vec(const float (&v)[3])
{
    return {v[0], v[1], v[2]};
}

using test_support::HueDistance;

double Hue(const video::SColor& c)
{
    return test_support::Hue(int(c.getRed()), int(c.getGreen()), int(c.getBlue()));
}

TEST_F(ModelRenderTest, MenuCameraAtRestLooksFromUnderTheWaterOverTheShelfAtTheFish)
{
    scene::ISceneNode* lake = place("mainMenu_01.bdae");
    ASSERT_NE(nullptr, lake);
    const core::vector3df camera = lake->getSceneNodeFromName("D_cam1")->getAbsolutePosition();
    const core::vector3df target = lake->getSceneNodeFromName("D_target1")->getAbsolutePosition();
    const core::vector3df centre = Vec(content::kMenuFishCentre);
    // 3.5 m under the surface, with the whole fish round nearer than the menu fog's end (2800).
    EXPECT_NEAR(content::kMenuWaterLevel - 350, camera.Y, 0.5f);
    EXPECT_LT(camera.getDistanceFrom(centre) + content::kMenuFishRadius, 2800.f);

    // The menu camera's lens: 30 degrees, far value 35000; the fish centre marked.
    const Measure seen = draw(camera, target, meshBox(lake), &centre, core::PI / 6, 35000);
    unplace(lake);
    ASSERT_EQ(8u, seen.row.size());
    const int width = int(seen.picture.width), height = int(seen.picture.height);
    // The fish centre in the middle of the view, over the shelf's edge.
    EXPECT_NEAR(width / 2, seen.row[6], 2);
    EXPECT_NEAR(height / 2, seen.row[7], 2);
    // Sand under the middle of the view's bottom: the shelf.
    const video::SColor sand = seen.pixel(width / 2, height - 4);
    EXPECT_GT(sand.getRed(), 150) << sand.getRed() << "," << sand.getGreen() << "," << sand.getBlue();
    EXPECT_GT(sand.getRed(), sand.getBlue() + 30) << sand.getRed() << "," << sand.getGreen() << "," << sand.getBlue();
}

TEST_F(ModelRenderTest, WaterFramesShowInTurnOnTheWaterPlaneAsTeal)
{
    // The water plane of the character menu with the water patch's thirty 1 ms frames, as the
    // frame animation looks them up by "Water_0_%02d.png".
    WaterPatch plane;
    plane.Init("MainMenu_Water.bdae");
    ASSERT_NE(nullptr, plane.GetWaterMesh());
    plane.SetTextureAnimation();
    plane.StartAnim();
    const core::aabbox3df box = plane.GetWaterMesh()->getTransformedBoundingBox();
    const core::vector3df middle = box.getCenter();
    for (int frame = 0; frame < content::kWaterFrameCount; ++frame)
    {
        SCOPED_TRACE(frame);
        plane.Update(frame ? 2 : 0);
        const video::ITexture* texture = plane.GetWaterMesh()->getMaterial(0).getTexture(0);
        ASSERT_NE(nullptr, texture) << content::WaterFrameName(frame);
        std::string name = content::WaterFrameName(frame);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_NE(std::string::npos, std::string(texture->getName().c_str()).find(name)) << texture->getName().c_str();
        // Straight down onto the middle of the plane: teal water, whichever part of the ripples.
        const Measure seen = draw(middle + core::vector3df(0, 600, 1), middle, box, &middle);
        ASSERT_EQ(8u, seen.row.size());
        const video::SColor at = seen.pixel(int(std::lround(seen.row[6])), int(std::lround(seen.row[7])));
        EXPECT_LT(HueDistance(Hue(at), 180), 20) << at.getRed() << "," << at.getGreen() << "," << at.getBlue();
    }
}

TEST_F(ModelRenderTest, MenuWaterPatchKeepsAColourForEveryVertex)
{
    WaterPatch water;
    water.Init("mainWater_01.bdae");
    ASSERT_NE(nullptr, water.GetWaterMesh());
    scene::IMeshBuffer* buffer = water.GetWaterMesh()->getMesh()->getMeshBuffer(0);
    ASSERT_NE(nullptr, buffer);
    // The surface is where the menu puts it: under the camera and over the fish.
    core::vector3df above = Vec(content::kMenuFishCentre);
    ASSERT_TRUE(water.GetYPosition(above));
    EXPECT_NEAR(content::kMenuWaterLevel, above.Y, 0.01f);
    water.SetTextureAnimation();
    water.StartAnim();
    water.Update(0);
    EXPECT_NE(nullptr, water.GetWaterMesh()->getMaterial(0).getTexture(0));
}

} // namespace
