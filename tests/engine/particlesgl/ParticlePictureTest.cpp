// Particle systems drawn by the OpenGL ES driver on the headless display: one draw call per system,
// quad corners where glm projects them, and a whole frame compared by pixels with a reference.
#include "ICameraSceneNode.h"
#include "MemHint.h"
#include "OsServices.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "scene/nodes/CParticleSystemSceneNode.h"
#include "support/GLCallLog.h"
#include "support/GLSceneContext.h"
#include "support/PictureCompare.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

class ParticlePictureTest : public test_support::GLSceneContext
{
protected:
    //! A system of flat material whose point emitter places each particle where it is asked.
    CParticleSystemSceneNode* addSystem(const core::dimension2df& size)
    {
        auto* node = static_cast<CParticleSystemSceneNode*>(smgr->addParticleSystemSceneNode(false));
        IParticleEmitter* point = node->createPointEmitter(vector3df(), 1000, 1000, video::SColor(0xFFFFFFFF),
                                                           video::SColor(0xFFFFFFFF), 100000, 100000, 0);
        node->setEmitter(point);
        point->drop();
        node->setParticleSize(size);
        node->getMaterial(0) = flatMaterial();
        node->doParticleSystem(m_time);
        return node;
    }

    //! One step that emits a particle at position in colour.
    void emitAt(CParticleSystemSceneNode* node, const vector3df& position, video::SColor color)
    {
        node->setPosition(position);
        node->updateAbsolutePosition();
        node->getEmitter()->setMinStartColor(color);
        node->getEmitter()->setMaxStartColor(color);
        m_time += 10;
        node->doParticleSystem(m_time);
    }

private:
    u32 m_time = 1000;
};

TEST_F(ParticlePictureTest, EachSystemIsOneDrawCall)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -100), vector3df());
    for (int s = 0; s < 2; ++s)
    {
        CParticleSystemSceneNode* node = addSystem(core::dimension2df(2, 2));
        for (int i = 0; i < 50; ++i)
            emitAt(node, vector3df(i - 25.f, s * 10.f, 0), video::SColor(0xFFFFFFFF));
        ASSERT_EQ(node->getNumberOfParticles(), 50u);
    }
    gl_log::reset();
    drawFrame();
    EXPECT_EQ(gl_log::count("glDrawElements") + gl_log::count("glDrawArrays"), 2) << gl_log::names();
}

//! The bounds of the pixels brighter than half in red: min x, max x + 1, min y, max y + 1.
std::vector<double> litBounds(const test_support::ViewPixels& pixels)
{
    int minX = pixels.width, maxX = -1, minY = pixels.height, maxY = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.at(x, y).getRed() > 128)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    return {double(minX), double(maxX + 1), double(minY), double(maxY + 1)};
}

TEST_F(ParticlePictureTest, QuadCornersLieWhereTheCameraProjectsThem)
{
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(2, 3, -30), vector3df(0, 0, 0));
    const vector3df centre(1, -1, 2);
    const struct
    {
        core::dimension2df nodeSize;
        f32 sizeAffector;
        f32 width, height;
    } cases[] = {{{6, 4}, 0, 6, 4}, {{12, 3}, 6, 6, 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CParticleSystemSceneNode* node = addSystem(c.nodeSize);
        if (c.sizeAffector > 0)
        {
            IParticleAffector* size = node->createSizeAffector(c.sizeAffector, 0, 0, 0);
            node->addAffector(size);
            size->drop();
        }
        emitAt(node, centre, video::SColor(0xFFFFFFFF));
        const std::vector<double> lit = litBounds(drawFrame());
        ASSERT_GE(lit[1], 1) << "nothing drawn";

        // The corners P ± H ± V, with H and V the camera's right and up rows of its view matrix.
        const f32* v = camera->getViewMatrix().pointer();
        const vector3df h = vector3df(v[0], v[4], v[8]) * (c.width / 2);
        const vector3df u = vector3df(v[1], v[5], v[9]) * (c.height / 2);
        const glm::dmat4 view(glm::make_mat4(camera->getViewMatrix().pointer()));
        const glm::dmat4 projection(glm::make_mat4(camera->getProjectionMatrix().pointer()));
        const core::rect<s32>& vp = driver->getViewPort();
        const glm::dvec4 viewport(0, 0, vp.getWidth(), vp.getHeight());
        double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
        for (f32 sx : {-1.f, 1.f})
            for (f32 sy : {-1.f, 1.f})
            {
                const vector3df corner = centre + h * sx + u * sy;
                const glm::dvec3 p =
                    glm::projectZO(glm::dvec3(corner.X, corner.Y, corner.Z), view, projection, viewport);
                // glm counts y up from the bottom; the picture's rows count down from the top.
                const double screen[2] = {p.x, vp.getHeight() - p.y};
                for (int k = 0; k < 2; ++k)
                {
                    lo[k] = std::min(lo[k], screen[k]);
                    hi[k] = std::max(hi[k], screen[k]);
                }
            }
        EXPECT_NEAR(lit[0], lo[0], 1.0);
        EXPECT_NEAR(lit[1], hi[0], 1.0);
        EXPECT_NEAR(lit[2], lo[1], 1.0);
        EXPECT_NEAR(lit[3], hi[1], 1.0);
        node->remove();
    }
}

TEST_F(ParticlePictureTest, AFrameMatchesTheReferencePixelForPixel)
{
    // An orthographic camera of one unit per pixel: quads of even size at whole positions cover
    // whole pixels, so the frame is exact.
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -100), vector3df());
    core::matrix4 ortho;
    ortho.buildProjectionMatrixOrthoLH(Width, Height, 1, 1000);
    camera->setProjectionMatrix(ortho, true);
    camera->setFOV(Height / 2.f);
    camera->setAspectRatio(static_cast<f32>(Width) / Height);

    const int size = 20;
    const struct
    {
        int x, y;
        u32 color;
    } particles[] = {{0, 0, 0xFFFF0000}, {10, 10, 0xFF00FF00}, {-100, 150, 0xFF0000FF}, {120, -200, 0xFFFFFFFF}};
    CParticleSystemSceneNode* node = addSystem(core::dimension2df(size, size));
    for (const auto& p : particles)
        emitAt(node, vector3df(static_cast<f32>(p.x), static_cast<f32>(p.y), 0), video::SColor(p.color));
    const test_support::ViewPixels pixels = drawFrame();

    // The reference: each particle a square of its colour, later ones over earlier ones. The camera
    // looks along +Z with +Y up, so world +X is to the left of the screen.
    std::vector<uint8_t> reference(static_cast<size_t>(Width) * Height * 4, 0);
    for (size_t i = 3; i < reference.size(); i += 4)
        reference[i] = 255;
    for (const auto& p : particles)
    {
        const video::SColor c(p.color);
        for (int row = Height / 2 - p.y - size / 2; row < Height / 2 - p.y + size / 2; ++row)
            for (int col = Width / 2 - p.x - size / 2; col < Width / 2 - p.x + size / 2; ++col)
            {
                uint8_t* px = &reference[(static_cast<size_t>(row) * Width + col) * 4];
                px[0] = static_cast<uint8_t>(c.getRed());
                px[1] = static_cast<uint8_t>(c.getGreen());
                px[2] = static_cast<uint8_t>(c.getBlue());
            }
    }
    std::vector<uint8_t> frame(reference.size());
    for (int row = 0; row < Height; ++row)
        for (int col = 0; col < Width; ++col)
        {
            const video::SColor c = pixels.at(col, row);
            uint8_t* px = &frame[(static_cast<size_t>(row) * Width + col) * 4];
            px[0] = static_cast<uint8_t>(c.getRed());
            px[1] = static_cast<uint8_t>(c.getGreen());
            px[2] = static_cast<uint8_t>(c.getBlue());
            px[3] = 255;
        }

    test_support::TempFolder folder;
    ASSERT_TRUE(test_support::WritePng(folder.path("reference.png"), Width, Height, reference));
    ASSERT_TRUE(test_support::WritePng(folder.path("frame.png"), Width, Height, frame));
    EXPECT_EQ(test_support::differingPixels(folder.path("reference.png"), folder.path("frame.png")), 0);
}
} // namespace
