// The catalogue's hand-offs between threads: transfers run on the loader's worker threads and
// reach the updater and the link grabber only when the frame polls them; work posted from any
// thread runs on the frame's thread. Also run under ThreadSanitizer.
#include "Vur.h"
#include "VurLinkGrabber.h"
#include "VurUpdater.h"

#include "host/Clock.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "host/Record.h"
#include "support/FakeWebService.h"
#include "support/ProcessWatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using test_support::FakeWebService;

namespace
{

class VurTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(0, m_service.port());
        host::Folders::setBundle(m_folder.path("bundle"));
        host::Folders::setDocuments(m_folder.path("docs"));
        test_support::writeBytes(m_folder.path("bundle/.keep"), "");
        test_support::writeBytes(m_folder.path("docs/dateI"), "2026-01-02_03:04:05");
        const std::string server = "127.0.0.1:" + std::to_string(m_service.port());
        host::NetSettings::setHost(host::NetSettings::kPromotionHost, server);
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
    }
    void TearDown() override
    {
        host::NetSettings::reset();
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
        host::Record::clear();
    }

    template <class Poll, class Done> static bool pollUntil(Poll poll, Done done)
    {
        for (int i = 0; i < 3000 && !done(); ++i)
        {
            poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    test_support::TempFolder m_folder;
    FakeWebService m_service;
};

} // namespace

TEST_F(VurTransferTest, ResultsArriveOnlyWhenPolled)
{
    // The smallest configuration: the version and no games.
    m_service.setBody(std::string("v1.4.0") + std::string(4, '\0'));
    VurUpdater updater;
    // A runtime that starts a helper of its own with the first thread (the thread checker does) has
    // it before the count is taken.
    std::thread([] {}).join();
    const int threads = test_support::threadCount();
    updater.initAndDownloadConfig();
    // Without polling nothing changes, even once the transfer is done: its worker has ended.
    ASSERT_TRUE(pollUntil([] {}, [&] { return m_service.requests().size() == 1; }));
    ASSERT_TRUE(test_support::waitForThreadsAtMost(threads)) << "the transfer's worker still runs";
    EXPECT_EQ(VurUpdater::STATE_CONFIG, updater.getState());
    ASSERT_TRUE(pollUntil([&] { updater.update(); }, [&] { return updater.getState() != VurUpdater::STATE_CONFIG; }));
    EXPECT_EQ(VurUpdater::STATE_READY, updater.getState());

    VurLinkGrabber grabber;
    m_service.setBody("http://store.example/app");
    grabber.getRedirectLink("http://" + host::NetSettings::host(host::NetSettings::kPromotionHost) + "/redir/?x=1");
    ASSERT_TRUE(pollUntil([&] { grabber.update(); },
                          [&] { return grabber.currentStatus() != VurLinkGrabber::STATUS_RESOLVING; }));
    EXPECT_EQ(VurLinkGrabber::STATUS_RECEIVED, grabber.currentStatus());
    EXPECT_STREQ("http://store.example/app", grabber.getFinalLink());
}

TEST_F(VurTransferTest, WorkPostedFromOtherThreadsRunsInTheFrame)
{
    host::NetSettings::setReachability(host::NetSettings::Reachability::None);
    host::Clock::useVirtual(1000000);
    std::string error;
    auto display = host::Display::createHeadless({}, &error);
    ASSERT_TRUE(display) << error;
    {
        Vur root(nullptr, nullptr, nullptr, 0);
        ASSERT_TRUE(pollUntil([&] { root.PaintVur(); }, [&] { return root.GetState() == VUR_STATE_BROWSING; }));

        int ran = 0; // touched by the frame's thread only
        const std::thread::id frameThread = std::this_thread::get_id();
        std::atomic<int> elsewhere{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back(
                [&]
                {
                    for (int i = 0; i < 100; ++i)
                        root.PostToMainThread(
                            [&]
                            {
                                ++ran;
                                if (std::this_thread::get_id() != frameThread)
                                    ++elsewhere;
                            });
                });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(0, ran);
        root.PaintVur();
        EXPECT_EQ(400, ran);
        EXPECT_EQ(0, elsewhere.load());
    }
    display.reset();
    host::Clock::useMonotonic();
}
