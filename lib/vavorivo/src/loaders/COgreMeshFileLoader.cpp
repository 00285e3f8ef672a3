// The chunk walk of binary Ogre meshes. Every chunk ends within its parent and at the file's end,
// and no loop or seek ever goes backwards except to hand an unknown chunk's header back to the
// level above, so a damaged file ends the reading with what was read so far.
#include "loaders/COgreMeshFileLoader.h"

#include "IFileSystem.h"
#include "IReadFile.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "io/LittleEndian.h"
#include "loaders/LoaderFiles.h"
#include "loaders/LoaderOutputBudget.h"
#include "loaders/MeshLoaderRules.h"

#include <algorithm>
#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
// Chunk ids as readU16 returns them, so any byte swap is already applied before these are
// compared.
enum : u16
{
    COGRE_HEADER = 0x1000,
    COGRE_MESH = 0x3000,
    COGRE_SUBMESH = 0x4000,
    COGRE_SUBMESH_OPERATION = 0x4010,
    COGRE_SUBMESH_BONE_ASSIGNMENT = 0x4100,
    COGRE_SUBMESH_TEXTURE_ALIAS = 0x4200,
    COGRE_GEOMETRY = 0x5000,
    COGRE_GEOMETRY_VERTEX_DECLARATION = 0x5100,
    COGRE_GEOMETRY_VERTEX_ELEMENT = 0x5110,
    COGRE_GEOMETRY_VERTEX_BUFFER = 0x5200,
    COGRE_GEOMETRY_VERTEX_BUFFER_DATA = 0x5210,
    COGRE_MESH_SKELETON_LINK = 0x6000,
    COGRE_MESH_BONE_ASSIGNMENT = 0x7000,
    COGRE_MESH_LOD = 0x8000,
    COGRE_MESH_BOUNDS = 0x9000,
    COGRE_SUBMESH_NAME_TABLE = 0xA000,
    COGRE_EDGE_LISTS = 0xB000,
};

enum : u16
{
    SEMANTIC_POSITION = 1,
    SEMANTIC_NORMAL = 4,
    SEMANTIC_TEXCOORD = 7,
};

// Two bytes of id and four of length, the amount readChunkData consumes before it works out the
// chunk's end.
const u32 CHUNK_HEADER_SIZE = 6;

//! The floats one component of a semantic takes from a vertex (0 for semantics not read).
u32 floatsOf(u16 semantic, bool lightMap)
{
    switch (semantic)
    {
    case SEMANTIC_POSITION:
    case SEMANTIC_NORMAL:
        return 3;
    // With a light map one texture-coordinate component carries both pairs, and composeBuffer
    // reads p[2] and p[3] as the second pair.
    case SEMANTIC_TEXCOORD:
        return lightMap ? 4 : 2;
    default:
        return 0;
    }
}

// The plain vertex has no second pair, so this overload drops the values; composeBuffer can then
// call setSecondCoords for either vertex type.
void setSecondCoords(video::S3DVertex& /*vertex*/, f32 /*u*/, f32 /*v*/) {}

void setSecondCoords(video::S3DVertex2TCoords& vertex, f32 u, f32 v)
{
    vertex.TCoords2.set(u, v);
}
} // namespace

u8 COgreMeshFileLoader::Input::readU8()
{
    // Past the end this returns 0 without moving pos, so a cut-off file reads as zeros.
    return pos < size() ? bytes[pos++] : 0;
}

u16 COgreMeshFileLoader::Input::readU16()
{
    // Each byte starts at zero, so with one byte left the value is that byte alone, in the low
    // half.
    u8 b[2] = {0, 0};
    for (u8& x : b)
        x = readU8();
    const u16 value = io::readLE16(b);
    return swap ? os::Byteswap::byteswap(value) : value;
}

u32 COgreMeshFileLoader::Input::readU32()
{
    u8 b[4] = {0, 0, 0, 0};
    // Only a whole four-byte field is copied. With fewer than four bytes left, pos jumps to the
    // end and the value is 0, which differs from readU16 keeping a lone byte.
    if (size() - std::min(pos, size()) >= 4)
    {
        std::memcpy(b, &bytes[pos], 4);
        pos += 4;
    }
    else
        pos = size();
    const u32 value = io::readLE32(b);
    return swap ? os::Byteswap::byteswap(value) : value;
}

f32 COgreMeshFileLoader::Input::readF32()
{
    const u32 bits = readU32();
    f32 value;
    // Copying the bits gives the float the file stored, after any swap readU32 made.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

COgreMeshFileLoader::COgreMeshFileLoader(io::IFileSystem* fs, video::IVideoDriver* driver)
    : m_fileSystem(fs), m_driver(driver)
{
    // Either pointer may be null; the destructor drops each one that was grabbed.
    if (m_fileSystem)
        m_fileSystem->grab();
    if (m_driver)
        m_driver->grab();
}

COgreMeshFileLoader::~COgreMeshFileLoader()
{
    clearMeshes();
    if (m_fileSystem)
        m_fileSystem->drop();
    if (m_driver)
        m_driver->drop();
    if (m_mesh)
        m_mesh->drop();
}

bool COgreMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    // Matches anywhere in the name, so "x.mesh.bak" passes too; the header and version checks in
    // createMesh decide.
    return fileName && std::strstr(fileName, ".mesh") != nullptr;
}

IAnimatedMesh* COgreMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    Input in;
    readWholeFile(file, in.bytes);
    if (in.size() < 2)
        return nullptr;
    // The header word in the machine's order tells the file's order.
    const u16 header = static_cast<u16>(in.bytes[0] | (in.bytes[1] << 8));
    // Bytes 00 10 give 0x1000 and no swap. Bytes 10 00 give the swapped header, so every later
    // field is swapped.
    if (header != COGRE_HEADER && header != os::Byteswap::byteswap(static_cast<u16>(COGRE_HEADER)))
        return nullptr;
    in.swap = header != COGRE_HEADER;
    // Reading resumes after the two header bytes, where the newline-ended version line begins.
    in.pos = 2;

    // Any other version line, including an empty one, returns null before m_mesh or the materials
    // are touched.
    readString(in, m_version);
    if (m_version != "[MeshSerializer_v1.30]" && m_version != "[MeshSerializer_v1.40]")
        return nullptr;

    // Parsed meshes from an earlier load are cleared here, so they stay in memory until the next
    // load or the destructor.
    clearMeshes();
    if (m_mesh)
        m_mesh->drop();
    m_mesh = new (MemHint(0)) SMesh();
    m_fileName = file->getFileName();

    // This runs before loadMaterials so m_currentlyLoadingFromPath holds this file's folder while
    // the materials load.
    setCurrentlyLoadingPath(file);
    loadMaterials(file);
    // The result is not checked. Whatever was read before an unknown top-level chunk still becomes
    // the mesh, so a file with no mesh chunk yields a mesh with no buffers.
    readChunk(in);

    SAnimatedMesh* animated = new (MemHint(0)) SAnimatedMesh();
    animated->Type = EAMT_3DS;
    // Each buffer's box comes from its vertices, then the mesh's box from its buffers, then the
    // animated mesh's box.
    for (u32 i = 0; i < m_mesh->getMeshBufferCount(); ++i)
        m_mesh->getMeshBuffer(i)->recalculateBoundingBox();
    m_mesh->recalculateBoundingBox();
    animated->addMesh(m_mesh);
    animated->recalculateBoundingBox();
    // The loader's own reference is released after the hand-over. m_mesh is nulled so the
    // destructor does not drop it a second time.
    m_mesh->drop();
    m_mesh = nullptr;
    return animated;
}

void COgreMeshFileLoader::readChunkData(Input& in, ChunkData& data, u32 parentEnd)
{
    data.start = in.pos;
    data.id = in.readU16();
    data.length = in.readU32();
    const u64 headerEnd = in.pos;
    // The limit never falls below the header's end, even when the header ran past the parent. The
    // sum uses 64 bits so start + length cannot wrap.
    const u64 limit = std::max<u64>(headerEnd, std::min<u64>(parentEnd, in.size()));
    const u64 stated = static_cast<u64>(data.start) + data.length;
    // Example: start 100, length 50, parent end 130 in a 200-byte file gives an end of 130. A
    // length of 0 gives 106, the header's end.
    data.end = static_cast<u32>(std::min(std::max(stated, headerEnd), limit));
}

void COgreMeshFileLoader::skipChunk(Input& in, const ChunkData& data)
{
    // Only moves forward, so a chunk whose reader already went past its end is left alone.
    if (in.pos < data.end)
        in.seek(data.end);
}

void COgreMeshFileLoader::readString(Input& in, core::stringc& out)
{
    const u32 start = in.pos;
    u32 end = start;
    // The search stops at the file's end, not the chunk's. The newline is consumed, and with no
    // newline the rest of the file becomes the string while seek clamps pos to the end.
    while (end < in.size() && in.bytes[end] != '\n')
        ++end;
    out = core::stringc(reinterpret_cast<const c8*>(in.bytes.data() + start), end - start);
    in.seek(end + 1);
}

bool COgreMeshFileLoader::readChunk(Input& in)
{
    // Submeshes that share the geometry each make its vertices again: together they make no more
    // than the file's size allows.
    LoaderOutputBudget budget(in.size(), m_fileName.c_str());
    // Reading stops at the first top-level chunk that is not a mesh, including one that a mesh
    // reader handed back.
    while (!in.atEnd())
    {
        ChunkData data;
        // At the top level the parent is the whole file.
        readChunkData(in, data, in.size());
        if (data.id != COGRE_MESH)
            break;
        m_meshes.emplace_back();
        readObjectChunk(in, data, m_meshes.back());
        // Each mesh is composed as soon as it is read, so buffers are added in file order and
        // every mesh draws on the one budget.
        composeObject(m_meshes.back(), budget);
    }
    return true;
}

bool COgreMeshFileLoader::readObjectChunk(Input& in, ChunkData& parent, OgreMesh& mesh)
{
    // A one-byte flag sits right after the mesh header, before any sub-chunk.
    mesh.SkeletalAnimation = in.readU8() != 0;
    while (in.pos < parent.end)
    {
        ChunkData data;
        readChunkData(in, data, parent.end);
        switch (data.id)
        {
        case COGRE_GEOMETRY:
            readGeometry(in, data, mesh.Geometry);
            break;
        case COGRE_SUBMESH:
            mesh.SubMeshes.emplace_back();
            readSubMesh(in, data, mesh.SubMeshes.back());
            break;
        case COGRE_MESH_BOUNDS:
            mesh.BBoxMinEdge.X = in.readF32();
            mesh.BBoxMinEdge.Y = in.readF32();
            mesh.BBoxMinEdge.Z = in.readF32();
            mesh.BBoxMaxEdge.X = in.readF32();
            mesh.BBoxMaxEdge.Y = in.readF32();
            mesh.BBoxMaxEdge.Z = in.readF32();
            mesh.BBoxRadius = in.readF32();
            break;
        case COGRE_MESH_SKELETON_LINK:
        case COGRE_MESH_BONE_ASSIGNMENT:
        case COGRE_MESH_LOD:
        case COGRE_SUBMESH_NAME_TABLE:
        case COGRE_EDGE_LISTS:
            skipChunk(in, data);
            break;
        default:
            // Not a part of a mesh: the level above reads this header again.
            in.seek(data.start);
            return true;
        }
    }
    return true;
}

bool COgreMeshFileLoader::readGeometry(Input& in, ChunkData& parent, OgreGeometry& geometry)
{
    // Every vertex that has data takes at least one float of the file.
    const s32 count = in.readS32();
    // The count is clamped to 0 through size/4. For example, a 1000-byte file with a count of 5000
    // gives 250, and a negative count gives 0.
    geometry.NumVertex = std::max(0, std::min(count, static_cast<s32>(in.size() / 4)));
    while (in.pos < parent.end)
    {
        ChunkData data;
        readChunkData(in, data, parent.end);
        // Unknown children are skipped here rather than handed back, as the mesh level does.
        if (data.id == COGRE_GEOMETRY_VERTEX_DECLARATION)
            readVertexDeclaration(in, data, geometry);
        else if (data.id == COGRE_GEOMETRY_VERTEX_BUFFER)
            readVertexBuffer(in, data, geometry);
        else
            skipChunk(in, data);
    }
    return true;
}

bool COgreMeshFileLoader::readVertexDeclaration(Input& in, ChunkData& parent, OgreGeometry& geometry)
{
    // This is reset for every declaration, so m_numUV counts only the declaration read last, which
    // may be a submesh's own.
    m_numUV = 0;
    while (in.pos < parent.end)
    {
        ChunkData data;
        readChunkData(in, data, parent.end);
        if (data.id != COGRE_GEOMETRY_VERTEX_ELEMENT)
        {
            skipChunk(in, data);
            continue;
        }
        OgreVertexComponent component;
        component.Source = in.readU16();
        component.Type = in.readU16();
        component.Semantic = in.readU16();
        // Byte offsets become floats: 12 becomes 3, and 14 also becomes 3.
        component.Offset = static_cast<u16>(in.readU16() / 4);
        component.Index = in.readU16();
        if (component.Semantic == SEMANTIC_TEXCOORD)
            ++m_numUV;
        geometry.Elements.push_back(component);
    }
    return true;
}

bool COgreMeshFileLoader::readVertexBuffer(Input& in, ChunkData& parent, OgreGeometry& geometry)
{
    OgreVertexData buffer;
    buffer.BindIndex = in.readU16();
    // Bytes become floats: a 32-byte vertex becomes 8.
    buffer.VertexSize = static_cast<u16>(in.readU16() / 4);
    ChunkData data;
    readChunkData(in, data, parent.end);
    // The data chunk must come directly after the two fields; any other id leaves Data empty.
    if (data.id == COGRE_GEOMETRY_VERTEX_BUFFER_DATA)
    {
        // The floats are read whatever the chunk's length says, but never more than the file holds.
        const u64 wanted = static_cast<u64>(geometry.NumVertex) * buffer.VertexSize;
        // Counts the whole floats from pos to the file's end. For example, 4 vertices of 8 floats
        // want 32, and with 20 left only 20 are read.
        const u64 left = (in.size() - std::min(in.pos, in.size())) / 4;
        buffer.Data.resize(static_cast<size_t>(std::min(wanted, left)));
        for (f32& value : buffer.Data)
            value = in.readF32();
    }
    geometry.Buffers.push_back(std::move(buffer));
    return true;
}

bool COgreMeshFileLoader::readSubMesh(Input& in, ChunkData& parent, OgreSubMesh& subMesh)
{
    // The material name is a newline-ended string directly after the submesh header.
    readString(in, subMesh.Material);
    subMesh.SharedVertices = in.readU8() != 0;
    const s32 count = in.readS32();
    subMesh.Indices32Bit = in.readU8() != 0;
    const u32 width = subMesh.Indices32Bit ? 4 : 2;
    const u32 left = (in.size() - std::min(in.pos, in.size())) / width;
    // For example, 16-bit indices with 10 bytes left and a count of 100 give 5 indices; a count of
    // zero or less gives none.
    subMesh.Indices.resize(count > 0 ? std::min(static_cast<u32>(count), left) : 0);
    for (s32& index : subMesh.Indices)
        index = subMesh.Indices32Bit ? in.readS32() : static_cast<s32>(in.readU16());

    if (!subMesh.SharedVertices)
    {
        ChunkData data;
        readChunkData(in, data, parent.end);
        // Only a geometry chunk that comes directly after the indices is read as the submesh's own
        // vertices.
        if (data.id == COGRE_GEOMETRY)
            readGeometry(in, data, subMesh.Geometry);
    }

    while (in.pos < parent.end)
    {
        ChunkData data;
        readChunkData(in, data, parent.end);
        switch (data.id)
        {
        case COGRE_SUBMESH_OPERATION:
            subMesh.Operation = in.readU16();
            break;
        case COGRE_SUBMESH_BONE_ASSIGNMENT:
            skipChunk(in, data);
            break;
        case COGRE_SUBMESH_TEXTURE_ALIAS:
        {
            OgreTextureAlias alias;
            readString(in, alias.Texture);
            readString(in, alias.Alias);
            subMesh.TextureAliases.push_back(alias);
            break;
        }
        default:
            // Not a part of a submesh: the mesh level reads this header again.
            in.seek(data.start);
            return true;
        }
    }
    return true;
}

void COgreMeshFileLoader::composeObject(const OgreMesh& mesh, LoaderOutputBudget& budget)
{
    for (const OgreSubMesh& subMesh : mesh.SubMeshes)
    {
        // Shared submeshes take the mesh's geometry, so its vertices are built again for each such
        // buffer.
        const OgreGeometry& geometry = subMesh.SharedVertices ? mesh.Geometry : subMesh.Geometry;
        // Each buffer asks for its vertices plus indices, so 100 vertices and 300 indices ask for
        // 400. A zero ends this mesh's submeshes, but later meshes still ask the same budget.
        if (budget.take(1, u64(std::max(geometry.NumVertex, 0)) + subMesh.Indices.size()) == 0)
            break;
        // Two or more texture-coordinate elements in the declaration read last pick the light-map
        // buffer with a second pair; fewer pick the plain one.
        IMeshBuffer* buffer = m_numUV < 2 ? composeBuffer<SMeshBuffer>(subMesh.Indices, geometry, false)
                                          : composeBuffer<SMeshBufferLightMap>(subMesh.Indices, geometry, true);
        composeMeshBufferMaterial(buffer, subMesh.Material);
        m_mesh->addMeshBuffer(buffer);
        // The creation reference is released once the buffer is added.
        buffer->drop();
    }
}

template <class Buffer>
IMeshBuffer* COgreMeshFileLoader::composeBuffer(const std::vector<s32>& indices, const OgreGeometry& geometry,
                                                bool lightMap)
{
    Buffer* buffer = new (MemHint(0)) Buffer();
    // readGeometry's clamp keeps NumVertex at zero or above, and a geometry never read stays 0.
    const u32 vertexCount = static_cast<u32>(geometry.NumVertex);
    // Fields no component fills stay zero; the colour is the material's diffuse, opaque white.
    buffer->Vertices.set_used(vertexCount);
    for (u32 v = 0; v < vertexCount; ++v)
    {
        buffer->Vertices[v].Pos.set(0.f, 0.f, 0.f);
        buffer->Vertices[v].Normal.set(0.f, 0.f, 0.f);
        buffer->Vertices[v].TCoords.set(0.f, 0.f);
        setSecondCoords(buffer->Vertices[v], 0.f, 0.f);
        buffer->Vertices[v].Color = buffer->Material.DiffuseColor;
    }

    for (const OgreVertexComponent& component : geometry.Elements)
    {
        const u32 floats = floatsOf(component.Semantic, lightMap);
        // Semantics that are not read and empty vertex sets are passed over; skipping the latter
        // also keeps vertexCount - 1 from wrapping.
        if (!floats || !vertexCount)
            continue;
        // Every buffer bound to the component's source is applied in turn, so a later one
        // overwrites earlier values.
        for (const OgreVertexData& data : geometry.Buffers)
        {
            if (data.BindIndex != component.Source)
                continue;
            // A component whose floats would leave its data, or that has none, is skipped.
            const u64 stride = data.VertexSize;
            // For example, offset 3, stride 8, 4 vertices and 3 floats need 30 floats. Data of 32
            // floats is used, and data of 29 is skipped.
            const u64 last = component.Offset + stride * (vertexCount - 1) + floats;
            if (last > data.Data.size())
                continue;
            const f32* p = data.Data.data() + component.Offset;
            for (u32 v = 0; v < vertexCount; ++v, p += stride)
            {
                auto& vertex = buffer->Vertices[v];
                if (component.Semantic == SEMANTIC_POSITION)
                {
                    vertex.Color = buffer->Material.DiffuseColor;
                    vertex.Pos.set(p[0], p[1], p[2]);
                }
                else if (component.Semantic == SEMANTIC_NORMAL)
                    vertex.Normal.set(p[0], p[1], p[2]);
                else
                {
                    // Only texture coordinates reach here. With several such components, the last
                    // one applied sets TCoords.
                    vertex.TCoords.set(p[0], p[1]);
                    if (lightMap)
                        setSecondCoords(vertex, p[2], p[3]);
                }
            }
        }
    }

    // The buffer holds 16-bit indices: each keeps its low 16 bits.
    buffer->Indices.set_used(static_cast<u32>(indices.size()));
    for (u32 i = 0; i < indices.size(); ++i)
        buffer->Indices[i] = static_cast<u16>(indices[i]);
    dropTrianglesPastEnd(buffer->Indices, vertexCount, m_fileName.c_str());
    // Indices after the last whole triangle are kept only when they name a vertex.
    core::array<u16>& kept = buffer->Indices;
    // For example, 8 indices give 6 whole-triangle slots. With 5 vertices and a tail of 4 and 9,
    // the 4 is kept and the count becomes 7.
    u32 count = kept.size() - kept.size() % 3;
    for (u32 i = count; i < kept.size(); ++i)
        if (kept[i] < vertexCount)
            kept[count++] = kept[i];
    kept.set_used(count);
    return buffer;
}

void COgreMeshFileLoader::setCurrentlyLoadingPath(io::IReadFile* file)
{
    // The folder of the mesh, without its last separator; empty for a bare file name.
    const core::stringc name(file->getFileName());
    // A '\\' is looked for only when the name has no '/'. For example, "models/ship.mesh" gives
    // "models", and "ship.mesh" gives an empty path.
    s32 cut = name.findLast('/');
    if (cut < 0)
        cut = name.findLast('\\');
    m_currentlyLoadingFromPath = cut < 0 ? core::stringc() : name.subString(0, static_cast<u32>(cut));
}

void COgreMeshFileLoader::clearMeshes()
{
    // Only the parsed meshes go; m_materials and m_numUV carry over to the next load.
    m_meshes.clear();
}

} // namespace scene
} // namespace irr
