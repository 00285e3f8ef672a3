// The OpenGL ES 1 driver's creation, frame, render-state cache, texture binding and transforms, on
// the headless Mesa context.
#include "GLDriverTestSupport.h"

#include "engine/video/VideoTestSupport.h"
#include "video/gles/CBatchBuffer.h"
#include "video/gles/GLHeaders.h"

#include <EGL/egl.h>

namespace gldriver_test
{
namespace
{

using video_test::LogCapture;

// Reads one integer GL state, so the tests can compare what the driver set against what GL really
// holds.
GLint integerState(GLenum name)
{
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

TEST_F(GLDriverTest, CreationRegistersTheBuiltInRenderersAndReportsTheDriver)
{
    EXPECT_EQ(driver->getDriverType(), video::EDT_OGLES1_DRIVER);
    // 27 renderers, with ids 0 to 26; the last one is named "2d_alpha".
    ASSERT_EQ(driver->getMaterialRendererCount(), 27u);
    EXPECT_STREQ(driver->getMaterialRendererName(26), "2d_alpha");
    // Ids 4 to 9 return the same renderer object as id 3, and ids 19 to 23 the same object as id
    // 18; ids 2 and 3 are separate objects.
    for (u32 id = 4; id <= 9; ++id)
        EXPECT_EQ(driver->getMaterialRenderer(id), driver->getMaterialRenderer(3)) << id;
    for (u32 id = 19; id <= 23; ++id)
        EXPECT_EQ(driver->getMaterialRenderer(id), driver->getMaterialRenderer(18)) << id;
    EXPECT_NE(driver->getMaterialRenderer(2), driver->getMaterialRenderer(3));
    EXPECT_EQ(driver->getMaterialRenderer(18)->getRenderCapability(), 1);
    EXPECT_EQ(driver->getMaterialRenderer(0)->getRenderCapability(), 0);

    // The driver's name and vendor are GL's own version and vendor strings from the current
    // context.
    EXPECT_EQ(core::stringc(driver->getName()), core::stringc(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    EXPECT_EQ(driver->getVendorInfo(), core::stringc(reinterpret_cast<const char*>(glGetString(GL_VENDOR))));
    // This context has 4 units, so unit 4 is out of range, which a later test relies on.
    EXPECT_EQ(driver->MaxTextureUnits, 4u);
    EXPECT_FALSE(driver->queryFeature(video::EVDF_STENCIL_BUFFER));
    EXPECT_TRUE(driver->queryFeature(video::EVDF_MULTITEXTURE));
    // 65535 is the largest value a u16 index can hold.
    EXPECT_EQ(driver->getMaximalPrimitiveCount(), 65535u);
    EXPECT_TRUE(driver->hasElementIndexUint());
}

TEST_F(GLDriverTest, CreationFailsWithoutACurrentContext)
{
    // The fixture's driver is released and nulled before the context is taken away.
    driver->drop();
    driver = nullptr;
    const EGLDisplay dpy = eglGetCurrentDisplay();
    // Keeps the display but leaves no context current on this thread.
    ASSERT_TRUE(eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
    LogCapture log;
    EXPECT_EQ(video::createOpenGLES1Driver(core::dimension2d<s32>(Width, Height), false, false, nullptr, nullptr),
              nullptr);
    EXPECT_TRUE(log.contains("Could not start the OpenGL ES driver: no GL context is current.", ELL_ERROR));
    // Makes the fixture's context current again for the rest of the test.
    ASSERT_TRUE(display->makeCurrent());
}

TEST_F(GLDriverTest, ClearingFlushesAndClearsOnlyWhatIsAsked)
{
    setPixelCamera();
    ASSERT_TRUE(driver->beginScene());
    driver->setOption(video::EDO_BATCHING, true);
    driver->setMaterial(flatMaterial());
    scene::SMeshBuffer* quad = makeQuad(0, 0, 10, video::SColor(255, 255, 0, 0));

    // Each case pairs clearBuffers flags with the number of glClear calls expected and the mask
    // that call must carry.
    struct Case
    {
        s32 flags;
        int clears;
        GLbitfield bits;
    };
    // Flags of 0 must issue no glClear at all, not a glClear with an empty mask.
    const Case cases[] = {{0, 0, 0},
                          {video::ECBF_COLOR, 1, GL_COLOR_BUFFER_BIT},
                          {video::ECBF_COLOR | video::ECBF_DEPTH, 1, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}};
    for (const Case& c : cases)
    {
        // A quad is left pending before each clear, to check that clearing draws it first even
        // when nothing is cleared.
        driver->drawMeshBuffer(quad);
        gl_log::reset();
        driver->clearBuffers(c.flags);
        EXPECT_EQ(gl_log::count("glDrawElements"), 1) << "the pending quad is drawn first; flags " << c.flags;
        ASSERT_EQ(gl_log::count("glClear"), c.clears) << c.flags;
        if (c.clears)
        {
            // Checking only the last call's argument requires that glClear is the last GL call
            // clearBuffers makes.
            EXPECT_EQ(gl_log::calls().back().args[0], double(c.bits));
        }
    }
    quad->drop();
    driver->endScene();
}

TEST_F(GLDriverTest, SwapBuffersClearsOnlyWithFlags)
{
    gl_log::reset();
    // A flag value of 0 swaps without clearing; colour and depth together are cleared by a single
    // glClear.
    EXPECT_TRUE(driver->swapBuffers(0));
    EXPECT_EQ(gl_log::count("glClear"), 0);
    EXPECT_TRUE(driver->swapBuffers(video::ECBF_COLOR | video::ECBF_DEPTH));
    EXPECT_EQ(gl_log::count("glClear"), 1);
}

TEST_F(GLDriverTest, ClearingDepthTurnsDepthWritesBackOn)
{
    video::SMaterial noWrites = flatMaterial();
    noWrites.setFlag(video::EMF_ZWRITE_ENABLE, false);
    driver->setMaterial(noWrites);
    driver->setRenderStates3DMode();
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    // Precondition: GL's depth mask is really off before the clear.
    ASSERT_EQ(mask, GL_FALSE);

    // glClear respects the depth write mask, so clearing depth needs writes turned on, and they
    // stay on afterwards.
    driver->clearBuffers(video::ECBF_DEPTH);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);

    // The record follows GL: the same material turns writes off again.
    driver->setRenderStates3DMode();
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);
}

TEST_F(GLDriverTest, AnIdenticalMaterialIssuesNoGLCall)
{
    setPixelCamera();
    video::SMaterial material;
    material.setTexture(0, makeTexture(video::SColor(255, 10, 20, 30)));
    material.setFlag(video::EMF_LIGHTING, false);
    scene::SMeshBuffer* quad = makeQuad(0, 0, 10, video::SColor(255, 255, 255, 255));
    driver->setMaterial(material);
    driver->drawMeshBuffer(quad);

    // The copy is equal in value but is a different object, so the cache must compare contents,
    // not addresses.
    const video::SMaterial copy(material);
    gl_log::reset();
    driver->setMaterial(copy);
    driver->setRenderStates3DMode();
    // names() puts any stray GL call into the failure message.
    EXPECT_EQ(gl_log::calls().size(), 0u) << gl_log::names();

    // Another material does reach GL.
    video::SMaterial other(material);
    // Turning off only gouraud shading changes just the shade model, so exactly one glShadeModel
    // is expected.
    other.setFlag(video::EMF_GOURAUD_SHADING, false);
    driver->setMaterial(other);
    driver->setRenderStates3DMode();
    EXPECT_EQ(gl_log::count("glShadeModel"), 1) << gl_log::names();
    quad->drop();
}

TEST_F(GLDriverTest, BatchedMaterialSwitchesFlushOnlyForRealChanges)
{
    setPixelCamera();
    ASSERT_TRUE(driver->beginScene());
    driver->setOption(video::EDO_BATCHING, true);
    scene::SMeshBuffer* quad = makeQuad(0, 0, 10, video::SColor(255, 255, 255, 255));

    video::SMaterial colorMaterial = flatMaterial();
    driver->setMaterial(colorMaterial);
    driver->drawMeshBuffer(quad);
    gl_log::reset();

    // Setting the same material again must not flush the pending quad.
    driver->setMaterial(colorMaterial);
    // Under colour material the diffuse colour is not used: the batch goes on.
    colorMaterial.setDiffuseColor(video::SColor(255, 1, 2, 3));
    driver->setMaterial(colorMaterial);
    EXPECT_EQ(gl_log::count("glDrawElements"), 0);

    // Wireframe changes how triangles are drawn, so it flushes the pending quad as one
    // glDrawElements.
    video::SMaterial wire(colorMaterial);
    wire.setFlag(video::EMF_WIREFRAME, true);
    driver->setMaterial(wire);
    EXPECT_EQ(gl_log::count("glDrawElements"), 1);
    quad->drop();
    driver->endScene();
}

TEST_F(GLDriverTest, OnlyViewAndProjectionChangesFlush)
{
    setPixelCamera();
    ASSERT_TRUE(driver->beginScene());
    driver->setOption(video::EDO_BATCHING, true);
    driver->setMaterial(flatMaterial());
    scene::SMeshBuffer* quad = makeQuad(0, 0, 10, video::SColor(255, 255, 255, 255));
    core::matrix4 moved;
    moved.setTranslation(core::vector3df(5, 0, 0));

    struct Case
    {
        video::E_TRANSFORMATION_STATE state;
        int draws;
    };
    // A world change keeps the pending quad in the batch (0 draws), while a view or projection
    // change draws it first (1 draw).
    for (const Case& c : {Case{video::ETS_WORLD, 0}, Case{video::ETS_VIEW, 1}, Case{video::ETS_PROJECTION, 1}})
    {
        driver->drawMeshBuffer(quad);
        gl_log::reset();
        const core::matrix4 kept = driver->getTransform(c.state);
        driver->setTransform(c.state, moved);
        EXPECT_EQ(gl_log::count("glDrawElements"), c.draws) << c.state;
        // The old matrix is put back and the batch flushed, so each case starts from the same
        // transforms and an empty batch.
        driver->setTransform(c.state, kept);
        driver->flush();
    }
    quad->drop();
    driver->endScene();
}

TEST_F(GLDriverTest, AWorldMatrixSetIn2DIsStoredButNotSent)
{
    driver->beginScene();
    driver->beginScene2D();
    // The first line sets up the 2D state, so after the log reset only the world change and the
    // second line add calls.
    driver->draw2DLine(core::position2d<s32>(0, 0), core::position2d<s32>(10, 10));
    core::matrix4 moved;
    moved.setTranslation(core::vector3df(7, 0, 0));
    gl_log::reset();
    driver->setTransform(video::ETS_WORLD, moved);
    EXPECT_EQ(driver->getTransform(video::ETS_WORLD), moved);
    driver->draw2DLine(core::position2d<s32>(0, 0), core::position2d<s32>(10, 10));
    // No glLoadMatrixf: the world matrix is stored, as getTransform shows, but 2D drawing does not
    // send it.
    EXPECT_EQ(gl_log::count("glLoadMatrixf"), 0) << gl_log::names();
    EXPECT_EQ(gl_log::count("glDrawArrays"), 1);
    driver->endScene2D();
    driver->endScene();
}

TEST_F(GLDriverTest, SetTextureCallsGLOnlyForChanges)
{
    TestTexture* a = makeTexture(video::SColor(255, 1, 2, 3));
    TestTexture* b = makeTexture(video::SColor(255, 4, 5, 6));
    // A new texture starts with dirty flags; its first bind clears them by applying its sampler
    // state.
    ASSERT_NE(a->getDirtyFlags(), 0u);
    ASSERT_TRUE(driver->setTexture(1, a));
    EXPECT_EQ(a->getDirtyFlags(), 0u) << "the first bind applies the sampler state";

    gl_log::reset();
    // Binding the same clean texture to the same unit again makes no GL call.
    EXPECT_TRUE(driver->setTexture(1, a));
    EXPECT_EQ(gl_log::calls().size(), 0u) << gl_log::names();

    a->setMagFilter(video::ETF_LINEAR);
    ASSERT_NE(a->getDirtyFlags(), 0u);
    // Unit 0 is made active, so applying the dirty filter forces the driver to switch to unit 1
    // itself.
    driver->setActiveTexture(0);
    EXPECT_TRUE(driver->setTexture(1, a));
    EXPECT_EQ(a->getDirtyFlags(), 0u);
    EXPECT_EQ(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE1) << "sampler state goes to the unit that holds the texture";
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);

    gl_log::reset();
    EXPECT_TRUE(driver->setTexture(1, b));
    // Switching the unit to b takes exactly one glBindTexture.
    EXPECT_EQ(gl_log::count("glBindTexture"), 1);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), GLint(b->getOpenGLTextureName()));
    // Binding null disables 2D texturing on the unit, and the driver no longer records a texture
    // there.
    EXPECT_TRUE(driver->setTexture(1, nullptr));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(driver->getCurrentTexture(1), nullptr);
}

TEST_F(GLDriverTest, ABiasChangedOnTheBoundTextureReachesItsUnit)
{
    TestTexture* a = makeTexture(video::SColor(255, 1, 2, 3));
    ASSERT_TRUE(driver->setTexture(1, a));
    // In ES 1 the LOD bias is unit state set through glTexEnvf, so it has to be sent on the unit
    // that holds the texture.
    a->setLODBias(1.5f);
    driver->setActiveTexture(0);
    gl_log::reset();
    EXPECT_TRUE(driver->setTexture(1, a));
    ASSERT_EQ(gl_log::count("glTexEnvf"), 1) << gl_log::names();
    // Checks the target, parameter name and 1.5 bias of the single glTexEnvf call.
    for (const gl_log::Call& call : gl_log::calls())
    {
        if (call.name != "glTexEnvf")
            continue;
        EXPECT_EQ(call.args, (std::vector<double>{GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, 1.5}));
    }
    EXPECT_EQ(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE1) << "the bias goes to the unit that holds the texture";

    gl_log::reset();
    // Once the bias is sent, binding again with the same bias sends nothing.
    EXPECT_TRUE(driver->setTexture(1, a));
    EXPECT_EQ(gl_log::calls().size(), 0u) << "sent once: " << gl_log::names();
}

TEST_F(GLDriverTest, SetTextureRefusesForeignTexturesAndUnknownUnits)
{
    // EDT_NULL gives this texture a different driver type from the one under test.
    TestTexture* foreign = makeTexture(2, 2, std::vector<video::SColor>(4), video::EDT_NULL);
    TestTexture* own = makeTexture(video::SColor(255, 1, 2, 3));
    ASSERT_TRUE(driver->setTexture(0, own));

    LogCapture log;
    EXPECT_FALSE(driver->setTexture(0, foreign));
    EXPECT_TRUE(log.contains("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR));
    // A refused texture also clears the unit: the texture bound before is gone and 2D texturing is
    // off.
    EXPECT_EQ(driver->getCurrentTexture(0), nullptr);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    gl_log::reset();
    // Unit 4 is one past the last of the 4 units, so it is refused before any GL call is made.
    EXPECT_FALSE(driver->setTexture(4, own));
    EXPECT_EQ(gl_log::calls().size(), 0u);
}

TEST_F(GLDriverTest, ABoundTextureStaysAliveWhileBound)
{
    // Created with new, so the test holds the first reference and gives it up below.
    auto* texture = new TestTexture(driver, 2, 2, std::vector<video::SColor>(4));
    driver->setTexture(0, texture);
    texture->drop();
    // Still bound: the driver's reference keeps it, so no other texture can take its address.
    EXPECT_EQ(driver->getCurrentTexture(0), texture);
    // After the test's drop the count is 1, and that remaining reference is the driver's.
    EXPECT_EQ(texture->getReferenceCount(), 1);
    driver->setTexture(0, nullptr);
}

TEST_F(GLDriverTest, RenderTargetTexturesAreSampledUpsideDown)
{
    setPixelCamera();
    TestTexture* target = makeTexture(video::SColor(255, 9, 9, 9));
    target->setIsRenderTarget(true);
    video::SMaterial material = flatMaterial();
    material.setTexture(0, target);
    driver->setMaterial(material);
    scene::SMeshBuffer* quad = makeQuad(0, 0, 10, video::SColor(255, 255, 255, 255));
    driver->drawMeshBuffer(quad);
    quad->drop();

    glActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_TEXTURE);
    GLfloat m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    glMatrixMode(GL_MODELVIEW);
    driver->setActiveTexture(0);
    // In column-major order this matrix scales v by -1 and moves it by +1, so v maps to 1 - v; for
    // example, v = 0.25 samples at 0.75.
    const GLfloat flip[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m[i], flip[i]) << i;
}

TEST_F(GLDriverTest, DepthFunctionUsesTheLowThreeBits)
{
    struct Case
    {
        u32 zbuffer;
        GLenum function;
    };
    // Only ZBuffer & 7 chooses the function: 8 + 2 gives the same result as 2, GL_EQUAL.
    for (const Case& c : {Case{1, GL_LESS}, Case{7, GL_ALWAYS}, Case{8 + 2, GL_EQUAL}, Case{3, GL_LEQUAL}})
    {
        video::SMaterial m;
        m.ZBuffer = c.zbuffer;
        driver->setMaterial(m);
        driver->setRenderStates3DMode();
        EXPECT_EQ(integerState(GL_DEPTH_FUNC), GLint(c.function)) << c.zbuffer;
    }
}

TEST_F(GLDriverTest, TextureMatricesComeBackAfterAFlush)
{
    setPixelCamera();
    ASSERT_TRUE(driver->beginScene());
    driver->setOption(video::EDO_BATCHING, true);
    video::SMaterial material = flatMaterial();
    material.setTexture(0, makeTexture(video::SColor(255, 1, 1, 1)));
    core::matrix4 scroll;
    scroll[8] = 0.25f; // texture translation u
    material.setTextureMatrix(0, scroll);
    driver->setMaterial(material);
    scene::SMeshBuffer* quad = makeQuad(0, 0, 10, video::SColor(255, 255, 255, 255));
    driver->drawMeshBuffer(quad);
    driver->flush(); // the batch is drawn with identity texture matrices

    // A direct draw with nothing else changed must see the material's texture matrix again.
    driver->setOption(video::EDO_BATCHING, false);
    // A second quad, drawn directly as lines with the material left unchanged.
    scene::SMeshBuffer* lines = makeQuad(0, 0, 5, video::SColor(255, 255, 255, 255));
    driver->drawVertexPrimitiveList(lines->getVertices(), lines->getIndices(), 0, 4, 2, video::EVT_STANDARD,
                                    scene::EPT_LINES, video::EIT_16BIT, static_cast<video::IDriverBinding**>(nullptr));
    glActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_TEXTURE);
    GLfloat m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    glMatrixMode(GL_MODELVIEW);
    glActiveTexture(driver->ActiveTextureUnit);
    // The material's entry 8 arrives in GL's m[12], the u translation of a column-major matrix, so
    // the driver moves it there when it loads the texture matrix again.
    EXPECT_FLOAT_EQ(m[12], 0.25f);
    quad->drop();
    lines->drop();
    driver->endScene();
}

TEST_F(GLDriverTest, LightsStopAtTheDeviceLimitAndAreAllSwitchedOff)
{
    video::SLight light;
    light.Type = video::ELT_POINT;
    const u32 limit = driver->getMaximalDynamicLightAmount();
    // The driver's limit is GL's own GL_MAX_LIGHTS.
    ASSERT_EQ(limit, u32(integerState(GL_MAX_LIGHTS)));
    // Lights added beyond the limit are not counted: two extra leave the count at the limit.
    for (u32 i = 0; i < limit + 2; ++i)
        driver->addDynamicLight(light);
    EXPECT_EQ(driver->getDynamicLightCount(), limit);
    for (u32 i = 0; i < limit; ++i)
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0 + i)) << i;
    // Every GL light is switched off, not only the count reset.
    driver->deleteAllDynamicLights();
    EXPECT_EQ(driver->getDynamicLightCount(), 0u);
    for (u32 i = 0; i < limit; ++i)
        EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + i)) << i;
}

TEST_F(GLDriverTest, FogReachesGL)
{
    // The second argument false selects GL_EXP with density 0.5; the sixth argument true requests
    // the GL_NICEST hint.
    driver->setFog(video::SColor(255, 255, 0, 0), false, 1.f, 2.f, 0.5f, true, false);
    GLfloat value = 0;
    EXPECT_EQ(integerState(GL_FOG_MODE), GL_EXP);
    glGetFloatv(GL_FOG_DENSITY, &value);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(integerState(GL_FOG_HINT), GL_NICEST);
    GLfloat color[4];
    glGetFloatv(GL_FOG_COLOR, color);
    // The colour arrives in GL normalised: red 255 becomes 1.0 and green 0 stays 0.
    EXPECT_FLOAT_EQ(color[0], 1.f);
    EXPECT_FLOAT_EQ(color[1], 0.f);

    // true selects linear fog from 10 to 20; with the sixth argument false, the hint is
    // GL_FASTEST.
    driver->setFog(video::SColor(255, 0, 0, 255), true, 10.f, 20.f, 0.5f, false, false);
    EXPECT_EQ(integerState(GL_FOG_MODE), GL_LINEAR);
    glGetFloatv(GL_FOG_END, &value);
    EXPECT_FLOAT_EQ(value, 20.f);
    EXPECT_EQ(integerState(GL_FOG_HINT), GL_FASTEST);
}

TEST_F(GLDriverTest, ShadersOnlyLog)
{
    LogCapture log;
    // Without shader support, each shader call fails and logs its error message at information
    // level.
    EXPECT_EQ(driver->getGPUProgrammingServices(), nullptr);
    EXPECT_EQ(driver->addShaderMaterial("v", "p"), 0);
    EXPECT_FALSE(driver->setPixelShaderConstant("x", nullptr, 0));
    EXPECT_TRUE(log.contains("Error: CCommonGLDriver::addShaderMaterial() not supported.", ELL_INFORMATION));
    EXPECT_TRUE(log.contains("Error: CCommonGLDriver::setPixelShaderConstant() not supported.", ELL_INFORMATION));
}

} // namespace
} // namespace gldriver_test
