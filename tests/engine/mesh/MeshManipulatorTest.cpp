/*
 * Exercises CMeshManipulator through one fixture instance per test. It covers flat, smooth and
 * angle-weighted normals, winding flips, vertex colours, scaling and transforms with their
 * bounding boxes, texture-coordinate scaling, planar mapping, polygon counts and null inputs.
 * Meshes come from mesh_test::makeBuffer and makeMesh, which hand each buffer's creation reference
 * to the mesh, so a test drops only the mesh. Several tests are tables of cases run in a loop
 * under SCOPED_TRACE so a failure names its case. The last test feeds every whole-mesh operation a
 * mesh whose middle buffer is null.
 */
#include "CDynamicMeshBuffer.h"
#include "MeshTestUtil.h"
#include "SAnimatedMesh.h"
#include "scene/CMeshManipulator.h"
#include "video/CNullDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace irr;
using namespace irr::scene;
using mesh_test::makeBuffer;
using mesh_test::makeMesh;

namespace
{

// The manipulator is built directly rather than fetched from a driver, and gtest constructs a
// fresh fixture for each TEST_F, so no state carries between tests.
class MeshManipulatorTest : public ::testing::Test
{
protected:
    CMeshManipulator manip;
};

} // namespace

TEST(MeshManipulatorRegistration, TheNullDriverHandsOutAWorkingManipulator)
{
    video::IVideoDriver* driver = video::createNullDriver(nullptr, core::dimension2d<s32>(320, 480));
    // ASSERT_NE ends the test on a null driver, so the drop at the end is only reached with a real
    // one.
    ASSERT_NE(driver, nullptr);
    IMeshManipulator* manip = driver->getMeshManipulator();
    // The dynamic_cast confirms the driver's manipulator is of the same concrete class the fixture
    // builds directly.
    EXPECT_NE(dynamic_cast<CMeshManipulator*>(manip), nullptr);
    // EXPECT_NE does not stop the test, so this guard keeps a null manipulator from being called.
    if (manip)
    {
        SMesh* mesh = makeMesh({makeBuffer<video::S3DVertex>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2})});
        EXPECT_EQ(manip->getPolyCount(mesh), 1u);
        mesh->drop();
    }
    driver->drop();
}

TEST_F(MeshManipulatorTest, FaceNormals)
{
    struct Case
    {
        const char* what;
        core::vector3df p0, p1, p2;
        core::vector3df normal;
    };
    // Worked case: for the large triangle, (p2 - p0) x (p1 - p0) = (0, 30, 0) x (0, 0, 40) =
    // (1200, 0, 0), normalised to (1, 0, 0). With a single triangle, flat and smooth modes must
    // agree on every corner.
    const Case cases[] = {
        {"corners in index order give (p2 - p0) x (p1 - p0)", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"reversed winding", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"large triangle is normalised", {0, 0, 0}, {0, 0, 40}, {0, 30, 0}, {1, 0, 0}},
        {"coincident corners stay zero", {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {0, 0, 0}},
        {"collinear corners stay zero", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SMesh* mesh = makeMesh({makeBuffer<video::S3DVertex>({c.p0, c.p1, c.p2}, {0, 1, 2})});
        IMeshBuffer* b = mesh->getMeshBuffer(0);
        for (bool smooth : {false, true})
        {
            // Seeding corner 0 with (9, 9, 9) before each pass shows it is overwritten, including
            // in the degenerate cases where the written normal must be zero.
            b->getNormal(0).set(9, 9, 9);
            manip.recalculateNormals(mesh, smooth, false);
            for (u32 i = 0; i < 3; ++i)
                EXPECT_VEC3_NEAR(b->getNormal(i), c.normal.X, c.normal.Y, c.normal.Z, 1e-6f);
        }
        mesh->drop();
    }
}

TEST_F(MeshManipulatorTest, FlatNormalsOfASharedVertexComeFromTheLastTriangle)
{
    // Triangle 0 faces -z, triangle 1 faces +x; vertex 0 is shared.
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3});
    // Triangle 1 (indices 0, 2, 3) gives (0, 0, 1) x (0, 1, 0) = (-1, 0, 0). Vertex 0 gets it
    // because triangle 1 is written after triangle 0, while vertex 1 belongs only to triangle 0
    // and keeps (0, 0, -1). The true third argument shows angle weighting plays no part in flat
    // mode.
    manip.recalculateNormals(b, false, true);
    EXPECT_VEC3_NEAR(b->getNormal(1), 0, 0, -1, 1e-6f);
    EXPECT_VEC3_NEAR(b->getNormal(0), -1, 0, 0, 1e-6f);
    EXPECT_VEC3_NEAR(b->getNormal(3), -1, 0, 0, 1e-6f);
    b->drop();
}

TEST_F(MeshManipulatorTest, SmoothNormalsSumTheFacesWithOrWithoutAngles)
{
    // Vertex 0 is a right-angled corner of a triangle facing -z and a 45-degree corner of one
    // facing +x; a degenerate triangle through vertex 0 must add nothing.
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 0}},
                                                  {0, 1, 2, 0, 3, 2, 0, 4, 4});
    // Unweighted, vertex 0 sums (0, 0, -1) and (1, 0, 0) from the two real triangles. The
    // degenerate triple 0, 4, 4 adds zero, and normalising (1, 0, -1) gives (h, 0, -h).
    manip.recalculateNormals(b, true, false);
    const f32 h = std::sqrt(0.5f);
    EXPECT_VEC3_NEAR(b->getNormal(0), h, 0, -h, 1e-6f);

    manip.recalculateNormals(b, true, true);
    // Weighted by corner angle, the sum is (pi/4) * (1, 0, 0) + (pi/2) * (0, 0, -1), and these
    // values are its normalised form.
    const f32 wz = core::PI / 2, wx = core::PI / 4, len = std::sqrt(wz * wz + wx * wx);
    EXPECT_VEC3_NEAR(b->getNormal(0), wx / len, 0, -wz / len, 1e-5f);
    // Coincident corners weigh nothing and leave no NaN behind.
    EXPECT_VEC3_NEAR(b->getNormal(4), 0, 0, 0, 0.f);
    b->drop();
}

TEST_F(MeshManipulatorTest, TriangleWalksSkipTrailingAndOutOfRangeIndices)
{
    // Eight indices form two full triples and a trailing pair. The second triple names vertex 7 of
    // three, so only the first triangle feeds normals, overwriting the (5, 5, 5) seeds with (0, 0,
    // -1) in both modes.
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 7, 1, 0});
    for (u32 i = 0; i < 3; ++i)
        b->getNormal(i).set(5, 5, 5);
    manip.recalculateNormals(b, false, false);
    for (u32 i = 0; i < 3; ++i)
        EXPECT_VEC3_NEAR(b->getNormal(i), 0, 0, -1, 1e-6f);
    manip.recalculateNormals(b, true, true);
    for (u32 i = 0; i < 3; ++i)
        EXPECT_VEC3_NEAR(b->getNormal(i), 0, 0, -1, 1e-6f);

    // makeMesh takes over b's creation reference, so dropping the mesh releases b too.
    SMesh* mesh = makeMesh({b});
    manip.flipSurfaces(mesh);
    // Each full triple has its last two indices swapped, the out-of-range one included (0, 2, 7
    // becomes 0, 7, 2), while the trailing 1, 0 stays as it was.
    EXPECT_EQ(mesh_test::indicesOf(b), (std::vector<u16>{0, 2, 1, 0, 7, 2, 1, 0}));
    // No expectation follows: the call only has to return on this buffer.
    manip.makePlanarTextureMapping(mesh, 1.f);
    mesh->drop();
}

TEST_F(MeshManipulatorTest, ThirtyTwoBitIndicesAreReadAtTheirWidth)
{
    // A 32-bit index buffer checks that normals and flips read and write indices at four bytes
    // rather than as u16.
    CDynamicMeshBuffer* b = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_32BIT);
    for (const core::vector3df& p : {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0)})
        b->getVertexBuffer().push_back(mesh_test::vertexAt<video::S3DVertex>(p));
    for (u32 i : {0u, 1u, 2u})
        b->getIndexBuffer().push_back(i);
    manip.recalculateNormals(b, false, false);
    EXPECT_VEC3_NEAR(b->getNormal(2), 0, 0, -1, 1e-6f);

    SMesh* mesh = makeMesh({b});
    manip.flipSurfaces(mesh);
    // The swap lands on elements 1 and 2 of the u32 array, leaving index 0 in place.
    EXPECT_EQ(b->getIndexBuffer()[1], 2u);
    EXPECT_EQ(b->getIndexBuffer()[2], 1u);
    mesh->drop();
}

TEST_F(MeshManipulatorTest, FlipSurfacesTwiceRestoresTheIndices)
{
    SMesh* mesh =
        makeMesh({makeBuffer<video::S3DVertex>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 2, 1, 3})});
    const std::vector<u16> before = mesh_test::indicesOf(mesh->getMeshBuffer(0));
    manip.flipSurfaces(mesh);
    // Each triple keeps its first index and swaps the other two, so 0, 1, 2, 2, 1, 3 becomes 0, 2,
    // 1, 2, 3, 1, and a second flip undoes the first.
    EXPECT_EQ(mesh_test::indicesOf(mesh->getMeshBuffer(0)), (std::vector<u16>{0, 2, 1, 2, 3, 1}));
    manip.flipSurfaces(mesh);
    EXPECT_EQ(mesh_test::indicesOf(mesh->getMeshBuffer(0)), before);
    mesh->drop();
}

TEST_F(MeshManipulatorTest, VertexColoursOfEveryKind)
{
    SMeshBuffer* standard = makeBuffer<video::S3DVertex>({{0, 0, 0}}, {});
    SMeshBufferLightMap* twoCoords = makeBuffer<video::S3DVertex2TCoords>({{0, 0, 0}, {1, 1, 1}}, {});
    SMeshBufferTangents* tangents = makeBuffer<video::S3DVertexTangents>({{0, 0, 0}}, {});
    standard->Vertices[0].Color = video::SColor(1, 10, 20, 30);
    twoCoords->Vertices[1].Color = video::SColor(2, 40, 50, 60);
    tangents->Vertices[0].Color = video::SColor(3, 70, 80, 90);
    SMesh* mesh = makeMesh({standard, twoCoords, tangents});

    // 0x1C8 exceeds a byte; the expected alpha 0xC8 shows only the low eight bits are stored,
    // while red, green and blue stay.
    manip.setVertexColorAlpha(mesh, 0x1C8);
    EXPECT_TRUE(standard->Vertices[0].Color == video::SColor(0xC8, 10, 20, 30));
    EXPECT_TRUE(twoCoords->Vertices[1].Color == video::SColor(0xC8, 40, 50, 60));
    EXPECT_TRUE(tangents->Vertices[0].Color == video::SColor(0xC8, 70, 80, 90));
    // Vertex 0 of the two-coordinate buffer was never given a colour, yet it also receives the
    // alpha, so every vertex of every kind is visited.
    EXPECT_EQ(twoCoords->Vertices[0].Color.getAlpha(), 0xC8u);

    const video::SColor red(255, 255, 0, 0);
    // Unlike the alpha call, this replaces all four channels.
    manip.setVertexColors(mesh, red);
    EXPECT_TRUE(standard->Vertices[0].Color == red);
    EXPECT_TRUE(twoCoords->Vertices[1].Color == red);
    EXPECT_TRUE(tangents->Vertices[0].Color == red);
    mesh->drop();
}

TEST_F(MeshManipulatorTest, ScaleSetsBufferAndMeshBoxes)
{
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{1, 2, 3}, {-1, 0, 1}}, {});
    SMeshBuffer* empty = new (MemHint(0)) SMeshBuffer;
    empty->BoundingBox.reset(7, 7, 7);
    SMesh* mesh = makeMesh({b, empty});

    // Positions scale componentwise: (1, 2, 3) becomes (2, -2, 1.5) and (-1, 0, 1) becomes (-2, 0,
    // 0.5). The negative y factor swaps which vertex is lowest, so the expected box, min (-2, -2,
    // 0.5) and max (2, 0, 1.5), comes from the scaled points.
    manip.scaleMesh(mesh, core::vector3df(2, -1, 0.5f));
    EXPECT_EQ(b->getPosition(0), core::vector3df(2, -2, 1.5f));
    EXPECT_BOX_EQ(b->getBoundingBox(), -2, -2, 0.5f, 2, 0, 1.5f);
    // A buffer without vertices gets the default box, which the mesh box then includes.
    EXPECT_BOX_EQ(empty->getBoundingBox(), -1, -1, -1, 1, 1, 1);
    // The mesh box is the union of (-2, -2, 0.5)-(2, 0, 1.5) and the empty buffer's (-1, -1,
    // -1)-(1, 1, 1), replacing the earlier box.
    EXPECT_BOX_EQ(mesh->getBoundingBox(), -2, -2, -1, 2, 1, 1.5f);
    mesh->drop();

    SMesh* noBuffers = new (MemHint(0)) SMesh;
    noBuffers->BoundingBox.reset(3, 3, 3);
    // A mesh with no buffers likewise ends with the default unit box rather than its seeded (3, 3,
    // 3).
    manip.scale(noBuffers, core::vector3df(2, 2, 2));
    EXPECT_BOX_EQ(noBuffers->getBoundingBox(), -1, -1, -1, 1, 1, 1);
    noBuffers->drop();
}

TEST_F(MeshManipulatorTest, TransformMovesPointsAndRenormalisesNormals)
{
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{1, 0, 0}, {0, 1, 0}}, {});
    b->Vertices[0].Normal.set(1, 0, 0);
    b->Vertices[1].Normal.set(0, 0.6f, 0.8f);
    SMeshBuffer* empty = new (MemHint(0)) SMeshBuffer;
    empty->BoundingBox.reset(7, 7, 7);
    SMesh* mesh = makeMesh({b, empty});

    core::matrix4 m;
    // Scale (4, 2, 1) then translation (10, 20, 30): (1, 0, 0) maps to (14, 20, 30) and (0, 1, 0)
    // to (10, 22, 30).
    m.setScale(core::vector3df(4, 2, 1));
    m.setTranslation(core::vector3df(10, 20, 30));
    manip.transformMesh(mesh, m);

    EXPECT_VEC3_NEAR(b->getPosition(0), 14, 20, 30, 1e-5f);
    EXPECT_VEC3_NEAR(b->getPosition(1), 10, 22, 30, 1e-5f);
    // Normals take the matrix's scaling but not its translation and are then renormalised, so (1,
    // 0, 0) becomes (4, 0, 0) and is normalised back to (1, 0, 0).
    EXPECT_VEC3_NEAR(b->getNormal(0), 1, 0, 0, 1e-6f);
    // (0, 1.2, 0.8) back to unit length.
    const f32 len = std::sqrt(1.2f * 1.2f + 0.8f * 0.8f);
    EXPECT_VEC3_NEAR(b->getNormal(1), 0, 1.2f / len, 0.8f / len, 1e-6f);
    EXPECT_BOX_EQ(b->getBoundingBox(), 10, 20, 30, 14, 22, 30);
    // Untouched without vertices.
    EXPECT_BOX_EQ(empty->getBoundingBox(), 7, 7, 7, 7, 7, 7);
    // Unlike scaling, transform leaves the vertex-less buffer's (7, 7, 7) box in place, and the
    // mesh box unions it with the moved buffer's box.
    EXPECT_BOX_EQ(mesh->getBoundingBox(), 7, 7, 7, 14, 22, 30);
    mesh->drop();
}

TEST_F(MeshManipulatorTest, ScaleTCoordsByLevelAndKind)
{
    struct Case
    {
        const char* what;
        bool twoCoords;
        u32 level;
        core::vector2df first, second;
    };
    // Every vertex starts at (1, 1) in each coordinate set and the factor is (2, 3), so a scaled
    // pair reads (2, 3). Level 1 picks the first set, levels 0 and 2 pick the second set of a
    // two-set vertex, and level 2 changes nothing on a standard vertex.
    const Case cases[] = {
        {"level 1, standard", false, 1, {2, 3}, {0, 0}},
        {"level 2, standard: unchanged", false, 2, {1, 1}, {0, 0}},
        {"level 1, two pairs: first only", true, 1, {2, 3}, {1, 1}},
        {"level 2, two pairs: second only", true, 2, {1, 1}, {2, 3}},
        {"level 0, two pairs: second only", true, 0, {1, 1}, {2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        IMeshBuffer* b;
        if (c.twoCoords)
        {
            SMeshBufferLightMap* l = new (MemHint(0)) SMeshBufferLightMap;
            l->Vertices.push_back(video::S3DVertex2TCoords(0, 0, 0, 0, 0, 1, video::SColor(), 1, 1, 1, 1));
            b = l;
        }
        else
        {
            SMeshBuffer* s = new (MemHint(0)) SMeshBuffer;
            s->Vertices.push_back(video::S3DVertex(0, 0, 0, 0, 0, 1, video::SColor(), 1, 1));
            b = s;
        }
        SMesh* mesh = makeMesh({b});
        manip.scaleTCoords(mesh, core::vector2df(2, 3), c.level);
        EXPECT_EQ(b->getTCoords(0), c.first);
        if (c.twoCoords)
        {
            // getTCoords gives only the first set, so the second is read through a cast to the
            // concrete vertex type.
            EXPECT_EQ(static_cast<video::S3DVertex2TCoords*>(b->getVertices())->TCoords2, c.second);
        }
        mesh->drop();
    }
}

TEST_F(MeshManipulatorTest, PlanarMappingProjectsAlongTheDominantAxis)
{
    struct Case
    {
        const char* what;
        core::vector3df p0, p1, p2;
        core::vector2df t2;
    };
    // Resolution 0.5; the expected coordinates are those of the third corner.
    const Case cases[] = {
        {"x dominant: (y, z)", {0, 0, 0}, {0, 0, 2}, {0, 4, 0}, {2, 0}},
        {"y dominant: (x, z)", {0, 0, 0}, {2, 0, 0}, {0, 0, 4}, {0, 2}},
        {"z dominant: (x, y)", {0, 0, 0}, {4, 0, 0}, {0, 6, 0}, {0, 3}},
        {"|nx| = |ny| > |nz| ties to (x, y)", {0, 0, 0}, {0, 0, 2}, {2, -2, 0}, {1, -1}},
        {"zero normal: (x, y)", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SMesh* mesh = makeMesh({makeBuffer<video::S3DVertex>({c.p0, c.p1, c.p2}, {0, 1, 2})});
        // Each face normal picks the two other axes, scaled by 0.5. The z case gives (0, 6, 0) x
        // (4, 0, 0) = (0, 0, -24), so corner (0, 6, 0) maps to (0, 3). The tie case's normal (-4,
        // -4, 0) and the zero normal both fall through to (x, y), mapping (2, -2, 0) to (1, -1)
        // and (1, 1, 1) to (0.5, 0.5).
        manip.makePlanarTextureMapping(mesh, 0.5f);
        // Exact comparison holds because every expected value is exactly representable in float.
        EXPECT_EQ(mesh->getMeshBuffer(0)->getTCoords(2), c.t2);
        mesh->drop();
    }
}

TEST_F(MeshManipulatorTest, PolyCounts)
{
    SMesh* mesh = makeMesh({makeBuffer<video::S3DVertex>({{0, 0, 0}}, {0, 0, 0, 0, 0, 0, 0}),
                            makeBuffer<video::S3DVertex>({{0, 0, 0}}, {0, 0, 0, 0, 0})});
    // Only whole triples count: seven indices give two triangles and five give one, for three in
    // total.
    EXPECT_EQ(manip.getPolyCount(mesh), 3u);

    SAnimatedMesh* animated = new (MemHint(0)) SAnimatedMesh;
    // An animated mesh with no frames counts zero.
    EXPECT_EQ(manip.getPolyCount(animated), 0u);
    animated->addMesh(mesh);
    EXPECT_EQ(manip.getPolyCount(animated), 3u);
    animated->drop();
    mesh->drop();
}

// Each call must return without effect. The casts pick between the IMesh and IMeshBuffer overloads
// where both exist, since a bare nullptr would match either.
TEST_F(MeshManipulatorTest, NullArgumentsDoNothing)
{
    core::matrix4 m;
    manip.flipSurfaces(nullptr);
    manip.setVertexColorAlpha(nullptr, 1);
    manip.setVertexColors(nullptr, video::SColor());
    manip.recalculateNormals(static_cast<IMesh*>(nullptr), true, true);
    manip.recalculateNormals(static_cast<IMeshBuffer*>(nullptr), true, true);
    manip.scale(static_cast<IMesh*>(nullptr), core::vector3df(1, 1, 1));
    manip.scale(static_cast<IMeshBuffer*>(nullptr), core::vector3df(1, 1, 1));
    manip.scaleTCoords(static_cast<IMesh*>(nullptr), core::vector2df(1, 1), 1);
    manip.scaleTCoords(static_cast<IMeshBuffer*>(nullptr), core::vector2df(1, 1), 2);
    manip.transform(static_cast<IMesh*>(nullptr), m);
    manip.transform(static_cast<IMeshBuffer*>(nullptr), m);
    manip.makePlanarTextureMapping(nullptr, 1.f);
    EXPECT_EQ(manip.getPolyCount(static_cast<IMesh*>(nullptr)), 0u);
    EXPECT_EQ(manip.getPolyCount(static_cast<IAnimatedMesh*>(nullptr)), 0u);
}

namespace
{
// Two triangles in buffers 0 and 2, with a null buffer between them (a mesh whose loader left a
// hole).
class MeshWithNullBuffer : public SMesh
{
public:
    // Each makeBuffer reference is dropped after addMeshBuffer, as makeMesh does, and the mesh box
    // is then computed from the two stored buffers.
    MeshWithNullBuffer()
    {
        addMeshBuffer(makeBuffer<video::S3DVertex>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}));
        addMeshBuffer(makeBuffer<video::S3DVertex>({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {0, 1, 2}));
        for (u32 i = 0; i < MeshBuffers.size(); ++i)
            MeshBuffers[i]->drop();
        recalculateBoundingBox();
    }
    // Reports one more buffer than is stored; getMeshBuffer maps 0 to the first stored buffer, 1
    // to null and any other number to the second.
    u32 getMeshBufferCount() const override { return MeshBuffers.size() + 1; }
    IMeshBuffer* getMeshBuffer(u32 nr) const override { return nr == 1 ? nullptr : MeshBuffers[nr == 0 ? 0 : 1]; }
};
} // namespace

TEST_F(MeshManipulatorTest, EveryWholeMeshOperationPassesOverNullBuffers)
{
    // Each operation returns the mesh it made (or null) and how many buffers it kept.
    struct Case
    {
        const char* name;
        std::function<IMesh*(IMesh*)> run;
    };
    // A default matrix4 is the identity, so the transform case leaves positions where they are.
    const core::matrix4 identity;
    // In-place operations return nullptr through the comma operator so every case fits one
    // std::function signature; only the create calls yield a mesh to inspect.
    const Case cases[] = {
        {"flipSurfaces", [&](IMesh* m) { return manip.flipSurfaces(m), nullptr; }},
        {"setVertexColors", [&](IMesh* m) { return manip.setVertexColors(m, video::SColor(1, 2, 3, 4)), nullptr; }},
        {"setVertexColorAlpha", [&](IMesh* m) { return manip.setVertexColorAlpha(m, 9), nullptr; }},
        {"recalculateNormals", [&](IMesh* m) { return manip.recalculateNormals(m, true, true), nullptr; }},
        {"scale", [&](IMesh* m) { return manip.scale(m, core::vector3df(2, 2, 2)), nullptr; }},
        {"scaleTCoords", [&](IMesh* m) { return manip.scaleTCoords(m, core::vector2df(2, 2), 1), nullptr; }},
        {"transform", [&](IMesh* m) { return manip.transform(m, identity), nullptr; }},
        {"makePlanarTextureMapping", [&](IMesh* m) { return manip.makePlanarTextureMapping(m, 1.f), nullptr; }},
        {"createMeshCopy", [&](IMesh* m) -> IMesh* { return manip.createMeshCopy(m); }},
        {"createMeshUniquePrimitives", [&](IMesh* m) { return manip.createMeshUniquePrimitives(m); }},
        {"createMeshWith2TCoords", [&](IMesh* m) { return manip.createMeshWith2TCoords(m); }},
        {"createMeshWithTangents", [&](IMesh* m) { return manip.createMeshWithTangents(m, true, true, true); }},
        {"createMeshWelded", [&](IMesh* m) { return manip.createMeshWelded(m, 0.f); }},
    };
    for (const Case& c : cases)
    {
        // A fresh mesh per case keeps one operation's changes from reaching the next.
        MeshWithNullBuffer* mesh = new (MemHint(0)) MeshWithNullBuffer;
        IMesh* made = c.run(mesh);
        // Buffers 0 and 2 each hold one triangle, so 2 means the null slot was skipped and no
        // operation changed the index counts.
        EXPECT_EQ(manip.getPolyCount(mesh), 2u) << c.name;
        if (made)
        {
            // The created mesh has two buffers where the source reported three, so the null slot
            // is not carried over.
            EXPECT_EQ(made->getMeshBufferCount(), 2u) << c.name << ": the two real buffers are kept";
            made->drop();
        }
        mesh->drop();
    }

    // The mesh box after scaling is the union of the real buffers' boxes.
    MeshWithNullBuffer* mesh = new (MemHint(0)) MeshWithNullBuffer;
    // Scaling by 2 gives boxes (0, 0, 0)-(2, 2, 0) and (0, 0, 2)-(2, 2, 2). Had the null slot
    // contributed a default unit box, the minimum would have been -1.
    manip.scale(mesh, core::vector3df(2, 2, 2));
    EXPECT_EQ(mesh->getBoundingBox().MinEdge, core::vector3df(0, 0, 0));
    EXPECT_EQ(mesh->getBoundingBox().MaxEdge, core::vector3df(2, 2, 2));
    mesh->drop();
}
