// Reads DirectX X files (".x"), text or uncompressed binary with 32- or 64-bit floats, into a
// skinned mesh: frames become joints, meshes become one buffer per material, skin weights and
// animation keys go to the joints. The reader lives in CXFileReader.cpp, the data objects in
// CXDataObjects.cpp, the buffer building in CXMeshFileLoader.cpp.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IMeshLoader.h"
#include "ISkinnedMesh.h"
#include "Matrix4.h"
#include "S3DVertex.h"
#include "SMaterial.h"

#include <string>
#include <unordered_map>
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
class CSkinnedMesh;

class CXMeshFileLoader : public IMeshLoader
{
public:
    //! Neither is grabbed: the manager owns this loader and outlives it.
    CXMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem);
    ~CXMeshFileLoader() override;

    //! True when the name ends in ".x".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's skinned mesh, finalized; null when the header is refused or a buffer would hold
    //! more vertices than 16-bit indices reach.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
    //! The work of the last file's joint look-ups by name: one step per joint entered into the
    //! index and one per look-up (a search would count every joint it compares). It grows with the
    //! frames, skins and animations of the file, never with their square.
    u32 getJointSearchSteps() const { return m_jointSearchSteps; }

    //! One Mesh object as read, before it becomes buffers.
    struct SXMesh
    {
        u32 MaxSkinWeightsPerVertex = 0;
        u32 MaxSkinWeightsPerFace = 0;
        u32 BoneCount = 0;
        //! Per face: 3 for a triangle, 3 × (n − 2) for a face of n corners.
        core::array<u32> IndexCountPerFace;
        core::array<SSkinMeshBuffer*> Buffers;
        core::array<video::S3DVertex> Vertices;
        //! Three per triangle, into Vertices.
        core::array<u32> Indices;
        //! One per triangle, into Materials.
        core::array<u32> FaceMaterialIndices;
        core::array<video::SMaterial> Materials;
        //! The frame's joint holding this mesh; -1 at the top level.
        s32 AttachedJointID = -1;
        bool HasSkinning = false;
        bool HasVertexColors = false;
        //! Per weight read: its joint's number and its number in that joint's weights.
        core::array<u32> WeightJoint;
        core::array<u32> WeightNum;
    };

private:
    struct SXNamedMaterial
    {
        core::stringc Name;
        video::SMaterial Material;
    };

    // Entry and building (CXMeshFileLoader.cpp).
    bool load(io::IReadFile* file);
    //! Turns one record into buffers; false when a buffer would need more than 16-bit indices reach.
    bool buildMesh(SXMesh& mesh);
    void reset();

    // Reading (CXFileReader.cpp).
    bool readFileIntoMemory(io::IReadFile* file);
    core::stringc getNextToken();
    bool getNextTokenAsString(core::stringc& out);
    void skipWhitespaceAndComments();
    u32 readInt();
    f32 readFloat();
    //! The next binary number: a new list's code and count when none is open, then one value of
    //! the given width in bytes (0 at the end of the data).
    u64 readBinaryValue(u16 listCode, u32 width);
    bool readRGBA(video::SColor& colour);
    void readRGB(video::SColor& colour);
    void readMatrix(core::matrix4& matrix);
    bool checkForOneFollowingSemicolons();
    bool checkForTwoFollowingSemicolons();
    bool checkForClosingBrace();
    bool readHeadOfDataObject(core::stringc* name = nullptr);
    bool parseUnknownDataObject();
    bool parseDataObjectTemplate();
    //! Whether the rest of the data could hold count entries of valuesPerEntry numbers of the given
    //! binary width; logs and refuses counts larger than that.
    bool countFits(u32 count, u32 valuesPerEntry, u32 binaryWidth, const c8* what) const;

    // Data objects (CXDataObjects.cpp).
    bool parseDataObject();
    bool parseDataObjectFrame(ISkinnedMesh::SJoint* parent, u32 depth);
    bool parseDataObjectTransformationMatrix(core::matrix4& matrix);
    bool parseDataObjectMesh(SXMesh& mesh);
    bool parseDataObjectMeshNormals(SXMesh& mesh);
    bool parseDataObjectMeshTextureCoords(SXMesh& mesh);
    bool parseDataObjectMeshVertexColors(SXMesh& mesh);
    bool parseDataObjectMeshMaterialList(SXMesh& mesh);
    bool parseDataObjectMaterial(video::SMaterial& material);
    bool parseDataObjectTextureFilename(core::stringc& name);
    bool parseDataObjectSkinMeshHeader(SXMesh& mesh);
    bool parseDataObjectSkinWeights(SXMesh& mesh);
    bool parseDataObjectAnimationSet();
    bool parseDataObjectAnimation();
    bool parseDataObjectAnimationKey(ISkinnedMesh::SJoint* joint);
    video::ITexture* findTexture(const core::stringc& name);
    //! The first joint of that name and its number; null and -1 when there is none.
    ISkinnedMesh::SJoint* findJoint(const core::stringc& name, s32& number);
    //! Hangs child under parent unless that would make a loop or give the child a second parent.
    void linkJoint(ISkinnedMesh::SJoint* parent, ISkinnedMesh::SJoint* child);

    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
    CSkinnedMesh* m_mesh = nullptr;
    bool m_binary = false;
    u32 m_binaryNumCount = 0;
    std::vector<c8> m_buffer;
    const c8* m_p = nullptr;
    const c8* m_end = nullptr;
    s8 m_floatSize = 0;
    core::stringc m_filePath;
    core::array<SXMesh*> m_meshes;
    core::array<SXNamedMaterial> m_templateMaterials;
    //! The parent of every joint that has one.
    std::unordered_map<const ISkinnedMesh::SJoint*, const ISkinnedMesh::SJoint*> m_parents;
    //! Joint numbers by name, the first joint of each name; joints are added to it as findJoint
    //! meets them, so that frames, skins and animations find theirs without a search.
    std::unordered_map<std::string, u32> m_jointNumbers;
    u32 m_jointsNumbered = 0;
    u32 m_jointSearchSteps = 0;
};

} // namespace scene
} // namespace irr
