/*
 * Stores leaderboard server replies in VantorUser's fields. OnUpdateSuccess splits the reply text
 * at '|'. StartReply and ReadShared see each reply first; if ReadShared takes it, nothing else
 * here reads it. Otherwise the function number picks a reader, and every path ends in
 * VantorWebComponent::OnUpdateSuccess. Field reads a token by index with a character cap (kAll for
 * none), and IntField reads a token as an integer.
 */
#include "VantorLeaderboardUser.h"

#include "3rdParty/XMLParser/XmlDocument.h"
#include "VantorReplyFields.h"

using vantor::reply::Field;
using vantor::reply::IntField;
using vantor::reply::Split;

namespace
{
constexpr size_t kAll = std::string::npos;
} // namespace

VantorUser::VantorUser()
{
    LoadConfig();
}

VantorUser::~VantorUser() = default;

void VantorUser::OnUpdateSuccess(int functionId)
{
    const std::string data = Rest();
    const Tokens tokens = Split(data, '|');
    // v is the token index StartReply gives back; case 81 reads its fields from there, and its
    // extra text from v + 29.
    const size_t v = StartReply(functionId, tokens, {63, 65, 67, 69, 81});
    if (ReadShared(functionId, tokens, data, v))
    {
        VantorWebComponent::OnUpdateSuccess(functionId);
        return;
    }
    switch (functionId)
    {
    case 58:
        // Some replies are stored whole, without splitting.
        wholeData58 = data;
        break;
    case 64:
        ReadState(tokens);
        break;
    case 70:
        ReadPhoto(tokens);
        break;
    case 81:
        ReadInfo(tokens, v);
        accountExtra = Field(tokens, v + 29, 255);
        break;
    case 84:
        ReadTrophyIcon(tokens, data);
        break;
    case 88:
    {
        // The feed is read whatever the parse result: a partly read document gives what it held.
        slim::XmlDocument document;
        document.loadFromMemory(data.c_str(), data.size());
        if (const slim::XmlNode* feed = document.findChild("rss"))
            slim::rss::read(channels, feed);
        break;
    }
    case 89:
        feedAttachment = data;
        break;
    case 98:
    {
        // Each key is tested against the next token, which is consumed even when it differs.
        size_t at = 0;
        // For "d|5|t|9", conditionD becomes "5" and conditionT "9".
        if (Field(tokens, at++, kAll) == "d")
            conditionD = Field(tokens, at++, kAll);
        if (Field(tokens, at++, kAll) == "t")
            conditionT = Field(tokens, at, kAll);
        break;
    }
    case 99:
        chatWarning = data;
        break;
    case 101:
        // A first token other than "n" is the avatar itself. After "n", token 1 is the user's name
        // (at most 15 characters) and token 2 the other user's data.
        if (Field(tokens, 0, kAll) != "n")
        {
            downloadedAvatar = Field(tokens, 0, kAll);
        }
        else
        {
            namedUser = Field(tokens, 1, 15);
            otherUserData = Field(tokens, 2, kAll);
        }
        break;
    case 103:
        ReadAvatarList(data, 31, false);
        break;
    case 111:
        ReadFeeds(tokens);
        break;
    default:
        break;
    }
    VantorWebComponent::OnUpdateSuccess(functionId);
}

void VantorUser::ReadState(const Tokens& tokens)
{
    // For "n|bob|t|7|x|hi|a|3": namedUser "bob", state 7, start 4, token 4 skipped, stateText
    // "hi", then "a" gives stateValue 3. An unknown first token changes nothing.
    const std::string head = Field(tokens, 0, 127);
    size_t start = 0;
    if (head == "n" || head == "un")
    {
        namedUser = Field(tokens, 1, 15);
        start = 3;
        if (Field(tokens, 2, 127) == "t")
        {
            state = IntField(tokens, 3);
            start = 4;
        }
    }
    else if (head == "t")
    {
        state = IntField(tokens, 1);
        start = 2;
    }
    else
    {
        return;
    }
    // One token is skipped; then the text and, after an "a", the further integer.
    stateText = Field(tokens, start + 1, 15);
    if (Field(tokens, start + 2, 127) == "a")
        stateValue = IntField(tokens, start + 3);
}

void VantorUser::ReadPhoto(const Tokens& tokens)
{
    // "n" routes the fields to the other user's avatar, else to the own. For "d|a1|t|e1",
    // ownAvatar becomes "a1" and ownAvatarExtra "e1". A first token other than "d" is skipped.
    const bool other = Field(tokens, 0, 127) == "n";
    size_t at = 0;
    if (other)
    {
        namedUser = Field(tokens, 1, 15);
        at = 2;
    }
    std::string& avatar = other ? otherAvatar : ownAvatar;
    std::string& extra = other ? otherExtra : ownAvatarExtra;
    if (Field(tokens, at, 127) == "d")
    {
        avatar = Field(tokens, at + 1, 31);
        at += 2;
    }
    else
    {
        at += 1;
    }
    if (Field(tokens, at, 127) == "t")
        extra = Field(tokens, at + 1, 31);
}

void VantorUser::ReadTrophyIcon(const Tokens& tokens, const std::string& data)
{
    // Modes 0 and 1 keep the whole text, mode 2 reads tokens 3 and 1, and any other mode stores
    // nothing.
    switch (trophyIconMode)
    {
    case 0:
        trophyIconFirst = data;
        break;
    case 1:
        trophyIconSecond = data;
        break;
    case 2:
        trophyIconSecond = Field(tokens, 1, kAll);
        trophyIconFirst = Field(tokens, 3, kAll);
        break;
    default:
        break;
    }
}

void VantorUser::ReadFeeds(const Tokens& tokens)
{
    const int count = IntField(tokens, 0);
    // A zero or negative count is stored as it is, and the old feeds stay.
    if (count <= 0)
    {
        feedCount = count;
        return;
    }
    // feeds is rebuilt from tokens 1 to feedCount, each split at '^' into a pair: "2|a^b|c^d"
    // gives (a, b) and (c, d).
    feedCount = vantor::reply::HeldRows(count, tokens, 1);
    feeds.clear();
    for (int i = 1; i <= feedCount; ++i)
    {
        const auto pieces = Split(Field(tokens, static_cast<size_t>(i), kAll), '^');
        feeds.emplace_back(Field(pieces, 0, kAll), Field(pieces, 1, kAll));
    }
}
