// Reads the input as "mission.dat" with a full inbox.
#include "GameFilesFuzz.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The default scripts are written beside the input so that the mission file is read over a
    // full mission table.
    if (!game_files_fuzz::WriteDefaultScripts() || !game_files_fuzz::WriteInput("mission.dat", data, size))
        return 0;
    game_files_fuzz::InFolder bundle;
    if (!bundle.entered())
        return 0;
    // Removing any earlier progress file makes LoadProgress start without the state a previous
    // input left behind.
    std::remove("progress.dat");
    ProgressData progress;
    progress.LoadProgress();
    progress.UnlockAll(); // 50 mails
    Livewell& well = *Livewell::GetInstance();
    well.Reset(false);
    progress.SaveCurrentMission(false);
    // A started mission must name an accepted mail inside m_mails, so an index of -1 or one equal
    // to m_mails.size() traps.
    if (progress.m_missionStarted &&
        (progress.m_acceptedMail < 0 || static_cast<size_t>(progress.m_acceptedMail) >= progress.m_mails.size()))
        __builtin_trap();
    if (progress.m_savedElapsed < 0)
        __builtin_trap();
    // Every fish kept for the mission must have a species from 0 up to FISH_SPECIES_COUNT - 1.
    for (const FishStats& fish : well.m_missionFishes)
        if (fish.m_species < 0 || fish.m_species >= FISH_SPECIES_COUNT)
            __builtin_trap();
    return 0;
}
