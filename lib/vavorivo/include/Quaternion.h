// Rotation quaternion (X, Y, Z, W) of scene nodes and animators.
#pragma once

#include "Matrix4.h"
#include "Vector3d.h"

namespace irr
{
namespace core
{
class quaternion
{
public:
    //! The identity rotation.
    quaternion() : X(0.0f), Y(0.0f), Z(0.0f), W(1.0f) {}
    quaternion(f32 x, f32 y, f32 z, f32 w) : X(x), Y(y), Z(z), W(w) {}
    //! From Euler angles in radians.
    quaternion(f32 x, f32 y, f32 z) { set(x, y, z); }
    //! From Euler angles in radians.
    explicit quaternion(const vector3df& euler) { set(euler); }
    //! From a rotation matrix (see operator=(matrix4)).
    explicit quaternion(const matrix4& mat) { (*this) = mat; }

    //! Exact comparison of the four components.
    bool operator==(const quaternion& o) const { return X == o.X && Y == o.Y && Z == o.Z && W == o.W; }
    bool operator!=(const quaternion& o) const { return !(*this == o); }

    bool equals(const quaternion& o, const f32 tolerance = ROUNDING_ERROR_32) const
    {
        return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance) && core::equals(Z, o.Z, tolerance) &&
               core::equals(W, o.W, tolerance);
    }

    //! The rotation of a matrix of the form getMatrix builds (trace method), normalised.
    quaternion& operator=(const matrix4& m)
    {
        const f32 diag = m[0] + m[5] + m[10];
        if (diag > 0.0f)
        {
            const f32 s = squareroot(diag + 1.0f);
            W = s * 0.5f;
            const f32 k = 0.5f / s;
            X = (m[9] - m[6]) * k;
            Y = (m[2] - m[8]) * k;
            Z = (m[4] - m[1]) * k;
            return normalize();
        }

        // Start from the axis with the largest diagonal element i; j and k are the next two in turn.
        u32 i = 2;
        if (m[0] > m[5] && m[0] > m[10])
            i = 0;
        else if (m[5] > m[10])
            i = 1;
        const u32 j = (i + 1) % 3, k = (i + 2) % 3;
        f32* q[3] = {&X, &Y, &Z};

        const f32 s = squareroot(1.0f + m[5 * i] - m[5 * min_(j, k)] - m[5 * max_(j, k)]);
        *q[i] = s * 0.5f;
        const f32 f = 0.5f / s;
        *q[j] = (m[4 * i + j] + m[4 * j + i]) * f;
        *q[k] = (m[4 * i + k] + m[4 * k + i]) * f;
        W = (m[4 * k + j] - m[4 * j + k]) * f;
        return normalize();
    }

    quaternion operator+(const quaternion& b) const { return quaternion(X + b.X, Y + b.Y, Z + b.Z, W + b.W); }

    //! The engine's product: (a × b).W = bW aW - bX aX - bY aY - bZ aZ,
    //! (a × b).X = bW aX + bX aW + bY aZ - bZ aY, and cyclically for Y and Z.
    quaternion operator*(const quaternion& b) const
    {
        const quaternion& a = *this;
        return quaternion(b.W * a.X + b.X * a.W + b.Y * a.Z - b.Z * a.Y, b.W * a.Y + b.Y * a.W + b.Z * a.X - b.X * a.Z,
                          b.W * a.Z + b.Z * a.W + b.X * a.Y - b.Y * a.X, b.W * a.W - b.X * a.X - b.Y * a.Y - b.Z * a.Z);
    }
    quaternion& operator*=(const quaternion& b) { return (*this = (*this) * b); }

    quaternion operator*(f32 s) const { return quaternion(s * X, s * Y, s * Z, s * W); }
    quaternion& operator*=(f32 s)
    {
        X *= s;
        Y *= s;
        Z *= s;
        W *= s;
        return *this;
    }

    //! Four-component dot product.
    f32 dotProduct(const quaternion& q2) const { return X * q2.X + Y * q2.Y + Z * q2.Z + W * q2.W; }

    quaternion& set(f32 x, f32 y, f32 z, f32 w)
    {
        X = x;
        Y = y;
        Z = z;
        W = w;
        return *this;
    }

    //! From Euler angles in radians about X, Y and Z: half angles, sines and cosines in double
    //! precision, then normalised unless the squared length is exactly 1.
    quaternion& set(f32 x, f32 y, f32 z)
    {
        const f64 hx = static_cast<f64>(x) * 0.5;
        const f64 hy = static_cast<f64>(y) * 0.5;
        const f64 hz = static_cast<f64>(z) * 0.5;
        const f64 sr = std::sin(hx), cr = std::cos(hx);
        const f64 sp = std::sin(hy), cp = std::cos(hy);
        const f64 sy = std::sin(hz), cy = std::cos(hz);

        const f64 cpcy = cp * cy;
        const f64 spcy = sp * cy;
        const f64 cpsy = cp * sy;
        const f64 spsy = sp * sy;

        X = static_cast<f32>(sr * cpcy - cr * spsy);
        Y = static_cast<f32>(cr * spcy + sr * cpsy);
        Z = static_cast<f32>(cr * cpsy - sr * spcy);
        W = static_cast<f32>(cr * cpcy + sr * spsy);
        return normalize();
    }

    //! From Euler angles in radians.
    quaternion& set(const vector3df& euler) { return set(euler.X, euler.Y, euler.Z); }

    quaternion& set(const quaternion& q) { return (*this = q); }

    //! Divides by the length unless the squared length is exactly 1 (or 0, which is left as it is).
    quaternion& normalize()
    {
        const f32 n = X * X + Y * Y + Z * Z + W * W;
        if (n == 1.0f || n == 0.0f)
            return *this;
        return (*this *= reciprocal_squareroot(n));
    }

    //! The rotation matrix that scene nodes and the quaternion attribute use: the transpose of
    //! CMatrix4::setRotationRadians for the same Euler angles.
    matrix4 getMatrix() const
    {
        matrix4 m(matrix4::EM4CONST_NOTHING);
        getMatrix(m);
        return m;
    }

    void getMatrix(matrix4& dest) const
    {
        f32* M = dest.pointer();
        M[0] = 1.0f - 2.0f * Y * Y - 2.0f * Z * Z;
        M[1] = 2.0f * X * Y - 2.0f * Z * W;
        M[2] = 2.0f * X * Z + 2.0f * Y * W;
        M[3] = 0.0f;

        M[4] = 2.0f * X * Y + 2.0f * Z * W;
        M[5] = 1.0f - 2.0f * X * X - 2.0f * Z * Z;
        M[6] = 2.0f * Z * Y - 2.0f * X * W;
        M[7] = 0.0f;

        M[8] = 2.0f * X * Z - 2.0f * Y * W;
        M[9] = 2.0f * Z * Y + 2.0f * X * W;
        M[10] = 1.0f - 2.0f * X * X - 2.0f * Y * Y;
        M[11] = 0.0f;

        M[12] = 0.0f;
        M[13] = 0.0f;
        M[14] = 0.0f;
        M[15] = 1.0f;
    }

    //! The untransposed rotation matrix, for rotations built from a direction (it turns the Y axis onto
    //! n for the quaternion (n.Z, 0, -n.X, 1 + n.Y) normalised). Not interchangeable with getMatrix.
    void getPlainMatrix(matrix4& dest) const
    {
        getMatrix(dest);
        f32* M = dest.pointer();
        swap(M[1], M[4]);
        swap(M[2], M[8]);
        swap(M[6], M[9]);
    }

    //! The inverse rotation of a unit quaternion.
    quaternion& makeInverse()
    {
        X = -X;
        Y = -Y;
        Z = -Z;
        return *this;
    }

    quaternion& makeIdentity() { return set(0.0f, 0.0f, 0.0f, 1.0f); }

    //! Spherical interpolation from q1 (time 0) to q2 (time 1) along the shorter arc; nearly equal
    //! rotations are blended linearly and normalised. The result is stored here.
    quaternion& slerp(quaternion q1, quaternion q2, f32 time)
    {
        f32 angle = q1.dotProduct(q2);
        if (angle < 0.0f)
        {
            q1 *= -1.0f;
            angle *= -1.0f;
        }

        if ((1.0f - angle) >= 0.05f)
        {
            const f32 theta = std::acos(angle);
            const f32 invsintheta = reciprocal(std::sin(theta));
            const f32 scale = std::sin(theta * (1.0f - time)) * invsintheta;
            const f32 invscale = std::sin(theta * time) * invsintheta;
            return (*this = (q1 * scale) + (q2 * invscale));
        }
        *this = (q2 * time) + (q1 * (1.0f - time));
        return normalize();
    }

    //! The rotation by angle radians about the unit axis (the same quaternion as the Euler angles of
    //! that angle about a coordinate axis).
    quaternion& fromAngleAxis(f32 angle, const vector3df& axis)
    {
        const f64 half = static_cast<f64>(angle) * 0.5;
        const f32 fSin = static_cast<f32>(std::sin(half));
        W = static_cast<f32>(std::cos(half));
        X = fSin * axis.X;
        Y = fSin * axis.Y;
        Z = fSin * axis.Z;
        return *this;
    }

    //! Angle in radians and unit axis of a unit quaternion; the identity gives angle 0 about Y.
    void toAngleAxis(f32& angle, vector3df& axis) const
    {
        const f32 scale = squareroot(X * X + Y * Y + Z * Z);
        if (iszero(scale) || W > 1.0f || W < -1.0f)
        {
            angle = 0.0f;
            axis.set(0.0f, 1.0f, 0.0f);
            return;
        }
        const f32 invscale = reciprocal(scale);
        angle = 2.0f * std::acos(W);
        axis.set(X * invscale, Y * invscale, Z * invscale);
    }

    //! Euler angles in radians of a unit quaternion, the inverse of set(x, y, z). With the Y angle at
    //! +/- 90 degrees only one of X and Z is defined; X is then 0.
    void toEuler(vector3df& euler) const
    {
        const f64 x = X, y = Y, z = Z, w = W;
        const f64 sinY = 2.0 * (y * w - x * z);
        // cos(Y) times cos(Z) and sin(Z): better conditioned near +/- 90 degrees than asin(sinY).
        const f64 cosYsinZ = 2.0 * (x * y + z * w);
        const f64 cosYcosZ = x * x - y * y - z * z + w * w;
        const f64 cosY = std::sqrt(cosYsinZ * cosYsinZ + cosYcosZ * cosYcosZ);
        euler.Y = static_cast<f32>(std::atan2(sinY, cosY));

        if (cosY < 0.001)
        {
            // With X = 0 the quaternion is (-sin(y/2) sin(z/2), sin(y/2) cos(z/2), cos(y/2) sin(z/2),
            // cos(y/2) cos(z/2)), so Z follows from the last two alone.
            euler.X = 0.0f;
            euler.Z = static_cast<f32>(2.0 * std::atan2(z, w));
            return;
        }
        euler.X = static_cast<f32>(std::atan2(2.0 * (y * z + x * w), -x * x - y * y + z * z + w * w));
        euler.Z = static_cast<f32>(std::atan2(cosYsinZ, cosYcosZ));
    }

    f32 X;
    f32 Y;
    f32 Z;
    f32 W;
};

} // namespace core
} // namespace irr
