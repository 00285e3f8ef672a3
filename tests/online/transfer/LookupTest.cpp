/*
 * Tests how the kits look hosts up and open connections, driven by the fixture's virtual clock and
 * scripted resolver. The Lookup suite shares one fake web service, created before its first test
 * and deleted after its last. Listener opens raw loopback sockets for servers that never answer or
 * that close at once. Plain VantorHttp goes through the leaderboard kit and kivra::VantorHttp
 * through the client kit, so a test can use both kits side by side. The Secure suite builds its
 * own TLS service per test and resets the network settings before the base tear-down.
 */
#include "KitFixture.h"
#include "host/NetSettings.h"
#include "support/FakeWebService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
using online_test::KitTest;
using test_support::FakeWebService;

// A socket listening on 127.0.0.1 with the backlog; closed on destruction.
struct Listener
{
    explicit Listener(int backlog)
    {
        // Binding with an all-zero sockaddr_in port lets the kernel pick a free port; getsockname
        // then writes the chosen port back into address.
        fd = socket(AF_INET, SOCK_STREAM, 0);
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // ok is true only if bind, listen and getsockname all succeed, and the && chain stops at
        // the first failure.
        ok = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && listen(fd, backlog) == 0 &&
             getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    }
    ~Listener() { close(fd); }
    // The URL names web.test rather than the numeric address, so the request still goes through
    // the scripted resolver, which the fixture maps to 127.0.0.1.
    std::string url() const { return "http://web.test:" + std::to_string(ntohs(address.sin_port)) + "/svc/api.php"; }

    int fd = -1;
    sockaddr_in address{};
    bool ok = false;
};

class Lookup : public KitTest
{
protected:
    // Built once per suite, so every Lookup test talks to the same service; url() relies on this
    // having run.
    static void SetUpTestSuite() { s_service = new FakeWebService; }
    static void TearDownTestSuite()
    {
        delete s_service;
        s_service = nullptr;
    }
    static std::string url(const std::string& host) { return s_service->url("/svc/api.php", host); }

    static FakeWebService* s_service;
};

FakeWebService* Lookup::s_service = nullptr;

TEST_F(Lookup, TwoRequestsToOneHostLookItUpOnce)
{
    s_service->setBody("ok");
    // first runs on the leaderboard kit and second on the client kit, so each kit's cache is
    // checked separately.
    VantorHttp first("web.test", "1.0", "/svc/api.php");
    kivra::VantorHttp second("web.test", "1.0", "/svc/api.php");
    ASSERT_TRUE(first.sendByGet(url("web.test").c_str(), "b=Hb"));
    ASSERT_TRUE(pump(first));
    ASSERT_TRUE(first.sendByGet(url("web.test").c_str(), "b=Hb"));
    ASSERT_TRUE(pump(first));
    EXPECT_STREQ("ok", first.GetResponse());
    // Two requests on the same kit and host led to only one lookup, so the second was served from
    // the leaderboard kit's cache.
    EXPECT_EQ(1, resolver.calls());

    // The client kit keeps a cache of its own.
    ASSERT_TRUE(second.sendByGet(url("web.test").c_str(), "b=Hb"));
    ASSERT_TRUE(pump(second));
    EXPECT_STREQ("ok", second.GetResponse());
    // The client kit starts with an empty cache, so its first request for the same host adds one
    // more lookup.
    EXPECT_EQ(2, resolver.calls());
}

TEST_F(Lookup, AFifthHostIsLookedUpForEveryRequest)
{
    s_service->setBody("ok");
    const std::vector<std::string> hosts = {"a.test", "b.test", "c.test", "d.test", "e.test"};
    for (const std::string& host : hosts)
        resolver.add(host, "127.0.0.1");
    VantorHttp http("a.test", "1.0", "/svc/api.php");
    for (int round = 0; round < 2; ++round)
        for (const std::string& host : hosts)
        {
            ASSERT_TRUE(http.sendByGet(url(host).c_str(), "b=Hb"));
            ASSERT_TRUE(pump(http)) << host;
            EXPECT_STREQ("ok", http.GetResponse()) << host;
        }
    // Six lookups means five in the first round and one in the second. The first four hosts stay
    // cached, and e.test is looked up again on each request.
    EXPECT_EQ(6, resolver.calls());
}

TEST_F(Lookup, AnUnknownHostFailsAfterTheLookupLimitAndIsTriedAgain)
{
    VantorHttp http("nowhere.test", "1.0", "/svc/api.php");
    ASSERT_TRUE(http.sendByGet("http://nowhere.test/svc/api.php", "b=Hb"));
    // The first frame starts the lookup. Since no name is added for nowhere.test, the resolver
    // returns false at once, and waitFinished makes sure it has done so before the clock moves.
    http.UpdateRequest();
    resolver.waitFinished(1);
    // Just under 10 s of virtual time has passed and the socket is still resolving. One more
    // millisecond, 10,000,000 µs in all, turns it into kError.
    host::Clock::advanceMicros(9999 * 1000);
    http.UpdateRequest();
    EXPECT_EQ(VantorSocket::kResolving, http.Socket().GetState());
    host::Clock::advanceMicros(1000);
    http.UpdateRequest();
    EXPECT_EQ(VantorSocket::kError, http.Socket().GetState());

    // Retrying the same unknown host starts a second lookup, so a failed name is not kept in the
    // cache. The test cancels the request so it does not outlive the fixture.
    ASSERT_TRUE(http.sendByGet("http://nowhere.test/svc/api.php", "b=Hb"));
    http.UpdateRequest();
    resolver.waitStarted(2);
    EXPECT_EQ(2, resolver.calls());
    http.Cancel();
}

TEST_F(Lookup, AServerThatAcceptsNothingFailsAfterTheConnectLimit)
{
    // A listener with a full backlog: new connections get no answer at all.
    Listener listener(0);
    ASSERT_TRUE(listener.ok);
    std::vector<int> fillers;
    // The connect results are not checked. Each non-blocking connect only has to take a place in
    // the listener's zero backlog.
    for (int i = 0; i < 3; ++i)
    {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(fd, reinterpret_cast<sockaddr*>(&listener.address), sizeof(listener.address));
        fillers.push_back(fd);
    }
    // A short real-time pause lets the kernel settle the filler handshakes before the kit
    // connects.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    VantorHttp http("web.test", "1.0", "/svc/api.php");
    ASSERT_TRUE(http.sendByGet(listener.url().c_str(), "b=Hb"));
    // pumpUntil uses real sleeps but leaves the virtual clock alone, so the connect limit only
    // starts counting once the test advances the clock.
    ASSERT_TRUE(pumpUntil(http, VantorSocket::kConnecting));
    http.UpdateRequest();
    // At 30,000 ms the socket is still connecting; at 30,001 ms it has failed, so the connect
    // limit falls between the two.
    host::Clock::advanceMicros(30000 * 1000);
    http.UpdateRequest();
    EXPECT_EQ(VantorSocket::kConnecting, http.Socket().GetState());
    host::Clock::advanceMicros(1000);
    http.UpdateRequest();
    EXPECT_EQ(VantorSocket::kError, http.Socket().GetState());

    for (int fd : fillers)
        close(fd);
}

TEST_F(Lookup, WritingToAClosedConnectionIsAnErrorNotASignal)
{
    // A peer that takes the connection and closes it at once, while a long POST goes out.
    Listener listener(4);
    ASSERT_TRUE(listener.ok);
    // The thread accepts one connection and closes it without reading, so the kit's large write
    // meets a closed peer.
    std::thread closer(
        [fd = listener.fd]
        {
            const int peer = accept(fd, nullptr, nullptr);
            if (peer >= 0)
                close(peer);
        });

    VantorHttp http("web.test", "1.0", "/svc/api.php");
    // A 4 MiB body is far more than one write can send, so sending is still going on when the peer
    // closes.
    const std::string body = "b=" + std::string(4u << 20, 'x');
    ASSERT_TRUE(http.sendByPost(listener.url().c_str(), body.c_str()));
    // If the write raised SIGPIPE, the test process would end here. Instead pump must return and
    // the socket must be in kError.
    EXPECT_TRUE(pump(http));
    EXPECT_EQ(VantorSocket::kError, http.Socket().GetState());
    closer.join();
}

TEST_F(Lookup, ASocketDeletedMidLookupLeavesTheLookupToFinish)
{
    // With the gate closed, the lookup blocks inside the resolver until release.
    resolver.hold();
    {
        VantorHttp http("web.test", "1.0", "/svc/api.php");
        ASSERT_TRUE(http.sendByGet(url("web.test").c_str(), "b=Hb"));
        http.UpdateRequest();
        // The scope ends while the lookup is still blocked, so the VantorHttp is destroyed with a
        // lookup in flight.
        resolver.waitStarted(1);
    }
    resolver.release();
    resolver.waitFinished(1);
    // The lookup thread files its answer just after the resolver returns: wait for it (at most
    // about 10 s), so that the first request below does not start a lookup of its own.
    std::string address;
    // FindHost is polled on the leaderboard kit, the kit plain VantorHttp uses, until the answer
    // the lookup thread files shows up in its cache.
    for (int i = 0; i < 10000 && !VantorKit::Leaderboard().FindHost("web.test", address); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The finished lookup filled the cache: the next request needs none.
    s_service->setBody("ok");
    // The loop returns on the first request that finishes while the resolver count is still one,
    // meaning the cached answer was used.
    for (int frame = 0; frame < 1000; ++frame)
    {
        VantorHttp http("web.test", "1.0", "/svc/api.php");
        ASSERT_TRUE(http.sendByGet(url("web.test").c_str(), "b=Hb"));
        ASSERT_TRUE(pump(http));
        if (resolver.calls() == 1)
        {
            EXPECT_STREQ("ok", http.GetResponse());
            return;
        }
    }
    FAIL() << "the lookup never reached the cache";
}

class Secure : public KitTest
{
protected:
    void TearDown() override
    {
        // The CA file set by the test is cleared before the base tear-down, so it does not carry
        // over into later tests.
        host::NetSettings::reset();
        KitTest::TearDown();
    }
    test_support::TempFolder folder;
};

TEST_F(Secure, HttpsWorksWithTheTestAuthorityAndFailsWithTheSystemStore)
{
    test_support::TestCertificates certificates;
    ASSERT_TRUE(test_support::makeTestCertificates(folder.root(), certificates));
    FakeWebService service(&certificates);
    ASSERT_NE(0, service.port());
    service.setBody("secret reply");

    kivra::VantorHttp http("web.test", "1.0", "/svc/api.php");
    const std::string target = service.url("/svc/api.php", "web.test");
    ASSERT_TRUE(http.sendByGet(target.c_str(), "b=Hb"));
    ASSERT_TRUE(pump(http));
    // Without the test authority, verification against the system store fails. The service logs no
    // request because the handshake fails before any HTTP is sent.
    EXPECT_EQ(VantorSocket::kError, http.Socket().GetState());
    EXPECT_TRUE(service.requests().empty());

    host::NetSettings::setCaFile(certificates.caFile);
    ASSERT_TRUE(http.sendByGet(target.c_str(), "b=Hb"));
    ASSERT_TRUE(pump(http));
    EXPECT_STREQ("secret reply", http.GetResponse());
    // Once the CA file is set, the same request succeeds and the service logs exactly one request.
    EXPECT_EQ(1u, service.requests().size());

    // The certificate names web.test, not other.test.
    resolver.add("other.test", "127.0.0.1");
    ASSERT_TRUE(http.sendByGet(service.url("/svc/api.php", "other.test").c_str(), "b=Hb"));
    ASSERT_TRUE(pump(http));
    EXPECT_EQ(VantorSocket::kError, http.Socket().GetState());
    // other.test reaches the same service, but its name does not match the certificate, so the
    // handshake fails and the request count stays at one.
    EXPECT_EQ(1u, service.requests().size());
}
} // namespace
