// Writing and sending: the local checks in their order, the subject taken from the body's first
// line (read back from the request with Python), the sent notice, and the friends screen as the
// place a message to a friend ends.
#include "NEW_STYLE_Game/KivraStateFriends.h"
#include "StringManager.h"

#include "online/kivra_messages/MessagesFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

using kivra_friends::Friends;
using kivra_messages::Messages;
using kivra_messages::MessagesScreenTest;

class SendTest : public MessagesScreenTest
{
protected:
    // Taps (200, 77) first so the text goes into the editor that tap opens; the tests read it back
    // as the recipient, key "n" of request 77.
    void typeRecipient(const std::string& to)
    {
        tap(200, 77);
        typeIntoEditor(to);
    }
    void typeBody(const std::string& body)
    {
        tap(200, 150);
        typeIntoEditor(body);
    }
    //! What Python decodes from the Base64 value of key in the last request 77.
    std::string pythonDecoded(const std::string& key)
    {
        // Only the last value is decoded, so a key sent more than once is judged by its latest
        // request.
        const std::vector<std::string> values = sentValues(77, key);
        if (values.empty())
            return "<none>";
        std::string out;
        // Python gives a decoder independent of the client's Base64. Writing to sys.stdout.buffer
        // passes raw bytes, so multi-byte characters come back unchanged. The value can sit in
        // single quotes because the Base64 alphabet has no quote.
        const std::string command =
            "python3 -c 'import base64,sys; sys.stdout.buffer.write(base64.b64decode(sys.argv[1]))' '" + values.back() +
            "'";
        // If popen fails the result stays empty, which also fails the caller's comparison.
        if (FILE* pipe = popen(command.c_str(), "r"))
        {
            char chunk[256];
            size_t n = 0;
            // Reads 256-byte chunks until fread returns 0 at the end of Python's output.
            while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
                out.append(chunk, n);
            pclose(pipe);
        }
        return out;
    }
};

TEST_F(SendTest, TheChecksComeInOrderBeforeAnyRequest)
{
    Messages& screen = openMessages({});
    screen.OnMenuItemClicked(Messages::kWriteId);
    ASSERT_EQ(screen.GetSubState(), Messages::SUB_WRITE);
    // An empty recipient gives text 179 whether or not there is a body, so the recipient is
    // checked first. A recipient failing its own check ("a.b") gives error 67 before the empty
    // body is noticed. Only a good recipient ("ann") reaches the body check, text 188.
    const struct
    {
        const char* to;
        const char* body;
        std::string text;
    } cases[] = {{"", "", kivra::GetString(179, -1)},
                 {"", "hi", kivra::GetString(179, -1)},
                 {"a.b", "", KivraState::GetErrorString(67)},
                 {"ann", "", kivra::GetString(188, -1)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.to) + "/" + c.body);
        typeRecipient(c.to);
        // The body typed in the "hi" case would otherwise stay in the editor for the later cases,
        // so an empty body is made by ending the string at its first byte instead of typing
        // nothing.
        if (*c.body)
            typeBody(c.body);
        else
            screen.GetBody()[0] = 0;
        // Each case must go straight to the message box, never to SUB_WAIT, which shows the check
        // is local.
        screen.OnMenuItemClicked(KivraState::kGoId);
        ASSERT_EQ(screen.GetSubState(), Messages::SUB_BOX);
        EXPECT_EQ(boxText(), c.text);
        // Tapping (240, 160) closes the box and returns to the writing page for the next case.
        tap(240, 160);
        EXPECT_EQ(screen.GetSubState(), Messages::SUB_WRITE);
    }
    // settle() lets any queued request go out, so an empty sent list shows that none of the four
    // failures sent anything.
    settle();
    EXPECT_TRUE(sent().empty());
}

TEST_F(SendTest, TheSubjectIsTheFirstLineCutTo31BytesOfWholeCharacters)
{
    // The subject stops at the first newline and at 31 bytes. 30 plain bytes plus a 2-byte
    // sequence would need 32, and so would 29 plus a 3-byte one, so both drop the whole character.
    // 27 plus two 2-byte sequences is exactly 31 and is kept.
    const struct
    {
        std::string body;
        std::string subject;
    } cases[] = {{"0123456789\nsecond line", "0123456789"},
                 {std::string(40, 'x'), std::string(31, 'x')},
                 {std::string(31, 'y') + "\nz", std::string(31, 'y')},
                 // A character across byte 31 is left out whole.
                 {std::string(30, 'a') + "\xc3\xa9t\xc3\xa9", std::string(30, 'a')},
                 {std::string(29, 'b') + "\xe2\x82\xac", std::string(29, 'b')},
                 {std::string(27, 'c') + "\xc3\xa9\xc3\xa9", std::string(27, 'c') + "\xc3\xa9\xc3\xa9"}};
    Messages& screen = openMessages({});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body);
        // Each iteration writes again on the same screen, which the previous one left on the
        // received list.
        screen.OnMenuItemClicked(Messages::kWriteId);
        typeRecipient("ann");
        typeBody(c.body);
        // The request count is taken just before Go, since every iteration adds requests to the
        // same service.
        m_seen = s_service->requests().size();
        screen.OnMenuItemClicked(KivraState::kGoId);
        EXPECT_EQ(screen.GetSubState(), Messages::SUB_WAIT);
        settle();
        // Field "n" carries the recipient as typed, while "l" and "o" carry the subject and the
        // whole body in Base64.
        EXPECT_EQ(sentValues(77, "n"), std::vector<std::string>{"ann"});
        EXPECT_EQ(pythonDecoded("l"), c.subject);
        EXPECT_EQ(pythonDecoded("o"), c.body);
        // Without a recipient given, the notice follows the fresh received list.
        serveReceived({});
        reply(77, "");
        ASSERT_EQ(screen.GetSubState(), Messages::SUB_BOX);
        EXPECT_EQ(boxText(), std::string(kivra::GetString(178, -1)));
        // Closing the notice shows the received list on this same screen; no other state becomes
        // current.
        tap(240, 160);
        EXPECT_EQ(screen.GetSubState(), Messages::SUB_RECEIVED);
        EXPECT_EQ(root().GetCurState(), &screen);
    }
}

TEST_F(SendTest, AMessageToAFriendEndsInTheFriendsScreen)
{
    Friends& friends = openFriends({{"ann"}});
    openDetails(0);
    friends.OnMenuItemClicked(Friends::kMessageId);
    // The friend's message item makes a message screen current, opened on the writing page with
    // the friend as recipient.
    ASSERT_EQ(root().GetCurState()->State(), KivraState::STATE_MESSAGE);
    m_messages = static_cast<Messages*>(root().GetCurState());
    EXPECT_EQ(m_messages->GetSubState(), Messages::SUB_WRITE);
    EXPECT_STREQ(m_messages->GetTo(), "ann");
    typeBody("see you at the lake");
    m_messages->OnMenuItemClicked(KivraState::kGoId);
    reply(77, "");
    ASSERT_EQ(m_messages->GetSubState(), Messages::SUB_BOX);
    EXPECT_EQ(boxText(), std::string(kivra::GetString(178, -1)));
    tap(240, 160);
    // The return to the friends screen is checked only after root().Update() runs.
    root().Update();
    EXPECT_EQ(root().GetCurState(), &friends);

    // Back on the writing page also returns there.
    friends.OnMenuItemClicked(Friends::kMessageId);
    // Back goes to whatever state is current, here the message screen the item just opened.
    root().GetCurState()->OnMenuItemClicked(KivraState::kBackId);
    root().Update();
    EXPECT_EQ(root().GetCurState(), &friends);
}

TEST_F(SendTest, AFriendChosenFromTheListBecomesTheRecipient)
{
    Messages& screen = openMessages({});
    screen.OnMenuItemClicked(Messages::kWriteId);
    serveFriends({{"ann"}, {"carl"}});
    // The friend list it opens is fed by the two friends served just before.
    screen.OnMenuItemClicked(Messages::kChooseFriendId);
    settle();
    ASSERT_EQ(root().GetCurState()->State(), KivraState::STATE_FRIENDS);
    // 58 + 50 + 25 = 133 is the height tapped for the second friend, "carl".
    tap(200, 58 + 50 + 25); // the second friend
    root().Update();
    // After the choice and an Update, the same message screen is current again, still writing,
    // with the chosen name as recipient.
    ASSERT_EQ(root().GetCurState(), &screen);
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_WRITE);
    EXPECT_STREQ(screen.GetTo(), "carl");
}

TEST_F(SendTest, AFailedSendShowsTheErrorAndReturnsToTheText)
{
    // Failure code 58 shows error text 67, while code 5 shows its own text 5.
    const struct
    {
        int code;
        int text; //!< the error text's code
    } cases[] = {{58, 67}, {5, 5}};
    Messages& screen = openMessages({});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        screen.OnMenuItemClicked(Messages::kWriteId);
        typeRecipient("ann");
        typeBody("hello");
        screen.OnMenuItemClicked(KivraState::kGoId);
        settle();
        // The failure is handed straight to the screen for request 77, after settle() has let the
        // send go out.
        screen.OnRequestFailure(77, c.code);
        ASSERT_EQ(screen.GetSubState(), Messages::SUB_BOX);
        EXPECT_STREQ(boxText(), KivraState::GetErrorString(c.text));
        // Closing the error returns to writing with the typed body kept.
        tap(240, 160);
        EXPECT_EQ(screen.GetSubState(), Messages::SUB_WRITE);
        EXPECT_STREQ(screen.GetBody(), "hello") << "nothing written is lost";
    }
}

} // namespace
