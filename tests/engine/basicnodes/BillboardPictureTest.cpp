// A billboard drawn by the OpenGL ES driver on the headless display: the lit pixels cover the
// rectangle that glm's projection of its corners gives.
#include "IBillboardSceneNode.h"
#include "ICameraSceneNode.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "support/GLTestContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace
{
using namespace irr;
using core::vector3df;

class BillboardPictureTest : public test_support::GLTestContext
{
};

TEST_F(BillboardPictureTest, LitPixelsMatchTheProjectedCorners)
{
    io::IFileSystem* fileSystem = io::createFileSystem();
    scene::ISceneManager* smgr = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);
    scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(2, 3, -30), vector3df(0, 0, 0));
    const vector3df centre(1, -1, 2);
    const core::dimension2df size(6, 4);
    scene::IBillboardSceneNode* billboard = smgr->addBillboardSceneNode(nullptr, size, centre);
    billboard->getMaterial(0) = flatMaterial();

    driver->setClearColor(video::SColor(255, 0, 0, 0));
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    driver->endScene();
    const test_support::ViewPixels pixels = readView();

    int minX = Width, maxX = -1, minY = Height, maxY = -1;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (pixels.at(x, y).getRed() > 128)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "nothing drawn";

    // The corners: the quad faces the camera, so they lie at ± half the size along the camera's
    // screen axes, which glm projects with the camera's own matrices.
    const glm::dmat4 view(glm::make_mat4(camera->getViewMatrix().pointer()));
    const glm::dmat4 projection(glm::make_mat4(camera->getProjectionMatrix().pointer()));
    const core::rect<s32>& vp = driver->getViewPort();
    const glm::dvec4 viewport(0, 0, vp.getWidth(), vp.getHeight());
    vector3df look = camera->getTarget() - camera->getAbsolutePosition();
    look.normalize();
    vector3df side = look.crossProduct(camera->getUpVector());
    side.normalize();
    vector3df up = look.crossProduct(side);
    up.normalize();
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (f32 sx : {-0.5f, 0.5f})
        for (f32 sy : {-0.5f, 0.5f})
        {
            const vector3df corner = centre + side * (sx * size.Width) + up * (sy * size.Height);
            const glm::dvec3 p = glm::projectZO(glm::dvec3(corner.X, corner.Y, corner.Z), view, projection, viewport);
            // glm counts y up from the bottom; the picture's rows count down from the top.
            const double screen[2] = {p.x, vp.getHeight() - p.y};
            for (int k = 0; k < 2; ++k)
            {
                lo[k] = std::min(lo[k], screen[k]);
                hi[k] = std::max(hi[k], screen[k]);
            }
        }
    EXPECT_NEAR(minX, lo[0], 1.0);
    EXPECT_NEAR(maxX + 1, hi[0], 1.0);
    EXPECT_NEAR(minY, lo[1], 1.0);
    EXPECT_NEAR(maxY + 1, hi[1], 1.0);

    smgr->drop();
    fileSystem->drop();
}
} // namespace
