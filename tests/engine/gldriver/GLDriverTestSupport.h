// The fixture of the GL driver tests: the common GL fixture with textures of the test's own,
// mesh buffers and a frame begun for the test.
#pragma once

#include "support/GLCallLog.h"
#include "ITexture.h"
#include "SMeshBuffer.h"
#include "support/GLTestContext.h"
#include "video/gles/COpenGLESDriver.h"
#include "video/gles/COpenGLESTexture.h"

#include <gtest/gtest.h>

#include <vector>

namespace gldriver_test
{
using namespace irr;

//! A driver texture of given RGBA pixels, sampled nearest, reporting the driver type it is made for.
class TestTexture : public video::COpenGLESTexture
{
public:
    TestTexture(video::COpenGLESDriver* driver, s32 width, s32 height, const std::vector<video::SColor>& pixels,
                video::E_DRIVER_TYPE type = video::EDT_OGLES1_DRIVER);

    video::E_DRIVER_TYPE getDriverType() const override { return m_type; }

private:
    video::E_DRIVER_TYPE m_type;
};

using test_support::ViewPixels;

class GLDriverTest : public test_support::GLTestContext
{
protected:
    void SetUp() override;
    void TearDown() override;

    //! A texture of one colour, or of the given pixels; the fixture drops it at the end.
    TestTexture* makeTexture(s32 width, s32 height, const std::vector<video::SColor>& pixels,
                             video::E_DRIVER_TYPE type = video::EDT_OGLES1_DRIVER);
    TestTexture* makeTexture(video::SColor color);

    //! A mesh buffer of a quad centred on (x, y) with half size h, the corners coloured from c.
    static scene::SMeshBuffer* makeQuad(f32 x, f32 y, f32 h, video::SColor c, f32 z = 0.f);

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
