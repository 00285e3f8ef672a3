// A point on the screen or in a 2D plane, over int or float.
#pragma once

#include "Dimension2d.h"
#include "Vector2d.h"

namespace irr
{
namespace core
{
// A 2D point over T with component-wise arithmetic: points add to and subtract from each other,
// shift by a dimension2d (Width on X, Height on Y), scale by a scalar, and convert to and from
// vector2d. Equality compares each component with core::equals rather than ==.
template <class T> class position2d
{
public:
    position2d() : X(0), Y(0) {}
    position2d(T x, T y) : X(x), Y(y) {}
    explicit position2d(const vector2d<T>& v) : X(v.X), Y(v.Y) {}

    // Each component goes through static_cast, so float to int truncates toward zero: (2.7, -1.5)
    // becomes (2, -1). Being explicit, a point of another type never converts silently.
    template <class U>
    explicit position2d(const position2d<U>& other) : X(static_cast<T>(other.X)), Y(static_cast<T>(other.Y))
    {
    }

    bool operator==(const position2d<T>& o) const { return core::equals(X, o.X) && core::equals(Y, o.Y); }
    bool operator!=(const position2d<T>& o) const { return !(*this == o); }

    position2d<T> operator-() const { return position2d<T>(-X, -Y); }

    position2d<T> operator+(const position2d<T>& o) const { return position2d<T>(X + o.X, Y + o.Y); }
    position2d<T>& operator+=(const position2d<T>& o)
    {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    position2d<T> operator-(const position2d<T>& o) const { return position2d<T>(X - o.X, Y - o.Y); }
    position2d<T>& operator-=(const position2d<T>& o)
    {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }

    //! Moved by a size (width along X, height along Y).
    position2d<T> operator+(const dimension2d<T>& d) const { return position2d<T>(X + d.Width, Y + d.Height); }
    position2d<T>& operator+=(const dimension2d<T>& d)
    {
        X += d.Width;
        Y += d.Height;
        return *this;
    }
    position2d<T> operator-(const dimension2d<T>& d) const { return position2d<T>(X - d.Width, Y - d.Height); }
    position2d<T>& operator-=(const dimension2d<T>& d)
    {
        X -= d.Width;
        Y -= d.Height;
        return *this;
    }

    position2d<T> operator*(const T& s) const { return position2d<T>(X * s, Y * s); }
    // For an integer T each component is divided with truncation, so (7, -3) / 2 gives (3, -1).
    position2d<T> operator/(const T& s) const { return position2d<T>(X / s, Y / s); }

    // Returns *this so that calls can be chained.
    position2d<T>& set(T x, T y)
    {
        X = x;
        Y = y;
        return *this;
    }

    vector2d<T> toVector() const { return vector2d<T>(X, Y); }

    T X;
    T Y;
};

typedef position2d<f32> position2df;
typedef position2d<s32> position2di;

} // namespace core
} // namespace irr
