// The skinned mesh's data: finalising (keys, weights, bind pose, box) and key-frame animation.
#include "SkinTestSupport.h"

#include "MemHint.h"

#include <gtest/gtest.h>

namespace skin_test
{
namespace
{
typedef ISkinnedMesh::SJoint SJoint;

//! Adds position keys (frame, x) to the joint, y and z being 0.
void addPositionKeys(CSkinnedMesh* mesh, SJoint* joint, std::initializer_list<std::pair<f32, f32>> keys)
{
    for (const auto& k : keys)
    {
        ISkinnedMesh::SJointPositionKey* key = mesh->createPositionKey(joint);
        key->Frame = k.first;
        key->Position.set(k.second, 0, 0);
    }
}

// Only the frame and X are read back; addPositionKeys always writes Y and Z as 0, so these pairs
// can be compared directly with the expected lists.
std::vector<std::pair<f32, f32>> positionKeys(const SJoint* joint)
{
    std::vector<std::pair<f32, f32>> out;
    for (u32 i = 0; i < joint->PositionKeys.size(); ++i)
        out.push_back({joint->PositionKeys[i].Frame, joint->PositionKeys[i].Position.X});
    return out;
}

//! A mesh with one buffer of the given vertex count and a single joint.
CSkinnedMesh* oneJointMesh(u32 vertexCount, SJoint** joint)
{
    CSkinnedMesh* mesh = new (MemHint(0)) CSkinnedMesh();
    // Vertex i sits at x = i with a +Y normal, so a weight on vertex i should record (i, 0, 0) as
    // its rest position.
    SSkinMeshBuffer* buffer = mesh->createBuffer();
    for (u32 i = 0; i < vertexCount; ++i)
        buffer->Vertices_Standard.push_back(
            video::S3DVertex(static_cast<f32>(i), 0, 0, 0, 1, 0, video::SColor(255, 255, 255, 255), 0, 0));
    *joint = mesh->createJoint();
    return mesh;
}

// No range check here: out-of-range buffer or vertex ids are passed through on purpose so that
// finalize has to reject them.
void addWeight(CSkinnedMesh* mesh, SJoint* joint, u16 bufferId, u32 vertexId, f32 strength)
{
    ISkinnedMesh::SJointWeight* w = mesh->createWeight(joint);
    w->BufferId = bufferId;
    w->VertexId = vertexId;
    w->Strength = strength;
}
} // namespace

TEST(SkinnedMeshKeys, FinalizePadsEveryKeyListToTheWholeAnimation)
{
    CSkinnedMesh* mesh = jointChain({"a", "b"});
    SJoint* a = mesh->getAllJoints()[0];
    SJoint* b = mesh->getAllJoints()[1];
    // Joint b's last key at 20 sets the frame count for the whole mesh, so a's list is padded with
    // a copy of its first key at 0 and a copy of its last key at 20: {5,1},{10,2} becomes
    // {0,1},{5,1},{10,2},{20,2}.
    addPositionKeys(mesh, a, {{5, 1}, {10, 2}});
    addPositionKeys(mesh, b, {{0, 0}, {20, 4}});
    mesh->finalize();

    EXPECT_FALSE(mesh->isStatic());
    EXPECT_EQ(mesh->getFrameCount(), 20u);
    const std::vector<std::pair<f32, f32>> expected = {{0, 1}, {5, 1}, {10, 2}, {20, 2}};
    EXPECT_EQ(positionKeys(a), expected);
    mesh->drop();
}

TEST(SkinnedMeshKeys, FinalizingTwiceLeavesTheKeysOfOnce)
{
    CSkinnedMesh* mesh = jointChain({"a", "b"});
    SJoint* a = mesh->getAllJoints()[0];
    SJoint* b = mesh->getAllJoints()[1];
    addPositionKeys(mesh, a, {{5, 1}});
    addPositionKeys(mesh, b, {{2, 0}, {10, 3}});
    mesh->finalize();
    // The single key at 5 is copied to frame 0 and to frame 10, the end set by b. b's list already
    // ends at 10, so it only gains a copy at 0.
    const std::vector<std::pair<f32, f32>> single = {{0, 1}, {5, 1}, {10, 1}};
    const std::vector<std::pair<f32, f32>> pair = {{0, 0}, {2, 0}, {10, 3}};
    EXPECT_EQ(positionKeys(a), single);
    EXPECT_EQ(positionKeys(b), pair);
    // The second finalize must neither pad again nor thin the three equal padded keys of a as
    // redundant, and the frame count must stay 10.
    mesh->finalize();
    EXPECT_EQ(positionKeys(a), single) << "the padded single key keeps its three keys";
    EXPECT_EQ(positionKeys(b), pair);
    EXPECT_EQ(mesh->getFrameCount(), 10u);
    mesh->drop();
}

TEST(SkinnedMeshKeys, RedundantKeysAreRemoved)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<f32, f32>> keys;
        std::vector<std::pair<f32, f32>> kept;
    } cases[] = {
        {"three equal values lose the middle one", {{0, 1}, {2, 1}, {4, 1}, {6, 3}}, {{0, 1}, {4, 1}, {6, 3}}},
        {"values within 1e-6 count as equal", {{0, 1}, {2, 1.0000005f}, {4, 1}, {6, 3}}, {{0, 1}, {4, 1}, {6, 3}}},
        {"a key not later than the one before goes",
         {{0, 1}, {3, 2}, {3, 5}, {2, 7}, {6, 3}},
         {{0, 1}, {3, 2}, {6, 3}}},
        {"changing values are kept", {{0, 1}, {2, 2}, {4, 3}, {6, 3}}, {{0, 1}, {2, 2}, {4, 3}, {6, 3}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSkinnedMesh* mesh = jointChain({"a"});
        SJoint* joint = mesh->getAllJoints()[0];
        // Each key gets its own call, so keys are created one at a time in the listed order.
        for (const auto& k : c.keys)
            addPositionKeys(mesh, joint, {k});
        mesh->finalize();
        EXPECT_EQ(positionKeys(joint), c.kept);
        mesh->drop();
    }
}

TEST(SkinnedMeshKeys, RotationsMustMatchExactlyToBeRedundant)
{
    CSkinnedMesh* mesh = jointChain({"a"});
    SJoint* joint = mesh->getAllJoints()[0];
    // The middle key differs only by 1e-7 in Z. Positions within 1e-6 count as equal, but a
    // rotation must match exactly to be redundant, so all three keys survive.
    const core::quaternion values[3] = {core::quaternion(0, 0, 0, 1), core::quaternion(0, 0, 0.0000001f, 1),
                                        core::quaternion(0, 0, 0, 1)};
    for (u32 k = 0; k < 3; ++k)
    {
        ISkinnedMesh::SJointRotationKey* key = mesh->createRotationKey(joint);
        key->Frame = static_cast<f32>(k);
        key->Rotation = values[k];
    }
    mesh->finalize();
    EXPECT_EQ(joint->RotationKeys.size(), 3u);
    mesh->drop();
}

TEST(SkinnedMeshAnimation, KeysAreSampledByModeAndFrame)
{
    const struct
    {
        E_INTERPOLATION_MODE mode;
        f32 frame;
        f32 x;
    } cases[] = {
        {EIM_CONSTANT, 7.f, 10.f},  // the first key at or after the frame
        {EIM_LINEAR, 7.5f, 5.f},    // halfway between the keys at 5 and 10
        {EIM_LINEAR, 5.f, 0.f},     // on a key
        {EIM_LINEAR, 2.f, 0.f},     // before the first key: the padded copy of it
        {EIM_LINEAR, 25.f, -1.f},   // beyond the last key: left as it was
        {EIM_CONSTANT, 25.f, -1.f}, // likewise
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frame);
        CSkinnedMesh* mesh = jointChain({"a", "b"});
        SJoint* joint = mesh->getAllJoints()[0];
        addPositionKeys(mesh, joint, {{5, 0}, {10, 10}});
        addPositionKeys(mesh, mesh->getAllJoints()[1], {{20, 0}});
        mesh->finalize();
        mesh->setInterpolationMode(c.mode);
        // -1 marks "untouched": frames past the padded end must leave both the position and the
        // matrix built from it at this value.
        joint->AnimatedPosition.set(-1, 0, 0);
        mesh->animateMesh(c.frame, 1.f);
        EXPECT_FLOAT_EQ(joint->AnimatedPosition.X, c.x);
        EXPECT_FLOAT_EQ(joint->LocalAnimatedMatrix.getTranslation().X, c.x);
        mesh->drop();
    }
}

TEST(SkinnedMeshAnimation, RotationsAreInterpolatedAlongTheArc)
{
    CSkinnedMesh* mesh = jointChain({"a"});
    SJoint* joint = mesh->getAllJoints()[0];
    // The second key is 90 degrees about Z. Halfway, at frame 5, it should be 45 degrees
    // (0.7853982 rad), within 1e-5.
    const core::quaternion ends[2] = {core::quaternion(), core::quaternion(0.f, 0.f, 1.5707964f)};
    for (u32 k = 0; k < 2; ++k)
    {
        ISkinnedMesh::SJointRotationKey* key = mesh->createRotationKey(joint);
        key->Frame = k * 10.f;
        key->Rotation = ends[k];
    }
    mesh->finalize();
    mesh->animateMesh(5.f, 1.f);
    EXPECT_TRUE(joint->AnimatedRotation.equals(core::quaternion(0.f, 0.f, 0.7853982f), 1e-5f));
    mesh->drop();
}

TEST(SkinnedMeshAnimation, SameFrameWorksOnceAndBlendZeroOnlyRecordsIt)
{
    CSkinnedMesh* mesh = jointChain({"a"});
    SJoint* joint = mesh->getAllJoints()[0];
    addPositionKeys(mesh, joint, {{0, 0}, {10, 10}});
    mesh->finalize();

    mesh->animateMesh(5.f, 1.f);
    joint->AnimatedPosition.set(-1, 0, 0);
    // The mesh remembers the last frame it animated. A repeat of frame 5 does no work, so the
    // marker set above survives.
    mesh->animateMesh(5.f, 1.f);
    EXPECT_EQ(joint->AnimatedPosition.X, -1.f);

    // A blend of 0 still records frame 8 as the last frame without moving anything. The following
    // call at 8 is then a repeat and is skipped too.
    mesh->animateMesh(8.f, 0.f);
    EXPECT_EQ(joint->AnimatedPosition.X, -1.f);
    mesh->animateMesh(8.f, 1.f);
    EXPECT_EQ(joint->AnimatedPosition.X, -1.f);

    // A partial blend moves part of the way from the current value.
    mesh->animateMesh(6.f, 0.25f);
    // The position moves by blend * (sample - current): the sample at 6 is 6, so -1 + 0.25 * (6 -
    // -1) = 0.75.
    EXPECT_FLOAT_EQ(joint->AnimatedPosition.X, -1.f + 0.25f * 7.f);
    mesh->drop();
}

TEST(SkinnedMeshAnimation, WeightsWithoutKeysMakeAnAnimatedMeshOfNoFrames)
{
    SJoint* joint = nullptr;
    CSkinnedMesh* mesh = oneJointMesh(1, &joint);
    // Before finalize, a joint with no keys and no weights leaves the mesh static. A weight alone
    // is enough to make it animated, with zero frames.
    EXPECT_TRUE(mesh->isStatic());
    addWeight(mesh, joint, 0, 0, 1.f);
    mesh->finalize();
    EXPECT_FALSE(mesh->isStatic());
    EXPECT_EQ(mesh->getFrameCount(), 0u);
    EXPECT_EQ(mesh->getMeshType(), EAMT_SKINNED);
    mesh->drop();
}

TEST(SkinnedMeshWeights, StrengthsAreNormalisedPerVertex)
{
    const struct
    {
        std::vector<f32> strengths;
        std::vector<f32> kept;
    } cases[] = {
        {{1.f, 3.f}, {0.25f, 0.75f}},
        {{2.f}, {1.f}},
        {{0.f, 0.5f}, {1.f}},
        {{-1.f, 0.4f, 0.4f}, {0.5f, 0.5f}},
    };
    for (const auto& c : cases)
    {
        SJoint* joint = nullptr;
        CSkinnedMesh* mesh = oneJointMesh(2, &joint);
        for (f32 s : c.strengths)
            addWeight(mesh, joint, 0, 1, s);
        mesh->finalize();
        std::vector<f32> kept;
        for (u32 i = 0; i < joint->Weights.size(); ++i)
            kept.push_back(joint->Weights[i].Strength);
        // An exact float comparison: the scaled values must come out exactly as listed.
        EXPECT_EQ(kept, c.kept);
        mesh->drop();
    }
}

TEST(SkinnedMeshWeights, WeightsNamingNoVertexAreDroppedWithAWarning)
{
    test_support::LogCapture log;
    SJoint* joint = nullptr;
    CSkinnedMesh* mesh = oneJointMesh(3, &joint);
    // Only this weight is valid. Buffer ids 1 and 4 exceed the single buffer, and vertex 3 is past
    // the three vertices 0 to 2.
    addWeight(mesh, joint, 0, 2, 1.f);
    addWeight(mesh, joint, 1, 0, 1.f);
    addWeight(mesh, joint, 4, 0, 1.f);
    addWeight(mesh, joint, 0, 3, 1.f);
    mesh->finalize();

    EXPECT_EQ(countLines(log, "Skinned Mesh: Weight buffer id too large"), 2u);
    EXPECT_EQ(countLines(log, "Skinned Mesh: Weight vertex id too large"), 1u);
    ASSERT_EQ(joint->Weights.size(), 1u);
    EXPECT_EQ(joint->Weights[0].VertexId, 2u);
    // StaticPos holds the rest position of vertex 2, which oneJointMesh placed at x = 2.
    EXPECT_EQ(joint->Weights[0].StaticPos, core::vector3df(2, 0, 0));

    // Vertex 0 is not bent by the dropped weights.
    mesh->animateMesh(0.f, 1.f);
    mesh->skinMesh();
    EXPECT_EQ(mesh->getMeshBuffers()[0]->getVertex(0)->Pos, core::vector3df(0, 0, 0));
    mesh->drop();
}

TEST(SkinnedMeshWeights, AMeshWithoutBuffersDropsItsWeights)
{
    test_support::LogCapture log;
    CSkinnedMesh* mesh = jointChain({"a"});
    // With no buffers, every buffer id is out of range, so the weight is dropped. Animating and
    // skinning afterwards must still complete.
    addWeight(mesh, mesh->getAllJoints()[0], 0, 0, 1.f);
    mesh->finalize();
    EXPECT_TRUE(mesh->getAllJoints()[0]->Weights.empty());
    mesh->animateMesh(1.f, 1.f);
    mesh->skinMesh();
    mesh->drop();
}

TEST(SkinnedMeshFinalize, BindPoseAndInverseMatrices)
{
    CSkinnedMesh* mesh = jointChain({"a", "b", "flat"});
    const core::array<SJoint*>& joints = mesh->getAllJoints();
    // The chain a -> b -> flat places b at (1,0,0) + (0,2,0). Its inverse bind matrix undoes that,
    // and before any animation the animated matrices equal the bind ones.
    joints[0]->LocalMatrix.setTranslation(core::vector3df(1, 0, 0));
    joints[1]->LocalMatrix.setTranslation(core::vector3df(0, 2, 0));
    // A joint flattened to nothing cannot be inverted and keeps its global matrix.
    joints[2]->LocalMatrix.setScale(core::vector3df(0, 1, 1));
    mesh->finalize();

    EXPECT_EQ(joints[1]->GlobalMatrix.getTranslation(), core::vector3df(1, 2, 0));
    EXPECT_EQ(joints[1]->GlobalInversedMatrix.getTranslation(), core::vector3df(-1, -2, 0));
    EXPECT_EQ(joints[1]->GlobalAnimatedMatrix, joints[1]->GlobalMatrix);
    EXPECT_EQ(joints[1]->LocalAnimatedMatrix, joints[1]->LocalMatrix);
    EXPECT_EQ(joints[2]->GlobalInversedMatrix, joints[2]->GlobalMatrix);
    mesh->drop();
}

TEST(SkinnedMeshFinalize, BoxIsTheBuffersBoxWidenedOnEachSide)
{
    CSkinnedMesh* mesh = new (MemHint(0)) CSkinnedMesh();
    // An empty mesh gets a box with no size at the origin.
    mesh->finalize();
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(core::vector3df(0, 0, 0)));

    SSkinMeshBuffer* buffer = mesh->createBuffer();
    for (f32 i : {0.f, 1.f})
        buffer->Vertices_Standard.push_back(
            video::S3DVertex(10 * i, 20 * i, 30 * i, 0, 1, 0, video::SColor(255, 255, 255, 255), 0, 0));
    mesh->finalize();
    // Vertices at the origin and at (10,20,30) are widened on each side by a twentieth of the size
    // on each axis: (0.5, 1, 1.5).
    EXPECT_EQ(mesh->getBoundingBox().MinEdge, core::vector3df(-0.5f, -1, -1.5f));
    EXPECT_EQ(mesh->getBoundingBox().MaxEdge, core::vector3df(10.5f, 21, 31.5f));

    // A buffer attached to a joint is boxed where the joint puts it.
    SJoint* joint = mesh->createJoint();
    joint->LocalMatrix.setTranslation(core::vector3df(100, 0, 0));
    joint->AttachedMeshes.push_back(0);
    // Index 5 names no buffer; the test expects finalize to pass over it while still placing
    // buffer 0.
    joint->AttachedMeshes.push_back(5);
    mesh->finalize();
    EXPECT_EQ(buffer->Transformation.getTranslation(), core::vector3df(100, 0, 0));
    // Buffer 0 is boxed after the joint's +100 X translation, so its min X moves from -0.5 to
    // 99.5.
    EXPECT_EQ(mesh->getBoundingBox().MinEdge, core::vector3df(99.5f, -1, -1.5f));
    mesh->drop();
}

TEST(SkinnedMeshFinalize, ASecondCallLeavesTheMeshAsTheFirst)
{
    TwoJointRig once;
    TwoJointRig twice;
    once.mesh->finalize();
    twice.mesh->finalize();
    twice.mesh->finalize();

    // A second finalize must not duplicate joints or reorder them; tip stays at index 1.
    ASSERT_EQ(twice.mesh->getJointCount(), 2u);
    EXPECT_EQ(twice.mesh->getAllJoints()[1], twice.tip);
    EXPECT_EQ(twice.root->PositionKeys.size(), once.root->PositionKeys.size());
    EXPECT_EQ(twice.tip->Weights.size(), once.tip->Weights.size());
    EXPECT_EQ(twice.tip->GlobalInversedMatrix, once.tip->GlobalInversedMatrix);
    EXPECT_EQ(twice.mesh->getBoundingBox(), once.mesh->getBoundingBox());

    // Both meshes are posed at the same frame, so any difference left by the extra finalize would
    // show in the skinned vertices.
    for (CSkinnedMesh* mesh : {once.mesh, twice.mesh})
    {
        mesh->animateMesh(7.5f, 1.f);
        mesh->skinMesh();
    }
    for (u32 v = 0; v < 5; ++v)
        EXPECT_EQ(twice.buffer->getVertex(v)->Pos, once.buffer->getVertex(v)->Pos);
}

TEST(SkinnedMeshJoints, NamesAndNumbers)
{
    CSkinnedMesh* mesh = jointChain({"hip", "knee", "knee"});
    EXPECT_EQ(mesh->getJointCount(), 3u);
    // With two joints named "knee", the lookup gives the first, index 1.
    EXPECT_EQ(mesh->getJointNumber("knee"), 1);
    EXPECT_EQ(mesh->getJointNumber("ankle"), -1);
    EXPECT_EQ(mesh->getJointNumber(nullptr), -1);
    EXPECT_STREQ(mesh->getJointName(0), "hip");
    // Index 3 is one past the three joints, so no name comes back.
    EXPECT_EQ(mesh->getJointName(3), nullptr);
    EXPECT_EQ(mesh->createWeight(nullptr), nullptr);
    EXPECT_EQ(mesh->createPositionKey(nullptr), nullptr);
    EXPECT_EQ(mesh->createScaleKey(nullptr), nullptr);
    EXPECT_EQ(mesh->createRotationKey(nullptr), nullptr);
    // jointChain builds no buffers, so even index 0 is out of range.
    EXPECT_EQ(mesh->getMeshBuffer(0u), nullptr);
    mesh->drop();
}

TEST(SkinnedMeshJoints, AnimationIsBorrowedJointByJointByName)
{
    CSkinnedMesh* source = jointChain({"hip", "knee"});
    addPositionKeys(source, source->getAllJoints()[1], {{0, 0}, {8, 8}});
    source->finalize();

    CSkinnedMesh* target = jointChain({"knee", "tail"});
    SJoint* knee = target->getAllJoints()[0];
    SJoint* tail = target->getAllJoints()[1];
    tail->LocalMatrix.setTranslation(core::vector3df(0, 0, 3));
    target->finalize();
    EXPECT_TRUE(target->isStatic());

    // Joints are matched by name: the target's knee (index 0) takes the source's knee (index 1).
    // tail has no match, and the call reports false, though the matched joints are still linked.
    EXPECT_FALSE(target->useAnimationFrom(source));
    EXPECT_EQ(knee->UseAnimationFrom, source->getAllJoints()[1]);
    EXPECT_EQ(tail->UseAnimationFrom, nullptr);
    EXPECT_FALSE(target->isStatic());
    // The frame count now comes from the borrowed keys, which end at 8.
    EXPECT_EQ(target->getFrameCount(), 8u);

    // The target keeps the source alive while its joints point into it.
    source->drop();
    target->animateMesh(4.f, 1.f);
    // Halfway through the source knee's keys, 0 to 8, x is 4. The unmatched tail keeps its own
    // local matrix with its Z offset of 3.
    EXPECT_FLOAT_EQ(knee->AnimatedPosition.X, 4.f);
    EXPECT_EQ(tail->LocalAnimatedMatrix, tail->LocalMatrix);

    EXPECT_FALSE(target->useAnimationFrom(nullptr));
    // Borrowing from itself matches every joint, so the call succeeds and each joint points at
    // itself.
    EXPECT_TRUE(target->useAnimationFrom(target));
    EXPECT_EQ(knee->UseAnimationFrom, knee);
    target->drop();
}

TEST(SkinnedMeshJoints, GetMeshOfFrameMinusOneOnlyReturnsTheMesh)
{
    TwoJointRig rig;
    rig.mesh->finalize();
    // Frame -1 returns the mesh without posing it, so vertex 3 stays at its rest (0,3,0). Frame 10
    // poses and skins it, and the vertex moves.
    EXPECT_EQ(rig.mesh->getMesh(-1), rig.mesh);
    EXPECT_EQ(rig.buffer->getVertex(3)->Pos, core::vector3df(0, 3, 0));
    EXPECT_EQ(rig.mesh->getMesh(10), rig.mesh);
    EXPECT_NE(rig.buffer->getVertex(3)->Pos, core::vector3df(0, 3, 0));
}
} // namespace skin_test
