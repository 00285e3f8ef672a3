// 3D triangle of three points, used by collision and picking.
#pragma once

#include "AABBox3d.h"
#include "Line3d.h"
#include "Plane3d.h"

namespace irr
{
namespace core
{
template <class T> class triangle3d
{
public:
    triangle3d() {}
    triangle3d(const vector3d<T>& v1, const vector3d<T>& v2, const vector3d<T>& v3) : pointA(v1), pointB(v2), pointC(v3)
    {
    }

    bool operator==(const triangle3d<T>& o) const
    {
        return o.pointA == pointA && o.pointB == pointB && o.pointC == pointC;
    }
    bool operator!=(const triangle3d<T>& o) const { return !(*this == o); }

    void set(const vector3d<T>& a, const vector3d<T>& b, const vector3d<T>& c)
    {
        pointA = a;
        pointB = b;
        pointC = c;
    }

    //! True when all three points lie inside the box.
    bool isTotalInsideBox(const aabbox3d<T>& box) const
    {
        return box.isPointInside(pointA) && box.isPointInside(pointB) && box.isPointInside(pointC);
    }

    //! Point of the triangle's outline closest to p.
    vector3d<T> closestPointOnTriangle(const vector3d<T>& p) const
    {
        const vector3d<T> rab = line3d<T>(pointA, pointB).getClosestPoint(p);
        const vector3d<T> rbc = line3d<T>(pointB, pointC).getClosestPoint(p);
        const vector3d<T> rca = line3d<T>(pointC, pointA).getClosestPoint(p);

        const T d1 = rab.getDistanceFromSQ(p);
        const T d2 = rbc.getDistanceFromSQ(p);
        const T d3 = rca.getDistanceFromSQ(p);

        if (d1 < d2)
            return d1 < d3 ? rab : rca;
        return d2 < d3 ? rbc : rca;
    }

    //! True when p, assumed to lie in the triangle's plane, is inside the triangle or on its edges.
    bool isPointInside(const vector3d<T>& p) const
    {
        return isOnSameSide(p, pointA, pointB, pointC) && isOnSameSide(p, pointB, pointA, pointC) &&
               isOnSameSide(p, pointC, pointA, pointB);
    }

    //! Barycentric variant of isPointInside for points in the triangle's plane; edges are included.
    bool isPointInsideFast(const vector3d<T>& p) const
    {
        const vector3d<T> a = pointC - pointA;
        const vector3d<T> b = pointB - pointA;
        const vector3d<T> c = p - pointA;

        const f64 dotAA = a.dotProduct(a);
        const f64 dotAB = a.dotProduct(b);
        const f64 dotAC = a.dotProduct(c);
        const f64 dotBB = b.dotProduct(b);
        const f64 dotBC = b.dotProduct(c);

        const f64 denom = dotAA * dotBB - dotAB * dotAB;
        if (denom == 0.0)
            return false;
        const f64 invDenom = 1.0 / denom;
        const f64 u = (dotBB * dotAC - dotAB * dotBC) * invDenom;
        const f64 v = (dotAA * dotBC - dotAB * dotAC) * invDenom;
        const f64 eps = ROUNDING_ERROR_32;
        return u > -eps && v > -eps && u + v < 1.0 + eps;
    }

    //! Where the segment crosses the triangle; false when it does not.
    bool getIntersectionWithLimitedLine(const line3d<T>& line, vector3d<T>& outIntersection) const
    {
        vector3d<T> hit;
        if (!getIntersectionWithLine(line.start, line.getVector(), hit))
            return false;
        if (!hit.isBetweenPoints(line.start, line.end))
            return false;
        outIntersection = hit;
        return true;
    }

    //! Where the infinite line through linePoint along lineVect meets the triangle; false when it
    //! misses or is parallel to it.
    bool getIntersectionWithLine(const vector3d<T>& linePoint, const vector3d<T>& lineVect,
                                 vector3d<T>& outIntersection) const
    {
        vector3d<T> hit;
        if (!getIntersectionOfPlaneWithLine(linePoint, lineVect, hit))
            return false;
        if (!isPointInside(hit))
            return false;
        outIntersection = hit;
        return true;
    }

    //! Where the infinite line meets the triangle's plane; false when parallel to it.
    bool getIntersectionOfPlaneWithLine(const vector3d<T>& linePoint, const vector3d<T>& lineVect,
                                        vector3d<T>& outIntersection) const
    {
        const vector3d<T> normal = getNormal().normalize();
        const T t2 = normal.dotProduct(lineVect);
        if (iszero(t2))
            return false;
        const T d = pointA.dotProduct(normal);
        const T t = -(normal.dotProduct(linePoint) - d) / t2;
        outIntersection = linePoint + (lineVect * t);
        return true;
    }

    //! (B - A) x (C - A), not normalised.
    vector3d<T> getNormal() const { return (pointB - pointA).crossProduct(pointC - pointA); }

    //! True when the triangle faces against the look direction (its front is seen).
    bool isFrontFacing(const vector3d<T>& lookDirection) const
    {
        const vector3d<T> n = getNormal().normalize();
        return n.dotProduct(lookDirection) <= static_cast<T>(0);
    }

    plane3d<T> getPlane() const { return plane3d<T>(pointA, pointB, pointC); }

    T getArea() const { return (pointB - pointA).crossProduct(pointC - pointA).getLength() * static_cast<T>(0.5); }

    vector3d<T> pointA;
    vector3d<T> pointB;
    vector3d<T> pointC;

private:
    // True when p1 and a lie on the same side of the line through b and c (the line itself counts as
    // either side).
    static bool isOnSameSide(const vector3d<T>& p1, const vector3d<T>& a, const vector3d<T>& b, const vector3d<T>& c)
    {
        const vector3d<T> bminusc = b - c;
        const vector3d<T> cp1 = bminusc.crossProduct(p1 - c);
        const vector3d<T> cp2 = bminusc.crossProduct(a - c);
        return cp1.dotProduct(cp2) >= static_cast<T>(0);
    }
};

typedef triangle3d<f32> triangle3df;
typedef triangle3d<s32> triangle3di;

} // namespace core
} // namespace irr
