/*
 * Builds draw buffers that view a loaded binary image in place. create checks a buffer record's
 * primitive kind, vertex streams, dequantisation and indices against the image, one step at a
 * time. It returns a buffer whose component arrays point into the image, or logs the first fault
 * and returns null. A file-local binder does the stream work in a fixed order: begin picks the
 * layout and the vertex count, and each later bind uses that count to size the bytes it checks.
 */
#include "collada/CColladaMeshBuffer.h"

#include "MemHint.h"
#include "OsServices.h"
#include "ResFile.h"

#include <cstdint>

namespace irr
{
namespace scene
{

namespace
{
// Record primitive kinds to the engine's primitive types.
const E_PRIMITIVE_TYPE PrimitiveMap[] = {EPT_TRIANGLES, EPT_TRIANGLE_STRIP, EPT_LINES, EPT_LINE_STRIP, EPT_LINE_LOOP};
// Record kinds 0 to 4 are valid; create rejects any kind at or beyond this count before it indexes
// the map.
const u32 PrimitiveKinds = sizeof(PrimitiveMap) / sizeof(PrimitiveMap[0]);

// Bytes of one scalar of a component type; 0 for a code the driver cannot draw.
u32 scalarSize(u32 type)
{
    switch (type)
    {
    case video::EVCT_BYTE:
    case video::EVCT_UBYTE:
        return 1;
    case video::EVCT_SHORT:
    case video::EVCT_USHORT:
        return 2;
    case video::EVCT_FLOAT:
        return 4;
    // A 0 here makes bind report an unknown component type, so no stream of such a code is ever
    // bound.
    default:
        return 0;
    }
}

// Copies three scale and three offset values as they stand into the engine's vectors.
void copyDequantisation(const collada::SDequantisation& from, core::vector3df& scale, core::vector3df& offset)
{
    scale.set(from.Scale[0], from.Scale[1], from.Scale[2]);
    offset.set(from.Offset[0], from.Offset[1], from.Offset[2]);
}

// Resolves and checks the streams of one buffer record; each step gives the fault it found, or null.
class StreamBinder
{
public:
    // Holds references only, so the binder must not outlive the image, the mesh record or the
    // arrays it fills.
    StreamBinder(const res::File& image, collada::SMesh& mesh, video::S3DVertexComponentArrays& arrays)
        : m_image(image), m_mesh(mesh), m_arrays(arrays)
    {
    }

    // Must run before any bind: it sets the layout pointer and the vertex count that bind uses to
    // size each stream's span.
    const c8* begin(const collada::SMeshBuffer& buffer, u32& vertexCount)
    {
        vertexCount = 0;
        // A nonzero Layout means one interleaved block described by an SInterleavedVertices
        // record; otherwise Vertices is a table of separate stream records.
        if (m_mesh.Layout != 0)
        {
            m_layout = m_image.getAs<collada::SInterleavedVertices>(m_mesh.Vertices);
            if (!m_layout)
                return "vertex layout outside the image";
            vertexCount = m_mesh.VertexCount;
            // All interleaved components share the block's one stride, so each of the five gets it
            // here even when the record binds no stream to it.
            for (video::S3DVertexComponentArrays::SComponent* c :
                 {&m_arrays.Position, &m_arrays.Normal,
                  static_cast<video::S3DVertexComponentArrays::SComponent*>(&m_arrays.TexCoord[0]),
                  static_cast<video::S3DVertexComponentArrays::SComponent*>(&m_arrays.TexCoord[1]), &m_arrays.Color0})
                c->Stride = m_layout->Stride;
        }
        else if (buffer.Position >= 0)
        {
            const collada::SVertexStream* stream = streamRecord(buffer.Position);
            if (!stream)
                return "stream number outside the stream table";
            // The position stream holds three scalars per vertex, so Count 300 gives 100 vertices;
            // with no position stream the count stays 0.
            vertexCount = stream->Count / 3;
        }
        m_vertexCount = vertexCount;
        // 16-bit indices and a 16-bit vertex range address no more.
        return vertexCount > 0x10000 ? "more vertices than 16-bit indices address" : nullptr;
    }

    //! Points the component at stream `number` (-1 leaves it as it is); its elements hold
    //! `scalars` values each. quantisable: a separate stream must be float.
    const c8* bind(s8 number, video::S3DVertexComponentArrays::SComponent& component, u32 scalars, bool quantisable)
    {
        // A negative number means the record binds no stream to this component.
        if (number < 0)
            return nullptr;
        const u32 s = u32(number);
        u32 type = 0;
        u32 offset = 0;
        const res::Ptr<u8>* data = nullptr;
        if (m_layout)
        {
            // Asking for s + 1 entries makes get fail unless entry s lies inside the image.
            const u32* offsets = m_image.get(m_layout->Offsets, s + 1);
            const u32* types = m_image.get(m_layout->Types, s + 1);
            if (!offsets || !types)
                return "stream number outside the stream table";
            type = types[s];
            offset = offsets[s];
            // In the interleaved layout every stream reads from the same block, each at its own
            // offset.
            data = &m_layout->Block;
        }
        else
        {
            const collada::SVertexStream* stream = streamRecord(number);
            if (!stream)
                return "stream number outside the stream table";
            type = stream->Type;
            // Only the interleaved layout has dequantisation records, so a position or texture
            // stream stored separately must already be float.
            if (quantisable && type != video::EVCT_FLOAT)
                return "quantised stream in the separate-streams layout";
            data = &stream->Data;
        }
        const u32 size = scalarSize(type);
        if (size == 0)
            return "unknown component type";
        // Bytes the driver reads from the stream's start: every vertex up to the last element.
        const u64 span = u64(offset) + (m_vertexCount ? u64(m_vertexCount - 1) * component.Stride + scalars * size : 1);
        // Example: 100 vertices, stride 32, three 4-byte scalars and offset 12 give 12 + 99 * 32 +
        // 12 = 3192 bytes to check. With no vertices only one byte past the offset is checked, and
        // a span beyond 32 bits is refused before the conversion.
        u8* start = span <= 0xFFFFFFFFu ? m_image.getAs<u8>(*data, u32(span)) : nullptr;
        if (!start)
            return "stream data outside the image";
        // Elements are read as their scalar type: each must lie at a multiple of its scalar size.
        if ((reinterpret_cast<uintptr_t>(start) + offset) % size != 0 || component.Stride % size != 0)
            return "stream elements not aligned to their type";
        // Data points at the component's first element: the checked start plus the stream's
        // offset.
        component.Type = s32(type);
        component.Data = start + offset;
        return nullptr;
    }

    //! The dequantisation record of stream `number`, or null.
    const collada::SDequantisation* dequantisation(s8 number) const
    {
        // Dequantisation exists only for the interleaved layout: one pointer per stream, with
        // entry `number` checked like the offsets.
        if (!m_layout || number < 0)
            return nullptr;
        const res::Ptr<collada::SDequantisation>* records = m_image.get(m_layout->Dequantisation, u32(number) + 1);
        return records ? m_image.get(records[number]) : nullptr;
    }

private:
    const collada::SVertexStream* streamRecord(s8 number) const
    {
        // Same s + 1 check as in bind; a separate stream's record is entry `number` of the
        // Vertices table.
        const collada::SVertexStream* streams = m_image.getAs<collada::SVertexStream>(m_mesh.Vertices, u32(number) + 1);
        return streams ? &streams[number] : nullptr;
    }

    const res::File& m_image;
    collada::SMesh& m_mesh;
    video::S3DVertexComponentArrays& m_arrays;
    const collada::SInterleavedVertices* m_layout = nullptr;
    u32 m_vertexCount = 0;
};
} // namespace

// Starts as an empty triangle list; create fills the counts, range and primitive only after every
// check has passed.
CColladaMeshBuffer::CColladaMeshBuffer(collada::SMeshBuffer& buffer, collada::SMesh& mesh)
    : m_buffer(buffer), m_mesh(mesh), m_indices(nullptr), m_vertexCount(0), m_indexCount(0), m_firstVertex(0),
      m_endVertex(0), m_primitive(EPT_TRIANGLES)
{
}

CColladaMeshBuffer* CColladaMeshBuffer::create(const res::File& image, collada::SMeshBuffer& record,
                                               collada::SMesh& mesh)
{
    // The buffer is built first so that the binder can write straight into its arrays and vertex
    // count.
    CColladaMeshBuffer* buffer = new (MemHint(0)) CColladaMeshBuffer(record, mesh);
    video::S3DVertexComponentArrays& arrays = buffer->m_arrays;
    StreamBinder binder(image, mesh, arrays);
    // Each step runs only while no fault has been found, so the first fault is the one that gets
    // logged.
    const c8* fault = record.Primitive >= PrimitiveKinds ? "unknown primitive kind" : nullptr;
    if (!fault)
        fault = binder.begin(record, buffer->m_vertexCount);
    // Read after begin; it stays 0 if begin failed, but then no later step runs.
    const u32 count = buffer->m_vertexCount;
    if (!fault)
        fault = binder.bind(record.Position, arrays.Position, 3, true);
    if (!fault)
        fault = binder.bind(record.Normal, arrays.Normal, 3, false);
    if (!fault)
        fault = binder.bind(record.Color, arrays.Color0, 4, false);
    if (!fault)
        fault = binder.bind(record.TexCoord0, arrays.TexCoord[0], 2, true);
    if (!fault)
        fault = binder.bind(record.TexCoord1, arrays.TexCoord[1], 2, true);

    // A 16-bit position stream needs its scale and offset; without the record the whole buffer is
    // dropped.
    if (!fault && arrays.Position.Type == video::EVCT_SHORT)
    {
        const collada::SDequantisation* d = binder.dequantisation(record.Position);
        if (d)
            copyDequantisation(*d, arrays.PositionScale, arrays.PositionOffset);
        else
            fault = "dequantisation outside the image";
    }
    const s32 tcType = arrays.TexCoord[0].Type;
    // Only byte and short texture coordinates get dequantised; the TexCoord0 test keeps an unbound
    // set, whose Type is whatever the arrays started with, out of this.
    if (!fault && record.TexCoord0 >= 0 && (tcType == video::EVCT_BYTE || tcType == video::EVCT_SHORT))
    {
        const collada::SDequantisation* d = binder.dequantisation(record.TexCoord0);
        if (d)
            copyDequantisation(*d, arrays.TexCoord[0].Scale, arrays.TexCoord[0].Offset);
        else
            fault = "dequantisation outside the image";
    }

    // With 100 vertices, FirstVertex 0 and LastVertex 99 pass; LastVertex 100 or a negative
    // FirstVertex fails.
    if (!fault && (record.FirstVertex < 0 || record.LastVertex < record.FirstVertex || u32(record.LastVertex) >= count))
        fault = "vertex range beyond the vertex count";
    if (!fault && record.IndexCount > 0)
    {
        // get fails unless all IndexCount 16-bit indices lie inside the image.
        buffer->m_indices = image.get(record.Indices, record.IndexCount);
        if (!buffer->m_indices)
            fault = "indices outside the image";
        // Every index must name one of the count vertices; with no indices only the vertex range
        // check applies.
        for (u32 i = 0; !fault && i < record.IndexCount; ++i)
            if (buffer->m_indices[i] >= count)
                fault = "index beyond the vertex count";
    }
    if (!fault)
    {
        buffer->m_indexCount = record.IndexCount;
        buffer->m_firstVertex = u32(record.FirstVertex);
        // The end is exclusive: one past LastVertex.
        buffer->m_endVertex = u32(record.LastVertex) + 1;
        buffer->m_primitive = PrimitiveMap[record.Primitive];
        return buffer;
    }
    // Logs the first fault, then drops the buffer's only reference, which destroys it.
    os::Printer::log("Mesh buffer dropped", fault, ELL_ERROR);
    buffer->drop();
    return nullptr;
}

E_PRIMITIVE_TYPE CColladaMeshBuffer::getPrimitiveType() const
{
    return m_primitive;
}

const core::aabbox3df& CColladaMeshBuffer::getBoundingBox() const
{
    // Reads the record's Box storage in place as the engine's box type, so the box always comes
    // from the image and setBoundingBox has no effect.
    return *reinterpret_cast<const core::aabbox3df*>(m_buffer.Box);
}

const core::vector3df& CColladaMeshBuffer::getPosition(u32 i) const
{
    // The same static zero is returned for every index whenever positions are not float.
    static const core::vector3df zero(0.f, 0.f, 0.f);
    return m_arrays.Position.Type == video::EVCT_FLOAT ? elementOf<core::vector3df>(m_arrays.Position, i) : zero;
}

} // namespace scene
} // namespace irr
