// The menu screen: its items, the replies that open the next screens, the trophy-binding question,
// the counter refresh and the logout. Painting is in KivraStateMenuPaint.cpp.
#include "NEW_STYLE_Game/KivraStateMenu.h"

#include "CGLImage.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "Chat/VantorChat.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "KivraUtil.h"
#include "KvrFormatText.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateChat.h"
#include "NEW_STYLE_Game/KivraStateFriends.h"
#include "NEW_STYLE_Game/KivraStateLogin.h"
#include "NEW_STYLE_Game/KivraStateMessage.h"
#include "NEW_STYLE_Game/KivraStateProfile.h"
#include "NEW_STYLE_Game/KivraStateTrophy.h"
#include "NEW_STYLE_Game/KivraSession.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorLogin.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <cstdio>

namespace
{

// One button of the icon grid: its menu id, the string index of its caption, its touch rectangle
// and the sprite frame shown when it is selected.
struct IconItem
{
    int id;
    int text;
    kivra::_TouchRect rect;
    int frame;
};
// Two rows of three buttons, each 69 by 71, in columns x 252, 326 and 400 and rows y 10 and 96.
// The order of the array is the order the items are added to the menu.
const IconItem kIcons[] = {
    {KivraStateMenu::kTrophiesId, 224, {326, 10, 69, 71}, 116},
    {KivraStateMenu::kProfileId, 221, {252, 10, 69, 71}, 115},
    {KivraStateMenu::kLogoutId, 2, {400, 10, 69, 71}, 117},
    {KivraStateMenu::kInboxId, 25, {400, 96, 69, 71}, 120},
    {KivraStateMenu::kChatRoomId, 223, {252, 96, 69, 71}, 118},
    {KivraStateMenu::kFriendsId, 240, {326, 96, 69, 71}, 119},
};
// The touch area over the reputation stars. A press inside it on the main page asks for the
// reputation.
const kivra::_TouchRect kStarsTouch = {130, 65, 120, 35};
// During the new-message notice, a release inside this window opens the inbox. A release anywhere
// else only closes the notice.
const kivra::_TouchRect kNoticeWindow = {99, 64, 282, 200};
//! The message kinds whose new messages count (bits of the message type mask).
const int kMessageTypes[] = {2, 1, 4, 8, 16, 32};
// The OR of the six bits in kMessageTypes (1|2|4|8|16|32 = 63), so headers of every kind are asked
// for.
const int kAllMessageTypes = 63;

} // namespace

// The constructor builds both menus, then chooses the first page: the new-message notice when any
// message is new, otherwise the main card. The refresh clock starts here, so the first automatic
// refresh comes kRefreshMs later.
KivraStateMenu::KivraStateMenu(KivraStateHandler* handler) : KivraState(handler, true)
{
    m_lastRefresh = kivra::QV_API_GET_TIME();
    m_mainMenu = new KivraMenu(0, 0);
    for (const IconItem& icon : kIcons)
    {
        m_mainMenu->AddMenuItem(this, icon.id, kivra::GetString(icon.text, -1), icon.rect);
        KivraMenuItem* item = m_mainMenu->GetItemById(icon.id);
        item->SetFont(3, 0);
        // The caption just under the 62-pixel button, clear of the news card below the second row.
        item->SetTitlePos(34, 64, 17, 0);
        item->SetSelPic(0, icon.frame, 0, 0);
    }
    m_mainMenu->AddMenuItem(this, kLeaderboardId, kivra::GetString(218, -1), {285, 281, 244, 28});
    KivraMenuItem* leaderboard = m_mainMenu->GetItemById(kLeaderboardId);
    leaderboard->SetPic(0, 230, 0, 0);
    leaderboard->SetSelPic(0, 231, 0, 0);
    leaderboard->SetFont(5, -1);
    leaderboard->SetTitlePos(122, 14, 3, 0);
    m_confirmMenu = CKivraMessageBox::GenerateConfirmMenu(this);
    // The box is created only when the base state has not already made one.
    if (!m_messageBox)
        m_messageBox = new CKivraMessageBox(nullptr, nullptr);
    EnableGo(false);
    m_menu->GetItem(0)->SetTitle("");
    // The count sets the icon badge. A nonzero count opens the notice page before the main card.
    const int count = GetNewMsgCount();
    changeIconBadgeNumber(count);
    if (count > 0)
        m_subState = SUB_NOTICE;
    // Hidden when there is no g_pKivraInstance or it reports that the leaderboard can't be
    // entered.
    leaderboard->SetVisible(g_pKivraInstance && g_pKivraInstance->GetCanEnterLeaderboard());
}

KivraStateMenu::~KivraStateMenu()
{
    delete m_mainMenu;
    delete m_confirmMenu;
    delete[] m_trophyList;
}

// Adds the new-message count of each type in kMessageTypes. Negative results count as zero, so
// counts 3, -1 and 2 give 5. Without m_gl_message every type counts as zero.
int KivraStateMenu::GetNewMsgCount()
{
    int count = 0;
    for (int type : kMessageTypes)
    {
        const int n = m_gl_message ? m_gl_message->getMsgCount(type, 1) : 0;
        count += n > 0 ? n : 0;
    }
    return count;
}

// The reply to this request decides which screen opens: the friend list when m_friendsAsked is
// set, the trophies when the bound account is this user, otherwise the binding question.
void KivraStateMenu::askGameList()
{
    m_gl_user->sendGetUserGameList(nullptr, 0, 0);
}

// Logs out of both the web service and the chat. The web reply ends in finishLogout, whether it
// succeeds or fails. m_logoutPending lets a failure reported with function 0 end the logout too.
void KivraStateMenu::logout(bool toLogin)
{
    m_subState = SUB_WAIT;
    m_logoutToLogin = toLogin;
    kivra::QV_DEBUG_OUT("[KivraStateMenu] Login out...\n");
    m_gl_login->SendLogout();
    m_gl_chat->Logout();
    m_logoutPending = true;
}

// Most items move to SUB_WAIT and send one request, and the screen opens later in
// OnRequestSuccess. Only the chat room is pushed at once.
void KivraStateMenu::OnMenuItemClicked(int id)
{
    switch (id)
    {
    case kTrophiesId:
        m_subState = SUB_WAIT;
        return askGameList();
    case kFriendsId:
        // The friend list is fetched only after the game list. This flag makes the game-list reply
        // go on to ask for the friends.
        m_friendsAsked = true;
        m_subState = SUB_WAIT;
        return askGameList();
    case kProfileId:
        m_subState = SUB_WAIT;
        m_gl_user->sendGetUserInfo(nullptr);
        return;
    case kInboxId:
        m_subState = SUB_WAIT;
        m_gl_message->SendGetMessageHeader(kAllMessageTypes, 0, 0, 0);
        return;
    case kChatRoomId:
    {
        char room[64];
        // The room name is "1-" followed by the user name, so user "abc" gives "1-abc". snprintf
        // cuts names that would pass 63 characters.
        std::snprintf(room, sizeof room, "1-%s", m_gl_user->getUserName());
        KivraState* chat = new KivraStateChat(m_handler, m_gl_chat->CreateChatRoom(room, m_gl_user->getUserName()));
        // When the handler refuses the new state, it is freed here.
        if (!m_handler->PushKivraState(chat))
            delete chat;
        return;
    }
    case kLogoutId:
        return logout(true);
    case kBackId:
        return logout(false);
    case kLeaderboardId:
        // The leaderboard starts with a logout. This flag makes finishLogout enter the leaderboard
        // and end the game instead of going back.
        m_leaderboardAsked = true;
        m_subState = SUB_WAIT;
        m_gl_login->SendLogout();
        return;
    case CKivraMessageBox::kYesId:
    {
        // Yes to the binding question binds the local trophy table to this user. If nothing was
        // bound before, the current trophy list is fetched for upload, and the chain 86, 85, 81
        // then returns to the game list. Otherwise the game list is asked for at once.
        const bool unbound = CKivra::ReadTrophyAccount() == -1;
        CKivra::BindTrophyAccount(m_gl_user->getUserNumber());
        m_subState = SUB_WAIT;
        if (unbound)
            m_gl_user->sendGetGameTrophyList(-1);
        else
            askGameList();
        return;
    }
    case CKivraMessageBox::kNoId:
        m_subState = SUB_MAIN;
        return;
    default:
        KivraState::OnMenuItemClicked(id);
    }
}

// Uses string 196 when no account is bound and 197 when another account is. The first game name
// fills both "%s" slots, and a null name becomes empty. Button type 1 gives the yes/no question
// that m_confirmMenu answers.
void KivraStateMenu::askBinding()
{
    const bool unbound = CKivra::ReadTrophyAccount() == -1;
    const char* game = m_gl_user->getUserGameName(0);
    if (!game)
        game = "";
    char text[256];
    kivra::KvrFormatText(text, sizeof text, kivra::GetString(unbound ? 196 : 197, -1), "%s%s", game, game);
    m_messageBox->SetTitle(kivra::GetString(38, -1));
    m_messageBox->SetText(text);
    m_messageBox->SetButtonType(1);
    m_subState = SUB_BIND;
}

// Each reply either opens the next screen and returns to SUB_MAIN, or sends the next request of a
// chain. The flags m_friendsAsked, m_uploadedTrophies and m_refreshing pick which way a shared
// reply goes.
void KivraStateMenu::OnRequestSuccess(int function, char* data, int length)
{
    switch (function)
    {
    case 63:
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Get user game list OK!\n");
        if (m_friendsAsked)
        {
            m_friendsAsked = false;
            m_subState = SUB_WAIT;
            m_gl_userFriend->sendGetUserFriends(0, 0);
        }
        else if (CKivra::ReadTrophyAccount() == m_gl_user->getUserNumber())
        {
            m_subState = SUB_MAIN;
            m_handler->PushKivraState(new KivraStateTrophy(m_handler));
        }
        else
            askBinding();
        return;
    case 61:
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Get friends list OK!\n");
        m_subState = SUB_MAIN;
        m_handler->PushKivraState(new KivraStateFriends(m_handler, nullptr));
        return;
    case 75:
        // Titles of the text messages arrive in Base64; the messages screen shows them decoded.
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Get Message list OK!\n");
        m_subState = SUB_MAIN;
        m_handler->PushKivraState(new KivraStateMessage(m_handler, nullptr));
        return;
    case 81:
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Get user info OK!\n");
        // After a trophy upload, the user-info reply leads back to the game list instead of
        // opening the profile.
        if (m_uploadedTrophies)
        {
            m_uploadedTrophies = false;
            askGameList();
            return;
        }
        m_subState = SUB_MAIN;
        m_handler->PushKivraState(new KivraStateProfile(m_handler));
        return;
    case 86:
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Get cur game trophy list OK!\n");
        // Replaces any list kept from an earlier reply. A negative upload result goes straight to
        // the game list. Otherwise the chain goes on when the reply the failure log calls "Award
        // trophy" (85) arrives.
        delete[] m_trophyList;
        m_trophyList = KivraStateTrophy::processTrophyList(data, length, m_trophyCount);
        if (KivraStateLogin::UploadTrophyData(m_trophyList, m_trophyCount) < 0)
            askGameList();
        return;
    case 85:
        m_gl_user->sendGetUserInfo(nullptr);
        m_uploadedTrophies = true;
        return;
    case 67:
        // During a refresh this reply passes on to the message count. Outside a refresh the stars
        // were pressed, so the reputation page opens.
        if (m_refreshing)
            m_gl_message->SendGetMessageCount(-1, 1);
        else
            m_subState = SUB_REPUTATION;
        return;
    case 74:
        // The badge is updated, then the friend count is asked for. Its reply closes the refresh
        // chain.
        changeIconBadgeNumber(GetNewMsgCount());
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Get Message count OK!\n");
        m_gl_userFriend->sendGetUserFriendsCount();
        return;
    case 73:
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Get friend count OK!\n");
        m_subState = SUB_MAIN;
        // Only a refresh restarts the clock. A reply reached from the reputation page leaves
        // m_lastRefresh as it was.
        if (m_refreshing)
        {
            m_refreshing = false;
            m_lastRefresh = kivra::QV_API_GET_TIME();
        }
        return;
    case 17:
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Login out OK!\n");
        return finishLogout();
    default:
        KivraState::OnRequestSuccess(function, data, length);
    }
}

// A leaderboard request takes priority over m_logoutToLogin. Going back to login ends the session
// and pops this state; otherwise the game terminates.
void KivraStateMenu::finishLogout()
{
    m_logoutPending = false;
    if (m_leaderboardAsked)
    {
        m_leaderboardAsked = false;
        CKivra::EnterLeaderBoard();
        m_handler->TerminateGame();
    }
    else if (m_logoutToLogin)
    {
        KivraSession::End();
        m_bAutoLogin = false;
        m_handler->PopKivraState(true);
    }
    else
        m_handler->TerminateGame();
}

void KivraStateMenu::showMessage(int code)
{
    m_messageBox->SetTitle(kivra::GetString(22, -1));
    m_messageBox->SetText(GetErrorString(code));
    m_messageBox->SetButtonType(0);
    m_subState = SUB_MESSAGE;
}

// Keep-alive failures go to the base state without a box. Every other failure shows the error box
// first. The listed functions then only log, a failed logout still finishes, and function 0 acts
// only while a logout is pending.
void KivraStateMenu::OnRequestFailure(int function, int code)
{
    if (function == kKeepAliveFunction)
        return KivraState::OnRequestFailure(function, code);
    showMessage(code);
    static const struct
    {
        int function;
        const char* line;
    } kLogOnly[] = {{61, "[KivraStateMenu] Get friends list failed!\n"},
                    {73, "[KivraStateMenu] Get friend count failed!\n"},
                    {74, "[KivraStateMenu] Get Message count failed!\n"},
                    {75, "[KivraStateMenu] Get Message list failed\n"},
                    {85, "[KivraStateMenu] Award trophy failed!\n"}};
    for (const auto& l : kLogOnly)
        if (l.function == function)
        {
            kivra::QV_DEBUG_OUT(l.line);
            return;
        }
    if (function == 17)
    {
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Login out failed!\n");
        return finishLogout();
    }
    if (function == 0)
    {
        if (!m_logoutPending)
            return;
        kivra::QV_DEBUG_OUT("[KivraStateMenu] Login out failed!\n");
        m_logoutPending = false;
        m_bAutoLogin = false;
        if (m_logoutToLogin)
            m_handler->PopKivraState(true);
        else
            m_handler->TerminateGame();
        return;
    }
    KivraState::OnRequestFailure(function, code);
}

// Starts the refresh chain: reputation, then message count, then friend count.
void KivraStateMenu::SwitchState()
{
    m_refreshing = true;
    m_subState = SUB_WAIT;
    m_gl_user->sendGetReputation(nullptr);
}

int KivraStateMenu::UpdateAnimation()
{
    // On the binding page only the confirm menu animates.
    if (m_subState == SUB_BIND)
        m_confirmMenu->Update();
    else if (!m_mainMenu->Update() && !m_refreshing && kivra::QV_API_GET_TIME() - m_lastRefresh > kRefreshMs)
    {
        m_refreshing = true;
        m_gl_user->sendGetReputation(nullptr);
    }
    return KivraState::UpdateAnimation();
}

bool KivraStateMenu::HandleEvent(const kivra::_event& event)
{
    // SUB_WAIT swallows every event. The message and notice pages close on release, and the
    // reputation page on press. On the main page the avatar and stars are checked before the menu.
    const kivra::_TouchPoint p = {event.x, event.y};
    switch (m_subState)
    {
    case SUB_MAIN:
        if (event.type == kivra::EVENT_PRESS && m_avatarRect.Contain(p))
        {
            m_subState = SUB_WAIT;
            m_gl_user->sendGetUserInfo(nullptr);
            return true;
        }
        if (event.type == kivra::EVENT_PRESS && kStarsTouch.Contain(p))
        {
            m_subState = SUB_WAIT;
            m_gl_user->sendGetReputation(nullptr);
            return true;
        }
        // The main menu gets the event first. The base state sees it only when the menu does not
        // handle it.
        return m_mainMenu->HandleEvent(event) || KivraState::HandleEvent(event);
    case SUB_WAIT:
        return true;
    case SUB_MESSAGE:
        if (event.type != kivra::EVENT_RELEASE)
            return false;
        m_subState = SUB_MAIN;
        return true;
    case SUB_NOTICE:
        if (event.type != kivra::EVENT_RELEASE)
            return false;
        m_subState = SUB_MAIN;
        if (kNoticeWindow.Contain(p))
        {
            m_subState = SUB_WAIT;
            m_gl_message->SendGetMessageHeader(kAllMessageTypes, 0, 0, 0);
        }
        return true;
    case SUB_REPUTATION:
        if (event.type != kivra::EVENT_PRESS)
            return false;
        m_subState = SUB_MAIN;
        return true;
    case SUB_BIND:
        return m_confirmMenu->HandleEvent(event);
    default:
        return false;
    }
}
