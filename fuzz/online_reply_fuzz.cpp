// Feeds the input as a web service reply to the reply parsers of the online components, or as a
// feed document to the XML reader. The first byte picks the reader (and, for the leaderboard
// kit's user component, how it keeps trophy icons); the rest is the reply.
#include "3rdParty/XMLParser/Rss.h"
#include "3rdParty/XMLParser/XmlDocument.h"
#include "MyPlayerLeaderboard.h"
#include "VantorLeaderboardUser.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <cstdint>
#include <vector>

namespace
{
void ReadFeed(const char* text, size_t size)
{
    slim::XmlDocument document;
    document.loadFromMemory(text, size);
    if (const slim::XmlNode* feed = document.findChild("rss"))
    {
        std::vector<slim::channel> channels;
        slim::rss::read(channels, feed);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static MyPlayerLeaderboard board;
    static kivra::VantorUser user;
    static kivra::VantorMessage messages;
    static kivra::VantorUserFriend friends;
    static VantorUser kitUser;

    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    switch (data[0] % 6)
    {
    case 0:
        board.ParseReply(text, length);
        for (int i = -1; i <= board.getLeaderboardSize(); ++i)
            board.getLeaderboardEntryPlayerName(i);
        break;
    case 1:
        user.ParseReply(text, length);
        for (int i = -1; i <= user.getNumberUserGameList(); ++i)
            user.getUserGameName(i);
        break;
    case 2:
        messages.ParseReply(text, length);
        for (int i = -1; i <= messages.getMsgListCount(); ++i)
            messages.getMsgCreatedTime(i);
        break;
    case 3:
        friends.ParseReply(text, length);
        for (int i = -1; i <= friends.GetFriendsCount(); ++i)
            friends.GetAvatarId(i);
        break;
    case 4:
        kitUser.trophyIconMode = data[0] / 6 % 4 - 1;
        kitUser.ParseReply(text, length);
        kitUser.channels.clear();
        break;
    default:
        ReadFeed(text, length);
        break;
    }
    return 0;
}
