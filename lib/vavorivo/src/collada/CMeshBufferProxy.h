// Stands in for one buffer of a skinned or morphing mesh's source: its own component arrays (whose
// position and normal streams the mesh points at computed vertices), everything else taken from
// the proxied buffer. Always a triangle list of component arrays.
#pragma once

#include "IMeshBuffer.h"
#include "collada/MeshBufferViews.h"

namespace irr
{
namespace collada
{

// Only the vertex arrays are the proxy's own; indices, material, counts, hardware hints and change
// ids all come live from the proxied buffer, so they always match it.
class CMeshBufferProxy : public scene::IMeshBuffer
{
public:
    //! The proxied buffer is not grabbed (its mesh owns it); the box is the owner's.
    CMeshBufferProxy(scene::IMeshBuffer* buffer, const core::aabbox3df* box);

    // Fixed rather than forwarded: the proxied buffer's indices are read as triangles whatever its
    // own primitive type is.
    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return scene::EPT_TRIANGLES; }
    // The material is the proxied buffer's own object, so changing it through the proxy changes
    // the source buffer too.
    video::SMaterial& getMaterial() override { return m_buffer->getMaterial(); }
    const video::SMaterial& getMaterial() const override { return m_buffer->getMaterial(); }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    // Points at the proxy's copy of the arrays, not the proxied buffer's, so a driver drawing the
    // proxy reads whatever streams the owner put in place.
    const void* getVertices() const override { return &m_arrays; }
    void* getVertices() override { return &m_arrays; }
    u32 getVertexCount() const override { return m_buffer->getVertexCount(); }
    u32 getVertexIndexStart() const override { return m_buffer->getVertexIndexStart(); }
    u32 getVertexIndexEnd() const override { return m_buffer->getVertexIndexEnd(); }
    video::E_INDEX_TYPE getIndexType() const override { return m_buffer->getIndexType(); }
    const void* getIndices() const override { return m_buffer->getIndices(); }
    void* getIndices() override { return m_buffer->getIndices(); }
    u32 getIndexCount() const override { return m_buffer->getIndexCount(); }
    // The owner's box is read on every call, so the owner can update it and the proxy reports the
    // new bounds without being told; the box must outlive the proxy.
    const core::aabbox3df& getBoundingBox() const override { return *m_box; }
    // Bounds belong to the owner, so setting and recalculating them here do nothing.
    void setBoundingBox(const core::aabbox3df&) override {}
    void recalculateBoundingBox() override {}
    const core::vector3df& getPosition(u32 i) const override
    {
        // Reads the position stream of the proxy's arrays, so after redirection it returns
        // computed vertices rather than the source mesh's.
        return scene::elementOf<core::vector3df>(m_arrays.Position, i);
    }
    core::vector3df& getPosition(u32 i) override { return scene::elementOf<core::vector3df>(m_arrays.Position, i); }
    const core::vector3df& getNormal(u32 i) const override
    {
        return scene::elementOf<core::vector3df>(m_arrays.Normal, i);
    }
    core::vector3df& getNormal(u32 i) override { return scene::elementOf<core::vector3df>(m_arrays.Normal, i); }
    const core::vector2df& getTCoords(u32 i, u32 set = 0) const override
    {
        // Texture coordinates come from the copied arrays, which keep the proxied buffer's texture
        // streams unless the owner replaces them.
        return scene::elementOf<core::vector2df>(scene::texCoordsOf(m_arrays, set), i);
    }
    core::vector2df& getTCoords(u32 i, u32 set = 0) override
    {
        return scene::elementOf<core::vector2df>(scene::texCoordsOf(m_arrays, set), i);
    }
    // Appending is ignored: vertex and index data stay the proxied buffer's.
    void append(const void* const, u32, const u16* const, u32) override {}
    void append(const scene::IMeshBuffer* const) override {}
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override
    {
        return m_buffer->getHardwareMappingHint_Vertex();
    }
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override
    {
        return m_buffer->getHardwareMappingHint_Index();
    }
    void setHardwareMappingHint(scene::E_HARDWARE_MAPPING hint,
                                scene::E_BUFFER_TYPE buffer = scene::EBT_VERTEX_AND_INDEX) override
    {
        // The hint goes to the proxied buffer, so both the proxy and its source change mapping
        // together.
        m_buffer->setHardwareMappingHint(hint, buffer);
    }
    // Marking the proxy dirty marks the proxied buffer, whose change ids the proxy also reports.
    void setDirty(scene::E_BUFFER_TYPE buffer = scene::EBT_VERTEX_AND_INDEX) override { m_buffer->setDirty(buffer); }
    u32 getChangedID_Vertex() const override { return m_buffer->getChangedID_Vertex(); }
    u32 getChangedID_Index() const override { return m_buffer->getChangedID_Index(); }

    scene::IMeshBuffer* getProxiedBuffer() const { return m_buffer; }
    //! The arrays the owner redirects.
    video::S3DVertexComponentArrays& getArrays() { return m_arrays; }

private:
    // Not grabbed: the proxied buffer must outlive the proxy.
    scene::IMeshBuffer* m_buffer;
    video::S3DVertexComponentArrays m_arrays;
    const core::aabbox3df* m_box;
};

} // namespace collada
} // namespace irr
