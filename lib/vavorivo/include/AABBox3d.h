// Axis-aligned 3D box of a minimum and a maximum edge.
#pragma once

#include "Line3d.h"
#include "Plane3d.h"

namespace irr
{
namespace core
{
template <class T> class aabbox3d
{
public:
    aabbox3d() : MinEdge(-1, -1, -1), MaxEdge(1, 1, 1) {}
    aabbox3d(const vector3d<T>& min, const vector3d<T>& max) : MinEdge(min), MaxEdge(max) {}
    explicit aabbox3d(const vector3d<T>& init) : MinEdge(init), MaxEdge(init) {}
    aabbox3d(T minx, T miny, T minz, T maxx, T maxy, T maxz) : MinEdge(minx, miny, minz), MaxEdge(maxx, maxy, maxz) {}

    bool operator==(const aabbox3d<T>& o) const { return MinEdge == o.MinEdge && MaxEdge == o.MaxEdge; }
    bool operator!=(const aabbox3d<T>& o) const { return !(*this == o); }

    //! Both edges become the point.
    void reset(T x, T y, T z)
    {
        MaxEdge.set(x, y, z);
        MinEdge = MaxEdge;
    }
    void reset(const vector3d<T>& initValue)
    {
        MaxEdge = initValue;
        MinEdge = initValue;
    }
    void reset(const aabbox3d<T>& initValue) { *this = initValue; }

    //! Widens the box to include the point.
    void addInternalPoint(const vector3d<T>& p) { addInternalPoint(p.X, p.Y, p.Z); }
    void addInternalPoint(T x, T y, T z)
    {
        if (x > MaxEdge.X)
            MaxEdge.X = x;
        if (y > MaxEdge.Y)
            MaxEdge.Y = y;
        if (z > MaxEdge.Z)
            MaxEdge.Z = z;

        if (x < MinEdge.X)
            MinEdge.X = x;
        if (y < MinEdge.Y)
            MinEdge.Y = y;
        if (z < MinEdge.Z)
            MinEdge.Z = z;
    }

    //! Widens the box to include the other one (its maximum edge, then its minimum edge).
    void addInternalBox(const aabbox3d<T>& b)
    {
        addInternalPoint(b.MaxEdge);
        addInternalPoint(b.MinEdge);
    }

    vector3d<T> getCenter() const { return (MinEdge + MaxEdge) / static_cast<T>(2); }
    vector3d<T> getExtent() const { return MaxEdge - MinEdge; }

    //! True when the box has no extent in any axis (within the rounding error).
    bool isEmpty() const { return MinEdge.equals(MaxEdge); }

    T getVolume() const
    {
        const vector3d<T> e = getExtent();
        return e.X * e.Y * e.Z;
    }

    T getArea() const
    {
        const vector3d<T> e = getExtent();
        return 2 * (e.X * e.Y + e.X * e.Z + e.Y * e.Z);
    }

    //! The eight corners, computed as middle +/- half diagonal: 0 (min, min, min), 1 (min, max, min),
    //! 2 (min, min, max), 3 (min, max, max), 4 (max, min, min), 5 (max, max, min), 6 (max, min, max),
    //! 7 (max, max, max).
    void getEdges(vector3d<T>* edges) const
    {
        const vector3d<T> middle = getCenter();
        const vector3d<T> diag = middle - MaxEdge;

        edges[0].set(middle.X + diag.X, middle.Y + diag.Y, middle.Z + diag.Z);
        edges[1].set(middle.X + diag.X, middle.Y - diag.Y, middle.Z + diag.Z);
        edges[2].set(middle.X + diag.X, middle.Y + diag.Y, middle.Z - diag.Z);
        edges[3].set(middle.X + diag.X, middle.Y - diag.Y, middle.Z - diag.Z);
        edges[4].set(middle.X - diag.X, middle.Y + diag.Y, middle.Z + diag.Z);
        edges[5].set(middle.X - diag.X, middle.Y - diag.Y, middle.Z + diag.Z);
        edges[6].set(middle.X - diag.X, middle.Y + diag.Y, middle.Z - diag.Z);
        edges[7].set(middle.X - diag.X, middle.Y - diag.Y, middle.Z - diag.Z);
    }

    //! Swaps edge components so that MinEdge holds the smaller ones.
    void repair()
    {
        if (MinEdge.X > MaxEdge.X)
            swap(MinEdge.X, MaxEdge.X);
        if (MinEdge.Y > MaxEdge.Y)
            swap(MinEdge.Y, MaxEdge.Y);
        if (MinEdge.Z > MaxEdge.Z)
            swap(MinEdge.Z, MaxEdge.Z);
    }

    //! other at d = 0, this at d = 1, edge by edge and component by component.
    aabbox3d<T> getInterpolated(const aabbox3d<T>& other, f32 d) const
    {
        const f32 inv = 1.0f - d;
        return aabbox3d<T>((other.MinEdge * inv) + (MinEdge * d), (other.MaxEdge * inv) + (MaxEdge * d));
    }

    //! True when the point lies inside the box or on its surface.
    bool isPointInside(const vector3d<T>& p) const
    {
        return p.X >= MinEdge.X && p.X <= MaxEdge.X && p.Y >= MinEdge.Y && p.Y <= MaxEdge.Y && p.Z >= MinEdge.Z &&
               p.Z <= MaxEdge.Z;
    }

    //! True when the point lies strictly inside the box.
    bool isPointTotalInside(const vector3d<T>& p) const
    {
        return p.X > MinEdge.X && p.X < MaxEdge.X && p.Y > MinEdge.Y && p.Y < MaxEdge.Y && p.Z > MinEdge.Z &&
               p.Z < MaxEdge.Z;
    }

    //! True when this box lies completely inside the other (surfaces may touch).
    bool isFullInside(const aabbox3d<T>& other) const
    {
        return MinEdge.X >= other.MinEdge.X && MinEdge.Y >= other.MinEdge.Y && MinEdge.Z >= other.MinEdge.Z &&
               MaxEdge.X <= other.MaxEdge.X && MaxEdge.Y <= other.MaxEdge.Y && MaxEdge.Z <= other.MaxEdge.Z;
    }

    //! True when the boxes overlap or touch.
    bool intersectsWithBox(const aabbox3d<T>& other) const
    {
        return MinEdge.X <= other.MaxEdge.X && MinEdge.Y <= other.MaxEdge.Y && MinEdge.Z <= other.MaxEdge.Z &&
               MaxEdge.X >= other.MinEdge.X && MaxEdge.Y >= other.MinEdge.Y && MaxEdge.Z >= other.MinEdge.Z;
    }

    //! True when the segment touches the box.
    bool intersectsWithLine(const line3d<T>& line) const
    {
        vector3d<T> dir = line.getVector();
        return intersectsWithLine(line.getMiddle(), dir.normalize(), static_cast<T>(line.getLength() * 0.5));
    }

    //! True when the segment of the given half length around linemiddle along the unit direction linevect
    //! touches the box (separating axis test).
    bool intersectsWithLine(const vector3d<T>& linemiddle, const vector3d<T>& linevect, T halflength) const
    {
        const vector3d<T> e = getExtent() * static_cast<T>(0.5);
        const vector3d<T> t = getCenter() - linemiddle;

        if ((std::fabs(t.X) > e.X + halflength * std::fabs(linevect.X)) ||
            (std::fabs(t.Y) > e.Y + halflength * std::fabs(linevect.Y)) ||
            (std::fabs(t.Z) > e.Z + halflength * std::fabs(linevect.Z)))
            return false;

        T r = e.Y * std::fabs(linevect.Z) + e.Z * std::fabs(linevect.Y);
        if (std::fabs(t.Y * linevect.Z - t.Z * linevect.Y) > r)
            return false;
        r = e.X * std::fabs(linevect.Z) + e.Z * std::fabs(linevect.X);
        if (std::fabs(t.Z * linevect.X - t.X * linevect.Z) > r)
            return false;
        r = e.X * std::fabs(linevect.Y) + e.Y * std::fabs(linevect.X);
        if (std::fabs(t.X * linevect.Y - t.Y * linevect.X) > r)
            return false;
        return true;
    }

    //! ISREL3D_FRONT when the whole box lies in front of the plane, ISREL3D_BACK when behind it,
    //! ISREL3D_CLIPPED when the plane cuts it.
    EIntersectionRelation3D classifyPlaneRelation(const plane3d<T>& plane) const
    {
        vector3d<T> nearPoint(MaxEdge);
        vector3d<T> farPoint(MinEdge);
        if (plane.Normal.X > 0)
        {
            nearPoint.X = MinEdge.X;
            farPoint.X = MaxEdge.X;
        }
        if (plane.Normal.Y > 0)
        {
            nearPoint.Y = MinEdge.Y;
            farPoint.Y = MaxEdge.Y;
        }
        if (plane.Normal.Z > 0)
        {
            nearPoint.Z = MinEdge.Z;
            farPoint.Z = MaxEdge.Z;
        }
        if (plane.Normal.dotProduct(nearPoint) + plane.D > 0)
            return ISREL3D_FRONT;
        if (plane.Normal.dotProduct(farPoint) + plane.D > 0)
            return ISREL3D_CLIPPED;
        return ISREL3D_BACK;
    }

    vector3d<T> MinEdge;
    vector3d<T> MaxEdge;
};

typedef aabbox3d<f32> aabbox3df;
typedef aabbox3d<s32> aabbox3di;

} // namespace core
} // namespace irr
