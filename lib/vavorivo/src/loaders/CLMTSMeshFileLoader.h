// Reads ".lmts" light-mapped triangle sets: a texture list, subsets naming a texture and a light
// map, and triangles; every subset becomes one light-mapped buffer.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IMeshLoader.h"

#include <vector>

namespace irr
{
namespace io
{
class IAttributes;
class IFileSystem;
} // namespace io
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class SMesh;
class LoaderOutputBudget;

class CLMTSMeshFileLoader : public IMeshLoader
{
public:
    //! The file system and driver are grabbed, the parameters are not.
    CLMTSMeshFileLoader(io::IFileSystem* fileSystem, video::IVideoDriver* driver, io::IAttributes* parameters);
    ~CLMTSMeshFileLoader() override;

    //! True for any name containing ".lmts".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's mesh (type EAMT_LMTS) with one reference, or null when a section mark is wrong.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    struct SHeader
    {
        u32 MagicID;
        u32 Version;
        u32 HeaderSize;
        u16 TextureCount;
        u16 SubsetCount;
        u32 TriangleCount;
        u16 SubsetSize;
        u16 VertexSize;
    };

    struct STextureRecord
    {
        core::stringc Filename;
        u16 Flags;
    };

    struct SSubset
    {
        u32 Offset;
        u32 Count;
        u16 TextureEntry;
        u16 LightMapEntry;
    };

    struct SVertex
    {
        f32 x, y, z;
        f32 tu, tv;
        f32 lu, lv;
    };

    //! One buffer per subset with its triangles (subsets are clipped to the triangles read and,
    //! together, to what the budget allows).
    void constructMesh(SMesh* mesh, LoaderOutputBudget& budget);
    //! Gives each subset's buffer its texture and light map; entryMap holds each record's rank
    //! among the records of its kind.
    void loadTextures(SMesh* mesh, u32 textureCount, u32 lightMapCount, const core::array<u32>& entryMap);

private:
    void cleanup();

    io::IFileSystem* m_fileSystem;
    video::IVideoDriver* m_driver;
    io::IAttributes* m_parameters;
    SHeader m_header;
    std::vector<STextureRecord> m_textures;
    std::vector<SSubset> m_subsets;
    //! Three vertices per triangle.
    std::vector<SVertex> m_vertices;
    //! The subset each buffer of the mesh being built belongs to.
    std::vector<u32> m_bufferSubsets;
};
} // namespace scene
} // namespace irr
