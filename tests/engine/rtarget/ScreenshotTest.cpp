// Screenshots: the screen's pixels as an R8G8B8 image, top row first.
#include "RTTestSupport.h"

#include "IImage.h"

namespace rtarget_test
{
namespace
{

using ScreenshotTest = RTTest;

TEST_F(ScreenshotTest, FirstRowIsTheTopOfTheScreen)
{
    // The quadrants fill the view, then one-pixel rows of their own colour go at the very top and
    // bottom, so rows returned in GL's bottom-first order would swap them.
    frame2D(
        [&]
        {
            const video::SColor quadrants[4] = {video::SColor(255, 255, 0, 0), video::SColor(255, 0, 255, 0),
                                                video::SColor(255, 0, 0, 255), video::SColor(255, 255, 255, 0)};
            drawQuadrants(core::dimension2d<s32>(Width, Height), quadrants);
            // One distinct row at the very top and one at the very bottom.
            driver->draw2DRectangle(video::SColor(255, 10, 20, 30), core::rect<s32>(0, 0, Width, 1));
            driver->draw2DRectangle(video::SColor(255, 40, 50, 60), core::rect<s32>(0, Height - 1, Width, Height));
        });

    video::IImage* shot = driver->createScreenShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getColorFormat(), video::ECF_R8G8B8);
    ASSERT_EQ(shot->getDimension(), core::dimension2d<s32>(Width, Height));

    // Row 0 must hold the top row's colour; a bottom-up copy would put (40, 50, 60) here instead.
    EXPECT_EQ(shot->getPixel(5, 0), video::SColor(255, 10, 20, 30)) << describe(shot->getPixel(5, 0));
    EXPECT_EQ(shot->getPixel(5, Height - 1), video::SColor(255, 40, 50, 60));
    // Row 10 lies below the one-pixel top row, inside the red top-left quadrant.
    EXPECT_EQ(shot->getPixel(10, 10), video::SColor(255, 255, 0, 0));
    EXPECT_EQ(shot->getPixel(Width - 10, 10), video::SColor(255, 0, 255, 0));
    EXPECT_EQ(shot->getPixel(10, Height - 10), video::SColor(255, 0, 0, 255));

    // Every pixel agrees with the view read back independently.
    const ViewPixels view = readView();
    // Counting mismatches instead of asserting per pixel keeps a wrong image to one failure
    // message.
    int mismatches = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const video::SColor a = shot->getPixel(static_cast<u32>(x), static_cast<u32>(y));
            const video::SColor b = view.at(x, y);
            // Only red, green and blue are compared, since an R8G8B8 image carries no alpha of its
            // own.
            if (a.getRed() != b.getRed() || a.getGreen() != b.getGreen() || a.getBlue() != b.getBlue())
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
    shot->drop();
}

TEST_F(ScreenshotTest, ScreenSizeIsReadEvenWhileATargetIsSet)
{
    video::ITexture* target = driver->addRenderTargetTexture(core::dimension2d<s32>(16, 16));
    ASSERT_TRUE(driver->setRenderTarget(target, 0));
    // With a 16x16 target bound, the shot must still have the screen's size.
    video::IImage* shot = driver->createScreenShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getDimension(), core::dimension2d<s32>(Width, Height));
    shot->drop();
    // The target is unset so TearDown finds the screen bound.
    driver->setRenderTarget(nullptr, 0);
}

} // namespace
} // namespace rtarget_test
