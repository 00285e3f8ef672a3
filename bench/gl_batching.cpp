// Dynamic batching of the OpenGL ES 1 driver on the headless Mesa context: one frame of 500 small
// draws of one material under different world matrices plus 200 2D quads, batched against
// unbatched. Reports the GL draw calls per frame next to the time per frame.
#include "HeadlessES1.h"
#include "SMeshBuffer.h"
#include "video/gles/COpenGLESDriver.h"
#include "video/gles/GLHeaders.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
using namespace irr;

//! A small cube of 12 triangles around the origin.
scene::SMeshBuffer* makeCube()
{
    auto* mb = new scene::SMeshBuffer();
    for (u32 i = 0; i < 8; ++i)
    {
        const f32 x = (i & 1) ? 3.f : -3.f, y = (i & 2) ? 3.f : -3.f, z = (i & 4) ? 3.f : -3.f;
        mb->Vertices.push_back(
            video::S3DVertex(x, y, z, x, y, z, video::SColor(255, 60 + 20 * i, 200 - 20 * i, 90), 0.f, 0.f));
    }
    const u16 faces[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    for (u16 index : faces)
        mb->Indices.push_back(index);
    mb->recalculateBoundingBox();
    return mb;
}

void drawFrame(video::COpenGLESDriver* driver, scene::SMeshBuffer* cube, bool batching)
{
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    driver->setOption(video::EDO_BATCHING, batching);
    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    driver->setMaterial(material);
    core::matrix4 world;
    for (u32 i = 0; i < 500; ++i)
    {
        world.setTranslation(core::vector3df(f32(i % 25) * 12.f - 150.f, f32(i / 25) * 22.f - 210.f, 0.f));
        driver->setTransform(video::ETS_WORLD, world);
        driver->drawMeshBuffer(cube);
    }
    driver->setOption(video::EDO_BATCHING, false);

    // 2D quads are always batched; unbatched, each quad is drawn on its own.
    driver->beginScene2D();
    for (s32 i = 0; i < 200; ++i)
    {
        const s32 x = (i % 20) * 16, y = (i / 20) * 16;
        driver->draw2DRectangle(video::SColor(160, 255, 255, i), core::rect<s32>(x, y, x + 12, y + 12));
        if (!batching)
            driver->flush();
    }
    driver->endScene2D();
    driver->endScene();
    glFinish();
}

void BM_Frame(benchmark::State& state)
{
    gl_bench::HeadlessES1 gl(state);
    if (!gl.driver)
        return;
    video::COpenGLESDriver* driver = gl.driver;
    core::matrix4 projection;
    projection.buildProjectionMatrixOrthoLH(320.f, 480.f, -100.f, 100.f);
    driver->setTransform(video::ETS_PROJECTION, projection);
    scene::SMeshBuffer* cube = makeCube();
    const bool batching = state.range(0) != 0;

    for (auto _ : state)
        drawFrame(driver, cube, batching);

    state.counters["draw_calls"] = driver->getDrawCallCount();
    state.counters["draw_calls_2d"] = driver->getDrawCall2DCount();
    state.SetLabel(batching ? "batched" : "unbatched");
    cube->drop();
}

BENCHMARK(BM_Frame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
