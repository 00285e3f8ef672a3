// The mesh buffer in which the GL driver gathers many small draws of one material into one draw.
// Vertices arrive as component arrays and are stored interleaved and already transformed (world
// space positions and normals, texture coordinates through the texture matrices), so the whole
// batch is drawn at once with the view matrix alone. Indices are rebased onto the batch's own
// vertex numbering and triangle strips and fans are rewritten as triangle lists.
#pragma once

#include "IMeshBuffer.h"
#include "S3DVertexComponentArrays.h"

namespace irr
{
namespace video
{
class IVideoDriver;
}

namespace scene
{

class CBatchBuffer : public IMeshBuffer
{
public:
    //! An empty batch of positions alone, without storage. The driver is not reference counted.
    explicit CBatchBuffer(video::IVideoDriver* driver);

    //! A snapshot that owns its storage: same driver, material, layout and bounding box, and a
    //! copy of the other batch's vertices and indices.
    explicit CBatchBuffer(const CBatchBuffer* other);

    ~CBatchBuffer() override;

    CBatchBuffer(const CBatchBuffer&) = delete;
    CBatchBuffer& operator=(const CBatchBuffer&) = delete;

    // IMeshBuffer

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    //! The component arrays that describe the storage, not the storage itself.
    const void* getVertices() const override { return &Arrays; }
    void* getVertices() override { return &Arrays; }
    u32 getVertexCount() const override;
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const void* getIndices() const override { return m_indexStart; }
    void* getIndices() override { return m_indexStart; }
    u32 getIndexCount() const override { return static_cast<u32>(m_indexEnd - m_indexStart); }
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }
    //! The box of all vertices; both corners at the origin when the batch is empty.
    void recalculateBoundingBox() override;

    // Vertex i's components in the storage. A vertex or component the batch does not hold gives
    // a zeroed scratch value instead.
    const core::vector3df& getPosition(u32 i) const override;
    core::vector3df& getPosition(u32 i) override;
    const core::vector3df& getNormal(u32 i) const override;
    core::vector3df& getNormal(u32 i) override;
    const core::vector2df& getTCoords(u32 i, u32 set = 0) const override;
    core::vector2df& getTCoords(u32 i, u32 set = 0) override;

    //! vertices designates an S3DVertexComponentArrays record; the first indexCount / 3 * 3
    //! indices are appended as a triangle list. Nothing is appended when the whole does not fit.
    void append(const void* const vertices, u32 vertexCount, const u16* const indices, u32 indexCount) override;
    //! Appends another mesh buffer's vertices and 16-bit indices as a triangle list.
    void append(const IMeshBuffer* const other) override;

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return m_vertexMappingHint; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return EHM_NEVER; }
    //! Only the vertex hint is kept.
    void setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override;
    void setDirty(E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override;
    u32 getChangedID_Vertex() const override { return m_vertexChangedID; }
    u32 getChangedID_Index() const override { return 0; }

    // For the driver

    //! The vertex components the layout holds (E_VERTEX_ATTRIBUTE bits).
    u32 getComponentMask() const { return ComponentMask; }

    //! The components a material needs: its renderer's mask, normals under lighting, colours only
    //! with colour material, and texture-coordinate sets 0 and 1 only for layers with a texture.
    u32 getComponentMaskFor(const video::SMaterial& material) const;

    //! Adopts a new component mask and lays the vertex out for it over the current storage.
    //! Meant for an empty batch: held vertices of another stride are dropped.
    void commitMaterialChanges(u32 mask);

    //! Attaches vertex storage of bytes bytes: the given block, or with own set and no block a new
    //! one (an owned block of that size already attached is reused). An owned block is freed when
    //! it is replaced or the batch is destroyed. keepContents keeps the used length (at most
    //! bytes); the caller fills the new block. No block, own false and 0 bytes detach.
    void setVertexBuffer(void* storage, u32 bytes, bool own, bool keepContents);
    //! The same for the 16-bit indices.
    void setIndexBuffer(void* storage, u32 bytes, bool own, bool keepContents);

    //! Appends the indices of primitiveCount triangle strip, fan or list primitives, rebased from
    //! vertexStart onto the batch's vertex count, as a triangle list. Returns the index position
    //! where they begin; other primitive types, and indices that do not fit, append nothing.
    //! Call it before appending the vertices it refers to.
    u32 append(const u16* indices, u16 vertexStart, u32 primitiveCount, E_PRIMITIVE_TYPE primitiveType);

    //! Appends vertices start to end - 1, transformed; returns the batch vertex index of the first.
    //! When they do not fit nothing is appended, and neither are the indices appended for them.
    u16 append(const video::S3DVertexComponentArrays& arrays, u16 start, u16 end);

    //! Writes count source indices of a strip, fan or list as triangle-list indices plus offset
    //! (16-bit arithmetic). Strips keep each triangle's winding.
    static void overwrite(const u16* indices, u16 offset, u32 count, E_PRIMITIVE_TYPE primitiveType, u16* destination);

    //! Writes vertices start to end - 1 at destination in the batch layout, for the components of
    //! mask that the layout holds (positions always). Positions and normals go through the world
    //! matrix, texture coordinates through the texture matrices: the driver's when material is
    //! the batch's own, the layer's of another material, none without material. Colours come from
    //! the source unless material (or the batch's own) is lit without colour material.
    void overwrite(const video::S3DVertexComponentArrays& arrays, u16 start, u16 end, u8* destination, u32 mask,
                   const video::SMaterial* material);

    //! The box of vertices start to end - 1; both corners at the origin for an empty range, and
    //! unchanged without storage.
    void getBoundingBox(u32 start, u32 end, core::aabbox3df& box) const;

    //! Bytes per vertex of the current layout.
    u32 getVertexStride() const { return m_stride; }
    //! The vertex storage, its size and the bytes in use.
    u8* getVertexBuffer() const { return m_vertexStart; }
    u32 getVertexBufferSize() const { return static_cast<u32>(m_vertexCapacityEnd - m_vertexStart); }
    u32 getUsedVertexBytes() const { return static_cast<u32>(m_vertexEnd - m_vertexStart); }
    //! The index storage and its size in indices.
    u16* getIndexBuffer() const { return m_indexStart; }
    u32 getIndexCapacity() const { return static_cast<u32>(m_indexCapacityEnd - m_indexStart); }

    //! Whether vertexCount more vertices and indexCount more indices fit the storage, the batch
    //! staying within 65,535 vertices.
    bool hasRoom(u32 vertexCount, u32 indexCount) const;

    //! Empties the batch; the storage, layout and material stay.
    void clear();

    video::IVideoDriver* Driver;
    //! The batch's material; the driver keeps its current material here.
    video::SMaterial Material;
    //! Describes the interleaved vertex over the storage.
    video::S3DVertexComponentArrays Arrays;
    //! E_VERTEX_ATTRIBUTE bits of the layout.
    u32 ComponentMask;
    core::aabbox3df BoundingBox;
    bool OwnsVertexData;
    bool OwnsIndexData;

private:
    //! Points Arrays at the storage for ComponentMask and sets the stride.
    void layoutArrays();
    //! The texture matrix applied to coordinate set `set` for overwrite's material argument, turned
    //! upside down for a render target as a direct draw turns it.
    core::matrix4 getTextureMatrix(u32 set, const video::SMaterial* material) const;
    //! Appends a triangle list and the vertices 0 to vertexCount - 1 it refers to, or nothing.
    void appendTriangles(const video::S3DVertexComponentArrays& arrays, u32 vertexCount, const u16* indices,
                         u32 indexCount);
    //! The address of a component of vertex i, or null when the batch does not hold it.
    u8* componentAddress(u32 i, u32 component, u32 offset) const;

    u8* m_vertexStart;
    u8* m_vertexEnd;
    u8* m_vertexCapacityEnd;
    u16* m_indexStart;
    u16* m_indexEnd;
    u16* m_indexCapacityEnd;
    //! Where the indices appended since the last vertex append begin (null when there are none),
    //! so that they can be taken back when their vertices do not fit.
    u16* m_pendingIndices;
    u32 m_stride;
    u32 m_vertexChangedID;
    E_HARDWARE_MAPPING m_vertexMappingHint;

    mutable core::vector3df m_scratchVector;
    mutable core::vector2df m_scratchCoords;
};

} // namespace scene
} // namespace irr
