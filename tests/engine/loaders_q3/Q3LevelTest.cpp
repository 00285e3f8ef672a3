// Levels from the writer: where each face lands, how vertices are converted, the light-map
// textures, the entities, the loader's name rules, and hostile levels.
#include "Q3TestSupport.h"

#include "IReadFile.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "SMaterial.h"
#include "loaders/CQ3LevelMesh.h"
#include "support/LogCapture.h"

#include <cstring>

namespace q3_test
{
namespace
{
// One light map's bytes: 128 × 128 pixels of three bytes each, 49,152 in all, so the two maps of
// the arena need 98,304 bytes in the light-map lump.
const u32 LIGHTMAP_BYTES = 128 * 128 * 3;

//! Offset and length of a lump, read straight from the file's directory.
std::pair<u32, u32> lumpOf(const std::string& file, u32 lump)
{
    // The entry stays {0, 0} when the file is too short, so callers then see an empty lump at
    // offset 0.
    u32 entry[2] = {0, 0};
    // The guard asks for the 8 bytes before the directory plus 17 entries of 8 bytes (144 bytes),
    // enough for any lump index up to 16; each entry is two u32 read in host byte order, offset
    // first and length second.
    if (file.size() >= 8 + 17 * 8)
        std::memcpy(entry, file.data() + 8 + lump * 8, sizeof(entry));
    return {entry[0], entry[1]};
}

class Q3LevelTest : public Q3Test
{
};

TEST_F(Q3LevelTest, ArenaFacesLandInTheirBuffers)
{
    ASSERT_TRUE(generate("arena"));
    scene::IQ3LevelMesh* level = load("maps/arena.bsp");
    ASSERT_NE(level, nullptr);
    // The level object itself holds no buffers; faces go into the meshes that getMesh returns.
    EXPECT_EQ(level->getMeshBufferCount(), 0u);
    EXPECT_EQ(level->getFrameCount(), 1u);

    video::ITexture* wall = driver->getTexture("textures/base/wall.jpg");
    video::ITexture* floor = driver->getTexture("textures/base/floor.tga");
    video::ITexture* glow = driver->getTexture("textures/fx/glow.tga");
    // findTexture only looks up textures the driver already holds, so these are the light maps the
    // loader made, named after the file plus ".lightmap." and their index.
    video::ITexture* light0 = driver->findTexture("maps/arena.bsp.lightmap.0");
    video::ITexture* light1 = driver->findTexture("maps/arena.bsp.lightmap.1");
    ASSERT_TRUE(wall && floor && glow && light0 && light1);

    // Of mesh 0's 12 buffers (3 textures and 2 light maps, each plus "none") only three keep
    // faces, in buffer order: floor without light map (the face asked for light map 1,000), wall
    // with light map 0, wall with light map 1 (the patch). The untextured face was cleaned away.
    struct Expected
    {
        s32 mesh;
        u32 buffer;
        video::ITexture* texture;
        video::ITexture* lightmap;
        video::E_MATERIAL_TYPE type;
        u32 vertices, indices;
        video::SColor color;
    } expected[] = {
        {0, 0, floor, nullptr, video::EMT_SOLID, 3, 3, video::SColor(252, 255, 64, 255)},
        {0, 1, wall, light0, video::EMT_LIGHTMAP_M4, 4, 6, video::SColor(255, 255, 255, 255)},
        {0, 2, wall, light1, video::EMT_LIGHTMAP_M4, 81, 384, video::SColor(255, 255, 255, 255)},
        {1, 0, glow, nullptr, video::EMT_TRANSPARENT_ADD_COLOR, 3, 3, video::SColor(255, 255, 255, 255)},
    };
    // Mesh 0 holds the three kept buffers of the table, mesh 1 the single buffer of the shader
    // face, and mesh 2 none.
    const u32 bufferCounts[] = {3, 1, 0};
    for (s32 m = 0; m < 3; ++m)
        EXPECT_EQ(level->getMesh(m)->getMeshBufferCount(), bufferCounts[m]) << "mesh " << m;
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(testing::Message() << "mesh " << e.mesh << " buffer " << e.buffer);
        scene::IMesh* mesh = level->getMesh(e.mesh);
        // Asserted first so that getMeshBuffer is never asked for an index the mesh lacks.
        ASSERT_LT(e.buffer, mesh->getMeshBufferCount());
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(e.buffer);
        EXPECT_EQ(buffer->getMaterial().getTexture(0), e.texture);
        EXPECT_EQ(buffer->getMaterial().getTexture(1), e.lightmap);
        EXPECT_EQ(buffer->getMaterial().MaterialType, e.type);
        EXPECT_EQ(buffer->getVertexCount(), e.vertices);
        EXPECT_EQ(buffer->getIndexCount(), e.indices);
        EXPECT_TRUE(indicesInside(buffer));
        // Only the first vertex's colour is checked: the floor face, which has no light map,
        // carries its own colour, while the light-mapped faces with a texture come out white.
        EXPECT_EQ(vertexAt(buffer, 0).Color, e.color);
    }

    // Rounded to whole units, then Y and Z exchanged; the normal (0, 0, 2) normalised.
    const scene::IMeshBuffer* quad = level->getMesh(0)->getMeshBuffer(1);
    EXPECT_EQ(vertexAt(quad, 0).Pos, core::vector3df(0.f, 0.f, 2.f));
    EXPECT_EQ(vertexAt(quad, 0).Normal, core::vector3df(0.f, 1.f, 0.f));
    // The second texture coordinates are the light-map coordinates of the quad's first vertex.
    EXPECT_EQ(vertexAt(quad, 0).TCoords2, core::vector2df(0.25f, 0.75f));
    const u16* indices = static_cast<const u16*>(quad->getIndices());
    // The four vertices become two triangles that share vertices 0 and 2, which is why the quad's
    // row expects 4 vertices and 6 indices.
    const u16 fan[] = {0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(std::equal(fan, fan + 6, indices));

    EXPECT_FALSE(level->getMesh(1)->getMeshBuffer(0)->getMaterial().getFlag(video::EMF_BACK_FACE_CULLING));
    // An empty mesh reports a box collapsed at the origin.
    EXPECT_EQ(level->getMesh(2)->getBoundingBox(), core::aabbox3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
    // The level reports mesh 0's box as its own.
    EXPECT_EQ(level->getBoundingBox(), level->getMesh(0)->getBoundingBox());
    // An index past the last mesh and a negative one both give null rather than a read outside the
    // meshes.
    EXPECT_EQ(level->getMesh(3), nullptr);
    EXPECT_EQ(level->getMesh(-1), nullptr);

    // releaseMesh leaves null in mesh 1's place, and the second call on the emptied slot must do
    // nothing harmful.
    level->releaseMesh(1);
    EXPECT_EQ(level->getMesh(1), nullptr);
    level->releaseMesh(1);
}

TEST_F(Q3LevelTest, LightMapsKeepTheirBytes)
{
    ASSERT_TRUE(generate("arena"));
    ASSERT_NE(load("maps/arena.bsp"), nullptr);
    const std::string file = test_support::readBytes(folder.path("maps/arena.bsp"));
    // Lump 14 holds the light maps, which the length check below confirms against two maps' worth
    // of bytes.
    const std::pair<u32, u32> lump = lumpOf(file, 14);
    ASSERT_EQ(lump.second, 2 * LIGHTMAP_BYTES);
    for (u32 l = 0; l < 2; ++l)
    {
        video::ITexture* texture = driver->findTexture(("maps/arena.bsp.lightmap." + std::to_string(l)).c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getSize(), core::dimension2d<s32>(128, 128));
        // lock(true) maps the pixels for reading only, and each lock is undone before the next
        // texture is read.
        const void* pixels = texture->lock(true);
        ASSERT_NE(pixels, nullptr);
        // Map l starts l × 49,152 bytes into the lump, and its pixels must equal those bytes in
        // file order, so the loader copies each map without reordering or converting channels.
        EXPECT_EQ(std::memcmp(pixels, file.data() + lump.first + l * LIGHTMAP_BYTES, LIGHTMAP_BYTES), 0)
            << "light map " << l;
        texture->unlock();
    }
    // Only two light maps exist, so no index past the lump's content gets a texture.
    EXPECT_EQ(driver->findTexture("maps/arena.bsp.lightmap.2"), nullptr);
}

TEST_F(Q3LevelTest, EntitiesAreSortedAndNestedBlocksDropped)
{
    ASSERT_TRUE(generate("arena"));
    scene::IQ3LevelMesh* level = load("maps/arena.bsp");
    ASSERT_NE(level, nullptr);
    const scene::quake3::tQ3EntityList& entities = level->getEntityList();
    // Entities come out sorted by name, so info_player_start comes before worldspawn.
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0].name, "info_player_start");
    EXPECT_EQ(entities[1].name, "worldspawn");
    const scene::quake3::SVarGroupList* groups = entities[1].VarGroup;
    // Group 0 holds the block's name line and group 1 its variables, as in the parser tests.
    ASSERT_EQ(groups->VariableGroup.size(), 2u);
    const scene::quake3::SVarGroup& world = groups->VariableGroup[1];
    // Only classname and message remain, because the nested block's lines were dropped.
    ASSERT_EQ(world.Variable.size(), 2u);
    EXPECT_EQ(world.Variable[0].name, "classname");
    // get finds the variable by its name, so its place in the group does not matter.
    EXPECT_EQ(world.get("message"), "arena");
}

TEST_F(Q3LevelTest, RefusedLevelsGiveNoMesh)
{
    struct Case
    {
        const c8* arguments;
        const c8* path;
        const c8* message;
    } cases[] = {
        {"arena --version 47", "maps/arena.bsp", "Could not load .bsp file, unknown header."},
        // (50,000 + 1) × (21 + 1) buffers of texture and light map would be made before any face.
        {"crowded 50000 21", "maps/crowded.bsp", "Could not load .bsp file, too many textures and light maps."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        ASSERT_TRUE(generate(c.arguments));
        // The capture is made before load so that the loader's error lands in it, and each case
        // gets a capture of its own.
        test_support::LogCapture log;
        // Each refusal gives null rather than a partly built level.
        EXPECT_EQ(load(c.path), nullptr);
        EXPECT_TRUE(log.contains(c.message, ELL_ERROR));
    }
}

TEST_F(Q3LevelTest, LoaderGoesByTheFilesOwnName)
{
    ASSERT_TRUE(generate("arena"));
    // The same bytes under an upper-case name give no mesh, so the loader is chosen by the name as
    // written, not by the content.
    test_support::writeBytes(folder.path("maps/LEVEL.BSP"), test_support::readBytes(folder.path("maps/arena.bsp")));
    EXPECT_EQ(smgr->getMesh("maps/LEVEL.BSP"), nullptr);

    // A script alone gives a level holding its shaders and no meshes.
    scene::IQ3LevelMesh* script = load("scripts/fx.shader");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->getMesh(0), nullptr);
    const scene::quake3::SShader* glow = script->getShader("textures/fx/glow", false);
    ASSERT_NE(glow, nullptr);
    // After the shader of the always-read "scripts/common.shader".
    EXPECT_EQ(glow->id, 2u);
    // With no faces the box stays collapsed at the origin.
    EXPECT_EQ(script->getBoundingBox(), core::aabbox3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

TEST_F(Q3LevelTest, WithoutDriverOnlyShaderFacesRemain)
{
    ASSERT_TRUE(generate("arena"));
    // With a null scene manager the level has no driver, so no texture or light map can be made.
    scene::CQ3LevelMesh* level = new scene::CQ3LevelMesh(fileSystem, nullptr);
    io::IReadFile* file = fileSystem->createAndOpenFile("maps/arena.bsp");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(level->loadFile(file));
    file->drop();
    // Mesh 0's faces all depend on textures and are gone, while the shader face of mesh 1 stays
    // with no texture and its 3 vertices.
    EXPECT_EQ(level->getMesh(0)->getMeshBufferCount(), 0u);
    ASSERT_EQ(level->getMesh(1)->getMeshBufferCount(), 1u);
    EXPECT_EQ(level->getMesh(1)->getMeshBuffer(0)->getMaterial().getTexture(0), nullptr);
    EXPECT_EQ(level->getMesh(1)->getMeshBuffer(0)->getVertexCount(), 3u);
    level->drop();
}

TEST_F(Q3LevelTest, HostileLevelKeepsOnlySoundFaces)
{
    // Light maps past the file's end, effects beyond it, entities before its start; faces whose
    // ranges leave their arrays, an index past its face's vertices, a 0 × 3 patch, a texture past
    // the textures and an unknown face type.
    ASSERT_TRUE(generate("broken"));
    scene::IQ3LevelMesh* level = load("maps/broken.bsp");
    ASSERT_NE(level, nullptr);
    // Entities that lie before the file's start are refused as a whole, which leaves an empty
    // list.
    EXPECT_EQ(level->getEntityList().size(), 0u);
    // Only the light maps lying whole inside the file are made: index 1 exists, index 2 does not.
    EXPECT_NE(driver->findTexture("maps/broken.bsp.lightmap.1"), nullptr);
    EXPECT_EQ(driver->findTexture("maps/broken.bsp.lightmap.2"), nullptr);

    // The arena's three buffers, after the face whose light map -7 counts as none.
    scene::IMesh* mesh = level->getMesh(0);
    const u32 vertices[] = {3, 3, 4, 81};
    // Four buffers means that every other broken face was skipped without a buffer of its own.
    ASSERT_EQ(mesh->getMeshBufferCount(), 4u);
    for (u32 b = 0; b < 4; ++b)
    {
        EXPECT_EQ(mesh->getMeshBuffer(b)->getVertexCount(), vertices[b]) << "buffer " << b;
        EXPECT_TRUE(indicesInside(mesh->getMeshBuffer(b)));
    }
    // The buffer of the face with light map -7 has nothing in slot 1.
    EXPECT_EQ(mesh->getMeshBuffer(0)->getMaterial().getTexture(1), nullptr);
}

TEST_F(Q3LevelTest, FacesRepeatingOneVertexRangeStayWithinTheFilesBound)
{
    // 2,000 faces over the same 1,000 vertices: two million vertices from a file of 260 KB unless
    // the output is bounded by the file.
    ASSERT_TRUE(generate("repeated 2000"));
    // The size of the generated file is the yardstick for the output bound below.
    const size_t size = test_support::readBytes(folder.path("maps/repeated.bsp")).size();
    test_support::LogCapture log;
    scene::IQ3LevelMesh* level = load("maps/repeated.bsp");
    ASSERT_NE(level, nullptr);
    scene::IMesh* mesh = level->getMesh(0);
    // The sum is kept in 64 bits so the count cannot wrap before the comparison.
    u64 vertices = 0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        vertices += mesh->getMeshBuffer(b)->getVertexCount();
        EXPECT_TRUE(indicesInside(mesh->getMeshBuffer(b)));
    }
    EXPECT_GT(vertices, 0u);
    // The test accepts at most four vertices per file byte, about 1,040,000 for 260 KB, well below
    // the 2,000 × 1,000 an unbounded loader would make.
    EXPECT_LE(vertices, 4 * size);
    // The loader announces that it stopped short with a warning, not an error.
    EXPECT_TRUE(log.contains("The file names more data than it can hold; the rest is not loaded", ELL_WARNING));
}

TEST_F(Q3LevelTest, TruncatedLevelsLoadWhatIsWhole)
{
    ASSERT_TRUE(generate("arena"));
    const std::string whole = test_support::readBytes(folder.path("maps/arena.bsp"));
    // 0 and 7 bytes are shorter than the 8 bytes the loader needs first, while 8, 100, half and
    // all but one byte are read as far as they are whole.
    for (size_t size : {size_t(0), size_t(7), size_t(8), size_t(100), whole.size() / 2, whole.size() - 1})
    {
        SCOPED_TRACE(size);
        test_support::writeBytes(folder.path("maps/cut.bsp"), whole.substr(0, size));
        // A fresh level for each size keeps meshes of a longer cut out of a shorter one.
        scene::CQ3LevelMesh* level = new scene::CQ3LevelMesh(fileSystem, smgr);
        io::IReadFile* file = fileSystem->createAndOpenFile("maps/cut.bsp");
        ASSERT_NE(file, nullptr);
        // Loading reports success for any file of at least 8 bytes, even when its lumps are cut.
        EXPECT_EQ(level->loadFile(file), size >= 8);
        file->drop();
        // Meshes are inspected only for loaded levels, and every kept index must still point
        // inside its buffer.
        for (s32 m = 0; m < 3 && size >= 8; ++m)
            for (u32 b = 0; b < level->getMesh(m)->getMeshBufferCount(); ++b)
                EXPECT_TRUE(indicesInside(level->getMesh(m)->getMeshBuffer(b)));
        level->drop();
    }
}

TEST_F(Q3LevelTest, FullBufferStartsANewOneWithTheSameMaterial)
{
    // The 65,000 and 5,000 vertices below add up to the 70,000 vertices of one material: the first
    // buffer fills up and the rest go into a second.
    ASSERT_TRUE(generate("big 70"));
    scene::IQ3LevelMesh* level = load("maps/big.bsp");
    ASSERT_NE(level, nullptr);
    scene::IMesh* mesh = level->getMesh(0);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 65000u);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getVertexCount(), 5000u);
    // The new buffer takes the whole material, so both buffers draw alike.
    EXPECT_EQ(mesh->getMeshBuffer(0)->getMaterial(), mesh->getMeshBuffer(1)->getMaterial());
    for (u32 b = 0; b < 2; ++b)
        EXPECT_TRUE(indicesInside(mesh->getMeshBuffer(b)));
}
} // namespace
} // namespace q3_test
