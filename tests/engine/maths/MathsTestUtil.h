// Tolerant comparisons of maths values shared by the maths tests.
#pragma once

#include "Matrix4.h"
#include "Quaternion.h"
#include "Vector3d.h"

#include <gtest/gtest.h>

// Each component is checked on its own against the same absolute tolerance, and EXPECT_NEAR does
// not stop the test, so a failure report names every component that is off.
inline void expectVectorNear(const irr::core::vector3df& a, const irr::core::vector3df& b, irr::f32 tolerance)
{
    EXPECT_NEAR(a.X, b.X, tolerance);
    EXPECT_NEAR(a.Y, b.Y, tolerance);
    EXPECT_NEAR(a.Z, b.Z, tolerance);
}

// Components are compared directly, so q and -q fail even though they are the same rotation;
// callers that can get either sign flip one of them first.
inline void expectQuatNear(const irr::core::quaternion& a, const irr::core::quaternion& b, irr::f32 tolerance)
{
    EXPECT_NEAR(a.X, b.X, tolerance);
    EXPECT_NEAR(a.Y, b.Y, tolerance);
    EXPECT_NEAR(a.Z, b.Z, tolerance);
    EXPECT_NEAR(a.W, b.W, tolerance);
}

// The 16 elements are walked in storage order through operator[], and the streamed index names the
// failing slot; a tolerance of 0 demands exact equality.
inline void expectMatrixNear(const irr::core::matrix4& a, const irr::core::matrix4& b, irr::f32 tolerance)
{
    for (irr::u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}
