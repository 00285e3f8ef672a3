// A triangle selector over a fixed list of world-space triangles, for the collision tests.
#pragma once

#include "ITriangleSelector.h"

#include <vector>

namespace collision_test
{
using namespace irr;

// Serves a fixed list of triangles and ignores the box and line filters, so every query gets all
// triangles in stored order. The optional transform is applied only to the copies handed out.
class FixedSelector : public scene::ITriangleSelector
{
public:
    explicit FixedSelector(std::vector<core::triangle3df> triangles = {}) : triangles(std::move(triangles)) {}

    s32 getTriangleCount() const override { return static_cast<s32>(triangles.size()); }

    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                      const core::matrix4* transform = nullptr) const override
    {
        // At most arraySize triangles are copied; any beyond that are dropped without notice, and
        // outCount reports how many were written.
        outCount = 0;
        for (const core::triangle3df& t : triangles)
        {
            if (outCount >= arraySize)
                break;
            core::triangle3df& o = out[outCount++];
            o = t;
            if (transform)
            {
                transform->transformVect(o.pointA);
                transform->transformVect(o.pointB);
                transform->transformVect(o.pointC);
            }
        }
    }
    // The box is ignored, so this overload returns exactly what the unfiltered one does.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::aabbox3df&,
                      const core::matrix4* transform = nullptr) const override
    {
        getTriangles(out, arraySize, outCount, transform);
    }
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::line3df&,
                      const core::matrix4* transform = nullptr) const override
    {
        getTriangles(out, arraySize, outCount, transform);
    }

    // Public so tests can read or change the list after construction.
    std::vector<core::triangle3df> triangles;
};
} // namespace collision_test
