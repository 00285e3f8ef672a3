/*
 * Helpers that store the fake web service's canned replies in the pipe-and-caret form the
 * components parse, and that open the messages screen as the menu does. A serve call only stores a
 * body for a function number, so it must come before the request that fetches it. openMessages
 * fetches the received list through the message component first, then restarts the request count
 * so sent() sees only what the screen itself sends.
 */
#include "online/kivra_messages/MessagesFixture.h"

#include "CKivraMessageBox.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>

namespace kivra_messages
{

// Writes the text to a work file and pipes it through base64 -w0, so the result has no line
// breaks; empty text gives "" without the check failing.
std::string MessagesScreenTest::base64(const std::string& text)
{
    const std::string file = m_work.path("text.bin");
    test_support::writeBytes(file, text);
    std::string out;
    if (FILE* pipe = popen(("base64 -w0 '" + file + "'").c_str(), "r"))
    {
        char chunk[256];
        size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
            out.append(chunk, n);
        pclose(pipe);
    }
    EXPECT_FALSE(out.empty() && !text.empty());
    return out;
}

void MessagesScreenTest::serveReceived(const std::vector<MessageRow>& rows)
{
    // Received rows are id, type, title, sender, x, created and read, joined by ^ and each ended
    // by |; e.g. {1, 8, "Hi", "ann"} gives "1^8^Hi^ann^x^2009-05-01 13:45:09^0|".
    std::string body = "f|75|r|s|x|" + std::to_string(rows.size()) + "|y|";
    for (const MessageRow& r : rows)
        body += std::to_string(r.id) + "^" + std::to_string(r.type) + "^" + r.title + "^" + r.sender + "^x^" +
                r.created + "^" + std::to_string(r.read) + "|";
    s_service->setBodyFor(75, body);
}

void MessagesScreenTest::serveSent(const std::vector<MessageRow>& rows)
{
    // Sent rows carry no type and put x before the sender.
    std::string body = "f|92|r|s|x|" + std::to_string(rows.size()) + "|y|";
    for (const MessageRow& r : rows)
        body += std::to_string(r.id) + "^" + r.title + "^x^" + r.sender + "^" + r.created + "^" +
                std::to_string(r.read) + "|";
    s_service->setBodyFor(92, body);
}

void MessagesScreenTest::serveBody(int function, const std::string& body)
{
    s_service->setBodyFor(function, "f|" + std::to_string(function) + "|r|s|" + body);
}

Messages& MessagesScreenTest::openMessages(const std::vector<MessageRow>& rows, const char* recipient)
{
    // With no root a fresh client is opened, which is what tests that reset m_root rely on.
    if (!m_root)
        open();
    KivraState::m_gl_user->userName = "bob";
    for (kivra::VantorWebComponent* component : std::initializer_list<kivra::VantorWebComponent*>{
             KivraState::m_gl_user, KivraState::m_gl_message, KivraState::m_gl_userFriend})
        component->SetUID("u7");
    serveReceived(rows);
    KivraState::m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
    settle();
    EXPECT_EQ(KivraState::m_gl_message->getMsgListCount(), static_cast<int>(rows.size()));
    m_seen = s_service->requests().size();
    m_messages = new Messages(&root(), recipient);
    EXPECT_TRUE(root().PushKivraState(m_messages));
    root().Update();
    return *m_messages;
}

void MessagesScreenTest::openMessage(int row)
{
    // Rows below the fourth are scrolled into view first.
    if (row > 3)
        m_messages->ChangeOffset((row - 3) * 46);
    tapMessage(row);
    tapMessage(row);
    settle();
}

const char* MessagesScreenTest::boxText()
{
    return m_messages->GetMessageBox()->GetText();
}

} // namespace kivra_messages
