// 3D value types: vectors, planes, boxes, lines and triangles.
#include "AABBox3d.h"
#include "Line3d.h"
#include "Matrix4.h"
#include "Plane3d.h"
#include "Triangle3d.h"
#include "Vector3d.h"

#include "MathsTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace irr;
using namespace irr::core;

namespace
{
// Normalises the normal first, so the plane has a unit normal and D is taken from the point.
plane3df unitPlaneThrough(const vector3df& point, vector3df normal)
{
    normal.normalize();
    return plane3df(point, normal);
}
} // namespace

TEST(Vector3d, NormalizeEqualityAndCrossProduct)
{
    vector3df zero;
    zero.normalize();
    EXPECT_EQ(zero.X, 0.f); // no division by zero
    EXPECT_EQ(zero.getLengthSQ(), 0.f);

    // A 3-4-5 vector has length 5, so normalising gives (0.6, 0, 0.8).
    vector3df v(3.f, 0.f, 4.f);
    v.normalize();
    EXPECT_FLOAT_EQ(v.X, 0.6f);
    EXPECT_FLOAT_EQ(v.Z, 0.8f);
    // setLength returns the vector itself, so the new Y can be read straight off the call.
    EXPECT_FLOAT_EQ(vector3df(0.f, 5.f, 0.f).setLength(2.f).Y, 2.f);

    // Equality uses the rounding error 0.000001.
    EXPECT_EQ(vector3df(1.f, 2.f, 3.f), vector3df(1.0000005f, 2.f, 3.f));
    // A difference of 0.00001 exceeds the rounding tolerance, so the vectors are unequal.
    EXPECT_NE(vector3df(1.f, 2.f, 3.f), vector3df(1.00001f, 2.f, 3.f));
    // Integer vectors compare exactly.
    EXPECT_EQ(vector3di(1, 2, 3), vector3di(1, 2, 3));
    EXPECT_NE(vector3di(1, 2, 3), vector3di(1, 2, 4));

    // The cross product is right-handed: X cross Y gives +Z.
    EXPECT_EQ(vector3df(1.f, 0.f, 0.f).crossProduct(vector3df(0.f, 1.f, 0.f)), vector3df(0.f, 0.f, 1.f));

    // getInterpolated: other at 0, this at 1.
    const vector3df a(10.f, 0.f, 0.f), b(0.f, 4.f, 0.f);
    EXPECT_EQ(a.getInterpolated(b, 0.0), b);
    EXPECT_EQ(a.getInterpolated(b, 1.0), a);
    // At 0.25: X = 0 + (10 - 0) * 0.25 = 2.5 and Y = 4 + (0 - 4) * 0.25 = 3.
    EXPECT_EQ(a.getInterpolated(b, 0.25), vector3df(2.5f, 3.f, 0.f));

    // (1, 1, 1) lies between the two points, while (3, 3, 3) lies beyond the second one.
    EXPECT_TRUE(vector3df(1.f, 1.f, 1.f).isBetweenPoints(vector3df(0.f, 0.f, 0.f), vector3df(2.f, 2.f, 2.f)));
    EXPECT_FALSE(vector3df(3.f, 3.f, 3.f).isBetweenPoints(vector3df(0.f, 0.f, 0.f), vector3df(2.f, 2.f, 2.f)));
}

TEST(Vector3d, RotationsAboutAnAxis)
{
    struct Case
    {
        const char* name;
        // A member-function pointer lets one loop drive all three plane rotations.
        void (vector3df::*rotate)(f64, const vector3df&);
        vector3df in, expected;
    };
    // Each case turns a unit axis by 90 degrees about the origin within the named plane. The third
    // coordinate, 5, must stay as it is.
    const Case cases[] = {
        {"XZ", &vector3df::rotateXZBy, {1.f, 5.f, 0.f}, {0.f, 5.f, 1.f}},
        {"XY", &vector3df::rotateXYBy, {1.f, 0.f, 5.f}, {0.f, 1.f, 5.f}},
        {"YZ", &vector3df::rotateYZBy, {5.f, 1.f, 0.f}, {5.f, 0.f, 1.f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vector3df v(c.in);
        (v.*c.rotate)(90.0, vector3df());
        // The 1e-6 tolerance allows for sin and cos of 90 degrees not being exact in floating
        // point.
        expectVectorNear(v, c.expected, 1e-6f);
    }
    // About a centre other than the origin.
    vector3df p(2.f, 0.f, 1.f);
    // The offset from the centre is (1, 0, 0). A 180-degree turn makes it (-1, 0, 0), which gives
    // (0, 0, 1).
    p.rotateXZBy(180.0, vector3df(1.f, 0.f, 1.f));
    expectVectorNear(p, vector3df(0.f, 0.f, 1.f), 1e-6f);
}

TEST(Vector3d, HorizontalAngleTurnsPlusZOntoTheDirection)
{
    // The directions include straight up and vectors that are not unit length, along with ones in
    // every quadrant.
    const vector3df directions[] = {{0.f, 0.f, 1.f}, {1.f, 0.f, 0.f},     {-1.f, 0.f, -1.f},
                                    {0.f, 1.f, 0.f}, {0.3f, -0.8f, 0.5f}, {-2.f, 3.f, 0.5f}};
    for (vector3df d : directions)
    {
        SCOPED_TRACE(testing::Message() << d.X << " " << d.Y << " " << d.Z);
        const vector3df angle = d.getHorizontalAngle();
        // The horizontal angle never uses a Z rotation, and its X and Y angles stay in [0, 360).
        EXPECT_EQ(angle.Z, 0.f);
        for (f32 a : {angle.X, angle.Y})
        {
            EXPECT_GE(a, 0.f);
            EXPECT_LT(a, 360.f);
        }
        matrix4 m;
        // Rotating +Z by the returned angles must give the original direction, normalised. This is
        // checked on the loop's copy.
        m.setRotationDegrees(angle);
        vector3df forward(0.f, 0.f, 1.f);
        m.rotateVect(forward);
        expectVectorNear(forward, d.normalize(), 1e-5f);
    }
}

TEST(Plane3d, IntersectionOfThreePlanes)
{
    struct Case
    {
        const char* name;
        plane3df a, b, c;
    };
    const vector3df p(1.f, 2.f, 3.f);
    // Every plane passes through p. With plane3df(normal, D) meaning normal · x + D = 0, the
    // scaled case 2x - 2 = 0 gives x = 1, 3y - 6 = 0 gives y = 2, and 0.5z - 1.5 = 0 gives z = 3.
    const Case cases[] = {
        {"unit axis planes", plane3df(vector3df(1.f, 0.f, 0.f), -1.f), plane3df(vector3df(0.f, 1.f, 0.f), -2.f),
         plane3df(vector3df(0.f, 0.f, 1.f), -3.f)},
        {"unit axis planes, other order", plane3df(vector3df(0.f, 0.f, 1.f), -3.f),
         plane3df(vector3df(1.f, 0.f, 0.f), -1.f), plane3df(vector3df(0.f, 1.f, 0.f), -2.f)},
        {"oblique unit planes", unitPlaneThrough(p, vector3df(1.f, 1.f, 0.f)),
         unitPlaneThrough(p, vector3df(0.f, 1.f, 1.f)), unitPlaneThrough(p, vector3df(1.f, -2.f, 1.f))},
        {"normals of other lengths", plane3df(vector3df(2.f, 0.f, 0.f), -2.f), plane3df(vector3df(0.f, 3.f, 0.f), -6.f),
         plane3df(vector3df(0.f, 0.f, 0.5f), -1.5f)},
        {"oblique normals of other lengths", plane3df(p, vector3df(3.f, 3.f, 0.f)),
         plane3df(p, vector3df(0.f, 0.2f, 0.2f)), plane3df(p, vector3df(1.f, -2.f, 1.f))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vector3df out;
        // ASSERT stops the case before an unset output would be compared.
        ASSERT_TRUE(c.a.getIntersectionWithPlanes(c.b, c.c, out));
        expectVectorNear(out, p, 1e-5f);
    }
}

TEST(Plane3d, NoCommonPointLeavesTheOutputAlone)
{
    // The names give each plane's equation: x1 is x = 1, y7 is y = 7, and so on.
    const plane3df x1(vector3df(1.f, 0.f, 0.f), -1.f);
    const plane3df x5(vector3df(1.f, 0.f, 0.f), -5.f);
    const plane3df y2(vector3df(0.f, 1.f, 0.f), -2.f);
    const plane3df y7(vector3df(0.f, 1.f, 0.f), -7.f);
    const plane3df z3(vector3df(0.f, 0.f, 1.f), -3.f);

    struct Case
    {
        const char* name;
        const plane3df &a, &b, &c;
    };
    // These are three ways of having no single common point: parallel planes, a repeated plane,
    // and a third plane parallel to the first two's line.
    const Case cases[] = {
        {"first two parallel", x1, x5, z3},
        {"same plane twice", x1, x1, z3},
        {"third parallel to the common line", x1, y2, y7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sentinel (9, 9, 9) shows that a failed call leaves the output untouched.
        vector3df out(9.f, 9.f, 9.f);
        EXPECT_FALSE(c.a.getIntersectionWithPlanes(c.b, c.c, out));
        EXPECT_EQ(out, vector3df(9.f, 9.f, 9.f));
    }

    vector3df point, dir;
    // The planes x = 1 and y = 2 meet in the line through (1, 2, 0) running along Z.
    ASSERT_TRUE(x1.getIntersectionWithPlane(y2, point, dir));
    expectVectorNear(point, vector3df(1.f, 2.f, 0.f), 1e-6f);
    // The direction is the cross product of the unit normals, (1, 0, 0) x (0, 1, 0) = (0, 0, 1),
    // so it is exact.
    EXPECT_EQ(dir, vector3df(0.f, 0.f, 1.f));
    EXPECT_TRUE(x1.existsIntersection(y2));
    // Parallel planes report no intersection.
    EXPECT_FALSE(x1.existsIntersection(x5));
}

TEST(Plane3d, LinesAndPoints)
{
    const plane3df y2(vector3df(0.f, 2.f, 0.f), vector3df(0.f, 1.f, 0.f));
    // D = -(normal · point) = -(1 * 2) = -2.
    EXPECT_FLOAT_EQ(y2.D, -2.f);
    // The member point is the normal scaled by -D, which is (0, 2, 0).
    EXPECT_EQ(y2.getMemberPoint(), vector3df(0.f, 2.f, 0.f));

    vector3df out;
    // The line from the origin along (1, 1, 0) reaches y = 2 at t = 2, which is (2, 2, 0). The
    // direction (1, 0, 1) runs parallel to the plane.
    ASSERT_TRUE(y2.getIntersectionWithLine(vector3df(0.f, 0.f, 0.f), vector3df(1.f, 1.f, 0.f), out));
    EXPECT_EQ(out, vector3df(2.f, 2.f, 0.f));
    EXPECT_FALSE(y2.getIntersectionWithLine(vector3df(0.f, 0.f, 0.f), vector3df(1.f, 0.f, 1.f), out));

    // The segment from 0 to 4 in Y crosses y = 2. A segment ending at y = 1 stops short and leaves
    // the output at its sentinel.
    EXPECT_TRUE(y2.getIntersectionWithLimitedLine(vector3df(0.f, 0.f, 0.f), vector3df(0.f, 4.f, 0.f), out));
    EXPECT_EQ(out, vector3df(0.f, 2.f, 0.f));
    out.set(7.f, 7.f, 7.f);
    EXPECT_FALSE(y2.getIntersectionWithLimitedLine(vector3df(0.f, 0.f, 0.f), vector3df(0.f, 1.f, 0.f), out));
    EXPECT_EQ(out, vector3df(7.f, 7.f, 7.f));
    // The segment runs from 0 to 8 in Y and crosses y = 2 at 2 / 8 = 0.25 of its length.
    EXPECT_FLOAT_EQ(y2.getKnownIntersectionWithLine(vector3df(0.f, 0.f, 0.f), vector3df(0.f, 8.f, 0.f)), 0.25f);

    // Front is the side the normal points to (y > 2). A point within the rounding tolerance of the
    // plane counts as planar.
    const struct
    {
        vector3df point;
        EIntersectionRelation3D relation;
    } sides[] = {
        {{5.f, 3.f, -1.f}, ISREL3D_FRONT},
        {{5.f, 1.f, -1.f}, ISREL3D_BACK},
        {{5.f, 2.f, -1.f}, ISREL3D_PLANAR},
        {{5.f, 2.0000005f, -1.f}, ISREL3D_PLANAR},
    };
    for (const auto& s : sides)
        EXPECT_EQ(y2.classifyPointRelation(s.point), s.relation) << s.point.Y;

    // Through three points: normal (B - A) x (C - A), normalised.
    const plane3df tri(vector3df(0.f, 1.f, 0.f), vector3df(0.f, 1.f, 1.f), vector3df(1.f, 1.f, 0.f));
    EXPECT_EQ(tri.Normal, vector3df(0.f, 1.f, 0.f));
    EXPECT_FLOAT_EQ(tri.D, -1.f);
    // The front faces a viewer looking against the normal, so looking down (0, -1, 0) sees the
    // front.
    EXPECT_TRUE(tri.isFrontFacing(vector3df(0.f, -1.f, 0.f)));
    EXPECT_FALSE(tri.isFrontFacing(vector3df(0.f, 1.f, 0.f)));
}

TEST(AABBox3d, GrowingFromPointsAndBoxes)
{
    const aabbox3df unset;
    // A default box spans -1 to 1 on each axis, not zero size.
    EXPECT_EQ(unset.MinEdge, vector3df(-1.f, -1.f, -1.f));
    EXPECT_EQ(unset.MaxEdge, vector3df(1.f, 1.f, 1.f));

    aabbox3df box;
    // Resetting to a point gives a zero-size box, which reports empty.
    box.reset(vector3df(1.f, 2.f, 3.f));
    EXPECT_TRUE(box.isEmpty());
    const vector3df points[] = {{0.f, 5.f, 3.f}, {4.f, -1.f, 3.5f}, {2.f, 2.f, 2.f}, {3.f, 3.f, 3.f}};
    for (const vector3df& p : points)
        box.addInternalPoint(p);
    // The box grows per axis from the reset point (1, 2, 3): X runs 0..4, Y runs -1..5, and Z runs
    // 2..3.5.
    EXPECT_EQ(box.MinEdge, vector3df(0.f, -1.f, 2.f));
    EXPECT_EQ(box.MaxEdge, vector3df(4.f, 5.f, 3.5f));
    EXPECT_FALSE(box.isEmpty());
    // The centre is (0+4)/2, (-1+5)/2 and (2+3.5)/2. The extent is 4, 6 and 1.5, so the volume is
    // 4 * 6 * 1.5 = 36.
    EXPECT_EQ(box.getCenter(), vector3df(2.f, 2.f, 2.75f));
    EXPECT_EQ(box.getExtent(), vector3df(4.f, 6.f, 1.5f));
    EXPECT_FLOAT_EQ(box.getVolume(), 36.f);

    // The box grows per axis to cover the other box, keeping its own larger max X and Z.
    box.addInternalBox(aabbox3df(-2.f, 0.f, 0.f, 1.f, 9.f, 1.f));
    EXPECT_EQ(box.MinEdge, vector3df(-2.f, -1.f, 0.f));
    EXPECT_EQ(box.MaxEdge, vector3df(4.f, 9.f, 3.5f));

    // The arguments are min then max corner, (5, 1, 7) and (1, 2, 3). repair swaps each axis that
    // is backwards.
    aabbox3df inverted(5.f, 1.f, 7.f, 1.f, 2.f, 3.f);
    inverted.repair();
    EXPECT_EQ(inverted.MinEdge, vector3df(1.f, 1.f, 3.f));
    EXPECT_EQ(inverted.MaxEdge, vector3df(5.f, 2.f, 7.f));

    // other at d = 0, this at d = 1, edge by edge.
    const aabbox3df a(0.f, 0.f, 0.f, 2.f, 2.f, 2.f), b(10.f, 10.f, 10.f, 20.f, 20.f, 20.f);
    // Min edge: 10 + (0 - 10) * 0.25 = 7.5. Max edge: 20 + (2 - 20) * 0.25 = 15.5.
    const aabbox3df mid = a.getInterpolated(b, 0.25f);
    EXPECT_EQ(mid.MinEdge, vector3df(7.5f, 7.5f, 7.5f));
    EXPECT_EQ(mid.MaxEdge, vector3df(15.5f, 15.5f, 15.5f));
}

TEST(AABBox3d, PointsInsideAndOverlaps)
{
    const aabbox3df box(0.f, 0.f, 0.f, 2.f, 4.f, 6.f);
    // isPointInside counts points on the faces as inside, while isPointTotalInside needs them
    // strictly inside.
    const struct
    {
        vector3df p;
        bool inside, totalInside;
    } points[] = {
        {{1.f, 1.f, 1.f}, true, true},     {{0.f, 2.f, 3.f}, true, false},   {{2.f, 4.f, 6.f}, true, false},
        {{-0.1f, 1.f, 1.f}, false, false}, {{1.f, 4.5f, 1.f}, false, false}, {{1.f, 1.f, 6.1f}, false, false},
    };
    for (const auto& c : points)
    {
        SCOPED_TRACE(testing::Message() << c.p.X << " " << c.p.Y << " " << c.p.Z);
        EXPECT_EQ(box.isPointInside(c.p), c.inside);
        EXPECT_EQ(box.isPointTotalInside(c.p), c.totalInside);
    }

    // Sharing a face counts as intersecting. isFullInside asks whether the other box lies within
    // this one, so the enclosing box is not inside.
    const struct
    {
        const char* name;
        aabbox3df other;
        bool intersects, fullInside;
    } boxes[] = {
        {"overlapping", {1.f, 1.f, 1.f, 5.f, 5.f, 5.f}, true, false},
        {"touching a face", {2.f, 0.f, 0.f, 3.f, 1.f, 1.f}, true, false},
        {"inside", {0.5f, 0.5f, 0.5f, 1.f, 1.f, 1.f}, true, true},
        {"apart in Z only", {0.f, 0.f, 7.f, 2.f, 4.f, 8.f}, false, false},
        {"enclosing", {-1.f, -1.f, -1.f, 9.f, 9.f, 9.f}, true, false},
    };
    for (const auto& c : boxes)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box.intersectsWithBox(c.other), c.intersects);
        EXPECT_EQ(c.other.intersectsWithBox(box), c.intersects);
        EXPECT_EQ(c.other.isFullInside(box), c.fullInside);
    }
}

TEST(AABBox3d, EdgesInTheirFixedOrder)
{
    const aabbox3df box(1.f, 2.f, 3.f, 4.f, 6.f, 8.f);
    vector3df edges[8];
    box.getEdges(edges);
    // Index bit 0 picks the max Y, bit 1 the max Z and bit 2 the max X. Index 1 is (1, 6, 3),
    // index 2 is (1, 2, 8) and index 4 is (4, 2, 3).
    const vector3df expected[8] = {{1.f, 2.f, 3.f}, {1.f, 6.f, 3.f}, {1.f, 2.f, 8.f}, {1.f, 6.f, 8.f},
                                   {4.f, 2.f, 3.f}, {4.f, 6.f, 3.f}, {4.f, 2.f, 8.f}, {4.f, 6.f, 8.f}};
    for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(edges[i], expected[i]) << "corner " << i;
}

TEST(AABBox3d, LinesAndPlanes)
{
    const aabbox3df box(0.f, 0.f, 0.f, 2.f, 2.f, 2.f);
    // Each skew miss overlaps the box's range on every axis but passes beside an edge parallel to
    // the named axis. For example, the first line reaches x = 0 at y = 2.5 and y = 2 at x = -0.5.
    // A segment wholly inside counts as a hit.
    const struct
    {
        const char* name;
        line3df line;
        bool hits;
    } lines[] = {
        {"through the middle", {-1.f, 1.f, 1.f, 3.f, 1.f, 1.f}, true},
        {"diagonal through a corner region", {-1.f, -1.f, -1.f, 0.5f, 0.5f, 0.5f}, true},
        {"stops short", {-3.f, 1.f, 1.f, -1.f, 1.f, 1.f}, false},
        {"passes beside", {-1.f, 3.f, 1.f, 3.f, 3.f, 1.f}, false},
        {"skew miss past a Z edge", {-1.f, 1.5f, 1.f, 1.f, 3.5f, 1.f}, false},
        {"skew miss past a Y edge", {-1.f, 1.f, 1.5f, 1.f, 1.f, 3.5f}, false},
        {"skew miss past an X edge", {1.f, -1.f, 1.5f, 1.f, 1.f, 3.5f}, false},
        {"inside", {0.5f, 0.5f, 0.5f, 1.f, 1.f, 1.f}, true},
    };
    for (const auto& c : lines)
        EXPECT_EQ(box.intersectsWithLine(c.line), c.hits) << c.name;

    // y + 1 = 0 lies below the box, so the box is on the normal's side. y = 3 lies above it, and y
    // = 1 cuts it, which gives CLIPPED.
    EXPECT_EQ(box.classifyPlaneRelation(plane3df(vector3df(0.f, 1.f, 0.f), 1.f)), ISREL3D_FRONT);
    EXPECT_EQ(box.classifyPlaneRelation(plane3df(vector3df(0.f, 1.f, 0.f), -3.f)), ISREL3D_BACK);
    EXPECT_EQ(box.classifyPlaneRelation(plane3df(vector3df(0.f, 1.f, 0.f), -1.f)), ISREL3D_CLIPPED);
}

TEST(Line3d, ClosestPoint)
{
    const line3df line(0.f, 0.f, 0.f, 10.f, 0.f, 0.f);
    // The foot of the perpendicular is clamped to the segment, so points beyond either end map to
    // that end.
    const struct
    {
        vector3df point, expected;
    } cases[] = {
        {{3.f, 5.f, -2.f}, {3.f, 0.f, 0.f}},
        {{-4.f, 1.f, 0.f}, {0.f, 0.f, 0.f}},
        {{12.f, 0.f, 3.f}, {10.f, 0.f, 0.f}},
        {{10.f, 1.f, 0.f}, {10.f, 0.f, 0.f}},
    };
    for (const auto& c : cases)
        expectVectorNear(line.getClosestPoint(c.point), c.expected, 1e-6f);

    const line3df degenerate(1.f, 2.f, 3.f, 1.f, 2.f, 3.f);
    // A zero-length segment returns its start for any point.
    EXPECT_EQ(degenerate.getClosestPoint(vector3df(5.f, 5.f, 5.f)), vector3df(1.f, 2.f, 3.f));

    EXPECT_FLOAT_EQ(line.getLength(), 10.f);
    EXPECT_EQ(line.getMiddle(), vector3df(5.f, 0.f, 0.f));
    // Line equality ignores direction, so reversed end points compare equal.
    EXPECT_EQ(line3df(1.f, 2.f, 3.f, 4.f, 5.f, 6.f), line3df(4.f, 5.f, 6.f, 1.f, 2.f, 3.f));
}

TEST(Line3d, IntersectionWithSphere)
{
    const line3df line(0.f, 0.f, 0.f, 0.f, 0.f, 10.f);
    // The distance is measured along the line from its start to where it first meets the sphere.
    // It is negative when that point lies behind the start. For the off-axis case, 3² + (z - 8)² =
    // 25 gives z = 4. A miss leaves the output at 99.
    const struct
    {
        const char* name;
        vector3df centre;
        f32 radius;
        bool hits;
        f64 distance;
    } cases[] = {
        {"ahead", {0.f, 0.f, 5.f}, 1.f, true, 4.0},         {"ahead, off axis", {0.f, 3.f, 8.f}, 5.f, true, 4.0},
        {"grazing", {0.f, 2.f, 5.f}, 2.f, true, 5.0},       {"missed", {0.f, 3.f, 5.f}, 2.f, false, 0.0},
        {"start inside", {0.f, 0.f, 1.f}, 2.f, true, -1.0}, {"behind the start", {0.f, 0.f, -5.f}, 1.f, true, -6.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        f64 distance = 99.0;
        EXPECT_EQ(line.getIntersectionWithSphere(c.centre, c.radius, distance), c.hits);
        if (c.hits)
            EXPECT_NEAR(distance, c.distance, 1e-5);
        else
            EXPECT_EQ(distance, 99.0);
    }
    f64 distance = 0.0;
    // A zero-length line reports no hit, even with its start inside the sphere.
    EXPECT_FALSE(
        line3df(1.f, 1.f, 1.f, 1.f, 1.f, 1.f).getIntersectionWithSphere(vector3df(1.f, 1.f, 1.f), 2.f, distance));
}

TEST(Triangle3d, PointInside)
{
    // This is a right triangle in the y = 0 plane with both legs 4 long.
    const triangle3df tri(vector3df(0.f, 0.f, 0.f), vector3df(4.f, 0.f, 0.f), vector3df(0.f, 0.f, 4.f));
    // Points on an edge or a vertex count as inside for both the exact and the fast test.
    const struct
    {
        const char* name;
        vector3df p;
        bool inside;
    } cases[] = {
        {"centre", {1.f, 0.f, 1.f}, true},
        {"on an edge", {2.f, 0.f, 0.f}, true},
        {"on the hypotenuse", {2.f, 0.f, 2.f}, true},
        {"a vertex", {4.f, 0.f, 0.f}, true},
        {"beyond the hypotenuse", {2.5f, 0.f, 2.f}, false},
        {"behind a leg", {1.f, 0.f, -0.5f}, false},
        {"far outside", {-3.f, 0.f, 9.f}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tri.isPointInside(c.p), c.inside);
        EXPECT_EQ(tri.isPointInsideFast(c.p), c.inside);
    }
    // The box must contain all three vertices, and a max X of 3 leaves out (4, 0, 0).
    EXPECT_TRUE(tri.isTotalInsideBox(aabbox3df(0.f, 0.f, 0.f, 4.f, 1.f, 4.f)));
    EXPECT_FALSE(tri.isTotalInsideBox(aabbox3df(0.f, 0.f, 0.f, 3.f, 1.f, 4.f)));
    // The closest point to (3, 0, 3) lies on the hypotenuse x + z = 4, at (2, 0, 2).
    expectVectorNear(tri.closestPointOnTriangle(vector3df(3.f, 0.f, 3.f)), vector3df(2.f, 0.f, 2.f), 1e-6f);
    // The area is 4 * 4 / 2 = 8.
    EXPECT_FLOAT_EQ(tri.getArea(), 8.f);
}

TEST(Triangle3d, IntersectionWithLines)
{
    const triangle3df tri(vector3df(0.f, 1.f, 0.f), vector3df(0.f, 1.f, 4.f), vector3df(4.f, 1.f, 0.f));
    // getIntersectionWithLine takes a start and a direction as an infinite line, while the limited
    // form only counts hits within the segment. The segment ending at y = 2 never reaches the
    // plane y = 1. The slanted one gets there halfway, at (1, 1, 1).
    const struct
    {
        const char* name;
        line3df line;
        bool hitsLine, hitsSegment;
        vector3df at;
    } cases[] = {
        {"straight down through it", {1.f, 5.f, 1.f, 1.f, -5.f, 1.f}, true, true, {1.f, 1.f, 1.f}},
        {"slanted", {0.f, 3.f, 0.f, 2.f, -1.f, 2.f}, true, true, {1.f, 1.f, 1.f}},
        {"segment stops above", {1.f, 5.f, 1.f, 1.f, 2.f, 1.f}, true, false, {1.f, 1.f, 1.f}},
        {"plane hit outside", {3.f, 5.f, 3.f, 3.f, -5.f, 3.f}, false, false, {}},
        {"parallel", {1.f, 2.f, 1.f, 2.f, 2.f, 1.f}, false, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        vector3df out(9.f, 9.f, 9.f);
        EXPECT_EQ(tri.getIntersectionWithLine(c.line.start, c.line.getVector(), out), c.hitsLine);
        EXPECT_EQ(out, c.hitsLine ? c.at : vector3df(9.f, 9.f, 9.f));
        out.set(9.f, 9.f, 9.f);
        EXPECT_EQ(tri.getIntersectionWithLimitedLine(c.line, out), c.hitsSegment);
        EXPECT_EQ(out, c.hitsSegment ? c.at : vector3df(9.f, 9.f, 9.f));
    }

    // Normal (B - A) x (C - A) points up here, so the triangle's front is seen from above.
    EXPECT_EQ(tri.getNormal(), vector3df(0.f, 16.f, 0.f));
    EXPECT_TRUE(tri.isFrontFacing(vector3df(0.f, -1.f, 0.f)));
    EXPECT_FALSE(tri.isFrontFacing(vector3df(0.f, 1.f, 0.f)));
    // (0, 0, 4) x (4, 0, 0) = (0, 16, 0), twice the area of 8. getPlane normalises this to (0, 1,
    // 0), with D = -1 for y = 1.
    const plane3df plane = tri.getPlane();
    EXPECT_EQ(plane.Normal, vector3df(0.f, 1.f, 0.f));
    EXPECT_FLOAT_EQ(plane.D, -1.f);
}
