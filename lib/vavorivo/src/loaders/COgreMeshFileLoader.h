// Reads binary Ogre meshes (serializer versions 1.30 and 1.40, either byte order) into one static
// mesh, a buffer per submesh, and gives each buffer the material its submesh names in the material
// script beside the mesh file (COgreMaterialScript.cpp).
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IMeshLoader.h"
#include "SMaterial.h"
#include "Vector3d.h"

#include <vector>

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class IMeshBuffer;
class LoaderOutputBudget;
class SMesh;

class COgreMeshFileLoader : public IMeshLoader
{
public:
    //! Grabs both (either may be null): the file system opens material scripts, the driver loads
    //! their textures.
    COgreMeshFileLoader(io::IFileSystem* fs, video::IVideoDriver* driver);
    ~COgreMeshFileLoader() override;

    //! True for any name containing ".mesh".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's mesh; null when the file is not an Ogre mesh of a known version.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    //! The bytes of one file with a reading position; reads past the end give zero and stay at
    //! the end. Mesh files reverse every field when the swap flag is set.
    struct Input
    {
        std::vector<u8> bytes;
        u32 pos = 0;
        bool swap = false;

        u32 size() const { return static_cast<u32>(bytes.size()); }
        bool atEnd() const { return pos >= size(); }
        void seek(u32 position) { pos = position < size() ? position : size(); }
        u8 readU8();
        u16 readU16();
        u32 readU32();
        s32 readS32() { return static_cast<s32>(readU32()); }
        f32 readF32();
    };

    //! One chunk: its id, the length its header states, and where it begins and ends. The end lies
    //! between the header's end and the parent's end, so no chunk reaches past its parent.
    struct ChunkData
    {
        u16 id = 0;
        u32 length = 0;
        u32 start = 0;
        u32 end = 0;
    };

    struct OgreVertexComponent
    {
        u16 Source = 0;
        u16 Type = 0;
        u16 Semantic = 0;
        //! In floats.
        u16 Offset = 0;
        u16 Index = 0;
    };

    struct OgreVertexData
    {
        u16 BindIndex = 0;
        //! In floats.
        u16 VertexSize = 0;
        //! Empty when the buffer had no data chunk.
        std::vector<f32> Data;
    };

    struct OgreGeometry
    {
        s32 NumVertex = 0;
        std::vector<OgreVertexComponent> Elements;
        std::vector<OgreVertexData> Buffers;
    };

    struct OgreTextureAlias
    {
        core::stringc Texture;
        core::stringc Alias;
    };

    struct OgreSubMesh
    {
        core::stringc Material;
        bool SharedVertices = false;
        std::vector<s32> Indices;
        OgreGeometry Geometry;
        u16 Operation = 0;
        std::vector<OgreTextureAlias> TextureAliases;
        bool Indices32Bit = false;
    };

    struct OgreMesh
    {
        bool SkeletalAnimation = false;
        OgreGeometry Geometry;
        std::vector<OgreSubMesh> SubMeshes;
        core::vector3df BBoxMinEdge;
        core::vector3df BBoxMaxEdge;
        f32 BBoxRadius = 0.f;
    };

    struct OgrePass
    {
        video::SMaterial Material;
        core::stringc Texture;
        core::stringc TextureAlias;
        core::stringc TextureWords[3];
        bool AmbientTokenColor = false;
        bool DiffuseTokenColor = false;
        bool SpecularTokenColor = false;
        bool EmissiveTokenColor = false;
        bool ColorWrite = true;
        u32 MaxLights = 8;
        f32 PointSize = 1.f;
        bool PointSprites = false;
        u32 PointSizeMin = 0;
        u32 PointSizeMax = 0;
    };

    struct OgreTechnique
    {
        core::stringc Name;
        std::vector<OgrePass> Passes;
    };

    struct OgreMaterial
    {
        core::stringc Name;
        bool ReceiveShadows = true;
        bool TransparencyCastsShadows = false;
        std::vector<OgreTechnique> Techniques;
    };

    // The mesh file.
    void readChunkData(Input& in, ChunkData& data, u32 parentEnd);
    void skipChunk(Input& in, const ChunkData& data);
    void readString(Input& in, core::stringc& out);
    bool readChunk(Input& in);
    bool readObjectChunk(Input& in, ChunkData& parent, OgreMesh& mesh);
    bool readGeometry(Input& in, ChunkData& parent, OgreGeometry& geometry);
    bool readVertexDeclaration(Input& in, ChunkData& parent, OgreGeometry& geometry);
    bool readVertexBuffer(Input& in, ChunkData& parent, OgreGeometry& geometry);
    bool readSubMesh(Input& in, ChunkData& parent, OgreSubMesh& subMesh);
    //! One buffer per submesh, as far as the budget allows.
    void composeObject(const OgreMesh& mesh, LoaderOutputBudget& budget);
    template <class Buffer>
    IMeshBuffer* composeBuffer(const std::vector<s32>& indices, const OgreGeometry& geometry, bool lightMap);
    void setCurrentlyLoadingPath(io::IReadFile* file);
    void clearMeshes();

    // The material script (COgreMaterialScript.cpp).
    void loadMaterials(io::IReadFile* meshFile);
    void getMaterialToken(Input& in, core::stringc& token, bool noNewLine = false);
    //! True for "vertexcolour", which leaves the colour as it was.
    bool readColor(Input& in, video::SColor& color);
    f32 readNumber(Input& in);
    void readTechnique(Input& in, OgreMaterial& material);
    void readPass(Input& in, OgreTechnique& technique);
    void readPassKeyword(Input& in, const core::stringc& keyword, OgrePass& pass);
    void readTextureUnit(Input& in, OgrePass& pass);
    void composeMeshBufferMaterial(IMeshBuffer* buffer, const core::stringc& materialName);

    io::IFileSystem* m_fileSystem;
    video::IVideoDriver* m_driver;
    core::stringc m_version;
    //! The name of the file being read, for log lines.
    core::stringc m_fileName;
    std::vector<OgreMesh> m_meshes;
    core::stringc m_currentlyLoadingFromPath;
    //! Every material of every script this loader read; the first of a name is the one used.
    std::vector<OgreMaterial> m_materials;
    SMesh* m_mesh = nullptr;
    //! Texture-coordinate components of the declaration read last, kept from load to load.
    u32 m_numUV = 0;
};

} // namespace scene
} // namespace irr
