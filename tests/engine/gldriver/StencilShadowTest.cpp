// Stencil shadows of the OpenGL ES 1 driver: a shadow volume marks the stencil buffer, the shadow
// quad darkens what it marked, and both leave GL and the driver's records as they found them.
#include "GLDriverTestSupport.h"

#include "support/StencilFramebuffer.h"
#include "video/gles/GLHeaders.h"

namespace gldriver_test
{
namespace
{

using test_support::StencilFramebuffer;

//! Two quads of a volume seen from the camera: the near one wound counter-clockwise on the screen,
//! the far one clockwise, both covering (-h, -h) to (h, h).
std::vector<core::vector3df> volume(f32 h, f32 nearZ, f32 farZ)
{
    return {{-h, -h, nearZ}, {h, -h, nearZ}, {h, h, nearZ}, {-h, -h, nearZ}, {h, h, nearZ}, {-h, h, nearZ},
            {-h, -h, farZ},  {h, h, farZ},   {h, -h, farZ}, {-h, -h, farZ},  {-h, h, farZ}, {h, h, farZ}};
}

class StencilShadowTest : public GLDriverTest
{
protected:
    //! A camera over (-1, -1) to (1, 1) whose larger z is nearer: the shadow quad's z of 0.9 lies in
    //! front of everything drawn at 0.
    void setUnitCamera()
    {
        core::matrix4 projection;
        projection.buildProjectionMatrixOrthoLH(2.f, 2.f, 1.f, -1.f);
        driver->setTransform(video::ETS_PROJECTION, projection);
        driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
        driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    }

    //! A white floor over the whole view at z = 0, with depth test and writes.
    void drawFloor()
    {
        video::SMaterial floor = flatMaterial();
        floor.setFlag(video::EMF_ZBUFFER, true);
        driver->setMaterial(floor);
        scene::SMeshBuffer* quad = makeQuad(0, 0, 1, video::SColor(255, 255, 255, 255));
        driver->drawMeshBuffer(quad);
        quad->drop();
    }
};

TEST_F(StencilShadowTest, NothingIsDrawnWithoutStencilBufferOrPositions)
{
    const std::vector<core::vector3df> v = volume(0.5f, 0.5f, -0.5f);
    struct Case
    {
        bool stencil;
        s32 count;
    };
    for (const Case& c : {Case{false, 12}, Case{true, 0}})
    {
        makeDriver(c.stencil);
        gl_log::reset();
        driver->drawStencilShadowVolume(v.data(), c.count, false);
        if (!c.stencil)
            driver->drawStencilShadow(true);
        EXPECT_EQ(gl_log::calls().size(), 0u) << gl_log::names();
    }
}

TEST_F(StencilShadowTest, AVolumeDarkensWhatItCovers)
{
    makeDriver(true);
    StencilFramebuffer target(display->framebufferOES(), Width, Height);
    ASSERT_TRUE(target.complete);
    for (const bool zfail : {false, true})
    {
        SCOPED_TRACE(zfail ? "depth fail" : "depth pass");
        driver->beginScene();
        setUnitCamera();
        driver->setClearColor(video::SColor(255, 0, 0, 255));
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        drawFloor();
        // The volume reaches through the floor: its near face lies in front of it, its far face behind.
        const std::vector<core::vector3df> v = volume(0.5f, 0.5f, -0.5f);
        driver->drawStencilShadowVolume(v.data(), s32(v.size()), zfail);
        const video::SColor shade(128, 0, 0, 0);
        driver->drawStencilShadow(true, shade, shade, shade, shade);
        driver->endScene();

        const ViewPixels p = readView();
        const video::SColor inside = p.at(160, 240);
        EXPECT_NEAR(inside.getRed(), 127, 1);
        EXPECT_NEAR(inside.getBlue(), 127, 1);
        EXPECT_EQ(p.at(10, 10), video::SColor(255, 255, 255, 255));
    }
}

TEST_F(StencilShadowTest, StateAndClientArraysAreLeftAsFound)
{
    makeDriver(true);
    StencilFramebuffer target(display->framebufferOES(), Width, Height);
    ASSERT_TRUE(target.complete);
    setUnitCamera();
    video::SMaterial lit;
    lit.setFlag(video::EMF_COLOR_MATERIAL, false);
    lit.AmbientColor = video::SColor(255, 10, 10, 10);
    scene::SMeshBuffer* quad = makeQuad(0, 0, 1, video::SColor(255, 255, 255, 255));
    driver->setMaterial(lit);
    driver->drawMeshBuffer(quad);
    ASSERT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));

    const GLenum enables[] = {GL_LIGHTING, GL_FOG, GL_STENCIL_TEST, GL_CULL_FACE, GL_BLEND, GL_POLYGON_OFFSET_FILL};
    const GLenum values[] = {GL_DEPTH_FUNC,  GL_STENCIL_FUNC,   GL_STENCIL_FAIL, GL_STENCIL_PASS_DEPTH_PASS,
                             GL_SHADE_MODEL, GL_CULL_FACE_MODE, GL_BLEND_SRC,    GL_BLEND_DST};
    auto snapshot = [&]
    {
        std::vector<GLint> s;
        for (GLenum e : enables)
            s.push_back(glIsEnabled(e));
        for (GLenum v : values)
        {
            GLint x = 0;
            glGetIntegerv(v, &x);
            s.push_back(x);
        }
        GLboolean masks[5];
        glGetBooleanv(GL_DEPTH_WRITEMASK, masks);
        glGetBooleanv(GL_COLOR_WRITEMASK, masks + 1);
        s.insert(s.end(), masks, masks + 5);
        return s;
    };
    const std::vector<GLint> before = snapshot();

    const std::vector<core::vector3df> v = volume(0.5f, 0.5f, -0.5f);
    driver->drawStencilShadowVolume(v.data(), s32(v.size()), false);
    driver->drawStencilShadow(true);
    EXPECT_EQ(snapshot(), before);
    // No client array but the positions is left pointing at memory that is gone.
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));

    // The driver's record agrees: the next draw enables what it needs again.
    driver->setMaterial(lit);
    driver->drawMeshBuffer(quad);
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    quad->drop();
}

TEST_F(StencilShadowTest, TheMaterialAfterAShadowIsAppliedInFull)
{
    makeDriver(true);
    setUnitCamera();
    video::SMaterial material = flatMaterial();
    material.setTexture(0, makeTexture(video::SColor(255, 0, 255, 0)));
    scene::SMeshBuffer* quad = makeQuad(0, 0, 1, video::SColor(255, 255, 255, 255));
    const std::vector<core::vector3df> v = volume(0.5f, 0.5f, -0.5f);

    for (const bool volumeDraw : {true, false})
    {
        driver->setMaterial(material);
        driver->drawMeshBuffer(quad);
        if (volumeDraw)
            driver->drawStencilShadowVolume(v.data(), s32(v.size()), false);
        else
            driver->drawStencilShadow(false);
        gl_log::reset();
        driver->setMaterial(material);
        driver->drawMeshBuffer(quad);
        EXPECT_EQ(gl_log::count("glShadeModel"), 1) << volumeDraw;
        // The texture is bound again after the shadow quad unbound it.
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << volumeDraw;
    }
    quad->drop();
}

} // namespace
} // namespace gldriver_test
