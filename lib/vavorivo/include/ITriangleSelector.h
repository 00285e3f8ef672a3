// Source of triangles for collision and picking queries.
#pragma once

#include "AABBox3d.h"
#include "IReferenceCounted.h"
#include "Line3d.h"
#include "Matrix4.h"
#include "Triangle3d.h"

namespace irr
{
namespace scene
{
//! Each query writes at most arraySize triangles to the start of triangles and stores the number
//! written in outTriangleCount. A given transform is applied to every returned point. The box and
//! line forms may return more triangles than strictly needed.
class ITriangleSelector : public virtual IReferenceCounted
{
public:
    ~ITriangleSelector() override {}

    //! The most triangles the selector can return.
    virtual s32 getTriangleCount() const = 0;

    //! All triangles.
    virtual void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                              const core::matrix4* transform = nullptr) const = 0;

    //! The triangles that may lie in the box.
    virtual void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                              const core::aabbox3df& box, const core::matrix4* transform = nullptr) const = 0;

    //! The triangles that may meet the segment.
    virtual void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                              const core::line3df& line, const core::matrix4* transform = nullptr) const = 0;
};
} // namespace scene
} // namespace irr
