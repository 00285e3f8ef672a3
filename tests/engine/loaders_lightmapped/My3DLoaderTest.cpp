// MY3D scenes: header checks, the material rules for main, light and reflection maps, two-sided
// and transparent materials, buffer sharing up to the driver's limit, and embedded light maps.
#include "LevelFiles.h"

#include "loaders/CMY3DMeshFileLoader.h"

#include <cstdlib>

namespace lightmapped_test
{
namespace
{
// Fixture for the MY3D loader, which is built from the base fixture's scene manager and file
// system; meshes it opens are kept in the base's list and dropped when the test ends.
class My3DTest : public LevelTest
{
protected:
    My3DTest() : loader(smgr, fileSystem) {}

    //! The number N of an embedded light map named My3D.Lightmap.N.
    static int lightMapNumber(const video::ITexture* texture)
    {
        // The driver keeps texture names lower-cased, so the prefix is lower-case too; a null
        // texture gives "(none)" and fails the prefix check.
        const std::string name = nameOf(texture);
        const std::string prefix = "my3d.lightmap.";
        EXPECT_EQ(0u, name.find(prefix)) << name;
        // atoi reads the digits after the prefix, so "my3d.lightmap.12" gives 12; a name with no
        // digits there gives 0.
        return std::atoi(name.c_str() + prefix.size());
    }

    //! The embedded light map of a one-material test scene, or null when the load failed.
    video::ITexture* embedded(const char* file)
    {
        scene::IAnimatedMesh* mesh = open(loader, file);
        // Only a single-buffer mesh yields its layer-1 texture; a failed load or any other buffer
        // count gives null, and the caller's ASSERT_NE catches it.
        return mesh && mesh->getMeshBufferCount() == 1 ? buffer(mesh, 0)->Material.getTexture(1) : nullptr;
    }

    scene::CMY3DMeshFileLoader loader;
};

TEST_F(My3DTest, BadHeadersFail)
{
    for (const char* file : {"scene/bad-id.my3d", "scene/bad-version.my3d"})
    {
        // The log is cleared for each file, so the message check only sees what that file's load
        // wrote.
        log.lines.clear();
        EXPECT_EQ(nullptr, open(loader, file));
        EXPECT_TRUE(log.contains("Bad MY3D file header, loading failed!", ELL_ERROR)) << file;
    }
}

TEST_F(My3DTest, MaterialsFollowTheirTextureNames)
{
    // Registering these names with the driver beforehand lets the loader find the textures without
    // reading files; the test then compares pointers.
    video::ITexture* wall = addTexture("scene/wall.jpg");
    video::ITexture* lightingMap = addTexture("scene/Lightmaps/wallLightingMap.jpg");
    video::ITexture* lm = addTexture("scene/Lightmaps/wall_lm.jpg");
    video::ITexture* env = addTexture("scene/env.jpg");
    driver->setOption(video::EDO_CREATE_MIP_MAPS, true);
    // Clearing the record after the test's own setOption call leaves only the loader's calls in
    // optionCalls.
    driver->optionCalls.clear();

    scene::IAnimatedMesh* mesh = open(loader, "scene/materials.my3d");
    ASSERT_NE(nullptr, mesh);
    // One buffer per row of the table below, in the same order.
    ASSERT_EQ(7u, mesh->getMeshBufferCount());
    const struct
    {
        video::ITexture* layer0;
        video::ITexture* layer1;
        video::E_MATERIAL_TYPE type;
        bool lighting;
        bool backFaceCulling;
        u32 vertices;
    } cases[] = {
        {wall, nullptr, video::EMT_SOLID, true, true, 3},
        {wall, lightingMap, video::EMT_LIGHTMAP_M2, false, true, 3},
        {wall, lm, video::EMT_LIGHTMAP_M2, false, true, 3},
        {env, wall, video::EMT_REFLECTION_2_LAYER, true, true, 3},
        {wall, nullptr, video::EMT_TRANSPARENT_ALPHA_CHANNEL, true, true, 6},
        {wall, nullptr, video::EMT_TRANSPARENT_VERTEX_ALPHA, false, false, 3},
        // A mesh whose material index matches no material.
        {nullptr, nullptr, video::EMT_SOLID, true, true, 3},
    };
    for (u32 i = 0; i < 7; ++i)
    {
        const scene::SMeshBufferLightMap* b = buffer(mesh, i);
        EXPECT_EQ(cases[i].layer0, b->Material.getTexture(0)) << i;
        EXPECT_EQ(cases[i].layer1, b->Material.getTexture(1)) << i;
        EXPECT_EQ(cases[i].type, b->Material.MaterialType) << i;
        EXPECT_EQ(cases[i].lighting, b->Material.getFlag(video::EMF_LIGHTING)) << i;
        EXPECT_EQ(cases[i].backFaceCulling, b->Material.getFlag(video::EMF_BACK_FACE_CULLING)) << i;
        EXPECT_EQ(cases[i].vertices, b->Vertices.size()) << i;
        EXPECT_EQ(cases[i].vertices, b->Indices.size()) << i;
    }
    // The mip-map option is off only while a light map is fetched.
    EXPECT_TRUE(driver->getOption(video::EDO_CREATE_MIP_MAPS));
    ASSERT_LE(2u, driver->optionCalls.size());
    // Index 0 is the loader turning mip maps off before fetching a light map, and index 1 is it
    // turning them back on.
    EXPECT_FALSE(driver->optionCalls[0].value);
    EXPECT_TRUE(driver->optionCalls[1].value);

    // Corners c, b, a with the texture coordinates of channels 0 and 1; diffuse vertex colour.
    const scene::SMeshBufferLightMap* plain = buffer(mesh, 0);
    EXPECT_EQ(core::vector3df(0, 1, 0), plain->Vertices[0].Pos);
    EXPECT_EQ(core::vector3df(0, 0, 1), plain->Vertices[0].Normal);
    EXPECT_EQ(core::vector2df(0.5f, 0.5f), plain->Vertices[0].TCoords);
    EXPECT_EQ(core::vector2df(1.5f, 0.5f), plain->Vertices[0].TCoords2);
    EXPECT_EQ(video::SColor(255, 200, 100, 40), plain->Vertices[0].Color);
    EXPECT_EQ(video::SColor(255, 10, 20, 30), plain->Material.AmbientColor);

    // Two-sided: the face again with the opposite winding and negated normals.
    const scene::SMeshBufferLightMap* leaves = buffer(mesh, 4);
    // Vertices 0 to 2 are the front face and 3 to 5 the copy; vertex 5 repeats the position of
    // vertex 0, so the copy runs in reverse order.
    EXPECT_EQ(core::vector3df(0, 1, 0), leaves->Vertices[0].Pos);
    EXPECT_EQ(core::vector3df(0, 0, 0), leaves->Vertices[3].Pos);
    EXPECT_EQ(core::vector3df(0, 1, 0), leaves->Vertices[5].Pos);
    EXPECT_EQ(core::vector3df(0, 0, -1), leaves->Vertices[3].Normal);

    // Transparency 0.25 scales all four channels of the diffuse colour.
    EXPECT_EQ(video::SColor(191, 150, 75, 30), buffer(mesh, 5)->Vertices[0].Color);

    // A mesh with no matching material gets white for its diffuse, ambient and vertex colours.
    const scene::SMeshBufferLightMap* unmatched = buffer(mesh, 6);
    EXPECT_EQ(video::SColor(0xFFFFFFFF), unmatched->Material.DiffuseColor);
    EXPECT_EQ(video::SColor(0xFFFFFFFF), unmatched->Material.AmbientColor);
    EXPECT_EQ(video::SColor(0xFFFFFFFF), unmatched->Vertices[0].Color);
    // This file ends with its end token, unlike the sharing scene below.
    EXPECT_FALSE(log.contains("Loading finished, but can not find MY3D_FILE_END_ID token.", ELL_WARNING));
}

// The meshes in the file share one material and total nine vertices. With no limit or a limit of 9
// they fill one buffer, and with a limit of 8 they split into buffers of 3 and 6.
TEST_F(My3DTest, MeshesShareTheirMaterialsBufferUpToTheDriversLimit)
{
    const struct
    {
        u32 limit;
        std::vector<u32> vertices;
    } cases[] = {{0xFFFFFFFFu, {9}}, {9, {9}}, {8, {3, 6}}};
    for (const auto& c : cases)
    {
        // The fake driver's maximalPrimitiveCount is what the loader reads as its limit;
        // 0xFFFFFFFF imposes none.
        driver->maximalPrimitiveCount = c.limit;
        log.lines.clear();
        scene::IAnimatedMesh* mesh = open(loader, "scene/sharing.my3d");
        ASSERT_NE(nullptr, mesh) << c.limit;
        ASSERT_EQ(c.vertices.size(), mesh->getMeshBufferCount()) << c.limit;
        for (u32 b = 0; b < c.vertices.size(); ++b)
            EXPECT_EQ(c.vertices[b], buffer(mesh, b)->Vertices.size()) << c.limit;
        // The file stops after its last mesh.
        EXPECT_TRUE(log.contains("Loading finished, but can not find MY3D_FILE_END_ID token.", ELL_WARNING));
    }
}

// The light-map counter runs across every load in the test program, so the first number read is
// the baseline and each later light map is checked against it plus an offset.
TEST_F(My3DTest, EmbeddedLightMapsAreDecodedAndNumberedOverTheRun)
{
    video::ITexture* rle = embedded("scene/rle6.my3d");
    ASSERT_NE(nullptr, rle);
    const int first = lightMapNumber(rle);
    ASSERT_EQ(core::dimension2d<s32>(2, 1), rle->getSize());
    // The two pixels expected as R8G8B8 bytes; both sides go through decodePixel, so the texture
    // may hold any format that pixelOf can read.
    const u8 decoded[] = {0x07, 0x07, 0x07, 0x0A, 0x0B, 0x0C};
    const void* pixels = rle->lock(true);
    ASSERT_NE(nullptr, pixels);
    for (u32 x = 0; x < 2; ++x)
        EXPECT_EQ(video::CColorConverter::decodePixel(decoded + 3 * x, video::ECF_R8G8B8), pixelOf(rle, pixels, x, 0));
    rle->unlock();

    video::ITexture* simple = embedded("scene/simple4.my3d");
    ASSERT_NE(nullptr, simple);
    EXPECT_EQ(first + 1, lightMapNumber(simple));
    pixels = simple->lock(true);
    const u8 pixel[] = {1, 2, 3};
    // The offsets i % 2 and i / 2 walk a 2 × 2 grid, and every pixel is expected to be the same
    // colour.
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(video::CColorConverter::decodePixel(pixel, video::ECF_R8G8B8), pixelOf(simple, pixels, i % 2, i / 2));
    simple->unlock();

    video::ITexture* plain16 = embedded("scene/plain16.my3d");
    ASSERT_NE(nullptr, plain16);
    // This 16-bit light map keeps the A1R5G5B5 format instead of being widened.
    EXPECT_EQ(video::ECF_A1R5G5B5, plain16->getColorFormat());
    EXPECT_EQ(first + 2, lightMapNumber(plain16));

    // A failed light map still takes its number.
    EXPECT_EQ(nullptr, open(loader, "scene/badformat.my3d"));
    // The failed load still used number first + 3, and the next successful load gets first + 4.
    const std::string expected = "Unknown format of image data (My3D.Lightmap." + std::to_string(first + 3) +
                                 "), loading failed!";
    EXPECT_TRUE(log.contains(expected, ELL_ERROR)) << expected;
    EXPECT_EQ(first + 4, lightMapNumber(embedded("scene/rle6.my3d")));
}

TEST_F(My3DTest, DamagedLightMapsFailTheLoad)
{
    const struct
    {
        const char* file;
        const char* message;
    } cases[] = {
        // The runs decode to 6 bytes where 7 are announced.
        {"scene/rle7.my3d", "Error extracting data from RLE compression, loading failed!"},
        // Runs of 3 and 3 overrun four pixels; a run of 0 at the end of the file never fills them.
        {"scene/simple33.my3d", "Image data seems to be corrupted, loading failed!"},
        {"scene/simple-short.my3d", "Image data seems to be corrupted, loading failed!"},
    };
    for (const auto& c : cases)
    {
        // The log is cleared per case, so each expected error comes from that file alone.
        log.lines.clear();
        EXPECT_EQ(nullptr, open(loader, c.file)) << c.file;
        EXPECT_TRUE(log.contains(c.message, ELL_ERROR)) << c.file;
    }
}

TEST_F(My3DTest, TheMipMapOptionIsKeptAroundEmbeddedLightMaps)
{
    for (bool before : {true, false})
    {
        // Both the on and off settings are tried, so the test shows the loader restores the
        // earlier value rather than always setting it to on.
        driver->setOption(video::EDO_CREATE_MIP_MAPS, before);
        driver->optionCalls.clear();
        ASSERT_NE(nullptr, embedded("scene/rle6.my3d"));
        EXPECT_EQ(before, driver->getOption(video::EDO_CREATE_MIP_MAPS));
        ASSERT_FALSE(driver->optionCalls.empty());
        // Whatever the earlier value, the loader's first recorded call switches mip maps off.
        EXPECT_FALSE(driver->optionCalls.front().value);
    }
}

TEST_F(My3DTest, Names)
{
    EXPECT_TRUE(loader.isALoadableFileExtension("scene.my3d"));
    // A name with more after ".my3d" is still accepted, so the check does not look only at the end
    // of the name.
    EXPECT_TRUE(loader.isALoadableFileExtension("scene.my3d.old"));
    EXPECT_FALSE(loader.isALoadableFileExtension("scene.my3"));
    // A null file gives no mesh.
    EXPECT_EQ(nullptr, loader.createMesh(nullptr));
}
} // namespace
} // namespace lightmapped_test
