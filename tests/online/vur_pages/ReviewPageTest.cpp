// The review tab against a fake redirect service: the top-deals page's address, loaded once, its
// time-out alert, link clicks and store addresses; the review form's checks in order, the e-mail
// expression against grep, the posted form read back by Python, a refused post, the game
// chooser's rows and choices, and the chooser button's shortened names.
#include "PagesFixture.h"

#include "GameTableViewController.h"
#include "ReviewWriteViewController.h"
#include "VurPageFurniture.h"
#include "VurWebPageView.h"
#include "WhatsNewViewController.h"

#include "host/ActivityIndicator.h"
#include "host/Button.h"
#include "host/Font.h"
#include "host/Label.h"
#include "host/PercentEncode.h"
#include "host/TextField.h"
#include "host/TextView.h"
#include "support/FakeWebService.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

using test_support::FakeWebService;
using vur_pages::PagesTest;
using vurpage::Text;

namespace
{

// Adds to the catalogue fixture a loopback FakeWebService, which the redirect host is pointed at,
// and the form controls that makeForm hands to the review page. The fixture holds its own shared
// references to those controls, so each test can read back what the page left in them.
class ReviewPageTest : public PagesTest
{
protected:
    // The base SetUp runs first: it writes the catalogue host, turns reachability off and makes
    // the headless display. Only then is the redirect host changed.
    void SetUp() override
    {
        PagesTest::SetUp();
        // The test stops here if the service reports port 0, because every address built below
        // depends on that port.
        ASSERT_NE(0, m_service.port());
        host::NetSettings::setHost(host::NetSettings::kRedirectHost, "127.0.0.1:" + std::to_string(m_service.port()));
        // Clears the record so that counts of "alert", "alert-answer" and "open-url" entries start
        // at zero in every test.
        host::Record::clear();
    }
    // The base TearDown releases the root and the display first. After that, the net settings
    // changed here and in the tests (redirect host, store prefix) are reset for the next test.
    void TearDown() override
    {
        PagesTest::TearDown();
        host::NetSettings::reset();
    }

    // Dereferenced without a check, so every test that uses it must call browse before it.
    ReviewWriteViewController& review() { return *m_root->GetReviewPage(); }

    //! Frames (with a short real pause for the loopback service) until done() or the limit.
    template <class Done> bool pumpUntil(Done done, int frames = 300)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (done())
                return true;
            // Each frame advances the fake clock by 33333 µs. With the default 300 frames, that is
            // about 9,999,900 µs of catalogue time.
            frame();
            // The real 3 ms pause gives the service thread time to answer. Without it, the fake
            // clock could run out before any reply arrived.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return done();
    }

    //! The form's controls on the page, filled.
    void fillForm(const std::string& nickname, const std::string& mail, const std::string& text)
    {
        // Sets the texts directly, without any editing callback, so the page's placeholder
        // handling does not run here.
        m_nickname->setText(nickname);
        m_mail->setText(mail);
        m_review->setText(text);
    }

    // Gives the detail of the newest "alert" record, or an empty string when no alert was
    // recorded.
    std::string lastAlert() const
    {
        const auto alerts = host::Record::entries("alert");
        return alerts.empty() ? std::string() : alerts.back().detail;
    }

    // An alert's detail is title, message and button text joined by '|'. For example, alertOf(35,
    // 31) gives Text(35) + "|" + Text(31) + "|" + Text(19).
    static std::string alertOf(int title, int message) { return Text(title) + "|" + Text(message) + "|" + Text(19); }

    // Call this after browse, because it reaches the page through the root.
    void makeForm()
    {
        review().setFormControls(m_nickname, m_mail, m_review, m_chooser);
    }

    // Built with the fixture object, so it is already listening when SetUp reads its port.
    FakeWebService m_service;
    std::shared_ptr<host::TextField> m_nickname = std::make_shared<host::TextField>();
    std::shared_ptr<host::TextField> m_mail = std::make_shared<host::TextField>();
    std::shared_ptr<host::TextView> m_review = std::make_shared<host::TextView>();
    // The chooser button is the only control given a frame; the other controls start with their
    // default frames.
    std::shared_ptr<host::Button> m_chooser = std::make_shared<host::Button>(host::Rect{20.0f, 200.0f, 200.0f, 40.0f});
};

// The form body's fields as Python's parser reads them, "key=value" lines in key order.
std::string parsedByPython(const std::string& folder, const std::string& body)
{
    // Writes the body to a file and lets Python's parse_qs read it. keep_blank_values keeps empty
    // fields, and strict_parsing makes a malformed pair raise, which prints nothing. Keys come out
    // sorted and repeated values are joined by '|'. For example, "b=2&a=x%26y" gives
    // "a=x&y\nb=2\n".
    const std::string file = folder + "/body.txt";
    test_support::writeBytes(file, body);
    const std::string command = "python3 -c 'import sys, urllib.parse\n"
                                "q = urllib.parse.parse_qs(open(sys.argv[1], encoding=\"utf-8\").read(), "
                                "keep_blank_values=True, strict_parsing=True)\n"
                                "for k in sorted(q): print(k + \"=\" + \"|\".join(q[k]))' " +
                                file;
    FILE* pipe = popen(command.c_str(), "r");
    // If popen fails, an empty string comes back, and the comparison with the expected fields then
    // fails.
    if (!pipe)
        return "";
    std::string out;
    char buffer[512];
    // Reads the pipe in 512-byte chunks until fread returns 0, at end of output or on error.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::string bodyOf(const std::string& raw)
{
    // The body starts after the first blank line. For example, "POST / HTTP/1.1\r\nA:
    // b\r\n\r\nx=1" gives "x=1"; a request without a header end gives an empty string.
    const size_t at = raw.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : raw.substr(at + 4);
}

} // namespace

TEST_F(ReviewPageTest, TopDealsLoadOnceFromTheirAddress)
{
    // Tab 3 is the review tab. The load counter is checked as given: 2 while the page is shown and
    // -1 after switching to tab 4.
    browse(3);
    EXPECT_EQ(2, ReviewWriteViewController::loadCounter());
    ASSERT_TRUE(pumpUntil([&] { return !review().webView().isHidden(); }));
    // Exactly one request must reach the service for the page to be shown.
    ASSERT_EQ(1u, m_service.requests().size());
    const VurIdentity& id = Vur::s_vurData;
    auto enc = [](const std::string& v) { return host::PercentEncode(v); };
    // Every parameter is percent-encoded and they appear in a fixed order: from, ver, lg, country,
    // d, f, udid.
    EXPECT_EQ("/redir/topdeals/index.php?from=" + enc(id.s_vurDataGame) + "&ver=" + enc(id.s_vurDataVersion) +
                  "&lg=" + enc(id.s_vurDataLang) + "&country=" + enc(id.s_vurDataLocale) +
                  "&d=" + enc(host::DeviceFacts::hardwareModel()) + "&f=" + enc(host::DeviceFacts::osVersion()) +
                  "&udid=" + enc(host::DeviceFacts::uniqueIdentifier()),
              m_service.requests()[0].target);
    EXPECT_FALSE(review().activityIndicator()->isAnimating());
    EXPECT_FALSE(review().isTimeOutRunning());
    EXPECT_EQ(VUR_PAGE_REVIEW, m_root->GetCurrentPageId());
    EXPECT_TRUE(m_root->GetCoverPage(0)->isChangingView());

    // Away and back: the page stays as it was.
    m_root->SelectTab(4);
    EXPECT_EQ(-1, ReviewWriteViewController::loadCounter());
    m_root->SelectTab(3);
    EXPECT_EQ(2, ReviewWriteViewController::loadCounter());
    // Twenty frames with nothing to wait for. Coming back to the tab must not send a second
    // request, to the service or from the web view, and must raise no alert.
    pumpUntil([] { return false; }, 20);
    EXPECT_EQ(1u, m_service.requests().size());
    EXPECT_EQ(1u, review().webView().requests().size());
    EXPECT_EQ(0u, host::Record::count("alert"));
}

TEST_F(ReviewPageTest, AStallingPageShowsTheTimeOutAfterTenSeconds)
{
    // A stalling reply keeps the request open, so the page can only leave loading through its
    // time-out.
    FakeWebService::Reply stall;
    stall.stall = true;
    m_service.setReply(stall);
    browse(3);
    const uint64_t shown = host::Clock::nowMicros();
    // Frames run until 9.9 s of fake time have passed. At that point there is still no alert and
    // the indicator still turns.
    while (host::Clock::nowMicros() - shown < 9900000)
        frame();
    EXPECT_EQ(0u, host::Record::count("alert"));
    EXPECT_TRUE(review().activityIndicator()->isAnimating());
    // Five more frames add 5 × 33333 = 166665 µs, which takes the clock past 10 s. The alert then
    // has an empty title, Text(12) as message and Text(19) as its button.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ("|" + Text(12) + "|" + Text(19), lastAlert());
    EXPECT_EQ(1u, host::Record::count("alert"));
    EXPECT_FALSE(review().activityIndicator()->isAnimating());
    EXPECT_TRUE(review().webView().isHidden());

    // The alert is drawn over the page and waits for the player: frames pass, nothing answers it.
    ASSERT_NE(nullptr, shownAlert());
    // Returns 0, so no alert was answered by itself. The 30 frames after it show that the alert
    // stays up until it is tapped.
    EXPECT_EQ(0, host::Record::answerAlerts());
    for (int i = 0; i < 30; ++i)
        frame();
    ASSERT_NE(nullptr, shownAlert());
    EXPECT_EQ(0u, host::Record::count("alert-answer"));
    // It holds every touch: the tab bar does not hear one.
    EXPECT_TRUE(tap(32.0f, 456.0f));
    EXPECT_EQ(3, m_root->GetSelectedTab());
    EXPECT_TRUE(tapAlert());
    EXPECT_EQ(nullptr, shownAlert());
    ASSERT_EQ(1u, host::Record::count("alert-answer"));
    // The answer is recorded as the index of the tapped button, "0" for the first.
    EXPECT_EQ("0", host::Record::entries("alert-answer")[0].detail);
}

TEST_F(ReviewPageTest, TheTopDealsPageShowsItsContentAndItsLinksWork)
{
    // The script's string holds "<p>no</p>". The three expected blocks show that it does not
    // become a block, while &amp; is decoded and the list item keeps its anchor's href.
    m_service.setBody("<html><head><title>Deals</title><script>var x = '<p>no</p>';</script></head><body>"
                      "<h1>Top deals</h1><p>Best prices &amp; more.</p>"
                      "<ul><li><a href=\"tide.html\">Tide Runner</a> $1.99</li></ul></body></html>");
    browse(3);
    // Frames as the framework runs them: painted only when the catalogue asks for it.
    for (int i = 0; i < 300 && review().webView().isHidden(); ++i)
    {
        // Unlike pumpUntil, this loop paints only when MustRender() says so. The page therefore
        // has to request its own repaints while loading, or it never shows.
        if (m_root->MustRender())
            m_root->PaintVur();
        host::Clock::advanceMicros(33333);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ASSERT_FALSE(review().webView().isHidden());
    const auto& blocks = review().webView().pageBlocks();
    ASSERT_EQ(3u, blocks.size());
    EXPECT_EQ("Top deals", blocks[0].text);
    EXPECT_EQ(1, blocks[0].heading);
    EXPECT_EQ("Best prices & more.", blocks[1].text);
    EXPECT_EQ("\xE2\x80\xA2 Tide Runner $1.99", blocks[2].text);
    EXPECT_EQ("tide.html", blocks[2].href);

    // The blocks are drawn: one label each, inside the web view under the header.
    const VurWebPageView& page = review().webView().pageView();
    ASSERT_EQ(3u, page.subviews().size());
    EXPECT_EQ("Top deals", static_cast<const host::Label&>(*page.subviews()[0]).text());

    // A tap on the link's block loads the page it points to, beside the first one.
    // The page starts right under the header, with no strip of the page's grey between them.
    const host::Rect& header = review().rootPage().view()->subviews()[1]->frame();
    const host::Rect& web = review().webView().frame();
    EXPECT_EQ(header.y + header.height, web.y);
    EXPECT_EQ(480.0f, web.y + web.height);

    const host::Rect link = page.blockFrame(2);
    // blockFrame is in the page's own coordinates. Adding web.y turns its y into a root view point
    // for tap.
    const float x = link.x + link.width / 2.0f, y = web.y + link.y + link.height / 2.0f;
    ASSERT_LT(y, 431.0f) << "the link shows above the tab bar";
    EXPECT_TRUE(tap(x, y));
    ASSERT_TRUE(pumpUntil([&] { return m_service.requests().size() == 2; }));
    // The relative href is resolved against the top-deals directory, which gives
    // "/redir/topdeals/tide.html".
    EXPECT_EQ("/redir/topdeals/tide.html", m_service.requests()[1].target);
}

TEST_F(ReviewPageTest, LinksLoadAsNewRequestsAndStoreAddressesGoToTheSystem)
{
    browse(3);
    ASSERT_TRUE(pumpUntil([&] { return !review().webView().isHidden(); }));
    const std::string deal = m_service.url("/deal?id=7");
    // A plain link loads inside the web view and becomes its current address; no "open-url" entry
    // is recorded.
    review().webView().clickLink(deal);
    ASSERT_TRUE(pumpUntil([&] { return m_service.requests().size() == 2; }));
    EXPECT_EQ("/deal?id=7", m_service.requests()[1].target);
    EXPECT_EQ(deal, review().webView().currentUrl());
    EXPECT_EQ(0u, host::Record::count("open-url"));

    // Once the store prefix is the service's "/store/", a link under it is still requested, and it
    // is also recorded exactly once as "open-url" with its full address.
    host::NetSettings::setHost(host::NetSettings::kVendorStorePrefix, m_service.url("/store/"));
    const std::string store = m_service.url("/store/app/42");
    review().webView().clickLink(store);
    ASSERT_TRUE(pumpUntil([&] { return m_service.requests().size() == 3; }));
    EXPECT_EQ("/store/app/42", m_service.requests()[2].target);
    const auto opened = host::Record::entries("open-url");
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(store, opened[0].detail);
}

TEST_F(ReviewPageTest, TheFormIsCheckedInOrderBeforeAnythingIsSent)
{
    browse(3);
    pumpUntil([&] { return !review().webView().isHidden(); });
    // requests is taken after the top-deals load, so any request sent by postReview would raise
    // the count.
    makeForm();
    const size_t requests = m_service.requests().size();
    const struct
    {
        std::string nickname, mail, text;
        bool gameChosen;
        int message;
    } cases[] = {
        {"Ann", "ann@example", "Great", true, 31},
        {"Ann", "ann@example.com", Text(29), true, 33},
        {"Ann", "ann@example.com", "  \n \n", true, 33},
        {"Ann", Text(42), "Great", true, 31},
        {"Ann", "", "Great", true, 31},
        {Text(27), "ann@example.com", "Great", true, 32},
        {" \n", "ann@example.com", "Great", true, 32},
        {"Ann", "ann@example.com", "Great", false, 45},
    };
    // Each case posts once and expects exactly one new alert, titled Text(35), with the case's
    // message. The page must also not be left posting.
    for (const auto& c : cases)
    {
        fillForm(c.nickname, c.mail, c.text);
        // A true gameChosen sets a null current game and a false one restores the default; only
        // the default gives message 45.
        if (c.gameChosen)
            review().setCurrentGame(nullptr);
        else
            review().setCurrentGameDefault();
        const size_t alerts = host::Record::count("alert");
        review().postReview();
        EXPECT_EQ(alerts + 1, host::Record::count("alert"));
        EXPECT_EQ(alertOf(35, c.message), lastAlert()) << c.nickname << "/" << c.mail << "/" << c.text;
        EXPECT_FALSE(review().isPostingReview());
    }
    // After ten frames the request count is unchanged: no refused form reached the service.
    pumpUntil([] { return false; }, 10);
    EXPECT_EQ(requests, m_service.requests().size());
    // A refused form keeps what was typed.
    for (int i = 0; i < 20 && tapAlert(); ++i)
    {
    }
    EXPECT_EQ("Great", m_review->text());
}

TEST_F(ReviewPageTest, TheMailExpressionAgreesWithGrep)
{
    const char* const addresses[] = {
        "a@b.co",          "a@b.c",           "a@b.comm",         "a@b.commx",      "first.last+tag@sub.example.org",
        "no-at.example.com", "two@@example.com", "a@example.c0m",  "%_@-.xx",        "a b@example.com",
        "@example.com",    "a@.com",          "UPPER@EXAMPLE.NET", "a@b.c.d",       "a@b-c.de",
    };
    std::ostringstream lines;
    for (const char* address : addresses)
        lines << address << "\n";
    const std::string file = m_folder.path("addresses.txt");
    test_support::writeBytes(file, lines.str());
    const std::string command =
        "grep -E -x -n '[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}' " + file + " | cut -d: -f1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::map<int, bool> grepMatches;
    int line = 0;
    // Reads line numbers until fscanf fails. The map is keyed by 1-based line, so address i is
    // matched by key i + 1.
    while (fscanf(pipe, "%d", &line) == 1)
        grepMatches[line] = true;
    pclose(pipe);
    // An empty map would mean grep never ran or matched nothing, which would make every comparison
    // below meaningless.
    ASSERT_FALSE(grepMatches.empty());
    for (size_t i = 0; i < sizeof addresses / sizeof addresses[0]; ++i)
        EXPECT_EQ(grepMatches.count(int(i) + 1) == 1, ReviewWriteViewController::emailMatches(addresses[i]))
            << addresses[i];
}

TEST_F(ReviewPageTest, AReviewIsPostedAsAFormThatKeepsEveryText)
{
    browse(3);
    ASSERT_TRUE(pumpUntil([&] { return !review().webView().isHidden(); }));
    makeForm();
    VurGame* tide = game("TIDE");
    review().setCurrentGame(tide);
    // The nickname and text hold &, =, %20, +, a newline, a two-byte UTF-8 letter and the words
    // DEVICE, FIRMWARE and UDIDPHONE. All of them must come back literally.
    const std::string nickname = "Ann & Bo = DEVICE";
    const std::string text = "Great & fun = 10/10 on DEVICE, FIRMWARE and UDIDPHONE: \xC3\xBC\n%20+";
    fillForm(nickname, "ann.bo+x@example.com", text);
    m_service.setBody("OK");
    review().postReview();
    // While the post runs, the page takes no touches and all five tabs are disabled.
    EXPECT_TRUE(review().isPostingReview());
    EXPECT_FALSE(review().rootPage().view()->isUserInteractionEnabled());
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_FALSE(m_root->IsTabItemEnabled(tab)) << tab;
    // The back button waits for the post.
    review().quitVur();
    EXPECT_EQ(VUR_STATE_BROWSING, m_root->GetState());

    ASSERT_TRUE(pumpUntil([&] { return !review().isPostingReview(); }));
    const auto requests = m_service.requests();
    ASSERT_EQ(2u, requests.size());
    // rfind(…, 0) == 0 tests that the raw request starts with this POST line.
    EXPECT_EQ(0u, requests[1].raw.rfind("POST /redir/review.php ", 0)) << requests[1].raw;
    const VurIdentity& id = Vur::s_vurData;
    // The lines are in Python's sorted key order. title is the chosen game's code, TIDE, while
    // rating is 0 and useMail is 1.
    const std::string expected = "action=post\ncountry=" + std::string(id.s_vurDataLocale) +
                                 "\nd=" + host::DeviceFacts::hardwareModel() + "\nemail=ann.bo+x@example.com" +
                                 "\nf=" + host::DeviceFacts::osVersion() + "\ngame=" + id.s_vurDataGame +
                                 "\nlg=" + id.s_vurDataLang + "\nnickname=" + nickname + "\nrating=0" +
                                 "\ntext=" + text + "\ntitle=TIDE\nudid=" + host::DeviceFacts::uniqueIdentifier() +
                                 "\nuseMail=1\nver=" + id.s_vurDataVersion + "\n";
    EXPECT_EQ(expected, parsedByPython(m_folder.path(""), bodyOf(requests[1].raw)));

    EXPECT_EQ(alertOf(38, 37), lastAlert());
    // Checked as given: after this thanks alert, reviewHasBeenPosted reads false.
    EXPECT_FALSE(review().reviewHasBeenPosted());
    EXPECT_TRUE(review().rootPage().view()->isUserInteractionEnabled());
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_TRUE(m_root->IsTabItemEnabled(tab)) << tab;
    // Closing the thanks starts a new review.
    EXPECT_TRUE(tapAlert());
    // Tapping the thanks alert resets the review text to Text(29).
    EXPECT_EQ(Text(29), m_review->text());
}

TEST_F(ReviewPageTest, ARefusedPostIsAFailure)
{
    browse(3);
    ASSERT_TRUE(pumpUntil([&] { return !review().webView().isHidden(); }));
    makeForm();
    review().setCurrentGame(nullptr);
    fillForm("Ann", "ann@example.com", "Great");
    FakeWebService::Reply refused;
    // A 500 status counts as a failure even though the body is "OK". The result is alert
    // Text(35)/Text(36), and the typed text stays.
    refused.status = 500;
    refused.body = "OK";
    m_service.setReply(refused);
    review().postReview();
    ASSERT_TRUE(pumpUntil([&] { return !review().isPostingReview(); }));
    EXPECT_EQ(alertOf(35, 36), lastAlert());
    EXPECT_FALSE(review().reviewHasBeenPosted());
    EXPECT_TRUE(tapAlert());
    EXPECT_EQ("Great", m_review->text());
}

TEST_F(ReviewPageTest, TheChooserListsEveryGameAndSetsTheReviewsTitle)
{
    browse(3);
    makeForm();
    review().showGameList();
    GameTableViewController& chooser = review().gameTable();
    ASSERT_EQ(&chooser, review().top());
    host::TableView& table = chooser.gameTable();
    const int games = m_root->GetListCount(VUR_LIST_E);
    ASSERT_GT(games, 0);
    // Two rows come before the games of VUR_LIST_E. Row 0 shows Text(39) and row 1 shows
    // "topdeals"; rows from 2 on show game names, converted to UTF-8 and in list order.
    EXPECT_EQ(games + 2, table.numberOfRows());
    auto rowText = [&](int row)
    {
        // Reads the label with tag 1 from the cell, or an empty string when there is none.
        auto cell = chooser.cellForRow(table, {0, row});
        auto* label = dynamic_cast<host::Label*>(cell->contentView().viewWithTag(1));
        return label ? label->text() : std::string();
    };
    VurGame* first = m_root->GetList(VUR_LIST_E)[0];
    EXPECT_EQ(Text(39), rowText(0));
    EXPECT_EQ("topdeals", rowText(1));
    EXPECT_EQ(toUtf8(first->GetName()), rowText(2));

    const struct
    {
        int row;
        std::string code, title;
    } cases[] = {
        {2, first->GetCode(), toUtf8(first->GetName())},
        {1, Vur::s_vurData.s_vurDataGame, "topdeals"},
        {0, "ALLG", Text(39)},
    };
    // Each selection pops back to the root page and sets the code and title. Row 0 gives "ALLG",
    // and row 1 gives the catalogue's own game code.
    for (const auto& c : cases)
    {
        review().showGameList();
        chooser.didSelectRow(table, {0, c.row});
        EXPECT_EQ(&review().rootPage(), review().top()) << c.row;
        EXPECT_EQ(c.code, review().currentGameCode()) << c.row;
        EXPECT_EQ(c.title, review().chooseGameTitle()) << c.row;
    }
    // The chooser's back button leaves no game chosen.
    review().showGameList();
    // Leaving the chooser without a choice sets the title to Text(45) and lastRow to -1.
    chooser.pop();
    EXPECT_EQ(Text(45), review().chooseGameTitle());
    EXPECT_EQ(-1, chooser.lastRow());
}

TEST_F(ReviewPageTest, ANameWiderThanTheButtonEndsInAnEllipsis)
{
    browse(3);
    const host::FontSpec font = host::Font::boldSystem(18.0f);
    const float width = 200.0f; // names up to 130 points fit
    const std::string names[] = {"Tide Runner", "Tide Runner: The Harbours and Reefs Edition",
                                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        const std::string fitted = ReviewWriteViewController::fitToButton(name, width);
        // With width 200, names at most 130 points wide in bold 18 come back unchanged.
        if (host::Font::lineWidth(name, font) <= width - 70.0f)
        {
            EXPECT_EQ(name, fitted);
            continue;
        }
        // A longer name comes back as a prefix that fits within 130 points, followed by "...".
        ASSERT_GE(fitted.size(), 3u);
        EXPECT_EQ("...", fitted.substr(fitted.size() - 3));
        const std::string kept = fitted.substr(0, fitted.size() - 3);
        EXPECT_EQ(0u, name.rfind(kept, 0));
        EXPECT_LE(host::Font::lineWidth(kept, font), width - 70.0f);
        // Whole characters only: the kept text is valid UTF-8 (no lead byte without its tail).
        EXPECT_TRUE(kept.empty() || (static_cast<unsigned char>(kept.back()) & 0xC0) != 0xC0);
        // The third name uses two bytes per letter, so a cut between whole letters leaves an even
        // byte count.
        EXPECT_EQ(0u, kept.size() % (name[0] == 'T' ? 1 : 2));
    }
    // names[1] must be too wide, so the cutting branch runs at least once.
    EXPECT_GT(host::Font::lineWidth(names[1], font), width - 70.0f);
}

TEST_F(ReviewPageTest, EditingClearsThePlaceholdersAndResizesTheReview)
{
    browse(3);
    makeForm();
    const struct
    {
        std::string before;
        void (*edit)(ReviewWriteViewController&);
        std::string after;
        float height; //!< 0: unchanged
    } cases[] = {
        {" ", [](ReviewWriteViewController& r) { r.textViewShouldBeginEditing(); }, "", 90.0f},
        {"Nice", [](ReviewWriteViewController& r) { r.textViewShouldBeginEditing(); }, "Nice", 90.0f},
        {Text(29), [](ReviewWriteViewController& r) { r.textViewDidBeginEditing(); }, "", 0.0f},
        {"Nice", [](ReviewWriteViewController& r) { r.textViewDidEndEditing(); }, "Nice", 107.0f},
        {"", [](ReviewWriteViewController& r) { r.cancelQWERTY(); }, " ", 0.0f},
    };
    // Each case sets the text, notes the height, runs one callback and checks text and height; a
    // height of 0 means unchanged. For example, textViewShouldBeginEditing turns " " into "" and
    // sets height 90, while cancelQWERTY turns "" into " ".
    for (const auto& c : cases)
    {
        m_review->setText(c.before);
        const float height = m_review->frame().height;
        c.edit(review());
        EXPECT_EQ(c.after, m_review->text()) << c.before;
        EXPECT_EQ(c.height == 0.0f ? height : c.height, m_review->frame().height) << c.before;
    }
    // Both placeholder texts are cleared when the nickname field starts editing, while "Ann" is
    // kept.
    for (const std::string& placeholder : {Text(27), Text(42)})
    {
        m_nickname->setText(placeholder);
        review().textFieldDidBeginEditing(*m_nickname);
        EXPECT_EQ("", m_nickname->text()) << placeholder;
    }
    m_nickname->setText("Ann");
    m_nickname->becomeFirstResponder();
    review().textFieldDidBeginEditing(*m_nickname);
    EXPECT_EQ("Ann", m_nickname->text());
    // Return is accepted and leaves no field as first responder.
    EXPECT_TRUE(review().textFieldShouldReturn());
    EXPECT_EQ(nullptr, host::TextField::firstResponder());
}

TEST_F(ReviewPageTest, TheAddressFieldAndHistoryLoadInTheWebView)
{
    browse(3);
    ASSERT_TRUE(pumpUntil([&] { return !review().webView().isHidden(); }));
    auto address = std::make_shared<host::TextField>();
    review().setAddressBar(address);
    const std::string topDeals = review().webView().currentUrl();
    // Each navigation below must finish loading before the next one starts.
    auto loaded = [&] { return pumpUntil([&] { return !review().webView().isLoading(); }); };
    address->setText(m_service.url("/typed"));
    review().gotoAddress();
    EXPECT_EQ(m_service.url("/typed"), review().webView().currentUrl());
    ASSERT_TRUE(loaded());
    review().goBack();
    EXPECT_EQ(topDeals, review().webView().currentUrl());
    ASSERT_TRUE(loaded());
    review().goForward();
    EXPECT_EQ(m_service.url("/typed"), review().webView().currentUrl());
    ASSERT_TRUE(loaded());
    // A link click also shows the page's address in the field.
    review().webView().clickLink(m_service.url("/deal"));
    // Right after the click, the field still holds the top-deals address.
    EXPECT_EQ(topDeals, address->text());
    ASSERT_TRUE(loaded());
    // Five requests in all: top deals, the typed address, top deals again for back, typed again
    // for forward, then /deal. Targets are compared by prefix.
    ASSERT_EQ(5u, m_service.requests().size());
    const char* const targets[] = {"/typed", "/redir/topdeals/", "/typed", "/deal"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(0u, m_service.requests()[i + 1].target.rfind(targets[i], 0)) << i;
}

// A vector makes EXPECT_EQ compare all four numbers exactly and print them all on a mismatch.
std::vector<float> frameOf(float x, float y, float width, float height)
{
    return {x, y, width, height};
}

std::vector<float> frameOf(const host::Rect& frame)
{
    return frameOf(frame.x, frame.y, frame.width, frame.height);
}

TEST_F(ReviewPageTest, EditingTheReviewHidesTheOtherInputsAndBringsThemBack)
{
    browse(3);
    makeForm();
    auto label = [](float y, float height) { return std::make_shared<host::Label>(host::Rect{10.0f, y, 300.0f, height}); };
    auto ok = std::make_shared<host::Button>();
    auto okText = std::make_shared<host::Label>();
    auto fromCaption = label(100.0f, 20.0f);
    auto mailCaption = label(130.0f, 20.0f);
    auto reviewCaption = label(230.0f, 25.0f);
    auto useMailCaption = label(200.0f, 24.0f);
    auto mailButton = std::make_shared<host::Button>();
    // Hands the captions and buttons to the page. The OK button and its text start transparent, so
    // the test can see them appear.
    review().setFormDecoration(ok, okText, fromCaption, mailCaption, reviewCaption, useMailCaption, mailButton);
    m_review->setFrame({5.0f, 260.0f, 310.0f, 107.0f});
    ok->setAlpha(0.0f);
    okText->setAlpha(0.0f);

    // When review editing starts, OK shows, the other inputs fade to 0 and are disabled, the mail
    // button hides, the review caption moves to y 178, and the review moves to y 110 with height
    // 90.
    EXPECT_TRUE(review().textViewShouldBeginEditing());
    for (float alpha : {ok->alpha(), okText->alpha()})
        EXPECT_EQ(1.0f, alpha);
    for (float alpha : {m_nickname->alpha(), m_mail->alpha(), fromCaption->alpha(), mailCaption->alpha(),
                        useMailCaption->alpha()})
        EXPECT_EQ(0.0f, alpha);
    EXPECT_FALSE(m_nickname->isEnabled());
    EXPECT_FALSE(m_mail->isEnabled());
    EXPECT_TRUE(mailButton->isHidden());
    EXPECT_EQ(178.0f, reviewCaption->frame().y);
    EXPECT_EQ(frameOf(5.0f, 110.0f, 310.0f, 90.0f), frameOf(m_review->frame())) << "under the nickname's place";

    // When editing ends, the inputs come back and the caption and review take the frames checked
    // below. The selection is {0, 90}.
    review().textViewDidEndEditing();
    for (float alpha : {m_nickname->alpha(), m_mail->alpha(), fromCaption->alpha(), mailCaption->alpha(),
                        useMailCaption->alpha()})
        EXPECT_EQ(1.0f, alpha);
    EXPECT_TRUE(m_nickname->isEnabled());
    EXPECT_TRUE(m_mail->isEnabled());
    EXPECT_FALSE(mailButton->isHidden());
    EXPECT_EQ(frameOf(10.0f, 221.0f, 320.0f, 25.0f), frameOf(reviewCaption->frame()));
    EXPECT_EQ(frameOf(5.0f, 238.0f, 310.0f, 107.0f), frameOf(m_review->frame()));
    EXPECT_EQ((host::TextView::Range{0, 90}), m_review->selectedRange()) << "the edited height";

    // The end of field editing makes OK and its text transparent again.
    review().textFieldDidEndEditing();
    EXPECT_EQ(0.0f, ok->alpha());
    EXPECT_EQ(0.0f, okText->alpha());
}

TEST_F(ReviewPageTest, WithoutCaptionsEditingMovesNothing)
{
    browse(3);
    makeForm();
    m_review->setFrame({5.0f, 260.0f, 310.0f, 107.0f});
    // With no captions given, raising and lowering still fade the nickname but leave the review at
    // y 260.
    review().raiseReviewTextForEdit();
    EXPECT_EQ(0.0f, m_nickname->alpha());
    EXPECT_EQ(260.0f, m_review->frame().y);
    review().getDownReviewTextForEdit();
    EXPECT_EQ(1.0f, m_nickname->alpha());
    EXPECT_EQ(260.0f, m_review->frame().y);
}

TEST_F(ReviewPageTest, AFieldTakesTextOnlyWhileItsTextIsNarrowerThanTheField)
{
    browse(3);
    // The widths below need a real font.
    ASSERT_TRUE(host::Font::available());
    const std::string text = "Anglers";
    const host::FontSpec regular = host::Font::system(14.0f);
    // The width is rounded up. A field 5.0 points wider than the text refuses "s" while 5.5 wider
    // accepts it, so the margin needed lies between those two values.
    const float width = std::ceil(host::Font::lineWidth(text, regular));
    const struct
    {
        float fieldWidth;
        host::FontSpec font;
        bool takesText;
    } cases[] = {
        {width + 5.5f, regular, true},
        {width + 5.0f, regular, false},
        {width + 5.5f, host::Font::boldSystem(14.0f), false},
        {width - 10.0f, regular, false},
    };
    for (const auto& c : cases)
    {
        host::TextField field;
        field.setText(text);
        field.setFont(c.font);
        field.setPlacement({100.0f, 100.0f, c.fieldWidth, 31.0f, 0.0f});
        EXPECT_EQ(c.takesText, review().textFieldShouldChangeCharacters(field, "s")) << c.fieldWidth;
        // A deletion, given as an empty replacement, is always accepted, whatever the width.
        EXPECT_TRUE(review().textFieldShouldChangeCharacters(field, "")) << "a deletion";
    }
}

TEST_F(ReviewPageTest, AReferralKeepsTheLastAddressItWasRedirectedTo)
{
    browse(3);
    const size_t before = m_service.requests().size();
    // Opening /hop/2 leads to three requests in all, and iTunesURL settles on /hop/0.
    review().openReferralURL(m_service.url("/hop/2"));
    ASSERT_TRUE(pumpUntil([&] { return m_service.requests().size() == before + 3; }));
    EXPECT_TRUE(pumpUntil([&] { return review().iTunesURL() == m_service.url("/hop/0"); }));
    // Opening /hop/0 directly makes one more request, and iTunesURL stays /hop/0.
    review().openReferralURL(m_service.url("/hop/0"));
    ASSERT_TRUE(pumpUntil([&] { return m_service.requests().size() == before + 4; }));
    pumpUntil([] { return false; }, 20);
    EXPECT_EQ(m_service.url("/hop/0"), review().iTunesURL()) << "a reply without a redirect keeps it";
}
