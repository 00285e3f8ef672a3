// 2D value types: vectors, sizes, positions, rectangles and lines.
#include "Dimension2d.h"
#include "Line2d.h"
#include "MathUtil.h"
#include "Position2d.h"
#include "Rect.h"
#include "Vector2d.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace irr::core;

TEST(MathUtil, ToleranceComparisonsAndClamp)
{
    // The default float tolerance accepts a difference of 0.000001 but not 0.00001.
    EXPECT_TRUE(equals(1.f, 1.000001f));
    EXPECT_FALSE(equals(1.f, 1.00001f));
    EXPECT_TRUE(equals(5, 5));
    EXPECT_FALSE(equals(5, 6));
    // The tolerance bound is inclusive for integers: |-3| <= 3 passes, while |-4| does not.
    EXPECT_TRUE(iszero(-3, 3));
    EXPECT_FALSE(iszero(-4, 3));
    EXPECT_TRUE(iszero(0.0000005f));
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(clamp(0.5f, 0.f, 1.f), 0.5f);
    EXPECT_EQ(min_(3, 1, 2), 1);
    EXPECT_EQ(max_(3, 1, 2), 3);
    // Halves and larger fractions round away from zero on both sides: 2.5 gives 3 and -2.6 gives
    // -3.
    EXPECT_EQ(round32(2.5f), 3);
    EXPECT_EQ(round32(-2.6f), -3);
}

TEST(Vector2d, AnglesAndRotation)
{
    const struct
    {
        vector2df v;
        f64 degrees;
    } cases[] = {{{1.f, 0.f}, 0.0}, {{1.f, 1.f}, 45.0}, {{0.f, 2.f}, 90.0}, {{-1.f, 0.f}, 180.0}, {{0.f, -1.f}, 270.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.v.getAngle(), c.degrees, 1e-9) << c.v.X << " " << c.v.Y;
    EXPECT_EQ(vector2df().getAngle(), 0.0);

    EXPECT_NEAR(vector2df(1.f, 0.f).getAngleWith(vector2df(0.f, 3.f)), 90.0, 1e-9);
    EXPECT_NEAR(vector2df(1.f, 0.f).getAngleWith(vector2df(-2.f, 0.f)), 180.0, 1e-9);
    // The looser 1e-3 bound covers parallel vectors, where the angle comes from an acos near 1 and
    // loses precision.
    EXPECT_NEAR(vector2df(1.f, 1.f).getAngleWith(vector2df(2.f, 2.f)), 0.0, 1e-3);

    vector2df p(2.f, 1.f);
    // Rotating (2, 1) by 90 degrees about (1, 1): the offset (1, 0) turns counter-clockwise to (0,
    // 1), giving (1, 2).
    p.rotateBy(90.0, vector2df(1.f, 1.f));
    EXPECT_EQ(p, vector2df(1.f, 2.f));

    vector2df zero;
    // Normalising the zero vector leaves it zero instead of dividing by a zero length.
    zero.normalize();
    EXPECT_EQ(zero, vector2df(0.f, 0.f));
    // The factor weights this vector: 0.3 * (10, 0) + 0.7 * (0, 10) = (3, 7).
    EXPECT_EQ(vector2df(10.f, 0.f).getInterpolated(vector2df(0.f, 10.f), 0.3), vector2df(3.f, 7.f));
}

TEST(Dimension2dAndPosition2d, Arithmetic)
{
    const dimension2di size(320, 480);
    EXPECT_EQ(size.getArea(), 153600);
    EXPECT_EQ(size / 2, dimension2di(160, 240));
    // Converting float sizes to unsigned truncates, so 3.7 becomes 3 and 2.2 becomes 2.
    EXPECT_EQ(dimension2du(dimension2df(3.7f, 2.2f)), dimension2du(3u, 2u));
    EXPECT_NE(size, dimension2di(480, 320));

    const position2di p(10, 20);
    // Adding a dimension moves the position by the width in X and the height in Y.
    EXPECT_EQ(p + size, position2di(330, 500));
    EXPECT_EQ(p - position2di(5, 5), position2di(5, 15));
    // Float-to-int conversion truncates toward zero, so -1.9 becomes -1.
    EXPECT_EQ(position2di(position2df(1.9f, -1.9f)), position2di(1, -1));
}

TEST(Rect, PointsInsideIncludeBothCorners)
{
    // The rectangle is given as two corners, (10, 20) and (30, 40), and both are inside. One step
    // past either, such as (31, 40), is outside.
    const recti r(10, 20, 30, 40);
    const struct
    {
        position2di p;
        bool inside;
    } cases[] = {
        {{10, 20}, true}, {{30, 40}, true}, {{20, 30}, true}, {{31, 40}, false}, {{20, 19}, false}, {{9, 25}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.isPointInside(c.p), c.inside) << c.p.X << " " << c.p.Y;

    EXPECT_EQ(r.getWidth(), 20);
    EXPECT_EQ(r.getHeight(), 20);
    EXPECT_EQ(r.getCenter(), position2di(20, 30));
    EXPECT_EQ(r.getSize(), dimension2di(20, 20));
    EXPECT_EQ(recti(position2di(10, 20), dimension2di(20, 20)), r);
    // Adding a position shifts both corners by it.
    EXPECT_EQ(r + position2di(5, -5), recti(15, 15, 35, 35));
}

TEST(Rect, CollisionAndClipping)
{
    // A rectangle only touching r's edge does not collide. Clipping r against a disjoint one
    // collapses it to a zero-width or zero-height rectangle on the nearer edge, which is still
    // valid.
    const recti r(0, 0, 100, 50);
    const struct
    {
        const char* name;
        recti other;
        bool collides;
        recti clipped;
    } cases[] = {
        {"overlapping", {50, 25, 150, 75}, true, {50, 25, 100, 50}},
        {"inside", {10, 10, 20, 20}, true, {10, 10, 20, 20}},
        {"touching the right edge", {100, 0, 150, 50}, false, {100, 0, 100, 50}},
        {"far right", {200, 0, 300, 50}, false, {100, 0, 100, 50}},
        {"far below", {0, 80, 100, 90}, false, {0, 50, 100, 50}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.isRectCollided(c.other), c.collides);
        EXPECT_EQ(c.other.isRectCollided(r), c.collides);
        recti clipped(r);
        clipped.clipAgainst(c.other);
        EXPECT_EQ(clipped, c.clipped);
        EXPECT_TRUE(clipped.isValid());
        // A positive clipped area goes together with a collision, so the touching case clips to
        // area 0.
        EXPECT_EQ(clipped.getArea() > 0, c.collides);
    }
}

TEST(Rect, ConstrainRepairAndGrow)
{
    const recti screen(0, 0, 480, 320);
    recti menu(400, -20, 500, 80);
    // The menu fits, so it is shifted 20 left and 20 down to (380, 0, 480, 100), and true is
    // returned.
    EXPECT_TRUE(menu.constrainTo(screen));
    EXPECT_EQ(menu, recti(380, 0, 480, 100));

    recti tooWide(-10, 0, 500, 10);
    // At 510 wide it cannot fit the 480-wide screen, so false is returned and the rectangle is
    // left as it was.
    EXPECT_FALSE(tooWide.constrainTo(screen));
    EXPECT_EQ(tooWide, recti(-10, 0, 500, 10));

    recti backwards(30, 40, 10, 20);
    EXPECT_FALSE(backwards.isValid());
    // repair swaps the coordinates so the upper-left corner holds the smaller ones.
    backwards.repair();
    EXPECT_EQ(backwards, recti(10, 20, 30, 40));

    rectf area(1.f, 1.f, 1.f, 1.f);
    // Starting from the degenerate rectangle at (1, 1), each point widens it just enough to
    // contain it.
    area.addInternalPoint(position2df(-2.f, 3.f));
    area.addInternalPoint(4.f, 0.5f);
    EXPECT_EQ(area, rectf(-2.f, 0.5f, 4.f, 3.f));
}

TEST(Line2d, SegmentIntersection)
{
    // In the collinear overlapping case, segments 0..4 and 2..6 share 2..4, and the reported point
    // is that overlap's middle, (3, 0).
    const struct
    {
        const char* name;
        line2df a, b;
        bool hits;
        vector2df at;
    } cases[] = {
        {"crossing", {0.f, 0.f, 4.f, 4.f}, {0.f, 4.f, 4.f, 0.f}, true, {2.f, 2.f}},
        {"touching at an end", {0.f, 0.f, 2.f, 0.f}, {2.f, 0.f, 2.f, 5.f}, true, {2.f, 0.f}},
        {"would cross if longer", {0.f, 0.f, 1.f, 1.f}, {0.f, 4.f, 4.f, 0.f}, false, {}},
        {"parallel", {0.f, 0.f, 4.f, 0.f}, {0.f, 1.f, 4.f, 1.f}, false, {}},
        {"collinear overlapping", {0.f, 0.f, 4.f, 0.f}, {6.f, 0.f, 2.f, 0.f}, true, {3.f, 0.f}},
        {"collinear apart", {0.f, 0.f, 1.f, 0.f}, {2.f, 0.f, 3.f, 0.f}, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sentinel (9, 9) shows that a miss leaves the output untouched.
        vector2df out(9.f, 9.f);
        EXPECT_EQ(c.a.intersectWith(c.b, out), c.hits);
        EXPECT_EQ(out, c.hits ? c.at : vector2df(9.f, 9.f));
        out.set(9.f, 9.f);
        // Swapping the segments must give the same answer and the same point.
        EXPECT_EQ(c.b.intersectWith(c.a, out), c.hits);
        EXPECT_EQ(out, c.hits ? c.at : vector2df(9.f, 9.f));
    }
}

TEST(Line2d, PointRelations)
{
    const line2df line(0.f, 0.f, 4.f, 0.f);
    // Points to the left of the start-to-end direction give a positive value, and points to the
    // right a negative one.
    EXPECT_GT(line.getPointOrientation(vector2df(1.f, 1.f)), 0.f);
    EXPECT_LT(line.getPointOrientation(vector2df(1.f, -1.f)), 0.f);
    // isPointOnLine treats the segment as an infinite line, so (9, 0) is on it without lying
    // between its ends.
    EXPECT_TRUE(line.isPointOnLine(vector2df(9.f, 0.f)));
    EXPECT_FALSE(line.isPointBetweenStartAndEnd(vector2df(9.f, 0.f)));
    // An end point counts as between start and end.
    EXPECT_TRUE(line.isPointBetweenStartAndEnd(vector2df(4.f, 0.f)));

    EXPECT_EQ(line.getClosestPoint(vector2df(2.f, 3.f)), vector2df(2.f, 0.f));
    // The closest point is clamped to the segment: a point past either end maps to that end.
    EXPECT_EQ(line.getClosestPoint(vector2df(-2.f, 3.f)), vector2df(0.f, 0.f));
    EXPECT_EQ(line.getClosestPoint(vector2df(7.f, -3.f)), vector2df(4.f, 0.f));
    EXPECT_EQ(line.getMiddle(), vector2df(2.f, 0.f));
    EXPECT_FLOAT_EQ(line.getLength(), 4.f);
}
