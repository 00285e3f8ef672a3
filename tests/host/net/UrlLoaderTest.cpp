// URL loading: the URLs it takes, GET and POST against the fake web service on 127.0.0.1, plain and
// under TLS, redirects, a server that is down, replies that are malformed or too large, the
// time-out and the cancel.
#include "host/NetSettings.h"
#include "host/UrlLoader.h"
#include "support/FakeWebService.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace
{
using host::UrlLoader;

// Records every delegate callback so that tests can compare the exact sequence; failure is not set
// by a callback but copied from the loader by load once the request has ended.
struct Recorder : UrlLoader::Delegate
{
    // One entry per didReceiveResponse call; a load that follows redirects records only the final
    // status, as the hop/5 case shows with {200}.
    std::vector<int> statuses;
    std::string body;
    bool finished = false;
    // Holds didFail's message, or "not started: ..." when start refused the URL; in that case
    // failure stays None.
    std::string error;

    void didReceiveResponse(int statusCode) override { statuses.push_back(statusCode); }
    void didReceiveData(const char* bytes, size_t length) override { body.append(bytes, length); }
    void didFinishLoading() override { finished = true; }
    void didFail(const std::string& why) override { error = why; }
    void willRedirect(const std::string& url) override { redirects.push_back(url); }
    std::vector<std::string> redirects;
    UrlLoader::Failure failure = UrlLoader::Failure::None;
};

// Starts the request and polls it until poll reports the end, success or failure, sleeping 1 ms
// between polls; the delegate callbacks arrive from poll on this thread.
Recorder load(const std::string& url, const UrlLoader::Request& request)
{
    Recorder recorder;
    std::string error;
    std::unique_ptr<UrlLoader> loader = UrlLoader::start(url, request, &error);
    if (!loader)
    {
        recorder.error = "not started: " + error;
        return recorder;
    }
    while (!loader->poll(recorder))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Tests compare statuses and bodies exactly (for example {200} and "stored"), so this extra
    // poll must also not deliver any callback a second time.
    EXPECT_TRUE(loader->poll(recorder)) << "a finished loader stays finished";
    recorder.failure = loader->failure();
    return recorder;
}

// Runs the request to its end, polling as the frame loop does.
Recorder load(const std::string& url, double timeoutSeconds = 10.0, size_t maxBodyBytes = 4096)
{
    // Only the time-out and the body limit are set; the rest keeps the Request defaults, under
    // which a 302 is delivered rather than followed, as the hop/1 case shows.
    UrlLoader::Request request;
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = maxBodyBytes;
    return load(url, request);
}

// A listening socket on 127.0.0.1 that answers one connection with fixed bytes and closes it, or
// never accepts it (the connection then waits in the backlog).
class RawServer
{
public:
    // With sin_port left at zero by the value-initialisation, bind gets a free port from the
    // kernel, and getsockname reads it back into m_port.
    explicit RawServer(std::string reply, bool answers = true) : m_reply(std::move(reply))
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_fd, 4);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // When answers is false nothing ever calls accept, so the client's connection is completed
        // in the backlog but never gets a byte back; the time-out test depends on this.
        if (answers)
            m_thread = std::thread([this]() { serveOnce(); });
    }
    // Joining first lets serveOnce finish sending before the listening socket is closed.
    ~RawServer()
    {
        if (m_thread.joinable())
            m_thread.join();
        close(m_fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    // Reads only until the blank line that ends the headers (or until close or error), then sends
    // the fixed reply whatever the request was.
    void serveOnce()
    {
        const int client = accept(m_fd, nullptr, nullptr);
        if (client < 0)
            return;
        std::string request;
        char buffer[512];
        while (request.find("\r\n\r\n") == std::string::npos)
        {
            const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // MSG_NOSIGNAL stops a client that has already hung up from raising SIGPIPE, which would
        // end the whole test process.
        send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        close(client);
    }

    std::string m_reply;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
};

using Failure = UrlLoader::Failure;

TEST(UrlLoader, TakesHttpAndHttpsUrls)
{
    struct Good
    {
        const char* url;
        const char* host;
        int port;
        const char* pathAndQuery;
        bool tls;
    };
    // Together these show that the fragment is dropped and the query kept, the scheme is matched
    // without case and the host keeps its case, ports default to 80 and 443, and an empty path
    // becomes "/".
    const Good good[] = {
        {"http://127.0.0.1:8080/redir/?a=1&b=%20#top", "127.0.0.1", 8080, "/redir/?a=1&b=%20", false},
        {"http://example.com", "example.com", 80, "/", false},
        {"HTTP://Example.com?x=1", "Example.com", 80, "/?x=1", false},
        {"https://example.com/a", "example.com", 443, "/a", true},
        {"https://example.com:8443", "example.com", 8443, "/", true},
    };
    for (const Good& entry : good)
    {
        UrlLoader::Target target;
        ASSERT_TRUE(UrlLoader::parseUrl(entry.url, target)) << entry.url;
        EXPECT_EQ(entry.host, target.host);
        EXPECT_EQ(entry.port, target.port);
        EXPECT_EQ(entry.pathAndQuery, target.pathAndQuery);
        EXPECT_EQ(entry.tls, target.tls);
    }

    // Refused: another scheme, an empty host, user info, port 0 or above 65535, an empty or
    // non-digit port, a space, a control character and an underscore in the host.
    const char* const bad[] = {"ftp://example.com/", "http://",      "http:///path", "http://user@example.com/",
                               "http://x:0/",        "http://x:65536/", "http://x:/", "http://x:8o/",
                               "http://a b/",        "http://x/\n",  "http://x_y/",  "https://"};
    for (const char* url : bad)
    {
        UrlLoader::Target target;
        std::string error;
        EXPECT_FALSE(UrlLoader::parseUrl(url, target, &error)) << url;
        EXPECT_FALSE(error.empty()) << url;
        // start gives nullptr for each of these, so the URL is checked before any connection is
        // tried.
        EXPECT_EQ(nullptr, UrlLoader::start(url, 1.0, 100)) << url;
    }
}

// One FakeWebService serves the whole suite, so a reply set by setBody or setReply carries over to
// later tests and requests() keeps growing; tests therefore read back() or compare with a size
// taken beforehand.
class UrlLoaderService : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_service = new test_support::FakeWebService; }
    static void TearDownTestSuite()
    {
        delete s_service;
        s_service = nullptr;
    }
    static test_support::FakeWebService* s_service;
    // Bound when each test object is built, which gtest does after SetUpTestSuite, so s_service is
    // already set at that point.
    test_support::FakeWebService& service = *s_service;
};

test_support::FakeWebService* UrlLoaderService::s_service = nullptr;

TEST_F(UrlLoaderService, GetsTheBodyAndTheStatus)
{
    // A port of 0 means the fake service could not listen.
    ASSERT_NE(0, service.port()) << "the fake web service did not start";
    service.setBody("https://example.com/page?id=7");
    const Recorder ok = load(service.url("/redir/?from=A%20B"));
    EXPECT_EQ(std::vector<int>{200}, ok.statuses);
    EXPECT_EQ("https://example.com/page?id=7", ok.body);
    EXPECT_TRUE(ok.finished);
    EXPECT_EQ("", ok.error);
    // The request target is sent as it was given, percent escapes included.
    EXPECT_EQ("/redir/?from=A%20B", service.requests().back().target);

    test_support::FakeWebService::Reply missing;
    missing.status = 404;
    service.setReply(missing);
    const Recorder notFound = load(service.url("/nothing"));
    // A 404 is not a failure: the status is passed on and the load still finishes.
    EXPECT_EQ(std::vector<int>{404}, notFound.statuses) << "the owner judges the status";
    EXPECT_TRUE(notFound.finished);
}

TEST_F(UrlLoaderService, PostsItsBody)
{
    service.setBody("stored");
    UrlLoader::Request post;
    post.post = true;
    post.body = "name=a%26b&score=12";
    const Recorder result = load(service.url("/submit"), post);
    EXPECT_EQ("stored", result.body);
    const std::string raw = service.requests().back().raw;
    EXPECT_EQ(0u, raw.find("POST /submit HTTP/1.1\r\n"));
    EXPECT_NE(std::string::npos, raw.find("Content-Type: application/x-www-form-urlencoded\r\n"));
    // The body must be the last bytes of the request, right after the blank line: the position of
    // "\r\n\r\n" plus 4, plus the 19 body bytes, equals raw.size().
    EXPECT_EQ(raw.size() - post.body.size(), raw.rfind("\r\n\r\nname=a%26b&score=12") + 4);
}

TEST_F(UrlLoaderService, FollowsUpToFiveRedirectsOverHttpWhenAsked)
{
    service.setBody("landed");
    UrlLoader::Request follow;
    follow.followRedirects = true;
    // The addresses each redirect reports, made absolute from the service's relative Location.
    auto hops = [this](int from, int to) {
        std::vector<std::string> urls;
        for (int hop = from; hop >= to; --hop)
            urls.push_back(service.url("/hop/" + std::to_string(hop)));
        return urls;
    };
    struct Case
    {
        const char* path;
        bool followed;
        Failure failure;
        std::vector<int> statuses;
        std::vector<std::string> redirects;
    };
    // /hop/5 reports five redirects and ends with 200; /hop/6 reports five (hops 5 to 1) and then
    // fails with Redirect and no status; /away fails with Redirect before reporting any; without
    // followRedirects the 302 of /hop/1 is the result.
    const Case cases[] = {
        {"/hop/5", true, Failure::None, {200}, hops(4, 0)},
        {"/hop/6", true, Failure::Redirect, {}, hops(5, 1)},
        {"/away", true, Failure::Redirect, {}, {}},
        {"/hop/1", false, Failure::None, {302}, {}},
    };
    for (const Case& c : cases)
    {
        const Recorder result = c.followed ? load(service.url(c.path), follow) : load(service.url(c.path));
        EXPECT_EQ(c.failure, result.failure) << c.path << ": " << result.error;
        EXPECT_EQ(c.statuses, result.statuses) << c.path;
        // finished is set only when the load ends without a failure.
        EXPECT_EQ(c.failure == Failure::None, result.finished) << c.path;
        EXPECT_EQ(c.redirects, result.redirects) << c.path;
    }
}

TEST_F(UrlLoaderService, DestroyingAStalledRequestCancelsIt)
{
    test_support::FakeWebService::Reply stall;
    stall.stall = true;
    service.setReply(stall);
    const size_t before = service.requests().size();
    Recorder recorder;
    // With a 600 s time-out only the cancel can end this request while the test runs.
    std::unique_ptr<UrlLoader> loader = UrlLoader::start(service.url("/slow"), 600.0, 100);
    ASSERT_TRUE(loader);
    // Waits until the service has the request, so the loader is destroyed while it is waiting for
    // the reply.
    while (service.requests().size() == before)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(loader->poll(recorder));
    loader.reset(); // wakes the worker, which sees the cancel
    // Destroying the loader ends the request without any completion callback and without waiting
    // out the time-out.
    EXPECT_FALSE(recorder.finished);
}

TEST(UrlLoader, HttpsChecksThePeerAgainstTheConfiguredAuthority)
{
    test_support::TempFolder folder;
    test_support::TestCertificates certificates;
    ASSERT_TRUE(test_support::makeTestCertificates(folder.root(), certificates));
    test_support::FakeWebService service(&certificates);
    ASSERT_NE(0, service.port());
    service.setBody("secure body");

    const Recorder untrusted = load(service.url("/a"));
    // With no CA file configured, the fake service's certificate is not accepted, and the
    // handshake fails before any request is sent, as the next check shows.
    EXPECT_EQ(Failure::SecureConnection, untrusted.failure) << untrusted.error;
    EXPECT_TRUE(service.requests().empty()) << "no request byte before the peer is trusted";

    host::NetSettings::setCaFile(certificates.caFile);
    const Recorder trusted = load(service.url("/a"));
    // Reset straight after the load so that the global CA setting cannot reach later tests,
    // whatever the checks below find.
    host::NetSettings::reset();
    EXPECT_EQ("secure body", trusted.body) << trusted.error;
    EXPECT_EQ(1u, service.requests().size());
}

TEST(UrlLoader, AServerThatIsDownFails)
{
    // unusedPort gives a port with no listener, so the connection is refused: no status, no finish
    // and CannotConnect.
    const Recorder down = load("http://127.0.0.1:" + std::to_string(test_support::unusedPort()) + "/");
    EXPECT_TRUE(down.statuses.empty());
    EXPECT_FALSE(down.finished);
    EXPECT_EQ(Failure::CannotConnect, down.failure) << down.error;
    EXPECT_NE(std::string::npos, down.error.find("cannot connect")) << down.error;
}

TEST(UrlLoader, MalformedOrOversizedRepliesFail)
{
    struct Case
    {
        std::string reply;
        Failure failure; // None: the load succeeds with the body below
        const char* body;
    };
    // With load's default 4096-byte limit: a 200000-byte header is TooLarge; Content-Length 10
    // with 3 bytes and then close is BadReply; Content-Length 5000 and 5000 bytes read to close
    // are both TooLarge; "zz" is no chunk size; header names match in any case, and bytes past
    // Content-Length are dropped.
    const Case cases[] = {
        {"SMTP ready\r\n\r\n", Failure::BadReply, ""},
        {"HTTP/1.0 200 OK\r\nX: " + std::string(200000, 'x'), Failure::TooLarge, ""},
        {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc", Failure::BadReply, ""},
        {"HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\n", Failure::TooLarge, ""},
        {"HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'b'), Failure::TooLarge, ""},
        {"", Failure::BadReply, ""},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", Failure::None, "abc"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n", Failure::BadReply, ""},
        {"HTTP/1.0 200 OK\r\ncontent-length: 3\r\n\r\nabcdef", Failure::None, "abc"},
        {"HTTP/1.1 201 Created\r\n\r\nall of it", Failure::None, "all of it"},
    };
    for (const Case& entry : cases)
    {
        // A fresh server for each case; its destructor joins the serving thread at the end of the
        // iteration.
        RawServer server(entry.reply);
        const Recorder result = load(server.url());
        EXPECT_EQ(entry.failure, result.failure) << entry.reply.substr(0, 40) << " gave: " << result.error;
        EXPECT_EQ(entry.failure == Failure::None, result.finished) << entry.reply.substr(0, 40);
        if (entry.failure == Failure::None)
        {
            EXPECT_EQ(entry.body, result.body);
        }
    }
}

TEST(UrlLoader, ARequestWithoutAnAnswerTimesOut)
{
    RawServer silent("", false);
    // A 0.2 s time-out against a server that never accepts, so only the time-out can end the load.
    const Recorder result = load(silent.url(), 0.2);
    EXPECT_EQ(Failure::TimedOut, result.failure) << result.error;
    EXPECT_NE(std::string::npos, result.error.find("timed out")) << result.error;
}
} // namespace
