// OCT levels: buffers by texture and light map, the polygon strip, texture lookup beside the
// level, light maps from the file's texels, and the mip-map option kept.
#include "LevelFiles.h"

#include "loaders/COCTLoader.h"
#include "support/NumpyOracle.h"

#include <cstdio>

namespace lightmapped_test
{
namespace
{
class OctTest : public LevelTest
{
protected:
    OctTest() : loader(smgr, fileSystem) {}
    scene::COCTLoader loader;
};

TEST_F(OctTest, FacesGoToTheBufferOfTheirTextureAndLightMap)
{
    scene::IAnimatedMesh* mesh = open(loader, "levels/room.oct");
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(scene::EAMT_OCT, mesh->getMeshType());
    // Buffers in the order light-map slot × (textures + 1) + texture slot; the face without
    // texture and light map leaves an empty, removed buffer.
    ASSERT_EQ(3u, mesh->getMeshBufferCount());
    video::ITexture* lightMap = driver->getTexture("levels/room.oct.lightmap.1");
    ASSERT_NE(nullptr, lightMap);

    // Texture id 7 of three textures: the last one, without light map.
    scene::SMeshBufferLightMap* moss = buffer(mesh, 0);
    ASSERT_NE(nullptr, moss->Material.getTexture(0));
    EXPECT_EQ(texturePath("levels/sub/moss.bmp"), nameOf(moss->Material.getTexture(0)));
    EXPECT_EQ(nullptr, moss->Material.getTexture(1));
    EXPECT_EQ(video::EMT_SOLID, moss->Material.MaterialType);
    EXPECT_TRUE(moss->Material.getFlag(video::EMF_LIGHTING));
    EXPECT_EQ(3u, moss->Vertices.size());

    // Texture −1 with light map 0 (and an id below −1 with a light-map id past the table): the
    // light map alone, drawn with the light-map coordinates.
    scene::SMeshBufferLightMap* lit = buffer(mesh, 1);
    EXPECT_EQ(lightMap, lit->Material.getTexture(0));
    EXPECT_EQ(nullptr, lit->Material.getTexture(1));
    EXPECT_EQ(video::EMT_SOLID, lit->Material.MaterialType);
    EXPECT_TRUE(lit->Material.getFlag(video::EMF_LIGHTING));
    ASSERT_EQ(6u, lit->Vertices.size());
    EXPECT_EQ(core::vector2df(0.125f, 0.5f), lit->Vertices[0].TCoords);
    EXPECT_EQ(core::vector2df(0.f, 0.f), lit->Vertices[0].TCoords2);

    // The pentagon: texture and light map, cut from both ends.
    scene::SMeshBufferLightMap* pentagon = buffer(mesh, 2);
    ASSERT_NE(nullptr, pentagon->Material.getTexture(0));
    EXPECT_EQ(texturePath("levels/sub/stone.bmp"), nameOf(pentagon->Material.getTexture(0)));
    EXPECT_EQ(lightMap, pentagon->Material.getTexture(1));
    EXPECT_EQ(video::EMT_LIGHTMAP, pentagon->Material.MaterialType);
    EXPECT_FALSE(pentagon->Material.getFlag(video::EMF_LIGHTING));
    const u16 strip[] = {4, 0, 1, 4, 1, 3, 3, 1, 2};
    ASSERT_EQ(9u, pentagon->Indices.size());
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(strip[i], pentagon->Indices[i]) << i;
    ASSERT_EQ(5u, pentagon->Vertices.size());
    EXPECT_EQ(core::vector3df(1.5f, 1.f, 0.f), pentagon->Vertices[2].Pos);
    EXPECT_EQ(core::vector2df(0.25f, 0.5f), pentagon->Vertices[2].TCoords);
    EXPECT_EQ(core::vector2df(0.625f, 0.25f), pentagon->Vertices[2].TCoords2);
    EXPECT_EQ(video::SColor(0, 255, 255, 255), pentagon->Vertices[2].Color);
    EXPECT_EQ(1.f, pentagon->Vertices[0].Normal.getLength());
    EXPECT_EQ(0.f, pentagon->Vertices[0].Normal.X);
}

TEST_F(OctTest, LightMapTexelsAreStoredColumnByColumnAsBlueGreenRed)
{
    ASSERT_NE(nullptr, open(loader, "levels/room.oct"));
    video::ITexture* lightMap = driver->getTexture("levels/room.oct.lightmap.1");
    ASSERT_NE(nullptr, lightMap);
    ASSERT_EQ(core::dimension2d<s32>(128, 128), lightMap->getSize());

    // The light map as an image, row by row in red, green, blue, worked out by numpy.
    const std::string script = "import sys, numpy as np\n"
                               "data = open(sys.stdin.read().strip(), \"rb\").read()\n"
                               "v, f, t, l, _ = np.frombuffer(data[:20], \"<i4\")\n"
                               "at = 20 + 28 * v + 32 * f + 68 * t + 4\n"
                               "texels = np.frombuffer(data[at:at + 49152], np.uint8).reshape(128, 128, 3)\n"
                               "for row in texels.transpose(1, 0, 2)[:, :, ::-1]:\n"
                               "    print(\" \".join(str(c) for c in row.reshape(-1)))\n";
    test_support::writeBytes(path("oracle.py"), script);
    const auto rows = test_support::runNumpyOracle(path("oracle.py"), path("levels/room.oct"));
    ASSERT_EQ(128u, rows.size());
    const u8* pixels = static_cast<const u8*>(lightMap->lock(true));
    ASSERT_NE(nullptr, pixels);
    u32 differing = 0;
    for (u32 y = 0; y < 128; ++y)
        for (u32 x = 0; x < 128; ++x)
        {
            const video::SColor c = pixelOf(lightMap, pixels, x, y);
            if (c.getRed() != rows[y][x * 3] || c.getGreen() != rows[y][x * 3 + 1] ||
                c.getBlue() != rows[y][x * 3 + 2] || c.getAlpha() != 255)
                ++differing;
        }
    lightMap->unlock();
    EXPECT_EQ(0u, differing);
}

TEST_F(OctTest, TextureNamesAreTriedAsTheyStandThenBesideTheLevel)
{
    // The level names sub\\stone.bmp: with a sub/stone.bmp in the working folder that one is
    // taken, else the one beside the level (the first test).
    test_support::writeBytes(path("sub/stone.bmp"), test_support::readBytes(path("levels/sub/moss.bmp")));
    scene::IAnimatedMesh* mesh = open(loader, "levels/room.oct");
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(3u, mesh->getMeshBufferCount());
    ASSERT_NE(nullptr, buffer(mesh, 2)->Material.getTexture(0));
    EXPECT_EQ(texturePath("sub/stone.bmp"), nameOf(buffer(mesh, 2)->Material.getTexture(0)));
    std::remove(path("sub/stone.bmp").c_str());
}

TEST_F(OctTest, TheMipMapOptionIsKept)
{
    for (bool before : {true, false})
    {
        driver->setOption(video::EDO_CREATE_MIP_MAPS, before);
        driver->optionCalls.clear();
        ASSERT_NE(nullptr, open(loader, "levels/room.oct"));
        EXPECT_EQ(before, driver->getOption(video::EDO_CREATE_MIP_MAPS));
        ASSERT_FALSE(driver->optionCalls.empty());
        EXPECT_EQ(u32(video::EDO_CREATE_MIP_MAPS), driver->optionCalls.front().mask);
        EXPECT_FALSE(driver->optionCalls.front().value);
    }
}

TEST_F(OctTest, FacesNamingTheWholeVertexTableStayWithinTheFilesBound)
{
    // A thousand faces over one light map, each naming all thousand vertices: a million vertices
    // from a file of about 110 KB unless the output is bounded by the file.
    const u32 count = 1000;
    b3dms3d_test::Bytes b;
    b.i32(count).i32(count).i32(0).i32(1).i32(0);
    for (u32 v = 0; v < count; ++v)
        b.floats({0, 0, 0, 0, f32(v), f32(v % 7), 0});
    for (u32 f = 0; f < count; ++f)
        b.i32(0).i32(count).i32(-1).i32(0).i32(0).i32(0).i32(0).i32(0);
    b.i32(0).bytes(std::string(128 * 128 * 3, '\x40'));
    expectOutputWithinTheFilesBound(loader, b.data, "faces.oct");
}

TEST_F(OctTest, NamesAndNullFiles)
{
    EXPECT_TRUE(loader.isALoadableFileExtension("level.oct"));
    EXPECT_TRUE(loader.isALoadableFileExtension("level.oct.old"));
    EXPECT_FALSE(loader.isALoadableFileExtension("level.oc"));
    EXPECT_EQ(nullptr, loader.createMesh(nullptr));
}
} // namespace
} // namespace lightmapped_test
