// Building the grid: heights from images and raw samples against numpy, the grid's sizes and index
// width, normals, placement in world space, refused maps and out-of-range queries.
#include "TerrainTestSupport.h"

#include "IAttributes.h"
#include "ISceneNodeFactory.h"
#include "ITriangleSelector.h"
#include "MathUtil.h"
#include "scene/terrain/CTerrainSceneNode.h"
#include "support/LogCapture.h"

#include <cmath>
#include <random>
#include <sstream>

namespace terrain_test
{
namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

// Red across, green down and a wave in blue, so that each channel's weight and the mirroring show.
const char* const RGB_MAP = "-size 33x33 xc:black -channel R -fx 'i/w' -channel G -fx 'j/h' "
                            "-channel B -fx '(sin(i*0.7+j*0.3)+1)/2' +channel";

// Each placement gets a fresh terrain from the same 33×33 map, and every height the node reports
// must match the oracle's height for the same world point. The tolerance is 1e-4, scaled by the
// height's size when that is above 1.
TEST_F(TerrainTest, HeightsMatchTheMirroredPixelsAndInterpolateBetweenThem)
{
    const std::string png = makeImage("rgb", RGB_MAP);
    // The third placement's one quarter turn is applied through the quaternion below, and the
    // count is also handed to the oracle.
    const struct
    {
        const char* what;
        vector3df position, scale;
        int quarterTurns;
    } placements[] = {{"as read (smoothing 0)", {0, 0, 0}, {1, 1, 1}, 0},
                      {"moved and scaled", {10, 5, -20}, {2, 0.5f, 3}, 0},
                      {"moved, scaled and turned", {-7, 2, 4}, {1.5f, 2, 1.5f}, 1}};
    // A fixed seed gives the same random points, and so the same oracle input, on every run.
    std::mt19937 random(3);
    std::uniform_real_distribution<f32> inside(0.f, 31.999f);
    std::vector<std::pair<f32, f32>> points;
    // Grid points every 3 rows and 5 columns land exactly on vertices, for example (0, 0), (3, 5)
    // … (30, 30).
    for (int r = 0; r < 32; r += 3)
        for (int c = 0; c < 32; c += 5)
            points.push_back({static_cast<f32>(r), static_cast<f32>(c)});
    // Random points stay below 31.999, so they fall inside the cells of a 33-vertex side and
    // exercise interpolation.
    for (int i = 0; i < 200; ++i)
        points.push_back({inside(random), inside(random)});

    for (const auto& p : placements)
    {
        SCOPED_TRACE(p.what);
        ITerrainSceneNode* node = addTerrain(png);
        ASSERT_NE(node, nullptr);
        node->setScale(p.scale);
        node->setPosition(p.position);
        // The quaternion (0, sin π/4, 0, cos π/4) is a rotation of 90 degrees about Y, the single
        // quarter turn the oracle is told about.
        if (p.quarterTurns)
            node->setRotation(core::quaternion(0, std::sin(core::PI / 4), 0, std::cos(core::PI / 4)));

        // The oracle's input is one header line "heights <rgb> 33 position scale turns", followed
        // by one "row column" line per point. Precision 9 lets each f32 reach the oracle without
        // loss.
        std::ostringstream input;
        input.precision(9);
        input << "heights " << rgbOf(png) << " 33 " << p.position.X << ' ' << p.position.Y << ' ' << p.position.Z << ' '
              << p.scale.X << ' ' << p.scale.Y << ' ' << p.scale.Z << ' ' << p.quarterTurns << '\n';
        for (const auto& point : points)
            input << point.first << ' ' << point.second << '\n';
        // Each oracle row is the world X and Z of a grid point followed by the expected height.
        // There is one row per point, in input order.
        const auto rows = oracle(input.str());
        ASSERT_EQ(rows.size(), points.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(node->getHeight(static_cast<f32>(rows[i][0]), static_cast<f32>(rows[i][1])), rows[i][2],
                        1e-4 * std::max(1.0, std::fabs(rows[i][2])))
                << "grid point " << points[i].first << ", " << points[i].second;
        // Removing the node keeps terrains from earlier placements out of the next one.
        node->remove();
    }
}

// A 17×17 map has cells from 0 up to 16. Querying x = 15.5 inside the last cell interpolates to
// about 127.5. The last vertex line (16) and anything past it, or below 0, gives the far value
// -999999.9.
TEST_F(TerrainTest, HeightOutsideTheLastCellIsTheFarValue)
{
    ITerrainSceneNode* node = addTerrain(makeImage("grey", "-size 17x17 xc:gray50"));
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->getHeight(15.5f, 3), 0.5f * 128 + 0.5f * 127, 1.0f);
    for (f32 x : {16.0f, 16.5f, -0.01f})
        EXPECT_FLOAT_EQ(node->getHeight(x, 3), -999999.9f) << x;
    EXPECT_FLOAT_EQ(node->getHeight(3, 16.0f), -999999.9f);
}

// The expected values are derived as follows. Patches per side = (size - 1) / (patchSize - 1),
// rounded down; for example 99 / 16 = 6 for size 100. Each patch at level 0 holds (patchSize - 1)²
// cells × 2 triangles × 3 indices, so 256 × 6 = 1536 for patch size 17. The requested maximum
// level is cut down: patch size 17 keeps levels 0..3, and patch size 9 keeps levels 0..2.
TEST_F(TerrainTest, GridSizesPatchesAndIndexWidth)
{
    const struct
    {
        int size, patchSize, maxLOD;
        s32 patchesPerSide, maxLODAfter;
        u32 renderIndices;
        video::E_INDEX_TYPE width;
    } cases[] = {
        {129, 17, 5, 8, 4, 64 * 256 * 6, video::EIT_16BIT},   {100, 17, 4, 6, 4, 36 * 256 * 6, video::EIT_16BIT},
        {255, 17, 4, 15, 4, 225 * 256 * 6, video::EIT_16BIT}, {256, 17, 4, 15, 4, 225 * 256 * 6, video::EIT_32BIT},
        {33, 9, 9, 4, 3, 16 * 64 * 6, video::EIT_16BIT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " with patch size " << c.patchSize);
        const std::string png =
            makeImage("g" + std::to_string(c.size),
                      "-size " + std::to_string(c.size) + "x" + std::to_string(c.size) + " gradient:white-black");
        ITerrainSceneNode* node = addTerrain(png, c.patchSize, c.maxLOD);
        ASSERT_NE(node, nullptr);
        core::array<s32> lods;
        EXPECT_EQ(node->getCurrentLODOfPatches(lods), c.patchesPerSide * c.patchesPerSide);
        // The grid buffer holds every pixel as a vertex, including the rows and columns left over
        // past the last whole patch.
        EXPECT_EQ(node->getMesh()->getMeshBuffer(0)->getVertexCount(), u32(c.size * c.size));
        EXPECT_EQ(node->getRenderBuffer()->getIndexCount(), c.renderIndices);
        // A grid of 255² = 65025 vertices keeps 16-bit indices, while 256² = 65536 switches to
        // 32-bit.
        EXPECT_EQ(node->getRenderBuffer()->getIndexType(), c.width);
        // Overriding a level succeeds only below the kept maximum, which shows how many levels
        // remain after clamping.
        EXPECT_EQ(node->overrideLODDistance(c.maxLODAfter - 1, 1), true);
        EXPECT_EQ(node->overrideLODDistance(c.maxLODAfter, 1), false);
        // Rows and columns past the last whole patch are in no patch box.
        const s32 last = c.patchesPerSide - 1;
        // For size 100 the last patch ends at X = 6 × 16 = 96, which leaves columns 97..99 outside
        // every patch box.
        EXPECT_FLOAT_EQ(node->getBoundingBox(last, last).MaxEdge.X, f32(c.patchesPerSide * (c.patchSize - 1)));
        node->remove();
    }
}

TEST_F(TerrainTest, NormalsMatchNumpyAndAFlatCornerCancels)
{
    // This is the smallest grid: 3×3 vertices in a single cell of 2×2, with patch size 9.
    ITerrainSceneNode* flat = addTerrain(makeImage("flat", "-size 3x3 xc:black"), 9, 3);
    ASSERT_NE(flat, nullptr);
    const IMeshBuffer* flatGrid = flat->getMesh()->getMeshBuffer(0);
    // On the flat grid the corner's summed normal cancels to the zero vector rather than being
    // normalised.
    EXPECT_EQ(flatGrid->getNormal(0), vector3df(0, 0, 0));
    // Each triangle's normal is (C - A) x (B - A) of its corners in grid order.
    EXPECT_EQ(flatGrid->getNormal(4), vector3df(0, -1, 0));

    // The i*i term makes the slope curve along X, so the normals differ from vertex to vertex.
    const std::string png = makeImage("slope", "-size 17x17 xc:black -fx '(i*i+3*j)/(w*w+3*h)'");
    ITerrainSceneNode* node = addTerrain(png);
    ASSERT_NE(node, nullptr);
    // The oracle answers with one X, Y, Z row per vertex, 289 rows in all, in grid order.
    const auto rows = oracle("normals " + rgbOf(png) + " 17\n");
    ASSERT_EQ(rows.size(), 17u * 17u);
    const IMeshBuffer* grid = node->getMesh()->getMeshBuffer(0);
    for (u32 i = 0; i < rows.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR((&grid->getNormal(i).X)[k], rows[i][k], 1e-5) << "vertex " << i << " component " << k;
}

// For each sample width, the oracle is given the path the node then reads. It returns the 19 × 19
// expected heights in row order.
TEST_F(TerrainTest, RawSamplesGiveTheirValuesInRowOrder)
{
    const struct
    {
        const char* kind;
        s32 bits;
    } kinds[] = {{"u8", 8}, {"u16", 16}, {"f32", 32}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        const std::string path = folder.path(std::string(k.kind) + ".raw");
        const auto rows = oracle(std::string("raw ") + k.kind + " 19 " + path + "\n");
        ASSERT_EQ(rows.size(), 19u * 19u);
        // The terrain starts from a null file, so it has no grid until loadHeightMapRAW fills one.
        ITerrainSceneNode* node =
            scene.smgr->addTerrainSceneNode(static_cast<io::IReadFile*>(nullptr), nullptr, -1, {}, {}, {1, 1, 1},
                                            video::SColor(0xFFFFFFFF), 4, ETPS_17, 0, true);
        io::IReadFile* file = scene.fileSystem->createAndOpenFile(path.c_str());
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(node->loadHeightMapRAW(file, k.bits));
        file->drop();
        // The vertex at row r and column c must carry the value at rows[r * 19 + c].
        for (s32 r = 0; r < 19; ++r)
            for (s32 c = 0; c < 19; ++c)
                ASSERT_FLOAT_EQ(gridPosition(node, 19, r, c).Y, static_cast<f32>(rows[r * 19 + c][0]))
                    << r << ", " << c;
        node->remove();
    }
}

TEST_F(TerrainTest, UnreadableMapsAreRefusedAndKeepTheNodeEmpty)
{
    ITerrainSceneNode* node =
        scene.smgr->addTerrainSceneNode(static_cast<io::IReadFile*>(nullptr), nullptr, -1, {}, {}, {1, 1, 1},
                                        video::SColor(0xFFFFFFFF), 4, ETPS_17, 0, true);
    ASSERT_NE(node, nullptr);
    const std::string raw = folder.path("short.raw");
    // The file is 577 bytes, one short of 17 × 17 16-bit samples. It is used both as a 4-bit raw
    // map and as a would-be image.
    test_support::writeBytes(raw, std::string(17 * 17 * 2 - 1, '\x01'));
    // A 16000×1 image is the map the loader refuses as too large to hold.
    const std::string wide = makeImage("wide", "-size 16000x1 xc:white");
    const struct
    {
        const char* what;
        std::string path;
        s32 bits;
        const char* message;
    } cases[] = {
        {"samples under 8 bits", raw, 4, "Error reading heightmap RAW file."},
        {"a grid too large to hold", wide, 0, "Unable to load heightmap."},
        {"not an image", raw, 0, "Unable to load heightmap."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        test_support::LogCapture log;
        io::IReadFile* file = scene.fileSystem->createAndOpenFile(c.path.c_str());
        ASSERT_NE(file, nullptr);
        // A bits value of 0 selects the image loader; any other value reads raw samples of that
        // width.
        EXPECT_FALSE(c.bits ? node->loadHeightMapRAW(file, c.bits) : node->loadHeightMap(file));
        file->drop();
        // Each refusal is logged at information level, not as an error.
        EXPECT_TRUE(log.contains(c.message, ELL_INFORMATION));
        // After every refusal the node still has no materials, and it answers 0 for heights.
        EXPECT_EQ(node->getMaterialCount(), 0u);
        EXPECT_EQ(node->getHeight(1, 1), 0.0f);
    }
    // Adding a terrain directly from the oversized map yields no node at all.
    EXPECT_EQ(addTerrain(wide), nullptr);
}

// A failed load must leave the previous 33×33 grid's 2×2 patches usable. Patch (1, 1) still gives
// 1536 level-0 indices that all point into the buffer, and a selector still sees 4 × 512
// triangles.
TEST_F(TerrainTest, AFailedLoadLeavesThePatchesOfTheLastGrid)
{
    ITerrainSceneNode* node = addTerrain(makeImage("g", "-size 33x33 gradient:white-black"));
    ASSERT_NE(node, nullptr);
    io::IReadFile* wide = scene.fileSystem->createAndOpenFile(makeImage("wide", "-size 16000x1 xc:white").c_str());
    ASSERT_NE(wide, nullptr);
    EXPECT_FALSE(node->loadHeightMap(wide));
    wide->drop();
    core::array<u32> indices;
    ASSERT_EQ(node->getIndicesForPatch(indices, 1, 1, 0), 1536);
    for (u32 i = 0; i < 1536; ++i)
        ASSERT_LT(indices[i], node->getRenderBuffer()->getVertexCount());
    ITriangleSelector* selector = scene.smgr->createTerrainTriangleSelector(node, 0);
    EXPECT_EQ(selector->getTriangleCount(), 4 * 512);
    selector->drop();
}

// Patch coordinates outside the 2×2 range, whether 2 or -1 on either axis, fall back to the
// terrain's whole box, returning the same reference.
TEST_F(TerrainTest, OutOfRangePatchesAndMaterialsFallBack)
{
    ITerrainSceneNode* node = addTerrain(makeImage("g", "-size 33x33 gradient:white-black"));
    ASSERT_NE(node, nullptr);
    const core::aabbox3df& terrainBox = node->getBoundingBox();
    for (const auto& patch : {std::pair<s32, s32>{2, 0}, {0, 2}, {-1, 0}, {0, -1}})
        EXPECT_EQ(&node->getBoundingBox(patch.first, patch.second), &terrainBox);
    EXPECT_NE(&node->getBoundingBox(1, 1), &terrainBox);
    // Material 0 is the grid buffer's own material. An index past the count falls through to the
    // base ISceneNode's answer.
    EXPECT_EQ(&node->getMaterial(0), &node->getMesh()->getMeshBuffer(0)->getMaterial());
    EXPECT_EQ(&node->getMaterial(5), &node->ISceneNode::getMaterial(5));
}

// The source has patch size 33 and asks for 5 levels. The clone comes out with patch count 4 and
// levels 0..3, which are the values for patch size 17 on a 65×65 grid. Position, material and
// heights are copied over.
TEST_F(TerrainTest, CloneUsesPatchSize17AndFourLevels)
{
    const std::string png = makeImage("g", "-size 65x65 gradient:white-black");
    auto* node = static_cast<CTerrainSceneNode*>(addTerrain(png, 33, 5));
    ASSERT_NE(node, nullptr);
    node->setPosition(vector3df(3, 4, 5));
    node->getMaterial(0).Shininess = 33.0f;
    ISceneNode* copy = node->clone(nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    auto* terrain = static_cast<CTerrainSceneNode*>(copy);
    EXPECT_EQ(terrain->getPatchCount(), 4);
    EXPECT_TRUE(terrain->overrideLODDistance(3, 1));
    EXPECT_FALSE(terrain->overrideLODDistance(4, 1));
    EXPECT_EQ(terrain->getPosition(), vector3df(3, 4, 5));
    EXPECT_EQ(terrain->getMaterial(0).Shininess, 33.0f);
    EXPECT_FLOAT_EQ(terrain->getHeight(20, 30), node->getHeight(20, 30));
    copy->drop();
}

// Serialising stores the map's path and both texture scales.
TEST_F(TerrainTest, AttributesNameTheHeightMapAndTextureScales)
{
    const std::string png = makeImage("g", "-size 17x17 gradient:white-black");
    ITerrainSceneNode* node = addTerrain(png);
    ASSERT_NE(node, nullptr);
    node->scaleTexture(4, 0);
    io::IAttributes* attributes = scene.fileSystem->createEmptyAttributes();
    node->serializeAttributes(attributes);
    EXPECT_EQ(std::string(attributes->getAttributeAsString("Heightmap").c_str()), png);
    EXPECT_EQ(attributes->getAttributeAsFloat("TextureScale1"), 4.0f);
    EXPECT_EQ(attributes->getAttributeAsFloat("TextureScale2"), 0.0f);

    // Read into an empty terrain: the map is loaded; a second scale of 0 is taken as 1.
    ITerrainSceneNode* other =
        scene.smgr->addTerrainSceneNode(static_cast<io::IReadFile*>(nullptr), nullptr, -1, {}, {}, {1, 1, 1},
                                        video::SColor(0xFFFFFFFF), 4, ETPS_17, 0, true);
    // Reading the attributes into an empty terrain loads the named map, so its heights match the
    // original's.
    other->deserializeAttributes(attributes);
    attributes->drop();
    EXPECT_FLOAT_EQ(other->getHeight(3, 5), node->getHeight(3, 5));
    const video::S3DVertex2TCoords* v =
        static_cast<const video::S3DVertex2TCoords*>(other->getRenderBuffer()->getVertices());
    // Vertex 16 is the last of row 0 on the 17-wide grid. The first coordinate set carries the
    // scale 4, and the second set, stored as 0, behaves as scale 1.
    EXPECT_EQ(v[16].TCoords, core::vector2df(1, 4));
    EXPECT_EQ(v[16].TCoords2, core::vector2df(1, 1));
}

// The default factory's "terrain" node has no grid, so it has no materials and a height of 0.
TEST_F(TerrainTest, FactoryMakesATerrainWithoutHeightMap)
{
    ISceneNode* node = scene.smgr->getDefaultSceneNodeFactory()->addSceneNode("terrain", nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getType(), ESNT_TERRAIN);
    EXPECT_EQ(node->getMaterialCount(), 0u);
    EXPECT_EQ(static_cast<ITerrainSceneNode*>(node)->getHeight(0, 0), 0.0f);
}
} // namespace
} // namespace terrain_test
