// One frame of a 50-joint skeleton with position, rotation and scale keys per joint, played
// through the scene's animator (timeline, events check, bound targets), against applying the same
// tracks straight to the same targets. The animator frame also reports its time as a ratio to the
// direct one.
#include "ISceneNodeAnimator.h"
#include "BdaeBench.h"
#include "collada/CColladaDatabase.h"
#include "collada/CResFile.h"
#include "collada/ColladaRegistry.h"
#include "collada/ResIndexWords.h"
#include "collada/animation/CAnimationTrack.h"
#include "collada/animation/CSceneNodeAnimator.h"
#include "content/BdaeWriter.h"
#include "ISceneNode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
using namespace irr;

// Keys sit 50 apart, so each track spans 40 × 50 = 2,000. The frame clock advances 33 per frame.
const u32 Joints = 50;
const u32 Keys = 40;
const u32 FrameStep = 33;

// Builds one channel for the named joint with `values` floats per key. For 4 it writes 0,
// sin(a/2), 0, cos(a/2), a unit quaternion whose angle a starts at seed and grows 0.1 per key.
// Otherwise component c of key k is seed + k + c.
content::BdaeAnimation channel(s32 type, const std::string& joint, u32 values, f32 seed)
{
    content::BdaeAnimation a;
    a.channelType = type;
    a.target = joint;
    for (u32 k = 0; k < Keys; ++k)
    {
        a.times.push_back(s32(k * 50));
        if (values == 4)
        {
            const f32 angle = seed + 0.1f * f32(k);
            for (f32 v : {0.f, std::sin(angle / 2), 0.f, std::cos(angle / 2)})
                a.values.push_back(v);
        }
        else
            for (u32 c = 0; c < values; ++c)
                a.values.push_back(seed + f32(k + c));
    }
    return a;
}

// The skeleton scene, loaded and built once, with its animator bound to the root.
struct Skeleton
{
    Skeleton()
    {
        content::BdaeScene scene;
        content::BdaeVisualScene visual;
        visual.id = "main";
        for (u32 j = 0; j < Joints; ++j)
        {
            content::BdaeNode node;
            node.uid = "joint" + std::to_string(j);
            node.name = node.uid;
            visual.nodes.push_back(node);
            // Three channels per joint make 150 tracks, the target count checked below. The first
            // two are seeded by the joint index and the third by 1 for every joint.
            scene.animations.push_back(channel(1, node.uid.text, 3, f32(j)));
            scene.animations.push_back(channel(5, node.uid.text, 4, f32(j)));
            scene.animations.push_back(channel(10, node.uid.text, 3, 1.f));
        }
        scene.visualScenes = {visual};
        // The scene instance points at the visual scene by its id "main".
        scene.sceneInstances = {"#main"};
        const std::string bytes = content::EncodeBdae(scene);
        file = bdae_bench::OpenBytes(bytes, "skeleton.bdae");
        // Index words are linked before the database reads the file.
        collada::linkIndexWords(file->getFile(), *file->getRoot(), false);
        collada::CColladaDatabase database(file);
        root = database.constructScene();
        scene::ISceneNodeAnimator* made = collada::registry::constructAnimator(database);
        // The cast is needed to reach the target and track accessors. The set-up aborts if the
        // scene or the animator was not built, if the cast fails, or if the animator bound other
        // than 150 targets.
        animator = dynamic_cast<collada::CSceneNodeAnimator*>(made);
        if (!root || !animator || animator->getTargetCount() != s32(3 * Joints))
            std::abort();
        root->addAnimator(animator);
        // After this drop, the reference the root holds is what keeps the animator alive.
        animator->drop();
        // Looping is turned on because the clocks passed to the animator grow without bound.
        animator->getTimelineCtrl()->setLoop(true);
    }
    ~Skeleton()
    {
        root->drop();
        file->drop();
    }

    collada::CResFile* file;
    scene::ISceneNode* root;
    collada::CSceneNodeAnimator* animator;
};

void animatorFrame(Skeleton& s, u32 clock)
{
    s.animator->animateNode(s.root, clock);
}

void directFrame(Skeleton& s, u32 clock)
{
    // Wraps the clock to the 2,000-long key span itself, for example 2,013 to 13. Each track is
    // then applied to the target at the same index.
    const s32 time = s32(clock % (Keys * 50));
    for (s32 i = 0; i < s.animator->getTargetCount(); ++i)
        s.animator->getTrack(i)->applyValue(time, s.animator->getTarget(i), true);
}

// Averages 500 frames at clocks 0, 33, and so on up to 16,467.
double secondsPerFrame(void (*frame)(Skeleton&, u32), Skeleton& s)
{
    const auto start = std::chrono::steady_clock::now();
    for (u32 i = 0; i < 500; ++i)
        frame(s, i * FrameStep);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 500;
}

void runFrames(benchmark::State& state, void (*frame)(Skeleton&, u32), bool ratio)
{
    Skeleton s;
    u32 clock = 0;
    for (auto _ : state)
    {
        frame(s, clock);
        // The clock only grows; a u32 wraps only after about 130 million iterations.
        clock += FrameStep;
    }
    // Reading joint 0's position after the loop keeps the applied values in use.
    benchmark::DoNotOptimize(s.root->getSceneNodeFromUID("joint0")->getPosition());
    // Each frame updates 3 × 50 = 150 targets.
    state.SetItemsProcessed(int64_t(state.iterations() * 3 * Joints));
    if (ratio)
        state.counters["ratio_to_direct"] = secondsPerFrame(animatorFrame, s) / secondsPerFrame(directFrame, s);
}

void BM_AnimatorFrame(benchmark::State& state)
{
    runFrames(state, animatorFrame, true);
}
BENCHMARK(BM_AnimatorFrame);

void BM_DirectFrame(benchmark::State& state)
{
    runFrames(state, directFrame, false);
}
BENCHMARK(BM_DirectFrame);
} // namespace
