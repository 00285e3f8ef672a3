// 4x4 matrix of the engine.
//
// Element i of M; the matrix transforms row vectors: x' = x*M[0] + y*M[4] + z*M[8] + M[12] (likewise for
// y' with M[1], M[5], M[9], M[13] and z' with M[2], M[6], M[10], M[14]), so M[0..2], M[4..6] and
// M[8..10] are the images of the X, Y and Z axes and M[12..14] the translation. A × B applies B first.
//
// The identity flag records that the matrix is known to be the identity so that operations can take
// shortcuts. Every operation that writes elements clears it; only the identity construction,
// makeIdentity, IdentityMatrix, isIdentity and copies of flagged matrices set it. A clear flag says nothing.
#pragma once

#include "AABBox3d.h"
#include "Plane3d.h"
#include "Vector3d.h"

namespace irr
{
namespace core
{
template <class T> class CMatrix4
{
public:
    //! How a matrix is made from another one (or from nothing).
    enum eConstructor
    {
        EM4CONST_NOTHING = 0,
        EM4CONST_COPY,
        EM4CONST_IDENTITY,
        EM4CONST_TRANSPOSED,
        EM4CONST_INVERSE,
        EM4CONST_INVERSE_TRANSPOSED
    };

    //! The identity, flag set.
    CMatrix4() : M{}, m_isIdentity(false) { makeIdentity(); }

    //! EM4CONST_NOTHING gives zeros with the flag clear (for callers that fill it); any other mode the
    //! identity.
    explicit CMatrix4(eConstructor constructor) : M{}, m_isIdentity(false)
    {
        if (constructor != EM4CONST_NOTHING)
            makeIdentity();
    }

    //! Made from other: 0 zeros with the flag clear; 1 a copy; 2 the identity; 3 the transpose; 4 the
    //! inverse; 5 the transposed inverse. A failed inverse gives the zero matrix with the flag clear.
    CMatrix4(const CMatrix4<T>& other, eConstructor constructor = EM4CONST_COPY) : M{}, m_isIdentity(false)
    {
        switch (constructor)
        {
        case EM4CONST_NOTHING:
            break;
        case EM4CONST_COPY:
            *this = other;
            break;
        case EM4CONST_IDENTITY:
            makeIdentity();
            break;
        case EM4CONST_TRANSPOSED:
            other.getTransposed(*this);
            break;
        case EM4CONST_INVERSE:
            if (!other.getInverse(*this))
                makeZero();
            break;
        case EM4CONST_INVERSE_TRANSPOSED:
            if (!other.getInverse(*this))
                makeZero();
            else
                *this = getTransposed();
            break;
        }
    }

    CMatrix4<T>& operator=(const CMatrix4<T>& other)
    {
        if (this == &other)
            return *this;
        for (u32 i = 0; i < 16; ++i)
            M[i] = other.M[i];
        m_isIdentity = other.m_isIdentity;
        return *this;
    }

    //! Element by row and column: M[row * 4 + col]. Writing access clears the identity flag.
    T& operator()(const s32 row, const s32 col)
    {
        m_isIdentity = false;
        return M[row * 4 + col];
    }
    const T& operator()(const s32 row, const s32 col) const { return M[row * 4 + col]; }

    //! Element by index. Writing access clears the identity flag.
    T& operator[](u32 index)
    {
        m_isIdentity = false;
        return M[index];
    }
    const T& operator[](u32 index) const { return M[index]; }

    //! The 16 elements in storage order; the writable form clears the identity flag.
    const T* pointer() const { return M; }
    T* pointer()
    {
        m_isIdentity = false;
        return M;
    }

    //! Copies 16 elements; the flag is cleared.
    CMatrix4<T>& setM(const T* data)
    {
        for (u32 i = 0; i < 16; ++i)
            M[i] = data[i];
        m_isIdentity = false;
        return *this;
    }

    //! Exact element comparison (two flagged matrices are equal without looking).
    bool operator==(const CMatrix4<T>& other) const
    {
        if (m_isIdentity && other.m_isIdentity)
            return true;
        for (u32 i = 0; i < 16; ++i)
            if (M[i] != other.M[i])
                return false;
        return true;
    }
    bool operator!=(const CMatrix4<T>& other) const { return !(*this == other); }

    //! Element comparison within a tolerance.
    bool equals(const CMatrix4<T>& other, const T tolerance = static_cast<T>(ROUNDING_ERROR_32)) const
    {
        if (m_isIdentity && other.m_isIdentity)
            return true;
        for (u32 i = 0; i < 16; ++i)
            if (!core::equals(M[i], other.M[i], tolerance))
                return false;
        return true;
    }

    CMatrix4<T> operator+(const CMatrix4<T>& other) const
    {
        CMatrix4<T> r(EM4CONST_NOTHING);
        for (u32 i = 0; i < 16; ++i)
            r.M[i] = M[i] + other.M[i];
        return r;
    }
    CMatrix4<T>& operator+=(const CMatrix4<T>& other)
    {
        for (u32 i = 0; i < 16; ++i)
            M[i] += other.M[i];
        m_isIdentity = false;
        return *this;
    }
    CMatrix4<T> operator-(const CMatrix4<T>& other) const
    {
        CMatrix4<T> r(EM4CONST_NOTHING);
        for (u32 i = 0; i < 16; ++i)
            r.M[i] = M[i] - other.M[i];
        return r;
    }
    CMatrix4<T>& operator-=(const CMatrix4<T>& other)
    {
        for (u32 i = 0; i < 16; ++i)
            M[i] -= other.M[i];
        m_isIdentity = false;
        return *this;
    }
    CMatrix4<T> operator*(const T& scalar) const
    {
        CMatrix4<T> r(EM4CONST_NOTHING);
        for (u32 i = 0; i < 16; ++i)
            r.M[i] = M[i] * scalar;
        return r;
    }
    CMatrix4<T>& operator*=(const T& scalar)
    {
        for (u32 i = 0; i < 16; ++i)
            M[i] *= scalar;
        m_isIdentity = false;
        return *this;
    }

    //! this × other (other's transform applies first). A flagged identity operand gives the other one.
    CMatrix4<T> operator*(const CMatrix4<T>& other) const
    {
        if (m_isIdentity)
            return other;
        if (other.m_isIdentity)
            return *this;
        CMatrix4<T> r(EM4CONST_NOTHING);
        r.setbyproduct_nocheck(*this, other);
        return r;
    }

    //! this = this × other; nothing when other is flagged identity, a copy of other when this one is.
    CMatrix4<T>& operator*=(const CMatrix4<T>& other)
    {
        if (other.m_isIdentity)
            return *this;
        if (m_isIdentity)
            return (*this = other);
        const CMatrix4<T> a(*this);
        return setbyproduct_nocheck(a, other);
    }

    //! this = a × b with the identity shortcuts. Neither may be this matrix.
    CMatrix4<T>& setbyproduct(const CMatrix4<T>& a, const CMatrix4<T>& b)
    {
        if (a.m_isIdentity)
            return (*this = b);
        if (b.m_isIdentity)
            return (*this = a);
        return setbyproduct_nocheck(a, b);
    }

    //! this = a × b as a full 4×4 product: result[4c + r] = sum over k of a[4k + r] * b[4c + k].
    //! Neither may be this matrix.
    CMatrix4<T>& setbyproduct_nocheck(const CMatrix4<T>& a, const CMatrix4<T>& b)
    {
        for (u32 c = 0; c < 4; ++c)
            for (u32 r = 0; r < 4; ++r)
                M[4 * c + r] = a.M[r] * b.M[4 * c] + a.M[4 + r] * b.M[4 * c + 1] + a.M[8 + r] * b.M[4 * c + 2] +
                               a.M[12 + r] * b.M[4 * c + 3];
        m_isIdentity = false;
        return *this;
    }

    CMatrix4<T>& makeIdentity()
    {
        for (u32 i = 0; i < 16; ++i)
            M[i] = 0;
        M[0] = M[5] = M[10] = M[15] = 1;
        m_isIdentity = true;
        return *this;
    }

    //! True when flagged, or when every element lies within the rounding error of the identity's, which
    //! then sets the flag.
    bool isIdentity() const
    {
        if (m_isIdentity)
            return true;
        for (u32 i = 0; i < 16; ++i)
        {
            const T expected = (i % 5 == 0) ? 1 : 0;
            if (!core::equals(M[i], expected))
                return false;
        }
        m_isIdentity = true;
        return true;
    }

    bool getDefinitelyIdentityMatrix() const { return m_isIdentity; }
    void setDefinitelyIdentityMatrix(bool isDefinitelyIdentity) { m_isIdentity = isDefinitelyIdentity; }

    CMatrix4<T>& setTranslation(const vector3d<T>& translation)
    {
        M[12] = translation.X;
        M[13] = translation.Y;
        M[14] = translation.Z;
        m_isIdentity = false;
        return *this;
    }

    vector3d<T> getTranslation() const { return vector3d<T>(M[12], M[13], M[14]); }

    CMatrix4<T>& setInverseTranslation(const vector3d<T>& translation) { return setTranslation(-translation); }

    //! Rotation from Euler angles in radians about X, then Y, then Z (cosines and sines in double
    //! precision). Only the 3×3 part is written.
    CMatrix4<T>& setRotationRadians(const vector3d<T>& rotation)
    {
        const f64 cr = std::cos(rotation.X), sr = std::sin(rotation.X);
        const f64 cp = std::cos(rotation.Y), sp = std::sin(rotation.Y);
        const f64 cy = std::cos(rotation.Z), sy = std::sin(rotation.Z);

        M[0] = static_cast<T>(cp * cy);
        M[1] = static_cast<T>(cp * sy);
        M[2] = static_cast<T>(-sp);

        const f64 srsp = sr * sp;
        const f64 crsp = cr * sp;

        M[4] = static_cast<T>(srsp * cy - cr * sy);
        M[5] = static_cast<T>(srsp * sy + cr * cy);
        M[6] = static_cast<T>(sr * cp);

        M[8] = static_cast<T>(crsp * cy + sr * sy);
        M[9] = static_cast<T>(crsp * sy - sr * cy);
        M[10] = static_cast<T>(cr * cp);
        m_isIdentity = false;
        return *this;
    }

    //! setRotationRadians with the angles in degrees.
    CMatrix4<T>& setRotationDegrees(const vector3d<T>& rotation) { return setRotationRadians(rotation * DEGTORAD); }

    //! The transpose of setRotationRadians (the inverse rotation). Only the 3×3 part is written.
    CMatrix4<T>& setInverseRotationRadians(const vector3d<T>& rotation)
    {
        setRotationRadians(rotation);
        swap(M[1], M[4]);
        swap(M[2], M[8]);
        swap(M[6], M[9]);
        return *this;
    }

    CMatrix4<T>& setInverseRotationDegrees(const vector3d<T>& rotation)
    {
        return setInverseRotationRadians(rotation * DEGTORAD);
    }

    //! Euler angles in degrees of the rotation part, each in [0, 360); assumes no scale.
    vector3d<T> getRotationDegrees() const
    {
        const f64 m2 = clamp(static_cast<f64>(M[2]), -1.0, 1.0);
        const f64 y = -std::asin(m2);
        const f64 c = std::cos(y);
        f64 x, z;
        if (std::fabs(c) > ROUNDING_ERROR_64)
        {
            x = std::atan2(M[6] / c, M[10] / c);
            z = std::atan2(M[1] / c, M[0] / c);
        }
        else
        {
            x = 0.0;
            z = std::atan2(-static_cast<f64>(M[4]), static_cast<f64>(M[5]));
        }
        f64 angles[3] = {x * RADTODEG64, y * RADTODEG64, z * RADTODEG64};
        for (f64& a : angles)
            if (a < 0.0)
                a += 360.0;
        return vector3d<T>(static_cast<T>(angles[0]), static_cast<T>(angles[1]), static_cast<T>(angles[2]));
    }

    //! Writes the diagonal scale only.
    CMatrix4<T>& setScale(const vector3d<T>& scale)
    {
        M[0] = scale.X;
        M[5] = scale.Y;
        M[10] = scale.Z;
        m_isIdentity = false;
        return *this;
    }
    CMatrix4<T>& setScale(const T scale) { return setScale(vector3d<T>(scale, scale, scale)); }

    //! Lengths of the three axis images (elements 0-2, 4-6, 8-10).
    vector3d<T> getScale() const
    {
        return vector3d<T>(vector3d<T>(M[0], M[1], M[2]).getLength(), vector3d<T>(M[4], M[5], M[6]).getLength(),
                           vector3d<T>(M[8], M[9], M[10]).getLength());
    }

    //! Translates the vector by the matrix's translation.
    void translateVect(vector3d<T>& vect) const
    {
        vect.X += M[12];
        vect.Y += M[13];
        vect.Z += M[14];
    }

    //! Subtracts the matrix's translation from the vector.
    void inverseTranslateVect(vector3d<T>& vect) const
    {
        vect.X -= M[12];
        vect.Y -= M[13];
        vect.Z -= M[14];
    }

    //! Rotates a direction by the 3×3 part (no translation).
    void rotateVect(vector3d<T>& vect) const
    {
        const vector3d<T> in(vect);
        rotateVect(vect, in);
    }
    void rotateVect(vector3d<T>& out, const vector3d<T>& in) const
    {
        out.X = in.X * M[0] + in.Y * M[4] + in.Z * M[8];
        out.Y = in.X * M[1] + in.Y * M[5] + in.Z * M[9];
        out.Z = in.X * M[2] + in.Y * M[6] + in.Z * M[10];
    }

    //! Rotates a direction by the transposed 3×3 part (the inverse of a pure rotation).
    void inverseRotateVect(vector3d<T>& vect) const
    {
        const vector3d<T> in(vect);
        vect.X = in.X * M[0] + in.Y * M[1] + in.Z * M[2];
        vect.Y = in.X * M[4] + in.Y * M[5] + in.Z * M[6];
        vect.Z = in.X * M[8] + in.Y * M[9] + in.Z * M[10];
    }

    //! Transforms a point (rotation, scale and translation; w is ignored).
    void transformVect(vector3d<T>& vect) const
    {
        const vector3d<T> in(vect);
        transformVect(vect, in);
    }
    void transformVect(vector3d<T>& out, const vector3d<T>& in) const
    {
        out.X = in.X * M[0] + in.Y * M[4] + in.Z * M[8] + M[12];
        out.Y = in.X * M[1] + in.Y * M[5] + in.Z * M[9] + M[13];
        out.Z = in.X * M[2] + in.Y * M[6] + in.Z * M[10] + M[14];
    }

    //! Transforms the point (x, y, z, 1) into the four components out[0..3], w included.
    void transformVect(T* out, const vector3d<T>& in) const
    {
        out[0] = in.X * M[0] + in.Y * M[4] + in.Z * M[8] + M[12];
        out[1] = in.X * M[1] + in.Y * M[5] + in.Z * M[9] + M[13];
        out[2] = in.X * M[2] + in.Y * M[6] + in.Z * M[10] + M[14];
        out[3] = in.X * M[3] + in.Y * M[7] + in.Z * M[11] + M[15];
    }

    //! Transforms the row vector v[0..3] in place.
    void multiplyWith1x4Matrix(T* v) const
    {
        const T x = v[0], y = v[1], z = v[2], w = v[3];
        for (u32 c = 0; c < 4; ++c)
            v[c] = x * M[c] + y * M[4 + c] + z * M[8 + c] + w * M[12 + c];
    }

    //! Transforms a plane so that it holds the transformed points of the original plane; the result has
    //! a unit normal. A singular matrix leaves the plane unchanged.
    void transformPlane(plane3d<T>& plane) const
    {
        plane3d<T> out;
        transformPlane(plane, out);
        plane = out;
    }
    void transformPlane(const plane3d<T>& in, plane3d<T>& out) const
    {
        CMatrix4<T> inv(EM4CONST_NOTHING);
        if (!getInverse(inv))
        {
            out = in;
            return;
        }
        const T p[4] = {in.Normal.X, in.Normal.Y, in.Normal.Z, in.D};
        T r[4];
        for (u32 row = 0; row < 4; ++row)
            r[row] = inv.M[4 * row] * p[0] + inv.M[4 * row + 1] * p[1] + inv.M[4 * row + 2] * p[2] +
                     inv.M[4 * row + 3] * p[3];
        const f64 len =
            std::sqrt(static_cast<f64>(r[0]) * r[0] + static_cast<f64>(r[1]) * r[1] + static_cast<f64>(r[2]) * r[2]);
        if (len == 0.0)
        {
            out = in;
            return;
        }
        out.Normal.set(static_cast<T>(r[0] / len), static_cast<T>(r[1] / len), static_cast<T>(r[2] / len));
        out.D = static_cast<T>(r[3] / len);
    }

    //! Transforms the two edges and repairs the box: exact only for matrices without rotation.
    void transformBox(aabbox3d<T>& box) const
    {
        if (m_isIdentity)
            return;
        transformVect(box.MinEdge);
        transformVect(box.MaxEdge);
        box.repair();
    }

    //! The smallest box holding the transformed box.
    void transformBoxEx(aabbox3d<T>& box) const
    {
        if (m_isIdentity)
            return;
        const T amin[3] = {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z};
        const T amax[3] = {box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
        T bmin[3] = {M[12], M[13], M[14]};
        T bmax[3] = {M[12], M[13], M[14]};
        for (u32 i = 0; i < 3; ++i)
        {
            for (u32 j = 0; j < 3; ++j)
            {
                const T a = M[j * 4 + i] * amin[j];
                const T b = M[j * 4 + i] * amax[j];
                if (a < b)
                {
                    bmin[i] += a;
                    bmax[i] += b;
                }
                else
                {
                    bmin[i] += b;
                    bmax[i] += a;
                }
            }
        }
        box.MinEdge.set(bmin[0], bmin[1], bmin[2]);
        box.MaxEdge.set(bmax[0], bmax[1], bmax[2]);
    }

    //! Writes the inverse to out. A flagged identity copies itself. False (out untouched) when the
    //! determinant's magnitude is at most the rounding error.
    bool getInverse(CMatrix4<T>& out) const
    {
        if (m_isIdentity)
        {
            out = *this;
            return true;
        }
        const f64 m[16] = {M[0], M[1], M[2],  M[3],  M[4],  M[5],  M[6],  M[7],
                           M[8], M[9], M[10], M[11], M[12], M[13], M[14], M[15]};

        // 2×2 sub-determinants of the upper (elements 0-7) and lower (8-15) halves.
        const f64 s0 = m[0] * m[5] - m[1] * m[4];
        const f64 s1 = m[0] * m[6] - m[2] * m[4];
        const f64 s2 = m[0] * m[7] - m[3] * m[4];
        const f64 s3 = m[1] * m[6] - m[2] * m[5];
        const f64 s4 = m[1] * m[7] - m[3] * m[5];
        const f64 s5 = m[2] * m[7] - m[3] * m[6];

        const f64 c5 = m[10] * m[15] - m[11] * m[14];
        const f64 c4 = m[9] * m[15] - m[11] * m[13];
        const f64 c3 = m[9] * m[14] - m[10] * m[13];
        const f64 c2 = m[8] * m[15] - m[11] * m[12];
        const f64 c1 = m[8] * m[14] - m[10] * m[12];
        const f64 c0 = m[8] * m[13] - m[9] * m[12];

        const f64 det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
        if (std::fabs(det) <= ROUNDING_ERROR_32)
            return false;
        const f64 inv = 1.0 / det;

        out.M[0] = static_cast<T>((m[5] * c5 - m[6] * c4 + m[7] * c3) * inv);
        out.M[1] = static_cast<T>((-m[1] * c5 + m[2] * c4 - m[3] * c3) * inv);
        out.M[2] = static_cast<T>((m[13] * s5 - m[14] * s4 + m[15] * s3) * inv);
        out.M[3] = static_cast<T>((-m[9] * s5 + m[10] * s4 - m[11] * s3) * inv);

        out.M[4] = static_cast<T>((-m[4] * c5 + m[6] * c2 - m[7] * c1) * inv);
        out.M[5] = static_cast<T>((m[0] * c5 - m[2] * c2 + m[3] * c1) * inv);
        out.M[6] = static_cast<T>((-m[12] * s5 + m[14] * s2 - m[15] * s1) * inv);
        out.M[7] = static_cast<T>((m[8] * s5 - m[10] * s2 + m[11] * s1) * inv);

        out.M[8] = static_cast<T>((m[4] * c4 - m[5] * c2 + m[7] * c0) * inv);
        out.M[9] = static_cast<T>((-m[0] * c4 + m[1] * c2 - m[3] * c0) * inv);
        out.M[10] = static_cast<T>((m[12] * s4 - m[13] * s2 + m[15] * s0) * inv);
        out.M[11] = static_cast<T>((-m[8] * s4 + m[9] * s2 - m[11] * s0) * inv);

        out.M[12] = static_cast<T>((-m[4] * c3 + m[5] * c1 - m[6] * c0) * inv);
        out.M[13] = static_cast<T>((m[0] * c3 - m[1] * c1 + m[2] * c0) * inv);
        out.M[14] = static_cast<T>((-m[12] * s3 + m[13] * s1 - m[14] * s0) * inv);
        out.M[15] = static_cast<T>((m[8] * s3 - m[9] * s1 + m[10] * s0) * inv);

        out.m_isIdentity = false;
        return true;
    }

    //! Inverts in place; false (matrix unchanged) when singular.
    bool makeInverse()
    {
        CMatrix4<T> tmp(EM4CONST_NOTHING);
        if (!getInverse(tmp))
            return false;
        *this = tmp;
        return true;
    }

    //! Inverse of a rotation-and-translation matrix (transposed rotation, back-rotated translation).
    bool getInversePrimitive(CMatrix4<T>& out) const
    {
        if (m_isIdentity)
        {
            out = *this;
            return true;
        }
        out.M[0] = M[0];
        out.M[1] = M[4];
        out.M[2] = M[8];
        out.M[3] = 0;
        out.M[4] = M[1];
        out.M[5] = M[5];
        out.M[6] = M[9];
        out.M[7] = 0;
        out.M[8] = M[2];
        out.M[9] = M[6];
        out.M[10] = M[10];
        out.M[11] = 0;
        out.M[12] = -(M[12] * M[0] + M[13] * M[1] + M[14] * M[2]);
        out.M[13] = -(M[12] * M[4] + M[13] * M[5] + M[14] * M[6]);
        out.M[14] = -(M[12] * M[8] + M[13] * M[9] + M[14] * M[10]);
        out.M[15] = 1;
        out.m_isIdentity = false;
        return true;
    }

    //! The transpose; the identity flag is copied.
    CMatrix4<T> getTransposed() const
    {
        CMatrix4<T> t(EM4CONST_NOTHING);
        getTransposed(t);
        return t;
    }
    void getTransposed(CMatrix4<T>& out) const
    {
        const CMatrix4<T> src(*this);
        for (u32 r = 0; r < 4; ++r)
            for (u32 c = 0; c < 4; ++c)
                out.M[4 * r + c] = src.M[4 * c + r];
        out.m_isIdentity = src.m_isIdentity;
    }

    //! Left-handed perspective projection from the vertical field of view in radians.
    CMatrix4<T>& buildProjectionMatrixPerspectiveFovLH(f32 fieldOfViewRadians, f32 aspectRatio, f32 zNear, f32 zFar)
    {
        const f64 h = 1.0 / std::tan(fieldOfViewRadians * 0.5);
        makeZero();
        M[0] = static_cast<T>(h / aspectRatio);
        M[5] = static_cast<T>(h);
        M[10] = static_cast<T>(zFar / (zFar - zNear));
        M[11] = 1;
        M[14] = static_cast<T>(-zNear * zFar / (zFar - zNear));
        return *this;
    }

    //! Left-handed orthogonal projection of a view volume of the given width and height.
    CMatrix4<T>& buildProjectionMatrixOrthoLH(f32 widthOfViewVolume, f32 heightOfViewVolume, f32 zNear, f32 zFar)
    {
        makeZero();
        M[0] = static_cast<T>(2 / widthOfViewVolume);
        M[5] = static_cast<T>(2 / heightOfViewVolume);
        M[10] = static_cast<T>(1 / (zFar - zNear));
        M[14] = static_cast<T>(zNear / (zNear - zFar));
        M[15] = 1;
        return *this;
    }

    //! Left-handed view matrix looking from position at target: the camera's Z axis is the normalised
    //! look direction, its X axis up × Z normalised and its Y axis Z × X. Zero-length vectors are left
    //! unnormalised.
    CMatrix4<T>& buildCameraLookAtMatrixLH(const vector3d<T>& position, const vector3d<T>& target,
                                           const vector3d<T>& upVector)
    {
        vector3d<T> zaxis = target - position;
        zaxis.normalize();
        vector3d<T> xaxis = upVector.crossProduct(zaxis);
        xaxis.normalize();
        const vector3d<T> yaxis = zaxis.crossProduct(xaxis);
        return setViewAxes(xaxis, yaxis, zaxis, position);
    }

    //! Element-wise blend: this at time 0, b at time 1.
    CMatrix4<T> interpolate(const CMatrix4<T>& b, f32 time) const
    {
        CMatrix4<T> r(EM4CONST_NOTHING);
        for (u32 i = 0; i < 16; ++i)
            r.M[i] = static_cast<T>(M[i] + (b.M[i] - M[i]) * time);
        return r;
    }

    //! Texture matrices keep their 2D translation in elements 8 and 9.
    CMatrix4<T>& setTextureTranslate(f32 x, f32 y)
    {
        M[8] = static_cast<T>(x);
        M[9] = static_cast<T>(y);
        m_isIdentity = false;
        return *this;
    }

    //! Texture matrices keep their 2D scale in elements 0 and 5.
    CMatrix4<T>& setTextureScale(f32 sx, f32 sy)
    {
        M[0] = static_cast<T>(sx);
        M[5] = static_cast<T>(sy);
        m_isIdentity = false;
        return *this;
    }

private:
    void makeZero()
    {
        for (u32 i = 0; i < 16; ++i)
            M[i] = 0;
        m_isIdentity = false;
    }

    CMatrix4<T>& setViewAxes(const vector3d<T>& xaxis, const vector3d<T>& yaxis, const vector3d<T>& zaxis,
                             const vector3d<T>& position)
    {
        M[0] = xaxis.X;
        M[1] = yaxis.X;
        M[2] = zaxis.X;
        M[3] = 0;
        M[4] = xaxis.Y;
        M[5] = yaxis.Y;
        M[6] = zaxis.Y;
        M[7] = 0;
        M[8] = xaxis.Z;
        M[9] = yaxis.Z;
        M[10] = zaxis.Z;
        M[11] = 0;
        M[12] = -xaxis.dotProduct(position);
        M[13] = -yaxis.dotProduct(position);
        M[14] = -zaxis.dotProduct(position);
        M[15] = 1;
        m_isIdentity = false;
        return *this;
    }

    T M[16];
    mutable bool m_isIdentity;
};

template <class T> inline CMatrix4<T> operator*(const T scalar, const CMatrix4<T>& mat)
{
    return mat * scalar;
}

typedef CMatrix4<f32> matrix4;

//! The shared identity matrix (flag set).
inline const matrix4 IdentityMatrix(matrix4::EM4CONST_IDENTITY);

} // namespace core
} // namespace irr
