// The plain animated mesh: a list of frame meshes, each held by one reference, a box and a type.
#pragma once

#include "CoreArray.h"
#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"

namespace irr
{
namespace scene
{

class SAnimatedMesh : public IAnimatedMesh
{
public:
    //! Without frames, of type 0, with both box corners at the origin.
    SAnimatedMesh() : Box(core::vector3df(0.f, 0.f, 0.f)), Type(EAMT_UNKNOWN) {}

    //! Drops every frame mesh.
    ~SAnimatedMesh() override
    {
        for (u32 i = 0; i < Meshes.size(); ++i)
            Meshes[i]->drop();
    }

    SAnimatedMesh(const SAnimatedMesh&) = delete;
    SAnimatedMesh& operator=(const SAnimatedMesh&) = delete;

    u32 getFrameCount() const override { return Meshes.size(); }

    //! The mesh of a frame below the frame count (null without frames); the other arguments are
    //! ignored.
    IMesh* getMesh(s32 frame, s32 = 255, s32 = -1, s32 = -1) override
    {
        if (Meshes.empty())
            return nullptr;
        return Meshes[static_cast<u32>(frame)];
    }

    E_ANIMATED_MESH_TYPE getMeshType() const override { return Type; }

    // The buffer operations answer for the first frame.
    u32 getMeshBufferCount() const override { return Meshes.empty() ? 0 : Meshes[0]->getMeshBufferCount(); }

    IMeshBuffer* getMeshBuffer(u32 nr) const override
    {
        return Meshes.empty() ? nullptr : Meshes[0]->getMeshBuffer(nr);
    }

    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override
    {
        return Meshes.empty() ? nullptr : Meshes[0]->getMeshBuffer(material);
    }

    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override
    {
        for (u32 i = 0; i < Meshes.size(); ++i)
            Meshes[i]->setMaterialFlag(flag, newvalue);
    }

    const core::aabbox3df& getBoundingBox() const override { return Box; }
    void setBoundingBox(const core::aabbox3df& box) override { Box = box; }

    //! Takes a reference on the mesh and appends it as the next frame; null is ignored.
    void addMesh(IMesh* mesh)
    {
        if (!mesh)
            return;
        mesh->grab();
        Meshes.push_back(mesh);
    }

    //! The union of the frames' boxes; both corners at the origin without frames.
    void recalculateBoundingBox()
    {
        Box.reset(0.f, 0.f, 0.f);
        if (Meshes.empty())
            return;
        Box = Meshes[0]->getBoundingBox();
        for (u32 i = 1; i < Meshes.size(); ++i)
            Box.addInternalBox(Meshes[i]->getBoundingBox());
    }

    core::array<IMesh*> Meshes;
    core::aabbox3df Box;
    E_ANIMATED_MESH_TYPE Type;
};

} // namespace scene
} // namespace irr
