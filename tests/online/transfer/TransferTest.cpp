/*
 * Runs each transfer test once per kit (false for the client kit, true for the leaderboard kit)
 * against one fake web service shared by the suite. Each test looks only at the requests logged
 * since its own SetUp. makeHttp picks the kit's request class and encode picks the kit's blob
 * encoder, so a test can compare the exact request text and the service's decoded payload. The
 * tests cover exact GET and POST text, how each kit decides a reply has ended, cancelling,
 * requests that are too large or malformed, and how many frames the leaderboard kit takes for one
 * transfer.
 */
#include "KitFixture.h"
#include "QVApi.h"
#include "support/FakeWebService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using online_test::KitTest;
using test_support::FakeWebService;

std::unique_ptr<VantorHttp> makeHttp(bool leaderboard)
{
    // The leaderboard kit uses plain VantorHttp and the client kit uses kivra::VantorHttp; both
    // are returned through the VantorHttp base.
    if (leaderboard)
        return std::make_unique<VantorHttp>("web.test", "1.0", "/svc/api.php");
    return std::make_unique<kivra::VantorHttp>("web.test", "1.0", "/svc/api.php");
}

std::string encode(bool leaderboard, const std::string& text)
{
    // The client kit's encoder under its text interface, so that a zero byte can be sent too.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // The length is passed explicitly, so embedded zero bytes are encoded too. Both encoders
    // return a buffer allocated with new[], which is copied into out and then freed with delete[].
    char* blob = leaderboard ? SSEncDec_ByteArray2Blob(bytes, text.size())
                             : vantor::EncodeBlob(bytes, text.size(), VantorKit::Client().profile().padFullGroups);
    std::string out = blob;
    delete[] blob;
    return out;
}

// One service for the suite (starting Python is slow); each test sees the requests it made.
class Transfer : public KitTest, public testing::WithParamInterface<bool>
{
protected:
    static void SetUpTestSuite() { s_service = new FakeWebService; }
    static void TearDownTestSuite()
    {
        delete s_service;
        s_service = nullptr;
    }
    void SetUp() override
    {
        KitTest::SetUp();
        // Records how many requests the shared service has already logged, so newRequests leaves
        // out requests from earlier tests and the other kit's run.
        m_seen = service.requests().size();
    }
    bool leaderboard() const { return GetParam(); }
    std::vector<FakeWebService::Request> newRequests() const
    {
        auto all = service.requests();
        // For example, if 3 requests were logged before SetUp and 1 during the test, the result is
        // the one request at index 3.
        return {all.begin() + static_cast<long>(m_seen), all.end()};
    }

    static FakeWebService* s_service;
    // Bound when the fixture is constructed, so SetUpTestSuite must already have created the
    // service.
    FakeWebService& service = *s_service;
    size_t m_seen = 0;
};

FakeWebService* Transfer::s_service = nullptr;

TEST_P(Transfer, GetSendsTheExactTextAndDeliversTheBody)
{
    ASSERT_NE(0, service.port());
    service.setBody("f|1|r|s|ok");
    auto http = makeHttp(leaderboard());
    const std::string url = service.url("/svc/api.php", "web.test");
    // Bytes above 0x7F in the line check that the encoded text comes through unchanged.
    const std::string line = "f|1|name|\xE9t\xE9";
    const std::string params = "b=" + encode(leaderboard(), line);
    ASSERT_TRUE(http->sendByGet(url.c_str(), params.c_str()));
    ASSERT_TRUE(pump(*http));
    EXPECT_EQ(VantorSocket::kDone, http->Socket().GetState());
    EXPECT_STREQ("f|1|r|s|ok", http->GetResponse());

    const auto requests = newRequests();
    ASSERT_EQ(1u, requests.size());
    const std::string host = "web.test:" + std::to_string(service.port());
    // The kit appends "&v=" and the version given to the constructor to the query, and sends only
    // the Host header.
    EXPECT_EQ("GET " + url + "?" + params + "&v=1.0 HTTP/1.1\r\nHost: " + host + "\r\n\r\n", requests[0].raw);
    EXPECT_EQ(line, requests[0].decoded);
}

TEST_P(Transfer, PostSendsTheExactTextAndEveryByteRoundTrips)
{
    std::string all;
    // Every byte value from 0 to 255, zero included, must survive the kit's encoding and the
    // service's decoding.
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    service.setBody("done");
    auto http = makeHttp(leaderboard());
    const std::string url = service.url("/svc/api.php", "web.test");
    const std::string body = "b=" + encode(leaderboard(), all);
    ASSERT_TRUE(http->sendByPost(url.c_str(), body.c_str()));
    ASSERT_TRUE(pump(*http));
    EXPECT_STREQ("done", http->GetResponse());

    const auto requests = newRequests();
    ASSERT_EQ(1u, requests.size());
    // The Content-length counts the form after the kit appends "&v=1.0", not just the body passed
    // in.
    const std::string form = body + "&v=1.0";
    EXPECT_EQ("POST " + url + " HTTP/1.1\r\nHost: web.test:" + std::to_string(service.port()) +
                  "\r\nContent-type: application/x-www-form-urlencoded\r\nContent-length: " +
                  std::to_string(form.size()) + "\r\n\r\n" + form,
              requests[0].raw);
    EXPECT_EQ(all, requests[0].decoded);
}

TEST_P(Transfer, RepliesEndAsEachKitReadsThem)
{
    // How each kit ends a reply: Content-Length ends it (client kit: nothing else does), the
    // leaderboard kit takes what arrived at the close, decoding an unsized body as chunks.
    struct Case
    {
        const char* name;
        FakeWebService::Reply reply;
        int clientState;
        const char* clientBody;
        int leaderboardState;
        const char* leaderboardBody;
    };
    // A null expected body means GetResponse must return nullptr rather than an empty string.
    const int done = VantorSocket::kDone, error = VantorSocket::kError;
    FakeWebService::Reply sized;
    sized.headers = {"X-First: 1"};
    sized.body = "hello";
    FakeWebService::Reply empty;
    FakeWebService::Reply zeroWithBody;
    zeroWithBody.headers = {"Content-Length: 0"};
    zeroWithBody.body = "late";
    zeroWithBody.length = false;
    FakeWebService::Reply unsized;
    unsized.body = "plain";
    unsized.length = false;
    FakeWebService::Reply chunked;
    chunked.headers = {"Transfer-Encoding: chunked"};
    chunked.body = "abcdefg";
    chunked.length = false;
    chunked.chunks = {4, 3};
    FakeWebService::Reply lowerCase;
    lowerCase.headers = {"Content-length: 3"};
    lowerCase.body = "abc";
    lowerCase.length = false;
    FakeWebService::Reply shortBody;
    shortBody.headers = {"Content-Length: 10"};
    shortBody.body = "four";
    shortBody.length = false;
    FakeWebService::Reply huge;
    // 4,194,305 is 4 MiB (4,194,304) plus one byte, and both kits refuse it.
    huge.headers = {"Content-Length: 4194305"};
    huge.length = false;
    FakeWebService::Reply notFound = sized;
    notFound.status = 404;

    const Case cases[] = {
        {"length on the last header line", sized, done, "hello", done, "hello"},
        {"length 0, empty body", empty, done, "", done, ""},
        {"length 0 with a body", zeroWithBody, error, nullptr, done, "late"},
        {"no length, not chunked", unsized, error, nullptr, done, ""},
        {"chunks 4, 3", chunked, error, nullptr, done, "abcdefg"},
        {"lower-case length", lowerCase, error, nullptr, done, "abc"},
        {"closed before the length", shortBody, error, nullptr, done, "four"},
        {"length above 4 MiB", huge, error, nullptr, error, nullptr},
        {"status is not read", notFound, done, "hello", done, "hello"},
    };
    // Each case swaps the service's reply and uses a fresh request object, so the state of one
    // case does not carry into the next.
    for (const Case& c : cases)
    {
        service.setReply(c.reply);
        auto http = makeHttp(leaderboard());
        ASSERT_TRUE(http->sendByGet(service.url("/svc/api.php", "web.test").c_str(), "b=Hb"));
        ASSERT_TRUE(pump(*http)) << c.name;
        const int state = leaderboard() ? c.leaderboardState : c.clientState;
        const char* body = leaderboard() ? c.leaderboardBody : c.clientBody;
        EXPECT_EQ(state, http->Socket().GetState()) << c.name;
        if (body)
            EXPECT_STREQ(body, http->GetResponse()) << c.name;
        else
            EXPECT_EQ(nullptr, http->GetResponse()) << c.name;
    }
}

TEST_P(Transfer, CancelWhileReceivingLeavesStateEight)
{
    FakeWebService::Reply stall;
    stall.stall = true;
    service.setReply(stall);
    auto http = makeHttp(leaderboard());
    ASSERT_TRUE(http->sendByGet(service.url("/svc/api.php", "web.test").c_str(), "b=Hb"));
    // Once the socket is receiving, the stalled reply never completes, so Cancel is the only way
    // the request can end.
    ASSERT_TRUE(pumpUntil(*http, VantorSocket::kReceiving));
    http->Cancel();
    EXPECT_EQ(VantorSocket::kCancelled, http->Socket().GetState());
    EXPECT_FALSE(http->IsInProgress());
    // A cancel counts as neither in progress nor an error.
    EXPECT_FALSE(http->IsErrorOccurred());

    // A new request on the same socket starts over and completes.
    service.setBody("again");
    ASSERT_TRUE(http->sendByGet(service.url("/svc/api.php", "web.test").c_str(), "b=Hb"));
    ASSERT_TRUE(pump(*http));
    EXPECT_STREQ("again", http->GetResponse());
}

TEST_P(Transfer, RefusesRequestsThatDoNotFit)
{
    auto http = makeHttp(leaderboard());
    const std::string url = service.url("/svc/api.php", "web.test");
    // The request text with empty parameters; the part the parameters add is measured against it.
    const std::string fixed = "GET " + url + "?&v=1.0 HTTP/1.1\r\nHost: web.test:" + std::to_string(service.port()) + "\r\n\r\n";
    // fixed plus "b=" plus fits comes to exactly 1023 bytes. For example, if fixed is 80 bytes,
    // fits has 941 x's, params has 943 characters, and the request is 1023 bytes.
    const std::string fits(1023 - fixed.size() - 2, 'x');
    const std::string params = "b=" + fits;
    // One more character makes the request 1024 bytes; it is refused, and the socket stays idle
    // rather than starting.
    EXPECT_FALSE(http->sendByGet(url.c_str(), (params + "x").c_str()));
    EXPECT_EQ(VantorSocket::kIdle, http->Socket().GetState());
    EXPECT_TRUE(http->sendByGet(url.c_str(), params.c_str()));
    // The request that fits is accepted and then cancelled, so nothing is left in flight for the
    // checks that follow.
    http->Cancel();

    const std::string longHost = "http://" + std::string(256, 'h') + "/svc/api.php";
    EXPECT_FALSE(http->sendByGet(longHost.c_str(), "b=Hb"));
    EXPECT_FALSE(http->sendByGet(nullptr, "b=Hb"));
    EXPECT_FALSE(http->sendByPost(url.c_str(), nullptr));
    // A 256-character host, a null URL, a null POST body and a port above 65535 are each refused
    // before any transfer starts.
    EXPECT_FALSE(http->sendByGet("http://web.test:99999/x", "b=Hb"));
}

// The name generator adds the suffix Client or Leaderboard to each test name in place of the
// parameter index.
INSTANTIATE_TEST_SUITE_P(BothKits, Transfer, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Leaderboard" : "Client"; });

// Counts the frames in which the leaderboard kit sent a piece or received bytes.
class CountingHttp : public VantorHttp
{
public:
    CountingHttp() : VantorHttp("web.test", "1.0", "/svc/api.php") {}
    // Each call counts as one frame in which a piece of the request went out; the call is then
    // passed on to the base class.
    const char* GetRequestData() override
    {
        ++sends;
        return VantorHttp::GetRequestData();
    }
    void SetResponseLen(int length) override
    {
        ++receives;
        VantorHttp::SetResponseLen(length);
    }
    int sends = 0;
    int receives = 0;
};

TEST_F(KitTest, LeaderboardKitSendsAndReceivesAPieceAFrame)
{
    FakeWebService service;
    service.setBody(std::string(10000, 'r'));
    CountingHttp http;
    // The body holds 4,994 characters before the kit appends its version pair.
    const std::string body = "b=" + std::string(5000 - 8, 's'); // with "&v=1.0", 4,998 bytes of form
    ASSERT_TRUE(http.sendByPost(service.url("/svc/api.php", "web.test").c_str(), body.c_str()));
    ASSERT_TRUE(pump(http));
    EXPECT_EQ(10000, http.GetResponseLen());
    // With this body, exactly three sends are expected. A 10,000-byte reply takes at least five
    // receiving frames, so neither direction moves in one go.
    EXPECT_EQ(3, http.sends);
    EXPECT_GE(http.receives, 5);
}
} // namespace
