// The terrain selector: a per-patch snapshot of the terrain's world-space triangles.
#include "scene/terrain/CTerrainTriangleSelector.h"

#include "scene/terrain/CTerrainSceneNode.h"

namespace irr
{
namespace scene
{
// The member initialiser and setTriangleData both store node, and the snapshot is built at once,
// so getTriangleCount is valid as soon as the selector exists.
CTerrainTriangleSelector::CTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD) : m_terrain(node)
{
    setTriangleData(node, LOD);
}

void CTerrainTriangleSelector::setTriangleData(ITerrainSceneNode* node, s32 LOD)
{
    m_terrain = node;
    // node must really be a CTerrainSceneNode, because this static_cast is unchecked and the
    // render buffer, patch count and patch boxes are all read through it.
    auto* terrain = static_cast<CTerrainSceneNode*>(node);
    const IMeshBuffer* vertices = terrain->getRenderBuffer();
    // getPatchCount is the number of patches per side, and the grid holds n x n records, so n = 8
    // gives 64 records.
    const s32 n = terrain->getPatchCount();

    m_patches.clear();
    m_patches.reallocate(static_cast<u32>(n * n));
    m_triangleCount = 0;
    m_patchCount = n * n;
    // Every record is appended empty before any indices are read, so the slot at x * n + z exists
    // even for a patch that yields no triangles.
    for (s32 i = 0; i < m_patchCount; ++i)
        m_patches.push_back(SPatchTriangles());

    core::array<u32> indices;
    for (s32 x = 0; x < n; ++x)
        for (s32 z = 0; z < n; ++z)
        {
            // Records are laid out x-major: with n = 4, the patch at x = 1, z = 2 is record 6.
            SPatchTriangles& patch = m_patches[static_cast<u32>(x * n + z)];
            patch.Box = terrain->getBoundingBox(x, z);
            // A bad level or a switched-off patch (negative counts) leaves the record empty.
            const s32 count = terrain->getIndicesForPatch(indices, x, z, LOD);
            if (count <= 0)
                continue;
            // count / 3 reserves room for whole triangles only.
            patch.Triangles.reallocate(static_cast<u32>(count / 3));
            // The test i + 2 < count stops before a trailing partial triangle. With count = 7,
            // triangles start at indices 0 and 3, and index 6 is dropped.
            for (s32 i = 0; i + 2 < count; i += 3)
            {
                // Each corner is copied by value from the render buffer's position at that index,
                // so later changes to the buffer are not seen until setTriangleData runs again.
                patch.Triangles.push_back(core::triangle3df(vertices->getPosition(indices[static_cast<u32>(i)]),
                                                            vertices->getPosition(indices[static_cast<u32>(i + 1)]),
                                                            vertices->getPosition(indices[static_cast<u32>(i + 2)])));
                ++patch.NumTriangles;
            }
            // The total is the sum of the per-patch counts, and collect uses it as its upper
            // bound.
            m_triangleCount += patch.NumTriangles;
        }
}

template <class Accept>
void CTerrainTriangleSelector::collect(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                       const core::matrix4* transform, Accept&& accepts) const
{
    // limit caps the output at both the caller's room and what exists. A zero or negative
    // arraySize makes limit at most 0, so no patch fits and outTriangleCount becomes 0.
    const s32 limit = arraySize < m_triangleCount ? arraySize : m_triangleCount;
    // With a null transform, mat keeps its default-constructed value and is still applied to every
    // corner.
    core::matrix4 mat;
    if (transform)
        mat = *transform;
    s32 written = 0;
    // Patches are visited in record order, so the output follows the x-major grid, not closeness
    // to the query.
    for (u32 p = 0; p < m_patches.size(); ++p)
    {
        const SPatchTriangles& patch = m_patches[p];
        // A patch that does not fit whole is skipped; later, smaller ones may still fit.
        if (patch.NumTriangles == 0 || written + patch.NumTriangles > limit || !accepts(patch.Box))
            continue;
        for (s32 t = 0; t < patch.NumTriangles; ++t)
        {
            // written cannot pass limit here, because the whole patch was checked to fit before
            // its first triangle is written.
            core::triangle3df& out = triangles[written++];
            out = patch.Triangles[static_cast<u32>(t)];
            mat.transformVect(out.pointA);
            mat.transformVect(out.pointB);
            mat.transformVect(out.pointC);
        }
    }
    // Only the count actually written is reported. It can be below limit when patches were skipped
    // as too large for the room left.
    outTriangleCount = written;
}

void CTerrainTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::matrix4* transform) const
{
    // Accepting every box turns collect into a plain copy of the snapshot, still patch by patch.
    collect(triangles, arraySize, outTriangleCount, transform, [](const core::aabbox3df&) { return true; });
}

void CTerrainTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::aabbox3df& box, const core::matrix4* transform) const
{
    // Only the patch box is tested, so every triangle of a touching patch is returned, even those
    // outside box.
    collect(triangles, arraySize, outTriangleCount, transform,
            [&box](const core::aabbox3df& patchBox) { return patchBox.intersectsWithBox(box); });
}

void CTerrainTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::line3df& line, const core::matrix4* transform) const
{
    // As with the box query, a patch whose box the segment meets contributes all its triangles,
    // whether or not each one is hit.
    collect(triangles, arraySize, outTriangleCount, transform,
            [&line](const core::aabbox3df& patchBox) { return patchBox.intersectsWithLine(line); });
}
} // namespace scene
} // namespace irr
