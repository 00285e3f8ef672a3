/*
 * Parses an HTTP/1.x reply one chunk at a time. `feed` buffers bytes until the blank line that
 * ends the header, then checks the status line, Transfer-Encoding and Content-Length. After that
 * the Response callback gets the status code, and the body bytes go to the Data callback as they
 * arrive, cut off at Content-Length. Once the result is Failed or Done it does not change, and
 * `feed` and `end` just return it. `end` is called when the connection closes; if there is no
 * Content-Length, the body runs until that close.
 */
#include "host/HttpReplyParser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace host
{

namespace
{
// Cap on the buffered header; `feed` fails once more than this arrives without a complete header.
constexpr size_t kMaxHeaderBytes = 16 * 1024;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a header field (name without case), blanks around it dropped; false when absent.
bool headerValue(const std::string& header, const char* name, std::string& value)
{
    const size_t nameLength = std::strlen(name);
    // Starts after the first CRLF so the status line is never taken as a field; each pass examines
    // one field line, and the loop stops once no CRLF remains after the current position.
    for (size_t start = header.find("\r\n"); start != std::string::npos && start + 2 < header.size();)
    {
        start += 2;
        const size_t end = header.find("\r\n", start);
        const std::string line = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The name must be followed directly by the colon and is compared without case, so
        // "content-length:" matches but "Content-Length :" does not; the first matching line wins
        // and later duplicates are ignored.
        if (line.size() > nameLength && line[nameLength] == ':' && strncasecmp(line.c_str(), name, nameLength) == 0)
        {
            const size_t first = line.find_first_not_of(" \t", nameLength + 1);
            const size_t last = line.find_last_not_of(" \t");
            // When `first` is found, `last` is too, so the length cannot underflow;
            // "Content-Length:  42 \t" yields "42".
            value = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
            return true;
        }
        start = end;
    }
    return false;
}
} // namespace

HttpReplyParser::HttpReplyParser(size_t maxBodyBytes, Response response, Data data)
    : m_maxBodyBytes(maxBodyBytes), m_response(std::move(response)), m_data(std::move(data))
{
}

// Records the reason and makes Failed the lasting result, so every later `feed` or `end` returns
// it.
HttpReplyParser::Result HttpReplyParser::fail(const std::string& why)
{
    m_error = why;
    m_result = Result::Failed;
    return m_result;
}

HttpReplyParser::Result HttpReplyParser::readHeader()
{
    int status = 0;
    char protocol[16] = {};
    // For "HTTP/1.1 200 OK", `protocol` becomes "HTTP/1.1" and `status` 200; "%3d" reads at most
    // three digits.
    if (std::sscanf(m_header.c_str(), "%15s %3d", protocol, &status) != 2 ||
        std::strncmp(protocol, "HTTP/1.", 7) != 0 || status < 100 || status > 999)
        return fail("the reply is not HTTP");
    std::string value;
    // The body is passed through exactly as received, so any coding other than identity (for
    // example chunked) is refused.
    if (headerValue(m_header, "Transfer-Encoding", value) && strcasecmp(value.c_str(), "identity") != 0)
        return fail("the reply's transfer encoding is not supported");
    if (headerValue(m_header, "Content-Length", value))
    {
        // The 18-digit limit keeps the value below 10^18, so `stoull` can neither overflow nor
        // throw.
        if (value.empty() || value.size() > 18 || !std::all_of(value.begin(), value.end(), isDigit))
            return fail("the reply's Content-Length is malformed");
        m_contentLength = std::stoull(value);
        m_haveLength = true;
        if (m_contentLength > m_maxBodyBytes)
            return fail("the reply is too large");
    }
    m_haveHeader = true;
    if (m_response)
        m_response(status);
    return Result::More;
}

HttpReplyParser::Result HttpReplyParser::feed(const char* bytes, size_t length)
{
    if (m_result != Result::More)
        return m_result;
    std::string piece(bytes, length);
    if (!m_haveHeader)
    {
        m_header += piece;
        const size_t end = m_header.find("\r\n\r\n");
        // A terminator that lies past the cap implies a buffer past the cap, so that case fails
        // too; otherwise it keeps waiting for more bytes.
        if (end == std::string::npos || end > kMaxHeaderBytes)
            return m_header.size() > kMaxHeaderBytes ? fail("the reply's header is too long") : Result::More;
        // Bytes after the blank line are the start of the body. The header keeps the last field's
        // CRLF so that `headerValue` still finds that field.
        piece = m_header.substr(end + 4);
        m_header.resize(end + 2);
        if (readHeader() == Result::Failed)
            return m_result;
    }
    // Bytes past the declared length are dropped: with a length of 10 and 7 already received, a
    // 5-byte piece is cut to 3.
    if (m_haveLength && piece.size() > m_contentLength - m_bodyBytes)
        piece.resize(m_contentLength - m_bodyBytes);
    m_bodyBytes += piece.size();
    // Without a Content-Length, this running count is the only bound on the body.
    if (m_bodyBytes > m_maxBodyBytes)
        return fail("the reply is too large");
    if (!piece.empty() && m_data)
        m_data(std::move(piece));
    // Done as soon as the declared length is reached, without waiting for the connection to close.
    if (m_haveLength && m_bodyBytes == m_contentLength)
        m_result = Result::Done;
    return m_result;
}

HttpReplyParser::Result HttpReplyParser::end()
{
    if (m_result != Result::More)
        return m_result;
    if (!m_haveHeader)
        return fail("the connection closed before a reply");
    // With no Content-Length, a close after the header counts as a complete reply.
    if (m_haveLength && m_bodyBytes < m_contentLength)
        return fail("the connection closed before the end of the reply");
    m_result = Result::Done;
    return m_result;
}

} // namespace host
