// The concrete dynamic mesh buffer: a material, a box, and one reference on each of its vertex
// and index buffer objects.
#pragma once

#include "CIndexBuffer.h"
#include "CVertexBuffer.h"
#include "IDynamicMeshBuffer.h"

namespace irr
{
namespace scene
{

class CDynamicMeshBuffer : public IDynamicMeshBuffer
{
public:
    //! New, empty buffer objects of the given vertex kind (0, 1 or 2) and index width (0 or 1).
    CDynamicMeshBuffer(video::E_VERTEX_TYPE vertexType, video::E_INDEX_TYPE indexType)
        : m_vertexBuffer(new (MemHint(0)) CVertexBuffer(vertexType)),
          m_indexBuffer(new (MemHint(0)) CIndexBuffer(indexType))
    {
    }

    ~CDynamicMeshBuffer() override
    {
        if (m_vertexBuffer)
            m_vertexBuffer->drop();
        if (m_indexBuffer)
            m_indexBuffer->drop();
    }

    CDynamicMeshBuffer(const CDynamicMeshBuffer&) = delete;
    CDynamicMeshBuffer& operator=(const CDynamicMeshBuffer&) = delete;

    IVertexBuffer& getVertexBuffer() const override { return *m_vertexBuffer; }
    IIndexBuffer& getIndexBuffer() const override { return *m_indexBuffer; }

    //! Takes a reference on the new buffer before dropping the old one, so installing the buffer
    //! already held keeps it alive.
    void setVertexBuffer(IVertexBuffer* newVertexBuffer) override { replace(m_vertexBuffer, newVertexBuffer); }
    void setIndexBuffer(IIndexBuffer* newIndexBuffer) override { replace(m_indexBuffer, newIndexBuffer); }

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }

    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }

    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }

    //! The box of the vertex positions; both corners at the origin without vertices.
    void recalculateBoundingBox() override
    {
        const IVertexBuffer& vertices = getVertexBuffer();
        if (vertices.size() == 0)
        {
            BoundingBox.reset(0.f, 0.f, 0.f);
            return;
        }
        BoundingBox.reset(vertices[0].Pos);
        for (u32 i = 1; i < vertices.size(); ++i)
            BoundingBox.addInternalPoint(vertices[i].Pos);
    }

    video::SMaterial Material;
    core::aabbox3df BoundingBox;

private:
    template <class B> static void replace(B*& slot, B* buffer)
    {
        if (buffer)
            buffer->grab();
        if (slot)
            slot->drop();
        slot = buffer;
    }

    IVertexBuffer* m_vertexBuffer;
    IIndexBuffer* m_indexBuffer;
};

} // namespace scene
} // namespace irr
