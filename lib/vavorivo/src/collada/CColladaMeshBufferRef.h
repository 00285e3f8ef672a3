// The draw buffer of a merged buffer: refers to a material, a vertex range, indices and a box that
// its creator holds, with its own copy of the component arrays. Always a triangle list.
#pragma once

#include "collada/MeshBufferViews.h"

namespace irr
{
namespace scene
{

class CColladaMeshBufferRef : public CChangeTrackingMeshBuffer
{
public:
    //! Owns nothing it is given; endVertex is exclusive.
    CColladaMeshBufferRef(video::SMaterial& material, const video::S3DVertexComponentArrays& arrays, u32 firstVertex,
                          u32 endVertex, u16* indices, u32 indexCount, const core::aabbox3df& box);

    //! Refers to the new parts and raises both change ids.
    void setReferences(video::SMaterial& material, const video::S3DVertexComponentArrays& arrays, u32 firstVertex,
                       u32 endVertex, u16* indices, u32 indexCount, const core::aabbox3df& box);

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return *m_material; }
    const video::SMaterial& getMaterial() const override { return *m_material; }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &m_arrays; }
    void* getVertices() override { return &m_arrays; }
    u32 getVertexCount() const override { return m_endVertex - m_firstVertex; }
    u32 getVertexIndexStart() const override { return m_firstVertex; }
    u32 getVertexIndexEnd() const override { return m_endVertex; }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const void* getIndices() const override { return m_indices; }
    void* getIndices() override { return m_indices; }
    u32 getIndexCount() const override { return m_indexCount; }
    const core::aabbox3df& getBoundingBox() const override { return *m_box; }
    void setBoundingBox(const core::aabbox3df&) override {}
    void recalculateBoundingBox() override {}
    const core::vector3df& getPosition(u32 i) const override
    {
        return elementOf<core::vector3df>(m_arrays.Position, i);
    }
    core::vector3df& getPosition(u32 i) override { return elementOf<core::vector3df>(m_arrays.Position, i); }
    const core::vector3df& getNormal(u32 i) const override { return elementOf<core::vector3df>(m_arrays.Normal, i); }
    core::vector3df& getNormal(u32 i) override { return elementOf<core::vector3df>(m_arrays.Normal, i); }
    const core::vector2df& getTCoords(u32 i, u32 set = 0) const override
    {
        return elementOf<core::vector2df>(texCoordsOf(m_arrays, set), i);
    }
    core::vector2df& getTCoords(u32 i, u32 set = 0) override
    {
        return elementOf<core::vector2df>(texCoordsOf(m_arrays, set), i);
    }
    void append(const void* const, u32, const u16* const, u32) override {}
    void append(const IMeshBuffer* const) override {}

private:
    video::SMaterial* m_material;
    video::S3DVertexComponentArrays m_arrays;
    u32 m_firstVertex;
    u32 m_endVertex;
    u16* m_indices;
    u32 m_indexCount;
    const core::aabbox3df* m_box;
};

} // namespace scene
} // namespace irr
