/*
 * Checks vantor::ParseChunkedContent and vantor::CalculateTotalLength. Random chunked bodies are
 * decoded both by the parser and by Python's http.client through a script that turns each N.in
 * into N.out, and the two results must match byte for byte. Hand-written cases then fix the
 * behaviour on truncated bodies, malformed size lines and the size limit. Header cases fix the
 * returned length for a missing, differently cased, misplaced or oversized Content-Length.
 */
#include "VantorHttpReply.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
// Python's http.client decodes the same chunked bodies as the oracle.
const char kOracle[] = R"(import http.client, io, sys
class Sock:
    def __init__(self, data): self.data = data
    def makefile(self, *args, **kwargs): return io.BytesIO(self.data)
for i in range(int(sys.argv[2])):
    with open('%s/%d.in' % (sys.argv[1], i), 'rb') as f:
        body = f.read()
    response = http.client.HTTPResponse(Sock(b'HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n' + body))
    response.begin()
    with open('%s/%d.out' % (sys.argv[1], i), 'wb') as f:
        f.write(response.read())
)";

TEST(ChunkedBody, RandomBodiesDecodeAsPythonDoes)
{
    test_support::TempFolder folder;
    // A fixed seed makes any failing body reproducible.
    std::mt19937 random(20261212);
    const int kCases = 60;
    std::vector<std::string> bodies;
    for (int i = 0; i < kCases; ++i)
    {
        std::string body;
        // Zero to five chunks, each 1 to 300 bytes of any byte value. Sizes are written in lower-
        // or uppercase hex and sometimes carry an extension that both decoders must skip.
        const int chunks = static_cast<int>(random() % 6);
        for (int c = 0; c < chunks; ++c)
        {
            const size_t size = 1 + random() % 300;
            char line[32];
            std::snprintf(line, sizeof(line), random() % 2 ? "%zx" : "%zX", size);
            body += line;
            if (random() % 3 == 0)
                body += ";ext=" + std::to_string(c);
            body += "\r\n";
            for (size_t b = 0; b < size; ++b)
                body += static_cast<char>(random() % 256);
            body += "\r\n";
        }
        body += "0\r\n";
        // An optional trailer follows the last-chunk line and adds nothing to the body.
        if (random() % 2)
            body += "X-Trailer: yes\r\n";
        body += "\r\n";
        bodies.push_back(body);
        test_support::writeBytes(folder.path(std::to_string(i) + ".in"), body);
    }
    test_support::writeBytes(folder.path("oracle.py"), kOracle);
    // The script exits with 0 only if it decoded every file.
    ASSERT_EQ(0, test_support::runCommand("python3 '" + folder.path("oracle.py") + "' '" + folder.root() + "' " +
                                          std::to_string(kCases)));
    for (int i = 0; i < kCases; ++i)
    {
        std::string decoded;
        EXPECT_TRUE(vantor::ParseChunkedContent(bodies[i], decoded)) << i;
        EXPECT_EQ(test_support::readBytes(folder.path(std::to_string(i) + ".out")), decoded) << i;
    }
}

TEST(ChunkedBody, EdgeCases)
{
    struct Case
    {
        const char* name;
        std::string body;
        bool ok;
        std::string decoded;
    };
    // Truncated bodies succeed with the bytes present, and text without CRLF succeeds empty.
    // 0x400001 is 4194305, one past the 4194304 the header check below still accepts.
    const Case cases[] = {
        {"4 and 3 bytes", "4\r\nabcd\r\n3\r\nefg\r\n0\r\n\r\n", true, "abcdefg"},
        {"no line end", "plain", true, ""},
        {"size line cut at a space", "3 x\r\nabc\r\n0\r\n\r\n", true, "abc"},
        {"body ends inside a chunk", "8\r\nabc", true, "abc"},
        {"no size line after a chunk", "3\r\nabc\r\n", true, "abc"},
        {"overflowing size", "fffffffffffffffffff\r\nabc\r\n", false, ""},
        {"size above the reply limit", "400001\r\nabc\r\n", false, ""},
    };
    for (const Case& c : cases)
    {
        std::string decoded;
        EXPECT_EQ(c.ok, vantor::ParseChunkedContent(c.body, decoded)) << c.name;
        if (c.ok)
        {
            EXPECT_EQ(c.decoded, decoded) << c.name;
        }
    }
}

TEST(ReplyHeader, AnnouncedLength)
{
    struct Case
    {
        const char* reply;
        bool lowerCase;
        long length;
    };
    // -1 means the header block has no blank line, 0 means no matching header before it, and -2
    // means the value overflows or exceeds 4194304. Spaces after the colon are skipped, and a
    // lowercase name is matched only when lowerCase is set.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 12", false, -1},
        {"HTTP/1.1 200 OK\r\nContent-Length:   12\r\n\r\n", false, 12},
        {"HTTP/1.1 200 OK\r\nX: 1\r\nContent-Length: 7\r\nY: 2\r\n\r\nbody", false, 7},
        {"HTTP/1.1 200 OK\r\nContent-length: 5\r\n\r\n", false, 0},
        {"HTTP/1.1 200 OK\r\nContent-length: 5\r\n\r\n", true, 5},
        {"HTTP/1.1 200 OK\r\n\r\nContent-Length: 5\r\n\r\n", false, 0},
        {"HTTP/1.1 200 OK\r\nContent-Length: 4194304\r\n\r\n", false, 4194304},
        {"HTTP/1.1 200 OK\r\nContent-Length: 4194305\r\n\r\n", false, -2},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", false, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.length, vantor::CalculateTotalLength(c.reply, c.lowerCase)) << c.reply;
}
} // namespace
