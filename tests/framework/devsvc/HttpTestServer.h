// Python's http.server on 127.0.0.1, on a free port the server picks itself, for the tests of URL
// loading and redirect links. Every GET path is appended to a log; the reply's body is the content
// of the reply file (404 when there is none). The server process is killed on destruction.
#pragma once

#include "support/TempFolder.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace devsvc_test
{
class HttpTestServer
{
public:
    //! Starts the server and waits until it listens; port() is 0 when it could not start.
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& pathAndQuery) const;

    //! What the next GETs receive.
    void setReply(const std::string& body);
    //! The next GETs are answered 404.
    void clearReply();
    //! The paths (with their queries) of the GETs served so far.
    std::vector<std::string> requests() const;

private:
    test_support::TempFolder m_folder;
    pid_t m_pid = -1;
    int m_port = 0;
};

//! A port on 127.0.0.1 where nothing listens (taken and given back at once).
int unusedPort();
} // namespace devsvc_test
