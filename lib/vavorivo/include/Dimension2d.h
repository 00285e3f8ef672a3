// Size of a 2D area: width and height over int, unsigned or float.
#pragma once

#include "MathUtil.h"

namespace irr
{
namespace core
{
// Width and height of one type T; each arithmetic operator below applies to both components alike,
// and scaling takes one scalar of the same type T.
template <class T> class dimension2d
{
public:
    dimension2d() : Width(0), Height(0) {}
    dimension2d(const T& width, const T& height) : Width(width), Height(height) {}

    // Converts each component with static_cast, so float to integer truncates toward zero: (2.7,
    // -3.2) becomes (2, -3).
    template <class U>
    explicit dimension2d(const dimension2d<U>& other)
        : Width(static_cast<T>(other.Width)), Height(static_cast<T>(other.Height))
    {
    }

    bool operator==(const dimension2d<T>& o) const
    {
        // Both components must pass core::equals; one differing component makes the sizes unequal.
        return core::equals(Width, o.Width) && core::equals(Height, o.Height);
    }
    bool operator!=(const dimension2d<T>& o) const { return !(*this == o); }

    dimension2d<T>& set(const T& width, const T& height)
    {
        Width = width;
        Height = height;
        return *this;
    }

    // With integer T each quotient truncates: (7, 5) / 2 gives (3, 2).
    dimension2d<T> operator/(const T& scale) const { return dimension2d<T>(Width / scale, Height / scale); }
    dimension2d<T>& operator/=(const T& scale)
    {
        Width /= scale;
        Height /= scale;
        return *this;
    }
    dimension2d<T> operator*(const T& scale) const { return dimension2d<T>(Width * scale, Height * scale); }
    dimension2d<T>& operator*=(const T& scale)
    {
        Width *= scale;
        Height *= scale;
        return *this;
    }
    dimension2d<T> operator+(const dimension2d<T>& o) const
    {
        return dimension2d<T>(Width + o.Width, Height + o.Height);
    }
    dimension2d<T>& operator+=(const dimension2d<T>& o)
    {
        Width += o.Width;
        Height += o.Height;
        return *this;
    }
    dimension2d<T> operator-(const dimension2d<T>& o) const
    {
        return dimension2d<T>(Width - o.Width, Height - o.Height);
    }
    dimension2d<T>& operator-=(const dimension2d<T>& o)
    {
        Width -= o.Width;
        Height -= o.Height;
        return *this;
    }

    // The product is computed in T, so for u32 a size of 65536 by 65536 wraps to 0.
    T getArea() const { return Width * Height; }

    //! other at d = 0, this at d = 1.
    dimension2d<T> getInterpolated(const dimension2d<T>& other, f32 d) const
    {
        // d is not clamped, so values outside 0 to 1 extrapolate. Example: this (10, 20), other
        // (0, 0), d = 0.25 gives inv 0.75 and (2.5, 5), which for s32 casts to (2, 5).
        const f32 inv = 1.0f - d;
        return dimension2d<T>(static_cast<T>(other.Width * inv + Width * d),
                              static_cast<T>(other.Height * inv + Height * d));
    }

    T Width;
    T Height;
};

typedef dimension2d<f32> dimension2df;
typedef dimension2d<s32> dimension2di;
typedef dimension2d<u32> dimension2du;

} // namespace core
} // namespace irr
