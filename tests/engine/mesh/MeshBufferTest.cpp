/*
 * These tests check the plain mesh buffers, meshes and animated meshes. Typed tests run the buffer
 * template over the three fixed vertex kinds to check the defaults and append. Plain tests check
 * how an append offsets its indices, including where the 16-bit sum wraps. They also check
 * bounding boxes, what a copy-constructed buffer keeps, and when the driver binding is notified.
 * The mesh tests cover buffer references, lookup by material, and material flags. The
 * animated-mesh tests cover frames, the box over every frame, and which accessors read only frame
 * 0.
 */
#include "MeshTestUtil.h"
#include "SAnimatedMesh.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace irr::scene;
using mesh_test::makeBuffer;
using mesh_test::makeMesh;

namespace
{

// The fixture is empty; it exists only to carry the type parameter for the typed tests below.
template <class T> class PlainBufferKinds : public ::testing::Test
{
};

// Each kind struct pairs a vertex struct with its enum value and byte pitch: 36, 44 or 60.
struct StandardKind
{
    typedef video::S3DVertex Vertex;
    static constexpr video::E_VERTEX_TYPE type = video::EVT_STANDARD;
    static constexpr u32 size = 36;
};
struct TwoCoordsKind
{
    typedef video::S3DVertex2TCoords Vertex;
    static constexpr video::E_VERTEX_TYPE type = video::EVT_2TCOORDS;
    static constexpr u32 size = 44;
};
struct TangentsKind
{
    typedef video::S3DVertexTangents Vertex;
    static constexpr video::E_VERTEX_TYPE type = video::EVT_TANGENTS;
    static constexpr u32 size = 60;
};

// The typed tests below run once for each of these three kinds.
typedef ::testing::Types<StandardKind, TwoCoordsKind, TangentsKind> AllKinds;
TYPED_TEST_SUITE(PlainBufferKinds, AllKinds);

TYPED_TEST(PlainBufferKinds, NewBufferReportsItsKindAndDefaults)
{
    CMeshBuffer<typename TypeParam::Vertex>* b = new (MemHint(0)) CMeshBuffer<typename TypeParam::Vertex>;
    EXPECT_EQ(b->getVertexType(), TypeParam::type);
    EXPECT_EQ(video::getVertexPitchFromType(b->getVertexType()), TypeParam::size);
    EXPECT_EQ(b->getPrimitiveType(), EPT_TRIANGLES);
    EXPECT_EQ(b->getIndexType(), video::EIT_16BIT);
    EXPECT_EQ(b->getVertexCount(), 0u);
    EXPECT_EQ(b->getIndexCount(), 0u);
    EXPECT_EQ(b->getChangedID_Vertex(), 1u);
    EXPECT_EQ(b->getChangedID_Index(), 1u);
    EXPECT_EQ(b->getHardwareMappingHint_Vertex(), EHM_NEVER);
    EXPECT_EQ(b->getHardwareMappingHint_Index(), EHM_NEVER);
    EXPECT_EQ(b->getVertexIndexStart(), 0u);
    // The box starts as the unit cube around the origin, and later tests depend on it not being
    // empty.
    EXPECT_BOX_EQ(b->getBoundingBox(), -1, -1, -1, 1, 1, 1);
    EXPECT_TRUE(b->getMaterial() == video::SMaterial());
    b->drop();
}

TYPED_TEST(PlainBufferKinds, AppendOffsetsIndicesAndGrowsTheUnresetBox)
{
    typedef typename TypeParam::Vertex V;
    CMeshBuffer<V>* b = new (MemHint(0)) CMeshBuffer<V>;
    const V in[3] = {mesh_test::vertexAt<V>(core::vector3df(0.5f, 0, 0)),
                     mesh_test::vertexAt<V>(core::vector3df(0, -0.5f, 0)),
                     mesh_test::vertexAt<V>(core::vector3df(0, 0, 0.25f))};
    const u16 tri[3] = {0, 1, 2};
    // All three positions lie inside the unit cube, so the grown box matches the constructor box.
    b->append(in, 3, tri, 3);
    // Inside the unit cube: the constructor box is not reset first.
    EXPECT_BOX_EQ(b->getBoundingBox(), -1, -1, -1, 1, 1, 1);

    const V far = mesh_test::vertexAt<V>(core::vector3df(5, 0, 0));
    // The buffer already holds 3 vertices, so the indices 0, 1, 2 are stored as 3, 4, 5, and the
    // vertex at x = 5 stretches the box's maximum x to 5.
    b->append(&far, 1, tri, 3);
    EXPECT_BOX_EQ(b->getBoundingBox(), -1, -1, -1, 5, 1, 1);
    EXPECT_EQ(b->getVertexCount(), 4u);
    EXPECT_EQ(mesh_test::indicesOf(b), (std::vector<u16>{0, 1, 2, 3, 4, 5}));
    // The end of the index range follows the vertex count, 4.
    EXPECT_EQ(b->getVertexIndexEnd(), 4u);
    // Appending is no change the driver is told of.
    EXPECT_EQ(b->getChangedID_Vertex(), 1u);
    EXPECT_EQ(b->getChangedID_Index(), 1u);
    b->drop();
}

} // namespace

// Each stored index is the vertex count before the append plus the given index, taken modulo
// 65536. For example, 10 + 2 = 12, 65535 + 2 = 65537 wraps to 1, 65533 + 2 = 65535 fits exactly,
// and 65536 + 0 wraps to 0.
TEST(MeshBuffer, AppendIndexCases)
{
    struct Case
    {
        const char* what;
        u32 vertexCountBefore;
        u16 index;
        u16 stored;
    };
    const Case cases[] = {
        {"offset by the vertices held", 10, 2, 12},
        {"sum wraps at 65536", 65535, 2, 1},
        {"sum exactly 65535", 65533, 2, 65535},
        {"first index of a full buffer", 65536, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SMeshBuffer* b = new (MemHint(0)) SMeshBuffer;
        // set_used sets the vertex count directly, with no vertices pushed.
        b->Vertices.set_used(c.vertexCountBefore);
        const u16 idx[3] = {c.index, c.index, c.index};
        // No vertices, only indices.
        const video::S3DVertex unused;
        b->append(&unused, 0, idx, 3);
        EXPECT_EQ(b->getVertexCount(), c.vertexCountBefore);
        EXPECT_EQ(mesh_test::indicesOf(b), (std::vector<u16>{c.stored, c.stored, c.stored}));
        b->drop();
    }
}

TEST(MeshBuffer, AppendingItsOwnVerticesChangesNothing)
{
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    const u16 idx[3] = {0, 1, 2};
    // Appending the buffer's own vertex array leaves both counts at 3.
    b->append(b->getVertices(), 3, idx, 3);
    EXPECT_EQ(b->getVertexCount(), 3u);
    EXPECT_EQ(b->getIndexCount(), 3u);
    b->drop();
}

TEST(MeshBuffer, AppendAnotherBufferDoesNothing)
{
    SMeshBuffer* a = makeBuffer<video::S3DVertex>({{0, 0, 0}}, {0});
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{1, 0, 0}, {2, 0, 0}}, {0, 1});
    // The append that takes another buffer leaves a as it was, with one vertex and one index.
    a->append(b);
    EXPECT_EQ(a->getVertexCount(), 1u);
    EXPECT_EQ(a->getIndexCount(), 1u);
    a->drop();
    b->drop();
}

TEST(MeshBuffer, RecalculateBoundingBox)
{
    SMeshBuffer* empty = new (MemHint(0)) SMeshBuffer;
    empty->recalculateBoundingBox();
    // Recalculating an empty buffer collapses the box to the origin.
    EXPECT_BOX_EQ(empty->getBoundingBox(), 0, 0, 0, 0, 0, 0);
    empty->drop();

    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{2, 3, 4}, {-1, 5, 4}, {2, 3, 9}}, {});
    // The box spans the vertices: x from -1 to 2, y from 3 to 5, z from 4 to 9.
    EXPECT_BOX_EQ(b->getBoundingBox(), -1, 3, 4, 2, 5, 9);
    b->drop();
}

TEST(MeshBuffer, TCoordsOfAnySetAreTheFirstPair)
{
    SMeshBufferLightMap* b = new (MemHint(0)) SMeshBufferLightMap;
    b->Vertices.push_back(video::S3DVertex2TCoords(0, 0, 0, 0, 0, 1, video::SColor(), 0.25f, 0.5f, 7.f, 8.f));
    // Both coordinate sets return a reference to the same first pair, as the matching addresses
    // show.
    EXPECT_EQ(&b->getTCoords(0, 1), &b->Vertices[0].TCoords);
    EXPECT_EQ(&b->getTCoords(0, 0), &b->Vertices[0].TCoords);
    b->drop();
}

TEST(MeshBuffer, DirtyAndMappingHintByBufferType)
{
    // The factory hands the shared helper a fresh plain buffer to check.
    mesh_test::checkDirtyAndHintsByBufferType([] { return new (MemHint(0)) SMeshBuffer; });
}

TEST(MeshBuffer, LastDropNotifiesTheBindingOnceAndDeletesIt)
{
    int notified = 0;
    int destroyed = 0;
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{0, 0, 0}}, {0});
    b->DriverBinding = new mesh_test::CountingBinding(notified, destroyed);
    b->setDirty(EBT_VERTEX);
    b->setHardwareMappingHint(EHM_DYNAMIC, EBT_INDEX);

    // The copy constructor carries over the change counter, the hints and the capacity, but not
    // the driver binding, and it starts a reference count of its own at 1.
    SMeshBuffer* copy = new (MemHint(0)) SMeshBuffer(*b);
    EXPECT_EQ(copy->DriverBinding, nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getChangedID_Vertex(), 2u);
    EXPECT_EQ(copy->getHardwareMappingHint_Index(), EHM_DYNAMIC);
    EXPECT_EQ(copy->Vertices.allocated_size(), b->Vertices.allocated_size());
    copy->drop();
    // Dropping the copy does not notify the original's binding, since the copy holds none.
    EXPECT_EQ(notified, 0);

    b->grab();
    b->drop();
    // A grab paired with a drop is not the last release, so there is still no notification.
    EXPECT_EQ(notified, 0);
    b->drop();
    // The last drop notifies the binding once and then deletes it.
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST(Mesh, HoldsOneReferencePerBufferAndReleasesThem)
{
    SMeshBuffer* b = makeBuffer<video::S3DVertex>({{0, 0, 0}}, {});
    SMesh* m = new (MemHint(0)) SMesh;
    // Adding a null pointer is ignored, and adding b grabs it, so its count goes to 2 and the mesh
    // holds one buffer.
    m->addMeshBuffer(b);
    m->addMeshBuffer(nullptr);
    EXPECT_EQ(b->getReferenceCount(), 2);
    EXPECT_EQ(m->getMeshBufferCount(), 1u);
    EXPECT_EQ(m->getMeshBuffer(0), b);
    m->drop();
    // Dropping the mesh releases its reference, which leaves only the test's own.
    EXPECT_EQ(b->getReferenceCount(), 1);
    b->drop();
}

TEST(Mesh, BufferByMaterialPrefersTheLastAdded)
{
    SMesh* empty = new (MemHint(0)) SMesh;
    // An empty mesh finds nothing for any material.
    EXPECT_EQ(empty->getMeshBuffer(video::SMaterial()), nullptr);
    empty->drop();

    SMeshBuffer* b0 = new (MemHint(0)) SMeshBuffer;
    SMeshBuffer* b1 = new (MemHint(0)) SMeshBuffer;
    SMeshBuffer* b2 = new (MemHint(0)) SMeshBuffer;
    b1->Material.setFlag(video::EMF_LIGHTING, false);
    SMesh* m = makeMesh({b0, b1, b2});
    // b0 and b2 both carry the default material, and b2 is returned, so the search favours the
    // last buffer added. Only b1 matches the unlit material, and no buffer matches wireframe.
    EXPECT_EQ(m->getMeshBuffer(video::SMaterial()), b2);
    video::SMaterial unlit;
    unlit.setFlag(video::EMF_LIGHTING, false);
    EXPECT_EQ(m->getMeshBuffer(unlit), b1);
    video::SMaterial wire;
    wire.setFlag(video::EMF_WIREFRAME, true);
    EXPECT_EQ(m->getMeshBuffer(wire), nullptr);
    m->drop();
}

TEST(Mesh, MaterialFlagReachesEveryBuffer)
{
    // The flag has to reach both a standard buffer and a tangents buffer.
    SMesh* m = makeMesh({new (MemHint(0)) SMeshBuffer, new (MemHint(0)) SMeshBufferTangents});
    m->setMaterialFlag(video::EMF_WIREFRAME, true);
    EXPECT_TRUE(m->getMeshBuffer(0)->getMaterial().getFlag(video::EMF_WIREFRAME));
    EXPECT_TRUE(m->getMeshBuffer(1)->getMaterial().getFlag(video::EMF_WIREFRAME));
    m->drop();
}

TEST(Mesh, RecalculateBoundingBox)
{
    SMesh* empty = new (MemHint(0)) SMesh;
    // A new mesh has the unit default box; recalculating with no buffers collapses it to the
    // origin.
    EXPECT_BOX_EQ(empty->getBoundingBox(), -1, -1, -1, 1, 1, 1);
    empty->recalculateBoundingBox();
    EXPECT_BOX_EQ(empty->getBoundingBox(), 0, 0, 0, 0, 0, 0);
    empty->drop();

    SMesh* m = makeMesh(
        {makeBuffer<video::S3DVertex>({{1, 2, 3}, {2, 2, 3}}, {}), makeBuffer<video::S3DVertex>({{-4, 5, 6}}, {})});
    // The mesh box is the union of its buffers: the minimum is (-4, 2, 3) and the maximum is (2,
    // 5, 6).
    EXPECT_BOX_EQ(m->getBoundingBox(), -4, 2, 3, 2, 5, 6);
    m->drop();
}

TEST(Mesh, UserPropertyIsACopyOrEmptyByDefault)
{
    // The struct overrides only these members, so getUserProperty comes from the interface's own
    // default.
    struct BareMesh : public IMesh
    {
        u32 getMeshBufferCount() const override { return 0; }
        IMeshBuffer* getMeshBuffer(u32) const override { return nullptr; }
        IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
        const core::aabbox3df& getBoundingBox() const override { return box; }
        void setBoundingBox(const core::aabbox3df& b) override { box = b; }
        void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}
        core::aabbox3df box;
    };
    BareMesh* bare = new (MemHint(0)) BareMesh;
    EXPECT_TRUE(bare->getUserProperty().empty());
    bare->drop();

    SMesh* m = new (MemHint(0)) SMesh;
    m->UserProperty = "lod=2";
    core::stringc copy = m->getUserProperty();
    // getUserProperty returns a copy, so upper-casing the copy leaves the stored "lod=2"
    // unchanged.
    copy.make_upper();
    EXPECT_STREQ(m->getUserProperty().c_str(), "lod=2");
    m->drop();
}

TEST(AnimatedMesh, FramesBoxAndBuffersOfTheFirstFrame)
{
    SAnimatedMesh* a = new (MemHint(0)) SAnimatedMesh;
    EXPECT_EQ(a->getFrameCount(), 0u);
    EXPECT_EQ(a->getMesh(0), nullptr);
    EXPECT_EQ(a->getMeshBufferCount(), 0u);
    EXPECT_EQ(a->getMeshBuffer(0), nullptr);
    EXPECT_EQ(a->getMeshType(), EAMT_UNKNOWN);
    EXPECT_TRUE(a->getUserProperty().empty());
    // Unlike a new SMesh, an empty animated mesh reports a box collapsed to the origin.
    EXPECT_BOX_EQ(a->getBoundingBox(), 0, 0, 0, 0, 0, 0);

    SMesh* first = makeMesh({makeBuffer<video::S3DVertex>({{1, 1, 1}, {2, 2, 2}}, {})});
    SMesh* second = makeMesh({makeBuffer<video::S3DVertex>({{-3, 0, 0}}, {}), new (MemHint(0)) SMeshBuffer});
    a->addMesh(first);
    a->addMesh(second);
    a->recalculateBoundingBox();
    // addMesh grabs each frame, so first is held by the test and by a.
    EXPECT_EQ(first->getReferenceCount(), 2);
    EXPECT_EQ(a->getFrameCount(), 2u);
    EXPECT_EQ(a->getMesh(1), second);
    // The buffer count and buffer access read only frame 0: the count is 1, although the second
    // frame has two buffers.
    EXPECT_EQ(a->getMeshBufferCount(), 1u);
    EXPECT_EQ(a->getMeshBuffer(0), first->getMeshBuffer(0));
    // The box is the union over every frame. The first frame gives (1,1,1)-(2,2,2), and the second
    // gives x = -3 plus the empty buffer's unit default box. That yields (-3,-1,-1)-(2,2,2).
    EXPECT_BOX_EQ(a->getBoundingBox(), -3, -1, -1, 2, 2, 2);

    a->setMaterialFlag(video::EMF_FOG_ENABLE, true);
    // Unlike the buffer accessors, setMaterialFlag reaches buffers beyond frame 0, down to the
    // second frame's second buffer.
    EXPECT_TRUE(second->getMeshBuffer(1)->getMaterial().getFlag(video::EMF_FOG_ENABLE));

    first->drop();
    second->drop();
    a->drop();
}
