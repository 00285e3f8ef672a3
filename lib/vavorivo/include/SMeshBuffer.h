// The plain mesh buffer over one vertex kind: a material, vertices, 16-bit indices and a box that
// builders fill directly.
#pragma once

#include "CoreArray.h"
#include "IMeshBuffer.h"

namespace irr
{
namespace scene
{

template <class T> class CMeshBuffer : public IMeshBuffer
{
public:
    CMeshBuffer()
        : m_changedIdVertex(1), m_changedIdIndex(1), m_mappingHintVertex(EHM_NEVER), m_mappingHintIndex(EHM_NEVER)
    {
    }

    //! A member-wise copy (material, arrays with their capacity, box, hints and change counters)
    //! that starts with its own single reference and no driver binding.
    CMeshBuffer(const CMeshBuffer& other)
        : IReferenceCounted(), IMeshBuffer(other), m_changedIdVertex(other.m_changedIdVertex),
          m_changedIdIndex(other.m_changedIdIndex), m_mappingHintVertex(other.m_mappingHintVertex),
          m_mappingHintIndex(other.m_mappingHintIndex), Material(other.Material), Vertices(other.Vertices),
          Indices(other.Indices), BoundingBox(other.BoundingBox)
    {
    }

    CMeshBuffer& operator=(const CMeshBuffer&) = delete;

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }

    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }

    video::E_VERTEX_TYPE getVertexType() const override { return T().getType(); }

    const void* getVertices() const override { return Vertices.const_pointer(); }
    void* getVertices() override { return Vertices.pointer(); }
    u32 getVertexCount() const override { return Vertices.size(); }

    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const void* getIndices() const override { return Indices.const_pointer(); }
    void* getIndices() override { return Indices.pointer(); }
    u32 getIndexCount() const override { return Indices.size(); }

    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }

    //! The box of the vertex positions; both corners at the origin without vertices.
    void recalculateBoundingBox() override
    {
        if (Vertices.empty())
        {
            BoundingBox.reset(0.f, 0.f, 0.f);
            return;
        }
        BoundingBox.reset(Vertices[0].Pos);
        for (u32 i = 1; i < Vertices.size(); ++i)
            BoundingBox.addInternalPoint(Vertices[i].Pos);
    }

    const core::vector3df& getPosition(u32 i) const override { return Vertices[i].Pos; }
    core::vector3df& getPosition(u32 i) override { return Vertices[i].Pos; }
    const core::vector3df& getNormal(u32 i) const override { return Vertices[i].Normal; }
    core::vector3df& getNormal(u32 i) override { return Vertices[i].Normal; }

    //! The first coordinate pair whatever the set, also for two-coordinate vertices.
    const core::vector2df& getTCoords(u32 i, u32 = 0) const override { return Vertices[i].TCoords; }
    core::vector2df& getTCoords(u32 i, u32 = 0) override { return Vertices[i].TCoords; }

    //! Appends vertices of kind T and indices that are made relative to the vertices already held.
    //! Indices are stored in 16 bits, so a sum above 65535 wraps. The box grows by the new positions
    //! without being reset. Appending the buffer's own vertex storage does nothing at all.
    void append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices) override
    {
        if (vertices == getVertices())
            return;

        const u32 vertexCount = getVertexCount();
        const T* const source = static_cast<const T*>(vertices);

        Vertices.reallocate(vertexCount + numVertices);
        for (u32 i = 0; i < numVertices; ++i)
        {
            Vertices.push_back(source[i]);
            BoundingBox.addInternalPoint(source[i].Pos);
        }

        Indices.reallocate(getIndexCount() + numIndices);
        for (u32 i = 0; i < numIndices; ++i)
            Indices.push_back(static_cast<u16>(indices[i] + vertexCount));
    }

    //! Appending another buffer is not supported by this kind; it does nothing.
    void append(const IMeshBuffer* const) override {}

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return m_mappingHintVertex; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return m_mappingHintIndex; }

    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override
    {
        if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
            m_mappingHintVertex = newMappingHint;
        if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
            m_mappingHintIndex = newMappingHint;
    }

    //! The only thing that moves the change counters: whoever edits the data after a draw calls it.
    void setDirty(E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override
    {
        if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
            ++m_changedIdVertex;
        if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
            ++m_changedIdIndex;
    }

    u32 getChangedID_Vertex() const override { return m_changedIdVertex; }
    u32 getChangedID_Index() const override { return m_changedIdIndex; }

private:
    u32 m_changedIdVertex;
    u32 m_changedIdIndex;
    E_HARDWARE_MAPPING m_mappingHintVertex;
    E_HARDWARE_MAPPING m_mappingHintIndex;

public:
    video::SMaterial Material;
    core::array<T> Vertices;
    //! 16-bit, so one buffer addresses at most 65536 vertices.
    core::array<u16> Indices;
    core::aabbox3df BoundingBox;
};

typedef CMeshBuffer<video::S3DVertex> SMeshBuffer;
typedef CMeshBuffer<video::S3DVertex2TCoords> SMeshBufferLightMap;
typedef CMeshBuffer<video::S3DVertexTangents> SMeshBufferTangents;

} // namespace scene
} // namespace irr
