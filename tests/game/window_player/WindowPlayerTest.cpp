// The lesson played at a real window by the screen player: from the title screen to the catch
// kept, the player seeing only the window's pixels and acting with X's mouse and keys at a person's
// pace, on a new angler and without a seed. scripts/window-player.sh runs the longer form (the
// lesson and a free trip, many starts) as a measurement.
#include "support/GeneratedBundle.h"
#include "support/ScreenPlayer.h"
#include "support/ScreenPlayerSession.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

namespace
{

std::string Steps(const test_support::ScreenPlayer& player)
{
    std::ostringstream out;
    for (const auto& step : player.steps())
        out << step.name << (step.passed ? " passed after " : " FAILED after ") << step.seconds << " s\n";
    return out.str();
}

TEST(WindowPlayerTest, APlayerWhoSeesOnlyTheScreenFinishesTheLessonWithTheCatchKept)
{
    test_support::TempFolder bundle;
    ASSERT_TRUE(test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, bundle.root(), ""))
        << "the content generator failed";
    test_support::ScreenPlayerSession session;
    ASSERT_TRUE(session.start(ANGLECREST_PROGRAM, bundle.root())) << session.why();
    // The screen at the end of each step is kept in the build for a look after a failure. The
    // sanitised program on a shared machine is slow: each step has five minutes.
    const std::string shots = std::string(ANGLECREST_BINARY_DIR) + "/window-player-shots";
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    test_support::ScreenPlayer player(
        session.hands(), [&] { return session.program().running(); }, shots, std::chrono::seconds(300));
    EXPECT_TRUE(player.playLesson()) << Steps(player) << session.program().log();
    ASSERT_FALSE(player.steps().empty());
    const std::string last = player.steps().back().name;
    EXPECT_TRUE(last == "lesson-keep" || last == "lesson-again-keep") << last;
}

} // namespace
