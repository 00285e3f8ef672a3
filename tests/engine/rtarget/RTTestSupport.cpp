#include "RTTestSupport.h"

#include "video/gles/COpenGLESTexture.h"
#include "video/gles/GLHeaders.h"

#include <cstdio>

namespace rtarget_test
{

video::SColor ViewPixels::at(int x, int y) const
{
    const u8* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return video::SColor(p[3], p[0], p[1], p[2]);
}

std::string describe(video::SColor c)
{
    char text[48];
    std::snprintf(text, sizeof(text), "(%u, %u, %u, %u)", c.getAlpha(), c.getRed(), c.getGreen(), c.getBlue());
    return text;
}

LogCapture::LogCapture() : m_previous(os::Printer::Logger)
{
    os::Printer::Logger = this;
}

LogCapture::~LogCapture()
{
    os::Printer::Logger = m_previous;
}

bool LogCapture::has(const std::string& start) const
{
    for (const std::string& line : lines)
        if (line.compare(0, start.size(), start) == 0)
            return true;
    return false;
}

void RTTest::SetUp()
{
    std::string error;
    display = host::Display::createHeadless({}, &error);
    ASSERT_TRUE(display) << error;
    video::registerOpenGLESTextures();
    driver = static_cast<video::COpenGLESDriver*>(
        video::createOpenGLES1Driver(core::dimension2d<s32>(Width, Height), false, false, nullptr, nullptr));
    ASSERT_NE(driver, nullptr);
}

void RTTest::TearDown()
{
    if (driver)
    {
        driver->destroyPostProcess();
        driver->drop();
    }
    driver = nullptr;
    display.reset();
}

void RTTest::frame2D(const std::function<void()>& draws, video::SColor clear)
{
    driver->setClearColor(clear);
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    block2D(draws);
    driver->endScene();
}

void RTTest::block2D(const std::function<void()>& draws)
{
    driver->beginScene2D();
    draws();
    driver->endScene2D();
}

void RTTest::drawQuadrants(const core::dimension2d<s32>& size, const video::SColor (&colors)[4])
{
    const s32 w = size.Width / 2;
    const s32 h = size.Height / 2;
    driver->draw2DRectangle(colors[0], core::rect<s32>(0, 0, w, h));
    driver->draw2DRectangle(colors[1], core::rect<s32>(w, 0, size.Width, h));
    driver->draw2DRectangle(colors[2], core::rect<s32>(0, h, w, size.Height));
    driver->draw2DRectangle(colors[3], core::rect<s32>(w, h, size.Width, size.Height));
}

ViewPixels RTTest::readView() const
{
    ViewPixels p;
    p.width = Width;
    p.height = Height;
    p.rgba.resize(static_cast<size_t>(Width) * Height * 4);
    glFinish();
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    return p;
}

void RTTest::setPixelCamera()
{
    core::matrix4 projection;
    projection.buildProjectionMatrixOrthoLH(f32(Width), f32(Height), -100.f, 100.f);
    driver->setTransform(video::ETS_PROJECTION, projection);
    driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
}

video::SMaterial RTTest::flatMaterial()
{
    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    material.setFlag(video::EMF_ZBUFFER, false);
    material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    return material;
}

} // namespace rtarget_test
