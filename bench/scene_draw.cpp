// One frame of the scene manager over 500 and 2,000 nodes with the null driver: registration with
// culling against the camera, the heap sort of the solid pass and the pass walk. The "vs_sort"
// counter divides that time by the time of std::sort over the same entries plus one pass calling
// each node, the least any frame could do with them.
#include "ICameraSceneNode.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;
using Clock = std::chrono::steady_clock;

//! Registers one automatic entry with one of the shared materials and does nothing when drawn.
class BenchNode : public ISceneNode
{
public:
    BenchNode(const core::vector3df& position, const video::SMaterial* material, s32 layer, s32 vertexCount)
        : ISceneNode(-1, position), m_material(material), m_layer(layer), m_vertexCount(vertexCount)
    {
    }

    void OnRegisterSceneNode() override
    {
        m_sceneManager->registerNodeForRendering(this, m_material, nullptr, ESNRP_AUTOMATIC, nullptr, m_layer);
        ISceneNode::OnRegisterSceneNode();
    }
    void render(void* /*renderData*/) override { benchmark::DoNotOptimize(m_vertexCount); }
    s32 getRenderVertexCount(void* /*renderData*/) override { return m_vertexCount; }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }

    const video::SMaterial* material() const { return m_material; }
    s32 layer() const { return m_layer; }

private:
    const video::SMaterial* m_material;
    s32 m_layer;
    s32 m_vertexCount;
    core::aabbox3df m_box;
};

struct Scene
{
    explicit Scene(u32 nodeCount)
    {
        fileSystem = io::createFileSystem();
        driver = video::createNullDriver(fileSystem, core::dimension2d<s32>(480, 320));
        manager = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);
        manager->addCameraSceneNode(nullptr, core::vector3df(0, 0, -10), core::vector3df(0, 0, 100), -1);

        // Sixteen materials, as a level's meshes share a handful of textures and settings.
        materials.resize(16);
        for (u32 m = 0; m < materials.size(); ++m)
        {
            materials[m].setShininess(static_cast<f32>(m));
            materials[m].setFlag(video::EMF_LIGHTING, (m & 1) != 0);
        }
        u32 seed = 12345;
        for (u32 i = 0; i < nodeCount; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            const core::vector3df position(static_cast<f32>(i % 40) - 20.0f, static_cast<f32>(i / 40 % 20) - 10.0f,
                                           20.0f + static_cast<f32>(i % 7));
            BenchNode* node =
                new (MemHint(0)) BenchNode(position, &materials[(seed >> 8) % materials.size()],
                                           static_cast<s32>((seed >> 4) % 2), static_cast<s32>((seed >> 12) % 500));
            manager->getRootSceneNode()->addChild(node);
            nodes.push_back(node);
            node->drop();
        }
        manager->update(0.0f, false);
    }

    ~Scene()
    {
        manager->drop();
        driver->drop();
        fileSystem->drop();
    }

    //! std::sort of the frame's solid entries by the same order, and one pass calling each node.
    void sortAndWalk(std::vector<CSceneManager::SDefaultNodeEntry>& entries)
    {
        entries.clear();
        for (BenchNode* node : nodes)
        {
            CSceneManager::SDefaultNodeEntry entry;
            entry.Node = node;
            entry.Material = node->material();
            entry.Layer = node->layer();
            entry.Order = static_cast<u32>(entries.size());
            entries.push_back(entry);
        }
        std::sort(entries.begin(), entries.end());
        for (const CSceneManager::SDefaultNodeEntry& entry : entries)
            entry.Node->render(entry.RenderData);
    }

    io::IFileSystem* fileSystem;
    video::IVideoDriver* driver;
    CSceneManager* manager;
    std::vector<video::SMaterial> materials;
    std::vector<BenchNode*> nodes;
};

void BM_DrawAll(benchmark::State& state)
{
    Scene scene(static_cast<u32>(state.range(0)));
    Clock::duration drawing{};
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        scene.manager->drawAll(nullptr);
        drawing += Clock::now() - start;
    }

    std::vector<CSceneManager::SDefaultNodeEntry> entries;
    entries.reserve(scene.nodes.size());
    const Clock::time_point start = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        scene.sortAndWalk(entries);
    const Clock::duration sorting = Clock::now() - start;

    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["vs_sort"] =
        static_cast<double>(drawing.count()) / static_cast<double>(std::max<Clock::rep>(sorting.count(), 1));
}

BENCHMARK(BM_DrawAll)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
} // namespace
