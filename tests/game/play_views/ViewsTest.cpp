// The two views of the spot in the launched game: which fish areas come into view when the view
// goes under, what happens to the fish, the camera and the touches at a switch, and the per-side
// work (cross-fade, tap cheats) inside the real frame.
#include "game/play/PlayRun.h"

#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "TouchScreen/CControlManager.h"
#include "data/WorldTables.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

#include <algorithm>
#include <cmath>

namespace play_test
{
namespace
{
const float kDegrees = irr::core::PI / 180.f;

class ViewsTest : public PlayRun
{
protected:
    void Enter()
    {
        LaunchInto(0, 0);
        play = Play();
        ASSERT_NE(play, nullptr);
        ASSERT_FALSE(GSGame::m_underWater);
        // The angler stays put: its states would switch the view themselves.
        Angler()->SetState(new RecordingState());
    }

    //! The line from the rod tip at the origin to the lure 300 units along x.
    void CastAlongX()
    {
        FishingLine* line = Angler()->m_fishingLine;
        ASSERT_NE(line, nullptr);
        for (int i = 0; i < FishingLine::kPointCount; ++i)
            line->m_points[i] = irr::core::vector3df(300.f * i / FishingLine::kLure, -1.f, 0.f);
    }

    static std::vector<std::string> Since(const std::vector<std::string>& calls, size_t from)
    {
        return std::vector<std::string>(calls.begin() + static_cast<long>(from), calls.end());
    }

    GSGame* play = nullptr;
};

TEST_F(ViewsTest, AnAreaIsInViewByItsDistanceFromTheLineAndItsKind)
{
    Enter();
    const irr::core::vector3df tip(0, 0, 0);
    const irr::core::vector3df lure(300, 0, 0);
    struct Case
    {
        unsigned int id;
        irr::core::vector3df centre;
        float radius;
        bool tutorial;
        bool inView;
    };
    const Case cases[] = {
        {3, {120, 0, 150}, 60, false, true},  // 150 from the line, reach 160
        {3, {120, 0, 170}, 60, false, false}, // 170 from the line
        {3, {120, 0, -160}, 60, false, true}, // just touching, on the other side
        {3, {-400, 0, 0}, 60, false, true},   // behind the rod tip, on the line
        {69, {120, 0, 0}, 60, false, true},
        {70, {120, 0, 0}, 60, false, false}, // the tutorial's areas only while it runs
        {70, {120, 0, 0}, 60, true, true},
        {69, {120, 0, 0}, 60, true, false},
    };
    for (const Case& c : cases)
    {
        FishesArea area(c.id, c.centre, c.radius, "none.wp");
        EXPECT_EQ(GSGame::IsAreaInView(area, tip, lure, c.tutorial), c.inView)
            << "id " << c.id << " at (" << c.centre.X << ", " << c.centre.Z << ")";
    }
    // A lure at the tip has no direction: only the distance from the tip counts.
    FishesArea near(1, irr::core::vector3df(0, 0, 150), 60, "none.wp");
    FishesArea far(1, irr::core::vector3df(0, 0, 170), 60, "none.wp");
    EXPECT_TRUE(GSGame::IsAreaInView(near, tip, tip, false));
    EXPECT_FALSE(GSGame::IsAreaInView(far, tip, tip, false));
}

TEST_F(ViewsTest, TheFishFollowTheSidesAndOnlyUntakenFishOfVisibleAreasComeBackUnder)
{
    Enter();
    ASSERT_GE(play->m_fishes.size(), 4u);
    // Entering play went up: every fish is hidden and asleep.
    for (Fish* fish : play->m_fishes)
    {
        EXPECT_FALSE(fish->IsActive());
        EXPECT_FALSE(fish->m_node->isVisible());
    }

    // Two areas of our own, one beside the cast and one far from it, of the kind that counts now.
    CLevel* level = CLevel::GetInstance();
    const unsigned int id = play->IsTutorialRunning() ? 75 : 5;
    FishesArea seen(id, irr::core::vector3df(150, 0, 100), 60, "none.wp");
    FishesArea unseen(id, irr::core::vector3df(150, 0, 400), 60, "none.wp");
    const irr::core::array<FishesArea*> spotAreas = level->m_fishesAreas;
    level->m_fishesAreas.clear();
    level->m_fishesAreas.push_back(&seen);
    level->m_fishesAreas.push_back(&unseen);
    std::vector<FishesArea*> ownAreas;
    for (Fish* fish : play->m_fishes)
        ownAreas.push_back(fish->m_area);
    Fish* free = play->m_fishes[0];
    Fish* taken = play->m_fishes[1];
    Fish* away = play->m_fishes[2];
    Fish* landed = play->m_fishes[3];
    free->m_area = taken->m_area = landed->m_area = &seen;
    away->m_area = &unseen;
    taken->m_taken = true;
    landed->m_inCatchScene = true;
    CastAlongX();

    play->SetUnderwater(true);
    EXPECT_TRUE(free->IsActive());
    EXPECT_TRUE(free->m_node->isVisible());
    for (Fish* fish : {taken, away})
    {
        EXPECT_FALSE(fish->IsActive());
        EXPECT_FALSE(fish->m_node->isVisible());
    }
    EXPECT_FALSE(landed->m_inCatchScene) << "the catch scene's fish is reset";
    EXPECT_EQ(Angler()->m_fishingLine->m_splashTime, 150);

    // Going up with a fish in the catch scene: only that one stays.
    free->m_inCatchScene = true;
    play->SetUnderwater(false);
    EXPECT_TRUE(free->IsActive());
    EXPECT_TRUE(free->m_node->isVisible());
    EXPECT_TRUE(free->m_inCatchScene);
    // Above water as under it, the fish keeps its painted colours: the scenes carry no lights.
    ASSERT_NE(free->m_geometry, nullptr);
    ASSERT_GT(free->m_geometry->getMaterialCount(), 0u);
    EXPECT_FALSE(free->m_geometry->getMaterial(0).getFlag(irr::video::EMF_LIGHTING));
    for (size_t i = 1; i < play->m_fishes.size(); ++i)
    {
        EXPECT_FALSE(play->m_fishes[i]->IsActive()) << i;
        EXPECT_FALSE(play->m_fishes[i]->m_node->isVisible()) << i;
    }

    free->m_inCatchScene = false;
    for (size_t i = 0; i < play->m_fishes.size(); ++i)
        play->m_fishes[i]->m_area = ownAreas[i];
    level->m_fishesAreas = spotAreas;
}

TEST_F(ViewsTest, ASwitchSetsTheCameraDropsTheTouchesAndHappensOncePerSide)
{
    Enter();
    CastAlongX();
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->getFOV(), 45 * kDegrees);
    EXPECT_FLOAT_EQ(camera->getNearValue(), 10.f);
    EXPECT_FLOAT_EQ(camera->getFarValue(), 28000.f);
    CLevel* level = CLevel::GetInstance();
    CPlayer* angler = Angler();

    CControlManager* input = CControlManager::GetInstance();
    int finger = 0;
    input->OnTouchDown(200, 150, &finger);
    ASSERT_NE(input->GetTouchWithId(0), nullptr);
    const size_t sounds = m_game->m_soundCalls.size();

    play->SetUnderwater(true);
    EXPECT_TRUE(GSGame::m_underWater);
    EXPECT_FLOAT_EQ(camera->getFOV(), 35 * kDegrees);
    EXPECT_FLOAT_EQ(camera->getNearValue(), 2.f);
    EXPECT_FLOAT_EQ(camera->getFarValue(), play->GetLocation()->fogEnd);
    EXPECT_EQ(input->GetTouchWithId(0), nullptr) << "no touch survives a switch";
    if (level->m_upWaterNode)
    {
        EXPECT_FALSE(level->m_upWaterNode->isVisible());
    }
    if (level->m_underWaterNode)
    {
        EXPECT_TRUE(level->m_underWaterNode->isVisible());
    }
    ASSERT_NE(angler->m_resetButton, nullptr);
    EXPECT_TRUE(angler->m_resetButton->m_visible && angler->m_resetButton->m_enabled);
    if (angler->m_boatNode && angler->m_boatUnderNode)
    {
        EXPECT_FALSE(angler->m_boatNode->isVisible());
        EXPECT_TRUE(angler->m_boatUnderNode->isVisible());
        EXPECT_EQ(angler->m_boatUnderNode->getPosition(), angler->m_boatNode->getAbsolutePosition());
    }
    EXPECT_EQ(Since(m_game->m_soundCalls, sounds), (std::vector<std::string>{"PlaySound 61 loop"}));
    EXPECT_EQ(play->m_ambientFadeTime, 0u);

    // The same side again changes nothing.
    camera->setFOV(1.f);
    input->OnTouchDown(200, 150, &finger);
    play->m_ambientFadeTime = 400;
    play->SetUnderwater(true);
    EXPECT_FLOAT_EQ(camera->getFOV(), 1.f);
    EXPECT_NE(input->GetTouchWithId(0), nullptr);
    EXPECT_EQ(play->m_ambientFadeTime, 400u);
    EXPECT_EQ(Since(m_game->m_soundCalls, sounds).size(), 1u);

    play->SetUnderwater(false);
    EXPECT_FALSE(GSGame::m_underWater);
    EXPECT_FLOAT_EQ(camera->getFOV(), 45 * kDegrees);
    EXPECT_FLOAT_EQ(camera->getNearValue(), 10.f);
    EXPECT_FLOAT_EQ(camera->getFarValue(), 28000.f);
    EXPECT_EQ(input->GetTouchWithId(0), nullptr);
    EXPECT_FALSE(angler->m_resetButton->m_visible || angler->m_resetButton->m_enabled);
    if (angler->m_boatNode)
    {
        EXPECT_TRUE(angler->m_boatNode->isVisible());
    }
}

TEST_F(ViewsTest, TheFrameCrossFadesTheAmbientLoopsAfterASwitch)
{
    Enter();
    CastAlongX();
    const int up = play->m_ambientUpId;
    ASSERT_GE(up, 0);
    play->SetUnderwater(true);
    const size_t sounds = m_game->m_soundCalls.size();
    Frame();
    EXPECT_GT(play->m_ambientFadeTime, 0u);
    EXPECT_LT(play->m_ambientFadeTime, 1000u);
    for (int frame = 0; frame < 80 && play->m_ambientFadeTime < 1000; ++frame)
        Frame();
    Frame();
    ASSERT_GE(play->m_ambientFadeTime, 1000u);
    const std::vector<std::string> calls = Since(m_game->m_soundCalls, sounds);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "StopSound " + std::to_string(up)), calls.end())
        << "the loop above stops once the loop below has faded in";
    EXPECT_GT(play->m_underwaterTime, 0u);
}

#ifdef ANGLECREST_TAP_CHEATS
TEST_F(ViewsTest, TheFrameReadsTheTapCheatsUnderWaterOnly)
{
    Enter();
    CastAlongX();
    CControlManager* input = CControlManager::GetInstance();
    int finger = 0;
    // Clear of the pause and reset buttons.
    const auto tap = [&](char region) {
        const int y = region == 'U' ? 80 : 280;
        input->OnTouchDown(400, y, &finger);
        input->OnTouchUp(400, y, &finger);
        Frame();
    };
    const bool before = play->m_cheatAttract;

    // Above water the taps count for nothing.
    for (char region : std::string("UUUULLLL"))
        tap(region);
    EXPECT_EQ(play->m_cheatAttract, before);

    play->SetUnderwater(true);
    // The first release after entering only starts the counters.
    tap('L');
    for (char region : std::string("UUUULLLL"))
        tap(region);
    EXPECT_NE(play->m_cheatAttract, before);
    EXPECT_EQ(play->m_cheatMessage, 1);
    EXPECT_GT(play->m_cheatMessageTime, 0);
}
#endif

} // namespace
} // namespace play_test
