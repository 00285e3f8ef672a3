// A particle system at its cap of 16,250 particles over the null driver. "BM_Frame" is one update
// (gravity and size affectors, movement, removal check, box) and one render (quads rebuilt and
// handed to the driver); its "vs_memcpy" counter divides that time by a memcpy of the bytes a frame
// touches (the particle array and the quad vertices), the least any frame could do with them.
// "BM_AllDie" is the step in which every particle dies at once.
#include "ICameraSceneNode.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "scene/nodes/CParticleSystemSceneNode.h"
#include "video/CNullDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;
using Clock = std::chrono::steady_clock;

const u32 LIFE = 1000000;

struct Scene
{
    Scene()
    {
        fileSystem = io::createFileSystem();
        driver = video::createNullDriver(fileSystem, core::dimension2d<s32>(480, 320));
        manager = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);
        manager->addCameraSceneNode(nullptr, core::vector3df(0, 0, -100), core::vector3df(), -1);
        node = static_cast<CParticleSystemSceneNode*>(
            static_cast<ISceneManager*>(manager)->addParticleSystemSceneNode(false));
        IParticleAffector* gravity = node->createGravityAffector(core::vector3df(0, -0.2f, 0), 1000);
        IParticleAffector* size = node->createSizeAffector(6, 3, 10, 400);
        node->addAffector(gravity);
        node->addAffector(size);
        gravity->drop();
        size->drop();
    }
    ~Scene()
    {
        manager->drop();
        driver->drop();
        fileSystem->drop();
    }

    //! Fills the node to its cap with particles of the given life, from a box emitter.
    void fill(u32 life)
    {
        IParticleEmitter* box =
            node->createBoxEmitter(core::aabbox3df(-50, -50, 0, 50, 50, 10), core::vector3df(0, 0.01f, 0), 20000, 20000,
                                   video::SColor(0xFF000000), video::SColor(0xFFFFFFFF), life, life, 20);
        node->setEmitter(box);
        box->drop();
        // A node's first step only starts its clock.
        for (int step = 0; step < 2 && node->getNumberOfParticles() < CParticleSystemSceneNode::MAX_PARTICLES; ++step)
        {
            time += 1000;
            node->doParticleSystem(time);
        }
        node->setEmitter(nullptr);
    }

    io::IFileSystem* fileSystem;
    video::IVideoDriver* driver;
    CSceneManager* manager;
    CParticleSystemSceneNode* node;
    u32 time = 1;
};

void BM_Frame(benchmark::State& state)
{
    Scene scene;
    scene.fill(LIFE);
    if (scene.node->getNumberOfParticles() != CParticleSystemSceneNode::MAX_PARTICLES)
        state.SkipWithError("the node did not reach its cap");

    Clock::duration frames{};
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        scene.time += 16;
        scene.node->doParticleSystem(scene.time);
        scene.node->render(reinterpret_cast<void*>(1));
        frames += Clock::now() - start;
    }

    // The same bytes copied: the particles and the four vertices of each one's quad.
    const size_t bytes = CParticleSystemSceneNode::MAX_PARTICLES * (sizeof(SParticle) + 4 * sizeof(video::S3DVertex));
    std::vector<char> from(bytes, 1), to(bytes);
    const Clock::time_point start = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
    {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    const Clock::duration copying = Clock::now() - start;

    state.SetItemsProcessed(state.iterations() * CParticleSystemSceneNode::MAX_PARTICLES);
    state.counters["vs_memcpy"] =
        static_cast<double>(frames.count()) / static_cast<double>(std::max<Clock::rep>(copying.count(), 1));
}

void BM_AllDie(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.fill(100);
        const bool full = scene.node->getNumberOfParticles() == CParticleSystemSceneNode::MAX_PARTICLES;
        state.ResumeTiming();
        if (!full)
        {
            state.SkipWithError("the node did not reach its cap");
            break;
        }
        scene.time += 1000;
        scene.node->doParticleSystem(scene.time);
        if (scene.node->getNumberOfParticles() != 0)
        {
            state.SkipWithError("particles survived");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * CParticleSystemSceneNode::MAX_PARTICLES);
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllDie)->Unit(benchmark::kMicrosecond);
} // namespace
