// Shared pieces of the particle tests: a seeded random sequence, counting its draws, and makers.
#pragma once

#include "OsServices.h"
#include "SParticle.h"
#include "scene/particles/CParticleEmission.h"

#include <gtest/gtest.h>

namespace particle_test
{
using namespace irr;

//! Seeds the engine's random numbers for the test and puts the old seed back after it.
class SeededTest : public ::testing::Test
{
protected:
    void SetUp() override { os::Randomizer::seed = 12345; }
    void TearDown() override { os::Randomizer::seed = m_saved; }

private:
    s32 m_saved = os::Randomizer::seed;
};

//! How many random numbers were drawn since the seed was before (the sequence has no short cycles).
inline int drawsSince(s32 before)
{
    const s32 after = os::Randomizer::seed;
    os::Randomizer::seed = before;
    int n = 0;
    while (os::Randomizer::seed != after && n < 1000000)
    {
        os::Randomizer::rand();
        ++n;
    }
    return n;
}

//! Emitter settings with the common defaults and the given rate and direction.
inline scene::SParticleEmitterSettings
settings(u32 minRate, u32 maxRate, const core::vector3df& direction = core::vector3df(0, 0.03f, 0), s32 maxAngle = 0)
{
    return {direction, minRate, maxRate, video::SColor(0xFF000000), video::SColor(0xFFFFFFFF), 2000, 4000, maxAngle};
}

//! A particle born at birth that dies at death, moving with velocity.
inline scene::SParticle particle(u32 birth, u32 death, const core::vector3df& velocity = core::vector3df())
{
    scene::SParticle p;
    p.birthTime = birth;
    p.deathTime = death;
    p.velocity = velocity;
    p.birthVelocity = velocity;
    return p;
}
} // namespace particle_test
