// The terrain node's grid: loading from an image or raw samples, smoothing, normals, placement in
// world space, heights, texture coordinates, attributes and copies.
#include "scene/terrain/CTerrainSceneNode.h"

#include "IAttributes.h"
#include "IImage.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "io/LittleEndian.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
// Boxes are reset to this inverted extent so that the first real point added sets them.
const f32 FAR_VALUE = 999999.9f;
// Marks the remembered camera position and rotation as not yet set.
const f32 OLD_CAMERA_UNSET = -99999.9f;

// The cast holds because every buffer made here uses the two-texture-coordinate vertex type.
video::S3DVertex2TCoords* gridVertices(IMeshBuffer* buffer)
{
    return static_cast<video::S3DVertex2TCoords*>(buffer->getVertices());
}

//! The rows of the rotation matrix of a quaternion.
void rotationRows(const core::quaternion& q, core::vector3df rows[3])
{
    // The usual unit-quaternion rotation matrix; dotting a vector with each row rotates it. A
    // non-unit quaternion would also scale it.
    const f32 X = q.X, Y = q.Y, Z = q.Z, W = q.W;
    rows[0].set(1 - 2 * Y * Y - 2 * Z * Z, 2 * X * Y - 2 * Z * W, 2 * X * Z + 2 * Y * W);
    rows[1].set(2 * X * Y + 2 * Z * W, 1 - 2 * X * X - 2 * Z * Z, 2 * Y * Z - 2 * X * W);
    rows[2].set(2 * X * Z - 2 * Y * W, 2 * Y * Z + 2 * X * W, 1 - 2 * X * X - 2 * Y * Y);
}

//! Grid vertex (r, c) before placement, facing up, both texture pairs at (1 - tx, tz).
video::S3DVertex2TCoords gridVertex(s32 r, s32 c, f32 height, video::SColor color, f32 tx, f32 tz)
{
    // The grid row becomes X, the column becomes Z, and the height becomes Y.
    return video::S3DVertex2TCoords(core::vector3df(static_cast<f32>(r), height, static_cast<f32>(c)),
                                    core::vector3df(0, 1, 0), color, core::vector2df(1 - tx, tz),
                                    core::vector2df(1 - tx, tz));
}

// Drops each buffer, then clears the list, so the mesh keeps no pointers to released buffers.
void dropAllBuffers(SMesh& mesh)
{
    for (u32 i = 0; i < mesh.MeshBuffers.size(); ++i)
        mesh.MeshBuffers[i]->drop();
    mesh.MeshBuffers.clear();
}

//! One raw sample as a height: 1 and 2 bytes unsigned little-endian, 4 bytes a float.
f32 rawSample(const u8* bytes, s32 count)
{
    // Bytes are read little-endian whatever the host order. The 4-byte case copies the bits into a
    // float through memcpy rather than converting the integer.
    switch (count)
    {
    case 1:
        return bytes[0];
    case 2:
        return static_cast<f32>(io::readLE16(bytes));
    default:
    {
        const u32 bits = io::readLE32(bytes);
        f32 value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    }
}
} // namespace

// m_calcPatchSize is the number of quads along a patch side: patch size 17 gives 16.
CTerrainSceneNode::CTerrainSceneNode(io::IFileSystem* fileSystem, s32 id, s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize,
                                     const core::vector3df& position, const core::quaternion& rotation,
                                     const core::vector3df& scale)
    : ITerrainSceneNode(id, position, rotation, scale), m_position(position), m_rotation(rotation), m_scale(scale),
      m_patchSize(patchSize), m_calcPatchSize(patchSize - 1), m_maxLOD(maxLOD),
      m_boundingBox(99999.9f, 99999.9f, 99999.9f, -99999.9f, -99999.9f, -99999.9f),
      m_renderBuffer(new (MemHint(0)) CDynamicMeshBuffer(video::EVT_2TCOORDS, video::EIT_16BIT)),
      m_oldCameraPosition(OLD_CAMERA_UNSET, OLD_CAMERA_UNSET, OLD_CAMERA_UNSET),
      m_oldCameraRotation(OLD_CAMERA_UNSET, OLD_CAMERA_UNSET, OLD_CAMERA_UNSET), m_fileSystem(fileSystem)
{
    // The node holds its own reference to the file system, released in the destructor.
    if (m_fileSystem)
        m_fileSystem->grab();
    // Automatic culling is switched off for the node.
    setAutomaticCulling(0);
}

CTerrainSceneNode::~CTerrainSceneNode()
{
    delete[] m_patches;
    if (m_fileSystem)
        m_fileSystem->drop();
    // The render buffer made in the constructor is owned and released here.
    m_renderBuffer->drop();
}

// Caps maxLOD by patch size: 17 allows at most 4, 129 at most 7. Patch sizes not in the table keep
// their LOD.
void CTerrainSceneNode::clampMaxLOD()
{
    const struct
    {
        s32 patchSize, maxLOD;
    } limits[] = {{9, 3}, {17, 4}, {33, 5}, {65, 6}, {129, 7}};
    for (const auto& l : limits)
        if (m_patchSize == l.patchSize && m_maxLOD > l.maxLOD)
            m_maxLOD = l.maxLOD;
}

// Returns null when the grid is too large or its reservation fails. The caller owns the buffer it
// gets and must drop it.
CDynamicMeshBuffer* CTerrainSceneNode::makeGridBuffer(u32 size)
{
    // The grid is counted in 64 bits before anything is allocated: its vertex list in bytes and the
    // render index list (up to six indices per vertex) must fit 32-bit sizes.
    const u64 vertices = static_cast<u64>(size) * size;
    if (vertices * 6 > 0xFFFFFFFFull || vertices * sizeof(video::S3DVertex2TCoords) > 0xFFFFFFFFull)
        return nullptr;
    // Side 100 gives 10000 vertices and 16-bit indices; side 256 gives 65536, over 0xFFFE, and
    // 32-bit indices.
    const bool wide = vertices > 0xFFFE;
    CDynamicMeshBuffer* grid =
        new (MemHint(0)) CDynamicMeshBuffer(video::EVT_2TCOORDS, wide ? video::EIT_32BIT : video::EIT_16BIT);
    if (!grid)
        return nullptr;
    // Only reserves space; the loaders then size the list or append to it.
    grid->getVertexBuffer().reallocate(static_cast<u32>(vertices));
    // A null pointer with vertices to hold means the reservation failed.
    if (vertices && !grid->getVertexBuffer().pointer())
    {
        grid->drop();
        return nullptr;
    }
    return grid;
}

// Without a scene manager there is no driver, so the image cannot be decoded and the load fails.
bool CTerrainSceneNode::loadHeightMap(io::IReadFile* file, video::SColor vertexColor, s32 smoothFactor)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    return loadHeightMapFrom(driver, file, vertexColor, smoothFactor);
}

bool CTerrainSceneNode::loadHeightMapFrom(video::IVideoDriver* driver, io::IReadFile* file, video::SColor vertexColor,
                                          s32 smoothFactor)
{
    if (!file)
        return false;
    // The previous grid is released before anything is read, so a failed load leaves m_mesh empty.
    dropAllBuffers(m_mesh);
    // The image path uses real time, and finishLoad reads the same clock to report the duration.
    const u32 startTime = os::Timer::getRealTime();

    video::IImage* image = driver ? driver->createImageFromFile(file) : nullptr;
    // The grid's size takes effect only with a complete load: a failed one leaves the node's data
    // (patches, render buffer) consistent with its last grid.
    s32 size = 0;
    CDynamicMeshBuffer* grid = nullptr;
    if (image)
    {
        // The file name is recorded as soon as the image decodes.
        m_heightmapFile = file->getFileName() ? file->getFileName() : "";
        // Only the width sets the grid's side.
        size = image->getDimension().Width;
        clampMaxLOD();
        grid = makeGridBuffer(static_cast<u32>(size));
    }
    if (!grid)
    {
        if (image)
            image->drop();
        os::Printer::log("Unable to load heightmap.", ELL_INFORMATION);
        return false;
    }

    // The list is sized first so the loop can write each vertex in place through v.
    grid->getVertexBuffer().set_used(static_cast<u32>(size * size));
    video::S3DVertex2TCoords* v = gridVertices(grid);
    // Texture coordinates step evenly from 0 to 1: a 257-wide grid steps by 1/256.
    const f32 step = 1.0f / (size - 1);
    f32 tx = 0.0f;
    for (s32 r = 0; r < size; ++r)
    {
        f32 tz = 0.0f;
        for (s32 c = 0; c < size; ++c, ++v)
        {
            // Grid row r reads image column size-1-r and grid column c reads image row c, so the
            // image is flipped along that axis.
            const video::SColor pixel = image->getPixel(static_cast<u32>(size - 1 - r), static_cast<u32>(c));
            // Luminance weights summing to 1, giving heights from 0 to 255.
            const f32 height = pixel.getRed() * 0.3f + pixel.getGreen() * 0.59f + pixel.getBlue() * 0.11f;
            *v = gridVertex(r, c, height, vertexColor, tx, tz);
            tz += step;
        }
        tx += step;
    }
    image->drop();
    // The image is dropped before finishLoad, which needs only the filled grid.
    finishLoad(grid, size, smoothFactor, startTime, true);
    return true;
}

bool CTerrainSceneNode::loadHeightMapRAW(io::IReadFile* file, s32 bitsPerPixel, video::SColor vertexColor,
                                         s32 smoothFactor)
{
    if (!file)
        return false;
    dropAllBuffers(m_mesh);
    // The RAW path times itself with getTime, and finishLoad reads the same clock for the report.
    const u32 startTime = os::Timer::getTime();

    // Fewer than 8 bits give no whole byte per sample; such a map cannot be read.
    const s32 bytesPerSample = bitsPerPixel / 8;
    // The grid's size takes effect only with a complete load: a failed one leaves the node's data
    // (patches, render buffer) consistent with its last grid.
    s32 size = 0;
    CDynamicMeshBuffer* grid = nullptr;
    if (bytesPerSample > 0)
    {
        // Side = floor(sqrt(samples)): a 2-byte file of 132098 bytes holds 66049 samples, giving
        // 257. Bytes past the last full row are not read.
        size = static_cast<s32>(std::floor(std::sqrt(static_cast<f64>(file->getSize() / bytesPerSample))));
        clampMaxLOD();
        grid = makeGridBuffer(static_cast<u32>(size));
    }
    if (!grid)
    {
        os::Printer::log("Error reading heightmap RAW file.", ELL_INFORMATION);
        return false;
    }

    // Other sample widths, such as 3 bytes, leave the file unread and every height at 0.
    const bool reads = bytesPerSample == 1 || bytesPerSample == 2 || bytesPerSample == 4;
    const f32 step = 1.0f / (size - 1);
    f32 tx = 0.0f;
    for (s32 r = 0; r < size; ++r)
    {
        f32 tz = 0.0f;
        for (s32 c = 0; c < size; ++c)
        {
            f32 height = 0.0f;
            if (reads)
            {
                u8 bytes[4];
                // A short read aborts the whole load. The new grid is released, and m_mesh stays
                // empty from the drop above.
                if (file->read(bytes, static_cast<u32>(bytesPerSample)) != bytesPerSample)
                {
                    os::Printer::log("Error reading heightmap RAW file.", ELL_INFORMATION);
                    grid->drop();
                    return false;
                }
                height = rawSample(bytes, bytesPerSample);
            }
            // Appends, since makeGridBuffer only reserved the space.
            grid->getVertexBuffer().push_back(gridVertex(r, c, height, vertexColor, tx, tz));
            tz += step;
        }
        tx += step;
    }
    finishLoad(grid, size, smoothFactor, startTime, false);
    return true;
}

// The order matters: smoothing comes before normals so the normals follow the smoothed heights.
// The grid is copied into the render buffer and placed before the patches are built from it.
void CTerrainSceneNode::finishLoad(CDynamicMeshBuffer* grid, s32 size, s32 smoothFactor, u32 startTime, bool fromImage)
{
    m_size = size;
    // Render indices take the grid's index type, so grids over 0xFFFE vertices get 32-bit indices.
    m_renderBuffer->getIndexBuffer().setType(grid->getIndexType());
    smoothTerrain(grid, smoothFactor);
    calculateNormals(grid);
    // m_mesh keeps the grid at load-time positions; applyTransformation and getHeight read it
    // back.
    m_mesh.addMeshBuffer(grid);

    const u32 count = grid->getVertexCount();
    m_renderBuffer->getVertexBuffer().set_used(count);
    const video::S3DVertex2TCoords* source = gridVertices(grid);
    video::S3DVertex2TCoords* target = gridVertices(m_renderBuffer);
    for (u32 i = 0; i < count; ++i)
    {
        // Only scale and position are applied here; the rotation follows through setRotation
        // below.
        target[i].Pos = source[i].Pos * m_scale + m_position;
        target[i].Normal = source[i].Normal;
        target[i].Color = source[i].Color;
        target[i].TCoords = source[i].TCoords;
    }
    // Releases the reference from makeGridBuffer, leaving m_mesh holding the grid.
    grid->drop();
    calculateDistanceThresholds();

    // Patches per side = (side - 1) / quads per patch: side 257 with patch size 17 gives 256/16 =
    // 16. Rows left over past whole patches belong to no patch.
    m_patchCount = m_calcPatchSize > 0 ? (m_size - 1) / m_calcPatchSize : 0;
    if (m_patchCount < 0)
        m_patchCount = 0;
    delete[] m_patches;
    // The patch array is rebuilt on every load to the new count.
    m_patches = new (MemHint(0)) SPatch[static_cast<size_t>(m_patchCount) * m_patchCount];
    calculatePatchData();

    // The pivot starts at the centre found before rotation.
    m_rotationPivot = m_terrainCenter;
    // Runs applyTransformation, which places the render vertices with the rotation, rebuilds the
    // patch data and marks the vertices dirty.
    setRotation(m_rotation);

    // Six indices per quad over all patches: 16 x 16 patches of 16 x 16 quads give 393216.
    m_renderBuffer->getIndexBuffer().set_used(
        static_cast<u32>(m_patchCount * m_patchCount * m_calcPatchSize * m_calcPatchSize * 6));
    // Both paths get EBT_VERTEX through setRotation; the image path also marks the indices here.
    if (fromImage)
        m_renderBuffer->setDirty(EBT_VERTEX_AND_INDEX);

    char text[256];
    // The duration is measured with the same clock that startTime came from.
    std::snprintf(text, sizeof(text), "Generated terrain data (%dx%d) in %.4f seconds", m_size, m_size,
                  static_cast<f32>((fromImage ? os::Timer::getRealTime() : os::Timer::getTime()) - startTime) /
                      1000.0f);
    os::Printer::log(text, ELL_INFORMATION);
}

// Each pass sets every inner height to the mean of its four neighbours. It works in place, so
// neighbours earlier in the pass already hold new values. Border vertices never change, and a
// factor of 0 or less does nothing.
void CTerrainSceneNode::smoothTerrain(IDynamicMeshBuffer* grid, s32 smoothFactor)
{
    video::S3DVertex2TCoords* v = gridVertices(grid);
    for (s32 run = 0; run < smoothFactor; ++run)
        for (s32 r = 1; r < m_size - 1; ++r)
            for (s32 c = 1; c < m_size - 1; ++c)
            {
                const s32 i = r * m_size + c;
                v[i].Pos.Y = (v[i - 1].Pos.Y + v[i + 1].Pos.Y + v[i - m_size].Pos.Y + v[i + m_size].Pos.Y) * 0.25f;
            }
}

// Each vertex's normal is the normalized sum of the unit normals of the triangles around it: eight
// for an inner vertex, fewer on borders and corners.
void CTerrainSceneNode::calculateNormals(IDynamicMeshBuffer* grid)
{
    video::S3DVertex2TCoords* v = gridVertices(grid);
    const s32 n = m_size;
    auto at = [&](s32 r, s32 c) -> const core::vector3df& { return v[r * n + c].Pos; };
    for (s32 r = 0; r < n; ++r)
        for (s32 c = 0; c < n; ++c)
        {
            core::vector3df sum;
            bool any = false;
            auto add = [&](const core::vector3df& a, const core::vector3df& b, const core::vector3df& cc)
            {
                // The operand order of the cross product sets which way each face normal points.
                sum += (cc - a).crossProduct(b - a).normalize();
                any = true;
            };
            if (r > 0 && c > 0)
            {
                add(at(r - 1, c - 1), at(r - 1, c), at(r, c));
                add(at(r - 1, c - 1), at(r, c - 1), at(r, c));
            }
            if (r > 0 && c < n - 1)
            {
                add(at(r - 1, c), at(r - 1, c + 1), at(r, c + 1));
                add(at(r - 1, c), at(r, c + 1), at(r, c));
            }
            if (r < n - 1 && c < n - 1)
            {
                add(at(r, c + 1), at(r, c), at(r + 1, c + 1));
                add(at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
            }
            if (r < n - 1 && c > 0)
            {
                add(at(r, c - 1), at(r, c), at(r + 1, c));
                add(at(r, c - 1), at(r + 1, c), at(r + 1, c - 1));
            }
            // Only a one-vertex grid has no triangles; it gets straight up.
            v[r * n + c].Normal = any ? sum.normalize() : core::vector3df(0, 1, 0);
        }
}

void CTerrainSceneNode::transformationChanged()
{
    applyTransformation();
    // Flags that patch data has to be worked out again after the move.
    m_forceRecalculation = true;
}

void CTerrainSceneNode::setScale(const core::vector3df& scale)
{
    m_scale = scale;
    transformationChanged();
}

void CTerrainSceneNode::setRotation(const core::quaternion& rotation)
{
    m_rotation = rotation;
    transformationChanged();
}

void CTerrainSceneNode::setPosition(const core::vector3df& position)
{
    m_position = position;
    transformationChanged();
}

// A pivot set here sticks: calculatePatchData stops moving it to the terrain centre.
void CTerrainSceneNode::setRotationPivot(const core::vector3df& pivot)
{
    m_useDefaultRotationPivot = false;
    m_rotationPivot = pivot;
}

// Rebuilds every render position from the unplaced grid: scale, then translate, then rotate about
// the pivot. Scale (2,1,2) and position (10,0,0) take grid point (3,5,4) to (16,5,8) before
// rotation. Without a grid it does nothing.
void CTerrainSceneNode::applyTransformation()
{
    if (m_mesh.getMeshBufferCount() == 0)
        return;
    core::vector3df rows[3];
    rotationRows(m_rotation, rows);
    const video::S3DVertex2TCoords* source = gridVertices(m_mesh.getMeshBuffer(0));
    video::S3DVertex2TCoords* target = gridVertices(m_renderBuffer);
    const u32 count = m_mesh.getMeshBuffer(0)->getVertexCount();
    for (u32 i = 0; i < count; ++i)
    {
        const core::vector3df p = source[i].Pos * m_scale + m_position - m_rotationPivot;
        // Dotting with the rows multiplies the rotation matrix by the offset from the pivot.
        target[i].Pos.set(rows[0].dotProduct(p), rows[1].dotProduct(p), rows[2].dotProduct(p));
        target[i].Pos += m_rotationPivot;
    }
    calculateDistanceThresholds();
    calculatePatchData();
    // Only positions changed, so only the vertices are marked dirty.
    m_renderBuffer->setDirty(EBT_VERTEX);
}

// Patch (x, z) covers grid rows x*q through (x+1)*q inclusive, with q the quads per side, so
// neighbouring patches share their edge row. Boxes come from the placed render positions.
void CTerrainSceneNode::calculatePatchData()
{
    const video::S3DVertex2TCoords* v = gridVertices(m_renderBuffer);
    m_boundingBox.reset(FAR_VALUE, FAR_VALUE, FAR_VALUE);
    m_boundingBox.MaxEdge.set(-FAR_VALUE, -FAR_VALUE, -FAR_VALUE);
    for (s32 x = 0; x < m_patchCount; ++x)
        for (s32 z = 0; z < m_patchCount; ++z)
        {
            SPatch& patch = m_patches[x * m_patchCount + z];
            // Every patch starts again at LOD 0.
            patch.CurrentLOD = 0;
            patch.BoundingBox.reset(FAR_VALUE, FAR_VALUE, FAR_VALUE);
            patch.BoundingBox.MaxEdge.set(-FAR_VALUE, -FAR_VALUE, -FAR_VALUE);
            for (s32 r = x * m_calcPatchSize; r <= (x + 1) * m_calcPatchSize; ++r)
                for (s32 c = z * m_calcPatchSize; c <= (z + 1) * m_calcPatchSize; ++c)
                    patch.BoundingBox.addInternalPoint(v[r * m_size + c].Pos);
            m_boundingBox.addInternalBox(patch.BoundingBox);
            patch.Center = patch.BoundingBox.getCenter();
            // Top and Bottom are neighbours along x, Left and Right along z; patches on the edge
            // get null.
            patch.Top = x > 0 ? &m_patches[(x - 1) * m_patchCount + z] : nullptr;
            patch.Bottom = x < m_patchCount - 1 ? &m_patches[(x + 1) * m_patchCount + z] : nullptr;
            patch.Right = z < m_patchCount - 1 ? &m_patches[x * m_patchCount + z + 1] : nullptr;
            patch.Left = z > 0 ? &m_patches[x * m_patchCount + z - 1] : nullptr;
        }
    m_terrainCenter = m_boundingBox.getCenter();
    // Follows the new centre only while no custom pivot was set.
    if (m_useDefaultRotationPivot)
        m_rotationPivot = m_terrainCenter;
}

// Patch indices out of range give the whole terrain's box.
const core::aabbox3df& CTerrainSceneNode::getBoundingBox(s32 patchX, s32 patchZ) const
{
    if (patchX < 0 || patchZ < 0 || patchX >= m_patchCount || patchZ >= m_patchCount)
        return m_boundingBox;
    return m_patches[patchX * m_patchCount + patchZ].BoundingBox;
}

// Indices past the mesh's buffers fall back to the base node's material.
video::SMaterial& CTerrainSceneNode::getMaterial(u32 i)
{
    if (i >= m_mesh.getMeshBufferCount())
        return ISceneNode::getMaterial(i);
    return m_mesh.getMeshBuffer(i)->getMaterial();
}

// Maps the world point back to grid space and interpolates over the triangle of the cell it lands
// in. Outside the grid it returns -999999.9.
f32 CTerrainSceneNode::getHeight(f32 x, f32 z) const
{
    if (m_mesh.getMeshBufferCount() == 0)
        return 0.0f;
    // The inverse of the placement: turn back about the pivot, then undo position and scale.
    core::vector3df rows[3];
    rotationRows(m_rotation, rows);
    const core::vector3df p = core::vector3df(x, 0, z) - m_rotationPivot;
    core::vector3df local(rows[0].X * p.X + rows[1].X * p.Y + rows[2].X * p.Z,
                          rows[0].Y * p.X + rows[1].Y * p.Y + rows[2].Y * p.Z,
                          rows[0].Z * p.X + rows[1].Z * p.Y + rows[2].Z * p.Z);
    local += m_rotationPivot - m_position;
    // Y is left alone; the height comes from the grid and is scaled at the end.
    local.X /= m_scale.X;
    local.Z /= m_scale.Z;
    const f32 fx = std::floor(local.X), fz = std::floor(local.Z);
    // The cell needs a neighbour at +1, so the largest valid index is side - 2. NaN also fails
    // this test.
    if (!(fx >= 0 && fz >= 0 && fx <= m_size - 2 && fz <= m_size - 2))
        return -FAR_VALUE;
    const s32 x0 = static_cast<s32>(fx), z0 = static_cast<s32>(fz);
    const IMeshBuffer* grid = m_mesh.getMeshBuffer(0);
    // Heights come from the unplaced grid in m_mesh.
    const f32 a = grid->getPosition(x0 * m_size + z0).Y;
    const f32 b = grid->getPosition((x0 + 1) * m_size + z0).Y;
    const f32 c = grid->getPosition(x0 * m_size + z0 + 1).Y;
    const f32 d = grid->getPosition((x0 + 1) * m_size + z0 + 1).Y;
    const f32 dx = local.X - fx, dz = local.Z - fz;
    // The diagonal splits the cell: dx > dz uses triangle a-b-d, otherwise a-c-d. With a=0, b=2,
    // c=4, d=6, dx=0.5 and dz=0.25 the result is 4*0.25 + 2*0.5 = 2.
    const f32 h = dx > dz ? a + (d - b) * dz + (b - a) * dx : a + (d - c) * dx + (c - a) * dz;
    // Only the Y scale and the Y position are applied to the interpolated height.
    return m_position.Y + h * m_scale.Y;
}

// Writes coordinates into the render buffer only; the grid in m_mesh keeps its load-time ones. A
// resolution of 4 on a 257 grid steps 4/256 per vertex, so the texture repeats four times.
void CTerrainSceneNode::scaleTexture(f32 resolution, f32 resolution2)
{
    m_textureScale1 = resolution;
    m_textureScale2 = resolution2;
    const u32 count = m_renderBuffer->getVertexCount();
    video::S3DVertex2TCoords* v = gridVertices(m_renderBuffer);
    // The second coordinate set is written only when the buffer's vertices carry one.
    const bool second = m_renderBuffer->getVertexType() == video::EVT_2TCOORDS;
    const f32 step1 = resolution / (m_size - 1), step2 = resolution2 / (m_size - 1);
    f32 u = 0, p = 0;
    for (s32 r = 0; r < m_size; ++r)
    {
        f32 w = 0, q = 0;
        for (s32 c = 0; c < m_size; ++c)
        {
            const u32 i = static_cast<u32>(r * m_size + c);
            // Skips indices beyond the render buffer, so an empty or smaller buffer is never
            // overrun.
            if (i < count)
            {
                v[i].TCoords.set(1 - u, w);
                if (second)
                    v[i].TCoords2 = resolution2 == 0.0f ? v[i].TCoords : core::vector2df(1 - p, q);
            }
            w += step1;
            q += step2;
        }
        u += step1;
        p += step2;
    }
    m_renderBuffer->setDirty(EBT_VERTEX);
}

void CTerrainSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    // Base node attributes come first, then the heightmap name and both texture scales.
    ISceneNode::serializeAttributes(out, options);
    out->addString("Heightmap", m_heightmapFile.c_str());
    out->addFloat("TextureScale1", m_textureScale1);
    out->addFloat("TextureScale2", m_textureScale2);
}

// The heightmap is reloaded only when a name is given and it differs from the current file.
// Texture scales read as 0 become 1.
void CTerrainSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    const core::stringc name = in->getAttributeAsString("Heightmap");
    f32 scale1 = in->getAttributeAsFloat("TextureScale1");
    f32 scale2 = in->getAttributeAsFloat("TextureScale2");
    if (name.size() && name != m_heightmapFile)
    {
        io::IReadFile* file = m_fileSystem ? m_fileSystem->createAndOpenFile(name.c_str()) : nullptr;
        if (file)
        {
            // Reloads with white vertices and no smoothing, whatever the previous load used.
            loadHeightMap(file, video::SColor(255, 255, 255, 255), 0);
            file->drop();
        }
        else
            os::Printer::log("could not open heightmap", name.c_str(), ELL_INFORMATION);
    }
    if (core::equals(scale1, 0.0f))
        scale1 = 1.0f;
    if (core::equals(scale2, 0.0f))
        scale2 = 1.0f;
    // Texture coordinates are rewritten only when a scale changed.
    if (!core::equals(scale1, m_textureScale1) || !core::equals(scale2, m_textureScale2))
        scaleTexture(scale1, scale2);
    // Base attributes are applied after the terrain data.
    ISceneNode::deserializeAttributes(in, options);
}

// The copy is built with maxLOD 4 and patch size 17, then reloads the heightmap file by name.
ISceneNode* CTerrainSceneNode::clone(ISceneNode* /*newParent*/, ISceneManager* /*newManager*/)
{
    CTerrainSceneNode* copy =
        new (MemHint(0)) CTerrainSceneNode(m_fileSystem, m_id, 4, ETPS_17, m_position, m_rotation, m_scale);
    // Copies the base node's members into the new node.
    copy->cloneMembers(this);
    io::IReadFile* file = m_fileSystem ? m_fileSystem->createAndOpenFile(m_heightmapFile.c_str()) : nullptr;
    if (file)
    {
        // The copy has no manager yet; its image comes through this node's driver.
        copy->loadHeightMapFrom(m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr, file,
                                video::SColor(255, 255, 255, 255), 0);
        file->drop();
    }
    // Applied after the load, since loading writes the default texture coordinates.
    copy->scaleTexture(m_textureScale1, m_textureScale2);
    // Materials are copied only for buffers that both nodes have.
    for (u32 i = 0; i < m_mesh.getMeshBufferCount() && i < copy->m_mesh.getMeshBufferCount(); ++i)
        copy->m_mesh.getMeshBuffer(i)->getMaterial() = m_mesh.getMeshBuffer(i)->getMaterial();
    // The render buffer's material is copied separately from the mesh buffers.
    copy->m_renderBuffer->getMaterial() = m_renderBuffer->getMaterial();
    return copy;
}
} // namespace scene
} // namespace irr
