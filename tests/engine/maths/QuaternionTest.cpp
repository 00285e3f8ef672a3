// Rotation quaternion: Euler construction, matrix forms, products and interpolation.
#include "Quaternion.h"

#include "MathsTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace irr;
using namespace irr::core;

namespace
{
// v is taken by value and the rotated copy is returned, so calls can be nested inside expressions.
vector3df rotated(const matrix4& m, vector3df v)
{
    m.rotateVect(v);
    return v;
}
} // namespace

TEST(Quaternion, DegreesToRadiansFactorIsTheStoredFloat)
{
    // One unit in the last place above pi / 180: 0x3C8EFA36.
    u32 bits = 0;
    static_assert(sizeof(bits) == sizeof(DEGTORAD), "float is 32 bits");
    // memcpy reads the float's bit pattern without breaking aliasing rules; the static_assert
    // guarantees the sizes match.
    std::memcpy(&bits, &DEGTORAD, sizeof(bits));
    EXPECT_EQ(bits, 0x3C8EFA36u);
}

TEST(Quaternion, EulerDegreesYaw90AndTheTwoRotationBuilders)
{
    const vector3df degrees(0.f, 90.f, 0.f);
    const quaternion q(degrees * DEGTORAD);
    // A yaw of 90 degrees puts sin(45°) in Y and cos(45°) in W.
    expectQuatNear(q, quaternion(0.f, 0.70710678f, 0.f, 0.70710678f), 1e-6f);

    // Scene nodes rotate through the quaternion: X goes to +Z ...
    expectVectorNear(rotated(q.getMatrix(), vector3df(1.f, 0.f, 0.f)), vector3df(0.f, 0.f, 1.f), 1e-6f);
    // ... while the Euler matrix builder with the same angles sends it to -Z: the two are transposes.
    matrix4 euler;
    // Same angles as above, but built as a matrix by the Euler setter instead of through the
    // quaternion.
    euler.setRotationRadians(degrees * DEGTORAD);
    expectVectorNear(rotated(euler, vector3df(1.f, 0.f, 0.f)), vector3df(0.f, 0.f, -1.f), 1e-6f);

    // With general angles, the quaternion's matrix still equals the transpose of the Euler matrix
    // in the 3x3 part.
    const vector3df general(0.4f, -1.2f, 2.5f);
    matrix4 m;
    m.setRotationRadians(general);
    const matrix4 fromQuat = quaternion(general).getMatrix();
    const matrix4 t = m.getTransposed();
    for (u32 i : {0u, 1u, 2u, 4u, 5u, 6u, 8u, 9u, 10u})
        EXPECT_NEAR(fromQuat[i], t[i], 1e-6f) << "element " << i;
}

TEST(Quaternion, EulerConstructionIsNormalisedAndRoundTrips)
{
    const vector3df angles[] = {{0.f, 0.f, 0.f},     {0.3f, -0.7f, 1.1f},   {-2.f, 0.5f, 3.f},
                                {1.5f, 1.2f, -0.2f}, {0.3f, HALF_PI, 0.2f}, {0.f, -HALF_PI, 1.f}};
    for (const vector3df& a : angles)
    {
        SCOPED_TRACE(testing::Message() << a.X << " " << a.Y << " " << a.Z);
        const quaternion q(a);
        // The Euler constructor must produce a unit quaternion.
        EXPECT_NEAR(q.dotProduct(q), 1.f, 1e-6f);

        // Composition order: X first, then Y, then Z, with the engine's product.
        const quaternion composed = quaternion(a.X, 0.f, 0.f) * quaternion(0.f, a.Y, 0.f) * quaternion(0.f, 0.f, a.Z);
        // Taking the absolute value of the dot product accepts either sign, because q and -q are
        // the same rotation.
        EXPECT_NEAR(std::fabs(composed.dotProduct(q)), 1.f, 1e-6f);

        vector3df back;
        q.toEuler(back);
        // quaternion(back) may come out as -q, so q's sign is flipped to match before the
        // components are compared.
        expectQuatNear(quaternion(back), q.dotProduct(quaternion(back)) < 0 ? q * -1.f : q, 1e-5f);
    }
}

TEST(Quaternion, ToEulerAtExactlyNinetyDegreesPitch)
{
    // Euler (0, 90, 90) degrees: X and Z turn about the same axis here, so X is reported as 0.
    const quaternion q(-0.5f, 0.5f, 0.5f, 0.5f);
    vector3df euler;
    q.toEuler(euler);
    EXPECT_NEAR(euler.X, 0.f, 1e-6f);
    EXPECT_NEAR(euler.Y, HALF_PI, 1e-6f);
    EXPECT_NEAR(euler.Z, HALF_PI, 1e-6f);
}

TEST(Quaternion, MatrixRoundTripCoversEveryTraceBranch)
{
    // Rotations whose matrices take each branch of the conversion: positive trace, then the largest
    // diagonal element at 0, 5 and 10.
    const quaternion rotations[] = {
        quaternion(0.3f, -0.2f, 0.1f),
        quaternion().fromAngleAxis(3.0f, vector3df(0.8f, 0.48f, 0.36f)),
        quaternion().fromAngleAxis(3.0f, vector3df(0.36f, 0.8f, 0.48f)),
        quaternion().fromAngleAxis(3.0f, vector3df(0.48f, 0.36f, 0.8f)),
        quaternion().fromAngleAxis(3.1f, vector3df(0.48f, 0.6f, 0.64f)),
    };
    for (const quaternion& q : rotations)
    {
        SCOPED_TRACE(testing::Message() << q.X << " " << q.Y << " " << q.Z << " " << q.W);
        const matrix4 m = q.getMatrix();
        // getMatrix leaves the flag clear, writes no translation, and sets element 15 to 1.
        EXPECT_FALSE(m.getDefinitelyIdentityMatrix());
        EXPECT_EQ(m[3], 0.f);
        EXPECT_EQ(m[12], 0.f);
        EXPECT_EQ(m[15], 1.f);
        quaternion back(m);
        // Converting back from the matrix can give -q, so the sign is aligned with q before
        // comparing.
        if (back.dotProduct(q) < 0.f)
            back *= -1.f;
        expectQuatNear(back, q, 1e-5f);
    }
    // The identity matrix must convert to the default quaternion exactly (tolerance 0).
    expectQuatNear(quaternion(IdentityMatrix), quaternion(), 0.f);
}

TEST(Quaternion, PlainMatrixTurnsTheYAxisOntoADirection)
{
    // Check: 0.1296 + 0.2304 + 0.64 = 1.
    vector3df n(0.36f, 0.48f, 0.8f); // unit length
    // The vector part (n.Z, 0, -n.X) is Y × n, and W is 1 + Y·n. This is the half-way rotation
    // from Y to n. It is unnormalised, so normalize() is required, and it becomes all zeros when n
    // = -Y.
    quaternion q(n.Z, 0.f, -n.X, 1.f + n.Y);
    q.normalize();
    matrix4 plain;
    q.getPlainMatrix(plain);
    expectVectorNear(rotated(plain, vector3df(0.f, 1.f, 0.f)), n, 1e-6f);

    const matrix4 node = q.getMatrix();
    const matrix4 t = plain.getTransposed();
    // The plain matrix is the exact transpose of getMatrix, element for element.
    for (u32 i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(node[i], t[i]) << "element " << i;
}

TEST(Quaternion, ProductFollowsTheEngineFormula)
{
    const quaternion a(1.f, 2.f, 3.f, 4.f), b(-2.f, 0.5f, 1.f, 3.f);
    const quaternion p = a * b;
    // These four expectations are the standard quaternion product with b on the left, so the
    // engine's a * b equals standard b·a.
    EXPECT_FLOAT_EQ(p.W, b.W * a.W - b.X * a.X - b.Y * a.Y - b.Z * a.Z);
    EXPECT_FLOAT_EQ(p.X, b.W * a.X + b.X * a.W + b.Y * a.Z - b.Z * a.Y);
    EXPECT_FLOAT_EQ(p.Y, b.W * a.Y + b.Y * a.W + b.Z * a.X - b.X * a.Z);
    EXPECT_FLOAT_EQ(p.Z, b.W * a.Z + b.Z * a.W + b.X * a.Y - b.Y * a.X);

    // Like matrix products, a × b's matrix applies b first, then a.
    const quaternion qa(0.2f, 0.9f, -0.4f), qb(-1.0f, 0.3f, 0.6f);
    const vector3df v(0.3f, -2.f, 1.f);
    // The product's matrix rotates by qb first and then by qa, matching the matrix product of the
    // two.
    expectVectorNear(rotated((qa * qb).getMatrix(), v), rotated(qa.getMatrix(), rotated(qb.getMatrix(), v)), 1e-5f);
    const matrix4 product = qa.getMatrix() * qb.getMatrix();
    const matrix4 fromProduct = (qa * qb).getMatrix();
    for (u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(fromProduct[i], product[i], 1e-6f) << "element " << i;

    quaternion inv(qa);
    inv.makeInverse();
    // qa has unit length, so its inverse is the conjugate, and the product with it gives the
    // identity.
    expectQuatNear(qa * inv, quaternion(), 1e-6f);
}

TEST(Quaternion, NormalizeLeavesUnitAndZeroQuaternionsAlone)
{
    quaternion unit(0.f, 0.6f, 0.f, 0.8f);
    const quaternion before(unit);
    unit.normalize();
    // A quaternion that already has unit length comes through normalize bit-for-bit unchanged.
    EXPECT_EQ(unit, before);

    quaternion q(0.f, 3.f, 0.f, 4.f);
    // Traced: the length is sqrt(9 + 16) = 5, which gives (0, 0.6, 0, 0.8).
    q.normalize();
    expectQuatNear(q, quaternion(0.f, 0.6f, 0.f, 0.8f), 1e-7f);

    quaternion zero(0.f, 0.f, 0.f, 0.f);
    // The zero quaternion stays zero.
    zero.normalize();
    EXPECT_EQ(zero, quaternion(0.f, 0.f, 0.f, 0.f)); // no division by zero
}

TEST(Quaternion, SlerpEndsShortestArcAndNearlyEqualInputs)
{
    const quaternion q1(0.f, 0.f, 0.f), q2(0.f, 1.5f, 0.f);
    quaternion r;
    expectQuatNear(r.slerp(q1, q2, 0.f), q1, 1e-6f);
    expectQuatNear(r.slerp(q1, q2, 1.f), q2, 1e-6f);
    // q1 is the identity and q2 is a yaw of 1.5 rad, so the halfway point is a yaw of 0.75 rad.
    expectQuatNear(r.slerp(q1, q2, 0.5f), quaternion(0.f, 0.75f, 0.f), 1e-6f);

    // Opposite hemisphere: q1 is negated first, so t = 0 gives -q1.
    const quaternion far(0.f, 0.f, 0.f, -1.f);
    // far is the negated identity. Its dot product with q2 is negative, so it is flipped, and t =
    // 0 gives +identity.
    expectQuatNear(r.slerp(far, q2, 0.f), quaternion(0.f, 0.f, 0.f, 1.f), 1e-6f);
    expectQuatNear(r.slerp(far, q2, 1.f), q2, 1e-6f);

    // Nearly equal: linear blend, normalised.
    const quaternion a(0.f, 0.1f, 0.f), b(0.f, 0.12f, 0.f);
    // Yaws of 0.1 and 0.12 rad are close enough that slerp takes the normalised linear blend,
    // computed independently below.
    r.slerp(a, b, 0.5f);
    EXPECT_NEAR(r.dotProduct(r), 1.f, 1e-6f);
    const quaternion lin = (a * 0.5f) + (b * 0.5f);
    const f32 len = std::sqrt(lin.dotProduct(lin));
    expectQuatNear(r, lin * (1.f / len), 1e-6f);
}

TEST(Quaternion, AngleAxisRoundTrip)
{
    const vector3df axis(0.f, 0.6f, 0.8f);
    quaternion q;
    // The axis has unit length: 0.36 + 0.64 = 1.
    q.fromAngleAxis(1.25f, axis);
    f32 angle = 0.f;
    vector3df backAxis;
    q.toAngleAxis(angle, backAxis);
    EXPECT_NEAR(angle, 1.25f, 1e-5f);
    expectVectorNear(backAxis, axis, 1e-5f);

    // For the identity quaternion the angle is 0, and the undefined axis is reported as +Y.
    quaternion().toAngleAxis(angle, backAxis);
    EXPECT_EQ(angle, 0.f);
    EXPECT_EQ(backAxis, vector3df(0.f, 1.f, 0.f));
}
