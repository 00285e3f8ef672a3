// 3D vector: positions, directions, normals, scales and Euler angles (left-handed, Y up).
#pragma once

#include "MathUtil.h"

namespace irr
{
namespace core
{
template <class T> class vector3d
{
public:
    vector3d() : X(0), Y(0), Z(0) {}
    vector3d(T nx, T ny, T nz) : X(nx), Y(ny), Z(nz) {}
    explicit vector3d(T n) : X(n), Y(n), Z(n) {}

    template <class U>
    explicit vector3d(const vector3d<U>& other)
        : X(static_cast<T>(other.X)), Y(static_cast<T>(other.Y)), Z(static_cast<T>(other.Z))
    {
    }

    vector3d<T> operator-() const { return vector3d<T>(-X, -Y, -Z); }

    vector3d<T> operator+(const vector3d<T>& o) const { return vector3d<T>(X + o.X, Y + o.Y, Z + o.Z); }
    vector3d<T>& operator+=(const vector3d<T>& o)
    {
        X += o.X;
        Y += o.Y;
        Z += o.Z;
        return *this;
    }
    vector3d<T> operator+(const T v) const { return vector3d<T>(X + v, Y + v, Z + v); }
    vector3d<T>& operator+=(const T v)
    {
        X += v;
        Y += v;
        Z += v;
        return *this;
    }

    vector3d<T> operator-(const vector3d<T>& o) const { return vector3d<T>(X - o.X, Y - o.Y, Z - o.Z); }
    vector3d<T>& operator-=(const vector3d<T>& o)
    {
        X -= o.X;
        Y -= o.Y;
        Z -= o.Z;
        return *this;
    }
    vector3d<T> operator-(const T v) const { return vector3d<T>(X - v, Y - v, Z - v); }
    vector3d<T>& operator-=(const T v)
    {
        X -= v;
        Y -= v;
        Z -= v;
        return *this;
    }

    vector3d<T> operator*(const vector3d<T>& o) const { return vector3d<T>(X * o.X, Y * o.Y, Z * o.Z); }
    vector3d<T>& operator*=(const vector3d<T>& o)
    {
        X *= o.X;
        Y *= o.Y;
        Z *= o.Z;
        return *this;
    }
    vector3d<T> operator*(const T v) const { return vector3d<T>(X * v, Y * v, Z * v); }
    vector3d<T>& operator*=(const T v)
    {
        X *= v;
        Y *= v;
        Z *= v;
        return *this;
    }

    vector3d<T> operator/(const vector3d<T>& o) const { return vector3d<T>(X / o.X, Y / o.Y, Z / o.Z); }
    vector3d<T>& operator/=(const vector3d<T>& o)
    {
        X /= o.X;
        Y /= o.Y;
        Z /= o.Z;
        return *this;
    }
    vector3d<T> operator/(const T v) const { return vector3d<T>(X / v, Y / v, Z / v); }
    vector3d<T>& operator/=(const T v)
    {
        X /= v;
        Y /= v;
        Z /= v;
        return *this;
    }

    //! Lexicographic order (X, then Y, then Z), for sorting and maps.
    bool operator<(const vector3d<T>& o) const
    {
        if (X != o.X)
            return X < o.X;
        if (Y != o.Y)
            return Y < o.Y;
        return Z < o.Z;
    }

    //! Component-wise equality within the rounding error (exact for integers).
    bool operator==(const vector3d<T>& o) const { return equals(o); }
    bool operator!=(const vector3d<T>& o) const { return !equals(o); }

    bool equals(const vector3d<T>& o, const T tolerance = static_cast<T>(ROUNDING_ERROR_32)) const
    {
        return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance) && core::equals(Z, o.Z, tolerance);
    }

    vector3d<T>& set(const T nx, const T ny, const T nz)
    {
        X = nx;
        Y = ny;
        Z = nz;
        return *this;
    }
    vector3d<T>& set(const vector3d<T>& p)
    {
        X = p.X;
        Y = p.Y;
        Z = p.Z;
        return *this;
    }

    T getLength() const { return static_cast<T>(squareroot(X * X + Y * Y + Z * Z)); }
    T getLengthSQ() const { return X * X + Y * Y + Z * Z; }
    T dotProduct(const vector3d<T>& o) const { return X * o.X + Y * o.Y + Z * o.Z; }

    //! this x p.
    vector3d<T> crossProduct(const vector3d<T>& p) const
    {
        return vector3d<T>(Y * p.Z - Z * p.Y, Z * p.X - X * p.Z, X * p.Y - Y * p.X);
    }

    T getDistanceFrom(const vector3d<T>& o) const { return (*this - o).getLength(); }
    T getDistanceFromSQ(const vector3d<T>& o) const { return (*this - o).getLengthSQ(); }

    //! True when this point lies between begin and end; the three points are assumed collinear.
    bool isBetweenPoints(const vector3d<T>& begin, const vector3d<T>& end) const
    {
        const T f = (end - begin).getLengthSQ();
        return getDistanceFromSQ(begin) <= f && getDistanceFromSQ(end) <= f;
    }

    //! Unit length; a zero vector stays zero.
    vector3d<T>& normalize()
    {
        f64 length = static_cast<f64>(X) * X + static_cast<f64>(Y) * Y + static_cast<f64>(Z) * Z;
        if (length == 0.0)
            return *this;
        length = 1.0 / std::sqrt(length);
        X = static_cast<T>(X * length);
        Y = static_cast<T>(Y * length);
        Z = static_cast<T>(Z * length);
        return *this;
    }

    //! Scales the vector to the given length (a zero vector stays zero).
    vector3d<T>& setLength(T newLength)
    {
        normalize();
        return (*this *= newLength);
    }

    vector3d<T>& invert()
    {
        X = -X;
        Y = -Y;
        Z = -Z;
        return *this;
    }

    //! Rotates around the Y axis through center by the given degrees.
    void rotateXZBy(f64 degrees, const vector3d<T>& center = vector3d<T>())
    {
        rotatePair(X, Z, center.X, center.Z, degrees);
    }

    //! Rotates around the Z axis through center by the given degrees.
    void rotateXYBy(f64 degrees, const vector3d<T>& center = vector3d<T>())
    {
        rotatePair(X, Y, center.X, center.Y, degrees);
    }

    //! Rotates around the X axis through center by the given degrees.
    void rotateYZBy(f64 degrees, const vector3d<T>& center = vector3d<T>())
    {
        rotatePair(Y, Z, center.Y, center.Z, degrees);
    }

    //! other at d = 0, this at d = 1.
    vector3d<T> getInterpolated(const vector3d<T>& other, f64 d) const
    {
        const f64 inv = 1.0 - d;
        return vector3d<T>(static_cast<T>(other.X * inv + X * d), static_cast<T>(other.Y * inv + Y * d),
                           static_cast<T>(other.Z * inv + Z * d));
    }

    //! Sets this to b at d = 0 and a at d = 1.
    vector3d<T>& interpolate(const vector3d<T>& a, const vector3d<T>& b, f64 d)
    {
        X = static_cast<T>(static_cast<f64>(b.X) + ((a.X - b.X) * d));
        Y = static_cast<T>(static_cast<f64>(b.Y) + ((a.Y - b.Y) * d));
        Z = static_cast<T>(static_cast<f64>(b.Z) + ((a.Z - b.Z) * d));
        return *this;
    }

    //! Euler angles in degrees (X pitch, Y yaw, Z 0), each in [0, 360), of the rotation that the matrix
    //! rotation setters turn the +Z axis into this direction with.
    vector3d<T> getHorizontalAngle() const
    {
        vector3d<T> angle;
        const f64 x = static_cast<f64>(X), y = static_cast<f64>(Y), z = static_cast<f64>(Z);
        f64 yaw = std::atan2(x, z) * RADTODEG64;
        if (yaw < 0.0)
            yaw += 360.0;
        if (yaw >= 360.0)
            yaw -= 360.0;
        f64 pitch = std::atan2(-y, std::sqrt(x * x + z * z)) * RADTODEG64;
        if (pitch < 0.0)
            pitch += 360.0;
        if (pitch >= 360.0)
            pitch -= 360.0;
        angle.X = static_cast<T>(pitch);
        angle.Y = static_cast<T>(yaw);
        return angle;
    }

    T X;
    T Y;
    T Z;

private:
    static void rotatePair(T& a, T& b, T ca, T cb, f64 degrees)
    {
        degrees *= DEGTORAD64;
        const f64 cs = std::cos(degrees);
        const f64 sn = std::sin(degrees);
        const f64 da = static_cast<f64>(a - ca);
        const f64 db = static_cast<f64>(b - cb);
        a = static_cast<T>(da * cs - db * sn) + ca;
        b = static_cast<T>(da * sn + db * cs) + cb;
    }
};

template <class S, class T> vector3d<T> operator*(const S scalar, const vector3d<T>& v)
{
    return v * static_cast<T>(scalar);
}

typedef vector3d<f32> vector3df;
typedef vector3d<s32> vector3di;

} // namespace core
} // namespace irr
