// URL loading: the URLs it takes, a GET against Python's http.server on 127.0.0.1, a server that is
// down, replies that are malformed or too large, and the time-out.
#include "HttpTestServer.h"

#include "host/UrlLoader.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace
{
using host::UrlLoader;

// Records each delegate call; keeping the statuses in a vector lets a test see a status that was
// delivered twice, and error holds the failure text.
struct Recorder : UrlLoader::Delegate
{
    std::vector<int> statuses;
    std::string body;
    bool finished = false;
    std::string error;

    void didReceiveResponse(int statusCode) override { statuses.push_back(statusCode); }
    void didReceiveData(const char* bytes, size_t length) override { body.append(bytes, length); }
    void didFinishLoading() override { finished = true; }
    void didFail(const std::string& why) override { error = why; }
};

// Runs the request to its end, polling as the frame loop does.
Recorder load(const std::string& url, double timeoutSeconds = 10.0, size_t maxBodyBytes = 4096)
{
    Recorder recorder;
    std::string error;
    // start refuses a URL it cannot take by returning null and filling `error`; that text is
    // prefixed "not started: " so tests searching error for a failure still find it.
    std::unique_ptr<UrlLoader> loader = UrlLoader::start(url, timeoutSeconds, maxBodyBytes, &error);
    if (!loader)
    {
        recorder.error = "not started: " + error;
        return recorder;
    }
    // poll delivers the callbacks on this thread and returns true once the request has ended; the
    // loop sleeps 1 ms between polls.
    while (!loader->poll(recorder))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A second poll after the end must return true again; since GetsTheBodyFromTheServer then
    // expects exactly one status, repeating any callback would fail that test.
    EXPECT_TRUE(loader->poll(recorder)) << "a finished loader stays finished";
    return recorder;
}

// A listening socket on 127.0.0.1 that answers one connection with fixed bytes and closes it, or
// never accepts it (the connection then waits in the backlog).
class RawServer
{
public:
    explicit RawServer(std::string reply, bool answers = true) : m_reply(std::move(reply))
    {
        // sin_port stays 0 after the value-initialisation, so bind lets the kernel choose a free
        // port, which getsockname then reads back; connections are accepted into the backlog of 4
        // even if accept is never called.
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_fd, 4);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        if (answers)
            m_thread = std::thread([this]() { serveOnce(); });
    }
    // The thread is joined before the listening socket is closed; serveOnce blocks in accept, so
    // every answering server has to receive a connection or this join waits forever.
    ~RawServer()
    {
        if (m_thread.joinable())
            m_thread.join();
        close(m_fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    void serveOnce()
    {
        const int client = accept(m_fd, nullptr, nullptr);
        if (client < 0)
            return;
        std::string request;
        char buffer[512];
        // Reads until the blank line that ends the headers, or until the peer closes or fails, so
        // the reply goes out only after the request.
        while (request.find("\r\n\r\n") == std::string::npos)
        {
            const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // MSG_NOSIGNAL turns a write to a client that has already closed into an error return
        // instead of SIGPIPE ending the test process; an empty reply sends nothing and simply
        // closes the connection.
        send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        close(client);
    }

    std::string m_reply;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
};

TEST(UrlLoader, TakesOnlyPlainHttpUrls)
{
    struct Good
    {
        const char* url;
        const char* host;
        int port;
        const char* pathAndQuery;
    };
    // The scheme is matched without regard to case, the port defaults to 80, a missing path
    // becomes "/" (with the query following it), and the fragment is dropped.
    const Good good[] = {
        {"http://127.0.0.1:8080/redir/?a=1&b=%20#top", "127.0.0.1", 8080, "/redir/?a=1&b=%20"},
        {"http://example.com", "example.com", 80, "/"},
        {"HTTP://Example.com?x=1", "Example.com", 80, "/?x=1"},
    };
    for (const Good& entry : good)
    {
        UrlLoader::Target target;
        ASSERT_TRUE(UrlLoader::parseUrl(entry.url, target)) << entry.url;
        EXPECT_EQ(entry.host, target.host);
        EXPECT_EQ(entry.port, target.port);
        EXPECT_EQ(entry.pathAndQuery, target.pathAndQuery);
    }

    // Refused: other schemes, an empty host, user info, ports 0 and 65536, an empty or non-numeric
    // port, a space, a newline and an underscore in the host; each one also fills error, and start
    // refuses it too.
    const char* const bad[] = {
        "https://example.com/", "ftp://example.com/", "http://",    "http:///path", "http://user@example.com/",
        "http://x:0/",          "http://x:65536/",    "http://x:/", "http://x:8o/", "http://a b/",
        "http://x/\n",          "http://x_y/"};
    for (const char* url : bad)
    {
        UrlLoader::Target target;
        std::string error;
        EXPECT_FALSE(UrlLoader::parseUrl(url, target, &error)) << url;
        EXPECT_FALSE(error.empty()) << url;
        EXPECT_EQ(nullptr, UrlLoader::start(url, 1.0, 100)) << url;
    }
}

TEST(UrlLoader, GetsTheBodyFromTheServer)
{
    devsvc_test::HttpTestServer server;
    // Port 0 means the python3 server could not be started.
    ASSERT_NE(0, server.port()) << "python3 http.server did not start";
    server.setReply("https://example.com/page?id=7");

    const Recorder ok = load(server.url("/redir/?from=A%20B"));
    EXPECT_EQ(std::vector<int>{200}, ok.statuses);
    EXPECT_EQ("https://example.com/page?id=7", ok.body);
    EXPECT_TRUE(ok.finished);
    EXPECT_EQ("", ok.error);
    // The server records the path and query exactly as sent, with %20 still encoded.
    EXPECT_EQ(std::vector<std::string>{"/redir/?from=A%20B"}, server.requests());
}

TEST(UrlLoader, AnErrorStatusIsDeliveredForTheOwnerToJudge)
{
    devsvc_test::HttpTestServer server;
    ASSERT_NE(0, server.port()) << "python3 http.server did not start";
    const Recorder missing = load(server.url("/nothing"));
    // A 404 still comes through didReceiveResponse and the load still finishes; judging the status
    // is left to the delegate.
    EXPECT_EQ(std::vector<int>{404}, missing.statuses);
    EXPECT_TRUE(missing.finished);
}

TEST(UrlLoader, AServerThatIsDownFails)
{
    // Nothing listens on this port, so connecting fails: no status, no finish, and the error
    // contains "cannot connect".
    const Recorder down = load("http://127.0.0.1:" + std::to_string(devsvc_test::unusedPort()) + "/");
    EXPECT_TRUE(down.statuses.empty());
    EXPECT_FALSE(down.finished);
    EXPECT_NE(std::string::npos, down.error.find("cannot connect")) << down.error;
}

TEST(UrlLoader, MalformedOrOversizedRepliesFail)
{
    struct Case
    {
        std::string reply;
        const char* failure; // empty: the load succeeds with the body below
        const char* body;
    };
    // With load's 4096-byte limit, a Content-Length of 5000 and an unannounced body of 5000 bytes
    // are both "too large"; 3 of 10 promised bytes followed by a close end "before the end";
    // chunked encoding is refused; the last two cases show that the header name is matched in any
    // case, that the body is cut at the length (3 of "abcdef"), and that without a length the body
    // runs until the close.
    const Case cases[] = {
        {"SMTP ready\r\n\r\n", "not HTTP", ""},
        {"HTTP/1.0 200 OK\r\nX: " + std::string(20000, 'x'), "header is too long", ""},
        {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc", "before the end", ""},
        {"HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\n", "too large", ""},
        {"HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\n", "Content-Length is malformed", ""},
        {"HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'b'), "too large", ""},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", "transfer encoding", ""},
        {"", "before a reply", ""},
        {"HTTP/1.0 200 OK\r\ncontent-length: 3\r\n\r\nabcdef", "", "abc"},
        {"HTTP/1.1 201 Created\r\n\r\nall of it", "", "all of it"},
    };
    for (const Case& entry : cases)
    {
        RawServer server(entry.reply);
        const Recorder result = load(server.url());
        // An empty failure text, whose first byte is the terminator, marks a case in which the
        // load must succeed.
        if (*entry.failure)
        {
            EXPECT_NE(std::string::npos, result.error.find(entry.failure))
                << entry.reply.substr(0, 40) << " gave: " << result.error;
            EXPECT_FALSE(result.finished);
        }
        else
        {
            EXPECT_TRUE(result.finished) << result.error;
            EXPECT_EQ(entry.body, result.body);
        }
    }
}

TEST(UrlLoader, ARequestWithoutAnAnswerTimesOut)
{
    RawServer silent("", false);
    // The silent server never accepts, so the request waits past its 0.2-second limit.
    const Recorder result = load(silent.url(), 0.2);
    EXPECT_NE(std::string::npos, result.error.find("timed out")) << result.error;
}

TEST(UrlLoader, DestroyingARunningRequestCancelsIt)
{
    RawServer silent("", false);
    Recorder recorder;
    // A 600-second limit means only destroying the loader can end this request; the single poll
    // lets it start running before the reset.
    std::unique_ptr<UrlLoader> loader = UrlLoader::start(silent.url(), 600.0, 100);
    ASSERT_TRUE(loader);
    loader->poll(recorder);
    loader.reset(); // joins the worker, which sees the cancel
    EXPECT_FALSE(recorder.finished);
}
} // namespace
