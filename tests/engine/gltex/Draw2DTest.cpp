// 2D mode: sprites batched by texture, mirrored and clipped images, rows of source rectangles,
// corner colours, render-target sprites and the batching option around a 2D block.
#include "GLTexTestSupport.h"

#include "video/gles/COpenGLESTexture.h"
#include "video/gles/GLHeaders.h"

namespace gltex_test
{
namespace
{

using video::SColor;

const SColor kRed(255, 255, 0, 0);
const SColor kBlue(255, 0, 0, 255);
const SColor kGreen(255, 0, 255, 0);
const SColor kBlack(255, 0, 0, 0);

// Fixture for the 2D tests. halves builds two-coloured textures with nearest filtering, so every
// pixel read back is exactly one of the two colours, and the half boundary shows where the texture
// was cut or mirrored.
class Draw2DTest : public GLTexTest
{
protected:
    //! A texture of w x h whose left half is left and right half right, nearest filtering.
    video::ITexture* halves(SColor left, SColor right, s32 w = 8, s32 h = 4)
    {
        // The split is at w / 2, so with the default 8 x 4 size, columns 0 to 3 take left and 4 to
        // 7 take right.
        video::IImage* image =
            makeImage(video::ECF_A8R8G8B8, w, h, [&](s32 x, s32) { return x < w / 2 ? left : right; });
        // The counter gives each texture made by a call its own name.
        video::ITexture* texture = driver->addTexture(("halves" + std::to_string(++made)).c_str(), image);
        // The texture has been made from the image, so the reference returned by makeImage is
        // given back here.
        image->drop();
        texture->setMinFilter(video::ETF_NEAREST);
        texture->setMagFilter(video::ETF_NEAREST);
        return texture;
    }

    // Counts the textures made by halves and is used only for their names.
    int made = 0;
};

TEST_F(Draw2DTest, SpritesOfOneTextureAreOneDrawCall)
{
    video::ITexture* a = halves(kRed, kBlue);
    video::ITexture* b = halves(kGreen, kBlue);
    const core::rect<s32> source(0, 0, 8, 4);
    // Draws the whole 8 x 4 texture at (x, 0) with no clip and white vertex colour. The alpha flag
    // is the setting whose change one of the cases tests as a batch break.
    auto sprite = [&](video::ITexture* t, s32 x, bool alpha)
    { driver->draw2DImage(t, core::position2d<s32>(x, 0), source, nullptr, SColor(255, 255, 255, 255), alpha); };
    struct Case
    {
        const char* what;
        std::function<void()> draws;
        u32 drawCalls;
    };
    // Each case runs its draws in order through the comma operator. Its count is the number of 2D
    // draw calls expected: one for each run of sprites with the same texture and alpha use, where
    // a rectangle also ends a run.
    const Case cases[] = {
        {"two sprites, one texture", [&] { sprite(a, 0, false), sprite(a, 10, false); }, 1},
        {"another texture between", [&] { sprite(a, 0, false), sprite(b, 10, false), sprite(a, 20, false); }, 3},
        {"alpha use changes", [&] { sprite(a, 0, false), sprite(a, 10, true); }, 2},
        {"rectangles between sprites",
         [&]
         { sprite(a, 0, false), driver->draw2DRectangle(kGreen, core::rect<s32>(0, 10, 5, 15)), sprite(a, 10, false); },
         3},
    };
    for (const Case& c : cases)
    {
        frame2D(c.draws);
        EXPECT_EQ(driver->getDrawCall2DCount(), c.drawCalls) << c.what;
        // Batched 2D drawing must not be counted on the 3D draw-call counter.
        EXPECT_EQ(driver->getDrawCallCount(), 0u) << c.what;
    }
    // The view holds the last case's frame: sprite a at x 0 and x 10, and the green rectangle at
    // (0, 10)-(5, 15).
    const ViewPixels view = readView();
    EXPECT_EQ(view.at(0, 0), kRed);
    // Column 17 is the last column of the sprite drawn at x 10, and it lies in the blue half,
    // which covers columns 14 to 17.
    EXPECT_EQ(view.at(17, 3), kBlue);
    EXPECT_EQ(view.at(2, 12), kGreen);
}

TEST_F(Draw2DTest, AReversedSourceDrawsTheImageMirrored)
{
    video::ITexture* texture = halves(kRed, kBlue);
    // The source rectangle (8, 0, 0, 4) runs right to left. The 8-wide image drawn at x 10
    // therefore shows blue in columns 10 to 13 and red in columns 14 to 17.
    frame2D([&] { driver->draw2DImage(texture, core::position2d<s32>(10, 10), core::rect<s32>(8, 0, 0, 4)); });
    const ViewPixels view = readView();
    EXPECT_EQ(view.at(10, 10), kBlue);
    EXPECT_EQ(view.at(13, 13), kBlue);
    EXPECT_EQ(view.at(14, 10), kRed);
    EXPECT_EQ(view.at(17, 13), kRed);
    // Column 18 is past the image's 8 columns, so it keeps the clear colour.
    EXPECT_EQ(view.at(18, 10), kBlack);
}

TEST_F(Draw2DTest, ARowOfSourceRectanglesStopsAtTheFirstInvalidOne)
{
    video::ITexture* texture = halves(kRed, kBlue);
    core::array<core::rect<s32>> sources;
    sources.push_back(core::rect<s32>(0, 0, 4, 4)); // red
    sources.push_back(core::rect<s32>(4, 0, 8, 4)); // blue
    sources.push_back(core::rect<s32>(8, 0, 4, 4)); // reversed: ends the row
    core::array<s32> indices;
    for (s32 i : {0, 1, 0, 2, 1})
        indices.push_back(i);
    frame2D(
        [&]
        {
            driver->draw2DImage(texture, core::position2d<s32>(0, 0), sources, indices, nullptr,
                                SColor(255, 255, 255, 255), false);
        });
    // The sprites land at x 0, 4, 8, 12 and 16 for indices 0, 1, 0, 2, 1. Index 2 is reversed, so
    // drawing ends there and the blue sprite that would follow at x 16 is never drawn.
    const ViewPixels view = readView();
    EXPECT_EQ(view.at(0, 0), kRed);
    EXPECT_EQ(view.at(4, 0), kBlue);
    EXPECT_EQ(view.at(8, 0), kRed);
    EXPECT_EQ(view.at(12, 0), kBlack);
    EXPECT_EQ(view.at(16, 0), kBlack);
}

TEST_F(Draw2DTest, ClippingCutsTheImageAndItsTextureTogether)
{
    video::ITexture* texture = halves(kRed, kBlue);
    const core::rect<s32> clip(12, 0, 100, 100);
    // Unclipped, the image covers x 10 to 17, with red at 10 to 13 and blue at 14 to 17. The clip
    // starts at x 12.
    frame2D([&] { driver->draw2DImage(texture, core::position2d<s32>(10, 0), core::rect<s32>(0, 0, 8, 4), &clip); });
    const ViewPixels view = readView();
    EXPECT_EQ(view.at(11, 0), kBlack);
    EXPECT_EQ(view.at(12, 0), kRed);
    EXPECT_EQ(view.at(13, 0), kRed);
    // Column 14 is still blue, so the texture coordinates were cut along with the quad. Squeezing
    // all 8 texels into the 6 visible columns would put red here instead.
    EXPECT_EQ(view.at(14, 0), kBlue);
    EXPECT_EQ(view.at(17, 3), kBlue);
}

TEST_F(Draw2DTest, FourColourRectangleCorners)
{
    // Colour 1 top-left, 2 bottom-left, 3 top-right, 4 bottom-right.
    const SColor c1(255, 255, 0, 0), c2(255, 0, 255, 0), c3(255, 0, 0, 255), c4(255, 255, 255, 0);
    frame2D([&] { driver->draw2DRectangle(core::rect<s32>(0, 0, 200, 200), c1, c2, c3, c4); });
    const ViewPixels view = readView();
    // A tolerance of 4 allows for the gradient having moved a little at each corner pixel, whose
    // centre lies inside the rectangle's edge.
    EXPECT_TRUE(near(view.at(0, 0), c1, 4)) << describe(view.at(0, 0));
    EXPECT_TRUE(near(view.at(0, 199), c2, 4)) << describe(view.at(0, 199));
    EXPECT_TRUE(near(view.at(199, 0), c3, 4)) << describe(view.at(199, 0));
    EXPECT_TRUE(near(view.at(199, 199), c4, 4)) << describe(view.at(199, 199));
}

TEST_F(Draw2DTest, ARenderTargetSpriteIsUpright)
{
    // A 16 x 16 render-target texture built directly. The test holds its only reference and drops
    // it at the end.
    video::COpenGLESTexture* target =
        new video::COpenGLESTexture(core::dimension2d<s32>(16, 16), "target", driver, false);
    ASSERT_TRUE(target->isValid());
    ASSERT_TRUE(target->isRenderTarget());

    // Paint the target's picture: its top half red, its bottom half blue (GL rows run upwards).
    target->bindRTT();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 1.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // In GL's upward row order, rows 8 to 15 are the upper half, so this clears them red on top of
    // the blue cleared over the whole target.
    glScissor(0, 8, 16, 8);
    glClearColor(1.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    target->unbindRTT();
    // The viewport is set back to the whole window for the 2D frame drawn below.
    glViewport(0, 0, Width, Height);

    // Locked, the picture reads top row first; a lock and unlock leaves it as it was.
    const u32* pixels = static_cast<const u32*>(target->lock());
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], kRed.toARGB());
    // Index 15 * 16 is the first pixel of row 15, which is the bottom row when rows are read top
    // first.
    EXPECT_EQ(pixels[15 * 16], kBlue.toARGB());
    target->unlock();

    // Nearest magnification keeps the red/blue edge sharp between rows 7 and 8.
    target->setMagFilter(video::ETF_NEAREST);
    frame2D([&] { driver->draw2DImage(target, core::position2d<s32>(0, 0)); });
    const ViewPixels view = readView();
    // Red on rows 0 to 7 and blue on rows 8 to 15 shows the sprite is not drawn upside down.
    EXPECT_EQ(view.at(0, 0), kRed);
    EXPECT_EQ(view.at(15, 7), kRed);
    EXPECT_EQ(view.at(0, 8), kBlue);
    EXPECT_EQ(view.at(15, 15), kBlue);
    target->drop();
}

TEST_F(Draw2DTest, TheBatchingOptionComesBackAfterTheBlock)
{
    for (bool batching : {false, true})
    {
        // Both starting values are tried. Inside the 2D block, batching reads as on either way,
        // and endScene2D must put back the value that was set before.
        driver->setOption(video::EDO_BATCHING, batching);
        driver->beginScene();
        driver->beginScene2D();
        EXPECT_TRUE(driver->getOption(video::EDO_BATCHING));
        driver->draw2DRectangle(kGreen, core::rect<s32>(0, 0, 4, 4));
        driver->endScene2D();
        EXPECT_EQ(driver->getOption(video::EDO_BATCHING), batching);
        driver->endScene();
    }
}

TEST_F(Draw2DTest, LinesAreDrawnAtOnce)
{
    frame2D(
        [&]
        {
            driver->draw2DRectangle(kBlue, core::rect<s32>(0, 0, 4, 4));
            // A horizontal line from x 10 to x 60 on y 20. The rectangle and the line count as two
            // separate 2D draw calls.
            driver->draw2DLine(core::position2d<s32>(10, 20), core::position2d<s32>(60, 20), kGreen);
        });
    EXPECT_EQ(driver->getDrawCall2DCount(), 2u);
    const ViewPixels view = readView();
    int green = 0;
    // Columns 12 to 57 (46 of them) leave out the ends, where endpoint rules differ. Row 19 counts
    // as well as row 20 because the line may fall on either row.
    for (int x = 12; x < 58; ++x)
        green += view.at(x, 20) == kGreen || view.at(x, 19) == kGreen;
    EXPECT_EQ(green, 46);
    EXPECT_EQ(view.at(1, 1), kBlue);
}

} // namespace
} // namespace gltex_test
