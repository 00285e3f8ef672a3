// LMTS triangle sets: the four section marks, subsets as buffers with their texture and light
// map, entries of the wrong kind, clipped subsets, and the texture path joined as it stands.
#include "LevelFiles.h"

#include "IAttributes.h"
#include "loaders/CLMTSMeshFileLoader.h"

namespace lightmapped_test
{
namespace
{
class LmtsTest : public LevelTest
{
protected:
    LmtsTest() : loader(fileSystem, driver, smgr->getParameters()) {}

    //! Textures the driver holds under these names, with files of the names beside them.
    std::vector<video::ITexture*> texturesOnDisk(std::initializer_list<const char*> names)
    {
        std::vector<video::ITexture*> textures;
        for (const char* name : names)
        {
            touch(name);
            textures.push_back(addTexture(path(name)));
        }
        return textures;
    }

    scene::CLMTSMeshFileLoader loader;
};

TEST_F(LmtsTest, OverlappingSubsetsStayWithinTheFilesBound)
{
    // 2,000 subsets, each over all 500 triangles: three million vertices from a file of 66 KB
    // unless the output is bounded by the file.
    const u16 subsets = 2000;
    const u32 triangles = 500;
    b3dms3d_test::Bytes b;
    b.i32(0x53544D4C).i32(4).i32(24).u16(0).u16(subsets).i32(s32(triangles)).u16(12).u16(28);
    b.i32(0x54584554).i32(0x53425553);
    for (u16 s = 0; s < subsets; ++s)
        b.i32(0).i32(s32(triangles)).u16(0).u16(0);
    b.i32(0x53495254);
    for (u32 v = 0; v < 3 * triangles; ++v)
        b.floats({f32(v % 3), f32(v % 5), 0, 0, 0, 0, 0});
    expectOutputWithinTheFilesBound(loader, b.data, "overlap.lmts");
}

TEST_F(LmtsTest, WrongSectionMarksFail)
{
    const struct
    {
        const char* file;
        const char* message;
    } cases[] = {
        {"lmts/bad-header.lmts", "LMTS ERROR: wrong header magic id!"},
        {"lmts/bad-texture.lmts", "LMTS ERROR: wrong texture magic id!"},
        {"lmts/bad-subset.lmts", "LMTS ERROR: wrong subset magic id!"},
        {"lmts/bad-triangle.lmts", "LMTS ERROR: wrong triangle magic id!"},
    };
    for (const auto& c : cases)
    {
        log.lines.clear();
        EXPECT_EQ(nullptr, open(loader, c.file)) << c.file;
        EXPECT_TRUE(log.contains(c.message, ELL_ERROR)) << c.file;
    }
}

TEST_F(LmtsTest, ASubsetGetsItsTextureAndLightMap)
{
    const std::vector<video::ITexture*> textures = texturesOnDisk({"wall.jpg", "lm.jpg"});
    scene::IAnimatedMesh* mesh = open(loader, "lmts/two.lmts");
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(scene::EAMT_LMTS, mesh->getMeshType());
    ASSERT_EQ(1u, mesh->getMeshBufferCount());
    scene::SMeshBufferLightMap* b = buffer(mesh, 0);
    EXPECT_EQ(video::EMT_LIGHTMAP, b->Material.MaterialType);
    EXPECT_FALSE(b->Material.getFlag(video::EMF_LIGHTING));
    EXPECT_EQ(textures[0], b->Material.getTexture(0));
    EXPECT_EQ(textures[1], b->Material.getTexture(1));
    ASSERT_EQ(3u, b->Vertices.size());
    ASSERT_EQ(3u, b->Indices.size());
    for (u32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(i, b->Indices[i]);
        EXPECT_EQ(core::vector3df(0, 0, -1), b->Vertices[i].Normal);
        EXPECT_EQ(video::SColor(255, 255, 255, 255), b->Vertices[i].Color);
    }
    EXPECT_EQ(core::vector3df(1, 0, 0), b->Vertices[1].Pos);
    EXPECT_EQ(core::vector2df(0.25f, 0.5f), b->Vertices[1].TCoords);
    EXPECT_EQ(core::vector2df(0.125f, 0.75f), b->Vertices[1].TCoords2);
    EXPECT_EQ(core::aabbox3df(0, 0, 0, 1, 1, 0), mesh->getBoundingBox());
}

TEST_F(LmtsTest, EntriesAreRankedWithinTheirKind)
{
    // Three plain textures and a light map: texture entry 3 is the third plain texture and
    // light-map entry 2 the first light map.
    const std::vector<video::ITexture*> textures = texturesOnDisk({"a.jpg", "b.jpg", "l.jpg", "c.jpg"});
    scene::IAnimatedMesh* mesh = open(loader, "lmts/kinds.lmts");
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(1u, mesh->getMeshBufferCount());
    EXPECT_EQ(textures[3], buffer(mesh, 0)->Material.getTexture(0));
    EXPECT_EQ(textures[2], buffer(mesh, 0)->Material.getTexture(1));
}

TEST_F(LmtsTest, MissingOrMismatchedLightMapsMakeSolidBuffers)
{
    texturesOnDisk({"wall.jpg", "lm.jpg"});
    scene::IAnimatedMesh* solid = open(loader, "lmts/solid.lmts");
    ASSERT_NE(nullptr, solid);
    EXPECT_EQ(video::EMT_SOLID, buffer(solid, 0)->Material.MaterialType);
    EXPECT_NE(nullptr, buffer(solid, 0)->Material.getTexture(0));
    EXPECT_EQ(nullptr, buffer(solid, 0)->Material.getTexture(1));

    // Entries naming a record of the other kind give no texture; a subset reaching past the
    // triangles is clipped to them, one starting past them is empty.
    scene::IAnimatedMesh* crossed = open(loader, "lmts/crossed.lmts");
    ASSERT_NE(nullptr, crossed);
    ASSERT_EQ(2u, crossed->getMeshBufferCount());
    EXPECT_EQ(nullptr, buffer(crossed, 0)->Material.getTexture(0));
    EXPECT_EQ(nullptr, buffer(crossed, 0)->Material.getTexture(1));
    EXPECT_EQ(video::EMT_SOLID, buffer(crossed, 0)->Material.MaterialType);
    EXPECT_EQ(3u, buffer(crossed, 0)->Vertices.size());
    EXPECT_EQ(0u, buffer(crossed, 1)->Vertices.size());
}

TEST_F(LmtsTest, TheTexturePathIsJoinedWithoutSeparator)
{
    smgr->getParameters()->setAttribute("LMTS_TexturePath", "maps");
    ASSERT_NE(nullptr, open(loader, "lmts/two.lmts"));
    EXPECT_TRUE(log.contains("LMTS WARNING: Texture does not exist: mapswall.jpg", ELL_WARNING));
    EXPECT_TRUE(log.contains("LMTS WARNING: Texture does not exist: mapslm.jpg", ELL_WARNING));
}

TEST_F(LmtsTest, Names)
{
    EXPECT_TRUE(loader.isALoadableFileExtension("set.lmts"));
    EXPECT_TRUE(loader.isALoadableFileExtension("set.lmts.old"));
    EXPECT_FALSE(loader.isALoadableFileExtension("set.lmt"));
    EXPECT_EQ(nullptr, loader.createMesh(nullptr));
}
} // namespace
} // namespace lightmapped_test
