// 4x4 matrix: element order, identity flag, products, inverses, rotations and projections.
#include "Matrix4.h"

#include "MathsTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace irr;
using namespace irr::core;

namespace
{
// A general affine matrix with rotation, non-uniform scale and translation.
matrix4 sampleMatrix()
{
    // The product applies the scale first and then the rotation. The translation is written into
    // elements 12 to 14 afterwards, so it is neither scaled nor rotated. The non-uniform scale
    // keeps the 3x3 part from being orthogonal, which sends inverses and plane normals through
    // their general path.
    matrix4 rot;
    rot.setRotationDegrees(vector3df(30.f, -45.f, 60.f));
    matrix4 scale;
    scale.setScale(vector3df(2.f, 0.5f, 3.f));
    matrix4 m = rot * scale;
    m.setTranslation(vector3df(4.f, -5.f, 6.f));
    return m;
}

// EM4CONST_NOTHING skips filling in the identity because setM overwrites all 16 slots. The
// array-reference parameter forces exactly 16 values at compile time, and they are read in storage
// order, so e[12] to e[14] become the translation.
matrix4 fromElements(const f32 (&e)[16])
{
    matrix4 m(matrix4::EM4CONST_NOTHING);
    m.setM(e);
    return m;
}

} // namespace

TEST(Matrix4, TransformsRowVectorsWithTranslationInElements12To14)
{
    // Every slot holds a distinct value, so an element read from the wrong index shows up as a
    // wrong sum.
    const f32 e[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const matrix4 m = fromElements(e);

    vector3df p(2.f, -1.f, 0.5f);
    // Traced: x' = 2*1 + (-1)*5 + 0.5*9 + 13 = 14.5.
    m.transformVect(p);
    // x' = x*M0 + y*M4 + z*M8 + M12, and so on.
    EXPECT_FLOAT_EQ(p.X, 2 * 1 - 5 + 0.5f * 9 + 13);
    EXPECT_FLOAT_EQ(p.Y, 2 * 2 - 6 + 0.5f * 10 + 14);
    EXPECT_FLOAT_EQ(p.Z, 2 * 3 - 7 + 0.5f * 11 + 15);

    f32 h[4];
    // The four-output form also returns the fourth row: 2*4 - 8 + 0.5*12 + 16 = 22. This is the w
    // a perspective divide would use, and the vector form drops it.
    m.transformVect(h, vector3df(2.f, -1.f, 0.5f));
    EXPECT_FLOAT_EQ(h[3], 2 * 4 - 8 + 0.5f * 12 + 16);

    vector3df d(2.f, -1.f, 0.5f);
    // rotateVect uses only the 3x3 part, so the M12 term is missing: 2 - 5 + 4.5 = 1.5.
    m.rotateVect(d);
    EXPECT_FLOAT_EQ(d.X, 2 * 1 - 5 + 0.5f * 9);

    matrix4 t;
    t.setTranslation(vector3df(7.f, 8.f, 9.f));
    EXPECT_FLOAT_EQ(t[12], 7.f);
    EXPECT_FLOAT_EQ(t[13], 8.f);
    EXPECT_FLOAT_EQ(t[14], 9.f);
    // Setting the translation on a default matrix clears the identity flag, even though elements 0
    // to 11 and 15 are untouched.
    EXPECT_FALSE(t.getDefinitelyIdentityMatrix());
    EXPECT_EQ(t.getTranslation(), vector3df(7.f, 8.f, 9.f));
    // operator()(row, col) reads element row*4 + col, so (3, 1) is element 13, the Y translation.
    EXPECT_FLOAT_EQ(t(3, 1), 8.f);
}

TEST(Matrix4, ProductAppliesRightOperandFirst)
{
    matrix4 translate;
    translate.setTranslation(vector3df(10.f, 0.f, 0.f));
    matrix4 scale;
    scale.setScale(2.f);

    // scale × translate: translate first, then scale.
    vector3df p(1.f, 1.f, 1.f);
    (scale * translate).transformVect(p);
    // Traced: the translation moves (1,1,1) to (11,1,1), and scaling by 2 then gives (22,2,2). The
    // other order is checked next and gives (12,2,2).
    EXPECT_EQ(p, vector3df(22.f, 2.f, 2.f));

    p.set(1.f, 1.f, 1.f);
    matrix4 m(translate);
    // *= keeps this matrix as the left operand, so m becomes translate * scale.
    m *= scale; // translate × scale: scale first
    m.transformVect(p);
    EXPECT_EQ(p, vector3df(12.f, 2.f, 2.f));

    // Element formula result[4c + r] = sum of a[4k + r] * b[4c + k] against a general pair.
    const f32 ea[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Traced: prod[0] = 2+0+9+39 = 50; prod[6] uses a[2,6,10,14] and b[4..7], giving -3+28+0+30 =
    // 55; prod[15] = 12+24+12+16 = 64.
    const f32 eb[16] = {2, 0, 1, 3, -1, 4, 0, 2, 5, 1, -2, 0, 3, 3, 1, 1};
    const matrix4 prod = fromElements(ea) * fromElements(eb);
    EXPECT_FLOAT_EQ(prod[0], 1 * 2 + 5 * 0 + 9 * 1 + 13 * 3);
    EXPECT_FLOAT_EQ(prod[6], 3 * -1 + 7 * 4 + 11 * 0 + 15 * 2);
    EXPECT_FLOAT_EQ(prod[15], 4 * 3 + 8 * 3 + 12 * 1 + 16 * 1);
}

TEST(Matrix4, IdentityFlagIsKeptOnlyByIdentityConstructionAndCopies)
{
    // A default-constructed matrix is an identity and carries the flag, and a copy keeps it.
    const matrix4 id;
    EXPECT_TRUE(id.getDefinitelyIdentityMatrix());
    EXPECT_TRUE(IdentityMatrix.getDefinitelyIdentityMatrix());
    EXPECT_TRUE(matrix4(id).getDefinitelyIdentityMatrix());

    matrix4 written;
    // Non-const operator[] clears the flag no matter what value is written.
    written[5] = 1.f; // writing the same value still clears the flag
    EXPECT_FALSE(written.getDefinitelyIdentityMatrix());
    // operator== compares only elements, so matrices with different flags can still be equal.
    EXPECT_EQ(written, id); // a clear flag says nothing about the elements

    matrix4 viaPointer;
    // Taking the writable pointer clears the flag even when nothing is written through it.
    viaPointer.pointer();
    EXPECT_FALSE(viaPointer.getDefinitelyIdentityMatrix());

    // isIdentity accepts elements within the rounding error and then sets the flag.
    matrix4 near;
    // This element is off by 5e-7, which isIdentity accepts. As a side effect isIdentity sets the
    // flag, so later products can take the shortcut.
    near[0] = 1.0000005f;
    EXPECT_TRUE(near.isIdentity());
    EXPECT_TRUE(near.getDefinitelyIdentityMatrix());
    matrix4 far;
    // An error of 1e-5 in the Z translation is outside the accepted rounding, so the check fails
    // and the flag stays clear.
    far[14] = 0.00001f;
    EXPECT_FALSE(far.isIdentity());
    EXPECT_FALSE(far.getDefinitelyIdentityMatrix());
}

TEST(Matrix4, MultiplyingByFlaggedIdentityTakesTheShortcut)
{
    const matrix4 m = sampleMatrix();

    matrix4 a(m);
    // The right operand is flagged, so the result equals m and keeps a's clear flag.
    a *= IdentityMatrix;
    EXPECT_EQ(a, m);
    EXPECT_FALSE(a.getDefinitelyIdentityMatrix());

    matrix4 b;
    // Here the left operand is the flagged one, so the result is a plain copy of m and takes m's
    // clear flag.
    b *= m; // this one is flagged: becomes a copy of m
    EXPECT_EQ(b, m);
    EXPECT_FALSE(b.getDefinitelyIdentityMatrix());

    // An unflagged identity still multiplies element by element and loses nothing.
    matrix4 plainIdentity;
    // Writing 1 into an identity clears the flag, which forces the full element-by-element
    // product.
    plainIdentity[0] = 1.f;
    const matrix4 c = m * plainIdentity;
    expectMatrixNear(c, m, 1e-6f);
    // The product of two flagged identities is itself flagged.
    EXPECT_TRUE((IdentityMatrix * IdentityMatrix).getDefinitelyIdentityMatrix());
}

TEST(Matrix4, ConstructionModes)
{
    const matrix4 m = sampleMatrix();
    // The inverse is computed once here and used as the expected value for the two inverse modes.
    matrix4 inv(matrix4::EM4CONST_NOTHING);
    ASSERT_TRUE(m.getInverse(inv));

    struct Case
    {
        const char* name;
        matrix4::eConstructor mode;
        matrix4 expected;
    };
    const Case cases[] = {
        {"copy", matrix4::EM4CONST_COPY, m},
        {"identity", matrix4::EM4CONST_IDENTITY, IdentityMatrix},
        {"transposed", matrix4::EM4CONST_TRANSPOSED, m.getTransposed()},
        {"inverse", matrix4::EM4CONST_INVERSE, inv},
        {"inverse transposed", matrix4::EM4CONST_INVERSE_TRANSPOSED, inv.getTransposed()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const matrix4 made(m, c.mode);
        expectMatrixNear(made, c.expected, 1e-6f);
        // Only identity mode sets the flag; m was built through setters, so its copy, transpose
        // and inverses all come out unflagged.
        EXPECT_EQ(made.getDefinitelyIdentityMatrix(), c.mode == matrix4::EM4CONST_IDENTITY);
    }

    // Nothing: zeros, flag clear.
    const matrix4 nothing(m, matrix4::EM4CONST_NOTHING);
    // NOTHING ignores its source: all 16 elements are zero and the flag is clear.
    EXPECT_FALSE(nothing.getDefinitelyIdentityMatrix());
    for (u32 i = 0; i < 16; ++i)
        EXPECT_EQ(nothing[i], 0.f);

    // Transpose and inverse of a flagged identity keep the flag.
    for (matrix4::eConstructor mode :
         {matrix4::EM4CONST_TRANSPOSED, matrix4::EM4CONST_INVERSE, matrix4::EM4CONST_INVERSE_TRANSPOSED})
        EXPECT_TRUE(matrix4(IdentityMatrix, mode).getDefinitelyIdentityMatrix()) << mode;
}

TEST(Matrix4, SingularMatrixHasNoInverse)
{
    // An all-zero matrix has determinant 0.
    matrix4 zero(matrix4::EM4CONST_NOTHING);
    matrix4 sentinel = sampleMatrix();
    const matrix4 before(sentinel);
    // sentinel is pre-filled with non-zero values, so any write by the failed getInverse would
    // show up in the comparison.
    EXPECT_FALSE(zero.getInverse(sentinel));
    EXPECT_EQ(sentinel, before); // out left as it was

    // A rank-deficient matrix (two equal rows) and one whose determinant is tiny.
    const f32 rank2[16] = {1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    matrix4 tiny;
    // The determinant is 0.01*0.01*0.001*1 = 1e-7. It is non-zero, but getInverse still refuses it
    // here, so a threshold decides rather than exact zero.
    tiny.setScale(vector3df(0.01f, 0.01f, 0.001f)); // determinant 1e-7
    for (const matrix4& singular : {fromElements(rank2), tiny})
    {
        // When the inverse constructor modes meet a singular source, they yield all zeros with the
        // flag clear.
        const matrix4 made(singular, matrix4::EM4CONST_INVERSE);
        EXPECT_FALSE(made.getDefinitelyIdentityMatrix());
        for (u32 i = 0; i < 16; ++i)
            EXPECT_EQ(made[i], 0.f);
        const matrix4 madeT(singular, matrix4::EM4CONST_INVERSE_TRANSPOSED);
        for (u32 i = 0; i < 16; ++i)
            EXPECT_EQ(madeT[i], 0.f);
        matrix4 inPlace(singular);
        // A failed makeInverse returns false and leaves the matrix as it was.
        EXPECT_FALSE(inPlace.makeInverse());
        EXPECT_EQ(inPlace, singular);
    }
}

TEST(Matrix4, InverseUndoesTheTransform)
{
    // Elements 3 and 11 are non-zero, so the fourth column is not (0,0,0,1). The inverse must
    // therefore handle a full projective matrix, not just an affine one.
    const f32 projective[16] = {2, 0, 1, 0.5f, 0, 3, 0, 0, 1, 0, 1, 1, 4, 5, 6, 1};
    for (const matrix4& m : {sampleMatrix(), fromElements(projective)})
    {
        matrix4 inv(matrix4::EM4CONST_NOTHING);
        ASSERT_TRUE(m.getInverse(inv));
        EXPECT_FALSE(inv.getDefinitelyIdentityMatrix());
        // Both product orders must give the identity within 2e-6.
        expectMatrixNear(m * inv, IdentityMatrix, 2e-6f);
        expectMatrixNear(inv * m, IdentityMatrix, 2e-6f);

        matrix4 self(m);
        ASSERT_TRUE(self.makeInverse());
        // With a tolerance of 0, the in-place inverse must be bit-identical to getInverse.
        expectMatrixNear(self, inv, 0.f);
    }

    // The primitive inverse of a rotation with translation agrees with the full one.
    matrix4 rigid;
    // A pure rotation plus translation, with no scale, is the case where the primitive inverse is
    // expected to agree with the full inverse (here within 1e-5).
    rigid.setRotationDegrees(vector3df(10.f, 20.f, 30.f));
    rigid.setTranslation(vector3df(1.f, 2.f, 3.f));
    matrix4 full(matrix4::EM4CONST_NOTHING), primitive(matrix4::EM4CONST_NOTHING);
    ASSERT_TRUE(rigid.getInverse(full));
    ASSERT_TRUE(rigid.getInversePrimitive(primitive));
    expectMatrixNear(primitive, full, 1e-5f);
}

TEST(Matrix4, RotationRadiansMatchesItsElementFormulas)
{
    const vector3df r(0.3f, -1.1f, 2.0f);
    matrix4 m;
    m.setTranslation(vector3df(5.f, 6.f, 7.f));
    // The translation is set first to show that setRotationRadians leaves elements 12 to 15 alone.
    m.setRotationRadians(r);

    const f64 cx = std::cos(0.3f), sx = std::sin(0.3f);
    const f64 cy = std::cos(-1.1f), sy = std::sin(-1.1f);
    const f64 cz = std::cos(2.0f), sz = std::sin(2.0f);
    // Only elements 0 to 10 are listed, in storage order. Elements 3 and 7 are zero, and element 2
    // is -sin(y).
    const f64 expected[11] = {cy * cz,
                              cy * sz,
                              -sy,
                              0,
                              sx * sy * cz - cx * sz,
                              sx * sy * sz + cx * cz,
                              sx * cy,
                              0,
                              cx * sy * cz + sx * sz,
                              cx * sy * sz - sx * cz,
                              cx * cy};
    for (u32 i = 0; i < 11; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-6) << "element " << i;
    EXPECT_EQ(m.getTranslation(), vector3df(5.f, 6.f, 7.f)); // untouched
    EXPECT_FLOAT_EQ(m[15], 1.f);
    EXPECT_FALSE(m.getDefinitelyIdentityMatrix());

    // Y by 90 degrees maps the X axis to -Z.
    matrix4 y90;
    // Traced: with only Y set, element 0 = cos(90°) = 0 and element 2 = -sin(90°) = -1, so
    // rotateVect maps (1,0,0) to (0,0,-1).
    y90.setRotationRadians(vector3df(0.f, HALF_PI, 0.f));
    vector3df x(1.f, 0.f, 0.f);
    y90.rotateVect(x);
    expectVectorNear(x, vector3df(0.f, 0.f, -1.f), 1e-6f);

    // The inverse rotation is the transpose of the 3×3 part.
    matrix4 inv;
    // Only the 3x3 part is compared; the inverse rotation carries no translation to match.
    inv.setInverseRotationRadians(r);
    const matrix4 t = m.getTransposed();
    for (u32 i : {0u, 1u, 2u, 4u, 5u, 6u, 8u, 9u, 10u})
        EXPECT_FLOAT_EQ(inv[i], t[i]) << "element " << i;
}

TEST(Matrix4, RotationDegreesRoundTrip)
{
    // The list covers angles past 180 and 360, and Y at 90 and 270 degrees, where X and Z are not
    // separately recoverable.
    const vector3df rotations[] = {
        {0.f, 0.f, 0.f},  {30.f, 45.f, 60.f}, {350.f, 10.f, 200.f}, {120.f, 300.f, 15.f},
        {0.f, 90.f, 0.f}, {20.f, 90.f, 50.f}, {10.f, 270.f, 30.f}, // Y at +/- 90: only X - Z or X + Z count
    };
    for (const vector3df& r : rotations)
    {
        matrix4 m;
        m.setRotationDegrees(r);
        matrix4 back;
        // Rotations are compared as rebuilt matrices, not as angle triples, so any equivalent
        // angle set that getRotationDegrees returns passes.
        back.setRotationDegrees(m.getRotationDegrees());
        SCOPED_TRACE(testing::Message() << r.X << " " << r.Y << " " << r.Z);
        expectMatrixNear(back, m, 2e-5f);
        const vector3df got = m.getRotationDegrees();
        for (f32 a : {got.X, got.Y, got.Z})
        {
            // Every reported angle lies in [0, 360).
            EXPECT_GE(a, 0.f);
            EXPECT_LT(a, 360.f);
        }
    }
    matrix4 m;
    m.setRotationDegrees(vector3df(30.f, 45.f, 60.f));
    // Away from the Y = ±90 cases, the original angles come back within 1e-3 degrees.
    expectVectorNear(m.getRotationDegrees(), vector3df(30.f, 45.f, 60.f), 1e-3f);
}

TEST(Matrix4, ScaleAndTextureSetters)
{
    matrix4 m;
    m.setRotationDegrees(vector3df(10.f, 20.f, 30.f));
    matrix4 s;
    s.setScale(vector3df(2.f, 3.f, 4.f));
    // The scale is applied first and the rotation after it, and getScale still recovers (2,3,4)
    // within 1e-5.
    expectVectorNear((m * s).getScale(), vector3df(2.f, 3.f, 4.f), 1e-5f);

    // Texture coordinates (u, v) go through elements 0, 4, 8 and 1, 5, 9.
    matrix4 flip;
    // With u' = u*m0 + v*m4 + m8 and v' = u*m1 + v*m5 + m9, the pair maps v = 0.125 to 0.875 and
    // leaves u = 0.25 unchanged.
    flip.setTextureScale(1.f, -1.f);
    flip.setTextureTranslate(0.f, 1.f);
    const f32 u = 0.25f, v = 0.125f;
    EXPECT_FLOAT_EQ(flip[0] * u + flip[4] * v + flip[8], u);
    EXPECT_FLOAT_EQ(flip[1] * u + flip[5] * v + flip[9], 1.f - v);
    EXPECT_FALSE(flip.getDefinitelyIdentityMatrix());
}

TEST(Matrix4, TransformBoxExIsTheBoxOfTheTransformedCorners)
{
    const matrix4 m = sampleMatrix();
    const aabbox3df box(-1.f, 0.f, 2.f, 3.f, 1.f, 5.f);

    aabbox3df expected;
    vector3df corners[8];
    // The expected box is reset to the first transformed corner, so it starts from a real point
    // instead of the default box.
    box.getEdges(corners);
    for (u32 i = 0; i < 8; ++i)
    {
        m.transformVect(corners[i]);
        if (i == 0)
            expected.reset(corners[i]);
        else
            expected.addInternalPoint(corners[i]);
    }
    aabbox3df got(box);
    // transformBoxEx must give the tight box around all eight transformed corners.
    m.transformBoxEx(got);
    expectVectorNear(got.MinEdge, expected.MinEdge, 1e-5f);
    expectVectorNear(got.MaxEdge, expected.MaxEdge, 1e-5f);

    // The quick form transforms the two edges and repairs.
    matrix4 mirror;
    // Traced: the mirror sends MinEdge (-1,0,2) to (1,0,2) and MaxEdge (3,1,5) to (-3,1,5). The
    // repair then swaps X so that MinEdge.X = -3 and MaxEdge.X = 1.
    mirror.setScale(vector3df(-1.f, 1.f, 1.f));
    aabbox3df quick(box);
    mirror.transformBox(quick);
    EXPECT_EQ(quick.MinEdge, vector3df(-3.f, 0.f, 2.f));
    EXPECT_EQ(quick.MaxEdge, vector3df(1.f, 1.f, 5.f));
}

TEST(Matrix4, TransformPlaneKeepsTransformedPointsOnIt)
{
    const matrix4 m = sampleMatrix(); // non-uniform scale: normals need the inverse transpose
    // The normal (0, 0.6, 0.8) has unit length, and the point (1,2,3) lies on the plane.
    const plane3df plane(vector3df(1.f, 2.f, 3.f), vector3df(0.f, 0.6f, 0.8f));
    plane3df moved;
    m.transformPlane(plane, moved);
    // Even under non-uniform scale, the transformed plane's normal comes back with unit length.
    EXPECT_NEAR(moved.Normal.getLength(), 1.f, 1e-6f);

    // The offsets from (1,2,3) are (4,0,0) and (0,4,-3). Both are perpendicular to the normal:
    // 0.6*4 - 0.8*3 = 0.
    const vector3df onPlane[] = {{1.f, 2.f, 3.f}, {5.f, 2.f, 3.f}, {1.f, 6.f, 0.f}};
    for (vector3df p : onPlane)
    {
        // The ASSERT ends the test if a sample point is not on the original plane, so a bad input
        // is not blamed on transformPlane.
        ASSERT_NEAR(plane.getDistanceTo(p), 0.f, 1e-5f);
        m.transformVect(p);
        // The tolerance is looser than the input check because transformed coordinates are larger.
        EXPECT_NEAR(moved.getDistanceTo(p), 0.f, 1e-4f);
    }
    // The side is kept: a point in front stays in front.
    vector3df front = vector3df(1.f, 2.f, 3.f) + plane.Normal;
    m.transformVect(front);
    EXPECT_EQ(moved.classifyPointRelation(front), ISREL3D_FRONT);
}

TEST(Matrix4, PerspectiveProjectionMatchesIndependentValues)
{
    // Expected values from the textbook left-handed perspective matrix evaluated in double precision.
    struct Case
    {
        f32 fov, aspect, zNear, zFar;
        f64 m0, m5, m10, m14;
        vector3df point;
        f64 clip[4];
    };
    const Case cases[] = {
        {1.2566371f,
         1.5f,
         1.f,
         3000.f,
         0.9175879097738067,
         1.37638186466071,
         1.0003334444814937,
         -1.0003334444814937,
         vector3df(1.f, 2.f, 10.f),
         {0.9175879097738067, 2.75276372932142, 9.003001000333445, 10.0}},
        {0.78539816f,
         4.f / 3.f,
         0.5f,
         100.f,
         1.810660180479532,
         2.414213573972709,
         1.0050251256281406,
         -0.5025125628140703,
         vector3df(-3.f, 0.5f, 50.f),
         {-5.4319805414385955, 1.2071067869863545, 49.74874371859296, 50.0}},
    };
    for (const Case& c : cases)
    {
        matrix4 m;
        m.buildProjectionMatrixPerspectiveFovLH(c.fov, c.aspect, c.zNear, c.zFar);
        EXPECT_FALSE(m.getDefinitelyIdentityMatrix());
        EXPECT_NEAR(m[0], c.m0, 1e-5);
        EXPECT_NEAR(m[5], c.m5, 1e-5);
        EXPECT_NEAR(m[10], c.m10, 1e-5);
        // Element 11 is exactly 1, which copies view-space z into w, as the clip values' last
        // components (10 and 50) show.
        EXPECT_NEAR(m[11], 1.0, 0.0);
        EXPECT_NEAR(m[14], c.m14, 1e-5);
        // Every element not checked above must be exactly zero.
        for (u32 i : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 12u, 13u, 15u})
            EXPECT_EQ(m[i], 0.f) << "element " << i;

        f32 clip[4];
        m.transformVect(clip, c.point);
        for (u32 i = 0; i < 4; ++i)
            EXPECT_NEAR(clip[i], c.clip[i], 1e-5 * std::fmax(1.0, std::fabs(c.clip[i]))) << "component " << i;

        // Depth runs from 0 at the near plane to 1 at the far plane.
        f32 h[4];
        // The depth after the divide is h[2] / h[3]; it is checked at z = zNear and z = zFar.
        m.transformVect(h, vector3df(0.f, 0.f, c.zNear));
        EXPECT_NEAR(h[2] / h[3], 0.f, 1e-5f);
        m.transformVect(h, vector3df(0.f, 0.f, c.zFar));
        EXPECT_NEAR(h[2] / h[3], 1.f, 1e-5f);
    }
}

TEST(Matrix4, OrthogonalProjectionMapsTheViewVolumeToTheUnitCube)
{
    // As cameras build it: width 2 * fov * aspect, height 2 * fov.
    const f32 fov = 5.f, aspect = 1.5f, zNear = 1.f, zFar = 101.f;
    matrix4 m;
    // Traced: m[10] = 1/100 and m[14] = 1/(1-101) = -0.01. Depth z*0.01 - 0.01 is therefore 0 at z
    // = 1 and 1 at z = 101.
    m.buildProjectionMatrixOrthoLH(2 * fov * aspect, 2 * fov, zNear, zFar);
    EXPECT_FLOAT_EQ(m[0], 2.f / (2.f * fov * aspect));
    EXPECT_FLOAT_EQ(m[5], 2.f / (2.f * fov));
    EXPECT_FLOAT_EQ(m[10], 1.f / (zFar - zNear));
    EXPECT_FLOAT_EQ(m[14], zNear / (zNear - zFar));
    EXPECT_FLOAT_EQ(m[15], 1.f);
    // Element 11 is zero, so w stays 1 and no perspective divide happens.
    EXPECT_EQ(m[11], 0.f);

    // Traced: x = 7.5 times 2/15 gives 1; y = -5 times 2/10 gives -1.
    vector3df corner(fov * aspect, -fov, zFar);
    m.transformVect(corner);
    expectVectorNear(corner, vector3df(1.f, -1.f, 1.f), 1e-6f);
    vector3df nearCentre(0.f, 0.f, zNear);
    m.transformVect(nearCentre);
    expectVectorNear(nearCentre, vector3df(0.f, 0.f, 0.f), 1e-6f);
}

TEST(Matrix4, LookAtPutsTheTargetOnThePositiveZAxis)
{
    const vector3df position(3.f, 4.f, -5.f), target(-2.f, 1.f, 7.f), up(0.f, 1.f, 0.f);
    matrix4 view;
    view.buildCameraLookAtMatrixLH(position, target, up);

    vector3df p(position);
    view.transformVect(p);
    expectVectorNear(p, vector3df(0.f, 0.f, 0.f), 1e-5f);

    vector3df t(target);
    view.transformVect(t);
    // The target lands on +Z at its distance from the camera, here sqrt(25 + 9 + 144).
    expectVectorNear(t, vector3df(0.f, 0.f, (target - position).getLength()), 1e-5f);

    // Up stays up and the camera's right is +X (left-handed).
    vector3df above = position + up;
    view.transformVect(above);
    // A point one unit up from the camera maps to positive Y with X at zero.
    EXPECT_GT(above.Y, 0.f);
    EXPECT_NEAR(above.X, 0.f, 1e-5f);

    matrix4 straight;
    straight.buildCameraLookAtMatrixLH(vector3df(0.f, 0.f, 0.f), vector3df(0.f, 0.f, 10.f), up);
    // A camera at the origin looking down +Z with Y up gives the identity elements.
    expectMatrixNear(straight, IdentityMatrix, 1e-7f);
}

TEST(Matrix4, InterpolateBlendsElements)
{
    matrix4 a;
    a.setTranslation(vector3df(0.f, 10.f, -4.f));
    matrix4 b;
    b.setScale(3.f);
    // Traced per element as a + (b - a)*t: mid[0] = 1 + 2*0.25 = 1.5, mid[13] = 10 - 10*0.25 =
    // 7.5, mid[14] = -4 + 4*0.25 = -3.
    const matrix4 mid = a.interpolate(b, 0.25f);
    EXPECT_FLOAT_EQ(mid[0], 1.5f);
    EXPECT_FLOAT_EQ(mid[13], 7.5f);
    EXPECT_FLOAT_EQ(mid[14], -3.f);
    // With a tolerance of 0, t = 0 and t = 1 must reproduce the endpoints exactly.
    expectMatrixNear(a.interpolate(b, 0.f), a, 0.f);
    expectMatrixNear(a.interpolate(b, 1.f), b, 0.f);
}
