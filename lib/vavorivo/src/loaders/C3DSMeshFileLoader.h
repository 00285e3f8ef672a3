// Reads 3D Studio files (".3ds") into one static mesh: the chunk walk and the objects' geometry
// (C3DSMeshFileLoader.cpp), and the material chunks with their textures (C3DSMaterials.cpp).
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IMeshLoader.h"
#include "SColor.h"
#include "SMaterial.h"

#include <vector>

namespace irr
{
namespace io
{
class IFileSystem;
class LittleEndianReader;
} // namespace io

namespace scene
{
class ISceneManager;
class SMesh;

class C3DSMeshFileLoader : public IMeshLoader
{
public:
    //! The manager is not grabbed (it owns this loader); the file system is.
    C3DSMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem);
    ~C3DSMeshFileLoader() override;

    //! True for any name containing ".3ds" or ".3DS".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's mesh, or null when it does not start with a main chunk.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    //! A chunk as read: its id and where it starts and ends in the file. Its end lies between its
    //! header's end and its parent's end, whatever length the file gives.
    struct ChunkData
    {
        u16 id = 0;
        u32 start = 0;
        u32 end = 0;
    };

    struct SMaterialGroup
    {
        core::stringc MaterialName;
        std::vector<u16> Faces;
    };

    struct SCurrentMaterial
    {
        void clear();

        video::SMaterial Material;
        core::stringc Name;
        //! Texture, specular, opacity, reflection and bump map names and strengths.
        core::stringc Filename[5];
        f32 Strength[5] = {0.f, 0.f, 0.f, 0.f, 0.f};
    };

    //! The next chunk header inside parent.
    ChunkData readChunkHeader(const ChunkData& parent);
    //! Moves to the chunk's end unless reading went past it already.
    void skipChunk(const ChunkData& chunk);
    bool inside(const ChunkData& chunk) const;
    //! The bytes of the chunk after the read position.
    u32 leftIn(const ChunkData& chunk) const;

    void readChunk(const ChunkData& parent);
    core::stringc readString(const ChunkData& chunk);
    void readObjectChunk(const ChunkData& parent, u32 depth);
    void readVertices(const ChunkData& chunk);
    void readIndices(const ChunkData& chunk, u32 depth);
    void readTextureCoords(const ChunkData& chunk);
    void readMaterialGroup(const ChunkData& chunk);
    void composeObject();
    void readFrameChunk(const ChunkData& parent);
    void cleanUp();

    // Materials (C3DSMaterials.cpp).
    void readMaterialChunk(const ChunkData& parent);
    //! One colour or percentage sub-chunk; false, out unchanged, for a kind not known.
    bool readColorChunk(const ChunkData& parent, video::SColor& out);
    bool readPercentageChunk(const ChunkData& parent, f32& out);
    void loadMaterials();
    video::ITexture* findTexture(const core::stringc& name);

    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
    io::LittleEndianReader* m_reader = nullptr;
    core::stringc m_fileName;

    std::vector<core::vector3df> m_vertices;
    //! Three corners and a flags word per face.
    std::vector<u16> m_indices;
    std::vector<core::vector2df> m_tcoords;
    std::vector<SMaterialGroup> m_materialGroups;

    SCurrentMaterial m_currentMaterial;
    std::vector<SCurrentMaterial> m_materials;
    //! Per material that has its buffer already, the buffer's place in the mesh (a full buffer
    //! continues in a new one at that place).
    std::vector<u32> m_materialBuffers;
    SMesh* m_mesh = nullptr;
};

} // namespace scene
} // namespace irr
