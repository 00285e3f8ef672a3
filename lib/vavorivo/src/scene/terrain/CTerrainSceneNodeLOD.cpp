// The terrain node's per-frame half: distance thresholds, each patch's level of detail from the
// active camera, the stitched index list of the switched-on patches, index lists for other users
// and drawing.
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "scene/terrain/CTerrainSceneNode.h"

#include <cmath>
#include <initializer_list>

namespace irr
{
namespace scene
{
namespace
{
//! An angle in degrees brought into 0 .. 360.
f32 wrapDegrees(f32 angle)
{
    // The single step of 360 is enough for this file's callers. Pitch arrives in -90 .. 90 and yaw
    // in -180 .. 180, so -30 becomes 330 and 45 is kept.
    if (angle < 0)
        angle += 360;
    else if (angle >= 360)
        angle -= 360;
    return angle;
}
} // namespace

void CTerrainSceneNode::calculateDistanceThresholds()
{
    // Once any level has been overridden, the thresholds are never recomputed, so manual values
    // survive later calls.
    if (m_overrideDistanceThreshold)
        return;
    m_LODDistanceThreshold.clear();
    // The thresholds are squared distances, because they are compared with getDistanceFromSQ. The
    // factor runs 1, 2, 4, 5, … for i = 0, 1, 2, 3. With patch size 17 and unit scale the area is
    // 289, giving 289, 1156, 4624 and 7225, which are distances of 17, 34, 68 and 85.
    const f32 area = static_cast<f32>(m_patchSize * m_patchSize) * m_scale.X * m_scale.Z;
    for (s32 i = 0; i < m_maxLOD; ++i)
    {
        const s32 factor = (i + 1) + i / 2;
        m_LODDistanceThreshold.push_back(static_cast<f64>(factor * factor) * static_cast<f64>(area));
    }
}

bool CTerrainSceneNode::overrideLODDistance(s32 LOD, f64 newDistance)
{
    m_overrideDistanceThreshold = true;
    if (LOD < 0 || LOD > m_maxLOD - 1)
        return false;
    // Squared to match the squared camera distances used in preRenderLODCalculations.
    m_LODDistanceThreshold[static_cast<u32>(LOD)] = newDistance * newDistance;
    return true;
}

// Levels must be chosen before the index list is built, because getIndex reads each patch's and
// its neighbours' CurrentLOD. The force flag is cleared only after both steps, so a forced pass
// runs exactly once.
void CTerrainSceneNode::OnRegisterSceneNode()
{
    // Without an active camera the node is neither recalculated nor registered for drawing.
    if (!isVisible() || !m_sceneManager || !m_sceneManager->getActiveCamera())
        return;
    preRenderLODCalculations();
    preRenderIndicesCalculations();
    ISceneNode::OnRegisterSceneNode();
    m_forceRecalculation = false;
}

void CTerrainSceneNode::preRenderLODCalculations()
{
    if (m_mesh.getMeshBufferCount() == 0)
        return;
    // Static so the pointer passed as render data stays valid until render runs. render draws
    // nothing when this pointer is null.
    static int drawData = 1;
    m_sceneManager->registerNodeForRendering(this, &m_mesh.getMeshBuffer(0)->getMaterial(), &drawData, ESNRP_AUTOMATIC,
                                             nullptr, SCENE_NODE_OWN_LAYER);

    const ICameraSceneNode* camera = m_sceneManager->getActiveCamera();
    const core::vector3df cameraPosition = camera->getAbsolutePosition();
    const core::vector3df d = camera->getTarget() - cameraPosition;
    const f32 toDegrees = static_cast<f32>(180.0 / core::PI64);
    // Pitch and yaw come from the look direction. A horizontal view gives pitch 0 and straight
    // down gives 90. Looking along +Z gives yaw 0 and along +X gives 90.
    core::vector3df cameraRotation(
        wrapDegrees(static_cast<f32>(std::atan2(std::sqrt(d.X * d.X + d.Z * d.Z), d.Y)) * toDegrees - 90.0f),
        wrapDegrees(static_cast<f32>(std::atan2(d.X, d.Z)) * toDegrees), 0.0f);
    const f32 cameraFOV = camera->getFOV();

    // Levels are kept unless the camera moved, turned or changed its field of view by at least its
    // delta. The initial old FOV of -99999.9 makes the first call always pass.
    if (!m_forceRecalculation && std::fabs(cameraRotation.X - m_oldCameraRotation.X) < m_cameraRotationDelta &&
        std::fabs(cameraRotation.Y - m_oldCameraRotation.Y) < m_cameraRotationDelta &&
        std::fabs(cameraPosition.X - m_oldCameraPosition.X) < m_cameraMovementDelta &&
        std::fabs(cameraPosition.Y - m_oldCameraPosition.Y) < m_cameraMovementDelta &&
        std::fabs(cameraPosition.Z - m_oldCameraPosition.Z) < m_cameraMovementDelta &&
        std::fabs(cameraFOV - m_oldCameraFOV) < m_cameraFOVDelta)
        return;
    m_oldCameraPosition = cameraPosition;
    m_oldCameraRotation = cameraRotation;
    m_oldCameraFOV = cameraFOV;

    // Culling uses the frustum's bounding box, which is coarser than the frustum, so some patches
    // outside the view stay switched on. Patches set to -1 are left out of the index list.
    const core::aabbox3df& frustumBox = camera->getViewFrustum()->getBoundingBox();
    const s32 count = m_patchCount * m_patchCount;
    for (s32 i = 0; i < count; ++i)
    {
        SPatch& patch = m_patches[i];
        if (!frustumBox.intersectsWithBox(patch.BoundingBox))
        {
            patch.CurrentLOD = -1;
            continue;
        }
        if (m_maxLOD <= 0)
            continue;
        // Picks the highest level whose threshold the squared distance reaches, and level 0 when
        // it is closer than all of them. With the thresholds 289, 1156, 4624 and 7225, a distance
        // of 50 (2500 squared) gives level 1.
        const f64 distance = static_cast<f64>(cameraPosition.getDistanceFromSQ(patch.Center));
        patch.CurrentLOD = 0;
        for (s32 lod = m_maxLOD - 1; lod >= 0; --lod)
            if (distance >= m_LODDistanceThreshold[static_cast<u32>(lod)])
            {
                patch.CurrentLOD = lod;
                break;
            }
    }
}

// The grid is row-major with m_size vertices per row: row = patchX·C + vZ, column = patchZ·C + vX.
// With C 16 and m_size 65, patch (1, 2) and vertex (3, 4) give 20·65 + 35 = 1335.
u32 CTerrainSceneNode::getIndex(s32 patchX, s32 patchZ, s32 patchIndex, u32 vX, u32 vZ) const
{
    const SPatch& patch = m_patches[patchIndex];
    const u32 C = static_cast<u32>(m_calcPatchSize);
    // Snaps a border coordinate of a finer patch onto the vertices its coarser neighbour draws.
    auto snap = [&patch](u32& coordinate, const SPatch* neighbour)
    {
        // Only a coarser neighbour causes snapping; a switched-off neighbour (-1) never does. With
        // neighbour level 2 (step 4), coordinate 6 becomes 4, so edge vertices fall on ones the
        // neighbour draws and no cracks open, at the cost of degenerate triangles.
        if (neighbour && patch.CurrentLOD < neighbour->CurrentLOD)
        {
            const u32 step = 1u << neighbour->CurrentLOD;
            coordinate -= coordinate % step;
        }
    };
    // vZ 0 is the border shared with patchX - 1 and vX 0 the one with patchZ - 1, matching Top and
    // Left.
    if (vZ == 0)
        snap(vX, patch.Top);
    else if (vZ == C)
        snap(vX, patch.Bottom);
    if (vX == 0)
        snap(vZ, patch.Left);
    else if (vX == C)
        snap(vZ, patch.Right);
    // Keeps x + step or z + step on the patch's last vertex when step exceeds C.
    if (vX > C)
        vX = C;
    if (vZ > C)
        vZ = C;
    return static_cast<u32>((patchX * m_calcPatchSize + static_cast<s32>(vZ)) * m_size + patchZ * m_calcPatchSize +
                            static_cast<s32>(vX));
}

template <class F> void CTerrainSceneNode::forEachQuad(s32 patchX, s32 patchZ, u32 step, F&& emit) const
{
    const s32 index = patchX * m_patchCount + patchZ;
    const u32 C = static_cast<u32>(m_calcPatchSize);
    // Walks quads row by row. Each patch yields (C / step)² quads, so with C 16 and step 4 that is
    // 16 quads and 96 indices.
    for (u32 x = 0, z = 0; z < C;)
    {
        const u32 i11 = getIndex(patchX, patchZ, index, x, z);
        const u32 i21 = getIndex(patchX, patchZ, index, x + step, z);
        const u32 i12 = getIndex(patchX, patchZ, index, x, z + step);
        const u32 i22 = getIndex(patchX, patchZ, index, x + step, z + step);
        // Two triangles per quad sharing the i11–i22 diagonal.
        for (u32 v : {i12, i11, i22, i22, i11, i21})
            emit(v);
        x += step;
        if (x >= C)
        {
            x = 0;
            z += step;
        }
    }
}

template <class T> u32 CTerrainSceneNode::writePatchIndices(T* out, s32 patchX, s32 patchZ) const
{
    u32 written = 0;
    // Both callers call this only for patches with level 0 or more, so the shift count is never
    // negative.
    forEachQuad(patchX, patchZ, 1u << m_patches[patchX * m_patchCount + patchZ].CurrentLOD,
                [&](u32 v) { out[written++] = static_cast<T>(v); });
    return written;
}

template <class T> void CTerrainSceneNode::writeIndexList(T* out)
{
    // m_indicesToRender must start at zero. It is both the running write offset and the final
    // count.
    for (s32 x = 0; x < m_patchCount; ++x)
        for (s32 z = 0; z < m_patchCount; ++z)
            if (m_patches[x * m_patchCount + z].CurrentLOD >= 0)
                m_indicesToRender += static_cast<s32>(writePatchIndices(out + m_indicesToRender, x, z));
}

void CTerrainSceneNode::preRenderIndicesCalculations()
{
    IIndexBuffer& indices = m_renderBuffer->getIndexBuffer();
    m_indicesToRender = 0;
    // For any other index type nothing is written and the count stays 0.
    if (indices.getType() == video::EIT_16BIT)
        writeIndexList(static_cast<u16*>(indices.pointer()));
    else if (indices.getType() == video::EIT_32BIT)
        writeIndexList(static_cast<u32*>(indices.pointer()));
    // Tells the buffer its index data changed so the new list is used when drawing.
    m_renderBuffer->setDirty(EBT_INDEX);
}

void CTerrainSceneNode::render(void* renderData)
{
    if (!isVisible() || !m_sceneManager || !m_sceneManager->getActiveCamera() || m_mesh.getMeshBufferCount() == 0)
        return;
    video::IVideoDriver* driver = m_sceneManager->getVideoDriver();
    // Set before the render-data check, so the world transformation is identity even on passes
    // that draw nothing.
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    if (!renderData)
        return;
    driver->setMaterial(m_mesh.getMeshBuffer(0)->getMaterial());
    IIndexBuffer& indices = m_renderBuffer->getIndexBuffer();
    // Only the indices built this frame are drawn. Restoring the full size afterwards keeps the
    // whole allocation usable for the next rebuild through pointer().
    const u32 full = indices.allocated_size();
    indices.set_used(static_cast<u32>(m_indicesToRender));
    driver->drawMeshBuffer(m_renderBuffer);
    indices.set_used(full);
}

s32 CTerrainSceneNode::getIndicesForPatch(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 LOD)
{
    // LOD -1 means using the patches' current levels.
    if (patchX < 0 || patchZ < 0 || patchX >= m_patchCount || patchZ >= m_patchCount || LOD < -1 || LOD > m_maxLOD - 1)
        return -1;
    const s32 count = m_patchCount * m_patchCount;
    core::array<s32> saved;
    if (LOD != -1)
    {
        // Every patch at the asked level, so that stitching sees uniform neighbours.
        getCurrentLODOfPatches(saved);
        for (s32 i = 0; i < count; ++i)
            m_patches[i].CurrentLOD = LOD;
    }
    // -2 reports a patch switched off at the levels in use.
    s32 written = -2;
    if (m_patches[patchX * m_patchCount + patchZ].CurrentLOD >= 0)
    {
        // patchSize² · 6 bounds a level-0 patch. For size 17 that is 1734 slots, of which 1536 are
        // written. The array keeps this size, and only the returned count is valid.
        indices.set_used(static_cast<u32>(m_patchSize * m_patchSize * 6));
        written = static_cast<s32>(writePatchIndices(indices.pointer(), patchX, patchZ));
    }
    // Restores every patch's level so the next frame's stitching is unchanged.
    if (LOD != -1)
        for (s32 i = 0; i < count; ++i)
            m_patches[i].CurrentLOD = saved[static_cast<u32>(i)];
    return written;
}

void CTerrainSceneNode::getMeshBufferForLOD(IDynamicMeshBuffer& mb, s32 LOD) const
{
    if (m_mesh.getMeshBufferCount() == 0)
        return;
    // Clamps to 0 .. maxLOD - 1; with a maximum of 0 the level becomes 0.
    if (LOD > m_maxLOD - 1)
        LOD = m_maxLOD - 1;
    if (LOD < 0)
        LOD = 0;
    const IMeshBuffer* grid = m_mesh.getMeshBuffer(0);
    const video::S3DVertex2TCoords* source = static_cast<const video::S3DVertex2TCoords*>(grid->getVertices());
    IVertexBuffer& vertices = mb.getVertexBuffer();
    // Copies the untransformed grid vertices and appends them. The indices address the grid from
    // 0, so mb should come in empty.
    vertices.reallocate(grid->getVertexCount());
    for (u32 i = 0; i < grid->getVertexCount(); ++i)
        vertices.push_back(source[i]);
    IIndexBuffer& indices = mb.getIndexBuffer();
    indices.setType(m_renderBuffer->getIndexType());

    // The quads at the asked step, stitched by the patches' current levels.
    for (s32 patchX = 0; patchX < m_patchCount; ++patchX)
        for (s32 patchZ = 0; patchZ < m_patchCount; ++patchZ)
            forEachQuad(patchX, patchZ, 1u << LOD, [&indices](u32 v) { indices.push_back(v); });
}

s32 CTerrainSceneNode::getCurrentLODOfPatches(core::array<s32>& LODs) const
{
    // Returns patchCount² entries in the x · patchCount + z order.
    LODs.clear();
    const s32 count = m_patchCount * m_patchCount;
    for (s32 i = 0; i < count; ++i)
        LODs.push_back(m_patches[i].CurrentLOD);
    return static_cast<s32>(LODs.size());
}

void CTerrainSceneNode::setLODOfPatch(s32 patchX, s32 patchZ, s32 LOD)
{
    if (patchX < 0 || patchZ < 0 || patchX >= m_patchCount || patchZ >= m_patchCount)
        return;
    // Used by the next index rebuild, and overwritten by the next level calculation that passes
    // the camera check.
    m_patches[patchX * m_patchCount + patchZ].CurrentLOD = LOD;
}
} // namespace scene
} // namespace irr
