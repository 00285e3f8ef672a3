// Writer of language string packs: the string count, then per string its record length, a
// byte-order mark and the UTF-16 text, little-endian. An empty string is a record of length 0.
#pragma once

#include <string>
#include <vector>

namespace content
{

std::string EncodeStringPack(const std::vector<std::u16string>& strings);

} // namespace content
