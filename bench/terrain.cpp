// The 129 × 129 terrain (patch size 17) on the OpenGL ES 1 driver of the headless Mesa context.
// "BM_TerrainFrame" is one frame of registration (levels of detail chosen anew, as the camera swings
// past the movement delta every frame, and the index list rebuilt) plus drawing; its "vs_plain"
// counter divides that time by one plain draw of the full-resolution grid as a single buffer.
#include "HeadlessES1.h"
#include "CDynamicMeshBuffer.h"
#include "ICameraSceneNode.h"
#include "IReadFile.h"
#include "ITerrainSceneNode.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/gles/COpenGLESDriver.h"
#include "video/gles/GLHeaders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;
using Clock = std::chrono::steady_clock;

const int SIZE = 129;

//! Rolling hills as 16-bit raw samples.
std::vector<u8> hills()
{
    std::vector<u8> bytes;
    for (int r = 0; r < SIZE; ++r)
        for (int c = 0; c < SIZE; ++c)
        {
            const u16 h = static_cast<u16>(200 + 120 * std::sin(r * 0.11) * std::cos(c * 0.07));
            bytes.push_back(static_cast<u8>(h & 0xFF));
            bytes.push_back(static_cast<u8>(h >> 8));
        }
    return bytes;
}

void frame(video::IVideoDriver* driver, const std::function<void()>& draw)
{
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    draw();
    driver->endScene();
    glFinish();
}

void BM_TerrainFrame(benchmark::State& state)
{
    gl_bench::HeadlessES1 gl(state);
    if (!gl.driver)
        return;
    video::COpenGLESDriver* driver = gl.driver;
    io::IFileSystem* fileSystem = io::createFileSystem();
    ISceneManager* smgr = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);

    std::vector<u8> samples = hills();
    io::IReadFile* file =
        fileSystem->createMemoryReadFile(samples.data(), static_cast<s32>(samples.size()), "hills.raw", false);
    ITerrainSceneNode* terrain =
        smgr->addTerrainSceneNode(static_cast<io::IReadFile*>(nullptr), nullptr, -1, {}, {}, {4, 0.1f, 4},
                                  video::SColor(255, 255, 255, 255), 4, ETPS_17, 0, true);
    terrain->loadHeightMapRAW(file, 16);
    file->drop();
    ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(-60, 120, -60), core::vector3df(256, 0, 256));

    // The reference: the whole grid at full resolution as one buffer, drawn once.
    CDynamicMeshBuffer* grid = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_2TCOORDS, video::EIT_16BIT);
    terrain->getMeshBufferForLOD(*grid, 0);
    grid->getMaterial() = terrain->getMaterial(0);
    const int plainDraws = 50;
    const Clock::time_point plainStart = Clock::now();
    for (int i = 0; i < plainDraws; ++i)
        frame(driver,
              [&]
              {
                  camera->render(nullptr);
                  driver->setTransform(video::ETS_WORLD, core::matrix4());
                  driver->setMaterial(grid->getMaterial());
                  driver->drawMeshBuffer(grid);
              });
    const double plain = std::chrono::duration<double>(Clock::now() - plainStart).count() / plainDraws;

    bool swing = false;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        swing = !swing;
        camera->setPosition(core::vector3df(swing ? -60.f : -40.f, 120, -60));
        camera->updateAbsolutePosition();
        frame(driver, [&] { smgr->drawAll(); });
    }

    state.counters["indices_drawn"] = terrain->getIndexCount();
    const double perFrame = std::chrono::duration<double>(Clock::now() - start).count() /
                            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["vs_plain"] = perFrame / std::max(plain, 1e-9);
    grid->drop();
    smgr->drop();
    fileSystem->drop();
}

BENCHMARK(BM_TerrainFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
