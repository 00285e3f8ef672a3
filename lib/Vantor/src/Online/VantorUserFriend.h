// The community client's friends: the friend count, a page of the friend list with each friend's
// details, and friend requests (ask, confirm or refuse, remove).
#pragma once

#include "VantorWebComponent.h"

#include <string>
#include <vector>

namespace kivra
{

class VantorUserFriend : public VantorWebComponent
{
public:
    int sendAddUserFriend(const char* name, const char* message); // 59
    int sendDelUserFriend(const char* name);                      // 60
    int sendGetUserFriends(int a, int c);                         // 61
    int sendConfirmUserFriend(const char* name, bool accept);     // 62
    int sendGetUserFriendsCount();                                // 73

    // Rows 0 … count − 1; outside them, or without a list: null, −1.0 or −1.
    const char* GetName(int i) const;
    const char* GetCountry(int i) const;
    double GetReputation(int i) const;
    int GetState(int i) const;
    const char* GetCurrentGame(int i) const;
    const char* GetCurrentLanguage(int i) const;
    const char* GetAvatarId(int i) const;
    int GetTotalTrophyScore(int i) const;
    //! The count last announced: reply 73's friend count (within 0 … kMaxRows), or the rows of
    //! the list reply 61 holds.
    int GetFriendsCount() const { return m_count; }
    //! The rows held, which is what a screen may walk (none after a count alone).
    int GetListedCount() const { return static_cast<int>(m_rows.size()); }

protected:
    void OnUpdateSuccess(int functionId) override;

private:
    struct Row
    {
        std::string first;
        std::string name;
        std::string country;
        double reputation = 0.0;
        int value1 = 0;
        int value2 = 0;
        int totalTrophyScore = 0;
        int state = 0;
        std::string currentGame;
        int value3 = 0;
        std::string language;
        std::string avatarId;
        std::string avatarSuffix;
    };

    const Row* At(int i) const;

    int m_count = 0;
    std::vector<Row> m_rows;
};

} // namespace kivra
