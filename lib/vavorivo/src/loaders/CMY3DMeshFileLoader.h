// Reads ".my3d" static scenes: materials with a main texture and a light map or reflection map
// (named, or stored inside the file) and meshes that share one light-mapped buffer per material.
#pragma once

#include "CoreString.h"
#include "IMeshLoader.h"
#include "SColor.h"
#include "SMeshBuffer.h"

#include <vector>

namespace irr
{
namespace io
{
class IFileSystem;
class LittleEndianReader;
} // namespace io
namespace video
{
class ITexture;
} // namespace video

namespace scene
{
class ISceneManager;

class CMY3DMeshFileLoader : public IMeshLoader
{
public:
    //! The manager is not grabbed (it owns this loader); the file system is.
    CMY3DMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem);
    ~CMY3DMeshFileLoader() override;

    //! True for any name containing ".my3d".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The scene's mesh with one reference, or null when the file is damaged.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    //! Reads a light map stored in the file at the reader's position and adds it to the driver as
    //! "My3D.Lightmap.N", N counting on over the program's run; null (logged) when it is damaged.
    video::ITexture* readEmbeddedLightmap(io::LittleEndianReader& in);

    //! The material header as stored.
    struct SMyMaterialHeader
    {
        core::stringc Name;
        u32 Index = 0;
        video::SColor AmbientColor, DiffuseColor, EmissiveColor, SpecularColor;
        f32 Transparency = 0.f;
        u32 TextureCount = 0;
    };

    struct SMyMaterialEntry
    {
        SMyMaterialHeader Header;
        core::stringc Texture1FileName;
        core::stringc Texture2FileName;
        video::ITexture* Texture1 = nullptr;
        video::ITexture* Texture2 = nullptr;
        video::E_MATERIAL_TYPE MaterialType = video::EMT_SOLID;
    };

    struct SMyMeshBufferEntry
    {
        s32 MaterialIndex = -1;
        SMeshBufferLightMap* MeshBuffer = nullptr;
    };

private:
    void clearEntries();
    //! Reads one material's header and texture entries; false when the load must end.
    bool readMaterial(io::LittleEndianReader& in, u16& id);
    //! Reads one mesh and appends its faces; false when the load must end.
    bool readMesh(io::LittleEndianReader& in, u16& id);
    //! A new buffer entry for a material index, its material made from the entry (or without one).
    SMyMeshBufferEntry& newBufferEntry(s32 materialIndex, const SMyMaterialEntry* material);

    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
    core::stringc m_fileDir;
    core::stringc m_texturePath;
    std::vector<SMyMaterialEntry> m_materials;
    std::vector<SMyMeshBufferEntry> m_buffers;
};
} // namespace scene
} // namespace irr
