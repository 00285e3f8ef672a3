// 2D line segment from start to end.
#pragma once

#include "Vector2d.h"

namespace irr
{
namespace core
{
template <class T> class line2d
{
public:
    line2d() : start(0, 0), end(1, 1) {}
    line2d(T xa, T ya, T xb, T yb) : start(xa, ya), end(xb, yb) {}
    line2d(const vector2d<T>& s, const vector2d<T>& e) : start(s), end(e) {}

    line2d<T> operator+(const vector2d<T>& p) const { return line2d<T>(start + p, end + p); }
    line2d<T>& operator+=(const vector2d<T>& p)
    {
        start += p;
        end += p;
        return *this;
    }
    line2d<T> operator-(const vector2d<T>& p) const { return line2d<T>(start - p, end - p); }
    line2d<T>& operator-=(const vector2d<T>& p)
    {
        start -= p;
        end -= p;
        return *this;
    }

    //! Same segment in either direction.
    bool operator==(const line2d<T>& o) const
    {
        return (start == o.start && end == o.end) || (end == o.start && start == o.end);
    }
    bool operator!=(const line2d<T>& o) const { return !(*this == o); }

    void setLine(T xa, T ya, T xb, T yb)
    {
        start.set(xa, ya);
        end.set(xb, yb);
    }
    void setLine(const vector2d<T>& s, const vector2d<T>& e)
    {
        start = s;
        end = e;
    }

    T getLength() const { return start.getDistanceFrom(end); }
    T getLengthSQ() const { return start.getDistanceFromSQ(end); }
    vector2d<T> getMiddle() const { return (start + end) / static_cast<T>(2); }
    vector2d<T> getVector() const { return end - start; }

    //! Unit direction (zero for a zero-length line).
    vector2d<f64> getUnitVector() const
    {
        vector2d<f64> v(static_cast<f64>(end.X - start.X), static_cast<f64>(end.Y - start.Y));
        return v.normalize();
    }

    //! Angle between the two lines in degrees (0 to 180).
    f64 getAngleWith(const line2d<T>& l) const { return getVector().getAngleWith(l.getVector()); }

    //! Which side of the line the point lies on: 0 on the line, positive on the left (counter-clockwise).
    T getPointOrientation(const vector2d<T>& point) const
    {
        return (end.X - start.X) * (point.Y - start.Y) - (point.X - start.X) * (end.Y - start.Y);
    }

    //! True when the point lies on the infinite line.
    bool isPointOnLine(const vector2d<T>& point) const
    {
        return core::equals(getPointOrientation(point), static_cast<T>(0));
    }

    //! True when the point lies on the segment (ends included).
    bool isPointBetweenStartAndEnd(const vector2d<T>& point) const
    {
        return isPointOnLine(point) && point.isBetweenPoints(start, end);
    }

    //! Point of the segment closest to the given point.
    vector2d<T> getClosestPoint(const vector2d<T>& point) const
    {
        const f64 vx = static_cast<f64>(end.X) - start.X, vy = static_cast<f64>(end.Y) - start.Y;
        const f64 len2 = vx * vx + vy * vy;
        if (len2 == 0.0)
            return start;
        f64 t = ((static_cast<f64>(point.X) - start.X) * vx + (static_cast<f64>(point.Y) - start.Y) * vy) / len2;
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        return vector2d<T>(static_cast<T>(start.X + vx * t), static_cast<T>(start.Y + vy * t));
    }

    //! Intersection of the two segments. True with the point in out when they cross or touch; for
    //! overlapping collinear segments out is the middle of the shared part. False for parallel or
    //! disjoint segments (out unchanged).
    bool intersectWith(const line2d<T>& l, vector2d<T>& out) const
    {
        const f64 ax = static_cast<f64>(start.X), ay = static_cast<f64>(start.Y);
        const f64 dx = static_cast<f64>(end.X) - ax, dy = static_cast<f64>(end.Y) - ay;
        const f64 bx = static_cast<f64>(l.start.X), by = static_cast<f64>(l.start.Y);
        const f64 ex = static_cast<f64>(l.end.X) - bx, ey = static_cast<f64>(l.end.Y) - by;
        const f64 denom = dx * ey - dy * ex;
        const f64 wx = bx - ax, wy = by - ay;

        if (denom == 0.0)
        {
            // Parallel: only collinear segments can share points.
            if (wx * dy - wy * dx != 0.0)
                return false;
            const f64 len2 = dx * dx + dy * dy;
            if (len2 == 0.0)
                return false;
            f64 t0 = (wx * dx + wy * dy) / len2;
            f64 t1 = ((wx + ex) * dx + (wy + ey) * dy) / len2;
            if (t0 > t1)
                swap(t0, t1);
            const f64 lo = max_(t0, 0.0), hi = min_(t1, 1.0);
            if (lo > hi)
                return false;
            const f64 t = (lo + hi) * 0.5;
            out.set(static_cast<T>(ax + dx * t), static_cast<T>(ay + dy * t));
            return true;
        }

        const f64 t = (wx * ey - wy * ex) / denom;
        const f64 u = (wx * dy - wy * dx) / denom;
        if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
            return false;
        out.set(static_cast<T>(ax + dx * t), static_cast<T>(ay + dy * t));
        return true;
    }

    vector2d<T> start;
    vector2d<T> end;
};

typedef line2d<f32> line2df;
typedef line2d<s32> line2di;

} // namespace core
} // namespace irr
