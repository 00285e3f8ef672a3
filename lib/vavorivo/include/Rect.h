// Axis-aligned 2D rectangle of an upper-left and a lower-right corner, over int or float.
#pragma once

#include "Dimension2d.h"
#include "Position2d.h"

namespace irr
{
namespace core
{
template <class T> class rect
{
public:
    rect() : UpperLeftCorner(0, 0), LowerRightCorner(0, 0) {}
    rect(T x, T y, T x2, T y2) : UpperLeftCorner(x, y), LowerRightCorner(x2, y2) {}
    rect(const position2d<T>& upperLeft, const position2d<T>& lowerRight)
        : UpperLeftCorner(upperLeft), LowerRightCorner(lowerRight)
    {
    }
    rect(const position2d<T>& pos, const dimension2d<T>& size)
        : UpperLeftCorner(pos), LowerRightCorner(pos.X + size.Width, pos.Y + size.Height)
    {
    }

    //! Moved by an offset.
    rect<T> operator+(const position2d<T>& pos) const
    {
        rect<T> r(*this);
        return r += pos;
    }
    rect<T>& operator+=(const position2d<T>& pos)
    {
        UpperLeftCorner += pos;
        LowerRightCorner += pos;
        return *this;
    }
    rect<T> operator-(const position2d<T>& pos) const
    {
        rect<T> r(*this);
        return r -= pos;
    }
    rect<T>& operator-=(const position2d<T>& pos)
    {
        UpperLeftCorner -= pos;
        LowerRightCorner -= pos;
        return *this;
    }

    bool operator==(const rect<T>& o) const
    {
        return UpperLeftCorner == o.UpperLeftCorner && LowerRightCorner == o.LowerRightCorner;
    }
    bool operator!=(const rect<T>& o) const { return !(*this == o); }

    //! Orders by area, for sorting.
    bool operator<(const rect<T>& o) const { return getArea() < o.getArea(); }

    T getArea() const { return getWidth() * getHeight(); }

    //! True when the point lies in the rectangle, both corners included.
    bool isPointInside(const position2d<T>& pos) const
    {
        return UpperLeftCorner.X <= pos.X && UpperLeftCorner.Y <= pos.Y && LowerRightCorner.X >= pos.X &&
               LowerRightCorner.Y >= pos.Y;
    }

    //! True when the two rectangles share an area (touching edges do not count).
    bool isRectCollided(const rect<T>& other) const
    {
        return LowerRightCorner.Y > other.UpperLeftCorner.Y && UpperLeftCorner.Y < other.LowerRightCorner.Y &&
               LowerRightCorner.X > other.UpperLeftCorner.X && UpperLeftCorner.X < other.LowerRightCorner.X;
    }

    //! Cuts this rectangle down to its overlap with other; without overlap it becomes a valid rectangle
    //! of zero width or height.
    void clipAgainst(const rect<T>& other)
    {
        if (other.LowerRightCorner.X < LowerRightCorner.X)
            LowerRightCorner.X = other.LowerRightCorner.X;
        if (other.LowerRightCorner.Y < LowerRightCorner.Y)
            LowerRightCorner.Y = other.LowerRightCorner.Y;
        if (other.UpperLeftCorner.X > UpperLeftCorner.X)
            UpperLeftCorner.X = other.UpperLeftCorner.X;
        if (other.UpperLeftCorner.Y > UpperLeftCorner.Y)
            UpperLeftCorner.Y = other.UpperLeftCorner.Y;

        if (UpperLeftCorner.Y > LowerRightCorner.Y)
            UpperLeftCorner.Y = LowerRightCorner.Y;
        if (UpperLeftCorner.X > LowerRightCorner.X)
            UpperLeftCorner.X = LowerRightCorner.X;
    }

    //! Moves this rectangle inside other, keeping its size where it fits; false when it is larger than other.
    bool constrainTo(const rect<T>& other)
    {
        if (other.getWidth() < getWidth() || other.getHeight() < getHeight())
            return false;

        T diff = other.LowerRightCorner.X - LowerRightCorner.X;
        if (diff < 0)
        {
            LowerRightCorner.X += diff;
            UpperLeftCorner.X += diff;
        }
        diff = other.LowerRightCorner.Y - LowerRightCorner.Y;
        if (diff < 0)
        {
            LowerRightCorner.Y += diff;
            UpperLeftCorner.Y += diff;
        }
        diff = UpperLeftCorner.X - other.UpperLeftCorner.X;
        if (diff < 0)
        {
            UpperLeftCorner.X -= diff;
            LowerRightCorner.X -= diff;
        }
        diff = UpperLeftCorner.Y - other.UpperLeftCorner.Y;
        if (diff < 0)
        {
            UpperLeftCorner.Y -= diff;
            LowerRightCorner.Y -= diff;
        }
        return true;
    }

    T getWidth() const { return LowerRightCorner.X - UpperLeftCorner.X; }
    T getHeight() const { return LowerRightCorner.Y - UpperLeftCorner.Y; }

    //! Swaps corner coordinates so that the upper-left corner is the smaller one.
    void repair()
    {
        if (LowerRightCorner.X < UpperLeftCorner.X)
            swap(LowerRightCorner.X, UpperLeftCorner.X);
        if (LowerRightCorner.Y < UpperLeftCorner.Y)
            swap(LowerRightCorner.Y, UpperLeftCorner.Y);
    }

    //! True when the lower-right corner is not above or left of the upper-left one.
    bool isValid() const { return LowerRightCorner.X >= UpperLeftCorner.X && LowerRightCorner.Y >= UpperLeftCorner.Y; }

    position2d<T> getCenter() const
    {
        return position2d<T>((UpperLeftCorner.X + LowerRightCorner.X) / 2,
                             (UpperLeftCorner.Y + LowerRightCorner.Y) / 2);
    }

    dimension2d<T> getSize() const { return dimension2d<T>(getWidth(), getHeight()); }

    //! Grows the rectangle to include the point.
    void addInternalPoint(const position2d<T>& p) { addInternalPoint(p.X, p.Y); }
    void addInternalPoint(T x, T y)
    {
        if (x > LowerRightCorner.X)
            LowerRightCorner.X = x;
        if (y > LowerRightCorner.Y)
            LowerRightCorner.Y = y;
        if (x < UpperLeftCorner.X)
            UpperLeftCorner.X = x;
        if (y < UpperLeftCorner.Y)
            UpperLeftCorner.Y = y;
    }

    position2d<T> UpperLeftCorner;
    position2d<T> LowerRightCorner;
};

typedef rect<f32> rectf;
typedef rect<s32> recti;

} // namespace core
} // namespace irr
