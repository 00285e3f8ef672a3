// The lens flare: where its five elements sit between the sun and the screen centre, how they fade
// as the sun moves sideways, and what is drawn.
#include "CVavorivo.h"
#include "SpecialFX/SunFlare.h"

#include "game/levels/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class SunFlareTest : public world_test::WorldTest
{
protected:
    //! Places the flare for the sun's screen point and draws it; the number of quads drawn.
    size_t drawFor(int x, int y)
    {
        flare.PlaceFor(irr::core::position2di(x, y));
        scene.driver->clearRecord();
        flare.Render();
        return scene.driver->vertexDraws.size();
    }

    SunFlare flare;
};

TEST_F(SunFlareTest, ElementsFadeAsTheSunMovesSidewaysAndVanishOutOfRange)
{
    struct Case
    {
        int x;
        bool visible;
        std::vector<irr::u32> alphas;
    };
    const Case cases[] = {{240, true, {60, 140, 100, 120, 80}},
                          {490, true, {0, 0, 0, 0, 0}},
                          {-10, true, {0, 0, 0, 0, 0}},
                          {0, true, {1, 2, 2, 2, 1}},
                          {-11, false, {}},
                          {491, false, {}}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(drawFor(c.x, 100), c.visible ? 5u : 0u) << c.x;
        EXPECT_EQ(flare.IsVisible(), c.visible) << c.x;
        for (size_t i = 0; i < c.alphas.size(); ++i)
        {
            EXPECT_EQ(flare.GetAlpha(int(i)), c.alphas[i]) << c.x << " element " << i;
            EXPECT_EQ(scene.driver->vertexDraws[i].vertices[0].Color.getAlpha(), c.alphas[i]);
        }
    }
}

TEST_F(SunFlareTest, ElementsLieOnTheLineToTheScreenCentre)
{
    drawFor(0, 0);
    EXPECT_FLOAT_EQ(flare.GetPosition(2).X, 96.f);
    EXPECT_FLOAT_EQ(flare.GetPosition(2).Y, 64.f);
    EXPECT_EQ(flare.GetAlpha(1), 2u);
    // Element 2's quad: 45 × 45 around its place, in its own colour.
    const auto& quad = scene.driver->vertexDraws[2];
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(quad.vertices[0].Pos.X, 96.f - 22.5f);
    EXPECT_FLOAT_EQ(quad.vertices[3].Pos.Y, 64.f + 22.5f);
    EXPECT_EQ(quad.vertices[1].Color, irr::video::SColor(2, 204, 104, 105));
    EXPECT_EQ(quad.indices, (std::vector<irr::u16>{0, 1, 2, 1, 3, 2}));
}

TEST_F(SunFlareTest, WithoutACameraTheFlareIsNotShown)
{
    flare.PlaceFor(irr::core::position2di(240, 160));
    ASSERT_TRUE(flare.IsVisible());
    flare.Update();
    EXPECT_FALSE(flare.IsVisible());
    scene.driver->clearRecord();
    flare.Render();
    EXPECT_TRUE(scene.driver->vertexDraws.empty());
}

} // namespace
