// Reading a generated skinned X grid of 100,000 triangles (two materials, two bones, keys) from
// memory with the engine's X loader, against assimp's ReadFileFromMemory (no post-processing) on
// the same bytes: the text file and its binary twin with 32-bit floats.
#include "LoaderBench.h"
#include "loaders/CXMeshFileLoader.h"

#include <assimp/Importer.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace irr;
using namespace loader_bench;

namespace
{
//! The generated text grid (binary false) or its binary twin, made once by the tests' generator.
const std::string& model(bool binary)
{
    static std::string text, twin;
    if (text.empty())
    {
        const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_x/xfile.py";
        const std::string base = "/tmp/bench_x_load_" + std::to_string(getpid());
        text = generatedBytes("python3 '" + script + "' skinned '" + base + ".x' --grid 250 200", base + ".x");
        const std::string source = base + "_source.x";
        std::ofstream(source, std::ios::binary) << text;
        twin = generatedBytes("python3 '" + script + "' binary '" + source + "' '" + base + "_bin.x' 0032",
                              base + "_bin.x");
        std::remove(source.c_str());
    }
    return binary ? twin : text;
}

void BM_X_Engine(benchmark::State& state)
{
    scene::CXMeshFileLoader loader(setup().manager, setup().fileSystem);
    engineLoads(state, loader, model(state.range(0) != 0), "bench.x");
}
BENCHMARK(BM_X_Engine)->ArgName("binary")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_X_Assimp(benchmark::State& state)
{
    assimpLoads(state, model(state.range(0) != 0), "x");
}
BENCHMARK(BM_X_Assimp)->ArgName("binary")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
