// Reading an HTTP reply as the kit does: the header's announced length, the header's removal and
// the chunked body. The status line is not examined. Replies are outside data: lengths above
// kMaxReplyBytes and chunk sizes that overflow are refused.
#pragma once

#include <cstddef>
#include <string>

namespace vantor
{

constexpr size_t kMaxReplyBytes = 4u << 20;

//! −1 while the header's end has not arrived, 0 without a length header, −2 for a length above
//! kMaxReplyBytes; else the announced body length. acceptLowerCase also reads "Content-length".
//! *present tells whether the header named the length.
long CalculateTotalLength(const std::string& reply, bool acceptLowerCase, bool* present = nullptr);

//! Keeps only what follows the header's end when it lies at a position above 0; true then.
bool RemoveHttpHeader(std::string& reply);

//! Decodes a chunked body into out (empty when the body has no line end); trailers are ignored.
//! False for a chunk size that overflows or would take the body above kMaxReplyBytes.
bool ParseChunkedContent(const std::string& body, std::string& out);

//! True when the header (before its end) names Content-Length in any mix of letter case.
bool HasLengthHeader(const std::string& reply);

} // namespace vantor
