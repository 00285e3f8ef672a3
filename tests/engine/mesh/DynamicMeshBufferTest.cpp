/*
 * These tests cover the dynamic mesh buffer, which keeps its vertices and indices in separate
 * reference-counted buffer objects, and those two buffer classes on their own. They check the
 * defaults, and that dirty marks and mapping hints land on the buffer objects. They check that a
 * vertex buffer can be shared between two mesh buffers and counted correctly. They also check that
 * element access forwards while both appends do nothing, and that changing an index or vertex
 * buffer's type converts the stored data.
 */
#include "CDynamicMeshBuffer.h"
#include "MeshTestUtil.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace irr::scene;

TEST(DynamicMeshBuffer, NewBufferDefaults)
{
    CDynamicMeshBuffer* b = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_2TCOORDS, video::EIT_16BIT);
    EXPECT_EQ(b->getVertexType(), video::EVT_2TCOORDS);
    EXPECT_EQ(b->getIndexType(), video::EIT_16BIT);
    EXPECT_EQ(b->getVertexCount(), 0u);
    EXPECT_EQ(b->getIndexCount(), 0u);
    EXPECT_EQ(b->getPrimitiveType(), EPT_TRIANGLES);
    EXPECT_EQ(b->getChangedID_Vertex(), 1u);
    EXPECT_EQ(b->getChangedID_Index(), 1u);
    EXPECT_EQ(b->getHardwareMappingHint_Vertex(), EHM_NEVER);
    EXPECT_EQ(b->getHardwareMappingHint_Index(), EHM_NEVER);
    // A new buffer starts with the unit box around the origin, not an empty one; only
    // recalculateBoundingBox replaces it.
    EXPECT_BOX_EQ(b->getBoundingBox(), -1, -1, -1, 1, 1, 1);
    // 44 bytes is the pitch of a vertex with two coordinate pairs, and 2 bytes is one 16-bit
    // index.
    EXPECT_EQ(b->getVertexBuffer().stride(), 44u);
    EXPECT_EQ(b->getIndexBuffer().stride(), 2u);
    b->drop();
}

TEST(DynamicMeshBuffer, DirtyAndHintsReachTheBufferObjects)
{
    // The factory lets the shared helper run the same dirty-and-hint checks against this buffer
    // class and against SMeshBuffer.
    mesh_test::checkDirtyAndHintsByBufferType(
        [] { return new (MemHint(0)) CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_32BIT); });
}

TEST(DynamicMeshBuffer, SharedVertexBufferAndItsReferences)
{
    CDynamicMeshBuffer* a = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_16BIT);
    CDynamicMeshBuffer* b = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_32BIT);
    // The buffer object that a created for itself, counted once by a.
    IVertexBuffer* shared = &a->getVertexBuffer();
    EXPECT_EQ(shared->getReferenceCount(), 1);

    // Installing it in b grabs it, so the two mesh buffers now hold one reference each.
    b->setVertexBuffer(shared);
    EXPECT_EQ(shared->getReferenceCount(), 2);
    // The change counter lives in the shared object, so dirtying through a moves b's counter from
    // 1 to 2 as well.
    a->setDirty(EBT_VERTEX);
    EXPECT_EQ(b->getChangedID_Vertex(), 2u);
    EXPECT_EQ(b->getChangedID_Vertex(), a->getChangedID_Vertex());

    // Installing the buffer already held keeps it and its count.
    b->setVertexBuffer(shared);
    EXPECT_EQ(shared->getReferenceCount(), 2);

    // Vertices pushed straight into the shared object are seen through b, because b reads from
    // that same object.
    shared->push_back(video::S3DVertex(1, 2, 3, 0, 0, 1, video::SColor(), 0, 0));
    EXPECT_EQ(b->getVertexCount(), 1u);
    EXPECT_EQ(b->getPosition(0), core::vector3df(1, 2, 3));

    a->drop();
    // Dropping a releases only its own reference; b keeps the object alive and its vertex is still
    // there.
    EXPECT_EQ(shared->getReferenceCount(), 1);
    EXPECT_EQ(b->getVertexCount(), 1u);
    b->drop();
}

TEST(DynamicMeshBuffer, ForwardsElementAccessAndLeavesAppendAlone)
{
    CDynamicMeshBuffer* b = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_2TCOORDS, video::EIT_16BIT);
    const video::S3DVertex2TCoords v(1, 2, 3, 0, 1, 0, video::SColor(255, 1, 2, 3), 0.25f, 0.75f, 5.f, 6.f);
    b->getVertexBuffer().push_back(v);
    b->getIndexBuffer().push_back(0);

    EXPECT_EQ(b->getNormal(0), core::vector3df(0, 1, 0));
    // Set 1 still returns the first pair (0.25, 0.75); the second pair (5, 6) can only be reached
    // through the raw vertex pointer, as the next checks show.
    EXPECT_EQ(b->getTCoords(0, 1), core::vector2df(0.25f, 0.75f));
    EXPECT_EQ(b->getVertices(), b->getVertexBuffer().pointer());
    EXPECT_EQ(static_cast<const video::S3DVertex2TCoords*>(b->getVertices())->TCoords2, core::vector2df(5.f, 6.f));
    // The end of the vertex index range equals the vertex count, here 1.
    EXPECT_EQ(b->getVertexIndexEnd(), 1u);

    const u16 idx[3] = {0, 0, 0};
    // Neither append form adds anything, so the counts stay at one vertex and one index.
    b->append(&v, 1, idx, 3);
    b->append(b);
    EXPECT_EQ(b->getVertexCount(), 1u);
    EXPECT_EQ(b->getIndexCount(), 1u);
    b->drop();
}

TEST(DynamicMeshBuffer, RecalculateBoundingBox)
{
    CDynamicMeshBuffer* b = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_TANGENTS, video::EIT_16BIT);
    // With no vertices, the box collapses to the origin instead of keeping the unit default.
    b->recalculateBoundingBox();
    EXPECT_BOX_EQ(b->getBoundingBox(), 0, 0, 0, 0, 0, 0);

    b->getVertexBuffer().push_back(mesh_test::vertexAt<video::S3DVertexTangents>({4, -1, 2}));
    b->getVertexBuffer().push_back(mesh_test::vertexAt<video::S3DVertexTangents>({3, 5, 2}));
    b->recalculateBoundingBox();
    // The box takes the smallest of each axis, (3, -1, 2), and the largest, (4, 5, 2).
    EXPECT_BOX_EQ(b->getBoundingBox(), 3, -1, 2, 4, 5, 2);
    b->drop();
}

TEST(IndexBuffer, ValuesKeepTheLowBitsOfTheWidth)
{
    CIndexBuffer* sixteen = new (MemHint(0)) CIndexBuffer(video::EIT_16BIT);
    sixteen->push_back(70000);
    // 70000 is 65536 + 4464, so a 16-bit buffer keeps only 4464; in the same way, 65537 below
    // becomes 1.
    EXPECT_EQ((*sixteen)[0], 4464u);
    sixteen->setValue(0, 65537);
    EXPECT_EQ(sixteen->getLast(), 1u);
    sixteen->drop();

    CIndexBuffer* wide = new (MemHint(0)) CIndexBuffer(video::EIT_32BIT);
    wide->push_back(70000);
    wide->push_back(3);
    // setDirty moves the change counter from 1 to 2; the check further down shows that setType
    // moves it no further.
    wide->setDirty();
    wide->setHardwareMappingHint(EHM_STATIC);
    EXPECT_EQ(wide->stride(), 4u);
    EXPECT_EQ(wide->getLast(), 3u);

    // Narrowing to 16 bits converts each stored value: 70000 becomes 4464 and 3 stays 3.
    wide->setType(video::EIT_16BIT);
    EXPECT_EQ(wide->getType(), video::EIT_16BIT);
    EXPECT_EQ(wide->stride(), 2u);
    ASSERT_EQ(wide->size(), 2u);
    EXPECT_EQ((*wide)[0], 4464u);
    EXPECT_EQ(static_cast<const u16*>(wide->getData())[1], 3u);
    // Changing the width is no data change the driver is told of, and the hint stays.
    EXPECT_EQ(wide->getChangedID(), 2u);
    EXPECT_EQ(wide->getHardwareMappingHint(), EHM_STATIC);

    wide->setType(video::EIT_32BIT);
    // Widening back does not bring back the lost high bits; the value stays 4464.
    EXPECT_EQ(static_cast<const u32*>(wide->getData())[0], 4464u);
    wide->drop();
}

TEST(VertexBuffer, ChangingTheKindKeepsTheStandardFields)
{
    CVertexBuffer* vb = new (MemHint(0)) CVertexBuffer(video::EVT_STANDARD);
    const video::S3DVertex in[3] = {
        video::S3DVertex(1, 2, 3, 0, 0, 1, video::SColor(255, 10, 20, 30), 0.1f, 0.2f),
        video::S3DVertex(4, 5, 6, 0, 1, 0, video::SColor(128, 40, 50, 60), 0.3f, 0.4f),
        video::S3DVertex(7, 8, 9, 1, 0, 0, video::SColor(0, 70, 80, 90), 0.5f, 0.6f),
    };
    for (const video::S3DVertex& v : in)
        vb->push_back(v);

    // The path converts to tangents, then to two coordinate pairs twice (the second time as a
    // same-kind rebuild), and then back to standard; after each step, every element still equals
    // its standard input.
    const video::E_VERTEX_TYPE path[] = {video::EVT_TANGENTS, video::EVT_2TCOORDS, video::EVT_2TCOORDS,
                                         video::EVT_STANDARD};
    for (video::E_VERTEX_TYPE kind : path)
    {
        SCOPED_TRACE(kind);
        vb->setType(kind);
        EXPECT_EQ(vb->getType(), kind);
        EXPECT_EQ(vb->stride(), video::getVertexPitchFromType(kind));
        ASSERT_EQ(vb->size(), 3u);
        for (u32 i = 0; i < 3; ++i)
            EXPECT_TRUE((*vb)[i] == in[i]);
        EXPECT_TRUE(vb->getLast() == in[2]);
    }
    // None of the conversions counts as a data change, so the counter stays at its initial 1.
    EXPECT_EQ(vb->getChangedID(), 1u);
    vb->drop();
}

TEST(VertexBuffer, SameKindRebuildKeepsTheWholeRecord)
{
    CVertexBuffer* vb = new (MemHint(0)) CVertexBuffer(video::EVT_2TCOORDS);
    const video::S3DVertex2TCoords v(1, 2, 3, 0, 0, 1, video::SColor(255, 1, 2, 3), 0.5f, 0.5f, 9.f, 8.f);
    vb->push_back(v);
    // Growing the capacity first means the same-kind rebuild has to carry over storage that is
    // larger than the element count.
    vb->reallocate(10);
    vb->setType(video::EVT_2TCOORDS);
    // A rebuild to the same kind keeps the whole record, including the second coordinate pair (9,
    // 8).
    EXPECT_TRUE(static_cast<const video::S3DVertex2TCoords*>(vb->getData())[0] == v);
    // set_used grows the size to 4 without pushing anything, and the capacity is at least that
    // size.
    vb->set_used(4);
    EXPECT_EQ(vb->size(), 4u);
    EXPECT_GE(vb->allocated_size(), 4u);
    vb->drop();
}
