/*
 * Parses the account replies that both kits lay out alike into the UserValues fields. The reply's
 * tokens arrive already split at '|'. StartReply runs first: it clears namedUser and, for the
 * functions the caller lists as named, reads an "n|<name>|" prefix, returning the token where
 * values start (0 or 2). ReadShared then dispatches on the function id to the per-reply readers,
 * which cut texts to kText or kName characters. ReadInfo and ReadAvatarList are not reached
 * through ReadShared.
 */
#include "VantorUserValues.h"

#include "VantorReplyFields.h"

namespace vantor
{

using reply::DoubleField;
using reply::Field;
using reply::IntField;
using reply::Split;

namespace
{
// kText is the limit for most texts; kName is the limit for the user number, user name and named
// user.
constexpr size_t kText = 127;
constexpr size_t kName = 15;
} // namespace

size_t UserValues::StartReply(int functionId, const Tokens& tokens, std::initializer_list<int> named)
{
    // A listed function always takes the prefix path. With tokens {"n","X","5"} and 69 listed,
    // namedUser becomes "X" and 2 is returned, so ReadShared reads bestScore from token 2.
    for (int id : named)
        if (id == functionId)
        {
            namedUser.clear();
            return ReadNamedUser(tokens);
        }
    // Functions 64 and 70 drop a name left by an earlier reply even when they are not listed;
    // their values start at token 0.
    if (functionId == 64 || functionId == 70)
        namedUser.clear();
    return 0;
}

bool UserValues::ReadShared(int functionId, const Tokens& tokens, const std::string& data, size_t start)
{
    switch (functionId)
    {
    case 53:
        // This case ignores start, so the country is always token 1.
        country = Field(tokens, 1, kText);
        return true;
    case 63:
        ReadGameList(tokens, data, start);
        return true;
    case 65:
        // npos keeps the whole token uncut.
        userData = Field(tokens, start, std::string::npos);
        return true;
    case 67:
        ReadReputation(tokens, start);
        return true;
    case 69:
        bestScore = IntField(tokens, start);
        return true;
    case 90:
        ReadGameIcon(tokens);
        return true;
    default:
        return false;
    }
}

size_t UserValues::ReadNamedUser(const Tokens& tokens)
{
    if (Field(tokens, 0, kText) != "n")
        return 0;
    namedUser = Field(tokens, 1, kName);
    return 2;
}

void UserValues::ReadGameList(const Tokens& tokens, const std::string& data, size_t start)
{
    games.clear();
    // Unnamed data "a^b^1|c^d^2" gives 1 + 1 = 2; the result of reply::Rows sets the loop count.
    const int rows = reply::Rows(reply::Count(data, '|') + 1 - (start > 0 ? 1 : 0));
    for (int i = 0; i < rows; ++i)
    {
        // Each row reads as "productId^name^trophies".
        const auto row = Split(Field(tokens, start + static_cast<size_t>(i), std::string::npos), '^');
        games.push_back({Field(row, 0, kText), Field(row, 1, kText), IntField(row, 2)});
    }
}

void UserValues::ReadReputation(const Tokens& tokens, size_t start)
{
    // For example, "4.5,2,9" gives reputation 4.5, 2 bad and 9 good.
    const auto values = Split(Field(tokens, start, std::string::npos), ',');
    reputation = DoubleField(values, 0);
    badReputationCount = IntField(values, 1);
    goodReputationCount = IntField(values, 2);
}

void UserValues::ReadInfo(const Tokens& tokens, size_t start)
{
    // Values sit at every second token after start; the tokens between them are their keys.
    auto at = [&](size_t place) { return start + 1 + 2 * place; };
    // at(k) is start + 1 + 2k, so with start 0 the user number is token 1 and total trophies is
    // token 27.
    userNumber = Field(tokens, at(0), kName);
    userName = Field(tokens, at(1), kName);
    email = Field(tokens, at(2), kText);
    // Any non-zero flag is stored as 1.
    emailFlag = IntField(tokens, at(3)) != 0 ? 1 : 0;
    country = Field(tokens, at(4), kText);
    avatarId = Field(tokens, at(5), kText);
    avatarSuffix = Field(tokens, at(6), kText);
    reputation = IntField(tokens, at(7));
    profile9 = Field(tokens, at(8), kText);
    profile10 = Field(tokens, at(9), kText);
    profile11 = IntField(tokens, at(10)) != 0 ? 1 : 0;
    profile12 = Field(tokens, at(11), kText);
    profile13 = IntField(tokens, at(12));
    totalTrophies = IntField(tokens, at(13));
}

void UserValues::ReadGameIcon(const Tokens& tokens)
{
    // Fixed token positions are used here, whatever a named prefix would shift.
    gameIcon.copy = Field(tokens, 1, std::string::npos);
    gameIcon.shortText = Field(tokens, 3, 7);
    gameIcon.value = IntField(tokens, 5);
}

void UserValues::ReadAvatarList(const std::string& data, size_t chars, bool stockIds)
{
    avatars.clear();
    // Unlike the other readers, this one splits data itself rather than taking the caller's
    // tokens.
    const auto tokens = Split(data, '|');
    const size_t rows = static_cast<size_t>(reply::Rows(static_cast<int>(tokens.size())));
    for (size_t i = 0; i < rows; ++i)
    {
        const auto row = Split(tokens[i], '^');
        AvatarRow out{Field(row, 0, chars), Field(row, 1, chars), IntField(row, 2)};
        // The stock naming replaces column 0 as read with an id built from column 0, the second
        // column and chars.
        if (stockIds)
            out.id = reply::AvatarId(Field(row, 0, chars), out.second, chars);
        avatars.push_back(out);
    }
}

} // namespace vantor
