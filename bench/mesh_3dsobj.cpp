// Reading generated static models from memory with the engine's 3DS and OBJ loaders, against
// assimp's ReadFileFromMemory (no post-processing) on the same bytes: an OBJ grid of 500,000
// triangles with positions, texture coordinates and normals, and a 3DS file of 30 objects of
// 20,000 faces each.
#include "LoaderBench.h"
#include "loaders/C3DSMeshFileLoader.h"
#include "loaders/COBJMeshFileLoader.h"

#include <assimp/Importer.hpp>
#include <benchmark/benchmark.h>

#include <string>
#include <unistd.h>

using namespace irr;
using namespace loader_bench;

namespace
{
//! The bytes the tests' model generator writes for a kind ("obj" or "3ds") and its options.
std::string generated(const std::string& kind, const std::string& options)
{
    const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_3dsobj/models.py";
    const std::string path = "/tmp/bench_mesh_3dsobj_" + std::to_string(getpid()) + "." + kind;
    return generatedBytes("python3 '" + script + "' " + kind + " '" + path + "' " + options, path);
}

const std::string& objModel()
{
    static const std::string bytes = generated("obj", "--grid 500 500");
    return bytes;
}

const std::string& model3ds()
{
    static const std::string bytes = generated("3ds", "--objects 30 --grid 100 100");
    return bytes;
}

void BM_OBJ_Engine(benchmark::State& state)
{
    scene::COBJMeshFileLoader loader(setup().manager, setup().fileSystem);
    engineLoads(state, loader, objModel(), "bench.obj");
}
BENCHMARK(BM_OBJ_Engine)->Unit(benchmark::kMillisecond);

void BM_OBJ_Assimp(benchmark::State& state)
{
    assimpLoads(state, objModel(), "obj");
}
BENCHMARK(BM_OBJ_Assimp)->Unit(benchmark::kMillisecond);

void BM_3DS_Engine(benchmark::State& state)
{
    scene::C3DSMeshFileLoader loader(setup().manager, setup().fileSystem);
    engineLoads(state, loader, model3ds(), "bench.3ds");
}
BENCHMARK(BM_3DS_Engine)->Unit(benchmark::kMillisecond);

void BM_3DS_Assimp(benchmark::State& state)
{
    assimpLoads(state, model3ds(), "3ds");
}
BENCHMARK(BM_3DS_Assimp)->Unit(benchmark::kMillisecond);
} // namespace
