// The online configuration of the bundle, "oconf.bar": lines "key:value" ended by '\n', read by the
// online kit's web components and its chat layer. The values come from build settings.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace content
{

//! The keys in file order, each with its value from the build settings.
std::vector<std::pair<std::string, std::string>> OnlineConfigEntries();

//! The file's text: one "key:value\n" line per entry. Empty when a value is empty, holds a line
//! break or is longer than the readers take (keys 31, values 255 characters).
std::string BuildOnlineConfig(const std::vector<std::pair<std::string, std::string>>& entries);

//! Writes outDir/oconf.bar; false (with one line on standard error) when the settings make no
//! valid file or the file cannot be written.
bool WriteOnlineConfig(const std::string& outDir);

} // namespace content
