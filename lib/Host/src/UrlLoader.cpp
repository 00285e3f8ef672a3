#include "host/UrlLoader.h"

#include "host/HttpReplyParser.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace host
{

namespace
{
using SteadyClock = std::chrono::steady_clock;

constexpr int kWaitSliceMs = 50;

bool setError(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return false;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Closes the socket when it goes out of scope.
struct Socket
{
    int fd = -1;
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool UrlLoader::parseUrl(const std::string& url, Target& target, std::string* error)
{
    static const char kScheme[] = "http://";
    const size_t schemeLength = sizeof(kScheme) - 1;
    if (url.size() <= schemeLength || strncasecmp(url.c_str(), kScheme, schemeLength) != 0)
        return setError(error, "not an http URL");
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return setError(error, "the URL holds a blank or a control character");

    const size_t authorityEnd = url.find_first_of("/?#", schemeLength);
    const std::string authority = url.substr(schemeLength, authorityEnd - schemeLength);
    if (authority.find('@') != std::string::npos)
        return setError(error, "the URL has a user part");
    const size_t colon = authority.find(':');
    target.host = authority.substr(0, colon);
    if (target.host.empty() || !std::all_of(target.host.begin(), target.host.end(), isHostCharacter))
        return setError(error, "the URL's host is missing or malformed");
    target.port = 80;
    if (colon != std::string::npos)
    {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit))
            return setError(error, "the URL's port is malformed");
        target.port = std::stoi(port);
        if (target.port < 1 || target.port > 65535)
            return setError(error, "the URL's port is out of range");
    }
    std::string rest = authorityEnd == std::string::npos ? std::string() : url.substr(authorityEnd);
    rest = rest.substr(0, rest.find('#'));
    if (rest.empty() || rest[0] != '/')
        rest.insert(0, "/");
    target.pathAndQuery = rest;
    return true;
}

std::unique_ptr<UrlLoader> UrlLoader::start(const std::string& url, double timeoutSeconds, size_t maxBodyBytes,
                                            std::string* error)
{
    Target target;
    if (!parseUrl(url, target, error))
        return nullptr;
    if (!(timeoutSeconds > 0.0) || !std::isfinite(timeoutSeconds))
        timeoutSeconds = 60.0;
    std::unique_ptr<UrlLoader> loader(new UrlLoader(url, target, timeoutSeconds, maxBodyBytes));
    loader->m_worker = std::thread([raw = loader.get()]() { raw->run(); });
    return loader;
}

UrlLoader::UrlLoader(const std::string& url, const Target& target, double timeoutSeconds, size_t maxBodyBytes)
    : m_url(url), m_target(target), m_timeoutSeconds(timeoutSeconds), m_maxBodyBytes(maxBodyBytes)
{
}

UrlLoader::~UrlLoader()
{
    m_cancelled = true;
    if (m_worker.joinable())
        m_worker.join();
}

void UrlLoader::push(Event event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(event));
}

bool UrlLoader::fail(const std::string& why)
{
    push({Event::Fail, 0, why});
    return false;
}

bool UrlLoader::poll(Delegate& delegate)
{
    if (m_delivered)
        return true;
    std::vector<Event> events;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        events.swap(m_events);
    }
    for (const Event& event : events)
    {
        switch (event.kind)
        {
        case Event::Response:
            delegate.didReceiveResponse(event.status);
            break;
        case Event::Data:
            delegate.didReceiveData(event.text.data(), event.text.size());
            break;
        case Event::Finish:
            m_delivered = true;
            delegate.didFinishLoading();
            return true;
        case Event::Fail:
            m_delivered = true;
            delegate.didFail(event.text);
            return true;
        }
    }
    return false;
}

void UrlLoader::run()
{
    const SteadyClock::time_point deadline =
        SteadyClock::now() +
        std::chrono::microseconds(static_cast<long long>(std::min(m_timeoutSeconds, 3600.0) * 1e6));
    // Waits until the socket is ready for the events, in short slices so that a cancel is seen.
    auto waitFor = [&](int fd, short events) -> bool
    {
        for (;;)
        {
            if (m_cancelled)
                return fail("cancelled");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
            if (left <= 0)
                return fail("the request timed out");
            pollfd entry{fd, events, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, kWaitSliceMs)));
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return fail(std::string("poll: ") + std::strerror(errno));
        }
    };

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const std::string port = std::to_string(m_target.port);
    const int resolved = ::getaddrinfo(m_target.host.c_str(), port.c_str(), &hints, &addresses);
    if (resolved != 0)
    {
        fail("cannot find the host " + m_target.host + ": " + gai_strerror(resolved));
        return;
    }

    Socket socket;
    std::string connectError = "no address";
    for (addrinfo* address = addresses; address && socket.fd < 0; address = address->ai_next)
    {
        Socket attempt;
        attempt.fd =
            ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
        if (attempt.fd < 0)
            continue;
        if (::connect(attempt.fd, address->ai_addr, address->ai_addrlen) != 0 && errno != EINPROGRESS)
        {
            connectError = std::strerror(errno);
            continue;
        }
        if (!waitFor(attempt.fd, POLLOUT))
        {
            ::freeaddrinfo(addresses);
            return;
        }
        int status = 0;
        socklen_t length = sizeof(status);
        if (::getsockopt(attempt.fd, SOL_SOCKET, SO_ERROR, &status, &length) != 0 || status != 0)
        {
            connectError = std::strerror(status ? status : errno);
            continue;
        }
        std::swap(socket.fd, attempt.fd);
    }
    ::freeaddrinfo(addresses);
    if (socket.fd < 0)
    {
        fail("cannot connect to " + m_target.host + ":" + port + ": " + connectError);
        return;
    }

    const bool defaultPort = m_target.port == 80;
    const std::string request = "GET " + m_target.pathAndQuery + " HTTP/1.0\r\nHost: " + m_target.host +
                                (defaultPort ? "" : ":" + port) +
                                "\r\nAccept: */*\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
    for (size_t sent = 0; sent < request.size();)
    {
        if (!waitFor(socket.fd, POLLOUT))
            return;
        const ssize_t n = ::send(socket.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
        {
            fail(std::string("cannot send the request: ") + std::strerror(errno));
            return;
        }
        sent += static_cast<size_t>(n);
    }

    HttpReplyParser reply(
        m_maxBodyBytes,
        [this](int status) {
            push({Event::Response, status, std::string()});
        },
        [this](std::string piece) {
            push({Event::Data, 0, std::move(piece)});
        });
    HttpReplyParser::Result result = HttpReplyParser::Result::More;
    char buffer[4096];
    while (result == HttpReplyParser::Result::More)
    {
        if (!waitFor(socket.fd, POLLIN))
            return;
        const ssize_t n = ::recv(socket.fd, buffer, sizeof(buffer), 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n < 0)
        {
            fail(std::string("cannot read the reply: ") + std::strerror(errno));
            return;
        }
        result = n == 0 ? reply.end() : reply.feed(buffer, static_cast<size_t>(n));
    }
    if (result == HttpReplyParser::Result::Failed)
        fail(reply.error());
    else
        push({Event::Finish, 0, std::string()});
}

} // namespace host
