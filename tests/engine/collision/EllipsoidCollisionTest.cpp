// Ellipsoid collision: falling under gravity, sliding along walls, the recursion limit, and the
// first contact of a head-on sweep against an independent computation in numpy.
#include "FixedSelector.h"
#include "ISceneManager.h"
#include "scene/CSceneCollisionManager.h"
#include "support/NullDriverScene.h"
#include "support/NumpyOracle.h"

#include <gtest/gtest.h>

#include <sstream>

namespace collision_test
{
namespace
{
using core::triangle3df;
using core::vector3df;

// Passed as the sliding speed. With a radius of 1 the tests expect a resting centre this far above
// the floor (y = 1.0005). The head-on sweep expects the gap scaled by the radius.
const f32 MARGIN = 0.0005f;

//! A large floor at y = 0 facing up.
const triangle3df FLOOR(vector3df(-50, 0, -50), vector3df(50, 0, -50), vector3df(0, 0, 50));
//! A large wall at x = 5 facing -x.
const triangle3df WALL(vector3df(5, -50, -50), vector3df(5, 50, -50), vector3df(5, 0, 50));

// Each test gets its own null-driver scene. The manager is cast to the concrete class so that
// RecursionStopsAfterDepthFive can call collideWithWorld with an SCollisionData directly.
class EllipsoidTest : public ::testing::Test
{
protected:
    test_support::NullDriverScene scene;
    scene::CSceneCollisionManager* collision =
        static_cast<scene::CSceneCollisionManager*>(scene.smgr->getSceneCollisionManager());
    // A degenerate triangle at (9, 9, 9) that no world triangle equals. Tests set hit to it first,
    // so a later comparison shows whether the call wrote hit.
    const triangle3df untouched{vector3df(9, 9, 9), vector3df(9, 9, 9), vector3df(9, 9, 9)};
};

// From (0, 5, 0) with radius 1, no motion and gravity -10: with the floor the centre rests at 1 +
// MARGIN; with nothing below it takes the whole fall, 5 - 10 = -5.
TEST_F(EllipsoidTest, GravityStopsOnTheFloorOrFalls)
{
    const struct
    {
        const char* what;
        std::vector<triangle3df> world;
        f32 endY;
        bool falling;
    } cases[] = {{"floor below", {FLOOR}, 1.0f + MARGIN, false}, {"nothing below", {}, -5.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FixedSelector world(c.world);
        triangle3df hit = untouched;
        // Starting from the opposite of the expected value makes the check pass only if the call
        // writes falling.
        bool falling = !c.falling;
        const vector3df end =
            collision->getCollisionResultPosition(&world, vector3df(0, 5, 0), vector3df(1, 1, 1), vector3df(0, 0, 0),
                                                  hit, falling, MARGIN, vector3df(0, -10, 0));
        EXPECT_NEAR(end.Y, c.endY, 1e-5);
        EXPECT_EQ(falling, c.falling);
        // Only the falling case, where nothing was met, leaves hit as the sentinel.
        EXPECT_EQ(hit == untouched, c.falling);
    }
}

TEST_F(EllipsoidTest, WithoutGravityNeverFallsAndReportsOnlyAMotionHit)
{
    FixedSelector world({FLOOR});
    const struct
    {
        const char* what;
        vector3df motion;
        bool hits;
    } cases[] = {{"down onto the floor", vector3df(0, -10, 0), true}, {"up, away", vector3df(0, 10, 0), false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        triangle3df hit = untouched;
        bool falling = true;
        // An ellipsoid twice as wide as high: the hit triangle comes back in world units.
        const vector3df end = collision->getCollisionResultPosition(&world, vector3df(0, 5, 0), vector3df(2, 1, 2),
                                                                    c.motion, hit, falling, MARGIN);
        // With no gravity argument, falling comes back false in both cases, even though it starts
        // true.
        EXPECT_FALSE(falling);
        if (c.hits)
        {
            // The y radius is 1, so the centre stops at 1 + MARGIN. The triangle is compared with
            // a tolerance because it is rescaled by (2, 1, 2) on the way back.
            EXPECT_NEAR(end.Y, 1.0f + MARGIN, 1e-5);
            EXPECT_TRUE(hit.pointA.equals(FLOOR.pointA, 1e-4f) && hit.pointB.equals(FLOOR.pointB, 1e-4f) &&
                        hit.pointC.equals(FLOOR.pointC, 1e-4f));
        }
        else
        {
            // Nothing is met going up, so the motion applies exactly: 5 + 10 = 15, with no margin
            // taken off.
            EXPECT_EQ(end, vector3df(0, 15, 0));
            EXPECT_EQ(hit, untouched);
        }
    }
}

// The wall is at x = 5 and the radius is 1, so x stops a hair short of 4. The z part of the motion
// (3) survives as sliding, and y stays 0.
TEST_F(EllipsoidTest, MotionIntoAWallSlidesAlongIt)
{
    FixedSelector world({WALL});
    triangle3df hit;
    bool falling = true;
    const vector3df end = collision->getCollisionResultPosition(&world, vector3df(0, 0, 0), vector3df(1, 1, 1),
                                                                vector3df(10, 0, 3), hit, falling, MARGIN);
    EXPECT_LT(end.X, 4.0f);
    EXPECT_GT(end.X, 4.0f - 0.01f);
    EXPECT_NEAR(end.Y, 0.0f, 1e-5);
    EXPECT_NEAR(end.Z, 3.0f, 0.01f);
    EXPECT_FALSE(falling);
}

// A missing selector or any zero radius component returns the start position at once. Gravity is
// ignored and neither falling nor hit is written.
TEST_F(EllipsoidTest, NoWorldOrAZeroRadiusLeavesEverythingAlone)
{
    FixedSelector world({FLOOR});
    const struct
    {
        const char* what;
        scene::ITriangleSelector* selector;
        vector3df radius;
    } cases[] = {{"no selector", nullptr, vector3df(1, 1, 1)},
                 {"zero x radius", &world, vector3df(0, 1, 1)},
                 {"zero y radius", &world, vector3df(1, 0, 1)},
                 {"zero z radius", &world, vector3df(1, 1, 0)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        triangle3df hit = untouched;
        bool falling = true;
        EXPECT_EQ(collision->getCollisionResultPosition(c.selector, vector3df(1, 2, 3), c.radius, vector3df(0, -10, 0),
                                                        hit, falling, MARGIN, vector3df(0, -1, 0)),
                  vector3df(1, 2, 3));
        EXPECT_TRUE(falling);
        EXPECT_EQ(hit, untouched);
    }
}

// Only the fields the recursion reads here are set. The empty world means no contact, so depth 5
// moves the full velocity, (1, 2, 3) + (1, 0, 0) = (2, 2, 3). Depth 6 returns the position as
// given.
TEST_F(EllipsoidTest, RecursionStopsAfterDepthFive)
{
    FixedSelector empty;
    scene::CSceneCollisionManager::SCollisionData data;
    data.eRadius.set(1, 1, 1);
    data.selector = &empty;
    data.slidingSpeed = MARGIN;
    EXPECT_EQ(collision->collideWithWorld(5, data, vector3df(1, 2, 3), vector3df(1, 0, 0)), vector3df(2, 2, 3));
    EXPECT_EQ(collision->collideWithWorld(6, data, vector3df(1, 2, 3), vector3df(1, 0, 0)), vector3df(1, 2, 3));
}

// Each case starts 12 units back from its aim point along the unit direction. The oracle gets one
// row per case: radius, start, direction, length and the nine target coordinates. Each row it
// returns holds the contact distance along the direction.
TEST_F(EllipsoidTest, HeadOnSweepStopsAtTheFirstContactLessTheMargin)
{
    // A triangle at z = 10 facing -z, met on its face, at a corner and on an edge.
    const triangle3df target(vector3df(0, 0, 10), vector3df(4, 0, 10), vector3df(0, 4, 10));
    const f32 radius = 2.0f;
    const f32 length = 20.0f;
    struct Case
    {
        const char* what;
        vector3df aim;
        vector3df direction;
    };
    std::vector<Case> cases = {{"face", vector3df(1, 1, 10), vector3df(0, 0, 1)},
                               {"corner", vector3df(0, 0, 10), vector3df(1, 1, 1)},
                               {"edge", vector3df(2, 0, 10), vector3df(0, 1, 2)}};
    std::ostringstream input;
    // Nine significant digits carry a float through text without loss, so the oracle sees the same
    // numbers the engine gets.
    input.precision(9);
    std::vector<vector3df> starts;
    for (Case& c : cases)
    {
        // The direction must be unit length before it is used: start is 12 units back and the
        // sweep is length units long.
        c.direction.normalize();
        const vector3df start = c.aim - c.direction * 12.0f;
        starts.push_back(start);
        input << radius << ' ' << start.X << ' ' << start.Y << ' ' << start.Z << ' ' << c.direction.X << ' '
              << c.direction.Y << ' ' << c.direction.Z << ' ' << length;
        for (const vector3df& p : {target.pointA, target.pointB, target.pointC})
            input << ' ' << p.X << ' ' << p.Y << ' ' << p.Z;
        input << '\n';
    }
    const auto rows = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/collision/sweep_oracle.py", input.str());
    // Rows are matched to cases by index below, so a count mismatch ends the test here.
    ASSERT_EQ(rows.size(), cases.size());

    FixedSelector world({target});
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(rows[i].size(), 1u);
        const f64 contact = rows[i][0];
        // The comparison below needs a positive contact distance; otherwise this case stops.
        ASSERT_GT(contact, 0.0);
        triangle3df hit;
        bool falling = true;
        const vector3df end = collision->getCollisionResultPosition(
            &world, starts[i], vector3df(radius, radius, radius), cases[i].direction * length, hit, falling, MARGIN);
        // Example, face case: start (1, 1, -2), and a radius-2 sphere first touches z = 10 at
        // centre z = 8, so contact is 10. The expected end is 10 - 0.0005 × 2 = 9.999 along z,
        // i.e. z = 7.999.
        const vector3df expected = starts[i] + cases[i].direction * static_cast<f32>(contact - MARGIN * radius);
        EXPECT_NEAR(end.X, expected.X, 1e-4);
        EXPECT_NEAR(end.Y, expected.Y, 1e-4);
        EXPECT_NEAR(end.Z, expected.Z, 1e-4);
        EXPECT_EQ(hit, target);
    }
}
} // namespace
} // namespace collision_test
