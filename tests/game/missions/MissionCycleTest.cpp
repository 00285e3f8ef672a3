// The life cycle on the virtual clock: the opening chain, accepting, the clock and its pauses,
// completion and reward, competitors and places, tournaments, abandoning.
#include "MissionsTestSupport.h"

#include "Actors/Fish.h"
#include "Missions/MissionReward.h"

#include "support/VirtualClock.h"

namespace
{
using content::MissionRecordDesc;
using missions_test::MissionsTest;
using missions_test::Record;

class MissionCycleTest : public MissionsTest
{
protected:
    void SetUp() override
    {
        MissionsTest::SetUp();
        std::vector<MissionRecordDesc> records = content::DefaultMissionScripts();
        // The chain's first mission: three fish of species 6 at location 1, spot 0.
        MissionRecordDesc& first = Record(records, 1, 0);
        first.spot = 0;
        first.objectives[0].type = 5;
        first.objectives[0].species = 6;
        first.objectives[0].target = 3;
        first.money = 400;
        first.items = {{2, 4}};
        // A ten-minute tournament at location 2.
        MissionRecordDesc& tournament = Record(records, 2, 4);
        tournament.spot = 1;
        tournament.objectives[0].timeLimit = 10;
        tournament.money = 700;
        WriteScripts(records);
        m_progress->ResetProgress();
    }

    int IndexOfMail(int location, int number)
    {
        for (size_t i = 0; i < m_progress->m_mails.size(); ++i)
            if (m_progress->m_mails[i]->m_location == location && m_progress->m_mails[i]->m_number == number)
                return static_cast<int>(i);
        return -1;
    }

    test_support::VirtualClock m_clock;
};

TEST_F(MissionCycleTest, ChainMissionFromMailToReward)
{
    Play(1, 0);
    m_progress->CheckMissionTrigger();
    EXPECT_TRUE(m_progress->m_mails.empty()); // no fish kept yet
    Keep(6, 2.0f, true);
    m_progress->CheckMissionTrigger();
    ASSERT_EQ(m_progress->m_mails.size(), 1u);
    EXPECT_EQ(m_progress->m_mails[0]->m_location, 1);
    EXPECT_EQ(m_progress->m_mails[0]->m_number, 0);
    EXPECT_EQ(m_progress->m_chainStep, 1);
    EXPECT_EQ(m_progress->m_newMailNotice, 1);
    EXPECT_EQ(m_progress->m_unreadMail, 1);
    m_progress->CheckMissionTrigger(); // the entry is not done: nothing more
    EXPECT_EQ(m_progress->m_mails.size(), 1u);

    // Accepted at its spot: the clock starts at once.
    ASSERT_TRUE(m_progress->AcceptMission(0, true));
    EXPECT_EQ(m_progress->m_currentMission[1], 0);
    EXPECT_EQ(m_progress->m_shownCount, 3);
    EXPECT_EQ(m_progress->m_missionActive, 1);
    EXPECT_EQ(m_progress->m_missionStarted, 1);
    EXPECT_EQ(m_progress->m_atMissionSpot, 1);
    EXPECT_EQ(m_progress->m_holdCompletion, 0);
    EXPECT_TRUE(CSingletonFast<GSGame>::s_instance->m_paintMissionDeck);

    GameObjectives* entry = m_progress->GetEntry(1, 0);
    m_clock.advance(30000);
    Keep(6, 1.0f, false);
    Keep(6, 1.5f, false);
    m_progress->CheckMissionDone();
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(entry->getTimeMission(), 30000);

    // A minute's pause keeps the elapsed time.
    m_progress->SetMissionPause(true);
    m_clock.advance(60000);
    m_progress->SetMissionPause(false);
    m_clock.advance(1000);
    Keep(6, 3.0f, false);
    // The mission's end gives the spot's fish back their sizes and recounts them (no fish here).
    CSingletonFast<GSGame>::s_instance->m_fishCount = 7;
    m_progress->CheckMissionDone();
    EXPECT_EQ(entry->getTimeMission(), 31000);

    const std::vector<GSMissionFinished*> results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]->m_success);
    EXPECT_TRUE(results[0]->m_reportFirst);
    EXPECT_EQ(results[0]->m_reward, entry->GetReward());
    EXPECT_EQ(results[0]->m_phase, GSMissionFinished::PHASE_REPORT);
    EXPECT_EQ(m_progress->GetMoney(), 450);
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_LINE, 0), 1);
    EXPECT_EQ(Statistics::GetInstance()->m_missionsWon, 1);
    EXPECT_TRUE(entry->getMissionDone());
    EXPECT_EQ(m_progress->m_mails[0]->m_done, 1);
    EXPECT_EQ(m_progress->m_missionActive, 0);
    EXPECT_EQ(CSingletonFast<GSGame>::s_instance->m_fishCount, 0);

    // The chain moves on once the entry is done.
    m_progress->m_currentMission[1] = -1; // the result screen's part
    m_progress->CheckMissionTrigger();
    EXPECT_EQ(m_progress->m_mails.size(), 2u);
    EXPECT_EQ(m_progress->m_mails[1]->m_number, 1);
    EXPECT_EQ(m_progress->m_chainStep, 2);
}

TEST_F(MissionCycleTest, FinishedChainRerunsItsLastStepOnce)
{
    Play(0, 0);
    m_progress->m_chainStep = ProgressData::kChainLength;
    m_progress->CheckMissionTrigger();
    EXPECT_TRUE(m_progress->m_mails.empty()); // (2, 2) is not done yet
    m_progress->GetEntry(2, 2)->setMissionDone(true);
    m_progress->CheckMissionTrigger();
    ASSERT_EQ(m_progress->m_mails.size(), 4u);
    for (int location = 0; location < 4; ++location)
        EXPECT_EQ(IndexOfMail(location, 3), location);
    EXPECT_EQ(m_progress->m_chainActive, 0);

    // After a restart the chain runs again once; its mails exist and are not posted twice.
    m_progress->m_chainActive = 1;
    m_progress->CheckMissionTrigger();
    EXPECT_EQ(m_progress->m_mails.size(), 4u);
    EXPECT_EQ(m_progress->m_mailsReceived[0], 1);
    EXPECT_EQ(m_progress->m_chainActive, 0);
}

TEST_F(MissionCycleTest, CompetitorsAndPlaces)
{
    for (int run = 0; run < 20; ++run)
    {
        m_progress->GenerateCompetitorsValues(5.0f, 30.0f);
        ASSERT_EQ(m_progress->m_competitors.size(), 9u);
        EXPECT_EQ(m_progress->m_competitors[0], 30.0f);
        EXPECT_EQ(m_progress->m_competitors[8], 5.0f);
        for (irr::u32 i = 1; i < 9; ++i)
            EXPECT_LE(m_progress->m_competitors[i], m_progress->m_competitors[i - 1]);
        for (irr::u32 i = 5; i < 9; ++i)
            EXPECT_EQ(m_progress->m_competitors[i], static_cast<float>(static_cast<int>(m_progress->m_competitors[i])));
    }

    EXPECT_EQ(m_progress->GetPlayerRank(), 9.0f); // nothing accepted
    Play(2, 1);
    m_progress->m_currentMission[2] = 4;
    m_progress->m_competitors.clear();
    for (float value : {20.0f, 18.0f, 17.0f, 16.0f, 15.0f, 14.0f, 13.0f, 12.0f, 11.0f})
        m_progress->m_competitors.push_back(value);
    Objectives* objective = m_progress->GetEntry(2, 4)->GetObjective(0);
    for (const auto& c : std::vector<std::pair<float, float>>{{20.0f, 1.0f}, {20.5f, 0.0f}, {10.0f, 9.0f}})
    {
        objective->m_value = c.first;
        EXPECT_EQ(m_progress->GetPlayerRank(), c.second) << c.first;
    }
}

TEST_F(MissionCycleTest, TournamentRunsItsFullTime)
{
    m_progress->m_chainActive = 0;
    Play(2, 1);
    m_progress->AddMail(2, 4);
    const int mail = IndexOfMail(2, 4);
    ASSERT_GE(mail, 0);
    ASSERT_TRUE(m_progress->AcceptMission(mail, true));
    EXPECT_EQ(m_progress->m_shownRank, 9);
    EXPECT_EQ(m_progress->m_competitors[0], 30.0f + 10 * 2);
    // Far ahead of every competitor, yet not done before ten minutes.
    Keep(3, 500.0f, false);
    m_clock.advance(599999);
    m_progress->CheckMissionDone();
    EXPECT_TRUE(Results().empty());
    m_clock.advance(1);
    m_progress->CheckMissionDone();
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_TRUE(Results()[0]->m_success);
    EXPECT_FALSE(Results()[0]->m_reportFirst);
    EXPECT_EQ(Results()[0]->m_phase, GSMissionFinished::PHASE_EVENT_OVER) << "ended by itself";
    EXPECT_EQ(Statistics::GetInstance()->m_tournamentsWon, 1);
    EXPECT_EQ(m_progress->GetMoney(), 750);

    // Accepted again and ended early without a winning value: lost, shown without the ranking.
    m_progress->GetEntry(2, 4)->setMissionDone(false);
    Livewell::GetInstance()->Reset(false);
    ASSERT_TRUE(m_progress->AcceptMission(mail, true));
    m_clock.advance(1000);
    m_progress->CheckMissionDone();
    m_progress->EndMissionNow();
    m_progress->CheckMissionDone();
    ASSERT_EQ(Results().size(), 2u);
    EXPECT_FALSE(Results()[1]->m_success);
    EXPECT_EQ(Results()[1]->m_phase, GSMissionFinished::PHASE_RANKING) << "ended early";
    EXPECT_EQ(Results()[1]->m_reward, nullptr);
}

// A new run's clock shows the time the run begins with from its acceptance on, whatever an earlier
// run of the entry last measured: accepted at the spot it starts at once; accepted away from it,
// it stands until the spot starts it, however often it is read meanwhile.
TEST_F(MissionCycleTest, ANewRunsClockShowsItsFullTimeFromTheStart)
{
    m_progress->m_chainActive = 0;
    Play(2, 1);
    m_progress->AddMail(2, 4);
    const int mail = IndexOfMail(2, 4);
    ASSERT_GE(mail, 0);
    GameObjectives* entry = m_progress->GetEntry(2, 4);
    // A first run won after 39 s: the win keeps what its clock measured, 09:21 left.
    ASSERT_TRUE(m_progress->AcceptMission(mail, true));
    Keep(3, 500.0f, false);
    m_clock.advance(39000);
    m_progress->CheckMissionDone();
    EXPECT_EQ(entry->getCountDown(), 561000);
    m_progress->EndMissionNow();
    m_progress->CheckMissionDone();
    ASSERT_EQ(Results().size(), 1u);
    ASSERT_TRUE(Results()[0]->m_success);
    Livewell::GetInstance()->Reset(false);

    m_clock.advance(5000);
    ASSERT_TRUE(m_progress->AcceptMission(mail, true));
    EXPECT_EQ(entry->getCountDown(), 600000) << "accepted at its spot";
    Keep(3, 500.0f, false);
    m_clock.advance(1000);
    m_progress->CheckMissionDone();
    EXPECT_EQ(entry->getCountDown(), 599000);
    m_progress->EndMissionNow();
    m_progress->CheckMissionDone();
    ASSERT_EQ(Results().size(), 2u);
    Livewell::GetInstance()->Reset(false);

    Play(2, 0);
    m_progress->AddMail(2, 4);
    ASSERT_TRUE(m_progress->AcceptMission(IndexOfMail(2, 4), true));
    EXPECT_EQ(m_progress->m_atMissionSpot, 0);
    EXPECT_EQ(entry->getCountDown(), 600000) << "accepted away from its spot";
    m_clock.advance(3500);
    entry->isObjectiveComplete();
    m_progress->SetMissionPause(true);
    m_progress->SetMissionPause(false);
    EXPECT_EQ(entry->getCountDown(), 600000) << "held until the spot starts it";
    Play(2, 1);
    m_progress->SetMissionStartTime();
    m_clock.advance(1000);
    m_progress->CheckMissionDone();
    EXPECT_EQ(entry->getCountDown(), 599000);
}

TEST_F(MissionCycleTest, MailsAcceptingAndAbandoning)
{
    m_progress->m_chainActive = 0;
    // A fish kept during the mission, which abandoning it lets go.
    GSGame* play = Play(0, 2);
    Fish* kept = new Fish();
    kept->m_taken = true;
    play->m_fishes.push_back(kept);
    play->m_fishCount = 1;
    m_progress->AddMail(0, 0);
    m_progress->AddMail(0, 0);
    EXPECT_EQ(m_progress->m_mails.size(), 1u);
    EXPECT_EQ(m_progress->m_mailsReceived[0], 1);

    // Accepted away from its spot: the clock waits for the spot.
    ASSERT_TRUE(m_progress->AcceptMission(0, true));
    EXPECT_EQ(m_progress->m_atMissionSpot, 0);
    EXPECT_EQ(m_progress->m_missionStarted, 0);
    EXPECT_EQ(m_progress->m_startRequested, 1);
    EXPECT_FALSE(m_progress->AcceptMission(1, true));

    // A location with an accepted entry offers nothing new.
    m_progress->GetEntry(0, 0)->setMissionDone(true);
    m_progress->CheckMissionTrigger();
    EXPECT_EQ(m_progress->m_mails.size(), 1u);

    m_progress->AbandonMission();
    EXPECT_EQ(m_progress->m_currentMission[0], -1);
    EXPECT_EQ(m_progress->m_missionActive, 0);
    EXPECT_FALSE(m_progress->GetEntry(0, 0)->getMissionDone());
    EXPECT_FALSE(kept->m_taken);

    // Without a play state the mission operations do nothing.
    delete CSingletonFast<GSGame>::s_instance;
    ASSERT_TRUE(m_progress->AcceptMission(0, false));
    m_progress->SetMissionStartTime();
    EXPECT_EQ(m_progress->m_startRequested, 1);
    m_progress->CheckMissionDone();
    m_progress->InstanceWin();
    m_progress->CheckMissionTrigger();
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(m_progress->GetPlayerRank(), 9.0f);
    m_progress->AbandonMission(); // the accepted mail's location
    EXPECT_EQ(m_progress->m_currentMission[0], -1);
}

TEST_F(MissionCycleTest, SavedTimeResumesAfterARestart)
{
    m_progress->m_chainActive = 0;
    Play(0, 0);
    m_progress->AddMail(0, 0);
    ASSERT_TRUE(m_progress->AcceptMission(0, true));
    m_clock.advance(45000);
    m_progress->CheckMissionDone();
    ASSERT_TRUE(m_progress->SaveCurrentMission(true));
    ASSERT_TRUE(m_progress->SaveGameProgress(true));

    delete m_progress;
    m_progress = ProgressData::GetInstance();
    m_progress->LoadProgress();
    EXPECT_EQ(m_progress->m_missionStarted, 1);
    EXPECT_EQ(m_progress->m_savedElapsed, 45000);
    EXPECT_EQ(m_progress->m_missionActive, 0);
    ASSERT_TRUE(m_progress->AcceptMission(0, false)); // from the front end: the saved time stays
    m_clock.advance(5000);
    m_progress->CheckMissionDone();
    EXPECT_EQ(m_progress->GetEntry(0, 0)->getTimeMission(), 50000);

    // The debug win pays whatever the objectives say.
    m_progress->InstanceWin();
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_TRUE(Results()[0]->m_success);
    EXPECT_EQ(m_progress->m_mails[0]->m_done, 1);
}

} // namespace
