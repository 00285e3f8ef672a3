// Reads the input as the live well's save file and as a saved mission list.
#include "GameFilesFuzz.h"
#include "Progress/Livewell.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        Livewell well;
        if (!game_files_fuzz::WriteInput(well.GetFileName().c_str(), data, size))
            return 0;
        well.Init();
        if (strnlen(well.m_weekStart, Livewell::kDateTextSize) >= static_cast<size_t>(Livewell::kDateTextSize))
            __builtin_trap();
    }

    std::vector<uint8_t> copy(data, data + size);
    FILE* file = size ? fmemopen(copy.data(), size, "rb") : nullptr;
    if (!file)
        return 0;
    Livewell well;
    well.SaveFishesVector(false, file);
    std::fclose(file);
    if (!well.m_missionFishes.empty() && well.m_missionFishes.size() * FishStats::kStoredBytes + 4 > size)
        __builtin_trap(); // a record the input does not hold
    for (const FishStats& fish : well.m_missionFishes)
        if (fish.m_species < 0 || fish.m_species >= FISH_SPECIES_COUNT)
            __builtin_trap();
    return 0;
}
