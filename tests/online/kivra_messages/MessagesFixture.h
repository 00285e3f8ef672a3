// The messages screen's tests' fixture: player "bob" against the fake web service, whose canned
// replies for the message lists, the message read and the friend list reach the screen through
// the components as the server's would, and ways to touch the screen.
#pragma once

#include "NEW_STYLE_Game/KivraStateMessage.h"

#include "online/kivra_friends/FriendsFixture.h"

#include <string>
#include <vector>

namespace kivra_messages
{

using Messages = KivraStateMessage;

//! One message header as the list replies carry it.
struct MessageRow
{
    int id;
    int type;
    std::string title; //!< as sent: Base64 for type 2 and on the sent list
    std::string sender;
    int read = 0;
    std::string created = "2009-05-01 13:45:09";
};

class MessagesScreenTest : public kivra_friends::FriendsScreenTest
{
protected:
    //! The text as coreutils base64 encodes it.
    std::string base64(const std::string& text);
    //! The service's received list (75) and sent list (92) replies for these rows.
    void serveReceived(const std::vector<MessageRow>& rows);
    void serveSent(const std::vector<MessageRow>& rows);
    //! The service's reply to reading a message (76) or a sent message (93).
    void serveBody(int function, const std::string& body);
    //! Opens the client as "bob" with the received list fetched, as the menu does, and pushes the
    //! screen; requests are counted from then on.
    Messages& openMessages(const std::vector<MessageRow>& rows, const char* recipient = nullptr);

    bool touch(int type, int x, int y) { return root().GetCurState()->HandleEvent({1, type, x, y}); }
    void tap(int x, int y)
    {
        touch(kivra::EVENT_PRESS, x, y);
        touch(kivra::EVENT_RELEASE, x, y);
    }
    //! The middle of a list row as shown.
    int rowY(int row) const { return 50 + row * 46 + 23 - m_messages->GetScrollOffset(); }
    void tapMessage(int row) { tap(200, rowY(row)); }
    //! Taps the row twice: selects, then opens it; the answers are settled.
    void openMessage(int row);
    const char* boxText();

    Messages* m_messages = nullptr;
};

} // namespace kivra_messages
