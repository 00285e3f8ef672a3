// The fishing line drawn by the OpenGL ES driver on the headless display: every lit pixel lies
// within one pixel of the line that glm projects with the camera's own view and projection matrices,
// and the drawing reaches both ends.
#include "Actors/Fish.h"
#include "Actors/CPlayer.h"
#include "Actors/FishingLine.h"

#include "ApplicationShell.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/GSGame.h"

#include "ICameraSceneNode.h"
#include "IVideoDriver.h"

#include "support/GLSceneContext.h"
#include "support/PictureCompare.h"
#include "support/PngFile.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TempFolder.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using irr::core::vector3df;

class LinePictureTest : public test_support::GLSceneContext
{
protected:
    void SetUp() override
    {
        GLSceneContext::SetUp();
        // Tests change the shared lastOrientation, so its value is kept here and put back in
        // TearDown.
        savedOrientation = lastOrientation;
        ASSERT_TRUE(test_support::WritePng(folder.path("white.png"), 2, 2, std::vector<uint8_t>(16, 255)));
        // The working directory moves into the temp folder that holds the 2x2 white picture; cwd
        // is reset in TearDown before the base context tears down.
        cwd.reset(new test_support::ScopedWorkingDirectory(folder.root()));
        ASSERT_TRUE(cwd->entered());
        Device::s_instance = new Device();
        camera = smgr->addCameraSceneNode(nullptr, vector3df(-300, 150, -200), vector3df(300, -150, 250));
        line = new FishingLine();
        smgr->getRootSceneNode()->addChild(line);
        line->Init(vector3df(0, 300, 0), 10);
        player = new CPlayer();
        // The line reaches the player through this singleton, so it is set before any test step
        // and the line is attached to it.
        CSingletonFast<CPlayer>::s_instance = player;
        player->m_fishingLine = line;
    }

    void TearDown() override
    {
        // The line and the hooked fish are the test's own.
        player->m_fishingLine = nullptr;
        player->m_hookedFish = nullptr;
        delete player;
        // The underwater flag is static and shared across tests, so it goes back to false before
        // the next test starts.
        GSGame::m_underWater = false;
        line->remove();
        line->drop();
        delete Device::s_instance;
        Device::s_instance = nullptr;
        lastOrientation = savedOrientation;
        cwd.reset();
        GLSceneContext::TearDown();
    }

    //! One frame of the scene and the line on black.
    test_support::ViewPixels frame()
    {
        // A black clear lets any pixel whose red channel exceeds 24 count as part of the line.
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
        smgr->drawAll();
        // The line is drawn in its own pass after the scene, inside the same begin and end pair.
        line->render2();
        driver->endScene();
        return readView();
    }

    //! The picture position of a world point, from the camera's own matrices.
    glm::dvec2 project(const vector3df& p) const
    {
        const glm::dmat4 view(glm::make_mat4(camera->getViewMatrix().pointer()));
        const glm::dmat4 projection(glm::make_mat4(camera->getProjectionMatrix().pointer()));
        const irr::core::rect<irr::s32>& vp = driver->getViewPort();
        // projectZO gives window coordinates with the origin at the bottom left and depth in 0 to
        // 1; only x and y are used.
        const glm::dvec3 s = glm::projectZO(glm::dvec3(p.X, p.Y, p.Z), view, projection,
                                            glm::dvec4(0, 0, vp.getWidth(), vp.getHeight()));
        // Picture rows count from the top, so y is flipped: with a height of 480, s.y = 100
        // becomes row 380.
        return glm::dvec2(s.x, vp.getHeight() - s.y);
    }

    //! Every lit pixel lies within one pixel of the polyline through the points (compared with
    //! ImageMagick's compare), and pixels near both ends are lit.
    void expectLineAlong(const test_support::ViewPixels& pixels, const std::vector<vector3df>& points)
    {
        std::ostringstream polyline;
        std::vector<glm::dvec2> screen;
        for (const vector3df& p : points)
        {
            screen.push_back(project(p));
            polyline << " " << screen.back().x << "," << screen.back().y;
        }
        const std::string near = folder.path("near.png");
        const std::string command = "convert -size " + std::to_string(pixels.width) + "x" +
                                    std::to_string(pixels.height) + " xc:black -fill none -stroke white " +
                                    "-strokewidth 3 +antialias -draw 'polyline" + polyline.str() + "' PNG24:" + near;
        ASSERT_EQ(std::system(command.c_str()), 0);

        // The lit pixels as a mask, and the same mask kept only near the projected line.
        std::vector<uint8_t> mask(static_cast<size_t>(pixels.width) * pixels.height * 4, 255);
        int lit = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
            {
                const bool on = pixels.at(x, y).getRed() > 24;
                lit += on ? 1 : 0;
                uint8_t* px = &mask[(static_cast<size_t>(y) * pixels.width + x) * 4];
                px[0] = px[1] = px[2] = on ? 255 : 0;
            }
        const std::string drawn = folder.path("drawn.png");
        const std::string kept = folder.path("kept.png");
        ASSERT_TRUE(test_support::WritePng(drawn, pixels.width, pixels.height, mask));
        // Multiplying the drawn mask by the stroke picture keeps a lit pixel only where the stroke
        // is white; a lit pixel three pixels off the line becomes black in kept, so the count of
        // differing pixels is zero only if every lit pixel is near the line.
        ASSERT_EQ(
            std::system(("convert " + drawn + " " + near + " -compose Multiply -composite PNG24:" + kept).c_str()), 0);
        // Requiring more than 20 lit pixels stops an empty picture from passing the containment
        // check.
        EXPECT_GT(lit, 20);
        EXPECT_EQ(test_support::differingPixels(drawn, kept), 0);

        for (const glm::dvec2& end : {screen.front(), screen.back()})
        {
            bool reached = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                {
                    const int x = static_cast<int>(std::floor(end.x)) + dx,
                              y = static_cast<int>(std::floor(end.y)) + dy;
                    if (x >= 0 && y >= 0 && x < pixels.width && y < pixels.height && pixels.at(x, y).getRed() > 24)
                        reached = true;
                }
            // An end projected outside the picture cannot be lit, so only ends inside it must have
            // a lit pixel in the 5x5 block around them.
            const bool inside = end.x >= 0 && end.y >= 0 && end.x <= pixels.width && end.y <= pixels.height;
            EXPECT_TRUE(reached || !inside) << end.x << ", " << end.y;
        }
    }

    std::unique_ptr<test_support::ScopedWorkingDirectory> cwd;
    irr::scene::ICameraSceneNode* camera = nullptr;
    FishingLine* line = nullptr;
    CPlayer* player = nullptr;
    int savedOrientation = 0;
};

TEST_F(LinePictureTest, TheStripAboveWaterFollowsItsFiftyPoints)
{
    // A cast in flight: an arc from the tip toward the aim.
    line->Throw(vector3df(400, 0, 300), 1000);
    for (int i = 0; i < 20; ++i)
        line->Update(33);
    // Twenty steps of 33 ms must leave the cast still in flight, so the picture shows the arc and
    // not the landed line.
    ASSERT_TRUE(line->m_throwing);
    const vector3df middle = (line->m_points[0] + line->m_points[FishingLine::kLure]) * 0.5f;
    camera->setPosition(middle + vector3df(-300, 150, -700));
    camera->setTarget(middle);
    // The first frame after the camera move is drawn and thrown away; only the second is checked.
    frame();
    const test_support::ViewPixels pixels = frame();
    expectLineAlong(pixels, std::vector<vector3df>(line->m_points, line->m_points + FishingLine::kPointCount));
}

TEST_F(LinePictureTest, AHookedFishUnderWaterIsReachedFromTheScreenEdgeOfEachOrientation)
{
    Fish fish(&Fish::FishSpecies[0]);
    fish.m_pullSpeed = 0.2f;
    player->m_hookedFish = &fish;
    GSGame::m_underWater = true;
    line->SetBottomVertex(vector3df(150, -60, 200));
    for (int orientation : {3, 4, 1})
    {
        SCOPED_TRACE(orientation);
        // The orientation is set before drawing, and three frames are drawn with only the last one
        // kept for the check.
        lastOrientation = orientation;
        test_support::ViewPixels pixels;
        for (int i = 0; i < 3; ++i)
            pixels = frame();
        irr::video::S3DVertex* v = line->m_vertices;
        // Only the first two vertices, the segment drawn for the hooked fish, are checked against
        // the picture.
        expectLineAlong(pixels, {v[0].Pos, v[1].Pos});
        // The line comes in from the border of the picture.
        const glm::dvec2 start = project(v[0].Pos);
        // The distance from the start to the nearest picture edge: a start at (0.4, 200) gives
        // 0.4, which passes.
        const double border = std::min(std::min(std::fabs(start.x), std::fabs(start.x - pixels.width)),
                                       std::min(std::fabs(start.y), std::fabs(start.y - pixels.height)));
        EXPECT_LT(border, 1.0) << start.x << ", " << start.y;
    }
}

TEST_F(LinePictureTest, AFrustumWithoutCornersDrawsTheTipToLureSegment)
{
    Fish fish(&Fish::FishSpecies[0]);
    player->m_hookedFish = &fish;
    GSGame::m_underWater = true;
    line->SetBottomVertex(vector3df(150, -60, 200));
    frame();
    // The planes of a frustum built from a zero matrix never meet; drawing keeps the real camera.
    irr::scene::SViewFrustum* frustum = const_cast<irr::scene::SViewFrustum*>(camera->getViewFrustum());
    const irr::scene::SViewFrustum saved = *frustum;
    for (irr::core::plane3df& plane : frustum->Planes)
        plane.setPlane(vector3df(0, 0, 0), 0.f);
    driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
    driver->beginScene();
    driver->clearBuffers(irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
    *frustum = saved;
    smgr->drawAll();
    for (irr::core::plane3df& plane : frustum->Planes)
        plane.setPlane(vector3df(0, 0, 0), 0.f);
    line->render2();
    driver->endScene();
    const test_support::ViewPixels pixels = readView();
    *frustum = saved;
    // With no usable frustum corners the picture must still hold the straight segment from the tip
    // to the lure.
    expectLineAlong(pixels, {line->m_points[FishingLine::kTip], line->m_points[FishingLine::kLure]});
}

} // namespace
