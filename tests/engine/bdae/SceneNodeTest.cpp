// The nodes of a binary scene: bounding boxes, the root's deferred animation, and node records
// that do not form a tree.
#include "SceneTestSupport.h"

#include "ICameraSceneNode.h"
#include "collada/CSceneNode.h"

namespace bdae_test
{
namespace
{
using Labels = std::vector<std::string>;

// Each call appends the time it was given, so a test can tell whether the root passed animation on
// to its animators, how often, and with which time. createClone returns null, so this animator
// cannot be cloned.
class RecordingAnimator : public scene::ISceneNodeAnimator
{
public:
    void animateNode(scene::ISceneNode*, u32 timeMs) override { times.push_back(timeMs); }
    scene::ISceneNodeAnimator* createClone() override { return nullptr; }
    std::vector<u32> times;
};

// Counts calls to OnRegisterSceneNode instead of registering anything, so a test can see whether a
// parent passed registration on to its children.
class RegisteringNode : public LabelledNode
{
public:
    RegisteringNode() : LabelledNode("registering") {}
    void OnRegisterSceneNode() override { ++registrations; }
    int registrations = 0;
};

// Gives a node of the collada mesh type with a chosen position and local box, which
// computeBoundingBox counts as a contributor.
LabelledNode* meshNode(const core::vector3df& position, const core::aabbox3df& box)
{
    LabelledNode* node = new LabelledNode("mesh", collada::ESNT_COLLADA_MESH);
    node->setPosition(position);
    node->setBox(box);
    return node;
}

// addChild takes its own reference, so dropping the creator's reference leaves the parent as the
// only owner, and the child lives as long as it stays attached.
void adopt(scene::ISceneNode* parent, scene::ISceneNode* child)
{
    parent->addChild(child);
    child->drop();
}

// A chain of nested nodes, the deepest first named "leaf".
content::BdaeNode chain(int length)
{
    content::BdaeNode node = nodeWith("leaf", {});
    // For length 3 the loop wraps "leaf" in "n1" and then "n1" in "n2", returning n2 > n1 > leaf.
    // A length of 1 or less returns the leaf alone.
    for (int i = 1; i < length; ++i)
    {
        content::BdaeNode parent = nodeWith("n" + std::to_string(i), {});
        parent.children = {node};
        node = parent;
    }
    return node;
}
} // namespace

// Worked box: the first mesh sits at x = 10 with a box of -1..1, giving (9,-1,-1)-(11,1,1). The
// mesh inside the plain node at y = 5 has a box of 0..2, giving (0,5,0)-(2,7,2). Together they
// give (0,-1,-1)-(11,7,2). The result 2 is the number of contributing meshes. The starting box at
// 100..101 is replaced rather than joined.
TEST(BinarySceneNode, BoundingBoxJoinsMeshNodesOfNestedPlainNodes)
{
    const collada::CColladaDatabase noFile;
    collada::CSceneNode top(noFile, nullptr);
    adopt(&top, meshNode({10, 0, 0}, core::aabbox3df(-1, -1, -1, 1, 1, 1)));
    collada::CSceneNode* nested = new collada::CSceneNode(noFile, nullptr);
    nested->setPosition(core::vector3df(0, 5, 0));
    adopt(nested, meshNode({0, 0, 0}, core::aabbox3df(0, 0, 0, 2, 2, 2)));
    adopt(nested, new collada::CSceneNode(noFile, nullptr));
    adopt(&top, nested);
    adopt(&top, new LabelledNode("light", scene::ESNT_LIGHT));
    // Absolute positions are brought up to date first, because the expected edges include the
    // offsets of each parent.
    top.updateAbsolutePosition(true);

    core::aabbox3df box(100, 100, 100, 101, 101, 101);
    EXPECT_EQ(2, top.computeBoundingBox(box));
    EXPECT_EQ(box.MinEdge, core::vector3df(0, -1, -1));
    EXPECT_EQ(box.MaxEdge, core::vector3df(11, 7, 2));

    // Children of other kinds only, plain nodes without meshes among them: nothing contributes.
    collada::CSceneNode others(noFile, nullptr);
    // A node of another type: like the camera and the mesh-less plain node, it adds nothing to the
    // box.
    adopt(&others, new LabelledNode("skin", scene::ESCENE_NODE_TYPE(MAKE_IRR_ID('d', 'a', 'e', 's'))));
    adopt(&others, new LabelledNode("camera", scene::ESNT_CAMERA));
    adopt(&others, new collada::CSceneNode(noFile, nullptr));
    const core::aabbox3df before(5, 5, 5, 6, 6, 6);
    box = before;
    // With no contributors the result is 0 and the box passed in is left exactly as it was.
    EXPECT_EQ(0, others.computeBoundingBox(box));
    EXPECT_EQ(box.MinEdge, before.MinEdge);
    EXPECT_EQ(box.MaxEdge, before.MaxEdge);
}

TEST_F(BinarySceneTest, RootInModeZeroAnimatesAndRegistersOnlyInView)
{
    TestFactory factory;
    scene::ISceneNode* root = construct(write("view.bdae", sceneOf({nodeWith("Hull", {})})), &factory);
    ASSERT_NE(nullptr, root);
    // construct hands back the root as a plain scene node; the cast reaches its animation-mode
    // controls and the time it stored last.
    auto* sceneRoot = dynamic_cast<collada::CRootSceneNode*>(root);
    smgr->getRootSceneNode()->addChild(root);
    root->drop();
    // The camera stands at the origin and looks toward z = 100, so z = 50 is ahead of it and z =
    // -500 is behind it.
    scene::ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
    camera->OnRegisterSceneNode();
    RecordingAnimator* animator = new RecordingAnimator;
    root->addAnimator(animator);
    animator->drop();
    RegisteringNode* child = new RegisteringNode;
    adopt(root, child);
    // In mode 0, OnAnimate only stores the time. OnRegisterSceneNode then animates with the stored
    // time and registers the children, but only while the root is in view.
    sceneRoot->setAnimationMode(0);

    // Behind the camera: the time is kept, nothing animates or registers.
    root->setPosition(core::vector3df(0, 0, -500));
    root->OnAnimate(100);
    root->OnRegisterSceneNode();
    EXPECT_TRUE(animator->times.empty());
    EXPECT_EQ(0, child->registrations);
    EXPECT_EQ(100u, sceneRoot->getLastAnimationTime());

    // Back in view: animated with the time of the latest OnAnimate, then registered.
    root->setPosition(core::vector3df(0, 0, 50));
    root->OnAnimate(250);
    // OnAnimate alone still only stores 250; the animator runs during the registration that
    // follows.
    EXPECT_TRUE(animator->times.empty());
    root->OnRegisterSceneNode();
    // Only 250 is recorded: the earlier 100 was overwritten while out of view, not queued.
    EXPECT_EQ(animator->times, std::vector<u32>({250}));
    EXPECT_EQ(1, child->registrations);

    // Mode 1 animates at once, whatever the view.
    sceneRoot->setAnimationMode(1);
    root->setPosition(core::vector3df(0, 0, -500));
    root->OnAnimate(300);
    EXPECT_EQ(animator->times, std::vector<u32>({250, 300}));
}

TEST_F(BinarySceneTest, ConstructedRootBoxCoversItsMeshNodes)
{
    content::BdaeNode hull = nodeWith("Hull", {});
    // The instance refers to the "hull" geometry, so the test factory makes a TestMesh for it.
    // That mesh's box is a default-constructed Irrlicht box spanning -1..1 on each axis, so
    // placing the node at x = 20 gives 19..21.
    hull.instances = {content::BdaeInstance()};
    hull.instances[0].type = 3;
    hull.instances[0].url = "#hull";
    hull.position[0] = 20;
    TestFactory factory;
    scene::ISceneNode* root = construct(write("box.bdae", sceneOf({hull})), &factory);
    ASSERT_NE(nullptr, root);
    const core::aabbox3df& box = dynamic_cast<collada::CRootSceneNode*>(root)->getSceneBoundingBox();
    EXPECT_EQ(box.MinEdge, core::vector3df(19, -1, -1));
    EXPECT_EQ(box.MaxEdge, core::vector3df(21, 1, 1));
    root->drop();
}

TEST_F(BinarySceneTest, NodeRecordsThatAreNoTreeAreRefused)
{
    // Up to 256 levels build; one more is taken for a forged file.
    for (int depth : {256, 257})
    {
        TestFactory factory;
        scene::ISceneNode* root =
            construct(write("deep" + std::to_string(depth) + ".bdae", sceneOf({chain(depth)})), &factory);
        // Only the 256-level chain builds. For 257 levels the whole construction returns null
        // rather than a partial tree.
        EXPECT_EQ(depth == 256, root != nullptr) << depth;
        if (root)
        {
            EXPECT_NE(nullptr, root->getSceneNodeFromName("leaf"));
            root->drop();
        }
    }

    // A node whose children array is forged to hold the node itself, and one whose count is far
    // beyond the image.
    content::BdaeNode a = nodeWith("A", {});
    content::BdaeNode b = nodeWith("B", {});
    b.children = {nodeWith("C", {})};
    a.children = {b};
    const std::string name = write("forged.bdae", sceneOf({a}));
    collada::CResFile* file = manager->get(name.c_str(), true);
    ASSERT_NE(nullptr, file);
    // The extra reference keeps the loaded file alive while the two databases below are built on
    // it and destroyed; it is released at the end.
    file->grab();
    const res::File& image = file->getFile();
    // The records are edited in place in the loaded image, so the databases made afterwards read
    // the altered nodes.
    collada::SNode& nodeA = image.items(image.items(file->getRoot()->VisualScenes)[0].Nodes)[0];
    collada::SNode& nodeB = image.items(nodeA.Children)[0];
    // A copy of B, kept to undo the first forgery before the second one is applied.
    const collada::SNode savedB = nodeB;

    // B's children now point at A's children array, which holds B, so B contains itself. Building
    // the whole scene fails, and so does building A on its own.
    nodeB.Children.Data.Offset = nodeA.Children.Data.Offset;
    {
        // Each database lives in its own scope, so it is destroyed before the records change
        // again.
        collada::CColladaDatabase database(file);
        EXPECT_EQ(nullptr, database.constructScene());
        EXPECT_EQ(nullptr, database.constructNode(&nodeA, nullptr));
    }

    nodeB = savedB;
    // A count far past the image leaves the rest of the scene intact: the build succeeds, and B
    // simply comes out with no children.
    nodeB.Children.Count = 0x7fffffff;
    {
        collada::CColladaDatabase database(file);
        scene::ISceneNode* root = database.constructScene();
        ASSERT_NE(nullptr, root);
        scene::ISceneNode* built = root->getSceneNodeFromName("B");
        ASSERT_NE(nullptr, built);
        EXPECT_TRUE(built->getChildren().empty());
        root->drop();
    }
    file->drop();
}
} // namespace bdae_test
