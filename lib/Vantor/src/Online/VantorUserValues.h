// What the user components of both kits keep from the account replies, and the parsers of the
// replies whose layout they share. Every value is cut to the size of its field.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace vantor
{

struct UserValues
{
    struct GameRow
    {
        std::string productId;
        std::string name;
        int trophies = 0;
    };
    struct AvatarRow
    {
        std::string id;
        std::string second;
        int state = 0;
    };
    struct GameIcon
    {
        std::string copy;
        std::string shortText; //!< at most 7 characters
        int value = 0;
    };

    // Reply 81 (information) and 53 (country).
    std::string userNumber;
    std::string userName;
    std::string email;
    int emailFlag = 0;
    std::string country;
    std::string avatarId;
    std::string avatarSuffix;
    double reputation = 0.0;
    std::string profile9;
    std::string profile10;
    int profile11 = 0;
    std::string profile12;
    int profile13 = 0;
    int totalTrophies = 0;
    // Reply 67.
    int badReputationCount = 0;
    int goodReputationCount = 0;

    std::vector<GameRow> games;     //!< reply 63
    std::vector<AvatarRow> avatars; //!< reply 103
    std::string userData;           //!< reply 65
    int bestScore = -1;             //!< reply 69
    std::string namedUser;          //!< replies that begin with "n"
    GameIcon gameIcon;              //!< reply 90

    using Tokens = std::vector<std::string>;

    //! Clears the named user before a reply about a user; for the functions in named, reads the
    //! "n" prefix. Where the reply's values start.
    size_t StartReply(int functionId, const Tokens& tokens, std::initializer_list<int> named);
    //! The replies both kits read alike (53, 63, 65, 67, 69, 90), values from start; false for
    //! any other function.
    bool ReadShared(int functionId, const Tokens& tokens, const std::string& data, size_t start);

    //! A reply beginning "n" names its user in token 1 (kept) and has its values from token 2;
    //! returns where the values start.
    size_t ReadNamedUser(const Tokens& tokens);
    //! 63: rows from token start, one per '|' of data plus one (less one when named).
    void ReadGameList(const Tokens& tokens, const std::string& data, size_t start);
    //! 67: "reputation,bad,good" at token start.
    void ReadReputation(const Tokens& tokens, size_t start);
    //! 81: the 14 values at start + 1, + 3, … + 27.
    void ReadInfo(const Tokens& tokens, size_t start);
    //! 90: copy of token 1, token 3 (7 characters) and the integer of token 5.
    void ReadGameIcon(const Tokens& tokens);
    //! 103: one row per '|' of data plus one, texts cut to chars; stockIds applies the stock-avatar
    //! naming to each row.
    void ReadAvatarList(const std::string& data, size_t chars, bool stockIds);
};

} // namespace vantor
