// Geometry records of binary scene files: a mesh, its vertex streams in either layout, its buffers.
#include "content/BdaeWriter.h"

#include <cstring>

namespace content
{

namespace
{
// Fixed record sizes in bytes. Every block is taken through reserve, which rounds its length up to
// a multiple of 4.
const uint32_t MeshSize = 44;
const uint32_t StreamSize = 12;
const uint32_t InterleavedSize = 32;
const uint32_t MeshBufferSize = 60;

// Copies the string byte by byte into a new block and returns the block's position. u8 checks
// bounds but not alignment, so any length works. For an empty string, reserve(0) appends nothing
// and the returned position is the current end of the body.
BdaeWriter::Pos bytes(BdaeWriter& w, const std::string& data)
{
    const BdaeWriter::Pos at = w.reserve(uint32_t(data.size()));
    for (size_t i = 0; i < data.size(); ++i)
        w.u8(at + uint32_t(i), uint8_t(data[i]));
    return at;
}

// Each value becomes one 4-byte word in a new block. For example, 3 values take 12 bytes.
BdaeWriter::Pos u32s(BdaeWriter& w, const std::vector<uint32_t>& values)
{
    const BdaeWriter::Pos at = w.reserve(4 * uint32_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        w.u32(at + 4 * uint32_t(i), values[i]);
    return at;
}

void floats(BdaeWriter& w, BdaeWriter::Pos at, const float* values, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        w.f32(at + 4 * i, values[i]);
}

// Builds the 32-byte interleaved record. The stride goes at 0, pointers to the offset words at 8
// and the type words at 16, a pointer table for the dequantisation records at 24, and the raw
// vertex block at 28. Words 4, 12 and 20 stay zero.
BdaeWriter::Pos interleaved(BdaeWriter& w, const BdaeMesh& mesh)
{
    const BdaeWriter::Pos at = w.reserve(InterleavedSize);
    w.u32(at, mesh.stride);
    w.pointer(at + 8, u32s(w, mesh.offsets));
    w.pointer(at + 16, u32s(w, mesh.types));
    // The pointer table is reserved before the records it points to. For example, two
    // dequantisation entries give an 8-byte table followed by two 24-byte records of six floats
    // each.
    const BdaeWriter::Pos records = w.reserve(4 * uint32_t(mesh.dequantisation.size()));
    for (size_t i = 0; i < mesh.dequantisation.size(); ++i)
    {
        const BdaeWriter::Pos record = w.reserve(24);
        floats(w, record, mesh.dequantisation[i].data(), 6);
        w.pointer(records + 4 * uint32_t(i), record);
    }
    w.pointer(at + 24, records);
    w.pointer(at + 28, bytes(w, mesh.block));
    return at;
}

// All 12-byte stream records (type, count, pointer to bytes) are reserved together first. This
// keeps them contiguous before any stream's bytes are appended after them.
BdaeWriter::Pos separate(BdaeWriter& w, const BdaeMesh& mesh)
{
    const BdaeWriter::Pos at = w.reserve(StreamSize * uint32_t(mesh.streams.size()));
    for (size_t i = 0; i < mesh.streams.size(); ++i)
    {
        const BdaeWriter::Pos stream = at + StreamSize * uint32_t(i);
        w.u32(stream, mesh.streams[i].type);
        w.u32(stream + 4, mesh.streams[i].count);
        w.pointer(stream + 8, bytes(w, mesh.streams[i].bytes));
    }
    return at;
}

// Fills one 60-byte buffer record in place. The primitive goes at 0, one-byte attribute slots at
// 12, 13, 16, 19 and 22, the index count at 24 and the index pointer at 28. First and last go low
// byte first at 32 and 34, and the box as six floats at 36.
void buffer(BdaeWriter& w, BdaeWriter::Pos at, const BdaeMeshBuffer& b)
{
    w.u32(at, b.primitive);
    w.u8(at + 12, uint8_t(b.position));
    w.u8(at + 13, uint8_t(b.normal));
    w.u8(at + 16, uint8_t(b.texCoord0));
    w.u8(at + 19, uint8_t(b.texCoord1));
    w.u8(at + 22, uint8_t(b.color));
    w.u32(at + 24, uint32_t(b.indices.size()));
    const BdaeWriter::Pos indices = w.reserve(2 * uint32_t(b.indices.size()));
    // Indices are written as two bytes each, low byte then high byte, so only the low 16 bits of
    // each index are kept.
    for (size_t i = 0; i < b.indices.size(); ++i)
    {
        w.u8(indices + 2 * uint32_t(i), uint8_t(b.indices[i] & 0xFF));
        w.u8(indices + 2 * uint32_t(i) + 1, uint8_t(b.indices[i] >> 8));
    }
    // With no indices, the pointer word stays zero instead of pointing at the end of the body.
    if (!b.indices.empty())
        w.pointer(at + 28, indices);
    w.u8(at + 32, uint8_t(uint16_t(b.first) & 0xFF));
    w.u8(at + 33, uint8_t(uint16_t(b.first) >> 8));
    w.u8(at + 34, uint8_t(uint16_t(b.last) & 0xFF));
    w.u8(at + 35, uint8_t(uint16_t(b.last) >> 8));
    floats(w, at + 36, b.box, 6);
}
} // namespace

// Packs the floats by a raw memcpy, so the byte order is the host's, and count holds the number of
// floats. For example, 3 floats give count 3 and 12 bytes. The copy is skipped when there are no
// values.
BdaeStream BdaeStream::floats(const std::vector<float>& values)
{
    BdaeStream stream;
    stream.count = uint32_t(values.size());
    stream.bytes.resize(4 * values.size());
    if (!values.empty())
        std::memcpy(&stream.bytes[0], values.data(), stream.bytes.size());
    return stream;
}

// Builds the 44-byte mesh record. The layout flag goes at 0, the vertex count at 4, the vertex
// data pointer at 8, the buffer count/pointer pair at 12 and 16, and the box at 20. The record is
// reserved before its vertex data, and the buffer array is reserved after the vertex data and then
// filled in place.
BdaeWriter::Pos WriteBdaeMesh(BdaeWriter& writer, const BdaeMesh& mesh)
{
    const BdaeWriter::Pos at = writer.reserve(MeshSize);
    writer.u32(at, mesh.interleaved ? 1 : 0);
    writer.u32(at + 4, mesh.vertexCount);
    writer.pointer(at + 8, mesh.interleaved ? interleaved(writer, mesh) : separate(writer, mesh));
    const BdaeWriter::Pos buffers = writer.array(at + 12, uint32_t(mesh.buffers.size()), MeshBufferSize);
    for (size_t i = 0; i < mesh.buffers.size(); ++i)
        buffer(writer, buffers + MeshBufferSize * uint32_t(i), mesh.buffers[i]);
    floats(writer, at + 20, mesh.box, 6);
    return at;
}

} // namespace content
