// Triggered events as the timeline passes them: both ends of a frame included, the delays, the
// order across a loop, and the default callback that only logs.
#include "AnimatorTestScenes.h"

#include "support/LogCapture.h"

namespace
{
using namespace animator_test;
typedef std::vector<std::pair<std::string, s32>> Events;

class EventsTest : public AnimatorSceneTest
{
protected:
    //! A free range 0 to 2000 ms with events at 0, 100, 900, 1000 (two names), 1100 and 1950.
    scene::ISceneNode* loadEvents()
    {
        content::BdaeScene scene = quadScene({animation(1, "quad-node", {0, 2000}, {0, 0, 0, 1, 1, 1})});
        scene.events = {{0, {"start"}},     {100, {"lift"}}, {900, {"a"}},
                        {1000, {"b", "c"}}, {1100, {"d"}},   {1950, {"e"}}};
        return load(scene);
    }

    //! Animates the root at the clock and returns the events fired meanwhile.
    Events frame(u32 clock)
    {
        log.events.clear();
        animator()->animateNode(nullptr, clock);
        return log.events;
    }

    EventLog log;
};

TEST_F(EventsTest, FrameBoundsAreInclusiveAndLoopsFireEndThenStart)
{
    ASSERT_NE(nullptr, loadEvents());
    ASSERT_NE(nullptr, animator()->getEventsManager());
    animator()->setEventsCallback(&EventLog::record, &log);
    scene::ITimelineController* timeline = animator()->getTimelineCtrl();

    timeline->jumpTo(900);
    EXPECT_EQ(Events{}, frame(5000)); // only records the clock
    EXPECT_EQ((Events{{"a", 200}, {"b", 100}, {"c", 100}, {"d", 0}}), frame(5200));
    EXPECT_EQ((Events{{"d", 200}}), frame(5400));
    EXPECT_EQ(Events{}, frame(5400)); // the timeline did not move

    timeline->setLoop(true);
    timeline->jumpTo(1900);
    frame(9000);
    EXPECT_EQ((Events{{"e", 150}, {"start", 100}, {"lift", 0}}), frame(9200));
    EXPECT_EQ(100, timeline->getCurrentTime());

    // A null callback dispatches nothing.
    animator()->setEventsCallback(nullptr, nullptr);
    EXPECT_EQ(Events{}, frame(10200));
}

TEST_F(EventsTest, KeysAndEventsAtTheTimeLimitsLoopWithTrueDelays)
{
    // Keys spanning the whole 32-bit range give the free range and the animator's length; a loop
    // across its end fires both events with the milliseconds that really passed since them.
    content::BdaeScene scene =
        quadScene({animation(1, "quad-node", {-2147483647 - 1, 2147483647}, {0, 0, 0, 1, 1, 1})});
    scene.events = {{-2147483647 - 1, {"low"}}, {2147483647, {"high"}}};
    ASSERT_NE(nullptr, load(scene));
    EXPECT_EQ(2147483647, animator()->getLength());
    animator()->setEventsCallback(&EventLog::record, &log);
    scene::ITimelineController* timeline = animator()->getTimelineCtrl();
    timeline->setLoop(true);
    timeline->jumpTo(2147483600);
    frame(0);
    EXPECT_EQ((Events{{"high", 53}, {"low", 53}}), frame(100));
    EXPECT_EQ(-2147483647 - 1 + 53, timeline->getCurrentTime());
}

TEST_F(EventsTest, UnhandledEventsAreLogged)
{
    ASSERT_NE(nullptr, loadEvents());
    animator()->getTimelineCtrl()->jumpTo(50);
    frame(0);
    test_support::LogCapture capture;
    frame(50);
    std::vector<std::string> lines;
    for (const auto& line : capture.lines)
        lines.push_back(line.text);
    EXPECT_EQ((std::vector<std::string>{
                  "Warning - Event not handled : See collada::CSceneNodeAnimator::setEventsCallback", "lift"}),
              lines);
    EXPECT_EQ(ELL_INFORMATION, capture.lines.at(0).level);
}
} // namespace
