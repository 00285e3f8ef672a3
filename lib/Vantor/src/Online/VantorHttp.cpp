/*
 * Builds the kit's HTTP request text and hands it to the socket. The send methods check their
 * arguments. Target then reads the URL's host and port and points the socket at them, and Begin
 * stores the text and resets the reply before starting the socket. The socket reads the request
 * through GetRequestData and delivers the reply through SetResponseData. Cancel stops it and, in
 * one profile, also drops the exchange.
 */
#include "VantorHttp.h"

#include "QVApi.h"
#include "VantorSocketFactory.h"

#include <cctype>

// Null version and path are kept as empty strings. The socket starts aimed at host on port 80
// until a send calls Target.
VantorHttp::VantorHttp(const char* host, const char* version, const char* path, VantorKit& kit)
    : m_kit(kit), m_host(host ? host : ""), m_version(version ? version : ""), m_path(path ? path : ""),
      m_socket(VantorSocketFactory::GetSocket(host, 80, this, kit))
{
}

VantorHttp::~VantorHttp() = default;

bool VantorHttp::Target(const std::string& url, std::string& hostHeader)
{
    const size_t slashes = url.find("//");
    if (slashes == std::string::npos)
        return false;
    const std::string scheme = url.substr(0, slashes);
    const size_t hostStart = slashes + 2;
    const size_t hostEnd = url.find('/', hostStart);
    hostHeader = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (hostHeader.empty() || hostHeader.size() >= kHostBytes)
        return false;
    std::string name = hostHeader;
    const bool tls = scheme == "https:";
    int port = tls ? 443 : 80;
    const size_t colon = hostHeader.find(':');
    if (colon != std::string::npos)
    {
        const std::string digits = hostHeader.substr(colon + 1);
        // At most five digits are accepted, so stoi cannot overflow. "h:99999" passes this test
        // but fails the range test, and "h:" is refused here.
        if (digits.empty() || digits.size() > 5)
            return false;
        for (char c : digits)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        port = std::stoi(digits);
        if (port < 1 || port > 65535)
            return false;
        name = hostHeader.substr(0, colon);
    }
    // A host header such as ":80" leaves no name and is refused.
    if (name.empty())
        return false;
    m_socket->SetTarget(name, port, tls);
    return true;
}

bool VantorHttp::SendGet(const char* url, const char* params, bool withVersion)
{
    std::string hostHeader;
    if (!url || !params || !Target(url, hostHeader))
    {
        vantor::DebugOut(m_kit, "VantorHttp::sendByGet() invalid parameters\n");
        return false;
    }
    std::string request = std::string("GET ") + url + "?" + params;
    if (withVersion)
        request += "&v=" + m_version;
    request += " HTTP/1.1\r\nHost: " + hostHeader + "\r\n\r\n";
    // The size is tested only after building, so a refused request leaves the current request and
    // reply untouched.
    if (request.size() >= kRequestBytes)
    {
        vantor::DebugOut(m_kit, "VantorHttp::sendByGet() invalid parameters\n");
        return false;
    }
    m_post = false;
    Begin(std::move(request));
    return true;
}

bool VantorHttp::sendByGet(const char* url, const char* params)
{
    return SendGet(url, params, true);
}

bool VantorHttp::sendByGetWithNoVer(const char* url, const char* params)
{
    return SendGet(url, params, false);
}

bool VantorHttp::sendByPost(const char* url, const char* body)
{
    std::string hostHeader;
    if (!url || !body || !Target(url, hostHeader))
    {
        vantor::DebugOut(m_kit, "VantorHttp::sendByPost() invalid parameters\n");
        return false;
    }
    // Content-length counts the form with its "&v=" suffix. Only the header part is checked
    // against kRequestBytes; the form is appended after the check.
    const std::string form = std::string(body) + "&v=" + m_version;
    std::string request = std::string("POST ") + url + " HTTP/1.1\r\nHost: " + hostHeader +
                          "\r\nContent-type: application/x-www-form-urlencoded\r\nContent-length: " +
                          std::to_string(form.size()) + "\r\n\r\n";
    if (request.size() >= kRequestBytes)
    {
        vantor::DebugOut(m_kit, "VantorHttp::sendByPost() invalid parameters\n");
        return false;
    }
    m_post = true;
    Begin(request + form);
    return true;
}

void VantorHttp::Begin(std::string request)
{
    // The reply state is cleared before Start, so GetResponse gives null until the new reply
    // arrives.
    m_request = std::move(request);
    m_reply.clear();
    m_hasReply = false;
    m_replyLength = 0;
    m_socket->Start();
}

void VantorHttp::Cancel()
{
    m_socket->Cancel();
    // Without closeEndsReply, the last reply stays readable after cancelling.
    if (m_kit.profile().closeEndsReply)
    {
        m_request.clear();
        m_reply.clear();
        m_hasReply = false;
        m_replyLength = 0;
    }
}

void VantorHttp::SetResponseData(const char* data, int length)
{
    // A null data or a non-positive length stores an empty reply, yet m_replyLength keeps the
    // given length, negative included.
    m_reply.assign(data ? data : "", data && length > 0 ? static_cast<size_t>(length) : 0);
    m_hasReply = true;
    m_replyLength = length;
}
