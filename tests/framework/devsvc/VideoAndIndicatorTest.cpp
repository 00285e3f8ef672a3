// The loading indicator placed by the interface orientation, started once and drawn over the GL
// view's place even after the window's views were reset, and the view's
// full-screen movie: every end of a movie, natural or forced, tells the video listeners once, and
// the video manager then resumes the sound engine.
#include "ApplicationShell.h"
#include "CLoadingIndicator.h"
#include "CSoundManager.h"
#include "CVideoManager.h"
#include "Device.h"
#include "ViewVideo.h"

#include "host/Display.h"
#include "host/Folders.h"
#include "host/FramebufferPixels.h"
#include "host/GLViewPlace.h"
#include "host/MoviePlayer.h"
#include "host/Record.h"
#include "host/ViewFramebuffer.h"
#include "host/ViewRoot.h"

#include <GLES/gl.h>

#include <gtest/gtest.h>

#include <memory>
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

// The indicator goes over a view standing for the GL view at the back of the window (a page's
// opaque picture in it would hide the wheel otherwise), and once a reset of the tree took it out,
// showing it again puts it back there, drawn.
TEST(LoadingIndicator, IsDrawnOverTheGLViewsPlaceAndAfterAReset)
{
    std::string error;
    const std::unique_ptr<host::Display> display = host::Display::createHeadless({}, &error);
    ASSERT_TRUE(display) << error;
    const int savedOrientation = lastOrientation;
    lastOrientation = 1;
    host::Record::clear();
    host::ViewRoot::reset();
    const std::shared_ptr<host::View>& window = host::ViewRoot::window();
    // The GL view's place, holding an opaque blue page over the whole screen.
    const auto place = std::make_shared<host::GLViewPlace>(host::Rect{0, 0, 320, 480});
    const auto page = std::make_shared<host::View>(host::Rect{0, 0, 320, 480});
    page->setBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    place->addSubview(page);
    const auto alert = std::make_shared<host::View>(host::Rect{0, 400, 320, 80});
    // Pixels of the wheel's square with some red in them: the white spokes, not the blue page.
    const auto spokes = []
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        host::ViewRoot::draw();
        const int w = host::ViewFramebuffer::kWidth, h = host::ViewFramebuffer::kHeight;
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        host::readFramebufferRGBA(w, h, rgba.data());
        int count = 0;
        for (int y = h - 160; y < h - 100; ++y) // rows 100 to 160 from the top
            for (int x = 100; x < 160; ++x)
                count += rgba[(size_t(y) * size_t(w) + size_t(x)) * 4] > 128;
        return count;
    };
    {
        window->addSubview(place);
        CLoadingIndicator indicator(irr::core::rect<int>(100, 100, 160, 160));
        window->addSubview(alert);
        ASSERT_EQ(3u, window->subviews().size());
        EXPECT_EQ(&indicator.GetView(), window->subviews()[1].get()) << "over the GL view's place, under the rest";
        indicator.SetVisible(true);
        EXPECT_GT(spokes(), 0) << "drawn over the page";
        indicator.SetVisible(false);

        host::ViewRoot::reset();
        window->addSubview(place);
        window->addSubview(alert);
        indicator.SetVisible(true);
        ASSERT_EQ(3u, window->subviews().size()) << "back in the window";
        EXPECT_EQ(&indicator.GetView(), window->subviews()[1].get()) << "over the GL view's place, under the rest";
        EXPECT_GT(spokes(), 0) << "drawn again";
    }
    host::ViewRoot::reset();
    lastOrientation = savedOrientation;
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
