// Constructing the scene of a binary scene file of 1,000 plain nodes (10 top nodes of 9 children of
// 10 leaves, each with identifiers and a transform) against building the same tree of empty nodes
// directly. The construction also reports its time as a ratio to one direct build measured
// alongside it.
#include "BdaeBench.h"
#include "MemHint.h"
#include "collada/CColladaDatabase.h"
#include "collada/CResFile.h"
#include "content/BdaeWriter.h"
#include "scene/nodes/CEmptySceneNode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace
{
using namespace irr;

// Children per level: a node at level L has Fanout[L + 1] children, so 10 top nodes hold 10 × 9 =
// 90 children, which hold 90 × 10 = 900 leaves, 1,000 nodes in all.
const int Fanout[] = {10, 9, 10};

// Builds one file-side node and its subtree from a dotted path, so that "3.4.7" is the eighth leaf
// under the fifth child of top node 3. Identifiers and names come from the path, which keeps every
// one of them distinct.
content::BdaeNode node(const std::string& path, int level)
{
    content::BdaeNode n;
    n.uid = "uid" + path;
    n.name = "Node " + path;
    n.scope = "scope";
    n.position[0] = float(level);
    n.rotation[1] = 0.5f;
    // The nonzero rotation components square to 0.25 and 0.75, so the quaternion has unit length;
    // addEmpty sets the same rotation.
    n.rotation[3] = 0.8660254f;
    n.scale[2] = 2;
    // Only levels 0 and 1 have children. The check also keeps Fanout[level + 1] inside the
    // three-entry array.
    if (level < 2)
        for (int i = 0; i < Fanout[level + 1]; ++i)
            n.children.push_back(node(path + "." + std::to_string(i), level + 1));
    return n;
}

// The file, loaded by copy once: construction reads it in place.
struct LoadedScene
{
    // Encodes the tree once and opens the bytes as a resource file, which every constructed
    // database reads from.
    LoadedScene()
    {
        content::BdaeScene scene;
        content::BdaeVisualScene visual;
        visual.id = "main";
        for (int i = 0; i < Fanout[0]; ++i)
            visual.nodes.push_back(node(std::to_string(i), 0));
        scene.visualScenes = {visual};
        // The scene instance refers to the visual scene by its id with a leading '#'.
        scene.sceneInstances = {"#main"};
        const std::string bytes = content::EncodeBdae(scene);
        file = bdae_bench::OpenBytes(bytes, "scene.bdae");
    }
    ~LoadedScene() { file->drop(); }

    collada::CResFile* file;
};

LoadedScene& loadedScene()
{
    // Built on the first call from the benchmark, before its timed loop starts, so encoding is
    // never part of a timed iteration.
    static LoadedScene s;
    return s;
}

// Mirrors node() with engine nodes: the same name, position, rotation and z scale. A node gets its
// whole subtree before it is attached to its parent, and the creator's reference is dropped once
// the parent holds it.
void addEmpty(scene::ISceneNode* parent, const std::string& path, int level)
{
    scene::CEmptySceneNode* n = new (MemHint(0)) scene::CEmptySceneNode(-1);
    n->setName(("Node " + path).c_str());
    n->setPosition(core::vector3df(float(level), 0, 0));
    n->setRotation(core::quaternion(0, 0.5f, 0, 0.8660254f));
    n->setScale(core::vector3df(1, 1, 2));
    if (level < 2)
        for (int i = 0; i < Fanout[level + 1]; ++i)
            addEmpty(n, path + "." + std::to_string(i), level + 1);
    parent->addChild(n);
    n->drop();
}

void buildDirect()
{
    // The top nodes go under an intermediate node, which sits under the root.
    scene::CEmptySceneNode* root = new (MemHint(0)) scene::CEmptySceneNode(-1);
    scene::CEmptySceneNode* visual = new (MemHint(0)) scene::CEmptySceneNode(-1);
    for (int i = 0; i < Fanout[0]; ++i)
        addEmpty(visual, std::to_string(i), 0);
    root->addChild(visual);
    visual->drop();
    root->updateAbsolutePosition(true);
    // Dropping the root releases the whole tree, so every build pays for both creation and
    // teardown.
    root->drop();
}

// Mean time of 20 direct builds.
double secondsOfDirectBuild()
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i)
        buildDirect();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 20;
}

void BM_ConstructScene(benchmark::State& state)
{
    LoadedScene& s = loadedScene();
    double seconds = 0;
    for (auto _ : state)
    {
        // The timed span covers creating the database, constructing the scene and dropping it.
        const auto start = std::chrono::steady_clock::now();
        collada::CColladaDatabase database(s.file);
        scene::ISceneNode* root = database.constructScene();
        // A failed construction ends the run, so it is never timed as if it had succeeded.
        if (!root)
            std::abort();
        root->drop();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The direct build is measured once, after the loop. For example, a mean of 300 µs per
    // construction over 100 µs per direct build reports 3.0.
    state.counters["ratio_to_direct"] = (seconds / double(state.iterations())) / secondsOfDirectBuild();
}
BENCHMARK(BM_ConstructScene)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BuildEmptyNodesDirectly(benchmark::State& state)
{
    for (auto _ : state)
        buildDirect();
}
BENCHMARK(BM_BuildEmptyNodesDirectly)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
