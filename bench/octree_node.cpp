// The octree scene node against a plain mesh node on the headless OpenGL ES 1 driver: one frame of a
// 50,000-triangle grid of which a quarter lies in the camera's view. Reports the time per frame of
// each node and the octree's time as a ratio of the plain node's ("ratio" below 1: the octree wins).
#include "HeadlessES1.h"
#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "MemHint.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/gles/COpenGLESDriver.h"
#include "video/gles/GLHeaders.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
using namespace irr;
using namespace irr::scene;
using Clock = std::chrono::steady_clock;

//! A grid of 125 × 200 quads (50,000 triangles) over [0, 1000]^2 in the plane y = 0.
SMesh* makeGrid()
{
    const u32 columns = 125, rows = 200;
    auto* buffer = new CMeshBuffer<video::S3DVertex>();
    for (u32 r = 0; r <= rows; ++r)
        for (u32 c = 0; c <= columns; ++c)
            buffer->Vertices.push_back(video::S3DVertex(c * 1000.f / columns, 0.f, r * 1000.f / rows, 0, 1, 0,
                                                        video::SColor(255, 40 + c % 200, 90, 40 + r % 200), 0, 0));
    for (u32 r = 0; r < rows; ++r)
        for (u32 c = 0; c < columns; ++c)
        {
            const u16 a = static_cast<u16>(r * (columns + 1) + c), b = static_cast<u16>(a + 1),
                      d = static_cast<u16>(a + columns + 1), e = static_cast<u16>(d + 1);
            for (u16 i : {a, d, b, b, d, e})
                buffer->Indices.push_back(i);
        }
    buffer->Material.setFlag(video::EMF_LIGHTING, false);
    buffer->recalculateBoundingBox();
    auto* mesh = new SMesh();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

f64 drawFrame(video::COpenGLESDriver* driver, ISceneManager* smgr)
{
    const Clock::time_point start = Clock::now();
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    smgr->drawAll();
    driver->endScene();
    glFinish();
    return std::chrono::duration<f64, std::milli>(Clock::now() - start).count();
}

void BM_OctTreeAgainstPlainMeshNode(benchmark::State& state)
{
    gl_bench::HeadlessES1 gl(state);
    if (!gl.driver)
        return;
    video::COpenGLESDriver* driver = gl.driver;
    io::IFileSystem* fileSystem = io::createFileSystem();
    ISceneManager* smgr = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);

    // Looking straight down on the middle of one quarter, which fills a square view.
    ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(250, 344, 250), core::vector3df(250, 0, 250));
    camera->setUpVector(core::vector3df(0, 0, 1));
    camera->setAspectRatio(1.f);
    smgr->getRootSceneNode()->OnAnimate(0);

    SMesh* mesh = makeGrid();
    IMeshSceneNode* plain = smgr->addMeshSceneNode(mesh);
    ISceneNode* octree = smgr->addOctTreeSceneNode(mesh, nullptr, -1, 128);
    mesh->drop();

    f64 plainMs = 0, octreeMs = 0;
    u64 frames = 0;
    for (auto _ : state)
    {
        plain->setVisible(true);
        octree->setVisible(false);
        plainMs += drawFrame(driver, smgr);
        plain->setVisible(false);
        octree->setVisible(true);
        octreeMs += drawFrame(driver, smgr);
        ++frames;
    }
    state.counters["plain_ms"] = plainMs / static_cast<f64>(frames);
    state.counters["octree_ms"] = octreeMs / static_cast<f64>(frames);
    state.counters["ratio"] = octreeMs / plainMs;

    smgr->drop();
    fileSystem->drop();
}
BENCHMARK(BM_OctTreeAgainstPlainMeshNode)->Unit(benchmark::kMillisecond);
} // namespace
