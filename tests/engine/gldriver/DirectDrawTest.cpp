// The direct draw's vertex arrays: quantised streams, missing components, points, the 3D line, and
// the driver's own textures.
#include "GLDriverTestSupport.h"

#include "IImage.h"
#include "engine/video/VideoTestSupport.h"
#include "video/gles/CBatchBuffer.h"
#include "video/gles/COpenGLESTexture.h"
#include "video/gles/GLHeaders.h"

namespace gldriver_test
{
namespace
{

using video_test::LogCapture;

// Typed null passed as the binding argument of each drawVertexPrimitiveList call below, so no call
// needs a cast.
video::IDriverBinding** const NoBinding = nullptr;

// Fixture on GLFrameTest that adds a way to read GL matrix stack depths, used to check that
// matrices pushed for quantised streams are popped again.
class DirectDrawTest : public GLFrameTest
{
protected:
    // Reads one integer GL state, such as a matrix stack depth; a depth of 1 means only the base
    // matrix is on the stack.
    static GLint stackDepth(GLenum name)
    {
        GLint depth = 0;
        glGetIntegerv(name, &depth);
        return depth;
    }
};

TEST_F(DirectDrawTest, QuantisedPositionsAreScaledAndOffset)
{
    // 16-bit positions read offset + scale * stored: (40, -20) + 2 * (+-10) is a quad around (40, -20).
    const s16 positions[4][3] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
    // Every vertex has the same green, so any pixel the quad covers must read exactly (0, 200, 0).
    const video::SColor colors[4] = {video::SColor(255, 0, 200, 0), video::SColor(255, 0, 200, 0),
                                     video::SColor(255, 0, 200, 0), video::SColor(255, 0, 200, 0)};
    video::S3DVertexComponentArrays arrays;
    arrays.Position.Type = video::EVCT_SHORT;
    arrays.Position.Data = const_cast<s16*>(&positions[0][0]);
    // 6 bytes is three s16 per vertex, which matches the rows of positions.
    arrays.Position.Stride = 6;
    // A z scale of 1 leaves the stored z of 0 as it is, while x and y scale the stored +-10 to
    // +-20.
    arrays.PositionScale = core::vector3df(2.f, 2.f, 1.f);
    arrays.PositionOffset = core::vector3df(40.f, -20.f, 0.f);
    arrays.Color0.Data = const_cast<video::SColor*>(colors);
    // The two triangles 0-1-2 and 0-2-3 together cover the whole quad.
    const u16 indices[6] = {0, 1, 2, 0, 2, 3};
    driver->setMaterial(flatMaterial());

    // The same draw is checked with batching off and then on, so both the direct path and the
    // batched path must apply the scale and the offset.
    for (const bool batching : {false, true})
    {
        // Clearing before each pass stops pixels from the first pass from satisfying the checks of
        // the second.
        driver->clearBuffers(video::ECBF_COLOR);
        driver->setOption(video::EDO_BATCHING, batching);
        driver->drawVertexPrimitiveList(&arrays, indices, 0, 4, 2, video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES,
                                        video::EIT_16BIT, NoBinding);
        // flush sends any batched geometry to GL before the pixels are read.
        driver->flush();
        const ViewPixels p = readView();
        // World (40, -20) is view pixel (200, 260); the quad reaches 20 pixels each way.
        EXPECT_EQ(p.at(200, 260), video::SColor(255, 0, 200, 0)) << batching;
        // (218, 242) lies 2 pixels inside the quad's corner at (220, 240).
        EXPECT_EQ(p.at(200 + 18, 260 - 18), video::SColor(255, 0, 200, 0)) << batching;
        // Column 222 is 2 pixels past the right edge at 220, so this pixel must stay black.
        EXPECT_EQ(p.at(200 + 22, 260), video::SColor(255, 0, 0, 0)) << batching;
        // A depth of 1 in both passes shows that the matrix pushed for the scale and offset was
        // popped before the draw returned.
        EXPECT_EQ(stackDepth(GL_MODELVIEW_STACK_DEPTH), 1) << "the scale was popped again";
    }
}

TEST_F(DirectDrawTest, QuantisedTextureCoordinatesGoOnTheirUnitsMatrix)
{
    // Two texels, red then blue; the stored u of 3 scaled by 0.25 reads the blue half.
    TestTexture* texture =
        makeTexture(2, 1, std::vector<video::SColor>{video::SColor(255, 255, 0, 0), video::SColor(255, 0, 0, 255)});
    video::SMaterial material = flatMaterial();
    material.setTexture(0, texture);
    driver->setMaterial(material);
    scene::SMeshBuffer* quad = makeQuad(0, 0, 20, video::SColor(255, 255, 255, 255));
    video::S3DVertexComponentArrays arrays;
    // assign takes every component from the quad's standard vertices; only TexCoord[0] is then
    // replaced.
    arrays.assign(quad->getVertices(), video::EVT_STANDARD);
    // All four vertices hold (3, 1), so the whole quad samples one point: u = 3 * 0.25 = 0.75
    // falls in the blue texel, and v = 0.25.
    const s16 coords[4][2] = {{3, 1}, {3, 1}, {3, 1}, {3, 1}};
    arrays.TexCoord[0].Type = video::EVCT_SHORT;
    arrays.TexCoord[0].Data = const_cast<s16*>(&coords[0][0]);
    // 4 bytes is two s16 per vertex.
    arrays.TexCoord[0].Stride = 4;
    arrays.TexCoord[0].Scale = core::vector3df(0.25f, 0.25f, 0.f);

    driver->drawVertexPrimitiveList(&arrays, quad->getIndices(), 0, 4, 2, video::EVT_COMPONENT_ARRAYS,
                                    scene::EPT_TRIANGLES, video::EIT_16BIT, NoBinding);
    // (160, 240) is world (0, 0), the centre of the quad.
    EXPECT_EQ(readView().at(160, 240), video::SColor(255, 0, 0, 255));
    // Texture matrix stacks belong to each unit, so unit 0 has to be active and the texture matrix
    // mode selected before its depth is read.
    glActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_TEXTURE);
    // A depth of 1 shows that the matrix pushed for the coordinate scale was popped again.
    EXPECT_EQ(stackDepth(GL_TEXTURE_STACK_DEPTH), 1);
    glMatrixMode(GL_MODELVIEW);
    // Restores the unit the driver has on record, so that its cache still matches GL for the drop
    // and teardown.
    glActiveTexture(driver->ActiveTextureUnit);
    quad->drop();
}

TEST_F(DirectDrawTest, AMissingComponentIsWarnedAboutAndTheDrawGoesOn)
{
    // A lit material wants normals; the arrays have none.
    video::SMaterial lit = flatMaterial();
    lit.setFlag(video::EMF_LIGHTING, true);
    // With black ambient and diffuse colours, only the emissive colour gives light, so green reads
    // 90 whatever normal GL uses.
    lit.EmissiveColor = video::SColor(255, 0, 90, 0);
    lit.AmbientColor = video::SColor(255, 0, 0, 0);
    lit.setDiffuseColor(video::SColor(255, 0, 0, 0));
    driver->setMaterial(lit);
    scene::SMeshBuffer* quad = makeQuad(0, 0, 20, video::SColor(255, 255, 255, 255));
    video::S3DVertexComponentArrays arrays;
    arrays.assign(quad->getVertices(), video::EVT_STANDARD);
    // A null Data pointer marks the normal component as missing.
    arrays.Normal.Data = nullptr;

    LogCapture log;
    driver->drawVertexPrimitiveList(&arrays, quad->getIndices(), 0, 4, 2, video::EVT_COMPONENT_ARRAYS,
                                    scene::EPT_TRIANGLES, video::EIT_16BIT, NoBinding);
    EXPECT_TRUE(log.contains("missing normal component", ELL_WARNING));
    // The normal array stays disabled, so GL never reads normals through the null pointer.
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    // Green 90 shows the quad was still drawn despite the warning.
    EXPECT_EQ(readView().at(160, 240).getGreen(), 90u);
    quad->drop();
}

TEST_F(DirectDrawTest, PointsAreDrawnInOrderWithoutIndices)
{
    driver->setOption(video::EDO_BATCHING, true);
    video::SMaterial material = flatMaterial();
    // A thickness of 4 makes each point wide enough to cover pixels next to its vertex.
    material.Thickness = 4.f;
    // A texture is bound, but the check below requires that points enable no texture coordinate
    // array.
    material.setTexture(0, makeTexture(video::SColor(255, 255, 255, 255)));
    driver->setMaterial(material);
    scene::SMeshBuffer* quad = makeQuad(0, 0, 20, video::SColor(255, 250, 250, 0));
    gl_log::reset();
    // With null indices, the four vertices are drawn as points in their stored order; the count of
    // 4 gives one primitive per point.
    driver->drawVertexPrimitiveList(quad->getVertices(), nullptr, 0, 4, 4, video::EVT_STANDARD, scene::EPT_POINTS,
                                    video::EIT_16BIT, NoBinding);
    ASSERT_EQ(gl_log::count("glDrawArrays"), 1);
    // The arguments are mode, first vertex 0 and count 4: one call covers all four points.
    EXPECT_EQ(gl_log::calls().back().args, (std::vector<double>{GL_POINTS, 0, 4}));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << "points take no texture coordinates";
    // A corner of the quad, (-20, -20), is view pixel (140, 260).
    EXPECT_EQ(readView().at(140, 259), video::SColor(255, 250, 250, 0));
    quad->drop();
}

TEST_F(DirectDrawTest, AThreeDLineDrawsPendingGeometryFirst)
{
    driver->setOption(video::EDO_BATCHING, true);
    driver->setMaterial(flatMaterial());
    // This quad is centred at world x = -100 (view pixel 60), and with batching on it is left
    // pending.
    scene::SMeshBuffer* quad = makeQuad(-100, 0, 10, video::SColor(255, 255, 255, 255));
    driver->drawMeshBuffer(quad);
    gl_log::reset();
    // A vertical line through the centre of the view, running from y = -50 to 50.
    driver->draw3DLine(core::vector3df(0.5f, -50, 0), core::vector3df(0.5f, 50, 0), video::SColor(255, 255, 0, 255));
    // One glDrawElements for the pending quad and one glDrawArrays for the line; since the line's
    // GL_LINES call comes last, the quad was drawn first.
    ASSERT_EQ(gl_log::count("glDrawElements"), 1);
    ASSERT_EQ(gl_log::count("glDrawArrays"), 1);
    EXPECT_EQ(gl_log::calls().back().args, (std::vector<double>{GL_LINES, 0, 2}));
    const ViewPixels p = readView();
    EXPECT_EQ(p.at(160, 240), video::SColor(255, 255, 0, 255));
    // (60, 240) is the centre of the quad, so the pending quad was drawn and not dropped.
    EXPECT_EQ(p.at(60, 240), video::SColor(255, 255, 255, 255));
    quad->drop();
}

TEST_F(DirectDrawTest, TheDriversTexturesReportItsType)
{
    // Every pixel of the 4x4 image is set to one colour, so any sample of the texture returns that
    // colour.
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(4, 4));
    ASSERT_NE(image, nullptr);
    for (u32 y = 0; y < 4; ++y)
        for (u32 x = 0; x < 4; ++x)
            image->setPixel(x, y, video::SColor(255, 30, 160, 220));
    // The image is dropped right after this call; the correct pixels in the draw below show the
    // texture no longer needs it.
    video::ITexture* texture = driver->createDeviceDependentTexture(image, "made.png");
    image->drop();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getDriverType(), video::EDT_OGLES1_DRIVER);

    video::SMaterial material = flatMaterial();
    material.setTexture(0, texture);
    driver->setMaterial(material);
    scene::SMeshBuffer* quad = makeQuad(0, 0, 20, video::SColor(255, 255, 255, 255));
    driver->drawMeshBuffer(quad);
    EXPECT_EQ(readView().at(160, 240), video::SColor(255, 30, 160, 220));

    video::ITexture* target =
        driver->createDeviceDependentRTTexture(core::dimension2d<s32>(64, 64), "target", false, false);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getDriverType(), video::EDT_OGLES1_DRIVER);

    driver->setMaterial(flatMaterial());
    driver->drawMeshBuffer(quad);
    target->drop();
    texture->drop();
    quad->drop();
}

} // namespace
} // namespace gldriver_test
