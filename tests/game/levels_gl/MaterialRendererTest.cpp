// The game's material renderers on a real OpenGL ES 1 context: the texture environment, blending and
// matrix state read back from GL, and the calls counted where a renderer must not repeat itself.
#include "Rendering/CustomMaterialRenderer_HUD.h"
#include "Rendering/CustomMaterialRenderer_SphereMap.h"
#include "Rendering/CustomMaterialRenderer_WaterAdd.h"
#include "Rendering/CustomMaterialRenderer_WaterMod.h"

#include "ApplicationShell.h"
#include "IImage.h"
#include "ITexture.h"
#include "video/gles/COpenGLESTexture.h"
#include "video/gles/GLHeaders.h"

#include "support/GLCallLog.h"
#include "support/GLTestContext.h"
#include "support/GameObject.h"
#include "support/TempFolder.h"

#include <memory>

namespace
{

using irr::video::SMaterial;

// Reads one integer GL state value, such as a binding, the active unit, a blend factor, the matrix
// mode or a stack depth; it starts at 0, so a query that writes nothing reads as 0.
GLint Integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

//! A texture-environment value of a unit; the active unit is left as the driver knows it.
GLint Env(GLenum unit, GLenum parameter)
{
    // Saves the active unit and switches back afterwards, so reading another unit's environment
    // does not leave GL's active unit out of step with the unit the driver thinks is active.
    const GLint active = Integer(GL_ACTIVE_TEXTURE);
    glActiveTexture(unit);
    GLint value = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, parameter, &value);
    glActiveTexture(GLenum(active));
    return value;
}

GLint EnvMode(GLenum unit)
{
    return Env(unit, GL_TEXTURE_ENV_MODE);
}

//! The logged calls of one function, their arguments in order.
std::vector<std::vector<double>> Calls(const char* name)
{
    // Filters the whole GL call log by exact name and keeps the call order, so a test can compare
    // every argument list of, for example, glRotatef against an expected list.
    std::vector<std::vector<double>> out;
    for (const gl_log::Call& c : gl_log::calls())
        if (c.name == name)
            out.push_back(c.args);
    return out;
}

// Runs the renderers on a real GL context; it saves the shared lastOrientation that the HUD tests
// overwrite, and it removes every texture made through texture() when a test ends.
class MaterialRendererTest : public test_support::GLTestContext
{
protected:
    void SetUp() override
    {
        GLTestContext::SetUp();
        // lastOrientation is a global that the HUD renderer reads at each set; restoring it in
        // TearDown keeps one test's orientation from leaking into the next.
        m_savedOrientation = lastOrientation;
    }
    void TearDown() override
    {
        lastOrientation = m_savedOrientation;
        // Each texture() call registers a texture with the driver, so removing them here stops the
        // driver's texture list from growing across tests.
        for (irr::video::ITexture* t : m_textures)
            driver->removeTexture(t);
        GLTestContext::TearDown();
    }

    //! A 2 x 2 texture of the driver, of one grey.
    irr::video::ITexture* texture(irr::u8 grey)
    {
        // Four pixels with full alpha and three equal grey channels; the grey value also forms the
        // texture's name, so grey 10 gives the name "grey10".
        irr::video::IImage* image =
            driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::s32>(2, 2));
        for (irr::u32 y = 0; y < 2; ++y)
            for (irr::u32 x = 0; x < 2; ++x)
                image->setPixel(x, y, irr::video::SColor(255, grey, grey, grey));
        irr::video::ITexture* t = driver->addTexture(("grey" + std::to_string(grey)).c_str(), image);
        // The driver's texture has been added from the image, so the image's reference is dropped
        // here; the texture stays listed in m_textures until TearDown.
        image->drop();
        m_textures.push_back(t);
        return t;
    }

    //! Registers the renderer with the driver (which keeps the only reference); its type.
    irr::video::E_MATERIAL_TYPE add(irr::video::IMaterialRenderer* renderer)
    {
        const irr::s32 type = driver->addMaterialRenderer(renderer);
        renderer->drop();
        return irr::video::E_MATERIAL_TYPE(type);
    }

    SMaterial material(irr::video::E_MATERIAL_TYPE type, irr::video::ITexture* t0, irr::video::ITexture* t1 = nullptr)
    {
        // Every test material differs only in its type and its two texture slots; slot 1 stays
        // null unless a second texture is passed.
        SMaterial m;
        m.MaterialType = type;
        m.setTexture(0, t0);
        m.setTexture(1, t1);
        m.setFlag(irr::video::EMF_LIGHTING, false);
        return m;
    }

    std::vector<irr::video::ITexture*> m_textures;
    int m_savedOrientation = 0;
    // A default material passed as the previous material on a first set, so the renderer under
    // test sees a change from another material type.
    SMaterial m_solid;
};

TEST_F(MaterialRendererTest, WaterRenderersSetTheirStateOncePerRunOfTheirType)
{
    struct Case
    {
        bool additive;
        GLint mode;
        GLint modeAfter;
    };
    // Each case pairs a water renderer with the mode it must set on unit 0 and the mode unit 0
    // must be back at after unset: the additive one sets GL_ADD and returns to GL_MODULATE, the
    // modulating one stays at GL_MODULATE throughout.
    for (const Case& c : {Case{true, GL_ADD, GL_MODULATE}, Case{false, GL_MODULATE, GL_MODULATE}})
    {
        irr::video::IMaterialRenderer* renderer =
            c.additive ? static_cast<irr::video::IMaterialRenderer*>(new CustomMaterialRenderer_WaterAdd(driver))
                       : new CustomMaterialRenderer_WaterMod(driver);
        EXPECT_TRUE(renderer->isTransparent());
        EXPECT_EQ(renderer->getVertexAttributeMask(), 21u);
        const irr::video::E_MATERIAL_TYPE type = add(renderer);
        // Two materials of the same type with different textures, so the second set is a run of
        // the same type.
        const SMaterial first = material(type, texture(10));
        const SMaterial second = material(type, texture(20));

        glActiveTexture(GL_TEXTURE0);
        gl_log::reset();
        // The first set comes from m_solid, another type, so the full state is applied; the second
        // names first as its previous material, with no reset, so only the texture bind repeats:
        // one glBlendFunc but two glBindTexture.
        renderer->onSetMaterial(first, m_solid, false, driver);
        renderer->onSetMaterial(second, first, false, driver);
        EXPECT_EQ(gl_log::count("glBlendFunc"), 1) << gl_log::names();
        EXPECT_EQ(Calls("glBlendFunc")[0], (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
        EXPECT_EQ(gl_log::count("glBindTexture"), 2) << "each material's texture is bound";
        EXPECT_EQ(EnvMode(GL_TEXTURE0), c.mode);
        // The texture left bound on unit 0 is the second material's, compared by its GL object
        // name.
        EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D),
                  GLint(static_cast<irr::video::COpenGLESTexture*>(second.getTexture(0))->getOpenGLTextureName()));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(Integer(GL_BLEND_SRC), GL_SRC_ALPHA);
        EXPECT_EQ(Integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);

        // Everything reset: the renderer's own state comes again.
        glActiveTexture(GL_TEXTURE0);
        gl_log::reset();
        // Same previous material, but with resetAllRenderstates true: the renderer cannot rely on
        // earlier state and issues glBlendFunc again.
        renderer->onSetMaterial(second, second, true, driver);
        EXPECT_EQ(gl_log::count("glBlendFunc"), 1);

        glActiveTexture(GL_TEXTURE0);
        // Unset turns blending off and leaves unit 0 in modulate mode, which for the additive
        // renderer undoes its GL_ADD.
        renderer->onUnsetMaterial();
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(EnvMode(GL_TEXTURE0), c.modeAfter);
        // Tells the driver that textures are off from unit 0 up, so the next case does not start
        // with the driver thinking a texture is still enabled.
        driver->disableTextures(0);
    }
}

// The sphere-map renderer adds texture 1 on unit 1, and the driver's software generation supplies
// that unit's coordinates; SoftTexGenUnits is tested with one bit per unit, so unit 1 is the 2
// bit.
TEST_F(MaterialRendererTest, SphereMapAddsTheSecondTextureThroughGeneratedCoordinates)
{
    auto* renderer = new CustomMaterialRenderer_SphereMap(driver);
    // Unlike the water renderers it is not transparent, and its attribute mask differs from
    // theirs.
    EXPECT_FALSE(renderer->isTransparent());
    EXPECT_EQ(renderer->getVertexAttributeMask(), 51u);
    const SMaterial shiny = material(add(renderer), texture(30), texture(40));

    renderer->onSetMaterial(shiny, m_solid, false, driver);
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE1) << "unit 1 stays active";
    EXPECT_EQ(driver->SoftTexGenUnits & 2u, 2u);
    EXPECT_EQ(driver->SoftTexGenMode[1], 2u);
    EXPECT_EQ(EnvMode(GL_TEXTURE1), GL_ADD);
    EXPECT_EQ(EnvMode(GL_TEXTURE0), GL_MODULATE);

    // The driver's active unit is set to 1 to match GL before unsetting; unset then returns to
    // unit 0, clears unit 1's generation bit and mode, and resets unit 1 to modulate with all
    // three RGB operands at GL_SRC_COLOR.
    driver->setActiveTexture(1);
    renderer->onUnsetMaterial();
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(driver->SoftTexGenUnits & 2u, 0u);
    EXPECT_EQ(driver->SoftTexGenMode[1], 0u);
    EXPECT_EQ(EnvMode(GL_TEXTURE1), GL_MODULATE);
    for (GLenum operand : {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB})
        EXPECT_EQ(Env(GL_TEXTURE1, operand), GL_SRC_COLOR);
    EXPECT_EQ(EnvMode(GL_TEXTURE0), GL_MODULATE);
    driver->setActiveTexture(0);
}

TEST_F(MaterialRendererTest, SphereMapWithoutUnitSwitchingChangesTheActiveUnitOnly)
{
    // With the second constructor argument false, the renderer never switches units: it changes
    // the environment of whichever unit is active, which after binding is unit 0, and it turns on
    // no coordinate generation.
    auto* renderer = new CustomMaterialRenderer_SphereMap(driver, false);
    const SMaterial shiny = material(add(renderer), texture(50), texture(60));

    renderer->onSetMaterial(shiny, m_solid, false, driver);
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0) << "the last texture bound was unit 0's";
    EXPECT_EQ(driver->SoftTexGenUnits, 0u);
    EXPECT_EQ(EnvMode(GL_TEXTURE0), GL_ADD);
    EXPECT_EQ(EnvMode(GL_TEXTURE1), GL_MODULATE);

    driver->setActiveTexture(0);
    // The log is cleared just before unset to show that unset makes no glActiveTexture call at
    // all, yet unit 0 still returns to modulate.
    gl_log::reset();
    renderer->onUnsetMaterial();
    EXPECT_EQ(gl_log::count("glActiveTexture"), 0);
    EXPECT_EQ(EnvMode(GL_TEXTURE0), GL_MODULATE);
}

// Registers a HUD renderer and one material with texture 70, and records the starting modelview
// and projection stack depths, so each test can check that set pushes one matrix on each stack and
// unset pops it.
class HUDRendererTest : public MaterialRendererTest
{
protected:
    void SetUp() override
    {
        MaterialRendererTest::SetUp();
        hud = new CustomMaterialRenderer_HUD(driver);
        arrow = material(add(hud), texture(70));
        // Modelview is selected before the depths are read, so the later checks that GL_MODELVIEW
        // is current after set and unset compare against a known mode.
        glMatrixMode(GL_MODELVIEW);
        modelviewDepth = Integer(GL_MODELVIEW_STACK_DEPTH);
        projectionDepth = Integer(GL_PROJECTION_STACK_DEPTH);
    }

    //! The current matrix of a mode, column by column.
    std::vector<float> matrix(GLenum which)
    {
        // GL returns the 16 values column by column; kIdentity reads the same in either order.
        std::vector<float> m(16);
        glGetFloatv(which, m.data());
        return m;
    }

    CustomMaterialRenderer_HUD* hud = nullptr;
    SMaterial arrow;
    GLint modelviewDepth = 0;
    GLint projectionDepth = 0;
};

const std::vector<float> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(HUDRendererTest, TheInitialDepthModulatesWithoutAPoseAndUnsetRestoresTheStacks)
{
    // Orientation 4 with the translation left at depth -4 gives the full placement in the log: one
    // glOrthof of 0..320 by 0..480, a translate to (268, 410, -4), three fixed rotations, a tilt
    // of 240 and a scale of 10.
    lastOrientation = 4;
    EXPECT_TRUE(hud->isTransparent());
    EXPECT_EQ(hud->getVertexAttributeMask(), 21u);
    gl_log::reset();
    hud->onSetMaterial(arrow, m_solid, false, driver);

    EXPECT_EQ(EnvMode(GL_TEXTURE0), GL_MODULATE);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_MODELVIEW);
    // Set pushes one matrix on each stack and leaves GL_MODELVIEW as the current mode.
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), modelviewDepth + 1);
    EXPECT_EQ(Integer(GL_PROJECTION_STACK_DEPTH), projectionDepth + 1);
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), kIdentity) << "no pose at depth -4";
    EXPECT_EQ(Calls("glOrthof"), (std::vector<std::vector<double>>{{0, 320, 0, 480, -100, 100}}));
    EXPECT_EQ(Calls("glTranslatef"), (std::vector<std::vector<double>>{{268, 410, -4}}));
    // The initial translation's x (240) is a tilt too.
    EXPECT_EQ(Calls("glRotatef"),
              (std::vector<std::vector<double>>{{90, 1, 0, 0}, {60, 0, 0, 1}, {90, 0, 1, 0}, {240, 1, 0, 0}}));
    EXPECT_EQ(Calls("glScalef"), (std::vector<std::vector<double>>{{10, 10, 10}}));

    // Unset pops both pushes, keeps modelview current and disables blending.
    hud->onUnsetMaterial();
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
    EXPECT_EQ(Integer(GL_PROJECTION_STACK_DEPTH), projectionDepth);
    EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(HUDRendererTest, TheTiltTurnsByOrientationAndTheHandednessMovesTheCorner)
{
    // The handedness is the game's reel-side setting, read at each draw: a renderer made before the
    // setting changes follows it.
    test_support::TempFolder documents;
    // A game object over a throwaway documents folder provides m_settings, whose m_reelSide the
    // renderer reads at each set.
    std::unique_ptr<test_support::GameObject> object(new test_support::GameObject(documents.root()));
    struct Case
    {
        int orientation;
        bool handed;
        std::vector<double> translate;
        std::vector<double> tilt;
    };
    // With a translation x of 20, orientation 3 puts the corner at x 52 and tilts by -20, and
    // orientation 4 at x 268 with a tilt of +20; handedness swaps y between 70 and 410.
    const Case cases[] = {
        {3, false, {52, 70, -4}, {-20, 1, 0, 0}},
        {4, false, {268, 410, -4}, {20, 1, 0, 0}},
        {3, true, {52, 410, -4}, {-20, 1, 0, 0}},
        {4, true, {268, 70, -4}, {20, 1, 0, 0}},
    };
    // The translation's x becomes the tilt angle, and its z keeps depth -4, which loads no pose,
    // so every case logs exactly the three placement rotations plus the tilt.
    hud->setTranslation(irr::core::vector3d<float>(20, 0, -4));
    for (const Case& c : cases)
    {
        lastOrientation = c.orientation;
        object->game->m_settings.m_reelSide = c.handed;
        gl_log::reset();
        hud->onSetMaterial(arrow, m_solid, false, driver);
        EXPECT_EQ(Calls("glTranslatef")[0], c.translate) << c.orientation << " " << c.handed;
        ASSERT_EQ(Calls("glRotatef").size(), 4u);
        EXPECT_EQ(Calls("glRotatef")[3], c.tilt) << c.orientation;
        hud->onUnsetMaterial();
    }

    // Any other orientation places nothing but the scale.
    lastOrientation = 1;
    // Orientation 1 is neither 3 nor 4: the renderer skips translation and rotation altogether but
    // still scales once.
    gl_log::reset();
    hud->onSetMaterial(arrow, m_solid, false, driver);
    EXPECT_EQ(gl_log::count("glTranslatef") + gl_log::count("glRotatef"), 0);
    EXPECT_EQ(gl_log::count("glScalef"), 1);
    hud->onUnsetMaterial();
}

TEST_F(HUDRendererTest, EachPoseDepthLoadsItsPose)
{
    lastOrientation = 4;
    // The pose rotation is set once; the depth in the translation's z then decides what is loaded:
    // -1 modulates with three pose rotations, the first 28 degrees about y; -3 puts unit 0 in add
    // mode with two, the first the set 45 degrees about y; -5 modulates with none.
    hud->setRotation(irr::core::quaternion(0, 1, 0, 45));
    struct Case
    {
        float depth;
        GLint mode;
        int rotations; //!< modelview rotations after the three of the placement
        std::vector<double> firstRotation;
    };
    const Case cases[] = {
        {-1, GL_MODULATE, 3, {28, 0, 1, 0}},
        {-3, GL_ADD, 2, {45, 0, 1, 0}},
        {-5, GL_MODULATE, 0, {}},
    };
    for (const Case& c : cases)
    {
        hud->setTranslation(irr::core::vector3d<float>(0, 0, c.depth));
        gl_log::reset();
        hud->onSetMaterial(arrow, m_solid, false, driver);
        EXPECT_EQ(EnvMode(GL_TEXTURE0), c.mode) << c.depth;
        const auto rotations = Calls("glRotatef");
        ASSERT_EQ(int(rotations.size()), 3 + c.rotations) << c.depth;
        if (!c.firstRotation.empty())
        {
            EXPECT_EQ(rotations[3], c.firstRotation) << c.depth;
        }
        // At each of these depths the modelview ends up non-identity, unlike at depth -4.
        EXPECT_NE(matrix(GL_MODELVIEW_MATRIX), kIdentity) << c.depth;
        hud->onUnsetMaterial();
        // Unset leaves the modelview stack as deep as it found it, after every depth.
        EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
    }
}

TEST_F(HUDRendererTest, SettingUpAgainWhilePosedKeepsTheStacksBalanced)
{
    // Orientation 3 makes the first set push; the second set, with reset true and the same
    // material, must not push again, leaving one extra matrix on each stack.
    lastOrientation = 3;
    hud->onSetMaterial(arrow, m_solid, false, driver);
    hud->onSetMaterial(arrow, arrow, true, driver);
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), modelviewDepth + 1);
    EXPECT_EQ(Integer(GL_PROJECTION_STACK_DEPTH), projectionDepth + 1);
    // Two unsets follow two sets: the first pops, and the second must find nothing to pop, which
    // the depths and glGetError both confirm.
    hud->onUnsetMaterial();
    hud->onUnsetMaterial();
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
    EXPECT_EQ(Integer(GL_PROJECTION_STACK_DEPTH), projectionDepth);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "no stack underflow";
}

} // namespace
