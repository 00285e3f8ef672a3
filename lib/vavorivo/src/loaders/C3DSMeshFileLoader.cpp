// The 3DS chunk walk: the editor section's objects with their vertices, faces, texture coordinates
// and material groups become flat-shaded triangles in one buffer per material; the keyframer
// section is read past. A chunk never reaches beyond its parent and the walk never moves back.
#include "loaders/C3DSMeshFileLoader.h"

#include "IFileSystem.h"
#include "IMeshManipulator.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "io/LittleEndianReader.h"
#include "loaders/LoaderFiles.h"
#include "loaders/MeshLoaderRules.h"

#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
// Chunk ids of the main, editor and keyframer sections. readChunk, readObjectChunk and
// readFrameChunk each switch on the ids they handle and skip any other.
enum : u16
{
    C3DS_MAIN3DS = 0x4D4D,
    C3DS_EDIT3DS = 0x3D3D,
    C3DS_KEYF3DS = 0xB000,
    C3DS_VERSION = 0x0002,
    C3DS_MESHVERSION = 0x3D3E,
    C3DS_ONE_UNIT = 0x0001,
    C3DS_EDIT_MATERIAL = 0xAFFF,
    C3DS_EDIT_OBJECT = 0x4000,
    C3DS_OBJTRIMESH = 0x4100,
    C3DS_TRIVERT = 0x4110,
    C3DS_POINTFLAGARRAY = 0x4111,
    C3DS_TRIFACE = 0x4120,
    C3DS_TRIFACEMAT = 0x4130,
    C3DS_TRIUV = 0x4140,
    C3DS_TRISMOOTH = 0x4150,
    C3DS_TRIMATRIX = 0x4160,
    C3DS_MESHCOLOR = 0x4165,
    C3DS_KF_HDR = 0xB00A,
    C3DS_KF_SEG = 0xB008,
    C3DS_KF_CURTIME = 0xB009,
    C3DS_KF_NODE_TAG = 0xB002,
    C3DS_KF_NODE_HDR = 0xB010,
    C3DS_KF_PIVOTPOINT = 0xB013,
    C3DS_KF_BOUNDBOX = 0xB014,
    C3DS_KF_MORPH_SMOOTH = 0xB015,
    C3DS_KF_POS_TRACK = 0xB020,
    C3DS_KF_ROT_TRACK = 0xB021,
    C3DS_KF_SCL_TRACK = 0xB022,
    C3DS_KF_NODE_ID = 0xB030,
};

void info(const c8* text)
{
    os::Printer::log(text, ELL_INFORMATION);
}
} // namespace

C3DSMeshFileLoader::C3DSMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
    if (m_fileSystem)
        m_fileSystem->grab();
    m_currentMaterial.clear();
}

C3DSMeshFileLoader::~C3DSMeshFileLoader()
{
    cleanUp();
    if (m_fileSystem)
        m_fileSystem->drop();
    if (m_mesh)
        m_mesh->drop();
}

bool C3DSMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    // Looks for ".3ds" or ".3DS" anywhere in the name, so a mixed-case ".3Ds" does not match.
    return fileName && (std::strstr(fileName, ".3ds") || std::strstr(fileName, ".3DS"));
}

IAnimatedMesh* C3DSMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    std::vector<u8> bytes;
    // The whole file is read so that every chunk read is bounded by the reader. m_reader points at
    // this local reader only while the chunks are walked, and it is cleared before return because
    // the reader goes out of scope.
    readWholeFile(file, bytes);
    io::LittleEndianReader reader(bytes.data(), static_cast<u32>(bytes.size()));
    m_reader = &reader;

    // The main chunk ends at the file's end at the latest.
    ChunkData file3ds;
    file3ds.end = reader.size();
    const ChunkData main = readChunkHeader(file3ds);
    // A file that does not open with the main chunk id, or that is too short for its header, is
    // rejected before any state from an earlier load is reset.
    if (main.id != C3DS_MAIN3DS || reader.overran())
    {
        m_reader = nullptr;
        return nullptr;
    }

    m_fileName = file->getFileName();
    m_currentMaterial.clear();
    m_materials.clear();
    m_materialBuffers.clear();
    cleanUp();
    if (m_mesh)
        m_mesh->drop();
    m_mesh = new (MemHint(0)) SMesh();

    readChunk(main);
    m_reader = nullptr;

    // Empty buffers are left out in one pass.
    IMeshManipulator* manipulator = m_manager ? m_manager->getMeshManipulator() : nullptr;
    u32 kept = 0;
    // Kept buffers are moved to the front in place. kept never passes i, so a slot is overwritten
    // only after it has been read.
    for (u32 i = 0; i < m_mesh->MeshBuffers.size(); ++i)
    {
        IMeshBuffer* buffer = m_mesh->MeshBuffers[i];
        if (buffer->getIndexCount() == 0 || buffer->getVertexCount() == 0)
        {
            buffer->drop();
            continue;
        }
        // A parallax material needs tangents. The buffer is wrapped in a one-buffer mesh and
        // converted, and the converted buffer, with a reference of its own, takes the original's
        // place. If the conversion gives nothing, the original stays.
        if (buffer->getMaterial().MaterialType == video::EMT_PARALLAX_MAP_SOLID && manipulator)
        {
            SMesh* alone = new (MemHint(0)) SMesh();
            alone->addMeshBuffer(buffer);
            IMesh* tangents = manipulator->createMeshWithTangents(alone, false, false, false);
            if (tangents && tangents->getMeshBufferCount() > 0)
            {
                IMeshBuffer* converted = tangents->getMeshBuffer(0);
                converted->grab();
                buffer->drop();
                buffer = converted;
            }
            if (tangents)
                tangents->drop();
            alone->drop();
        }
        buffer->recalculateBoundingBox();
        m_mesh->MeshBuffers[kept++] = buffer;
    }
    m_mesh->MeshBuffers.set_used(kept);
    m_mesh->recalculateBoundingBox();

    SAnimatedMesh* result = new (MemHint(0)) SAnimatedMesh();
    result->Type = EAMT_3DS;
    result->addMesh(m_mesh);
    result->recalculateBoundingBox();
    // The loader's reference is dropped and m_mesh is cleared, so neither a later load nor the
    // destructor drops the mesh again.
    m_mesh->drop();
    m_mesh = nullptr;
    return result;
}

// Reads the 2-byte id and 4-byte length at the cursor and derives the end: the start plus the
// length, never before the header's end and never past the parent's end. Start 100, length 50 and
// parent end 120 give 120; a length of 0 or -5 gives 106.
C3DSMeshFileLoader::ChunkData C3DSMeshFileLoader::readChunkHeader(const ChunkData& parent)
{
    ChunkData chunk;
    chunk.start = m_reader->pos();
    chunk.id = m_reader->readU16();
    const s32 length = m_reader->readS32();
    const u32 headerEnd = m_reader->pos();
    // Working in u64 keeps the start plus a length up to INT_MAX from wrapping past 32 bits.
    const u64 end = static_cast<u64>(chunk.start) + static_cast<u64>(length > 0 ? length : 0);
    chunk.end = end < headerEnd ? headerEnd : end > parent.end ? parent.end : static_cast<u32>(end);
    if (chunk.end < headerEnd)
        chunk.end = headerEnd;
    return chunk;
}

// Moves only forward: a cursor already past the end, as after an over-long sub-chunk, stays where
// it is.
void C3DSMeshFileLoader::skipChunk(const ChunkData& chunk)
{
    if (m_reader->pos() < chunk.end)
        m_reader->seek(chunk.end);
}

u32 C3DSMeshFileLoader::leftIn(const ChunkData& chunk) const
{
    return m_reader->pos() < chunk.end ? chunk.end - m_reader->pos() : 0;
}

// Each chunk loop stops at its end, or once any read has run out of data.
bool C3DSMeshFileLoader::inside(const ChunkData& chunk) const
{
    return m_reader->pos() < chunk.end && !m_reader->overran();
}

core::stringc C3DSMeshFileLoader::readString(const ChunkData&)
{
    return m_reader->readString<core::stringc>();
}

void C3DSMeshFileLoader::readChunk(const ChunkData& parent)
{
    // Chunks are read in order, and the next header is read from wherever the handling of the
    // previous chunk left the cursor.
    while (inside(parent))
    {
        const ChunkData data = readChunkHeader(parent);
        switch (data.id)
        {
        case C3DS_VERSION:
        {
            const u16 version = m_reader->readU16();
            skipChunk(data);
            if (version != 3)
                os::Printer::log("3ds file version is other than 3.", ELL_ERROR);
            break;
        }
        case C3DS_EDIT3DS:
            // Its objects and materials are read as if they followed it.
            break;
        case C3DS_MESHVERSION:
        case C3DS_ONE_UNIT:
            m_reader->readU32();
            break;
        case C3DS_EDIT_MATERIAL:
            readMaterialChunk(data);
            break;
        case C3DS_EDIT_OBJECT:
            // The object's name is read past. Its sub-chunks then fill the vertex, face,
            // coordinate and group lists, which composeObject turns into triangles and clears.
            readString(data);
            readObjectChunk(data, 1);
            composeObject();
            break;
        case C3DS_KEYF3DS:
            readFrameChunk(data);
            break;
        default:
            skipChunk(data);
            break;
        }
    }
}

// depth counts nested mesh and face chunks. Past MAX_LOADER_NESTING such a chunk is skipped whole,
// which bounds the recursion.
void C3DSMeshFileLoader::readObjectChunk(const ChunkData& parent, u32 depth)
{
    info("Load object chunk.");
    while (inside(parent))
    {
        const ChunkData data = readChunkHeader(parent);
        switch (data.id)
        {
        case C3DS_OBJTRIMESH:
            if (depth < MAX_LOADER_NESTING)
                readObjectChunk(data, depth + 1);
            else
                skipChunk(data);
            break;
        case C3DS_TRIVERT:
            readVertices(data);
            break;
        case C3DS_POINTFLAGARRAY:
            m_reader->skip(2u * m_reader->readU16());
            break;
        case C3DS_TRIFACE:
            readIndices(data, depth);
            break;
        case C3DS_TRIFACEMAT:
            readMaterialGroup(data);
            break;
        case C3DS_TRIUV:
            readTextureCoords(data);
            break;
        case C3DS_TRISMOOTH:
            // Smoothing groups take one 4-byte value per face already read: 10 faces, or 40
            // indices, skip 40 bytes.
            m_reader->skip(4u * static_cast<u32>(m_indices.size() / 4));
            break;
        case C3DS_TRIMATRIX:
            m_reader->skip(48);
            break;
        case C3DS_MESHCOLOR:
            m_reader->readU8();
            break;
        default:
            skipChunk(data);
            break;
        }
    }
}

void C3DSMeshFileLoader::readVertices(const ChunkData& chunk)
{
    info("Load vertices.");
    // A vertex is three floats, 12 bytes. The list is read only when the count fills the rest of
    // the chunk exactly, so 10 vertices need exactly 120 bytes left.
    const u16 count = m_reader->readU16();
    if (leftIn(chunk) != count * 12u)
    {
        os::Printer::log("Invalid size of vertices found in 3ds file.", ELL_WARNING);
        return;
    }
    m_vertices.resize(count);
    for (core::vector3df& v : m_vertices)
    {
        v.X = m_reader->readF32();
        v.Y = m_reader->readF32();
        v.Z = m_reader->readF32();
    }
}

void C3DSMeshFileLoader::readIndices(const ChunkData& chunk, u32 depth)
{
    info("Load indices.");
    // A face is four 16-bit values, and only the first three are used as corners, so 10 faces need
    // at least 80 bytes. Any bytes beyond them are read as sub-chunks.
    const u16 count = m_reader->readU16();
    // Like the vertex list, a face list whose count does not fit its chunk is not read.
    if (static_cast<u32>(count) * 8u > leftIn(chunk))
    {
        os::Printer::log("Invalid size of faces found in 3ds file.", ELL_WARNING);
        return;
    }
    m_indices.resize(count * 4u);
    for (u16& index : m_indices)
        index = m_reader->readU16();
    // Its sub-chunks nest like an object's, under the same cap.
    if (depth < MAX_LOADER_NESTING)
        readObjectChunk(chunk, depth + 1);
    else
        skipChunk(chunk);
}

void C3DSMeshFileLoader::readTextureCoords(const ChunkData& chunk)
{
    info("Load texture coords.");
    // Coordinates are two floats each. As with vertices, the count must fill the rest of the chunk
    // exactly, at 8 bytes per entry.
    const u16 count = m_reader->readU16();
    if (leftIn(chunk) != count * 8u)
    {
        os::Printer::log("Invalid size of tcoords found in 3ds file.", ELL_WARNING);
        return;
    }
    m_tcoords.resize(count);
    for (core::vector2df& t : m_tcoords)
    {
        t.X = m_reader->readF32();
        t.Y = m_reader->readF32();
    }
}

// A count larger than the chunk can hold is cut to the 2-byte entries that fit: a count of 100
// with 50 bytes left reads 25 faces.
void C3DSMeshFileLoader::readMaterialGroup(const ChunkData& chunk)
{
    info("Load material group.");
    SMaterialGroup group;
    group.MaterialName = readString(chunk);
    u32 count = m_reader->readU16();
    const u32 room = leftIn(chunk) / 2;
    if (count > room)
        count = room;
    group.Faces.resize(count);
    for (u16& face : group.Faces)
        face = m_reader->readU16();
    m_materialGroups.push_back(std::move(group));
}

// Turns the current object into triangles. Each face of each group is appended to its material's
// buffer as three unshared vertices with one flat normal.
void C3DSMeshFileLoader::composeObject()
{
    if (m_materialBuffers.size() != m_materials.size())
        loadMaterials();

    const u32 faceCount = static_cast<u32>(m_indices.size() / 4);
    // An object without groups puts all its faces into one group with an empty name. If no
    // material was read either, a cleared, empty-named material is added for that group to match.
    if (m_materialGroups.empty())
    {
        SMaterialGroup all;
        all.Faces.resize(faceCount);
        for (u32 f = 0; f < faceCount; ++f)
            all.Faces[f] = static_cast<u16>(f);
        m_materialGroups.push_back(std::move(all));
        if (m_materials.empty())
        {
            SCurrentMaterial plain;
            plain.clear();
            m_materials.push_back(plain);
            loadMaterials();
        }
    }

    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    // Without a driver, the cap is 65535, the most a 16-bit index can address.
    const u32 primitives = driver ? driver->getMaximalPrimitiveCount() : 65535u;
    // Three vertices are added per face after the check; below 3 one face per buffer still fits.
    const u32 smaller = primitives < 65535u ? primitives : 65535u;
    // With a cap of 65535 the limit is 65532: a buffer holding more vertices than that is split,
    // so each buffer stays at 65535 vertices or fewer.
    const u32 limit = smaller > 3 ? smaller - 3 : 0;

    for (const SMaterialGroup& group : m_materialGroups)
    {
        u32 m = 0;
        // The group uses the first material whose name equals its own. A group with no such
        // material, or whose material has no buffer, is skipped.
        while (m < m_materials.size() && !(m_materials[m].Name == group.MaterialName))
            ++m;
        if (m == m_materials.size() || m >= m_materialBuffers.size())
        {
            os::Printer::log("Found no matching material for Group in 3ds file.", ELL_WARNING);
            continue;
        }
        const video::SMaterial& entry = m_materials[m].Material;
        video::SColor colour = entry.DiffuseColor;
        if (entry.MaterialType == video::EMT_TRANSPARENT_VERTEX_ALPHA)
            colour.setAlpha(lowByteOfScaled(entry.MaterialTypeParam));

        const u32 place = m_materialBuffers[m];
        SMeshBuffer* buffer = static_cast<SMeshBuffer*>(m_mesh->getMeshBuffer(place));
        core::vector3df position;
        core::vector2df tcoords;
        for (const u16 f : group.Faces)
        {
            // Face numbers past the object's faces name nothing.
            if (f >= faceCount)
                continue;
            // A full buffer is replaced in its slot by a fresh one, and the full buffer moves to
            // the end of the mesh. Later faces of this material then fill the fresh buffer.
            if (buffer->Vertices.size() > limit)
            {
                SMeshBuffer* fresh = new (MemHint(0)) SMeshBuffer();
                m_mesh->addMeshBuffer(fresh);
                fresh->drop();
                m_mesh->MeshBuffers[place] = fresh;
                m_mesh->MeshBuffers.getLast() = buffer;
                fresh->Material = buffer->Material;
                buffer = fresh;
            }
            const u32 first = buffer->Vertices.size();
            for (u32 k = 0; k < 3; ++k)
            {
                // An index past the vertex or coordinate list keeps the previous corner's value,
                // or zero for the first corner. Y and Z are swapped, and V becomes 1 - V.
                const u16 i = m_indices[4 * f + k];
                if (i < m_vertices.size())
                    position.set(m_vertices[i].X, m_vertices[i].Z, m_vertices[i].Y);
                if (i < m_tcoords.size())
                    tcoords.set(m_tcoords[i].X, 1.f - m_tcoords[i].Y);
                buffer->Vertices.push_back(video::S3DVertex(position, core::vector3df(), colour, tcoords));
            }
            video::S3DVertex* added = &buffer->Vertices[first];
            // The face normal is the cross product of two edges; a degenerate face keeps its zero
            // normal instead of being normalized.
            core::vector3df normal = (added[1].Pos - added[0].Pos).crossProduct(added[2].Pos - added[0].Pos);
            if (normal.getLengthSQ() != 0.f)
                normal.normalize();
            for (u32 k = 0; k < 3; ++k)
                added[k].Normal = normal;
            // Indices are written as first, first+2, first+1, which reverses the stored corner
            // order.
            buffer->Indices.push_back(static_cast<u16>(first));
            buffer->Indices.push_back(static_cast<u16>(first + 2));
            buffer->Indices.push_back(static_cast<u16>(first + 1));
        }
    }
    // The object's lists are cleared for the next object, while materials and their buffers stay
    // for later objects.
    cleanUp();
}

// Reads past the keyframer section: its header is checked, its sub-chunks are logged and skipped,
// and nothing from it reaches the mesh.
void C3DSMeshFileLoader::readFrameChunk(const ChunkData& parent)
{
    info("Load frame chunk.");
    const ChunkData header = readChunkHeader(parent);
    // A section that does not open with its header is passed over whole.
    if (header.id != C3DS_KF_HDR)
    {
        skipChunk(parent);
        return;
    }
    info("Load keyframe header.");
    // The header holds a 16-bit value, a name and a 32-bit value, and all of them are read past.
    m_reader->readU16();
    readString(header);
    m_reader->readU32();

    while (inside(parent))
    {
        const ChunkData data = readChunkHeader(parent);
        switch (data.id)
        {
        // A node tag's sub-chunks are read by this same loop, as if they followed it.
        case C3DS_KF_NODE_TAG:
            info("Load object tag.");
            break;
        case C3DS_KF_SEG:
            info("Load keyframe segment.");
            m_reader->skip(8);
            break;
        case C3DS_KF_CURTIME:
            info("Load keyframe current time.");
            m_reader->skip(4);
            break;
        case C3DS_KF_NODE_HDR:
            info("Load keyframe node header.");
            skipChunk(data);
            break;
        case C3DS_KF_PIVOTPOINT:
            info("Load pivot point.");
            m_reader->skip(12);
            break;
        case C3DS_KF_BOUNDBOX:
            info("Load bounding box.");
            m_reader->skip(24);
            break;
        case C3DS_KF_MORPH_SMOOTH:
            info("Load morph smooth.");
            m_reader->skip(4);
            break;
        case C3DS_KF_POS_TRACK:
        case C3DS_KF_ROT_TRACK:
        case C3DS_KF_SCL_TRACK:
            info("Load track chunk.");
            skipChunk(data);
            break;
        case C3DS_KF_NODE_ID:
            info("Load node ID.");
            m_reader->skip(2);
            break;
        default:
            skipChunk(data);
            break;
        }
    }
}

// Called after each object and at the start of each load; createMesh clears m_materials and
// m_materialBuffers separately.
void C3DSMeshFileLoader::cleanUp()
{
    m_vertices.clear();
    m_indices.clear();
    m_tcoords.clear();
    m_materialGroups.clear();
}

} // namespace scene
} // namespace irr
