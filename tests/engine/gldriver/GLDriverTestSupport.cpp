#include "GLDriverTestSupport.h"

#include "video/gles/GLHeaders.h"

namespace gldriver_test
{

namespace
{

GLint glFilter(video::E_TEXTURE_FILTER_TYPE f)
{
    static const GLint filters[6] = {GL_NEAREST,
                                     GL_LINEAR,
                                     GL_NEAREST_MIPMAP_NEAREST,
                                     GL_LINEAR_MIPMAP_NEAREST,
                                     GL_NEAREST_MIPMAP_LINEAR,
                                     GL_LINEAR_MIPMAP_LINEAR};
    return f >= 0 && f < 6 ? filters[f] : GL_LINEAR;
}

u32 textureName(const video::ITexture* texture)
{
    return static_cast<const TestTexture*>(texture)->name;
}

void updateParameters(video::ITexture* texture)
{
    auto* t = static_cast<TestTexture*>(texture);
    ++t->parameterUpdates;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(t->getMinFilter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(t->getMagFilter()));
    t->clearDirtyFlags();
}

} // namespace

TestTexture::TestTexture(s32 width, s32 height, const std::vector<video::SColor>& pixels, video::E_DRIVER_TYPE type)
    : ITexture("test"), m_size(width, height), m_type(type)
{
    setMinFilter(video::ETF_NEAREST);
    setMagFilter(video::ETF_NEAREST);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // SColor keeps its bytes in GL's order: red, green, blue, alpha.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

TestTexture::~TestTexture()
{
    glDeleteTextures(1, &name);
}

video::SColor Pixels::at(int x, int y) const
{
    const u8* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return video::SColor(p[3], p[0], p[1], p[2]);
}

void GLDriverTest::SetUp()
{
    std::string error;
    display = host::Display::createHeadless({}, &error);
    ASSERT_TRUE(display) << error;
    makeDriver();
    gl_log::reset();
}

void GLDriverTest::TearDown()
{
    if (driver)
        driver->drop();
    driver = nullptr;
    for (TestTexture* t : textures)
        t->drop();
    textures.clear();
    display.reset();
}

void GLDriverTest::makeDriver(bool stencilBuffer)
{
    if (driver)
        driver->drop();
    driver = static_cast<video::COpenGLESDriver*>(
        video::createOpenGLES1Driver(core::dimension2d<s32>(Width, Height), stencilBuffer, false, nullptr, nullptr));
    ASSERT_NE(driver, nullptr);
    // The tests bind textures of their own.
    video::g_glTextureHooks.getTextureName = textureName;
    video::g_glTextureHooks.updateParameters = updateParameters;
}

TestTexture* GLDriverTest::makeTexture(s32 width, s32 height, const std::vector<video::SColor>& pixels,
                                       video::E_DRIVER_TYPE type)
{
    auto* t = new TestTexture(width, height, pixels, type);
    textures.push_back(t);
    // Making the texture bound it: put back what the driver believes is bound.
    const u32 unit = driver ? driver->ActiveTextureUnit - GL_TEXTURE0 : 0;
    const video::ITexture* current = driver ? driver->getCurrentTexture(unit) : nullptr;
    glBindTexture(GL_TEXTURE_2D, current ? textureName(current) : 0);
    return t;
}

TestTexture* GLDriverTest::makeTexture(video::SColor color)
{
    return makeTexture(2, 2, std::vector<video::SColor>(4, color));
}

Pixels GLDriverTest::readPixels() const
{
    Pixels p;
    p.width = Width;
    p.height = Height;
    p.rgba.resize(static_cast<size_t>(Width) * Height * 4);
    glFinish();
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    return p;
}

video::SMaterial GLDriverTest::flatMaterial()
{
    video::SMaterial m;
    m.setFlag(video::EMF_LIGHTING, false);
    m.setFlag(video::EMF_ZBUFFER, false);
    m.setFlag(video::EMF_BACK_FACE_CULLING, false);
    return m;
}

void GLDriverTest::setPixelCamera()
{
    core::matrix4 projection;
    projection.buildProjectionMatrixOrthoLH(f32(Width), f32(Height), -100.f, 100.f);
    driver->setTransform(video::ETS_PROJECTION, projection);
    driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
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
