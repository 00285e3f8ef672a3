// Reads Wavefront OBJ files (".obj") into one static mesh, one buffer per material and group, with
// vertices shared inside a buffer (COBJMeshFileLoader.cpp); their MTL material libraries are read
// in COBJMaterialLibrary.cpp.
#pragma once

#include "CoreArray.h"
#include "CoreMap.h"
#include "CoreString.h"
#include "IMeshLoader.h"
#include "S3DVertex.h"
#include "SMeshBuffer.h"

#include <string>
#include <vector>

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{
class ISceneManager;

class COBJMeshFileLoader : public IMeshLoader
{
public:
    //! The manager is not grabbed (it owns this loader); the file system is.
    COBJMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem);
    ~COBJMeshFileLoader() override;

    //! True for any name containing ".obj".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's mesh, or null for an empty file or one without triangles.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    //! A vertex as a key of the vertex map: equal within 0.000001 in position and normal, the same
    //! colour and the very same texture coordinates; otherwise ordered by the first of position,
    //! normal, colour and texture coordinates that differs in every component. Unequal vertices
    //! that are not so ordered go to the left, so a search may miss a stored vertex (which is then
    //! stored again) but never takes one that differs.
    struct SVertexKey
    {
        video::S3DVertex Vertex;
        bool operator<(const SVertexKey& other) const;
    };

    //! One material as used by one group.
    struct SObjMtl
    {
        SObjMtl();
        //! A copy for a group: the names and the material, a new buffer and an empty map.
        SObjMtl(const SObjMtl& other);
        ~SObjMtl();
        SObjMtl& operator=(const SObjMtl&) = delete;

        //! Moves the filled buffer aside and continues in a new one with the same material.
        void startNewBuffer();

        core::map<SVertexKey, s32> VertIndexMap;
        SMeshBuffer* Meshbuffer;
        //! Buffers filled up to the 16-bit index limit, in order; owned.
        std::vector<SMeshBuffer*> FullBuffers;
        core::stringc Name;
        core::stringc Group;
        bool RecalculateNormals = false;
    };

private:
    SObjMtl* findMtl(const core::stringc& materialName, const core::stringc& groupName);
    void readFace(const c8* text, const c8* end, SObjMtl* material);
    void cleanUp();

    // Material libraries (COBJMaterialLibrary.cpp).
    void readMTL(const c8* fileName, const core::stringc& relativePath);
    const c8* readTextures(const c8* text, const c8* end, SObjMtl* material, const core::stringc& relativePath);
    const c8* readColor(const c8* text, video::SColor& colour, const c8* end);

    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
    std::vector<SObjMtl*> m_materials;

    // Per load.
    std::vector<core::vector3df> m_positions;
    std::vector<core::vector2df> m_tcoords;
    std::vector<core::vector3df> m_normals;
};

} // namespace scene
} // namespace irr
