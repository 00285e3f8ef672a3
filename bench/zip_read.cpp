// Reading every entry of a large deflated zip archive through the engine's zip reader, against
// unzip -p of the same archive into /dev/null. The engine benchmark also reports its time as a
// ratio to one unzip run measured alongside it.
#include "IReadFile.h"
#include "MemHint.h"
#include "io/CZipReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// There are 200 entries of 256 KiB, about 50 MiB before compression.
const int EntryCount = 200;
const size_t EntrySize = 256 * 1024;

// A fresh archive of EntryCount entries of mixed text and noise, made once per run.
struct Archive
{
    // mkdtemp fills in the XXXXXX to give a new folder. It holds src/ with the entry files, and
    // the archive sits beside src/.
    Archive()
    {
        char pattern[] = "/tmp/anglecrest-zipbench-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directory(folder + "/src");
        // A fixed seed gives the same archive content on every run.
        unsigned seed = 7;
        for (int e = 0; e < EntryCount; ++e)
        {
            std::string data;
            data.reserve(EntrySize);
            // The last chunk can go past EntrySize, so an entry may be slightly longer. totalBytes
            // adds up the real sizes.
            while (data.size() < EntrySize)
            {
                seed = seed * 1664525u + 1013904223u;
                // The top two bits are nonzero for three of every four seed values. So about three
                // chunks in four are the repeated text line, and the rest are 64 bytes taken from
                // the top byte of each new seed. This mixes easily compressed text with noise.
                if (seed >> 30)
                    data += "the angler casts the lure across the lake at dawn\n";
                else
                    for (int i = 0; i < 64; ++i, seed = seed * 1664525u + 1013904223u)
                        data += static_cast<char>(seed >> 24);
            }
            FILE* f = std::fopen((folder + "/src/entry" + std::to_string(e) + ".bin").c_str(), "wb");
            std::fwrite(data.data(), 1, data.size(), f);
            std::fclose(f);
            totalBytes += data.size();
        }
        path = folder + "/bench.zip";
        // zip runs from inside src, so the stored names carry no folder prefix, and ../bench.zip
        // lands at path. Any failure aborts the run.
        if (std::system(("cd '" + folder + "/src' && zip -q -r ../bench.zip .").c_str()) != 0)
            std::abort();
    }
    ~Archive() { std::filesystem::remove_all(folder); }

    std::string folder;
    std::string path;
    size_t totalBytes = 0;
};

Archive& archive()
{
    static Archive a;
    return a;
}

size_t readAllEntries(const std::string& path)
{
    irr::io::IReadFile* file = irr::io::createReadFile(path.c_str());
    irr::io::CZipReader* reader = new (irr::MemHint(0)) irr::io::CZipReader(file, true, true);
    file->drop();
    size_t total = 0;
    // One 64 KiB buffer is reused for every entry and every call.
    static char chunk[65536];
    for (irr::u32 i = 0; i < reader->getFileCount(); ++i)
    {
        irr::io::IReadFile* entry = reader->openFile(static_cast<irr::s32>(i));
        irr::s32 n;
        // Reading stops when read returns zero or less. total counts the bytes delivered, which
        // should add up to totalBytes.
        while ((n = entry->read(chunk, sizeof(chunk))) > 0)
            total += static_cast<size_t>(n);
        entry->drop();
    }
    reader->drop();
    return total;
}

// This measures the wall-clock time of one unzip process, shell start included, with its output
// thrown away. Any failure aborts the run.
double secondsOfUnzip(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    if (std::system(("unzip -p '" + path + "' > /dev/null").c_str()) != 0)
        std::abort();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EngineReadAll(benchmark::State& state)
{
    Archive& a = archive();
    double engineSeconds = 0;
    for (auto _ : state)
    {
        // Each iteration is timed by hand as well as by the framework, so that the average can be
        // divided by an unzip time afterwards.
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(readAllEntries(a.path));
        engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.totalBytes));
    // A single unzip run, made after the loop and outside the measured time, is the divisor. For
    // example, an average of 0.30 s per iteration against an unzip run of 0.20 s gives 1.5.
    state.counters["ratio_to_unzip"] =
        (engineSeconds / static_cast<double>(state.iterations())) / secondsOfUnzip(a.path);
}
BENCHMARK(BM_EngineReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipReadAll(benchmark::State& state)
{
    Archive& a = archive();
    // The framework's real-time clock measures each run. The returned seconds are only passed to
    // DoNotOptimize.
    for (auto _ : state)
        benchmark::DoNotOptimize(secondsOfUnzip(a.path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.totalBytes));
}
BENCHMARK(BM_UnzipReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
