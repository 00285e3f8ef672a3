// The affectors: what each writes into the particles over time, their enabled flags and attributes.
#include "ParticleTestSupport.h"
#include "io/CAttributes.h"
#include "scene/particles/CParticleAttractionAffector.h"
#include "scene/particles/CParticleFadeOutAffector.h"
#include "scene/particles/CParticleGravityAffector.h"
#include "scene/particles/CParticleRotationAffector.h"
#include "scene/particles/CParticleSizeAffector.h"
#include "scene/particles/CParticleSpinAffector.h"

#include <cmath>
#include <set>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;
using particle_test::drawsSince;
using particle_test::particle;

class AffectorTest : public particle_test::SeededTest
{
};

// Compares each component within 1e-5, enough for the float sums and trigonometry below.
void expectNear(const vector3df& actual, const vector3df& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-5f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-5f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-5f);
}

TEST_F(AffectorTest, GravitySlidesFromTheStartVelocityToGravity)
{
    // The velocity moves in a straight line from the start velocity to gravity over timeForceLost.
    // At age 500 of 1000 it is (start + gravity) / 2 = (0.5, -0.1, 0), and it stays at gravity
    // from age 1000 on.
    const vector3df start(1, 0, 0), gravity(0, -0.2f, 0);
    const struct
    {
        u32 timeForceLost, age;
        vector3df velocity;
    } cases[] = {{1000, 0, start},
                 {1000, 500, (start + gravity) * 0.5f},
                 {1000, 1000, gravity},
                 {1000, 1700, gravity},
                 // No time to lose the force in: gravity at every age, never NaN.
                 {0, 0, gravity},
                 {0, 50, gravity}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.timeForceLost << " ms, age " << c.age);
        CParticleGravityAffector affector(gravity, c.timeForceLost);
        SParticle p = particle(1000, 9000, start);
        // The current velocity is overwritten and plays no part in the result: the blend starts
        // from the velocity the particle was given by particle().
        p.velocity.set(5, 5, 5);
        affector.affect(1000 + c.age, &p, 1);
        expectNear(p.velocity, c.velocity);
    }
}

TEST_F(AffectorTest, FadeOutReachesTheTargetAtTheDeathTime)
{
    const video::SColor target(0, 0, 0, 255);
    // Fading runs over the last 1000 ms of a life that ends at 5000. At 4000 the full 1000 ms are
    // left and the colour is untouched; at 4500 halfway gives 255 → 127 for alpha, red and green,
    // while blue stays 255 because the target's blue is also 255.
    CParticleFadeOutAffector affector(target, 1000);
    SParticle p = particle(0, 5000);
    p.color = video::SColor(255, 255, 255, 255);

    for (u32 now : {3000u, 4000u})
    {
        affector.affect(now, &p, 1);
        EXPECT_EQ(p.color, video::SColor(255, 255, 255, 255)) << now;
    }
    affector.affect(4500, &p, 1);
    EXPECT_EQ(p.color, video::SColor(127, 127, 127, 255));
    affector.affect(5000, &p, 1);
    EXPECT_EQ(p.color, target);
    // Past its death the particle is left alone.
    p.color = video::SColor(255, 1, 2, 3);
    affector.affect(5001, &p, 1);
    EXPECT_EQ(p.color, video::SColor(255, 1, 2, 3));
}

TEST_F(AffectorTest, AttractionMovesByTheTimeSinceItsLastCall)
{
    // Speed 2 units per second: after 500 ms a particle at the origin moves 1 unit toward (10, 0,
    // 0).
    CParticleAttractionAffector toward(vector3df(10, 0, 0), 2, true, true, true, true);
    CParticleAttractionAffector away(vector3df(10, 0, 0), 2, false, true, false, true);
    SParticle p[2] = {particle(0, 99999), particle(0, 99999)};
    p[1].position.set(10, 0, 0);
    SParticle q = particle(0, 99999);
    q.position.set(0, 4, 0);

    toward.affect(1000, p, 2);
    away.affect(1000, &q, 1);
    // The first call has no earlier time to measure from, so nothing moves.
    EXPECT_EQ(p[0].position, vector3df(0, 0, 0)) << "the first call only starts the clock";

    toward.affect(1500, p, 2);
    away.affect(1500, &q, 1);
    expectNear(p[0].position, vector3df(1, 0, 0));
    EXPECT_EQ(p[1].position, vector3df(10, 0, 0)) << "a particle at the point stays";
    // Away from the point on X and Z only: Y is not affected.
    const vector3df from = vector3df(0, 4, 0) - vector3df(10, 0, 0);
    // The move is 1 unit along the unit direction from the point, (-10, 4) / √116, but only X and
    // Z may change, so Y stays at 4 and X changes by from.X / √116.
    expectNear(q.position, vector3df(from.X / from.getLength(), 4, 0));
}

TEST_F(AffectorTest, RotationTurnsAboutThePivotAndItsClockRunsWhileDisabled)
{
    // 90 degrees per second about the Y axis through the pivot (1, 0, 0). After one second the
    // offset (1, 0, 0) from the pivot turns to (0, 0, 1), giving (1, 5, 1).
    CParticleRotationAffector affector(vector3df(0, 90, 0), vector3df(1, 0, 0));
    SParticle p = particle(0, 99999);
    p.position.set(2, 5, 0);
    affector.affect(1000, &p, 1);
    affector.affect(2000, &p, 1);
    expectNear(p.position, vector3df(1, 5, 1));

    affector.setEnabled(false);
    // The disabled call moves nothing but still records its time, so the next call measures from
    // 3000.
    affector.affect(3000, &p, 1);
    expectNear(p.position, vector3df(1, 5, 1));
    affector.setEnabled(true);
    affector.affect(4000, &p, 1);
    // One second since the disabled call: a quarter turn, not a half.
    expectNear(p.position, vector3df(0, 5, 0));
}

TEST_F(AffectorTest, SizeGrowsHoldsAndFades)
{
    // Target size 6, no variation, growing over the first 10 ms and fading over the last 400 ms.
    // The life runs from 1000 to 3000, so age 5 gives 3, ages 10 to 1600 hold 6, and 1800 gives 3.
    CParticleSizeAffector affector(6, 0, 10, 400);
    const struct
    {
        u32 age;
        f32 size;
    } cases[] = {{0, 0}, {5, 3}, {10, 6}, {1000, 6}, {1600, 6}, {1800, 3}, {2000, 0}};
    for (const auto& c : cases)
    {
        SParticle p = particle(1000, 3000);
        affector.affect(1000 + c.age, &p, 1);
        EXPECT_FLOAT_EQ(p.size, c.size) << "age " << c.age;
    }
}

TEST_F(AffectorTest, SpinMakesOneTurnPerPeriod)
{
    // One turn per 1000 ms with no variation: age 250 is a quarter turn, π / 2, and age 1250 wraps
    // around to the same angle.
    CParticleSpinAffector affector(1000, 0);
    for (u32 age : {250u, 1250u})
    {
        SParticle p = particle(1000, 9000);
        affector.affect(1000 + age, &p, 1);
        EXPECT_FLOAT_EQ(p.spinAngle, 3.1415927f / 2) << age;
    }
    // A period below one ms leaves the angle at 0.
    affector.setSpinTime(0.5f);
    SParticle p = particle(1000, 9000);
    p.spinAngle = 2;
    affector.affect(1300, &p, 1);
    EXPECT_EQ(p.spinAngle, 0.f);
}

TEST_F(AffectorTest, VariationIsDrawnInHundredthsOnlyAtBirth)
{
    // Variation of 3 drawn at birth, stored in hundredths from 0 to 2.99, and taken off the size
    // in percent: size = 1 − variation / 100.
    CParticleSizeAffector size(1, 3.0f, 0, 0);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i)
    {
        SParticle p = particle(100, 9000);
        size.affect(100, &p, 1);
        const int hundredths = static_cast<int>(std::lround(p.sizeVariation * 100));
        EXPECT_FLOAT_EQ(p.sizeVariation, hundredths / 100.0f);
        seen.insert(hundredths);
        EXPECT_FLOAT_EQ(p.size, 1.0f - p.sizeVariation / 100);
    }
    // 3000 draws over 300 possible values are enough to reach both ends, 0.00 and 2.99.
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 299);

    // Later updates keep the particle's variation; a variation below 0.01 draws nothing.
    SParticle p = particle(100, 9000);
    p.sizeVariation = 2.5f;
    p.spinVariation = 2.5f;
    CParticleSpinAffector tiny(1000, 0.005f);
    // The seed before the calls, so that drawsSince can count how many random numbers were taken.
    const s32 before = os::Randomizer::seed;
    size.affect(200, &p, 1);
    tiny.affect(200, &p, 1);
    EXPECT_EQ(drawsSince(before), 0);
    EXPECT_EQ(p.sizeVariation, 2.5f);
    // Only at the birth time is a variation drawn; 0.005 is below 0.01, so nothing is drawn and 0
    // is stored.
    p.birthTime = 200;
    tiny.affect(200, &p, 1);
    EXPECT_EQ(p.spinVariation, 0.f);
}

TEST_F(AffectorTest, DisabledAffectorsLeaveParticlesUntouched)
{
    CParticleGravityAffector gravity(vector3df(0, -1, 0), 10);
    CParticleFadeOutAffector fade(video::SColor(0), 1000);
    CParticleSizeAffector size(3, 0, 10, 10);
    CParticleSpinAffector spin(10, 0);
    // Each affector is disabled and given a particle at 140, within its life from 100 to 150,
    // where an enabled one would write its field.
    for (IParticleAffector* a : std::initializer_list<IParticleAffector*>{&gravity, &fade, &size, &spin})
    {
        a->setEnabled(false);
        SParticle p = particle(100, 150, vector3df(1, 2, 3));
        p.color = video::SColor(255, 9, 9, 9);
        p.size = 7;
        p.spinAngle = 0.25f;
        a->affect(140, &p, 1);
        EXPECT_EQ(p.velocity, vector3df(1, 2, 3)) << a->getType();
        EXPECT_EQ(p.color, video::SColor(255, 9, 9, 9)) << a->getType();
        EXPECT_EQ(p.size, 7.f) << a->getType();
        EXPECT_EQ(p.spinAngle, 0.25f) << a->getType();
    }
}

TEST_F(AffectorTest, AttributesRoundTripAndReadingStopsAtAnotherName)
{
    CParticleGravityAffector gravity(vector3df(1, 2, 3), 750);
    CParticleFadeOutAffector fade(video::SColor(1, 2, 3, 4), 250);
    CParticleSizeAffector size(6, 3, 10, 400);
    CParticleSpinAffector spin(1234, 5);
    io::CAttributes a;
    a.addInt("Before", 0);
    gravity.serializeAttributes(&a);
    fade.serializeAttributes(&a);
    size.serializeAttributes(&a);
    spin.serializeAttributes(&a);
    a.addInt("After", 0);

    CParticleGravityAffector gravity2(vector3df(), 1);
    CParticleFadeOutAffector fade2(video::SColor(0), 1);
    CParticleSizeAffector size2(0, 0, 0, 0);
    CParticleSpinAffector spin2(1, 0);
    // Index 0 is "Before", so reading starts at 1. The gravity affector takes two attributes and
    // returns 3, the index after them.
    s32 index = 1;
    index = gravity2.deserializeAttributes(index, &a);
    EXPECT_EQ(index, 3);
    index = fade2.deserializeAttributes(index, &a);
    index = size2.deserializeAttributes(index, &a);
    index = spin2.deserializeAttributes(index, &a);
    EXPECT_STREQ(a.getAttributeName(index), "After");
    EXPECT_EQ(gravity2.getGravity(), vector3df(1, 2, 3));
    EXPECT_EQ(gravity2.getTimeForceLost(), 750.f);
    EXPECT_EQ(fade2.getTargetColor(), video::SColor(1, 2, 3, 4));
    EXPECT_EQ(fade2.getFadeOutTime(), 250.f);
    EXPECT_EQ(size2.getTargetSize(), 6.f);
    EXPECT_EQ(size2.getFadeForTime(), 400.f);
    EXPECT_EQ(spin2.getSpinTime(), 1234.f);
    EXPECT_EQ(spin2.getVariation(), 5.f);

    // Another name first: nothing is taken and the index stays.
    EXPECT_EQ(gravity2.deserializeAttributes(0, &a), 0);
    EXPECT_EQ(size2.deserializeAttributes(99, &a), 99);
}
} // namespace
