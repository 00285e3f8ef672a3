// The request lines of the web service's functions, one builder per function, in the exact token
// order the service expects. A component sends what a builder returns with its Send(); a request
// that lacks a required value or carries an invalid one comes back refused (ok false) and is
// reported as failure −100 without anything being sent.
//
// Lines are '|'-separated tokens starting "f|<function>|i|<game id>|u|<user id>|"; values must not
// contain '|', and a request with a text value that does (required or optional) is refused, so a
// value can never add fields of its own. Optional values are left out when null (texts) or −1
// (integers).
#pragma once

#include <string>
#include <vector>

namespace vantor
{

struct WebRequest
{
    enum Method
    {
        kGet,
        kGetWithoutVersion, //!< the one request sent without the "&v=" version parameter
        kPost,
    };
    int functionId = -1;
    std::string line;
    Method method = kGet;
    bool ok = true;
};

namespace web
{

//! A refused request of function id.
WebRequest Refused(int functionId);

struct ScoreEntry
{
    int board = 0;
    int type = 0;
    int score = 0;
    std::vector<int> values; //!< further values of the entry, numbered from 1
};

WebRequest UploadScores(int gid, const char* uid, const std::vector<ScoreEntry>& entries); // 0
WebRequest ServerConfig(int gid, const char* gameVersion);                                 // 1
WebRequest Register(int gid, const char* user, const char* password, const char* email, const char* country,
                    int emailFlag, const char* language, const char* pushToken, const char* udid); // 11
WebRequest Ranking(int gid, const char* uid, int p, int t, int x, int c, int w, int l);            // 12
WebRequest ChangeUserName(int gid, const char* user, const char* password, const char* newName);   // 14
//! 15, the community client's form (the GET sending adds the final '|').
WebRequest ClientLogin(int gid, const char* user, const char* password, int t, int o, bool n, const char* pushToken,
                       const char* language, const char* udid, const char* gameVersion);
//! 15, the leaderboard form; t is sent when above 0.
WebRequest LeaderboardLogin(int gid, const char* user, const char* password, const char* udid, int o,
                            const char* pushToken, const char* language, int t, bool kivra, const char* gameVersion);
WebRequest ClientKeepAlive(int gid, const char* uid, int timeStamp); // 16
WebRequest LeaderboardKeepAlive(int gid, const char* uid);           // 16
WebRequest Logout(int gid, const char* uid, int timeStamp);          // 17
WebRequest ChangePassword(int gid, const char* user, const char* password, const char* newPassword,
                          const char* verifyPassword);                                 // 50
WebRequest RetrievePassword(int gid, const char* user);                                // 52
WebRequest AddFriend(int gid, const char* uid, const char* name, const char* message); // 59
WebRequest DeleteFriend(int gid, const char* uid, const char* name);                   // 60
WebRequest GetFriends(int gid, const char* uid, int a, int c);                         // 61
WebRequest ConfirmFriend(int gid, const char* uid, const char* name, int accept);      // 62
WebRequest GetUserGameList(int gid, const char* uid, int d, int l, const char* name);  // 63
//! 67 (reputation), 70 (photo) and 81 (user information): of name, or of the user without one.
WebRequest AboutUser(int functionId, int gid, const char* uid, const char* name);
WebRequest PointReputation(int gid, const char* uid, const char* name, int rating); // 68
WebRequest UploadPhoto(int gid, const char* uid, const char* data);                 // 71
//! The bare head: 52 (password reminder, u = the user name), 73 (friend count), 99 (attention)
//! and 103 (avatar list, written without the final '|').
WebRequest HeadOnly(int functionId, int gid, const char* uid);
WebRequest MessageCount(int gid, const char* uid, const std::vector<int>& types, int r);                 // 74
WebRequest MessageHeaders(int gid, const char* uid, const std::vector<int>& types, int r, int a, int c); // 75
WebRequest SentMessageHeaders(int gid, const char* uid, const std::vector<int>& types, int a, int c);    // 92
//! 76 (read), 78 (delete), 93 (read sent), 94 (delete sent).
WebRequest ByMessage(int functionId, int gid, const char* uid, int messageId);
WebRequest SendMessage(int gid, const char* uid, int type, const char* subject, const char* text,
                       const char* recipient); // 77

struct UserInfo
{
    const char* email = nullptr;
    int emailFlag = -1;
    const char* country = nullptr;
    const char* firstName = nullptr;
    const char* lastName = nullptr;
    int sex = -1;
    const char* birthday = nullptr;
};
WebRequest UpdateUserInfo(int gid, const char* uid, const UserInfo& info);            // 82
WebRequest TrophyIcon(int gid, const char* uid, int trophy);                          // 84
WebRequest AwardTrophies(int gid, const char* uid, const std::vector<int>& trophies); // 85
//! 86 (game trophy list), 88 (advertisement feed, by POST) and 90 (game icon).
WebRequest ForProduct(int functionId, int gid, const char* uid, int product);
WebRequest UserGameTrophyList(int gid, const char* uid, int product, const char* name); // 87
WebRequest GeneralCondition(int gid, const char* language);                             // 98
//! 101 (download avatar) and 102 (delete own avatar).
WebRequest Avatar(int functionId, int gid, const char* uid, const char* avatarId);

} // namespace web
} // namespace vantor
