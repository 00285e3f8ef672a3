// The particle system node: its steps (emission, cap, movement, removal, box), attributes and copies.
#include "IAttributes.h"
#include "ISceneNodeFactory.h"
#include "NodeTestSupport.h"
#include "IAnimatedMeshSceneNode.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "io/CAttributes.h"
#include "scene/particles/CParticleBoxEmitter.h"
#include "scene/particles/CParticlePointEmitter.h"

#include <string>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::aabbox3df;
using core::vector3df;

// Empty fixture that only names these tests; the null-driver scene, the stopped timer, the queue
// emitter and the helpers all come from NodeTest.
class ParticleNodeTest : public particle_test::NodeTest
{
};

//! The node through its interface, where the makers' defaults are.
IParticleSystemSceneNode* makers(CParticleSystemSceneNode* node)
{
    // The implicit upcast is what matters here. C++ binds default arguments by the static type of
    // a call, so create calls made through this pointer may leave out any trailing arguments that
    // the interface gives defaults.
    return node;
}

TEST_F(ParticleNodeTest, TheFirstStepOnlyStartsTheClock)
{
    CParticleSystemSceneNode* node = addSystem();
    // At 10 particles per second, the 150 ms step below is worth 1.5 particles, and the test
    // expects exactly one to come out.
    IParticleEmitter* point = makers(node)->createPointEmitter(vector3df(0, 0.03f, 0), 10, 10);
    node->setEmitter(point);
    // The node holds the emitter from here on, so the maker's reference is released.
    point->drop();

    // With no earlier step there is no interval to emit over yet, so no particle appears and the
    // box stays the unit box around the node.
    node->doParticleSystem(1000);
    EXPECT_EQ(node->getNumberOfParticles(), 0u);
    EXPECT_EQ(node->getBoundingBox(), aabbox3df(-1, -1, -1, 1, 1, 1));

    // The second step emits with dt = 150 ms and moves the new particle by the whole dt.
    node->doParticleSystem(1150);
    ASSERT_EQ(node->getNumberOfParticles(), 1u);
    // The direction is 0.03 per ms, and 0.03 times 150 ms gives 4.5 on Y. The box takes in the
    // node origin and that particle, widened by 2.5 each way for the particle size; the size-0
    // tests below have no such margin.
    EXPECT_EQ(node->getBoundingBox(), aabbox3df(-2.5f, -2.5f, -2.5f, 2.5f, 4.5f + 2.5f, 2.5f));
}

TEST_F(ParticleNodeTest, UpdatesUseTheEngineTimerUnlessItIsStopped)
{
    CParticleSystemSceneNode* node = addSystem();
    // The queued particle only leaves with a step that emits, so the particle count tells whether
    // any update stepped at all.
    queue(vector3df());
    node->OnAnimate(100);
    node->OnAnimate(200);
    EXPECT_EQ(node->getNumberOfParticles(), 0u) << "a stopped timer takes no steps";

    os::Timer::startTimer();
    os::Timer::setTime(4000);
    // While the timer runs it is set to 4000 and then to 4100 ms, 100 ms apart; the first update
    // starts the clock and the second emits the queued particle.
    node->OnAnimate(1);
    os::Timer::setTime(4100);
    node->OnAnimate(2);
    // Stopped again so the rest of the test runs under the fixture's setting until TearDown
    // restarts the timer.
    os::Timer::stopTimer();
    ASSERT_EQ(node->getNumberOfParticles(), 1u);
}

TEST_F(ParticleNodeTest, TheCapTakesTheFirstParticlesOfABatch)
{
    CParticleSystemSceneNode* node = addSystem();
    // Starts the clock, so the next step emits all 16000 particles, at x = 0 to 15999.
    node->doParticleSystem(1);
    for (int i = 0; i < 16000; ++i)
        queue(vector3df(static_cast<f32>(i), 0, 0));
    node->doParticleSystem(2);
    ASSERT_EQ(node->getNumberOfParticles(), 16000u);

    for (int i = 0; i < 500; ++i)
        queue(vector3df(static_cast<f32>(100000 + i), 0, 0));
    // The cap is reached inside this batch. The box check below shows x up to 100249, so 250 of
    // the 500 were taken, from the front of the queue.
    node->doParticleSystem(3);
    ASSERT_EQ(node->getNumberOfParticles(), CParticleSystemSceneNode::MAX_PARTICLES);

    queue(vector3df(-1, 0, 0));
    // With the node full, the particle at x = -1 is not taken. Had it been, MinEdge.X would be
    // -3.5 rather than the -2.5 that comes from the particle at x = 0.
    node->doParticleSystem(4);
    EXPECT_EQ(node->getNumberOfParticles(), CParticleSystemSceneNode::MAX_PARTICLES);
    // The box shows the last particle taken: 100000 + 249.
    EXPECT_EQ(node->getBoundingBox().MaxEdge.X, 100249.f + 2.5f);
    EXPECT_EQ(node->getBoundingBox().MinEdge.X, -2.5f);
}

TEST_F(ParticleNodeTest, GlobalParticlesStayInTheWorldLocalOnesFollowTheNode)
{
    for (bool global : {true, false})
    {
        SCOPED_TRACE(global ? "global" : "local");
        // The node sits at world x 10; the particle size 0 below keeps the box to the bare
        // positions.
        CParticleSystemSceneNode* node = addSystem(vector3df(10, 0, 0));
        node->setParticlesAreGlobal(global);
        node->setParticleSize(core::dimension2df(0, 0));
        node->doParticleSystem(1);
        // Queued at the origin. A global particle takes the node's world position, 10, when it is
        // emitted.
        queue(vector3df());
        node->doParticleSystem(2);
        node->setPosition(vector3df(20, 0, 0));
        // setPosition alone leaves the absolute transform at x 10. Updating it makes the next
        // emission see x 20.
        node->updateAbsolutePosition();
        queue(vector3df());
        node->doParticleSystem(3);

        // The box is kept in node space: global particles at world x 10 and 20 are at -10 and 0.
        const aabbox3df expected = global ? aabbox3df(-10, 0, 0, 0, 0, 0) : aabbox3df(0, 0, 0, 0, 0, 0);
        // In the local case both particles stay at node-space 0, so the box is the single point at
        // the node.
        EXPECT_EQ(node->getBoundingBox(), expected);
    }
}

TEST_F(ParticleNodeTest, TheNodesRotationTurnsTheBirthVelocityOnly)
{
    CParticleSystemSceneNode* node = addSystem();
    // A quarter turn about Y, made current by updateAbsolutePosition before the step that emits.
    node->setRotation(core::quaternion(0, core::PI / 2, 0));
    node->updateAbsolutePosition();
    node->setParticleSize(core::dimension2df(0, 0));
    node->doParticleSystem(1);
    queue(vector3df());
    // queue() gives zero velocities. Here 0.01 along X is set on both the velocity and the birth
    // velocity, which is one unit per 100 ms step.
    queueEmitter->queue.back().velocity.set(0.01f, 0, 0);
    queueEmitter->queue.back().birthVelocity.set(0.01f, 0, 0);
    node->doParticleSystem(101);

    // Velocity as emitted: one unit along X in 100 ms, in world space, back in the turned node space.
    const aabbox3df& box = node->getBoundingBox();
    // The box holds the node origin and the particle one unit away along a single axis. So one
    // edge lies at the origin, and the two edge lengths add up to 1 whatever axis and sign the
    // turn gives.
    EXPECT_NEAR(box.MaxEdge.getLength() + box.MinEdge.getLength(), 1.0f, 1e-5f);
    // Zero gravity with a very long time before its force is lost, so the affector's effect here
    // comes from the birth velocity.
    IParticleGravityAffector* gravity = node->createGravityAffector(vector3df(), 1000000);
    node->addAffector(gravity);
    gravity->drop();
    // The gravity affector rebuilds the velocity from the turned birth velocity: along Z now.
    node->setRotation(core::quaternion());
    node->updateAbsolutePosition();
    node->doParticleSystem(201);
    const aabbox3df& after = node->getBoundingBox();
    EXPECT_NEAR(after.MaxEdge.X - after.MinEdge.X, 1.0f, 1e-4f);
    EXPECT_NEAR(after.MaxEdge.Z - after.MinEdge.Z, 1.0f, 1e-3f);
}

TEST_F(ParticleNodeTest, DeathTimeEqualToNowSurvivesOneStepAndSurvivorsKeepTheirOrder)
{
    CParticleSystemSceneNode* node = addSystem();
    node->setParticleSize(core::dimension2df(0, 0));
    // This step starts the clock. At 2000 the lives 0, 50, 0 and 200 become death times 2000,
    // 2050, 2000 and 2200.
    node->doParticleSystem(1000);
    const u32 lives[] = {0, 50, 0, 200};
    for (int i = 0; i < 4; ++i)
        queue(vector3df(static_cast<f32>(i), 0, 0), lives[i]);
    node->doParticleSystem(2000);
    // All four live through the step whose time equals the two earliest death times.
    EXPECT_EQ(node->getNumberOfParticles(), 4u);

    node->doParticleSystem(2001);
    // At 2001 the two that died at 2000 are gone, leaving x = 1 and x = 3; the box also takes in
    // the node origin at 0.
    ASSERT_EQ(node->getNumberOfParticles(), 2u);
    EXPECT_EQ(node->getBoundingBox(), aabbox3df(0, 0, 0, 3, 0, 0));
    // Drawn in order: a quad of size 0 has its four corners at its particle.
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -10), vector3df());
    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    // Vertices come four per quad, so vertex 0 starts the first quad and vertex 4 the second. They
    // hold x = 1 then x = 3, which means emission order is kept.
    EXPECT_EQ(draws[0].vertices[0].Pos, vector3df(1, 0, 0));
    EXPECT_EQ(draws[0].vertices[4].Pos, vector3df(3, 0, 0));

    // 2051 is past 2050, so the particle at x = 1 goes. The box is still 0 to 3 because x = 3
    // remains.
    node->doParticleSystem(2051);
    EXPECT_EQ(node->getNumberOfParticles(), 1u);
    EXPECT_EQ(node->getBoundingBox(), aabbox3df(0, 0, 0, 3, 0, 0));

    // The step in which the last one dies leaves the box at the node; later steps keep it.
    node->doParticleSystem(9000);
    EXPECT_EQ(node->getNumberOfParticles(), 0u);
    EXPECT_EQ(node->getBoundingBox(), aabbox3df(0, 0, 0, 0, 0, 0));
    node->setParticleSize(core::dimension2df(2, 2));
    node->doParticleSystem(9500);
    EXPECT_EQ(node->getBoundingBox(), aabbox3df(0, 0, 0, 0, 0, 0));
}

TEST_F(ParticleNodeTest, InvisibleNodesAndMaximumRateZeroEmitNothing)
{
    CParticleSystemSceneNode* node = addSystem();
    node->doParticleSystem(1);
    queue(vector3df());
    node->setVisible(false);
    node->doParticleSystem(2);
    // Hidden, the node emits nothing even though a particle is queued.
    EXPECT_EQ(node->getNumberOfParticles(), 0u);
    queueEmitter->setMaxParticlesPerSecond(0);
    node->setVisible(true);
    node->doParticleSystem(3);
    EXPECT_EQ(node->getNumberOfParticles(), 0u);
}

TEST_F(ParticleNodeTest, TheDefaultEmitterIsTheBox)
{
    IParticleSystemSceneNode* node = smgr->addParticleSystemSceneNode();
    ASSERT_TRUE(node);
    ASSERT_TRUE(node->getEmitter());
    // The static_cast below relies on this type check passing.
    ASSERT_EQ(node->getEmitter()->getType(), EPET_BOX);
    // This box is not centred on the origin. ABoxEmitterIsReadBackCentred reads this same box back
    // shifted.
    EXPECT_EQ(static_cast<IParticleBoxEmitter*>(node->getEmitter())->getBox(), aabbox3df(-10, 0, -10, 5, 30, 10));
    EXPECT_EQ(node->getType(), ESNT_PARTICLE_SYSTEM);

    // The scene files' node factory makes the same.
    ISceneNode* made = smgr->getDefaultSceneNodeFactory()->addSceneNode("particleSystem", nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getType(), ESNT_PARTICLE_SYSTEM);
    EXPECT_TRUE(static_cast<IParticleSystemSceneNode*>(made)->getEmitter());
}

//! The names of the attributes from index on, joined by blanks.
std::string namesFrom(io::IAttributes& a, u32 index)
{
    std::string out;
    // Each name is followed by a blank, so a non-empty result ends in one, and the expected
    // strings do too. An index at or past the count gives an empty string.
    for (u32 i = index; i < a.getAttributeCount(); ++i)
        out += std::string(a.getAttributeName(i)) + " ";
    return out;
}

TEST_F(ParticleNodeTest, AttributesRoundTripPointAndBoxEmittersAndFourAffectorKinds)
{
    // false means no default emitter, so the point emitter below is the only one.
    IParticleSystemSceneNode* node = smgr->addParticleSystemSceneNode(false);
    IParticleEmitter* point = node->createPointEmitter(vector3df(0, 1, 0), 3, 7, video::SColor(0xFF112233),
                                                       video::SColor(0xFF445566), 100, 200, 9);
    node->setEmitter(point);
    point->drop();
    // Gravity, attraction, size and rotation, added in that order; each maker's reference is
    // dropped once the node holds the affector.
    for (IParticleAffector* a : std::initializer_list<IParticleAffector*>{
             node->createGravityAffector(vector3df(0, -1, 0), 500),
             node->createAttractionAffector(vector3df(), 1, true, true, true, true),
             node->createSizeAffector(2, 1, 20, 400), node->createRotationAffector(vector3df(5, 5, 5), vector3df())})
    {
        node->addAffector(a);
        a->drop();
    }
    node->setParticleSize(core::dimension2df(4, 6));

    io::CAttributes written;
    io::SAttributeReadWriteOptions editor;
    editor.Flags = io::EARWF_FOR_EDITOR;
    node->serializeAttributes(&written, &editor);
    const s32 emitterAt = written.findAttribute("Emitter");
    ASSERT_GE(emitterAt, 0);
    // After its Affector entry, gravity writes two values, size writes four, and attraction and
    // rotation write none. The final Affector is one extra entry.
    EXPECT_EQ(namesFrom(written, emitterAt),
              "Emitter Direction MinParticlesPerSecond MaxParticlesPerSecond MinStartColor MaxStartColor "
              "MinLifeTime MaxLifeTime MaxAngleDegrees Affector Gravity TimeForceLost Affector Affector "
              "TargetSize Variation GrowForTime FadeForTime Affector Affector ");
    // The extra closing entry names no affector kind; its enumeration is "None".
    EXPECT_STREQ(written.getAttributeAsEnumeration(static_cast<s32>(written.getAttributeCount()) - 1), "None");

    // A fresh node whose queue emitter is replaced by the point emitter read from the attributes.
    CParticleSystemSceneNode* read = addSystem();
    read->deserializeAttributes(&written);
    ASSERT_TRUE(read->getEmitter());
    EXPECT_EQ(read->getEmitter()->getType(), EPET_POINT);
    EXPECT_EQ(read->getEmitter()->getMaxParticlesPerSecond(), 7u);
    EXPECT_EQ(read->getEmitter()->getMaxStartColor(), video::SColor(0xFF445566));

    // Written again: the attraction and rotation affectors are gone.
    io::CAttributes again;
    // Written without the editor options, no closing "None" entry follows the two affectors.
    read->serializeAttributes(&again);
    const std::string names = namesFrom(again, again.findAttribute("Emitter"));
    // Only gravity and size came back through reading, and in their original order.
    EXPECT_EQ(names.substr(names.find("Affector")),
              "Affector Gravity TimeForceLost Affector TargetSize Variation GrowForTime FadeForTime ");
    // Node settings come through as well: the particle size's height of 6 and gravity's time of
    // 500.
    EXPECT_EQ(again.getAttributeAsFloat("ParticleHeight"), 6.f);
    EXPECT_EQ(again.getAttributeAsFloat("TimeForceLost"), 500.f);
}

TEST_F(ParticleNodeTest, AttributesWithoutEmitterKeepAllAnEmptyEmitterClearsAll)
{
    CParticleSystemSceneNode* node = addSystem();
    IParticleAffector* fade = makers(node)->createFadeOutParticleAffector();
    node->addAffector(fade);
    fade->drop();

    // Node settings with no Emitter entry at all.
    io::CAttributes noEmitter;
    noEmitter.addBool("GlobalParticles", false);
    noEmitter.addFloat("ParticleWidth", 3);
    node->deserializeAttributes(&noEmitter);
    // A missing Emitter entry leaves the queue emitter and the fade-out affector in place, while
    // the GlobalParticles value false is still applied.
    EXPECT_EQ(node->getEmitter(), queueEmitter);
    io::CAttributes kept;
    node->serializeAttributes(&kept);
    EXPECT_EQ(kept.findAttribute("Affector") >= 0, true);
    EXPECT_FALSE(kept.getAttributeAsBool("GlobalParticles"));

    // Written without an emitter: "Emitter" is empty, and reading it clears emitter and affectors.
    CParticleSystemSceneNode* empty = addSystem();
    // A node without an emitter writes an empty Emitter value.
    empty->setEmitter(nullptr);
    io::CAttributes written;
    empty->serializeAttributes(&written);
    EXPECT_STREQ(written.getAttributeAsEnumeration("Emitter"), "");
    // An empty Emitter entry, unlike a missing one, removes the emitter and every affector.
    node->deserializeAttributes(&written);
    EXPECT_EQ(node->getEmitter(), nullptr);
    io::CAttributes cleared;
    node->serializeAttributes(&cleared);
    EXPECT_LT(cleared.findAttribute("Affector"), 0);
}

TEST_F(ParticleNodeTest, ABoxEmitterIsReadBackCentred)
{
    // true gives the default box emitter, spanning 15 by 30 by 20.
    IParticleSystemSceneNode* node = smgr->addParticleSystemSceneNode(true);
    io::CAttributes written;
    node->serializeAttributes(&written);
    CParticleSystemSceneNode* read = addSystem();
    read->deserializeAttributes(&written);
    ASSERT_TRUE(read->getEmitter());
    ASSERT_EQ(read->getEmitter()->getType(), EPET_BOX);
    // The sizes survive but the centre does not. X from -10 to 5 (15 wide) becomes ±7.5, y from 0
    // to 30 becomes ±15, and z from -10 to 10 stays.
    EXPECT_EQ(static_cast<IParticleBoxEmitter*>(read->getEmitter())->getBox(),
              aabbox3df(-7.5f, -15, -10, 7.5f, 15, 10));
}

TEST_F(ParticleNodeTest, AClonesSharesAffectorsAndCopiesTheEmitter)
{
    CParticleSystemSceneNode* node = addSystem();
    // Centre (1,2,3); the checks below read the 5 back as the ring thickness and 6 to 8 as the
    // rate range.
    IParticleEmitter* ring = makers(node)->createRingEmitter(vector3df(1, 2, 3), 4, 5, vector3df(0, 1, 0), 6, 8);
    node->setEmitter(ring);
    ring->drop();
    IParticleGravityAffector* gravity = node->createGravityAffector(vector3df(0, -1, 0), 100);
    node->addAffector(gravity);
    gravity->drop();
    // The clone copies this size of 0, which is why its box below has no margin.
    node->setParticleSize(core::dimension2df(0, 0));

    ISceneNode* copy = node->clone();
    CParticleSystemSceneNode* clone = static_cast<CParticleSystemSceneNode*>(copy);
    ASSERT_TRUE(clone->getEmitter());
    // A different emitter object carrying the same ring settings.
    ASSERT_NE(clone->getEmitter(), node->getEmitter());
    ASSERT_EQ(clone->getEmitter()->getType(), EPET_RING);
    auto* copiedRing = static_cast<IParticleRingEmitter*>(clone->getEmitter());
    EXPECT_EQ(copiedRing->getCenter(), vector3df(1, 2, 3));
    EXPECT_EQ(copiedRing->getRingThickness(), 5.f);
    EXPECT_EQ(copiedRing->getMaxParticlesPerSecond(), 8u);

    // The affector is shared: changing it on the first node changes the clone's particles.
    clone->setEmitter(queueEmitter);
    clone->doParticleSystem(1);
    queue(vector3df());
    clone->doParticleSystem(2);
    // gravity still points at the affector the original node holds, and the clone shares that same
    // object.
    gravity->setGravity(vector3df(0, 0, 5));
    clone->doParticleSystem(1002);
    // 5 units per ms over the 1000 ms step from 2 to 1002 gives 5000 on Z.
    EXPECT_NEAR(clone->getBoundingBox().MaxEdge.Z, 5000.f, 1e-2f);

    // A node without an emitter clones to one without.
    node->setEmitter(nullptr);
    ISceneNode* bare = node->clone();
    EXPECT_EQ(static_cast<IParticleSystemSceneNode*>(bare)->getEmitter(), nullptr);
    // Each clone handed back a reference that the test releases.
    bare->drop();
    copy->drop();
}

TEST_F(ParticleNodeTest, ACloneOfAnAnimatedMeshEmitterStartsOnACopyOfItsNode)
{
    SAnimatedMesh* animated = new SAnimatedMesh();
    SMesh* frame = new SMesh();
    // One empty frame. The animated mesh holds the frame and the scene node holds the mesh, so
    // each maker's reference is dropped.
    animated->addMesh(frame);
    frame->drop();
    IAnimatedMeshSceneNode* meshNode = smgr->addAnimatedMeshSceneNode(animated);
    animated->drop();
    ASSERT_TRUE(meshNode);

    CParticleSystemSceneNode* node = addSystem();
    IParticleEmitter* e =
        makers(node)->createAnimatedMeshSceneNodeEmitter(meshNode, false, vector3df(0, 1, 0), 1, -1, true);
    node->setEmitter(e);
    e->drop();

    // The copy of the mesh node lives as long as the clone that starts particles on it.
    ISceneNode* clone = node->clone();
    auto* copied = static_cast<IParticleAnimatedMeshSceneNodeEmitter*>(
        static_cast<IParticleSystemSceneNode*>(clone)->getEmitter());
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->getType(), EPET_ANIMATED_MESH);
    EXPECT_TRUE(copied->getAnimatedMeshSceneNode());
    // The clone's emitter starts particles on a copy, not on meshNode itself.
    EXPECT_NE(copied->getAnimatedMeshSceneNode(), meshNode);
    EXPECT_TRUE(copied->getEveryMeshVertex());
    EXPECT_EQ(copied->getDirection(), vector3df(0, 1, 0));
    clone->drop();
}
} // namespace
