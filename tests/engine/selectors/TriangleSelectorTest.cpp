// The plain, bounding-box and meta triangle selectors.
#include "IMeshSceneNode.h"
#include "IMetaTriangleSelector.h"
#include "ISceneManager.h"
#include "MemHint.h"
#include "S3DVertexComponentArrays.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "scene/CTriangleBBSelector.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::triangle3df;
using core::vector3df;

SMeshBuffer* makeBuffer(std::initializer_list<vector3df> positions, std::initializer_list<u16> indices)
{
    // Every vertex gets an up normal, white colour and zero texture coordinates. The indices are
    // copied as given and are not checked against the vertex count or for a multiple of three, so
    // tests can feed broken triples.
    SMeshBuffer* mb = new (MemHint(0)) SMeshBuffer();
    for (const vector3df& p : positions)
        mb->Vertices.push_back(video::S3DVertex(p, vector3df(0, 1, 0), video::SColor(0xFFFFFFFF), {0, 0}));
    for (u16 i : indices)
        mb->Indices.push_back(i);
    return mb;
}

//! A mesh of the buffers, which it holds alone.
SMesh* makeMesh(std::initializer_list<IMeshBuffer*> buffers)
{
    SMesh* mesh = new (MemHint(0)) SMesh();
    for (IMeshBuffer* b : buffers)
    {
        // The buffer is dropped only after addMeshBuffer has taken its own reference. Dropping it
        // first would release the last reference before the mesh could hold it.
        mesh->addMeshBuffer(b);
        b->drop();
    }
    return mesh;
}

//! A mesh of n triangles, triangle i lying at x = i.
SMesh* makeStrip(u32 n)
{
    // Each triangle has three vertices of its own, so triangle i uses indices 3i, 3i+1 and 3i+2.
    // For n = 2 the indices are 0..5 and the second triangle's vertices all have x = 1. The u16
    // cast keeps this correct only while 3n - 1 fits in 16 bits.
    SMeshBuffer* mb = new (MemHint(0)) SMeshBuffer();
    for (u32 i = 0; i < n; ++i)
    {
        const f32 x = static_cast<f32>(i);
        for (const vector3df& p : {vector3df(x, 0, 0), vector3df(x, 1, 0), vector3df(x, 0, 1)})
            mb->Vertices.push_back(video::S3DVertex(p, vector3df(0, 1, 0), video::SColor(0xFFFFFFFF), {0, 0}));
        for (u32 k = 0; k < 3; ++k)
            mb->Indices.push_back(static_cast<u16>(3 * i + k));
    }
    return makeMesh({mb});
}

// The vector keeps at least one slot so data() points at real storage even for capacity 0. Count
// starts at -1, so a call that never writes it yields an empty result. The resize then cuts the
// vector to the reported count.
std::vector<triangle3df> query(const ITriangleSelector* s, s32 capacity, const core::matrix4* transform = nullptr)
{
    std::vector<triangle3df> out(capacity > 0 ? capacity : 1);
    s32 count = -1;
    s->getTriangles(out.data(), capacity, count, transform);
    out.resize(count < 0 ? 0 : count);
    return out;
}

class SelectorTest : public ::testing::Test
{
protected:
    // scene is declared before smgr, so it is built first and smgr can be read from it in its
    // initialiser.
    test_support::NullDriverScene scene;
    ISceneManager* smgr = scene.smgr;
};

TEST_F(SelectorTest, StoresEachTripleReversedAndSkipsWhatItCannotRead)
{
    // The second triple names a vertex past the buffer, the last two indices are a partial triple.
    SMesh* mesh = makeMesh({makeBuffer({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 1, 2, 0, 5, 1, 2, 1})});
    // Only the first triple (0,1,2) is usable: (0,5,1) names vertex 5 of three, and the trailing
    // 2,1 is not a full triple.
    ITriangleSelector* s = smgr->createTriangleSelector(mesh, smgr->getRootSceneNode());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTriangleCount(), 1);
    const std::vector<triangle3df> t = query(s, 4);
    ASSERT_EQ(t.size(), 1u);
    // Indices 0,1,2 come out as points 2,1,0, so pointA is x = 3 and pointC is x = 1.
    EXPECT_EQ(t[0], triangle3df(vector3df(3, 0, 0), vector3df(2, 0, 0), vector3df(1, 0, 0)));

    // Either a null mesh or a null node makes the factory return null instead of a selector.
    EXPECT_EQ(smgr->createTriangleSelector(nullptr, smgr->getRootSceneNode()), nullptr);
    EXPECT_EQ(smgr->createTriangleSelector(mesh, nullptr), nullptr);
    s->drop();
    mesh->drop();
}

TEST_F(SelectorTest, ReadsIndicesAtTheBuffersOwnWidth)
{
    //! A buffer whose indices are 32-bit.
    struct WideIndexBuffer : SMeshBuffer
    {
        // These overrides make the selector see 32-bit indices through the buffer interface while
        // the inherited Indices array stays empty.
        video::E_INDEX_TYPE getIndexType() const override { return video::EIT_32BIT; }
        const void* getIndices() const override { return wide; }
        u32 getIndexCount() const override { return 3; }
        // The array lives inside the buffer, so the pointer from getIndices stays valid as long as
        // the buffer does.
        u32 wide[3] = {2, 0, 1};
    };
    WideIndexBuffer* mb = new (MemHint(0)) WideIndexBuffer();
    for (f32 x : {0.f, 1.f, 2.f})
        mb->Vertices.push_back(video::S3DVertex(x, 0, 0, 0, 1, 0, video::SColor(0xFFFFFFFF), 0, 0));
    SMesh* mesh = makeMesh({mb});
    ITriangleSelector* s = smgr->createTriangleSelector(mesh, smgr->getRootSceneNode());
    const std::vector<triangle3df> t = query(s, 1);
    ASSERT_EQ(t.size(), 1u);
    // Reversed, the triple {2,0,1} reads indices 1,0,2. Each vertex sits at x equal to its index,
    // so the points are x = 1, 0, 2.
    EXPECT_EQ(t[0], triangle3df(vector3df(1, 0, 0), vector3df(0, 0, 0), vector3df(2, 0, 0)));
    s->drop();
    mesh->drop();
}

TEST_F(SelectorTest, CapacityCutsTheOutput)
{
    SMesh* mesh = makeStrip(5);
    ITriangleSelector* s = smgr->createTriangleSelector(mesh, smgr->getRootSceneNode());
    const struct
    {
        s32 capacity;
        size_t count;
    } cases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 5}, {9, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.capacity);
        const std::vector<triangle3df> t = query(s, c.capacity);
        ASSERT_EQ(t.size(), c.count);
        // Triangle i lies at x = i, so this checks that output starts at the first triangle and
        // keeps buffer order.
        for (size_t i = 0; i < t.size(); ++i)
            EXPECT_EQ(t[i].pointA.X, static_cast<f32>(i));
    }
    // The box and line forms return the same, unfiltered.
    std::vector<triangle3df> out(5);
    s32 count = 0;
    // The box lies far from every triangle at x 0..4, yet all five come back, so the box is not
    // used to filter.
    s->getTriangles(out.data(), 5, count, core::aabbox3df(vector3df(100, 100, 100)));
    EXPECT_EQ(count, 5);
    count = 0;
    // The capacity of 3 still caps this form even though the line is ignored.
    s->getTriangles(out.data(), 3, count, core::line3df(100, 100, 100, 101, 100, 100));
    EXPECT_EQ(count, 3);
    s->drop();
    mesh->drop();
}

TEST_F(SelectorTest, NodeMovesTheTrianglesThenTheGivenTransformApplies)
{
    SMesh* mesh = makeMesh({makeBuffer({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2})});
    ISceneNode* node = smgr->addEmptySceneNode(nullptr, -1);
    node->setPosition(vector3df(10, 0, 0));
    // setPosition alone leaves the absolute transformation stale; updating it is what places the
    // triangle at x + 10.
    node->updateAbsolutePosition();
    ITriangleSelector* s = smgr->createTriangleSelector(mesh, node);

    // Points (0,1,0), (1,0,0), (0,0,0), stored reversed, are moved by the node's +10 in x.
    EXPECT_EQ(query(s, 1)[0], triangle3df(vector3df(10, 1, 0), vector3df(11, 0, 0), vector3df(10, 0, 0)));
    core::matrix4 scale;
    scale.setScale(vector3df(2, 3, 4));
    // The scale applies after the node's move, so the translation doubles as well: 10 + 1 becomes
    // 22 and 10 becomes 20. Y is scaled by 3, so 1 becomes 3.
    EXPECT_EQ(query(s, 1, &scale)[0], triangle3df(vector3df(20, 3, 0), vector3df(22, 0, 0), vector3df(20, 0, 0)));

    // The node is read at query time: the selector follows it.
    node->setPosition(vector3df(0, 0, -5));
    node->updateAbsolutePosition();
    // pointC is vertex 0 at the origin, so it lands exactly on the node's new position.
    EXPECT_EQ(query(s, 1)[0].pointC, vector3df(0, 0, -5));
    s->drop();
    mesh->drop();
}

TEST_F(SelectorTest, BoundingBoxSelectorGivesTheTwelveFacesOfTheBox)
{
    // A cube of size 2 gives a box from -1 to 1 on each axis.
    ISceneNode* node = smgr->addCubeSceneNode(2.0f);
    node->updateAbsolutePosition();
    ITriangleSelector* s = smgr->createTriangleSelectorFromBoundingBox(node);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTriangleCount(), 12);
    const std::vector<triangle3df> t = query(s, 20);
    ASSERT_EQ(t.size(), 12u);
    EXPECT_EQ(t[0], triangle3df(vector3df(-1, 1, 1), vector3df(-1, -1, -1), vector3df(-1, -1, 1)));
    // Pairs cover x low, z high, x high, z low, y high, y low.
    const vector3df faceNormals[] = {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    for (u32 i = 0; i < 12; ++i)
    {
        const triangle3df& tri = t[i];
        const vector3df centre = (tri.pointA + tri.pointB + tri.pointC) / 3.0f;
        const vector3df& n = faceNormals[i / 2];
        // Each centre lies on its face plane at distance 1 from the middle. For t[0] the centre is
        // (-1, -1/3, 1/3), and its dot product with (-1,0,0) is 1.
        EXPECT_FLOAT_EQ(centre.dotProduct(n), 1.0f) << "triangle " << i;
    }

    // The box follows the node's size and place.
    node->setPosition(vector3df(5, 0, 0));
    node->updateAbsolutePosition();
    // t[0]'s pointA (-1,1,1) shifted by the node's +5 in x.
    EXPECT_EQ(query(s, 1)[0].pointA, vector3df(4, 1, 1));

    EXPECT_EQ(smgr->createTriangleSelectorFromBoundingBox(nullptr), nullptr);
    s->drop();
}

TEST_F(SelectorTest, BoundingBoxSelectorWithoutNodeWritesNothing)
{
    // The selector is built directly here because the factory returns null for a null node.
    CTriangleBBSelector* s = new (MemHint(0)) CTriangleBBSelector(nullptr);
    triangle3df out[2];
    const triangle3df untouched(vector3df(7, 7, 7), vector3df(7, 7, 7), vector3df(7, 7, 7));
    out[0] = untouched;
    s32 count = 99;
    s->getTriangles(out, 2, count);
    // With no node the call returns before writing anything: both the count and the output keep
    // their earlier values.
    EXPECT_EQ(count, 99);
    EXPECT_EQ(out[0], untouched);
    s->drop();
}

TEST_F(SelectorTest, MetaSelectorFillsTheRoomInMemberOrder)
{
    SMesh* five = makeStrip(5);
    SMesh* seven = makeStrip(7);
    ITriangleSelector* a = smgr->createTriangleSelector(five, smgr->getRootSceneNode());
    ITriangleSelector* b = smgr->createTriangleSelector(seven, smgr->getRootSceneNode());
    IMetaTriangleSelector* meta = smgr->createMetaTriangleSelector();
    meta->addTriangleSelector(a);
    meta->addTriangleSelector(nullptr);
    meta->addTriangleSelector(b);
    // The null member is not counted: 5 + 7 = 12.
    EXPECT_EQ(meta->getTriangleCount(), 12);

    std::vector<triangle3df> t = query(meta, 8);
    ASSERT_EQ(t.size(), 8u);
    // Members fill the room in the order they were added: all five of a (x = 0..4), then the first
    // three of b.
    const f32 expectedX[] = {0, 1, 2, 3, 4, 0, 1, 2};
    for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(t[i].pointA.X, expectedX[i]) << i;

    // The box and line forms go through the members too.
    std::vector<triangle3df> out(12);
    s32 count = 0;
    meta->getTriangles(out.data(), 12, count, core::aabbox3df(vector3df(0, 0, 0)));
    EXPECT_EQ(count, 12);
    // count still holds 12 from the box call; getting 6 shows the call sets it rather than adding
    // to it.
    meta->getTriangles(out.data(), 6, count, core::line3df(0, 0, 0, 1, 1, 1));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(query(meta, 0).size(), 0u);

    // The meta selector is dropped first, which releases its own references to a and b before
    // their last ones go.
    meta->drop();
    a->drop();
    b->drop();
    five->drop();
    seven->drop();
}

TEST_F(SelectorTest, RemovingATwiceAddedSelectorDropsOneReference)
{
    SMesh* mesh = makeStrip(2);
    ITriangleSelector* s = smgr->createTriangleSelector(mesh, smgr->getRootSceneNode());
    IMetaTriangleSelector* meta = smgr->createMetaTriangleSelector();
    meta->addTriangleSelector(s);
    meta->addTriangleSelector(s);
    // One reference comes from creation and one from each add, so the same selector is stored and
    // grabbed twice.
    EXPECT_EQ(s->getReferenceCount(), 3);
    // The two-triangle strip is counted once per entry: 2 × 2 = 4.
    EXPECT_EQ(meta->getTriangleCount(), 4);

    // Each removal takes out one entry and drops one reference, so a third call finds nothing and
    // returns false.
    EXPECT_TRUE(meta->removeTriangleSelector(s));
    EXPECT_EQ(s->getReferenceCount(), 2);
    EXPECT_EQ(meta->getTriangleCount(), 2);
    EXPECT_TRUE(meta->removeTriangleSelector(s));
    EXPECT_FALSE(meta->removeTriangleSelector(s));
    EXPECT_EQ(s->getReferenceCount(), 1);

    meta->addTriangleSelector(s);
    meta->removeAllTriangleSelectors();
    // removeAllTriangleSelectors drops the reference taken by the add just before it.
    EXPECT_EQ(s->getReferenceCount(), 1);
    EXPECT_EQ(meta->getTriangleCount(), 0);
    meta->addTriangleSelector(s);
    meta->drop();
    // Dropping the meta selector also releases the reference it still held from the add at 264.
    EXPECT_EQ(s->getReferenceCount(), 1);
    s->drop();
    mesh->drop();
}

//! A buffer whose vertices are component arrays over its own storage.
struct ComponentBuffer : SMeshBuffer
{
    // These overrides make the selector read positions through the component arrays; the inherited
    // Vertices array is never filled.
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &arrays; }
    u32 getVertexCount() const override { return 3; }
    video::S3DVertexComponentArrays arrays;
    // Rows of four floats are 16 bytes and rows of three s16 are 6 bytes, matching the strides
    // given to the Position components.
    f32 floats[3][4] = {};
    s16 shorts[3][3] = {};
};

TEST_F(SelectorTest, ReadsComponentArrayPositions)
{
    // Floats with a stride of 16 bytes.
    ComponentBuffer* floatBuffer = new (MemHint(0)) ComponentBuffer();
    const f32 fp[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (u32 i = 0; i < 3; ++i)
        for (u32 k = 0; k < 3; ++k)
            floatBuffer->floats[i][k] = fp[i][k];
    // With a 16-byte stride, the fourth float of each row is skipped.
    floatBuffer->arrays.Position = video::S3DVertexComponentArrays::SComponent(video::EVCT_FLOAT, 16);
    floatBuffer->arrays.Position.Data = floatBuffer->floats;
    floatBuffer->Indices.push_back(0);
    floatBuffer->Indices.push_back(1);
    floatBuffer->Indices.push_back(2);

    // 16-bit positions read as offset + value × scale.
    ComponentBuffer* shortBuffer = new (MemHint(0)) ComponentBuffer();
    const s16 sp[3][3] = {{0, 0, 0}, {100, -100, 0}, {0, 50, 200}};
    for (u32 i = 0; i < 3; ++i)
        for (u32 k = 0; k < 3; ++k)
            shortBuffer->shorts[i][k] = sp[i][k];
    shortBuffer->arrays.Position = video::S3DVertexComponentArrays::SComponent(video::EVCT_SHORT, 6);
    shortBuffer->arrays.Position.Data = shortBuffer->shorts;
    shortBuffer->arrays.PositionScale.set(0.5f, 0.25f, 2.0f);
    shortBuffer->arrays.PositionOffset.set(1.0f, 2.0f, 3.0f);
    shortBuffer->Indices.push_back(0);
    shortBuffer->Indices.push_back(1);
    shortBuffer->Indices.push_back(2);

    // Neither kind of position: no triangles.
    ComponentBuffer* noPositions = new (MemHint(0)) ComponentBuffer();
    // The byte type is neither float nor short, so this buffer adds no triangle. The short buffer
    // after it is still read, so one skipped buffer does not stop the rest.
    noPositions->arrays.Position = video::S3DVertexComponentArrays::SComponent(video::EVCT_UBYTE, 4);
    noPositions->arrays.Position.Data = noPositions->shorts;
    noPositions->Indices.push_back(0);
    noPositions->Indices.push_back(1);
    noPositions->Indices.push_back(2);

    SMesh* mesh = makeMesh({floatBuffer, noPositions, shortBuffer});
    ITriangleSelector* s = smgr->createTriangleSelector(mesh, smgr->getRootSceneNode());
    const std::vector<triangle3df> t = query(s, 4);
    ASSERT_EQ(t.size(), 2u);
    // Indices 0,1,2 reversed give rows 2, 1, 0.
    EXPECT_EQ(t[0], triangle3df(vector3df(7, 8, 9), vector3df(4, 5, 6), vector3df(1, 2, 3)));
    // Row 2 (0,50,200) becomes (1 + 0×0.5, 2 + 50×0.25, 3 + 200×2) = (1, 14.5, 403). Row 1
    // (100,-100,0) becomes (51, -23, 3). Row 0 is the offset alone.
    EXPECT_EQ(t[1], triangle3df(vector3df(1, 14.5f, 403), vector3df(51, -23, 3), vector3df(1, 2, 3)));
    s->drop();
    mesh->drop();
}
} // namespace
