/*
 * Loopback server that reads requests but never answers them. The constructor binds a free port
 * and starts a thread running serve, which accepts one connection at a time. serve counts a
 * request only when its blank line arrives, then closes the connection or keeps it open by mode.
 * The destructor stops and joins that thread before closing the held connections, because the
 * thread appends to m_held.
 */
#include "WordlessServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace leaderboard_test
{

WordlessServer::WordlessServer(Mode mode) : m_mode(mode)
{
    // Port 0 in the zeroed address lets the system choose a free port, which getsockname reads
    // back.
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // On any failure the server returns with port 0 and no thread.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

WordlessServer::~WordlessServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (int connection : m_held)
        ::close(connection);
    if (m_listener >= 0)
        ::close(m_listener);
}

void WordlessServer::serve()
{
    while (!m_stop)
    {
        pollfd waiting{m_listener, POLLIN, 0};
        // A 20 ms wait keeps m_stop checked while nobody connects.
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        // The request up to its blank line, or as much as comes before the client gives up.
        std::string request;
        char buffer[1024];
        pollfd reading{connection, POLLIN, 0};
        // Each read waits up to 2 s, so a client that goes quiet cannot hold the loop forever.
        while (!m_stop && request.find("\r\n\r\n") == std::string::npos && ::poll(&reading, 1, 2000) > 0)
        {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        if (request.find("\r\n\r\n") != std::string::npos)
            ++m_requests;
        if (m_mode == Mode::kSilence)
            m_held.push_back(connection);
        else
            ::close(connection);
    }
}

} // namespace leaderboard_test
