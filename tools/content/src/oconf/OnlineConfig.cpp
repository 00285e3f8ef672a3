#include "content/oconf/OnlineConfig.h"

#include "content/ByteWriter.h"

#include <cstdio>

namespace content
{

namespace
{
const size_t kMaxKey = 31;
const size_t kMaxValue = 255;

// A value the reader takes back unchanged: not empty, one line, no leading space (the reader
// strips it), within its length.
bool IsValidValue(const std::string& value)
{
    return !value.empty() && value.size() <= kMaxValue && value.front() != ' ' &&
           value.find_first_of("\r\n") == std::string::npos;
}
} // namespace

std::vector<std::pair<std::string, std::string>> OnlineConfigEntries()
{
    // The chat keys keep the spelling the chat layer looks for.
    return {{"GGI", ANGLECREST_ONLINE_GGI},
            {"QuorvoURL", ANGLECREST_ONLINE_URL},
            {"QVPHPVerNo", ANGLECREST_ONLINE_PROTOCOL},
            {"GameVer", ANGLECREST_GAME_VERSION},
            {"ChatServer", ANGLECREST_CHAT_SERVER},
            {"ChatDomian", ANGLECREST_CHAT_DOMAIN},
            {"ChatRoomDomian", ANGLECREST_CHAT_ROOM_DOMAIN}};
}

std::string BuildOnlineConfig(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text;
    for (const auto& entry : entries)
    {
        const std::string& key = entry.first;
        if (key.empty() || key.size() > kMaxKey || key.find_first_of(": \r\n") != std::string::npos ||
            !IsValidValue(entry.second))
            return "";
        text += key + ":" + entry.second + "\n";
    }
    return text;
}

bool WriteOnlineConfig(const std::string& outDir)
{
    const std::string text = BuildOnlineConfig(OnlineConfigEntries());
    if (text.empty())
    {
        std::fprintf(stderr, "oconf.bar: a configured online setting is empty, too long or spans lines\n");
        return false;
    }
    if (!WriteFile(outDir + "/oconf.bar", text))
    {
        std::fprintf(stderr, "oconf.bar: cannot write %s/oconf.bar\n", outDir.c_str());
        return false;
    }
    return true;
}

} // namespace content
