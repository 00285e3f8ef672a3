/*
 * Runs a throwaway Python HTTP server as a child process and talks to it only through files in a
 * temporary folder. The constructor writes the script, starts it with python3 and the folder as
 * its one argument, then polls for the file holding the port the server bound. After that, tests
 * steer replies through reply.txt and read the served paths back from requests.log. The destructor
 * terminates and reaps the child. unusedPort asks the kernel for a free loopback port and hands it
 * straight back.
 */
#include "HttpTestServer.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

// posix_spawnp gets the test's own environment, so the child sees the same PATH that is searched
// for python3.
extern char** environ;

namespace devsvc_test
{
namespace
{
// Port 0 lets the kernel choose the port. The number goes to port.tmp first and is then renamed to
// port, so a reader never sees a half-written number. The server reopens reply.txt on every GET,
// so a changed reply applies at once. log_message is overridden to keep the test output quiet.
const char* const kServerScript = R"(import http.server, os, sys
folder = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(os.path.join(folder, 'requests.log'), 'a') as log:
            log.write(self.path + '\n')
        try:
            with open(os.path.join(folder, 'reply.txt'), 'rb') as reply:
                body = reply.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header('Content-Type', 'text/plain')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
with open(os.path.join(folder, 'port.tmp'), 'w') as out:
    out.write(str(server.server_address[1]))
os.rename(os.path.join(folder, 'port.tmp'), os.path.join(folder, 'port'))
server.serve_forever()
)";
} // namespace

HttpTestServer::HttpTestServer()
{
    std::string script = m_folder.path("server.py");
    test_support::writeBytes(script, kServerScript);
    std::string python = "python3";
    std::string folder = m_folder.root();
    // argv needs non-const char*; data() on these local strings provides that, and they outlive
    // the spawn call.
    char* argv[] = {python.data(), script.data(), folder.data(), nullptr};
    // On failure m_pid is -1, so the destructor signals nothing, and m_port stays 0.
    if (posix_spawnp(&m_pid, "python3", nullptr, nullptr, argv, environ) != 0)
    {
        m_pid = -1;
        return;
    }
    // Wait for the port file, as long as the server process lives (at most about 20 s).
    for (int attempt = 0; attempt < 2000 && m_port == 0; ++attempt)
    {
        // An empty read means the server has not bound yet. Because of the rename, a non-empty
        // read is always a complete number.
        const std::string text = test_support::readBytes(m_folder.path("port"));
        if (!text.empty())
            m_port = std::stoi(text);
        else if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
        {
            // The child has already exited and waitpid reaped it. Clearing m_pid keeps the
            // destructor from signalling a pid that may since have been reused.
            m_pid = -1;
            return;
        }
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

HttpTestServer::~HttpTestServer()
{
    // If the 2000 polls (about 20 s) run out, m_pid still names a live child, so it is stopped
    // here even though m_port is 0.
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        // A blocking wait reaps the child, so no zombie outlives the fixture.
        waitpid(m_pid, nullptr, 0);
    }
}

std::string HttpTestServer::url(const std::string& pathAndQuery) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + pathAndQuery;
}

void HttpTestServer::setReply(const std::string& body)
{
    test_support::writeBytes(m_folder.path("reply.txt"), body);
}

void HttpTestServer::clearReply()
{
    // Once the file is gone, the next GET hits OSError and is answered 404. Removing a file that
    // is already absent just fails quietly.
    std::remove(m_folder.path("reply.txt").c_str());
}

std::vector<std::string> HttpTestServer::requests() const
{
    std::vector<std::string> lines;
    // The script ends each path with '\n', so getline yields one entry per GET. An empty read
    // gives an empty vector.
    std::istringstream in(test_support::readBytes(m_folder.path("requests.log")));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int unusedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The zeroed sin_port asks bind for any free port; getsockname then reports which one it got.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // Closing the socket releases the port, so nothing listens there, which is the point of the
    // returned number.
    close(fd);
    return port;
}
} // namespace devsvc_test
