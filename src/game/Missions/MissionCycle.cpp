// The life cycle of the mission entries as the progress drives it: mails offered by the opening
// chain and by the locations' triggers, accepting and abandoning, the clock, completion, rewards,
// competitors and the player's place.
#include "Progress/ProgressData.h"

#include "AnglecrestGame.h"
#include "GameObjectives.h"
#include "GlobalServices.h"
#include "MissionReward.h"
#include "Objectives.h"
#include "data/FishTables.h"
#include "Progress/Livewell.h"
#include "Progress/Statistics.h"
#include "GameStates/GSGame.h" // the play state's singleton
#include "GameStates/GSMissionFinished.h" // the result screen it pushes

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// The mails the finished chain posts last: the fourth entry of locations 0 to 3.
const int kChainEndNumber = 3;

// Sets the pending-result flag even when no game singleton exists to push the result screen onto.
void ShowResult(bool won, bool isMission, MissionReward* reward, bool rankView)
{
    ProgressData::GetInstance()->m_resultPending = 1;
    if (AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance)
        game->PushState(new GSMissionFinished(won, isMission, reward, rankView));
}

// Empties the mission list and lets the spot's fish go.
void ClearMissionCatch()
{
    Livewell::GetInstance()->Reset(false);
    if (GSGame* play = CSingletonFast<GSGame>::s_instance)
        play->ReleaseFishes();
}
} // namespace

// Saves progress only when PostMail returns true, so a refused mail leaves the save untouched.
void ProgressData::AddMail(int location, int number)
{
    if (PostMail(location, number))
        SaveGameProgress(true);
}

// While the opening chain is active it advances at most one step per call and skips the location's
// own trigger entirely; otherwise it offers the location's next entry once its trigger fires.
void ProgressData::CheckMissionTrigger()
{
    const int location = PlayLocation();
    if (location < 0)
        return;
    if (m_chainActive)
    {
        const int step = m_chainStep;
        const auto done = [&](int pair)
        {
            const GameObjectives* entry = GetEntry(m_missionChain[pair][0], m_missionChain[pair][1]);
            return entry && entry->getMissionDone();
        };
        const auto exists = [&](int pair) { return GetEntry(m_missionChain[pair][0], m_missionChain[pair][1]); };
        // A step whose entry is absent waits rather than moving on without a mail.
        if (step == 0)
        {
            // The first chain mail waits for at least one fish in the livewell's count as well as
            // for its entry.
            if (Livewell::GetInstance()->GetFishCount(true) >= 1 && exists(0))
            {
                AddMail(m_missionChain[0][0], m_missionChain[0][1]);
                m_chainStep = 1;
                m_newMailNotice = 1;
            }
        }
        else if (step >= 1 && step < kChainLength)
        {
            // Step n posts pair n only after pair n-1 is done, so the chain cannot skip ahead of
            // the player.
            if (done(step - 1) && exists(step))
            {
                AddMail(m_missionChain[step][0], m_missionChain[step][1]);
                ++m_chainStep;
            }
        }
        else if (step == kChainLength && done(kChainLength - 1))
        {
            // After the last pair is done, entry number 3 of each of locations 0 to 3 is mailed
            // and the chain ends for good.
            for (int chainLocation = 0; chainLocation < 4; ++chainLocation)
                AddMail(chainLocation, kChainEndNumber);
            m_chainActive = 0;
        }
        return;
    }
    // m_mailsReceived holds the number of the location's next entry to offer; nothing is offered
    // while an entry of that location is current (-1 means none) or past the last entry.
    const int next = m_mailsReceived[location];
    if (m_currentMission[location] != -1 || next < 0 || next >= kMissionsPerLocation)
        return;
    GameObjectives* entry = GetEntry(location, next);
    if (entry && entry->isObjectiveTrigger())
        AddMail(location, next);
}

// Returns false with no state changed for an index outside the mail list or a mail naming no
// entry.
bool ProgressData::AcceptMission(int mailIndex, bool duringPlay)
{
    if (mailIndex < 0 || static_cast<size_t>(mailIndex) >= m_mails.size())
        return false;
    const MissionMail& mail = *m_mails[static_cast<size_t>(mailIndex)];
    GameObjectives* entry = GetEntry(mail.m_location, mail.m_number);
    if (!entry)
        return false;
    m_acceptedMail = mailIndex;
    m_acceptedIsTournament = mail.m_isTournament;
    m_currentMission[mail.m_location] = mail.m_number;
    // A tournament shows the last place (9) until a rank is computed.
    if (mail.m_isTournament)
        m_shownRank = 9;
    // Competitors are drawn and the catch is cleared only for a run not yet started, so resuming
    // keeps both.
    if (!m_missionStarted)
    {
        if (mail.m_isTournament && entry->getRankRange())
            GenerateCompetitorsValues(static_cast<float>(entry->getRankRange()->minimum),
                                      static_cast<float>(entry->getRankRange()->maximum));
        ClearMissionCatch();
    }
    // The count shown is objective 0's target, or 0 without a first objective.
    m_shownCount = entry->GetObjective(0) ? entry->GetObjective(0)->m_target : 0;
    m_missionActive = 1;
    m_startRequested = 1;
    m_holdCompletion = 1;
    // Accepted during play the clock starts from zero; from the front end a started mission
    // resumes its saved time.
    if (duringPlay)
        m_missionStarted = 0;
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    // m_startRequested is set before this test so that SetMissionStartTime, called here, actually
    // starts the clock when the player already stands at the mail's location and spot.
    if (play && play->m_location == mail.m_location && play->m_spot == mail.m_spot)
    {
        m_atMissionSpot = 1;
        SetMissionStartTime();
    }
    else
    {
        // The PDA loads the mission's spot; the clock starts there and until then shows the time
        // the run begins with.
        m_atMissionSpot = 0;
        entry->holdClock(m_missionStarted ? m_savedElapsed : 0);
    }
    return true;
}

// Without a play location it falls back to the accepted mail's location, so abandoning from the
// front end still works.
void ProgressData::AbandonMission()
{
    int location = PlayLocation();
    if (location < 0 && m_acceptedMail >= 0 && static_cast<size_t>(m_acceptedMail) < m_mails.size())
        location = m_mails[static_cast<size_t>(m_acceptedMail)]->m_location;
    if (location < 0 || location >= LOCATION_COUNT)
        return;
    if (GameObjectives* entry = GetEntry(location, m_currentMission[location]))
        entry->setMissionDone(false);
    // Clearing the current entry lets CheckMissionTrigger offer mails for this location again.
    m_currentMission[location] = -1;
    m_missionActive = 0;
    m_missionStarted = 0;
    // The play state's mission panel has nothing left to show.
    if (GSGame* play = CSingletonFast<GSGame>::s_instance)
        play->m_paintMissionDeck = false;
    ClearMissionCatch();
}

// Does nothing unless AcceptMission requested a start; the request stays pending until both the
// play state and the current entry exist.
void ProgressData::SetMissionStartTime()
{
    if (!m_startRequested)
        return;
    GSGame* play = CSingletonFast<GSGame>::s_instance;
    GameObjectives* entry = CurrentEntry();
    // The request waits for the play state at the accepted entry's location.
    if (!play || !entry)
        return;
    m_holdCompletion = 0;
    play->m_paintMissionDeck = true;
    play->m_missionDeckStart = GetCurrentTimeMiliseconds();
    m_startRequested = 0;
    // A resumed run continues from its saved elapsed time, a fresh one starts at zero and is
    // marked started.
    if (m_missionStarted)
    {
        entry->setStartedTime(m_savedElapsed);
    }
    else
    {
        m_missionStarted = 1;
        entry->setStartedTime(0);
    }
}

// The flag is stored either way, but the entry's clock is re-based only while a mission is active;
// the same call serves pausing and resuming.
void ProgressData::SetMissionPause(bool paused)
{
    m_missionPaused = paused ? 1 : 0;
    GameObjectives* entry = CurrentEntry();
    if (entry && m_missionActive)
        entry->setPause();
}

// m_finishRequested ends the run even with objectives unmet, and it suppresses the rank view on
// the result screen.
void ProgressData::CheckMissionDone()
{
    GameObjectives* entry = CurrentEntry();
    if (!m_missionActive || !entry)
        return;
    if (!m_finishRequested && !entry->isObjectiveComplete())
        return;
    const bool endedEarly = m_finishRequested != 0;
    m_finishRequested = 0;
    m_missionActive = 0;
    CSingletonFast<GSGame>::s_instance->ResetFishStats();
    // Type 0 is a mission: the outcome is the done flag that isObjectiveComplete set.
    if (entry->getMissionType() == 0)
    {
        if (entry->getMissionDone())
            WinMission(entry, false);
        else
            LoseMission(entry, false);
        return;
    }
    // A tournament is won only at rank 0, that is, with the player's value above every
    // competitor's.
    if (GetPlayerRank() == 0.0f)
        WinMission(entry, !endedEarly);
    else
        LoseMission(entry, !endedEarly);
}

void ProgressData::WinMission(GameObjectives* entry, bool rankView)
{
    // Statistics event 0 counts a mission, 1 a tournament.
    const bool isMission = entry->getMissionType() == 0;
    if (isMission)
    {
        entry->ApplyReward();
        Statistics::GetInstance()->OnEventFinish(0);
    }
    else
    {
        Statistics::GetInstance()->OnEventFinish(1);
        entry->ApplyReward();
    }
    // Marks both the entry and its mails done before the result screen shows the reward.
    SetMissionDone();
    ShowResult(true, isMission, entry->GetReward(), rankView);
}

void ProgressData::LoseMission(GameObjectives* entry, bool rankView)
{
    // The loss screen gets no reward.
    entry->setMissionDone(false);
    ShowResult(false, false, nullptr, rankView);
}

// Wins the current run at once, whatever its objectives say, without the rank view.
void ProgressData::InstanceWin()
{
    GameObjectives* entry = CurrentEntry();
    if (!m_missionActive || !entry)
        return;
    m_finishRequested = 0;
    m_missionActive = 0;
    CSingletonFast<GSGame>::s_instance->ResetFishStats();
    WinMission(entry, false);
}

void ProgressData::SetMissionDone()
{
    const int location = PlayLocation();
    GameObjectives* entry = CurrentEntry();
    if (!entry)
        return;
    entry->setMissionDone(true);
    // Every mail matching the location and the current entry number is marked, duplicates
    // included.
    for (MissionMail* mail : m_mails)
        if (mail->m_location == location && mail->m_number == m_currentMission[location])
            mail->m_done = 1;
}

// kCompetitors - 2 random values plus both bounds, so the minimum and maximum always appear among
// the competitors.
void ProgressData::GenerateCompetitorsValues(float minimum, float maximum)
{
    std::vector<float> values;
    for (int i = 0; i < kCompetitors - 2; ++i)
        values.push_back(getRand(minimum, maximum));
    values.push_back(minimum);
    values.push_back(maximum);
    // Swapping the front half with the back half reverses the ascending order; with five values,
    // [1.5, 2.5, 3.5, 4.5, 5.5] becomes [5.5, 4.5, 3.5, 2, 1], and an odd count leaves the middle
    // value in place with its fraction.
    std::sort(values.begin(), values.end());
    // Highest first; the values moved to the last four places lose their fractions.
    for (int i = 0; i < kCompetitors / 2; ++i)
    {
        const float front = values[static_cast<size_t>(i)];
        values[static_cast<size_t>(i)] = values[static_cast<size_t>(kCompetitors - 1 - i)];
        values[static_cast<size_t>(kCompetitors - 1 - i)] = std::trunc(front);
    }
    m_competitors.clear();
    for (float value : values)
        m_competitors.push_back(value);
}

// The rank is kCompetitors minus the competitors strictly below the player's value, so ties count
// against the player; with no entry or first objective it is 9.
float ProgressData::GetPlayerRank()
{
    const GameObjectives* entry = CurrentEntry();
    if (!entry || !entry->GetObjective(0))
        return 9.0f;
    const float value = entry->GetObjective(0)->m_value;
    int ahead = 0;
    for (irr::u32 i = 0; i < m_competitors.size(); ++i)
        if (value > m_competitors[i])
            ++ahead;
    return static_cast<float>(kCompetitors - ahead);
}

bool ProgressData::CheckLure(int location, int number)
{
    const GameObjectives* entry = GetEntry(location, number);
    const int species = entry ? entry->GetSpecies() : -1;
    // Without a valid species no lure is required.
    if (species < 0 || species >= FISH_SPECIES_COUNT)
        return true;
    return GetTackleImprove(TACKLE_LURE, FishSpeciesTable()[species].favouriteFamily.family) >= 0;
}

// Returns whether the player's tackle allows the reward's first item; kind comes back -1 without a
// reward item, and family is written only for a lure.
bool ProgressData::CheckImprove(int location, int number, int& kind, int& family)
{
    int value = -1;
    kind = -1;
    if (const GameObjectives* entry = GetEntry(location, number))
        entry->GetRewardEquipment(kind, value);
    switch (kind)
    {
    case -1:
        return true;
    case TACKLE_LURE:
        // A lure value is family × 4 + level: 11 gives family 2 and level 3, which needs that
        // family's improvement above 1, while levels 0 to 2 always pass.
        family = value / 4;
        return value % 4 <= 2 || GetTackleImprove(TACKLE_LURE, family) > 1;
    case TACKLE_ROD:
    case TACKLE_LINE:
    case TACKLE_REEL:
        // Values up to 3 always pass; higher ones need the kind's improvement above 2.
        return value <= 3 || GetTackleImprove(kind, 0) > 2;
    // Any other kind fails.
    default:
        return false;
    }
}
