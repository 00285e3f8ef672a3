// The key search and the time lookups of the tracks, the kinds table and damaged animations.
#include "AnimTestScenes.h"

#include "collada/animation/CPositionTrack.h"
#include "collada/animation/CQuaternionTrack.h"

#include <gtest/gtest.h>

namespace
{
using namespace anim_test;
using collada::SAnimationKeys;

TEST(KeySearch, FindsTheKeyAndFactor)
{
    struct Case
    {
        std::vector<s32> times;
        s32 time;
        bool interpolate;
        u32 samplerInterpolation;
        s32 key;
        bool between;
        f32 t;
    };
    // Each case gives the key found, whether to interpolate and the factor. At 500 between keys 0
    // and 1000 the factor is 0.5. Before the first of two keys the result is key 0 with a factor
    // of 0. A single key never interpolates. A time on a key takes that key without interpolating,
    // and so does sampler interpolation 0 or interpolate false. Of two equal times the later one
    // wins, and 700 gives (700-500)/500 = 0.4. The full s32 range still gives 0.5 at 0.
    const Case cases[] = {
        {{0}, -50, true, 1, 0, false, 0.f},
        {{0}, 900, true, 1, 0, false, 0.f},
        {{0, 1000}, 500, true, 1, 0, true, 0.5f},
        {{0, 1000}, -100, true, 1, 0, true, 0.f},
        {{0, 1000}, 1000, true, 1, 1, false, 0.f},
        {{0, 1000}, 5000, true, 1, 1, false, 0.f},
        {{0, 1000, 2000}, 1000, true, 1, 1, false, 0.f},
        {{0, 1000, 2000}, 1500, true, 1, 1, true, 0.5f},
        {{0, 1000}, 999, true, 0, 0, false, 0.f},
        {{0, 1000}, 500, false, 1, 0, false, 0.f},
        {{0, 500, 500, 1000}, 500, true, 1, 2, false, 0.f},
        {{0, 500, 500, 1000}, 700, true, 1, 2, true, 0.4f},
        {{-2147483647 - 1, 2147483647}, 0, true, 1, 0, true, 0.5f},
    };
    for (const Case& c : cases)
    {
        // Four value bytes per key; the search reads only the times.
        std::vector<u8> values(c.times.size() * 4);
        const collada::SChannelKeys keys = {c.times.data(), values.data(), s32(c.times.size()), c.samplerInterpolation,
                                            2};
        const collada::SKeyLookup found = collada::lookupKey(keys, c.time, c.interpolate);
        SCOPED_TRACE(testing::Message() << "time " << c.time << " keys " << c.times.size());
        EXPECT_EQ(c.key, found.Key);
        EXPECT_EQ(c.between, found.Interpolate);
        EXPECT_FLOAT_EQ(c.t, found.T);
    }
}

TEST(TrackLookup, ValuesKeysAndWeightsOfAWrittenTrack)
{
    // Position x keys at 0, 1000 and 2000 ms; step and interpolated samplers.
    LoadedScene scene(sceneOf({floatAnimation(2, {0, 1000, 2000}, {10.f, 20.f, 40.f}),
                               floatAnimation(2, {0, 1000, 2000}, {10.f, 20.f, 40.f}, 0)}));
    collada::CAnimationTrack* linear = scene.track(0);
    collada::CAnimationTrack* step = scene.track(1);
    ASSERT_TRUE(linear && step);

    struct Case
    {
        collada::CAnimationTrack* track;
        s32 time;
        bool interpolate;
        f32 x;
        s32 key;
    };
    const Case cases[] = {
        {linear, -100, true, 10.f, 0}, {linear, 500, true, 15.f, 0},  {linear, 1000, true, 20.f, 1},
        {linear, 1500, true, 30.f, 1}, {linear, 5000, true, 40.f, 2}, {linear, 1500, false, 20.f, 1},
        {step, 999, true, 10.f, 0},    {step, 1999, true, 20.f, 1},
    };
    for (const Case& c : cases)
    {
        // Sentinels show that only out[0] is written, and key starts at -7 to show it is always
        // set.
        f32 out[3] = {-1.f, -2.f, -3.f};
        s32 key = -7;
        // At 1500 the result is key 1 with 20 + 0.5 * (40 - 20) = 30. Without interpolation the
        // same time gives key 1's value of 20. The step sampler holds the earlier key up to the
        // next one.
        c.track->getValue(c.time, out, key, c.interpolate);
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(c.x, out[0]);
        EXPECT_EQ(-2.f, out[1]) << "a single-component track writes only its component";
        EXPECT_EQ(c.key, key);

        f32 weighted[3] = {-1.f, -2.f, -3.f};
        c.track->getValue(c.time, weighted, 1.f, c.interpolate);
        EXPECT_FLOAT_EQ(c.x, weighted[0]);
        f32 untouched[3] = {-1.f, -2.f, -3.f};
        // A weight of 0 leaves the buffer untouched, while a weight of 1 wrote the full value just
        // above.
        c.track->getValue(c.time, untouched, 0.f, c.interpolate);
        EXPECT_EQ(-1.f, untouched[0]);
    }

    // The stateless kind gives the same values and adds relative lookups.
    collada::IAnimationTrackEx* kind = scene.kind(0);
    ASSERT_EQ(&collada::animation_track::CPositionXEx::getInstance(), kind);
    const SAnimationKeys keys = scene.keys(0);
    f32 out[3] = {0.f, 0.f, 0.f};
    s32 key = 0;
    kind->getValue(keys, 1500, out, key, true);
    EXPECT_FLOAT_EQ(30.f, out[0]);
    // The value at 1500 (30) minus the value at 0 (10) is 20. The next call gives 40 - 20 over the
    // keys at 1000 and 2000, and reports key 2.
    kind->getValue(keys, 0, 1500, out, key, true);
    EXPECT_FLOAT_EQ(20.f, out[0]) << "relative to the key at time 0";
    kind->getValue(keys, 1000, 2000, out, key, true);
    EXPECT_FLOAT_EQ(20.f, out[0]);
    EXPECT_EQ(2, key);
}

TEST(TrackKinds, ChannelTypesMapToTracksAndSharedKinds)
{
    using namespace collada::animation_track;
    struct Case
    {
        s32 type;
        u32 floatsPerKey;
        bool track;
        collada::IAnimationTrackEx* kind;
    };
    const Case cases[] = {
        {1, 3, true, &CPositionEx::getInstance()},
        {4, 1, true, &CPositionZEx::getInstance()},
        {5, 4, true, &CQuaternionEx::getInstance()},
        {9, 1, true, &CQuaternionAngleEx::getInstance()},
        {10, 3, true, &CVector3dEx::getInstance()},
        {11, 1, true, nullptr},
        {13, 1, true, nullptr},
        {33, 3, true, &CVector3dEx::getInstance()},
        {6, 1, false, nullptr},
        {19, 1, false, nullptr},
        {27, 1, false, nullptr},
        {62, 1, false, nullptr},
        {256, 1, false, nullptr},
        {0, 1, false, nullptr},
        {-3, 1, false, nullptr},
        {262, 1, false, nullptr},
    };
    for (const Case& c : cases)
    {
        // Two keys with floatsPerKey values each, so the value count fits the type. Types 11 and
        // 13 get a track but no shared kind.
        LoadedScene scene(sceneOf({floatAnimation(c.type, {0, 10}, std::vector<f32>(2 * c.floatsPerKey, 1.f))}));
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.track, scene.track() != nullptr);
        EXPECT_EQ(c.kind, scene.kind());
    }
}

TEST(TrackKinds, DamagedAnimationsGetNoTrackAndNoKind)
{
    // In order: no keys; an output index of -1; an input index of 5; 5 floats where two keys of
    // three need 6; 5 colour bytes where 6 are needed; 11 bytes where three keys of four need 12;
    // and a transform whose second channel has three keys but only two values.
    content::BdaeAnimation noKeys = floatAnimation(1, {}, {});
    content::BdaeAnimation noOutput = floatAnimation(1, {0, 10}, {1, 2, 3, 4, 5, 6});
    noOutput.output = -1;
    content::BdaeAnimation noInput = floatAnimation(1, {0, 10}, {1, 2, 3, 4, 5, 6});
    noInput.input = 5;
    content::BdaeAnimation shortValues = floatAnimation(1, {0, 10}, {1, 2, 3, 4, 5});
    content::BdaeAnimation shortColours = byteAnimation(16, {0, 10}, {1, 2, 3, 4, 5});
    content::BdaeAnimation shortWhole = byteAnimation(21, {0, 10, 20}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    content::BdaeAnimation shortTransform = floatAnimation(257, {0, 10}, {1, 2});
    shortTransform.moreChannels = {{259, {0, 10, 20}, {90.f, 0.f}, 1}};
    LoadedScene scene(sceneOf({noKeys, noOutput, noInput, shortValues, shortColours, shortWhole, shortTransform}));
    for (u32 i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(nullptr, scene.track(i));
        // Kind 0 is what a damaged animation reports, alongside the missing track.
        EXPECT_EQ(0u, collada::registry::getAnimationKind(scene.image(), scene.animation(i)));
    }
}

} // namespace
