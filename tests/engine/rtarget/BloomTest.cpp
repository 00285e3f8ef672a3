// The bloom post-effect through the driver's hooks: its picture against an independent model of
// the passes, its switches and flags, the GL objects it frees, and the driver state after it.
#include "RTTestSupport.h"

#include "IImage.h"
#include "MemHint.h"
#include "video/gles/GLHeaders.h"
#include "video/gles/LibEffects.h"
#include "video/images/CImage.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rtarget_test
{
namespace
{

//! An RGB picture of floats 0-1, GL rows (bottom row first).
struct Picture
{
    Picture(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 0.f) {}

    float& at(int x, int y, int c) { return rgb[(static_cast<size_t>(y) * width + x) * 3 + c]; }
    float at(int x, int y, int c) const { return rgb[(static_cast<size_t>(y) * width + x) * 3 + c]; }

    //! Nearest texel at texture coordinates (u, v), repeating.
    float nearest(float u, float v, int c) const
    {
        return at(wrap(static_cast<int>(std::floor(u * width)), width),
                  wrap(static_cast<int>(std::floor(v * height)), height), c);
    }

    //! Bilinear sample at texture coordinates (u, v), repeating.
    float linear(float u, float v, int c) const
    {
        const float x = u * width - 0.5f;
        const float y = v * height - 0.5f;
        const int x0 = static_cast<int>(std::floor(x));
        const int y0 = static_cast<int>(std::floor(y));
        const float fx = x - x0;
        const float fy = y - y0;
        const auto texel = [&](int tx, int ty) { return at(wrap(tx, width), wrap(ty, height), c); };
        return (1 - fx) * (1 - fy) * texel(x0, y0) + fx * (1 - fy) * texel(x0 + 1, y0) +
               (1 - fx) * fy * texel(x0, y0 + 1) + fx * fy * texel(x0 + 1, y0 + 1);
    }

    static int wrap(int i, int n) { return ((i % n) + n) % n; }

    int width;
    int height;
    std::vector<float> rgb;
};

//! What an 8-bit colour buffer keeps of a value.
float store(float v)
{
    return std::floor(std::min(std::max(v, 0.f), 1.f) * 255.f + 0.5f) / 255.f;
}

//! The blur of the effect: 0.2 of the centre tap plus 0.2 of each of four taps 1.3 texels away,
//! written at the target's size over the source's texture coordinates.
Picture blur(const Picture& source, int size)
{
    Picture out(size, size);
    const float dx = 1.3f / source.width;
    const float dy = 1.3f / source.height;
    const float pairs[2][4] = {{1.5f * dx, 0.5f * dy, -1.5f * dx, -0.5f * dy},
                               {-0.5f * dx, 1.5f * dy, 0.5f * dx, -1.5f * dy}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float u = (x + 0.5f) / size;
            const float v = (y + 0.5f) / size;
            for (int c = 0; c < 3; ++c)
            {
                float value = store(0.2f * source.nearest(u, v, c));
                for (const auto& p : pairs)
                {
                    const float average =
                        0.5f * source.linear(u + p[0], v + p[1], c) + 0.5f * source.linear(u + p[2], v + p[3], c);
                    value = store(value + 0.4f * average);
                }
                out.at(x, y, c) = value;
            }
        }
    return out;
}

//! The effect's output with the default settings for a screen-sized scene (GL rows).
Picture expectedBloom(const ViewPixels& scene)
{
    // The scene lands in the lower-left corner of a 512 x 512 target cleared to black.
    Picture target(512, 512);
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x)
            for (int c = 0; c < 3; ++c)
                target.at(x, y, c) = scene.channel(x, y, c) / 255.f;

    Picture bright(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            for (int c = 0; c < 3; ++c)
                bright.at(x, y, c) = store(target.nearest((x + 0.5f) / 256, (y + 0.5f) / 256, c) - 0.1f);

    const Picture glow = blur(blur(bright, 128), 128);

    Picture out(scene.width, scene.height);
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x)
        {
            const float u = (x + 0.5f) / scene.width * 0.625f;
            const float v = (y + 0.5f) / scene.height * 0.9375f;
            for (int c = 0; c < 3; ++c)
                out.at(x, y, c) = store(store(0.5f * target.at(x, y, c)) + 0.8f * glow.linear(u, v, c));
        }
    return out;
}

Picture toPicture(const ViewPixels& view)
{
    Picture p(view.width, view.height);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            for (int c = 0; c < 3; ++c)
                p.at(x, y, c) = view.channel(x, y, c) / 255.f;
    return p;
}

//! The largest difference of a colour channel between the view and a picture, in 1/255.
int largestDifference(const ViewPixels& view, const Picture& picture)
{
    int worst = 0;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const int expected = static_cast<int>(std::lround(picture.at(x, y, c) * 255.f));
                worst = std::max(worst, std::abs(expected - view.channel(x, y, c)));
            }
    return worst;
}

class BloomTest : public RTTest
{
protected:
    //! A white square on black, its edges on multiples of 4 pixels.
    void drawScene() { driver->draw2DRectangle(video::SColor(255, 255, 255, 255), core::rect<s32>(96, 224, 160, 288)); }

    //! One frame of the scene, with the effect's hooks around it when bloom is set.
    ViewPixels renderFrame(bool bloom)
    {
        driver->setClearColor(video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        if (bloom)
            driver->beginPostProcess();
        block2D([&] { drawScene(); });
        if (bloom)
            driver->endPostProcess();
        driver->endScene();
        return readView();
    }

    LibEffects::Manager* makeEffect(unsigned flags)
    {
        driver->createPostProcess();
        LibEffects::Manager* effect = driver->getPostProcess();
        effect->Flags = flags;
        return effect;
    }

    //! A registered texture of one colour.
    video::ITexture* makeTexture(const char* name, video::SColor color)
    {
        video::CImage* image = new (MemHint(0)) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(4, 4));
        image->fill(color);
        video::ITexture* texture = driver->addTexture(name, image);
        image->drop();
        return texture;
    }
};

TEST_F(BloomTest, WhiteSquareMatchesTheModelOfThePasses)
{
    const ViewPixels scene = renderFrame(false);
    const Picture expected = expectedBloom(scene);
    makeEffect(2);
    // The second frame reuses the targets the first one made.
    for (int frame = 0; frame < 2; ++frame)
    {
        const ViewPixels view = renderFrame(true);
        EXPECT_LE(largestDifference(view, expected), 3) << "frame " << frame;
    }
    // Far from the square the glow is gone; at its centre scene and glow saturate.
    const ViewPixels view = readView();
    EXPECT_EQ(view.at(10, 10), video::SColor(255, 0, 0, 0)) << describe(view.at(10, 10));
    EXPECT_EQ(view.at(128, 256).getRed(), 255u);
}

TEST_F(BloomTest, SwitchedOffTheSceneStaysAsDrawn)
{
    const ViewPixels plain = renderFrame(false);
    LibEffects::Manager* effect = makeEffect(0);
    EXPECT_EQ(renderFrame(true).rgba, plain.rgba);
    effect->Flags = 2;
    effect->Enabled = false;
    EXPECT_EQ(renderFrame(true).rgba, plain.rgba);
    EXPECT_EQ(effect->SceneGroup, nullptr);
}

TEST_F(BloomTest, HooksWithoutAnEffectDoNothingNotEvenAClear)
{
    frame2D([&] { drawScene(); });
    const ViewPixels before = readView();
    driver->setClearColor(video::SColor(255, 0, 0, 255));
    driver->beginPostProcess();
    driver->endPostProcess();
    EXPECT_EQ(driver->getPostProcess(), nullptr);
    EXPECT_EQ(readView().rgba, before.rgba);
}

// An end has only what its own frame's begin captured to draw: without one (a screen that draws
// over a menu calls the end alone, an end repeated, a begin left from an earlier frame) the frame
// stays exactly as drawn.
TEST_F(BloomTest, EndWithoutABeginInTheSameFrameChangesNoPixel)
{
    const ViewPixels plain = renderFrame(false);
    makeEffect(2);
    ASSERT_LE(largestDifference(renderFrame(true), expectedBloom(plain)), 3);

    // The frame's draws with the lone end after them; before: what the frame does first.
    const auto frameEndingAlone = [&](const std::function<void()>& before)
    {
        driver->setClearColor(video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        before();
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        block2D([&] { drawScene(); });
        driver->endPostProcess();
        driver->endScene();
        return readView();
    };

    EXPECT_EQ(frameEndingAlone([] {}).rgba, plain.rgba) << "end alone";
    const auto beginAndEnd = [&]
    {
        driver->beginPostProcess();
        driver->endPostProcess();
    };
    EXPECT_EQ(frameEndingAlone(beginAndEnd).rgba, plain.rgba) << "second end of the frame";
    // Neither left the hooks out of step: a begun frame still blooms.
    EXPECT_LE(largestDifference(renderFrame(true), expectedBloom(plain)), 3);

    // A begin whose frame never ended it is forgotten by the next frame.
    driver->beginScene();
    driver->beginPostProcess();
    driver->endScene();
    EXPECT_EQ(frameEndingAlone([] {}).rgba, plain.rgba) << "begin in an earlier frame";
}

TEST_F(BloomTest, LuminancePassGreysTheComposedPictureAndRedirectsForGood)
{
    const ViewPixels scene = renderFrame(false);
    const Picture composed = expectedBloom(scene);
    LibEffects::Manager* effect = makeEffect(2 | LibEffects::Manager::FLAG_LUMINANCE);
    const ViewPixels view = renderFrame(true);
    EXPECT_TRUE(effect->Flags & LibEffects::Manager::FLAG_COMPOSE_TO_GROUP);

    int worst = 0;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
        {
            const float luminance =
                0.292f * composed.at(x, y, 0) + 0.588f * composed.at(x, y, 1) + 0.114f * composed.at(x, y, 2);
            const int expected = static_cast<int>(std::lround(std::min(luminance, 1.f) * 255.f));
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(expected - view.channel(x, y, c)));
        }
    EXPECT_LE(worst, 3);
}

TEST_F(BloomTest, ScrolledOverlayMultipliesByItsTextureOrByTheGreyLevel)
{
    LibEffects::Manager* effect = makeEffect(2);
    const ViewPixels bloomed = renderFrame(true);

    // A white overlay leaves the picture as it is, and the scroll offset runs its cycle.
    effect->Flags = 2 | LibEffects::Manager::FLAG_OVERLAY_B;
    effect->TextureB = makeTexture("white", video::SColor(255, 255, 255, 255));
    const float cycle[] = {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f, 2.1f, 0.f, 0.3f};
    for (float offset : cycle)
    {
        const ViewPixels view = renderFrame(true);
        EXPECT_NEAR(effect->ScrollOffset, offset, 1e-4f);
        EXPECT_LE(largestDifference(view, toPicture(bloomed)), 1);
    }

    // Without a texture the grey level multiplies: 0 until it is set.
    effect->TextureB = nullptr;
    const ViewPixels black = renderFrame(true);
    EXPECT_TRUE(std::all_of(black.rgba.begin(), black.rgba.end(), [](u8 v) { return v == 0; }));
    // Set, it scales the picture.
    effect->OverlayGrey = 1.f;
    EXPECT_LE(largestDifference(renderFrame(true), toPicture(bloomed)), 1);
}

TEST_F(BloomTest, DestroyingTheEffectFreesItsTargets)
{
    LibEffects::Manager* effect = makeEffect(2);
    renderFrame(true);
    ASSERT_NE(effect->SceneGroup, nullptr);
    const u32 frameBuffer = effect->SceneGroup->FrameBuffer;
    const u32 depthBuffer = effect->SceneGroup->DepthBuffer;
    const u32 texture = effect->BlurGroup2->ColorTexture;
    const host::FramebufferOES& fbo = display->framebufferOES();
    ASSERT_TRUE(fbo.isFramebuffer(frameBuffer));
    ASSERT_TRUE(glIsTexture(texture));

    driver->destroyPostProcess();
    EXPECT_EQ(driver->getPostProcess(), nullptr);
    EXPECT_FALSE(fbo.isFramebuffer(frameBuffer));
    EXPECT_FALSE(fbo.isRenderbuffer(depthBuffer));
    EXPECT_FALSE(glIsTexture(texture));
}

TEST_F(BloomTest, IncompleteTargetIsRefusedWithALogLine)
{
    LogCapture log;
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &before);
    // Luminance is not a colour a framebuffer can be drawn in.
    EXPECT_EQ(LibEffects::RenderTargetGroup::Create(64, 64, 0, GL_LUMINANCE, display->framebufferOES()), nullptr);
    EXPECT_TRUE(log.has("Bloom post-effect disabled"));
    GLint after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &after);
    EXPECT_EQ(after, before);
}

TEST_F(BloomTest, DriverDrawsCorrectlyAfterTheEffect)
{
    video::ITexture* sprite = makeTexture("sprite", video::SColor(255, 40, 160, 220));
    const auto drawSprite = [&]
    { driver->draw2DImage(sprite, core::rect<s32>(10, 10, 60, 60), core::rect<s32>(0, 0, 4, 4)); };
    const auto draws = [&]
    {
        drawSprite();
        driver->draw2DRectangle(video::SColor(255, 200, 100, 50), core::rect<s32>(100, 10, 150, 60));
    };

    // Reference: the draws on a black screen.
    frame2D(draws);
    const ViewPixels reference = readView();

    // The same draws after a bloom of a black scene; the driver had the sprite bound when the
    // effect ran, and the sprite is the first thing drawn after it.
    makeEffect(2);
    driver->setClearColor(video::SColor(255, 0, 0, 0));
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    block2D(drawSprite);
    driver->beginPostProcess();
    driver->endPostProcess();
    block2D(draws);
    driver->endScene();
    const ViewPixels view = readView();

    for (const auto& p : {std::make_pair(35, 35), std::make_pair(125, 35)})
        EXPECT_EQ(view.at(p.first, p.second), reference.at(p.first, p.second))
            << describe(view.at(p.first, p.second)) << " against " << describe(reference.at(p.first, p.second));
    EXPECT_EQ(view.at(35, 35), video::SColor(255, 40, 160, 220));
}

} // namespace
} // namespace rtarget_test
