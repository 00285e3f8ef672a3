// Binding tracks to their targets in a loaded scene and evaluating them.
#include "AnimatorTestScenes.h"

namespace
{
using namespace animator_test;

class BindingTest : public AnimatorSceneTest
{
protected:
    //! The channel record of the file's animation k, which a test may change in place (its words
    //! resolve only inside the file).
    collada::SChannel& channelOf(u32 k) const
    {
        const res::File& image = animator()->getDatabase().getResFile()->getFile();
        return image.items(image.items(animator()->getDatabase().getRoot()->Animations)[k].Channels)[0];
    }

    //! Position tracks on a missing node, twice on the quad (1 then 2), on "other-node" (5), and a
    //! morph weight on a mesh.
    scene::ISceneNode* loadBindings()
    {
        content::BdaeScene scene = quadScene({
            animation(1, "missing", {0}, {9, 9, 9}),
            animation(1, "quad-node", {0}, {1, 1, 1}),
            animation(1, "quad-node", {0}, {2, 2, 2}),
            animation(1, "other-node", {0}, {5, 5, 5}),
            animation(14, "morph-mesh", {0}, {0.5f}),
            // Records without a track, used as queries.
            animation(6, "morph-mesh", {0}, {0}),
            animation(6, "quad-node", {0}, {0}),
        });
        content::BdaeNode other;
        other.name = "Other";
        other.uid = "other-node";
        scene.visualScenes[0].nodes.push_back(other);
        return load(scene);
    }

    void* position(const c8* uid) const
    {
        return const_cast<core::vector3df*>(&root()->getSceneNodeFromUID(uid)->getPosition());
    }
};

TEST_F(BindingTest, TracksBindToTheirNodesAndTheLaterOneWins)
{
    scene::ISceneNode* scene = loadBindings();
    ASSERT_NE(nullptr, scene);
    collada::CSceneNodeAnimator* a = animator();
    ASSERT_EQ(5, a->getTargetCount()); // the type-6 records make no track
    EXPECT_EQ(nullptr, a->getTarget(0));
    EXPECT_EQ(position("quad-node"), a->getTarget(1));
    EXPECT_EQ(position("quad-node"), a->getTarget(2));
    EXPECT_EQ(position("other-node"), a->getTarget(3));
    EXPECT_EQ(nullptr, a->getTarget(4)); // no morphing mesh of that id
    EXPECT_TRUE(quadNode()->isAnimated(4));

    a->animateNode(scene, 0);
    EXPECT_EQ(core::vector3df(2, 2, 2), quadNode()->getPosition());
    EXPECT_EQ(core::vector3df(5, 5, 5), scene->getSceneNodeFromUID("other-node")->getPosition());

    // Bound already: binding again changes nothing; forcing it binds anew.
    a->setTarget(1, nullptr);
    a->onBind(scene);
    EXPECT_EQ(nullptr, a->getTarget(1));
    a->forceBind();
    EXPECT_EQ(position("quad-node"), a->getTarget(1));

    // A node that lets go of the animator clears only its own targets.
    quadNode()->removeBindedAnimator(a);
    EXPECT_EQ(nullptr, a->getTarget(1));
    EXPECT_EQ(nullptr, a->getTarget(2));
    EXPECT_EQ(position("other-node"), a->getTarget(3));

    a->onUnbindAll();
    EXPECT_EQ(nullptr, a->getTarget(3));
    EXPECT_EQ(nullptr, a->getBoundNode());
}

TEST_F(BindingTest, CompatibleTargetsMatchTypeOrMorphTargetIndex)
{
    ASSERT_NE(nullptr, loadBindings());
    collada::CSceneNodeAnimator* a = animator();
    f32 weight = 0;
    core::vector3df elsewhere;

    collada::SChannel& morph = channelOf(5);
    morph.Type = 99; // only a morph-weight query ignores the type
    EXPECT_FALSE(a->hasCompatibleTarget(morph));
    morph.Type = 14;
    morph.TargetIndex = 1;
    EXPECT_FALSE(a->setCompatibleTarget(morph, &weight));
    morph.TargetIndex = 0;
    EXPECT_TRUE(a->setCompatibleTarget(morph, &weight));
    EXPECT_EQ(&weight, a->getTarget(4));

    collada::SChannel& quad = channelOf(6);
    quad.Type = 1;
    EXPECT_TRUE(a->setCompatibleTarget(quad, &elsewhere));
    EXPECT_EQ(&elsewhere, a->getTarget(1)); // the first track with that URI and type
    EXPECT_NE(&elsewhere, a->getTarget(2));
    quad.Type = 2;
    EXPECT_FALSE(a->hasCompatibleTarget(quad));

    a->setTarget("other-node", &elsewhere);
    EXPECT_EQ(&elsewhere, a->getTarget(3));
}

TEST_F(BindingTest, WeightOneIsPlainAnyOtherMixes)
{
    ASSERT_NE(nullptr, load(quadScene({animation(1, "quad-node", {0, 1000}, {0, 0, 0, 10, 20, 30})})));
    collada::CSceneNodeAnimator* a = animator();
    EXPECT_EQ(1.f, a->getWeight());
    const core::vector3df start(1, 1, 1);

    struct
    {
        f32 weight;
    } cases[] = {{1.f}, {0.999f}};
    std::vector<core::vector3df> results;
    for (const auto& c : cases)
    {
        a->setWeight(c.weight);
        quadNode()->setPosition(start);
        a->getTimelineCtrl()->jumpTo(500);
        a->animateNode(nullptr, 0);
        results.push_back(quadNode()->getPosition());
    }
    EXPECT_EQ(core::vector3df(5, 10, 15), results[0]);
    core::vector3df mixed = start;
    s32 key = 0;
    a->getTrack(0)->applyValue(500, &mixed, key, 0.999f, true);
    EXPECT_EQ(mixed, results[1]);
    EXPECT_NE(results[0], results[1]);
}

TEST_F(BindingTest, ComputeSkipsVisibilityAndWithoutAControllerTimeWrapsTheLength)
{
    ASSERT_NE(nullptr, load(quadScene({animation(20, "quad-node", {0, 100}, {0, 1}),
                                       animation(1, "quad-node", {0, 1000}, {0, 0, 0, 10, 20, 30})})));
    collada::CSceneNodeAnimator* a = animator();
    ASSERT_NE(nullptr, a->getTarget(0));
    a->computeAnimationValues(0); // the node is no value buffer: must not be written
    EXPECT_TRUE(quadNode()->isVisible());

    a->setTimelineCtrl(nullptr);
    a->applyAnimationValues(1250); // 1250 modulo 1000
    EXPECT_EQ(core::vector3df(2.5f, 5, 7.5f), quadNode()->getPosition());
    EXPECT_TRUE(quadNode()->isVisible());
    a->applyAnimationValues(1000);
    EXPECT_FALSE(quadNode()->isVisible());

    // A single key has length 0: the time is 0 rather than a division by zero.
    ASSERT_NE(nullptr, load(quadScene({animation(1, "quad-node", {0}, {4, 4, 4})})));
    animator()->setTimelineCtrl(nullptr);
    ASSERT_EQ(0, animator()->getLength());
    animator()->applyAnimationValues(777);
    EXPECT_EQ(core::vector3df(4, 4, 4), quadNode()->getPosition());
}
// The material's first layer shows an image sequence: the sequence's track moves the shared image
// object through its frames, and the mesh node draws with the current one.
TEST_F(BindingTest, ImageSequencesMoveTheMaterialsFirstLayerThroughTheirFrames)
{
    content::BdaeScene scene = quadScene({});
    content::BdaeImage sequence;
    sequence.id = "ripples";
    sequence.frames = {"r0.png", "r1.png", "r2.png"};
    sequence.frameTimes = {0, 100, 200};
    scene.images = {sequence};
    scene.effects[0].samplers = {0};
    scene.effects[0].surfaces = {0};
    scene.effects[0].diffuseTextures = {0};
    ASSERT_NE(nullptr, load(scene));
    collada::CSceneNodeAnimator* a = animator();
    ASSERT_NE(nullptr, a);
    ASSERT_EQ(1, a->getTargetCount());
    ASSERT_NE(nullptr, a->getTarget(0));
    giveTextures(*a->getDatabase().getResFile());

    auto* mesh = bdae_mesh_test::findNode<scene::CColladaMeshSceneNode>(root());
    ASSERT_NE(nullptr, mesh);
    ASSERT_NE(nullptr, material());
    ASSERT_NE(nullptr, material()->getAnimatedImage());
    auto* rootNode = dynamic_cast<collada::IRootSceneNode*>(root());
    ASSERT_EQ(1u, rootNode->m_images.size());
    EXPECT_EQ(material()->getAnimatedImage(), *rootNode->m_images.begin()); // one shared image object

    const struct
    {
        u32 time;
        const char* frame;
    } frames[] = {{0, "r0.png"}, {50, "r0.png"}, {100, "r1.png"}, {180, "r1.png"}, {200, "r2.png"}};
    for (const auto& f : frames)
    {
        SCOPED_TRACE(f.time);
        a->animateNode(root(), f.time);
        video::ITexture* shown = mesh->getMaterial(0).getTexture(0);
        ASSERT_NE(nullptr, shown);
        EXPECT_STREQ(f.frame, shown->getName().c_str());
    }
}
} // namespace
