// Reads B3D files (".b3d"): nested chunks holding textures, brushes and a tree of nodes whose
// meshes, bones and keys become a skinned mesh.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IMeshLoader.h"
#include "ISkinnedMesh.h"
#include "S3DVertex.h"
#include "SMaterial.h"

#include <vector>

namespace irr
{
namespace io
{
class LittleEndianReader;
} // namespace io

namespace scene
{
class ISceneManager;
class CSkinnedMesh;
struct SSkinMeshBuffer;

class CB3DMeshFileLoader : public IMeshLoader
{
public:
    //! The manager is not grabbed: it owns this loader and outlives it.
    explicit CB3DMeshFileLoader(ISceneManager* manager);

    //! True for any name containing ".b3d".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's skinned mesh, finalized; null when the file is unusable.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    struct SB3dChunkInfo
    {
        c8 tag[4];
        //! Where the chunk's header starts and where its content ends.
        u32 start;
        u32 end;
    };

    struct SB3dTextureDef
    {
        core::stringc name;
        s32 flags = 0;
        s32 blend = 0;
        f32 xPos = 0.f, yPos = 0.f, xScale = 1.f, yScale = 1.f, angle = 0.f;
    };

    struct SB3dMaterial
    {
        video::SMaterial material;
        f32 red = 1.f, green = 1.f, blue = 1.f, alpha = 1.f, shininess = 0.f;
        s32 blend = 1;
        s32 fx = 0;
        //! Indices into textureDefs; -1 for none.
        s32 textures[video::MATERIAL_MAX_TEXTURES] = {-1, -1, -1, -1};
    };

    bool load();
    //! Opens the next chunk of the one on top of the stack; its end lies between its header's end
    //! and its parent's end.
    void openChunk();
    void closeChunk();
    bool inChunk() const;
    bool isTag(const c8* tag) const;
    void skipChunk(const c8* message);

    bool readChunkTEXS();
    bool readChunkBRUS();
    bool readChunkNODE(ISkinnedMesh::SJoint* parentJoint, u32 depth);
    bool readChunkMESH(ISkinnedMesh::SJoint* joint);
    bool readChunkVRTS(ISkinnedMesh::SJoint* joint);
    bool readChunkTRIS(SSkinMeshBuffer* buffer, u32 bufferId, s32 firstVertex);
    bool readChunkBONE(ISkinnedMesh::SJoint* joint);
    bool readChunkKEYS(ISkinnedMesh::SJoint* joint);

    const SB3dTextureDef* textureOf(const SB3dMaterial& brush, u32 slot) const;
    //! The brush of an id from the file; null for -1 and for ids past the brushes.
    SB3dMaterial* brushOf(s32 id);
    void loadTextures(SB3dMaterial& brush);
    void computeNormals(SSkinMeshBuffer* buffer, s32 firstVertex);

    ISceneManager* m_manager;
    CSkinnedMesh* m_mesh = nullptr;
    io::LittleEndianReader* m_reader = nullptr;
    core::stringc m_fileName;

    std::vector<SB3dChunkInfo> chunkStack;
    std::vector<SB3dMaterial> brushes;
    std::vector<SB3dTextureDef> textureDefs;
    core::array<s32> linkedIndex;
    core::array<s32> linkedBuffer;
    core::array<video::S3DVertex2TCoords> fileVertices;
    bool normalsInFile = false;
    bool warnTooManyTextures = true;
};

} // namespace scene
} // namespace irr
