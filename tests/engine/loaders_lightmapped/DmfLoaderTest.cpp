// DMF maps: one buffer per material with faces, polygons cut from both ends, final material
// types, transparency and its option, shadowed ambient colours, rejected files, and old maps
// whose textures are turned upside down once.
#include "LevelFiles.h"

#include "IAttributes.h"
#include "loaders/CDMFLoader.h"

namespace lightmapped_test
{
namespace
{
// Each test gets a loader on the fixture's scene manager and file system.
class DmfTest : public LevelTest
{
protected:
    DmfTest() : loader(smgr, fileSystem) {}
    scene::CDMFLoader loader;
};

TEST_F(DmfTest, MaterialsWithFacesBecomeBuffers)
{
    // Reappears as the transparent material's type parameter.
    smgr->getParameters()->setAttribute("DMF_AlphaRef", 0.25f);
    scene::IAnimatedMesh* mesh = open(loader, "dmf/shapes.dmf");
    ASSERT_NE(nullptr, mesh);
    // Materials 2 (used by water only) and 3 (unused) lose their buffers; the face of two corners,
    // the one of material 7 and the short line are skipped.
    ASSERT_EQ(2u, mesh->getMeshBufferCount());
    scene::SMeshBufferLightMap* polygons = buffer(mesh, 0);
    EXPECT_EQ(video::EMT_LIGHTMAP_LIGHTING, polygons->Material.MaterialType);
    EXPECT_TRUE(polygons->Material.getFlag(video::EMF_LIGHTING));
    EXPECT_FALSE(polygons->Material.getFlag(video::EMF_WIREFRAME));
    // Four vertices for the quad and five for the pentagon.
    ASSERT_EQ(9u, polygons->Vertices.size());
    // A quad, then a pentagon from vertex 4 on.
    const u16 cut[] = {3, 0, 1, 3, 1, 2, 8, 4, 5, 8, 5, 7, 7, 5, 6};
    // A polygon of n corners gives n minus 2 triangles, 2 for the quad and 3 for the pentagon, 15
    // indices; the pentagon's triangles take corners alternately from its end and start: 8,4,5,
    // then 8,5,7, then 7,5,6.
    ASSERT_EQ(15u, polygons->Indices.size());
    for (u32 i = 0; i < 15; ++i)
        EXPECT_EQ(cut[i], polygons->Indices[i]) << i;
    EXPECT_EQ(core::vector3df(0, 0, -1), polygons->Vertices[0].Normal);
    EXPECT_EQ(core::vector3df(1, 1, 0), polygons->Vertices[2].Pos);
    EXPECT_EQ(core::vector2df(0.25f, 0.5f), polygons->Vertices[2].TCoords);
    // Second coordinates belong to the light map and are kept apart from the texture's.
    EXPECT_EQ(core::vector2df(0.625f, 0.75f), polygons->Vertices[2].TCoords2);
    EXPECT_EQ(video::SColor(255, 255, 255, 255), polygons->Vertices[2].Color);

    // A plain colour with texture blend 4: an 8 × 8 texture, alpha-channel transparency.
    scene::SMeshBufferLightMap* colour = buffer(mesh, 1);
    EXPECT_EQ(video::EMT_TRANSPARENT_ALPHA_CHANNEL, colour->Material.MaterialType);
    EXPECT_EQ(0.25f, colour->Material.MaterialTypeParam);
    video::ITexture* fill = colour->Material.getTexture(0);
    ASSERT_NE(nullptr, fill);
    EXPECT_EQ(core::dimension2d<s32>(8, 8), fill->getSize());
    const void* pixels = fill->lock(true);
    // The corner pixel is green at half alpha.
    EXPECT_EQ(video::SColor(0x80, 0x00, 0xFF, 0x00), pixelOf(fill, pixels, 7, 7));
    fill->unlock();

    // The map's ambient colour becomes the scene's ambient light: red 0x10 and blue 0x30 over 255,
    // alpha 1.
    const video::SColorf ambient = smgr->getAmbientLight();
    EXPECT_FLOAT_EQ(0x10 / 255.f, ambient.r);
    EXPECT_FLOAT_EQ(0x30 / 255.f, ambient.b);
    EXPECT_FLOAT_EQ(1.f, ambient.a);
}

TEST_F(DmfTest, LineFeedFilesLoadAlike)
{
    // The same map with line feeds only must give the same buffers.
    expectSameBuffers(open(loader, "dmf/shapes.dmf"), open(loader, "dmf/shapes-lf.dmf"));
}

TEST_F(DmfTest, FlipAlphaNegatesVOfTransparentMaterialsOnly)
{
    smgr->getParameters()->setAttribute("DMF_FlipAlpha", true);
    scene::IAnimatedMesh* mesh = open(loader, "dmf/shapes.dmf");
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(2u, mesh->getMeshBufferCount());
    // The solid buffer keeps v 0.5; the transparent one's v turns to -0.5 while its light-map
    // coordinates stay.
    EXPECT_EQ(core::vector2df(0.25f, 0.5f), buffer(mesh, 0)->Vertices[2].TCoords);
    EXPECT_EQ(core::vector2df(0.25f, -0.5f), buffer(mesh, 1)->Vertices[2].TCoords);
    EXPECT_EQ(core::vector2df(0.625f, 0.75f), buffer(mesh, 1)->Vertices[2].TCoords2);
}

TEST_F(DmfTest, TheTextureFormatChoiceIsRestored)
{
    driver->setOption(video::EDO_TEXTURE_ALWAYS_16_BIT, true);
    // Emptied so only the loader's calls are checked.
    driver->optionCalls.clear();
    ASSERT_NE(nullptr, open(loader, "dmf/shapes.dmf"));
    bool switched = false;
    for (const auto& call : driver->optionCalls)
        switched = switched || (call.mask == u32(video::EDO_TEXTURE_ALWAYS_32_BIT) && call.value);
    EXPECT_TRUE(switched);
    EXPECT_TRUE(driver->getOption(video::EDO_TEXTURE_ALWAYS_16_BIT));
    EXPECT_FALSE(driver->getOption(video::EDO_TEXTURE_ALWAYS_32_BIT));
}

TEST_F(DmfTest, MaterialsWithoutLightMapTakeTheShadowedAmbientColour)
{
    // The map's ambient colour is 80C86432: alpha 128, red 200, green 100, blue 50.
    const struct
    {
        const char* file;
        video::SColor ambient;
    } cases[] = {
        {"dmf/shadow0.dmf", {128, 200, 100, 50}},
        {"dmf/shadow100.dmf", {255, 0, 0, 0}},
        {"dmf/shadow-5.dmf", {128, 200, 100, 50}},
        {"dmf/shadow50.dmf", {191, 100, 50, 25}},
    };
    for (const auto& c : cases)
    {
        scene::IAnimatedMesh* mesh = open(loader, c.file);
        ASSERT_NE(nullptr, mesh) << c.file;
        ASSERT_EQ(1u, mesh->getMeshBufferCount()) << c.file;
        EXPECT_EQ(video::EMT_SOLID, buffer(mesh, 0)->Material.MaterialType) << c.file;
        EXPECT_EQ(c.ambient, buffer(mesh, 0)->Material.AmbientColor) << c.file;
    }
}

TEST_F(DmfTest, TexturesAreLookedUpInTheTexturePathOrBesideTheMap)
{
    // A copy of a map away from its textures finds them only through the texture path.
    test_support::writeBytes(path("moved/new.dmf"), test_support::readBytes(path("dmf/new.dmf")));
    scene::IAnimatedMesh* away = open(loader, "moved/new.dmf");
    ASSERT_NE(nullptr, away);
    ASSERT_EQ(2u, away->getMeshBufferCount());
    EXPECT_EQ(nullptr, buffer(away, 0)->Material.getTexture(0));

    // With the texture path set to the original folder, the texture is found in its tex subfolder
    // and the light map in the folder itself.
    smgr->getParameters()->setAttribute("DMF_TexturePath", path("dmf").c_str());
    scene::IAnimatedMesh* found = open(loader, "moved/new.dmf");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(texturePath("dmf/tex/a16.bmp"), nameOf(buffer(found, 0)->Material.getTexture(0)));
    EXPECT_EQ(texturePath("dmf/b32.bmp"), nameOf(buffer(found, 0)->Material.getTexture(1)));
}

TEST_F(DmfTest, FilesThatAreNotMapsGiveNothing)
{
    const video::SColorf before = smgr->getAmbientLight();
    EXPECT_EQ(nullptr, open(loader, "dmf/not-a-map.dmf"));
    EXPECT_EQ(nullptr, open(loader, "dmf/empty.dmf"));
    // A refused file must leave the scene's ambient light alone.
    EXPECT_EQ(before.r, smgr->getAmbientLight().r);
    EXPECT_EQ(nullptr, loader.createMesh(nullptr));
    EXPECT_TRUE(loader.isALoadableFileExtension("level.dmf"));
    EXPECT_TRUE(loader.isALoadableFileExtension("level.dmf.old"));
    EXPECT_FALSE(loader.isALoadableFileExtension("level.dm"));
}

// Compares loaded textures pixel by pixel with images that ImageMagick's convert makes from the
// same sources.
class DmfMirrorTest : public DmfTest
{
protected:
    //! The source bitmap as ImageMagick writes it, turned upside down or not.
    video::IImage* reference(const std::string& source, bool flip)
    {
        const std::string out = folder.path(flip ? "flipped.png" : "same.png");
        // convert exits with 0 on success; PNG32: asks for 8-bit RGBA output.
        EXPECT_EQ(0, test_support::runCommand("convert '" + path(source) + "'" + (flip ? " -flip" : "") + " 'PNG32:" +
                                              out + "'"));
        return driver->createImageFromFile(out.c_str());
    }

    //! How many pixels of the texture differ from the image in red, green and blue (compared in
    //! five bits for a 1-5-5-5 texture).
    static u32 differing(video::ITexture* texture, video::IImage* image)
    {
        // A shift of 3 keeps the top five bits of each 8-bit channel, so 200 and 207 both compare
        // as 25.
        const u32 shift = texture->getColorFormat() == video::ECF_A1R5G5B5 ? 3 : 0;
        const void* pixels = texture->lock(true);
        u32 count = 0;
        for (s32 y = 0; y < texture->getSize().Height; ++y)
            for (s32 x = 0; x < texture->getSize().Width; ++x)
            {
                const video::SColor a = pixelOf(texture, pixels, static_cast<u32>(x), static_cast<u32>(y));
                const video::SColor b = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
                if ((a.getRed() >> shift) != (b.getRed() >> shift) ||
                    (a.getGreen() >> shift) != (b.getGreen() >> shift) || (a.getBlue() >> shift) != (b.getBlue() >> shift))
                    ++count;
            }
        texture->unlock();
        return count;
    }

    void check(const char* map, bool flipped)
    {
        scene::IAnimatedMesh* mesh = open(loader, map);
        ASSERT_NE(nullptr, mesh);
        ASSERT_EQ(2u, mesh->getMeshBufferCount());
        // Both materials share the 16-bit texture and the 32-bit light map.
        video::ITexture* texture = buffer(mesh, 0)->Material.getTexture(0);
        video::ITexture* lightMap = buffer(mesh, 0)->Material.getTexture(1);
        ASSERT_NE(nullptr, texture);
        ASSERT_NE(nullptr, lightMap);
        EXPECT_EQ(texture, buffer(mesh, 1)->Material.getTexture(0));
        EXPECT_EQ(lightMap, buffer(mesh, 1)->Material.getTexture(1));
        // The texture is kept in 16 bits and the light map in 32.
        ASSERT_EQ(video::ECF_A1R5G5B5, texture->getColorFormat());
        ASSERT_EQ(video::ECF_A8R8G8B8, lightMap->getColorFormat());
        const struct
        {
            video::ITexture* texture;
            const char* source;
        } cases[] = {{texture, "dmf/tex/a16.bmp"}, {lightMap, "dmf/b32.bmp"}};
        for (const auto& c : cases)
        {
            // The reference is flipped only when the map is expected to flip its textures.
            video::IImage* expected = reference(c.source, flipped);
            ASSERT_NE(nullptr, expected) << c.source;
            EXPECT_EQ(0u, differing(c.texture, expected)) << c.source;
            expected->drop();
        }
    }
};

TEST_F(DmfMirrorTest, OldMapsTurnTheirTexturesUpsideDownOnce)
{
    // Both materials share these textures, so a single upside-down turn is expected, not one per
    // material.
    check("dmf/old.dmf", true);
}

TEST_F(DmfMirrorTest, NewMapsKeepTheirTextures)
{
    check("dmf/new.dmf", false);
}
} // namespace
} // namespace lightmapped_test
