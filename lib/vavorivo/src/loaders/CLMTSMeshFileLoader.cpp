/*
 * Reads an LMTS file from an in-memory copy: a header, then texture, subset and triangle sections,
 * each opened by a mark that must match or createMesh returns null. Header counts are clipped to
 * the records the remaining bytes can hold. The parsed records live in member vectors only for one
 * createMesh call, and cleanup empties them before and after. constructMesh turns each subset into
 * one or more light-mapped buffers and records in m_bufferSubsets which subset each buffer came
 * from. loadTextures must run after it: it uses that list, with the per-kind ranks in entryMap, to
 * give every buffer its texture and light map.
 */
#include "loaders/CLMTSMeshFileLoader.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SMesh.h"
#include "io/LittleEndianReader.h"
#include "loaders/LightMappedBuffers.h"
#include "loaders/LoaderFiles.h"
#include "loaders/LoaderOutputBudget.h"

#include <cstdio>
#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
// Section marks compared with little-endian u32 reads: one in the header, then one before each of
// the texture, subset and triangle sections.
const u32 MAGIC_LMTS = 0x53544D4C;
const u32 MAGIC_TEXT = 0x54584554;
const u32 MAGIC_SUBS = 0x53425553;
const u32 MAGIC_TRIS = 0x53495254;
// A texture record is a 256-byte name field followed by a u16 of flags: 256 + 2 = 258.
const u32 TEXTURE_RECORD_SIZE = 258;
// A subset record holds two u32 and two u16: 4 + 4 + 2 + 2 = 12 bytes.
const u32 SUBSET_RECORD_SIZE = 12;
// A triangle record holds three vertices of seven f32 each: 3 × 7 × 4 = 84 bytes.
const u32 TRIANGLE_RECORD_SIZE = 84;
const u32 NAME_WIDTH = 256;

// The smaller of a header count and the number of whole records left in the input, so the section
// loops stay inside the data.
u32 atMost(u32 count, u32 present)
{
    return count < present ? count : present;
}
} // namespace

CLMTSMeshFileLoader::CLMTSMeshFileLoader(io::IFileSystem* fileSystem, video::IVideoDriver* driver,
                                         io::IAttributes* parameters)
    : m_fileSystem(fileSystem), m_driver(driver), m_parameters(parameters), m_header()
{
    if (m_fileSystem)
        m_fileSystem->grab();
    if (m_driver)
        m_driver->grab();
}

CLMTSMeshFileLoader::~CLMTSMeshFileLoader()
{
    if (m_driver)
        m_driver->drop();
    if (m_fileSystem)
        m_fileSystem->drop();
}

// Matches the text anywhere and case-sensitively: "scene.lmts.bak" is accepted, "scene.LMTS" is
// not.
bool CLMTSMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".lmts") != nullptr;
}

// Empties all per-load vectors. createMesh calls it before parsing, on a bad subset or triangle
// mark, and after building, so nothing from one file carries into the next.
void CLMTSMeshFileLoader::cleanup()
{
    m_textures.clear();
    m_subsets.clear();
    m_vertices.clear();
    m_bufferSubsets.clear();
}

IAnimatedMesh* CLMTSMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    cleanup();
    std::vector<u8> bytes;
    readWholeFile(file, bytes);
    io::LittleEndianReader in(bytes.data(), static_cast<u32>(bytes.size()));

    m_header.MagicID = in.readU32();
    m_header.Version = in.readU32();
    m_header.HeaderSize = in.readU32();
    m_header.TextureCount = in.readU16();
    m_header.SubsetCount = in.readU16();
    m_header.TriangleCount = in.readU32();
    m_header.SubsetSize = in.readU16();
    m_header.VertexSize = in.readU16();
    if (m_header.MagicID != MAGIC_LMTS)
    {
        os::Printer::log("LMTS ERROR: wrong header magic id!", ELL_ERROR);
        return nullptr;
    }
    if (in.readU32() != MAGIC_TEXT)
    {
        os::Printer::log("LMTS ERROR: wrong texture magic id!", ELL_ERROR);
        return nullptr;
    }

    // Each record's rank among the records of its kind: plain textures and light maps are
    // numbered separately.
    core::array<u32> entryMap;
    u32 textureCount = 0;
    u32 lightMapCount = 0;
    // For example, a header claiming 10 textures with 1,000 bytes left yields 1000 / 258 = 3
    // records.
    const u32 textureRecords = atMost(m_header.TextureCount, in.remaining() / TEXTURE_RECORD_SIZE);
    m_textures.resize(textureRecords);
    entryMap.reallocate(textureRecords);
    for (STextureRecord& record : m_textures)
    {
        const u32 start = in.pos();
        u32 length = 0;
        // The name ends at its first zero byte or after all 256 bytes; the skip below always moves
        // past the full field.
        while (length < NAME_WIDTH && bytes[start + length])
            ++length;
        record.Filename = core::stringc(reinterpret_cast<const c8*>(&bytes[start]), length);
        in.skip(NAME_WIDTH);
        record.Flags = in.readU16();
        // Flag bit 0 marks a light map. Flags 0, 1, 0 give ranks 0, 0, 1 and end with textureCount
        // 2 and lightMapCount 1.
        entryMap.push_back((record.Flags & 1) ? lightMapCount++ : textureCount++);
    }
    // A short texture table moves the reader to the end, so its leftover bytes are never taken as
    // the subset section.
    if (textureRecords < m_header.TextureCount)
        in.skip(in.remaining());

    if (in.readU32() != MAGIC_SUBS)
    {
        os::Printer::log("LMTS ERROR: wrong subset magic id!", ELL_ERROR);
        cleanup();
        return nullptr;
    }
    // Clipped like the textures: 5 subsets declared with 30 bytes left gives 30 / 12 = 2.
    m_subsets.resize(atMost(m_header.SubsetCount, in.remaining() / SUBSET_RECORD_SIZE));
    for (SSubset& subset : m_subsets)
    {
        subset.Offset = in.readU32();
        subset.Count = in.readU32();
        subset.TextureEntry = in.readU16();
        subset.LightMapEntry = in.readU16();
    }
    if (m_subsets.size() < m_header.SubsetCount)
        in.skip(in.remaining());

    if (in.readU32() != MAGIC_TRIS)
    {
        os::Printer::log("LMTS ERROR: wrong triangle magic id!", ELL_ERROR);
        cleanup();
        return nullptr;
    }
    m_vertices.resize(static_cast<size_t>(atMost(m_header.TriangleCount, in.remaining() / TRIANGLE_RECORD_SIZE)) * 3);
    for (SVertex& v : m_vertices)
    {
        // Per vertex: the position, then the first coordinate pair, then the light-map pair, which
        // become the two coordinate sets of S3DVertex2TCoords in constructMesh.
        v.x = in.readF32();
        v.y = in.readF32();
        v.z = in.readF32();
        v.tu = in.readF32();
        v.tv = in.readF32();
        v.lu = in.readF32();
        v.lv = in.readF32();
    }

    SMesh* mesh = new (MemHint(0)) SMesh();
    const core::stringc fileName = file->getFileName();
    // One budget, sized by the input length, is shared by all subsets in constructMesh.
    LoaderOutputBudget budget(bytes.size(), fileName.c_str());
    // constructMesh must come first: it fills m_bufferSubsets, which loadTextures reads to match
    // buffers with subsets.
    constructMesh(mesh, budget);
    loadTextures(mesh, textureCount, lightMapCount, entryMap);
    cleanup();

    return wrapLevelMesh(mesh, EAMT_LMTS);
}

void CLMTSMeshFileLoader::constructMesh(SMesh* mesh, LoaderOutputBudget& budget)
{
    // Every buffer starts from this light-map material with lighting off; loadTextures turns it
    // solid where no light map is found.
    video::SMaterial material;
    material.setMaterialType(video::EMT_LIGHTMAP);
    material.setFlag(video::EMF_LIGHTING, false);
    const u64 triangleCount = m_vertices.size() / 3;

    for (u32 s = 0; s < m_subsets.size(); ++s)
    {
        const SSubset& subset = m_subsets[s];
        // A subset is clipped to the triangles the file holds; past 65,535 vertices its triangles
        // continue in another buffer of the same material, added right after.
        LightMapBufferChain chain(material);
        // With 100 triangles read, Offset 90 and Count 20 give triangles 90 to 99; Offset 150
        // gives an empty range at 100.
        const u64 first = subset.Offset < triangleCount ? subset.Offset : triangleCount;
        u64 end = first + subset.Count < triangleCount ? first + subset.Count : triangleCount;
        // Subsets may overlap: together they make no more than the file's size allows, each
        // triangle three vertices and three indices.
        end = first + budget.take(end - first, 6);
        for (u64 t = first; t < end; ++t)
        {
            // Room is asked for all three corners before the triangle is written, so a triangle
            // never straddles two buffers.
            SMeshBufferLightMap* buffer = chain.room(3);
            const SVertex* corners = &m_vertices[static_cast<size_t>(t * 3)];
            const u32 base = buffer->Vertices.size();
            core::vector3df positions[3];
            for (u32 k = 0; k < 3; ++k)
                positions[k].set(corners[k].x, corners[k].y, corners[k].z);
            // Corners are not shared between triangles: each gets three new vertices with the same
            // flat face normal and white colour.
            const core::vector3df normal = faceNormal(positions[0], positions[1], positions[2]);
            for (u32 k = 0; k < 3; ++k)
            {
                buffer->Vertices.push_back(video::S3DVertex2TCoords(
                    positions[k], normal, video::SColor(255, 255, 255, 255),
                    core::vector2df(corners[k].tu, corners[k].tv), core::vector2df(corners[k].lu, corners[k].lv)));
                buffer->Indices.push_back(static_cast<u16>(base + k));
            }
        }
        // Buffers go into the mesh in chain order with their subset index pushed alongside, so
        // m_bufferSubsets[b] belongs to mesh buffer b.
        for (SMeshBufferLightMap* buffer : chain.buffers())
        {
            buffer->recalculateBoundingBox();
            mesh->addMeshBuffer(buffer);
            m_bufferSubsets.push_back(s);
        }
    }
    mesh->recalculateBoundingBox();
}

void CLMTSMeshFileLoader::loadTextures(SMesh* mesh, u32 textureCount, u32 lightMapCount,
                                       const core::array<u32>& entryMap)
{
    // Without a driver or file system no texture is set and every buffer keeps the light-map
    // material.
    if (!m_driver || !m_fileSystem)
        return;
    std::vector<video::ITexture*> textures(textureCount, nullptr);
    std::vector<video::ITexture*> lightMaps(lightMapCount, nullptr);
    core::stringc prefix;
    // The prefix is prepended as given, with no separator added.
    if (m_parameters)
        prefix = m_parameters->getAttributeAsString("LMTS_TexturePath");

    for (u32 i = 0; i < m_textures.size() && i < entryMap.size(); ++i)
    {
        core::stringc name = prefix;
        name += m_textures[i].Filename;
        video::ITexture* texture = nullptr;
        if (m_fileSystem->existFile(name))
            texture = m_driver->getTexture(name);
        else
        {
            core::stringc message = "LMTS WARNING: Texture does not exist: ";
            message += name;
            os::Printer::log(message.c_str(), ELL_WARNING);
        }
        std::vector<video::ITexture*>& list = (m_textures[i].Flags & 1) ? lightMaps : textures;
        if (entryMap[i] < list.size())
            list[entryMap[i]] = texture;
    }

    // A subset split over several buffers gives each the same textures.
    for (u32 b = 0; b < m_bufferSubsets.size() && b < mesh->getMeshBufferCount(); ++b)
    {
        const SSubset& subset = m_subsets[m_bufferSubsets[b]];
        video::SMaterial& material = mesh->getMeshBuffer(b)->getMaterial();
        // An entry naming a record of the other kind gives no texture.
        const u16 t = subset.TextureEntry;
        // For example, a TextureEntry naming a record with flag bit 0 set leaves layer 0
        // unchanged.
        if (t < m_textures.size() && !(m_textures[t].Flags & 1))
            material.setTexture(0, textures[entryMap[t]]);
        const u16 l = subset.LightMapEntry;
        if (l < m_textures.size() && (m_textures[l].Flags & 1))
            material.setTexture(1, lightMaps[entryMap[l]]);
        // A buffer whose light-map layer is still empty, through a wrong-kind entry or a missing
        // file, becomes plain solid.
        if (!material.getTexture(1))
            material.setMaterialType(video::EMT_SOLID);
    }
}
} // namespace scene
} // namespace irr
