// The sky box drawn by the OpenGL ES driver on the headless display: each face seen head-on, one
// fan per textured face.
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "support/GLCallLog.h"
#include "support/GLSceneContext.h"

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

// SFaceColour ties the texture made for one sky face to the colour the test expects at the centre
// of the view when that face fills it.
struct SFaceColour
{
    const char* name;
    video::SColor colour;
};

// Face colours in the constructor's order: top, bottom, left, right, front, back.
const SFaceColour FACES[6] = {{"red", video::SColor(255, 255, 0, 0)},    {"lime", video::SColor(255, 0, 255, 0)},
                              {"blue", video::SColor(255, 0, 0, 255)},   {"yellow", video::SColor(255, 255, 255, 0)},
                              {"cyan", video::SColor(255, 0, 255, 255)}, {"magenta", video::SColor(255, 255, 0, 255)}};

using SkyPictureTest = test_support::GLSceneContext;

// The test builds six differently coloured faces and looks along each axis. It does this twice:
// once with the sky node at the origin, and once with the sky moved to (300, -40, 25) and the
// camera at -0.5 times that, (-150, 20, -12.5). The same colours are expected both times, so the
// box must be drawn around the camera and not at the sky node's own position.
TEST_F(SkyPictureTest, LookingAlongEachAxisShowsThatFace)
{
    video::ITexture* t[6];
    for (int i = 0; i < 6; ++i)
    {
        // Each texture is named after its colour so that a failed assertion names the face.
        t[i] = solidTexture(FACES[i].name, 8);
        ASSERT_NE(t[i], nullptr) << FACES[i].name;
    }
    ISceneNode* sky = smgr->addSkyBoxSceneNode(t[0], t[1], t[2], t[3], t[4], t[5]);
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, 1));

    // Front lies towards -z, back +z, left +x, right -x.
    const struct
    {
        vector3df look, up;
        int face;
    } views[] = {{{0, 0, -1}, {0, 1, 0}, 4}, {{0, 0, 1}, {0, 1, 0}, 5}, {{1, 0, 0}, {0, 1, 0}, 2},
                 {{-1, 0, 0}, {0, 1, 0}, 3}, {{0, 1, 0}, {0, 0, 1}, 0}, {{0, -1, 0}, {0, 0, 1}, 1}};
    // The second position keeps the camera and sky node apart on all three axes, so an offset on
    // any axis would move the face away from the centre.
    for (const vector3df& skyPosition : {vector3df(0, 0, 0), vector3df(300, -40, 25)})
    {
        sky->setPosition(skyPosition);
        camera->setPosition(skyPosition * -0.5f);
        for (const auto& v : views)
        {
            SCOPED_TRACE(testing::Message() << FACES[v.face].name << " from " << skyPosition.X);
            // The up vector is set before the target. For the two views along y, up is +z, because
            // an up vector parallel to the view direction gives no usable orientation.
            camera->setUpVector(v.up);
            camera->setTarget(camera->getPosition() + v.look);
            // Animating the tree lets the new camera and sky positions take effect before the
            // frame is drawn.
            smgr->getRootSceneNode()->OnAnimate(0);
            // Clearing the call log makes the draw-call count cover this frame alone.
            gl_log::reset();
            const test_support::ViewPixels pixels = drawFrame();
            EXPECT_EQ(pixels.at(Width / 2, Height / 2), FACES[v.face].colour)
                << test_support::describe(pixels.at(Width / 2, Height / 2));
            // Six faces are textured, so six draw calls are expected whichever face is in view.
            EXPECT_EQ(gl_log::count("glDrawElements") + gl_log::count("glDrawArrays"), 6) << gl_log::names();
        }
    }
}

// Only the top face has a texture. The camera looks along +z, where the untextured back face would
// be, so the centre stays black and one draw call is made.
TEST_F(SkyPictureTest, FacesWithoutTextureAreSkipped)
{
    video::ITexture* top = solidTexture("red", 8);
    ASSERT_NE(top, nullptr);
    smgr->addSkyBoxSceneNode(top, nullptr, nullptr, nullptr, nullptr, nullptr);
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, 1));
    smgr->getRootSceneNode()->OnAnimate(0);
    gl_log::reset();
    const test_support::ViewPixels pixels = drawFrame();
    EXPECT_EQ(gl_log::count("glDrawElements") + gl_log::count("glDrawArrays"), 1) << gl_log::names();
    EXPECT_EQ(pixels.at(Width / 2, Height / 2), video::SColor(255, 0, 0, 0));
}

} // namespace
