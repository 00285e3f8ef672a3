/*
 * Reads a little-endian level: a header of five counts, then vertex, face, texture, light-map and
 * light records, each table cut to what the file holds. Faces are checked against the vertex table
 * and grouped by their pair of texture slot and light-map slot, and each pair fills its own chain
 * of light-map buffers. Textures are fetched by name and light maps become driver textures only
 * after all faces are read. Each chain then gets its material, which falls back to lit solid when
 * one of the two textures is missing. Light records are skipped.
 */
#include "loaders/COCTLoader.h"

#include "IFileSystem.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "SMesh.h"
#include "io/LittleEndianReader.h"
#include "loaders/LightMappedBuffers.h"
#include "loaders/LoaderFiles.h"
#include "loaders/LoaderOutputBudget.h"
#include "video/images/CImage.h"

#include <cstring>
#include <map>
#include <vector>

namespace irr
{
namespace scene
{
namespace
{
// Each vertex record is seven 4-byte floats: texture U and V, light-map U and V, then position X,
// Y and Z.
const u32 VERTEX_SIZE = 28;
// Four 4-byte fields are read, and the remaining 16 bytes are skipped.
const u32 FACE_SIZE = 32;
// Each texture record is a 4-byte id followed by a 64-byte name.
const u32 TEXTURE_SIZE = 68;
const u32 LIGHTMAP_SIDE = 128;
// Each light-map record is a 4-byte id and 128 × 128 texels of 3 bytes each: 4 + 49152 = 49156
// bytes.
const u32 LIGHTMAP_SIZE = 4 + LIGHTMAP_SIDE * LIGHTMAP_SIDE * 3;
// Light records are skipped whole.
const u32 LIGHT_SIZE = 28;

struct OctVertex
{
    f32 tc[2];
    f32 lc[2];
    core::vector3df pos;
};

struct OctFace
{
    s32 firstVertex;
    u32 vertexCount;
    s32 textureId;
    s32 lightMapId;
};

//! How many records of recordSize the reader still holds, at most count.
u32 recordsLeft(const io::LittleEndianReader& in, u64 count, u32 recordSize)
{
    // Example: with 100 bytes left and records of 28 bytes, 3 records fit, so a count of 10 gives
    // 3.
    const u64 present = in.remaining() / recordSize;
    return static_cast<u32>(count < present ? count : present);
}

//! The table slot of a texture or light-map id: 0 for none (ids of −1 and below), else the id
//! plus one, an id past the table naming its last entry.
u32 slotOf(s32 id, u32 count)
{
    // With 4 slots, id −1 gives 0, id 2 gives 3 and id 9 gives 4, the last entry.
    if (id < 0 || count == 0)
        return 0;
    return (static_cast<u32>(id) < count ? static_cast<u32>(id) : count - 1) + 1;
}
} // namespace

COCTLoader::COCTLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
    if (m_fileSystem)
        m_fileSystem->grab();
}

COCTLoader::~COCTLoader()
{
    if (m_fileSystem)
        m_fileSystem->drop();
}

bool COCTLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".oct") != nullptr;
}

IAnimatedMesh* COCTLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    // The name is kept because it names the light-map textures and locates textures beside the
    // level.
    const core::stringc fileName = file->getFileName();

    std::vector<u8> bytes;
    readWholeFile(file, bytes);
    io::LittleEndianReader in(bytes.data(), static_cast<u32>(bytes.size()));

    // The vertex and light counts are read as signed values, and negative ones are treated as zero
    // below.
    const s32 vertexCountField = in.readS32();
    const u32 faceCountField = in.readU32();
    const u32 textureCount = in.readU32();
    const u32 lightMapCount = in.readU32();
    const s32 lightCount = in.readS32();

    // Counts are cut to the records the file holds, so nothing is allocated or read past it.
    std::vector<OctVertex> vertices(recordsLeft(in, vertexCountField > 0 ? vertexCountField : 0, VERTEX_SIZE));
    for (OctVertex& v : vertices)
    {
        v.tc[0] = in.readF32();
        v.tc[1] = in.readF32();
        v.lc[0] = in.readF32();
        v.lc[1] = in.readF32();
        v.pos.X = in.readF32();
        v.pos.Y = in.readF32();
        v.pos.Z = in.readF32();
    }
    // A vertex table cut short means the file ended inside it. The rest of the reader is therefore
    // emptied, so no partial bytes are read as faces or textures.
    if (vertexCountField > 0 && vertices.size() < static_cast<u32>(vertexCountField))
        in.skip(in.remaining());
    std::vector<OctFace> faces(recordsLeft(in, faceCountField, FACE_SIZE));
    for (OctFace& f : faces)
    {
        f.firstVertex = in.readS32();
        f.vertexCount = in.readU32();
        f.textureId = in.readS32();
        f.lightMapId = in.readS32();
        // The last 16 bytes of each face record are not used.
        in.skip(16);
    }

    // Records go to the slot their id names; ids outside the table and slots no record filled
    // stay unused.
    std::vector<core::stringc> textureNames(recordsLeft(in, textureCount, TEXTURE_SIZE));
    // Slots that no record names stay unfilled and are never looked up as textures.
    std::vector<bool> textureFilled(textureNames.size(), false);
    // The loop follows the header count but stops once a whole record no longer fits. When ids
    // repeat, a later record overwrites an earlier one.
    for (u32 i = 0; i < textureCount && in.remaining() >= TEXTURE_SIZE; ++i)
    {
        const u32 id = in.readU32();
        core::stringc name;
        const u32 start = in.pos();
        for (u32 c = 0; c < 64; ++c)
        {
            // The name is at most 64 bytes and ends early at a zero byte; backslashes become
            // slashes.
            const u8 b = bytes[start + c];
            if (!b)
                break;
            name.append(static_cast<c8>(b == '\\' ? '/' : b));
        }
        in.skip(64);
        // An id at or past the number of records present is dropped; with 3 records, for example,
        // id 3 is ignored.
        if (id < textureNames.size())
        {
            textureNames[id] = name;
            textureFilled[id] = true;
        }
    }
    std::vector<const u8*> lightMaps(recordsLeft(in, lightMapCount, LIGHTMAP_SIZE), nullptr);
    for (u32 i = 0; i < lightMapCount && in.remaining() >= LIGHTMAP_SIZE; ++i)
    {
        const u32 id = in.readU32();
        if (id < lightMaps.size())
            lightMaps[id] = bytes.data() + in.pos();
        in.skip(LIGHTMAP_SIZE - 4);
    }
    in.skip(recordsLeft(in, lightCount > 0 ? lightCount : 0, LIGHT_SIZE) * LIGHT_SIZE);

    const u32 textureSlots = static_cast<u32>(textureNames.size());
    const u32 lightMapSlots = static_cast<u32>(lightMaps.size());

    // Buffers are made for the pairs faces use, in the order of their index l × (textures + 1) + t.
    video::SMaterial lightMapMaterial;
    lightMapMaterial.setMaterialType(video::EMT_LIGHTMAP);
    lightMapMaterial.setFlag(video::EMF_LIGHTING, false);
    std::map<u64, LightMapBufferChain> chains;
    // Faces may each name the whole vertex table: what they make is bounded by the file's size.
    LoaderOutputBudget budget(bytes.size(), fileName.c_str());
    for (const OctFace& face : faces)
    {
        // The sum is taken in 64 bits so a large vertex count cannot wrap past the check.
        if (face.vertexCount < 3 || face.firstVertex < 0 ||
            static_cast<u64>(face.firstVertex) + face.vertexCount > vertices.size())
            continue;
        // A polygon of n corners makes n vertices and 3 (n - 2) indices.
        if (budget.take(1, 4 * u64(face.vertexCount)) == 0)
            break;
        const u32 t = slotOf(face.textureId, textureSlots);
        const u32 l = slotOf(face.lightMapId, lightMapSlots);
        // With 3 texture slots, t runs from 0 to 3, so l = 2 and t = 1 give key 2 × 4 + 1 = 9.
        // This is decoded later as 9 % 4 = 1 and 9 / 4 = 2.
        const u64 key = static_cast<u64>(l) * (textureSlots + 1) + t;
        auto it = chains.find(key);
        if (it == chains.end())
            it = chains.emplace(key, LightMapBufferChain(lightMapMaterial)).first;
        // A null buffer skips only this face; later faces are still tried.
        SMeshBufferLightMap* buffer = it->second.room(face.vertexCount);
        if (!buffer)
            continue;

        const OctVertex* corners = &vertices[static_cast<u32>(face.firstVertex)];
        // One flat normal, taken from the first three corners, serves the whole face.
        const core::vector3df normal = faceNormal(corners[0].pos, corners[1].pos, corners[2].pos);
        const u32 base = buffer->Vertices.size();
        buffer->Vertices.reallocate(base + face.vertexCount);
        for (u32 k = 0; k < face.vertexCount; ++k)
        {
            const OctVertex& v = corners[k];
            video::S3DVertex2TCoords vertex;
            vertex.Pos = v.pos;
            vertex.Normal = normal;
            // Every vertex gets white with alpha 0.
            vertex.Color = video::SColor(0, 255, 255, 255);
            // A face without a texture carries its light-map coordinates in the first set, because
            // its light map moves to layer 0 when the materials are made.
            if (t == 0)
            {
                vertex.TCoords.set(v.lc[0], v.lc[1]);
                vertex.TCoords2.set(0.f, 0.f);
            }
            else
            {
                vertex.TCoords.set(v.tc[0], v.tc[1]);
                vertex.TCoords2.set(v.lc[0], v.lc[1]);
            }
            buffer->Vertices.push_back(vertex);
        }
        appendZigZag(buffer->Indices, base, face.vertexCount);
    }

    // Textures by name, beside the level when the name alone is not found.
    std::vector<video::ITexture*> textures(textureSlots + 1, nullptr);
    for (u32 i = 0; driver && i < textureSlots; ++i)
    {
        if (!textureFilled[i])
            continue;
        // The bare name is tried first through the file system; otherwise it is joined to the
        // level's directory.
        if (m_fileSystem && m_fileSystem->existFile(textureNames[i]))
            textures[i + 1] = driver->getTexture(textureNames[i]);
        else
        {
            core::stringc name = m_fileSystem ? m_fileSystem->getFileDir(fileName) : core::stringc(".");
            name += "/";
            name += textureNames[i];
            textures[i + 1] = driver->getTexture(name);
        }
    }

    // Light maps become textures without mip-maps; their texels are stored column by column as
    // blue, green, red.
    std::vector<video::ITexture*> lightMapTextures(lightMapSlots + 1, nullptr);
    // Without a driver no light-map texture is made, and the chains keep null textures.
    if (driver)
    {
        MipMapsOff noMipMaps(driver);
        // One image is refilled for each light map.
        video::CImage* image = new (MemHint(0))
            video::CImage(video::ECF_R8G8B8, core::dimension2d<s32>(LIGHTMAP_SIDE, LIGHTMAP_SIDE));
        for (u32 i = 0; i < lightMapSlots; ++i)
        {
            const u8* texels = lightMaps[i];
            if (!texels)
                continue;
            for (u32 x = 0; x < LIGHTMAP_SIDE; ++x)
                for (u32 y = 0; y < LIGHTMAP_SIDE; ++y)
                {
                    // Texels are stored column by column: x = 1, y = 2 reads from byte (1 × 128 +
                    // 2) × 3 = 390.
                    const u8* p = texels + (x * LIGHTMAP_SIDE + y) * 3;
                    image->setPixel(x, y, video::SColor(255, p[2], p[1], p[0]));
                }
            // Each name is the level's file name plus ".lightmap." and the slot number, for
            // example a.oct.lightmap.1 for the first slot.
            core::stringc name = fileName;
            name += ".lightmap.";
            name += core::stringc(i + 1);
            lightMapTextures[i + 1] = driver->addTexture(name.c_str(), image);
        }
        image->drop();
    }

    SMesh* mesh = new (MemHint(0)) SMesh();
    // std::map visits keys in ascending order, so buffers are added by light-map slot and then by
    // texture slot.
    for (auto& entry : chains)
    {
        const u32 t = static_cast<u32>(entry.first % (textureSlots + 1));
        const u32 l = static_cast<u32>(entry.first / (textureSlots + 1));
        video::SMaterial& material = entry.second.first()->Material;
        material.setTexture(0, textures[t]);
        material.setTexture(1, lightMapTextures[l]);
        // With both textures the material stays EMT_LIGHTMAP and unlit. With only a light map, the
        // light map moves to layer 0 and the material becomes lit solid. With only a texture, or
        // with neither, it becomes lit solid.
        if (!material.getTexture(0))
        {
            if (material.getTexture(1))
            {
                material.setTexture(0, material.getTexture(1));
                material.setTexture(1, nullptr);
            }
            material.setMaterialType(video::EMT_SOLID);
            material.setFlag(video::EMF_LIGHTING, true);
        }
        else if (!material.getTexture(1))
        {
            material.setMaterialType(video::EMT_SOLID);
            material.setFlag(video::EMF_LIGHTING, true);
        }
        // The material is set on the chain's first buffer before shareFirstMaterial is called.
        entry.second.shareFirstMaterial();
        entry.second.addFilledTo(*mesh, true);
    }
    return wrapLevelMesh(mesh, EAMT_OCT);
}
} // namespace scene
} // namespace irr
