// Dynamic batching and the direct draw: what joins the batch, when it is drawn, and that batched
// and direct pictures are the same.
#include "GLDriverTestSupport.h"

#include "engine/video/VideoTestSupport.h"
#include "video/gles/CBatchBuffer.h"
#include "video/gles/GLHeaders.h"

namespace gldriver_test
{
namespace
{

using test_support::describe;
using video_test::LogCapture;

// Passed as the last argument of every drawVertexPrimitiveList call here.
video::IDriverBinding** const NoBinding = nullptr;

// Every buffer made by quad is kept in buffers and dropped in TearDown, before
// GLFrameTest::TearDown runs, so tests never drop them themselves.
class BatchingTest : public GLFrameTest
{
protected:
    void TearDown() override
    {
        for (scene::SMeshBuffer* mb : buffers)
            mb->drop();
        GLFrameTest::TearDown();
    }

    scene::SMeshBuffer* quad(f32 x, f32 y, f32 h, video::SColor c, f32 z = 0.f)
    {
        buffers.push_back(makeQuad(x, y, h, c, z));
        return buffers.back();
    }

    static core::matrix4 translation(f32 x, f32 y, f32 z = 0.f)
    {
        core::matrix4 m;
        m.setTranslation(core::vector3df(x, y, z));
        return m;
    }

    //! Draws a scene of 50 quads under three materials and returns the picture.
    ViewPixels drawFiftyMeshes(bool batching)
    {
        // The depth buffer is cleared too, because the materials below test depth, and each quad's
        // z is i % 5.
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        driver->setOption(video::EDO_BATCHING, batching);
        // Scales of powers of two keep every product of the vertex transform exact, whether the
        // world matrix is applied on the way into the batch or by GL.
        core::matrix4 projection;
        // A 512 x 512 orthographic view with depth from -128 to 128.
        projection.buildProjectionMatrixOrthoLH(512.f, 512.f, -128.f, 128.f);
        driver->setTransform(video::ETS_PROJECTION, projection);
        video::SMaterial plain = flatMaterial();
        plain.setFlag(video::EMF_ZBUFFER, true);
        video::SMaterial textured(plain);
        std::vector<video::SColor> checker;
        for (int i = 0; i < 16; ++i)
            checker.push_back(i % 3 ? video::SColor(255, 200, 40, 90) : video::SColor(255, 30, 220, 60));
        // Created once and reused, so the direct and batched pictures sample the same texture.
        if (!checkerTexture)
            checkerTexture = makeTexture(4, 4, checker);
        textured.setTexture(0, checkerTexture);
        video::SMaterial blended(plain);
        blended.MaterialType = video::EMT_TRANSPARENT_VERTEX_ALPHA;

        scene::SMeshBuffer* tile = quad(0, 0, 8, video::SColor(255, 255, 255, 255));
        for (u32 i = 0; i < 50; ++i)
        {
            // One vertex colour of the shared tile changes before each draw. The batched picture
            // matches the direct one only if each draw uses the vertices as they are at that
            // moment.
            tile->Vertices[i % 4].Color = video::SColor(128 + i, 40 * (i % 7), 255 - 5 * i, 17 * (i % 13));
            // Of every ten draws, six are plain, three textured and one vertex-alpha blended. The
            // material changes force the batch to break.
            const video::SMaterial& m = i % 10 < 6 ? plain : (i % 10 < 9 ? textured : blended);
            driver->setMaterial(m);
            // Columns are 36 apart from -140 and rows 60 apart from -200. Every third quad is
            // doubled in x and y.
            core::matrix4 world = translation(f32(i % 8) * 36 - 140, f32(i / 8) * 60 - 200, f32(i % 5));
            world[0] = world[5] = (i % 3 == 0) ? 2.f : 1.f;
            driver->setTransform(video::ETS_WORLD, world);
            driver->drawMeshBuffer(tile);
        }
        // Draws whatever is still held in the batch before the picture is read.
        driver->flush();
        return readView();
    }

    std::vector<scene::SMeshBuffer*> buffers;
    TestTexture* checkerTexture = nullptr;
};

TEST_F(BatchingTest, TwoBuffersOfOneMaterialAreOneDrawAndLookTheSame)
{
    driver->setMaterial(flatMaterial());
    scene::SMeshBuffer* red = quad(0, 0, 20, video::SColor(255, 255, 0, 0));
    scene::SMeshBuffer* blue = quad(0, 0, 20, video::SColor(255, 0, 0, 255));

    for (const bool batching : {true, false})
    {
        driver->clearBuffers(video::ECBF_COLOR);
        driver->setOption(video::EDO_BATCHING, batching);
        gl_log::reset();
        driver->setTransform(video::ETS_WORLD, translation(-50, 0));
        driver->drawMeshBuffer(red);
        driver->setTransform(video::ETS_WORLD, translation(50, 0));
        driver->drawMeshBuffer(blue);
        driver->flush();
        // Batching joins the two quads of one material into a single glDrawElements. The direct
        // path issues one per buffer.
        EXPECT_EQ(gl_log::count("glDrawElements"), batching ? 1 : 2);

        const ViewPixels p = readView();
        // The quads lie around (-50, 0) and (50, 0) from the view's centre (160, 240).
        EXPECT_EQ(p.at(110, 240), video::SColor(255, 255, 0, 0)) << batching;
        EXPECT_EQ(p.at(210, 240), video::SColor(255, 0, 0, 255)) << batching;
        // The gap between the quads stays black, so neither was stretched over the centre.
        EXPECT_EQ(p.at(160, 240), video::SColor(255, 0, 0, 0)) << batching;
    }
}

TEST_F(BatchingTest, FiftyMeshesBatchedAndDirectArePixelIdentical)
{
    gl_log::reset();
    const ViewPixels direct = drawFiftyMeshes(false);
    const int directCalls = gl_log::count("glDrawElements");
    gl_log::reset();
    const ViewPixels batched = drawFiftyMeshes(true);
    // All 50 quads are drawn directly, while the batch needs fewer than 20 draws for the same
    // picture.
    EXPECT_LT(gl_log::count("glDrawElements"), 20);
    EXPECT_EQ(directCalls, 50);
    ASSERT_EQ(direct.rgba.size(), batched.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < direct.rgba.size(); ++i)
        differing += direct.rgba[i] != batched.rgba[i];
    EXPECT_EQ(differing, 0u);
    // And something was drawn at all.
    size_t covered = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            covered += batched.at(x, y) != video::SColor(255, 0, 0, 0);
    // Guards against both pictures being equal only because both are empty.
    EXPECT_GT(covered, 10000u);
}

TEST_F(BatchingTest, ARenderTargetSpriteIsTheSameBatchedAndDirect)
{
    // A 2 x 2 target: red and green on its first row, blue and white on its second.
    TestTexture* target = makeTexture(2, 2,
                                      {video::SColor(255, 255, 0, 0), video::SColor(255, 0, 255, 0),
                                       video::SColor(255, 0, 0, 255), video::SColor(255, 255, 255, 255)});
    // The texture is flagged as a render target, so any special handling of such textures must
    // match on both paths.
    target->setIsRenderTarget(true);
    video::SMaterial material = flatMaterial();
    material.setTexture(0, target);
    scene::SMeshBuffer* sprite = quad(0, 0, 40, video::SColor(255, 255, 255, 255));

    ViewPixels pictures[2];
    for (const bool batching : {false, true})
    {
        driver->clearBuffers(video::ECBF_COLOR);
        driver->setOption(video::EDO_BATCHING, batching);
        driver->setMaterial(material);
        driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
        driver->drawMeshBuffer(sprite);
        driver->flush();
        // Indexed by the bool, so pictures[0] is direct and pictures[1] is batched.
        pictures[batching] = readView();
    }
    EXPECT_NE(pictures[0].at(150, 230), video::SColor(255, 0, 0, 0)) << "the sprite was drawn";
    // The 40-unit sprite spans 140 to 180 and 220 to 260. Each probe lies in one quarter, sampling
    // one of the four texels.
    for (const auto& probe : {std::pair<int, int>{150, 230}, {170, 230}, {150, 250}, {170, 250}})
        EXPECT_EQ(pictures[1].at(probe.first, probe.second), pictures[0].at(probe.first, probe.second))
            << probe.first << ", " << probe.second << ": batched "
            << describe(pictures[1].at(probe.first, probe.second)) << ", direct "
            << describe(pictures[0].at(probe.first, probe.second));
    EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba) << "the picture depends on batching";
}

TEST_F(BatchingTest, AnUnbatchableDrawGoesFirstOnlyWhenAskedToKeepTheBatch)
{
    driver->setMaterial(flatMaterial());
    scene::SMeshBuffer* tile = quad(0, 0, 10, video::SColor(255, 255, 255, 255));
    const u16 lineIndices[2] = {0, 2};
    for (const bool keep : {false, true})
    {
        driver->setOption(video::EDO_BATCHING, true);
        driver->setOption(video::EDO_UNBATCHABLE_KEEPS_BATCH, keep);
        gl_log::reset();
        driver->drawMeshBuffer(tile);
        driver->drawVertexPrimitiveList(tile->getVertices(), lineIndices, 0, 4, 1, video::EVT_STANDARD,
                                        scene::EPT_LINES, video::EIT_16BIT, NoBinding);
        driver->drawMeshBuffer(tile);
        driver->flush();
        std::vector<double> modes;
        for (const gl_log::Call& c : gl_log::calls())
            if (c.name == "glDrawElements")
                modes.push_back(c.args[0]);
        // Without keep, the pending tile is flushed before the lines, giving triangles, lines,
        // triangles. With keep, the lines go first and both tiles are drawn together afterwards.
        const std::vector<double> expected = keep ? std::vector<double>{GL_LINES, GL_TRIANGLES}
                                                  : std::vector<double>{GL_TRIANGLES, GL_LINES, GL_TRIANGLES};
        EXPECT_EQ(modes, expected) << keep;
    }
}

TEST_F(BatchingTest, TheBatchVertexLimitFollowsTheRoomAndTheStride)
{
    driver->setOption(video::EDO_BATCHING, true);
    video::SMaterial material = flatMaterial();
    material.setTexture(0, makeTexture(video::SColor(255, 255, 255, 255)));
    driver->setMaterial(material);
    // Position, colour and one set of texture coordinates: 24 bytes a vertex in 65,536 bytes.
    ASSERT_EQ(driver->getBatchBuffer()->getVertexStride(), 24u);
    // Integer division: 65536 / 24 = 2730 vertices.
    const u32 limit = 65536 / 24;
    ASSERT_EQ(limit, 2730u);

    std::vector<video::S3DVertex> vertices(limit + 1);
    std::vector<u16> indices;
    // Consecutive triangles 0-1-2, 3-4-5 and so on, 910 in all. Each case uses only the first span
    // vertices.
    for (u32 i = 0; i + 2 < limit; i += 3)
        for (u32 k = 0; k < 3; ++k)
            indices.push_back(u16(i + k));

    struct Case
    {
        u32 span;
        u32 triangles;
        int directDraws;
    };
    // A span of the limit itself is drawn at once; 2,700 then 31 vertices make the first flush.
    for (const Case& c : {Case{limit, 1, 1}, Case{2700, 900, 0}, Case{31, 10, 1}})
    {
        gl_log::reset();
        driver->drawVertexPrimitiveList(vertices.data(), indices.data(), 0, c.span, c.triangles, video::EVT_STANDARD,
                                        scene::EPT_TRIANGLES, video::EIT_16BIT, NoBinding);
        EXPECT_EQ(gl_log::count("glDrawElements"), c.directDraws) << c.span;
    }
    // Only the last 31 vertices are left waiting in the batch.
    EXPECT_EQ(driver->getBatchBuffer()->getVertexCount(), 31u);
}

TEST_F(BatchingTest, ADrawLargerThanTheWholeBatchIsDrawnDirectly)
{
    driver->setOption(video::EDO_BATCHING, true);
    driver->setMaterial(flatMaterial());
    // 11,000 triangles over 100 vertices: 33,000 indices, more than the 32,768 the batch holds.
    std::vector<video::S3DVertex> vertices(100, video::S3DVertex(0, 0, 0, 0, 0, 1, video::SColor(255, 9, 9, 9), 0, 0));
    std::vector<u16> indices(33000);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = u16(i % 100);
    scene::SMeshBuffer* small = quad(0, 0, 1, video::SColor(255, 1, 1, 1));
    // The quad stays pending in the batch until the large draw arrives.
    driver->drawMeshBuffer(small);

    gl_log::reset();
    driver->drawVertexPrimitiveList(vertices.data(), indices.data(), 0, 100, 11000, video::EVT_STANDARD,
                                    scene::EPT_TRIANGLES, video::EIT_16BIT, NoBinding);
    ASSERT_EQ(gl_log::count("glDrawElements"), 2) << "the pending quad, then the large draw";
    EXPECT_EQ(gl_log::calls().back().name, "glDrawElements");
    // args[1] is the index count: the large draw went out whole, not split.
    EXPECT_EQ(gl_log::calls().back().args[1], 33000.0);
    // The batch is empty afterwards, since the quad was flushed and the large draw bypassed it.
    EXPECT_EQ(driver->getBatchBuffer()->getIndexCount(), 0u);
}

TEST_F(BatchingTest, QuadListsAreDrawnDirectlyAsFans)
{
    driver->setOption(video::EDO_BATCHING, true);
    driver->setMaterial(flatMaterial());
    const video::S3DVertex v(0, 0, 0, 0, 0, 1, video::SColor(255, 1, 1, 1), 0, 0);
    const video::S3DVertex vertices[8] = {v, v, v, v, v, v, v, v};
    const u16 indices[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    gl_log::reset();
    // Even with batching on, each 4-index quad becomes its own 4-index GL_TRIANGLE_FAN draw.
    driver->drawVertexPrimitiveList(vertices, indices, 0, 8, 2, video::EVT_STANDARD, scene::EPT_QUADS, video::EIT_16BIT,
                                    NoBinding);
    ASSERT_EQ(gl_log::count("glDrawElements"), 2);
    for (const gl_log::Call& c : gl_log::calls())
        if (c.name == "glDrawElements")
        {
            EXPECT_EQ(c.args[0], double(GL_TRIANGLE_FAN));
            EXPECT_EQ(c.args[1], 4.0);
        }
}

TEST_F(BatchingTest, EmptyDrawsDrawNothing)
{
    driver->setMaterial(flatMaterial());
    const video::S3DVertex vertices[3];
    const u16 indices[3] = {0, 1, 2};
    for (const bool batching : {true, false})
    {
        driver->setOption(video::EDO_BATCHING, batching);
        gl_log::reset();
        // The first call's vertex range from 2 to 2 is empty. The second has three vertices but
        // zero primitives.
        driver->drawVertexPrimitiveList(vertices, indices, 2, 2, 1, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                        video::EIT_16BIT, NoBinding);
        driver->drawVertexPrimitiveList(vertices, indices, 0, 3, 0, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                        video::EIT_16BIT, NoBinding);
        driver->flush();
        EXPECT_EQ(gl_log::count("glDrawElements"), 0) << batching;
        EXPECT_EQ(driver->getBatchBuffer()->getIndexCount(), 0u);
    }
}

TEST_F(BatchingTest, ThirtyTwoBitIndicesNeedTheExtension)
{
    driver->setMaterial(flatMaterial());
    driver->setOption(video::EDO_BATCHING, true);
    scene::SMeshBuffer* tile = quad(0, 0, 30, video::SColor(255, 0, 255, 0));
    const u32 indices[6] = {0, 1, 2, 0, 2, 3};

    gl_log::reset();
    driver->drawVertexPrimitiveList(tile->getVertices(), indices, 0, 4, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                    video::EIT_32BIT, NoBinding);
    ASSERT_EQ(gl_log::count("glDrawElements"), 1) << "never batched";
    // args[2] is the index type, so the draw went to GL as 32-bit indices.
    EXPECT_EQ(gl_log::calls().back().args[2], double(GL_UNSIGNED_INT));
    EXPECT_EQ(readView().at(160, 240), video::SColor(255, 0, 255, 0));

    gl_log::hideExtension("GL_OES_element_index_uint");
    // The driver is rebuilt without the extension. The empty name afterwards hides nothing, so
    // later drivers see the extension again. The camera and material must be set again on the new
    // driver.
    makeDriver();
    gl_log::hideExtension("");
    setPixelCamera();
    driver->setMaterial(flatMaterial());
    LogCapture log;
    gl_log::reset();
    driver->drawVertexPrimitiveList(tile->getVertices(), indices, 0, 4, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                    video::EIT_32BIT, NoBinding);
    EXPECT_EQ(gl_log::count("glDrawElements"), 0);
    // With the extension hidden, the draw is refused and logs an error instead.
    EXPECT_TRUE(log.contains("Could not draw: 32-bit indices are not supported by this device.", ELL_ERROR));
}

TEST_F(BatchingTest, WireframeTrianglesAreLineLoops)
{
    video::SMaterial wire = flatMaterial();
    wire.setFlag(video::EMF_WIREFRAME, true);
    driver->setMaterial(wire);
    scene::SMeshBuffer* tile = quad(0, 0, 30, video::SColor(255, 0, 255, 0));
    gl_log::reset();
    driver->drawMeshBuffer(tile);
    // Each of the quad's two triangles becomes its own line loop.
    ASSERT_EQ(gl_log::count("glDrawElements"), 2);
    EXPECT_EQ(gl_log::calls().back().args[0], double(GL_LINE_LOOP));
    const ViewPixels p = readView();
    // The 30-unit quad spans 145 to 175, so this point is inside it but on no edge.
    EXPECT_EQ(p.at(170, 250), video::SColor(255, 0, 0, 0)) << "the inside stays empty";
}

TEST_F(BatchingTest, SphereMappedCoordinatesComeFromTheNormals)
{
    // Left half black, right half white: u = 0.5 + 0.5 n.x picks the side by the normal.
    std::vector<video::SColor> halves;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            halves.push_back(x ? video::SColor(255, 255, 255, 255) : video::SColor(255, 0, 0, 0));
    video::SMaterial sphere = flatMaterial();
    sphere.MaterialType = video::EMT_SPHERE_MAP;
    sphere.setTexture(0, makeTexture(2, 2, halves));
    driver->setMaterial(sphere);

    struct Case
    {
        f32 normalX;
        u32 expected;
    };
    // A normal of 0.9 gives u = 0.95, white. A normal of -0.9 gives u = 0.05, black.
    for (const Case& c : {Case{0.9f, 255}, Case{-0.9f, 0}})
    {
        scene::SMeshBuffer* tile = quad(0, 0, 20, video::SColor(255, 255, 255, 255));
        for (u32 i = 0; i < 4; ++i)
            tile->Vertices[i].Normal = core::vector3df(c.normalX, 0.f, 0.f);
        // These stored coordinates would sample the black half. The checks only pass if they are
        // ignored in favour of the normals.
        tile->Vertices[0].TCoords = tile->Vertices[1].TCoords = core::vector2df(0.25f, 0.25f);
        driver->drawMeshBuffer(tile);
        EXPECT_EQ(readView().at(160, 240).getRed(), c.expected) << c.normalX;
    }
}

} // namespace
} // namespace gldriver_test
