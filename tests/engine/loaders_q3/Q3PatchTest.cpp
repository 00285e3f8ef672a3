// Curved patches: how many pieces a grid gives, and every vertex against an independent numpy
// evaluation of the quadratic pieces.
#include "Q3TestSupport.h"

#include "support/NumpyOracle.h"

#include <cmath>

namespace q3_test
{
namespace
{
class Q3PatchTest : public Q3Test
{
protected:
    //! The buffer the single patch face of a W × H level went to; null when none was kept.
    const scene::IMeshBuffer* patchBuffer(s32 width, s32 height, bool lightmap)
    {
        // This gives arguments such as "patch 4 5 --lightmap" to the generator.
        const std::string arguments =
            "patch " + std::to_string(width) + " " + std::to_string(height) + (lightmap ? " --lightmap" : "");
        if (!generate(arguments))
            return nullptr;
        scene::IQ3LevelMesh* level = load("maps/patch.bsp");
        // The result is also null when the face did not give exactly one buffer, so callers never
        // see an unrelated buffer.
        if (!level || level->getMesh(0)->getMeshBufferCount() != 1)
            return nullptr;
        return level->getMesh(0)->getMeshBuffer(0);
    }
};

TEST_F(Q3PatchTest, GridSizesGivePieces)
{
    struct Case
    {
        s32 width, height;
        u32 vertices;
    } cases[] = {{3, 3, 81}, {5, 3, 162}, {4, 3, 81}, {3, 5, 162}, {5, 5, 324}, {1, 3, 0}, {2, 3, 0}, {3, 2, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const scene::IMeshBuffer* buffer = patchBuffer(c.width, c.height, false);
        // The grid splits into ((W − 1) / 2) × ((H − 1) / 2) pieces of 81 vertices: 5 × 3 gives 2
        // pieces and 162 vertices, 4 × 3 still one piece, and a side below 3 none.
        if (!c.vertices)
        {
            // Nothing appended, so the buffer was cleaned away.
            EXPECT_EQ(buffer, nullptr);
            continue;
        }
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->getVertexCount(), c.vertices);
        // Each piece is a 9 × 9 grid of vertices forming 8 × 8 quads of two triangles each, so 8 ×
        // 8 × 2 × 3 = 384 indices go with every 81 vertices.
        EXPECT_EQ(buffer->getIndexCount(), c.vertices / 81 * 384);
        EXPECT_TRUE(indicesInside(buffer));
    }
}

TEST_F(Q3PatchTest, VerticesMatchAnIndependentEvaluation)
{
    struct Case
    {
        s32 width, height;
        bool lightmap;
    } cases[] = {{3, 3, false}, {5, 3, false}, {4, 5, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.lightmap ? " light-mapped" : ""));
        const scene::IMeshBuffer* buffer = patchBuffer(c.width, c.height, c.lightmap);
        ASSERT_NE(buffer, nullptr);
        // Light-mapped faces with a texture take no vertex colours: every vertex is white.
        const std::string input = std::to_string(c.width) + " " + std::to_string(c.height) +
                                  (c.lightmap ? " white\n" : "\n") + test_support::readBytes(folder.path("grid.txt"));
        // The oracle reads the width and height, the optional "white" and then the generator's
        // grid.txt.
        const auto expected = test_support::runNumpyOracle(scriptPath("patch_oracle.py"), input);
        // The oracle gives one row per vertex, in the buffer's order.
        ASSERT_EQ(expected.size(), buffer->getVertexCount());
        for (u32 i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(i);
            const std::vector<double>& e = expected[i];
            // Each row holds the position (3 values), the normal (3), the two texture-coordinate
            // pairs (4), then red, green, blue and alpha.
            ASSERT_EQ(e.size(), 14u);
            const video::S3DVertex2TCoords& v = vertexAt(buffer, i);
            // Positions must match exactly, while the normals are allowed 1e-5 and the colour
            // channels one step of rounding.
            EXPECT_EQ(v.Pos, core::vector3df(f32(e[0]), f32(e[1]), f32(e[2])));
            EXPECT_NEAR(v.Normal.X, e[3], 1e-5);
            EXPECT_NEAR(v.Normal.Y, e[4], 1e-5);
            EXPECT_NEAR(v.Normal.Z, e[5], 1e-5);
            EXPECT_FLOAT_EQ(v.TCoords.X, f32(e[6]));
            EXPECT_FLOAT_EQ(v.TCoords.Y, f32(e[7]));
            EXPECT_FLOAT_EQ(v.TCoords2.X, f32(e[8]));
            EXPECT_FLOAT_EQ(v.TCoords2.Y, f32(e[9]));
            const u32 channels[] = {v.Color.getRed(), v.Color.getGreen(), v.Color.getBlue(), v.Color.getAlpha()};
            for (u32 ch = 0; ch < 4; ++ch)
                EXPECT_NEAR(channels[ch], e[10 + ch], 1.0) << "channel " << ch;
            if (c.lightmap)
            {
                EXPECT_EQ(v.Color, video::SColor(255, 255, 255, 255));
            }
        }
    }
}
} // namespace
} // namespace q3_test
