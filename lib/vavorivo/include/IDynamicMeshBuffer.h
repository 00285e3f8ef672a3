// A mesh buffer whose vertices and indices live in two separate buffer objects, so that their
// kinds can change at run time and several mesh buffers can share one vertex buffer.
#pragma once

#include "IIndexBuffer.h"
#include "IMeshBuffer.h"
#include "IVertexBuffer.h"

namespace irr
{
namespace scene
{

class IDynamicMeshBuffer : public IMeshBuffer
{
public:
    virtual IVertexBuffer& getVertexBuffer() const = 0;
    virtual IIndexBuffer& getIndexBuffer() const = 0;
    virtual void setVertexBuffer(IVertexBuffer* vertexBuffer) = 0;
    virtual void setIndexBuffer(IIndexBuffer* indexBuffer) = 0;

    // The data operations of a mesh buffer, forwarded to the two buffer objects.

    video::E_VERTEX_TYPE getVertexType() const override { return getVertexBuffer().getType(); }
    const void* getVertices() const override { return getVertexBuffer().getData(); }
    void* getVertices() override { return getVertexBuffer().getData(); }
    u32 getVertexCount() const override { return getVertexBuffer().size(); }

    video::E_INDEX_TYPE getIndexType() const override { return getIndexBuffer().getType(); }
    const void* getIndices() const override { return getIndexBuffer().getData(); }
    void* getIndices() override { return getIndexBuffer().getData(); }
    u32 getIndexCount() const override { return getIndexBuffer().size(); }

    const core::vector3df& getPosition(u32 i) const override { return getVertexBuffer()[i].Pos; }
    core::vector3df& getPosition(u32 i) override { return getVertexBuffer()[i].Pos; }
    const core::vector3df& getNormal(u32 i) const override { return getVertexBuffer()[i].Normal; }
    core::vector3df& getNormal(u32 i) override { return getVertexBuffer()[i].Normal; }

    //! The first coordinate pair whatever the set, also for two-coordinate vertices.
    const core::vector2df& getTCoords(u32 i, u32 = 0) const override { return getVertexBuffer()[i].TCoords; }
    core::vector2df& getTCoords(u32 i, u32 = 0) override { return getVertexBuffer()[i].TCoords; }

    //! Appending is not supported by dynamic buffers; both forms do nothing.
    void append(const void* const, u32, const u16* const, u32) override {}
    void append(const IMeshBuffer* const) override {}

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override
    {
        return getVertexBuffer().getHardwareMappingHint();
    }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override
    {
        return getIndexBuffer().getHardwareMappingHint();
    }

    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override
    {
        if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
            getVertexBuffer().setHardwareMappingHint(newMappingHint);
        if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
            getIndexBuffer().setHardwareMappingHint(newMappingHint);
    }

    void setDirty(E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override
    {
        if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
            getVertexBuffer().setDirty();
        if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
            getIndexBuffer().setDirty();
    }

    u32 getChangedID_Vertex() const override { return getVertexBuffer().getChangedID(); }
    u32 getChangedID_Index() const override { return getIndexBuffer().getChangedID(); }
};

} // namespace scene
} // namespace irr
