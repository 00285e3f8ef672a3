// CSM levels: both versions, light maps as textures named after the file, texture lookup under
// the texture path, winding and light-map coordinates, and damaged light-map records.
#include "LevelFiles.h"

#include "IAttributes.h"
#include "loaders/CCSMLoader.h"

namespace lightmapped_test
{
namespace
{
// Each test gets a loader on the fixture's scene manager and file system.
class CsmTest : public LevelTest
{
protected:
    CsmTest() : loader(smgr, fileSystem) {}
    scene::CCSMLoader loader;
};

TEST_F(CsmTest, SurfacesBecomeLightMappedBuffers)
{
    // Pointers are compared, so the loader must reuse these textures rather than make new ones.
    video::ITexture* wall = addTexture("/walls/a.jpg");
    video::ITexture* lightMapZero = addTexture("csm/v4.csmLMAP_0");
    scene::IAnimatedMesh* mesh = open(loader, "csm/v4.csm");
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(scene::EAMT_CSM, mesh->getMeshType());
    ASSERT_EQ(2u, mesh->getMeshBufferCount());
    // Light maps 1 and 2 come from the file's data, named after the file plus LMAP_ and their id;
    // sizes 2 × 1 and 1 × 2 show width and height are read in order.
    video::ITexture* first = driver->getTexture("csm/v4.csmLMAP_1");
    video::ITexture* second = driver->getTexture("csm/v4.csmLMAP_2");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(core::dimension2d<s32>(2, 1), first->getSize());
    EXPECT_EQ(core::dimension2d<s32>(1, 2), second->getSize());
    EXPECT_TRUE(log.contains("CCSMLoader loading light map", ELL_INFORMATION));

    scene::SMeshBufferLightMap* walls = buffer(mesh, 0);
    EXPECT_EQ(wall, walls->Material.getTexture(0));
    EXPECT_EQ(second, walls->Material.getTexture(1));
    EXPECT_EQ(video::EMT_LIGHTMAP_M4, walls->Material.MaterialType);
    EXPECT_FALSE(walls->Material.getFlag(video::EMF_LIGHTING));
    // The file's winding comes back reversed as 0, 2, 1.
    const u16 reversed[] = {0, 2, 1};
    ASSERT_EQ(3u, walls->Indices.size());
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(reversed[i], walls->Indices[i]);
    ASSERT_EQ(3u, walls->Vertices.size());
    const video::S3DVertex2TCoords& v = walls->Vertices[1];
    EXPECT_EQ(core::vector3df(1, 0, 0), v.Pos);
    EXPECT_EQ(core::vector3df(0, 0, 1), v.Normal);
    EXPECT_EQ(video::SColor(255, 10, 20, 30), v.Color);
    EXPECT_EQ(core::vector2df(0.5f, 0.5f), v.TCoords);
    EXPECT_EQ(core::vector2df(0.25f, -0.75f), v.TCoords2);

    // Light-map id 0 asks for LMAP_0; the triangle naming vertex 7 of three is dropped.
    scene::SMeshBufferLightMap* other = buffer(mesh, 1);
    EXPECT_EQ(lightMapZero, other->Material.getTexture(1));
    EXPECT_EQ(video::EMT_LIGHTMAP_M4, other->Material.MaterialType);
    EXPECT_EQ(3u, other->Indices.size());
}

TEST_F(CsmTest, VersionFiveReadsItsExtraRecordsToTheSameMesh)
{
    // Version 5's extra records must be read past so both meshes match.
    expectSameBuffers(open(loader, "csm/v4.csm"), open(loader, "csm/v5.csm"));
    video::ITexture* second = driver->getTexture("csm/v5.csmLMAP_2");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(core::dimension2d<s32>(1, 2), second->getSize());
}

TEST_F(CsmTest, TheTexturePathIsJoinedWithASlash)
{
    video::ITexture* underPath = addTexture("tex/walls/a.jpg");
    // The file's texture name joined to "tex" must reach the texture registered as
    // tex/walls/a.jpg, with a single slash between.
    smgr->getParameters()->setAttribute("CSM_TexturePath", "tex");
    scene::IAnimatedMesh* mesh = open(loader, "csm/v4.csm");
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(underPath, buffer(mesh, 0)->Material.getTexture(0));
}

TEST_F(CsmTest, EmptyAndDamagedFilesGiveEmptyMeshes)
{
    // Each damaged file still gives a mesh, with one frame, no buffers, a zero box and no new
    // textures.
    for (const char* name : {"csm/empty.csm", "csm/negative.csm", "csm/huge.csm"})
    {
        const u32 textures = driver->getTextureCount();
        scene::IAnimatedMesh* mesh = open(loader, name);
        ASSERT_NE(nullptr, mesh) << name;
        ASSERT_EQ(1u, mesh->getFrameCount());
        EXPECT_EQ(0u, mesh->getMeshBufferCount()) << name;
        EXPECT_EQ(core::aabbox3df(0, 0, 0, 0, 0, 0), mesh->getMesh(0)->getBoundingBox());
        EXPECT_EQ(textures, driver->getTextureCount()) << name;
    }
    EXPECT_FALSE(log.contains("CCSMLoader loading light map", ELL_INFORMATION));
}

TEST_F(CsmTest, SurfacesBeyondSixteenBitIndicesAreSkipped)
{
    // Version 4, no groups or light maps, one mesh of three surfaces of 65,536, 65,537 and 3
    // vertices, then no entities.
    b3dms3d_test::Bytes file;
    file.i32(4).i32(0).i32(0).i32(1).i32(0).i32(0).text("mesh").raw(std::string(24, '\0').data(), 24).i32(3);
    // 65,536 vertices are the most 16-bit indices reach (0 to 65,535), so only the middle surface
    // is skipped, leaving two buffers.
    for (s32 vertices : {65536, 65537, 3})
    {
        file.i32(0).text("t.jpg").i32(1).floats({0, 0, 0, 0, 0}).i32(vertices).i32(1).i32(0);
        // 60 zero bytes per vertex.
        file.bytes(std::string(static_cast<size_t>(vertices) * 60, '\0')).i32(0).i32(2).i32(1);
    }
    file.i32(0);
    scene::IAnimatedMesh* mesh = load(loader, file.data, "big.csm");
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(2u, mesh->getMeshBufferCount());
    EXPECT_EQ(65536u, buffer(mesh, 0)->Vertices.size());
    EXPECT_EQ(3u, buffer(mesh, 1)->Vertices.size());
    EXPECT_EQ(3u, buffer(mesh, 1)->Indices.size());
    EXPECT_TRUE(log.contains("CCSMLoader: surface with more vertices than 16-bit indices reach skipped", ELL_WARNING));
    mesh->drop();
}

TEST_F(CsmTest, NamesAndNullFiles)
{
    EXPECT_TRUE(loader.isALoadableFileExtension("level.csm"));
    // A name with a further suffix after .csm is accepted, while .cs is not.
    EXPECT_TRUE(loader.isALoadableFileExtension("level.csm.old"));
    EXPECT_FALSE(loader.isALoadableFileExtension("level.cs"));
    EXPECT_EQ(nullptr, loader.createMesh(nullptr));
}
} // namespace
} // namespace lightmapped_test
