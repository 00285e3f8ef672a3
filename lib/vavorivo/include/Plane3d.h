// Plane of a normal and a distance: the points p with Normal . p + D = 0.
#pragma once

#include "Vector3d.h"

namespace irr
{
namespace core
{
//! Where something lies relative to a plane or a box.
enum EIntersectionRelation3D
{
    ISREL3D_FRONT = 0,
    ISREL3D_BACK,
    ISREL3D_PLANAR,
    ISREL3D_SPANNING,
    ISREL3D_CLIPPED
};

template <class T> class plane3d
{
public:
    plane3d() : Normal(0, 1, 0) { recalculateD(vector3d<T>(0, 0, 0)); }
    plane3d(const vector3d<T>& memberPoint, const vector3d<T>& normal) : Normal(normal) { recalculateD(memberPoint); }
    plane3d(T px, T py, T pz, T nx, T ny, T nz) : Normal(nx, ny, nz) { recalculateD(vector3d<T>(px, py, pz)); }
    plane3d(const vector3d<T>& point1, const vector3d<T>& point2, const vector3d<T>& point3)
    {
        setPlane(point1, point2, point3);
    }
    plane3d(const vector3d<T>& normal, const T d) : Normal(normal), D(d) {}

    bool operator==(const plane3d<T>& o) const { return core::equals(D, o.D) && Normal == o.Normal; }
    bool operator!=(const plane3d<T>& o) const { return !(*this == o); }

    void setPlane(const vector3d<T>& point, const vector3d<T>& nvector)
    {
        Normal = nvector;
        recalculateD(point);
    }

    void setPlane(const vector3d<T>& nvect, T d)
    {
        Normal = nvect;
        D = d;
    }

    //! Plane through three points, normal (point2 - point1) x (point3 - point1) normalised.
    void setPlane(const vector3d<T>& point1, const vector3d<T>& point2, const vector3d<T>& point3)
    {
        Normal = (point2 - point1).crossProduct(point3 - point1);
        Normal.normalize();
        recalculateD(point1);
    }

    //! Point where the line through linePoint along lineVect meets the plane; false when parallel.
    bool getIntersectionWithLine(const vector3d<T>& linePoint, const vector3d<T>& lineVect,
                                 vector3d<T>& outIntersection) const
    {
        const T t2 = Normal.dotProduct(lineVect);
        if (t2 == 0)
            return false;
        const T t = -(Normal.dotProduct(linePoint) + D) / t2;
        outIntersection = linePoint + (lineVect * t);
        return true;
    }

    //! Fraction along the segment from linePoint1 to linePoint2 where it crosses the plane; the segment
    //! must not be parallel to it.
    f32 getKnownIntersectionWithLine(const vector3d<T>& linePoint1, const vector3d<T>& linePoint2) const
    {
        const vector3d<T> vect = linePoint2 - linePoint1;
        const T t2 = Normal.dotProduct(vect);
        return static_cast<f32>(-((Normal.dotProduct(linePoint1) + D) / t2));
    }

    //! Like getIntersectionWithLine for the segment between the two points only.
    bool getIntersectionWithLimitedLine(const vector3d<T>& linePoint1, const vector3d<T>& linePoint2,
                                        vector3d<T>& outIntersection) const
    {
        vector3d<T> hit;
        if (!getIntersectionWithLine(linePoint1, linePoint2 - linePoint1, hit))
            return false;
        if (!hit.isBetweenPoints(linePoint1, linePoint2))
            return false;
        outIntersection = hit;
        return true;
    }

    //! Front is the side the normal points to; within the rounding error the point is planar.
    EIntersectionRelation3D classifyPointRelation(const vector3d<T>& point) const
    {
        const T d = Normal.dotProduct(point) + D;
        if (d < -static_cast<T>(ROUNDING_ERROR_32))
            return ISREL3D_BACK;
        if (d > static_cast<T>(ROUNDING_ERROR_32))
            return ISREL3D_FRONT;
        return ISREL3D_PLANAR;
    }

    //! Moves the plane (keeping its normal) so that it passes through the point.
    void recalculateD(const vector3d<T>& memberPoint) { D = -memberPoint.dotProduct(Normal); }

    //! A point of the plane (for a unit normal, the one closest to the origin).
    vector3d<T> getMemberPoint() const { return Normal * -D; }

    //! True when the two planes are not parallel.
    bool existsIntersection(const plane3d<T>& other) const
    {
        const vector3d<T> cross = other.Normal.crossProduct(Normal);
        return cross.getLength() > static_cast<T>(ROUNDING_ERROR_32);
    }

    //! Line common to this plane and other, as a point and a direction (Normal x other.Normal).
    //! False when the planes are parallel; the outputs are then unchanged.
    bool getIntersectionWithPlane(const plane3d<T>& other, vector3d<T>& outLinePoint, vector3d<T>& outLineVect) const
    {
        const f64 f0 = Normal.dotProduct(Normal);
        const f64 f1 = other.Normal.dotProduct(other.Normal);
        const f64 f2 = Normal.dotProduct(other.Normal);
        const f64 det = f0 * f1 - f2 * f2;
        if (std::fabs(det) < ROUNDING_ERROR_64)
            return false;
        const f64 invdet = 1.0 / det;
        const f64 fc0 = (f1 * -D + f2 * other.D) * invdet;
        const f64 fc1 = (f0 * -other.D + f2 * D) * invdet;
        outLineVect = Normal.crossProduct(other.Normal);
        outLinePoint = Normal * static_cast<T>(fc0) + other.Normal * static_cast<T>(fc1);
        return true;
    }

    //! The point common to this plane and the planes o1 and o2; false (out unchanged) when there is none.
    bool getIntersectionWithPlanes(const plane3d<T>& o1, const plane3d<T>& o2, vector3d<T>& outPoint) const
    {
        vector3d<T> linePoint, lineVect;
        if (getIntersectionWithPlane(o1, linePoint, lineVect))
            return o2.getIntersectionWithLine(linePoint, lineVect, outPoint);
        return false;
    }

    //! True when a surface with this plane faces against the look direction (seen from the front).
    bool isFrontFacing(const vector3d<T>& lookDirection) const
    {
        return Normal.dotProduct(lookDirection) <= static_cast<T>(0);
    }

    //! Signed distance of the point from the plane (in units of the normal's length).
    T getDistanceTo(const vector3d<T>& point) const { return point.dotProduct(Normal) + D; }

    vector3d<T> Normal;
    T D;
};

typedef plane3d<f32> plane3df;
typedef plane3d<s32> plane3di;

} // namespace core
} // namespace irr
