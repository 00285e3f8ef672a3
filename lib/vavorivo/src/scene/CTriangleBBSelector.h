// The twelve triangles of a node's bounding box, rebuilt from the box on every query.
#pragma once

#include "scene/CTriangleSelector.h"

namespace irr
{
namespace scene
{
class CTriangleBBSelector : public CTriangleSelector
{
public:
    explicit CTriangleBBSelector(const ISceneNode* node);

    using CTriangleSelector::getTriangles;

    //! The box's triangles placed by the node; without a node nothing is written, not even the
    //! count.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                      const core::matrix4* transform = nullptr) const override;
};
} // namespace scene
} // namespace irr
