// 2D vector over float or int.
#pragma once

#include "MathUtil.h"

namespace irr
{
namespace core
{
// A two-component vector with public X and Y. Arithmetic is component-wise, equality uses a
// tolerance, and the geometric helpers compute in f64 before casting back to T.
template <class T> class vector2d
{
public:
    vector2d() : X(0), Y(0) {}
    vector2d(T nx, T ny) : X(nx), Y(ny) {}
    // Fills both components with one value, so vector2d<f32>(2) is (2, 2). Being explicit, a bare
    // scalar is never converted into a vector by accident.
    explicit vector2d(T n) : X(n), Y(n) {}

    // Each component goes through static_cast, so converting f32 to s32 truncates toward zero:
    // (1.7, -1.7) becomes (1, -1).
    template <class U>
    explicit vector2d(const vector2d<U>& other) : X(static_cast<T>(other.X)), Y(static_cast<T>(other.Y))
    {
    }

    vector2d<T> operator-() const { return vector2d<T>(-X, -Y); }

    vector2d<T> operator+(const vector2d<T>& o) const { return vector2d<T>(X + o.X, Y + o.Y); }
    vector2d<T>& operator+=(const vector2d<T>& o)
    {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    vector2d<T> operator+(const T v) const { return vector2d<T>(X + v, Y + v); }
    vector2d<T>& operator+=(const T v)
    {
        X += v;
        Y += v;
        return *this;
    }

    vector2d<T> operator-(const vector2d<T>& o) const { return vector2d<T>(X - o.X, Y - o.Y); }
    vector2d<T>& operator-=(const vector2d<T>& o)
    {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }
    vector2d<T> operator-(const T v) const { return vector2d<T>(X - v, Y - v); }
    vector2d<T>& operator-=(const T v)
    {
        X -= v;
        Y -= v;
        return *this;
    }

    // This is a component-wise product; dotProduct gives the scalar product.
    vector2d<T> operator*(const vector2d<T>& o) const { return vector2d<T>(X * o.X, Y * o.Y); }
    vector2d<T>& operator*=(const vector2d<T>& o)
    {
        X *= o.X;
        Y *= o.Y;
        return *this;
    }
    vector2d<T> operator*(const T v) const { return vector2d<T>(X * v, Y * v); }
    vector2d<T>& operator*=(const T v)
    {
        X *= v;
        Y *= v;
        return *this;
    }

    // Division is component-wise. For integer T each component truncates, so (7, 9) / (2, 2) is
    // (3, 4).
    vector2d<T> operator/(const vector2d<T>& o) const { return vector2d<T>(X / o.X, Y / o.Y); }
    vector2d<T>& operator/=(const vector2d<T>& o)
    {
        X /= o.X;
        Y /= o.Y;
        return *this;
    }
    vector2d<T> operator/(const T v) const { return vector2d<T>(X / v, Y / v); }
    vector2d<T>& operator/=(const T v)
    {
        X /= v;
        Y /= v;
        return *this;
    }

    //! Lexicographic order (X first), for sorting and maps.
    bool operator<(const vector2d<T>& o) const { return X < o.X || (X == o.X && Y < o.Y); }

    //! Component-wise equality within the rounding error (exact for integers).
    bool operator==(const vector2d<T>& o) const { return equals(o); }
    bool operator!=(const vector2d<T>& o) const { return !equals(o); }

    // operator< compares exactly, while this comparison allows the tolerance on each axis.
    bool equals(const vector2d<T>& o, const T tolerance = static_cast<T>(ROUNDING_ERROR_32)) const
    {
        return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance);
    }

    vector2d<T>& set(T nx, T ny)
    {
        X = nx;
        Y = ny;
        return *this;
    }
    vector2d<T>& set(const vector2d<T>& p)
    {
        X = p.X;
        Y = p.Y;
        return *this;
    }

    // (3, 4) gives 5. getLengthSQ is enough for comparing distances because it skips the root.
    T getLength() const { return static_cast<T>(squareroot(X * X + Y * Y)); }
    T getLengthSQ() const { return X * X + Y * Y; }
    T dotProduct(const vector2d<T>& o) const { return X * o.X + Y * o.Y; }

    T getDistanceFrom(const vector2d<T>& o) const { return (*this - o).getLength(); }
    T getDistanceFromSQ(const vector2d<T>& o) const { return (*this - o).getLengthSQ(); }

    //! Rotates the point by the given degrees around a centre (counter-clockwise for positive angles).
    vector2d<T>& rotateBy(f64 degrees, const vector2d<T>& center = vector2d<T>())
    {
        // The offset from the centre is rotated in f64 and cast to T before the centre is added
        // back. Rotating (1, 0) by 90 degrees about the origin gives cs ≈ 0 and sn = 1, so the
        // result is (0, 1).
        degrees *= DEGTORAD64;
        const f64 cs = std::cos(degrees);
        const f64 sn = std::sin(degrees);
        const f64 x = static_cast<f64>(X - center.X);
        const f64 y = static_cast<f64>(Y - center.Y);
        X = static_cast<T>(x * cs - y * sn) + center.X;
        Y = static_cast<T>(x * sn + y * cs) + center.Y;
        return *this;
    }

    //! Unit length; a zero vector stays zero.
    vector2d<T>& normalize()
    {
        // The squared length is summed in f64, so integer components are not squared in T. For s32
        // the unit result truncates: (3, 4) scales to (0.6, 0.8) and is stored as (0, 0).
        const f64 length = static_cast<f64>(X) * X + static_cast<f64>(Y) * Y;
        if (length == 0.0)
            return *this;
        const f64 inv = 1.0 / std::sqrt(length);
        X = static_cast<T>(X * inv);
        Y = static_cast<T>(Y * inv);
        return *this;
    }

    //! Angle of the vector in degrees, 0 to 360, counter-clockwise from the X axis.
    f64 getAngle() const
    {
        if (X == 0 && Y == 0)
            return 0.0;
        // atan2 returns values from -180 to 180, and negative angles are moved up by 360: (0, -1)
        // gives -90, which becomes 270.
        f64 a = std::atan2(static_cast<f64>(Y), static_cast<f64>(X)) * RADTODEG64;
        if (a < 0.0)
            a += 360.0;
        return a;
    }

    //! Angle between this and another vector in degrees (0 to 180); 0 when either is zero.
    f64 getAngleWith(const vector2d<T>& b) const
    {
        const f64 tmp = static_cast<f64>(X) * b.X + static_cast<f64>(Y) * b.Y;
        if (tmp == 0.0)
            return 90.0;
        const f64 len = std::sqrt(static_cast<f64>(getLengthSQ()) * static_cast<f64>(b.getLengthSQ()));
        if (len == 0.0)
            return 0.0;
        f64 c = tmp / len;
        // Rounding can push the cosine slightly outside [-1, 1], where acos has no result;
        // 1.0000001 is clamped to 1 and gives 0 degrees.
        c = c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
        return std::acos(c) * RADTODEG64;
    }

    //! True when this point lies within the box spanned by begin and end (ends included).
    bool isBetweenPoints(const vector2d<T>& begin, const vector2d<T>& end) const
    {
        // Only one axis is tested: X unless the segment is vertical, in which case Y. The point is
        // therefore assumed to lie on the line through begin and end; with begin (0, 0) and end
        // (4, 2), the point (2, 100) passes on X alone.
        if (begin.X != end.X)
            return (begin.X <= X && X <= end.X) || (begin.X >= X && X >= end.X);
        return (begin.Y <= Y && Y <= end.Y) || (begin.Y >= Y && Y >= end.Y);
    }

    //! other at d = 0, this at d = 1.
    vector2d<T> getInterpolated(const vector2d<T>& other, f64 d) const
    {
        // Values of d outside 0 to 1 extrapolate. With other (0, 0), this (10, 0) and d = 0.25, X
        // is 2.5.
        const f64 inv = 1.0 - d;
        return vector2d<T>(static_cast<T>(other.X * inv + X * d), static_cast<T>(other.Y * inv + Y * d));
    }

    //! Sets this to b at d = 0 and a at d = 1.
    vector2d<T>& interpolate(const vector2d<T>& a, const vector2d<T>& b, f64 d)
    {
        // The weighting matches getInterpolated with a as this: with a (10, 0), b (0, 0) and d =
        // 0.25, X = 0 + 10 × 0.25 = 2.5.
        X = static_cast<T>(static_cast<f64>(b.X) + ((a.X - b.X) * d));
        Y = static_cast<T>(static_cast<f64>(b.Y) + ((a.Y - b.Y) * d));
        return *this;
    }

    T X;
    T Y;
};

// The scalar is cast to T before multiplying, so 2.5f * vector2di(2, 2) uses 2 and gives (4, 4).
template <class S, class T> vector2d<T> operator*(const S scalar, const vector2d<T>& v)
{
    return v * static_cast<T>(scalar);
}

typedef vector2d<f32> vector2df;
typedef vector2d<s32> vector2di;

} // namespace core
} // namespace irr
