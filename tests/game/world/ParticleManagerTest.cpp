// The water effects: the pooled bubbles and dust, the ambient bubbles around the camera under water,
// and the splash's emission and end.
#include "CVavorivo.h"
#include "Levels/IWorldPlayState.h"
#include "SpecialFX/ParticleManager.h"

#include "IBillboardSceneNode.h"
#include "ICameraSceneNode.h"
#include "IParticleEmitter.h"
#include "IParticleSystemSceneNode.h"

#include "game/levels/WorldTestSupport.h"
#include "support/PngFile.h"
#include "support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// Each test builds the singleton only after the bubble pictures, the working directory, the
// registered play state and the camera exist. TearDown deletes it before clearing the scene and
// restoring the directory, the reverse of that order.
class ParticleManagerTest : public world_test::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The bubble pictures under both names the effects ask for, in the folder they run in.
        const std::vector<uint8_t> white(2 * 2 * 4, 255);
        // Each picture is 2 × 2 RGBA, 16 bytes of 255, so fully white and opaque.
        for (const char* name : {"bubble.png", "Bubble.png"})
            ASSERT_TRUE(test_support::WritePng(folder.path(name), 2, 2, white));
        // The directory is entered only after the files are written, so the effects find them by
        // relative name; the assertion on the next line ends the test if entering failed.
        cwd.reset(new test_support::ScopedWorkingDirectory(folder.root()));
        ASSERT_TRUE(cwd->entered());
        // The manager reads underWater from this scripted state, which the ambient-bubble test
        // flips between updates.
        IWorldPlayState::Register(&play);
        // The ambient-bubble test measures its X and Z bounds from this camera's 100, 100, and its
        // rising check uses this height of -50.
        camera = scene.smgr->addCameraSceneNode(nullptr, irr::core::vector3df(100, -50, 100));
        particles = ParticleManager::GetInstance();
    }

    void TearDown() override
    {
        delete ParticleManager::s_instance;
        scene.smgr->clear();
        cwd.reset();
        WorldTest::TearDown();
    }

    // Counts only the m_alive flags across all kPoolSize slots; billboard visibility is not
    // checked, and the dust test shows the two can differ.
    int live() const
    {
        int count = 0;
        for (int i = 0; i < ParticleManager::kPoolSize; ++i)
            count += particles->m_alive[i] ? 1 : 0;
        return count;
    }

    std::unique_ptr<test_support::ScopedWorkingDirectory> cwd;
    world_test::ScriptedPlayState play;
    irr::scene::ICameraSceneNode* camera = nullptr;
    ParticleManager* particles = nullptr;
};

TEST_F(ParticleManagerTest, BubblesSpawnFromThreeUnitsDownIntoOneHundredTwentySlots)
{
    struct Case
    {
        float y;
        bool surfaceFlag;
        bool spawns;
    };
    // With the surface flag set, -3 spawns but -2.9 does not; with it clear, even y = 5 spawns, so
    // the depth limit applies only to flagged bubbles.
    const Case cases[] = {{-3.0f, true, true}, {-2.9f, true, false}, {5.f, false, true}};
    for (const Case& c : cases)
    {
        // Emptying the pool first puts each spawn into slot 0, which the visibility and position
        // checks read.
        particles->KillAll();
        particles->AddParticle(irr::core::vector3df(0, c.y, 0), c.surfaceFlag, PARTICLE_BUBBLE);
        EXPECT_EQ(live(), c.spawns ? 1 : 0) << c.y;
        if (c.spawns)
        {
            EXPECT_TRUE(particles->m_billboards[0]->isVisible());
            EXPECT_EQ(particles->m_billboards[0]->getPosition().Y, c.y);
        }
    }
    particles->KillAll();
    for (int i = 0; i < ParticleManager::kPoolSize; ++i)
        particles->AddParticle(irr::core::vector3df(0, -100, 0), true, PARTICLE_BUBBLE);
    EXPECT_EQ(particles->GetFreeIndex(), -1);
    // With every slot taken, GetFreeIndex gives -1 and this extra bubble is dropped, so the count
    // stays at kPoolSize instead of growing.
    particles->AddParticle(irr::core::vector3df(0, -100, 0), true, PARTICLE_BUBBLE);
    EXPECT_EQ(live(), ParticleManager::kPoolSize);
    // A freed slot is the next one taken.
    particles->m_alive[57] = false;
    EXPECT_EQ(particles->GetFreeIndex(), 57);

    particles->KillAll();
    EXPECT_EQ(live(), 0);
    for (int i = 0; i < ParticleManager::kPoolSize; ++i)
        EXPECT_FALSE(particles->m_billboards[i]->isVisible());
}

TEST_F(ParticleManagerTest, ABubbleDiesWhenItRisesAboveTheSurface)
{
    particles->AddParticle(irr::core::vector3df(0, -3, 0), true, PARTICLE_BUBBLE);
    // The huge lifetime leaves the surface as the only way to end it: rising one unit per 33 ms
    // update, it goes -3 to 0 over three frames and stays alive at 0, then dies on the fourth.
    particles->m_lifeTime[0] = 100000;
    for (int frame = 0; frame < 3; ++frame)
    {
        particles->Update(33);
        EXPECT_TRUE(particles->m_alive[0]) << frame;
    }
    EXPECT_EQ(particles->m_billboards[0]->getPosition().Y, 0.f);
    particles->Update(33);
    EXPECT_FALSE(particles->m_alive[0]);
    EXPECT_FALSE(particles->m_billboards[0]->isVisible());

    // Deep down, the lifetime ends it.
    particles->AddParticle(irr::core::vector3df(0, -500, 0), true, PARTICLE_BUBBLE);
    // Death needs elapsed time past the lifetime: 66 ms on a 66 ms life keeps it alive, and one
    // more millisecond ends it.
    particles->m_lifeTime[0] = 66;
    particles->Update(66);
    EXPECT_TRUE(particles->m_alive[0]);
    particles->Update(1);
    EXPECT_FALSE(particles->m_alive[0]);
}

TEST_F(ParticleManagerTest, DeadDustStaysVisibleAtTheOriginUntilKillAll)
{
    particles->AddParticle(irr::core::vector3df(10, -100, 10), true, PARTICLE_DUST);
    ASSERT_TRUE(particles->m_alive[0]);
    // Dust lives 2000 ms and rises slowly: 1000 ms moves it from -100 to -99.9; the next 1001 ms
    // bring the total to 2001 and end it.
    EXPECT_EQ(particles->m_lifeTime[0], 2000u);
    particles->Update(1000);
    EXPECT_NEAR(particles->m_billboards[0]->getPosition().Y, -99.9f, 1e-3);
    particles->Update(1001);
    EXPECT_FALSE(particles->m_alive[0]);
    EXPECT_TRUE(particles->m_billboards[0]->isVisible());
    EXPECT_EQ(particles->m_billboards[0]->getPosition(), irr::core::vector3df(0, 0, 0));
    // Hiding the manager leaves a dead dust billboard visible; only KillAll hides it.
    particles->SetVisible(false);
    EXPECT_TRUE(particles->m_billboards[0]->isVisible());
    particles->KillAll();
    EXPECT_FALSE(particles->m_billboards[0]->isVisible());
}

TEST_F(ParticleManagerTest, AmbientBubblesGatherAroundTheCameraUnderWater)
{
    ASSERT_EQ(particles->m_ambientBubbles.size(), irr::u32(ParticleManager::kAmbientBubbles));
    EXPECT_NE(particles->m_bubbleTexture, nullptr);
    EXPECT_NE(particles->m_ambientBubbles[0]->getMaterial(0).getTexture(0), nullptr);
    play.underWater = true;
    // One update under water places every ambient bubble visibly between 500 and 800 below, within
    // 2000 of the camera in X and 1500 in Z.
    particles->Update(33);
    for (irr::u32 i = 0; i < particles->m_ambientBubbles.size(); ++i)
    {
        irr::scene::IBillboardSceneNode* bubble = particles->m_ambientBubbles[i];
        const irr::core::vector3df p = bubble->getPosition();
        EXPECT_TRUE(bubble->isVisible());
        EXPECT_TRUE(p.Y >= -800.f && p.Y <= -500.f);
        EXPECT_LE(std::fabs(p.X - 100.f), 2000.f);
        EXPECT_LE(std::fabs(p.Z - 100.f), 1500.f);
    }
    // Near enough, they rise.
    irr::scene::IBillboardSceneNode* first = particles->m_ambientBubbles[0];
    // Ten units under the camera at -50 it counts as near, and one 33 ms update lifts it by
    // exactly one unit.
    first->setPosition(irr::core::vector3df(100, -60, 100));
    particles->Update(33);
    EXPECT_EQ(first->getPosition(), irr::core::vector3df(100, -59, 100));

    // Above water they are hidden; back under water those at or above the surface come back down.
    play.underWater = false;
    particles->Update(33);
    for (irr::u32 i = 0; i < particles->m_ambientBubbles.size(); ++i)
        EXPECT_FALSE(particles->m_ambientBubbles[i]->isVisible());
    // A bubble put at the surface goes back to 500 or more below once the camera is under water
    // again.
    first->setPosition(irr::core::vector3df(100, 0, 100));
    play.underWater = true;
    particles->Update(33);
    EXPECT_LE(first->getPosition().Y, -500.f);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(ParticleManagerTest, TheSplashEmitsForItsFirst251MillisecondsAndEndsAtThree)
{
    // The wide emitter sits 10 below the splash point and the narrow one 2 below; both still emit
    // at 250 ms.
    particles->SetSplashParticles(irr::core::vector3df(0, 0, 0));
    irr::scene::IParticleSystemSceneNode* wide = particles->m_splashWide;
    irr::scene::IParticleSystemSceneNode* narrow = particles->m_splashNarrow;
    ASSERT_TRUE(wide && narrow);
    EXPECT_EQ(wide->getPosition(), irr::core::vector3df(0, -10, 0));
    EXPECT_EQ(narrow->getPosition(), irr::core::vector3df(0, -2, 0));
    EXPECT_EQ(narrow->getEmitter()->getMaxParticlesPerSecond(), 80u);
    particles->Update(250);
    EXPECT_EQ(wide->getEmitter()->getMaxParticlesPerSecond(), 60u);

    // A second splash now: only the new pair is turned off later.
    particles->SetSplashParticles(irr::core::vector3df(50, 0, 0));
    particles->Update(250);
    particles->Update(1);
    EXPECT_EQ(particles->m_splashWide->getEmitter()->getMaxParticlesPerSecond(), 0u);
    EXPECT_EQ(particles->m_splashNarrow->getEmitter()->getMinParticlesPerSecond(), 0u);
    EXPECT_EQ(wide->getEmitter()->getMaxParticlesPerSecond(), 60u);
    EXPECT_EQ(narrow->getEmitter()->getMaxParticlesPerSecond(), 80u);

    EXPECT_TRUE(particles->m_splashWide->isVisible());
    // This loop runs 84 times, taking the new splash from 251 to 3023 ms; the update after it
    // brings 3056 ms, and both nodes are hidden.
    for (int ms = 251; ms < 3000; ms += 33)
        particles->Update(33);
    particles->Update(33);
    EXPECT_FALSE(particles->m_splashWide->isVisible());
    EXPECT_FALSE(particles->m_splashNarrow->isVisible());
}

} // namespace
