// The triangles of a terrain at one level of detail, kept in world space per patch with the patch's
// box, so that box and line queries skip whole patches.
#pragma once

#include "CoreArray.h"
#include "ITriangleSelector.h"

namespace irr
{
namespace scene
{
class ITerrainSceneNode;

class CTerrainTriangleSelector : public ITriangleSelector
{
public:
    //! Takes the first snapshot; the node (a loaded terrain) is not held.
    CTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD);

    s32 getTriangleCount() const override { return m_triangleCount; }
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                      const core::matrix4* transform = nullptr) const override;
    //! The patches whose box touches the query box.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::aabbox3df& box,
                      const core::matrix4* transform = nullptr) const override;
    //! The patches whose box the segment meets.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::line3df& line,
                      const core::matrix4* transform = nullptr) const override;

    //! Replaces the snapshot with the node's triangles at a level (-1: each patch's current one); a
    //! switched-off patch has none.
    virtual void setTriangleData(ITerrainSceneNode* node, s32 LOD);

private:
    struct SPatchTriangles
    {
        core::array<core::triangle3df> Triangles;
        s32 NumTriangles = 0;
        core::aabbox3df Box;
    };

    //! Writes every whole patch that fits the room left and that accepts asks for.
    template <class Accept>
    void collect(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::matrix4* transform,
                 Accept&& accepts) const;

    ITerrainSceneNode* m_terrain;
    core::array<SPatchTriangles> m_patches;
    s32 m_patchCount = 0;
    s32 m_triangleCount = 0;
};
} // namespace scene
} // namespace irr
