// Render-target textures: made with and without framebuffer objects, drawn into, and drawn back
// as sprites the right way up; switching targets; textures the driver does not own.
#include "RTTestSupport.h"

#include "ITexture.h"
#include "support/StubTexture.h"
#include "video/gles/GLHeaders.h"

namespace rtarget_test
{
namespace
{

// Listed top-left, top-right, bottom-left, bottom-right, the order drawQuadrants and the probes in
// expectUprightQuadrants both use.
const video::SColor Red(255, 255, 0, 0);
const video::SColor Green(255, 0, 255, 0);
const video::SColor Blue(255, 0, 0, 255);
const video::SColor White(255, 255, 255, 255);
const video::SColor Quadrants[4] = {Red, Green, Blue, White};

class RenderTargetTest : public RTTest
{
protected:
    void hideFramebufferObjects()
    {
        using H = video::CCommonGLExtensionHandler;
        // FeatureAvailable packs one bit per extension into 32-bit words, so bit 37 would be bit 5
        // of word 1. Clearing both framebuffer-object extensions makes the driver report no
        // support, which the assertion checks before any target is made.
        for (u32 bit : {u32(H::EGLX_OES_framebuffer_object), u32(H::EGLX_EXT_framebuffer_object)})
            driver->FeatureAvailable[bit / 32] &= ~(1u << (bit % 32));
        ASSERT_FALSE(driver->queryFeature(video::EVDF_FRAMEBUFFER_OBJECT));
    }

    //! Draws the quadrants into the target, then the target over the whole view as a sprite.
    void drawThroughTarget(video::ITexture* target)
    {
        const core::dimension2d<s32> size = target->getSize();
        driver->beginScene();
        // The target's colour and depth are cleared as it is set, so nothing from an earlier pass
        // shows through the quadrants.
        ASSERT_TRUE(driver->setRenderTarget(target, video::ECBF_COLOR | video::ECBF_DEPTH));
        block2D([&] { drawQuadrants(size, Quadrants); });
        ASSERT_TRUE(driver->setRenderTarget(nullptr, 0));
        driver->setClearColor(video::SColor(255, 0, 0, 0));
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        // The whole target is stretched over the whole view, so each quadrant of the target covers
        // one quarter of the screen.
        block2D(
            [&] {
                driver->draw2DImage(target, core::rect<s32>(0, 0, Width, Height),
                                    core::rect<s32>(0, 0, size.Width, size.Height));
            });
        driver->endScene();
    }

    void expectUprightQuadrants()
    {
        const ViewPixels view = readView();
        const struct
        {
            int x, y;
            video::SColor color;
        } probes[] = {{40, 60, Red}, {280, 60, Green}, {40, 420, Blue}, {280, 420, White}};
        for (const auto& p : probes)
            EXPECT_EQ(view.at(p.x, p.y), p.color) << p.x << ", " << p.y << ": " << describe(view.at(p.x, p.y));
    }
};

TEST_F(RenderTargetTest, TargetDrawnAsASpriteIsUprightWithAndWithoutFramebufferObjects)
{
    for (const bool framebufferObjects : {true, false})
    {
        SCOPED_TRACE(framebufferObjects ? "framebuffer object" : "copied from the colour buffer");
        // Hiding lasts for the rest of the test, so the pass with framebuffer objects has to come
        // first.
        if (!framebufferObjects)
            hideFramebufferObjects();
        video::ITexture* target =
            driver->addRenderTargetTexture(core::dimension2d<s32>(128, 128), nullptr, true, false);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isRenderTarget());
        drawThroughTarget(target);
        expectUprightQuadrants();
        if (!framebufferObjects)
            target->drop(); // the caller's reference of a copied target
    }
}

TEST_F(RenderTargetTest, TargetSizeAndViewportFollowTheTarget)
{
    video::ITexture* target = driver->addRenderTargetTexture(core::dimension2d<s32>(64, 32));
    ASSERT_NE(target, nullptr);
    // A target made without a name is registered as "rt" and can be found under it.
    EXPECT_EQ(core::stringc(target->getName()), core::stringc("rt"));
    EXPECT_EQ(driver->findTexture("rt"), target);

    // Clear flags of 0 clear nothing; setting the target also sets the GL viewport to the target's
    // 64x32.
    ASSERT_TRUE(driver->setRenderTarget(target, 0));
    EXPECT_EQ(driver->getCurrentRenderTargetSize(), core::dimension2d<s32>(64, 32));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 32);

    ASSERT_TRUE(driver->setRenderTarget(nullptr, 0));
    EXPECT_EQ(driver->getCurrentRenderTargetSize(), core::dimension2d<s32>(Width, Height));
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], Width);
    EXPECT_EQ(viewport[3], Height);
    // Back on the screen, the bound framebuffer must be the display's view framebuffer, which need
    // not be 0.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
    EXPECT_EQ(static_cast<GLuint>(framebuffer), display->viewFramebuffer().framebuffer());
}

TEST_F(RenderTargetTest, AnEmptySizeGivesNoTarget)
{
    const u32 count = driver->getTextureCount();
    // A zero width gives nullptr and registers nothing, so the texture count stays the same.
    EXPECT_EQ(driver->addRenderTargetTexture(core::dimension2d<s32>(0, 16), "empty"), nullptr);
    EXPECT_EQ(driver->getTextureCount(), count);
}

TEST_F(RenderTargetTest, CopiedTargetHasNoMipMapsAndTheOptionComesBack)
{
    hideFramebufferObjects();
    // The option is on before and after while the copied target has no mip maps, so the driver
    // must switch it off only for the making of the target and then restore it.
    ASSERT_TRUE(driver->getOption(video::EDO_CREATE_MIP_MAPS));
    video::ITexture* target = driver->addRenderTargetTexture(core::dimension2d<s32>(32, 32), "reflection");
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->hasMipMaps());
    EXPECT_TRUE(driver->getOption(video::EDO_CREATE_MIP_MAPS));
    target->drop();
}

TEST_F(RenderTargetTest, TextureOfAnotherDriverIsRefusedAndNothingChanges)
{
    video::ITexture* target = driver->addRenderTargetTexture(core::dimension2d<s32>(64, 64));
    ASSERT_TRUE(driver->setRenderTarget(target, 0));

    test_support::StubTexture foreign("foreign");
    // Capture starts only here, so the line checked can only come from the refused call; the 64x64
    // target set above must stay current.
    LogCapture log;
    EXPECT_FALSE(driver->setRenderTarget(&foreign, video::ECBF_COLOR));
    EXPECT_TRUE(log.has("Fatal Error: Tried to set a texture not owned by this driver."));
    EXPECT_EQ(driver->getCurrentRenderTargetSize(), core::dimension2d<s32>(64, 64));
    // The screen is restored so TearDown runs with no target bound.
    ASSERT_TRUE(driver->setRenderTarget(nullptr, 0));
}

} // namespace
} // namespace rtarget_test
