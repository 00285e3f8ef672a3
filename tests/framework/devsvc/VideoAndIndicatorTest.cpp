// The loading indicator placed by the interface orientation and started once, and the view's
// full-screen movie: every end of a movie, natural or forced, tells the video listeners once, and
// the video manager then resumes the sound engine.
#include "ApplicationShell.h"
#include "CLoadingIndicator.h"
#include "CSoundManager.h"
#include "CVideoManager.h"
#include "Device.h"
#include "ViewVideo.h"

#include "host/Folders.h"
#include "host/MoviePlayer.h"
#include "host/Record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(LoadingIndicator, IsPlacedInViewPointsByTheInterfaceOrientation)
{
    struct Case
    {
        int orientation;
        bool placed;
        float x, y, width, height;
    };
    // The rectangle (100, 20)-(180, 60) of the landscape game: 80 wide, 40 high.
    const Case cases[] = {
        {1, true, 100, 20, 80, 40}, {3, true, 260, 100, 40, 80}, {4, true, 20, 300, 40, 80},
        {0, false, 0, 0, 0, 0},     {2, false, 0, 0, 0, 0},
    };
    const int savedOrientation = lastOrientation;
    for (const Case& entry : cases)
    {
        host::Record::clear();
        lastOrientation = entry.orientation;
        {
            CLoadingIndicator indicator(irr::core::rect<int>(100, 20, 180, 60));
            const host::ActivityIndicatorState state = host::Record::activityIndicator();
            EXPECT_TRUE(state.exists);
            EXPECT_FALSE(state.animating);
            EXPECT_EQ(entry.placed ? 1u : 0u, host::Record::entries("activity-indicator").size() - 1)
                << entry.orientation;
            EXPECT_EQ(entry.x, state.x) << entry.orientation;
            EXPECT_EQ(entry.y, state.y) << entry.orientation;
            EXPECT_EQ(entry.width, state.width) << entry.orientation;
            EXPECT_EQ(entry.height, state.height) << entry.orientation;
        }
        EXPECT_FALSE(host::Record::activityIndicator().exists) << "removed with the indicator";
    }
    lastOrientation = 3;
    CLoadingIndicator centred(irr::core::rect<int>(215, 135, 265, 185));
    const host::ActivityIndicatorState state = host::Record::activityIndicator();
    EXPECT_EQ(135.0f, state.x);
    EXPECT_EQ(215.0f, state.y);
    EXPECT_EQ(50.0f, state.width);
    EXPECT_EQ(50.0f, state.height);
    lastOrientation = savedOrientation;
    host::Record::clear();
}

TEST(LoadingIndicator, StartsAndStopsOnlyOnAChange)
{
    host::Record::clear();
    CLoadingIndicator indicator(irr::core::rect<int>(0, 0, 50, 50));
    indicator.SetVisible(true);
    indicator.SetVisible(true);
    EXPECT_TRUE(host::Record::activityIndicator().animating);
    indicator.SetVisible(false);
    indicator.SetVisible(false);
    EXPECT_FALSE(indicator.GetVisible());
    std::vector<std::string> details;
    for (const host::RecordEntry& entry : host::Record::entries("activity-indicator"))
        details.push_back(entry.detail);
    EXPECT_EQ((std::vector<std::string>{"added", "start", "stop"}), details);
    host::Record::clear();
}

struct VideoRecorder : IVideoListener
{
    std::vector<std::string>& log;
    std::string name;
    VideoRecorder(std::vector<std::string>& l, const char* n) : log(l), name(n) {}
    void OnVideoFinished() override { log.push_back(name); }
};

// The video manager as the game object has it: beside the sound manager.
struct SoundAndVideo : CSoundManager, CVideoManager
{
};

class VideoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::MoviePlayer::clearHistory();
        host::Folders::setBundle("/bundle");
        Device::s_instance = new Device();
        Device::s_instance->AddVideoListener(&first);
        Device::s_instance->AddVideoListener(&second);
    }
    void TearDown() override
    {
        ViewStopVideo();
        delete Device::s_instance;
        host::Folders::setBundle("");
        host::MoviePlayer::clearHistory();
    }

    std::vector<std::string> told;
    VideoRecorder first{told, "first"};
    VideoRecorder second{told, "second"};
};

TEST_F(VideoTest, AStoppedMovieTellsEveryListenerOnce)
{
    ViewPlayVideo("intro.m4v");
    EXPECT_TRUE(ViewIsPlayingVideo());
    ASSERT_NE(nullptr, host::MoviePlayer::current());
    EXPECT_EQ(host::MoviePlayer::Scaling::AspectFill, host::MoviePlayer::current()->scaling());

    ViewStopVideo();
    ViewStopVideo();
    EXPECT_FALSE(ViewIsPlayingVideo());
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), told);
    EXPECT_EQ((std::vector<std::string>{"play /bundle/intro.m4v", "stop /bundle/intro.m4v"}),
              host::MoviePlayer::history());
}

TEST_F(VideoTest, AMovieThatEndsTellsEveryListenerOnce)
{
    ViewPlayVideo("/movies/end.m4v");
    host::MoviePlayer::current()->finishPlayback();
    EXPECT_FALSE(ViewIsPlayingVideo());
    ViewStopVideo();
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), told);
    EXPECT_EQ((std::vector<std::string>{"play /movies/end.m4v", "end /movies/end.m4v"}), host::MoviePlayer::history());
}

TEST_F(VideoTest, ANewMovieEndsTheOneThatPlays)
{
    ViewPlayVideo("a.m4v");
    ViewPlayVideo("b.m4v");
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), told);
    ViewStopVideo();
    EXPECT_EQ(4u, told.size());
    ViewPlayVideo(nullptr);
    EXPECT_FALSE(ViewIsPlayingVideo());
}

TEST_F(VideoTest, TheVideoManagerResumesTheSoundAtTheEndAndLeavesWithTheGame)
{
    {
        SoundAndVideo game;
        ViewPlayVideo("a.m4v");
        testing::internal::CaptureStdout();
        ViewStopVideo();
        EXPECT_EQ("CSoundManager::Resume\n", testing::internal::GetCapturedStdout());
    }
    // The manager has left the listeners: the next end reaches only the two recorders.
    told.clear();
    ViewPlayVideo("b.m4v");
    ViewStopVideo();
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), told);
}
} // namespace
