// Reads the input as "scripts.dat": the records, then the mission table built from them.
#include "GameFilesFuzz.h"
#include "Missions/GameObjectives.h"
#include "Missions/MissionScripts.h"
#include "Progress/ProgressData.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<MissionRecord> records;
    // The bytes are first parsed straight from memory; on success there must be exactly kRecords
    // records, each with a location below LOCATION_COUNT, a number from 0 to 9, 1 to 5 objectives,
    // and 0 to 5 spots and items.
    if (MissionScripts::Parse(data, size, records, nullptr))
    {
        if (records.size() != MissionScripts::kRecords)
            __builtin_trap();
        for (const MissionRecord& r : records)
            if (r.script.location < 0 || r.script.location >= LOCATION_COUNT || r.script.number < 0 ||
                r.script.number > 9 || r.objectiveCount < 1 || r.objectiveCount > 5 || r.spotCount < 0 ||
                r.spotCount > 5 || r.itemCount < 0 || r.itemCount > 5)
                __builtin_trap();
    }
    // The same bytes then go the file route, as "scripts.dat" read inside the bundle folder.
    if (!game_files_fuzz::WriteInput("scripts.dat", data, size))
        return 0;
    game_files_fuzz::InFolder bundle;
    if (!bundle.entered())
        return 0;
    ProgressData progress;
    progress.LoadMissions();
    int entries = 0;
    // Every location and number slot is visited, and GetEntry returns null where the table holds
    // no mission.
    for (int location = 0; location < LOCATION_COUNT; ++location)
        for (int number = 0; number < ProgressData::kMissionsPerLocation; ++number)
            if (GameObjectives* entry = progress.GetEntry(location, number))
            {
                ++entries;
                entry->GetSpecies();
                int kind = 0;
                int value = 0;
                // Both outputs start at zero, so an entry that sets neither leaves them at zero.
                entry->GetRewardEquipment(kind, value);
            }
    if (entries != 0 && entries != MissionScripts::kRecords)
        __builtin_trap(); // all or nothing
    return 0;
}
