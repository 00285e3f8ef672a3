// The grid patch: its layout, the sway of the rows from the third on, the texture coordinates of
// both landscape orientations, and the draw it makes.
#include "Rendering/VertexPatch.h"

#include "ApplicationShell.h"
#include "CVavorivo.h"

#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Saves the global lastOrientation, sets it for the test and puts the saved value back when the
// scope ends, so no test leaks its orientation into another.
struct OrientationScope
{
    explicit OrientationScope(int orientation) : saved(lastOrientation) { lastOrientation = orientation; }
    ~OrientationScope() { lastOrientation = saved; }
    int saved;
};

const int kColumns = 30;
const int kRows = 4;

// 480 by 320 split into 30 columns and 4 rows gives cells 16 wide and 80 high, (30 + 1) · (4 + 1)
// = 155 vertices and 30 · 4 · 6 = 720 indices.
VertexPatch ScreenGrid()
{
    return VertexPatch(irr::core::vector3d<float>(0, 0, 0), irr::core::vector3d<float>(480, 320, 0), kColumns, kRows);
}

TEST(VertexPatchTest, TheScreenGridHasItsCellsAndRestPositions)
{
    OrientationScope orientation(4);
    VertexPatch patch = ScreenGrid();
    EXPECT_EQ(patch.GetVertexCount(), 155);
    EXPECT_EQ(patch.GetIndexCount(), 720);
    // Vertex 31 is the first of the second row, one cell height (80) up from the origin.
    const irr::video::S3DVertex& v31 = patch.GetVertices()[31];
    EXPECT_EQ(v31.Pos, irr::core::vector3d<float>(0, 80, 0));
    EXPECT_EQ(v31.Color, irr::video::SColor(255, 255, 255, 255));
    EXPECT_EQ(patch.GetVertices()[154].Pos, irr::core::vector3d<float>(480, 320, 0));

    // Each cell is two triangles, (0, 1, 31) and (1, 32, 31) for the first.
    const irr::u16 firstCell[6] = {0, 1, kColumns + 1, 1, kColumns + 2, kColumns + 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(patch.GetIndices()[i], firstCell[i]) << "index " << i;
    // The last cell closes on the last vertex.
    EXPECT_EQ(patch.GetIndices()[719], 154 - 1);
    // The last cell's top-left vertex is 3 · 31 + 29 = 122, so its triangles are (122, 123, 153)
    // and (123, 154, 153).
    EXPECT_EQ(patch.GetIndices()[718], 154);
}

TEST(VertexPatchTest, RowsFromTheThirdSwayWithTheirColumnsPhase)
{
    OrientationScope orientation(4);
    VertexPatch patch = ScreenGrid();
    const int stride = kColumns + 1;

    // A vertex in row 2 or later at column c is expected at X = 16c + 3 sin(c + T · 0.0033333334)
    // and Y = 80r + sin of the same, with T the total milliseconds; at T = 0, column 1 gives sin
    // 1.
    patch.Update(0);
    const double s1 = std::sin(1.0);
    EXPECT_EQ(patch.GetVertices()[2 * stride].Pos, irr::core::vector3d<float>(0, 160, 0)) << "sin 0 = 0";
    EXPECT_NEAR(patch.GetVertices()[2 * stride + 1].Pos.X, 16 + 3 * s1, 1e-5);
    EXPECT_NEAR(patch.GetVertices()[2 * stride + 1].Pos.Y, 160 + s1, 1e-5);

    // The three updates plus the first bring T to 4251 ms, while rows 0 and 1 stay exactly at
    // their rest positions throughout.
    for (unsigned int dt : {1u, 250u, 4000u})
    {
        patch.Update(dt);
        for (int i = 0; i < 2 * stride; ++i)
        {
            const irr::core::vector3d<float> rest(float(i % stride) * 16.f, float(i / stride) * 80.f, 0.f);
            ASSERT_EQ(patch.GetVertices()[i].Pos, rest) << "vertex " << i << " of the fixed rows";
        }
    }
    // T = 4251 ms: column 3 of the last row.
    const double s = std::sin(double(3.f + 4251.f * 0.0033333334f));
    EXPECT_NEAR(patch.GetVertices()[4 * stride + 3].Pos.X, 48 + 3 * s, 1e-4);
    EXPECT_NEAR(patch.GetVertices()[4 * stride + 3].Pos.Y, 320 + s, 1e-4);
}

TEST(VertexPatchTest, TextureCoordinatesFollowTheLandscapeOrientation)
{
    struct Case
    {
        int orientation;
        irr::core::vector2d<float> last, first;
    };
    // Orientation 4 maps the first vertex to (0, 0) and the last to (1, 1); orientation 3 swaps
    // both.
    for (const Case& c : {Case{4, {1, 1}, {0, 0}}, Case{3, {0, 0}, {1, 1}}})
    {
        OrientationScope orientation(c.orientation);
        VertexPatch patch = ScreenGrid();
        EXPECT_EQ(patch.GetVertices()[154].TCoords, c.last) << "orientation " << c.orientation;
        EXPECT_EQ(patch.GetVertices()[0].TCoords, c.first) << "orientation " << c.orientation;
    }
    // A change of orientation shows at the next update.
    OrientationScope orientation(4);
    VertexPatch patch = ScreenGrid();
    // The global is changed after construction; the patch picks it up when it next updates.
    lastOrientation = 3;
    patch.Update(16);
    EXPECT_EQ(patch.GetVertices()[154].TCoords, irr::core::vector2d<float>(0, 0));
}

TEST(VertexPatchTest, RenderDrawsTheWholeTriangleList)
{
    test_support::NullDriverScene scene;
    // The patch draws through the global driver, so the recording driver is swapped in for the
    // Render call and the saved one put back.
    irr::video::IVideoDriver* saved = CVavorivo::s_driver;
    CVavorivo::s_driver = scene.driver;
    // Two columns and one row: 3 · 2 = 6 vertices, two cells of two triangles, 4 primitives and 12
    // indices.
    VertexPatch patch(irr::core::vector3d<float>(0, 0, 0), irr::core::vector3d<float>(10, 10, 0), 2, 1);
    patch.Render();
    CVavorivo::s_driver = saved;

    ASSERT_EQ(scene.driver->vertexDraws.size(), 1u);
    const auto& draw = scene.driver->vertexDraws[0];
    EXPECT_EQ(draw.vertices.size(), 6u);
    EXPECT_EQ(draw.primitiveCount, 4u);
    EXPECT_EQ(draw.primitiveType, irr::scene::EPT_TRIANGLES);
    EXPECT_EQ(draw.indices, (std::vector<irr::u16>{0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}));
}

TEST(VertexPatchTest, CountsBelowOneCountAsOne)
{
    // Zero columns and -3 rows both become 1, giving 4 vertices and 6 indices; with only two rows
    // nothing sways, so the corner stays at (8, 8).
    VertexPatch patch(irr::core::vector3d<float>(0, 0, 0), irr::core::vector3d<float>(8, 8, 0), 0, -3);
    EXPECT_EQ(patch.GetVertexCount(), 4);
    EXPECT_EQ(patch.GetIndexCount(), 6);
    patch.Update(10);
    EXPECT_EQ(patch.GetVertices()[3].Pos, irr::core::vector3d<float>(8, 8, 0));
}

} // namespace
