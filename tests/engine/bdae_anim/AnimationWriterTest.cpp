// The writer's animations, clips and events read back by an independent reader of the file's
// bytes, against what the engine resolves from the loaded records.
#include "AnimTestScenes.h"

#include "collada/animation/TrackValues.h"
#include "support/NumpyOracle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace anim_test;
using Rows = std::vector<std::vector<double>>;

// Appends one row of unsigned character codes, so "ab" gives {97, 98}. A null text gives the
// single value -1, which keeps a missing string apart from an empty one, whose row is empty.
void textRow(Rows& rows, const c8* text)
{
    std::vector<double> codes;
    for (const c8* c = text; c && *c; ++c)
        codes.push_back(double(u8(*c)));
    rows.push_back(text ? codes : std::vector<double>{-1});
}

//! The rows the independent reader prints, from the loaded and resolved records.
Rows engineRows(const LoadedScene& scene)
{
    const res::File& image = scene.image();
    const collada::SCollada& root = *scene.root();
    Rows rows;
    // The header row holds the shared-keys flag and the number of animations, followed per
    // animation by a times row and a values row for each channel, then a default row.
    rows.push_back({double(root.SharedKeys), double(root.Animations.Count)});
    for (u32 i = 0; i < u32(root.Animations.Count); ++i)
    {
        const collada::SAnimationKeys keys = scene.keys(i);
        for (u32 c = 0; c < keys.ChannelCount; ++c)
        {
            const collada::SChannelKeys& k = keys.Channels[c];
            std::vector<double> times = {double(k.ChannelType), double(k.Interpolation), double(k.KeyCount)};
            for (s32 t = 0; t < k.KeyCount; ++t)
                times.push_back(k.Times[t]);
            rows.push_back(times);
            const s32 type = k.ChannelType;
            // These channel types store bytes, with 3 or 4 per key for some types and 1 for the
            // rest. The other types store floats, with 3 or 4 per key for some types and 1 for the
            // rest. For example, type 16 with two keys reads 6 bytes, and type 1 with three keys
            // reads 9 floats.
            const bool bytes = type == 16 || (type >= 21 && type <= 25) || (type >= 47 && type <= 61);
            const u32 per = type == 16 ? 3 : (type == 21 || type == 47 || type == 52 || type == 57) ? 4 : 1;
            const u32 floats = (type == 1 || type == 10 || type == 33 || type == 39) ? 3 : type == 5 ? 4 : 1;
            std::vector<double> values;
            for (u32 v = 0; v < u32(k.KeyCount) * (bytes ? per : floats); ++v)
                values.push_back(bytes ? double(k.Values[v])
                                       : double(collada::animation_track::loadFloat(k.Values + 4 * v)));
            rows.push_back(values);
        }
        std::vector<double> def = {-1};
        if (keys.DefaultValue)
            def.assign(keys.DefaultValue, keys.DefaultValue + (keys.keys().ChannelType > 256 ? 20 : 4));
        rows.push_back(def);
    }
    for (const collada::SAnimationClip& clip : image.items(root.AnimationClips.Clips))
    {
        textRow(rows, image.get(clip.Name));
        rows.push_back({double(clip.Start), double(clip.End)});
    }
    if (const collada::STriggeredEventTable* events = image.get(root.TriggeredEvents))
    {
        const res::Span<s32> times = image.items(events->Times);
        // One event-name list is read for each time; the loop guard skips the table when there are
        // no times or no lists.
        const res::vector<res::String>* lists = image.get(events->Events, times.Size);
        for (u32 i = 0; times.Size && lists && i < times.Size; ++i)
        {
            rows.push_back({double(times[i])});
            for (const res::String& name : image.items(lists[i]))
                textRow(rows, image.get(name));
        }
    }
    return rows;
}

TEST(AnimationWriter, RecordsReadTheSameByAnIndependentReader)
{
    content::BdaeScene scene;
    scene.sharedKeys = true;
    // The transform animation gets a second channel through moreChannels, so it produces two pairs
    // of channel rows.
    content::BdaeAnimation transform = floatAnimation(257, {0, 500}, {0.25f, 0.75f});
    transform.defaultValue = content::BdaeFloatBytes({0.f, 0.5f, 10.f, 1.f, 2.f});
    transform.moreChannels = {{261, {0, 250, 900}, {1.f, 2.f, 3.f}, 0}};
    scene.animations = {
        floatAnimation(1, {0, 100, 300}, {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.5f}, 0),
        byteAnimation(16, {-20, 40}, {1, 2, 3, 250, 251, 252}),
        byteAnimation(48, {0, 10, 20}, {7, 8, 9}, {10, 20, 30, 40}),
        transform,
    };
    scene.clips = {{"idle", 0, 900}, {"cast", 1000, 2400}};
    scene.events = {{120, {"splash"}}, {800, {"reel", "bite"}}};
    const std::string bytes = content::EncodeBdae(scene);

    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("anim.bdae"), bytes);
    // A Python script parses the written bytes on its own and prints rows in the same layout as
    // engineRows.
    const Rows expected = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/bdae_anim/dump_animations.py", folder.path("anim.bdae"));
    // By engineRows' layout this scene should give 24 rows, so a short result means the script did
    // not run or failed.
    ASSERT_GT(expected.size(), 20u) << "the independent reader did not run";
    EXPECT_EQ(expected, engineRows(LoadedScene(scene)));
}

} // namespace
