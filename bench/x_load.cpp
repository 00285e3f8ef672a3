// Reading a generated skinned X grid of 100,000 triangles (two materials, two bones, keys) from
// memory with the engine's X loader, against assimp's ReadFileFromMemory (no post-processing) on
// the same bytes: the text file and its binary twin with 32-bit floats. And files of more and more
// frames, each of which looks its joint up by name: the fitted complexity must stay N (a search
// through all joints per look-up shows as N^2).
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

//! frames top-level frames, the first made the parent of the second, and an animation of the last:
//! every frame and the animation look a joint up by name.
std::string manyFrames(int frames)
{
    std::string text = "xof 0303txt 0032\n";
    for (int i = 0; i < frames; ++i)
        text += "Frame F" + std::to_string(i) + " {}\n";
    text += "Frame F0 { Frame F1 {} }\n";
    text += "AnimationSet S { Animation { {F" + std::to_string(frames - 1) +
            "} AnimationKey { 2; 1; 5;3;1.0,2.0,3.0;;; } } }";
    return text;
}

void BM_X_JointLookups(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    scene::CXMeshFileLoader loader(setup().manager, setup().fileSystem);
    engineLoads(state, loader, manyFrames(frames), "frames.x");
    state.SetComplexityN(frames);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * frames);
}
BENCHMARK(BM_X_JointLookups)
    ->ArgName("frames")
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
} // namespace
