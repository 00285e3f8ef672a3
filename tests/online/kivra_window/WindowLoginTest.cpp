// The program in a real window on a private X server, played with the X server's own mouse and
// keys: on the community client's login page, clicks whose press and release come back to back
// (the window hands both to the same frame) open the fields for typing and send the login, with
// what was typed, to a loopback web service.
#include "support/PlayerAtWindow.h"

#include "support/FakeWebService.h"
#include "support/GeneratedBundle.h"
#include "support/MenuBackgroundBundle.h"
#include "support/ReplyWait.h"
#include "support/TempFolder.h"
#include "support/VirtualScreen.h"
#include "support/WindowedProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
using test_support::PlayerAtWindow;
using Picture = std::vector<uint32_t>;

//! Waits until done, checking every 50 ms, for at most limit of the wall clock.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit)
{
    return test_support::pumpUntilReplied([] {}, done, std::chrono::milliseconds(50), limit);
}

class WindowLoginTest : public ::testing::Test
{
protected:
    // The front end to the main menu and its community button, and the client's packs and
    // settings.
    static void SetUpTestSuite()
    {
        s_bundle = new test_support::TempFolder();
        s_generated = test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, s_bundle->root(),
                                                   test_support::MenuFrontEndContent(" --only client --only oconf"));
    }
    static void TearDownTestSuite()
    {
        delete s_bundle;
        s_bundle = nullptr;
    }

    //! Starts the program in a window of the screen with the script, its output into "log".
    void startProgram(const std::string& onlineConfig, const std::string& script)
    {
        test_support::writeBytes(m_out.path("online.conf"), onlineConfig);
        test_support::writeBytes(m_out.path("script.txt"), script);
        ASSERT_TRUE(m_program.start(ANGLECREST_PROGRAM,
                                    {"--bundle", s_bundle->root(), "--online-config", m_out.path("online.conf"),
                                     "--script", m_out.path("script.txt"), "--capture-dir", m_out.path("shots")},
                                    m_out.root()));
    }

    bool running() { return m_program.running(); }
    std::string log() const { return m_program.log(); }
    //! Whether the script's capture of that name was written.
    bool captured(const std::string& name) const
    {
        struct stat shot;
        return stat(m_out.path("shots/" + name + ".png").c_str(), &shot) == 0;
    }

    //! Waits until the window shows something other than before (a share of its pixels changed),
    //! then until it holds still; the picture it settled on, or empty.
    Picture awaitChangeFrom(PlayerAtWindow& player, const Picture& before)
    {
        Picture now;
        if (!waitFor([&] { return PlayerAtWindow::difference(before, now = player.picture()) > kChanged; },
                     std::chrono::seconds(30)))
            return {};
        return awaitStill(player, now);
    }

    //! Waits until the window, last seen as now, holds still: looks 200 ms apart see the same (a
    //! blinking caret aside) for a whole second, so that a frame a loaded machine holds for a look
    //! or two is not taken for the page; the picture it settled on.
    static Picture awaitStill(PlayerAtWindow& player, Picture now)
    {
        Picture previous;
        int stillLooks = 0;
        waitFor(
            [&]
            {
                previous = now;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                now = player.picture();
                stillLooks = PlayerAtWindow::difference(previous, now) < 0.005 ? stillLooks + 1 : 0;
                return stillLooks >= 5;
            },
            std::chrono::seconds(20));
        return now;
    }

    //! A page or an editor that opened changes more of the window than this.
    static constexpr double kChanged = 0.05;
    static test_support::TempFolder* s_bundle;
    static bool s_generated;
    test_support::TempFolder m_out;
    test_support::WindowedProgram m_program;
};

test_support::TempFolder* WindowLoginTest::s_bundle = nullptr;
bool WindowLoginTest::s_generated = false;

TEST_F(WindowLoginTest, ClicksShorterThanAFrameFocusTheFieldsAndSendTheLogin)
{
    ASSERT_TRUE(s_generated) << "the content generator failed";
    test_support::VirtualScreen screen("1280x1024x24");
    ASSERT_TRUE(screen.running()) << "no Xvfb (./test.sh installs it: the package xvfb)";
    test_support::FakeWebService service;
    ASSERT_NE(0, service.port());
    service.setBody("f|16|r|s|t|9|");
    service.setBodyFor(15, "f|15|r|e|41|");

    // The script takes the game to the main menu and says so with a capture; the test's player
    // clicks its community button until the client is there (the button takes no click while it
    // is still appearing), which the script says with a second capture.
    startProgram("community = " + service.url("/svc/api.php") + "\n",
                 "100 wait state GSSplash 1200\n1500 touch 0 began 160 240\n1650 touch 0 ended 160 240\n"
                 "1650 wait state GSMainMenu 1200\n0 capture menu\n0 wait state GSKivra 3000\n0 capture client\n");
    ASSERT_TRUE(waitFor([&] { return !running() || captured("menu"); }, std::chrono::seconds(300)));
    ASSERT_TRUE(running()) << log();

    PlayerAtWindow player;
    ASSERT_TRUE(player.connected());
    ASSERT_TRUE(player.findWindowOf(m_program.pid())) << log();
    const auto clientShown = [&]
    {
        if (!running() || captured("client"))
            return true;
        player.click(240, 217);
        return waitFor([&] { return !running() || captured("client"); }, std::chrono::seconds(2));
    };
    ASSERT_TRUE(waitFor(clientShown, std::chrono::seconds(120))) << "the community button took no click";
    ASSERT_TRUE(running()) << log();
    // The page holds still once it has drawn its fields.
    const Picture loginPage = awaitStill(player, player.picture());
    ASSERT_FALSE(loginPage.empty());

    // The user name and password fields at their middles: a click opens the field's editor with
    // the keyboard, the typed text and Return go into the field.
    const struct
    {
        const char* field;
        int x, y;
        const char* text;
    } fields[] = {{"user name", 241, 118, "ann"}, {"password", 241, 175, "secret"}};
    Picture page = loginPage;
    for (const auto& f : fields)
    {
        SCOPED_TRACE(f.field);
        player.click(f.x, f.y);
        const Picture editor = awaitChangeFrom(player, page);
        ASSERT_FALSE(editor.empty()) << "the click did not open the field's editor";
        player.type(f.text, true);
        page = awaitChangeFrom(player, editor);
        ASSERT_FALSE(page.empty()) << "the editor did not close on Return";
        // A loaded machine can hold a frame of the editor's closing still for a look or two: the
        // page is waited for, not judged from the first still picture.
        EXPECT_TRUE(waitFor(
            [&]
            {
                page = awaitStill(player, player.picture());
                return PlayerAtWindow::difference(loginPage, page) < kChanged;
            },
            std::chrono::seconds(30)))
            << "not back on the login page: " << PlayerAtWindow::difference(loginPage, page)
            << " of the window differs from it";
    }

    // The login button: the login goes to the service with what was typed.
    player.click(255, 281);
    ASSERT_TRUE(waitFor([&service] { return !service.requestsOf(15).empty(); }, std::chrono::seconds(30)))
        << "the click did not send the login";
    for (const std::string& login : service.requestsOf(15))
        EXPECT_NE(std::string::npos, login.find("|u|ann|p|secret|")) << login;
    EXPECT_TRUE(running()) << log();
}

} // namespace
