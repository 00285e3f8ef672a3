// The grids of the geometry creator: terrain from a height map, and the hill plane.
#include "scene/CGeometryCreator.h"

#include "IImage.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MathUtil.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "video/images/CImage.h"

#include <cmath>
#include <cstdio>

namespace irr
{
namespace scene
{
namespace
{
//! Vertices that one buffer with 16-bit indices can address.
const u32 MAX_BUFFER_VERTICES = 65536;

// Vertex colour of every grid vertex, so the texture shows unchanged.
const video::SColor WHITE(255, 255, 255, 255);

//! Limits a block side to [low, high].
s32 clampSide(s32 side, s32 low, s32 high)
{
    return side < low ? low : (side > high ? high : side);
}

//! Cuts the block's share out of the texture image and registers it with the driver under a name
//! made of the time stamp and the block number; the buffer's material takes the texture.
void addBlockTexture(SMeshBuffer* buffer, video::IImage* texture, video::IVideoDriver* driver, f32 rx, f32 ry, s32 px,
                     s32 py, s32 w, s32 h, u32 stamp, u32 blockNumber)
{
    c8 name[64];
    // The stamp is in seconds and the block number equals the buffers already added, so names
    // differ within one terrain. snprintf cuts the name at 63 characters.
    std::snprintf(name, sizeof(name), "terrain%u_%u", stamp, blockNumber);

    // The block's pixel rectangle is scaled by the texture-to-height-map ratio and floored.
    // Example: rx = 2, px = 63 and w = 64 give x = 126 and width 128.
    const core::position2d<s32> pos(core::floor32(rx * static_cast<f32>(px)), core::floor32(ry * static_cast<f32>(py)));
    const core::dimension2d<s32> size(core::floor32(rx * static_cast<f32>(w)), core::floor32(ry * static_cast<f32>(h)));
    video::IImage* image = new (MemHint(0)) video::CImage(texture, pos, size);

    // Without a driver, or when the driver returns no texture, the buffer keeps its material
    // unchanged and an error is logged.
    video::ITexture* tex = driver ? driver->addTexture(name, image) : nullptr;
    if (tex)
    {
        buffer->Material.setTexture(0, tex);
        c8 line[128];
        std::snprintf(line, sizeof(line), "Generated terrain texture (%dx%d): %s", tex->getSize().Width,
                      tex->getSize().Height, name);
        os::Printer::log(line, ELL_INFORMATION);
    }
    else
    {
        os::Printer::log("Could not create terrain texture.", name, ELL_ERROR);
    }
    // The creation reference of the cut-out image is released whether or not a texture was made.
    image->drop();
}
} // namespace

IMesh* CGeometryCreator::createTerrainMesh(video::IImage* texture, video::IImage* heightmap,
                                           const core::dimension2df& cellSize, f32 maxHeight,
                                           video::IVideoDriver* driver, const core::dimension2di& maxBlockSize,
                                           bool borderGap)
{
    // Either image missing gives null, not an empty mesh.
    if (!texture || !heightmap)
        return nullptr;

    SMesh* mesh = new (MemHint(0)) SMesh;
    // The real time divided by 1000; it is used only in the texture names.
    const u32 stamp = os::Timer::getRealTime() / 1000;

    const s32 hW = heightmap->getDimension().Width;
    const s32 hH = heightmap->getDimension().Height;
    // A height map with no pixels gives an empty mesh rather than null.
    if (hW <= 0 || hH <= 0)
    {
        mesh->recalculateBoundingBox();
        return mesh;
    }

    const f32 rx = static_cast<f32>(texture->getDimension().Width) / static_cast<f32>(hW);
    const f32 ry = static_cast<f32>(texture->getDimension().Height) / static_cast<f32>(hH);
    // With skip 1, the walk advances one pixel less than a block side, so each block repeats its
    // neighbour's last row and column.
    const s32 skip = borderGap ? 0 : 1;

    // A block must advance the walk (a side above skip) and fit 16-bit indices.
    const s32 maxSide = static_cast<s32>(MAX_BUFFER_VERTICES) / (skip + 1);
    const s32 blockW = clampSide(maxBlockSize.Width, skip + 1, maxSide);
    const s32 blockH = clampSide(maxBlockSize.Height, skip + 1, static_cast<s32>(MAX_BUFFER_VERTICES) / blockW);

    const f32 heightScale = maxHeight / 255.0f;

    for (s32 py = 0; py < hH; py += blockH - skip)
    {
        for (s32 px = 0; px < hW; px += blockW - skip)
        {
            // Edge blocks are clipped to the pixels that remain. Example: hW = 100, blockW = 64
            // and skip 1 give px = 0 with w = 64, then px = 63 with w = 37.
            const s32 w = px + blockW > hW ? hW - px : blockW;
            const s32 h = py + blockH > hH ? hH - py : blockH;

            SMeshBuffer* buffer = new (MemHint(0)) SMeshBuffer;
            buffer->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX_AND_INDEX);
            buffer->Vertices.reallocate(static_cast<u32>(w * h));

            // u and v step by one pixel share and start half a share in, so they sample pixel
            // centres, from 0.5/w to (w − 0.5)/w.
            const f32 du = 1.0f / static_cast<f32>(w);
            const f32 dv = 1.0f / static_cast<f32>(h);
            f32 z = static_cast<f32>(py) * cellSize.Height;
            f32 v = dv * 0.5f;
            for (s32 y = 0; y < h; ++y)
            {
                f32 x = static_cast<f32>(px) * cellSize.Width;
                f32 u = du * 0.5f;
                for (s32 xi = 0; xi < w; ++xi)
                {
                    const video::SColor c = heightmap->getPixel(static_cast<u32>(px + xi), static_cast<u32>(py + y));
                    // The RGB average lies in 0..255, so the height lies in 0..maxHeight.
                    const u32 average = (c.getRed() + c.getGreen() + c.getBlue()) / 3;
                    buffer->Vertices.push_back(
                        video::S3DVertex(x, static_cast<f32>(average) * heightScale, z, 0.f, 0.f, 0.f, WHITE, u, v));
                    x += cellSize.Width;
                    u += du;
                }
                z += cellSize.Height;
                v += dv;
            }

            // A block of w·h vertices has (w − 1)(h − 1) quads. A clipped block of width or height
            // 1 gets no triangles; for example, hW = 64 with blockW = 64 and skip 1 gives a second
            // block at px = 63 with w = 1.
            buffer->Indices.reallocate(static_cast<u32>((w - 1) * 6 * (h - 1)));
            for (s32 y = 0; y + 1 < h; ++y)
            {
                for (s32 xi = 0; xi + 1 < w; ++xi)
                {
                    const u32 c = static_cast<u32>(y * w + xi);
                    const u32 uw = static_cast<u32>(w);
                    addTriangle(buffer->Indices, c, c + uw, c + 1);
                    addTriangle(buffer->Indices, c + 1, c + uw, c + 1 + uw);
                }
            }

            // The normals come from the triangles, so this runs after the indices exist. The
            // vertices were pushed with zero normals.
            setFaceNormals(buffer);
            // The block number is the count of buffers added so far, which gives 0, 1, 2, … in
            // walk order.
            addBlockTexture(buffer, texture, driver, rx, ry, px, py, w, h, stamp, mesh->getMeshBufferCount());

            buffer->recalculateBoundingBox();
            // The mesh takes its own reference, so the creation reference is dropped after the
            // add.
            mesh->addMeshBuffer(buffer);
            buffer->drop();
        }
    }

    mesh->recalculateBoundingBox();
    return mesh;
}

IMesh* CGeometryCreator::createHillPlaneMesh(const core::dimension2df& tileSize, const core::dimension2du& tileCount,
                                             video::SMaterial* material, f32 hillHeight,
                                             const core::dimension2df& hillCount,
                                             const core::dimension2df& textureRepeat)
{
    // Hill counts below 0.01 become 1.
    const f32 hillsX = hillCount.Width < 0.01f ? 1.0f : hillCount.Width;
    const f32 hillsZ = hillCount.Height < 0.01f ? 1.0f : hillCount.Height;

    // The grid must fit 16-bit indices: (X + 1) × (Z + 1) vertices at most.
    const u32 countX = core::min_(tileCount.Width, MAX_BUFFER_VERTICES - 1);
    // countX + 1 is at most 65536, and countZ is chosen so that (countX + 1)(countZ + 1) stays
    // within 65536. Example: 1000×1000 tiles give countZ = 65536/1001 − 1 = 64, which is 1001·65 =
    // 65065 vertices.
    const u32 countZ = core::min_(tileCount.Height, MAX_BUFFER_VERTICES / (countX + 1) - 1);

    // These are half extents, so after the shift the grid runs from −centre to +centre on each
    // axis.
    const f32 centreX = (static_cast<f32>(countX) * tileSize.Width) * 0.5f;
    const f32 centreZ = (static_cast<f32>(countZ) * tileSize.Height) * 0.5f;
    // Without tiles in a direction there is no second column or row to step to.
    const f32 stepU = countX ? textureRepeat.Width / static_cast<f32>(countX) : 0.f;
    const f32 stepV = countZ ? textureRepeat.Height / static_cast<f32>(countZ) : 0.f;
    const u32 columns = countX + 1;
    const u32 rows = countZ + 1;

    SMeshBuffer* buffer = new (MemHint(0)) SMeshBuffer;
    buffer->Vertices.reallocate(columns * rows);

    // A centre at 0 (no tiles or tiles of size 0) leaves that direction without hills.
    auto wave = [](f32 p, f32 hills, f32 centre) { return centre != 0.f ? p * hills * core::PI / centre : 0.f; };

    f32 sx = 0.f;
    f32 u = 0.f;
    // Vertices are stored column by column, so vertex (i, j) is at index i·rows + j. Texture v is
    // flipped so that it runs from 1 down along Z.
    for (u32 i = 0; i < columns; ++i)
    {
        f32 sz = 0.f;
        f32 tv = 0.f;
        for (u32 j = 0; j < rows; ++j)
        {
            const f32 x = sx - centreX;
            const f32 z = sz - centreZ;
            f32 y = 0.f;
            // A flat plane skips the trigonometry. Otherwise each hill axis maps [−centre, centre]
            // to [−hills·π, hills·π].
            if (hillHeight != 0.f)
                y = std::sin(wave(x, hillsX, centreX)) * std::cos(wave(z, hillsZ, centreZ)) * hillHeight;
            buffer->Vertices.push_back(video::S3DVertex(x, y, z, 0.f, 0.f, 0.f, WHITE, u, 1.0f - tv));
            sz += tileSize.Height;
            tv += stepV;
        }
        sx += tileSize.Width;
        u += stepU;
    }

    // With no tiles in a direction there is only a line of vertices, and no triangles are built.
    if (columns >= 2 && rows >= 2)
    {
        buffer->Indices.reallocate(6 * countX * countZ);
        for (u32 i = 0; i + 1 < columns; ++i)
        {
            for (u32 j = 0; j + 1 < rows; ++j)
            {
                const u32 q = i * rows + j;
                addTriangle(buffer->Indices, q, q + 1, q + rows);
                addTriangle(buffer->Indices, q + 1, q + 1 + rows, q + rows);
            }
        }
    }

    setFaceNormals(buffer);
    if (material)
        buffer->Material = *material;
    buffer->recalculateBoundingBox();
    return meshOf(buffer);
}
} // namespace scene
} // namespace irr
