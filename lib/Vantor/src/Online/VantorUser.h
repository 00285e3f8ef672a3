// The community client's account component: registration, password and name changes, profile,
// reputation, pictures, game and trophy lists, trophy upload, the advertisement feed, the general
// conditions and the attention notice. It keeps what the replies carry (UserValues and the fields
// below) before the observer hears of the success.
#pragma once

#include "VantorUserValues.h"
#include "VantorWebComponent.h"

#include <string>

namespace kivra
{

class VantorUser : public VantorWebComponent, public vantor::UserValues
{
public:
    // Requests; a refused one reports failure −100 at once and returns 0.
    int sendRegister(const char* user, const char* password, const char* email, const char* country, int emailFlag,
                     const char* token, const char* language, const char* udid);         // 11
    int sendChangeUserName(const char* user, const char* password, const char* newName); // 14
    int sendChangePassword(const char* user, const char* oldPassword, const char* newPassword,
                           const char* confirmation);         // 50
    int sendRetrievalPassword(const char* user);              // 52
    int sendGetUserGameList(const char* name, int d, int l);  // 63
    int sendGetReputation(const char* name);                  // 67
    int sendPointUserReputation(const char* name, int value); // 68
    int sendGetUserPhoto(const char* name);                   // 70
    int sendUploadUserPhoto(const char* data);                // 71
    int sendGetUserInfo(const char* name);                    // 81
    int sendUpdateUserInfo(const char* email, int emailFlag, const char* country, const char* firstName,
                           const char* lastName, int sex, const char* birthday); // 82
    int sendGetTrophyIcon(int trophy);                                           // 84
    //! The ids joined by ','; refused when they do not fit the 256-byte list.
    int sendAwardTrophy(const int* ids, int count);               // 85
    int sendGetGameTrophyList(int product);                       // 86
    int sendGetUserGameTrophyList(int product, const char* name); // 87
    int sendGetAdvRSS(int product);                               // 88
    int sendGetGameIcon(int product);                             // 90
    int sendGetGeneralCondition(const char* language);            // 98
    int sendGetAttention();                                       // 99
    int sendDownloadAvatar(const char* avatarId);                 // 101
    int sendDelCustomAvatar(const char* avatarId);                // 102
    int sendGetAvatarList();                                      // 103

    void setUserNumber(const char* text) { userNumber = text ? std::string(text).substr(0, 15) : std::string(); }
    void setPassword(const char* text) { m_password = text ? text : ""; }

    int getUserNumber() const;
    const char* getUserName() const { return userName.c_str(); }
    const char* getPassword() const { return m_password.c_str(); }
    const char* getEmail() const { return email.c_str(); }
    int getEmailFlag() const { return emailFlag; }
    const char* getCountry() const { return country.c_str(); }
    const char* getAvatarId() const { return avatarId.c_str(); }
    double getUserReputation() const { return reputation; }
    int getUserBadReputationCount() const { return badReputationCount; }
    int getUserGoodReputationCount() const { return goodReputationCount; }
    int getTotalTrophy() const { return totalTrophies; }
    const char* getOtherUserAvatar() const { return otherAvatar.c_str(); }

    // List rows: null or −1 for an index outside the list.
    int getNumberUserGameList() const { return static_cast<int>(games.size()); }
    const char* getUserGamePID(int i) const;
    const char* getUserGameName(int i) const;
    int getUserGameTrophy(int i) const;
    int getNumberAvatarList() const { return static_cast<int>(avatars.size()); }
    const char* getUserAvatarId(int i) const;
    int getUserAvatarState(int i) const;

    std::string suggestedName; //!< offered by a failed registration (16)
    bool inGame = false;       //!< reply 64
    std::string stateText1;
    std::string stateText2;
    int stateValue = -1;
    int trophyCount = 0;     //!< reply 79
    std::string otherAvatar; //!< reply 70 about another user (63)
    std::string otherAvatarSuffix;
    std::string attention; //!< reply 99

protected:
    void OnUpdateSuccess(int functionId) override;
    void OnUpdateFailure(int functionId) override;

private:
    void ReadState(const Tokens& tokens, size_t start);
    void ReadPhoto(const Tokens& tokens);

    std::string m_password;
};

} // namespace kivra
