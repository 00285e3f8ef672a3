// Canned success replies of the web service, one per function id the community client's screens
// and the leaderboard call, for the loopback test server.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace content::catalogue
{

//! Function id and the whole reply text ("f|<id>|r|s|" and the success data). With a picture
//! (PNG bytes), the picture download (function 101) answers every avatar with it.
std::vector<std::pair<int, std::string>> ServiceReplies(const std::string& avatarPng = "");

} // namespace content::catalogue
