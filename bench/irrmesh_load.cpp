// Reading an ".irrmesh" document of about 40,000 vertices from memory with the engine's loader,
// against assimp's ReadFileFromMemory (no post-processing) on the same bytes. When assimp cannot
// read the document its benchmark reports the error instead of a time.
#include "IAnimatedMesh.h"
#include "IFileSystem.h"
#include "IMeshWriter.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "loaders/CIrrMeshFileLoader.h"
#include "scene/CGeometryCreator.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace irr;

namespace
{
//! A scene manager over the null driver, and the document its writer makes of a tiled plane.
struct Setup
{
    Setup()
    {
        fileSystem = io::createFileSystem();
        driver = video::createNullDriver(fileSystem, core::dimension2d<s32>(64, 64));
        manager = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);

        // The process id in the name keeps two runs at once from writing the same temporary file.
        const std::string path =
            (std::filesystem::temp_directory_path() / ("anglecrest-irrmesh-" + std::to_string(getpid()) + ".irrmesh"))
                .string();
        // A flat plane of 200 x 200 tiles, each 1 x 1, with hill height 0, no hills, no material
        // and the texture repeated 4 x 4 times.
        scene::IMesh* plane = scene::CGeometryCreator::createHillPlaneMesh(
            core::dimension2df(1.f, 1.f), core::dimension2du(200, 200), nullptr, 0.f, core::dimension2df(0.f, 0.f),
            core::dimension2df(4.f, 4.f));
        // The writer comes from the scene manager, so the manager must be built first.
        scene::IMeshWriter* writer = manager->createMeshWriter(scene::EMWT_IRR_MESH);
        io::IWriteFile* out = fileSystem->createAndWriteFile(path.c_str());
        writer->writeMesh(out, plane);
        out->drop();
        writer->drop();
        plane->drop();

        // The written file is read back whole into bytes and then removed, so both benchmarks
        // parse the same in-memory copy and nothing stays on disk.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
    }
    // Objects are released in the reverse of creation order: the manager after its users, then the
    // driver, then the file system both were built over.
    ~Setup()
    {
        manager->drop();
        driver->drop();
        fileSystem->drop();
    }

    io::IFileSystem* fileSystem;
    video::IVideoDriver* driver;
    scene::CSceneManager* manager;
    std::string bytes;
};

Setup& setup()
{
    // Built on the first call, before any timed loop, and shared by both benchmarks, so writing
    // the document is never measured.
    static Setup s;
    return s;
}

void BM_EngineLoader(benchmark::State& state)
{
    Setup& s = setup();
    // The loader is made once outside the loop, so only reading the document is timed.
    scene::CIrrMeshFileLoader loader(s.manager, s.fileSystem);
    for (auto _ : state)
    {
        // The last argument leaves the buffer owned by bytes when the file is dropped; the size is
        // narrowed to s32.
        io::IReadFile* file = s.fileSystem->createMemoryReadFile(s.bytes.data(), static_cast<s32>(s.bytes.size()),
                                                                 "bench.irrmesh", false);
        scene::IAnimatedMesh* mesh = loader.createMesh(file);
        if (!mesh)
        {
            state.SkipWithError("the engine could not read the document");
            file->drop();
            break;
        }
        benchmark::DoNotOptimize(mesh->getMeshBufferCount());
        mesh->drop();
        file->drop();
    }
    // Throughput comes from iterations times document size; for example, 50 iterations over
    // 2,000,000 bytes gives 100,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes.size()));
}
BENCHMARK(BM_EngineLoader)->Unit(benchmark::kMillisecond);

void BM_AssimpReadFileFromMemory(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state)
    {
        // A new importer each iteration frees the previous scene with it, and its construction is
        // part of the timed work.
        Assimp::Importer importer;
        // Flags 0 ask for no post-processing; "irrmesh" is the format hint that picks the
        // importer.
        const aiScene* scene = importer.ReadFileFromMemory(s.bytes.data(), s.bytes.size(), 0, "irrmesh");
        if (!scene)
        {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        benchmark::DoNotOptimize(scene->mNumMeshes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes.size()));
}
BENCHMARK(BM_AssimpReadFileFromMemory)->Unit(benchmark::kMillisecond);
} // namespace
