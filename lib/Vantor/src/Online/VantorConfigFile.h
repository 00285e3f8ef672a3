// The kit's "key: value" text files ("oconf.bar" in the bundle, "serverConfig.sav" in Documents):
// lines end with '\n' (a '\r' before it is dropped), reading stops at the first empty line, the key
// is the text before the first ':' and the value all after it, both without leading spaces. Keys
// are cut at 31 characters and values at 255.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantor
{

constexpr size_t kConfigKeyChars = 31;
constexpr size_t kConfigValueChars = 255;

using ConfigEntries = std::vector<std::pair<std::string, std::string>>;

//! The entries of text in file order (repeated keys included).
ConfigEntries ParseConfigText(const std::string& text);
//! False when the file does not open.
bool ReadConfigFile(const std::string& path, ConfigEntries& out);

} // namespace vantor
