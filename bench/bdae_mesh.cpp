// Building the static mesh of a binary scene geometry of 1,000 buffers that share one vertex array
// of 4,000 vertices (positions and texture coordinates as separate float streams) against copying
// that vertex data and the indices once. The mesh build reports its time as a ratio to one copy
// measured alongside it, and the share of buffers whose positions point into the loaded image
// (1: the build copied no vertex).
#include "BdaeBench.h"
#include "MemHint.h"
#include "collada/CColladaDatabase.h"
#include "collada/CColladaMesh.h"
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

const int Buffers = 1000;
const int Vertices = 4000;
const int IndicesPerBuffer = 6;

content::BdaeMesh sharedMesh()
{
    content::BdaeMesh mesh;
    std::vector<float> positions, coords;
    for (int v = 0; v < Vertices; ++v)
    {
        positions.insert(positions.end(), {float(v % 64), float(v / 64), 0.f});
        coords.insert(coords.end(), {float(v % 2), float(v / 2 % 2)});
    }
    mesh.streams = {content::BdaeStream::floats(positions), content::BdaeStream::floats(coords)};
    for (int b = 0; b < Buffers; ++b)
    {
        content::BdaeMeshBuffer buffer;
        buffer.position = 0;
        buffer.texCoord0 = 1;
        const uint16_t base = uint16_t(b * 4 % (Vertices - 4));
        buffer.indices = {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)};
        buffer.first = int16_t(base);
        buffer.last = int16_t(base + 3);
        mesh.buffers.push_back(buffer);
    }
    return mesh;
}

// The file, loaded by copy once: the mesh is built over it in place.
struct LoadedMesh
{
    LoadedMesh()
    {
        content::BdaeScene scene;
        content::BdaeGeometry geometry;
        geometry.id = "shared";
        geometry.mesh = sharedMesh();
        scene.geometries = {geometry};
        const std::string bytes = content::EncodeBdae(scene);
        file = bdae_bench::OpenBytes(bytes, "mesh.bdae");
    }
    ~LoadedMesh() { file->drop(); }

    collada::CResFile* file;
};

LoadedMesh& loadedMesh()
{
    static LoadedMesh s;
    return s;
}

// One copy of what the buffers view: both streams and every buffer's indices.
void copyOnce(std::vector<u8>& into)
{
    const size_t bytes = size_t(Vertices) * (12 + 8) + size_t(Buffers) * IndicesPerBuffer * 2;
    static std::vector<u8> source(bytes, 1);
    into.resize(bytes);
    std::memcpy(into.data(), source.data(), bytes);
    benchmark::DoNotOptimize(into.data());
}

double secondsOfOneCopy()
{
    std::vector<u8> into;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i)
        copyOnce(into);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 50;
}

void BM_BuildMeshOf1000Buffers(benchmark::State& state)
{
    LoadedMesh& s = loadedMesh();
    collada::CColladaDatabase database(s.file);
    collada::SGeometry* geometry = database.getGeometry(0);
    const u8* image = s.file->getFile().getImage();
    const u8* imageEnd = image + s.file->getFile().getSize();
    double seconds = 0;
    double inImage = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        scene::CColladaMesh* mesh = new (MemHint(0)) scene::CColladaMesh(database, *geometry);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        u32 views = 0;
        for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        {
            const u8* p = reinterpret_cast<const u8*>(&mesh->getMeshBuffer(i)->getPosition(0));
            views += p >= image && p < imageEnd ? 1 : 0;
        }
        inImage = double(views) / Buffers;
        mesh->drop();
    }
    state.counters["ratio_to_one_copy"] = (seconds / double(state.iterations())) / secondsOfOneCopy();
    state.counters["views_into_image"] = inImage;
}
BENCHMARK(BM_BuildMeshOf1000Buffers)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CopyVertexDataOnce(benchmark::State& state)
{
    std::vector<u8> into;
    for (auto _ : state)
        copyOnce(into);
}
BENCHMARK(BM_CopyVertexDataOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
