// The bounding-box triangle selector.
#include "scene/CTriangleBBSelector.h"

#include "ISceneNode.h"

namespace irr
{
namespace scene
{
namespace
{
const u32 BOX_TRIANGLES = 12;

//! Corner numbers (A, B, C) of each triangle, corners numbered as the box's getEdges does: two per
//! face, x low, z high, x high, z low, y high, y low.
const u8 BOX_CORNERS[BOX_TRIANGLES][3] = {{3, 0, 2}, {3, 1, 0}, {3, 2, 7}, {7, 2, 6}, {7, 6, 4}, {5, 7, 4},
                                          {5, 4, 0}, {5, 0, 1}, {1, 3, 7}, {1, 7, 5}, {0, 6, 2}, {0, 4, 6}};
} // namespace

CTriangleBBSelector::CTriangleBBSelector(const ISceneNode* node) : CTriangleSelector(node)
{
    m_triangles.reallocate(BOX_TRIANGLES);
    m_triangles.set_used(BOX_TRIANGLES);
}

void CTriangleBBSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                       const core::matrix4* transform) const
{
    if (!m_sceneNode)
        return;

    core::vector3df corners[8];
    m_sceneNode->getBoundingBox().getEdges(corners);

    for (u32 i = 0; i < BOX_TRIANGLES; ++i)
        m_triangles[i].set(corners[BOX_CORNERS[i][0]], corners[BOX_CORNERS[i][1]], corners[BOX_CORNERS[i][2]]);

    CTriangleSelector::getTriangles(triangles, arraySize, outTriangleCount, transform);
}
} // namespace scene
} // namespace irr
