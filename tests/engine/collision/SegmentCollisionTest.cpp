// Where a segment first hits the triangles of a selector, checked against glm's line-triangle test.
#include "FixedSelector.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "support/NullDriverScene.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtx/intersect.hpp>
#include <gtest/gtest.h>

#include <random>

namespace collision_test
{
namespace
{
using core::line3df;
using core::triangle3df;
using core::vector3df;

//! A horizontal triangle at height y around the vertical axis.
triangle3df floorAt(f32 y)
{
    // Covers x and z within [-5, 5] at height y and contains the vertical axis, so a vertical
    // segment through the origin crosses it.
    return triangle3df(vector3df(-5, y, -5), vector3df(0, y, 5), vector3df(5, y, -5));
}

class SegmentTest : public ::testing::Test
{
protected:
    test_support::NullDriverScene scene;
    scene::ISceneCollisionManager* collision = scene.smgr->getSceneCollisionManager();
};

// The segment runs from y = 10 down to y = -10 through floors at 0 and -5. The hit nearest the
// start (y = 0) must win whichever order the selector lists them in.
TEST_F(SegmentTest, NearestHitFromTheStartWhateverTheOrder)
{
    ASSERT_NE(collision, nullptr);
    const line3df ray(0, 10, 0, 0, -10, 0);
    for (bool upperFirst : {true, false})
    {
        SCOPED_TRACE(upperFirst);
        FixedSelector selector(upperFirst ? std::vector<triangle3df>{floorAt(0), floorAt(-5)}
                                          : std::vector<triangle3df>{floorAt(-5), floorAt(0)});
        vector3df point;
        triangle3df hit;
        ASSERT_TRUE(collision->getCollisionPoint(ray, &selector, point, hit));
        EXPECT_EQ(point, vector3df(0, 0, 0));
        EXPECT_EQ(hit, floorAt(0));
    }
}

TEST_F(SegmentTest, MissesLeaveTheOutputsAlone)
{
    FixedSelector selector({floorAt(0)});
    const struct
    {
        const char* what;
        line3df ray;
    } cases[] = {
        {"in the plane", line3df(-10, 0, 0, 10, 0, 0)},
        {"parallel above", line3df(-10, 1, 0, 10, 1, 0)},
        {"plane met past the end", line3df(0, 10, 0, 0, 1, 0)},
        {"plane met before the start", line3df(0, -1, 0, 0, -10, 0)},
        {"outside the triangle", line3df(8, 10, 0, 8, -10, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The outputs are preset to values no hit would produce, so the checks show that a miss
        // writes neither.
        vector3df point(7, 7, 7);
        triangle3df hit = floorAt(42);
        EXPECT_FALSE(collision->getCollisionPoint(c.ray, &selector, point, hit));
        EXPECT_EQ(point, vector3df(7, 7, 7));
        EXPECT_EQ(hit, floorAt(42));
    }
    vector3df point;
    triangle3df hit;
    // A null selector reports no collision.
    EXPECT_FALSE(collision->getCollisionPoint(line3df(0, 10, 0, 0, -10, 0), nullptr, point, hit));
}

TEST_F(SegmentTest, AgreesWithGlmOnRandomSegments)
{
    // A fixed seed makes the 10,000 random triangle and segment pairs the same on every run.
    std::mt19937 random(20260612);
    std::uniform_real_distribution<f32> coordinate(-10.f, 10.f);
    auto randomPoint = [&] { return vector3df(coordinate(random), coordinate(random), coordinate(random)); };
    auto toGlm = [](const vector3df& v) { return glm::dvec3(v.X, v.Y, v.Z); };

    int compared = 0, hits = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const triangle3df tri(randomPoint(), randomPoint(), randomPoint());
        const line3df ray(randomPoint(), randomPoint());

        glm::dvec3 bary;
        const glm::dvec3 start = toGlm(ray.start);
        const glm::dvec3 dir = toGlm(ray.end) - start;
        const bool glmLineHit =
            glm::intersectLineTriangle(start, dir, toGlm(tri.pointA), toGlm(tri.pointB), toGlm(tri.pointC), bary);
        // bary holds the distance along dir and two barycentric weights. Cases within 1e-4 of an
        // edge of the triangle or of the segment are left out: rounding decides them.
        const double t = bary.x, u = bary.y, v = bary.z;
        const double margin = 1e-4;
        if (glmLineHit && (std::fabs(u) < margin || std::fabs(v) < margin || std::fabs(1 - u - v) < margin ||
                           std::fabs(t) < margin || std::fabs(1 - t) < margin))
            continue;
        const glm::dvec3 n = glm::cross(toGlm(tri.pointB) - toGlm(tri.pointA), toGlm(tri.pointC) - toGlm(tri.pointA));
        // Segments within about 0.06° of the triangle's plane are also skipped, since there the
        // outcome rests on rounding.
        if (std::fabs(glm::dot(glm::normalize(n), glm::normalize(dir))) < 1e-3)
            continue;
        // dir is end - start, so glm's line hit lies on the segment only for t strictly between 0
        // and 1.
        const bool expected = glmLineHit && t > 0 && t < 1;

        FixedSelector selector({tri});
        vector3df point;
        triangle3df hit;
        const bool actual = collision->getCollisionPoint(ray, &selector, point, hit);
        ++compared;
        ASSERT_EQ(actual, expected) << "case " << i;
        if (actual)
        {
            ++hits;
            // The expected point is found again from t in double precision and compared to 1e-3.
            const glm::dvec3 p = start + dir * t;
            EXPECT_NEAR(point.X, p.x, 1e-3) << "case " << i;
            EXPECT_NEAR(point.Y, p.y, 1e-3) << "case " << i;
            EXPECT_NEAR(point.Z, p.z, 1e-3) << "case " << i;
        }
    }
    // These bounds ensure the filters did not drop so many cases, or leave so few hits, that the
    // comparison proves little.
    EXPECT_GT(compared, 9000);
    EXPECT_GT(hits, 100);
}
} // namespace
} // namespace collision_test
