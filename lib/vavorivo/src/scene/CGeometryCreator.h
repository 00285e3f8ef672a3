// Builds meshes from numbers: closed solids (sphere, cylinder, cone, arrow) and grids (terrain from a
// height map, hill plane). Every operation returns a new SMesh with one reference for the caller; its
// buffers hold standard vertices and 16-bit indices read as a triangle list.
#pragma once

#include "CoreArray.h"
#include "Dimension2d.h"
#include "SColor.h"

namespace irr
{
namespace video
{
class IImage;
class IVideoDriver;
class SMaterial;
} // namespace video

namespace scene
{
class IMesh;
class IMeshBuffer;
class SMesh;

class CGeometryCreator
{
public:
    //! A sphere around the origin with segmentsAround segments about the Y axis and segmentsDown from
    //! pole to pole. Counts below 2 become 2; counts whose product exceeds 32767 are reduced so that
    //! every index fits in 16 bits.
    static IMesh* createSphereMesh(f32 radius, u32 segmentsAround, u32 segmentsDown);

    //! A cylinder along +Y from y = 0 to y = length; the top end is shifted by slant along X.
    static IMesh* createCylinderMesh(f32 radius, f32 length, u32 segments, const video::SColor& color, bool closeTop,
                                     f32 slant = 0.f);

    //! A cone along +Y with its base at y = 0 and its tip at (slant, length, 0).
    static IMesh* createConeMesh(f32 radius, f32 length, u32 segments, const video::SColor& colorTip,
                                 const video::SColor& colorBottom, f32 slant = 0.f);

    //! An arrow along +Y from 0 to height: an open cylinder (buffer 0) under a cone (buffer 1).
    static IMesh* createArrowMesh(u32 segmentsShaft, u32 segmentsHead, f32 height, f32 shaftHeight, f32 shaftRadius,
                                  f32 headRadius, video::SColor colorShaft, video::SColor colorHead);

    //! A terrain from a height map, split into blocks of at most maxBlockSize pixels, one buffer and
    //! one texture cut from the texture image per block. Without borderGap neighbouring blocks share
    //! their border row and column. Null when either image is null.
    static IMesh* createTerrainMesh(video::IImage* texture, video::IImage* heightmap,
                                    const core::dimension2df& cellSize, f32 maxHeight, video::IVideoDriver* driver,
                                    const core::dimension2di& maxBlockSize, bool borderGap);

    //! A grid of tileCount tiles centred on the origin whose heights follow
    //! sin(x · hills.X · π / cX) · cos(z · hills.Z · π / cZ) · hillHeight. Tile counts are reduced so
    //! that the grid fits 16-bit indices.
    static IMesh* createHillPlaneMesh(const core::dimension2df& tileSize, const core::dimension2du& tileCount,
                                      video::SMaterial* material, f32 hillHeight, const core::dimension2df& hillCount,
                                      const core::dimension2df& textureRepeat);

    //! Largest segment counts whose vertices 16-bit indices can still address.
    static constexpr u32 MaxCylinderSegments = 16383;
    static constexpr u32 MaxConeSegments = 32767;

private:
    static SMesh* cylinder(f32 radius, f32 length, u32 segments, const video::SColor& color, bool closeTop, f32 slant);
    static SMesh* cone(f32 radius, f32 length, u32 segments, const video::SColor& colorTip,
                       const video::SColor& colorBottom, f32 slant);

    //! Hands the buffer's creation reference to a new mesh and computes the mesh's box.
    static SMesh* meshOf(IMeshBuffer* buffer);

    //! Appends the triangle (a, b, c) to a 16-bit index list.
    static void addTriangle(core::array<u16>& indices, u32 a, u32 b, u32 c);

    //! Writes each triangle's face normal into its three corners, triangles in index order.
    static void setFaceNormals(IMeshBuffer* buffer);
};
} // namespace scene
} // namespace irr
