/*
 * Builds each account request with the vantor::web helpers from the game id m_gid and, for most
 * requests, GetUID, then passes it to Send. A request whose arguments fail a local check is sent
 * as web::Refused with its function number instead. OnUpdateSuccess splits the reply at '|' and,
 * for some functions, skips a leading user name. ReadShared takes fields shared with other
 * components; otherwise the function's own values are stored in members before the base class
 * reports success. OnUpdateFailure reads the error code, keeps a suggested name for a failed
 * registration, then reports the failure.
 */
#include "VantorUser.h"

#include "VantorReplyFields.h"

#include <cstdlib>
#include <vector>

namespace kivra
{

using vantor::reply::Field;
using vantor::reply::IntField;
using vantor::reply::Split;
namespace web = vantor::web;

namespace
{
template <class Rows> bool InList(const Rows& rows, int i)
{
    // A negative index or one past the end gives false, so the row getters return null or -1.
    return i >= 0 && static_cast<size_t>(i) < rows.size();
}

//! A stock avatar id (beginning with 's') goes without its suffix: cut at its first '-'.
std::string StockAvatar(const char* id, size_t chars)
{
    // Ids that do not begin with 's' pass unchanged. Example: "s12-ab" with 63 gives "s12". An 's'
    // id with no '-' is only cut to chars characters, because find returns npos and min picks
    // chars.
    std::string out = id;
    if (!out.empty() && out[0] == 's')
        out = out.substr(0, std::min(out.find('-'), chars));
    return out;
}

//! Most characters of the trophy id list (a 256-byte buffer).
constexpr size_t kTrophyList = 255;
} // namespace

int VantorUser::sendRegister(const char* user, const char* password, const char* email, const char* country,
                             int emailFlag, const char* token, const char* language, const char* udid)
{
    return Send(web::Register(m_gid, user, password, email, country, emailFlag, language, token, udid));
}

int VantorUser::sendChangeUserName(const char* user, const char* password, const char* newName)
{
    return Send(web::ChangeUserName(m_gid, user, password, newName));
}

int VantorUser::sendChangePassword(const char* user, const char* oldPassword, const char* newPassword,
                                   const char* confirmation)
{
    // The two passwords are compared only when both are given; a mismatch is refused without
    // sending.
    if (newPassword && confirmation && std::string(newPassword) != confirmation)
        return Send(web::Refused(50));
    return Send(web::ChangePassword(m_gid, user, oldPassword, newPassword, confirmation));
}

int VantorUser::sendRetrievalPassword(const char* user)
{
    return Send(web::RetrievePassword(m_gid, user));
}

int VantorUser::sendGetUserGameList(const char* name, int d, int l)
{
    // Negative values for d or l are refused locally.
    if (d < 0 || l < 0)
        return Send(web::Refused(63));
    return Send(web::GetUserGameList(m_gid, GetUID(), d, l, name));
}

int VantorUser::sendGetReputation(const char* name)
{
    return Send(web::AboutUser(67, m_gid, GetUID(), name));
}

int VantorUser::sendPointUserReputation(const char* name, int value)
{
    // Only reputation values 1 and 5 are sent; any other value is refused.
    if (value != 1 && value != 5)
        return Send(web::Refused(68));
    return Send(web::PointReputation(m_gid, GetUID(), name, value));
}

int VantorUser::sendGetUserPhoto(const char* name)
{
    return Send(web::AboutUser(70, m_gid, GetUID(), name));
}

int VantorUser::sendUploadUserPhoto(const char* data)
{
    // A stock id is cut at its '-' and held to 63 characters; null passes through as null.
    return Send(web::UploadPhoto(m_gid, GetUID(), data ? StockAvatar(data, 63).c_str() : nullptr));
}

int VantorUser::sendGetUserInfo(const char* name)
{
    return Send(web::AboutUser(81, m_gid, GetUID(), name));
}

int VantorUser::sendUpdateUserInfo(const char* email, int emailFlag, const char* country, const char* firstName,
                                   const char* lastName, int sex, const char* birthday)
{
    // With every field unset (null strings, -1 flags), there is nothing to update, so the request
    // is refused.
    if (!email && !country && !firstName && !lastName && !birthday && emailFlag == -1 && sex == -1)
        return Send(web::Refused(82));
    web::UserInfo info;
    info.email = email;
    info.emailFlag = emailFlag;
    info.country = country;
    info.firstName = firstName;
    info.lastName = lastName;
    info.sex = sex;
    info.birthday = birthday;
    return Send(web::UpdateUserInfo(m_gid, GetUID(), info));
}

int VantorUser::sendGetTrophyIcon(int trophy)
{
    return Send(web::TrophyIcon(m_gid, GetUID(), trophy));
}

int VantorUser::sendAwardTrophy(const int* ids, int count)
{
    if (!ids || count <= 0)
        return Send(web::Refused(85));
    const std::vector<int> trophies(ids, ids + count);
    // count is at least 1 here, so count - 1 commas is never negative. Example: ids {3, 120, 7}
    // give 2 + 1 + 3 + 1 = 7 characters, well under 255. Minus signs of negative ids are counted
    // by to_string.
    size_t length = static_cast<size_t>(count - 1); // the commas
    for (int id : trophies)
        length += std::to_string(id).size();
    if (length > kTrophyList)
        return Send(web::Refused(85));
    return Send(web::AwardTrophies(m_gid, GetUID(), trophies));
}

int VantorUser::sendGetGameTrophyList(int product)
{
    return Send(web::ForProduct(86, m_gid, GetUID(), product));
}

int VantorUser::sendGetUserGameTrophyList(int product, const char* name)
{
    return Send(web::UserGameTrophyList(m_gid, GetUID(), product, name));
}

int VantorUser::sendGetAdvRSS(int product)
{
    return Send(web::ForProduct(88, m_gid, GetUID(), product));
}

int VantorUser::sendGetGameIcon(int product)
{
    return Send(web::ForProduct(90, m_gid, GetUID(), product));
}

int VantorUser::sendGetGeneralCondition(const char* language)
{
    return Send(web::GeneralCondition(m_gid, language));
}

int VantorUser::sendGetAttention()
{
    return Send(web::HeadOnly(99, m_gid, GetUID()));
}

int VantorUser::sendDownloadAvatar(const char* avatarId)
{
    return Send(
        web::Avatar(101, m_gid, GetUID(), avatarId ? StockAvatar(avatarId, std::string::npos).c_str() : nullptr));
}

int VantorUser::sendDelCustomAvatar(const char* avatarId)
{
    return Send(web::Avatar(102, m_gid, GetUID(), avatarId));
}

int VantorUser::sendGetAvatarList()
{
    return Send(web::HeadOnly(103, m_gid, GetUID()));
}

int VantorUser::getUserNumber() const
{
    // Empty or non-numeric text gives 0.
    return std::atoi(userNumber.c_str());
}

const char* VantorUser::getUserGamePID(int i) const
{
    return InList(games, i) ? games[static_cast<size_t>(i)].productId.c_str() : nullptr;
}

const char* VantorUser::getUserGameName(int i) const
{
    return InList(games, i) ? games[static_cast<size_t>(i)].name.c_str() : nullptr;
}

int VantorUser::getUserGameTrophy(int i) const
{
    return InList(games, i) ? games[static_cast<size_t>(i)].trophies : -1;
}

const char* VantorUser::getUserAvatarId(int i) const
{
    return InList(avatars, i) ? avatars[static_cast<size_t>(i)].id.c_str() : nullptr;
}

int VantorUser::getUserAvatarState(int i) const
{
    return InList(avatars, i) ? avatars[static_cast<size_t>(i)].state : -1;
}

void VantorUser::OnUpdateSuccess(int functionId)
{
    const std::string data = Rest();
    const Tokens tokens = Split(data, '|');
    // Replies about a user may name them first ("n|<name>|"); the values follow.
    const size_t v = StartReply(functionId, tokens, {63, 64, 65, 67, 69, 79, 81});
    // Fields that ReadShared handles skip the switch, but success is still reported.
    if (ReadShared(functionId, tokens, data, v))
    {
        VantorWebComponent::OnUpdateSuccess(functionId);
        return;
    }
    switch (functionId)
    {
    case 64:
        ReadState(tokens, v);
        break;
    case 70:
        ReadPhoto(tokens);
        break;
    case 79:
        trophyCount = IntField(tokens, v);
        break;
    case 81:
        ReadInfo(tokens, v);
        // avatarId is rebuilt from the id ReadInfo stored and its suffix, held to 127 characters.
        avatarId = vantor::reply::AvatarId(avatarId, avatarSuffix, 127);
        break;
    case 99:
        attention = data;
        break;
    case 103:
        ReadAvatarList(data, 127, true);
        break;
    default:
        break;
    }
    VantorWebComponent::OnUpdateSuccess(functionId);
}

void VantorUser::ReadState(const Tokens& tokens, size_t start)
{
    // Everything is reset first, so a reply without "t" reads as not in game with empty texts.
    inGame = false;
    stateText1.clear();
    stateText2.clear();
    stateValue = -1;
    if (Field(tokens, start, 127) != "t")
        return;
    // Example: "t|0|a|foo^bar^5" gives inGame true (0 is not 1), texts "foo" and "bar", and value
    // 5. "t|1|..." stops here as not in game.
    inGame = IntField(tokens, start + 1) != 1;
    if (!inGame || Field(tokens, start + 2, 127) != "a")
        return;
    const auto values = Split(Field(tokens, start + 3, std::string::npos), '^');
    stateText1 = Field(values, 0, 127);
    stateText2 = Field(values, 1, 127);
    stateValue = IntField(values, 2);
}

void VantorUser::ReadPhoto(const Tokens& tokens)
{
    // Without the "n" marker, the photo is the current user's: its id is token 1 and its suffix is
    // token 3.
    if (Field(tokens, 0, 127) != "n")
    {
        avatarSuffix = Field(tokens, 3, 63);
        avatarId = vantor::reply::AvatarId(Field(tokens, 1, 63), avatarSuffix, 63);
        return;
    }
    // With "n", token 1 is the other user's name (15 characters), token 3 the id and token 5 the
    // suffix.
    namedUser = Field(tokens, 1, 15);
    otherAvatarSuffix = Field(tokens, 5, 63);
    otherAvatar = vantor::reply::AvatarId(Field(tokens, 3, 63), otherAvatarSuffix, 63);
}

void VantorUser::OnUpdateFailure(int functionId)
{
    // The code is read first; a suggested name is taken only when registration fails with 48
    // followed by a "u" token.
    const int code = GetNextResponseIntToken();
    if (functionId == 11 && code == 48 && IsNextResponseStringToken("u"))
        suggestedName = NextToken(16);
    ReportFailure(functionId, code);
}

} // namespace kivra
