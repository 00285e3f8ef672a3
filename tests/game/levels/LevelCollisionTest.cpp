// The level's collision questions on spots made at test time: bottom pieces tested by their end
// point's box, walls, the bottom under a point (checked against Bullet's ray test on a bowl), the aim
// point on the water and the height limits of a fish.
#include "LevelSpot.h"
#include "WaterScene.h"

#include "Levels/CLevel.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"

#include "support/BulletMesh.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace world_test
{
namespace
{

using irr::core::line3df;
using irr::core::vector3df;

//! The triangles plus one small marker triangle at the height, so that the piece's box reaches it.
std::vector<float> WithMarker(std::vector<float> triangles, float x, float y)
{
    triangles.insert(triangles.end(), {x, y, 0, x + 1, y, 0, x, y, 1});
    return triangles;
}

//! A wall in the plane x = 300.
const std::vector<float> kWall = {300, 0, 0, 300, -200, 0, 300, -200, 200, 300, 0, 0, 300, -200, 200, 300, 0, 200};

std::string UnderWaterSpot(bool water)
{
    std::vector<SceneNode> nodes = {PlaceholderNode("ph", "underwater", "under.bdae")};
    if (water)
        nodes.push_back(AnimatedObjectNode("water", "WaterMesh", "water.bdae"));
    return EncodeScene(nodes);
}

const float kWaterPlace[3] = {0, 0, 0};

class LevelCollisionTest : public LevelTest
{
protected:
    CLevel* loadUnderWater(const std::string& model, bool water = false)
    {
        return loadSpot(
            {{"spot.irr", UnderWaterSpot(water)}, {"under.bdae", model}, {"water.bdae", WaterSceneFile(kWaterPlace)}});
    }

    void camera(const vector3df& position)
    {
        irr::scene::ICameraSceneNode* eye = scene.smgr->addCameraSceneNode(nullptr, position, vector3df(0, 0, 100));
        scene.smgr->setActiveCamera(eye);
    }
};

TEST_F(LevelCollisionTest, BottomPiecesAreTestedByTheSegmentsEndPointInScenePieceOrder)
{
    // The first piece lies at -60 with a box reaching down to -80; the second, nearer from above,
    // at -50 with a box down to -70.
    CLevel* level = loadUnderWater(EncodeModel(
        {Piece("Deep", "col=1", WithMarker(Square(0, 0, 100, 100, -60), 150, -80)),
         Piece("High", "col=1", WithMarker(Square(0, 0, 100, 100, -50), 160, -70)), Piece("Wall", "wall=1", kWall)}));
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->m_bottomSelectors.size(), 2u);
    struct Case
    {
        const char* what;
        line3df segment;
        bool hit;
        vector3df point;
    };
    const Case cases[] = {
        {"the earlier piece wins though the other is nearer", line3df(50, 0, 50, 50, -65, 50), true, {50, -60, 50}},
        {"an end point on a box face counts", line3df(50, 0, 50, 50, -80, 50), true, {50, -60, 50}},
        {"an end point just past every box does not", line3df(50, 0, 50, 50, -80.5f, 50), false, {}},
        {"crossing pieces with the end point outside their boxes", line3df(50, 0, 50, 50, -100, 50), false, {}},
        {"a wall answers after the bottom pieces", line3df(250, -10, 50, 350, -10, 50), true, {300, -10, 50}},
    };
    for (const Case& c : cases)
    {
        vector3df hit(7, 7, 7);
        irr::core::triangle3df triangle;
        ASSERT_EQ(level->CollidesWithBottomMesh(c.segment, hit, triangle), c.hit) << c.what;
        if (c.hit)
        {
            EXPECT_NEAR(hit.X, c.point.X, 1e-3) << c.what;
            EXPECT_NEAR(hit.Y, c.point.Y, 1e-3) << c.what;
            EXPECT_NEAR(hit.Z, c.point.Z, 1e-3) << c.what;
        }
        else
        {
            EXPECT_EQ(hit, vector3df(7, 7, 7)) << "a miss leaves the point: " << c.what;
        }
    }

    vector3df hit;
    EXPECT_TRUE(level->CollidesWithWall(line3df(250, -10, 50, 350, -10, 50), hit));
    EXPECT_NEAR(hit.X, 300, 1e-3);
    EXPECT_FALSE(level->CollidesWithWall(line3df(50, 0, 50, 50, -65, 50), hit)) << "walls only";

    // The bottom under a point is cast from height 0, whatever the point's height.
    for (float height : {500.f, 0.f, -1000.f})
        EXPECT_NEAR(level->GetCollisionWithBottom(vector3df(50, height, 50)).Y, -60, 1e-3) << height;
    EXPECT_EQ(level->GetCollisionWithBottom(vector3df(5000, 0, 5000)), vector3df(0, 0, 0)) << "nothing below";
}

TEST_F(LevelCollisionTest, ALevelWithoutCollisionDataAnswersNothing)
{
    CLevel* level = CLevel::GetInstance();
    vector3df hit(1, 2, 3);
    EXPECT_FALSE(level->CollidesWithBottomMesh(line3df(0, 0, 0, 0, -100, 0), hit));
    EXPECT_FALSE(level->CollidesWithWall(line3df(0, 0, 0, 0, -100, 0), hit));
    EXPECT_EQ(hit, vector3df(1, 2, 3));
    EXPECT_EQ(level->GetCollisionWithBottom(vector3df(4, 5, 6)), vector3df(0, 0, 0));
}

TEST_F(LevelCollisionTest, TheLechoBottomAnswersSegmentsButNotTheBottomUnderAPoint)
{
    CLevel* level = loadUnderWater(EncodeModel({Piece("Lecho", "", Square(-100, -100, 100, 100, -40))}));
    ASSERT_NE(level, nullptr);
    vector3df hit;
    EXPECT_TRUE(level->CollidesWithBottomMesh(line3df(0, 0, 0, 0, -100, 0), hit));
    EXPECT_NEAR(hit.Y, -40, 1e-3);
    EXPECT_EQ(level->GetCollisionWithBottom(vector3df(0, 0, 0)), vector3df(0, 0, 0));
}

TEST_F(LevelCollisionTest, TheViewRayMeetsTheWaterPlaneFromTheCamera)
{
    CLevel* level = loadUnderWater(EncodeModel({Piece("Bottom", "col=1", Square(0, 0, 10, 10, -40))}), true);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->m_waterPatch, nullptr);
    camera(vector3df(10, 100, 20));

    // Straight down: under the camera, at the water's height there; the ray's own start is ignored.
    vector3df point = level->GetCollisionWithWaterPlane(line3df(500, 7, 500, 500, -3, 500));
    EXPECT_NEAR(point.X, 10, 1e-3);
    EXPECT_NEAR(point.Z, 20, 1e-3);
    EXPECT_NEAR(point.Y, WaterPlaneY(kWaterPlace, 10, 20), 1e-3);

    // 45 degrees upward is bent into a gentle descent: about 2501 ahead, at about 2601 where the
    // water (which ends long before) gives no height.
    point = level->GetCollisionWithWaterPlane(line3df(0, 0, 0, 0.70710678f, 0.70710678f, 0));
    EXPECT_NEAR(point.X, 10 + 2501.0, 1.0);
    EXPECT_NEAR(point.Y, 100 + 2501.0, 1.0);
    EXPECT_NEAR(point.Z, 20, 1e-3);

    // An exactly horizontal ray takes the same bend instead of dividing by zero.
    point = level->GetCollisionWithWaterPlane(line3df(0, 0, 0, 0, 0, 1));
    EXPECT_TRUE(std::isfinite(point.Z));
    EXPECT_NEAR(point.Z, 20 + 100 / (0.02 / std::sqrt(1.0004)), 1.0);
}

TEST_F(LevelCollisionTest, WithoutWaterTheSurfaceIsAtHeightZero)
{
    // The bottom 55 below the surface.
    CLevel* level = loadUnderWater(EncodeModel({Piece("Bottom", "col=1", Square(-100, -100, 100, 100, -55))}));
    ASSERT_NE(level, nullptr);
    camera(vector3df(0, 100, 0));
    EXPECT_EQ(level->GetCollisionWithWaterPlane(line3df(0, 0, 0, 0, -1, 0)), vector3df(0, 0, 0));

    struct Case
    {
        float y;
        float restrained;
    };
    // Top margin 5, bottom margin -20: between 5 below the surface and 20 above the bottom.
    const Case cases[] = {{-2, -5}, {10, -5}, {-5, -5}, {-30, -30}, {-35, -35}, {-45, -35}, {-80, -35}};
    for (const Case& c : cases)
    {
        vector3df position(10, c.y, 10);
        level->RestrainPosition(position, -20, 5);
        EXPECT_EQ(position, vector3df(10, c.restrained, 10)) << c.y;
    }
}

using test_support::BulletMesh;

TEST_F(LevelCollisionTest, BottomHitsOnABowlAgreeWithBulletsRayTest)
{
    // y = -300 + (x² + z²) / 2000 over [-500, 500]²: from -300 in the middle to -50 at the corners.
    const std::vector<float> bowl = Bowl(500, 40, -300, 2000);
    CLevel* level = loadUnderWater(EncodeModel({Piece("Bowl", "col=1", bowl)}));
    ASSERT_NE(level, nullptr);
    BulletMesh peer(bowl);

    // Points inside the cells, and points on the grid's lines, where two sloped triangles share an
    // edge and a segment must not slip between them.
    std::vector<std::pair<float, float>> points;
    for (float x = -487; x <= 490; x += 70)
        for (float z = -481; z <= 490; z += 70)
            points.emplace_back(x, z);
    for (float line = -475; line <= 475; line += 50)
        for (float along = -487; along <= 490; along += 70)
        {
            points.emplace_back(line, along);
            points.emplace_back(along, line);
        }
    for (const auto& [x, z] : points)
    {
        vector3df expected;
        ASSERT_TRUE(peer.rayTest(vector3df(x, 0, z), vector3df(x, -10000, z), expected));
        const vector3df bottom = level->GetCollisionWithBottom(vector3df(x, 123, z));
        EXPECT_NEAR(bottom.X, expected.X, 1e-3) << x << " " << z;
        EXPECT_NEAR(bottom.Y, expected.Y, 1e-3) << x << " " << z;
        EXPECT_NEAR(bottom.Z, expected.Z, 1e-3) << x << " " << z;
    }
    EXPECT_EQ(points.size(), 14u * 14u + 20u * 14u * 2u);

    // Slanted segments ending below the bowl, inside its box.
    for (float t = 100; t <= 400; t += 50)
    {
        const line3df segment(-t, 0, t / 2, t, -299, t / 3);
        vector3df expected, hit;
        ASSERT_TRUE(peer.rayTest(segment.start, segment.end, expected));
        ASSERT_TRUE(level->CollidesWithBottomMesh(segment, hit)) << t;
        EXPECT_NEAR(hit.X, expected.X, 1e-3) << t;
        EXPECT_NEAR(hit.Y, expected.Y, 1e-3) << t;
        EXPECT_NEAR(hit.Z, expected.Z, 1e-3) << t;
    }
}

} // namespace
} // namespace world_test
