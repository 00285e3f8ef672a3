// The record of services that are not performed: vibration, switches, the activity indicator,
// alerts with their default button, and opened links.
#include "host/Browser.h"
#include "host/Record.h"

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace host;

// Record's calls are static and share one state, so each test starts and ends with clear();
// otherwise entries and switch values from one test would show up in the next.
class RecordTest : public ::testing::Test
{
protected:
    void SetUp() override { Record::clear(); }
    void TearDown() override { Record::clear(); }
};

// Collects the detail strings of every entry of one kind, in the order Record::entries gives them.
std::vector<std::string> details(const std::string& kind)
{
    std::vector<std::string> found;
    for (const RecordEntry& entry : Record::entries(kind))
        found.push_back(entry.detail);
    return found;
}

TEST_F(RecordTest, VibrationAndOtherSoundsAreTold)
{
    // Both vibrate calls count under "vibrate", and the other id goes under "sound" with its
    // detail in lowercase hex. All three also land in one shared list in call order, which is why
    // the sound entry sits at index 1.
    Record::playSystemSound(kVibrateSoundId);
    Record::playSystemSound(0x3E8);
    Record::playSystemSound(kVibrateSoundId);
    EXPECT_EQ(Record::count("vibrate"), 2u);
    EXPECT_EQ(details("sound"), std::vector<std::string>{"0x3e8"});
    ASSERT_EQ(Record::entries().size(), 3u);
    EXPECT_EQ(Record::entries()[1].kind, "sound");
}

TEST_F(RecordTest, SwitchesKeepTheirStateAndHistory)
{
    // The defaults that clear() restores: everything off, orientation 1, and interaction on.
    EXPECT_FALSE(Record::idleTimerDisabled());
    EXPECT_FALSE(Record::statusBarHidden());
    EXPECT_EQ(Record::statusBarOrientation(), 1);
    EXPECT_TRUE(Record::userInteractionEnabled());

    Record::setStatusBarHidden(true, false);
    // Setting the idle timer to its default value still records "enabled", so each set is recorded
    // even when it changes nothing. The orientation change adds no "status-bar" detail.
    Record::setIdleTimerDisabled(false);
    Record::setStatusBarOrientation(3);
    Record::setUserInteractionEnabled(false);
    Record::setUserInteractionEnabled(true);
    EXPECT_TRUE(Record::statusBarHidden());
    EXPECT_FALSE(Record::idleTimerDisabled());
    EXPECT_EQ(Record::statusBarOrientation(), 3);
    EXPECT_EQ(details("status-bar"), std::vector<std::string>{"hidden"});
    EXPECT_EQ(details("idle-timer"), std::vector<std::string>{"enabled"});
    EXPECT_EQ(details("user-interaction"), (std::vector<std::string>{"off", "on"}));

    // clear() puts every switch back to its default as well as emptying the record.
    Record::clear();
    EXPECT_FALSE(Record::statusBarHidden());
    EXPECT_EQ(Record::statusBarOrientation(), 1);
    EXPECT_TRUE(Record::entries().empty());
}

TEST_F(RecordTest, ActivityIndicatorLifecycle)
{
    // Each indicator call records one entry, and the frame is written as "frame x y width height".
    Record::addActivityIndicator();
    Record::setActivityIndicatorFrame(135, 215, 50, 50);
    Record::setActivityIndicatorAnimating(true);
    ActivityIndicatorState state = Record::activityIndicator();
    EXPECT_TRUE(state.exists);
    EXPECT_TRUE(state.animating);
    EXPECT_FLOAT_EQ(state.x, 135);
    EXPECT_FLOAT_EQ(state.height, 50);
    Record::setActivityIndicatorAnimating(false);
    Record::removeActivityIndicator();
    EXPECT_FALSE(Record::activityIndicator().exists);
    EXPECT_EQ(details("activity-indicator"),
              (std::vector<std::string>{"added", "frame 135 215 50 50", "start", "stop", "removed"}));
}

TEST_F(RecordTest, AlertsTakeTheDefaultButtonLater)
{
    // The detail joins title, message and buttons with '|', leaving out an empty cancel title. The
    // default answer is 0, the first button listed, or -1 when the alert has no button at all.
    const struct
    {
        const char* cancel;
        std::vector<std::string> others;
        const char* detail;
        int answer;
    } cases[] = {
        {"OK", {}, "|Connection failed|OK", 0},
        {"Cancel", {"Retry", "Help"}, "|Connection failed|Cancel|Retry|Help", 0},
        {"", {"Retry", "Help"}, "|Connection failed|Retry|Help", 0},
        {"", {}, "|Connection failed", -1},
    };
    for (const auto& c : cases)
    {
        Record::clear();
        std::vector<int> answers;
        // The callback is not run by showAlert. answerAlerts() answers each pending alert with its
        // default and returns how many it answered, so a second call finds none.
        Record::showAlert("", "Connection failed", c.cancel, c.others, [&](int button) { answers.push_back(button); });
        EXPECT_TRUE(answers.empty()) << "answered before the run loop came round";
        EXPECT_EQ(details("alert"), std::vector<std::string>{c.detail});
        EXPECT_EQ(Record::answerAlerts(), 1);
        EXPECT_EQ(answers, std::vector<int>{c.answer}) << c.detail;
        EXPECT_EQ(Record::answerAlerts(), 0);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_EQ(details("alert-answer"), std::vector<std::string>{std::to_string(c.answer)});
    }
}

TEST_F(RecordTest, AnAnswerMayShowAnotherAlert)
{
    int answered = 0;
    // The alert shown from inside an answer is not answered in the same pass. The first pass
    // counts First and Silent (whose callback is null), and Second waits for the next call.
    Record::showAlert("First", "", "OK", {},
                      [&](int)
                      {
                          ++answered;
                          Record::showAlert("Second", "", "OK", {}, [&](int) { ++answered; });
                      });
    Record::showAlert("Silent", "", "OK", {}, nullptr);
    EXPECT_EQ(Record::answerAlerts(), 2);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Record::answerAlerts(), 1);
    EXPECT_EQ(answered, 2);
}

// Only http and https links with a host are accepted; the scheme's case does not matter. Blanks,
// control characters and a leading space are refused. Each call records exactly one entry, under
// "open-url" or "refused-url".
TEST_F(RecordTest, OnlyWebLinksAreOpened)
{
    const struct
    {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://example.com/redir/?from=X&t=twitter", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com/", false},
        {"http:/example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n; rm -rf ~", false},
        {"https://example.com/$(reboot)`x`", true}, // harmless: never given to a shell
        {"", false},
        {" https://example.com", false},
    };
    for (const auto& c : cases)
    {
        Record::clear();
        EXPECT_EQ(Record::openURL(c.url), c.accepted) << c.url;
        EXPECT_EQ(details(c.accepted ? "open-url" : "refused-url"), std::vector<std::string>{c.url});
        EXPECT_EQ(Record::entries().size(), 1u);
    }
}

// An accepted link goes to the opener, and openURL returns the opener's answer. With no opener
// set, an accepted link counts as opened. A link whose opener fails is still recorded under
// "open-url", so three entries appear there.
TEST_F(RecordTest, AcceptedLinksGoToTheOpenerAndItsAnswerCounts)
{
    std::vector<std::string> opened;
    bool works = true;
    Record::setLinkOpener(
        [&](const std::string& url)
        {
            opened.push_back(url);
            return works;
        });
    EXPECT_TRUE(Record::openURL("https://store.example/app/1"));
    EXPECT_FALSE(Record::openURL("file:///etc/passwd"));
    works = false;
    EXPECT_FALSE(Record::openURL("http://store.example/app/2"));
    Record::setLinkOpener(nullptr);
    EXPECT_TRUE(Record::openURL("http://store.example/app/3"));
    // The opener never sees a refused link; every link stays in the record.
    EXPECT_EQ((std::vector<std::string>{"https://store.example/app/1", "http://store.example/app/2"}), opened);
    EXPECT_EQ(3u, details("open-url").size());
    EXPECT_EQ(1u, details("refused-url").size());
}

// A presenter receives the buttons with cancel first, plus an answer function. answerAlerts()
// leaves presented alerts alone, and only the first call of that function reaches the callback.
TEST_F(RecordTest, APresentedAlertWaitsForThePlayersChoice)
{
    std::vector<std::string> shown;
    Record::AlertAnswer choose;
    Record::setAlertPresenter(
        [&](const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
            Record::AlertAnswer answer)
        {
            shown.push_back(title + "|" + message);
            for (const std::string& button : buttons)
                shown.back() += "|" + button;
            choose = std::move(answer);
        });
    std::vector<int> answers;
    Record::showAlert("Title", "Message", "OK", {"Retry"}, [&](int button) { answers.push_back(button); });
    EXPECT_EQ((std::vector<std::string>{"Title|Message|OK|Retry"}), shown);
    EXPECT_EQ(details("alert"), std::vector<std::string>{"Title|Message|OK|Retry"});
    // Frames go by: nobody answers for the player.
    EXPECT_EQ(0, Record::answerAlerts());
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(choose);
    choose(1);
    choose(0); // a second choice of the same alert is not heard
    EXPECT_EQ(std::vector<int>{1}, answers);
    EXPECT_EQ(details("alert-answer"), std::vector<std::string>{"1"});
    // Once the presenter is removed, alerts go back to being answered by default on
    // answerAlerts().
    Record::setAlertPresenter(nullptr);
    Record::showAlert("", "Later", "OK", {}, [&](int button) { answers.push_back(button); });
    EXPECT_EQ(1, Record::answerAlerts());
    EXPECT_EQ((std::vector<int>{1, 0}), answers);
}

TEST_F(RecordTest, CapturesAreTurnedAsTheStatusBarIs)
{
    // Pairs of status-bar orientation and picture orientation: 1, 3 and 4 stay as they are, while
    // 2 and 0 both give 3.
    const int cases[][2] = {{1, 1}, {3, 3}, {4, 4}, {2, 3}, {0, 3}};
    for (const auto& c : cases)
    {
        Record::setStatusBarOrientation(c[0]);
        EXPECT_EQ(c[1], Record::pictureOrientation()) << c[0];
    }
}

// Browser::open returns false for these without starting any program, including an address that
// begins with '-'.
TEST(BrowserTest, OnlyWebLinksAreHandedToTheOpener)
{
    // Refused before anything is started: no program runs for these.
    for (const char* url : {"file:///etc/passwd", "-x", "javascript:alert(1)", "http://a b", ""})
        EXPECT_FALSE(Browser::open(url)) << url;
}

// A shell script named xdg-open stands in for the desktop's opener. It is found through PATH,
// which is set to the temporary folder alone. A zero exit counts as opened; a non-zero exit, a
// kill or a missing program does not.
TEST(BrowserTest, AnOpenerThatFailsHasNotOpenedTheLink)
{
    // The desktop's opener as a script: it gets the address as its one argument and ends as told.
    test_support::TempFolder bin;
    const std::string opener = bin.path("xdg-open");
    const struct
    {
        const char* what;
        const char* script;
        bool opened;
    } cases[] = {
        {"hands the address to a browser", "printf '%s|%s' \"$#\" \"$1\" > \"$0.args\"; exit 0", true},
        {"finds no browser", "echo 'xdg-open: no method available for opening' >&2; exit 3", false},
        {"is killed", "kill -9 $$", false},
        {"is not there", nullptr, false},
    };
    const test_support::ScopedEnv path("PATH", bin.root().c_str());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removing the previous case's script means the last case really has no opener.
        std::filesystem::remove(opener);
        if (c.script)
        {
            test_support::writeBytes(opener, std::string("#!/bin/sh\n") + c.script + "\n");
            // The script needs execute permission to run as a program.
            std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        }
        EXPECT_EQ(c.opened, Browser::open("https://store.example/app/1?x=1&y=2"));
    }
    // Only the first case writes the .args file, and later cases remove only the opener, so the
    // file survives. It shows exactly one argument: the address unchanged, with its '?' and '&'
    // intact.
    EXPECT_EQ("1|https://store.example/app/1?x=1&y=2", test_support::readBytes(opener + ".args"));
}

} // namespace
