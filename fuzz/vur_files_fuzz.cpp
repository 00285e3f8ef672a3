// Reads the input as each of the catalogue's data files: a run of picture records (read and
// skipped), an indexed resource file, the pack index "textures" and the demo files "demodata".
#include "VurConfigFile.h"
#include "VurDataFiles.h"
#include "VurGame.h"
#include "VurResLib.h"
#include "VurUpdater.h"
#include "VurUtils.h"

#include "host/Folders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

// A private folder standing in for the bundle and the Documents folder, made once per run.
const std::string& folder()
{
    static std::string path;
    if (path.empty())
    {
        char pattern[] = "/tmp/vur_files_fuzz.XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        path = pattern;
        std::atexit([] { std::filesystem::remove_all(path); });
        host::Folders::setBundle(path);
        host::Folders::setDocuments(path + "/Documents");
    }
    return path;
}

void write(const std::string& name, const uint8_t* data, size_t size)
{
    FILE* out = std::fopen((folder() + "/" + name).c_str(), "wb");
    if (!out)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, out);
    std::fclose(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* name : {"records", "textures", "demodata", "VurConfig"})
        write(name, data, size);
    static std::vector<char> buffer(VUR_SCRATCH_SIZE);

    const std::string records = folder() + "/records";
    FILE* file = std::fopen(records.c_str(), "rb");
    while (readPicture(file, buffer.data()) >= 0)
    {
    }
    std::rewind(file);
    while (skipTexture(file))
    {
    }
    std::fclose(file);

    VurResLib* lib = VurResLib::Open(records.c_str());
    if (lib)
    {
        for (int i = 0; i < lib->EntryCount(); ++i)
        {
            char* entry = nullptr;
            lib->ReadFile(entry, i);
            delete[] entry;
        }
        VurResLib::Close(lib);
    }

    VurGame::ReadPackIndex();
    VurGame::FreePackIndex();

    std::remove((host::Folders::documents() + "/first_run").c_str());
    UnpackDemoFiles(2);

    static std::vector<VurGame> slots(VUR_MAX_GAMES);
    static std::vector<VurGame*> games;
    if (games.empty())
        for (VurGame& g : slots)
            games.push_back(&g);
    int count = 0;
    ReadConfig(games.data(), count, "EN", "US");
    setPriceUpdatedValues(games.data(), count, "EN", "US");

    // Downloads checked before they are kept: a configuration and a demo files' manifest.
    IsValidConfig(reinterpret_cast<const char*>(data), int(size));
    VurUpdater::DemoSizesMatch(std::string(reinterpret_cast<const char*>(data), size), "EN", long(size));
    return 0;
}
