/*
 * Reads a raw HTTP reply string without keeping any state. The header's end is always found by the
 * first "\r\n\r\n". CalculateTotalLength reads the announced body length from the header, and
 * RemoveHttpHeader cuts the header off. ParseChunkedContent rebuilds a chunked body through
 * ChunkSize, and HasLengthHeader tests for a length header in any letter case.
 */
#include "VantorHttpReply.h"

#include <algorithm>
#include <cctype>

namespace vantor
{

namespace
{
const char kHeaderEnd[] = "\r\n\r\n";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The size of the line from start up to its "\r\n" (cut at a space above position 0), read as
// leading hexadecimal digits; −1 when it overflows the reply limit.
long ChunkSize(const std::string& line)
{
    const size_t space = line.find(' ');
    // Chunk extensions after a space are dropped, so "1a ext" reads as 0x1a = 26. Digits also stop
    // at the first non-hex character.
    const std::string text = space != std::string::npos && space > 0 ? line.substr(0, space) : line;
    long size = 0;
    for (char c : text)
    {
        const int digit = HexDigit(c);
        if (digit < 0)
            break;
        size = size * 16 + digit;
        // Testing after every digit keeps a long run of hex digits from overflowing long.
        if (size > static_cast<long>(kMaxReplyBytes))
            return -1;
    }
    return size;
}
} // namespace

long CalculateTotalLength(const std::string& reply, bool acceptLowerCase, bool* present)
{
    if (present)
        *present = false;
    const size_t end = reply.find(kHeaderEnd);
    if (end == std::string::npos)
        return -1;
    // The header keeps its last "\r\n", so a length line at the header's end is still matched. The
    // status line, which has no leading "\r\n", never is.
    const std::string header = reply.substr(0, end + 2);
    size_t at = header.find("\r\nContent-Length:");
    if (at == std::string::npos && acceptLowerCase)
        at = header.find("\r\nContent-length:");
    if (at == std::string::npos)
        return 0;
    if (present)
        *present = true;
    // 17 is the length of "\r\nContent-Length:", which has the same length as the lower-case form.
    size_t p = at + 17;
    const size_t lineEnd = header.find("\r\n", p);
    while (p < lineEnd && header[p] == ' ')
        ++p;
    long value = 0;
    bool digits = false;
    for (; p < lineEnd && std::isdigit(static_cast<unsigned char>(header[p])); ++p)
    {
        digits = true;
        value = value * 10 + (header[p] - '0');
        if (value > static_cast<long>(kMaxReplyBytes))
            return -2;
    }
    // "Content-Length: abc" counts as present but gives 0.
    return digits ? value : 0;
}

bool RemoveHttpHeader(std::string& reply)
{
    const size_t end = reply.find(kHeaderEnd);
    // End 0 means an empty header; the reply is then left unchanged.
    if (end == std::string::npos || end == 0)
        return false;
    reply.erase(0, end + 4);
    return true;
}

bool ParseChunkedContent(const std::string& body, std::string& out)
{
    out.clear();
    size_t lineEnd = body.find("\r\n");
    if (lineEnd == std::string::npos || lineEnd == 0)
        return true;
    long size = ChunkSize(body.substr(0, lineEnd));
    size_t data = lineEnd + 2;
    while (size >= 1)
    {
        // take is clipped to what the body still holds, so a truncated chunk is copied in part.
        // The next test then returns true with what was gathered.
        const size_t take = std::min(static_cast<size_t>(size), body.size() - std::min(data, body.size()));
        if (out.size() + take > kMaxReplyBytes)
            return false;
        out.append(body, std::min(data, body.size()), take);
        // next skips the chunk's data and its "\r\n". For "3\r\nabc\r\n0\r\n\r\n": data 3, next 8,
        // line "0", size 0, so the loop ends with true.
        const size_t next = data + static_cast<size_t>(size) + 2;
        if (next > body.size())
            return true;
        lineEnd = body.find("\r\n", next);
        if (lineEnd == std::string::npos)
            return true;
        size = ChunkSize(body.substr(next, lineEnd - next));
        data = lineEnd + 2;
    }
    // An overflowing size (−1) gives false. A first line with no hex digits reads as 0 and gives
    // true with an empty body.
    return size == 0;
}

bool HasLengthHeader(const std::string& reply)
{
    const size_t end = reply.find(kHeaderEnd);
    // Without a header end, find gives npos and the whole reply is searched.
    std::string header = reply.substr(0, end);
    std::transform(header.begin(), header.end(), header.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return header.find("content-length") != std::string::npos;
}

} // namespace vantor
