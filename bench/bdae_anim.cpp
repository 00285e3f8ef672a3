// One frame of 500 position tracks of 100 keys each through the track lookup, against
// std::upper_bound plus a linear blend over the same key arrays. The track frame also reports its
// time as a ratio to the plain one.
#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/ColladaRegistry.h"
#include "collada/ResIndexWords.h"
#include "collada/animation/CAnimationTrack.h"
#include "content/BdaeWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace
{
using namespace irr;

// Keys sit 40 apart, so each track ends at 3,960 plus its offset of at most 6. The frame times
// wrap at 4,200, so some frames fall past every key.
const u32 TrackCount = 500;
const u32 KeyCount = 100;
const s32 FrameStep = 33;

struct Scene
{
    Scene()
    {
        content::BdaeScene scene;
        for (u32 t = 0; t < TrackCount; ++t)
        {
            content::BdaeAnimation a;
            a.channelType = 1;
            for (u32 k = 0; k < KeyCount; ++k)
            {
                // The offset t % 7 (0 to 6) shifts each track's key times. The three values of key
                // k on track t are k + t, k + t + 1 and k + t + 2.
                a.times.push_back(s32(k * 40 + t % 7));
                for (u32 c = 0; c < 3; ++c)
                    a.values.push_back(f32(k + c + t));
            }
            scene.animations.push_back(a);
        }
        const std::string bytes = content::EncodeBdae(scene);
        // Rounds the byte count up to whole 32-bit words, which gives the image 4-byte-aligned
        // storage: for example, 10 bytes take 3 words. The vector zero-fills the padding.
        block.resize((bytes.size() + 3) / 4);
        std::memcpy(block.data(), bytes.data(), bytes.size());
        image.setImage(block.data(), u32(bytes.size()));
        image.Init();
        image.setValid(true);
        collada::SCollada* root = image.root<collada::SCollada>();
        // Index words are linked before any record is read through items or turned into a track.
        collada::linkIndexWords(image, *root, false);
        for (collada::SAnimation& a : image.items(root->Animations))
            tracks.push_back(collada::registry::constructAnimationTrack(image, a));
    }
    ~Scene()
    {
        for (collada::CAnimationTrack* t : tracks)
            t->drop();
    }

    // The block is declared before the image, so it is destroyed after the image that points into
    // it. The tracks are dropped in the destructor body, before either member goes.
    std::vector<u32> block;
    res::File image;
    std::vector<collada::CAnimationTrack*> tracks;
};

// The upper bound is the first key later than time, and key is the one before it, or 0 when time
// comes before every key. For track 0 at time 99, the bound is the key at 120 (index 3), so key is
// 2, t = (99 − 80) / 40 = 0.475 and out[0] = 2 + 0.475 × (3 − 2) = 2.475.
f32 plainFrame(const Scene& s, s32 time)
{
    f32 sum = 0.f;
    for (const collada::CAnimationTrack* track : s.tracks)
    {
        const collada::SChannelKeys& k = track->getKeys().keys();
        const s32* end = k.Times + k.KeyCount;
        const s32* next = std::upper_bound(k.Times, end, time);
        const s32 key = next == k.Times ? 0 : s32(next - k.Times) - 1;
        const f32* v = reinterpret_cast<const f32*>(k.Values);
        f32 out[3];
        // Past the last key, or before the first, the key's three values are copied without
        // blending: for track 0 at time 4,000, key is 99.
        if (key + 1 >= k.KeyCount || next == k.Times)
            std::memcpy(out, v + 3 * key, 12);
        else
        {
            const f32 t = f32(time - k.Times[key]) / f32(k.Times[key + 1] - k.Times[key]);
            for (u32 c = 0; c < 3; ++c)
                out[c] = v[3 * key + c] + t * (v[3 * key + 3 + c] - v[3 * key + c]);
        }
        // Only the first component is summed; this is enough to keep each lookup's result in use.
        sum += out[0];
    }
    return sum;
}

// Sums the same first components as plainFrame, so both frame functions do the same work for the
// ratio.
f32 trackFrame(const Scene& s, s32 time)
{
    f32 sum = 0.f;
    for (const collada::CAnimationTrack* track : s.tracks)
    {
        f32 out[3];
        track->getValue(time, out, true);
        sum += out[0];
    }
    return sum;
}

// Averages 200 frames at times 0, 33, and so on up to 6,567. These times are not wrapped, so the
// later frames all lie past the last key.
double secondsPerFrame(f32 (*frame)(const Scene&, s32), const Scene& s)
{
    const auto start = std::chrono::steady_clock::now();
    f32 sum = 0.f;
    for (s32 i = 0; i < 200; ++i)
        sum += frame(s, i * FrameStep);
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 200;
}

//! Frames of `frame` at times stepping by a frame's length; the track frames also give the ratio.
void runFrames(benchmark::State& state, f32 (*frame)(const Scene&, s32), bool ratio)
{
    // Each run builds its own scene before the timed loop starts.
    Scene s;
    s32 time = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(frame(s, time));
        // The time wraps at 4,200: after 128 steps it is 4,224 % 4,200 = 24.
        time = (time + FrameStep) % 4200;
    }
    state.SetItemsProcessed(int64_t(state.iterations() * TrackCount));
    if (ratio)
        state.counters["ratio_to_plain"] = secondsPerFrame(trackFrame, s) / secondsPerFrame(plainFrame, s);
}

void BM_TrackFrame(benchmark::State& state)
{
    runFrames(state, trackFrame, true);
}
BENCHMARK(BM_TrackFrame);

void BM_PlainFrame(benchmark::State& state)
{
    runFrames(state, plainFrame, false);
}
BENCHMARK(BM_PlainFrame);
} // namespace
