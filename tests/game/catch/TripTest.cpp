// A whole trip on the generated spot with the super-easy and unbreakable toggles: cast, bite,
// strike, circle the reel, flick at the boat and keep the fish. The catch is written where it
// belongs, the saves are written, and the fish and the angler are ready for the next cast.
#include "CatchRun.h"

#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"

#include "ISceneNode.h"

#include "support/Gestures.h"
#include "support/NumpyOracle.h"
#include "support/SaveFiles.h"
#include "support/TempFolder.h"

#include <cstdio>

namespace catch_test
{
namespace
{
// The live well's save: its fish count and the count of one species.
const char* const kSaveReader = R"(
path, species = sys.stdin.read().split()
data = open(path, 'rb').read()
well = save_files.livewell(data)
print(len(data), well['counts'][int(species)], well['count'])
)";

class TripTest : public CatchRun
{
protected:
    //! The live well's save file as the independent reader sees it: size, count of the species,
    //! fish count.
    std::vector<double> SavedCounts(int species)
    {
        const std::string script = m_scripts.path("save_reader.py");
        test_support::writeBytes(script, test_support::SaveFilesImport() + kSaveReader);
        const auto rows = test_support::runNumpyOracle(script, m_run->documents() + "/Anglecrest_save.data " +
                                                                   std::to_string(species));
        return rows.size() == 1 ? rows[0] : std::vector<double>();
    }

    test_support::TempFolder m_scripts;

    //! The whole trip; during a mission or in free fishing.
    void Trip(bool mission);

    //! The fish that bit: the one in its fight.
    Fish* Biter() const
    {
        for (Fish* fish : Play()->m_fishes)
            if (dynamic_cast<FSStruggle*>(fish->GetCurrentState()))
                return fish;
        return nullptr;
    }
};

void TripTest::Trip(bool mission)
{
    Launch();
    ASSERT_TRUE(AimAtNearestArea());
    Settle();
    Play()->m_cheatAttract = true;
    Play()->m_safeLine = true;
    ProgressData::GetInstance()->m_missionActive = mission ? 1 : 0;
    ASSERT_TRUE(FlickUntil("PSReeling", 600));
    ASSERT_TRUE(RunUntil(1800, "", [&]() { return Angler()->m_hasBite; })) << "no fish bit";
    Run(8, test_support::AccelLines(test_support::UpwardJerk(0)));
    // The device at rest again: the strike's jolt must not count at the boat.
    Rest();
    Fish* fish = Biter();
    ASSERT_NE(fish, nullptr);
    ASSERT_TRUE(Angler()->m_isHooked);
    ASSERT_TRUE(RunUntil(3000, test_support::CircleTheReel(0, 88.f, 227.f, 60.f, 12.f, 16, 2900),
                         [&]() { return AnglerState() == "PSRetrieve"; }))
        << "the angler is in " << AnglerState();
    ASSERT_TRUE(RunUntil(200, "", [&]() { return Retrieve() && Retrieve()->m_calloutPlayed; }));

    // The progress is saved as the catch scene begins.
    const std::string progress = m_run->documents() + "/progress.dat";
    std::remove(progress.c_str());
    bool savedOnEntry = false;
    // No mission is taken at this location: the catch counts for the free fishing's summary.
    ASSERT_EQ(ProgressData::GetInstance()->m_currentMission[0], -1);
    const int freeCatches = Play()->m_freeCatchCount;
    ASSERT_TRUE(RunUntil(8, test_support::AccelLines(test_support::UpwardJerk(0)),
                         [&]()
                         {
                             savedOnEntry = !test_support::readBytes(progress).empty();
                             return AnglerState() == "PSTakeFish";
                         }));
    EXPECT_TRUE(savedOnEntry);
    EXPECT_EQ(Play()->m_freeCatchCount, freeCatches + 1);
    ASSERT_TRUE(RunUntil(150, "", [&]() { return Angler()->m_showHugeCatch; }));

    Livewell* well = Livewell::GetInstance();
    const int free = well->GetFishCount(true), kept = well->GetFishCount(false);
    const irr::core::vector3df caughtAt = fish->m_position;
    const std::vector<double> before = SavedCounts(fish->GetSpecies());
    ASSERT_EQ(before.size(), 3u);
    const irr::core::rect<int> keep = TakeFish()->m_keepButton->m_rect;
    Touch(keep.getCenter().X, keep.getCenter().Y);
    DismissPopUps();
    ASSERT_TRUE(FramesUntilAngler("PSTurning", 400));
    ProgressData::GetInstance()->m_missionActive = 0;

    EXPECT_EQ(well->GetFishCount(true), free + (mission ? 0 : 1));
    EXPECT_EQ(well->GetFishCount(false), kept + (mission ? 1 : 0));
    // The save rewritten with the catch, in either list.
    const std::vector<double> after = SavedCounts(fish->GetSpecies());
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], 187);
    EXPECT_EQ(after[1], before[1] + 1);
    EXPECT_EQ(after[2], before[2] + 1);
    // Back in the water as a new fish, hidden and inactive until the view goes under again.
    EXPECT_TRUE(fish->m_taken);
    EXPECT_FALSE(fish->m_node->isVisible());
    EXPECT_FALSE(fish->IsActive());
    EXPECT_STREQ(fish->GetCurrentState()->m_name, "FSRandom");
    EXPECT_NE(fish->m_position, caughtAt);
    EXPECT_EQ(Angler()->m_hookedFish, nullptr);
    EXPECT_FALSE(Angler()->m_fishTaken);
}

TEST_F(TripTest, AFishCaughtAndKeptInFreeFishingGoesToTheFreeList)
{
    Trip(false);
}

TEST_F(TripTest, AFishCaughtAndKeptDuringAMissionGoesToTheMissionList)
{
    Trip(true);
}
} // namespace
} // namespace catch_test
