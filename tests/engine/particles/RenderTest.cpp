// The particle system node's drawing on the recording null driver: registration, one call per
// system, quad layout, billboard types, size, spin, transparency and the growing buffer.
#include "NodeTestSupport.h"

#include <cmath>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;
using Draw = test_support::RecordingNullDriver::VertexDraw;

// Fixture for drawing the node: it builds systems with live particles and measures quad edges in
// the recorded vertices.
class ParticleRenderTest : public particle_test::NodeTest
{
protected:
    //! A system whose particles at the given positions are alive after two steps.
    CParticleSystemSceneNode* systemWith(std::initializer_list<vector3df> positions,
                                         const vector3df& nodePosition = vector3df(), bool global = true)
    {
        CParticleSystemSceneNode* node = addSystem(nodePosition);
        node->setParticlesAreGlobal(global);
        node->doParticleSystem(1);
        for (const vector3df& p : positions)
            queue(p);
        // The first step started the clock, so this one emits the queue. Each particle lives 10000
        // ms and is still alive when drawn.
        node->doParticleSystem(2);
        return node;
    }

    static vector3df edge(const Draw& d, u32 quad, u32 from, u32 to)
    {
        // Each quad has four vertices, so quad q starts at vertex 4q; the result points from
        // vertex from to vertex to.
        return d.vertices[quad * 4 + to].Pos - d.vertices[quad * 4 + from].Pos;
    }
};

void expectNear(const vector3df& actual, const vector3df& expected, f32 tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

TEST_F(ParticleRenderTest, OneCallPerSystemAndNothingWithoutParticles)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -50), vector3df());
    systemWith({vector3df(0, 0, 0), vector3df(1, 0, 0), vector3df(2, 0, 0)});
    CParticleSystemSceneNode* empty = addSystem();
    // A child of an empty system is not drawn either.
    smgr->addBillboardSceneNode(empty);

    const auto& draws = drawFrame();
    // Neither the empty system nor its billboard child adds a call, so the one call belongs to the
    // three-particle system.
    ASSERT_EQ(draws.size(), 1u);
    // Three particles make three quads of two triangles each: 6 primitives over 12 vertices.
    EXPECT_EQ(draws[0].primitiveCount, 6u);
    EXPECT_EQ(draws[0].vertices.size(), 12u);
    EXPECT_EQ(draws[0].primitiveType, EPT_TRIANGLES);
    // A global system at the origin draws with the identity world transform.
    EXPECT_TRUE(draws[0].world.isIdentity());
    // Quad 1 uses vertices 4 to 7: base 4 plus 0, 2, 1 and 0, 3, 2.
    const u16 quad1[6] = {4, 6, 5, 4, 7, 6};
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(draws[0].indices[6 + i], quad1[i]);
    // Texture coordinates per corner, checked here on the third quad, vertices 8 to 11.
    const f32 tcoords[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (u32 v = 0; v < 4; ++v)
        EXPECT_EQ(draws[0].vertices[8 + v].TCoords, core::vector2df(tcoords[v][0], tcoords[v][1]));
}

TEST_F(ParticleRenderTest, QuadsFaceTheCameraOrLieFlat)
{
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(3, 4, -20), vector3df(0, 1, 0));
    CParticleSystemSceneNode* node = systemWith({vector3df(1, 2, 3)});
    node->setParticleSize(core::dimension2df(4, 2));

    // View plane: width along the camera's right, height along its up, centred on the particle.
    const Draw viewPlane = drawFrame().at(0);
    vector3df look = camera->getTarget() - camera->getAbsolutePosition();
    look.normalize();
    // Vertices 0 and 2 are opposite corners, so their midpoint is the particle.
    expectNear((viewPlane.vertices[0].Pos + viewPlane.vertices[2].Pos) * 0.5f, vector3df(1, 2, 3));
    // Edge 1 to 2 carries the width 4 and edge 1 to 0 the height 2; the checks below show both are
    // at right angles to the view direction.
    EXPECT_NEAR(edge(viewPlane, 0, 1, 2).getLength(), 4.f, 1e-4f);
    EXPECT_NEAR(edge(viewPlane, 0, 1, 0).getLength(), 2.f, 1e-4f);
    EXPECT_NEAR(edge(viewPlane, 0, 1, 2).dotProduct(look), 0.f, 1e-4f);
    EXPECT_NEAR(edge(viewPlane, 0, 1, 0).dotProduct(look), 0.f, 1e-4f);

    // Horizontal quads lie in the plane y = 2 through the particle with an upward normal, whatever
    // the camera.
    node->setBillboardType(EPBT_HORIZONTAL);
    const Draw flat = drawFrame().at(0);
    for (u32 v = 0; v < 4; ++v)
    {
        EXPECT_NEAR(flat.vertices[v].Pos.Y, 2.f, 1e-5f);
        EXPECT_EQ(flat.vertices[v].Normal, vector3df(0, 1, 0));
    }
    EXPECT_NEAR(edge(flat, 0, 1, 2).getLength(), 4.f, 1e-4f);
    EXPECT_NEAR(edge(flat, 0, 1, 0).getLength(), 2.f, 1e-4f);
}

TEST_F(ParticleRenderTest, SizeAndSpinAffectorsShapeTheQuads)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -20), vector3df());
    CParticleSystemSceneNode* node = addSystem();
    node->setParticleSize(core::dimension2df(12, 3));
    // Target size 6 with every other argument 0 turns the 12 by 3 quad into 6 by 6.
    IParticleAffector* size = node->createSizeAffector(6, 0, 0, 0);
    node->addAffector(size);
    size->drop();
    node->doParticleSystem(1000);
    queue(vector3df());
    // Step 1000 starts the clock and 1001 emits, so the particle is born at 1001.
    node->doParticleSystem(1001);

    const Draw sized = drawFrame().at(0);
    EXPECT_NEAR(edge(sized, 0, 1, 2).getLength(), 6.f, 1e-4f);
    EXPECT_NEAR(edge(sized, 0, 1, 0).getLength(), 6.f, 1e-4f);

    // A spin of a quarter turn (250 ms of a 1000 ms period) turns the quad about its normal by the
    // right-hand rule.
    IParticleAffector* spin = node->createSpinAffector(1000, 0);
    node->addAffector(spin);
    spin->drop();
    // 1251 is 250 ms after the particle's birth at 1001.
    node->doParticleSystem(1251);
    const Draw spun = drawFrame().at(0);
    // Crossing the normal with an edge turns that edge a quarter turn about the normal.
    expectNear(edge(spun, 0, 1, 2), sized.vertices[0].Normal.crossProduct(edge(sized, 0, 1, 2)));
    expectNear(edge(spun, 0, 1, 0), sized.vertices[0].Normal.crossProduct(edge(sized, 0, 1, 0)));
}

TEST_F(ParticleRenderTest, ALocalNodeDrawsUnrotatedAroundItsPosition)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -20), vector3df());
    // A local system at x 5, with its particle at node-space x 1.
    CParticleSystemSceneNode* node = systemWith({vector3df(1, 0, 0)}, vector3df(5, 0, 0), false);
    node->setRotation(core::quaternion(0, 0, core::PI / 2));
    node->setScale(vector3df(3, 3, 3));

    const Draw d = drawFrame().at(0);
    core::matrix4 expected;
    expected.setTranslation(vector3df(5, 0, 0));
    // The rotation and scale set above are left out; the world matrix is only the node's
    // translation.
    EXPECT_EQ(d.world, expected);
    // Vertices stay in node space, so with the translation the quad's centre lands at world x 6.
    expectNear((d.vertices[0].Pos + d.vertices[2].Pos) * 0.5f, vector3df(1, 0, 0));
}

TEST_F(ParticleRenderTest, TransparencyBlendsTowardTheFadeTargetAndCompounds)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -20), vector3df());
    CParticleSystemSceneNode* node = addSystem();
    IParticleAffector* fade = node->createFadeOutParticleAffector(video::SColor(0xFFFFFFFF), 1);
    node->addAffector(fade);
    fade->drop();
    node->doParticleSystem(1);
    queue(vector3df(), 10000, video::SColor(0xFF000000));
    node->doParticleSystem(2);

    // The clone shares the fade-out affector but draws at transparency 1.
    ISceneNode* clone = node->clone();
    // Each draw blends every colour halfway toward the fade target and keeps the result.
    node->setTransparency(0.5f);

    // 0 + 255 × 0.5 = 127.5 is stored as 127. The next draw gives 127 + 128 × 0.5 = 191.
    EXPECT_EQ(drawFrame().at(0).vertices[0].Color, video::SColor(255, 127, 127, 127));
    EXPECT_EQ(drawFrame().at(0).vertices[0].Color, video::SColor(255, 191, 191, 191));

    // Without a fade-out affector there is no target: colours stay.
    node->removeAllAffectors();
    // The stored 191 remains, since there is no target left to blend toward.
    EXPECT_EQ(drawFrame().at(0).vertices[0].Color, video::SColor(255, 191, 191, 191));

    auto* copy = static_cast<CParticleSystemSceneNode*>(clone);
    copy->setEmitter(queueEmitter);
    copy->doParticleSystem(3);
    queue(vector3df(), 10000, video::SColor(0xFF000000));
    copy->doParticleSystem(4);
    // The clone is outside the scene until it is added. addChild takes a reference, so the test
    // drops its own.
    smgr->getRootSceneNode()->addChild(copy);
    copy->drop();
    node->setVisible(false);
    // With the first node hidden, the only draw is the clone's. It is still black at transparency
    // 1, although it shares the fade-out affector.
    EXPECT_EQ(drawFrame().at(0).vertices[0].Color, video::SColor(0xFF000000));
}

TEST_F(ParticleRenderTest, TheBufferOnlyGrowsAndRebuildsWithoutDrawingWhenNotRegistered)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -20), vector3df());
    CParticleSystemSceneNode* node = systemWith({vector3df(), vector3df(), vector3df()});
    EXPECT_EQ(drawFrame().at(0).vertices.size(), 12u);
    // 20000 is past the death time of 10002, so all three particles go; the queue is empty, so
    // nothing new is emitted.
    node->doParticleSystem(20000);
    queue(vector3df(7, 0, 0));
    node->doParticleSystem(20001);
    ASSERT_EQ(node->getNumberOfParticles(), 1u);

    // Rendering without draw data rebuilds the quads but draws nothing.
    scene.driver->vertexDraws.clear();
    node->render(nullptr);
    EXPECT_TRUE(scene.driver->vertexDraws.empty());
    const Draw d = drawFrame().at(0);
    // Two triangles for the single particle, whose quad was rebuilt as the first one, at x 7.
    EXPECT_EQ(d.primitiveCount, 2u);
    expectNear((d.vertices[0].Pos + d.vertices[2].Pos) * 0.5f, vector3df(7, 0, 0));
}
} // namespace
