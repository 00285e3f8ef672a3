// The program in a real window on a private X server, played with the X server's own mouse and
// keys: on the community client's login page, clicks whose press and release come back to back
// (the window hands both to the same frame) open the fields for typing and send the login, with
// what was typed, to a loopback web service.
#include "online/kivra_window/PlayerAtWindow.h"

#include "support/FakeWebService.h"
#include "support/GeneratedBundle.h"
#include "support/MenuBackgroundBundle.h"
#include "support/ReplyWait.h"
#include "support/TempFolder.h"
#include "support/VirtualScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
using kivra_window::PlayerAtWindow;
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

    void TearDown() override
    {
        if (m_pid > 0)
        {
            // The window's program ends on the terminate signal as on a closed window; a wait that
            // fails has nothing left to wait for.
            kill(m_pid, SIGTERM);
            const auto ended = [this]
            {
                const pid_t reaped = waitpid(m_pid, nullptr, WNOHANG);
                return reaped == m_pid || reaped == -1;
            };
            if (!waitFor(ended, std::chrono::seconds(30)))
            {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
            }
        }
    }

    //! Starts the program in a window of the screen with the script, its output into "log".
    void startProgram(const std::string& onlineConfig, const std::string& script)
    {
        test_support::writeBytes(m_out.path("online.conf"), onlineConfig);
        test_support::writeBytes(m_out.path("script.txt"), script);
        const std::string program = ANGLECREST_PROGRAM;
        const std::string log = m_out.path("log");
        std::vector<std::string> args = {program,
                                         "--bundle",
                                         s_bundle->root(),
                                         "--online-config",
                                         m_out.path("online.conf"),
                                         "--script",
                                         m_out.path("script.txt"),
                                         "--capture-dir",
                                         m_out.path("shots")};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        std::vector<std::string> env = {"XDG_DATA_HOME=" + m_out.path("data"),
                                        "XDG_CONFIG_HOME=" + m_out.path("config"), "LANG=en_US.UTF-8"};
        for (char** e = environ; *e; ++e)
        {
            const std::string entry = *e;
            if (entry.rfind("XDG_", 0) != 0 && entry.rfind("LANG=", 0) != 0)
                env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        ASSERT_EQ(0, posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()));
        posix_spawn_file_actions_destroy(&actions);
    }

    //! Whether the program still runs; once it has ended and been reaped its id is forgotten.
    bool running()
    {
        if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) != 0)
            m_pid = -1;
        return m_pid > 0;
    }

    std::string log() const { return test_support::readBytes(m_out.path("log")); }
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

    //! Waits until the window, last seen as now, holds still: two looks a little apart see the
    //! same (a blinking caret aside); the picture it settled on.
    static Picture awaitStill(PlayerAtWindow& player, Picture now)
    {
        Picture previous;
        waitFor(
            [&]
            {
                previous = now;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                now = player.picture();
                return PlayerAtWindow::difference(previous, now) < 0.005;
            },
            std::chrono::seconds(10));
        return now;
    }

    //! A page or an editor that opened changes more of the window than this.
    static constexpr double kChanged = 0.05;
    static test_support::TempFolder* s_bundle;
    static bool s_generated;
    test_support::TempFolder m_out;
    pid_t m_pid = -1;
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
    ASSERT_TRUE(player.findWindowOf(m_pid)) << log();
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
            << "not back on the login page";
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
