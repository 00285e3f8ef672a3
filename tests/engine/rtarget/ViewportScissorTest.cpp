// Viewport clipping, the scissor box under each screen orientation, masks that must not catch
// pending batched draws, and user clip planes.
#include "RTTestSupport.h"

#include "video/gles/GLHeaders.h"

namespace rtarget_test
{
namespace
{

// A GL box as x, y, width and height, with y counted from the bottom of the view.
struct SBox
{
    GLint x, y, w, h;
};

SBox glBox(GLenum which)
{
    // Zero-initialised, so a query that writes nothing yields an all-zero box instead of garbage.
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(which, v);
    return SBox{v[0], v[1], v[2], v[3]};
}

void expectBox(const SBox& actual, const SBox& expected)
{
    // One expectation per field, so a failure names the field that differs.
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.w, expected.w);
    EXPECT_EQ(actual.h, expected.h);
}

using ViewportScissorTest = RTTest;

TEST_F(ViewportScissorTest, ScissorBoxFollowsTheOrientation)
{
    // The same rectangle (10, 20)-(110, 70) on the 320x480 view: EOO_0 gives y = 480 - 70 = 410 at
    // 100x50; EOO_90 swaps axes to x = 20, y = 10 at 50x100; EOO_180 gives x = 320 - 110 = 210, y
    // = 20; EOO_270 gives x = 320 - 70 = 250, y = 480 - 110 = 370.
    const struct
    {
        video::E_ORTHO_ORIENTATION orientation;
        SBox box;
    } cases[] = {
        {video::EOO_0, {10, 410, 100, 50}},
        {video::EOO_90, {20, 10, 50, 100}},
        {video::EOO_180, {210, 20, 100, 50}},
        {video::EOO_270, {250, 370, 50, 100}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        // The orientation is set first, since the box is worked out when the scissor is set.
        driver->setOrientation3D(c.orientation);
        driver->setScissor(core::rect<s32>(10, 20, 110, 70));
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
        expectBox(glBox(GL_SCISSOR_BOX), c.box);
    }
    driver->resetScissor();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(ViewportScissorTest, ScissorLimitsClearsAndAnInvertedRectangleLetsNothingThrough)
{
    driver->setClearColor(video::SColor(255, 0, 0, 0));
    driver->clearBuffers(video::ECBF_COLOR);
    // Only pixels with 10 <= x < 110 and 20 <= y < 70 turn red: (109, 69) is red while (110, 69)
    // and (109, 70) stay black.
    driver->setScissor(core::rect<s32>(10, 20, 110, 70));
    driver->setClearColor(video::SColor(255, 255, 0, 0));
    driver->clearBuffers(video::ECBF_COLOR);

    // A box GL would refuse (negative size) must not leave the previous box active.
    driver->setScissor(core::rect<s32>(200, 200, 150, 150));
    driver->setClearColor(video::SColor(255, 0, 255, 0));
    driver->clearBuffers(video::ECBF_COLOR);
    driver->resetScissor();

    const ViewPixels view = readView();
    // Red surviving at (10, 20) shows the green clear did not reuse the previous box, and black at
    // (175, 175) shows it reached nothing else either.
    EXPECT_EQ(view.at(10, 20), video::SColor(255, 255, 0, 0)) << describe(view.at(10, 20));
    EXPECT_EQ(view.at(109, 69), video::SColor(255, 255, 0, 0));
    EXPECT_EQ(view.at(110, 69), video::SColor(255, 0, 0, 0));
    EXPECT_EQ(view.at(109, 70), video::SColor(255, 0, 0, 0));
    EXPECT_EQ(view.at(9, 20), video::SColor(255, 0, 0, 0));
    EXPECT_EQ(view.at(175, 175), video::SColor(255, 0, 0, 0));
}

TEST_F(ViewportScissorTest, ViewportIsClippedToTheTarget)
{
    // A sentinel written into GL before each case, so a case that expects it back proves
    // setViewPort sent nothing.
    const SBox before = {1, 2, 3, 4};
    const struct
    {
        core::rect<s32> area;
        core::rect<s32> stored;
        bool sent;
        SBox box;
    } cases[] = {
        {{10, 20, 110, 70}, {10, 20, 110, 70}, true, {10, 410, 100, 50}},
        {{-10, -20, 400, 600}, {0, 0, 320, 480}, true, {0, 0, 320, 480}},
        {{300, 100, 400, 200}, {300, 100, 320, 200}, true, {300, 280, 20, 100}},
        // Wholly outside: a collapsed rectangle is stored and GL keeps its viewport.
        {{400, 500, 600, 700}, {320, 480, 320, 480}, false, before},
        {{-50, -50, -10, -10}, {-10, -10, -10, -10}, false, before},
    };
    for (const auto& c : cases)
    {
        glViewport(before.x, before.y, before.w, before.h);
        driver->setViewPort(c.area);
        EXPECT_EQ(driver->getViewPort(), c.stored);
        expectBox(glBox(GL_VIEWPORT), c.box);
    }
}

TEST_F(ViewportScissorTest, ColorMaskDoesNotCatchAPendingBatch)
{
    driver->setClearColor(video::SColor(255, 0, 0, 0));
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR);
    driver->beginScene2D();
    driver->draw2DRectangle(video::SColor(255, 0, 0, 255), core::rect<s32>(0, 0, 50, 50));
    // The rectangle is still in the batch: the mask must come after it.
    driver->setColorMask(false, false, false, false);
    driver->draw2DRectangle(video::SColor(255, 255, 0, 0), core::rect<s32>(100, 100, 150, 150));
    driver->endScene2D();
    driver->endScene();
    // The mask is restored so later drawing in the fixture is not masked.
    driver->setColorMask(true, true, true, true);

    const ViewPixels view = readView();
    // Blue at (25, 25) shows the batched rectangle was flushed before the mask took effect; black
    // at (125, 125) shows the rectangle drawn after it was masked.
    EXPECT_EQ(view.at(25, 25), video::SColor(255, 0, 0, 255)) << describe(view.at(25, 25));
    EXPECT_EQ(view.at(125, 125), video::SColor(255, 0, 0, 0)) << describe(view.at(125, 125));
}

TEST_F(ViewportScissorTest, UserClipPlanesAreRefused)
{
    // The fixture's driver announces no user clip planes: setting one is refused and enabling
    // leaves GL_CLIP_PLANE0 off.
    ASSERT_EQ(driver->MaxUserClipPlanes, 0u);
    EXPECT_FALSE(driver->setClipPlane(0, core::plane3df(core::vector3df(0.f, 1.f, 0.f), 0.f), true));
    driver->enableClipPlane(0, true);
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
    // A larger count announced without planes to hold must not reach past them either.
    driver->MaxUserClipPlanes = 2;
    EXPECT_FALSE(driver->setClipPlane(1, core::plane3df(), true));
    driver->enableClipPlane(1, true);
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE1));
    // The count is put back before TearDown.
    driver->MaxUserClipPlanes = 0;
}

} // namespace
} // namespace rtarget_test
