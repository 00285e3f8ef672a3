// A mesh of tagged surfaces whose packed per-frame vertices and tags are kept as read; each
// getMesh builds one interpolated pose (a plain mesh and its tags), cached by frame and loop.
#pragma once

#include "IAnimatedMeshMD3.h"
#include "S3DVertex.h"
#include "SMesh.h"
#include "SMeshBuffer.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace scene
{

class CAnimatedMeshMD3 : public IAnimatedMeshMD3
{
public:
    CAnimatedMeshMD3();
    ~CAnimatedMeshMD3() override;

    //! The mesh itself has no buffers: the geometry is that of the mesh getMesh returns.
    u32 getMeshBufferCount() const override { return 0; }
    IMeshBuffer* getMeshBuffer(u32) const override { return nullptr; }
    IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
    const core::aabbox3df& getBoundingBox() const override { return poseMesh->getBoundingBox(); }
    void setBoundingBox(const core::aabbox3df&) override {}
    void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}

    u32 getFrameCount() const override;
    //! The pose of the frame within the loop; the same arguments as the last call return that pose
    //! unchanged, whatever the level of detail or the shift.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_MD3; }

    void setInterpolationShift(u32 shift, u32 loopMode) override;
    SMD3QuaterionTagList* getTagList(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop) override;
    SMD3Mesh* getOriginalMesh() override { return sourceMesh; }

    //! Reads the file; false when it is no such model. The model index is not used.
    bool loadModelFile(u32 modelIndex, io::IReadFile* file);

private:
    //! A pose buffer for the surface: its texture coordinates and the low 16 bits of its indices.
    IMeshBuffer* createMeshBuffer(const SMD3MeshBuffer* source, const c8* fileName) const;
    void buildVertexArray(u32 frameA, u32 frameB, f32 fraction, const SMD3MeshBuffer* source,
                          CMeshBuffer<video::S3DVertex>* target) const;
    void buildTagArray(u32 frameA, u32 frameB, f32 fraction);

    SMD3Mesh* sourceMesh;
    u32 interpolationShift = 0;
    u32 loopMode = 0;
    bool cached = false;
    s32 cacheKey[3] = {0, 0, 0};
    SMesh* poseMesh;
    SMD3QuaterionTagList poseTags;
    //! The file's frame count and the tags each frame has room for in the file.
    u32 frameCount = 0;
    u32 tagCount = 0;
};

} // namespace scene
} // namespace irr
