/*
 * Turns a ".csm" file into a static mesh. The whole file is read into memory, parsed into a
 * CSMFile, and createVavorivoMesh adds each light map to the video driver as a texture. It then
 * builds one light-mapped buffer per surface, looking up both textures by name. Light maps are
 * named from the file's name and a number counted from 1. Surfaces refer to them by that same
 * number.
 */
#include "loaders/CCSMLoader.h"

#include "IAttributes.h"
#include "IImage.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "io/LittleEndianReader.h"
#include "loaders/CSMFile.h"
#include "loaders/LightMappedBuffers.h"
#include "loaders/LoaderFiles.h"

#include <cstring>
#include <vector>

namespace irr
{
namespace scene
{
namespace
{
//! The most vertices 16-bit indices can name.
const size_t MAX_SURFACE_VERTICES = 65536;

// File name, then "LMAP_", then the number: for "a.csm" and id 2 this gives "a.csmLMAP_2".
core::stringc lightMapName(const c8* fileName, s32 id)
{
    core::stringc name = fileName;
    name += "LMAP_";
    name += core::stringc(id);
    return name;
}
} // namespace

CCSMLoader::CCSMLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
}

bool CCSMLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".csm") != nullptr;
}

// A null file gives a null mesh from createCSMMesh, and that null is passed on as the result.
IAnimatedMesh* CCSMLoader::createMesh(io::IReadFile* file)
{
    IMesh* mesh = createCSMMesh(file);
    if (!mesh)
        return nullptr;
    // createVavorivoMesh makes a static mesh.
    return wrapLevelMesh(static_cast<SMesh*>(mesh), EAMT_CSM);
}

IMesh* CCSMLoader::createCSMMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    std::vector<u8> bytes;
    // The parser reads from the bytes in memory through a little-endian reader, not from the file.
    readWholeFile(file, bytes);
    io::LittleEndianReader in(bytes.data(), static_cast<u32>(bytes.size()));
    CSMFile csmFile;
    csmFile.load(in);

    core::stringc texturePath;
    // The texture folder is the scene parameter "CSM_TexturePath"; without a manager or parameters
    // it stays empty, so names become "/" plus the texture name.
    if (m_manager && m_manager->getParameters())
        texturePath = m_manager->getParameters()->getAttributeAsString("CSM_TexturePath");
    return createVavorivoMesh(csmFile, texturePath, file->getFileName());
}

IMesh* CCSMLoader::createVavorivoMesh(const CSMFile& csmFile, const core::stringc& texturePath, const c8* fileName)
{
    // A null name is treated as empty so the light-map names below can still be built.
    if (!fileName)
        fileName = "";
    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    SMesh* mesh = new (MemHint(0)) SMesh();

    // Without a driver no light maps are added, and the surfaces below get no textures. Maps are
    // numbered from 1, so the map at index 0 is named with id 1.
    for (u32 i = 0; driver && i < csmFile.lightMaps.size(); ++i)
    {
        const CSMLightMap& map = csmFile.lightMaps[i];
        const core::stringc name = lightMapName(fileName, static_cast<s32>(i + 1));
        os::Printer::log("CCSMLoader loading light map", name.c_str(), ELL_INFORMATION);
        // The image copies the pixels.
        video::IImage* image =
            driver->createImageFromData(video::ECF_A8R8G8B8, core::dimension2d<s32>(map.width, map.height),
                                        const_cast<u32*>(map.pixels.data()), false, true);
        if (!image)
            continue;
        driver->addTexture(name.c_str(), image);
        image->drop();
    }

    for (const CSMSurface& surface : csmFile.surfaces)
    {
        // A surface with exactly 65536 vertices is kept, since its indices 0 to 65535 still fit in
        // 16 bits.
        if (surface.vertices.size() > MAX_SURFACE_VERTICES)
        {
            os::Printer::log("CCSMLoader: surface with more vertices than 16-bit indices reach skipped", fileName,
                             ELL_WARNING);
            continue;
        }
        SMeshBufferLightMap* buffer = new (MemHint(0)) SMeshBufferLightMap();
        video::SMaterial& material = buffer->Material;
        if (driver)
        {
            core::stringc textureName = texturePath;
            textureName += "/";
            textureName += surface.textureName;
            material.setTexture(0, driver->getTexture(textureName));
            // The light map is found by the surface's id under the same name lightMapName gave it
            // above. An id with no matching map gets whatever the driver returns for an unknown
            // name.
            material.setTexture(1, driver->getTexture(lightMapName(fileName, surface.lightMapId)));
        }
        material.setFlag(video::EMF_LIGHTING, false);
        material.setMaterialType(video::EMT_LIGHTMAP_M4);

        buffer->Vertices.reallocate(static_cast<u32>(surface.vertices.size()));
        for (const video::S3DVertex2TCoords& v : surface.vertices)
            buffer->Vertices.push_back(v);
        const s32 vertexCount = static_cast<s32>(surface.vertices.size());
        buffer->Indices.reallocate(static_cast<u32>(surface.triangles.size() * 3));
        for (const CSMTriangle& t : surface.triangles)
        {
            // Triangles naming a vertex outside the surface are dropped.
            if (t.a < 0 || t.b < 0 || t.c < 0 || t.a >= vertexCount || t.b >= vertexCount || t.c >= vertexCount)
                continue;
            // Corners are stored as a, c, b, which reverses the winding of the file's triangles.
            buffer->Indices.push_back(static_cast<u16>(t.a));
            buffer->Indices.push_back(static_cast<u16>(t.c));
            buffer->Indices.push_back(static_cast<u16>(t.b));
        }
        buffer->recalculateBoundingBox();
        mesh->addMeshBuffer(buffer);
        // The mesh holds its own reference to the buffer, so this one is released.
        buffer->drop();
    }
    mesh->recalculateBoundingBox();
    return mesh;
}
} // namespace scene
} // namespace irr
