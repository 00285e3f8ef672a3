// The GL extension probe: on the headless Mesa context, and on injected strings and limits.
#include "engine/video/VideoTestSupport.h"
#include "host/Display.h"
#include "video/gles/CCommonGLExtensionHandler.h"
#include "video/gles/GLHeaders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{

using namespace irr;
using video::CCommonGLExtensionHandler;
using video_test::LogCapture;

// Strings and limits of a made-up GL implementation; remembers which limits were asked for.
class FakeGL : public video::IGLQueries
{
public:
    // GL_VERSION and GL_EXTENSIONS are served from the two members. Any other name yields null.
    const c8* getString(u32 name) const override
    {
        return name == GL_VERSION ? version : name == GL_EXTENSIONS ? extensions : nullptr;
    }
    // Each name queried is recorded in asked. A name missing from the map answers 0.
    s32 getInteger(u32 name) const override
    {
        asked.insert(name);
        const auto it = integers.find(name);
        return it == integers.end() ? 0 : it->second;
    }
    f32 getFloat(u32 name) const override
    {
        asked.insert(name);
        const auto it = floats.find(name);
        return it == floats.end() ? 0.f : it->second;
    }

    // The defaults are a 1.1 version, no extensions, 2 texture units and 8 lights, so each test
    // changes only what it varies.
    const c8* version = "OpenGL ES-CM 1.1";
    const c8* extensions = "";
    std::map<u32, s32> integers{{GL_MAX_TEXTURE_UNITS, 2}, {GL_MAX_LIGHTS, 8}};
    std::map<u32, f32> floats;
    // mutable because the query methods are const.
    mutable std::set<u32> asked;
};

// The two log lines that report whether the version is at least 1.1.
const c8* const kVersionOk = "OpenGL|ES driver version is 1.1 or better.";
const c8* const kVersionOld = "OpenGL|ES driver version is not 1.1 or better.";

// The headless display provides a current context. The one-argument initExtensions reads that
// context rather than a FakeGL.
TEST(GLExtensionProbe, ReadsTheHeadlessMesaContext)
{
    std::string error;
    std::unique_ptr<host::Display> display = host::Display::createHeadless({}, &error);
    ASSERT_TRUE(display) << error;

    LogCapture log;
    CCommonGLExtensionHandler gl;
    gl.initExtensions(true);

    // Versions are encoded as in the next test (1.0 is 100), so this requires more than 1.0.
    EXPECT_GT(gl.Version, 100u);
    EXPECT_TRUE(log.contains(kVersionOk, ELL_INFORMATION));
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // The handler keeps GL's own texture unit count capped at 4.
    EXPECT_EQ(gl.MaxTextureUnits, static_cast<u32>(units < 4 ? units : 4));
    EXPECT_GE(gl.MaxTextureUnits, 2u);
    EXPECT_GE(gl.MaxLights, 8u);
    // These two values do not come from the context: indices are fixed at 65535 and user clip
    // planes at 0.
    EXPECT_EQ(gl.MaxIndices, 65535u);
    EXPECT_EQ(gl.MaxUserClipPlanes, 0u);
    // StencilBuffer follows the true passed to initExtensions, yet queryFeature below still
    // answers false for EVDF_STENCIL_BUFFER.
    EXPECT_TRUE(gl.StencilBuffer);

    // Mesa's OpenGL ES 1.1 offers framebuffer objects, any texture size and anisotropic
    // filtering, but no matrix palette.
    EXPECT_TRUE(gl.queryOpenGLFeature(CCommonGLExtensionHandler::EGLX_OES_framebuffer_object));
    EXPECT_TRUE(gl.queryFeature(video::EVDF_FRAMEBUFFER_OBJECT));
    EXPECT_TRUE(gl.queryFeature(video::EVDF_TEXTURE_NPOT));
    EXPECT_TRUE(gl.AnisotropyExtension);
    EXPECT_GT(gl.MaxAnisotropy, 1.f);
    EXPECT_EQ(gl.MaxPaletteMatrices, 0u);
    EXPECT_EQ(gl.MaxVertexUnits, 0u);
    EXPECT_FALSE(gl.queryFeature(video::EVDF_STENCIL_BUFFER));
    // The probe must leave no GL error pending.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLExtensionProbe, VersionFromTheVersionString)
{
    struct Case
    {
        const c8* text;
        u32 version;
        bool recentEnough;
    };
    // The first number in the string decides the version, so Mesa 22.3.6 after it does not change
    // 102. A bare "1" reads as 100, and an empty or null string gives 0.
    const Case cases[] = {
        // 1.1 in single precision is a little above 1.1, so its tenths round up to 2.
        {"OpenGL ES-CM 1.1 Mesa 22.3.6", 102, true},
        {"OpenGL ES-CL 1.1", 102, true},
        {"OpenGL ES-CM 1.0 vendor build", 100, false},
        {"OpenGL ES 2.0", 200, true},
        {"1", 100, false},
        {"", 0, false},
        {nullptr, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        // A new capture for each case, so messages from an earlier case cannot match.
        LogCapture log;
        FakeGL fake;
        fake.version = c.text;
        CCommonGLExtensionHandler gl;
        gl.initExtensions(false, fake);
        EXPECT_EQ(gl.Version, c.version);
        // Each case logs exactly one of the two lines. Here only the versions above 100, that is
        // 102 and 200, count as recent enough.
        EXPECT_EQ(log.contains(kVersionOk, ELL_INFORMATION), c.recentEnough);
        EXPECT_EQ(log.contains(kVersionOld, ELL_WARNING), !c.recentEnough);
    }
}

TEST(GLExtensionProbe, ExtensionsAreWholeBlankSeparatedNames)
{
    using E = CCommonGLExtensionHandler;
    struct Case
    {
        const c8* list;
        std::set<u32> found;
    };
    // A name counts only as a whole word. GL_OES_texture_npot_2, XGL_OES_point_sprite and the
    // prefix GL_OES_matrix match nothing. Runs of leading, trailing and repeated blanks are
    // skipped.
    const Case cases[] = {
        {"GL_OES_texture_npot GL_OES_point_sprite ", {E::EGLX_OES_texture_npot, E::EGLX_OES_point_sprite}},
        // The last name counts without a blank after it.
        {"GL_OES_point_sprite GL_OES_texture_npot", {E::EGLX_OES_texture_npot, E::EGLX_OES_point_sprite}},
        {"GL_OES_matrix_palette", {E::EGLX_OES_matrix_palette}},
        {"  GL_ARB_multisample   GL_EXT_framebuffer_object  ",
         {E::EGLX_ARB_multisample, E::EGLX_EXT_framebuffer_object}},
        {"GL_OES_texture_npot_2 XGL_OES_point_sprite GL_OES_matrix", {}},
        {"GL_EXT_texture_filter_anisotropic GL_ARB_texture_non_power_of_two GL_ARB_point_sprite",
         {E::EGLX_EXT_texture_filter_anisotropic, E::EGLX_ARB_texture_non_power_of_two, E::EGLX_ARB_point_sprite}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list ? c.list : "(null)");
        FakeGL fake;
        fake.extensions = c.list;
        CCommonGLExtensionHandler gl;
        gl.initExtensions(false, fake);
        std::set<u32> found;
        // Every feature is checked, so any name found beyond the expected set fails the test too.
        for (u32 i = 0; i < E::EGLX_COUNT; ++i)
            if (gl.queryOpenGLFeature(static_cast<E::EOpenGLFeatures>(i)))
                found.insert(i);
        EXPECT_EQ(found, c.found);
        // The two flags follow the multisample and anisotropic-filtering names.
        EXPECT_EQ(gl.MultiSamplingExtension, c.found.count(E::EGLX_ARB_multisample) == 1);
        EXPECT_EQ(gl.AnisotropyExtension, c.found.count(E::EGLX_EXT_texture_filter_anisotropic) == 1);
    }
}

// The texture unit count is capped at 4 (8 becomes 4); lights are not capped (16 stays). Extension
// limits are read only when their extension is listed.
TEST(GLExtensionProbe, LimitsAreReadAndCapped)
{
    FakeGL fake;
    fake.integers[GL_MAX_TEXTURE_UNITS] = 8;
    fake.integers[GL_MAX_LIGHTS] = 16;
    fake.integers[GL_MAX_PALETTE_MATRICES_OES] = 9;
    fake.integers[GL_MAX_VERTEX_UNITS_OES] = 3;
    fake.floats[GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT] = 8.f;

    // Without the extensions their limits are neither asked for (GL would raise an error) nor set.
    CCommonGLExtensionHandler plain;
    plain.initExtensions(false, fake);
    EXPECT_EQ(plain.MaxTextureUnits, 4u);
    EXPECT_EQ(plain.MaxLights, 16u);
    EXPECT_EQ(plain.MaxAnisotropy, 1.f);
    EXPECT_EQ(plain.MaxPaletteMatrices, 0u);
    EXPECT_EQ(plain.MaxVertexUnits, 0u);
    // Exactly the two basic limits were queried.
    EXPECT_EQ(fake.asked, (std::set<u32>{GL_MAX_TEXTURE_UNITS, GL_MAX_LIGHTS}));

    fake.extensions = "GL_EXT_texture_filter_anisotropic GL_OES_matrix_palette";
    fake.integers[GL_MAX_TEXTURE_UNITS] = 2;
    CCommonGLExtensionHandler full;
    full.initExtensions(false, fake);
    EXPECT_EQ(full.MaxTextureUnits, 2u);
    // With the extensions listed, their limits come straight from the fake: 8, 9 and 3.
    EXPECT_EQ(full.MaxAnisotropy, 8.f);
    EXPECT_EQ(full.MaxPaletteMatrices, 9u);
    EXPECT_EQ(full.MaxVertexUnits, 3u);
}

TEST(GLExtensionProbe, FeatureAnswers)
{
    CCommonGLExtensionHandler gl;
    FakeGL fake;
    // With the fake's empty list, only the six codes in alwaysOn answer true among the first 40.
    // Those answers do not depend on any extension.
    gl.initExtensions(true, fake);
    const std::set<s32> alwaysOn = {0, 2, 3, 4, 5, 23};
    for (s32 code = 0; code < 40; ++code)
        EXPECT_EQ(gl.queryFeature(static_cast<video::E_VIDEO_DRIVER_FEATURE>(code)), alwaysOn.count(code) == 1)
            << "feature " << code;

    // Render targets and any texture size follow either the desktop or the OpenGL ES extension.
    const c8* const lists[] = {"GL_EXT_framebuffer_object GL_ARB_texture_non_power_of_two",
                               "GL_OES_framebuffer_object GL_OES_texture_npot"};
    for (const c8* list : lists)
    {
        fake.extensions = list;
        // Calling initExtensions again on the same handler takes the new list, so both features
        // turn on for either spelling.
        gl.initExtensions(true, fake);
        EXPECT_TRUE(gl.queryFeature(video::EVDF_FRAMEBUFFER_OBJECT)) << list;
        EXPECT_TRUE(gl.queryFeature(video::EVDF_TEXTURE_NPOT)) << list;
        EXPECT_FALSE(gl.queryFeature(video::EVDF_STENCIL_BUFFER)) << list;
    }
}

} // namespace
