// Reads the input as the live well's save file and as a saved mission list.
#include "Progress/Livewell.h"

#include "host/Folders.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A Documents folder of the run's own, removed at exit.
struct Folder
{
    Folder()
    {
        char pattern[] = "/tmp/livewell-fuzz-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            path = made;
    }
    ~Folder()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    std::string path;
};

const std::string& Documents()
{
    static const Folder folder;
    return folder.path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (Documents().empty())
        return 0;
    host::Folders::setDocuments(Documents());
    {
        Livewell well;
        const std::string path = Documents() + "/" + well.GetFileName().c_str();
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out)
            return 0;
        std::fwrite(data, 1, size, out);
        std::fclose(out);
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
    if (well.m_missionFishes.size() * FishStats::kStoredBytes + 4 > size && !well.m_missionFishes.empty())
        __builtin_trap(); // a record the input does not hold
    for (const FishStats& fish : well.m_missionFishes)
        if (fish.m_species < 0 || fish.m_species >= FISH_SPECIES_COUNT)
            __builtin_trap();
    return 0;
}
