// A height-map terrain: a square grid of vertices cut into patches, each drawn at a level of detail
// chosen from its distance to the camera.
#pragma once

#include "CoreArray.h"
#include "IDynamicMeshBuffer.h"
#include "IMesh.h"
#include "IReadFile.h"
#include "ISceneNode.h"
#include "SColor.h"

namespace irr
{
namespace scene
{
//! Vertices per patch side.
enum E_TERRAIN_PATCH_SIZE : s32
{
    ETPS_9 = 9,
    ETPS_17 = 17,
    ETPS_33 = 33,
    ETPS_65 = 65,
    ETPS_129 = 129
};

//! Patch coordinates run 0 .. patches per side - 1; patch (x, z) has index x · patches per side + z.
//! A level of detail L draws every 2^L-th vertex; -1 switches a patch off.
class ITerrainSceneNode : public ISceneNode
{
public:
    ITerrainSceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                      const core::vector3df& scale)
        : ISceneNode(id, position, rotation, scale)
    {
    }

    using ISceneNode::getBoundingBox;
    //! The world box of one patch.
    virtual const core::aabbox3df& getBoundingBox(s32 patchX, s32 patchZ) const = 0;
    //! The length of the index list drawn this frame.
    virtual u32 getIndexCount() const = 0;
    //! The untransformed grid.
    virtual IMesh* getMesh() = 0;
    //! The world-space vertices and this frame's index list.
    virtual IDynamicMeshBuffer* getRenderBuffer() = 0;
    //! Fills the buffer with the untransformed grid and the indices of every patch at one level.
    virtual void getMeshBufferForLOD(IDynamicMeshBuffer& mb, s32 LOD = 0) const = 0;
    //! The indices of one patch at a level (-1: its current one); the count, -1 for bad arguments,
    //! -2 for a switched-off patch.
    virtual s32 getIndicesForPatch(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 LOD = 0) = 0;
    //! Every patch's current level in patch index order; the count.
    virtual s32 getCurrentLODOfPatches(core::array<s32>& LODs) const = 0;
    virtual void setLODOfPatch(s32 patchX, s32 patchZ, s32 LOD = 0) = 0;
    virtual const core::vector3df& getTerrainCenter() const = 0;
    //! The terrain's world height at world (x, z); -999999.9 outside the grid.
    virtual f32 getHeight(f32 x, f32 z) const = 0;
    //! Camera movement that leaves the levels of detail as they are.
    virtual void setCameraMovementDelta(f32 delta) = 0;
    //! Camera rotation, in degrees, that leaves the levels of detail as they are.
    virtual void setCameraRotationDelta(f32 delta) = 0;
    virtual void setDynamicSelectorUpdate(bool bVal) = 0;
    //! Sets the distance of one level and stops the automatic thresholds; false for a bad level.
    virtual bool overrideLODDistance(s32 LOD, f64 newDistance) = 0;
    //! Repeats the first and second texture over the grid resolution and resolution2 times.
    virtual void scaleTexture(f32 resolution = 1.0f, f32 resolution2 = 0.0f) = 0;
    //! Builds the grid from an image (height 0.3 red + 0.59 green + 0.11 blue).
    virtual bool loadHeightMap(io::IReadFile* file, video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                               s32 smoothFactor = 0) = 0;
    //! Builds the grid from raw samples: 8 and 16 bits unsigned little-endian, 32 bits a float.
    virtual bool loadHeightMapRAW(io::IReadFile* file, s32 bitsPerPixel = 16,
                                  video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                  s32 smoothFactor = 0) = 0;
};
} // namespace scene
} // namespace irr
