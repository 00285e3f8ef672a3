// The throw's sounds by distance, leaving the throw, and aiming's life across the PDA and travel.
#include "CastRun.h"

#include "Actors/FishingLine.h"
#include "Actors/Lure.h"
#include "Actors/PSTurning.h"
#include "CVavorivo.h"
#include "GameStates/GSLoadMenu.h"
#include "GlobalServices.h"
#include "Levels/CLevel.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"

#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITimelineController.h"

#include "host/FrameTimer.h"
#include "support/Gestures.h"

#include <cmath>
#include <set>

namespace cast_test
{
namespace
{
using irr::core::vector3df;

class ThrowTest : public CastRun
{
protected:
    PSTurning* Turning() const { return dynamic_cast<PSTurning*>(Angler()->GetCurrentState()); }

    //! Tilts back and flicks (the input script) and runs until the angler's state is that one.
    void CastUntil(const char* state, int limit = 400)
    {
        const size_t heard = m_game->m_sounds.size();
        ASSERT_TRUE(FlickUntil(state, limit)) << "never reached " << state << "; the angler is in " << AnglerState();
        m_castSounds.assign(m_game->m_sounds.begin() + static_cast<long>(heard), m_game->m_sounds.end());
    }

    //! The ids of the cast-start sounds queued since the last cast began.
    std::set<unsigned int> StartSounds() const
    {
        std::set<unsigned int> ids;
        for (const test_support::SoundCall& call : m_castSounds)
            if (call.kind == "QueueSound" && call.id >= 10 && call.id <= 12)
                ids.insert(call.id);
        return ids;
    }

    bool Stopped(unsigned int id) const
    {
        for (const test_support::SoundCall& call : m_castSounds)
            if (call.kind == "StopSound" && call.id == id)
                return true;
        return false;
    }

    std::vector<test_support::SoundCall> m_castSounds;
};

// The aim point's x, so that the cast measures exactly metres from the angler's base (the aim lies
// on the water, level with y = 0, at the base's z).
float AimXFor(const vector3df& base, float metres)
{
    const double h = std::sqrt(std::pow(100.0 * metres, 2) - std::pow(static_cast<double>(base.Y), 2));
    float x = static_cast<float>(base.X - h);
    for (int i = 0; i < 64; ++i)
    {
        const float d = (vector3df(x, 0.f, base.Z) - base).getLength() * 0.01f;
        if (d == metres)
            break;
        x = std::nextafter(x, d < metres ? -1e9f : 1e9f);
    }
    return x;
}

TEST_F(ThrowTest, TheStartSoundGrowsWithTheDistanceAndTheLoopStopsAtTheSplash)
{
    LaunchInto(0, 0);
    DropTutorial();
    const struct
    {
        float metres;
        unsigned int sound;
    } casts[] = {{10.f, 12u}, {20.f, 11u}, {20.1f, 10u}};
    for (const auto& c : casts)
    {
        const vector3df base = Angler()->m_basePos;
        Angler()->m_aimArrowNode->setPosition(vector3df(AimXFor(base, c.metres), 0.f, base.Z));
        Settle();
        CastUntil("PSReeling");
        EXPECT_EQ((vector3df(Angler()->m_aimPoint) - base).getLength() * 0.01f, c.metres);
        EXPECT_EQ(StartSounds(), std::set<unsigned int>{c.sound}) << c.metres << " m";
        // The landing splash stops the cast loop and plays one of the three splashes.
        EXPECT_TRUE(Stopped(9));
        int splashes = 0;
        for (const test_support::SoundCall& call : m_castSounds)
            if (call.kind == "QueueSound" && call.id >= 32 && call.id <= 34)
                ++splashes;
        EXPECT_EQ(splashes, 1);
        Angler()->Reset();
        UntilAiming();
    }
}

TEST_F(ThrowTest, EnteringTheThrowClearsTheBigMessage)
{
    LaunchInto(0, 0);
    DropTutorial();
    Settle();
    // A message left half-way in from before the cast.
    Play()->m_messageX = 200;
    Play()->m_messageTime = 5;
    CastUntil("PSThrowing");
    EXPECT_EQ(Play()->m_messageX, 0);
    EXPECT_EQ(Play()->m_messageTime, 0u);
}

TEST_F(ThrowTest, LeavingTheThrowHidesTheLandingAndLeavingPlayDuringItIsClean)
{
    LaunchInto(0, 0);
    DropTutorial();
    Touch(240, 180);
    Settle();
    // Landed: the wave and the splash show at the lure, whose model hides.
    CastUntil("PSThrowing");
    for (int frame = 0; frame < 400 && Angler()->m_fishingLine->m_hanging | Angler()->m_fishingLine->m_throwing;
         ++frame)
        Frame();
    Frame();
    ASSERT_EQ(AnglerState(), "PSThrowing");
    EXPECT_TRUE(Angler()->m_waveNode->isVisible());
    EXPECT_TRUE(Angler()->m_splashNode->isVisible());
    EXPECT_EQ(Angler()->m_waveNode->getPosition().X, Angler()->m_fishingLine->m_points[FishingLine::kLure].X);
    ASSERT_NE(Angler()->m_lure->m_node, nullptr);
    EXPECT_FALSE(Angler()->m_lure->m_node->isVisible());
    const size_t heard = m_game->m_sounds.size();
    Angler()->Reset();
    EXPECT_FALSE(Angler()->m_waveNode->isVisible());
    EXPECT_FALSE(Angler()->m_splashNode->isVisible());
    ASSERT_GT(m_game->m_sounds.size(), heard);
    EXPECT_EQ(m_game->m_sounds[heard].kind, "StopSound");
    EXPECT_EQ(m_game->m_sounds[heard].id, 9u);
    EXPECT_TRUE(Angler()->m_lure->m_node->isVisible()) << "aiming shows the lure again";

    // Leaving for the menu while the lure flies.
    UntilAiming();
    Settle();
    CastUntil("PSThrowing");
    for (int frame = 0; frame < 100 && !Angler()->m_fishingLine->m_throwing; ++frame)
        Frame();
    ASSERT_TRUE(Angler()->m_fishingLine->m_throwing);
    setRand(1);
    m_game->SetState(new GSLoadMenu(GS_MAIN_MENU));
    EXPECT_TRUE(FramesUntilTop("GSMainMenu", 120));
    EXPECT_EQ(Angler(), nullptr);
}

TEST_F(ThrowTest, TheLureIsSetUpAgainInPlaceAndItsClipsFollowTheReelingSpeed)
{
    LaunchInto(0, 0);
    Lure* lure = Angler()->m_lure;
    ASSERT_NE(lure->m_node, nullptr);
    ASSERT_NE(lure->m_anim, nullptr);
    EXPECT_LT(lure->m_bottom, lure->m_top);
    irr::scene::ISceneNode* root = CVavorivo::s_scene->getRootSceneNode();
    const size_t children = root->getChildren().size();
    irr::scene::ISceneNode* first = lure->m_node;
    first->grab();
    lure->Init();
    EXPECT_EQ(root->getChildren().size(), children) << "one lure model in the scene";
    EXPECT_EQ(first->getParent(), nullptr) << "the old model left the scene";
    first->drop();
    lure->SetAnimSpeed(0.f);
    ASSERT_NE(CPlayer::FirstTimeline(lure->m_node), nullptr);
    EXPECT_EQ(CPlayer::FirstTimeline(lure->m_node)->getScale(), 0.5f);
}

TEST_F(ThrowTest, AimingLivesThroughThePdaTwiceAndTravel)
{
    LaunchInto(0, 0);
    DropTutorial();
    Frame();
    // No mission: every fish area is hinted at, each once, 0 in the slot left over.
    const int areas = static_cast<int>(CLevel::GetInstance()->m_fishesAreas.size());
    ASSERT_GT(areas, 1);
    std::vector<int> order = Turning()->m_hintOrder;
    std::sort(order.begin(), order.end());
    for (int i = 0; i < areas; ++i)
        EXPECT_EQ(order.at(static_cast<size_t>(i)), i);

    for (int visit = 0; visit < 2; ++visit)
    {
        ASSERT_NE(Turning()->m_pdaButton, nullptr);
        ASSERT_TRUE(Turning()->m_pdaButton->m_enabled);
        const size_t heard = m_game->m_sounds.size();
        Turning()->m_pdaButton->m_clicked = true;
        Frame();
        ASSERT_EQ(Top(), "GSPDA");
        ASSERT_GT(m_game->m_sounds.size(), heard);
        EXPECT_EQ(m_game->m_sounds[heard].id, 44u) << "the PDA's opening sound";
        EXPECT_TRUE(Turning()->m_hintOrder.empty()) << "freed while the PDA covers play";
        EXPECT_FALSE(Turning()->m_pdaButton->m_enabled);
        if (visit == 0)
        {
            m_game->PopState();
            Frame();
            ASSERT_EQ(Top(), "GSGame");
            EXPECT_EQ(Turning()->m_hintCount, areas) << "built again on return";
        }
    }
    Travel(0, 1);
    UntilAiming();
    EXPECT_EQ(Turning()->m_hintCount, static_cast<int>(CLevel::GetInstance()->m_fishesAreas.size()));
}

TEST_F(ThrowTest, AMissionWhoseSpeciesLivesInNoAreaShowsNoHint)
{
    LaunchInto(0, 0);
    DropTutorial();
    ProgressData* progress = ProgressData::GetInstance();
    // An ordinary mission (not a tournament) of the location.
    int number = 0;
    while (number < 10 && (!progress->GetEntry(0, number) || progress->GetEntry(0, number)->getMissionType() != 0))
        ++number;
    GameObjectives* mission = progress->GetEntry(0, number);
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(mission->GetObjective(0), nullptr);
    // A species that is first in no fish area of the spot.
    std::set<int> listed;
    for (irr::u32 i = 0; i < CLevel::GetInstance()->m_fishesAreas.size(); ++i)
        if (!CLevel::GetInstance()->m_fishesAreas[i]->GetFishInfos().empty())
            listed.insert(CLevel::GetInstance()->m_fishesAreas[i]->GetFishInfos()[0]->species);
    int species = 0;
    while (listed.count(species))
        ++species;
    mission->GetObjective(0)->m_species = species;
    progress->m_currentMission[0] = number;
    progress->m_missionActive = 1;

    // The aiming state builds its hints again when the PDA closes.
    Turning()->m_pdaButton->m_clicked = true;
    Frame();
    ASSERT_EQ(Top(), "GSPDA");
    m_game->PopState();
    Frame();
    ASSERT_EQ(AnglerState(), "PSTurning");
    EXPECT_EQ(Turning()->m_hintCount, 0);
    // Past the hint's 5000 ms: nothing to show.
    for (int frame = 0; frame < 170; ++frame)
    {
        Frame();
        ASSERT_FALSE(Turning()->m_hintActive) << frame;
    }
    EXPECT_LT(Turning()->m_hintTimer, 5000u) << "the hint's turn came and went";

    // A new aim tells how many fish are still needed, once per change of that count.
    {
        const Objectives* objective = mission->GetObjective(0);
        const int remaining = objective->m_target - static_cast<int>(objective->m_value);
        ASSERT_GT(remaining, 0);
        progress->m_shownCount = -1;
        Angler()->Reset();
        EXPECT_TRUE(Turning()->m_showObjectiveNotice);
        EXPECT_EQ(progress->m_shownCount, remaining);
        Angler()->Reset();
        EXPECT_FALSE(Turning()->m_showObjectiveNotice) << "the same count again";
    }
    progress->m_missionActive = 0;
}

TEST_F(ThrowTest, TheDeckButtonOpensTheDeck)
{
    LaunchInto(0, 0);
    DropTutorial();
    Frame();
    ASSERT_TRUE(Turning()->m_deckButton->m_enabled);
    const size_t heard = m_game->m_sounds.size();
    Turning()->m_deckButton->m_clicked = true;
    Frame();
    EXPECT_EQ(AnglerState(), "PSDeck");
    ASSERT_GT(m_game->m_sounds.size(), heard);
    EXPECT_EQ(m_game->m_sounds[heard].kind, "QueueSound");
    EXPECT_EQ(m_game->m_sounds[heard].id, 18u);
    EXPECT_FALSE(Play()->m_paintMissionDeck);
}

} // namespace
} // namespace cast_test
