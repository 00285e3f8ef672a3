// The progress on disk: "progress.dat" (the whole progress with the statistics and achievement
// blocks) and "mission.dat" (the mission under way with its fish) in the Documents folder, and the
// mission table built from "scripts.dat" in the bundle. One routine per file writes and reads it,
// so that the fields keep one order both ways. Reading treats the files as damaged until shown
// otherwise: a value outside what the game can hold is replaced by its default.
#include "Progress/ProgressData.h"

#include "GameObjectives.h"
#include "MissionReward.h"
#include "MissionScripts.h"
#include "MissionTrigger.h"
#include "Objectives.h"
#include "Progress/AchievementsManager.h"
#include "Progress/FileFields.h"
#include "Progress/Livewell.h"
#include "SafeSave.h"
#include "Progress/Statistics.h"
#include "Progress/SaveData.h"
#include "GameStates/GSGame.h" // the play state's cheat flag
#include "Actors/CPlayer.h" // the angler's chosen character, a class member
#include "Actors/Gear.h" // the gear singleton

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const kProgressFile = "progress.dat";
const char* const kMissionFile = "mission.dat";
const char* const kScriptsFile = "scripts.dat";
const int kMailBytes = 19;
//! The inbox holds one mail per entry at most.
const size_t kMaxMails = LOCATION_COUNT * ProgressData::kMissionsPerLocation;

// Writes count bytes from memory, or reads them with a short read leaving the rest.
bool Bytes(FILE* file, bool save, void* bytes, size_t count)
{
    return save ? FileFields::WriteBytes(file, bytes, count) : FileFields::ReadBytes(file, bytes, count);
}

// A byte read into a value only when the read succeeds.
bool Byte(FILE* file, bool save, uint8_t& value)
{
    return Bytes(file, save, &value, 1);
}

bool Int(FILE* file, bool save, int32_t& value)
{
    return save ? FileFields::WriteInt(file, value) : FileFields::ReadInt(file, value);
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

Objectives* MakeObjective(int missionType, const ObjectiveScript& script)
{
    if (missionType == 0)
        return new ObjectiveMission(script);
    return new ObjectiveTournament(script);
}
} // namespace

void ProgressData::LoadMissions()
{
    std::vector<MissionRecord> records;
    std::string error;
    if (!MissionScripts::Load(kScriptsFile, records, &error))
    {
        std::printf("Cannot use the mission scripts %s: %s\n", kScriptsFile, error.c_str());
        return;
    }
    for (const MissionRecord& r : records)
    {
        Objectives* objectives[GameObjectives::kSlots] = {};
        // Objectives after the third are kept in the file only.
        for (int i = 0; i < r.objectiveCount && i < GameObjectives::kSlots; ++i)
            objectives[i] = MakeObjective(r.script.type, r.objectives[i]);
        MissionReward* reward = new MissionReward(r.money, r.itemCount, r.items, r.spotCount, r.spots);
        GameObjectives*& slot = m_objectives[r.script.location][r.script.number];
        delete slot;
        slot = new GameObjectives(r.script, new MaxMin(r.range), new MissionTrigger(r.trigger, r.script.number),
                                  objectives, reward);
    }
}

void ProgressData::LoadProgress()
{
    DeleteMissions();
    FreeTackles();
    InitTackles();
    for (int location = 0; location < LOCATION_COUNT; ++location)
    {
        m_currentMission[location] = -1;
        m_mailsReceived[location] = 0;
    }
    LoadMissions();
    LockStartingZones();
    std::memset(m_introViewed, 0, sizeof(m_introViewed));
    SaveGameProgress(false);
    SaveCurrentMission(false);
}

bool ProgressData::ResetProgress()
{
    SetNewGame();
    // Both files are written even when the first fails; each failure logs its file.
    const bool mission = SaveCurrentMission(true);
    const bool progress = SaveGameProgress(true);
    return mission && progress;
}

void ProgressData::SetNewGame()
{
    m_chainActive = 1;
    m_lastWorldMapLocation = 1;
    m_chainStep = 0;
    m_lastLocationMapSpot = 0;
    m_equippedLure = 0;
    m_profileCreated = 0;
    std::memset(m_name, 0, sizeof(m_name));
    m_nameLength = 0;
    m_missionStarted = 0;
    m_tutorialComplete = 0;
    Statistics::GetInstance()->Reset();
    AchievementsManager::GetInstance()->Reset();
    DeleteMails();
    DeleteMissions();
    FreeTackles();
    // The equipment is rebuilt from the reset tackle when next used.
    delete CSingleton<Gear>::s_instance;
    CSingleton<Gear>::s_instance = nullptr;
    for (int location = 0; location < LOCATION_COUNT; ++location)
    {
        m_mailsReceived[location] = 0;
        m_currentMission[location] = -1;
    }
    LoadMissions();
    InitTackles();
    LockStartingZones();
    std::memset(m_introViewed, 0, sizeof(m_introViewed));
}

bool ProgressData::SaveGameProgress(bool save)
{
    if (save)
    {
        return SafeSave::Write(kProgressFile,
                               [this](FILE* file)
                               {
                                   WriteProgress(file);
                                   return !std::ferror(file);
                               });
    }
    FILE* file = SaveData::OpenFile(kProgressFile, "rb", true);
    if (!file)
        return false;
    const bool sound = ReadProgress(file);
    SaveData::CloseFile(file);
    if (!sound)
    {
        // The player starts anew; the damaged file stays beside the saves, not written over, and
        // the player is told where (before the angler choice).
        m_damagedProgressCopy = SaveData::KeepDamaged(kProgressFile);
        std::printf("%s is damaged: a new game starts%s\n", kProgressFile,
                    m_damagedProgressCopy.empty() ? "" : (", the file is kept as " + m_damagedProgressCopy).c_str());
        SetNewGame();
    }
    return true;
}

void ProgressData::WriteProgress(FILE* file)
{
    Bytes(file, true, m_zoneLocked, sizeof(m_zoneLocked));
    FileFields::WriteInts(file, m_mailsReceived, LOCATION_COUNT);
    for (int family = 0; family < LURE_FAMILY_COUNT; ++family)
        FileFields::WriteInt(file, GetTackleImprove(TACKLE_LURE, family));
    for (int kind = TACKLE_ROD; kind < TACKLE_KINDS; ++kind)
        FileFields::WriteInt(file, GetTackleImprove(kind, 0));
    FileFields::WriteInt(file, m_money);
    FileFields::WriteInt(file, static_cast<int32_t>(m_mails.size()));
    for (const MissionMail* mail : m_mails)
    {
        unsigned char record[kMailBytes];
        FileFields::PutInt(record, mail->m_location);
        FileFields::PutInt(record + 4, mail->m_spot);
        FileFields::PutInt(record + 8, mail->m_number);
        record[12] = mail->m_isTournament;
        record[13] = mail->m_done;
        record[14] = mail->m_opened;
        FileFields::PutInt(record + 15, mail->m_tournamentNumber);
        FileFields::WriteBytes(file, record, sizeof(record));
    }
    FileFields::WriteInts(file, m_currentMission, LOCATION_COUNT);
    FileFields::WriteInt(file, CPlayer::m_characterInfo.index);
    Bytes(file, true, m_introViewed, sizeof(m_introViewed));
    Statistics::GetInstance()->Save(file);
    AchievementsManager::GetInstance()->Save(file);
    Byte(file, true, m_tutorialComplete);
    Byte(file, true, m_newGameRequested);
    FileFields::WriteInt(file, m_equippedLure);
    Byte(file, true, m_nameLength);
    unsigned char name[2 * kNameUnits];
    for (int i = 0; i < m_nameLength; ++i)
    {
        name[2 * i] = static_cast<unsigned char>(m_name[i]);
        name[2 * i + 1] = static_cast<unsigned char>(m_name[i] >> 8);
    }
    Bytes(file, true, name, 2u * m_nameLength);
    // The four adjacent flags as one block, then two of them again: readers take the later copies.
    uint8_t flags[4] = {m_lastWorldMapLocation, static_cast<uint8_t>(m_lastLocationMapSpot), m_profileCreated,
                        m_unreadMail};
    Bytes(file, true, flags, sizeof(flags));
    uint8_t spot = static_cast<uint8_t>(m_lastLocationMapSpot);
    Byte(file, true, spot);
    for (int i = 0; i < kCompetitors; ++i)
        FileFields::WriteFloat(file, static_cast<irr::u32>(i) < m_competitors.size() ? m_competitors[i] : 0.0f);
    Byte(file, true, m_profileCreated);
    FileFields::WriteInt(file, m_chainStep);
}

void ProgressData::ReadMails(FILE* file)
{
    DeleteMails();
    int32_t count = 0;
    FileFields::ReadInt(file, count);
    int32_t tournaments = -1;
    // One record at a time: the count is never trusted beyond the file.
    for (int32_t i = 0; i < count; ++i)
    {
        unsigned char record[kMailBytes];
        if (!FileFields::ReadBytes(file, record, sizeof(record)))
            break;
        MissionMail mail{};
        mail.m_location = FileFields::GetInt(record);
        mail.m_spot = FileFields::GetInt(record + 4);
        mail.m_number = FileFields::GetInt(record + 8);
        mail.m_isTournament = record[12] ? 1 : 0;
        mail.m_done = record[13] ? 1 : 0;
        mail.m_opened = record[14] ? 1 : 0;
        mail.m_tournamentNumber = FileFields::GetInt(record + 15);
        // A mail must name an entry of the table and a spot of its location (the trip it starts);
        // the inbox holds one mail per entry at most.
        if (!InRange(mail.m_location, 0, LOCATION_COUNT - 1) || !InRange(mail.m_number, 0, kMissionsPerLocation - 1) ||
            !InRange(mail.m_spot, 0, SPOTS_PER_LOCATION - 1) || m_mails.size() >= kMaxMails)
            continue;
        if (GameObjectives* entry = GetEntry(mail.m_location, mail.m_number))
            entry->setMissionDone(mail.m_done != 0);
        if (mail.m_isTournament)
            ++tournaments;
        m_mails.push_back(new MissionMail(mail));
    }
    m_tournamentCount = tournaments;
}

bool ProgressData::ReadProgress(FILE* file)
{
    // The tackle levels are read into the tackle arrays; a read before any set-up makes them.
    for (const int32_t* tackle : m_tackle)
        if (!tackle)
        {
            InitTackles();
            break;
        }
    Bytes(file, false, m_zoneLocked, sizeof(m_zoneLocked));
    FileFields::ReadInts(file, m_mailsReceived, LOCATION_COUNT);
    // Tackle levels outside the tables fall back to not owned or the first item.
    for (int family = 0; family < LURE_FAMILY_COUNT; ++family)
    {
        int32_t level = m_tackle[TACKLE_LURE][family];
        FileFields::ReadInt(file, level);
        m_tackle[TACKLE_LURE][family] = InRange(level, -1, 3) ? level : -1;
    }
    for (int kind = TACKLE_ROD; kind < TACKLE_KINDS; ++kind)
    {
        int32_t level = m_tackle[kind][0];
        FileFields::ReadInt(file, level);
        m_tackle[kind][0] = InRange(level, 0, 4) ? level : 0;
    }
    FileFields::ReadInt(file, m_money);
    ReadMails(file);
    for (int32_t& mission : m_currentMission)
    {
        int32_t number = mission;
        FileFields::ReadInt(file, number);
        mission = InRange(number, -1, kMissionsPerLocation - 1) ? number : -1;
    }
    int32_t angler = 0;
    FileFields::ReadInt(file, angler);
    CPlayer::m_characterInfo = Characters[InRange(angler, 0, CHARACTER_COUNT - 1) ? angler : 0];
    Bytes(file, false, m_introViewed, sizeof(m_introViewed));
    if (Statistics::GetInstance()->Load(file) < 0)
        return false;
    AchievementsManager::GetInstance()->Load(file);
    Byte(file, false, m_tutorialComplete);
    Byte(file, false, m_newGameRequested);
    int32_t lure = m_equippedLure;
    FileFields::ReadInt(file, lure);
    m_equippedLure = InRange(lure, 0, LURE_COUNT - 1) ? lure : 0;
    if (GSGame::m_cheatEnable)
        UnlockAll();

    uint8_t length = 0;
    if (Byte(file, false, length))
    {
        // The whole name is read; what does not fit the field is dropped.
        unsigned char units[2 * 255];
        const size_t got = std::fread(units, 1, 2u * length, file);
        const int kept = std::min<int>(length, kNameUnits - 1);
        if (got == 2u * length)
        {
            for (int i = 0; i < kept; ++i)
                m_name[i] = static_cast<uint16_t>(units[2 * i] | units[2 * i + 1] << 8);
            m_nameLength = static_cast<uint8_t>(kept);
            m_name[kept] = 0;
        }
    }
    uint8_t flags[4] = {m_lastWorldMapLocation, static_cast<uint8_t>(m_lastLocationMapSpot), m_profileCreated,
                        m_unreadMail};
    if (Bytes(file, false, flags, sizeof(flags)))
    {
        m_lastWorldMapLocation = flags[0];
        m_lastLocationMapSpot = static_cast<int8_t>(flags[1]);
        m_profileCreated = flags[2];
        m_unreadMail = flags[3];
    }
    uint8_t spot = 0;
    if (Byte(file, false, spot))
        m_lastLocationMapSpot = static_cast<int8_t>(spot);
    m_competitors.clear();
    for (int i = 0; i < kCompetitors; ++i)
    {
        float value = 0.0f;
        FileFields::ReadFloat(file, value);
        m_competitors.push_back(value);
    }
    Byte(file, false, m_profileCreated);
    int32_t step = m_chainStep;
    // The file is read in order: a file that still holds its last field was not cut short.
    const bool whole = FileFields::ReadInt(file, step);
    m_chainStep = InRange(step, 0, kChainLength) ? step : 0;
    // The maps open where they were left; a place that does not exist opens the default.
    if (!InRange(m_lastWorldMapLocation, 0, LOCATION_COUNT - 1))
        m_lastWorldMapLocation = 1;
    if (!InRange(m_lastLocationMapSpot, 0, SPOTS_PER_LOCATION - 1))
        m_lastLocationMapSpot = 0;
    return whole;
}

bool ProgressData::SaveCurrentMission(bool save)
{
    if (save)
    {
        if (m_missionStarted && !m_missionActive)
            return true; // the file keeps the mission that was saved while it ran
        return SafeSave::Write(kMissionFile,
                               [this](FILE* file)
                               {
                                   uint8_t started = m_missionStarted ? 1 : 0;
                                   bool ok = Byte(file, true, started);
                                   if (!started)
                                       return ok;
                                   ok = Byte(file, true, m_acceptedIsTournament) && ok;
                                   ok = Int(file, true, m_acceptedMail) && ok;
                                   if (GameObjectives* entry = CurrentEntry())
                                       m_savedElapsed = entry->getTimeMission();
                                   ok = Int(file, true, m_savedElapsed) && ok;
                                   return Livewell::GetInstance()->SaveFishesVector(true, file) && ok;
                               });
    }
    FILE* file = SaveData::OpenFile(kMissionFile, "rb", true);
    if (!file)
        return false;
    uint8_t started = m_missionStarted;
    Byte(file, false, started);
    m_missionStarted = started ? 1 : 0;
    if (m_missionStarted)
    {
        Byte(file, false, m_acceptedIsTournament);
        m_acceptedIsTournament = m_acceptedIsTournament ? 1 : 0;
        Int(file, false, m_acceptedMail);
        Int(file, false, m_savedElapsed);
        if (m_savedElapsed < 0)
            m_savedElapsed = 0;
        Livewell::GetInstance()->SaveFishesVector(false, file);
        // An accepted mail outside the inbox means no started mission.
        if (m_acceptedMail < 0 || static_cast<size_t>(m_acceptedMail) >= m_mails.size())
        {
            m_acceptedMail = 0;
            m_missionStarted = 0;
        }
    }
    SaveData::CloseFile(file);
    return true;
}
