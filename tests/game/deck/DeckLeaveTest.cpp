// Leaving the spot from the deck: the trip is saved (the running mission, or the free list emptied
// and the fish put back), the mission abandoned after the save, and the world map loaded; and the
// deck torn down cleanly whichever way play ends.
#include "game/deck/DeckRun.h"

#include "Actors/Fish.h"
#include "Actors/PSLivewell.h"
#include "Actors/PSTurning.h"
#include "GameStates/GSIGM.h"
#include "GameStates/GSLoadMenu.h"
#include "GameStates/TripExit.h"
#include "Progress/Livewell.h"
#include "Tutorial/Tutorial.h"

#include <cstdio>

namespace
{
using deck_test::DeckRun;

class DeckLeaveTest : public DeckRun
{
protected:
    //! A fish kept in the free list (and in the mission list while a mission runs).
    static void KeepFish(bool mission)
    {
        Fish fish;
        fish.m_info = &Fish::FishSpecies[5];
        fish.m_weight = 3.5f;
        fish.m_length = 12.0f;
        Livewell::GetInstance()->StoreFishStats(&fish, true);
        if (mission)
            Livewell::GetInstance()->StoreFishStats(&fish, false);
    }
};

TEST_F(DeckLeaveTest, LeavingSavesAbandonsTheMissionAndLoadsTheWorldMap)
{
    for (const bool mission : {false, true})
    {
        SCOPED_TRACE(mission ? "mission" : "free fishing");
        OnDeck(2);
        ProgressData* progress = ProgressData::GetInstance();
        if (mission)
        {
            StartMission(2);
            ASSERT_EQ(progress->m_currentMission[2], 1);
        }
        KeepFish(mission);
        progress->m_newMailNotice = 1;
        std::remove(documents("mission.dat").c_str());
        std::remove(documents("progress.dat").c_str());

        TapCentre(Deck()->m_leaveButton);
        ASSERT_EQ(Deck()->m_confirmState, 1);
        TapCentre(Deck()->m_yesButton);

        ASSERT_EQ(m_game->Stack(), std::vector<std::string>{"GSLoadMenu"});
        EXPECT_EQ(static_cast<GSLoadMenu*>(m_game->GetCurrentState())->m_target, GS_WORLD_MAP);
        EXPECT_EQ(CSingletonFast<CPlayer>::s_instance, nullptr);
        EXPECT_EQ(progress->m_missionActive, 0) << "no mission runs when the map opens";
        EXPECT_EQ(progress->m_newMailNotice, 0);
        EXPECT_EQ(progress->m_currentMission[2], -1);
        EXPECT_EQ(Livewell::GetInstance()->GetFishCount(true), mission ? 1 : 0);
        EXPECT_FALSE(test_support::readBytes(documents("progress.dat")).empty());
        EXPECT_EQ(test_support::readBytes(documents("mission.dat")).empty(), !mission);
        if (mission)
        {
            // The progress was saved before the mission was abandoned: its file keeps the index.
            ASSERT_TRUE(progress->SaveGameProgress(false));
            EXPECT_EQ(progress->m_currentMission[2], 1);
        }
        EXPECT_TRUE(FramesUntilTop("GSWorldMap", 80));
        TearDown();
        SetUp();
    }
}

// Outside a mission the deck's leave puts every kept fish of the spot back in play as it empties
// the free list; the pause menu's quit empties the list only.
TEST_F(DeckLeaveTest, TheFreeTripPutsTheKeptFishBack)
{
    Launch(0);
    ASSERT_GT(Play()->m_fishCount, 1);
    for (const bool release : {false, true})
    {
        for (int i = 0; i < Play()->m_fishCount; ++i)
            Play()->m_fishes[static_cast<size_t>(i)]->m_taken = true;
        KeepFish(false);
        TripExit::SaveAndAbandon(Play(), release);
        EXPECT_EQ(Livewell::GetInstance()->GetFishCount(true), 0);
        for (int i = 0; i < Play()->m_fishCount; ++i)
            EXPECT_EQ(Play()->m_fishes[static_cast<size_t>(i)]->m_taken, !release) << i;
    }
}

// Play ends with the angler on the deck (reached from aiming or from the live well, the hub up,
// flying or with the confirmation open) or in the live well: by the deck's own leave or by the
// pause menu's quit. The sanitizers watch each teardown.
TEST_F(DeckLeaveTest, PlayEndsCleanlyFromTheDeckAndTheLiveWell)
{
    enum Entry
    {
        FROM_AIMING,
        FROM_LIVEWELL,
        FLYING,
        CONFIRMING,
        IN_LIVEWELL
    };
    for (const Entry entry : {FROM_AIMING, FROM_LIVEWELL, FLYING, CONFIRMING, IN_LIVEWELL})
    {
        for (const bool pauseQuit : {false, true})
        {
            if (!pauseQuit && (entry == FLYING || entry == IN_LIVEWELL))
                continue; // the leave button is not there to press
            SCOPED_TRACE(std::to_string(entry) + (pauseQuit ? " pause menu" : " leave"));
            Launch(1);
            if (entry == FROM_AIMING)
            {
                delete Play()->m_tutorial;
                Play()->m_tutorial = nullptr;
                Angler()->SetState(new PSTurning());
                Frame();
                auto* turning = static_cast<PSTurning*>(Angler()->GetCurrentState());
                turning->m_deckButton->m_clicked = true;
                Frame();
            }
            else
            {
                if (entry == FROM_LIVEWELL || entry == IN_LIVEWELL)
                    Angler()->SetState(new PSLivewell());
                if (entry != IN_LIVEWELL)
                    Angler()->SetState(new PSDeck());
            }
            ASSERT_EQ(AnglerState(), entry == IN_LIVEWELL ? "PSLivewell" : "PSDeck");
            for (int frame = 0; entry != FLYING && entry != IN_LIVEWELL && frame < 80 && !Shown(Deck()->m_leaveButton);
                 ++frame)
                Frame();
            if (entry == CONFIRMING || !pauseQuit)
                Click(Deck()->m_leaveButton);
            if (pauseQuit)
            {
                m_game->PushState(new GSIGM());
                Click(Menu()->m_quitToMapButton);
                Click(Menu()->m_yesButton);
            }
            else
            {
                Click(Deck()->m_yesButton);
            }
            ASSERT_EQ(m_game->Stack(), std::vector<std::string>{"GSLoadMenu"});
            EXPECT_EQ(CSingletonFast<CPlayer>::s_instance, nullptr);
            EXPECT_TRUE(FramesUntilTop("GSWorldMap", 80));
            TearDown();
            SetUp();
        }
    }
}

// The game closed with the deck up and its confirmation open.
TEST_F(DeckLeaveTest, ClosingTheGameOnTheDeckIsClean)
{
    OnDeck();
    Click(Deck()->m_leaveButton);
    ASSERT_EQ(Deck()->m_confirmState, 1);
    TearDown();
    SetUp();
}
} // namespace
