// The timeline over a clip library or a free range: stopping at the end, looping, the scale,
// jumps, clip selection and the clock far from its origin.
#include "engine/bdae_anim/AnimTestScenes.h"

#include "collada/animation/CTimelineController.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace irr;
using collada::CTimelineController;

// Fixture with a two-clip library, idle from 0 to 500 and walk from 1000 to 3000, loaded into a
// scene that the controller reads through its image and root.
struct Clips
{
    Clips() : scene(library()) {}

    static content::BdaeScene library()
    {
        content::BdaeScene s;
        s.clips = {{"idle", 0, 500}, {"walk", 1000, 3000}};
        return s;
    }

    //! A controller over the library (one reference, released with the fixture).
    CTimelineController& controller()
    {
        // reset releases any earlier controller through Dropper before it keeps the new one, so
        // each call starts from a fresh controller with no selected clip, clock or callback.
        timeline.reset(new CTimelineController(&scene.image()));
        timeline->setClips(&scene.root()->AnimationClips);
        return *timeline;
    }

    // Deleter for the unique_ptr that calls drop() instead of delete, so the controller's
    // reference count is what releases it.
    struct Dropper
    {
        void operator()(CTimelineController* c) const { c->drop(); }
    };
    // Members are destroyed in reverse order, so timeline is released before scene, and the
    // controller never outlives the image it was given.
    anim_test::LoadedScene scene;
    std::unique_ptr<CTimelineController, Dropper> timeline;
};

// End callback that counts calls in the int passed as user data; the tests use it to count clip
// ends and loop wraps.
void countEnd(scene::ITimelineController*, void* data)
{
    ++*static_cast<int*>(data);
}

TEST(TimelineController, ClipStopsOnItsEndAndCallsBackOnce)
{
    Clips clips;
    CTimelineController& t = clips.controller();
    int ends = 0;
    t.setEndCallback(&countEnd, &ends);
    // The name lookup finds "walk" from "Walk" and returns its index 1, and selecting the clip
    // moves the time to the clip's start.
    EXPECT_EQ(1, t.setClip("Walk"));
    EXPECT_EQ(1000, t.getCurrentTime());

    // The first update only records the clock, so the time stays at 1000. At 11000, 1000 ms pass
    // and the time is 2000. At 13000, 2000 ms more would reach 4000, so the time stops at 3000 and
    // the callback fires. At 14000 the time stays at 3000 with no second call.
    const struct
    {
        s32 clock, time, ends;
    } steps[] = {{10000, 1000, 0}, {11000, 2000, 0}, {13000, 3000, 1}, {14000, 3000, 1}};
    for (const auto& s : steps)
    {
        t.update(s.clock);
        EXPECT_EQ(s.time, t.getCurrentTime()) << s.clock;
        EXPECT_EQ(s.ends, ends) << s.clock;
    }
    // A new clip clears the end: it runs and ends again.
    EXPECT_EQ(2000, t.setClip(1));
    t.update(17000);
    EXPECT_EQ(2, ends);
}

TEST(TimelineController, LoopCarriesTheOvershootIntoTheRange)
{
    Clips clips;
    CTimelineController& t = clips.controller();
    int wraps = 0;
    t.setEndCallback(&countEnd, &wraps);
    t.setClip(1);
    t.setLoop(true);
    // jumpTo sets the time directly inside the looping walk clip, 100 ms before its end.
    t.jumpTo(2900);
    t.update(50000);
    EXPECT_EQ(2900, t.getCurrentTime()); // the update after a jump only records the clock
    // From 2900, 300 ms reach 3200, which is 200 past the end, so the time carries over to 1000 +
    // 200 = 1200 and the callback counts one wrap.
    t.update(50300);
    EXPECT_EQ(1200, t.getCurrentTime());
    EXPECT_EQ(1, wraps);
    // Another 2000 ms from 1200 again reach 3200, which lands on 1200 a second time and counts a
    // second wrap.
    t.update(52300);
    EXPECT_EQ(1200, t.getCurrentTime());
    EXPECT_EQ(2, wraps);
}

TEST(TimelineController, ScaleAndRangeOfLengthZero)
{
    Clips clips;
    CTimelineController& t = clips.controller();
    t.setClip(1);
    // With scale 0.5, the 1000 ms between clocks 0 and 1000 advance the clip by 500 ms, from 1000
    // to 1500.
    t.setScale(0.5f);
    t.update(0);
    t.update(1000);
    EXPECT_EQ(1500, t.getCurrentTime());

    // A controller with no image and no library works over a free range. A looping range of length
    // zero keeps the time at 500 whatever clock arrives.
    CTimelineController free;
    free.setRange(500, 500);
    free.setLoop(true);
    for (s32 clock : {0, 250, 1000})
    {
        free.update(clock);
        EXPECT_EQ(500, free.getCurrentTime()) << clock;
    }
}

TEST(TimelineController, RangeWithALibraryOnlyRewinds)
{
    Clips clips;
    CTimelineController& t = clips.controller();
    t.setClip(1);
    t.update(0);
    t.update(700);
    ASSERT_EQ(1700, t.getCurrentTime());
    // While a clip is selected, setRange keeps the clip's bounds of 1000 to 3000 and only rewinds
    // the time to the range start.
    t.setRange(0, 500);
    EXPECT_EQ(1000, t.getCurrentTime());
    EXPECT_EQ(1000, t.getRangeStart());
    EXPECT_EQ(3000, t.getRangeEnd());
    // The time stays at 1000 even though 200 ms of clock have passed since 700.
    t.update(900);
    EXPECT_EQ(1000, t.getCurrentTime());
}

TEST(TimelineController, ClipOperationsWithoutALibraryOrOutOfRange)
{
    // With no library, every clip query gives its empty answer: count 0, -1 from lookups and
    // selection, 0 for starts and lengths, and a null name.
    CTimelineController free;
    EXPECT_EQ(0, free.getClipCount());
    EXPECT_EQ(-1, free.getClipIndex("walk"));
    EXPECT_EQ(-1, free.setClip("walk"));
    EXPECT_EQ(-1, free.setClip(0));
    EXPECT_EQ(0, free.getClipStart(0));
    EXPECT_EQ(0, free.getCurrentClipLength());
    EXPECT_EQ(nullptr, free.getClipName(0));

    Clips clips;
    CTimelineController& t = clips.controller();
    t.setClip(1);
    // An index past the two clips and an unknown name both return -1, and clip 1 stays selected.
    EXPECT_EQ(-1, t.setClip(2));
    EXPECT_EQ(-1, t.setClip("run"));
    EXPECT_EQ(1, t.getCurrentClipIndex());
    EXPECT_EQ(nullptr, t.getClipName(-1));
    EXPECT_STREQ("idle", t.getClipName(0));
}

TEST(TimelineController, AClockPassingTwoToThe31OrWrappingKeepsMillisecondSteps)
{
    Clips clips;
    CTimelineController& t = clips.controller();
    t.setClip(1);
    // These origins sit 2 ms below 2^31 and below 2^32, so the three steps cross 0x80000000 and
    // then the wrap to 0. jumpTo(1000) before each origin makes that origin's update only record
    // the clock.
    for (const u32 origin : {0x7FFFFFFEu, 0xFFFFFFFEu})
    {
        t.jumpTo(1000);
        t.update(origin);
        for (u32 ms = 1; ms <= 3; ++ms)
        {
            // For the second origin, the u32 sum wraps, so 0xFFFFFFFE + 2 is 0, yet the time must
            // still advance by exactly 1 ms per step.
            t.update(origin + ms);
            EXPECT_EQ(s32(1000 + ms), t.getCurrentTime()) << origin;
        }
    }
}

TEST(TimelineController, ClipsAndScalesAtTheLimitsStayInRange)
{
    content::BdaeScene s;
    // A clip spanning all of s32, from -2^31 to 2^31 - 1. The lower bound is written as
    // -2147483647 - 1 because 2147483648 does not fit an int literal.
    s.clips = {{"all", -2147483647 - 1, 2147483647}};
    anim_test::LoadedScene scene(s);
    CTimelineController t(&scene.image());
    t.setClips(&scene.root()->AnimationClips);
    // The true length, 2147483647 - (-2147483648) = 4294967295, does not fit an s32, so the
    // reported length is held at 2147483647.
    EXPECT_EQ(2147483647, t.setClip(0));
    EXPECT_EQ(2147483647, t.getClipLength(0));
    EXPECT_EQ(-2147483647 - 1, t.getCurrentTime());

    // An endless scale finds no place in the range: it starts over instead of leaving it.
    t.setLoop(true);
    t.setScale(std::numeric_limits<f32>::infinity());
    t.update(0);
    t.update(1);
    EXPECT_EQ(-2147483647 - 1, t.getCurrentTime());
    t.setLoop(false);
    // A negative infinite scale without looping also leaves the time at the range start after one
    // more millisecond.
    t.setScale(-std::numeric_limits<f32>::infinity());
    t.update(2);
    EXPECT_EQ(-2147483647 - 1, t.getCurrentTime());
}

TEST(TimelineController, AClockHoursFromItsOriginKeepsMillisecondSteps)
{
    Clips clips;
    CTimelineController& t = clips.controller();
    t.setClip(1);
    // 36,000,000 ms is past 2^24, beyond which an f32 no longer holds every integer, yet each 1 ms
    // clock step must still show as a 1 ms step of the clip.
    const s32 tenHours = 10 * 3600 * 1000;
    t.update(tenHours);
    for (s32 ms = 1; ms <= 3; ++ms)
    {
        t.update(tenHours + ms);
        EXPECT_EQ(1000 + ms, t.getCurrentTime());
    }
}
} // namespace
