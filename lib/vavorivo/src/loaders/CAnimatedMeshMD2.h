// A morph-animated mesh that keeps every key frame as a full vertex array (one vertex per triangle
// corner) and blends two of them into its one buffer on each getMesh call. Mesh frames count in
// quarter steps: four per key frame.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IAnimatedMeshMD2.h"
#include "S3DVertex.h"
#include "SMeshBuffer.h"

#include <vector>

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace scene
{

struct SMD2Animation
{
    core::stringc name;
    s32 begin;
    s32 end;
    s32 fps;
};

class CAnimatedMeshMD2 : public IAnimatedMeshMD2
{
public:
    CAnimatedMeshMD2();
    ~CAnimatedMeshMD2() override;

    u32 getMeshBufferCount() const override { return 1; }
    IMeshBuffer* getMeshBuffer(u32 nr) const override;
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override;
    const core::aabbox3df& getBoundingBox() const override;
    void setBoundingBox(const core::aabbox3df& box) override;
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override;

    u32 getFrameCount() const override { return keyFrameCount << FRAME_SHIFT; }
    //! Blends the pose of the frame into the shared buffer and returns this mesh; without key
    //! frames the mesh is returned unchanged.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_MD2; }

    void getFrameLoop(EMD2_ANIMATION_TYPE type, s32& outBegin, s32& outEnd, s32& outFPS) const override;
    bool getFrameLoop(const c8* name, s32& outBegin, s32& outEnd, s32& outFPS) const override;
    s32 getAnimationCount() const override { return static_cast<s32>(animations.size()); }
    const c8* getAnimationName(s32 nr) const override;

    //! Fills the mesh from the file; false, with a logged reason, when it cannot be used.
    bool loadFile(io::IReadFile* file);
    //! The buffer's box: the origin joined with key frame 1 (key frame 0 when it is the only one).
    void calculateBoundingBox();

    //! A mesh frame is key frame (frame >> FRAME_SHIFT) plus (frame & 3) * FRAME_STEP.
    static const u32 FRAME_SHIFT = 2;
    static constexpr f32 FRAME_STEP = 0.25f;

private:
    void updateInterpolationBuffer(s32 frame, s32 startFrame, s32 endFrame);

    CMeshBuffer<video::S3DVertex>* blendBuffer;
    std::vector<std::vector<video::S3DVertex>> keyFrames;
    core::array<core::aabbox3df> keyFrameBoxes;
    core::array<SMD2Animation> animations;
    u32 keyFrameCount = 0;
    s32 triangleCount = 0;
};

} // namespace scene
} // namespace irr
