// The built-in material renderers: the texture environment, blending and enables read back from GL
// for every built-in type, and the writes a change of type makes.
#include "GLDriverTestSupport.h"

#include "engine/video/VideoTestSupport.h"
#include "video/gles/GLHeaders.h"

#include <map>

namespace gldriver_test
{
namespace
{

using video_test::LogCapture;

//! One texture-environment value expected on a unit.
struct Env
{
    // Unit index, 0 or 1 in the table; env() makes GL_TEXTURE0 + unit active before reading.
    u32 unit;
    GLenum parameter;
    GLint value;
};

// One row per built-in material type: the GL state expected right after switching from type 0 to
// that type.
struct TypeCase
{
    // The E_MATERIAL_TYPE value, cast in material(); rows for 19, 20 and 22 are absent.
    u32 type;
    std::vector<Env> env;
    //! Blend factors when blending is on; none when it is off.
    GLenum blendSource, blendDestination;
    bool alphaTest;
    // Index of the unit GL is left active on, checked against GL_ACTIVE_TEXTURE minus GL_TEXTURE0.
    u32 activeUnit;
    // GL_RGB_SCALE on unit 1: 2 for rows 5 and 8, 4 for rows 6 and 9, otherwise 1.
    f32 unit1Scale;
    // Expected driver->SoftTexGenUnits: 1 for type 11, 2 for types 12 and 17, otherwise 0.
    u32 softTexGenUnits;
    //! Whether the second layer's texture is bound on unit 1.
    bool twoTextures;
};

// Zero marks "blending off"; rows with it leave blendDestination at 0, and the test then checks
// neither blend factor.
const GLenum NoBlend = 0;

// Unit 0 modulates, and unit 1 interpolates between s0 and s1, weighted by the alpha of s2. Unit 1
// takes its alpha from the primary colour.
std::vector<Env> interpolation(GLint s0, GLint s1, GLint s2)
{
    return {{0, GL_TEXTURE_ENV_MODE, GL_MODULATE},
            {1, GL_TEXTURE_ENV_MODE, GL_COMBINE},
            {1, GL_COMBINE_ALPHA, GL_REPLACE},
            {1, GL_SRC0_ALPHA, GL_PRIMARY_COLOR},
            {1, GL_COMBINE_RGB, GL_INTERPOLATE},
            {1, GL_SRC0_RGB, s0},
            {1, GL_SRC1_RGB, s1},
            {1, GL_SRC2_RGB, s2},
            {1, GL_OPERAND2_RGB, GL_SRC_ALPHA}};
}

// Unit 0 uses unit0Mode, and unit 1 combines the previous result with its texture through
// `combine`. Alpha is carried through from the previous stage on both sources.
std::vector<Env> lightmap(GLint unit0Mode, GLint combine)
{
    return {{0, GL_TEXTURE_ENV_MODE, unit0Mode}, {1, GL_TEXTURE_ENV_MODE, GL_COMBINE},
            {1, GL_COMBINE_RGB, combine},        {1, GL_SRC0_RGB, GL_PREVIOUS},
            {1, GL_SRC1_RGB, GL_TEXTURE},        {1, GL_COMBINE_ALPHA, GL_MODULATE},
            {1, GL_SRC0_ALPHA, GL_PREVIOUS},     {1, GL_SRC1_ALPHA, GL_PREVIOUS}};
}

// Only unit 1 is listed, so unit 0 is not checked for these rows.
std::vector<Env> addOnUnit1(GLint combine)
{
    return {{1, GL_TEXTURE_ENV_MODE, GL_COMBINE},
            {1, GL_COMBINE_RGB, combine},
            {1, GL_SRC0_RGB, GL_PREVIOUS},
            {1, GL_SRC1_RGB, GL_TEXTURE}};
}

// RGB is texture times previous; alpha comes from the texture alone.
const std::vector<Env> TextureAlpha = {{0, GL_TEXTURE_ENV_MODE, GL_COMBINE}, {0, GL_COMBINE_RGB, GL_MODULATE},
                                       {0, GL_SRC0_RGB, GL_TEXTURE},         {0, GL_SRC1_RGB, GL_PREVIOUS},
                                       {0, GL_COMBINE_ALPHA, GL_REPLACE},    {0, GL_SRC0_ALPHA, GL_TEXTURE}};
const std::vector<Env> Modulate = {{0, GL_TEXTURE_ENV_MODE, GL_MODULATE}};

// Each row is checked after type 0 has been applied, so what is read is the state left by a switch
// from solid to that type.
const TypeCase TypeCases[] = {
    {0, Modulate, NoBlend, 0, false, 0, 1.f, 0, false},
    {1, interpolation(GL_PREVIOUS, GL_TEXTURE, GL_PRIMARY_COLOR), NoBlend, 0, false, 1, 1.f, 0, true},
    {2, interpolation(GL_TEXTURE, GL_PREVIOUS, GL_TEXTURE), NoBlend, 0, false, 1, 1.f, 0, true},
    {3, lightmap(GL_REPLACE, GL_MODULATE), NoBlend, 0, false, 1, 1.f, 0, true},
    {4, lightmap(GL_REPLACE, GL_ADD_SIGNED), NoBlend, 0, false, 1, 1.f, 0, true},
    {5, lightmap(GL_REPLACE, GL_MODULATE), NoBlend, 0, false, 1, 2.f, 0, true},
    {6, lightmap(GL_REPLACE, GL_MODULATE), NoBlend, 0, false, 1, 4.f, 0, true},
    {7, lightmap(GL_MODULATE, GL_MODULATE), NoBlend, 0, false, 1, 1.f, 0, true},
    {8, lightmap(GL_MODULATE, GL_MODULATE), NoBlend, 0, false, 1, 2.f, 0, true},
    {9, lightmap(GL_MODULATE, GL_MODULATE), NoBlend, 0, false, 1, 4.f, 0, true},
    {10, addOnUnit1(GL_ADD_SIGNED), NoBlend, 0, false, 0, 1.f, 0, true},
    {11, Modulate, NoBlend, 0, false, 0, 1.f, 1, false},
    {12, addOnUnit1(GL_ADD), NoBlend, 0, false, 1, 1.f, 2, true},
    {13, Modulate, GL_SRC_ALPHA, GL_ONE, false, 0, 1.f, 0, false},
    {14, TextureAlpha, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false, 0, 1.f, 0, false},
    {15, TextureAlpha, NoBlend, 0, true, 0, 1.f, 0, false},
    {16,
     {{0, GL_TEXTURE_ENV_MODE, GL_COMBINE},
      {0, GL_COMBINE_ALPHA, GL_REPLACE},
      {0, GL_SRC0_ALPHA, GL_PRIMARY_COLOR},
      {0, GL_COMBINE_RGB, GL_MODULATE},
      {0, GL_SRC0_RGB, GL_PRIMARY_COLOR},
      {0, GL_SRC1_RGB, GL_TEXTURE}},
     GL_ONE,
     GL_ONE_MINUS_SRC_ALPHA,
     false,
     0,
     1.f,
     0,
     false},
    {17, addOnUnit1(GL_ADD), GL_ONE, GL_ONE_MINUS_SRC_COLOR, false, 1, 1.f, 2, true},
    // The unsupported types change nothing: what "solid" left stays.
    {18, Modulate, NoBlend, 0, false, 0, 1.f, 0, false},
    {21, Modulate, NoBlend, 0, false, 0, 1.f, 0, false},
    {23, Modulate, NoBlend, 0, false, 0, 1.f, 0, false},
    // Parameter 67079: modulate 1, source factor 6, destination factor 7.
    {24,
     {{0, GL_TEXTURE_ENV_MODE, GL_COMBINE},
      {0, GL_COMBINE_RGB, GL_MODULATE},
      {0, GL_SRC0_RGB, GL_TEXTURE},
      {0, GL_COMBINE_ALPHA, GL_REPLACE},
      {0, GL_SRC0_ALPHA, GL_TEXTURE},
      {0, GL_SRC1_RGB, GL_PRIMARY_COLOR}},
     GL_SRC_ALPHA,
     GL_ONE_MINUS_SRC_ALPHA,
     false,
     0,
     1.f,
     0,
     false},
    {25, Modulate, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false, 0, 1.f, 0, false},
    {26, Modulate, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false, 0, 1.f, 0, false},
};

// Two solid-colour 2x2 textures are made per test: first goes to layer 0 and second to layer 1 of
// every material built here.
class MaterialRendererTest : public GLDriverTest
{
protected:
    void SetUp() override
    {
        GLDriverTest::SetUp();
        first = makeTexture(video::SColor(255, 200, 100, 50));
        second = makeTexture(video::SColor(255, 10, 20, 30));
    }

    // Starts from flatMaterial and sets only the type, its parameter and both texture layers.
    video::SMaterial material(u32 type, f32 param = 0.f) const
    {
        video::SMaterial m = flatMaterial();
        m.MaterialType = static_cast<video::E_MATERIAL_TYPE>(type);
        m.MaterialTypeParam = param;
        m.setTexture(0, first);
        m.setTexture(1, second);
        return m;
    }

    void apply(const video::SMaterial& m)
    {
        // The GL state is read only after setRenderStates3DMode, which comes after setMaterial.
        driver->setMaterial(m);
        driver->setRenderStates3DMode();
    }

    //! Reads a unit's state and makes the driver's active unit active again.
    template <class F> auto onUnit(u32 unit, F read)
    {
        // The unit is switched behind the driver's back, so the unit the driver records is
        // restored afterwards. Without this, later reads of GL_ACTIVE_TEXTURE would report the
        // probe's unit instead of the driver's.
        glActiveTexture(GL_TEXTURE0 + unit);
        const auto value = read();
        glActiveTexture(driver->ActiveTextureUnit);
        return value;
    }

    GLint env(u32 unit, GLenum parameter)
    {
        return onUnit(unit,
                      [&]
                      {
                          GLint v = 0;
                          glGetTexEnviv(GL_TEXTURE_ENV, parameter, &v);
                          return v;
                      });
    }

    GLfloat rgbScale(u32 unit)
    {
        return onUnit(unit,
                      [&]
                      {
                          GLfloat v = 0;
                          glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &v);
                          return v;
                      });
    }

    static GLint integer(GLenum name)
    {
        GLint v = 0;
        glGetIntegerv(name, &v);
        return v;
    }

    //! Forgets the GL calls so far, noting the unit active at that point.
    void resetLog()
    {
        gl_log::reset();
        // ActiveTextureUnit holds a GL enum, so subtracting gives the index: GL_TEXTURE1 gives 1.
        unitAtReset = driver->ActiveTextureUnit - GL_TEXTURE0;
    }

    //! The texture-environment writes since resetLog, as (unit, parameter) -> value.
    std::map<std::pair<u32, GLenum>, double> envWrites() const
    {
        // Replays the log while tracking the active unit, so writes land on the right unit. A
        // later write to the same key overwrites an earlier one. For example,
        // glActiveTexture(GL_TEXTURE1) followed by glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 1)
        // gives {(1, GL_RGB_SCALE): 1.0}.
        std::map<std::pair<u32, GLenum>, double> writes;
        u32 unit = unitAtReset;
        for (const gl_log::Call& c : gl_log::calls())
        {
            // Calls to other functions, and texenv writes to other targets, are skipped.
            if (c.name == "glActiveTexture")
                unit = u32(c.args[0]) - GL_TEXTURE0;
            else if ((c.name == "glTexEnvi" || c.name == "glTexEnvf") && c.args[0] == GL_TEXTURE_ENV)
                writes[{unit, GLenum(c.args[1])}] = c.args[2];
        }
        return writes;
    }

    TestTexture* first = nullptr;
    TestTexture* second = nullptr;
    u32 unitAtReset = 0;
};

TEST_F(MaterialRendererTest, EveryBuiltInTypeSetsTheStateOfItsTable)
{
    for (const TypeCase& c : TypeCases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        apply(material(0));
        // Only type 24 reads its parameter here. 67079 packs modulate 1 with factors 6 and 7;
        // every other type gets 0.
        apply(material(c.type, c.type == 24 ? 67079.f : 0.f));

        for (const Env& e : c.env)
            EXPECT_EQ(env(e.unit, e.parameter), e.value)
                << "unit " << e.unit << " parameter 0x" << std::hex << e.parameter;
        // Checked for every row, so a leftover scale from an earlier row would fail on the next
        // unscaled type.
        EXPECT_FLOAT_EQ(rgbScale(1), c.unit1Scale);
        EXPECT_EQ(glIsEnabled(GL_BLEND) != GL_FALSE, c.blendSource != NoBlend);
        if (c.blendSource != NoBlend)
        {
            EXPECT_EQ(integer(GL_BLEND_SRC), GLint(c.blendSource));
            EXPECT_EQ(integer(GL_BLEND_DST), GLint(c.blendDestination));
        }
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST) != GL_FALSE, c.alphaTest);
        // GL's own active unit is compared, which is why onUnit restores it after each probe.
        EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GLint(GL_TEXTURE0 + c.activeUnit));
        EXPECT_EQ(driver->SoftTexGenUnits, c.softTexGenUnits);
        // Unit 0 keeps `first` bound whatever the type.
        EXPECT_EQ(onUnit(0, [] { return integer(GL_TEXTURE_BINDING_2D); }), GLint(first->getOpenGLTextureName()));
        // Unit 1 texturing is on only for the rows that use the second layer.
        EXPECT_EQ(onUnit(1, [] { return glIsEnabled(GL_TEXTURE_2D) != GL_FALSE; }), c.twoTextures);

        // Back to "solid": what the type set up is undone.
        apply(material(0));
        // After each row, solid must undo everything, so each following row again starts from a
        // clean state.
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_EQ(env(0, GL_TEXTURE_ENV_MODE), GL_MODULATE);
        EXPECT_EQ(env(1, GL_TEXTURE_ENV_MODE), GL_MODULATE);
        EXPECT_FLOAT_EQ(rgbScale(1), 1.f);
        EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
        EXPECT_EQ(driver->SoftTexGenUnits, 0u);
        EXPECT_FALSE(onUnit(1, [] { return glIsEnabled(GL_TEXTURE_2D) != GL_FALSE; }));
    }
}

TEST_F(MaterialRendererTest, UnsupportedTypesWarnOnEveryApplication)
{
    // Covers 18 to 23, including the types the table omits. Each one is applied right after solid,
    // so a warning must come from every switch.
    for (u32 type = 18; type <= 23; ++type)
    {
        // These renderers request no vertex attributes.
        EXPECT_EQ(driver->getMaterialRenderer(type)->getVertexAttributeMask(), 0u);
        apply(material(0));
        // Created after the solid application, so only the unsupported type's application is
        // captured.
        LogCapture log;
        apply(material(type));
        EXPECT_TRUE(log.contains("Unsupported material renderer", ELL_WARNING)) << type;
    }
}

TEST_F(MaterialRendererTest, TheSameTypeAgainWritesNoTextureEnvironment)
{
    // Same type with only the fog flag changed: the renderer must not rewrite any texture
    // environment, and exactly one glEnable is expected.
    apply(material(0));
    video::SMaterial other = material(0);
    other.setFlag(video::EMF_FOG_ENABLE, true);
    resetLog();
    apply(other);
    EXPECT_TRUE(envWrites().empty()) << gl_log::names();
    EXPECT_EQ(gl_log::count("glEnable"), 1) << "only the fog changed";

    // A change of type writes only what differs from the unit's record.
    resetLog();
    // From solid, type 13 adds blending only; unit 0 is already MODULATE, so no texenv call
    // happens and the blend function is written once.
    apply(material(13));
    EXPECT_TRUE(envWrites().empty()) << "MODE is MODULATE already";
    EXPECT_EQ(gl_log::count("glBlendFunc"), 1);
}

TEST_F(MaterialRendererTest, LeavingALightmapResetsBothUnits)
{
    // Type 6 leaves unit 0 on REPLACE, unit 1 on COMBINE and a scale of 4.
    apply(material(6));
    EXPECT_FLOAT_EQ(rgbScale(1), 4.f);
    resetLog();
    apply(material(0));
    const auto writes = envWrites();
    const std::map<std::pair<u32, GLenum>, double> expected = {
        {{1, GL_RGB_SCALE}, 1.0}, {{1, GL_TEXTURE_ENV_MODE}, GL_MODULATE}, {{0, GL_TEXTURE_ENV_MODE}, GL_MODULATE}};
    // Map equality also proves that nothing beyond these three writes happened, such as rewriting
    // unit 1's combine sources.
    EXPECT_EQ(writes, expected);
}

TEST_F(MaterialRendererTest, TheAlphaChannelTypeFollowsItsParameter)
{
    struct Case
    {
        u32 type;
        int setUps;
    };
    // Only "trans_alphach" sets up again for a new parameter; the reference kind does not.
    for (const Case& c : {Case{14, 2}, Case{15, 1}})
    {
        // Both applications fall after resetLog, so the count includes the first setup from solid.
        apply(material(0));
        resetLog();
        apply(material(c.type, 0.f));
        apply(material(c.type, 0.5f));
        int modeWrites = 0;
        for (const gl_log::Call& call : gl_log::calls())
            modeWrites += call.name == "glEnable" && (call.args[0] == GL_BLEND || call.args[0] == GL_ALPHA_TEST);
        EXPECT_EQ(modeWrites, c.setUps) << c.type;
    }
}

TEST_F(MaterialRendererTest, OneTextureBlendTakesItsFactorsFromTheParameter)
{
    // Parameter 0 unpacks to modulate 0 and both factors 0, giving GL_ZERO for both; colour
    // argument 1 on unit 0 is the previous stage.
    apply(material(24, 0.f));
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_ZERO);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ZERO);
    EXPECT_EQ(env(0, GL_SRC1_RGB), GL_PREVIOUS);

    // Modulate 2, source one minus destination colour (3), destination 12 (no factor: zero).
    apply(material(24, f32((2 << 16) | (3 << 8) | 12)));
    EXPECT_FLOAT_EQ(rgbScale(0), 2.f);
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_ONE_MINUS_DST_COLOR);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ZERO);

    // Negative parameters read as 0 rather than as an undefined conversion.
    apply(material(24, -5.f));
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_ZERO);
}

TEST_F(MaterialRendererTest, TwoDAlphaFollowsTheAlphaFlags)
{
    struct Case
    {
        u32 flags;
        GLint mode;
        GLint alphaSource;
    };
    // Texture alpha alone gives COMBINE with alpha from the texture. Vertex alpha alone gives
    // COMBINE with alpha from the primary colour. Both flags, or neither, give plain MODULATE, and
    // alphaSource is then not checked.
    const Case cases[] = {{video::EMF2D_TEXTURE_ALPHA, GL_COMBINE, GL_TEXTURE},
                          {video::EMF2D_VERTEX_ALPHA, GL_COMBINE, GL_PRIMARY_COLOR},
                          {video::EMF2D_TEXTURE_ALPHA | video::EMF2D_VERTEX_ALPHA, GL_MODULATE, 0},
                          {0, GL_MODULATE, 0}};
    for (const Case& c : cases)
    {
        video::SMaterial m = material(26);
        m.Flags |= c.flags;
        // Flags is written directly, so EMDF_STATE is added to DirtyFlags along with it.
        m.DirtyFlags |= video::EMDF_STATE;
        apply(m);
        EXPECT_EQ(env(0, GL_TEXTURE_ENV_MODE), c.mode) << c.flags;
        if (c.mode == GL_COMBINE)
        {
            EXPECT_EQ(env(0, GL_SRC0_ALPHA), c.alphaSource) << c.flags;
        }
        // Type 26 blends in all four cases.
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
    }
}

TEST_F(MaterialRendererTest, SphereMapsHandTheGeneratedUnitOver)
{
    // The same mode value moves from entry 0 to entry 1 when the second type puts the generated
    // coordinates on unit 1, and entry 0 is cleared to 0.
    apply(material(11));
    EXPECT_EQ(driver->SoftTexGenUnits, 1u);
    EXPECT_EQ(driver->SoftTexGenMode[0], 2u);
    apply(material(12));
    EXPECT_EQ(driver->SoftTexGenUnits, 2u);
    EXPECT_EQ(driver->SoftTexGenMode[1], 2u);
    EXPECT_EQ(driver->SoftTexGenMode[0], 0u);
    apply(material(0));
    EXPECT_EQ(driver->SoftTexGenUnits, 0u);
}

TEST_F(MaterialRendererTest, TransparencyDecidesDepthWrites)
{
    video::SMaterial alphaTested = material(15);
    // Type 15 keeps depth writes on.
    apply(alphaTested);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE) << "alpha-tested geometry draws as solid";

    // Type 14 turns depth writes off by default.
    apply(material(14));
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);

    // With this option on, type 14 writes depth as well.
    driver->setOption(video::EDO_ALLOW_ZWRITE_ON_TRANSPARENT, true);
    video::SMaterial again = material(14);
    again.setShininess(1.f);
    apply(again);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
}

} // namespace
} // namespace gldriver_test
