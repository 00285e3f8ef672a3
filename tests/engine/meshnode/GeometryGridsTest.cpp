// The grids of the geometry creator: terrain blocks, their heights and textures, and the hill plane.
#include "GeometryChecks.h"
#include "MeshNodeTestSupport.h"

#include "ITexture.h"
#include "MemHint.h"
#include "OsServices.h"
#include "support/LogCapture.h"
#include "support/MemoryTexture.h"
#include "scene/CGeometryCreator.h"
#include "video/images/CImage.h"

#include <cmath>
#include <string>

namespace meshnode_test
{
namespace
{
using scene::CGeometryCreator;

//! A new image of the size filled with one colour.
video::IImage* image(s32 w, s32 h, video::SColor fill = video::SColor(255, 128, 128, 128))
{
    // Returned with the reference from new; the caller drops it or hands it to setHeightmap.
    video::IImage* img = new (MemHint(0)) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(w, h));
    img->fill(fill);
    return img;
}

// Each test gets a fresh recording driver, a 130 x 130 texture and a 65 x 65 heightmap, all grey,
// and the destructor drops all three.
class TerrainTest : public ::testing::Test
{
protected:
    ~TerrainTest() override
    {
        m_texture->drop();
        m_heightmap->drop();
        m_driver->drop();
    }

    // The scale (2, 3) places pixel x at X = 2x and row y at Z = 3y.
    scene::IMesh* terrain(core::dimension2di block, bool gap, f32 maxHeight = 10.f)
    {
        return CGeometryCreator::createTerrainMesh(m_texture, m_heightmap, core::dimension2df(2.f, 3.f), maxHeight,
                                                   m_driver, block, gap);
    }

    // Takes over the caller's reference to img and drops the previous map.
    void setHeightmap(video::IImage* img)
    {
        m_heightmap->drop();
        m_heightmap = img;
    }

    DrawRecorder* m_driver = new (MemHint(0)) DrawRecorder;
    video::IImage* m_texture = image(130, 130);
    video::IImage* m_heightmap = image(65, 65);
};

// A 65-pixel side with 33-pixel blocks that share a border steps by 32: blocks start at pixels 0,
// 32 and 64, and the last block is a single pixel wide.
TEST_F(TerrainTest, SharedBordersSplitA65MapIntoNineBlocks)
{
    // Whole seconds before and after creation bracket the stamp that the texture names carry.
    const u32 before = os::Timer::getRealTime() / 1000;
    scene::IMesh* mesh = terrain(core::dimension2di(33, 33), false);
    const u32 after = os::Timer::getRealTime() / 1000;

    // Blocks start at pixels 0, 32 and 64 in each direction, row by row.
    const u32 sides[3] = {33, 33, 1};
    ASSERT_EQ(mesh->getMeshBufferCount(), 9u);
    for (u32 b = 0; b < 9; ++b)
    {
        // The column is b % 3 and the row is b / 3.
        const u32 w = sides[b % 3], h = sides[b / 3];
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        EXPECT_EQ(buffer->getVertexCount(), w * h) << b;
        // Two triangles per cell. A one-pixel block has no cells and so no indices.
        EXPECT_EQ(buffer->getIndexCount(), 6 * (w - 1) * (h - 1)) << b;
        EXPECT_EQ(buffer->getHardwareMappingHint_Vertex(), scene::EHM_STATIC);
        EXPECT_EQ(buffer->getHardwareMappingHint_Index(), scene::EHM_STATIC);
        // Block column 2 starts at 2 x 32 x 2 = 128.
        EXPECT_EQ(vertex(mesh, b, 0).Pos.X, 2.f * 32 * (b % 3)) << b;
        EXPECT_EQ(vertex(mesh, b, 0).Pos.Z, 3.f * 32 * (b / 3)) << b;
    }
    // Neighbours share their border: block 0's last column is block 1's first.
    EXPECT_EQ(vertex(mesh, 0, 32).Pos, vertex(mesh, 1, 0).Pos);
    // The last pixel, 64, gives X = 128 and Z = 192.
    EXPECT_EQ(mesh->getBoundingBox().MaxEdge.X, 2.f * 64);
    EXPECT_EQ(mesh->getBoundingBox().MaxEdge.Z, 3.f * 64);
    expectIndicesInRange(mesh);

    // One texture per block, named terrain, then the stamp, an underscore and the block number.
    ASSERT_EQ(m_driver->textureNames.size(), 9u);
    u32 stamp = 0;
    ASSERT_EQ(std::sscanf(m_driver->textureNames[0].c_str(), "terrain%u_", &stamp), 1);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    for (u32 b = 0; b < 9; ++b)
        EXPECT_EQ(m_driver->textureNames[b], "terrain" + std::to_string(stamp) + "_" + std::to_string(b));
    mesh->drop();
}

TEST_F(TerrainTest, BorderGapBlocksShareNothing)
{
    // With a gap, blocks step by 33: they start at pixels 0 and 33, and the second block is 65 -
    // 33 = 32 wide.
    scene::IMesh* mesh = terrain(core::dimension2di(33, 33), true);
    ASSERT_EQ(mesh->getMeshBufferCount(), 4u);
    const u32 sides[2] = {33, 32};
    for (u32 b = 0; b < 4; ++b)
    {
        EXPECT_EQ(mesh->getMeshBuffer(b)->getVertexCount(), sides[b % 2] * sides[b / 2]) << b;
        EXPECT_EQ(vertex(mesh, b, 0).Pos.X, 2.f * 33 * (b % 2)) << b;
    }
    // Block 0 ends at X 64 and block 1 begins at 66; no triangle covers the cell between them.
    EXPECT_EQ(vertex(mesh, 0, 32).Pos.X, 2.f * 32);
    EXPECT_EQ(vertex(mesh, 1, 0).Pos.X, 2.f * 33);
    mesh->drop();
}

TEST_F(TerrainTest, HeightIsTheChannelAverageScaled)
{
    const struct
    {
        video::SColor pixel;
        f32 height;
    } cases[] = {
        {video::SColor(255, 255, 255, 255), 10.f},
        {video::SColor(255, 0, 0, 0), 0.f},
        {video::SColor(255, 30, 60, 90), 60.f * 10.f / 255.f},
        // The sum is divided with integer division: 764 / 3 is 254.
        {video::SColor(255, 255, 255, 254), 254.f * 10.f / 255.f},
        // Alpha plays no part.
        {video::SColor(0, 255, 255, 255), 10.f},
    };
    for (const auto& c : cases)
    {
        // A 2 x 2 map fits in one block, and all four vertices take the one colour. For example,
        // (30, 60, 90) sums to 180, which divided by 3 is 60, scaled to 60 x 10 / 255.
        setHeightmap(image(2, 2, c.pixel));
        scene::IMesh* mesh = terrain(core::dimension2di(33, 33), false);
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
        for (u32 i = 0; i < 4; ++i)
            EXPECT_NEAR(vertex(mesh, 0, i).Pos.Y, c.height, 1e-5f);
        mesh->drop();
    }
}

TEST_F(TerrainTest, VerticesCarryTheBlockTextureCoordinatesAndFaceNormals)
{
    setHeightmap(image(4, 3));
    scene::IMesh* mesh = terrain(core::dimension2di(33, 33), false);
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    for (u32 y = 0; y < 3; ++y)
        for (u32 x = 0; x < 4; ++x)
        {
            const video::S3DVertex& v = vertex(mesh, 0, y * 4 + x);
            // Coordinates fall on pixel centres: x = 0 of 4 gives 0.125.
            EXPECT_NEAR(v.TCoords.X, (x + 0.5f) / 4.f, 1e-6f);
            EXPECT_NEAR(v.TCoords.Y, (y + 0.5f) / 3.f, 1e-6f);
            EXPECT_EQ(v.Color, video::SColor(0xFFFFFFFF));
            // Level ground: every face normal by the engine's rule points down.
            EXPECT_EQ(v.Normal, core::vector3df(0.f, -1.f, 0.f));
        }
    mesh->drop();
}

TEST_F(TerrainTest, EachBlockTakesItsShareOfTheTexture)
{
    test_support::LogCapture log;
    scene::IMesh* mesh = terrain(core::dimension2di(33, 33), false);
    // Texture 130 x 130 over a 65 x 65 map: two texture pixels per map pixel.
    const s32 sizes[3] = {66, 66, 2};
    for (u32 b = 0; b < 9; ++b)
    {
        const video::ITexture* tex = mesh->getMeshBuffer(b)->getMaterial().getTexture(0);
        ASSERT_NE(tex, nullptr) << b;
        EXPECT_EQ(tex->getSize(), core::dimension2d<s32>(sizes[b % 3], sizes[b / 3])) << b;
    }
    // The log line gives the size and the name of the first block's texture.
    const std::string first = "Generated terrain texture (66x66): " + m_driver->textureNames[0];
    EXPECT_TRUE(log.contains(first, ELL_INFORMATION)) << first;
    mesh->drop();
}

TEST_F(TerrainTest, ATextureTheDriverRefusesLeavesTheLayerEmpty)
{
    test_support::LogCapture log;
    // With the gap there are four blocks. Each refused texture logs one error whose hint is the
    // texture's name, and it leaves layer 0 empty.
    m_driver->refuseTextures = true;
    scene::IMesh* mesh = terrain(core::dimension2di(33, 33), true);
    ASSERT_EQ(mesh->getMeshBufferCount(), 4u);
    for (u32 b = 0; b < 4; ++b)
        EXPECT_EQ(mesh->getMeshBuffer(b)->getMaterial().getTexture(0), nullptr);
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0].text, "Could not create terrain texture.");
    EXPECT_EQ(log.lines[0].hint, m_driver->textureNames[0]);
    EXPECT_EQ(log.lines[0].level, ELL_ERROR);
    mesh->drop();
}

TEST_F(TerrainTest, MissingOrEmptyImages)
{
    EXPECT_EQ(CGeometryCreator::createTerrainMesh(nullptr, m_heightmap, core::dimension2df(1.f, 1.f), 1.f, m_driver,
                                                  core::dimension2di(33, 33), false),
              nullptr);
    EXPECT_EQ(CGeometryCreator::createTerrainMesh(m_texture, nullptr, core::dimension2df(1.f, 1.f), 1.f, m_driver,
                                                  core::dimension2di(33, 33), false),
              nullptr);
    // Neither null image led to a texture request.
    EXPECT_TRUE(m_driver->textureNames.empty());

    // A map with zero width still gives a mesh, but with no buffers and a box of zeros.
    setHeightmap(image(0, 5));
    scene::IMesh* mesh = terrain(core::dimension2di(33, 33), false);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f));
    mesh->drop();
}

TEST_F(TerrainTest, BlockSizesThatCannotWorkAreBroughtIntoRange)
{
    // A block side not above the overlap would never advance; a block over 65536 vertices would wrap
    // its indices. Either way the whole map must still be covered.
    const struct
    {
        s32 w, h, mapW, mapH;
        bool gap;
    } cases[] = {
        {1, 1, 9, 7, false},         {0, 0, 9, 7, true},       {-4, 5, 9, 7, false},
        {300, 300, 300, 300, false}, {70000, 2, 300, 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << (c.gap ? " with gap" : ""));
        setHeightmap(image(c.mapW, c.mapH));
        scene::IMesh* mesh = terrain(core::dimension2di(c.w, c.h), c.gap);
        ASSERT_GT(mesh->getMeshBufferCount(), 0u);
        expectIndicesInRange(mesh);
        u32 vertices = 0;
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
            vertices += mesh->getMeshBuffer(b)->getVertexCount();
        // Shared borders repeat vertices, so the total may exceed the map's pixel count but never
        // fall below it.
        EXPECT_GE(vertices, static_cast<u32>(c.mapW * c.mapH));
        // The box spans the whole map: a 9 x 7 map reaches X 16 and Z 18.
        EXPECT_EQ(mesh->getBoundingBox().MaxEdge.X, 2.f * (c.mapW - 1));
        EXPECT_EQ(mesh->getBoundingBox().MaxEdge.Z, 3.f * (c.mapH - 1));
        mesh->drop();
    }
}

// ---- Hill plane --------------------------------------------------------------------------------

scene::IMesh* hillPlane(core::dimension2du tiles, f32 hillHeight, core::dimension2df hills,
                        video::SMaterial* material = nullptr)
{
    // Tiles are 10 x 20 and the texture repeat is (4, 3).
    return CGeometryCreator::createHillPlaneMesh(core::dimension2df(10.f, 20.f), tiles, material, hillHeight, hills,
                                                 core::dimension2df(4.f, 3.f));
}

TEST(HillPlane, GridLayoutAndTextureCoordinates)
{
    // 2 x 3 tiles give 3 columns of 4 vertices and 6 cells of 6 indices each: 36 indices.
    scene::IMesh* mesh = hillPlane(core::dimension2du(2, 3), 0.f, core::dimension2df(1.f, 1.f));
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 12u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getIndexCount(), 36u);
    expectIndicesInRange(mesh);

    // Column by column: vertex i * 4 + j is column i, row j; centre (10, 30).
    for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 4; ++j)
        {
            const video::S3DVertex& v = vertex(mesh, 0, i * 4 + j);
            // The grid is centred: X runs from -10 to 10 and Z from -30 to 30.
            EXPECT_EQ(v.Pos, core::vector3df(10.f * i - 10.f, 0.f, 20.f * j - 30.f));
            // U runs from 0 to the repeat of 4 over the columns; V runs from 1 down to 1 - 3 = -2
            // over the rows.
            EXPECT_NEAR(v.TCoords.X, i * 4.f / 2.f, 1e-6f);
            EXPECT_NEAR(v.TCoords.Y, 1.f - j * 3.f / 3.f, 1e-6f);
            EXPECT_EQ(v.Normal, core::vector3df(0.f, -1.f, 0.f));
        }
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(-10.f, 0.f, -30.f, 10.f, 0.f, 30.f));
    mesh->drop();
}

TEST(HillPlane, HeightsFollowSineTimesCosine)
{
    const struct
    {
        core::dimension2df hills;
        f64 hx, hz;
    } cases[] = {{core::dimension2df(1.f, 1.f), 1.0, 1.0},
                 {core::dimension2df(0.f, 0.f), 1.0, 1.0},
                 {core::dimension2df(2.f, 0.5f), 2.0, 0.5},
                 {core::dimension2df(0.005f, 3.f), 1.0, 3.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.hills.Width << " x " << c.hills.Height);
        scene::IMesh* mesh = hillPlane(core::dimension2du(4, 6), 5.f, c.hills);
        // cx and cz are half the plane's extent: 20 and 60.
        const f64 cx = 4 * 10.0 * 0.5, cz = 6 * 20.0 * 0.5;
        for (u32 i = 0; i < mesh->getMeshBuffer(0)->getVertexCount(); ++i)
        {
            const video::S3DVertex& v = vertex(mesh, 0, i);
            const f64 expected = std::sin(v.Pos.X * c.hx * M_PI / cx) * std::cos(v.Pos.Z * c.hz * M_PI / cz) * 5.0;
            EXPECT_NEAR(v.Pos.Y, expected, 1e-5) << i;
        }
        mesh->drop();
    }
}

TEST(HillPlane, NoTilesInADirectionGivesALineWithoutTriangles)
{
    const core::dimension2du cases[] = {core::dimension2du(0, 3), core::dimension2du(3, 0), core::dimension2du(0, 0)};
    for (const core::dimension2du& tiles : cases)
    {
        scene::IMesh* mesh = hillPlane(tiles, 5.f, core::dimension2df(1.f, 1.f));
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0);
        // Zero tiles in a direction still give one line of vertices: 0 x 3 tiles yields 1 x 4.
        EXPECT_EQ(buffer->getVertexCount(), (tiles.Width + 1) * (tiles.Height + 1));
        EXPECT_EQ(buffer->getIndexCount(), 0u);
        // The centre is 0 in that direction: nothing divides by it.
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            const video::S3DVertex& v = vertex(mesh, 0, i);
            EXPECT_TRUE(std::isfinite(v.Pos.Y) && std::isfinite(v.TCoords.X) && std::isfinite(v.TCoords.Y)) << i;
        }
        mesh->drop();
    }
}

TEST(HillPlane, TileCountsAreCappedToSixteenBitIndices)
{
    // 1000 x 1000 tiles would need 1001 x 1001 vertices. The count must shrink to fit 16-bit
    // indices yet still produce triangles.
    scene::IMesh* mesh = hillPlane(core::dimension2du(1000, 1000), 1.f, core::dimension2df(1.f, 1.f));
    const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0);
    EXPECT_LE(buffer->getVertexCount(), 65536u);
    EXPECT_GT(buffer->getIndexCount(), 0u);
    expectIndicesInRange(mesh);
    mesh->drop();
}

TEST(HillPlane, TheGivenMaterialIsCopied)
{
    test_support::MemoryTexture* texture = new (MemHint(0)) test_support::MemoryTexture(video::ECF_A8R8G8B8, 4, 4);
    video::SMaterial material;
    material.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    material.setTexture(0, texture);
    material.setFlag(video::EMF_LIGHTING, false);

    scene::IMesh* mesh = hillPlane(core::dimension2du(1, 1), 0.f, core::dimension2df(1.f, 1.f), &material);
    const video::SMaterial& copy = mesh->getMeshBuffer(0)->getMaterial();
    // The mesh holds a copy of the material, dirty flags included.
    EXPECT_EQ(copy, material);
    EXPECT_EQ(copy.DirtyFlags, material.DirtyFlags);
    // Three references: the one from creation, the local material's and the buffer copy's.
    // Dropping the mesh releases the copy's.
    EXPECT_EQ(texture->getReferenceCount(), 3);
    mesh->drop();
    EXPECT_EQ(texture->getReferenceCount(), 2);
    // Clearing the slot releases the material's reference before the last drop.
    material.setTexture(0, nullptr);
    texture->drop();
}

} // namespace
} // namespace meshnode_test
