// The location loading state in the launched game: the save and release at entry, the spot's
// loading screen, the loading stages over the level's fish, the second's hold with a finger on the
// screen, and the hints over several passages.
#include "StateRun.h"

#include "CVavorivo.h"
#include "GameStates/GSLoad.h"
#include "GameStates/GSLoadMenu.h"
#include "GlobalServices.h"
#include "ISceneManager.h"
#include "Progress/ProgressData.h"
#include "Levels/CLevel.h"
#include "Actors/Fish.h"
#include "GameStates/GSGame.h"
#include "Levels/FishesArea.h"
#include "Menus/MenuServices.h"
#include "support/StandInCalls.h"
#include "TouchScreen/CControlManager.h"

#include "support/TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using states_test::kBarBox;
using states_test::kHintBox;
using states_test::RecordingGame;

class GSLoadTest : public states_test::StateRun
{
protected:
    GSLoad* Loading() { return dynamic_cast<GSLoad*>(m_game->GetCurrentState()); }

    int FramesToPlay(int limit) { return FramesWhileOnStack("GSLoad", limit); }
};

TEST_F(GSLoadTest, EntrySavesFirstReleasesAndShowsTheSpotsPicture)
{
    RecordingGame& game = LaunchToSplash();
    std::remove(documents("progress.dat").c_str());
    game.SetSpriteNeeded(60, true);
    game.RefreshSprites();
    game.m_soundCalls.clear();
    StandInCalls().clear();
    ASSERT_TRUE(MenuServices::m_init) << "the title screen stands on the menu background";

    game.SetState(new GSLoad(2, 1));
    const std::string saved = test_support::readBytes(documents("progress.dat"));
    EXPECT_NE("", saved) << "the progress is written on entry";
    ProgressData::GetInstance()->SaveGameProgress(true);
    EXPECT_EQ(saved, test_support::readBytes(documents("progress.dat"))) << "and it is the current progress";
    // The menu background goes; the play state is made for the spot and nothing is loaded yet.
    EXPECT_FALSE(MenuServices::m_init);
    EXPECT_TRUE(StandInCalls().empty());
    EXPECT_EQ((std::vector<std::string>{"StopAllSounds", "StopMusic"}), game.m_soundCalls);
    ASSERT_NE(nullptr, CSingletonFast<GSGame>::s_instance);
    EXPECT_EQ(2, CSingletonFast<GSGame>::s_instance->m_location);
    EXPECT_EQ(1, CSingletonFast<GSGame>::s_instance->m_spot);
    EXPECT_TRUE(CSingletonFast<GSGame>::s_instance->m_fishes.empty());
    EXPECT_EQ(nullptr, game.GetLoadedSprite(60));
    EXPECT_EQ(119, Loading()->Picture());
    EXPECT_NE(nullptr, game.GetLoadedSprite(119));

    Frame();
    EXPECT_EQ(0, DifferencesOutside(Capture(), BundlePicture("loading_2B.png"), {kHintBox, kBarBox}));
}

TEST_F(GSLoadTest, LoadsTheLevelAndItsFishThenHoldsASecondAndDropsTheFinger)
{
    RecordingGame& game = LaunchToSplash();
    // A finger put down before the loading and held through it.
    CControlManager* input = CControlManager::GetInstance();
    int finger = 0;
    input->OnTouchDown(100, 100, &finger);
    ASSERT_EQ(1u, input->GetTouches().size());
    StandInCalls().clear();

    game.SetState(new GSLoad(0, 2));
    GSLoad* loading = Loading();
    EXPECT_EQ(100, loading->m_total);
    input->OnTouchMoved(101, 100, &finger);
    Frame();
    // The spot's scene is read into the level (the menu background's level went with it): its fish
    // areas, each with fish, set the count of loading steps.
    CLevel* level = CLevel::GetInstance();
    ASSERT_GE(level->m_fishesAreas.size(), 3u);
    std::vector<int> fishPerArea;
    int fishTotal = 0;
    for (irr::u32 area = 0; area < level->m_fishesAreas.size(); ++area)
    {
        fishPerArea.push_back(static_cast<int>(level->m_fishesAreas[area]->GetFishInfos().size()));
        EXPECT_GE(fishPerArea.back(), 1) << "area " << area;
        fishTotal += fishPerArea.back();
    }
    EXPECT_EQ(fishTotal + 5, loading->m_total);
    EXPECT_NE(nullptr, CVavorivo::s_scene->getActiveCamera());

    unsigned int doneTime = 0;
    std::vector<unsigned int> frameTimes;
    while (game.OnStack("GSLoad") && frameTimes.size() < 100)
    {
        doneTime = loading->m_doneTime;
        frameTimes.push_back(GetCurrentTimeMiliseconds());
        input->OnTouchMoved(100 + static_cast<int>(frameTimes.size() % 2), 100, &finger);
        Frame();
    }
    ASSERT_EQ((std::vector<std::string>{"GSGame"}), game.Stack());
    ASSERT_GE(frameTimes.size(), 2u);
    const unsigned int entered = CSingletonFast<GSGame>::s_instance->m_enterTime;
    EXPECT_EQ(frameTimes.back(), entered);
    EXPECT_GT(entered, doneTime + 1000);
    EXPECT_LE(frameTimes[frameTimes.size() - 2], doneTime + 1000) << "and not a frame later than that";

    // One fish per species entry of every area, in the areas' order.
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    ASSERT_EQ(static_cast<size_t>(fishTotal), play->m_fishes.size());
    EXPECT_EQ(fishTotal, play->m_fishCount);
    size_t next = 0;
    for (irr::u32 area = 0; area < level->m_fishesAreas.size(); ++area)
        for (irr::u32 slot = 0; slot < level->m_fishesAreas[area]->GetFishInfos().size(); ++slot)
        {
            EXPECT_EQ(level->m_fishesAreas[area]->GetFishInfos()[slot], play->m_fishes[next]->m_info)
                << "fish " << next;
            EXPECT_EQ(level->m_fishesAreas[area], play->m_fishes[next]->m_area) << "fish " << next;
            ++next;
        }
    // The play sounds were marked as needed while loading (entering play marks none).
    const std::vector<std::string>& neededWhileLoading = game.m_neededSounds;
    std::vector<std::string> playSounds;
    for (int id : {51, 52, 53, 20, 19, 21, 9, 50, 26, 6, 7, 8, 39, 46, 61})
        playSounds.push_back(std::to_string(id) + " true");
    EXPECT_NE(std::search(neededWhileLoading.begin(), neededWhileLoading.end(), playSounds.begin(), playSounds.end()),
              neededWhileLoading.end());

    // The finger is still down, but the play state never sees it.
    for (int i = 0; i < 3; ++i)
    {
        input->OnTouchMoved(120 + i, 100, &finger);
        Frame();
    }
    EXPECT_TRUE(input->IsActive());
    EXPECT_TRUE(input->GetTouches().empty());
}

TEST_F(GSLoadTest, EachPassageShowsTheNextHintAndTravelReplacesThePlayState)
{
    RecordingGame& game = LaunchToSplash();
    ProgressData* progress = ProgressData::GetInstance();
    progress->m_loadingHint = 356;

    game.SetState(new GSLoad(0, 0));
    EXPECT_GT(FramesToPlay(100), 0);
    EXPECT_EQ(357, progress->m_loadingHint);

    // Travelling from play: the running play state goes with the stack and a new one is made.
    ASSERT_FALSE(CSingletonFast<GSGame>::s_instance->m_fishes.empty());
    game.SetState(new GSLoad(1, 2));
    GSGame* play = CSingletonFast<GSGame>::s_instance;
    ASSERT_NE(nullptr, play);
    EXPECT_TRUE(play->m_fishes.empty());
    EXPECT_EQ(1, play->m_location);
    EXPECT_EQ(2, play->m_spot);
    EXPECT_GT(FramesToPlay(100), 0);
    EXPECT_EQ(343, progress->m_loadingHint);

    // The menu loading takes the next one.
    game.SetState(new GSLoadMenu(GS_MAIN_MENU));
    for (int i = 0; i < 12; ++i)
        Frame();
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu"}), game.Stack());
    EXPECT_EQ(344, progress->m_loadingHint);
}
} // namespace
