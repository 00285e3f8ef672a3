/*
 * Sets up the friends screen tests: rows become the service's function 61 reply, the friends
 * component reads that reply as player "bob" before the screen is pushed, and taps and sent values
 * are worked out from screen geometry and the service's request log. openFriends must run first,
 * because tapRow, openDetails and noticeText use the m_screen it sets and sentValues counts from
 * its m_seen.
 */
#include "online/kivra_friends/FriendsFixture.h"

#include "CKivraMessageBox.h"
#include "KivraBase64.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <gtest/gtest.h>

namespace kivra_friends
{

void FriendsScreenTest::serveFriends(const std::vector<FriendRow>& rows)
{
    // The count comes first, then one row per friend with fields split by ^; std::to_string gives
    // the double reputation six decimals, so a default row named ann reads
    // x^ann^FR^3.000000,0,0^40^1^Lake Cup^0^EN^^|.
    std::string body = "f|61|r|s|x|" + std::to_string(rows.size()) + "|y|";
    for (const FriendRow& r : rows)
        body += "x^" + r.name + "^" + r.country + "^" + std::to_string(r.reputation) + ",0,0^" +
                std::to_string(r.trophies) + "^" + std::to_string(r.state) + "^" + r.game + "^0^" + r.language + "^" +
                r.avatar + "^|";
    s_service->setBodyFor(61, body);
}

Friends& FriendsScreenTest::openFriends(const std::vector<FriendRow>& rows, char* chooser, bool invite,
                                        const std::string& chatConfig)
{
    // A test that resets m_root gets a new client here; otherwise the open one is reused.
    if (!m_root)
        open(chatConfig);
    KivraState::m_gl_user->userName = "bob";
    for (kivra::VantorWebComponent* component :
         std::initializer_list<kivra::VantorWebComponent*>{KivraState::m_gl_user, KivraState::m_gl_message,
                                                           KivraState::m_gl_userFriend})
        component->SetUID("u7");
    serveFriends(rows);
    // The component reads the list before the screen exists, so the screen itself sends no request
    // on entry.
    KivraState::m_gl_userFriend->sendGetUserFriends(0, 0);
    settle();
    EXPECT_EQ(KivraState::m_gl_userFriend->GetFriendsCount(), static_cast<int>(rows.size()));
    root().SetInviteToPlay(invite);
    // From here on, sentValues skips every request logged before the screen was pushed.
    m_seen = s_service->requests().size();
    m_screen = new Friends(&root(), chooser);
    EXPECT_TRUE(root().PushKivraState(m_screen));
    root().Update();
    return *m_screen;
}

void FriendsScreenTest::tapRow(int row)
{
    // Rows start at y 58 and are 50 high; the tap lands in a row's middle, shifted by the scroll,
    // so row 1 at offset 0 is tapped at y 133.
    const int y = 58 + row * 50 + 25 - m_screen->GetScroll(Friends::LIST_FRIENDS).m_scrollOffset;
    press(200, y);
    release(200, y);
}

void FriendsScreenTest::openDetails(int row)
{
    tapRow(row);
    ASSERT_EQ(m_screen->GetSubState(), Friends::SUB_DETAILS);
}

std::string FriendsScreenTest::encodedPicture(int side)
{
    const std::string file = m_work.path("p" + std::to_string(side) + ".png");
    EXPECT_EQ(test_support::runCommand("convert -size " + std::to_string(side) + "x" + std::to_string(side) +
                                       " xc:'#3080c0' '" + file + "'"),
              0);
    const std::string png = test_support::readBytes(file);
    char* text = nullptr;
    int length = 0;
    base64_encode(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()), text, length);
    std::string encoded(text, static_cast<size_t>(length));
    delete[] text;
    return encoded;
}

const char* FriendsScreenTest::noticeText()
{
    return m_screen->GetMessageBox()->GetText();
}

std::vector<std::string> FriendsScreenTest::sentValues(int function, const std::string& key) const
{
    std::vector<std::string> values;
    const auto requests = s_service->requests();
    const std::string prefix = "f|" + std::to_string(function) + "|";
    for (size_t i = m_seen; i < requests.size(); ++i)
    {
        const std::string& d = requests[i].decoded;
        if (d.rfind(prefix, 0) != 0)
            continue;
        const size_t at = d.find("|" + key + "|");
        // A missing key yields an empty value for that request; a found one runs up to the next |,
        // so |d|a1| gives a1.
        const size_t start = at == std::string::npos ? d.size() : at + key.size() + 2;
        values.push_back(d.substr(start, d.find('|', start) - start));
    }
    return values;
}

} // namespace kivra_friends
