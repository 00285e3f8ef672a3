// Skinning 10,000 vertices of 4 influences each (positions and normals) against copying the
// skinned output once, and a single full-weight morph target of the same size against the same
// copy. Each reports its time as a ratio to one copy measured alongside it.
#include "BdaeBench.h"
#include "collada/CColladaDatabase.h"
#include "collada/CColladaMorphingMesh.h"
#include "collada/CColladaSkinnedMesh.h"
#include "collada/CMeshBufferProxy.h"
#include "collada/CResFile.h"
#include "content/BdaeWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace irr;

// The grid is 100 vertices wide, so 10,000 vertices make 100 rows.
const int Vertices = 10000;

// Vertex v lies at (v % 100, v / 100, 0); for example, v = 250 lies at (50, 2, 0). Every normal is
// +z. Stream 0 holds positions and stream 1 holds normals.
content::BdaeGeometry grid(const char* id)
{
    content::BdaeMesh mesh;
    std::vector<float> positions, normals;
    for (int v = 0; v < Vertices; ++v)
    {
        positions.insert(positions.end(), {float(v % 100), float(v / 100), 0.f});
        normals.insert(normals.end(), {0.f, 0.f, 1.f});
    }
    mesh.streams = {content::BdaeStream::floats(positions), content::BdaeStream::floats(normals)};
    content::BdaeMeshBuffer buffer;
    buffer.position = 0;
    buffer.normal = 1;
    // Only one triangle is indexed, but last spans all 10,000 vertices. The value 9,999 fits in
    // int16_t, so Vertices must stay at most 32,768.
    buffer.indices = {0, 1, 2};
    buffer.last = int16_t(Vertices - 1);
    mesh.buffers = {buffer};
    content::BdaeGeometry geometry;
    geometry.id = id;
    geometry.mesh = mesh;
    return geometry;
}

struct LoadedScene
{
    LoadedScene()
    {
        content::BdaeScene scene;
        // The base and the morph target are identical grids. Their positions in this list are the
        // indices that morph.targets uses.
        scene.geometries = {grid("base"), grid("target")};
        content::BdaeSkin skin;
        skin.id = "skin";
        skin.source = "#base";
        skin.joints = {"a", "b", "c", "d"};
        for (int j = 0; j < 4; ++j)
            skin.inverseBind.push_back({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(j), 0, 0, 1});
        // The weights sum to 1.0: 0.4 + 0.3 + 0.2 + 0.1.
        skin.weights = {0.4f, 0.3f, 0.2f, 0.1f};
        skin.counts.assign(Vertices, 4);
        for (int v = 0; v < Vertices; ++v)
            for (uint16_t k = 0; k < 4; ++k)
                skin.influences.insert(skin.influences.end(), {k, k});
        scene.skins = {skin};
        content::BdaeMorph morph;
        morph.id = "morph";
        morph.base = "#base";
        // Target 1 is the geometry "target", blended at full weight.
        morph.targets = {1};
        morph.weights = {1.f};
        scene.morphs = {morph};
        const std::string bytes = content::EncodeBdae(scene);
        file = bdae_bench::OpenBytes(bytes, "skin.bdae");
    }
    ~LoadedScene() { file->drop(); }

    collada::CResFile* file;
};

LoadedScene& loadedScene()
{
    static LoadedScene s;
    return s;
}

// The interleaved output layout both the skinned and the morphed mesh write into, and the unit the
// copy baseline moves.
struct SVertex
{
    core::vector3df Position;
    core::vector3df Normal;
};

// The source is zero-filled once and shared. Each call copies 10,000 vertices, which is 240,000
// bytes with 12-byte vectors.
void copyOnce(std::vector<SVertex>& into)
{
    static std::vector<SVertex> source(Vertices);
    into.resize(Vertices);
    std::memcpy(static_cast<void*>(into.data()), source.data(), sizeof(SVertex) * Vertices);
    benchmark::DoNotOptimize(into.data());
}

// Mean time of 50 copies into a vector that stays sized after the first copy.
double secondsOfOneCopy()
{
    std::vector<SVertex> into;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i)
        copyOnce(into);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 50;
}

//! Points buffer 0 of the mesh at the output, as the driver would hand it out.
void pointAt(scene::IMeshBuffer* buffer, std::vector<SVertex>& out)
{
    // Assumes buffer 0 is a CMeshBufferProxy. The stride of sizeof(SVertex) makes positions and
    // normals land interleaved in out.
    video::S3DVertexComponentArrays& arrays = static_cast<collada::CMeshBufferProxy*>(buffer)->getArrays();
    arrays.Position.Data = &out[0].Position;
    arrays.Position.Stride = sizeof(SVertex);
    arrays.Normal.Data = &out[0].Normal;
    arrays.Normal.Stride = sizeof(SVertex);
}

//! Times step() (after prepare()) per iteration and reports the ratio to one copy.
template <class Prepare, class Step> void timeAgainstCopy(benchmark::State& state, Prepare prepare, Step step)
{
    double seconds = 0;
    for (auto _ : state)
    {
        // Runs before the clock starts, so preparation stays out of the reported time.
        prepare();
        const auto start = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The copy is timed once, after the loop. For example, 600 µs per step over a 50 µs copy
    // reports 12.0.
    state.counters["ratio_to_one_copy"] = (seconds / double(state.iterations())) / secondsOfOneCopy();
}

void BM_Skin10000VerticesOf4Influences(benchmark::State& state)
{
    collada::CColladaDatabase database(loadedScene().file);
    // dynamic_cast gives null if the controller is not a skinned mesh, and the run then aborts.
    auto* mesh = dynamic_cast<scene::CColladaSkinnedMesh*>(database.constructController("skin", nullptr));
    if (!mesh)
        std::abort();
    // pointAt stores pointers into out, so out must not be resized or destroyed while the mesh
    // writes into it.
    std::vector<SVertex> out(Vertices);
    pointAt(mesh->getMeshBuffer(0), out);
    timeAgainstCopy(
        state, [&] { mesh->onAnimate(0); },
        [&]
        {
            // onAnimate(0) has already run untimed in prepare.
            mesh->skin(0);
            benchmark::DoNotOptimize(out.data());
        });
    mesh->drop();
}
BENCHMARK(BM_Skin10000VerticesOf4Influences)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MorphOneFullWeightTarget(benchmark::State& state)
{
    collada::CColladaDatabase database(loadedScene().file);
    auto* mesh = dynamic_cast<collada::CColladaMorphingMesh*>(database.constructController("morph", nullptr));
    if (!mesh)
        std::abort();
    std::vector<SVertex> out(Vertices);
    pointAt(mesh->getMeshBuffer(0), out);
    timeAgainstCopy(
        state, [] {},
        [&]
        {
            mesh->morph(0);
            benchmark::DoNotOptimize(out.data());
        });
    mesh->drop();
}
BENCHMARK(BM_MorphOneFullWeightTarget)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CopySkinnedOutputOnce(benchmark::State& state)
{
    // into keeps its size between iterations, so only the first copy allocates.
    std::vector<SVertex> into;
    for (auto _ : state)
        copyOnce(into);
}
BENCHMARK(BM_CopySkinnedOutputOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
