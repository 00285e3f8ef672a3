// The 3DS material chunks: colours, shininess, transparency, shading and the five texture maps,
// and the buffers made from the finished materials with their textures.
#include "loaders/C3DSMeshFileLoader.h"

#include "IFileSystem.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "io/LittleEndianReader.h"
#include "loaders/MeshLoaderRules.h"

namespace irr
{
namespace scene
{
namespace
{
// Chunk ids of the material section and of its colour and percentage sub-chunks, each compared
// with the 16-bit id that a chunk header reads.
enum : u16
{
    C3DS_MATNAME = 0xA000,
    C3DS_MATAMBIENT = 0xA010,
    C3DS_MATDIFFUSE = 0xA020,
    C3DS_MATSPECULAR = 0xA030,
    C3DS_MATSHININESS = 0xA040,
    C3DS_MATTRANSPARENCY = 0xA050,
    C3DS_MATTWO_SIDE = 0xA081,
    C3DS_MATWIRE = 0xA085,
    C3DS_MATSHADING = 0xA100,
    C3DS_MATTEXMAP = 0xA200,
    C3DS_MATSPECMAP = 0xA204,
    C3DS_MATOPACMAP = 0xA210,
    C3DS_MATREFLMAP = 0xA220,
    C3DS_MATBUMPMAP = 0xA230,
    C3DS_MATMAPFILE = 0xA300,
    C3DS_MAT_TEXTILING = 0xA351,
    C3DS_MAT_USCALE = 0xA354,
    C3DS_MAT_VSCALE = 0xA356,
    C3DS_MAT_UOFFSET = 0xA358,
    C3DS_MAT_VOFFSET = 0xA35A,
    C3DS_COL_RGB = 0x0010,
    C3DS_COL_TRU = 0x0011,
    C3DS_COL_LIN_24 = 0x0012,
    C3DS_COL_LIN_F = 0x0013,
    C3DS_PERCENTAGE_I = 0x0030,
    C3DS_PERCENTAGE_F = 0x0031,
};

// Index into the per-material Filename and Strength arrays, one slot for each texture map chunk.
enum
{
    MAP_TEXTURE = 0,
    MAP_SPECULAR,
    MAP_OPACITY,
    MAP_REFLECTION,
    MAP_BUMP
};

//! The text at the reader's position up to the first zero byte or the chunk's end, which the
//! reader is left at.
core::stringc readChunkText(io::LittleEndianReader& reader, u32 end)
{
    core::stringc text;
    bool ended = false;
    // The loop runs on past the first zero byte and drops the rest, so the reader ends at the
    // chunk end, or wherever the data ran out.
    while (reader.pos() < end && !reader.overran())
    {
        const c8 c = static_cast<c8>(reader.readU8());
        ended = ended || c == 0;
        if (!ended)
            text.append(c);
    }
    return text;
}
} // namespace

// Resets the material being collected after it is pushed, so the next material chunk starts with
// no name, map files or strengths from the previous one.
void C3DSMeshFileLoader::SCurrentMaterial::clear()
{
    Material = video::SMaterial();
    Name = "";
    for (u32 i = 0; i < 5; ++i)
    {
        Filename[i] = "";
        Strength[i] = 0.f;
    }
}

// Reads one material's sub-chunks into m_currentMaterial until the parent ends, then appends it to
// m_materials. The buffers for it are made later by loadMaterials.
void C3DSMeshFileLoader::readMaterialChunk(const ChunkData& parent)
{
    os::Printer::log("Load material chunk.", ELL_INFORMATION);
    video::SMaterial& material = m_currentMaterial.Material;
    // The map whose sub-chunks are being read. A file-name chunk goes into this slot, and a file
    // name that comes before any map chunk is dropped.
    s32 map = -1;
    while (inside(parent))
    {
        const ChunkData data = readChunkHeader(parent);
        video::SColor colour;
        f32 value = 0.f;
        switch (data.id)
        {
        case C3DS_MATNAME:
        {
            const core::stringc name = readChunkText(*m_reader, data.end);
            if (!name.empty())
                m_currentMaterial.Name = name;
            break;
        }
        case C3DS_MATAMBIENT:
            // A colour setter is called only for a colour that was read and that differs from the
            // current one.
            if (readColorChunk(data, colour) && colour != material.AmbientColor)
                material.setAmbientColor(colour);
            break;
        case C3DS_MATDIFFUSE:
            if (readColorChunk(data, colour) && colour != material.DiffuseColor)
                material.setDiffuseColor(colour);
            break;
        case C3DS_MATSPECULAR:
            if (readColorChunk(data, colour) && colour != material.SpecularColor)
                material.setSpecularColor(colour);
            break;
        case C3DS_MATSHININESS:
            if (readPercentageChunk(data, value))
                material.setShininess(value);
            break;
        case C3DS_MATTRANSPARENCY:
            if (!readPercentageChunk(data, value))
                break;
            // A transparency of 0.5 becomes the type parameter of vertex-alpha transparency; 0 or
            // below makes the material solid.
            if (value > 0.f)
            {
                material.setMaterialTypeParam(value);
                material.setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
            }
            else
                material.setMaterialType(video::EMT_SOLID);
            break;
        case C3DS_MATTWO_SIDE:
            material.setFlag(video::EMF_BACK_FACE_CULLING, false);
            break;
        case C3DS_MATWIRE:
            material.setFlag(video::EMF_WIREFRAME, true);
            break;
        case C3DS_MATSHADING:
        {
            // Shading 0 turns wireframe on, 1 gives flat shading and 2 gives Gouraud shading.
            // Other values leave the flags unchanged, and the rest of the chunk is skipped.
            const u16 shading = m_reader->readU16();
            if (shading == 0)
                material.setFlag(video::EMF_WIREFRAME, true);
            else if (shading == 1 || shading == 2)
            {
                material.setFlag(video::EMF_WIREFRAME, false);
                material.setFlag(video::EMF_GOURAUD_SHADING, shading == 2);
            }
            skipChunk(data);
            break;
        }
        case C3DS_MATTEXMAP:
        case C3DS_MATSPECMAP:
        case C3DS_MATOPACMAP:
        case C3DS_MATREFLMAP:
        case C3DS_MATBUMPMAP:
        {
            map = data.id == C3DS_MATTEXMAP    ? MAP_TEXTURE
                  : data.id == C3DS_MATSPECMAP ? MAP_SPECULAR
                  : data.id == C3DS_MATOPACMAP ? MAP_OPACITY
                  : data.id == C3DS_MATREFLMAP ? MAP_REFLECTION
                                               : MAP_BUMP;
            // The map's own sub-chunks follow in this loop; a leading strength is read here.
            const u32 at = m_reader->pos();
            // Peeks at the next chunk id and moves back, so that readPercentageChunk reads a
            // strength sub-chunk through its own header. A reflection map never takes a strength.
            const u16 next = m_reader->readU16();
            m_reader->seek(at);
            if ((next == C3DS_PERCENTAGE_I || next == C3DS_PERCENTAGE_F) && map != MAP_REFLECTION)
                readPercentageChunk(data, m_currentMaterial.Strength[map]);
            break;
        }
        case C3DS_MATMAPFILE:
        {
            const core::stringc name = readChunkText(*m_reader, data.end);
            if (map >= 0)
                m_currentMaterial.Filename[map] = name;
            break;
        }
        // The tiling field is 2 bytes, and each scale and offset is a 4-byte float; all of them
        // are passed over unused.
        case C3DS_MAT_TEXTILING:
            m_reader->skip(2);
            break;
        case C3DS_MAT_USCALE:
        case C3DS_MAT_VSCALE:
        case C3DS_MAT_UOFFSET:
        case C3DS_MAT_VOFFSET:
            m_reader->skip(4);
            break;
        default:
            skipChunk(data);
            break;
        }
    }
    // The material is pushed however the loop ended, overrun included, so each material chunk adds
    // exactly one entry.
    m_materials.push_back(m_currentMaterial);
    m_currentMaterial.clear();
}

// Reads one colour sub-chunk of the parent. A float triple passes through lowByteOfScaled, a byte
// triple is used as it is, and alpha is always 255.
bool C3DSMeshFileLoader::readColorChunk(const ChunkData& parent, video::SColor& out)
{
    os::Printer::log("Load color chunk.", ELL_INFORMATION);
    const ChunkData data = readChunkHeader(parent);
    if (data.id == C3DS_COL_RGB || data.id == C3DS_COL_LIN_F)
    {
        const f32 r = m_reader->readF32();
        const f32 g = m_reader->readF32();
        const f32 b = m_reader->readF32();
        out = video::SColor(255, lowByteOfScaled(r), lowByteOfScaled(g), lowByteOfScaled(b));
        return true;
    }
    if (data.id == C3DS_COL_TRU || data.id == C3DS_COL_LIN_24)
    {
        const u32 r = m_reader->readU8();
        const u32 g = m_reader->readU8();
        const u32 b = m_reader->readU8();
        out = video::SColor(255, r, g, b);
        return true;
    }
    os::Printer::log("Unknown size of color chunk in 3Ds file.", ELL_WARNING);
    // An unknown colour type is skipped whole, so the caller's loop resumes at the next chunk.
    skipChunk(data);
    return false;
}

bool C3DSMeshFileLoader::readPercentageChunk(const ChunkData& parent, f32& out)
{
    os::Printer::log("Load percentage chunk.", ELL_INFORMATION);
    const ChunkData data = readChunkHeader(parent);
    if (data.id == C3DS_PERCENTAGE_I)
    {
        // An integer percentage is a signed 16-bit count of hundredths: 75 gives 0.75, and -20
        // gives -0.2.
        out = static_cast<f32>(static_cast<s16>(m_reader->readU16()) / 100.0);
        return true;
    }
    if (data.id == C3DS_PERCENTAGE_F)
    {
        out = m_reader->readF32();
        return true;
    }
    os::Printer::log("Unknown percentage chunk in 3Ds file.", ELL_WARNING);
    skipChunk(data);
    return false;
}

// Tries the name as stored first, then the stored name's base name in the folder of the mesh file.
// Without a driver, no search is made.
video::ITexture* C3DSMeshFileLoader::findTexture(const core::stringc& name)
{
    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    if (!driver)
        return nullptr;
    video::ITexture* texture = nullptr;
    if (m_fileSystem && m_fileSystem->existFile(name.c_str()))
        texture = driver->getTexture(name.c_str());
    if (!texture && m_fileSystem)
    {
        const core::stringc beside = m_fileSystem->getFileDir(m_fileName) + "/" + m_fileSystem->getFileBasename(name);
        if (m_fileSystem->existFile(beside.c_str()))
            texture = driver->getTexture(beside.c_str());
    }
    if (!texture)
        os::Printer::log("Could not load a texture for entry in 3ds file", name.c_str(), ELL_WARNING);
    return texture;
}

// Makes one mesh buffer for each material read since the last call and records that buffer's mesh
// index in m_materialBuffers, so m_materialBuffers[i] names the buffer of m_materials[i].
void C3DSMeshFileLoader::loadMaterials()
{
    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    // Only materials read since the last call get a buffer: one buffer per material, however
    // many objects follow.
    for (size_t i = m_materialBuffers.size(); i < m_materials.size(); ++i)
    {
        const SCurrentMaterial& entry = m_materials[i];
        SMeshBuffer* buffer = new (MemHint(0)) SMeshBuffer();
        m_materialBuffers.push_back(m_mesh->getMeshBufferCount());
        m_mesh->addMeshBuffer(buffer);
        video::SMaterial& material = buffer->Material;
        material = entry.Material;
        video::ITexture* texture = nullptr;
        // Maps are applied in a fixed order, and each can override the one before. The diffuse map
        // sets layer 0; an opacity map replaces it and makes the material additive-transparent.
        if (!entry.Filename[MAP_TEXTURE].empty() && (texture = findTexture(entry.Filename[MAP_TEXTURE])))
            material.setTexture(0, texture);
        if (!entry.Filename[MAP_OPACITY].empty() && (texture = findTexture(entry.Filename[MAP_OPACITY])))
        {
            material.setTexture(0, texture);
            material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        }
        if (!entry.Filename[MAP_REFLECTION].empty() && (texture = findTexture(entry.Filename[MAP_REFLECTION])))
        {
            // The reflection map takes layer 0, and whatever was on layer 0 moves to layer 1 for
            // two-layer reflection.
            material.setTexture(1, material.getTexture(0));
            material.setTexture(0, texture);
            material.setMaterialType(video::EMT_REFLECTION_2_LAYER);
        }
        // A bump map takes layer 1 and makes the material a parallax map. Its texture goes to
        // makeNormalMapTexture with ten times the read strength, so 0.5 gives 5.
        if (!entry.Filename[MAP_BUMP].empty() && (texture = findTexture(entry.Filename[MAP_BUMP])))
        {
            material.setTexture(1, texture);
            if (driver)
                driver->makeNormalMapTexture(texture, entry.Strength[MAP_BUMP] * 10.f);
            material.setMaterialType(video::EMT_PARALLAX_MAP_SOLID);
            material.setMaterialTypeParam(0.035f);
        }
        buffer->drop();
    }
}

} // namespace scene
} // namespace irr
