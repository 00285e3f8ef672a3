// The catalogue root's frames over the generated bundle and the fake web service: start-up to
// browsing with and without a network, the configuration download's time limit, closing, buy and
// video links, and the cover flow's touches.
#include "Vur.h"
#include "VurGame.h"
#include "VurLinkGrabber.h"
#include "CatalogViewController.h"
#include "GameInformationViewController.h"
#include "WhatsNewViewController.h"
#include "VurTexture.h"
#include "VurUpdater.h"
#include "VurUtils.h"
#include "VurcStr.h"

#include "CatalogueContent.h"

#include "CatalogueHost.h"

#include "host/Clock.h"
#include "host/DeviceFacts.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "host/Record.h"
#include "support/FakeWebService.h"
#include "support/TempFolder.h"
#include "tools/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using test_support::FakeWebService;

namespace
{

const uint64_t kFrameMicros = 33333;

class VurStatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(0, m_service.port());
        m_host.set(content_test::Bundle(), m_folder.path("docs"));
        const std::string server = "127.0.0.1:" + std::to_string(m_service.port());
        host::NetSettings::setHost(host::NetSettings::kPromotionHost, server);
        host::NetSettings::setHost(host::NetSettings::kRedirectHost, server);
        host::NetSettings::setHost(host::NetSettings::kWebHost, "web.example");
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
    }
    void TearDown() override
    {
        m_root.reset();
        m_display.reset();
        m_host.reset();
    }

    // One frame; the states it went through are noted.
    int frame()
    {
        const int closed = m_root->PaintVur();
        host::Clock::advanceMicros(kFrameMicros);
        if (m_states.empty() || m_states.back() != m_root->GetState())
            m_states.push_back(m_root->GetState());
        return closed;
    }

    // Frames until the condition holds (bounded; the network answers in real time).
    bool framesUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 2000 && !done(); ++i)
        {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // A root browsing the bundle's catalogue; no network unless given.
    void browse(host::NetSettings::Reachability reach = host::NetSettings::Reachability::None)
    {
        host::NetSettings::setReachability(reach);
        m_root = std::make_unique<Vur>(nullptr, nullptr, nullptr, 0);
        m_states.push_back(m_root->GetState());
        ASSERT_TRUE(framesUntil([&] { return m_root->GetState() == VUR_STATE_BROWSING; }));
    }

    static Touch touch(int phase, float previousX, float previousY, float x, float y, int taps = 1)
    {
        return Touch{phase, previousX, previousY, x, y, taps};
    }

    std::vector<std::string> details(const char* kind)
    {
        std::vector<std::string> out;
        for (const host::RecordEntry& entry : host::Record::entries(kind))
            out.push_back(entry.detail);
        return out;
    }

    test_support::TempFolder m_folder;
    test_support::CatalogueHost m_host;
    FakeWebService m_service;
    std::unique_ptr<host::Display> m_display;
    std::unique_ptr<Vur> m_root;
    std::vector<int> m_states;
};

} // namespace

TEST_F(VurStatesTest, StartsUpThroughTheDownloadIntoBrowsing)
{
    const std::string config = test_support::readBytes(content_test::Bundle("VurConfig"));
    m_service.setBody(config);
    browse(host::NetSettings::Reachability::WiFi);
    EXPECT_EQ((std::vector<int>{-1, 4, 5, 2, 6}), m_states);
    EXPECT_TRUE(m_root->IsConfigDownloaded());
    EXPECT_EQ(config, test_support::readBytes(m_folder.path("docs/VurCFG_EN_US")));
    const auto requests = m_service.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_NE(std::string::npos, requests[0].target.find("/empty.txt"));
    EXPECT_NE(std::string::npos, requests[1].raw.find("/getAdvertisedGames140.php?lang=EN&reg=US&game="));
    EXPECT_EQ(3, m_root->GetGameCount());
    EXPECT_TRUE(host::Record::userInteractionEnabled());
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_TRUE(m_root->IsTabItemEnabled(tab)) << tab;
    EXPECT_EQ(0.0f, m_root->GetIndicatorAlpha());
    // The wheel spun while the catalogue started and stands still, hidden, once it browses.
    EXPECT_EQ((std::vector<std::string>{"added", "frame 140 260 40 40", "start", "stop"}),
              details("activity-indicator"));
    EXPECT_TRUE(host::Record::activityIndicator().exists);
    EXPECT_FALSE(host::Record::activityIndicator().animating);

    // While browsing, the missing package is asked for; its bytes do not match its digest, so the
    // updater fails and asks for nothing more.
    ASSERT_TRUE(framesUntil([&] { return m_root->GetUpdater()->getState() == VurUpdater::STATE_FAILED; }));
    const size_t asked = m_service.requests().size();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(asked, m_service.requests().size());

    // Closing takes three frames.
    m_root->setState(VUR_STATE_CLOSING);
    EXPECT_EQ(0, frame());
    EXPECT_EQ(0, frame());
    EXPECT_EQ(1, frame());
}

TEST_F(VurStatesTest, WithoutANetworkTheBundlesCatalogueIsReadAtOnce)
{
    browse();
    EXPECT_EQ((std::vector<int>{-1, 4, 5, 2, 6}), m_states);
    // Only the poke went out.
    EXPECT_EQ(1u, m_service.requests().size());
    EXPECT_FALSE(m_root->IsConfigDownloaded());
    EXPECT_EQ(3, m_root->GetGameCount());
}

TEST_F(VurStatesTest, AStalledDownloadIsGivenUpAfterSixteenSeconds)
{
    host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
    m_root = std::make_unique<Vur>(nullptr, nullptr, nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return m_root->GetState() == VUR_STATE_START_DOWNLOAD; }));
    // The poke is answered; the configuration request then stalls.
    for (int i = 0; i < 2000 && m_root->GetLinkGrabber()->currentStatus() == VurLinkGrabber::STATUS_POKING; ++i)
    {
        m_root->GetLinkGrabber()->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FakeWebService::Reply stall;
    stall.stall = true;
    m_service.setReply(stall);
    frame();
    ASSERT_EQ(VUR_STATE_WAIT_DOWNLOAD, m_root->GetState());

    host::Clock::advanceMicros(15900000);
    frame();
    EXPECT_EQ(VUR_STATE_WAIT_DOWNLOAD, m_root->GetState());
    host::Clock::advanceMicros(200000);
    ASSERT_TRUE(framesUntil([&] { return m_root->GetState() == VUR_STATE_BROWSING; }));
    EXPECT_EQ(VurUpdater::STATE_CONFIG, m_root->GetUpdater()->getState());

    // Closing cancels the stalled transfer at once.
    m_root->setState(VUR_STATE_CLOSING);
    frame();
    EXPECT_EQ(VurUpdater::STATE_FAILED, m_root->GetUpdater()->getState());
    frame();
    EXPECT_EQ(1, frame());
}

TEST_F(VurStatesTest, BuyLinksAreResolvedOnceAndOpenedOnce)
{
    browse();
    host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
    m_service.setBody("http://store.example/app");
    VurGame* game = m_root->GetGameList()[0];
    ASSERT_NE(nullptr, game);
    game->OpenBuyLink("deals");
    EXPECT_EQ(VUR_STATE_LINK, m_root->GetState());
    game->OpenBuyLink(""); // dropped: a request is running
    ASSERT_TRUE(framesUntil([&] { return !host::Record::entries("open-url").empty(); }));
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ((std::vector<std::string>{"http://store.example/app"}), details("open-url"));
    // Handed to the browser, the catalogue is back where the press was made.
    EXPECT_EQ(VUR_STATE_BROWSING, m_root->GetState());

    const auto requests = m_service.requests();
    ASSERT_EQ(2u, requests.size()); // the poke and one link
    const std::string expected = std::string("/redir/?from=") + content::catalogue::kGameCode +
                                 "&op=IPHO&pp=1&game=" + game->GetCode() +
                                 "&ver=" + content::catalogue::kCatalogueVersion + "&lg=EN&country=US&d=";
    EXPECT_EQ(0u, requests[1].target.find(expected)) << requests[1].target;
    EXPECT_NE(std::string::npos, requests[1].target.find("&spec_cat=deals"));
    EXPECT_EQ(std::string::npos, requests[1].target.find(' '));
}

TEST_F(VurStatesTest, LinkAnswersThatAreNoLinks)
{
    const std::string longLink = "http://store.example/" + std::string(300 - 21, 'a');
    const struct
    {
        const char* what;
        int status;
        std::string body;
        bool video;
        std::string opened; //!< empty: the request fails and returns to browsing
    } cases[] = {{"four bytes", 200, "http", false, ""},
                 {"not found", 404, "http://store.example/missing", true, ""},
                 {"cut to 254 bytes", 200, longLink, false, longLink.substr(0, 254)},
                 {"not a web link", 200, "javascript:x", false, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        host::Record::clear();
        browse();
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
        FakeWebService::Reply reply;
        reply.status = c.status;
        reply.body = c.body;
        m_service.setReply(reply);
        VurGame* game = m_root->GetGameList()[0];
        if (c.video)
            game->OpenVideoLink("");
        else
            game->OpenBuyLink("");
        if (c.opened.empty() && c.body != "javascript:x")
        {
            ASSERT_TRUE(framesUntil([&] { return m_root->GetState() == VUR_STATE_BROWSING; }));
            // No title, the buy or video link's error text, the OK button.
            ASSERT_EQ(1u, details("alert").size());
            EXPECT_EQ("|" + toUtf8(VurcStr::GetNSString(c.video ? 12 : 11)) + "|" + toUtf8(VurcStr::GetNSString(19)),
                      details("alert")[0]);
            EXPECT_FALSE(VurcStr::GetNSString(12).empty());
            EXPECT_TRUE(m_root->IsLinkRequestAllowed());
            EXPECT_EQ(0.0f, m_root->GetIndicatorAlpha());
            // The wheel spun once more for the link, and stopped with it.
            const std::vector<std::string> wheel = details("activity-indicator");
            EXPECT_EQ(2, std::count(wheel.begin(), wheel.end(), "start"));
            EXPECT_EQ("stop", wheel.back());
            EXPECT_FALSE(host::Record::activityIndicator().animating);
            EXPECT_FALSE(m_root->GetCataloguePage()->infoPage()->isLoading());
        }
        else if (!c.opened.empty())
        {
            ASSERT_TRUE(framesUntil([&] { return !details("open-url").empty(); }));
            EXPECT_EQ(std::vector<std::string>{c.opened}, details("open-url"));
            // The link went to the browser and the catalogue is back on its page, taking touches
            // and the next link.
            EXPECT_EQ(VUR_STATE_BROWSING, m_root->GetState());
            EXPECT_TRUE(m_root->IsLinkRequestAllowed());
            EXPECT_TRUE(host::Record::userInteractionEnabled());
            EXPECT_EQ(0.0f, m_root->GetIndicatorAlpha());
            EXPECT_TRUE(details("alert").empty());
            const size_t requests = m_service.requests().size();
            game->OpenBuyLink("");
            EXPECT_EQ(VUR_STATE_LINK, m_root->GetState());
            ASSERT_TRUE(framesUntil([&] { return details("open-url").size() == 2; }));
            EXPECT_EQ(requests + 1, m_service.requests().size());
            EXPECT_EQ(VUR_STATE_BROWSING, m_root->GetState());
        }
        else
        {
            // A final address the platform will not open: the buy link's error, back on the page.
            ASSERT_TRUE(framesUntil([&] { return !details("refused-url").empty(); }));
            EXPECT_TRUE(details("open-url").empty());
            EXPECT_EQ(VUR_STATE_BROWSING, m_root->GetState());
            EXPECT_TRUE(m_root->IsLinkRequestAllowed());
            ASSERT_EQ(1u, details("alert").size());
            EXPECT_EQ("|" + toUtf8(VurcStr::GetNSString(11)) + "|" + toUtf8(VurcStr::GetNSString(19)),
                      details("alert")[0]);
        }
        m_root.reset();
    }
}

TEST_F(VurStatesTest, TheTapCodeSwitchesTheLinkCheckMode)
{
    browse();
    // Lower-right, lower-right, lower-left, lower-right × 3, lower-left, lower-right; a touch
    // elsewhere starts the code over.
    const float spots[3][2] = {{20, 400}, {300, 450}, {160, 100}};
    const int code[] = {2, 2, 1, 2, 2, 2, 1, 2};
    for (int round = 0; round < 3; ++round)
    {
        m_root->handleTouch(touch(0, 0, 0, spots[2][0], spots[2][1]));
        EXPECT_EQ(0, m_root->GetTapCodePosition());
        for (int digit : code)
        {
            const float* at = spots[digit - 1];
            // A moved or ended touch neither advances nor resets the code.
            const int position = m_root->GetTapCodePosition();
            m_root->handleTouch(touch(1, at[0], at[1], at[0], at[1]));
            m_root->handleTouch(touch(3, at[0], at[1], at[0], at[1]));
            EXPECT_EQ(position, m_root->GetTapCodePosition());
            m_root->handleTouch(touch(0, at[0], at[1], at[0], at[1]));
        }
        EXPECT_EQ(round != 1, m_root->getCheatState());
        EXPECT_EQ(size_t(round + 1), host::Record::entries("alert").size());
    }
    EXPECT_EQ(0u, details("alert")[0].find("Cheat enabled|Hold the buy button"));

    // In link-check mode a buy press shows the link and the catalogue stays; again, it shows again.
    ASSERT_TRUE(m_root->getCheatState());
    const int state = m_root->GetState();
    const size_t before = details("alert").size();
    for (int press = 0; press < 2; ++press)
        m_root->GetGameList()[0]->OpenBuyLink("");
    EXPECT_EQ(before + 2, details("alert").size());
    EXPECT_EQ(0u, details("alert").back().find(std::string(content::catalogue::kCatalogueVersion) + "|http://"));
    EXPECT_EQ(state, m_root->GetState());
    EXPECT_TRUE(m_root->IsLinkRequestAllowed());
}

TEST_F(VurStatesTest, DragsMoveTheSelectionAndTapsAreSmall)
{
    browse();
    // Cover page 1 shows list B: Tide Runner and Orbit Keeper, the first selected.
    ASSERT_EQ(VUR_PAGE_COVER1, m_root->GetCurrentPageId());
    ASSERT_EQ(2, m_root->GetGameListCount());
    ASSERT_EQ(0, m_root->GetSelectedCover(1));

    m_root->handleTouch(touch(0, 200, 300, 200, 300));
    EXPECT_TRUE(m_root->IsDragging());
    m_root->handleTouch(touch(1, 200, 300, 170, 300)); // 30 to the left
    EXPECT_EQ(1, m_root->GetSelectedCover(1));
    EXPECT_EQ(5, m_root->GetDragVelocity());
    EXPECT_EQ(VUR_STATE_MOVING, m_root->GetState());
    m_root->handleTouch(touch(3, 170, 300, 170, 300));
    EXPECT_FALSE(m_root->IsDragging());
    EXPECT_EQ(0, m_root->GetDragVelocity()); // no tap while the covers move
    ASSERT_TRUE(framesUntil([&] { return m_root->GetState() == VUR_STATE_BROWSING; }));

    m_root->handleTouch(touch(0, 170, 300, 170, 300));
    m_root->handleTouch(touch(1, 170, 300, 200, 300)); // 30 to the right
    EXPECT_EQ(0, m_root->GetSelectedCover(1));
    EXPECT_EQ(20, m_root->GetDragVelocity());
    m_root->handleTouch(touch(4, 200, 300, 200, 300));
    EXPECT_EQ(0, m_root->GetDragVelocity());
    ASSERT_TRUE(framesUntil([&] { return m_root->GetState() == VUR_STATE_BROWSING; }));

    // A touch that began in the upper half does not drag.
    m_root->handleTouch(touch(0, 200, 100, 200, 100));
    EXPECT_FALSE(m_root->IsDragging());
    m_root->handleTouch(touch(4, 200, 100, 200, 100));

    // Cover page 0 holds one game: it rests in the middle, enlarged, and drags change nothing.
    m_root->SelectTab(2);
    frame();
    ASSERT_EQ(1, m_root->GetGameListCount());
    EXPECT_EQ(0.0f, m_root->GetCoverX(0));
    EXPECT_FLOAT_EQ(1.3f, m_root->GetCoverScale(0));
    m_root->handleTouch(touch(0, 200, 300, 200, 300));
    m_root->handleTouch(touch(1, 200, 300, 150, 300));
    EXPECT_EQ(0, m_root->GetSelectedCover(0));
    EXPECT_EQ(0, m_root->GetDragVelocity());
}

TEST_F(VurStatesTest, ATapOnTheMiddleCoverOpensTheGame)
{
    browse();
    frame(); // the covers are drawn, so their corners are known
    WhatsNewViewController* page = m_root->GetCoverPage(1);
    // The page takes its game once the screenshots are loaded.
    for (int i = 0; i < 10 && !page->currentGame(); ++i)
        frame();
    ASSERT_NE(nullptr, page->currentGame());
    // The selected cover stands in the middle of the lower half.
    const VurTexture* cover = m_root->GetGameList()[0]->GetSplash();
    ASSERT_NE(nullptr, cover);
    ASSERT_TRUE(cover->pointInRect(160, 390));
    const struct
    {
        float moved;
        int taps;
        bool opens;
    } cases[] = {{15, 1, false}, {14, 1, true}, {0, 2, false}};
    for (const auto& c : cases)
    {
        const size_t before = page->depth();
        m_root->handleTouch(touch(0, 160 + c.moved, 390, 160 + c.moved, 390, c.taps));
        m_root->handleTouch(touch(3, 160 + c.moved, 390, 160, 390, c.taps));
        // The game's information page goes on the cover page's stack.
        const bool opened = page->depth() > before;
        if (opened)
            page->pop(false);
        EXPECT_EQ(c.opens, opened) << c.moved << " " << c.taps;
    }
}
