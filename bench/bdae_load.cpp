// Loading a binary scene file of 10,000 nodes by copy, with every table entry and target checked,
// against only reading the same file into memory. The load also reports its time as a ratio to one
// plain read measured alongside it.
#include "IReadFile.h"
#include "MemHint.h"
#include "collada/CResFile.h"
#include "content/BdaeWriter.h"
#include "content/ByteWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Every node gets a distinct uid, name and x position, so no two entries are the same.
const int NodeCount = 10000;

// A scene file of NodeCount named nodes, each with a geometry instance and one material binding.
struct SceneFile
{
    SceneFile()
    {
        char pattern[] = "/tmp/anglecrest-bdaebench-XXXXXX";
        folder = mkdtemp(pattern);
        content::BdaeScene scene;
        content::BdaeVisualScene visual;
        visual.id = "main";
        for (int i = 0; i < NodeCount; ++i)
        {
            content::BdaeNode node;
            // The uid takes the form "node<i>", while the name has a space, so the two differ for
            // every node.
            node.uid = "node" + std::to_string(i);
            node.name = "Node " + std::to_string(i);
            node.position[0] = float(i);
            content::BdaeInstance mesh;
            mesh.type = 3;
            mesh.url = "#mesh";
            content::BdaeMaterialBinding binding;
            binding.url = "#material";
            binding.index = 0;
            mesh.bindings = {binding};
            node.instances = {mesh};
            visual.nodes.push_back(node);
        }
        scene.visualScenes = {visual};
        scene.sceneInstances = {"#main"};
        path = folder + "/scene.bdae";
        // If the write fails the run aborts. The size read back is the file's size on disk, used
        // for bytes processed.
        if (!content::WriteFile(path, content::EncodeBdae(scene)))
            std::abort();
        size = std::filesystem::file_size(path);
    }
    ~SceneFile() { std::filesystem::remove_all(folder); }

    std::string folder;
    std::string path;
    size_t size = 0;
};

// A function-local static, so the file is written once for both benchmarks and its folder is
// removed at exit.
SceneFile& sceneFile()
{
    static SceneFile f;
    return f;
}

// Sizes the buffer from the file and fills it with one read; the result is the count that read
// returned.
size_t readIntoMemory(const std::string& path, std::vector<char>& buffer)
{
    irr::io::IReadFile* file = irr::io::createReadFile(path.c_str());
    buffer.resize(size_t(file->getSize()));
    const irr::s32 n = file->read(buffer.data(), irr::u32(buffer.size()));
    file->drop();
    return size_t(n);
}

// The read file is dropped right after the resource file is built over it. Only the validity is
// kept before the load is dropped, so freeing it is timed too.
bool loadChecked(const std::string& path)
{
    irr::io::IReadFile* file = irr::io::createReadFile(path.c_str());
    irr::collada::CResFile* loaded = new (irr::MemHint(0)) irr::collada::CResFile(path.c_str(), file, false);
    file->drop();
    const bool valid = loaded->isValid();
    loaded->drop();
    return valid;
}

// The average of 20 reads, each into a new vector, matching the loop of BM_ReadIntoMemory.
double secondsOfRead(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i)
    {
        std::vector<char> buffer;
        benchmark::DoNotOptimize(readIntoMemory(path, buffer));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 20;
}

void BM_LoadChecked(benchmark::State& state)
{
    SceneFile& f = sceneFile();
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        // An invalid load aborts, so a broken file never produces a time.
        if (!loadChecked(f.path))
            std::abort();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * f.size));
    // The ratio is mean load time over mean read time, measured after the loop: for example, a 2
    // ms load against a 0.5 ms read gives 4.
    state.counters["ratio_to_read"] = (seconds / double(state.iterations())) / secondsOfRead(f.path);
}
BENCHMARK(BM_LoadChecked)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReadIntoMemory(benchmark::State& state)
{
    SceneFile& f = sceneFile();
    for (auto _ : state)
    {
        std::vector<char> buffer; // a fresh block, as a load makes
        benchmark::DoNotOptimize(readIntoMemory(f.path, buffer));
    }
    state.SetBytesProcessed(int64_t(state.iterations() * f.size));
}
BENCHMARK(BM_ReadIntoMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
