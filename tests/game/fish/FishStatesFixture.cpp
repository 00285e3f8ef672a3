/*
 * Builds on the fish fixture for the state tests: a bottom at -1000, a play state, an angler with
 * a new line, lure family kFamily, motion and improvement tables zeroed, fixed chase speeds, the
 * world under water, and a camera at depth 200 looking along +z. fishAt puts fish in the play
 * state's list when one exists and refreshes their box; freshUpdate forces the next Update to
 * recompute the attraction.
 */
#include "FishStatesFixture.h"

#include "Actors/Gear.h"
#include "Progress/ProgressData.h"

#include "ISceneNode.h"

#include <cstring>

namespace fish_test
{

const irr::core::vector3df FishStatesTest::kCameraAt(0, -200, -1500);

void FishStatesTest::SetUp()
{
    FishTest::SetUp();
    addBottom(-1000.f);
    play = playState();
    line = new FishingLine();
    player = angler(line);
    CSingleton<Gear>::GetInstance()->SetFamilyLureIndex(kFamily);
    ProgressData::GetInstance()->InitTackles();
    std::memset(Fish::MotionValues, 0, sizeof(Fish::MotionValues));
    std::memset(Fish::ImproveValues, 0, sizeof(Fish::ImproveValues));
    // The first of each pair is the attracted speed and the second the darting one, per unit of
    // time.
    for (int s = 0; s < FISH_SPECIES_COUNT; ++s)
        Fish::AttractedSpeedsFromHQ[s] = {0.08f, 0.15f};
    GSGame::m_underWater = true;
    camera(kCameraAt, irr::core::vector3df(0, -200, 0));
    // The lure starts 2000 units off along +z, out of every test's way until it is moved.
    lureAt(irr::core::vector3df(0, -200, 2000));
}

void FishStatesTest::TearDown()
{
    player->m_chasingFish = nullptr;
    line->drop();
    FishTest::TearDown();
}

Fish* FishStatesTest::fishAt(const irr::core::vector3df& position)
{
    GSGame* current = CSingletonFast<GSGame>::s_instance;
    Fish* fish = nullptr;
    if (current)
    {
        // The play state deletes the fish it lists.
        fish = new Fish(&Fish::FishSpecies[0]);
        fish->Init(area({0, 0, 0}, 3000));
        current->m_fishes.push_back(fish);
    }
    else
    {
        fish = spawn(0, area({0, 0, 0}, 3000));
    }
    fish->m_position = position;
    fish->m_direction.set(1, 0, 0);
    fish->m_node->setPosition(position);
    refresh(fish);
    return fish;
}

void FishStatesTest::refresh(Fish* fish)
{
    // A skinned model's box is in world space once the model has been animated where it stands.
    static irr::u32 s_time = 0;
    fish->m_node->updateAbsolutePosition(true);
    fish->m_node->OnAnimate(s_time += 16);
}

void FishStatesTest::freshUpdate(Fish* fish, unsigned int dt)
{
    // Three periods counted and a timer past 1500 ms, so any dt crosses into the fourth period.
    fish->m_attractionTicks = 3;
    fish->m_attractionTimer = 1501;
    fish->Update(dt);
}

} // namespace fish_test
