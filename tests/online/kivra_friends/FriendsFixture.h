// The friends screen's tests' fixture: player "bob" against the fake web service, with a friend
// list the service hands to the friends component before the screen opens, and ways to touch the
// screen.
#pragma once

#include "NEW_STYLE_Game/KivraStateFriends.h"

#include "online/kivra_login/LoginFixture.h"
#include "support/TempFolder.h"

#include <string>
#include <utility>
#include <vector>

namespace kivra_friends
{

using Friends = KivraStateFriends;

//! One friend as the list reply carries it.
struct FriendRow
{
    FriendRow(std::string n, int s = 1, std::string a = "", std::string l = "EN")
        : name(std::move(n)), state(s), avatar(std::move(a)), language(std::move(l))
    {
    }
    std::string name;
    int state;
    std::string avatar;
    std::string language;
    double reputation = 3;
    int trophies = 40;
    std::string country = "FR";
    std::string game = "Lake Cup";
};

class FriendsScreenTest : public kivra_login::ClientLoginTest
{
protected:
    //! The service's friend list reply (function 61) for these rows.
    void serveFriends(const std::vector<FriendRow>& rows);
    //! Opens the client as "bob", lets the friends component read rows and pushes the screen
    //! (chooser mode with a buffer); requests are counted from then on.
    Friends& openFriends(const std::vector<FriendRow>& rows, char* chooser = nullptr, bool invite = true,
                         const std::string& chatConfig = "");
    //! The friend's row on the list.
    void tapRow(int row);
    //! Opens the details of the friend on the row.
    void openDetails(int row);
    void press(int x, int y) { m_screen->HandleEvent({1, kivra::EVENT_PRESS, x, y}); }
    void hold(int x, int y) { m_screen->HandleEvent({0, kivra::EVENT_HELD, x, y}); }
    void release(int x, int y) { m_screen->HandleEvent({0, kivra::EVENT_RELEASE, x, y}); }
    //! A small PNG of the side in Base64, as the server sends pictures.
    std::string encodedPicture(int side = 8);
    const char* noticeText();
    //! The values of key in the requests of function sent so far, in order.
    std::vector<std::string> sentValues(int function, const std::string& key) const;

    Friends* m_screen = nullptr;
    test_support::TempFolder m_work;
};

} // namespace kivra_friends
