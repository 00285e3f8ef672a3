// The batch buffer as a container: index rewriting, vertex layout, storage, bounds, snapshots and
// the mesh-buffer face.
#include "BatchTestSupport.h"

#include "CDynamicMeshBuffer.h"
#include "SMeshBuffer.h"
#include "engine/video/VideoTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace irr;
using namespace batch_test;
using scene::CBatchBuffer;

// Each case is appended after one triangle that lands as {5, 6, 7}. Strips and fans are rewritten
// as separate triangles, and every index is shifted by the batch's vertex count minus the vertex
// start. Strip {0, 1, 2, 3} from start 0 gives (5, 6, 7) and then the reordered (7, 6, 8). Fan {2,
// 3, 4, 5} from start 2 gives (5, 6, 7) and (5, 7, 8). Line loops, quads and points add no
// indices.
TEST(BatchBuffer, IndicesAreRebasedAndRewrittenAsTriangleLists)
{
    // source holds 16-bit indices numbered from vertexStart, and primitives is how many to take
    // from it. expected lists only what follows the batch's first triangle.
    struct Case
    {
        const char* name;
        scene::E_PRIMITIVE_TYPE type;
        std::vector<u16> source;
        u32 primitives;
        u16 vertexStart;
        std::vector<u16> expected;
    };
    // The batch holds 5 vertices when the indices are appended: offset = 5 - vertex start.
    const Case cases[] = {
        {"strip", scene::EPT_TRIANGLE_STRIP, {0, 1, 2, 3}, 2, 0, {5, 6, 7, 7, 6, 8}},
        {"longer strip", scene::EPT_TRIANGLE_STRIP, {10, 11, 12, 13, 14}, 3, 10, {5, 6, 7, 7, 6, 8, 7, 8, 9}},
        {"fan", scene::EPT_TRIANGLE_FAN, {2, 3, 4, 5}, 2, 2, {5, 6, 7, 5, 7, 8}},
        {"list already numbered for the batch", scene::EPT_TRIANGLES, {5, 7, 6, 6, 7, 8}, 2, 5, {5, 7, 6, 6, 7, 8}},
        // 16-bit arithmetic: 5 - 7 wraps, and the sum wraps back.
        {"list from a later start", scene::EPT_TRIANGLES, {7, 8, 9}, 1, 7, {5, 6, 7}},
        {"no primitives", scene::EPT_TRIANGLES, {0, 1, 2}, 0, 0, {}},
        {"line loop", scene::EPT_LINE_LOOP, {0, 1, 2}, 3, 0, {}},
        {"quads", scene::EPT_QUADS, {0, 1, 2, 3}, 1, 0, {}},
        {"points", scene::EPT_POINTS, {0, 1, 2}, 3, 0, {}},
    };
    const StandardVertices five(StandardVertices::numbered(5));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Batch batch;
        // Five vertices go in first, so the triangle {0, 1, 2} from vertex start 0 is shifted by 5
        // - 0 and becomes {5, 6, 7}.
        batch->append(five.arrays, 0, 5);
        batch->append(std::vector<u16>{0, 1, 2}.data(), 0, 1, scene::EPT_TRIANGLES);

        // append returns the index count held before the call, 3 here, whether or not the
        // primitive type adds anything.
        EXPECT_EQ(batch->append(c.source.data(), c.vertexStart, c.primitives, c.type), 3u);
        // The expected list is the first triangle followed by the case's indices.
        std::vector<u16> expected = {5, 6, 7};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(batch.indices(), expected);
    }
}

// The layout interleaves position (12 bytes), normal (12), colour (4) and two coordinate sets (8
// each) in that order, keeping only the requested ones after the position. With normal, colour and
// set 0 the offsets are 12, 24 and 28, and the stride is 12 + 12 + 4 + 8 = 36.
TEST(BatchBuffer, StridesFollowTheComponentMask)
{
    using namespace video;
    struct Case
    {
        u32 mask;
        u32 stride;
        // Byte offsets from the start of the vertex buffer.
        std::ptrdiff_t normal, color, tc0, tc1; // -1: not laid out
    };
    const Case cases[] = {
        {EVA_POSITION, 12, -1, -1, -1, -1},
        // The position slot stays in the layout without EVA_POSITION.
        {0, 12, -1, -1, -1, -1},
        {EVA_COLOR0 | EVA_TEXCOORD0, 24, -1, 12, 16, -1},
        {EVA_POSITION | EVA_NORMAL, 24, 12, -1, -1, -1},
        {EVA_POSITION | EVA_NORMAL | EVA_COLOR0, 28, 12, 24, -1, -1},
        {EVA_POSITION | EVA_NORMAL | EVA_COLOR0 | EVA_TEXCOORD0, 36, 12, 24, 28, -1},
        {EVA_POSITION | EVA_COLOR0 | EVA_TEXCOORD0 | EVA_TEXCOORD1, 32, -1, 12, 16, 24},
        {EVA_POSITION | EVA_NORMAL | EVA_COLOR0 | EVA_TEXCOORD0 | EVA_TEXCOORD1, 44, 12, 24, 28, 36},
        // The batch holds two coordinate sets; further sets are not laid out.
        {EVA_POSITION | EVA_TEXCOORD2 | EVA_TEXCOORD3, 12, -1, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        Batch batch;
        // commitMaterialChanges lays out the vertex buffer for the given mask before any vertex is
        // appended.
        batch->commitMaterialChanges(c.mask);
        EXPECT_EQ(batch->getVertexStride(), c.stride);
        // Only the bits of the requested mask that 0x37 keeps are reported back.
        EXPECT_EQ(batch->getComponentMask(), c.mask & 0x37u);

        const S3DVertexComponentArrays& a = batch->Arrays;
        const u8* start = batch->getVertexBuffer();
        // Absent components have a null data pointer, reported as -1 to match the Case markers.
        const auto offset = [&](const void* p) { return p ? static_cast<const u8*>(p) - start : -1; };
        EXPECT_EQ(offset(a.Position.Data), 0);
        EXPECT_EQ(offset(a.Normal.Data), c.normal);
        EXPECT_EQ(offset(a.Color0.Data), c.color);
        EXPECT_EQ(offset(a.TexCoord[0].Data), c.tc0);
        EXPECT_EQ(offset(a.TexCoord[1].Data), c.tc1);
        // All five components carry the shared interleaved stride, including the ones not laid
        // out.
        for (const S3DVertexComponentArrays::SComponent* s :
             {&a.Position, &a.Normal, &a.Color0,
              static_cast<const S3DVertexComponentArrays::SComponent*>(&a.TexCoord[0]),
              static_cast<const S3DVertexComponentArrays::SComponent*>(&a.TexCoord[1])})
            EXPECT_EQ(s->Stride, c.stride);
        // Positions are stored as floats and colours as unsigned bytes whatever the mask.
        EXPECT_EQ(a.Position.Type, EVCT_FLOAT);
        EXPECT_EQ(a.Color0.Type, EVCT_UBYTE);

        // 4096 bytes hold this many whole vertices.
        const StandardVertices many(StandardVertices::numbered(400));
        // The default 4096-byte block holds 4096 / stride whole vertices: 341 at stride 12, 93 at
        // stride 44. The 400 source vertices always cover that.
        batch->append(many.arrays, 0, static_cast<u16>(4096 / c.stride));
        EXPECT_EQ(batch->getVertexCount(), 4096 / c.stride);
    }
}

// The mask starts from the material renderer's mask and adds the normal when lighting is on. It
// keeps the colour only when unlit or with colour material on, and keeps a coordinate set only for
// a textured layer. Sets after the second and bits outside the layout are dropped. A type with no
// renderer leaves just the lighting normal.
TEST(BatchBuffer, ComponentMaskForAMaterial)
{
    using namespace video;
    // A bare batch with no storage is enough, since only the mask computation is exercised; the
    // driver registers the renderers.
    TransformDriver* driver = new TransformDriver;
    CBatchBuffer* batch = new CBatchBuffer(driver);
    const E_MATERIAL_TYPE coloured = driver->addMaskRenderer(EVA_POSITION | EVA_COLOR0 | EVA_TEXCOORD0 | EVA_TEXCOORD1);
    // This renderer also asks for the third set and the 0x100 bit, which the expected mask leaves
    // out.
    const E_MATERIAL_TYPE allSets = driver->addMaskRenderer(EVA_POSITION | EVA_TEXCOORD0 | EVA_TEXCOORD2 | 0x100);
    // One 4x4 texture is placed on every listed layer; layers left empty give no coordinate set
    // even when the renderer asks for it.
    video_test::MemoryTexture* texture = new video_test::MemoryTexture(ECF_A8R8G8B8, 4, 4);

    struct Case
    {
        const char* name;
        E_MATERIAL_TYPE type;
        bool lighting;
        bool colorMaterial;
        std::vector<u32> textureLayers;
        u32 expected;
    };
    const Case cases[] = {
        {"lit, no textures", coloured, true, true, {}, EVA_POSITION | EVA_NORMAL | EVA_COLOR0},
        {"lit, texture 0", coloured, true, true, {0}, EVA_POSITION | EVA_NORMAL | EVA_COLOR0 | EVA_TEXCOORD0},
        {"lit without colour material",
         coloured,
         true,
         false,
         {0, 1},
         EVA_POSITION | EVA_NORMAL | EVA_TEXCOORD0 | EVA_TEXCOORD1},
        {"unlit", coloured, false, false, {1}, EVA_POSITION | EVA_COLOR0 | EVA_TEXCOORD1},
        {"sets beyond the second", allSets, false, true, {0, 1, 2, 3}, EVA_POSITION | EVA_TEXCOORD0},
        {"no renderer", static_cast<E_MATERIAL_TYPE>(40), true, true, {0}, EVA_NORMAL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SMaterial m;
        m.MaterialType = c.type;
        m.setFlag(EMF_LIGHTING, c.lighting);
        // Cases with colorMaterial false switch the flag off; the others keep the material's
        // default.
        if (!c.colorMaterial)
        {
            m.setFlag(EMF_COLOR_MATERIAL, false);
            m.setAmbientColor(SColor(255, 10, 10, 10));
        }
        for (u32 layer : c.textureLayers)
            m.setTexture(layer, texture);
        EXPECT_EQ(batch->getComponentMaskFor(m), c.expected);
    }
    // Each object made with new is released once here.
    texture->drop();
    batch->drop();
    driver->drop();
}

TEST(BatchBuffer, VertexStorageIsLentOrOwned)
{
    Batch batch(0, 0);
    EXPECT_EQ(batch->getVertexBuffer(), nullptr);
    EXPECT_EQ(batch->getVertexBufferSize(), 0u);

    // Lent storage keeps its address; keeping the contents keeps the used length.
    alignas(4) u8 lent[240];
    // Lent and not kept: the layout points straight into the caller's array.
    batch->setVertexBuffer(lent, sizeof lent, false, false);
    EXPECT_EQ(batch->Arrays.Position.Data, lent);
    const StandardVertices v(StandardVertices::numbered(4));
    batch->append(v.arrays, 0, 4);
    alignas(4) u8 bigger[480];
    // Moving to a larger lent block with keep set carries the 4 vertices over, and the batch still
    // owns nothing.
    batch->setVertexBuffer(bigger, sizeof bigger, false, true);
    EXPECT_EQ(batch->getVertexCount(), 4u);
    EXPECT_EQ(batch->Arrays.Position.Data, bigger);
    EXPECT_FALSE(batch->OwnsVertexData);

    // An owned block of the same size is reused.
    batch->setVertexBuffer(nullptr, 120, true, false);
    u8* owned = batch->getVertexBuffer();
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(batch->OwnsVertexData);
    EXPECT_EQ(batch->getVertexCount(), 0u);
    // The same size again, now kept: the allocation is reused rather than replaced.
    batch->setVertexBuffer(nullptr, 120, true, true);
    EXPECT_EQ(batch->getVertexBuffer(), owned);

    // Keeping more than the new block holds keeps only what fits.
    batch->append(v.arrays, 0, 4);
    // The used bytes are cut to the new 30-byte size, and the count becomes the whole vertices
    // within them, 2 here.
    batch->setVertexBuffer(nullptr, 30, true, true);
    EXPECT_EQ(batch->getUsedVertexBytes(), 30u);
    EXPECT_EQ(batch->getVertexCount(), 2u);

    // Detaching leaves no storage and appends nothing.
    batch->setVertexBuffer(nullptr, 0, false, false);
    EXPECT_EQ(batch->getVertexBuffer(), nullptr);
    EXPECT_EQ(batch->Arrays.Position.Data, nullptr);
    EXPECT_EQ(batch->append(v.arrays, 0, 4), 0u);
    EXPECT_EQ(batch->getVertexCount(), 0u);

    // A size without a block is no storage.
    batch->setVertexBuffer(nullptr, 64, false, false);
    EXPECT_EQ(batch->getVertexBufferSize(), 0u);
    EXPECT_FALSE(batch->hasRoom(1, 0));
}

// Batch(256, 0) starts with no index storage; capacity is counted in 16-bit indices.
TEST(BatchBuffer, IndexStorageHoldsWholeIndices)
{
    Batch batch(256, 0);
    // A lent block is used up to its last whole index; an owned one is rounded up.
    alignas(2) u16 lent[3];
    // Five lent bytes hold 2 whole indices, too few for a triangle, so the append writes nothing
    // and returns the count 0.
    batch->setIndexBuffer(lent, 5, false, false);
    EXPECT_EQ(batch->getIndexCapacity(), 2u);
    EXPECT_EQ(batch->append(std::vector<u16>{0, 1, 2}.data(), 0, 1, scene::EPT_TRIANGLES), 0u);
    EXPECT_EQ(batch->getIndexCount(), 0u);

    // Owned, 5 bytes round up to 3 indices, which just fits the triangle.
    batch->setIndexBuffer(nullptr, 5, true, false);
    EXPECT_EQ(batch->getIndexCapacity(), 3u);
    batch->append(std::vector<u16>{0, 1, 2}.data(), 0, 1, scene::EPT_TRIANGLES);
    EXPECT_EQ(batch->getIndexCount(), 3u);

    // Growing to 12 bytes (6 indices) with keep set preserves the 3 held indices.
    batch->setIndexBuffer(nullptr, 12, true, true);
    EXPECT_EQ(batch->getIndexCount(), 3u);
    EXPECT_EQ(batch->getIndexCapacity(), 6u);

    // Detaching clears both the pointer and the count.
    batch->setIndexBuffer(nullptr, 0, false, false);
    EXPECT_EQ(batch->getIndices(), nullptr);
    EXPECT_EQ(batch->getIndexCount(), 0u);
}

// Constructing from another batch gives a deep copy. It grabs the material's texture and owns
// storage sized to exactly what the original holds: 3 vertices and 3 indices.
TEST(BatchBuffer, SnapshotOwnsACopyOfTheBatch)
{
    Batch batch;
    video_test::MemoryTexture* texture = new video_test::MemoryTexture(video::ECF_A8R8G8B8, 4, 4);
    batch->Material.setTexture(0, texture);
    batch->Material.setDiffuseColor(video::SColor(255, 1, 2, 3));
    batch->commitMaterialChanges(video::EVA_POSITION | video::EVA_COLOR0 | video::EVA_TEXCOORD0);
    const StandardVertices v(StandardVertices::numbered(3));
    batch->append(std::vector<u16>{0, 2, 1}.data(), 0, 1, scene::EPT_TRIANGLES);
    batch->append(v.arrays, 0, 3);
    batch->setBoundingBox(core::aabbox3df(-5, -5, -5, 5, 5, 5));

    const s32 referencesBefore = texture->getReferenceCount();
    CBatchBuffer* copy = new CBatchBuffer(batch.buffer);
    EXPECT_EQ(texture->getReferenceCount(), referencesBefore + 1);
    EXPECT_EQ(copy->Driver, batch->Driver);
    EXPECT_EQ(copy->getComponentMask(), batch->getComponentMask());
    EXPECT_EQ(copy->getBoundingBox(), batch->getBoundingBox());
    EXPECT_EQ(copy->Material.DiffuseColor, batch->Material.DiffuseColor);
    EXPECT_TRUE(copy->OwnsVertexData);
    EXPECT_TRUE(copy->OwnsIndexData);
    ASSERT_EQ(copy->getVertexCount(), 3u);
    EXPECT_EQ(copy->getVertexBufferSize(), 3u * copy->getVertexStride());
    EXPECT_EQ(copy->getIndexCapacity(), 3u);

    // The original's storage is reused by the next frame; the snapshot keeps its own bytes.
    const std::vector<u8> before(batch->getVertexBuffer(), batch->getVertexBuffer() + batch->getUsedVertexBytes());
    // Clearing the original and overwriting every byte of its block must leave the snapshot's
    // bytes unchanged.
    batch->clear();
    std::memset(batch->getVertexBuffer(), 0xEE, batch->getVertexBufferSize());
    EXPECT_EQ(std::vector<u8>(copy->getVertexBuffer(), copy->getVertexBuffer() + copy->getUsedVertexBytes()), before);
    const u16* indices = static_cast<const u16*>(copy->getIndices());
    EXPECT_EQ(std::vector<u16>(indices, indices + 3), (std::vector<u16>{0, 2, 1}));
    // Numbered vertex 2 has coordinates (2, -2), read from the copied set 0.
    EXPECT_EQ(copy->getTCoords(2, 0), core::vector2df(2.f, -2.f));

    // Dropping the snapshot releases the reference it took on the texture.
    copy->drop();
    EXPECT_EQ(texture->getReferenceCount(), referencesBefore);
    batch->Material.setTexture(0, nullptr);
    texture->drop();
}

// With storage but no vertices, both a range query and a recalculation give the zero box instead
// of keeping the prior value.
TEST(BatchBuffer, BoundingBoxOfVertexRanges)
{
    Batch batch;
    core::aabbox3df box(1, 1, 1, 2, 2, 2);
    batch->getBoundingBox(5, 5, box);
    EXPECT_EQ(box, core::aabbox3df(0, 0, 0, 0, 0, 0));
    batch->recalculateBoundingBox();
    EXPECT_EQ(batch->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0));

    const StandardVertices v({{-1.f, 4.f, 0.f, 0.f, 0.f, 1.f, video::SColor(), 0.f, 0.f},
                              {3.f, -2.f, 7.f, 0.f, 0.f, 1.f, video::SColor(), 0.f, 0.f},
                              {0.f, 1.f, -6.f, 0.f, 0.f, 1.f, video::SColor(), 0.f, 0.f}});
    batch->append(v.arrays, 0, 3);
    batch->recalculateBoundingBox();
    // Per-axis extremes of the three vertices: x from -1 and 3, y from -2 and 4, z from -6 and 7.
    EXPECT_EQ(batch->getBoundingBox(), core::aabbox3df(-1, -2, -6, 3, 4, 7));
    // The range is start to exclusive end, so (1, 2) covers vertex 1 only and gives a point box.
    batch->getBoundingBox(1, 2, box);
    EXPECT_EQ(box, core::aabbox3df(3, -2, 7, 3, -2, 7));
    // A range past the held vertices stops at the last one.
    batch->getBoundingBox(2, 100, box);
    EXPECT_EQ(box, core::aabbox3df(0, 1, -6, 0, 1, -6));

    // Without storage the box is left as it was.
    batch->setVertexBuffer(nullptr, 0, false, false);
    box = core::aabbox3df(1, 1, 1, 2, 2, 2);
    batch->getBoundingBox(0, 0, box);
    EXPECT_EQ(box, core::aabbox3df(1, 1, 1, 2, 2, 2));
}

// Hints and change counters report the vertex side only. Index requests leave the vertex values
// alone, and the index side stays EHM_NEVER and 0.
TEST(BatchBuffer, HintsAndChangeCountersConcernVerticesOnly)
{
    Batch batch;
    batch->setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_INDEX);
    EXPECT_EQ(batch->getHardwareMappingHint_Vertex(), scene::EHM_NEVER);
    batch->setHardwareMappingHint(scene::EHM_DYNAMIC, scene::EBT_VERTEX_AND_INDEX);
    EXPECT_EQ(batch->getHardwareMappingHint_Vertex(), scene::EHM_DYNAMIC);
    EXPECT_EQ(batch->getHardwareMappingHint_Index(), scene::EHM_NEVER);

    batch->setDirty(scene::EBT_INDEX);
    EXPECT_EQ(batch->getChangedID_Vertex(), 0u);
    batch->setDirty(scene::EBT_VERTEX_AND_INDEX);
    batch->setDirty(scene::EBT_VERTEX);
    // Two of the three calls name vertices, so the vertex counter reaches 2.
    EXPECT_EQ(batch->getChangedID_Vertex(), 2u);
    EXPECT_EQ(batch->getChangedID_Index(), 0u);
}

// Two vertices are held first, so the mesh's indices are shifted by 2: {0, 1, 2, 2, 1, 3} becomes
// {2, 3, 4, 4, 3, 5}.
TEST(BatchBuffer, AppendsMeshBuffersAsTriangleLists)
{
    Batch batch;
    const StandardVertices two(StandardVertices::numbered(2));
    batch->append(two.arrays, 0, 2);

    scene::SMeshBuffer* mesh = new scene::SMeshBuffer;
    for (const video::S3DVertex& vertex : StandardVertices::numbered(4))
        mesh->Vertices.push_back(vertex);
    for (u16 i : {0, 1, 2, 2, 1, 3})
        mesh->Indices.push_back(i);
    batch->append(mesh);
    EXPECT_EQ(batch->getVertexCount(), 6u);
    EXPECT_EQ(batch.indices(), (std::vector<u16>{2, 3, 4, 4, 3, 5}));
    // Batch vertex 5 is mesh vertex 3, numbered (3, 6, 9).
    EXPECT_EQ(batch->getPosition(5), core::vector3df(3.f, 6.f, 9.f));
    mesh->drop();

    // Through the vertex-array form only whole triangles count.
    batch->append(&two.arrays, 2, std::vector<u16>{0, 1, 1, 0, 1, 0, 1}.data(), 7);
    EXPECT_EQ(batch->getIndexCount(), 12u);
    EXPECT_EQ(batch->getVertexCount(), 8u);

    // 32-bit indices are not read as 16-bit pairs.
    scene::CDynamicMeshBuffer* wide = new scene::CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_32BIT);
    video_test::LogCapture log;
    batch->append(wide);
    EXPECT_EQ(batch->getVertexCount(), 8u);
    EXPECT_EQ(log.lines.size(), 1u);
    wide->drop();
}

// Position and set 0 are laid out. Accessors for other components, other sets or vertices past the
// count return zeros, and a write through getPosition past the count is not kept.
TEST(BatchBuffer, ComponentsTheBatchDoesNotHoldReadAsZero)
{
    Batch batch;
    batch->commitMaterialChanges(video::EVA_POSITION | video::EVA_TEXCOORD0);
    const StandardVertices v(StandardVertices::numbered(2));
    batch->append(v.arrays, 0, 2);

    EXPECT_EQ(batch->getPosition(1), core::vector3df(1.f, 2.f, 3.f));
    EXPECT_EQ(batch->getTCoords(1), core::vector2df(1.f, -1.f));
    // getTCoords returns a reference into the buffer, so the write shows through set 0.
    batch->getTCoords(1).X = 4.f;
    EXPECT_EQ(batch->getTCoords(1, 0).X, 4.f);

    EXPECT_EQ(batch->getNormal(0), core::vector3df(0.f, 0.f, 0.f));
    EXPECT_EQ(batch->getTCoords(0, 1), core::vector2df(0.f, 0.f));
    EXPECT_EQ(batch->getTCoords(0, 7), core::vector2df(0.f, 0.f));
    batch->getPosition(2) = core::vector3df(9.f, 9.f, 9.f);
    EXPECT_EQ(batch->getPosition(2), core::vector3df(0.f, 0.f, 0.f));
    EXPECT_EQ(batch->getVertexCount(), 2u);
}

} // namespace
