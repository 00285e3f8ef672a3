// The leaderboard kit's user component. It sends only what a caller passes to SendByGet or
// SendByPost; what it adds is the parsing of the account replies (a superset of the community
// client's, with its own layout for some), the advertisement feed and the live feeds.
#pragma once

#include "3rdParty/XMLParser/Rss.h"
#include "VantorUserValues.h"
#include "VantorWebComponent.h"

#include <string>
#include <utility>
#include <vector>

class VantorUser : public VantorWebComponent, public vantor::UserValues
{
public:
    VantorUser();
    ~VantorUser() override;

    std::string accountExtra;    //!< reply 81's further value (255)
    std::string wholeData58;     //!< reply 58
    int state = -1;              //!< reply 64
    std::string stateText;       //!< reply 64 (15)
    int stateValue = -1;         //!< reply 64
    std::string ownAvatar;       //!< reply 70 (31)
    std::string ownAvatarExtra;  //!< reply 70 (31)
    std::string otherAvatar;     //!< reply 70 about another user (31)
    std::string otherExtra;      //!< reply 70 about another user (31)
    int trophyIconMode = -1;     //!< how reply 84 is kept; nothing sets it
    std::string trophyIconFirst; //!< reply 84
    std::string trophyIconSecond;
    std::vector<slim::channel> channels; //!< reply 88
    std::string feedAttachment;          //!< reply 89
    std::string conditionD;              //!< reply 98
    std::string conditionT;
    std::string chatWarning;      //!< reply 99
    std::string downloadedAvatar; //!< reply 101
    std::string otherUserData;    //!< reply 101 about another user
    int feedCount = -1;           //!< reply 111
    std::vector<std::pair<std::string, std::string>> feeds;

protected:
    void OnUpdateSuccess(int functionId) override;

private:
    void ReadState(const Tokens& tokens);
    void ReadPhoto(const Tokens& tokens);
    void ReadTrophyIcon(const Tokens& tokens, const std::string& data);
    void ReadFeeds(const Tokens& tokens);
};
