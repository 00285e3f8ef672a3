// Reads the input as "progress.dat" over a full mission table.
#include "GameFilesFuzz.h"
#include "Progress/ProgressData.h"

#include <string>

namespace
{
// Both bounds are inclusive: In(3, -1, 3) is true and In(4, -1, 3) is false.
bool In(int value, int low, int high)
{
    return value >= low && value <= high;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The default scripts give the progress file a mission table, which the mail checks below look
    // up.
    if (!game_files_fuzz::WriteDefaultScripts() || !game_files_fuzz::WriteInput("progress.dat", data, size))
        return 0;
    game_files_fuzz::InFolder bundle;
    if (!bundle.entered())
        return 0;
    ProgressData progress;
    progress.LoadProgress();
    // The name must leave room for its zero unit at m_name[m_nameLength]; beside that, the mails
    // may number at most 50, the chain step may equal kChainLength, the map location and spot must
    // be valid indexes, the lure must be 0 to 19, and the competitor count must be exact.
    if (progress.m_nameLength > ProgressData::kNameUnits - 1 || progress.m_name[progress.m_nameLength] != 0 ||
        progress.m_mails.size() > 50 || !In(progress.m_chainStep, 0, ProgressData::kChainLength) ||
        !In(progress.m_lastWorldMapLocation, 0, LOCATION_COUNT - 1) ||
        !In(progress.m_lastLocationMapSpot, 0, SPOTS_PER_LOCATION - 1) || !In(progress.m_equippedLure, 0, 19) ||
        progress.m_competitors.size() != ProgressData::kCompetitors)
        __builtin_trap();
    // Each mail must name a mission that exists in the loaded table.
    for (const MissionMail* mail : progress.m_mails)
        if (!progress.GetEntry(mail->m_location, mail->m_number))
            __builtin_trap();
    // Besides every mission index, -1 is also accepted for each location.
    for (int location = 0; location < LOCATION_COUNT; ++location)
        if (!In(progress.m_currentMission[location], -1, ProgressData::kMissionsPerLocation - 1))
            __builtin_trap();
    // Lure families allow -1 to 3, while the other tackle kinds below allow 0 to 4 and are asked
    // only at index 0.
    for (int family = 0; family < LURE_FAMILY_COUNT; ++family)
        if (!In(progress.GetTackleImprove(ProgressData::TACKLE_LURE, family), -1, 3))
            __builtin_trap();
    for (int kind = ProgressData::TACKLE_ROD; kind < ProgressData::TACKLE_KINDS; ++kind)
        if (!In(progress.GetTackleImprove(kind, 0), 0, 4))
            __builtin_trap();
    return 0;
}
