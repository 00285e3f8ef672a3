// The mesh buffer a skinned mesh owns: one of three vertex kinds, each in its own list (only the list
// of the current kind is used), 16-bit triangle-list indices and the transformation of the joint it
// may be attached to.
#pragma once

#include "CoreArray.h"
#include "IMeshBuffer.h"
#include "Matrix4.h"

namespace irr
{
namespace scene
{

class SSkinMeshBuffer : public IMeshBuffer
{
public:
    //! Standard vertices, the default material, identity transformation, box (-1,-1,-1)-(1,1,1).
    explicit SSkinMeshBuffer(video::E_VERTEX_TYPE vertexType = video::EVT_STANDARD);

    SSkinMeshBuffer(const SSkinMeshBuffer&) = delete;
    SSkinMeshBuffer& operator=(const SSkinMeshBuffer&) = delete;

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }

    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }

    video::E_VERTEX_TYPE getVertexType() const override { return VertexType; }

    //! The list of the current kind.
    const void* getVertices() const override;
    void* getVertices() override;
    u32 getVertexCount() const override;

    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const void* getIndices() const override { return Indices.const_pointer(); }
    void* getIndices() override { return Indices.pointer(); }
    u32 getIndexCount() const override { return Indices.size(); }

    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }

    //! The box of the current kind's positions; both corners at the origin without vertices.
    void recalculateBoundingBox() override;

    const core::vector3df& getPosition(u32 i) const override { return getVertex(i)->Pos; }
    core::vector3df& getPosition(u32 i) override { return getVertex(i)->Pos; }
    const core::vector3df& getNormal(u32 i) const override { return getVertex(i)->Normal; }
    core::vector3df& getNormal(u32 i) override { return getVertex(i)->Normal; }

    //! The first coordinate pair of vertex i, whatever set is asked for.
    const core::vector2df& getTCoords(u32 i, u32 = 0) const override { return getVertex(i)->TCoords; }
    core::vector2df& getTCoords(u32 i, u32 = 0) override { return getVertex(i)->TCoords; }

    //! Appending is not supported by this kind; both forms do nothing.
    void append(const void* const, u32, const u16* const, u32) override {}
    void append(const IMeshBuffer* const) override {}

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return m_mappingHintVertex; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return m_mappingHintIndex; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint,
                                E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override;
    void setDirty(E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override;
    u32 getChangedID_Vertex() const override { return m_changedIdVertex; }
    u32 getChangedID_Index() const override { return m_changedIdIndex; }

    //! Vertex i of the current kind seen as a standard vertex (every kind begins with one).
    video::S3DVertex* getVertex(u32 i);
    const video::S3DVertex* getVertex(u32 i) const;

    //! Standard vertices become two-coordinate vertices with second coordinates (0, 0); other kinds
    //! are left alone.
    void MoveTo_2TCoords();

    //! Standard and two-coordinate vertices become tangent vertices with zero tangents and binormals
    //! (second coordinates are dropped); tangent buffers are left alone.
    void MoveTo_Tangents();

private:
    u32 m_changedIdVertex;
    u32 m_changedIdIndex;
    E_HARDWARE_MAPPING m_mappingHintVertex;
    E_HARDWARE_MAPPING m_mappingHintIndex;

public:
    //! Where the buffer sits: the global animated matrix of the joint it is attached to.
    core::matrix4 Transformation;
    video::SMaterial Material;
    video::E_VERTEX_TYPE VertexType;
    core::array<video::S3DVertexTangents> Vertices_Tangents;
    core::array<video::S3DVertex2TCoords> Vertices_2TCoords;
    core::array<video::S3DVertex> Vertices_Standard;
    core::array<u16> Indices;
    core::aabbox3df BoundingBox;
};

} // namespace scene
} // namespace irr
