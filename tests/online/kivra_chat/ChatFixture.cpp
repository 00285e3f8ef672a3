/*
 * Builds the chat screen tests on top of the friends fixture. SetUp installs an auto-start hook
 * that records each request as "mode name" in s_started, and TearDown removes the hook before the
 * base teardown runs. startServer must run before peer, because peers connect to m_server's port.
 * openChat pushes a chat screen and stores the request count it has seen by then. frameNow,
 * regionOf and countColour turn the drawn frames into pixels that the tests can compare.
 */
#include "online/kivra_chat/ChatFixture.h"

#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "VantorUser.h"

#include "host/NetSettings.h"
#include "online/kivra_pictures/ReviewedPicture.h"

#include <gtest/gtest.h>

namespace kivra_chat
{

// The list is static, so the hook lambda can reach it without capturing the fixture.
std::vector<std::string> ChatScreenTest::s_started;

void ChatScreenTest::SetUp()
{
    FriendsScreenTest::SetUp();
    // The list is cleared for each test because, being static, it outlives each fixture.
    s_started.clear();
    CKivra::SetAutoStartEntry([](int mode, const char* name)
                              { s_started.push_back(std::to_string(mode) + " " + (name ? name : "")); });
}

void ChatScreenTest::TearDown()
{
    // The hook is cleared here, so later tests never write to this fixture's list.
    CKivra::SetAutoStartEntry(nullptr);
    FriendsScreenTest::TearDown();
}

bool ChatScreenTest::startServer()
{
    m_server = std::make_unique<test_support::ChatTestServer>();
    // A port of 0 means the server did not start, and the test can then report the server's log.
    if (m_server->port() == 0)
        return false;
    for (const char* user : {"bob", "ann", "carl"})
        EXPECT_TRUE(m_server->addAccount(user, "pw"));
    host::NetSettings::setTlsEnabled(false);
    open(m_server->config());
    KivraState::m_gl_chat->Login("bob", "pw");
    // The result is whether login finished while pumpUntil kept the client running.
    return pumpUntil([] { return KivraState::m_gl_chat->IsLoggedIn(); });
}

std::unique_ptr<test_support::ChatPeer> ChatScreenTest::peer(const std::string& user)
{
    auto p = std::make_unique<test_support::ChatPeer>(
        user + "@" + std::string(test_support::ChatTestServer::kDomain) + "/peer", "pw", m_server->port());
    EXPECT_TRUE(p->ready());
    return p;
}

std::string ChatScreenTest::roomAddress(const std::string& shortName)
{
    return shortName + "@rooms." + std::string(test_support::ChatTestServer::kDomain);
}

Chat& ChatScreenTest::openChat(const std::vector<FriendRow>& friends, const std::string& room)
{
    openFriends(friends);
    kivra::VantorChatRoom* chatRoom = KivraState::m_gl_chat->CreateChatRoom(room.c_str(), "bob");
    m_chat = new Chat(&root(), chatRoom);
    EXPECT_TRUE(root().PushKivraState(m_chat));
    root().Update();
    settle();
    // Requests made while opening the screen are counted as already seen.
    m_seen = s_service->requests().size();
    return *m_chat;
}

std::string ChatScreenTest::current() const
{
    // An empty string means the screen has no room.
    return m_chat->GetRoom() ? m_chat->GetRoom()->GetJid() : "";
}

kivra_draw::Picture ChatScreenTest::frameNow()
{
    // The same phase of the caret's blink and of the waiting animations in every frame.
    KivraState::m_frameCount = 0;
    kivra_pictures::drawFreshFrame(root());
    return screen();
}

std::vector<uint8_t> ChatScreenTest::regionOf(const kivra_draw::Picture& p, int x0, int y0, int x1, int y1)
{
    std::vector<uint8_t> bytes;
    // The bytes go row by row, left to right, with each pixel's channels in order.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c : p.at(x, y))
                bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}

int ChatScreenTest::countColour(unsigned argb)
{
    const kivra_draw::Picture shown = frameNow();
    // Alpha is dropped; for example, 0xFF928000 becomes {146, 128, 0}.
    const std::array<int, 3> want = {int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255)};
    int count = 0;
    // Only the conversation area is counted: x from 60 to 394 and y from 72 to 267.
    for (int y = 72; y < 268; ++y)
        for (int x = 60; x < 395; ++x)
            count += shown.at(x, y) == want;
    return count;
}

Chat* ChatScreenTest::chatOnStack()
{
    return static_cast<Chat*>(root().GetChatState());
}

} // namespace kivra_chat
