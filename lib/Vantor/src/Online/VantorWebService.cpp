/*
 * Builds the web service's request lines, one function per request. Each returns a WebRequest
 * holding the function id, the '|'-separated line and the transfer method. The builders check
 * their text arguments with Valid, directly or through HeadOnly, and return Refused with their
 * function id when a required text is null or any text holds '|'; WebComponent::Send reports such
 * a request as failure −100 without sending it. Most lines start with Head's "f|id|i|gid|u|uid|",
 * and optional fields are appended only when given.
 */
#include "VantorWebService.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace vantor
{
namespace web
{

namespace
{
// The printf format attribute lets GCC and Clang check the arguments against the format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass measures with a copy because a va_list cannot be reused once vsnprintf has
    // consumed it. A negative length (an encoding error) yields an empty string.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(&out[0], out.size() + 1, format, args);
    va_end(args);
    return out;
}

//! Whether the required texts are given and no text, required or optional (null when left out),
//! holds the separator: a value with a '|' would add tokens of its own to the line.
bool Valid(std::initializer_list<const char*> required, std::initializer_list<const char*> optional = {})
{
    // A required text that is null refuses the request; an optional one that is null is simply
    // left out.
    for (const char* text : required)
        if (!text || std::strchr(text, '|'))
            return false;
    for (const char* text : optional)
        if (text && std::strchr(text, '|'))
            return false;
    return true;
}

WebRequest Make(int functionId, std::string line, WebRequest::Method method = WebRequest::kGet)
{
    WebRequest request;
    request.functionId = functionId;
    request.line = std::move(line);
    request.method = method;
    return request;
}

//! "f|<id>|i|<gid>|u|<uid>|"
std::string Head(int functionId, int gid, const char* uid)
{
    // For example, Head(61, 7, "42") gives "f|61|i|7|u|42|".
    return Format("f|%d|i|%d|u|%s|", functionId, gid, uid);
}

//! The type filter of the message requests: the types joined by ','.
std::string TypeList(const std::vector<int>& types)
{
    std::string out;
    // For example, {1, 3, 5} gives "1,3,5"; an empty list gives "".
    for (int type : types)
        out += Format(out.empty() ? "%d" : ",%d", type);
    return out;
}
} // namespace

WebRequest Refused(int functionId)
{
    // A refused request keeps an empty line, so nothing can be sent from it.
    WebRequest request;
    request.functionId = functionId;
    request.ok = false;
    return request;
}

WebRequest UploadScores(int gid, const char* uid, const std::vector<ScoreEntry>& entries)
{
    if (!Valid({uid}))
        return Refused(0);
    std::string line = Head(0, gid, uid);
    for (const ScoreEntry& entry : entries)
    {
        // Each entry writes a slot-0 group for its score, then one group per extra value. Board 2,
        // type 1, score 100 with values {7} gives "l|2|t|1|sl|0|s|100|l|2|t|1|sl|1|s|7|". With no
        // entries the line is the head alone.
        line += Format("l|%d|t|%d|sl|0|s|%d|", entry.board, entry.type, entry.score);
        for (size_t i = 0; i < entry.values.size(); ++i)
            line += Format("l|%d|t|%d|sl|%d|s|%d|", entry.board, entry.type, static_cast<int>(i + 1), entry.values[i]);
    }
    return Make(0, line);
}

WebRequest ServerConfig(int gid, const char* gameVersion)
{
    if (!Valid({gameVersion}))
        return Refused(1);
    // There is no user here, and the game version travels as "v". kGetWithoutVersion sends it
    // through sendByGetWithNoVer.
    return Make(1, Format("f|%d|i|%d|v|%s|", 1, gid, gameVersion), WebRequest::kGetWithoutVersion);
}

WebRequest Register(int gid, const char* user, const char* password, const char* email, const char* country,
                    int emailFlag, const char* language, const char* pushToken, const char* udid)
{
    if (!Valid({user, password, email, country, language}, {pushToken, udid}))
        return Refused(11);
    // "o|1" is always present; the push token and udid follow only when given.
    std::string line = Format("f|%d|i|%d|u|%s|p|%s|e|%s|c|%s|ef|%d|o|1|l|%s|", 11, gid, user, password, email, country,
                              emailFlag, language);
    if (pushToken)
        line += Format("d|%s|", pushToken);
    if (udid)
        line += Format("udid|%s|", udid);
    return Make(11, line);
}

WebRequest Ranking(int gid, const char* uid, int p, int t, int x, int c, int w, int l)
{
    if (!Valid({uid}))
        return Refused(12);
    // w and l are sent only when they are zero or more.
    std::string line = Head(12, gid, uid) + Format("p|%d|t|%d|x|%d|c|%d|", p, t, x, c);
    if (w >= 0)
        line += Format("w|%d|", w);
    if (l >= 0)
        line += Format("l|%d|", l);
    return Make(12, line);
}

WebRequest ChangeUserName(int gid, const char* user, const char* password, const char* newName)
{
    if (!Valid({user, password, newName}))
        return Refused(14);
    return Make(14, Format("f|%d|i|%d|u|%s|p|%s|nu|%s|o|1", 14, gid, user, password, newName));
}

WebRequest ClientLogin(int gid, const char* user, const char* password, int t, int o, bool n, const char* pushToken,
                       const char* language, const char* udid, const char* gameVersion)
{
    if (!Valid({user, password}, {pushToken, language, udid, gameVersion}))
        return Refused(15);
    // In this layout each field starts with its '|' instead of ending with one. For example, gid
    // 7, user "u", password "p", t 3, o 0, n true, language "en", no token, no udid and version ""
    // give "f|15|i|7|u|u|p|p|un|1|n|1|l|en|t|3".
    std::string line = Format("f|%d|i|%d|u|%s|p|%s", 15, gid, user, password);
    if (o > 0)
        line += Format("|o|%d", o);
    if (pushToken)
        line += Format("|d|%s", pushToken);
    if (udid)
        line += Format("|udid|%s", udid);
    if (gameVersion && *gameVersion)
        line += Format("|ver|%s", gameVersion);
    line += "|un|1";
    line += Format("|n|%d|l|%s", n ? 1 : 0, language ? language : "");
    line += Format("|t|%d", t);
    return Make(15, line);
}

WebRequest LeaderboardLogin(int gid, const char* user, const char* password, const char* udid, int o,
                            const char* pushToken, const char* language, int t, bool kivra, const char* gameVersion)
{
    if (!Valid({user, password}, {udid, pushToken, language, gameVersion}))
        return Refused(15);
    // The fields end with '|' here. "un|1|n|1|" and the kivra flag are always sent; o and t are
    // sent only when positive.
    std::string line = Format("f|%d|i|%d|u|%s|p|%s|", 15, gid, user, password);
    if (o > 0)
        line += Format("o|%d|", o);
    if (pushToken)
        line += Format("d|%s|", pushToken);
    line += Format("un|%d|n|%d|", 1, 1);
    if (language)
        line += Format("l|%s|", language);
    if (t > 0)
        line += Format("t|%d|", t);
    if (udid)
        line += Format("udid|%s|", udid);
    line += Format("kivra|%d|", kivra ? 1 : 0);
    if (gameVersion && *gameVersion)
        line += Format("ver|%s|", gameVersion);
    return Make(15, line);
}

WebRequest ClientKeepAlive(int gid, const char* uid, int timeStamp)
{
    if (!Valid({uid}))
        return Refused(16);
    // The client keep-alive adds a timestamp, while the leaderboard one is the head alone.
    return Make(16, Head(16, gid, uid) + Format("t|%d|", timeStamp));
}

WebRequest LeaderboardKeepAlive(int gid, const char* uid)
{
    return Valid({uid}) ? Make(16, Head(16, gid, uid)) : Refused(16);
}

WebRequest Logout(int gid, const char* uid, int timeStamp)
{
    if (!Valid({uid}))
        return Refused(17);
    return Make(17, Head(17, gid, uid) + Format("t|%d|", timeStamp));
}

WebRequest ChangePassword(int gid, const char* user, const char* password, const char* newPassword,
                          const char* verifyPassword)
{
    if (!Valid({user, password, newPassword, verifyPassword}))
        return Refused(50);
    // The user name goes in the head's u slot.
    return Make(50, Head(50, gid, user) + Format("p|%s|np|%s|vp|%s|", password, newPassword, verifyPassword));
}

WebRequest RetrievePassword(int gid, const char* user)
{
    return HeadOnly(52, gid, user);
}

WebRequest AddFriend(int gid, const char* uid, const char* name, const char* message)
{
    if (!Valid({uid, name}, {message}))
        return Refused(59);
    // The message is appended only when given.
    std::string line = Head(59, gid, uid) + Format("n|%s|", name);
    if (message)
        line += Format("m|%s|", message);
    return Make(59, line);
}

WebRequest DeleteFriend(int gid, const char* uid, const char* name)
{
    if (!Valid({uid, name}))
        return Refused(60);
    return Make(60, Head(60, gid, uid) + Format("n|%s|", name));
}

WebRequest GetFriends(int gid, const char* uid, int a, int c)
{
    if (!Valid({uid}))
        return Refused(61);
    return Make(61, Head(61, gid, uid) + Format("a|%d|c|%d|", a, c));
}

WebRequest ConfirmFriend(int gid, const char* uid, const char* name, int accept)
{
    if (!Valid({uid, name}))
        return Refused(62);
    return Make(62, Head(62, gid, uid) + Format("n|%s|c|%d|", name, accept));
}

WebRequest GetUserGameList(int gid, const char* uid, int d, int l, const char* name)
{
    // A negative d or l refuses the request.
    if (!Valid({uid}, {name}) || d < 0 || l < 0)
        return Refused(63);
    std::string line = Head(63, gid, uid) + Format("d|%d|l|%d", d, l);
    if (name)
        line += Format("|n|%s|", name);
    return Make(63, line);
}

WebRequest AboutUser(int functionId, int gid, const char* uid, const char* name)
{
    if (!Valid({uid}, {name}))
        return Refused(functionId);
    // Several function ids share this builder. Without a name the line ends right after the uid,
    // with no '|'.
    std::string line = Format("f|%d|i|%d|u|%s", functionId, gid, uid);
    if (name)
        line += Format("|n|%s|", name);
    return Make(functionId, line);
}

WebRequest PointReputation(int gid, const char* uid, const char* name, int rating)
{
    // Only the ratings 1 and 5 are accepted.
    if (!Valid({uid, name}) || (rating != 1 && rating != 5))
        return Refused(68);
    return Make(68, Head(68, gid, uid) + Format("n|%s|r|%d|", name, rating));
}

WebRequest UploadPhoto(int gid, const char* uid, const char* data)
{
    if (!Valid({uid, data}))
        return Refused(71);
    // This request is sent as a POST, so SendLine adds no '|' and applies no GET size check.
    return Make(71, Head(71, gid, uid) + Format("d|%s|", data), WebRequest::kPost);
}

WebRequest HeadOnly(int functionId, int gid, const char* uid)
{
    if (!Valid({uid}))
        return Refused(functionId);
    std::string line = Head(functionId, gid, uid);
    // For 103 the head's trailing '|' is removed, giving for example "f|103|i|7|u|42".
    if (functionId == 103)
        line.pop_back();
    return Make(functionId, line);
}

WebRequest MessageCount(int gid, const char* uid, const std::vector<int>& types, int r)
{
    if (!Valid({uid}))
        return Refused(74);
    std::string line = Head(74, gid, uid);
    // Here r is sent only together with a type filter, whereas 75 sends r even when there is no
    // filter.
    if (!types.empty())
        line += Format("t|%s|r|%d|", TypeList(types).c_str(), r);
    return Make(74, line);
}

WebRequest MessageHeaders(int gid, const char* uid, const std::vector<int>& types, int r, int a, int c)
{
    if (!Valid({uid}))
        return Refused(75);
    std::string line = Head(75, gid, uid);
    if (!types.empty())
        line += Format("t|%s|", TypeList(types).c_str());
    return Make(75, line + Format("r|%d|a|%d|c|%d|", r, a, c));
}

WebRequest SentMessageHeaders(int gid, const char* uid, const std::vector<int>& types, int a, int c)
{
    if (!Valid({uid}))
        return Refused(92);
    std::string line = Head(92, gid, uid);
    if (!types.empty())
        line += Format("t|%s|", TypeList(types).c_str());
    return Make(92, line + Format("a|%d|c|%d|", a, c));
}

WebRequest ByMessage(int functionId, int gid, const char* uid, int messageId)
{
    if (!Valid({uid}))
        return Refused(functionId);
    // Several message functions share this builder, each sending the message id as "m".
    return Make(functionId, Head(functionId, gid, uid) + Format("m|%d|", messageId));
}

WebRequest SendMessage(int gid, const char* uid, int type, const char* subject, const char* text, const char* recipient)
{
    if (!Valid({uid, subject, text, recipient}))
        return Refused(77);
    // The fields go out as type t, subject l, text o and recipient n.
    return Make(77, Head(77, gid, uid) + Format("t|%d|l|%s|o|%s|n|%s|", type, subject, text, recipient));
}

WebRequest UpdateUserInfo(int gid, const char* uid, const UserInfo& info)
{
    // A null text or a −1 for emailFlag or sex leaves that field out; only the birthday field ends
    // with '|'.
    if (!Valid({uid}, {info.email, info.country, info.firstName, info.lastName, info.birthday}))
        return Refused(82);
    std::string line = Format("f|%d|i|%d|u|%s", 82, gid, uid);
    if (info.email)
        line += Format("|email|%s", info.email);
    if (info.emailFlag != -1)
        line += Format("|email_flag|%d", info.emailFlag);
    if (info.country)
        line += Format("|country|%s", info.country);
    if (info.firstName)
        line += Format("|firstname|%s", info.firstName);
    if (info.lastName)
        line += Format("|lastname|%s", info.lastName);
    if (info.sex != -1)
        line += Format("|sex|%d", info.sex);
    if (info.birthday)
        line += Format("|birthday|%s|", info.birthday);
    return Make(82, line);
}

WebRequest TrophyIcon(int gid, const char* uid, int trophy)
{
    if (!Valid({uid}))
        return Refused(84);
    return Make(84, Head(84, gid, uid) + Format("t|%d|", trophy));
}

WebRequest AwardTrophies(int gid, const char* uid, const std::vector<int>& trophies)
{
    // An empty trophy list refuses the request.
    if (!Valid({uid}) || trophies.empty())
        return Refused(85);
    std::string ids;
    // For example, {4, 9} gives "4,9".
    for (size_t i = 0; i < trophies.size(); ++i)
        ids += Format(i + 1 < trophies.size() ? "%d," : "%d", trophies[i]);
    return Make(85, Head(85, gid, uid) + Format("t|%s|", ids.c_str()));
}

WebRequest ForProduct(int functionId, int gid, const char* uid, int product)
{
    if (!Valid({uid}))
        return Refused(functionId);
    std::string line = Head(functionId, gid, uid);
    // A product of −1 is left out, and function 88 goes as a POST.
    if (product != -1)
        line += Format("p|%d|", product);
    return Make(functionId, line, functionId == 88 ? WebRequest::kPost : WebRequest::kGet);
}

WebRequest UserGameTrophyList(int gid, const char* uid, int product, const char* name)
{
    if (!Valid({uid}, {name}))
        return Refused(87);
    std::string line = Format("f|%d|i|%d|u|%s", 87, gid, uid);
    if (product != -1)
        line += Format("|p|%d", product);
    if (name)
        line += Format("|n|%s|", name);
    return Make(87, line);
}

WebRequest GeneralCondition(int gid, const char* language)
{
    if (!Valid({language}))
        return Refused(98);
    // This request has no user, so the head carries a fixed uid literal.
    return Make(98, Head(98, gid, "12345") + Format("l|%s|", language));
}

WebRequest Avatar(int functionId, int gid, const char* uid, const char* avatarId)
{
    if (!Valid({uid, avatarId}))
        return Refused(functionId);
    // Several avatar functions share this builder, and the line ends after the avatar id.
    return Make(functionId, Format("f|%d|i|%d|u|%s|d|%s", functionId, gid, uid, avatarId));
}

} // namespace web
} // namespace vantor
