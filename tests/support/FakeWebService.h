// A web service for network tests: Python's http.server on 127.0.0.1 (tests/support/
// fake_web_service.py) on a port it picks itself, plain or under TLS, with a canned reply that the
// test sets. Every request is logged with its bytes and its decoded "b=" field. The process is
// ended on destruction. With holdRequests on, the service keeps each web request open until the
// test answers that very request (keep-alives and functions with a reply of their own excepted).
#pragma once

#include "support/TempFolder.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace test_support
{

//! A certificate authority made with openssl at test time, and a server certificate it signed for
//! a name ("web.test" unless given) and the address 127.0.0.1.
struct TestCertificates
{
    std::string caFile;
    std::string certFile;
    std::string keyFile;
};
//! Makes them in folder; false when openssl failed.
bool makeTestCertificates(const std::string& folder, TestCertificates& out, const std::string& name = "web.test");

class FakeWebService
{
public:
    struct Reply
    {
        int status = 200;
        std::vector<std::string> headers; //!< "Name: value" lines, sent as they are
        std::string body;
        bool length = true;         //!< add Content-Length for the body
        std::vector<size_t> chunks; //!< non-empty: send the body as these chunks
        bool stall = false;         //!< read the request, then keep silent
    };

    //! Where a held request stands; a request answered as it came is kNotHeld.
    enum class Held
    {
        kNotHeld,
        kWaiting,
        kAnswered,
        kDropped //!< the client hung up before an answer
    };

    struct Request
    {
        std::string raw;     //!< the bytes received
        std::string decoded; //!< the "b" field decoded, empty without one
        std::string target;  //!< the request line's target (path and query, or the whole URL)
        std::string name;    //!< the log's name for it, what answer() takes
        Held held = Held::kNotHeld;
    };

    //! Starts the service (under TLS with the certificates when given) and waits until it listens;
    //! port() is 0 when it could not start.
    explicit FakeWebService(const TestCertificates* tls = nullptr);
    ~FakeWebService();
    FakeWebService(const FakeWebService&) = delete;
    FakeWebService& operator=(const FakeWebService&) = delete;

    int port() const { return m_port; }
    //! "http://127.0.0.1:port" + path (or "https://" for a TLS service; host replaces 127.0.0.1).
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;

    //! What the next requests receive (a 200 with an empty body until set).
    void setReply(const Reply& reply);
    void setBody(const std::string& body);
    //! What the requests of one function ("f|<function>|…") receive instead, from now on.
    void setBodyFor(int function, const std::string& body);
    //! Drops every reply set for single functions.
    void clearBodiesFor();

    //! Holds every later request of a function other than the keep-alive (16) that has no reply of
    //! its own, and any request whose reply stalls, until answer() names it. Off: the requests are
    //! answered as they come.
    void holdRequests(bool hold);
    //! Sends a held request its reply.
    void answer(const std::string& name, const Reply& reply);

    //! The requests received so far, in order, from the first'th on.
    std::vector<Request> requests(size_t first = 0) const;
    //! The decoded requests of one function ("f|<function>|…") received so far, in order.
    std::vector<std::string> requestsOf(int function) const;

private:
    void writeReply(const std::string& name, const Reply& reply);

    TempFolder m_folder;
    pid_t m_pid = -1;
    int m_port = 0;
    bool m_tls = false;
};

//! A port on 127.0.0.1 where nothing listens (taken and given back at once).
int unusedPort();

} // namespace test_support
