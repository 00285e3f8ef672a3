// My list filled by the music selection's add-all over a library of 5,000 songs: the list written
// once after its last append, against a write after every append. Reports the bytes written
// ("bytes") and, for the per-append form, how many times the single write's bytes it costs.
#include "CMediaPlayerList.h"

#include "host/Folders.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const int kSongs = 5000;

struct Documents
{
    Documents()
    {
        char pattern[] = "/tmp/music_selection_benchXXXXXX";
        const char* made = mkdtemp(pattern);
        folder = made ? made : "";
        host::Folders::setDocuments(folder);
    }
    ~Documents()
    {
        host::Folders::setDocuments("");
        std::remove((folder + "/playlist").c_str());
        rmdir(folder.c_str());
    }
    long long FileBytes() const
    {
        struct stat info = {};
        return stat((folder + "/playlist").c_str(), &info) == 0 ? info.st_size : 0;
    }
    std::string folder;
};

//! Adds the library's songs as add-all does; saves after every append or once at the end.
long long AddAll(CMediaPlayerList& list, const Documents& documents, bool savePerAppend)
{
    long long written = 0;
    list.m_songs.clear();
    for (int i = 0; i < kSongs; ++i)
    {
        const std::string name = std::to_string(i + 1) + ". Artist - Song " + std::to_string(i);
        list.m_songs.push_back(CSong(1000 + i, name.c_str()));
        if (savePerAppend)
        {
            list.Save();
            written += documents.FileBytes();
        }
    }
    if (!savePerAppend)
    {
        list.Save();
        written += documents.FileBytes();
    }
    return written;
}

void Run(benchmark::State& state, bool savePerAppend)
{
    Documents documents;
    CMediaPlayerList list;
    long long written = 0;
    for (auto _ : state)
        written = AddAll(list, documents, savePerAppend);
    const long long once = 4 + static_cast<long long>(CSong::kStoredBytes) * kSongs;
    state.counters["bytes"] = static_cast<double>(written);
    state.counters["ratio"] = static_cast<double>(written) / static_cast<double>(once);
}

void BM_AddAllSavedOnce(benchmark::State& state)
{
    Run(state, false);
}

void BM_AddAllSavedPerAppend(benchmark::State& state)
{
    Run(state, true);
}
} // namespace

BENCHMARK(BM_AddAllSavedOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAllSavedPerAppend)->Unit(benchmark::kMillisecond)->Iterations(1);
