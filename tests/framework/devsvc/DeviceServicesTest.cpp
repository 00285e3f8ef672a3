// The device services through the real device and view, headless, on the virtual clock: redirect
// links against Python's http.server on 127.0.0.1, the keyboard typed into through an input script,
// a movie stopped by an interruption, and the loading indicator and media player the device hands
// out.
#include "ApplicationShell.h"
#include "CKeyboard.h"
#include "CLoadingIndicator.h"
#include "CMediaPlayer.h"
#include "Device.h"
#include "EAGLView.h"
#include "IGame.h"
#include "RedirectLinks.h"
#include "StateMachine/IState.h"
#include "ViewVideo.h"

#include "host/NetSettings.h"
#include "host/DeviceFacts.h"
#include "host/MoviePlayer.h"
#include "host/ActivityIndicator.h"
#include "host/Record.h"
#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "host/ViewRoot.h"
#include "support/FakeWebService.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>


#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The request targets the service received, in order.
std::vector<std::string> targets(const test_support::FakeWebService& server)
{
    // Collects only the request target of each request, in arrival order.
    std::vector<std::string> out;
    for (const auto& request : server.requests())
        out.push_back(request.target);
    return out;
}

class IdleState : public IState<IGame>
{
public:
    IdleState() : IState<IGame>("Idle") {}
    void Render(IGame*) override {}
};

// All four kinds of touch raise one counter, so any touch that reaches the game counts.
struct TouchCounter : ITouchListener
{
    int touches = 0;
    void OnTouchDown(int, int, void*) override { ++touches; }
    void OnTouchUp(int, int, void*) override { ++touches; }
    void OnTouchMoved(int, int, void*) override { ++touches; }
    void OnTouchCancelled(int, int, void*) override { ++touches; }
};

struct KeyboardLog : IKeyboardListener
{
    std::vector<std::string> seen;
    int enters = 0;
    // Copies the keyboard's whole text at each notification, so the log shows the text after each
    // batch of edits.
    void OnTextChanged() override { seen.push_back(CKeyboard::GetInstance()->GetText().c_str()); }
    void OnEnterPressed() override { ++enters; }
};

// The code "AC&1" and target "T 2" hold characters that must be percent-encoded; the expected link
// contains "AC%261" and "T%202".
class ServicesGame : public IGame
{
public:
    void OnRun() override
    {
        Device::s_instance->AddTouchListener(&touches);
        PushState(new IdleState());
    }
    std::string GetName() override { return "ServicesGame"; }
    std::string GetCode() override { return "AC&1"; }
    std::string GetTarget() override { return "T 2"; }
    int GetOrientation() override { return 1; }
    bool GetNeedsAccelerometer() override { return false; }
    void OnGameInterrupt() override {}
    void OnGameResume() override {}

    TouchCounter touches;
};

class DeviceServicesTest : public ::testing::Test
{
protected:
    // Fixed device facts make the redirect link predictable: an empty country becomes "country=XX"
    // and the model "iPod touch" becomes "d=iPod_touch".
    void SetUp() override
    {
        host::MoviePlayer::clearHistory();
        host::DeviceFacts::setModelName("iPod touch");
        host::DeviceFacts::setCountry("");
        host::DeviceFacts::setOSVersion("3.1.3");
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
        // The device comes first, so that the game hears of videos as in the application; the tests
        // call the device's interruption handling themselves.
        Device::s_instance = new Device();
        m_game = new ServicesGame();
        Device::s_instance->RunGame(m_game);
        // One frame is run here; the media player test expects it to exist after this first frame.
        run(1);
    }

    void TearDown() override
    {
        // The run is finished before the keyboard and media player singletons are deleted, and the
        // redirect host and host facts go back to their defaults.
        m_run.finish();
        delete CKeyboard::s_instance;
        delete CMediaPlayer::s_instance;
        SetRedirectServiceHost("localhost");
        host::NetSettings::reset();
        host::DeviceFacts::reset();
        host::MoviePlayer::clearHistory();
    }

    void run(int frames, const std::string& script = "") { m_run.run(frames, script); }

    // Runs frames until the redirect request has ended in an opened link or an alert (the reply
    // comes from another process, so frames are given real time to pass; at most about 20 s).
    void runUntilAnswered()
    {
        for (int attempt = 0; attempt < 20000; ++attempt)
        {
            // The record is checked before any frame, so a result already recorded ends the wait
            // at once. This is why tests clear the record before a second request.
            if (host::Record::count("open-url") + host::Record::count("refused-url") + host::Record::count("alert") > 0)
                return;
            run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // FAIL only returns from this helper; the test goes on and its own checks fail.
        FAIL() << "the redirect request never ended";
    }

    void openTwitter() { m_game->OpenTwitter(L"Cannot reach the page", L"OK", 5.0f); }

    std::vector<std::string> details(const char* kind)
    {
        std::vector<std::string> found;
        for (const host::RecordEntry& entry : host::Record::entries(kind))
            found.push_back(entry.detail);
        return found;
    }

    test_support::GameRun m_run;
    ServicesGame* m_game = nullptr;
};

TEST_F(DeviceServicesTest, TheRedirectLinkIsFilledRequestedAndItsReplyOpened)
{
    test_support::FakeWebService server;
    // A port of 0 means the server process did not start.
    ASSERT_NE(0, server.port()) << "python3 http.server did not start";
    server.setBody("https://social.example/anglecrest\n");
    ASSERT_TRUE(SetRedirectServiceHost("127.0.0.1:" + std::to_string(server.port())));

    openTwitter();
    // While the request runs, user interaction is off, and the touch at 835 does not reach the
    // game.
    EXPECT_FALSE(host::Record::userInteractionEnabled()) << "no touches while the request runs";
    Device::s_instance->OnTouchDown(1, 2, nullptr);
    EXPECT_EQ(0, m_game->touches.touches);
    runUntilAnswered();

    const std::string id = host::DeviceFacts::uniqueIdentifier();
    // The target shows percent-encoding of '&' as %26 and of space as %20, an empty lg, the XX
    // country and the model with '_' in place of its space.
    EXPECT_EQ((std::vector<std::string>{
                  "/redir/?from=AC%261&op=IPHO&pp=1&t=twitter&game=T%202&ver=" + PercentEncode(m_game->GetVersion()) +
                  "&lg=&country=XX&d=iPod_touch" + "&f=3.1.3&udid=" + id}),
              targets(server));
    // The newline at the end of the reply body is not part of the opened link.
    EXPECT_EQ(std::vector<std::string>{"https://social.example/anglecrest"}, details("open-url"));
    EXPECT_EQ(0u, host::Record::count("alert"));
    EXPECT_TRUE(host::Record::userInteractionEnabled()) << "the game gets its touches back";
    Device::s_instance->OnTouchDown(1, 2, nullptr);
    EXPECT_EQ(1, m_game->touches.touches);
}

TEST_F(DeviceServicesTest, ASecondRequestWhileOneIsPendingIsIgnored)
{
    test_support::FakeWebService server;
    ASSERT_NE(0, server.port()) << "python3 http.server did not start";
    server.setBody("https://social.example/");
    ASSERT_TRUE(SetRedirectServiceHost("127.0.0.1:" + std::to_string(server.port())));

    openTwitter();
    // Sent while the first request is still pending, so it must be dropped.
    Device::s_instance->OpenRedirectURL(server.url("/second").c_str(), L"m", L"b", 5.0f);
    runUntilAnswered();
    // Extra frames give a dropped request time to show up at the server before its count is
    // checked.
    run(3);
    EXPECT_EQ(1u, server.requests().size());
    EXPECT_EQ(0u, server.requests()[0].target.find("/redir/?from=AC%261"));
    EXPECT_EQ(1u, host::Record::count("open-url"));

    // Once answered, a new request goes out.
    host::Record::clear();
    Device::s_instance->OpenRedirectURL(server.url("/second").c_str(), L"m", L"b", 5.0f);
    runUntilAnswered();
    EXPECT_EQ(2u, server.requests().size());
}

TEST_F(DeviceServicesTest, AFailedRequestShowsTheAlertAndGivesTheInputBack)
{
    test_support::FakeWebService server;
    ASSERT_NE(0, server.port()) << "python3 http.server did not start";
    struct Case
    {
        const char* what;
        std::string linkTemplate;
        const char* reply; // null: the server answers 404
    };
    // The cases are: nothing listening on the chosen port; a 404; a reply that is not an http(s)
    // link; an empty body; and an https link to a local host that serves no https.
    const Case cases[] = {
        {"the server is down", "http://127.0.0.1:" + std::to_string(test_support::unusedPort()) + "/redir/", ""},
        {"an error status", server.url("/redir/"), nullptr},
        {"a reply that is no web link", server.url("/redir/"), "javascript:alert(1)"},
        {"an empty reply", server.url("/redir/"), ""},
        {"a link that cannot be requested", "https://127.0.0.1/redir/", ""},
    };
    for (const Case& entry : cases)
    {
        host::Record::clear();
        test_support::FakeWebService::Reply reply;
        // A null reply means status 404 with an empty body; any other reply is sent with 200.
        reply.status = entry.reply ? 200 : 404;
        reply.body = entry.reply ? entry.reply : "";
        server.setReply(reply);
        // The message holds a wide-character é. The alert detail is expected to carry it as UTF-8
        // bytes, after an empty first field.
        Device::s_instance->OpenRedirectURL(entry.linkTemplate.c_str(), L"Pas de r\u00e9seau", L"OK", 5.0f);
        runUntilAnswered();
        EXPECT_EQ(0u, host::Record::count("open-url")) << entry.what;
        EXPECT_EQ(std::vector<std::string>{"|Pas de r\xC3\xA9seau|OK"}, details("alert")) << entry.what;
        EXPECT_TRUE(host::Record::userInteractionEnabled()) << entry.what;
        // One touch per case; the final count of 5 shows that each failure gave input back.
        Device::s_instance->OnTouchDown(1, 2, nullptr);
    }
    EXPECT_EQ(5, m_game->touches.touches) << "every failure gave the touches back";
}

// The script types A, x, B and y in one frame: x and y are not allowed, so the text is "AB". Next,
// "CA" adds C, and the A is over the length of 3, giving "ABC". The return key counts one enter.
// Two frames had edits, so there are two notifications.
TEST_F(DeviceServicesTest, TextTypedIntoTheViewIsFilteredByTheKeyboard)
{
    KeyboardLog log;
    CKeyboard* keyboard = CKeyboard::GetInstance();
    keyboard->SetAllowedCharacters("ABC");
    keyboard->SetMaxLength(3);
    keyboard->SetListener(&log);
    keyboard->SetEnabled(true);

    run(6, "0 text A\n0 text x\n0 text B\n0 text y\n100 text CA\n150 return\n");
    EXPECT_EQ("ABC", std::string(keyboard->GetText().c_str()));
    EXPECT_EQ((std::vector<std::string>{"AB", "ABC"}), log.seen) << "once per frame with edits";
    EXPECT_EQ(1, log.enters);
    // The listener is cleared because the keyboard singleton lives until TearDown, while log ends
    // with this test.
    keyboard->SetListener(nullptr);
}

TEST_F(DeviceServicesTest, AnInterruptionStopsAPlayingMovieAndTellsTheListenersOnce)
{
    // The second interruption checks that listeners hear only once. The movie history holds the
    // start and then an entry beginning "stop ".
    g_eaglView->playVideo("intro.m4v");
    testing::internal::CaptureStdout();
    Device::s_instance->OnInterrupt();
    Device::s_instance->OnInterrupt();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ViewIsPlayingVideo());
    const std::vector<std::string> movie = host::MoviePlayer::history();
    ASSERT_EQ(2u, movie.size());
    EXPECT_EQ(0u, movie[1].find("stop "));
    // The game's video manager heard of it once and resumed its sound.
    size_t resumes = 0;
    // Each search starts one past the last match, so every "CSoundManager::Resume" in the captured
    // output is counted once.
    for (size_t at = printed.find("CSoundManager::Resume"); at != std::string::npos;
         at = printed.find("CSoundManager::Resume", at + 1))
        ++resumes;
    EXPECT_EQ(1u, resumes);
}

TEST_F(DeviceServicesTest, TheDeviceHandsOutOneIndicatorAndTheMediaPlayer)
{
    // Asking twice returns the same indicator, placed at 135, 215.
    CLoadingIndicator* indicator = Device::s_instance->GetLoadingIndicator();
    EXPECT_EQ(indicator, Device::s_instance->GetLoadingIndicator());
    const host::ActivityIndicatorState state = host::Record::activityIndicator();
    EXPECT_EQ(135.0f, state.x);
    EXPECT_EQ(215.0f, state.y);
    EXPECT_NE(nullptr, CMediaPlayer::s_instance) << "made on the first frame";
    EXPECT_EQ(CMediaPlayer::s_instance, Device::s_instance->GetMediaPlayer());
}

TEST_F(DeviceServicesTest, TheIndicatorSpinsOverTheGamesFrameBeneathTheAlerts)
{
    // An alert up before the indicator is first asked for stays above it.
    host::Record::showAlert("", "Loading the leaderboard", "OK", {}, nullptr);
    CLoadingIndicator* indicator = Device::s_instance->GetLoadingIndicator();
    // The indicator is the first of the window's two subviews, under the alert shown before it.
    // The alert is then removed so it does not cover the picture.
    const auto& views = host::ViewRoot::window()->subviews();
    ASSERT_EQ(2u, views.size());
    EXPECT_EQ(&indicator->GetView(), views.front().get());
    views.back()->removeFromSuperview();

    // Shown: the wheel turns at the centre of the landscape screen, over the game's frame.
    indicator->SetVisible(true);
    run(1);
    host::ViewPicture frame;
    std::string error;
    ASSERT_TRUE(g_window->readPicture(frame, host::kOrientationLandscapeRight, &error)) << error;
    int white = 0, whiteOutside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            // The picture is row-major with 3 bytes per pixel, so pixel (x, y) starts at (y *
            // width + x) * 3; for example, x=1, y=0 is at byte 3.
            const uint8_t* p = &frame.rgb[(size_t(y) * size_t(frame.width) + size_t(x)) * 3];
            // The wheel is looked for in the 50 x 50 square from (215, 135) to (264, 184).
            // Near-white means all three channels are above 200. More than 60 such pixels are
            // required inside and none outside.
            const bool inside = x >= 215 && x < 265 && y >= 135 && y < 185;
            if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                ++(inside ? white : whiteOutside);
        }
    EXPECT_GT(white, 60);
    EXPECT_EQ(0, whiteOutside);
    EXPECT_TRUE(indicator->GetView().isAnimating());
    indicator->SetVisible(false);
    EXPECT_TRUE(indicator->GetView().isHidden());
}
} // namespace
