// Skinning the buffers of a skinned mesh, the hardware switch, tangents and the skinned buffer.
#include "SkinTestSupport.h"

#include "MemHint.h"

#include <gtest/gtest.h>

namespace skin_test
{
namespace
{
// The rest normal of every rig vertex.
const core::vector3df RIGHT(1, 0, 0);

// Compares each axis separately, so a failure names the axis that is off.
void expectNear(const core::vector3df& actual, const core::vector3df& expected, f32 tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

std::vector<core::vector3df> positions(const SSkinMeshBuffer* buffer)
{
    std::vector<core::vector3df> out;
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        out.push_back(buffer->getVertex(i)->Pos);
    return out;
}

// animateMesh with blend 1 replaces the joints' animated values; skinMesh then moves the vertices.
// Without both steps, the buffer keeps its old pose.
void pose(CSkinnedMesh* mesh, f32 frame)
{
    mesh->animateMesh(frame, 1.f);
    mesh->skinMesh();
}
} // namespace

TEST(Skinning, MatchesAnIndependentReference)
{
    // A fresh rig is built for each frame, so earlier posing and the skip of a repeated frame
    // cannot carry over.
    for (f32 frame : {0.f, 2.5f, 5.f, 7.5f, 10.f})
    {
        SCOPED_TRACE(frame);
        TwoJointRig rig;
        rig.mesh->updateNormalsWhenAnimating(true);
        // The description is taken from the rig before finalize. Each of the five rows should be
        // position x, y, z then normal x, y, z.
        const std::vector<std::vector<double>> expected = runSkinOracle(rig.describe(frame));
        ASSERT_EQ(expected.size(), 5u) << "the reference script did not run";

        rig.mesh->finalize();
        pose(rig.mesh, frame);
        for (u32 v = 0; v < 5; ++v)
        {
            SCOPED_TRACE(v);
            ASSERT_EQ(expected[v].size(), 6u);
            const video::S3DVertex* vertex = rig.buffer->getVertex(v);
            expectNear(vertex->Pos, core::vector3df(expected[v][0], expected[v][1], expected[v][2]), 1e-4f);
            expectNear(vertex->Normal, core::vector3df(expected[v][3], expected[v][4], expected[v][5]), 1e-4f);
        }
    }
}

TEST(Skinning, LeavesNormalsAloneUnlessAsked)
{
    TwoJointRig rig;
    rig.mesh->finalize();
    pose(rig.mesh, 7.5f);
    // The vertex did move, so the unchanged +X normals show that normals are skipped, not that
    // nothing ran.
    EXPECT_NE(rig.buffer->getVertex(3)->Pos, core::vector3df(0, 3, 0));
    for (u32 v = 0; v < 5; ++v)
        EXPECT_EQ(rig.buffer->getVertex(v)->Normal, RIGHT);
}

TEST(Skinning, WeakWeightsAreSkippedAndSharedVerticesAverage)
{
    TwoJointRig rig;
    rig.mesh->finalize();
    // After the weights were prepared: vertex 0's only weight becomes too weak to move it.
    rig.root->Weights[0].Strength = 0.005f;
    pose(rig.mesh, 10.f);

    EXPECT_EQ(rig.buffer->getVertex(0)->Pos, core::vector3df(0, 0, 0));
    // Vertex 1 has 0.5 from each joint: the mean of where each joint alone takes it.
    core::vector3df byRoot, byTip;
    core::matrix4 pull;
    // Each joint alone takes a rest point through its animated global matrix times its inverse
    // bind matrix.
    pull.setbyproduct(rig.root->GlobalAnimatedMatrix, rig.root->GlobalInversedMatrix);
    pull.transformVect(byRoot, core::vector3df(0, 1, 0));
    pull.setbyproduct(rig.tip->GlobalAnimatedMatrix, rig.tip->GlobalInversedMatrix);
    pull.transformVect(byTip, core::vector3df(0, 1, 0));
    expectNear(rig.buffer->getVertex(1)->Pos, (byRoot + byTip) * 0.5f);
}

TEST(Skinning, HardwareSkinningKeepsVerticesAndRestoresThePose)
{
    TwoJointRig rig;
    // Attaching buffer 0 to root makes posing change the buffer's Transformation, which the
    // hardware switch must then leave alone.
    rig.root->AttachedMeshes.push_back(0);
    rig.mesh->finalize();
    const std::vector<core::vector3df> rest = positions(rig.buffer);

    pose(rig.mesh, 10.f);
    const std::vector<core::vector3df> skinned = positions(rig.buffer);
    ASSERT_NE(skinned, rest);
    EXPECT_FALSE(rig.buffer->Transformation.isIdentity());

    // Switching on puts the bind pose back; switching on again changes nothing.
    EXPECT_TRUE(rig.mesh->setHardwareSkinning(true));
    EXPECT_EQ(positions(rig.buffer), rest);
    rig.buffer->getVertex(0)->Pos.set(9, 9, 9);
    // The second switch-on must not rewrite vertices: the test's marker at (9,9,9) has to survive
    // it.
    EXPECT_TRUE(rig.mesh->setHardwareSkinning(true));
    EXPECT_EQ(rig.buffer->getVertex(0)->Pos, core::vector3df(9, 9, 9));
    rig.buffer->getVertex(0)->Pos.set(0, 0, 0);

    // The matrices still follow the animation; vertices and buffer placement do not.
    rig.buffer->Transformation.makeIdentity();
    const core::matrix4 tipBefore = rig.tip->GlobalAnimatedMatrix;
    pose(rig.mesh, 5.f);
    EXPECT_NE(rig.tip->GlobalAnimatedMatrix, tipBefore);
    EXPECT_EQ(positions(rig.buffer), rest);
    EXPECT_TRUE(rig.buffer->Transformation.getDefinitelyIdentityMatrix());
}

TEST(Skinning, BufferThatLostVerticesAfterFinalizeIsSkinnedInRange)
{
    TwoJointRig rig;
    rig.mesh->finalize();
    // The rig's weights still name vertices 2 to 4, which now lie past the end of the buffer.
    rig.buffer->Vertices_Standard.set_used(2);
    rig.buffer->Vertices_Standard.reallocate(2);

    pose(rig.mesh, 10.f);
    ASSERT_EQ(rig.buffer->getVertexCount(), 2u);
    EXPECT_NE(rig.buffer->getVertex(1)->Pos, core::vector3df(0, 1, 0));

    EXPECT_TRUE(rig.mesh->setHardwareSkinning(true));
    // The switch restores vertex 1 to its rest (0,1,0) without touching the missing vertices.
    EXPECT_EQ(rig.buffer->getVertex(1)->Pos, core::vector3df(0, 1, 0));
}

TEST(Skinning, SkinnedBuffersAreMarkedChanged)
{
    TwoJointRig rig;
    rig.mesh->finalize();
    const u32 vertexId = rig.buffer->getChangedID_Vertex();
    const u32 indexId = rig.buffer->getChangedID_Index();
    pose(rig.mesh, 5.f);
    // One pose raises the vertex counter by exactly one; indices are untouched.
    EXPECT_EQ(rig.buffer->getChangedID_Vertex(), vertexId + 1);
    EXPECT_EQ(rig.buffer->getChangedID_Index(), indexId);
}

TEST(Tangents, FrameOfTheFirstCornerOfARightTriangle)
{
    CSkinnedMesh* mesh = new (MemHint(0)) CSkinnedMesh();
    SSkinMeshBuffer* buffer = mesh->createBuffer();
    // Each row is x, y, u, v: the corners (0,0), (1,0), (0,1) carry UVs equal to their positions,
    // so U runs along +X.
    const f32 corners[3][4] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}};
    for (const auto& c : corners)
        buffer->Vertices_Standard.push_back(
            video::S3DVertex(c[0], c[1], 0, 0, 0, 0, video::SColor(255, 255, 255, 255), c[2], c[3]));
    // The second triangle names a vertex that does not exist and is left out.
    for (u16 i : {0, 1, 2, 0, 1, 7})
        buffer->Indices.push_back(i);

    mesh->convertMeshToTangents();
    ASSERT_EQ(buffer->getVertexType(), video::EVT_TANGENTS);
    // The bad triangle adds no vertex; the three vertices are converted in place.
    ASSERT_EQ(buffer->getVertexCount(), 3u);
    const video::S3DVertexTangents& first = buffer->Vertices_Tangents[0];
    expectNear(first.Normal, core::vector3df(0, 0, -1));
    expectNear(first.Tangent, core::vector3df(1, 0, 0));
    expectNear(first.Binormal, core::vector3df(0, -1, 0));
    EXPECT_EQ(first.TCoords, core::vector2df(0, 0));
    mesh->drop();
}

TEST(SkinMeshBuffer, VertexKindsShareTheirStandardPart)
{
    SSkinMeshBuffer* buffer = new (MemHint(0)) SSkinMeshBuffer();
    // A new buffer draws triangles from 16-bit indices, and its box over no vertices is the
    // origin.
    EXPECT_EQ(buffer->getPrimitiveType(), EPT_TRIANGLES);
    EXPECT_EQ(buffer->getIndexType(), video::EIT_16BIT);
    buffer->recalculateBoundingBox();
    EXPECT_EQ(buffer->getBoundingBox(), core::aabbox3df(core::vector3df(0, 0, 0)));

    buffer->Vertices_Standard.push_back(video::S3DVertex(1, 2, 3, 0, 1, 0, video::SColor(1, 2, 3, 4), 0.5f, 0.25f));
    buffer->Vertices_Standard.push_back(video::S3DVertex(-1, 5, 0, 0, 1, 0, video::SColor(1, 2, 3, 4), 0, 0));
    buffer->MoveTo_2TCoords();
    ASSERT_EQ(buffer->getVertexType(), video::EVT_2TCOORDS);
    // Moving the vertices empties the standard array, so only the 2TCoords array holds them
    // afterwards.
    EXPECT_TRUE(buffer->Vertices_Standard.empty());
    ASSERT_EQ(buffer->getVertexCount(), 2u);
    buffer->Vertices_2TCoords[0].TCoords2.set(7, 8);
    // Whatever set is asked for, the first coordinates answer.
    EXPECT_EQ(buffer->getTCoords(0, 1), core::vector2df(0.5f, 0.25f));
    buffer->recalculateBoundingBox();
    EXPECT_EQ(buffer->getBoundingBox().MinEdge, core::vector3df(-1, 2, 0));
    EXPECT_EQ(buffer->getBoundingBox().MaxEdge, core::vector3df(1, 5, 3));

    buffer->MoveTo_Tangents();
    ASSERT_EQ(buffer->getVertexType(), video::EVT_TANGENTS);
    // Position and colour carry over into the tangent vertices; tangents start at zero.
    EXPECT_TRUE(buffer->Vertices_2TCoords.empty());
    ASSERT_EQ(buffer->getVertexCount(), 2u);
    EXPECT_EQ(buffer->getPosition(1), core::vector3df(-1, 5, 0));
    EXPECT_EQ(buffer->Vertices_Tangents[0].Color, video::SColor(1, 2, 3, 4));
    EXPECT_EQ(buffer->Vertices_Tangents[0].Tangent, core::vector3df(0, 0, 0));

    // A tangent buffer stays as it is.
    buffer->MoveTo_2TCoords();
    buffer->MoveTo_Tangents();
    EXPECT_EQ(buffer->getVertexType(), video::EVT_TANGENTS);
    EXPECT_EQ(buffer->getVertexCount(), 2u);
    buffer->drop();
}

TEST(SkinMeshBuffer, HintsAndChangeCounters)
{
    SSkinMeshBuffer* buffer = new (MemHint(0)) SSkinMeshBuffer();
    // Both counters start at 1, and each setDirty raises only the counters for the kind it names.
    EXPECT_EQ(buffer->getChangedID_Vertex(), 1u);
    buffer->setDirty(EBT_VERTEX_AND_INDEX);
    EXPECT_EQ(buffer->getChangedID_Vertex(), 2u);
    EXPECT_EQ(buffer->getChangedID_Index(), 2u);
    buffer->setDirty(EBT_INDEX);
    EXPECT_EQ(buffer->getChangedID_Vertex(), 2u);
    EXPECT_EQ(buffer->getChangedID_Index(), 3u);

    // EBT_NONE changes neither hint, so both keep their EHM_NEVER default. EBT_INDEX sets only the
    // index hint.
    buffer->setHardwareMappingHint(EHM_STATIC, EBT_NONE);
    EXPECT_EQ(buffer->getHardwareMappingHint_Vertex(), EHM_NEVER);
    EXPECT_EQ(buffer->getHardwareMappingHint_Index(), EHM_NEVER);
    buffer->setHardwareMappingHint(EHM_STATIC, EBT_INDEX);
    EXPECT_EQ(buffer->getHardwareMappingHint_Vertex(), EHM_NEVER);
    EXPECT_EQ(buffer->getHardwareMappingHint_Index(), EHM_STATIC);
    buffer->drop();
}
} // namespace skin_test
