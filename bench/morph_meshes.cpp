// MD2 and MD3 meshes: loading a one-frame model from memory against assimp's ReadFileFromMemory
// (which decodes one key frame too); MD2 poses against a plain blend loop over copies of the same
// key frames; MD3 poses of a new frame and of the cached one. The files come from the test
// generator script. MD2 key frames cost bytes_per_corner bytes for every triangle corner.
#include "IAnimatedMeshMD3.h"
#include "IFileSystem.h"
#include "IMeshBuffer.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "S3DVertex.h"
#include "io/CFileSystem.h"
#include "loaders/CMD2MeshFileLoader.h"
#include "loaders/CMD3MeshFileLoader.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace irr;

namespace
{
//! The bytes the generator writes for these arguments ("md2 ..." or "md3 ...").
std::string generated(const std::string& kind, const std::string& options)
{
    // The process id in the file name keeps the temporary files of separate benchmark processes
    // apart.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("anglecrest-morph-" + std::to_string(getpid()) + "." + kind))
            .string();
    // ANGLECREST_SOURCE_DIR has to be a string literal, because it is joined to the script path by
    // adjacent-literal concatenation before the kind, path and options are appended.
    const std::string command = "/usr/bin/python3 '" ANGLECREST_SOURCE_DIR
                                "/tests/engine/loaders_md2md3/generate_md2md3.py' " +
                                kind + " '" + path + "' " + options;
    std::string bytes;
    // When the script exits with a nonzero status, bytes stays empty, which makes the loaders fail
    // later. The temporary file is removed in either case.
    if (std::system(command.c_str()) == 0)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file in binary mode, from the first byte to end of stream.
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(path);
    return bytes;
}

// Holds the generated models for the rest of the process: one-frame MD2 and MD3 files for the load
// benchmarks, a ten-frame MD2 file, and an MD3 file built with the generator's default options for
// the pose benchmarks.
struct Files
{
    // Members are built in declaration order, so fileSystem exists before the four generator runs.
    Files()
        : fileSystem(io::createFileSystem()), md2(generated("md2", "--frames 1")), md3(generated("md3", "--frames 1")),
          md2Frames(generated("md2", "--frames 10")), md3Frames(generated("md3", ""))
    {
    }
    ~Files() { fileSystem->drop(); }

    // Wraps the string's buffer in a read file that does not delete that memory when dropped, so
    // bytes must outlive the load. The caller owns the returned mesh, which is null when the
    // loader rejects the file.
    scene::IAnimatedMesh* load(scene::IMeshLoader& loader, const std::string& bytes, const c8* name) const
    {
        io::IReadFile* file = fileSystem->createMemoryReadFile(const_cast<char*>(bytes.data()),
                                                               static_cast<s32>(bytes.size()), name, false);
        scene::IAnimatedMesh* mesh = loader.createMesh(file);
        file->drop();
        return mesh;
    }

    io::IFileSystem* fileSystem;
    std::string md2, md3, md2Frames, md3Frames;
};

Files& files()
{
    // Function-local static: the generator runs only when a benchmark first asks for the files.
    static Files f;
    return f;
}

//! Loads the one-frame MD2 file, or the MD3 one, with the engine's loader.
void BM_LoadEngine(benchmark::State& state, bool md3)
{
    scene::CMD2MeshFileLoader md2Loader;
    scene::CMD3MeshFileLoader md3Loader;
    // The static_cast gives both branches of the conditional the same reference type.
    scene::IMeshLoader& loader = md3 ? static_cast<scene::IMeshLoader&>(md3Loader) : md2Loader;
    const std::string& bytes = md3 ? files().md3 : files().md2;
    for (auto _ : state)
    {
        scene::IAnimatedMesh* mesh = files().load(loader, bytes, md3 ? "bench.md3" : "bench.md2");
        // A load failure ends the loop and marks the run as skipped, so no time is reported for an
        // unreadable file.
        if (!mesh)
        {
            state.SkipWithError("the engine could not read the file");
            break;
        }
        benchmark::DoNotOptimize(mesh->getFrameCount());
        mesh->drop();
    }
    // Throughput is the number of iterations times the file size, for example 100 iterations of a
    // 2,000-byte file give 200,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_LoadEngine, md2, false);
BENCHMARK_CAPTURE(BM_LoadEngine, md3, true);

//! The same file through assimp.
void BM_LoadAssimp(benchmark::State& state, bool md3)
{
    const std::string& bytes = md3 ? files().md3 : files().md2;
    for (auto _ : state)
    {
        // The importer is built inside the loop, so its construction and destruction are timed
        // along with the read. Flags 0 asks for no post-processing, and the last argument is the
        // format hint.
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, md3 ? "md3" : "md2");
        if (!scene)
        {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        benchmark::DoNotOptimize(scene->mNumMeshes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_LoadAssimp, md2, false);
BENCHMARK_CAPTURE(BM_LoadAssimp, md3, true);

void BM_Md2GetMesh(benchmark::State& state)
{
    scene::CMD2MeshFileLoader loader;
    scene::IAnimatedMesh* mesh = files().load(loader, files().md2Frames, "frames.md2");
    // The frame cycles through 0 to 39 with a loop from 0 to 39, so each call asks for a different
    // pose.
    s32 frame = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(mesh->getMesh(frame, 255, 0, 39));
        frame = (frame + 1) % 40;
    }
    // These counters are read from the mesh after timing; a key frame costs one S3DVertex per
    // corner.
    const u32 corners = mesh->getMeshBuffer(0)->getVertexCount();
    state.counters["corners"] = corners;
    state.counters["bytes_per_corner"] = sizeof(video::S3DVertex);
    state.counters["bytes_per_key_frame"] = static_cast<double>(corners * sizeof(video::S3DVertex));
    mesh->drop();
}
BENCHMARK(BM_Md2GetMesh);

//! The same blends over copies of the same key frames: positions and normals, and nothing else.
void BM_Md2PlainLerp(benchmark::State& state)
{
    scene::CMD2MeshFileLoader loader;
    scene::IAnimatedMesh* mesh = files().load(loader, files().md2Frames, "frames.md2");
    std::vector<std::vector<video::S3DVertex>> keys;
    for (s32 key = 0; key < 10; ++key)
    {
        // A loop that starts and ends at key*4 pins the pose to that key frame. Its vertices are
        // copied, so later getMesh calls cannot change them.
        const scene::IMeshBuffer* b = mesh->getMesh(key * 4, 255, key * 4, key * 4)->getMeshBuffer(0);
        const video::S3DVertex* v = static_cast<const video::S3DVertex*>(b->getVertices());
        keys.emplace_back(v, v + b->getVertexCount());
    }
    // Starting from key 0 gives out the right size and fills the fields the loop never blends,
    // such as colours and texture coordinates.
    std::vector<video::S3DVertex> out = keys[0];
    s32 frame = 0;
    for (auto _ : state)
    {
        // frame 13 blends key 3 toward key 4 with t = 1 * 0.25. Key 9 blends toward key 0 through
        // the modulo.
        const std::vector<video::S3DVertex>& a = keys[frame >> 2];
        const std::vector<video::S3DVertex>& b = keys[((frame >> 2) + 1) % 10];
        const f32 t = static_cast<f32>(frame & 3) * 0.25f;
        for (size_t i = 0; i < out.size(); ++i)
        {
            out[i].Pos = a[i].Pos + (b[i].Pos - a[i].Pos) * t;
            out[i].Normal = a[i].Normal + (b[i].Normal - a[i].Normal) * t;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        frame = (frame + 1) % 40;
    }
    mesh->drop();
}
BENCHMARK(BM_Md2PlainLerp);

void BM_Md3GetMeshNewFrame(benchmark::State& state)
{
    scene::CMD3MeshFileLoader loader;
    scene::IAnimatedMeshMD3* mesh =
        static_cast<scene::IAnimatedMeshMD3*>(files().load(loader, files().md3Frames, "frames.md3"));
    // A shift of 2 spreads each key frame over four frames, matching the four-frame spacing of the
    // MD2 loop.
    mesh->setInterpolationShift(2, 0);
    s32 frame = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(mesh->getMesh(frame, 255, 0, 39));
        frame = (frame + 1) % 40;
    }
    mesh->drop();
}
BENCHMARK(BM_Md3GetMeshNewFrame);

void BM_Md3GetMeshCached(benchmark::State& state)
{
    scene::CMD3MeshFileLoader loader;
    scene::IAnimatedMeshMD3* mesh =
        static_cast<scene::IAnimatedMeshMD3*>(files().load(loader, files().md3Frames, "frames.md3"));
    mesh->setInterpolationShift(2, 0);
    // Frame 7 is asked for on every iteration, so only the first call computes a new pose.
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh->getMesh(7, 255, 0, 39));
    mesh->drop();
}
BENCHMARK(BM_Md3GetMeshCached);
} // namespace
