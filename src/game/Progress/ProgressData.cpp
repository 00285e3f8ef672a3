/*
 * Keeps the player's progress in memory: bounds-checked reads and writes of the intro, zone-lock
 * and tackle tables, money held inside the int32 range, and the mission-entry table and PDA inbox
 * that the object owns. The entries, mails and tackle arrays live on the heap and the destructor
 * frees them. GetTackleImprove reads -1 until InitTackles has allocated the arrays. A mail can be
 * posted only when GetEntry finds an entry for it. The play state's location chooses which
 * accepted entry is current.
 */
#include "Progress/ProgressData.h"

#include "Missions/GameObjectives.h" // owns the mission entries it lists
#include "Progress/AchievementsManager.h"
#include "SafeSave.h"
#include "Progress/Statistics.h"
#include "data/LoadingLayout.h"
#include "GameStates/GSGame.h" // the play state's singleton and cheat flag

#include <cstring>

namespace
{
// The opening chain of missions: (location, number).
const int32_t kChain[ProgressData::kChainLength][2] = {{1, 0}, {1, 1}, {3, 0}, {3, 1}, {3, 2}, {2, 0},
                                                       {2, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}, {2, 2}};
// Highest level per tackle kind: lure families 0 … 3, rods, lines and reels 0 … 4.
const int kTopLevel[ProgressData::TACKLE_KINDS] = {3, ROD_COUNT - 1, LINE_COUNT - 1, REEL_COUNT - 1};
// Lures keep one level per family, while rods, lines and reels each keep a single level at index
// 0.
const int kTackleEntries[ProgressData::TACKLE_KINDS] = {LURE_FAMILY_COUNT, 1, 1, 1};

// Every [location][spot] table is read or written only after this test, so negative or oversized
// values are turned away instead of being used as an index.
bool IsSpot(int location, int spot)
{
    return location >= 0 && location < LOCATION_COUNT && spot >= 0 && spot < SPOTS_PER_LOCATION;
}
} // namespace

// m_tournamentCount starts at -1 because PostMail increments it before use, so the first
// tournament mail gets number 0.
ProgressData::ProgressData()
    : m_newMailNotice(0), m_chainActive(1), m_atMissionSpot(0), m_holdCompletion(0), m_chainStep(0),
      m_acceptedIsTournament(0), m_acceptedMail(0), m_savedElapsed(0), m_loadingHint(343), m_newGameRequested(0),
      m_missionActive(0), m_shownRank(0), m_shownCount(0), m_startRequested(0), m_objectives{}, m_mailsReceived{},
      m_equippedLure(0), m_nameLength(0), m_name{}, m_lastWorldMapLocation(1), m_lastLocationMapSpot(0),
      m_profileCreated(0), m_unreadMail(0), m_introViewed{}, m_currentMission{}, m_tournamentCount(-1),
      m_missionStarted(0), m_finishRequested(0), m_tackle{}, m_missionPaused(0), m_money(0), m_zoneLocked{},
      m_tutorialComplete(0), m_inPlay(0), m_buttonLock(0), m_resultPending(0), m_missionJustAccepted(0)
{
    // -1 marks a location with no accepted entry; GetEntry's range test turns it into null.
    for (int32_t& mission : m_currentMission)
        mission = -1;
    for (int i = 0; i < kCompetitors; ++i)
        m_competitors.push_back(0.0f);
    std::memcpy(m_missionChain, kChain, sizeof(m_missionChain));
}

ProgressData::~ProgressData()
{
    // The saves that failed write this progress again: they go with it.
    SafeSave::Forget();
    DeleteMissions();
    DeleteMails();
    FreeTackles();
}

void ProgressData::DeleteMissions()
{
    for (auto& location : m_objectives)
        for (GameObjectives*& entry : location)
        {
            // Each slot is nulled after it is deleted, so a second call deletes nothing twice and
            // GetEntry then returns null.
            delete entry;
            entry = nullptr;
        }
}

void ProgressData::DeleteMails()
{
    for (MissionMail* mail : m_mails)
        delete mail;
    m_mails.clear();
}

void ProgressData::FreeTackles()
{
    for (int32_t*& tackle : m_tackle)
    {
        delete[] tackle;
        // The slot is nulled so that InitTackles' delete[] and any later call skip it, and
        // GetTackleImprove reads -1 again.
        tackle = nullptr;
    }
}

bool ProgressData::IsIntroViewed(int location, int spot) const
{
    return IsSpot(location, spot) && m_introViewed[location][spot] != 0;
}

void ProgressData::ViewIntro(int location, int spot)
{
    if (IsSpot(location, spot))
        m_introViewed[location][spot] = 1;
}

bool ProgressData::IsZoneLocked(int location, int spot) const
{
    // Spots outside the table count as locked, while IsIntroViewed counts them as not viewed.
    return !IsSpot(location, spot) || m_zoneLocked[location][spot] != 0;
}

void ProgressData::UnlockSpot(int location, int spot)
{
    if (IsSpot(location, spot))
        m_zoneLocked[location][spot] = 0;
}

void ProgressData::LockStartingZones()
{
    std::memset(m_zoneLocked, 1, sizeof(m_zoneLocked));
    for (int location = 0; location < 4; ++location)
        m_zoneLocked[location][0] = 0;
}

int ProgressData::GetTackleImprove(int kind, int index) const
{
    if (kind < 0 || kind >= TACKLE_KINDS || !m_tackle[kind])
        return -1;
    // Non-lure kinds hold a single entry, so any index the caller passes maps to 0.
    if (kind != TACKLE_LURE)
        index = 0;
    if (index < 0 || index >= kTackleEntries[kind])
        return -1;
    return m_tackle[kind][index];
}

void ProgressData::AddTackleImprove(int kind, int index)
{
    if (kind < 0 || kind >= TACKLE_KINDS || !m_tackle[kind])
        return;
    if (kind != TACKLE_LURE)
        index = 0;
    if (index < 0 || index >= kTackleEntries[kind])
        return;
    // A lure family at -1 (not owned) rises to 0 here, which means it becomes owned at its first
    // level.
    int32_t& level = m_tackle[kind][index];
    // The tables end there: a higher level would name an item that does not exist.
    if (level < kTopLevel[kind])
        ++level;
}

void ProgressData::AddMoney(int amount)
{
    // The sum is taken in 64 bits so it cannot overflow, then held to 0 … INT32_MAX; for example,
    // 30 money plus -50 gives -20, which is stored as 0.
    const int64_t sum = static_cast<int64_t>(m_money) + amount;
    m_money = sum < 0 ? 0 : sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

void ProgressData::InitTackles()
{
    for (int kind = 0; kind < TACKLE_KINDS; ++kind)
    {
        delete[] m_tackle[kind];
        // Lure families start at -1 (not owned); rods, lines and reels start at level 0.
        m_tackle[kind] = new int32_t[kTackleEntries[kind]];
        for (int i = 0; i < kTackleEntries[kind]; ++i)
            m_tackle[kind][i] = kind == TACKLE_LURE ? -1 : 0;
    }
    // Lure family 0 is the only family the player owns from the start.
    m_tackle[TACKLE_LURE][0] = 0;
    // This runs before the money is set, so the 999 that UnlockAll stores is then replaced by 50.
    if (GSGame::m_cheatEnable)
        UnlockAll();
    m_money = 50;
}

void ProgressData::UnlockAll()
{
    std::memset(m_zoneLocked, 0, sizeof(m_zoneLocked));
    // Null until InitTackles has run. Only families at -1 are raised to 0; families the player
    // already owns keep their level.
    if (m_tackle[TACKLE_LURE])
        for (int family = 0; family < LURE_FAMILY_COUNT; ++family)
            if (m_tackle[TACKLE_LURE][family] == -1)
                m_tackle[TACKLE_LURE][family] = 0;
    Statistics::GetInstance()->Cheat();
    AchievementsManager::GetInstance()->UnlockAll();
    // PostMail skips slots without an entry and mails already in the inbox.
    for (int location = 0; location < LOCATION_COUNT; ++location)
        for (int number = 0; number < kMissionsPerLocation; ++number)
            PostMail(location, number);
    m_money = 999;
}

GameObjectives* ProgressData::GetEntry(int location, int number) const
{
    if (location < 0 || location >= LOCATION_COUNT || number < 0 || number >= kMissionsPerLocation)
        return nullptr;
    return m_objectives[location][number];
}

bool ProgressData::PostMail(int location, int number)
{
    const GameObjectives* entry = GetEntry(location, number);
    if (!entry)
        return false;
    // The mail is built on the stack and copied to the heap only once the duplicate test has
    // passed.
    MissionMail mail{};
    mail.m_location = location;
    mail.m_number = number;
    mail.m_spot = entry->getSpot();
    mail.m_isTournament = entry->getMissionType() != 0 ? 1 : 0;
    // The counter rises before the duplicate test.
    mail.m_tournamentNumber = mail.m_isTournament ? ++m_tournamentCount : -1;
    for (const MissionMail* held : m_mails)
        if (held->m_location == location && held->m_number == number)
            return false;
    // Counts only the mails that were actually posted for the location.
    ++m_mailsReceived[location];
    m_unreadMail = 1;
    m_mails.push_back(new MissionMail(mail));
    return true;
}

int ProgressData::PlayLocation()
{
    // Null while no play state exists; a location outside the table is treated the same way.
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    if (!play || play->m_location < 0 || play->m_location >= LOCATION_COUNT)
        return -1;
    return play->m_location;
}

GameObjectives* ProgressData::CurrentEntry() const
{
    const int location = PlayLocation();
    // With no accepted entry, m_currentMission holds -1, and GetEntry returns null for it.
    return location < 0 ? nullptr : GetEntry(location, m_currentMission[location]);
}
