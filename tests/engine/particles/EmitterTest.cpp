// The emitters: rate and batch, start values, shapes, mesh sources and attributes.
#include "IAnimatedMeshSceneNode.h"
#include "ParticleTestSupport.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "io/CAttributes.h"
#include "scene/SceneRegistry.h"
#include "scene/particles/CParticleAnimatedMeshSceneNodeEmitter.h"
#include "scene/particles/CParticleBoxEmitter.h"
#include "scene/particles/CParticleCylinderEmitter.h"
#include "scene/particles/CParticleMeshEmitter.h"
#include "scene/particles/CParticlePointEmitter.h"
#include "scene/particles/CParticleRingEmitter.h"
#include "scene/particles/CParticleSphereEmitter.h"

#include <cmath>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::aabbox3df;
using core::vector3df;
using particle_test::drawsSince;
using particle_test::settings;

// Uses particle_test::SeededTest as its fixture, so the random draws can be counted against
// os::Randomizer::seed.
class EmitterTest : public particle_test::SeededTest
{
};

//! The particles of one call, copied out.
std::vector<SParticle> emit(IParticleEmitter& e, u32 now, u32 dt)
{
    SParticle* out = nullptr;
    const u32 n = e.emitt(now, dt, out);
    // out is read only when n is non-zero, so a call that makes nothing gives an empty vector even
    // if out is still null.
    return n ? std::vector<SParticle>(out, out + n) : std::vector<SParticle>();
}

TEST_F(EmitterTest, RateTenWithTwentyMsUpdatesEmitsOneEvery120Ms)
{
    // 10 per second is one per 100 ms. With 20 ms updates, 100 ms is first reached at update 6
    // (120 ms); the extra 20 ms are not carried over, so the next particle comes at update 12
    // rather than 11.
    CParticlePointEmitter point(settings(10, 10));
    CParticleBoxEmitter box(aabbox3df(0, 0, 0, 1, 1, 1), settings(10, 10));
    for (IParticleEmitter* e : {static_cast<IParticleEmitter*>(&point), static_cast<IParticleEmitter*>(&box)})
    {
        std::vector<u32> emittingUpdates;
        for (u32 update = 1; update <= 12; ++update)
        {
            const std::vector<SParticle> made = emit(*e, 1000 + update * 20, 20);
            if (!made.empty())
            {
                EXPECT_EQ(made.size(), 1u);
                emittingUpdates.push_back(update);
            }
        }
        EXPECT_EQ(emittingUpdates, (std::vector<u32>{6, 12})) << e->getType();
    }
}

TEST_F(EmitterTest, BatchFollowsTheGatheredTimeUpToTwiceTheMaximumRate)
{
    const struct
    {
        u32 rate, dt, batch;
    } cases[] = {{10, 1000, 10}, {10, 140, 1}, {10, 160, 2}, {10, 5000, 20}, {200, 1000, 200}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rate << "/s over " << c.dt << " ms");
        CParticleBoxEmitter box(aabbox3df(0, 0, 0, 1, 1, 1), settings(c.rate, c.rate));
        EXPECT_EQ(emit(box, 5000, c.dt).size(), c.batch);
        // The point emitter makes one, whatever the batch.
        CParticlePointEmitter point(settings(c.rate, c.rate));
        EXPECT_EQ(emit(point, 5000, c.dt).size(), 1u);
    }
}

TEST_F(EmitterTest, RateZeroNeverEmitsAndEqualRatesDrawNoRateNumber)
{
    CParticleBoxEmitter zero(aabbox3df(0, 0, 0, 1, 1, 1), settings(0, 0));
    // Even 100 seconds of gathered time make nothing at rate 0.
    EXPECT_TRUE(emit(zero, 100000, 100000).empty());

    // A call that is not due draws only the rate number, and only when the bounds differ.
    const struct
    {
        u32 minRate, maxRate;
        int draws;
    } cases[] = {{10, 10, 0}, {5, 10, 1}};
    for (const auto& c : cases)
    {
        CParticlePointEmitter e(settings(c.minRate, c.maxRate));
        const s32 before = os::Randomizer::seed;
        // 10 ms at up to 10/s is not yet due, so nothing is made; a rate is drawn only when min
        // and max differ.
        EXPECT_TRUE(emit(e, 10, 10).empty());
        EXPECT_EQ(drawsSince(before), c.draws) << c.minRate << "-" << c.maxRate;
    }
}

TEST_F(EmitterTest, StartValuesComeFromTheSettings)
{
    SParticleEmitterSettings s = settings(100, 100, vector3df(0, 0.5f, 0));
    s.MinStartColor = video::SColor(255, 0, 0, 0);
    s.MaxStartColor = video::SColor(255, 200, 100, 0);
    CParticleBoxEmitter box(aabbox3df(-1, -2, -3, 1, 2, 3), s);
    const std::vector<SParticle> made = emit(box, 7000, 1000);
    ASSERT_EQ(made.size(), 100u);
    for (const SParticle& p : made)
    {
        EXPECT_TRUE(aabbox3df(-1, -2, -3, 1, 2, 3).isPointInside(p.position));
        EXPECT_EQ(p.velocity, vector3df(0, 0.5f, 0));
        EXPECT_EQ(p.birthVelocity, p.velocity);
        EXPECT_EQ(p.birthTime, 7000u);
        // The life length comes from the settings; these bounds allow 2000 to just under 4000 ms
        // after the birth at 7000.
        EXPECT_GE(p.deathTime, 9000u);
        EXPECT_LT(p.deathTime, 11000u);
        // One blend of the two colours: red twice green, never above the maximum.
        EXPECT_EQ(p.birthColor, p.color);
        EXPECT_LE(p.color.getRed(), 200u);
        // One factor blends all channels from (0, 0, 0) to (200, 100, 0), so red stays about twice
        // green; the tolerance of 2 covers rounding to whole channel values.
        EXPECT_NEAR(p.color.getRed(), 2.0 * p.color.getGreen(), 2.0);
        EXPECT_EQ(p.size, 0.f);
        EXPECT_EQ(p.spinAngle, 0.f);
    }
}

TEST_F(EmitterTest, MaxAngleTurnsTheVelocityWithinTheAngle)
{
    CParticleBoxEmitter box(aabbox3df(0, 0, 0, 1, 1, 1), settings(100, 100, vector3df(0, 1, 0), 10));
    bool anyTurned = false;
    for (const SParticle& p : emit(box, 100, 1000))
    {
        // Turning keeps the length of the unit direction.
        EXPECT_NEAR(p.velocity.getLength(), 1.0f, 1e-5f);
        // Three turns of at most 10 degrees keep it within 3 × 10 degrees of the direction.
        EXPECT_GT(p.velocity.Y, std::cos(30.0 * M_PI / 180.0) - 1e-6);
        anyTurned |= p.velocity.Y < 0.9999f;
    }
    EXPECT_TRUE(anyTurned);
}

TEST_F(EmitterTest, RingTurnsDirectionAboutItsCentre)
{
    const vector3df centre(5, 0, 0);
    const vector3df direction(0, 0.03f, 0);
    // Ring of radius 2 and thickness 1 at (5, 0, 0), with the direction turned by up to 30
    // degrees.
    CParticleRingEmitter ring(centre, 2, 1, settings(100, 100, direction, 30));
    bool farFromDirection = false;
    for (const SParticle& p : emit(ring, 100, 1000))
    {
        // A turn about the centre keeps the distance to the centre, not the length.
        EXPECT_NEAR(p.velocity.getDistanceFrom(centre), direction.getDistanceFrom(centre), 1e-4f);
        farFromDirection |= p.velocity.getDistanceFrom(direction) > 0.5f;
    }
    EXPECT_TRUE(farFromDirection);
}

TEST_F(EmitterTest, ShapesPlaceParticlesAndZeroExtentsKeepTheEdgeOrCentre)
{
    const vector3df c(1, 2, 3);
    // A box of zero height keeps every particle on Y = 5, while X and Z stay in [0, 4).
    CParticleBoxEmitter flatBox(aabbox3df(0, 5, 0, 4, 5, 4), settings(50, 50));
    CParticleSphereEmitter sphere(c, 2, settings(50, 50));
    CParticleSphereEmitter point(c, 0, settings(50, 50));
    CParticleRingEmitter thinRing(c, 2, 0, settings(50, 50));
    CParticleCylinderEmitter rim(c, 2, vector3df(0, 1, 0), 3, true, settings(50, 50));
    CParticleCylinderEmitter flatDisc(c, 2, vector3df(0, 1, 0), 0, false, settings(50, 50));

    for (const SParticle& p : emit(flatBox, 100, 1000))
    {
        EXPECT_EQ(p.position.Y, 5.f);
        EXPECT_TRUE(p.position.X >= 0 && p.position.X < 4 && p.position.Z >= 0 && p.position.Z < 4);
    }
    for (const SParticle& p : emit(sphere, 100, 1000))
        EXPECT_LE(p.position.getDistanceFrom(c), 2.f * std::sqrt(3.f) + 1e-4f);
    for (const SParticle& p : emit(point, 100, 1000))
        EXPECT_EQ(p.position, c);
    for (const SParticle& p : emit(thinRing, 100, 1000))
    {
        EXPECT_EQ(p.position.Y, c.Y);
        // Thickness 0 keeps every particle at the same distance, 2√2, on the plane Y = c.Y.
        EXPECT_NEAR(p.position.getDistanceFrom(c), 2.f * std::sqrt(2.f), 1e-4f);
    }
    for (const SParticle& p : emit(rim, 100, 1000))
    {
        // Only the distance across the cylinder's axis is checked: the rim (outline only) keeps it
        // at 2√2, while the height along the axis stays in [c.Y, c.Y + 3).
        const vector3df flat(p.position.X, c.Y, p.position.Z);
        EXPECT_NEAR(flat.getDistanceFrom(c), 2.f * std::sqrt(2.f), 1e-4f);
        EXPECT_TRUE(p.position.Y >= c.Y && p.position.Y < c.Y + 3);
    }
    // A cylinder of length 0 puts every particle on its base plane.
    for (const SParticle& p : emit(flatDisc, 100, 1000))
        EXPECT_EQ(p.position.Y, c.Y);
}

//! A mesh of two buffers: an empty one and one of three vertices with normal (0, 10, 0).
SMesh* makeMesh()
{
    SMesh* mesh = new SMesh();
    SMeshBuffer* empty = new SMeshBuffer();
    SMeshBuffer* tri = new SMeshBuffer();
    for (int i = 0; i < 3; ++i)
        tri->Vertices.push_back(video::S3DVertex(vector3df(i, 0, 0), vector3df(0, 10, 0), video::SColor(), {}));
    mesh->addMeshBuffer(empty);
    mesh->addMeshBuffer(tri);
    // The mesh keeps both buffers alive after these drops; the caller drops the mesh alone.
    empty->drop();
    tri->drop();
    return mesh;
}

TEST_F(EmitterTest, MeshEmitterStartsAtVerticesAndSkipsWhatItCannotUse)
{
    SMesh* mesh = makeMesh();
    SMesh* noBuffers = new SMesh();
    const struct
    {
        const char* name;
        IMesh* mesh;
        CParticleMeshSource source;
        size_t count;
        vector3df velocity;
    } cases[] = {
        // Every vertex of every buffer, once per repetition of the batch of 4.
        {"every vertex", mesh, {false, 1, -1, true}, 12, vector3df(0, 0.03f, 0)},
        {"normal / 5", mesh, {true, 5, 1, false}, 4, vector3df(0, 2, 0)},
        {"normal, modifier 0", mesh, {true, 0, 1, false}, 4, vector3df(0, 10, 0)},
        {"empty buffer", mesh, {false, 1, 0, false}, 0, {}},
        {"buffer beyond the mesh", mesh, {false, 1, 7, false}, 0, {}},
        {"no mesh", nullptr, {false, 1, -1, false}, 0, {}},
        {"no buffers", noBuffers, {false, 1, -1, true}, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CParticleMeshEmitter e(c.mesh, c.source, settings(4, 4));
        const std::vector<SParticle> made = emit(e, 100, 1000);
        ASSERT_EQ(made.size(), c.count);
        for (size_t i = 0; i < made.size(); ++i)
        {
            EXPECT_EQ(made[i].velocity, c.velocity);
            if (c.source.EveryMeshVertex)
            {
                // Vertices are taken in buffer order, so the positions repeat 0, 1, 2 for each
                // repetition.
                EXPECT_EQ(made[i].position, vector3df(static_cast<f32>(i % 3), 0, 0));
            }
        }
    }

    // A random buffer is drawn among the two: some repetitions hit the empty one and make nothing.
    CParticleMeshEmitter random(mesh, {false, 1, -1, false}, settings(200, 200));
    const size_t made = emit(random, 100, 1000).size();
    EXPECT_GT(made, 50u);
    EXPECT_LT(made, 150u);
    noBuffers->drop();
    mesh->drop();
}

TEST_F(EmitterTest, AnimatedMeshEmitterUsesTheNodesCurrentFrame)
{
    SAnimatedMesh* animated = new SAnimatedMesh();
    SMesh* frame = makeMesh();
    animated->addMesh(frame);
    frame->drop();
    registry::SMadeNode<IAnimatedMeshSceneNode> node =
        registry::createAnimatedMeshSceneNode(animated, -1, vector3df(), core::quaternion(), vector3df(1, 1, 1));
    ASSERT_TRUE(node.Node);

    CParticleAnimatedMeshSceneNodeEmitter e(node.Node, {false, 1, -1, true}, settings(1, 1));
    // At 1 per second, 1001 ms give one repetition over the three vertices of the node's current
    // frame.
    const std::vector<SParticle> made = emit(e, 100, 1001);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2].position, vector3df(2, 0, 0));

    CParticleAnimatedMeshSceneNodeEmitter none(nullptr, {false, 1, -1, false}, settings(1, 1));
    EXPECT_TRUE(emit(none, 100, 1001).empty());
    // The emitter works on the node created through the registry; the node's base is dropped
    // separately from the animated mesh.
    node.Base->drop();
    animated->drop();
}

TEST_F(EmitterTest, BoxRoundTripIsCentredOnTheOrigin)
{
    // The box spans 15 × 30 × 20. Only that extent is written as "Box", so reading back gives a
    // box of the same size centred on the origin: (-7.5, -15, -10) to (7.5, 15, 10).
    CParticleBoxEmitter written(aabbox3df(-10, 0, -10, 5, 30, 10), settings(5, 10, vector3df(0, 0.03f, 0), 7));
    io::CAttributes attributes;
    written.serializeAttributes(&attributes);
    ASSERT_STREQ(attributes.getAttributeName(0), "Box");

    CParticleBoxEmitter read(aabbox3df(0, 0, 0, 1, 1, 1), settings(1, 1));
    // Reading returns the index of the last attribute it took, here "MaxAngleDegrees".
    EXPECT_EQ(read.deserializeAttributes(0, &attributes), attributes.findAttribute("MaxAngleDegrees"));
    EXPECT_EQ(read.getBox(), aabbox3df(-7.5f, -15, -10, 7.5f, 15, 10));
    EXPECT_EQ(read.getDirection(), vector3df(0, 0.03f, 0));
    EXPECT_EQ(read.getMinParticlesPerSecond(), 5u);
    EXPECT_EQ(read.getMaxParticlesPerSecond(), 10u);
    EXPECT_EQ(read.getMaxAngleDegrees(), 7);
    EXPECT_EQ(read.getMaxLifeTime(), 4000u);
}

TEST_F(EmitterTest, ReadingMendsRatesDirectionLivesAndExtents)
{
    io::CAttributes attributes;
    attributes.addVector3d("Box", vector3df(0, -3, 2));
    attributes.addVector3d("Direction", vector3df(0, 0, 0));
    attributes.addInt("MinParticlesPerSecond", 0);
    attributes.addInt("MaxParticlesPerSecond", 500);
    attributes.addInt("MinLifeTime", 300);
    attributes.addInt("MaxLifeTime", 100);

    CParticlePointEmitter point(settings(50, 50));
    // The bad values are mended while reading: a rate of 0 becomes 1, 500 is cut to 200, a zero
    // direction becomes (0, 0.01, 0), and a maximum life below the minimum is raised to 300.
    EXPECT_EQ(point.deserializeAttributes(0, &attributes), -1);
    EXPECT_EQ(point.getMinParticlesPerSecond(), 1u);
    EXPECT_EQ(point.getMaxParticlesPerSecond(), 200u);
    EXPECT_EQ(point.getDirection(), vector3df(0, 0.01f, 0));
    EXPECT_EQ(point.getMaxLifeTime(), 300u);

    CParticleBoxEmitter box(aabbox3df(), settings(1, 1));
    box.deserializeAttributes(0, &attributes);
    // The box extent (0, -3, 2) reads as the box (-1, -1, -2) to (1, 1, 2).
    EXPECT_EQ(box.getBox(), aabbox3df(-1, -1, -2, 1, 1, 2));

    // Minimum above maximum: the minimum comes down to the maximum.
    attributes.setAttribute("MinParticlesPerSecond", 300);
    attributes.setAttribute("MaxParticlesPerSecond", 20);
    point.deserializeAttributes(0, &attributes);
    EXPECT_EQ(point.getMinParticlesPerSecond(), 20u);
}
} // namespace
