// A level file ("IBSP", version 46) as three meshes: mesh 0 holds the faces drawn without a shader
// script, one buffer per texture and light map; mesh 1 the shader-drawn faces, one buffer per
// material; mesh 2 stays empty. Curved patches are cut into triangles into the same buffers. The
// level also keeps its shader records, read from ".shader" scripts, and its entities.
#pragma once

#include "IQ3LevelMesh.h"
#include "S3DVertex.h"
#include "SColor.h"
#include "SMeshBuffer.h"
#include "loaders/CQ3ScriptParser.h"

#include <set>
#include <string>
#include <vector>

namespace irr
{
namespace io
{
class IFileSystem;
class IReadFile;
} // namespace io
namespace video
{
class ITexture;
class IVideoDriver;
class SMaterial;
} // namespace video

namespace scene
{
class ISceneManager;
class SMesh;

class CQ3LevelMesh : public IQ3LevelMesh
{
public:
    //! Loads "scripts/common.shader" through the file system; the driver comes from the manager.
    CQ3LevelMesh(io::IFileSystem* fileSystem, ISceneManager* manager);
    ~CQ3LevelMesh() override;
    CQ3LevelMesh(const CQ3LevelMesh&) = delete;
    CQ3LevelMesh& operator=(const CQ3LevelMesh&) = delete;

    //! Reads the level; false (with a log line) when the file is no level of the known version.
    bool loadFile(io::IReadFile* file);

    u32 getFrameCount() const override { return 1; }
    //! Mesh 0, 1 or 2; null for any other frame.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_BSP; }

    void releaseMesh(s32 index) override;
    const quake3::SShader* getShader(const c8* name, bool fileNameIsValid = true) override;
    const quake3::SShader* getShader(u32 index) const override;
    const quake3::tQ3EntityList& getEntityList() override;

    //! The geometry is seen only through getMesh.
    u32 getMeshBufferCount() const override { return 0; }
    IMeshBuffer* getMeshBuffer(u32) const override { return nullptr; }
    IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
    //! Mesh 0's box.
    const core::aabbox3df& getBoundingBox() const override;
    void setBoundingBox(const core::aabbox3df& box) override;
    void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}
    void setHardwareMappingHint(u32, u32) {}
    void setDirty(u32) {}

    // The file's records, as read.
    struct tBSPLump
    {
        s32 offset;
        s32 length;
    };
    struct tBSPTexture
    {
        c8 strName[64];
        u32 flags;
        u32 contents;
    };
    struct tBSPLightmap
    {
        u8 imageBits[128][128][3];
    };
    struct tBSPVertex
    {
        f32 vPosition[3];
        f32 vTextureCoord[2];
        f32 vLightmapCoord[2];
        f32 vNormal[3];
        u8 color[4];
    };
    struct tBSPFace
    {
        s32 textureID;
        s32 effect;
        s32 type;
        s32 vertexIndex;
        s32 numOfVerts;
        s32 meshVertIndex;
        s32 numMeshVerts;
        s32 lightmapID;
        s32 lMapCorner[2];
        s32 lMapSize[2];
        f32 lMapPos[3];
        f32 lMapVecs[2][3];
        f32 vNormal[3];
        s32 size[2];
    };

    //! A patch vertex worked on in double precision.
    struct S3DVertex2TCoords_64
    {
        core::vector3d<f64> Pos;
        core::vector3d<f64> Normal;
        video::SColorf Color;
        core::vector2d<f64> TCoords;
        core::vector2d<f64> TCoords2;

        //! The final vertex: positions rounded to whole units, normal normalised.
        void copyto(video::S3DVertex2TCoords& out) const;
    };

    //! One 3 × 3 piece of a curved patch and the buffer that collects a face's pieces.
    struct SBezier
    {
        //! Appends (level + 1)² vertices and 6 level² indices to Patch.
        void tesselate(s32 level);

        CMeshBuffer<video::S3DVertex2TCoords>* Patch = nullptr;
        S3DVertex2TCoords_64 control[9];
        s32 Level = 0;
        core::array<S3DVertex2TCoords_64> column[3];
    };

    //! The most vertices one buffer can address with 16-bit indices.
    static const u32 MAX_BUFFER_VERTICES = 65535;

    //! The material of a face and the shader state: the shader id in the low 16 bits (-1 without a
    //! texture), 0x10000 for at most two stages, 0x20000 when a stage blends as solid.
    s32 setShaderMaterial(video::SMaterial& material, const tBSPFace* face) const;

private:
    enum
    {
        LUMP_ENTITIES = 0,
        LUMP_TEXTURES = 1,
        LUMP_VERTICES = 10,
        LUMP_MESH_VERTS = 11,
        LUMP_EFFECTS = 12,
        LUMP_FACES = 13,
        LUMP_LIGHTMAPS = 14,
        LUMP_COUNT = 17
    };

    struct STextureSlot
    {
        video::ITexture* Texture = nullptr;
        s32 ShaderID = -1;
    };

    // Loading (CQ3LevelMesh.cpp).
    bool lumpRange(u32 lump, u32 recordSize, u32& offset, u32& count) const;
    template <class T> void readLump(u32 lump, std::vector<T>& records) const;
    void loadTextures();
    //! The faces as buffers, no more than a file of fileSize bytes may make.
    void constructMesh(u64 fileSize);
    void cleanMeshes();
    bool faceInRange(const tBSPFace& face) const;
    void appendFace(CMeshBuffer<video::S3DVertex2TCoords>* buffer, const tBSPFace& face, bool useColors) const;
    s32 validTexture(s32 index) const;

    // Curved surfaces (CQ3LevelMeshPatch.cpp).
    void copy(S3DVertex2TCoords_64* dest, const tBSPVertex* source, s32 vertexColor) const;
    //! The vertices a patch face appends; 0 for a patch that yields no piece.
    static u32 patchVertexCount(const tBSPFace& face);
    void createCurvedSurface2(CMeshBuffer<video::S3DVertex2TCoords>* meshBuffer, s32 faceIndex, s32 level,
                              s32 vertexColor);

    // Scripts (CQ3LevelMeshScript.cpp).
    void InitShader();
    void ReleaseShader();
    void ReleaseEntity();
    void scriptcallback_shader(quake3::SVarGroupList*& grouplist);
    void scriptcallback_entity(quake3::SVarGroupList*& grouplist);
    const quake3::SShader* findShader(const core::stringc& name) const;

    // Materials (CQ3LevelMeshMaterial.cpp).
    void setTextureSlot(STextureSlot& slot, const tBSPTexture& record);

    std::vector<STextureSlot> Tex;
    std::vector<video::ITexture*> Lightmap;
    SBezier Bezier;
    s32 PatchTesselation = 8;

    tBSPLump Lumps[LUMP_COUNT] = {};
    std::vector<u8> FileBytes;
    std::vector<tBSPTexture> Textures;
    std::vector<tBSPLightmap> LightMaps;
    std::vector<tBSPVertex> Vertices;
    std::vector<tBSPFace> Faces;
    std::vector<s32> MeshVerts;

    SMesh* Mesh[3] = {nullptr, nullptr, nullptr};

    video::IVideoDriver* Driver = nullptr;
    core::stringc LevelName;
    io::IFileSystem* FileSystem = nullptr;
    ISceneManager* SceneManager = nullptr;

    CQ3ScriptParser Parser;
    quake3::tQ3EntityList Entity;
    bool EntitySorted = true;
    core::array<quake3::SShader> Shader;
    std::set<std::string> ShaderFile;
};
} // namespace scene
} // namespace irr
