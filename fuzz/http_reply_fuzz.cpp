// Feeds the input to the HTTP reply reader in pieces (their size taken from the first byte), then
// ends the connection.
#include "host/HttpReplyParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t step = 1 + data[0] % 64;
    size_t body = 0;
    host::HttpReplyParser reply(
        4096, [](int) {}, [&body](std::string piece) { body += piece.size(); });
    host::HttpReplyParser::Result result = host::HttpReplyParser::Result::More;
    for (size_t at = 1; at < size && result == host::HttpReplyParser::Result::More; at += step)
    {
        const size_t length = size - at < step ? size - at : step;
        result = reply.feed(reinterpret_cast<const char*>(data + at), length);
    }
    reply.end();
    if (body > 4096)
        __builtin_trap();
    return 0;
}
