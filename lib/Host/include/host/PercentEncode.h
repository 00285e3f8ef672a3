// Percent-encoding of values put into links: every byte but the unreserved characters
// A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex), so a value cannot change a link's shape.
#pragma once

#include <string>

namespace host
{

std::string PercentEncode(const std::string& text);

} // namespace host
