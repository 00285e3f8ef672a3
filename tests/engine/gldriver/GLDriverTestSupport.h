// The fixture of the GL driver tests: a fresh headless OpenGL ES 1.1 context per test with an
// OpenGL ES 1 driver on it, textures of the test's own, mesh buffers and pixel read-back.
#pragma once

#include "GLCallLog.h"
#include "ITexture.h"
#include "SMeshBuffer.h"
#include "host/Display.h"
#include "video/gles/COpenGLESDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace gldriver_test
{
using namespace irr;

//! A GL texture of given RGBA pixels, reporting the driver type it is made for.
class TestTexture : public video::ITexture
{
public:
    TestTexture(s32 width, s32 height, const std::vector<video::SColor>& pixels,
                video::E_DRIVER_TYPE type = video::EDT_OGLES1_DRIVER);
    ~TestTexture() override;

    void* lock(bool = false) override { return nullptr; }
    void unlock() override {}
    const core::dimension2d<s32>& getOriginalSize() const override { return m_size; }
    const core::dimension2d<s32>& getSize() const override { return m_size; }
    video::E_DRIVER_TYPE getDriverType() const override { return m_type; }
    video::ECOLOR_FORMAT getColorFormat() const override { return video::ECF_A8R8G8B8; }
    u32 getPitch() const override { return 0; }
    void regenerateMipMapLevels() override {}

    void setRenderTarget(bool on) { setFlag(video::ETFLAG_RENDER_TARGET, on); }

    u32 name = 0;
    int parameterUpdates = 0;

private:
    core::dimension2d<s32> m_size;
    video::E_DRIVER_TYPE m_type;
};

//! RGBA bytes of the view, bottom row first as GL reads them.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<u8> rgba;

    //! The colour at view position (x, y) counted from the top left.
    video::SColor at(int x, int y) const;
};

class GLDriverTest : public ::testing::Test
{
protected:
    static constexpr int Width = host::ViewFramebuffer::kWidth;
    static constexpr int Height = host::ViewFramebuffer::kHeight;

    void SetUp() override;
    void TearDown() override;

    //! Makes the driver anew (the previous one is dropped first).
    void makeDriver(bool stencilBuffer = false);

    //! A texture of one colour, or of the given pixels; the fixture drops it at the end.
    TestTexture* makeTexture(s32 width, s32 height, const std::vector<video::SColor>& pixels,
                             video::E_DRIVER_TYPE type = video::EDT_OGLES1_DRIVER);
    TestTexture* makeTexture(video::SColor color);

    //! Reads the whole view.
    Pixels readPixels() const;

    //! An unlit, untextured material without depth test or culling, for exact pictures.
    static video::SMaterial flatMaterial();

    //! Projection mapping view pixels 1:1 (x right, y up, origin at the centre), view identity.
    void setPixelCamera();

    //! A mesh buffer of a quad centred on (x, y) with half size h, the corners coloured from c.
    static scene::SMeshBuffer* makeQuad(f32 x, f32 y, f32 h, video::SColor c, f32 z = 0.f);

    std::unique_ptr<host::Display> display;
    video::COpenGLESDriver* driver = nullptr;
    std::vector<TestTexture*> textures;
};

//! A test inside a frame: the pixel camera, the frame begun and the view cleared to opaque black;
//! the frame ends with the test.
class GLFrameTest : public GLDriverTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace gldriver_test
