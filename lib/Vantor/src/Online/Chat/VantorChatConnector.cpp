/*
 * Opens a TCP connection on a detached worker thread and lets the main thread poll for the result.
 * The connector and its worker each hold the Shared block through a shared_ptr, so it lives until
 * both let go. The worker looks up the host, tries each address against one common deadline, and
 * stores its socket or error only while the attempt is still Pending and not abandoned; otherwise
 * it closes the socket itself. Poll turns a Pending attempt past its deadline into Failed,
 * TakeSocket hands the socket over once, and the destructor closes any socket not yet taken.
 */
#include "VantorChatConnector.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kivra
{

using Clock = std::chrono::steady_clock;

// state, error, socket and abandoned change only under the mutex; deadline is written before the
// worker starts and only read after that.
struct VantorChatConnector::Shared
{
    std::mutex mutex;
    State state = State::Pending;
    gloox::ConnectionError error = gloox::ConnNoError;
    int socket = -1;
    bool abandoned = false;
    Clock::time_point deadline;
};

namespace
{
int MillisLeft(Clock::time_point deadline)
{
    // Clamped at 0 so that poll returns at once, since a negative time-out would make it wait
    // without end.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

//! One address: a non-blocking connect waited for until the deadline; the socket, blocking
//! again, or −1.
int ConnectOne(const addrinfo& address, Clock::time_point deadline)
{
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                            address.ai_protocol);
    if (fd < 0)
        return -1;
    int result = ::connect(fd, address.ai_addr, address.ai_addrlen);
    // EINPROGRESS is the usual answer of a non-blocking connect; the connection is up only if the
    // socket turns writable before the deadline and SO_ERROR reads 0, so a poll that times out
    // (ready 0) gives -1.
    if (result != 0 && errno == EINPROGRESS)
    {
        pollfd waiting{fd, POLLOUT, 0};
        int ready = 0;
        do
            ready = ::poll(&waiting, 1, MillisLeft(deadline));
        while (ready < 0 && errno == EINTR);
        int error = 0;
        socklen_t length = sizeof(error);
        result = ready == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 0 : -1;
    }
    if (result != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

void Connect(const std::shared_ptr<VantorChatConnector::Shared>& shared, const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    int fd = -1;
    // Starts as a DNS error and becomes refused once the look-up has succeeded, which tells an
    // unknown host apart from addresses that never accepted.
    gloox::ConnectionError error = gloox::ConnDnsError;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) == 0)
    {
        error = gloox::ConnConnectionRefused;
        for (const addrinfo* address = addresses; address && fd < 0 && Clock::now() < shared->deadline;
             address = address->ai_next)
            fd = ConnectOne(*address, shared->deadline);
        freeaddrinfo(addresses);
    }
    std::lock_guard<std::mutex> lock(shared->mutex);
    // Poll may already have failed the attempt on time-out, or the connector may be gone; nobody
    // will take the socket then, so it is closed here.
    if (shared->abandoned || shared->state != VantorChatConnector::State::Pending)
    {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    shared->socket = fd;
    shared->error = fd >= 0 ? gloox::ConnNoError : error;
    shared->state = fd >= 0 ? VantorChatConnector::State::Connected : VantorChatConnector::State::Failed;
}
} // namespace

VantorChatConnector::VantorChatConnector(const std::string& host, int port, int timeoutMillis)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->deadline = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    std::shared_ptr<Shared> shared = m_shared;
    std::thread([shared, host, port] { Connect(shared, host, port); }).detach();
}

VantorChatConnector::~VantorChatConnector()
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->abandoned = true;
    if (m_shared->socket >= 0)
        ::close(m_shared->socket);
    m_shared->socket = -1;
}

VantorChatConnector::State VantorChatConnector::Poll()
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->state == State::Pending && Clock::now() >= m_shared->deadline)
    {
        // The worker may still wait on a look-up; it finds the attempt over when it returns.
        m_shared->state = State::Failed;
        m_shared->error = gloox::ConnConnectionRefused;
    }
    m_error = m_shared->error;
    return m_shared->state;
}

int VantorChatConnector::TakeSocket()
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const int fd = m_shared->socket;
    m_shared->socket = -1;
    return fd;
}

} // namespace kivra
