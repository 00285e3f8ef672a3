/*
 * Builds what the GL driver tests share: textures made from a temporary CImage of given pixels,
 * quad mesh buffers, and a texture list that is dropped at teardown. GLDriverTest::SetUp starts
 * the common GL context and empties the GL call log. GLFrameTest then sets the pixel camera,
 * begins a scene and clears colour and depth. Its TearDown ends the scene before the base drops
 * the textures and tears down the context.
 */
#include "GLDriverTestSupport.h"

#include "MemHint.h"
#include "video/images/CImage.h"

namespace gldriver_test
{

namespace
{

//! An image of the pixels, dropped with the full expression that made it.
struct PixelImage
{
    // Pixels are read row by row, `width` per row, so pixel (x, y) is pixels[y * width + x]. A 2x2
    // vector holds (0,0), (1,0), (0,1), (1,1), and it must hold at least width * height entries.
    PixelImage(s32 width, s32 height, const std::vector<video::SColor>& pixels)
        : image(new (MemHint(0)) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(width, height)))
    {
        for (s32 y = 0; y < height; ++y)
            for (s32 x = 0; x < width; ++x)
                image->setPixel(u32(x), u32(y), pixels[static_cast<size_t>(y) * width + x]);
    }
    ~PixelImage() { image->drop(); }
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    video::CImage* image;
};

} // namespace

TestTexture::TestTexture(video::COpenGLESDriver* driver, s32 width, s32 height,
                         const std::vector<video::SColor>& pixels, video::E_DRIVER_TYPE type)
    : COpenGLESTexture(PixelImage(width, height, pixels).image, "test", driver), m_type(type)
{
    setMinFilter(video::ETF_NEAREST);
    setMagFilter(video::ETF_NEAREST);
}

void GLDriverTest::SetUp()
{
    GLTestContext::SetUp();
    gl_log::reset();
}

void GLDriverTest::TearDown()
{
    for (TestTexture* t : textures)
        t->drop();
    textures.clear();
    GLTestContext::TearDown();
}

TestTexture* GLDriverTest::makeTexture(s32 width, s32 height, const std::vector<video::SColor>& pixels,
                                       video::E_DRIVER_TYPE type)
{
    auto* t = new TestTexture(driver, width, height, pixels, type);
    textures.push_back(t);
    return t;
}

TestTexture* GLDriverTest::makeTexture(video::SColor color)
{
    return makeTexture(2, 2, std::vector<video::SColor>(4, color));
}

scene::SMeshBuffer* GLDriverTest::makeQuad(f32 x, f32 y, f32 h, video::SColor c, f32 z)
{
    auto* mb = new scene::SMeshBuffer();
    const f32 corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (u32 i = 0; i < 4; ++i)
        mb->Vertices.push_back(video::S3DVertex(x + corners[i][0] * h, y + corners[i][1] * h, z, 0.f, 0.f, -1.f, c,
                                                corners[i][0] > 0 ? 1.f : 0.f, corners[i][1] > 0 ? 0.f : 1.f));
    const u16 indices[6] = {0, 1, 2, 0, 2, 3};
    for (u16 i : indices)
        mb->Indices.push_back(i);
    mb->recalculateBoundingBox();
    return mb;
}

void GLFrameTest::SetUp()
{
    GLDriverTest::SetUp();
    if (HasFatalFailure())
        return;
    setPixelCamera();
    ASSERT_TRUE(driver->beginScene());
    driver->setClearColor(video::SColor(255, 0, 0, 0));
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
}

void GLFrameTest::TearDown()
{
    if (driver)
        driver->endScene();
    GLDriverTest::TearDown();
}

} // namespace gldriver_test
