// The plain mesh: an array of mesh buffers, each held by one reference, and a bounding box.
#pragma once

#include "CoreArray.h"
#include "IMesh.h"
#include "IMeshBuffer.h"

namespace irr
{
namespace scene
{

class SMesh : public IMesh
{
public:
    SMesh() {}

    //! Drops every buffer.
    ~SMesh() override
    {
        for (u32 i = 0; i < MeshBuffers.size(); ++i)
            MeshBuffers[i]->drop();
    }

    SMesh(const SMesh&) = delete;
    SMesh& operator=(const SMesh&) = delete;

    u32 getMeshBufferCount() const override { return MeshBuffers.size(); }

    IMeshBuffer* getMeshBuffer(u32 nr) const override { return MeshBuffers[nr]; }

    //! The buffer added last among those whose material equals the given one, or null.
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override
    {
        for (s32 i = static_cast<s32>(MeshBuffers.size()) - 1; i >= 0; --i)
        {
            if (material == MeshBuffers[i]->getMaterial())
                return MeshBuffers[i];
        }
        return nullptr;
    }

    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }

    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override
    {
        for (u32 i = 0; i < MeshBuffers.size(); ++i)
            MeshBuffers[i]->getMaterial().setFlag(flag, newvalue);
    }

    core::stringc getUserProperty() const override { return UserProperty; }

    //! Takes a reference on the buffer and appends it; a null buffer is ignored.
    void addMeshBuffer(IMeshBuffer* buf)
    {
        if (!buf)
            return;
        buf->grab();
        MeshBuffers.push_back(buf);
    }

    //! The union of the buffers' boxes; both corners at the origin without buffers. Adding or
    //! changing a buffer does not update the mesh's box: builders call this when done.
    void recalculateBoundingBox()
    {
        if (MeshBuffers.empty())
        {
            BoundingBox.reset(0.f, 0.f, 0.f);
            return;
        }
        BoundingBox = MeshBuffers[0]->getBoundingBox();
        for (u32 i = 1; i < MeshBuffers.size(); ++i)
            BoundingBox.addInternalBox(MeshBuffers[i]->getBoundingBox());
    }

    core::stringc UserProperty;
    core::array<IMeshBuffer*> MeshBuffers;
    core::aabbox3df BoundingBox;
};

} // namespace scene
} // namespace irr
