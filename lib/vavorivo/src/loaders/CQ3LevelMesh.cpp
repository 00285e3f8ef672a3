// Reading a level file and building its meshes. The file is read whole; every lump is taken only
// as far as it lies inside the file and only as whole records, and faces whose ranges leave their
// arrays are skipped, so no hostile level makes the meshes read outside what was read.
#include "loaders/CQ3LevelMesh.h"

#include "IFileSystem.h"
#include "IImage.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SMesh.h"
#include "io/LittleEndianReader.h"
#include "loaders/LoaderFiles.h"
#include "loaders/LoaderOutputBudget.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
const u32 LEVEL_MAGIC = 0x50534249; // "IBSP"
const s32 LEVEL_VERSION = 46;
// On-disk record sizes in bytes, which are not the in-memory struct sizes: a texture is a 64-byte
// name and two u32s, so 72, and a vertex is ten floats and four colour bytes, so 44.
const u32 TEXTURE_RECORD_SIZE = 72;
const u32 EFFECT_RECORD_SIZE = 72;
const u32 VERTEX_RECORD_SIZE = 44;
// A face is 26 four-byte fields in the order readRecord(tBSPFace) reads them: 8 + 2 + 2 + 3 + 6 +
// 3 + 2 = 26, so 26 × 4 = 104.
const u32 FACE_RECORD_SIZE = 104;
const u32 LIGHTMAP_RECORD_SIZE = 128 * 128 * 3;
const u32 NAME_SIZE = 64;

//! Mesh 0 holds one buffer per pair of texture and light map, made before any face is read; a
//! level asking for more than this many is refused rather than allowed to exhaust memory.
const u64 MAX_SLOT_BUFFERS = 1u << 20;

// Values of tBSPFace::type. constructMesh skips any face whose type lies outside 1..4.
enum E_FACE_TYPE
{
    FACE_POLYGON = 1,
    FACE_PATCH = 2,
    FACE_MESH = 3,
    FACE_BILLBOARD = 4
};

typedef CMeshBuffer<video::S3DVertex2TCoords> LevelBuffer;

// Name fields need not end in a zero byte, so strnlen stops at NAME_SIZE. A 64-character name with
// no terminator still yields exactly 64 characters.
core::stringc nameField(const c8* field)
{
    return core::stringc(field, static_cast<u32>(strnlen(field, NAME_SIZE)));
}

void readName(io::LittleEndianReader& in, c8* name)
{
    for (u32 i = 0; i < NAME_SIZE; ++i)
        name[i] = static_cast<c8>(in.readU8());
}

// Each readRecord overload consumes exactly recordSize<T>() bytes, in file order. readLump relies
// on that to keep whole records inside the lump's range.
void readRecord(io::LittleEndianReader& in, CQ3LevelMesh::tBSPTexture& r)
{
    readName(in, r.strName);
    r.flags = in.readU32();
    r.contents = in.readU32();
}

// Copies the 49152 bytes row by row and pixel by pixel, as R, G, B triples.
void readRecord(io::LittleEndianReader& in, CQ3LevelMesh::tBSPLightmap& r)
{
    for (u32 y = 0; y < 128; ++y)
        for (u32 x = 0; x < 128; ++x)
            for (u32 c = 0; c < 3; ++c)
                r.imageBits[y][x][c] = in.readU8();
}

void readRecord(io::LittleEndianReader& in, CQ3LevelMesh::tBSPVertex& r)
{
    for (f32& v : r.vPosition)
        v = in.readF32();
    for (f32& v : r.vTextureCoord)
        v = in.readF32();
    for (f32& v : r.vLightmapCoord)
        v = in.readF32();
    for (f32& v : r.vNormal)
        v = in.readF32();
    for (u8& c : r.color)
        c = in.readU8();
}

void readRecord(io::LittleEndianReader& in, CQ3LevelMesh::tBSPFace& r)
{
    r.textureID = in.readS32();
    r.effect = in.readS32();
    r.type = in.readS32();
    r.vertexIndex = in.readS32();
    r.numOfVerts = in.readS32();
    r.meshVertIndex = in.readS32();
    r.numMeshVerts = in.readS32();
    r.lightmapID = in.readS32();
    for (s32& v : r.lMapCorner)
        v = in.readS32();
    for (s32& v : r.lMapSize)
        v = in.readS32();
    for (f32& v : r.lMapPos)
        v = in.readF32();
    for (auto& row : r.lMapVecs)
        for (f32& v : row)
            v = in.readF32();
    for (f32& v : r.vNormal)
        v = in.readF32();
    for (s32& v : r.size)
        v = in.readS32();
}

// Mesh-vertex records are bare s32 offsets, relative to a face's first vertex.
void readRecord(io::LittleEndianReader& in, s32& r)
{
    r = in.readS32();
}

// Lets readLump find each record type's disk size. Only the five specialisations below exist, so
// readLump on any other type fails to link.
template <class T> u32 recordSize();
template <> u32 recordSize<CQ3LevelMesh::tBSPTexture>() { return TEXTURE_RECORD_SIZE; }
template <> u32 recordSize<CQ3LevelMesh::tBSPLightmap>() { return LIGHTMAP_RECORD_SIZE; }
template <> u32 recordSize<CQ3LevelMesh::tBSPVertex>() { return VERTEX_RECORD_SIZE; }
template <> u32 recordSize<CQ3LevelMesh::tBSPFace>() { return FACE_RECORD_SIZE; }
template <> u32 recordSize<s32>() { return 4; }

//! floor(v + 0.5) in single precision: level vertices lie on whole units.
f32 roundToUnit(f32 v)
{
    return std::floor(v + 0.5f);
}

// Light values are multiplied by 4 and capped at 255. For example, 60 becomes 240 and 70 becomes
// 255.
u8 brightened(u8 byte)
{
    const u32 value = 4u * byte;
    return static_cast<u8>(value > 255u ? 255u : value);
}

// The sum is taken in u64, so huge first and count values (for example 2000000000 + 2000000000)
// cannot wrap around and pass the check. An empty range (count 0) is inside as long as first ≤
// size.
bool rangeInside(s32 first, s32 count, size_t size)
{
    return first >= 0 && count >= 0 && static_cast<u64>(first) + static_cast<u64>(count) <= size;
}
} // namespace

// FileSystem and Driver are grabbed before InitShader runs, because shader loading goes through
// the file system. The destructor drops both again.
CQ3LevelMesh::CQ3LevelMesh(io::IFileSystem* fileSystem, ISceneManager* manager)
    : FileSystem(fileSystem), SceneManager(manager)
{
    if (FileSystem)
        FileSystem->grab();
    Driver = manager ? manager->getVideoDriver() : nullptr;
    if (Driver)
        Driver->grab();
    InitShader();
}

// Meshes are dropped first, then the driver and file system. The shaders and entities are released
// last.
CQ3LevelMesh::~CQ3LevelMesh()
{
    for (SMesh*& mesh : Mesh)
        if (mesh)
            mesh->drop();
    if (Driver)
        Driver->drop();
    if (FileSystem)
        FileSystem->drop();
    ReleaseShader();
    ReleaseEntity();
}

// Only the frame argument matters. Frames 0..2 return the mesh, which is null after releaseMesh of
// that index or before loadFile.
IMesh* CQ3LevelMesh::getMesh(s32 frame, s32, s32, s32)
{
    return frame >= 0 && frame < 3 ? Mesh[frame] : nullptr;
}

void CQ3LevelMesh::releaseMesh(s32 index)
{
    if (index < 0 || index >= 3 || !Mesh[index])
        return;
    Mesh[index]->drop();
    Mesh[index] = nullptr;
}

// Falls back to a static zero box when mesh 0 is absent, so the returned reference always stays
// valid.
const core::aabbox3df& CQ3LevelMesh::getBoundingBox() const
{
    static const core::aabbox3df empty(0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
    return Mesh[0] ? Mesh[0]->getBoundingBox() : empty;
}

void CQ3LevelMesh::setBoundingBox(const core::aabbox3df& box)
{
    if (Mesh[0])
        Mesh[0]->setBoundingBox(box);
}

// Clips the lump to the bytes actually read and counts only whole records. For example, with a
// 1000-byte file, offset 900, length 300 and record size 72: available is 100, length becomes 100,
// count 1. Negative, empty or out-of-file lumps give count 0 and false.
bool CQ3LevelMesh::lumpRange(u32 lump, u32 recordSize, u32& offset, u32& count) const
{
    offset = 0;
    count = 0;
    const tBSPLump& entry = Lumps[lump];
    if (entry.offset < 0 || entry.length <= 0 || static_cast<u32>(entry.offset) >= FileBytes.size())
        return false;
    offset = static_cast<u32>(entry.offset);
    const u32 available = static_cast<u32>(FileBytes.size()) - offset;
    // Taking the smaller of the stated length and the bytes left makes offset + count × recordSize
    // ≤ FileBytes.size() hold, so the reader never runs past the file.
    const u32 length = static_cast<u32>(entry.length) < available ? static_cast<u32>(entry.length) : available;
    count = length / recordSize;
    return count > 0;
}

// Leaves records empty when the lump has no whole record. Otherwise it reads exactly count records
// from the lump's offset.
template <class T> void CQ3LevelMesh::readLump(u32 lump, std::vector<T>& records) const
{
    records.clear();
    u32 offset, count;
    if (!lumpRange(lump, recordSize<T>(), offset, count))
        return;
    records.resize(count);
    io::LittleEndianReader in(FileBytes.data(), static_cast<u32>(FileBytes.size()));
    in.seek(offset);
    for (T& record : records)
        readRecord(in, record);
}

// Must run while FileBytes holds the file: lumps, entities and effect names are all taken from it
// before it is freed. Meshes are rebuilt from scratch on every call.
bool CQ3LevelMesh::loadFile(io::IReadFile* file)
{
    if (!file)
        return false;
    LevelName = file->getFileName();

    file->seek(0);
    readWholeFile(file, FileBytes);
    io::LittleEndianReader header(FileBytes.data(), static_cast<u32>(FileBytes.size()));
    const u32 magic = header.readU32();
    const s32 version = header.readS32();
    // A file shorter than the magic and version fields counts as an unknown header. Its bytes are
    // freed at once.
    if (header.overran() || magic != LEVEL_MAGIC || version != LEVEL_VERSION)
    {
        os::Printer::log("Could not load .bsp file, unknown header.", LevelName.c_str(), ELL_ERROR);
        FileBytes.clear();
        return false;
    }
    // Reads the LUMP_COUNT directory entries of offset and length that follow the version.
    // lumpRange later checks each entry against the file.
    for (tBSPLump& lump : Lumps)
    {
        lump.offset = header.readS32();
        lump.length = header.readS32();
    }

    // Each of the three meshes is replaced by a fresh empty one, so an earlier load's buffers are
    // dropped.
    for (SMesh*& mesh : Mesh)
    {
        if (mesh)
            mesh->drop();
        mesh = new (MemHint(0)) SMesh();
    }
    ReleaseEntity();

    readLump(LUMP_TEXTURES, Textures);
    for (const tBSPTexture& texture : Textures)
        os::Printer::log("Loaded texture", nameField(texture.strName).c_str(), ELL_INFORMATION);
    readLump(LUMP_LIGHTMAPS, LightMaps);
    readLump(LUMP_VERTICES, Vertices);
    readLump(LUMP_FACES, Faces);

    u32 offset, length;
    // Entities are passed to the parser as raw text, with record size 1 so that every in-file byte
    // of the lump counts. Each group list is handed to scriptcallback_entity.
    if (lumpRange(LUMP_ENTITIES, 1, offset, length))
        Parser.parse(reinterpret_cast<const c8*>(FileBytes.data()) + offset, length,
                     [this](quake3::SVarGroupList*& groups) { scriptcallback_entity(groups); });

    readLump(LUMP_MESH_VERTS, MeshVerts);

    u32 effects;
    // Each effect record starts with a name. Every effect name is registered as a shader, read
    // from the file, before FileBytes is cleared.
    if (lumpRange(LUMP_EFFECTS, EFFECT_RECORD_SIZE, offset, effects))
        for (u32 e = 0; e < effects; ++e)
            getShader(nameField(reinterpret_cast<const c8*>(FileBytes.data()) + offset + e * EFFECT_RECORD_SIZE).c_str(),
                      true);
    // The file size is kept for the output budget after the bytes are released.
    const u64 fileSize = FileBytes.size();
    FileBytes.clear();
    FileBytes.shrink_to_fit();

    PatchTesselation = 8;
    // Mesh 0 gets one buffer for each pair of texture or none and light map or none. For example,
    // 3 textures and 2 light maps need 4 × 3 = 12 buffers.
    const u64 slots = (static_cast<u64>(Textures.size()) + 1) * (static_cast<u64>(LightMaps.size()) + 1);
    if (slots > MAX_SLOT_BUFFERS)
    {
        os::Printer::log("Could not load .bsp file, too many textures and light maps.", LevelName.c_str(),
                         ELL_ERROR);
        return false;
    }
    loadTextures();
    constructMesh(fileSize);
    cleanMeshes();
    // Boxes are recomputed only after cleanMeshes, so they cover only the buffers kept.
    for (SMesh* mesh : Mesh)
    {
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
            mesh->getMeshBuffer(b)->recalculateBoundingBox();
        mesh->recalculateBoundingBox();
    }
    return true;
}

// Fills Lightmap and Tex, which setShaderMaterial reads for every face. Both get one more entry
// than there are records, and that extra entry stays null or default.
void CQ3LevelMesh::loadTextures()
{
    Lightmap.clear();
    if (Driver)
    {
        Lightmap.assign(LightMaps.size() + 1, nullptr);
        for (u32 l = 0; l < LightMaps.size(); ++l)
        {
            // Light map textures are named after the level plus their index, for example
            // "<level>.lightmap.3".
            const core::stringc name = LevelName + ".lightmap." + core::stringc(l);
            // The image works over the light map's own bytes, used as they are.
            video::IImage* image = Driver->createImageFromData(video::ECF_R8G8B8, core::dimension2d<s32>(128, 128),
                                                               LightMaps[l].imageBits, true, false);
            if (!image)
                continue;
            Lightmap[l] = Driver->addTexture(name.c_str(), image);
            image->drop();
        }
    }

    // Shader ids are kept even without a driver, so that shader-drawn faces still find their
    // shader; only the textures need the driver.
    for (const tBSPTexture& texture : Textures)
        getShader(nameField(texture.strName).c_str(), false);
    // Tex[t] matches Textures[t]. A record with no shader keeps ShaderID -1.
    Tex.assign(Textures.size() + 1, STextureSlot());
    for (u32 t = 0; t < Textures.size(); ++t)
        setTextureSlot(Tex[t], Textures[t]);
}

// Any index outside Textures becomes -1, so validTexture(i) + 1 always lies in 0..Textures.size().
s32 CQ3LevelMesh::validTexture(s32 index) const
{
    return index >= 0 && static_cast<u32>(index) < Textures.size() ? index : -1;
}

// Assumes the tesselation level of 8 set in loadFile: each 3 × 3 piece appends 9 × 9 = 81
// vertices. For example, a 5 × 3 grid has 2 × 1 pieces, giving 162. Too many returns
// MAX_BUFFER_VERTICES + 1, so faceInRange refuses it.
u32 CQ3LevelMesh::patchVertexCount(const tBSPFace& face)
{
    if (face.size[0] <= 0 || face.size[1] <= 0)
        return 0;
    const u64 pieces = static_cast<u64>((face.size[0] - 1) >> 1) * static_cast<u64>((face.size[1] - 1) >> 1);
    const u64 vertices = pieces * 81u;
    return vertices > MAX_BUFFER_VERTICES ? MAX_BUFFER_VERTICES + 1 : static_cast<u32>(vertices);
}

bool CQ3LevelMesh::faceInRange(const tBSPFace& face) const
{
    // Polygon and mesh faces must keep both ranges inside their arrays. They must also fit one
    // buffer, so appendFace's 16-bit indices stay valid.
    switch (face.type)
    {
    case FACE_POLYGON:
    case FACE_MESH:
        if (!rangeInside(face.vertexIndex, face.numOfVerts, Vertices.size()) ||
            !rangeInside(face.meshVertIndex, face.numMeshVerts, MeshVerts.size()) ||
            static_cast<u32>(face.numOfVerts) > MAX_BUFFER_VERTICES)
            return false;
        // Every index must name one of the face's own vertices.
        for (s32 i = 0; i < face.numMeshVerts; ++i)
        {
            const s32 offset = MeshVerts[static_cast<u32>(face.meshVertIndex + i)];
            if (offset < 0 || offset >= face.numOfVerts)
                return false;
        }
        return true;
    case FACE_PATCH:
        // A patch reads width × height vertices from vertexIndex, as createCurvedSurface2 does.
        // That product is checked in u64.
        if (face.size[0] < 0 || face.size[1] < 0)
            return false;
        if (!rangeInside(face.vertexIndex, 0, Vertices.size()) ||
            static_cast<u64>(face.vertexIndex) + static_cast<u64>(face.size[0]) * static_cast<u64>(face.size[1]) >
                Vertices.size())
            return false;
        return patchVertexCount(face) <= MAX_BUFFER_VERTICES;
    // Billboards read no vertices, and other types are turned away in constructMesh.
    default:
        return true;
    }
}

// Needs a face that faceInRange accepted and a buffer with room for numOfVerts more vertices.
// Indices are rebased onto the buffer's current end before the vertices are appended.
void CQ3LevelMesh::appendFace(LevelBuffer* buffer, const tBSPFace& face, bool useColors) const
{
    const u32 base = buffer->Vertices.size();
    for (s32 i = 0; i < face.numMeshVerts; ++i)
        buffer->Indices.push_back(static_cast<u16>(base + MeshVerts[static_cast<u32>(face.meshVertIndex + i)]));
    for (s32 i = 0; i < face.numOfVerts; ++i)
    {
        const tBSPVertex& in = Vertices[static_cast<u32>(face.vertexIndex + i)];
        video::S3DVertex2TCoords out;
        // The file's Y and Z are exchanged.
        out.Pos.set(roundToUnit(in.vPosition[0]), roundToUnit(in.vPosition[2]), roundToUnit(in.vPosition[1]));
        out.Normal.set(in.vNormal[0], in.vNormal[2], in.vNormal[1]);
        if (out.Normal.getLengthSQ() != 0.f)
            out.Normal.normalize();
        out.TCoords.set(in.vTextureCoord[0], in.vTextureCoord[1]);
        out.TCoords2.set(in.vLightmapCoord[0], in.vLightmapCoord[1]);
        // The file's colour bytes are R, G, B, A. SColor takes alpha first, then R, G, B, each
        // brightened 4× and capped.
        out.Color = useColors ? video::SColor(brightened(in.color[3]), brightened(in.color[0]),
                                              brightened(in.color[1]), brightened(in.color[2]))
                              : video::SColor(255, 255, 255, 255);
        buffer->Vertices.push_back(out);
    }
}

// Faces go in file order. A face with no shader lands in the mesh 0 buffer for its texture and
// light map. A billboard or shader-drawn face lands in mesh 1, in a buffer found by its material.
void CQ3LevelMesh::constructMesh(u64 fileSize)
{
    // Faces may name the same vertex ranges again and again: what they make is bounded by the
    // file's size.
    LoaderOutputBudget budget(fileSize, LevelName.c_str());
    const u32 textureCount = static_cast<u32>(Textures.size());
    const u32 lightmapCount = static_cast<u32>(LightMaps.size());
    // Every slot buffer is added to mesh 0 up front and owned by it after the drop. Empty ones are
    // removed later by cleanMeshes.
    std::vector<LevelBuffer*> slotBuffer((textureCount + 1) * (lightmapCount + 1));
    for (LevelBuffer*& buffer : slotBuffer)
    {
        buffer = new (MemHint(0)) LevelBuffer();
        Mesh[0]->addMeshBuffer(buffer);
        buffer->drop();
    }

    video::SMaterial material;
    for (u32 f = 0; f < Faces.size(); ++f)
    {
        tBSPFace& face = Faces[f];
        // The same material object is reset and refilled for each face. The state's low 16 bits
        // carry the shader id when one exists.
        const s32 state = setShaderMaterial(material, &face);
        const quake3::SShader* shader = state >= 0 ? getShader(static_cast<u32>(state)) : nullptr;
        // Bad or out-of-range faces are skipped only after their material is set, so skipping them
        // adds nothing.
        if (face.type < FACE_POLYGON || face.type > FACE_BILLBOARD || !faceInRange(face))
            continue;

        const bool shaded = face.type == FACE_BILLBOARD || shader;
        // Vertex colours are used when the face is shader-drawn or lacks either its texture or its
        // light map.
        const bool useColors = shaded || !material.getTexture(0) || !material.getTexture(1);
        SMesh* target = Mesh[shaded ? 1 : 0];
        LevelBuffer* buffer = nullptr;
        u32 slot = 0;
        if (!shaded)
        {
            // A light map index outside the read light maps is stored back into the face as -1,
            // meaning no light map.
            if (face.lightmapID < -1 || face.lightmapID >= static_cast<s32>(lightmapCount))
                face.lightmapID = -1;
            // The slot formula is (texture + 1) + (lightmap + 1) × (textureCount + 1). For
            // example, with 3 textures, texture 1 and light map 0 give 2 + 1 × 4 = 6, and the
            // largest slot is 3 + 2 × 4 = 11 of 12.
            slot = static_cast<u32>(validTexture(face.textureID) + 1) +
                   static_cast<u32>(face.lightmapID + 1) * (textureCount + 1);
            buffer = slotBuffer[slot];
        }
        else
            buffer = static_cast<LevelBuffer*>(target->getMeshBuffer(material));

        const u32 adding = face.type == FACE_PATCH    ? patchVertexCount(face)
                           : face.type == FACE_BILLBOARD ? 0
                                                         : static_cast<u32>(face.numOfVerts);
        // A patch makes about six indices per vertex; other faces their own indices.
        const u64 elements = face.type == FACE_PATCH ? 7 * u64(adding)
                                                     : adding + u64(std::max(face.numMeshVerts, 0));
        // Patches count seven elements per vertex, other faces their vertices plus indices. Once
        // the budget refuses, no later face is built.
        if (budget.take(1, elements) == 0)
            break;
        if (!buffer || buffer->Vertices.size() + adding > MAX_BUFFER_VERTICES)
        {
            // 16-bit indices reach only so far: the face starts a new buffer of the same material.
            buffer = new (MemHint(0)) LevelBuffer();
            target->addMeshBuffer(buffer);
            buffer->drop();
            // The new buffer takes over the slot, so later faces of that slot continue in it. The
            // full buffer stays in mesh 0.
            if (!shaded)
                slotBuffer[slot] = buffer;
        }
        // Set on every face, so a buffer ends with the material of the last face added to it.
        buffer->Material = material;

        if (face.type == FACE_POLYGON || face.type == FACE_MESH)
            appendFace(buffer, face, useColors);
        else if (face.type == FACE_PATCH)
            createCurvedSurface2(buffer, static_cast<s32>(f), PatchTesselation, useColors ? 1 : 0);
    }
}

// Drops buffers with no vertices or no indices, and in mesh 0 also those without a base texture.
// It compacts the rest in place, keeping their order.
void CQ3LevelMesh::cleanMeshes()
{
    for (u32 m = 0; m < 3; ++m)
    {
        core::array<IMeshBuffer*>& buffers = Mesh[m]->MeshBuffers;
        u32 kept = 0;
        for (u32 b = 0; b < buffers.size(); ++b)
        {
            IMeshBuffer* buffer = buffers[b];
            if (!buffer->getVertexCount() || !buffer->getIndexCount() || (m == 0 && !buffer->getMaterial().getTexture(0)))
                buffer->drop();
            else
                buffers[kept++] = buffer;
        }
        // Shrinks the array to the kept buffers, whose references were already moved forward.
        buffers.set_used(kept);
    }
}
} // namespace scene
} // namespace irr
