/*
 * Relays one TCP connection on the loopback interface to a server port on a background thread,
 * recording the client's bytes. The constructor binds a listener on a port the system picks and
 * starts Run; Run accepts one client, connects to the server and forwards both ways until either
 * side closes or m_stop is set. Every poll waits at most 20 ms, so the destructor's join returns
 * soon after it sets m_stop.
 */
#include "support/ChatRelay.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support
{

namespace
{
// Port 0 lets the system choose a free port when binding.
sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}
} // namespace

ChatRelay::ChatRelay(int serverPort)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    // On any failure m_port stays 0 and no thread starts, so the destructor has nothing to join.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(listener);
        return;
    }
    m_port = ntohs(address.sin_port);
    // The listener passes to the thread, which closes it.
    m_thread = std::thread(&ChatRelay::Run, this, listener, serverPort);
}

ChatRelay::~ChatRelay()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::string ChatRelay::fromClient() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fromClient;
}

void ChatRelay::Run(int listener, int serverPort)
{
    int client = -1;
    // Polling rather than a blocking accept lets a stop request end the wait before any client
    // connects.
    while (!m_stop && client < 0)
    {
        pollfd fd{listener, POLLIN, 0};
        if (poll(&fd, 1, 20) > 0)
            client = accept(listener, nullptr, nullptr);
    }
    // Only one client is ever accepted.
    close(listener);
    if (client < 0)
    {
        m_finished = true;
        return;
    }
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(serverPort);
    // If the connect fails, both sockets are closed and the relay is marked finished.
    if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
    {
        char buffer[8192];
        while (!m_stop)
        {
            pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            // On a timeout the loop re-checks m_stop.
            if (poll(fds, 2, 20) <= 0)
                continue;
            if (fds[0].revents)
            {
                const ssize_t got = read(client, buffer, sizeof(buffer));
                if (got <= 0)
                    break;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    // Recorded before forwarding, so the bytes appear in fromClient even if the
                    // write to the server then fails.
                    m_fromClient.append(buffer, static_cast<size_t>(got));
                }
                if (write(server, buffer, static_cast<size_t>(got)) != got)
                    break;
            }
            if (fds[1].revents)
            {
                const ssize_t got = read(server, buffer, sizeof(buffer));
                if (got <= 0 || write(client, buffer, static_cast<size_t>(got)) != got)
                    break;
            }
        }
    }
    close(server);
    close(client);
    m_finished = true;
}

} // namespace test_support
