/*
 * These tests check the manipulator functions that build new meshes from an existing one: deep
 * copies, one vertex per index, conversion to two coordinate sets and to tangents, and welding.
 * They also check calculateTangents and the single-frame wrapping into an animated mesh. The tests
 * cover which buffer kinds each function takes and what each one carries over from the source.
 * Buffers whose 16-bit indices would wrap are split or left unwelded, and buffers with indices
 * that address no vertex are passed over with a logged message. The recording logger, installed
 * for a test's scope, captures each message with its level.
 */
#include "support/RecordingLogger.h"
#include "CDynamicMeshBuffer.h"
#include "MeshTestUtil.h"
#include "SAnimatedMesh.h"
#include "scene/CMeshManipulator.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace irr::scene;
using mesh_test::makeBuffer;
using mesh_test::makeMesh;

namespace
{

class MeshCopiesTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so every test gets a fresh manipulator.
    CMeshManipulator manip;
};

//! A plain buffer that reports the component-array kind, which the copies do not take.
struct ComponentArrayKindBuffer : public SMeshBuffer
{
    // Only the reported kind changes; the data underneath is still a plain standard buffer.
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
};

video::S3DVertex coloured(f32 x, f32 y, f32 z, video::SColor c, f32 u, f32 v)
{
    // The normal is fixed at (0, 0, 1), so the welding cases differ only in position, colour and
    // texture coordinates.
    return video::S3DVertex(x, y, z, 0, 0, 1, c, u, v);
}

} // namespace

TEST_F(MeshCopiesTest, NullSourcesGiveNullResults)
{
    // Each function returns null for a null source.
    EXPECT_EQ(manip.createMeshCopy(nullptr), nullptr);
    EXPECT_EQ(manip.createMeshUniquePrimitives(nullptr), nullptr);
    EXPECT_EQ(manip.createMeshWith2TCoords(nullptr), nullptr);
    EXPECT_EQ(manip.createMeshWithTangents(nullptr, true, true, true), nullptr);
    EXPECT_EQ(manip.createMeshWelded(nullptr, 0.f), nullptr);
}

TEST_F(MeshCopiesTest, MeshCopyIsDeepAndOwnsItsBuffers)
{
    SMeshBufferLightMap* lightMapped =
        makeBuffer<video::S3DVertex2TCoords>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    lightMapped->Vertices[1].TCoords2.set(0.5f, 0.25f);
    // The larger capacity, the fog flag, the dirty index counter (now 2) and the static hint let
    // the checks below see what the copy carries over.
    lightMapped->Vertices.reallocate(16);
    lightMapped->Material.setFlag(video::EMF_FOG_ENABLE, true);
    lightMapped->setDirty(EBT_INDEX);
    lightMapped->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX);
    int notified = 0, destroyed = 0;
    lightMapped->DriverBinding = new mesh_test::CountingBinding(notified, destroyed);

    CDynamicMeshBuffer* dynamic = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_TANGENTS, video::EIT_16BIT);
    dynamic->getVertexBuffer().push_back(mesh_test::vertexAt<video::S3DVertexTangents>({3, 3, 3}));
    dynamic->getIndexBuffer().push_back(0);
    dynamic->setHardwareMappingHint(EHM_DYNAMIC, EBT_INDEX);
    // This buffer uses 32-bit indices, so the copy passes it over, just like the component-array
    // buffer.
    CDynamicMeshBuffer* wide = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_32BIT);

    SMesh* source = makeMesh({lightMapped, dynamic, new (MemHint(0)) ComponentArrayKindBuffer, wide});
    // The mesh box is set to a single point, so the copy can be seen taking the box as it is
    // rather than recalculating it.
    source->BoundingBox.reset(42, 42, 42);
    // The extra reference keeps lightMapped alive after source is dropped, so its binding can
    // still be checked at the end.
    lightMapped->grab(); // also held elsewhere

    SMesh* copy = manip.createMeshCopy(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    // Kinds other than 0-2 and 32-bit indices are passed over.
    ASSERT_EQ(copy->getMeshBufferCount(), 2u);
    EXPECT_BOX_EQ(copy->getBoundingBox(), 42, 42, 42, 42, 42, 42);

    // The copy of the light-mapped buffer is a new object with one reference and no binding. It
    // has the same vertices, the capacity of 16, the material, the change counter of 2 and the
    // vertex hint.
    SMeshBufferLightMap* c0 = dynamic_cast<SMeshBufferLightMap*>(copy->getMeshBuffer(0));
    ASSERT_NE(c0, nullptr);
    EXPECT_NE(c0, lightMapped);
    EXPECT_EQ(c0->getReferenceCount(), 1);
    EXPECT_EQ(c0->DriverBinding, nullptr);
    EXPECT_TRUE(c0->Vertices == lightMapped->Vertices);
    EXPECT_EQ(c0->Vertices.allocated_size(), 16u);
    EXPECT_EQ(mesh_test::indicesOf(c0), (std::vector<u16>{0, 1, 2}));
    EXPECT_TRUE(c0->Material == lightMapped->Material);
    EXPECT_EQ(c0->getChangedID_Index(), 2u);
    EXPECT_EQ(c0->getHardwareMappingHint_Vertex(), EHM_STATIC);
    EXPECT_TRUE(c0->getBoundingBox() == lightMapped->getBoundingBox());

    // The dynamic tangents buffer comes back as a plain tangents buffer, and its index hint
    // carries over.
    SMeshBufferTangents* c1 = dynamic_cast<SMeshBufferTangents*>(copy->getMeshBuffer(1));
    ASSERT_NE(c1, nullptr);
    ASSERT_EQ(c1->getVertexCount(), 1u);
    EXPECT_EQ(c1->getPosition(0), core::vector3df(3, 3, 3));
    EXPECT_EQ(c1->getHardwareMappingHint_Index(), EHM_DYNAMIC);

    c0->Vertices[0].Pos.set(9, 9, 9);
    // The copy is deep: moving a copied vertex leaves the source at the origin.
    EXPECT_EQ(lightMapped->getPosition(0), core::vector3df(0, 0, 0));

    copy->drop();
    source->drop();
    // Copy and source are gone, so only the grab from the test is left.
    EXPECT_EQ(lightMapped->getReferenceCount(), 1);
    lightMapped->drop();
    // The binding was never shared with the copy, so it is notified once and deleted once, when
    // the original is finally released.
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(MeshCopiesTest, UniquePrimitivesGiveEveryTriangleItsOwnVertices)
{
    SMeshBuffer* quad =
        makeBuffer<video::S3DVertex>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 2, 1, 3, 0});
    quad->Material.setFlag(video::EMF_WIREFRAME, true);
    quad->BoundingBox.reset(-5, -5, -5);
    SMesh* source = makeMesh({quad});

    IMesh* unique = manip.createMeshUniquePrimitives(source);
    ASSERT_EQ(unique->getMeshBufferCount(), 1u);
    SMeshBuffer* b = dynamic_cast<SMeshBuffer*>(unique->getMeshBuffer(0));
    ASSERT_NE(b, nullptr);
    // The trailing index belongs to no triangle.
    EXPECT_EQ(mesh_test::indicesOf(b), (std::vector<u16>{0, 1, 2, 3, 4, 5}));
    // Output vertex i is a copy of the source vertex at index i, so the shared vertices 1 and 2
    // each appear twice.
    const u16 from[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_EQ(b->getVertexCount(), 6u);
    for (u32 i = 0; i < 6; ++i)
        EXPECT_TRUE(b->Vertices[i] == quad->Vertices[from[i]]);
    EXPECT_TRUE(b->Material.getFlag(video::EMF_WIREFRAME));
    // The buffer box is carried over as the single point at -5 rather than being recalculated from
    // the vertices.
    EXPECT_BOX_EQ(b->getBoundingBox(), -5, -5, -5, -5, -5, -5);
    EXPECT_TRUE(unique->getBoundingBox() == source->getBoundingBox());
    unique->drop();
    source->drop();
}

TEST_F(MeshCopiesTest, TwoCoordinateCopies)
{
    SMeshBuffer* standard = new (MemHint(0)) SMeshBuffer;
    // Two indices on one vertex give two output vertices, one for each index.
    standard->Vertices.push_back(video::S3DVertex(1, 2, 3, 0, 1, 0, video::SColor(9, 8, 7, 6), 0.25f, 0.75f));
    standard->Indices.push_back(0);
    standard->Indices.push_back(0);
    SMeshBufferLightMap* lightMapped = new (MemHint(0)) SMeshBufferLightMap;
    const video::S3DVertex2TCoords whole(4, 5, 6, 1, 0, 0, video::SColor(1, 2, 3, 4), 0.5f, 0.5f, 3.f, 4.f);
    lightMapped->Vertices.push_back(whole);
    lightMapped->Indices.push_back(0);
    SMesh* source = makeMesh({standard, lightMapped});

    IMesh* result = manip.createMeshWith2TCoords(source);
    ASSERT_EQ(result->getMeshBufferCount(), 2u);
    SMeshBufferLightMap* r0 = dynamic_cast<SMeshBufferLightMap*>(result->getMeshBuffer(0));
    ASSERT_NE(r0, nullptr);
    ASSERT_EQ(r0->getVertexCount(), 2u);
    EXPECT_EQ(mesh_test::indicesOf(r0), (std::vector<u16>{0, 1}));
    const video::S3DVertex2TCoords& v = r0->Vertices[1];
    EXPECT_EQ(v.Pos, core::vector3df(1, 2, 3));
    EXPECT_EQ(v.Normal, core::vector3df(0, 0, 0));
    EXPECT_TRUE(v.Color == video::SColor(9, 8, 7, 6));
    EXPECT_EQ(v.TCoords, core::vector2df(0.25f, 0.75f));
    // For a standard source vertex, position, colour and the first coordinates carry over, and the
    // second pair repeats the first.
    EXPECT_EQ(v.TCoords2, v.TCoords);

    SMeshBufferLightMap* r1 = dynamic_cast<SMeshBufferLightMap*>(result->getMeshBuffer(1));
    ASSERT_NE(r1, nullptr);
    // A vertex that already has two coordinate pairs is copied whole.
    EXPECT_TRUE(r1->Vertices[0] == whole);
    result->drop();
    source->drop();
}

TEST_F(MeshCopiesTest, CalculateTangentsOfTheUnitTriangle)
{
    core::vector3df normal, tangent, binormal;
    manip.calculateTangents(normal, tangent, binormal, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0}, {1, 0}, {0, 1});
    // The normal is (p2 - p0) × (p1 - p0) = (0,1,0) × (1,0,0) = (0,0,-1).
    EXPECT_VEC3_NEAR(normal, 0, 0, -1, 1e-6f);
    // Before the flip the tangent is (-1, 0, 0) and the binormal (0, 1, 0).
    EXPECT_VEC3_NEAR(tangent, 1, 0, 0, 1e-6f);
    EXPECT_VEC3_NEAR(binormal, 0, -1, 0, 1e-6f);

    // Mirrored texture coordinates: no flip.
    manip.calculateTangents(normal, tangent, binormal, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0}, {-1, 0}, {0, 1});
    EXPECT_VEC3_NEAR(tangent, -1, 0, 0, 1e-6f);
    EXPECT_VEC3_NEAR(binormal, 0, -1, 0, 1e-6f);
}

TEST_F(MeshCopiesTest, TangentMeshModes)
{
    // A triangle in the z = 0 plane whose stored normals point along +y, and a second triangle
    // whose first two corners coincide.
    SMeshBuffer* b = new (MemHint(0)) SMeshBuffer;
    // The second triangle's first two corners are the same point, so its positions span no area.
    const core::vector3df pos[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 2}, {2, 2, 2}, {3, 2, 2}};
    const core::vector2df uv[6] = {{0, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 0}, {0, 1}};
    for (u32 i = 0; i < 6; ++i)
    {
        b->Vertices.push_back(video::S3DVertex(pos[i], core::vector3df(0, 1, 0), video::SColor(), uv[i]));
        b->Indices.push_back(static_cast<u16>(i));
    }
    SMesh* source = makeMesh({b});

    struct Case
    {
        const char* what;
        bool recalculate, smooth, angleWeighted;
        core::vector3df firstNormal;
        bool degenerateTangentsZero;
    };
    // Kept normals stay at (0,1,0) and recalculated ones come out as (0,0,-1). In every mode, the
    // first triangle's tangent is (1,0,0) and its binormal is (0,-1,0). Only the smooth modes give
    // zero tangents and binormals for the degenerate triangle.
    const Case cases[] = {
        {"smooth, stored normals kept", false, true, false, {0, 1, 0}, true},
        {"smooth, angle-weighted, normals recalculated", true, true, true, {0, 0, -1}, true},
        {"per corner, normals recalculated", true, false, false, {0, 0, -1}, false},
        {"per corner, stored normals kept", false, false, false, {0, 1, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        IMesh* result = manip.createMeshWithTangents(source, c.recalculate, c.smooth, c.angleWeighted);
        ASSERT_EQ(result->getMeshBufferCount(), 1u);
        SMeshBufferTangents* t = dynamic_cast<SMeshBufferTangents*>(result->getMeshBuffer(0));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->getVertexCount(), 6u);
        // The source already uses one vertex per index, so the output keeps the indices 0 to 5.
        EXPECT_EQ(mesh_test::indicesOf(t), (std::vector<u16>{0, 1, 2, 3, 4, 5}));
        for (u32 i = 0; i < 3; ++i)
        {
            EXPECT_VEC3_NEAR(t->Vertices[i].Normal, c.firstNormal.X, c.firstNormal.Y, c.firstNormal.Z, 1e-6f);
            EXPECT_VEC3_NEAR(t->Vertices[i].Tangent, 1, 0, 0, 1e-6f);
            EXPECT_VEC3_NEAR(t->Vertices[i].Binormal, 0, -1, 0, 1e-6f);
        }
        for (u32 i = 3; i < 6; ++i)
        {
            const bool zero = t->Vertices[i].Tangent == core::vector3df(0, 0, 0) &&
                              t->Vertices[i].Binormal == core::vector3df(0, 0, 0);
            EXPECT_EQ(zero, c.degenerateTangentsZero);
        }
        result->drop();
    }
    source->drop();
}

TEST_F(MeshCopiesTest, WeldToleranceTable)
{
    const video::SColor white(255, 255, 255, 255);
    const video::SColor grey(255, 128, 128, 128);
    struct Case
    {
        const char* what;
        video::S3DVertex second;
        f32 tolerance;
        u32 vertices;
    };
    const video::S3DVertex first = coloured(0, 0, 0, white, 0, 0);
    // Position and normal match when they are no further apart than the tolerance, the limit
    // included. Colours must be equal whatever the tolerance. Texture coordinates are compared
    // with a threshold of their own, which is not the tolerance. A difference of 5e-7 welds even
    // at tolerance 0, while 1e-5 does not weld even at tolerance 1.
    const Case cases[] = {
        {"exact duplicate, tolerance 0", coloured(0, 0, 0, white, 0, 0), 0.f, 1},
        {"1e-4 apart, tolerance 0", coloured(1e-4f, 0, 0, white, 0, 0), 0.f, 2},
        {"0.005 apart, tolerance 0.01", coloured(0, 0.005f, 0, white, 0, 0), 0.01f, 1},
        {"0.02 apart, tolerance 0.01", coloured(0, 0, 0.02f, white, 0, 0), 0.01f, 2},
        {"exactly the tolerance apart", coloured(0.5f, 0, 0, white, 0, 0), 0.5f, 1},
        {"normal within the tolerance", video::S3DVertex(0, 0, 0, 0, 0.05f, 1, white, 0, 0), 0.1f, 1},
        {"colours differ", coloured(0, 0, 0, grey, 0, 0), 1.f, 2},
        {"texture coordinates 1e-5 apart", coloured(0, 0, 0, white, 1e-5f, 0), 1.f, 2},
        {"texture coordinates 5e-7 apart", coloured(0, 0, 0, white, 0, 5e-7f), 0.f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SMeshBuffer* b = new (MemHint(0)) SMeshBuffer;
        b->Vertices.push_back(first);
        b->Vertices.push_back(c.second);
        // The first index uses the first vertex and the other two use the second, so a weld turns
        // the expected indices into {0,0,0} and no weld leaves them as {0,1,1}.
        for (u16 i : {0, 1, 1})
            b->Indices.push_back(i);
        SMesh* source = makeMesh({b});
        IMesh* welded = manip.createMeshWelded(source, c.tolerance);
        IMeshBuffer* w = welded->getMeshBuffer(0);
        EXPECT_EQ(w->getVertexCount(), c.vertices);
        // With 1 vertex left, this is 0; with 2 vertices, it is 1.
        const u16 second = static_cast<u16>(c.vertices - 1);
        EXPECT_EQ(mesh_test::indicesOf(w), (std::vector<u16>{0, second, second}));
        welded->drop();
        source->drop();
    }
}

TEST_F(MeshCopiesTest, WeldTakesTheFirstMatchAndComparesTheExtraFieldsOfEachKind)
{
    // Chained: b matches a; c is too far from a but matches b, so it takes b's place, which is a's.
    SMeshBuffer* chain =
        makeBuffer<video::S3DVertex>({{0, 0, 0}, {0.008f, 0, 0}, {0.016f, 0, 0}, {1, 0, 0}}, {3, 2, 1, 0});
    SMeshBufferLightMap* lightMapped =
        makeBuffer<video::S3DVertex2TCoords>({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 1, 2});
    // Vertex 1 differs only by 0.5 in its second pair, so it stays separate, while vertex 2 welds
    // into vertex 0.
    lightMapped->Vertices[1].TCoords2.set(0.5f, 0);
    SMeshBufferTangents* tangents = makeBuffer<video::S3DVertexTangents>({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {2, 1, 0});
    // The tangent difference of 0.005 is within the tolerance, so vertex 1 welds into vertex 0;
    // the binormal difference of 0.5 keeps vertex 2 apart.
    tangents->Vertices[1].Tangent.set(0.005f, 0, 0);
    tangents->Vertices[2].Binormal.set(0, 0.5f, 0);
    chain->BoundingBox.reset(8, 8, 8);
    SMesh* source = makeMesh({chain, lightMapped, tangents});

    IMesh* welded = manip.createMeshWelded(source, 0.01f);
    ASSERT_EQ(welded->getMeshBufferCount(), 3u);
    EXPECT_TRUE(welded->getBoundingBox() == source->getBoundingBox());

    IMeshBuffer* w0 = welded->getMeshBuffer(0);
    // The kept vertices follow source order rather than index order: (0,0,0) becomes 0 and (1,0,0)
    // becomes 1, so the indices 3, 2, 1, 0 map to 1, 0, 0, 0.
    EXPECT_EQ(w0->getVertexCount(), 2u);
    EXPECT_EQ(w0->getPosition(1), core::vector3df(1, 0, 0));
    EXPECT_EQ(mesh_test::indicesOf(w0), (std::vector<u16>{1, 0, 0, 0}));
    // The buffer box is carried over from the source as the point at 8.
    EXPECT_BOX_EQ(w0->getBoundingBox(), 8, 8, 8, 8, 8, 8);

    IMeshBuffer* w1 = welded->getMeshBuffer(1);
    EXPECT_EQ(w1->getVertexType(), video::EVT_2TCOORDS);
    EXPECT_EQ(mesh_test::indicesOf(w1), (std::vector<u16>{0, 1, 0}));

    IMeshBuffer* w2 = welded->getMeshBuffer(2);
    EXPECT_EQ(w2->getVertexType(), video::EVT_TANGENTS);
    // The source indices 2, 1, 0 map to 1, 0, 0, because only vertex 2 survives as a separate
    // vertex.
    EXPECT_EQ(mesh_test::indicesOf(w2), (std::vector<u16>{1, 0, 0}));
    welded->drop();
    source->drop();
}

TEST_F(MeshCopiesTest, WeldLogsAndSkipsUnsupportedKinds)
{
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger scoped(&logger);
    SMesh* source = makeMesh(
        {new (MemHint(0)) ComponentArrayKindBuffer, makeBuffer<video::S3DVertex>({{0, 0, 0}, {0, 0, 0}}, {0, 1})});
    IMesh* welded = manip.createMeshWelded(source, 0.f);
    ASSERT_EQ(welded->getMeshBufferCount(), 1u);
    // The unsupported buffer is left out with one error message, and the standard buffer next to
    // it welds its two equal vertices into one.
    EXPECT_EQ(welded->getMeshBuffer(0)->getVertexCount(), 1u);
    ASSERT_EQ(logger.calls.size(), 1u);
    EXPECT_EQ(logger.calls[0].text, L"Cannot create welded mesh, vertex type unsupported");
    EXPECT_EQ(logger.calls[0].level, ELL_ERROR);
    welded->drop();
    source->drop();
}

TEST_F(MeshCopiesTest, WeldKeepsABufferUnweldedWhenItsIndicesWouldWrap)
{
    // 65537 distinct vertices (a vertex count past what 16-bit indices address) followed by one
    // duplicate, next to a small buffer that welds as usual.
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger scoped(&logger);
    const u32 distinct = CMeshManipulator::MaxVerticesPer16BitBuffer + 1;
    SMeshBuffer* big = new (MemHint(0)) SMeshBuffer;
    big->Vertices.reallocate(distinct + 1);
    for (u32 i = 0; i < distinct; ++i)
        big->Vertices.push_back(mesh_test::vertexAt<video::S3DVertex>({static_cast<f32>(i), 0, 0}));
    // This duplicate of vertex 0 sits at position 65537, which no 16-bit index can address.
    big->Vertices.push_back(big->Vertices[0]);
    for (u16 i : {65535, 0, 1})
        big->Indices.push_back(i);
    big->setHardwareMappingHint(EHM_STATIC);
    // The small buffer welds its two equal vertices into one, and its index 1 becomes 0.
    SMesh* source = makeMesh({makeBuffer<video::S3DVertex>({{0, 0, 0}, {0, 0, 0}}, {1}), big});

    IMesh* welded = manip.createMeshWelded(source, 0.f);
    ASSERT_EQ(welded->getMeshBufferCount(), 2u);
    EXPECT_EQ(welded->getMeshBuffer(0)->getVertexCount(), 1u);
    EXPECT_EQ(mesh_test::indicesOf(welded->getMeshBuffer(0)), (std::vector<u16>{0}));

    IMeshBuffer* kept = welded->getMeshBuffer(1);
    // The big buffer is kept unwelded as a new copy with every vertex, the same indices and the
    // static hint, and a single warning is logged.
    EXPECT_NE(kept, big);
    EXPECT_EQ(kept->getVertexCount(), distinct + 1);
    EXPECT_EQ(mesh_test::indicesOf(kept), (std::vector<u16>{65535, 0, 1}));
    EXPECT_EQ(kept->getHardwareMappingHint_Vertex(), EHM_STATIC);
    ASSERT_EQ(logger.calls.size(), 1u);
    EXPECT_EQ(logger.calls[0].level, ELL_WARNING);
    welded->drop();
    source->drop();
}

TEST_F(MeshCopiesTest, ConversionsSplitRunsThatWouldWrapTheirIndices)
{
    // 65538 indices, one vertex each after the conversion: one buffer of 21845 whole triangles
    // (65535 vertices) and one of the remaining 3.
    const u32 count = CMeshManipulator::MaxVerticesPer16BitBuffer + 2;
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {});
    b->Indices.reallocate(count);
    // The indices repeat 0, 1, 2, so each run of three forms the same triangle.
    for (u32 i = 0; i < count; ++i)
        b->Indices.push_back(static_cast<u16>(i % 3));
    b->Material.setFlag(video::EMF_WIREFRAME, true);
    SMesh* source = makeMesh({b});

    IMesh* results[] = {manip.createMeshUniquePrimitives(source), manip.createMeshWith2TCoords(source),
                        manip.createMeshWithTangents(source, true, true, true)};
    for (IMesh* r : results)
    {
        ASSERT_EQ(r->getMeshBufferCount(), 2u);
        IMeshBuffer* first = r->getMeshBuffer(0);
        IMeshBuffer* rest = r->getMeshBuffer(1);
        ASSERT_EQ(first->getVertexCount(), 65535u);
        ASSERT_EQ(rest->getVertexCount(), 3u);
        // The indices in the first buffer count up from 0, so the last one is 65534.
        EXPECT_EQ(static_cast<const u16*>(first->getIndices())[65534], 65534u);
        EXPECT_EQ(mesh_test::indicesOf(rest), (std::vector<u16>{0, 1, 2}));
        // The remaining indices 65535, 65536 and 65537 are 0, 1 and 2 modulo 3, so the rest buffer
        // copies vertices 0, 1 and 2.
        EXPECT_EQ(rest->getPosition(1), core::vector3df(1, 0, 0));
        // The material carries over into each buffer the split produces.
        EXPECT_TRUE(rest->getMaterial().getFlag(video::EMF_WIREFRAME));
        r->drop();
    }
    source->drop();
}

TEST_F(MeshCopiesTest, ConversionsPassOverBuffersWhoseIndicesAddressNoVertex)
{
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger scoped(&logger);
    SMesh* source = makeMesh(
        {makeBuffer<video::S3DVertex>({{0, 0, 0}}, {0, 0, 1}), makeBuffer<video::S3DVertex>({{0, 0, 0}}, {0, 0, 0})});
    IMesh* results[] = {manip.createMeshUniquePrimitives(source), manip.createMeshWith2TCoords(source),
                        manip.createMeshWithTangents(source)};
    for (IMesh* r : results)
    {
        ASSERT_EQ(r->getMeshBufferCount(), 1u);
        EXPECT_EQ(r->getMeshBuffer(0)->getVertexCount(), 3u);
        r->drop();
    }
    // Each of the three conversions logs once for the buffer it passed over.
    EXPECT_EQ(logger.calls.size(), 3u);

    // Welding keeps such an index as it was.
    IMesh* welded = manip.createMeshWelded(source, 0.f);
    // Welding keeps the first buffer: its two 0s still map to vertex 0 and the out-of-range 1
    // stays 1.
    EXPECT_EQ(mesh_test::indicesOf(welded->getMeshBuffer(0)), (std::vector<u16>{0, 0, 1}));
    welded->drop();
    source->drop();
}

TEST_F(MeshCopiesTest, AnimatedMeshWrapsOneFrame)
{
    // A null mesh gives an animated mesh with no frames, the requested type and a box collapsed to
    // the origin.
    IAnimatedMesh* empty = manip.createAnimatedMesh(nullptr, EAMT_OBJ);
    EXPECT_EQ(empty->getFrameCount(), 0u);
    EXPECT_EQ(empty->getMeshType(), EAMT_OBJ);
    EXPECT_BOX_EQ(empty->getBoundingBox(), 0, 0, 0, 0, 0, 0);
    empty->drop();

    SMesh* mesh = makeMesh({makeBuffer<video::S3DVertex>({{1, 2, 3}, {4, 5, 6}}, {})});
    IAnimatedMesh* animated = manip.createAnimatedMesh(mesh, EAMT_3DS);
    // Wrapping grabs the mesh, so the test and the animated mesh each hold a reference.
    EXPECT_EQ(mesh->getReferenceCount(), 2);
    EXPECT_EQ(animated->getFrameCount(), 1u);
    EXPECT_EQ(animated->getMesh(0), mesh);
    EXPECT_EQ(animated->getMeshType(), EAMT_3DS);
    // The box is taken from the wrapped mesh's extent, (1,2,3) to (4,5,6).
    EXPECT_BOX_EQ(animated->getBoundingBox(), 1, 2, 3, 4, 5, 6);
    animated->drop();
    mesh->drop();
}
