/*
 * Parses a MY3D file from one in-memory byte image: header, material list, mesh list, then an end
 * token. Materials are read first into m_materials, and their textures are resolved through the
 * driver. Each mesh then finds its material by the header's Index and appends its triangles to a
 * light-mapped buffer in m_buffers, made through newBufferEntry when none fits. createMesh finally
 * moves every buffer into an SMesh. readMaterial and readMesh share the chunk id through a
 * reference: each leaves it holding the id that follows what it read, so the caller's loop tests
 * the next chunk without reading it again.
 */
#include "loaders/CMY3DMeshFileLoader.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SMesh.h"
#include "io/LittleEndianReader.h"
#include "loaders/LightMappedBuffers.h"
#include "loaders/LoaderFiles.h"

#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
const u32 MY3D_ID = 0x4D593344;
const u16 MY3D_VERSION = 3;
const u16 MY3D_SCENE_HEADER_ID = 0x1000;
const u16 MY3D_MAT_LIST_ID = 0x2000;
const u16 MY3D_MAT_HEADER_ID = 0x2100;
const u16 MY3D_TEXTURE_NAME_ID = 0x2101;
const u16 MY3D_MESH_LIST_ID = 0x3000;
const u16 MY3D_MESH_HEADER_ID = 0x3100;
const u16 MY3D_VERTS_ID = 0x3101;
const u16 MY3D_FACES_ID = 0x3102;
const u16 MY3D_TVERTS_ID = 0x3103;
const u16 MY3D_TFACES_ID = 0x3104;
const u16 MY3D_FILE_END_ID = 0xFFFF;
// Material names and texture names fill fixed fields of this width; readMesh skips a mesh name of
// the same size.
const u32 NAME_WIDTH = 256;

// Three u32 indices: vertex indices in the faces chunk, or texture-coordinate indices in a
// channel's tface chunk.
struct Face
{
    u32 a, b, c;
};

// Returns false so a caller can log and fail in one statement; createMesh pairs it with the comma
// operator to return null.
bool logFailure(const c8* message)
{
    os::Printer::log(message, ELL_ERROR);
    return false;
}

//! A zero-terminated name in a field of 256 bytes; all 256 when no zero ends it.
core::stringc readName(io::LittleEndianReader& in)
{
    core::stringc name;
    bool ended = false;
    for (u32 i = 0; i < NAME_WIDTH; ++i)
    {
        const c8 c = static_cast<c8>(in.readU8());
        // After the first zero the remaining bytes are still read, so the reader always advances
        // exactly 256 bytes.
        ended = ended || c == 0;
        if (!ended)
            name.append(c);
    }
    return name;
}

// Each channel is stored as a full 32-bit value of which only the low byte is kept; the file order
// is red, green, blue, alpha, while SColor takes alpha first.
video::SColor readColor(io::LittleEndianReader& in)
{
    const u32 red = in.readU32() & 0xFF;
    const u32 green = in.readU32() & 0xFF;
    const u32 blue = in.readU32() & 0xFF;
    const u32 alpha = in.readU32() & 0xFF;
    return video::SColor(alpha, red, green, blue);
}

core::vector3df readMy3dVector(io::LittleEndianReader& in)
{
    const f32 x = in.readF32();
    const f32 y = in.readF32();
    const f32 z = in.readF32();
    return core::vector3df(x, y, z);
}

//! Whether the eleven characters before the last '.' are "LightingMap" (the first eleven without
//! a '.'), or the three before it "_lm".
bool isLightMapName(const core::stringc& name)
{
    // Example: "wall_lm.bmp" has its last dot at 7, and the three characters from 4 are "_lm", so
    // it counts as a light map.
    const s32 dot = name.findLast('.');
    if (dot < 0)
        return name.subString(0, 11) == "LightingMap";
    if (dot >= 11 && name.subString(static_cast<u32>(dot - 11), 11) == "LightingMap")
        return true;
    return dot >= 3 && name.subString(static_cast<u32>(dot - 3), 3) == "_lm";
}

bool startsWith(const core::stringc& text, const c8* prefix)
{
    // Only the prefix's length is compared, so an empty prefix matches any text.
    return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

//! As many records of size as count names, when the bytes left hold them.
bool recordsFit(const io::LittleEndianReader& in, u32 count, u32 size)
{
    // The product is taken in 64 bits so it cannot wrap: 200,000,000 records of 40 bytes compare
    // as 8,000,000,000 bytes and fail instead of passing as a wrapped small number.
    return static_cast<u64>(count) * size <= in.remaining();
}

Face readFace(io::LittleEndianReader& in)
{
    return Face{in.readU32(), in.readU32(), in.readU32()};
}

core::vector2df readCoords(io::LittleEndianReader& in)
{
    const f32 u = in.readF32();
    const f32 v = in.readF32();
    return core::vector2df(u, v);
}

//! One chunk of a texture channel: its id, a count and that many records, kept in list with
//! keep, else passed over. False (logged) when the id is not there.
template <class T, class ReadRecord>
bool readChannelChunk(io::LittleEndianReader& in, u16 expectedId, const c8* idName, u32 channel, u32 recordSize,
                      bool keep, std::vector<T>& list, ReadRecord readRecord)
{
    if (in.readU16() != expectedId)
    {
        core::stringc message = "Can not find ";
        message += idName;
        message += " (";
        message += core::stringc(channel);
        message += "texture channel), loading failed!";
        return logFailure(message.c_str());
    }
    const u32 count = in.readU32();
    // When the records cannot fit, the reader is moved on by the largest u32 count instead, and
    // true is still returned with list unchanged.
    if (!recordsFit(in, count, recordSize))
        in.skip(~0u);
    else if (keep)
    {
        // The fit check above bounds count, so this allocation never exceeds the bytes actually
        // present.
        list.resize(count);
        for (T& record : list)
            record = readRecord(in);
    }
    else
        in.skip(count * recordSize);
    return true;
}
} // namespace

CMY3DMeshFileLoader::CMY3DMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
    if (m_fileSystem)
        m_fileSystem->grab();
}

CMY3DMeshFileLoader::~CMY3DMeshFileLoader()
{
    // Releases any buffer references still held, for example after a load that failed halfway.
    clearEntries();
    if (m_fileSystem)
        m_fileSystem->drop();
}

bool CMY3DMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".my3d") != nullptr;
}

void CMY3DMeshFileLoader::clearEntries()
{
    // Only buffers not yet handed to a mesh are still here; createMesh nulls each pointer it hands
    // over, so no buffer is dropped twice.
    for (SMyMeshBufferEntry& entry : m_buffers)
        if (entry.MeshBuffer)
            entry.MeshBuffer->drop();
    m_buffers.clear();
    m_materials.clear();
}

IAnimatedMesh* CMY3DMeshFileLoader::createMesh(io::IReadFile* file)
{
    // Entries persist between calls, so anything left from an earlier load is released first.
    clearEntries();
    if (!file)
        return nullptr;
    std::vector<u8> bytes;
    readWholeFile(file, bytes);
    // The size is narrowed to u32; past the end, reads go through the reader's overrun tracking
    // instead of touching memory.
    io::LittleEndianReader in(bytes.data(), static_cast<u32>(bytes.size()));

    const core::stringc fileName = file->getFileName();
    m_fileDir = (fileName.size() && m_fileSystem) ? m_fileSystem->getFileDir(fileName) : core::stringc();
    // m_fileDir always ends with '/', and is just "/" when the file has no name or there is no
    // file system.
    m_fileDir += "/";
    m_texturePath = core::stringc();
    // When set, this parameter replaces m_fileDir as the folder for light maps and second-layer
    // textures; main textures always come from m_fileDir.
    if (m_manager && m_manager->getParameters())
        m_texturePath = m_manager->getParameters()->getAttributeAsString("MY3D_TexturePath");

    const u32 fileId = in.readU32();
    const u16 version = in.readU16();
    if (fileId != MY3D_ID || version != MY3D_VERSION)
        return logFailure("Bad MY3D file header, loading failed!"), nullptr;
    if (in.readU16() != MY3D_SCENE_HEADER_ID)
        return logFailure("Cannot find MY3D_SCENE_HEADER_ID, loading failed!"), nullptr;
    // 32 bytes of the scene header are skipped unread.
    in.skip(32);
    // The counts are signed; a negative count simply makes its loop run zero times.
    const s32 materialCount = in.readS32();
    const s32 meshCount = in.readS32();
    if (in.readU16() != MY3D_MAT_LIST_ID)
        return logFailure("Can not find MY3D_MAT_LIST_ID, loading failed!"), nullptr;

    // The id is read once ahead of the loop; each readMaterial consumes the chunk it names and
    // reads the next id into it.
    u16 id = in.readU16();
    for (s32 m = 0; m < materialCount; ++m)
        if (!readMaterial(in, id))
        {
            clearEntries();
            return nullptr;
        }
    // If the file lists more materials than materialCount, the id here is still a material header
    // and the load fails.
    if (id != MY3D_MESH_LIST_ID)
    {
        clearEntries();
        return logFailure("Can not find MY3D_MESH_LIST_ID, loading failed!"), nullptr;
    }
    id = in.readU16();
    // The loop also stops at the first id that is not a mesh header, so a meshCount larger than
    // the file's list ends early, and that id is then checked against the end token.
    for (s32 m = 0; m < meshCount && id == MY3D_MESH_HEADER_ID; ++m)
        if (!readMesh(in, id))
        {
            clearEntries();
            return nullptr;
        }

    SMesh* mesh = new (MemHint(0)) SMesh();
    for (SMyMeshBufferEntry& entry : m_buffers)
    {
        // Each buffer gets its bounding box before the mesh takes it; the loader's reference is
        // then dropped and the pointer nulled so clearEntries skips it.
        entry.MeshBuffer->recalculateBoundingBox();
        mesh->addMeshBuffer(entry.MeshBuffer);
        entry.MeshBuffer->drop();
        entry.MeshBuffer = nullptr;
    }
    // A missing end token only warns; the mesh built so far is still returned.
    if (id != MY3D_FILE_END_ID)
        os::Printer::log("Loading finished, but can not find MY3D_FILE_END_ID token.", ELL_WARNING);

    return wrapLevelMesh(mesh, EAMT_UNKNOWN);
}

bool CMY3DMeshFileLoader::readMaterial(io::LittleEndianReader& in, u16& id)
{
    // On entry id must hold the chunk id just read; on success it holds the id that follows the
    // material.
    if (id != MY3D_MAT_HEADER_ID)
        return logFailure("Cannot find MY3D_MAT_HEADER_ID, loading failed!");
    m_materials.emplace_back();
    SMyMaterialEntry& entry = m_materials.back();
    SMyMaterialHeader& header = entry.Header;
    header.Name = readName(in);
    header.Index = in.readU32();
    header.AmbientColor = readColor(in);
    header.DiffuseColor = readColor(in);
    header.EmissiveColor = readColor(in);
    header.SpecularColor = readColor(in);
    // Four bytes between the specular colour and the transparency are skipped.
    in.skip(4);
    header.Transparency = in.readF32();
    header.TextureCount = in.readU32();
    // This is the first texture entry's id, or the next chunk's id when TextureCount is zero.
    id = in.readU16();

    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    bool mainMap = false;
    bool lightMap = false;
    for (u32 t = 0; t < header.TextureCount; ++t)
    {
        if (id != MY3D_TEXTURE_NAME_ID)
        {
            // Any id other than a texture name means a light map stored in the file; it always
            // replaces Texture2, even after a named light map, and a damaged one ends the whole
            // load.
            video::ITexture* texture = readEmbeddedLightmap(in);
            if (!texture)
                return false;
            entry.Texture2 = texture;
            lightMap = true;
            entry.MaterialType = video::EMT_LIGHTMAP_M2;
            id = in.readU16();
            continue;
        }
        // Example: names "stone.bmp" then "room_lm.bmp" give Texture1 = m_fileDir + "stone.bmp"
        // (EMT_SOLID), then Texture2 = folder + "Lightmaps/room_lm.bmp" (EMT_LIGHTMAP_M2); two
        // plain names instead make the second Texture2 with EMT_REFLECTION_2_LAYER.
        const core::stringc name = readName(in);
        const bool lightMapName = isLightMapName(name);
        const core::stringc& folder = m_texturePath.size() ? m_texturePath : m_fileDir;
        if (lightMapName && !lightMap)
        {
            // The guard lives only for this branch, so it covers only the light map's getTexture
            // call.
            MipMapsOff noMipMaps(driver);
            entry.Texture2FileName = folder;
            entry.Texture2FileName += "Lightmaps/";
            entry.Texture2FileName += name;
            // With an empty name or no driver, the file name and material type are still set but
            // the texture stays null.
            if (name.size() && driver)
                entry.Texture2 = driver->getTexture(entry.Texture2FileName);
            entry.MaterialType = video::EMT_LIGHTMAP_M2;
            lightMap = true;
        }
        else if (lightMap)
            entry.MaterialType = video::EMT_LIGHTMAP_M2;
        else if (!mainMap)
        {
            entry.Texture1FileName = m_fileDir;
            entry.Texture1FileName += name;
            if (name.size() && driver)
                entry.Texture1 = driver->getTexture(entry.Texture1FileName);
            entry.MaterialType = video::EMT_SOLID;
            mainMap = true;
        }
        else
        {
            entry.Texture2FileName = folder;
            entry.Texture2FileName += name;
            if (name.size() && driver)
                entry.Texture2 = driver->getTexture(entry.Texture2FileName);
            entry.MaterialType = video::EMT_REFLECTION_2_LAYER;
        }
        id = in.readU16();
    }
    // Name prefixes are checked after all textures and override whatever type the textures chose.
    if (startsWith(header.Name, "AlphaChannel-"))
        entry.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    else if (startsWith(header.Name, "SphereMap-"))
        entry.MaterialType = video::EMT_SPHERE_MAP;
    return true;
}

CMY3DMeshFileLoader::SMyMeshBufferEntry& CMY3DMeshFileLoader::newBufferEntry(s32 materialIndex,
                                                                              const SMyMaterialEntry* entry)
{
    // Every buffer starts as an unlit EMT_LIGHTMAP_M2 and is then adjusted from the material
    // entry.
    SMeshBufferLightMap* buffer = new (MemHint(0)) SMeshBufferLightMap();
    video::SMaterial& m = buffer->Material;
    m.setMaterialType(video::EMT_LIGHTMAP_M2);
    m.setFlag(video::EMF_WIREFRAME, false);
    m.setFlag(video::EMF_LIGHTING, false);
    // Cleared only by the transparency branch, so that the fallback at the end cannot turn a
    // transparent type back into EMT_SOLID.
    bool secondLayerRule = true;
    if (!entry)
    {
        // Without a material the colours are white ambient and diffuse, black emissive and
        // specular; with no second texture, the fallback below then makes it lit EMT_SOLID.
        m.setAmbientColor(video::SColor(0xFFFFFFFF));
        m.setDiffuseColor(video::SColor(0xFFFFFFFF));
        m.setEmissiveColor(video::SColor(0));
        m.setSpecularColor(video::SColor(0));
    }
    else
    {
        m.setMaterialType(entry->MaterialType);
        if (entry->MaterialType == video::EMT_REFLECTION_2_LAYER)
        {
            m.setFlag(video::EMF_LIGHTING, true);
            m.setTexture(0, entry->Texture2);
            m.setTexture(1, entry->Texture1);
        }
        else
        {
            m.setTexture(0, entry->Texture1);
            m.setTexture(1, entry->Texture2);
        }
        if (entry->MaterialType == video::EMT_TRANSPARENT_ALPHA_CHANNEL)
        {
            m.setFlag(video::EMF_BACK_FACE_CULLING, true);
            m.setFlag(video::EMF_LIGHTING, true);
        }
        else if (entry->MaterialType == video::EMT_SPHERE_MAP)
            m.setFlag(video::EMF_LIGHTING, true);
        m.setAmbientColor(entry->Header.AmbientColor);
        m.setDiffuseColor(entry->Header.DiffuseColor);
        m.setEmissiveColor(entry->Header.EmissiveColor);
        m.setSpecularColor(entry->Header.SpecularColor);
        if (entry->Header.Transparency != 0.f)
        {
            // A nonzero Transparency picks a transparent variant: reflection stays lit and culled,
            // anything else becomes unlit, unculled vertex alpha.
            secondLayerRule = false;
            const bool reflection = entry->MaterialType == video::EMT_REFLECTION_2_LAYER;
            m.setMaterialType(reflection ? video::EMT_TRANSPARENT_REFLECTION_2_LAYER
                                         : video::EMT_TRANSPARENT_VERTEX_ALPHA);
            m.setFlag(video::EMF_LIGHTING, reflection);
            m.setFlag(video::EMF_BACK_FACE_CULLING, reflection);
        }
    }
    // Example: an EMT_LIGHTMAP_M2 material whose named light map failed to load has no layer-1
    // texture, so it becomes lit EMT_SOLID here; alpha-channel and sphere-map types are exempt.
    if (secondLayerRule && !m.getTexture(1) && m.MaterialType != video::EMT_TRANSPARENT_ALPHA_CHANNEL &&
        m.MaterialType != video::EMT_SPHERE_MAP)
    {
        m.setMaterialType(video::EMT_SOLID);
        m.setFlag(video::EMF_LIGHTING, true);
    }
    m_buffers.push_back(SMyMeshBufferEntry{materialIndex, buffer});
    // The reference points into m_buffers, and the next push_back can move the vector, so callers
    // use it before any further newBufferEntry call.
    return m_buffers.back();
}

bool CMY3DMeshFileLoader::readMesh(io::LittleEndianReader& in, u16& id)
{
    // The 256-byte mesh name is skipped.
    in.skip(256);
    const s32 materialIndex = in.readS32();
    const u32 channelCount = in.readU32();

    if (in.readU16() != MY3D_VERTS_ID)
        return logFailure("Can not find MY3D_VERTS_ID, loading failed!");
    const u32 vertexCount = in.readU32();
    // Each vertex record is 40 bytes: a position, 16 skipped bytes, then a normal.
    if (!recordsFit(in, vertexCount, 40))
        return logFailure("Can not find MY3D_FACES_ID, loading failed!");
    std::vector<core::vector3df> positions(vertexCount);
    std::vector<core::vector3df> normals(vertexCount);
    for (u32 i = 0; i < vertexCount; ++i)
    {
        positions[i] = readMy3dVector(in);
        in.skip(16);
        normals[i] = readMy3dVector(in);
    }

    if (in.readU16() != MY3D_FACES_ID)
        return logFailure("Can not find MY3D_FACES_ID, loading failed!");
    const u32 faceCount = in.readU32();
    // Each face record is 12 bytes, three u32 indices.
    if (!recordsFit(in, faceCount, 12))
        return logFailure("Can not find MY3D_FACES_ID, loading failed!");
    std::vector<Face> faces(faceCount);
    for (Face& f : faces)
        f = readFace(in);

    // Texture coordinates of channels 0 and 1; later channels are passed over.
    std::vector<core::vector2df> tverts[2];
    std::vector<Face> tfaces[2];
    for (u32 ch = 0; ch < channelCount; ++ch)
    {
        // Channels from 2 on are read with keep false, so they only advance the reader; kept index
        // 0 is never written for them.
        const u32 kept = ch < 2 ? ch : 0;
        if (!readChannelChunk(in, MY3D_TVERTS_ID, "MY3D_TVERTS_ID", ch, 8, ch < 2, tverts[kept], readCoords) ||
            !readChannelChunk(in, MY3D_TFACES_ID, "MY3D_TFACES_ID", ch, 12, ch < 2, tfaces[kept], readFace))
            return false;
    }

    // The first material whose header Index equals the mesh's is used; with none, the buffer gets
    // the default white material.
    const SMyMaterialEntry* material = nullptr;
    for (const SMyMaterialEntry& m : m_materials)
        if (static_cast<s32>(m.Header.Index) == materialIndex)
        {
            material = &m;
            break;
        }

    // Meshes of one material share the first buffer made for it while the driver's limit (and
    // 16-bit indices) allow; a buffer that fills up continues in another of the same material.
    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    // The per-buffer vertex limit is the driver's primitive limit, capped at the light-map buffer
    // maximum.
    u64 limit = driver ? driver->getMaximalPrimitiveCount() : MAX_LIGHTMAP_BUFFER_VERTICES;
    if (limit > MAX_LIGHTMAP_BUFFER_VERTICES)
        limit = MAX_LIGHTMAP_BUFFER_VERTICES;
    SMyMeshBufferEntry* target = nullptr;
    // Only the first buffer of this material index is tested; once it cannot take a mesh, every
    // later mesh of that material gets a new buffer.
    for (SMyMeshBufferEntry& e : m_buffers)
        if (e.MaterialIndex == materialIndex)
        {
            target = &e;
            break;
        }
    if (target)
    {
        const u32 perFace = target->MeshBuffer->Material.MaterialType == video::EMT_TRANSPARENT_ALPHA_CHANNEL ? 6 : 3;
        // Example: a buffer holding 1,000 vertices and a mesh of 300 faces at 3 vertices each
        // needs 1,900; if that exceeds limit, the whole mesh starts in a new buffer.
        if (target->MeshBuffer->Vertices.size() + static_cast<u64>(faceCount) * perFace > limit)
            target = nullptr;
    }
    if (!target)
        target = &newBufferEntry(materialIndex, material);
    SMeshBufferLightMap* buffer = target->MeshBuffer;

    const video::E_MATERIAL_TYPE type = buffer->Material.MaterialType;
    video::SColor color = buffer->Material.DiffuseColor;
    if (material &&
        (type == video::EMT_TRANSPARENT_VERTEX_ALPHA || type == video::EMT_TRANSPARENT_REFLECTION_2_LAYER))
    {
        // Transparent types scale all four diffuse channels by 1 − Transparency, clamped:
        // Transparency 0.25 turns alpha 255, red 200, green 100, blue 50 into 191, 150, 75, 37.
        f32 d = 1.f - material->Header.Transparency;
        d = d < 0.f ? 0.f : (d > 1.f ? 1.f : d);
        auto scaled = [d](u32 channel) {
            f32 v = channel * d;
            v = v < 0.f ? 0.f : (v > 255.f ? 255.f : v);
            return static_cast<u32>(v);
        };
        const video::SColor& c = material->Header.DiffuseColor;
        color = video::SColor(scaled(c.getAlpha()), scaled(c.getRed()), scaled(c.getGreen()), scaled(c.getBlue()));
    }
    const bool twoSided = type == video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    const u32 perFace = twoSided ? 6 : 3;
    const u64 room = static_cast<u64>(faceCount) * perFace;
    // Vertices and indices reserve the same capacity, since every emitted vertex gets exactly one
    // index.
    const u64 reserve = buffer->Vertices.size() + room < MAX_LIGHTMAP_BUFFER_VERTICES
                            ? buffer->Vertices.size() + room
                            : MAX_LIGHTMAP_BUFFER_VERTICES;
    buffer->Vertices.reallocate(static_cast<u32>(reserve));
    buffer->Indices.reallocate(static_cast<u32>(reserve));

    auto coords = [](const std::vector<core::vector2df>& list, const std::vector<Face>& faceList, u32 face,
                     u32 corner, bool& bad) {
        // A face with no tface in this channel (channel absent or list short) gets zero
        // coordinates; a tface index past the coordinate list marks the face bad.
        if (face >= faceList.size())
            return core::vector2df(0.f, 0.f);
        const u32 i = corner == 0 ? faceList[face].a : corner == 1 ? faceList[face].b : faceList[face].c;
        if (i >= list.size())
        {
            bad = true;
            return core::vector2df(0.f, 0.f);
        }
        return list[i];
    };
    for (u32 f = 0; f < faceCount; ++f)
    {
        const Face& face = faces[f];
        // Faces with any vertex index out of range, or with bad texture indices, are dropped
        // without failing the load.
        if (face.a >= vertexCount || face.b >= vertexCount || face.c >= vertexCount)
            continue;
        const u32 corners[3] = {face.a, face.b, face.c};
        bool bad = false;
        video::S3DVertex2TCoords v[3];
        for (u32 k = 0; k < 3; ++k)
        {
            v[k].Pos = positions[corners[k]];
            v[k].Normal = normals[corners[k]];
            v[k].Color = color;
            v[k].TCoords = coords(tverts[0], tfaces[0], f, k, bad);
            v[k].TCoords2 = coords(tverts[1], tfaces[1], f, k, bad);
        }
        if (bad)
            continue;
        // A face that would overflow the cap moves to a fresh buffer that copies the current
        // buffer's material as it stands; the returned reference is used at once, before m_buffers
        // can grow again.
        if (buffer->Vertices.size() + perFace > MAX_LIGHTMAP_BUFFER_VERTICES)
        {
            const video::SMaterial kept = buffer->Material;
            SMyMeshBufferEntry& next = newBufferEntry(materialIndex, material);
            next.MeshBuffer->Material = kept;
            buffer = next.MeshBuffer;
        }
        // The winding is reversed: corners c, b, a.
        for (s32 k = 2; k >= 0; --k)
        {
            // Each corner gets its own vertex and index, so no vertex is shared between triangles.
            buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
            buffer->Vertices.push_back(v[k]);
        }
        if (twoSided)
        {
            // Back copies keep the corner order a, b, c, opposite to the front's c, b, a, and
            // negate the normals.
            for (u32 k = 0; k < 3; ++k)
            {
                video::S3DVertex2TCoords back = v[k];
                back.Normal = -back.Normal;
                buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
                buffer->Vertices.push_back(back);
            }
        }
    }
    // The id after the last channel chunk goes back to createMesh's loop.
    id = in.readU16();
    return true;
}
} // namespace scene
} // namespace irr
