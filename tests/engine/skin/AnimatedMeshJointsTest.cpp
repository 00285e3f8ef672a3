// The animated mesh node with skinned meshes (bone children, joint modes, transitions, copies),
// tagged meshes and morph meshes.
#include "SkinTestSupport.h"

#include "MemHint.h"
#include "SMesh.h"
#include "scene/nodes/CAnimatedMeshSceneNode.h"

#include <gtest/gtest.h>

namespace skin_test
{
namespace
{
typedef ISkinnedMesh::SJoint SJoint;

// Compares each component on its own within the tolerance, 1e-5 unless given.
void expectNear(const core::vector3df& actual, const core::vector3df& expected, f32 tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

//! Frame meshes are empty; the family interfaces are what the node talks to.
template <class Family> class FamilyMesh : public Family
{
public:
    // The node always gets this one empty frame mesh, whatever the frame arguments. The mesh owns
    // it and drops it in the destructor.
    FamilyMesh() : m_frame(new (MemHint(0)) SMesh()) {}
    ~FamilyMesh() override { m_frame->drop(); }
    u32 getMeshBufferCount() const override { return 0; }
    IMeshBuffer* getMeshBuffer(u32) const override { return nullptr; }
    IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df& box) override { m_box = box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}
    // 800 frames leaves room for the MD2 ranges used below, such as 160..183.
    u32 getFrameCount() const override { return 800; }
    IMesh* getMesh(s32, s32, s32, s32) override { return m_frame; }

private:
    SMesh* m_frame;
    core::aabbox3df m_box;
};

class MorphMesh : public FamilyMesh<IAnimatedMeshMD2>
{
public:
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_MD2; }
    // Only the run type fills begin, end and fps; any other type leaves the caller's values
    // untouched.
    void getFrameLoop(EMD2_ANIMATION_TYPE type, s32& begin, s32& end, s32& fps) const override
    {
        if (type == EMD2AT_RUN)
        {
            begin = 160;
            end = 183;
            fps = 40;
        }
    }
    bool getFrameLoop(const c8* name, s32& begin, s32& end, s32& fps) const override
    {
        // A null name or any name other than "stand" returns false and writes nothing.
        if (!name || core::stringc(name) != "stand")
            return false;
        begin = 0;
        end = 159;
        fps = 28;
        return true;
    }
    s32 getAnimationCount() const override { return 1; }
    const c8* getAnimationName(s32 nr) const override { return nr == 0 ? "stand" : nullptr; }
};

class TaggedMesh : public FamilyMesh<IAnimatedMeshMD3>
{
public:
    TaggedMesh()
    {
        // The hand tag is one unit along x with a rotation about Z; the head tag is two units up
        // with the identity rotation.
        m_tags.push_back(SMD3TagTransform("hand", core::vector3df(1, 0, 0), core::quaternion(0.f, 0.f, 0.5f)));
        m_tags.push_back(SMD3TagTransform("head", core::vector3df(0, 2, 0), core::quaternion()));
    }
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_MD3; }
    void setInterpolationShift(u32, u32) override {}
    // Every frame argument is ignored, so the node always sees these same two tags.
    SMD3QuaterionTagList* getTagList(s32, s32, s32, s32) override { return &m_tags; }
    SMD3Mesh* getOriginalMesh() override { return nullptr; }

private:
    SMD3QuaterionTagList m_tags;
};

class SkinnedNode : public SceneFixture
{
protected:
    // The rig's mesh is finalised before any test builds a node over it.
    SkinnedNode() { rig.mesh->finalize(); }

    //! A node over the rig's mesh, attached to the root.
    CAnimatedMeshSceneNode* addNode() { return attach(new (MemHint(0)) CAnimatedMeshSceneNode(rig.mesh, -1)); }

    TwoJointRig rig;
};
} // namespace

TEST_F(SkinnedNode, JointsBecomeBoneChildrenOnDemand)
{
    test_support::LogCapture log;
    CAnimatedMeshSceneNode* node = addNode();
    EXPECT_EQ(node->getJointCount(), 2u);
    node->setTransitionTime(0.f);
    // The node reports two joints but makes no bone children until a joint is asked for.
    EXPECT_TRUE(node->getChildren().empty());

    IBoneSceneNode* tip = node->getJointNode("tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getBoneIndex(), 1u);
    IBoneSceneNode* root = node->getXJointNode("root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), node);
    // All bones are made at once. Only the root is a direct child of the node; the tip hangs under
    // the root, hence a child count of 1.
    EXPECT_EQ(tip->getParent(), root);
    EXPECT_EQ(node->getChildren().size(), 1u);
    // The name lookups and the index lookup all return the same bone objects.
    EXPECT_EQ(node->getMS3DJointNode("tip"), tip);
    EXPECT_EQ(node->getJointNode(1u), tip);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(node->getJointNode("elbow"), nullptr);
    // An unknown name is logged once, with the name as the line's hint.
    EXPECT_EQ(countLines(log, "Joint with specified name not found in skinned mesh."), 1u);
    EXPECT_EQ(log.lines.back().hint, "elbow");
    EXPECT_EQ(node->getJointNode(2u), nullptr);
    // Index 2 is past the two joints and gets its own log line.
    EXPECT_EQ(countLines(log, "Joint not loaded into node"), 1u);

    // Asking again makes no second set.
    node->setJointMode(EJUOR_CONTROL);
    EXPECT_EQ(node->getChildren().size(), 1u);
}

TEST_F(SkinnedNode, OtherMeshesHaveNoJoints)
{
    SAnimatedMesh* plain = framesMesh(2);
    CAnimatedMeshSceneNode* node = attach(new (MemHint(0)) CAnimatedMeshSceneNode(plain, -1));
    plain->drop();
    // A mesh that is not skinned has no joints, so lookups fail and animateJoints, even with a
    // transition set, adds no children.
    EXPECT_EQ(node->getJointCount(), 0u);
    EXPECT_EQ(node->getJointNode("root"), nullptr);
    node->setTransitionTime(0.5f);
    node->animateJoints();
    EXPECT_TRUE(node->getChildren().empty());
}

TEST_F(SkinnedNode, ReadModeCopiesTheJointsIntoTheBones)
{
    CAnimatedMeshSceneNode* node = addNode();
    node->setJointMode(EJUOR_READ);
    // A loop of 8..8 pins the animation on frame 8.
    node->setFrameLoop(8, 8);
    node->OnAnimate(clock.advance(1));
    smgr->drawAll();

    IBoneSceneNode* tip = node->getJointNode(1u);
    // The bone's transformation reads back as the joint's, and it sits where the joint does.
    const core::matrix4& joint = rig.tip->LocalAnimatedMatrix;
    const core::matrix4& bone = tip->getRelativeTransformation();
    for (u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(bone[i], joint[i], 1e-5f) << i;
    expectNear(tip->getAbsolutePosition(), rig.tip->GlobalAnimatedMatrix.getTranslation());
    expectNear(node->getJointNode(0u)->getPosition(), core::vector3df(0.8f, 0.4f, 0));
}

TEST_F(SkinnedNode, ControlModeDrivesTheMeshFromTheBones)
{
    CAnimatedMeshSceneNode* node = addNode();
    node->setJointMode(EJUOR_CONTROL);
    IBoneSceneNode* tip = node->getJointNode("tip");
    // About 1.5708 radians: a quarter turn about Z.
    tip->setRotation(core::quaternion(0.f, 0.f, 1.5707964f));
    smgr->drawAll();

    // The tip turned a quarter about Z: vertex 3, one unit above it, moves to the side.
    expectNear(rig.buffer->getVertex(3)->Pos, core::vector3df(1, 2, 0));
    // Switching the bone to global skinning space shows up on the joint's flag after the next
    // draw.
    tip->setSkinningSpace(EBSS_GLOBAL);
    smgr->drawAll();
    EXPECT_TRUE(rig.tip->GlobalSkinningSpace);
}

TEST_F(SkinnedNode, TransitionsBlendFromTheSavedPose)
{
    CAnimatedMeshSceneNode* node = addNode();
    node->setTransitionTime(0.2f);
    IBoneSceneNode* root = node->getJointNode(0u);
    IBoneSceneNode* tip = node->getJointNode(1u);
    expectNear(root->getPosition(), core::vector3df(0, 0, 0));

    // From the pose of frame 0 into frame 8: the root goes to (0.8, 0.4, 0) and the tip turns by
    // 72 degrees about Z.
    node->setFrameLoop(8, 8);
    const u32 start = clock.now();
    const struct
    {
        u32 ms;
        f32 share;
    } steps[] = {{100, 0.5f}, {200, 1.f}, {300, 1.f}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.ms);
        // The step advances the clock to start + ms, whatever time earlier steps left on it.
        node->OnAnimate(clock.advance(start + step.ms - clock.now()));
        node->animateJoints();
        expectNear(root->getPosition(), core::vector3df(0.8f, 0.4f, 0) * step.share);
        // 1.2566371 radians is 72 degrees.
        const core::quaternion expected(0.f, 0.f, 1.2566371f * step.share);
        // A quaternion and its negation are the same rotation, so either sign is accepted.
        EXPECT_TRUE(tip->getRotation().equals(expected, 1e-5f) || tip->getRotation().equals(expected * -1.f, 1e-5f));
    }
}

TEST_F(SkinnedNode, RemovedBonesLeaveNoDanglingEntries)
{
    CAnimatedMeshSceneNode* node = addNode();
    node->setJointMode(EJUOR_READ);
    IBoneSceneNode* root = node->getJointNode(0u);
    IBoneSceneNode* tip = node->getJointNode(1u);

    // A bone taken away below another bone, then every child of the node.
    tip->remove();
    // These calls have no checks; the test passes if drawing and animating run after the bones are
    // gone.
    smgr->drawAll();
    node->animateJoints();
    node->removeAll();
    smgr->drawAll();
    node->animateJoints();

    // A bone that is a direct child and is removed through the node leaves an empty entry.
    CAnimatedMeshSceneNode* second = addNode();
    second->setJointMode(EJUOR_CONTROL);
    root = second->getJointNode(0u);
    // removeChild reports success, and the node's entry for that bone is cleared to null.
    EXPECT_TRUE(second->removeChild(root));
    EXPECT_EQ(second->getJointNode(0u), nullptr);
    smgr->drawAll();
    second->animateJoints();
}

TEST_F(SkinnedNode, AnotherSkeletonKeepsTheBonesInRange)
{
    test_support::LogCapture log;
    CAnimatedMeshSceneNode* node = addNode();
    node->setJointMode(EJUOR_CONTROL);

    // These skeletons have no buffers to register with, so the node is drawn directly.
    smgr->setSceneNodeRenderPass(ESNRP_SOLID);
    // The new skeleton has a third joint, but the node still holds bones for two.
    CSkinnedMesh* longer = jointChain({"root", "tip", "finger"});
    longer->finalize();
    node->setMesh(longer);
    longer->drop();
    node->render(nullptr);
    node->animateJoints();
    EXPECT_EQ(node->getJointNode("finger"), nullptr);
    // The finger exists in the mesh but not among the node's bones, which gets a different log
    // line than an unknown name.
    EXPECT_EQ(countLines(log, "Joint was found in mesh, but is not loaded into node"), 1u);

    // Now the node holds more bones than the mesh has joints; rendering in both joint modes must
    // still run.
    CSkinnedMesh* shorter = jointChain({"root"});
    shorter->finalize();
    node->setMesh(shorter);
    shorter->drop();
    node->render(nullptr);
    node->setJointMode(EJUOR_READ);
    node->render(nullptr);
    node->animateJoints();
}

TEST_F(SkinnedNode, CopiesUseTheirOwnBones)
{
    CAnimatedMeshSceneNode* node = addNode();
    node->setTransitionTime(0.1f);
    node->setFrameLoop(2, 6);
    ISceneNode* copy = node->clone();
    ASSERT_NE(copy, nullptr);
    CAnimatedMeshSceneNode* twin = static_cast<CAnimatedMeshSceneNode*>(copy);
    // The root takes a reference when the copy is added, so dropping the clone's own reference
    // leaves the copy alive.
    smgr->getRootSceneNode()->addChild(twin);
    twin->drop();

    EXPECT_EQ(twin->getStartFrame(), 2);
    EXPECT_EQ(twin->getEndFrame(), 6);
    // The copy keeps the frame loop 2..6 and builds bones of its own, parented under the copy
    // rather than shared with the source.
    IBoneSceneNode* twinRoot = twin->getJointNode(0u);
    IBoneSceneNode* twinTip = twin->getJointNode(1u);
    ASSERT_NE(twinRoot, nullptr);
    ASSERT_NE(twinTip, nullptr);
    EXPECT_NE(twinRoot, node->getJointNode(0u));
    EXPECT_EQ(twinRoot->getParent(), twin);
    EXPECT_EQ(twinTip->getParent(), twinRoot);

    // The copy outlives its source.
    node->remove();
    twin->OnAnimate(clock.advance(50));
    twin->animateJoints();
    smgr->drawAll();
}

TEST_F(SkinnedNode, TagsFollowTheParentTagAndTheNode)
{
    TaggedMesh* tagged = new (MemHint(0)) TaggedMesh();
    CAnimatedMeshSceneNode* parent = attach(new (MemHint(0)) CAnimatedMeshSceneNode(tagged, -1));
    parent->setPosition(core::vector3df(10, 0, 0));
    parent->updateAbsolutePosition();
    CAnimatedMeshSceneNode* child =
        new (MemHint(0)) CAnimatedMeshSceneNode(tagged, -1, core::vector3df(0, 0, 3), core::quaternion(0.f, 0.5f, 0.f));
    parent->addChild(child);
    child->drop();
    tagged->drop();

    // The parent has no animated mesh node above it: its tags start from the identity.
    SMD3TagTransform* hand = parent->getMD3TagTransformation("hand");
    ASSERT_NE(hand, nullptr);
    // Parent position (10,0,0) plus the hand offset (1,0,0); the tag's rotation passes through
    // unchanged.
    EXPECT_EQ(hand->Position, core::vector3df(11, 0, 0));
    EXPECT_TRUE(hand->Rotation.equals(core::quaternion(0.f, 0.f, 0.5f), 1e-6f));

    // The child hangs on the parent's tag of its (empty) tag name, made at the parent's position.
    child->updateAbsolutePosition();
    SMD3TagTransform* childHead = child->getMD3TagTransformation("head");
    ASSERT_NE(childHead, nullptr);
    // The child hangs on the parent's empty-name tag at (10,0,0). Its own offset (0,0,3) and the
    // head offset (0,2,0) add up to (10,2,3), and the head's identity rotation leaves the child's
    // rotation.
    EXPECT_EQ(childHead->Position, core::vector3df(10, 2, 3));
    EXPECT_TRUE(childHead->Rotation.equals(core::quaternion(0.f, 0.5f, 0.f), 1e-6f));
}

TEST_F(SkinnedNode, UnknownTagsAreMadeAtTheNodeAndKept)
{
    CAnimatedMeshSceneNode* node = addNode();
    node->setPosition(core::vector3df(4, 5, 6));
    node->updateAbsolutePosition();
    SMD3TagTransform* tag = node->getMD3TagTransformation("mast");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Name, core::stringc("mast"));
    // A name the mesh lacks gets a new tag at the node's absolute position. The same pointer comes
    // back on the next lookup.
    EXPECT_EQ(tag->Position, core::vector3df(4, 5, 6));
    EXPECT_EQ(node->getMD3TagTransformation("mast"), tag);
}

TEST_F(SkinnedNode, MorphAnimationsSetRangeAndSpeed)
{
    MorphMesh* morph = new (MemHint(0)) MorphMesh();
    CAnimatedMeshSceneNode* node = attach(new (MemHint(0)) CAnimatedMeshSceneNode(morph, -1));
    morph->drop();

    EXPECT_TRUE(node->setMD2Animation(EMD2AT_RUN));
    EXPECT_EQ(node->getStartFrame(), 160);
    EXPECT_EQ(node->getEndFrame(), 183);
    // At 40 fps, 100 ms is 4 frames: 160 + 4 = 164.
    node->OnAnimate(clock.advance(100));
    EXPECT_FLOAT_EQ(node->getFrameNr(), 164.f);

    EXPECT_TRUE(node->setMD2Animation("stand"));
    EXPECT_EQ(node->getEndFrame(), 159);
    // Failed requests return false and leave the earlier range, ending at 159, in place.
    EXPECT_FALSE(node->setMD2Animation("swim"));
    EXPECT_FALSE(node->setMD2Animation(static_cast<EMD2_ANIMATION_TYPE>(21)));
    EXPECT_EQ(node->getEndFrame(), 159);

    CAnimatedMeshSceneNode* skinned = addNode();
    // The skinned mesh is not of this family, so both forms of the request fail.
    EXPECT_FALSE(skinned->setMD2Animation(EMD2AT_RUN));
    EXPECT_FALSE(skinned->setMD2Animation("stand"));
}
} // namespace skin_test
