// Shared by the model loader benchmarks: a scene manager over the null driver, and timing one
// loader of the engine or assimp's importer on the same bytes held in memory.
#pragma once

#include "IAnimatedMesh.h"
#include "IFileSystem.h"
#include "IMeshLoader.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace loader_bench
{
using namespace irr;

// Holds one scene manager over the null driver for every loader benchmark. The file system is made
// first because both the driver and the manager are built over it.
struct Setup
{
    Setup()
    {
        fileSystem = io::createFileSystem();
        driver = video::createNullDriver(fileSystem, core::dimension2d<s32>(64, 64));
        manager = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);
    }
    ~Setup()
    {
        // Drops run in the reverse order of creation: the manager, then the driver, then the file
        // system they use.
        manager->drop();
        driver->drop();
        fileSystem->drop();
    }
    io::IFileSystem* fileSystem;
    video::IVideoDriver* driver;
    scene::CSceneManager* manager;
};

inline Setup& setup()
{
    // A function-local static, so the first call builds the set-up and it then lives until the
    // program exits; engineLoads calls it before its timed loop.
    static Setup s;
    return s;
}

inline void engineLoads(benchmark::State& state, scene::IMeshLoader& loader, const std::string& bytes, const char* name)
{
    Setup& s = setup();
    for (auto _ : state)
    {
        // Each iteration copies the bytes and wraps the copy with false as the last argument, so
        // the read file does not free it; the string frees it at the end of the iteration. The
        // copy is part of the timed work.
        std::string copy = bytes;
        io::IReadFile* file =
            s.fileSystem->createMemoryReadFile(copy.data(), static_cast<s32>(copy.size()), name, false);
        scene::IAnimatedMesh* mesh = loader.createMesh(file);
        file->drop();
        // A failed load marks the benchmark skipped and leaves the loop; the bytes processed are
        // still reported for the iterations that ran.
        if (!mesh)
        {
            state.SkipWithError("the engine could not read the model");
            break;
        }
        benchmark::DoNotOptimize(mesh->getMeshBufferCount());
        mesh->drop();
    }
    // Throughput is iterations times the input size: for example, 1,000 iterations over 50,000
    // bytes report 50,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

inline void assimpLoads(benchmark::State& state, const std::string& bytes, const char* hint)
{
    for (auto _ : state)
    {
        // A new importer each iteration, so building it and freeing its scene when it goes out of
        // scope are timed too. The flags are 0, so no post-processing steps run, and the hint
        // names the format.
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, hint);
        if (!scene)
        {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        benchmark::DoNotOptimize(scene->mNumMeshes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

//! The bytes a generator command writes to path (empty when it fails); the file is removed.
inline std::string generatedBytes(const std::string& command, const std::string& path)
{
    std::string bytes;
    // A nonzero exit status leaves the result empty; the path is removed in either case.
    if (std::system(command.c_str()) == 0)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        bytes = content.str();
    }
    std::remove(path.c_str());
    return bytes;
}
} // namespace loader_bench
