// 3D line segment from start to end; also used as a ray for picking and collision.
#pragma once

#include "Vector3d.h"

namespace irr
{
namespace core
{
template <class T> class line3d
{
public:
    line3d() : start(0, 0, 0), end(1, 1, 1) {}
    line3d(T xa, T ya, T za, T xb, T yb, T zb) : start(xa, ya, za), end(xb, yb, zb) {}
    line3d(const vector3d<T>& s, const vector3d<T>& e) : start(s), end(e) {}

    line3d<T> operator+(const vector3d<T>& p) const { return line3d<T>(start + p, end + p); }
    line3d<T>& operator+=(const vector3d<T>& p)
    {
        start += p;
        end += p;
        return *this;
    }
    line3d<T> operator-(const vector3d<T>& p) const { return line3d<T>(start - p, end - p); }
    line3d<T>& operator-=(const vector3d<T>& p)
    {
        start -= p;
        end -= p;
        return *this;
    }

    //! Same segment in either direction.
    bool operator==(const line3d<T>& o) const
    {
        return (start == o.start && end == o.end) || (end == o.start && start == o.end);
    }
    bool operator!=(const line3d<T>& o) const { return !(*this == o); }

    void setLine(T xa, T ya, T za, T xb, T yb, T zb)
    {
        start.set(xa, ya, za);
        end.set(xb, yb, zb);
    }
    void setLine(const vector3d<T>& s, const vector3d<T>& e)
    {
        start = s;
        end = e;
    }

    T getLength() const { return start.getDistanceFrom(end); }
    T getLengthSQ() const { return start.getDistanceFromSQ(end); }
    vector3d<T> getMiddle() const { return (start + end) / static_cast<T>(2); }
    vector3d<T> getVector() const { return end - start; }

    //! True when the point, assumed to lie on the line, lies between start and end.
    bool isPointBetweenStartAndEnd(const vector3d<T>& point) const { return point.isBetweenPoints(start, end); }

    //! Point of the segment closest to the given point.
    vector3d<T> getClosestPoint(const vector3d<T>& point) const
    {
        vector3d<T> c = point - start;
        vector3d<T> v = end - start;
        const T d = v.getLength();
        if (d == 0)
            return start;
        v /= d;
        const T t = v.dotProduct(c);
        if (t < static_cast<T>(0))
            return start;
        if (t > d)
            return end;
        v *= t;
        return start + v;
    }

    //! Distance along the line's direction from start to where the infinite line first meets the sphere
    //! (negative when start is inside or past it). False when the line misses the sphere.
    bool getIntersectionWithSphere(const vector3d<T>& sphereOrigin, T sphereRadius, f64& outdistance) const
    {
        const vector3d<T> v = end - start;
        if (v.getLengthSQ() == 0)
            return false;
        const f64 len =
            std::sqrt(static_cast<f64>(v.X) * v.X + static_cast<f64>(v.Y) * v.Y + static_cast<f64>(v.Z) * v.Z);
        const f64 qx = static_cast<f64>(sphereOrigin.X) - start.X;
        const f64 qy = static_cast<f64>(sphereOrigin.Y) - start.Y;
        const f64 qz = static_cast<f64>(sphereOrigin.Z) - start.Z;
        const f64 c2 = qx * qx + qy * qy + qz * qz;
        const f64 proj = (qx * v.X + qy * v.Y + qz * v.Z) / len;
        const f64 d = static_cast<f64>(sphereRadius) * sphereRadius - (c2 - proj * proj);
        if (d < 0.0)
            return false;
        outdistance = proj - std::sqrt(d);
        return true;
    }

    vector3d<T> start;
    vector3d<T> end;
};

typedef line3d<f32> line3df;
typedef line3d<s32> line3di;

} // namespace core
} // namespace irr
