// The billboard text node drawn by the OpenGL ES driver on the headless display, compared pixel for
// pixel with a reference picture.
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ITextSceneNode.h"
#include "gui/CGUISpriteBank.h"
#include "support/GLCallLog.h"
#include "support/GLSceneContext.h"
#include "support/PictureCompare.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

#include "RecordingFont.h"

#include <string>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

// A sprite bank is made before each test and dropped after it, on top of the GL scene context.
class BillboardTextPictureTest : public test_support::GLSceneContext
{
protected:
    void SetUp() override
    {
        GLSceneContext::SetUp();
        bank = new gui::CGUISpriteBank(nullptr);
    }
    void TearDown() override
    {
        bank->drop();
        GLSceneContext::TearDown();
    }

    gui::CGUISpriteBank* bank = nullptr;
};

TEST_F(BillboardTextPictureTest, AFrameMatchesTheReferencePixelForPixel)
{
    video::ITexture* red = solidTexture("red", 16);
    video::ITexture* blue = solidTexture("blue", 16);
    ASSERT_TRUE(red && blue);
    // Texture 0 is red and texture 1 is blue, and sprite t below draws from texture t.
    bank->addTexture(red);
    bank->addTexture(blue);
    // Glyphs of 10 texels: 'A' in the red texture, 'B' in the blue one.
    bank->getPositions().push_back(core::rect<s32>(3, 3, 13, 13));
    // The loop makes two sprites of one frame each, both using rectangle 0 but textures 0 and 1,
    // with a frame time of 0. The font maps 'A' to sprite 0 and 'B' to sprite 1.
    for (u32 t = 0; t < 2; ++t)
    {
        gui::SBankSprite sprite;
        sprite.Frames.push_back({t, 0});
        sprite.frameTime = 0;
        bank->getSprites().push_back(sprite);
    }
    text_test::RecordingFont* font = new text_test::RecordingFont(bank);

    // One world unit per pixel, looking along +Z.
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -100), vector3df());
    core::matrix4 ortho;
    // The orthographic view is Width by Height units, so the 80 by 20 billboard covers 80 by 20
    // pixels.
    ortho.buildProjectionMatrixOrthoLH(Width, Height, 1, 1000);
    camera->setProjectionMatrix(ortho, true);
    smgr->addBillboardTextSceneNode(font, L"ABBA", nullptr, core::dimension2df(80, 20), vector3df(0, 0, 0));
    font->drop();

    smgr->getRootSceneNode()->OnAnimate(0);
    // The log is reset after animation, so only the frame's GL calls are counted.
    gl_log::reset();
    const test_support::ViewPixels pixels = drawFrame();
    // Two draws are expected: all 'A' glyphs share the red texture and all 'B' glyphs share the
    // blue one.
    EXPECT_EQ(gl_log::count("glDrawElements") + gl_log::count("glDrawArrays"), 2) << gl_log::names();

    // The reference: four 20 × 20 squares, red, blue, blue, red, left to right, centred.
    std::vector<uint8_t> reference(static_cast<size_t>(Width) * Height * 4, 0);
    std::vector<uint8_t> frame(reference.size());
    const video::SColor order[4] = {video::SColor(255, 255, 0, 0), video::SColor(255, 0, 0, 255),
                                    video::SColor(255, 0, 0, 255), video::SColor(255, 255, 0, 0)};
    for (int row = 0; row < Height; ++row)
        for (int col = 0; col < Width; ++col)
        {
            const size_t at = (static_cast<size_t>(row) * Width + col) * 4;
            // Each glyph is 20 pixels wide, counted from the text's left edge at Width / 2 - 40.
            // For example, column Width / 2 - 15 gives 25 / 20 = 1, which is blue. The index is
            // only used when inside holds, so negative or large values outside the text are never
            // looked up.
            const int glyph = (col - (Width / 2 - 40)) / 20;
            const bool inside =
                col >= Width / 2 - 40 && col < Width / 2 + 40 && row >= Height / 2 - 10 && row < Height / 2 + 10;
            // Pixels outside the text are expected to be opaque black.
            const video::SColor expected = inside ? order[glyph] : video::SColor(255, 0, 0, 0);
            const video::SColor got = pixels.at(col, row);
            const video::SColor colours[2] = {expected, got};
            for (int k = 0; k < 2; ++k)
            {
                // The same loop fills both pictures, with k = 0 for the reference and k = 1 for
                // the frame. Alpha is forced to 255, so only colour is compared.
                uint8_t* px = &(k == 0 ? reference : frame)[at];
                px[0] = static_cast<uint8_t>(colours[k].getRed());
                px[1] = static_cast<uint8_t>(colours[k].getGreen());
                px[2] = static_cast<uint8_t>(colours[k].getBlue());
                px[3] = 255;
            }
        }
    // Both pictures are written as PNGs so that differingPixels can compare the two files.
    ASSERT_TRUE(test_support::WritePng(folder.path("reference.png"), Width, Height, reference));
    ASSERT_TRUE(test_support::WritePng(folder.path("frame.png"), Width, Height, frame));
    EXPECT_EQ(test_support::differingPixels(folder.path("reference.png"), folder.path("frame.png")), 0);
}

} // namespace
