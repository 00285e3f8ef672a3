// GL textures made from images: stored formats, uploads, sizes, sampler state and lock / unlock.
#include "GLTexTestSupport.h"

#include "video/gles/COpenGLESTexture.h"
#include "video/gles/GLHeaders.h"

namespace gltex_test
{
namespace
{

using video::SColor;

//! A pattern with distinct neighbours, opaque.
SColor pattern(s32 x, s32 y)
{
    // Each channel is masked to one byte, so the products wrap. Stepping x or y by one changes
    // every channel, so a sample taken from the wrong texel shows up.
    return SColor(255, static_cast<u32>(x * 37 + y * 11) & 0xFF, static_cast<u32>(x * 5 + y * 53) & 0xFF,
                  static_cast<u32>(x * 91 + y * 7 + 40) & 0xFF);
}

// Fixture that builds textures straight from images and keeps them so they can be dropped after
// each test.
class GLTextureTest : public GLTexTest
{
protected:
    // Textures made here are dropped in TearDown, so callers must not drop them.
    video::COpenGLESTexture* makeTexture(video::IImage* image, const char* name = "t")
    {
        auto* t = new video::COpenGLESTexture(image, name, driver);
        textures.push_back(t);
        return t;
    }

    void TearDown() override
    {
        for (video::ITexture* t : textures)
            t->drop();
        textures.clear();
        // The textures are dropped before the common GL fixture's teardown runs.
        GLTexTest::TearDown();
    }

    std::vector<video::ITexture*> textures;
};

TEST_F(GLTextureTest, AnImageDrawnOneToOneWithNearestFilteringReadsBackPixelEqual)
{
    video::IImage* image = makeImage(video::ECF_A8R8G8B8, 100, 60, pattern);
    const std::string path = folder.path("A.PNG");
    // The image goes through a PNG file so that getTexture has a path to load it from.
    ASSERT_TRUE(driver->writeImageToFile(image, path.c_str()));
    image->drop();

    video::ITexture* texture = driver->getTexture(path.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getOriginalSize(), core::dimension2d<s32>(100, 60));
    EXPECT_EQ(texture->getColorFormat(), video::ECF_A8R8G8B8);
    // Registered under its lower-cased path: any spelling finds it without opening a file.
    EXPECT_EQ(driver->getTexture(folder.path("a.png").c_str()), texture);
    // A count of 1 shows that the lookup with the other spelling added no second texture.
    EXPECT_EQ(driver->getTextureCount(), 1u);
    texture->setMinFilter(video::ETF_NEAREST);
    texture->setMinFilter(video::ETF_NEAREST);
    texture->setMagFilter(video::ETF_NEAREST);

    // Drawn at (30, 50), the image covers x 30 to 129 and y 50 to 109.
    frame2D([&] { driver->draw2DImage(texture, core::position2d<s32>(30, 50)); });
    const ViewPixels view = readView();
    int wrong = 0;
    for (s32 y = 0; y < 60; ++y)
        for (s32 x = 0; x < 100; ++x)
            if (view.at(30 + x, 50 + y) != pattern(x, y) && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << describe(view.at(30 + x, 50 + y))
                              << " instead of " << describe(pattern(x, y));
    EXPECT_EQ(wrong, 0);
    // (29, 50) lies just left of the image and (130, 109) just right of its bottom-right pixel.
    // Both keep the clear colour.
    EXPECT_EQ(view.at(29, 50), SColor(255, 0, 0, 0));
    EXPECT_EQ(view.at(130, 109), SColor(255, 0, 0, 0));
}

TEST_F(GLTextureTest, LinearFilteringSamplesAnEighthTexelLeftOfTheCentre)
{
    // Pixel centres land 0.125 texel past the texel edge (the projection's 0.375 offset), so the
    // linear filter mixes 5/8 of the texel with 3/8 of its left and upper neighbours.
    video::IImage* image = makeImage(video::ECF_A8R8G8B8, 16, 16,
                                     [](s32 x, s32)
                                     {
                                         // Odd columns are white and even columns black, so the
                                         // mix a linear sample takes from its neighbours is read
                                         // directly as a grey level.
                                         const u32 v = (x % 2) ? 255 : 0;
                                         return SColor(255, v, v, v);
                                     });
    video::ITexture* texture = makeTexture(image);
    image->drop();
    texture->setMinFilter(video::ETF_LINEAR);
    texture->setMagFilter(video::ETF_LINEAR);

    frame2D([&] { driver->draw2DImage(texture, core::position2d<s32>(40, 40)); });
    const ViewPixels view = readView();
    // Columns 2 to 13 on image row 8 (screen y 48) stay away from the edges, where a neighbour
    // would come from wrapping or clamping.
    for (s32 x = 2; x < 14; ++x)
    {
        const u32 expected = (x % 2) ? 159 : 96; // 0.625 * 255 and 0.375 * 255
        const SColor got = view.at(40 + x, 48);
        EXPECT_TRUE(near(got, SColor(255, expected, expected, expected), 2)) << "column " << x << ": " << describe(got);
    }
}

TEST_F(GLTextureTest, StoredFormatFollowsTheDriverOptions)
{
    // Width 3 makes rows of odd byte counts for the 16-bit and 24-bit formats.
    const SColor colours[3] = {SColor(255, 255, 0, 0), SColor(255, 0, 255, 0), SColor(255, 0, 0, 255)};
    struct Case
    {
        u32 options;
        video::ECOLOR_FORMAT source;
        video::ECOLOR_FORMAT stored;
    };
    const Case cases[] = {
        {video::EDO_TEXTURE_ALWAYS_32_BIT, video::ECF_A8R8G8B8, video::ECF_A8R8G8B8},
        {video::EDO_TEXTURE_ALWAYS_32_BIT, video::ECF_A1R5G5B5, video::ECF_A8R8G8B8},
        {video::EDO_TEXTURE_ALWAYS_32_BIT, video::ECF_R5G6B5, video::ECF_A8R8G8B8},
        {video::EDO_TEXTURE_ALWAYS_32_BIT, video::ECF_R8G8B8, video::ECF_A8R8G8B8},
        {0, video::ECF_A1R5G5B5, video::ECF_A1R5G5B5},
        {0, video::ECF_R5G6B5, video::ECF_A1R5G5B5},
        {video::EDO_TEXTURE_ALWAYS_16_BIT, video::ECF_A8R8G8B8, video::ECF_A1R5G5B5},
        {video::EDO_TEXTURE_OPTIMIZED_FOR_SPEED, video::ECF_R8G8B8, video::ECF_A1R5G5B5},
        {video::EDO_TEXTURE_ALWAYS_32_BIT | video::EDO_NO_ALPHA_CHANNEL, video::ECF_A1R5G5B5, video::ECF_R8G8B8},
        {video::EDO_TEXTURE_ALWAYS_16_BIT | video::EDO_NO_ALPHA_CHANNEL, video::ECF_A8R8G8B8, video::ECF_R5G6B5},
        {video::EDO_TEXTURE_ALWAYS_32_BIT, video::ECF_A8, video::ECF_A8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "options " << c.options << ", source " << c.source);
        // Every option except batching is cleared, so the previous case's options do not carry
        // over.
        driver->setOption(0xFFFFFFFF & ~u32(video::EDO_BATCHING), false);
        if (c.options)
            driver->setOption(c.options, true);
        video::IImage* image = makeImage(c.source, 3, 1, [&](s32 x, s32) { return colours[x]; });
        video::ITexture* texture = makeTexture(image);
        image->drop();
        EXPECT_EQ(texture->getColorFormat(), c.stored);
        // An alpha-only texture is checked by its stored format alone, with no draw.
        if (c.stored == video::ECF_A8)
            continue;
        texture->setMinFilter(video::ETF_NEAREST);
        texture->setMagFilter(video::ETF_NEAREST);
        frame2D([&] { driver->draw2DImage(texture, core::position2d<s32>(0, 0)); });
        const ViewPixels view = readView();
        // 5-bit channels on the way may drop the low three bits.
        for (s32 x = 0; x < 3; ++x)
            EXPECT_TRUE(near(view.at(x, 0), colours[x], 7)) << "pixel " << x << ": " << describe(view.at(x, 0));
    }
}

TEST_F(GLTextureTest, WithoutNonPowerOfTwoSupportTheImageIsStretched)
{
    // With non-power-of-two support hidden, the 100 x 60 image has to be placed in a power-of-two
    // texture.
    hideNonPowerOfTwo();
    video::IImage* image =
        makeImage(video::ECF_A8R8G8B8, 100, 60,
                  [](s32 x, s32) { return x < 50 ? SColor(255, 255, 0, 0) : SColor(255, 0, 0, 255); });
    video::ITexture* texture = makeTexture(image);
    image->drop();
    EXPECT_EQ(texture->getOriginalSize(), core::dimension2d<s32>(100, 60));
    EXPECT_EQ(texture->getSize(), core::dimension2d<s32>(100, 60));
    texture->setMinFilter(video::ETF_NEAREST);
    texture->setMagFilter(video::ETF_NEAREST);

    // Texture coordinates follow the original size, so the stretched texture draws at 100 x 60.
    frame2D([&] { driver->draw2DImage(texture, core::position2d<s32>(0, 0)); });
    const ViewPixels view = readView();
    // Columns 48 and 52 sit on either side of the red/blue boundary at column 50, avoiding the
    // columns where the stretch may round either way.
    EXPECT_EQ(view.at(10, 30), SColor(255, 255, 0, 0));
    EXPECT_EQ(view.at(48, 30), SColor(255, 255, 0, 0));
    EXPECT_EQ(view.at(52, 30), SColor(255, 0, 0, 255));
    EXPECT_EQ(view.at(99, 59), SColor(255, 0, 0, 255));
    EXPECT_EQ(view.at(100, 30), SColor(255, 0, 0, 0));

    // The pixels held for lock are the uploaded ones.
    ASSERT_NE(texture->lock(true), nullptr);
    // After the lock, getSize reports the uploaded 128 x 64, the next powers of two above 100 and
    // 60, and the pitch is 128 pixels of 4 bytes each.
    EXPECT_EQ(texture->getSize(), core::dimension2d<s32>(128, 64));
    EXPECT_EQ(texture->getPitch(), 128u * 4u);
    texture->unlock();
}

TEST_F(GLTextureTest, LockHandsOutTheRealPixelsAndUnlockUploadsEdits)
{
    video::IImage* image = makeImage(video::ECF_A8R8G8B8, 8, 4, pattern);
    video::ITexture* texture = makeTexture(image);
    image->drop();
    texture->setMinFilter(video::ETF_NEAREST);
    texture->setMagFilter(video::ETF_NEAREST);

    // The lock returns the 8 x 4 pixels as ARGB words, row after row, with a 32-byte pitch.
    u32* pixels = static_cast<u32*>(texture->lock());
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(texture->getPitch(), 8u * 4u);
    for (s32 y = 0; y < 4; ++y)
        for (s32 x = 0; x < 8; ++x)
            ASSERT_EQ(pixels[y * 8 + x], pattern(x, y).toARGB()) << x << ", " << y;
    // Pixel 0 is turned green, and the unlock that follows uploads it.
    pixels[0] = 0xFF00FF00;
    texture->unlock();

    // A read-only lock uploads nothing.
    pixels = static_cast<u32*>(texture->lock(true));
    // This write goes through a read-only lock, so pixel 1 must keep its pattern colour on screen.
    pixels[1] = 0xFF00FF00;
    texture->unlock();

    frame2D([&] { driver->draw2DImage(texture, core::position2d<s32>(0, 0)); });
    const ViewPixels view = readView();
    EXPECT_EQ(view.at(0, 0), SColor(255, 0, 255, 0));
    EXPECT_EQ(view.at(1, 0), pattern(1, 0));
    EXPECT_EQ(view.at(2, 0), pattern(2, 0));
}

TEST_F(GLTextureTest, ColourKeyWorksOnALoadedTexture)
{
    // Odd columns hold the key colour and even columns opaque green.
    const SColor key(255, 255, 0, 255);
    video::IImage* image =
        makeImage(video::ECF_A8R8G8B8, 4, 1, [&](s32 x, s32) { return x % 2 ? key : SColor(255, 0, 128, 0); });
    video::ITexture* texture = makeTexture(image);
    image->drop();
    texture->setMinFilter(video::ETF_NEAREST);
    texture->setMagFilter(video::ETF_NEAREST);

    driver->makeColorKeyTexture(texture, key);
    frame2D(
        [&]
        {
            // The draw uses the alpha channel, so keyed texels let the clear colour (0, 0, 200)
            // show through.
            driver->draw2DImage(texture, core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 4, 1), nullptr,
                                SColor(255, 255, 255, 255), true);
        },
        SColor(255, 0, 0, 200));
    const ViewPixels view = readView();
    EXPECT_EQ(view.at(0, 0), SColor(255, 0, 128, 0));
    EXPECT_EQ(view.at(1, 0), SColor(255, 0, 0, 200)) << describe(view.at(1, 0));
    EXPECT_EQ(view.at(3, 0), SColor(255, 0, 0, 200));
}

TEST_F(GLTextureTest, FirstBindAppliesTheWholeSamplerState)
{
    video::IImage* image = makeImage(video::ECF_A8R8G8B8, 4, 4, pattern);
    video::ITexture* texture = makeTexture(image);
    image->drop();
    // A new texture still has sampler state waiting to be applied.
    EXPECT_NE(texture->getDirtyFlags(), 0u);
    EXPECT_EQ(texture->getMinFilter(), video::ETF_LINEAR_MIPMAP_NEAREST); // mip-maps are on by default

    struct Case
    {
        video::E_TEXTURE_FILTER_TYPE min, mag;
        u8 wrapS, wrapT;
        GLint glMin, glMag, glWrapS, glWrapT;
    };
    // Wrap values map to GL as listed: 0 is repeat, 1 to 3 are clamp to edge, and 4 is mirrored
    // repeat.
    const Case cases[] = {
        {video::ETF_LINEAR_MIPMAP_NEAREST, video::ETF_LINEAR, 0, 0, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT,
         GL_REPEAT},
        {video::ETF_NEAREST, video::ETF_NEAREST, 1, 2, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE},
        {video::ETF_LINEAR_MIPMAP_LINEAR, video::ETF_LINEAR, 3, 4, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE,
         GL_MIRRORED_REPEAT_OES},
        {video::ETF_NEAREST_MIPMAP_LINEAR, video::ETF_NEAREST, 4, 0, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST,
         GL_MIRRORED_REPEAT_OES, GL_REPEAT},
    };
    for (const Case& c : cases)
    {
        texture->setMinFilter(c.min);
        texture->setMagFilter(c.mag);
        texture->setWrapS(c.wrapS);
        texture->setWrapT(c.wrapT);
        // Unbinding first makes the next call a fresh bind of the texture.
        driver->setTexture(0, nullptr);
        ASSERT_TRUE(driver->setTexture(0, texture));
        // Zero dirty flags show that the bind applied every changed setting.
        EXPECT_EQ(texture->getDirtyFlags(), 0u);
        GLint v = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
        EXPECT_EQ(v, c.glMin);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v);
        EXPECT_EQ(v, c.glMag);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &v);
        EXPECT_EQ(v, c.glWrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &v);
        EXPECT_EQ(v, c.glWrapT);
    }
    // Leaves texture unit 0 empty for the next test.
    driver->setTexture(0, nullptr);
}

TEST_F(GLTextureTest, MakingATextureLeavesTheFrameAndTheDriversBindingAlone)
{
    video::IImage* image = makeImage(video::ECF_A8R8G8B8, 4, 4, pattern);
    video::COpenGLESTexture* bound = makeTexture(image);
    // Texture unit 0 holds bound. Creating another texture must leave this binding in place in GL.
    driver->setTexture(0, bound);

    // States a texture made mid-frame must not disturb; the depth test lets anything through.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.f, 0.5f, 0.f, 1.f);
    // Depth is cleared to 0.25, and the colour clear is read back as (0, 128, 0) at the end.
    glClearDepthf(0.25f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    // The second texture is made from the same image while all of these states are set.
    video::COpenGLESTexture* made = makeTexture(image);
    image->drop();
    ASSERT_TRUE(made->isValid());

    GLint v = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    EXPECT_EQ(static_cast<u32>(v), bound->getOpenGLTextureName());
    glGetIntegerv(GL_BLEND_SRC, &v);
    EXPECT_EQ(v, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &v);
    EXPECT_EQ(v, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
    // The colour array is turned off so the quad takes its colour from glColor4f.
    glDisableClientState(GL_COLOR_ARRAY);

    // The point that hands the texture to the GPU left colours and depths alone: a quad at depth
    // 0.25 drawn with GL_LESS over the cleared 0.25 shows nowhere.
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Texturing is off, so a quad that passed the depth test would show as plain red.
    glDisable(GL_TEXTURE_2D);
    // With identity matrices, z -0.5 maps to depth (-0.5 + 1) / 2 = 0.25 under the default depth
    // range. That equals the cleared depth, so GL_LESS rejects every fragment.
    const GLfloat quad[] = {-1, -1, -0.5f, 1, -1, -0.5f, -1, 1, -0.5f, 1, 1, -0.5f};
    glVertexPointer(3, GL_FLOAT, 0, quad);
    glColor4f(1, 0, 0, 1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    const ViewPixels view = readView();
    int changed = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            changed += view.at(x, y) != SColor(255, 0, 128, 0);
    EXPECT_EQ(changed, 0);
    driver->setTexture(0, nullptr);
}

} // namespace
} // namespace gltex_test
