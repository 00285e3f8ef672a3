// The batch buffer's vertex copy: world and texture transforms, quantised sources, colours under
// lighting, neutral values for missing components, and draws that do not fit.
#include "BatchTestSupport.h"

#include "engine/video/VideoTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using namespace irr;
using namespace batch_test;
using video::S3DVertexComponentArrays;

// Every component the batch can lay out. It is passed to overwrite, where the batch's layout, not
// this mask, decides what fills the caller's vertex.
const u32 kAllComponents =
    video::EVA_POSITION | video::EVA_NORMAL | video::EVA_COLOR0 | video::EVA_TEXCOORD0 | video::EVA_TEXCOORD1;

// A quarter turn about z: (x, y, z) becomes (-y, x, z); plus a translation.
core::matrix4 quarterTurnAndMove(f32 x, f32 y, f32 z)
{
    // Elements 12 to 14 hold the translation, and matrixOf clears the identity flag so the
    // transform is applied. For example, (1, 2, 3) with a move of (10, 0, 0) becomes (8, 1, 3).
    return matrixOf({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}

// The first vertex mixes -0 and a tiny value so that a byte comparison can tell a plain copy from
// arithmetic.
TEST(BatchVertices, PositionsAndNormalsGoToWorldSpace)
{
    Batch batch;
    batch->commitMaterialChanges(video::EVA_POSITION | video::EVA_NORMAL);
    const StandardVertices v({{0.1f, -0.f, 1e-30f, 0.6f, 0.8f, 0.f, video::SColor(), 0.f, 0.f},
                              {1.f, 2.f, 3.f, 1.f, 0.f, 0.f, video::SColor(), 0.f, 0.f}});

    // A world matrix known to be the identity copies the floats bit for bit.
    EXPECT_EQ(batch->append(v.arrays, 0, 2), 0u);
    // memcmp compares bytes, so -0 must stay -0.
    EXPECT_EQ(std::memcmp(&batch->getPosition(0), &v.vertices[0].Pos, 12), 0);
    EXPECT_EQ(std::memcmp(&batch->getNormal(0), &v.vertices[0].Normal, 12), 0);

    core::matrix4 move;
    move.setTranslation(core::vector3df(1.f, 2.f, 3.f));
    // Translation (1, 2, 3) moves vertex 1 from (1, 2, 3) to (2, 4, 6); normals ignore
    // translation.
    batch.driver->setTransform(video::ETS_WORLD, move);
    // append(arrays, start, end) takes vertex 1 alone and returns the 2 vertices held before it.
    EXPECT_EQ(batch->append(v.arrays, 1, 2), 2u);
    EXPECT_EQ(batch->getPosition(2), core::vector3df(2.f, 4.f, 6.f));
    EXPECT_EQ(batch->getNormal(2), core::vector3df(1.f, 0.f, 0.f));

    batch.driver->setTransform(video::ETS_WORLD, quarterTurnAndMove(10.f, 0.f, 0.f));
    // The quarter turn sends normal (1, 0, 0) to (0, 1, 0).
    EXPECT_EQ(batch->append(v.arrays, 1, 2), 3u);
    EXPECT_EQ(batch->getPosition(3), core::vector3df(8.f, 1.f, 3.f));
    EXPECT_EQ(batch->getNormal(3), core::vector3df(0.f, 1.f, 0.f));
    EXPECT_EQ(batch->getVertexCount(), 4u);
}

// Quantised streams: three shorts (or bytes) per position and normal, two shorts per coordinate pair.
struct QuantisedVertex
{
    s16 position[3];
    s16 normal[3];
    s8 byteNormal[4];
    s16 uv[2];
};

// Builds arrays reading one QuantisedVertex. Each component points into its own field with the
// struct's size as stride, so the short or byte normal is chosen by which field Data points to.
// Position and set 0 carry a scale and an offset.
S3DVertexComponentArrays quantisedArrays(const QuantisedVertex* v, video::E_VERTEX_COMPONENT_TYPE normalType)
{
    S3DVertexComponentArrays a;
    a.Position = {video::EVCT_SHORT, sizeof(QuantisedVertex)};
    a.Position.Data = const_cast<s16*>(v->position);
    a.PositionScale.set(0.5f, 0.5f, 0.5f);
    a.PositionOffset.set(1.f, 1.f, 1.f);
    a.Normal = {normalType, sizeof(QuantisedVertex)};
    a.Normal.Data = normalType == video::EVCT_BYTE ? static_cast<void*>(const_cast<s8*>(v->byteNormal))
                                                   : static_cast<void*>(const_cast<s16*>(v->normal));
    a.TexCoord[0].Type = video::EVCT_SHORT;
    a.TexCoord[0].Stride = sizeof(QuantisedVertex);
    a.TexCoord[0].Data = const_cast<s16*>(v->uv);
    a.TexCoord[0].Scale.set(0.25f, 0.5f, 0.f);
    a.TexCoord[0].Offset.set(1.f, 2.f, 0.f);
    return a;
}

// Short normals are read against 32767 and byte normals against 127, so (0, 32767, 0) gives (0, 1,
// 0) and (0, -127, 0) gives (0, -1, 0).
TEST(BatchVertices, QuantisedComponentsAreScaledAndBiased)
{
    const QuantisedVertex source = {{100, -100, 0}, {0, 32767, 0}, {0, -127, 0, 0}, {4, -8}};
    core::matrix4 move;
    move.setTranslation(core::vector3df(10.f, 0.f, 0.f));
    // The texture matrix computes u' = 2u + 0.5 and v' = 2v + 0.25, so the biased coordinates (2,
    // -2) become (4.5, -3.75).
    core::matrix4 textureMatrix(core::matrix4::EM4CONST_NOTHING);
    textureMatrix.setM(core::IdentityMatrix.pointer());
    textureMatrix[0] = 2.f;
    textureMatrix[5] = 2.f;
    textureMatrix[8] = 0.5f;
    textureMatrix[9] = 0.25f;

    struct Case
    {
        const char* name;
        video::E_VERTEX_COMPONENT_TYPE normalType;
        bool moved;
        bool textureTransformed;
        core::vector3df position, normal;
        core::vector2df uv;
    };
    // Position offset + scale * (100, -100, 0) = (51, -49, 1); coordinates (1 + 0.25 * 4, 2 + 0.5 * -8).
    const Case cases[] = {
        {"identity", video::EVCT_SHORT, false, false, {51.f, -49.f, 1.f}, {0.f, 1.f, 0.f}, {2.f, -2.f}},
        {"moved", video::EVCT_SHORT, true, false, {61.f, -49.f, 1.f}, {0.f, 1.f, 0.f}, {2.f, -2.f}},
        {"byte normals", video::EVCT_BYTE, false, false, {51.f, -49.f, 1.f}, {0.f, -1.f, 0.f}, {2.f, -2.f}},
        {"texture matrix", video::EVCT_SHORT, false, true, {51.f, -49.f, 1.f}, {0.f, 1.f, 0.f}, {4.5f, -3.75f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Batch batch;
        batch->commitMaterialChanges(video::EVA_POSITION | video::EVA_NORMAL | video::EVA_TEXCOORD0);
        if (c.moved)
            batch.driver->setTransform(video::ETS_WORLD, move);
        if (c.textureTransformed)
            batch.driver->setTransform(video::ETS_TEXTURE_0, textureMatrix);
        batch->append(quantisedArrays(&source, c.normalType), 0, 1);

        EXPECT_EQ(batch->getPosition(0), c.position);
        // Normals are derived from integers and compared within a tolerance.
        EXPECT_NEAR(batch->getNormal(0).X, c.normal.X, 1e-6f);
        EXPECT_NEAR(batch->getNormal(0).Y, c.normal.Y, 1e-6f);
        EXPECT_NEAR(batch->getNormal(0).Z, c.normal.Z, 1e-6f);
        EXPECT_EQ(batch->getTCoords(0), c.uv);
    }
}

// overwrite writes vertex 2 into a caller's block. Set 1's matrix comes from the driver's
// ETS_TEXTURE_1 for the batch's own material and from layer 1 of any other material; no matrix
// applies without a material.
TEST(BatchVertices, TextureMatrixDependsOnTheMaterialGiven)
{
    Batch batch;
    batch->commitMaterialChanges(video::EVA_POSITION | video::EVA_TEXCOORD0 | video::EVA_TEXCOORD1);
    core::matrix4 driverMatrix;
    driverMatrix[8] = 1.f; // translation u + 1
    // Clearing the flag keeps the matrix from being treated as the identity.
    driverMatrix.setDefinitelyIdentityMatrix(false);
    batch.driver->setTransform(video::ETS_TEXTURE_1, driverMatrix);
    video::SMaterial other;
    core::matrix4 layerMatrix;
    layerMatrix[9] = 3.f; // translation v + 3
    layerMatrix.setDefinitelyIdentityMatrix(false);
    other.setTextureMatrix(1, layerMatrix);

    const StandardVertices v(StandardVertices::numbered(3)); // vertex 2 has coordinates (2, -2)
    struct Case
    {
        const char* name;
        const video::SMaterial* material;
        core::vector2df set1;
    };
    const Case cases[] = {
        {"the batch's own material: the driver's matrix", &batch->Material, {3.f, -2.f}},
        {"another material: its layer's matrix", &other, {2.f, 1.f}},
        {"no material: none", nullptr, {2.f, -2.f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Position, set 0 and set 1 make 12 + 8 + 8 = 28 bytes, with the sets at offsets 12 and
        // 20.
        u8 vertex[28] = {};
        ASSERT_EQ(batch->getVertexStride(), sizeof vertex);
        batch->overwrite(v.arrays, 2, 3, vertex, kAllComponents, c.material);
        core::vector2df set0, set1;
        std::memcpy(&set0, vertex + 12, 8);
        std::memcpy(&set1, vertex + 20, 8);
        // Neither matrix source changes set 0, so it stays (2, -2).
        EXPECT_EQ(set0, core::vector2df(2.f, -2.f));
        EXPECT_EQ(set1, c.set1);
    }
}

TEST(BatchVertices, ColoursUnderLighting)
{
    Batch batch;
    // Position and then a 4-byte colour at offset 12 make a 16-byte stride.
    batch->commitMaterialChanges(video::EVA_POSITION | video::EVA_COLOR0);
    const StandardVertices v(StandardVertices::numbered(3));
    const video::SColor diffuse(200, 10, 20, 30);

    // Unlit: the source colours.
    batch->Material.setFlag(video::EMF_LIGHTING, false);
    // Source vertex 1 alone lands in batch slot 0.
    batch->append(v.arrays, 1, 2);
    EXPECT_EQ(batch.color(0), v.vertices[1].Color);

    // Lit without the colour-material request: the diffuse colour, and the request is turned on
    // so that lighting takes its colours from the vertices; the next append copies the source.
    batch->Material.setFlag(video::EMF_LIGHTING, true);
    batch->Material.setFlag(video::EMF_COLOR_MATERIAL, false);
    batch->Material.setDiffuseColor(diffuse);
    // Source vertices 1 and 2 land in slots 1 and 2.
    batch->append(v.arrays, 1, 3);
    EXPECT_EQ(batch.color(1), diffuse);
    EXPECT_EQ(batch.color(2), diffuse);
    EXPECT_TRUE(batch->Material.getColorMaterialRequest());
    // Source vertex 2 lands in slot 3.
    batch->append(v.arrays, 2, 3);
    EXPECT_EQ(batch.color(3), v.vertices[2].Color);

    // Another lit material without the request gives its diffuse colour and stays as it is.
    video::SMaterial other;
    other.setFlag(video::EMF_COLOR_MATERIAL, false);
    other.setDiffuseColor(video::SColor(255, 1, 2, 3));
    u8 vertex[16];
    // This writes into a caller's vertex rather than the batch, with the other material passed in
    // place of the batch's own.
    batch->overwrite(v.arrays, 0, 1, vertex, kAllComponents, &other);
    video::SColor written;
    std::memcpy(&written, vertex + 12, 4);
    EXPECT_EQ(written, other.DiffuseColor);
    EXPECT_FALSE(other.getColorMaterialRequest());
}

// Missing components take neutral values: normal (0, 0, 1), and colour from the material's diffuse
// even when unlit. Coordinates (0, 0) pass through the layer's texture matrix, so set 1 becomes
// (0, 0.5).
TEST(BatchVertices, MissingComponentsGetTheValuesOfADirectDraw)
{
    // Storage full of leftovers from an earlier frame.
    alignas(4) u8 storage[44 * 4];
    // 0xCD fills the block so that any component left unwritten would show.
    std::memset(storage, 0xCD, sizeof storage);
    // Four vertices at the full 44-byte stride fit the lent block.
    Batch batch(0, 64);
    batch->setVertexBuffer(storage, sizeof storage, false, false);
    batch->commitMaterialChanges(kAllComponents);
    batch->Material.setFlag(video::EMF_LIGHTING, false);
    batch->Material.setDiffuseColor(video::SColor(255, 40, 50, 60));
    core::matrix4 shift;
    shift[9] = 0.5f;
    shift.setDefinitelyIdentityMatrix(false);
    batch.driver->setTransform(video::ETS_TEXTURE_1, shift);

    // Positions only, then normals and coordinates of types the batch does not read.
    const f32 positions[] = {1.f, 2.f, 3.f};
    const u16 unsupported[] = {7, 7, 7, 7};
    S3DVertexComponentArrays sparse;
    sparse.Position.Data = const_cast<f32*>(positions);
    S3DVertexComponentArrays odd = sparse;
    // These must give the same results as the absent components of sparse.
    odd.Normal = {video::EVCT_USHORT, 8};
    odd.Normal.Data = const_cast<u16*>(unsupported);
    odd.TexCoord[0].Type = video::EVCT_BYTE;
    odd.TexCoord[0].Data = const_cast<u16*>(unsupported);
    odd.Color0 = {video::EVCT_FLOAT, 4};
    odd.Color0.Data = const_cast<u16*>(unsupported);

    for (const S3DVertexComponentArrays* source : {&sparse, &odd})
    {
        batch->clear();
        batch.driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
        batch->append(*source, 0, 1);
        // A second append under the quarter turn checks the default normal there too; (0, 0, 1) is
        // unchanged by a turn about z.
        batch.driver->setTransform(video::ETS_WORLD, quarterTurnAndMove(0.f, 0.f, 0.f));
        batch->append(*source, 0, 1);

        EXPECT_EQ(batch->getNormal(0), core::vector3df(0.f, 0.f, 1.f));
        EXPECT_EQ(batch->getNormal(1), core::vector3df(0.f, 0.f, 1.f));
        EXPECT_EQ(batch.color(0), batch->Material.DiffuseColor);
        EXPECT_EQ(batch->getTCoords(0, 0), core::vector2df(0.f, 0.f));
        EXPECT_EQ(batch->getTCoords(0, 1), core::vector2df(0.f, 0.5f));
    }

    // A layout without EVA_POSITION keeps the position slot, and it is still written: the draw
    // reads it.
    batch->clear();
    // With only colour requested the stride is 16, and the position slot still comes first.
    batch->commitMaterialChanges(video::EVA_COLOR0);
    batch.driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    batch->append(sparse, 0, 1);
    EXPECT_EQ(batch->getPosition(0), core::vector3df(1.f, 2.f, 3.f));
    // Without position data the slot is written as zero rather than keeping the 0xCD bytes.
    sparse.Position.Data = nullptr;
    batch->append(sparse, 0, 1);
    EXPECT_EQ(batch->getPosition(1), core::vector3df(0.f, 0.f, 0.f));
}

// A draw is accepted only if both its vertices and its indices fit. Otherwise neither is kept and
// an error is logged.
TEST(BatchVertices, DrawsThatDoNotFitAreDroppedWhole)
{
    const StandardVertices v(StandardVertices::numbered(8));
    const std::vector<u16> triangle = {0, 1, 2};
    video_test::LogCapture log;

    // Room for 4 positions and 6 indices.
    Batch batch(48, 12);
    batch->append(triangle.data(), 0, 1, scene::EPT_TRIANGLES);
    batch->append(v.arrays, 0, 3);
    // After 3 vertices and 3 indices, one more vertex and three more indices are the most that
    // fit.
    EXPECT_TRUE(batch->hasRoom(1, 3));
    EXPECT_FALSE(batch->hasRoom(2, 3));
    EXPECT_FALSE(batch->hasRoom(1, 4));

    // The indices go in first; when their vertices then do not fit, both are dropped.
    EXPECT_EQ(batch->append(triangle.data(), 3, 1, scene::EPT_TRIANGLES), 3u);
    EXPECT_EQ(batch->append(v.arrays, 3, 6), 3u);
    EXPECT_EQ(batch->getVertexCount(), 3u);
    EXPECT_EQ(batch.indices(), (std::vector<u16>{0, 1, 2}));

    // Indices beyond the index storage are not written.
    EXPECT_EQ(batch->append(std::vector<u16>{0, 1, 2, 3, 4}.data(), 0, 3, scene::EPT_TRIANGLE_STRIP), 3u);
    EXPECT_EQ(batch->getIndexCount(), 3u);

    // The mesh-buffer form checks both at once.
    batch->append(&v.arrays, 2, std::vector<u16>{0, 1, 1, 0, 1, 0}.data(), 6);
    EXPECT_EQ(batch->getIndexCount(), 3u);
    batch->append(&v.arrays, 1, triangle.data(), 3);
    EXPECT_EQ(batch->getIndexCount(), 6u);
    EXPECT_EQ(batch->getVertexCount(), 4u);
    EXPECT_FALSE(log.lines.empty());
    // Every refusal is reported at error level.
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, ELL_ERROR);
}

// 16-bit indices address at most 65535 vertices. Storage has room for 100 more, but once 65534 are
// held only one more vertex fits.
TEST(BatchVertices, ABatchAddressesAtMost65535Vertices)
{
    const u32 limit = 65535;
    Batch batch((limit + 100) * 12, 64);
    std::vector<f32> positions((limit + 1) * 3, 0.5f);
    S3DVertexComponentArrays many;
    many.Position.Data = positions.data();

    // 65534 vertices from start 0, returning the empty count.
    EXPECT_EQ(batch->append(many, 0, static_cast<u16>(limit - 1)), 0u);
    EXPECT_TRUE(batch->hasRoom(1, 0));
    EXPECT_FALSE(batch->hasRoom(2, 0));
    video_test::LogCapture log;
    // Two more would make 65536, so the append is refused and the count is unchanged.
    batch->append(many, 0, 2);
    EXPECT_EQ(batch->getVertexCount(), limit - 1);
    batch->append(many, 0, 1);
    EXPECT_EQ(batch->getVertexCount(), limit);
}

} // namespace
