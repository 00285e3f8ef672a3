// One buffer of a static binary scene mesh: a view over the loaded image. Its component arrays,
// indices and box point into the image (nothing is copied), so what is written through
// getPosition goes into the image. The image must outlive the buffer.
#pragma once

#include "S3DVertexComponentArrays.h"
#include "collada/MeshBufferViews.h"
#include "collada/SColladaMeshRecords.h"

namespace irr
{
namespace res
{
class File;
} // namespace res

namespace scene
{

class CColladaMeshBuffer : public CChangeTrackingMeshBuffer
{
public:
    //! The buffer over the record, or null (with one logged line) when the record names a stream,
    //! vertex or index the image does not hold, a primitive kind beyond the line loop or a
    //! quantised stream in the separate-streams layout.
    static CColladaMeshBuffer* create(const res::File& image, collada::SMeshBuffer& buffer, collada::SMesh& mesh);

    E_PRIMITIVE_TYPE getPrimitiveType() const override;
    video::SMaterial& getMaterial() override { return m_material; }
    const video::SMaterial& getMaterial() const override { return m_material; }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &m_arrays; }
    void* getVertices() override { return &m_arrays; }
    u32 getVertexCount() const override { return m_vertexCount; }
    u32 getVertexIndexStart() const override { return m_firstVertex; }
    u32 getVertexIndexEnd() const override { return m_endVertex; }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const void* getIndices() const override { return m_indices; }
    void* getIndices() override { return m_indices; }
    u32 getIndexCount() const override { return m_indexCount; }
    const core::aabbox3df& getBoundingBox() const override;
    void setBoundingBox(const core::aabbox3df&) override {}
    void recalculateBoundingBox() override {}
    //! A position stream other than float reads as a zero vector here.
    const core::vector3df& getPosition(u32 i) const override;
    //! The stored element whatever its type.
    core::vector3df& getPosition(u32 i) override { return elementOf<core::vector3df>(m_arrays.Position, i); }
    const core::vector3df& getNormal(u32 i) const override { return elementOf<core::vector3df>(m_arrays.Normal, i); }
    core::vector3df& getNormal(u32 i) override { return elementOf<core::vector3df>(m_arrays.Normal, i); }
    //! The first set whatever the set asked for.
    const core::vector2df& getTCoords(u32 i, u32 = 0) const override
    {
        return elementOf<core::vector2df>(m_arrays.TexCoord[0], i);
    }
    core::vector2df& getTCoords(u32 i, u32 = 0) override { return elementOf<core::vector2df>(m_arrays.TexCoord[0], i); }
    void append(const void* const, u32, const u16* const, u32) override {}
    void append(const IMeshBuffer* const) override {}

    collada::SMeshBuffer& getRecord() const { return m_buffer; }

private:
    CColladaMeshBuffer(collada::SMeshBuffer& buffer, collada::SMesh& mesh);

    video::SMaterial m_material;
    video::S3DVertexComponentArrays m_arrays;
    collada::SMeshBuffer& m_buffer;
    collada::SMesh& m_mesh;
    //! Resolved and checked once when the buffer is built, and kept: the record lives in the image,
    //! which others write into (the water animates its vertices there).
    u16* m_indices;
    u32 m_vertexCount;
    u32 m_indexCount;
    u32 m_firstVertex;
    u32 m_endVertex;
    E_PRIMITIVE_TYPE m_primitive;
};

} // namespace scene
} // namespace irr
