// The info screen in the launched game: its buttons coming in while back works at once, the help
// and about screens it pushes, and the link to the game's page, opened or failing with an alert
// that the player sees over the screen and taps away.
#include "Menus/GSInfoMenu.h"
#include "RedirectLinks.h"

#include "host/AlertView.h"
#include "host/NetSettings.h"
#include "host/Record.h"
#include "host/ViewRoot.h"

#include "support/FakeWebService.h"
#include "support/MenuRun.h"
#include "support/ShownAlert.h"

#include <chrono>
#include <thread>

namespace
{
using test_support::MenuGame;

class InfoMenuTest : public test_support::MenuRun
{
protected:
    MenuGame& EnterInfo()
    {
        MenuGame& game = LaunchTo(GS_MAIN_MENU, "GSMainMenu");
        game.PushState(new GSInfoMenu());
        Frame();
        return game;
    }

    GSInfoMenu* Info() { return dynamic_cast<GSInfoMenu*>(m_game->Top()); }

    bool Usable(int button) { return Info()->m_buttons[button]->m_visible && Info()->m_buttons[button]->m_enabled; }

    void WaitForButtons()
    {
        FramesUntil([this] { return Usable(GSInfoMenu::BUTTON_LINK); }, 200);
        ASSERT_TRUE(Usable(GSInfoMenu::BUTTON_LINK));
    }

    irr::core::position2di Centre(int button) { return Info()->m_buttons[button]->m_rect.getCenter(); }

    //! Frames until the link request ended in an opened page or an alert; the reply comes from
    //! another process, so real time passes between frames (at most about 20 s).
    void RunUntilAnswered()
    {
        for (int attempt = 0; attempt < 20000; ++attempt)
        {
            if (host::Record::count("open-url") + host::Record::count("alert") > 0)
                return;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        FAIL() << "the link request never ended";
    }

    void SetUp() override
    {
        MenuRun::SetUp();
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
    }
    void TearDown() override
    {
        SetRedirectServiceHost("localhost");
        host::NetSettings::reset();
        MenuRun::TearDown();
    }
};

TEST_F(InfoMenuTest, OnlyBackWorksAtFirstAndTheOthersComeInOneAfterAnother)
{
    MenuGame& game = EnterInfo();
    EXPECT_TRUE(Usable(GSInfoMenu::BUTTON_BACK));
    int at[GSInfoMenu::kAnimatedButtons] = {-1, -1, -1};
    for (int frame = 0; frame < 200 && at[GSInfoMenu::BUTTON_LINK] < 0; ++frame)
    {
        for (int i = 0; i < GSInfoMenu::kAnimatedButtons; ++i)
            if (at[i] < 0 && Usable(i))
                at[i] = frame;
        if (frame == 0)
        {
            for (int i = 0; i < GSInfoMenu::kAnimatedButtons; ++i)
                EXPECT_FALSE(Info()->m_buttons[i]->m_visible || Info()->m_buttons[i]->m_enabled) << "button " << i;
        }
        Frame();
    }
    EXPECT_LT(0, at[GSInfoMenu::BUTTON_HELP]);
    EXPECT_LT(at[GSInfoMenu::BUTTON_HELP], at[GSInfoMenu::BUTTON_ABOUT]);
    EXPECT_LT(at[GSInfoMenu::BUTTON_ABOUT], at[GSInfoMenu::BUTTON_LINK]);
    EXPECT_LT(0, game.Count("PlayMusic 33"));

    // Back while the others are still coming in pops at once.
    game.PopState();
    game.PushState(new GSInfoMenu());
    Frame();
    ASSERT_FALSE(Usable(GSInfoMenu::BUTTON_HELP));
    Tap(Centre(GSInfoMenu::BUTTON_BACK).X, Centre(GSInfoMenu::BUTTON_BACK).Y);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu"}), game.Stack());
}

TEST_F(InfoMenuTest, HelpAndAboutArePushedAndTheButtonsComeInAgainOnReturn)
{
    MenuGame& game = EnterInfo();
    const struct
    {
        int button;
        const char* screen;
    } cases[] = {{GSInfoMenu::BUTTON_HELP, "GSHelp"}, {GSInfoMenu::BUTTON_ABOUT, "GSAbout"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.screen);
        WaitForButtons();
        Tap(Centre(c.button).X, Centre(c.button).Y);
        EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSInfoMenu", c.screen}), game.Stack());
        game.PopState();
        for (int i = 0; i < GSInfoMenu::kAnimatedButtons; ++i)
            EXPECT_FALSE(Usable(i)) << "button " << i;
        EXPECT_TRUE(Usable(GSInfoMenu::BUTTON_BACK));
    }
}

TEST_F(InfoMenuTest, TheLinkIsLabelledAndItsReleaseOpensThePage)
{
    test_support::FakeWebService server;
    ASSERT_NE(0, server.port()) << "python3 http.server did not start";
    server.setBody("https://social.example/anglecrest\n");
    ASSERT_TRUE(SetRedirectServiceHost("127.0.0.1:" + std::to_string(server.port())));
    EnterInfo();
    WaitForButtons();
    EXPECT_EQ(7, Info()->m_buttons[GSInfoMenu::BUTTON_LINK]->m_stringId) << "the game page's name";
    Down(Centre(GSInfoMenu::BUTTON_LINK).X, Centre(GSInfoMenu::BUTTON_LINK).Y);
    Frame();

    host::Record::clear();
    Up();
    Frame();
    RunUntilAnswered();
    // (The game's start-up sends its own notice to the same service.)
    int pageRequests = 0;
    for (const test_support::FakeWebService::Request& request : server.requests())
        pageRequests += request.target.find("t=twitter") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, pageRequests);
    EXPECT_EQ(1u, host::Record::count("open-url"));
    EXPECT_EQ(0u, host::Record::count("alert"));
    EXPECT_TRUE(OnTop("GSInfoMenu"));
}

TEST_F(InfoMenuTest, ALinkThatCannotBeReachedShowsTheAlertTexts)
{
    ASSERT_TRUE(SetRedirectServiceHost("127.0.0.1:" + std::to_string(test_support::unusedPort())));
    MenuGame& game = EnterInfo();
    WaitForButtons();
    host::Record::clear();
    Tap(Centre(GSInfoMenu::BUTTON_LINK).X, Centre(GSInfoMenu::BUTTON_LINK).Y);
    RunUntilAnswered();
    const std::vector<host::RecordEntry> alerts = host::Record::entries("alert");
    ASSERT_EQ(1u, alerts.size());
    const irr::core::stringw title = game.GetString(695);
    const irr::core::stringw message = game.GetString(696);
    ASSERT_FALSE(title.empty() || message.empty());
    const std::string expected =
        "|" + std::string(irr::core::stringc(title).c_str()) + "|" + std::string(irr::core::stringc(message).c_str());
    EXPECT_EQ(expected, alerts[0].detail);
    EXPECT_EQ(0u, host::Record::count("open-url"));
}

TEST_F(InfoMenuTest, WithoutALinkServiceTheTapShowsAnUprightAlertAtOnceThatATapTakesAway)
{
    // No "links" setting: there is no redirect service to ask.
    host::NetSettings::setHost(host::NetSettings::kRedirectHost, "");
    MenuGame& game = EnterInfo();
    WaitForButtons();
    const size_t alertsBefore = host::Record::count("alert");
    const size_t answersBefore = host::Record::count("alert-answer");
    Tap(Centre(GSInfoMenu::BUTTON_LINK).X, Centre(GSInfoMenu::BUTTON_LINK).Y);
    ASSERT_EQ(alertsBefore + 1, host::Record::count("alert"));
    const std::string expected = "|" + std::string(irr::core::stringc(game.GetString(695)).c_str()) + "|" +
                                 std::string(irr::core::stringc(game.GetString(696)).c_str());
    EXPECT_EQ(expected, host::Record::entries("alert").back().detail);

    // It stays over the screen, drawn, until the player answers it.
    Frame(30);
    // One alert in the window (the game's activity indicator waits behind it, hidden).
    ASSERT_EQ(1u, test_support::shownAlertCount()) << "the alert is not shown";
    host::AlertView* alert = ShownAlert();
    ASSERT_NE(nullptr, alert);
    EXPECT_EQ(answersBefore, host::Record::count("alert-answer"));
    // Upright on the landscape screen: its button lies across the picture, in the button's blue.
    const host::Rect ok = alert->buttonFrame(0);
    EXPECT_EQ(480.0f, alert->frame().width);
    EXPECT_GT(ok.width, ok.height);
    const test_support::Picture screen = Capture();
    const uint32_t drawn = screen.at(int(ok.x) + 4, int(ok.y) + 4);
    const int button[3] = {0x33, 0x5c, 0x9e};
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(button[channel], int((drawn >> (16 - 8 * channel)) & 0xFF), 2)
            << "the OK button is not drawn where it is: " << std::hex << drawn;

    // A tap on its button, as the window hands touches on, takes it away.
    ASSERT_TRUE(TapAlertButton());
    EXPECT_EQ(0u, test_support::shownAlertCount());
    ASSERT_EQ(answersBefore + 1, host::Record::count("alert-answer"));
    EXPECT_EQ("0", host::Record::entries("alert-answer").back().detail);
    EXPECT_TRUE(OnTop("GSInfoMenu"));
    EXPECT_TRUE(Usable(GSInfoMenu::BUTTON_LINK));
}
} // namespace
