/*
 * Runs the friends screen as a state machine on m_subState. The pages are the list, a friend's
 * details, reputation, compared games and trophies, play mode, notices and a waiting page. Taps
 * send requests through the user, friend, login and message components. Replies arrive in
 * OnRequestSuccess or OnRequestFailure, which move the page on, often to m_prevSubState. Pictures
 * load one at a time into m_avatars, indexed like the friend list. Given a result buffer, the
 * screen instead works as a chooser that writes the tapped name and closes.
 */
#include "NEW_STYLE_Game/KivraStateFriends.h"

#include "CGLImage.h"
#include "CKivraMessageBox.h"
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraInvitation.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateChat.h"
#include "NEW_STYLE_Game/KivraStateEdit.h"
#include "NEW_STYLE_Game/KivraStateMessage.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorLogin.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{

// This failure code leaves a picture slot empty, so the same download is asked for again.
const int kTimeoutCode = 41;

//! Copies from (null reads as empty) into to, cut to fit.
template <size_t N> void copyText(char (&to)[N], const char* from)
{
    std::snprintf(to, N, "%s", from ? from : "");
}

// The match ignores case, and a null on either side never matches.
bool sameName(const char* a, const char* b)
{
    return a && b && strcasecmp(a, b) == 0;
}

} // namespace

// With a result buffer the screen is a chooser. The buffer is emptied first, so leaving by back
// yields an empty name, and the add button gets neither updates nor events.
KivraStateFriends::KivraStateFriends(KivraStateHandler* handler, char* chooserResult)
    : KivraState(handler, true), m_chooserResult(chooserResult)
{
    EnableGo(false);
    KivraMenuItem* back = m_menu->GetItemById(kBackId);
    back->SetTitle("");
    back->SetPic(0, 8, 0, 2);
    back->SetSelPic(0, 9, 0, 2);
    if (m_chooserResult)
        m_chooserResult[0] = 0;

    m_addMenu = new KivraMenu(0, 0);
    m_addMenu->AddMenuItem(this, kAddId, nullptr, {406, 0, 62, 65});
    m_addMenu->GetItemById(kAddId)->SetPic(0, 128, 0, -33);
    m_addMenu->GetItemById(kAddId)->SetSelPic(0, 129, 0, -33);

    const int index = g_pKivraInstance ? g_pKivraInstance->GetLanguageIndex() : 0;
    // Detail pictures come in groups of 8 frames per language, with the index clamped to 0..5.
    // Picture p uses frame 8 * g + p, and 8 * g + p + 4 when pressed.
    const int g = KVR_PICTURE_GROUP[index >= 0 && index < 6 ? index : 0];
    m_detailMenu = new KivraMenu(0, 0);
    m_detailMenu->AddMenuItem(this, kDeleteId, kivra::GetString(219, -1), {400, 20, 69, 71});
    KivraMenuItem* remove = m_detailMenu->GetItemById(kDeleteId);
    remove->SetPic(0, 77, 0, 0);
    remove->SetSelPic(0, 78, 0, 0);
    remove->SetFont(3, -1);
    remove->SetTitlePos(34, 71, 17, 0);
    // Without invitations to play, the play button is hidden and chat moves to x 191, its picture
    // shifted 86 pixels left.
    const bool invite = g_pKivraInstance && g_pKivraInstance->GetInviteToPlay();
    const struct
    {
        int id;
        kivra::_TouchRect rect;
        int picture;
        int dx;
    } buttons[] = {{kPlayId, {105, 175, 165, 64}, 37, 0},
                   {kChatId, {static_cast<int16_t>(invite ? 277 : 191), 175, 165, 64}, 38, invite ? 0 : -86},
                   {kMessageId, {105, 242, 165, 64}, 39, 0},
                   {kCompareId, {277, 242, 165, 64}, 40, 0}};
    for (const auto& button : buttons)
    {
        m_detailMenu->AddMenuItem(this, button.id, nullptr, button.rect);
        KivraMenuItem* item = m_detailMenu->GetItemById(button.id);
        item->SetPic(0, 8 * g + button.picture, button.dx, 0);
        item->SetSelPic(0, 8 * g + button.picture + 4, button.dx, 0);
    }
    m_detailMenu->GetItemById(kPlayId)->SetVisible(invite);

    m_confirmMenu = CKivraMessageBox::GenerateConfirmMenu(this);
    m_modeMenu = new KivraMenu(0, 0);
    const struct
    {
        int id;
        int text;
        kivra::_TouchRect rect;
        int picture;
    } modes[] = {{kModeOneId, 194, {78, 187, 158, 37}, 273}, {kModeThreeId, 195, {244, 187, 158, 37}, 275}};
    for (const auto& mode : modes)
    {
        m_modeMenu->AddMenuItem(this, mode.id, kivra::GetString(mode.text, -1), mode.rect);
        KivraMenuItem* item = m_modeMenu->GetItemById(mode.id);
        item->SetFont(5, -1);
        item->SetPic(0, mode.picture, 0, 0);
        item->SetSelPic(0, mode.picture + 1, 0, 0);
    }

    // The friends list has 4 rows of 50 from y 58 and no bar. Games have 4 rows of 30 from y 164,
    // and trophies 3 rows of 48 from y 138, both with a bar at x 438.
    const struct
    {
        int rows;
        int rowHeight;
        int top;
        int barX;
    } lists[] = {{4, 50, 58, 0}, {4, 30, 164, 438}, {3, 48, 138, 438}};
    for (int i = 0; i < 3; ++i)
    {
        m_scroll[i].rows = lists[i].rows;
        m_scroll[i].rowHeight = lists[i].rowHeight;
        m_scroll[i].top = lists[i].top;
        m_scroll[i].barX = lists[i].barX;
    }
    if (!m_messageBox)
        m_messageBox = new CKivraMessageBox(nullptr, nullptr);
    // The list the friends component holds already; none is asked for here.
    ChangeFriendCount(m_gl_userFriend->GetListedCount());
}

KivraStateFriends::~KivraStateFriends()
{
    delete m_addMenu;
    delete m_detailMenu;
    delete m_confirmMenu;
    delete m_modeMenu;
    clearComparison();
    delete[] m_myGames;
    for (int i = 0; i < m_avatarCount; ++i)
        delete m_avatars[i];
    delete[] m_avatars;
}

// Resumes picture downloads wherever a slot is still empty.
void KivraStateFriends::SwitchState()
{
    UpdateFriendAvatar();
}

int KivraStateFriends::findFriend(const char* name) const
{
    for (int i = 0; i < m_gl_userFriend->GetListedCount(); ++i)
        if (sameName(m_gl_userFriend->GetName(i), name))
            return i;
    return -1;
}

// A title of -1 shows no title. The notice closes on release, going to returnTo.
void KivraStateFriends::showNotice(int title, const char* text, int returnTo)
{
    m_messageBox->SetTitle(title >= 0 ? kivra::GetString(title, -1) : "");
    m_messageBox->SetText(text);
    m_messageBox->SetButtonType(0);
    m_prevSubState = returnTo;
    m_subState = SUB_NOTICE;
}

// Pictures: one download at a time, in friend order.

void KivraStateFriends::ChangeFriendCount(int n)
{
    // Drops every picture and rebuilds a zeroed slot array for n friends; a negative n gives an
    // empty list. It then clamps the offset to the new length, loads local pictures and starts the
    // first missing download.
    for (int i = 0; i < m_avatarCount; ++i)
        delete m_avatars[i];
    delete[] m_avatars;
    m_avatars = nullptr;
    m_avatarCount = n > 0 ? n : 0;
    if (m_avatarCount > 0)
        m_avatars = new kivra::CGLImage*[static_cast<size_t>(m_avatarCount)]();
    m_scroll[LIST_FRIENDS].count = m_avatarCount;
    if (m_avatarCount > m_scroll[LIST_FRIENDS].rows)
        m_scroll[LIST_FRIENDS].thumb = 0;
    // A shorter list may leave the offset past its end.
    ChangeOffset(m_scroll[LIST_FRIENDS].m_scrollOffset, LIST_FRIENDS);
    for (int i = 0; i < m_avatarCount; ++i)
        m_avatars[i] = LoadPicFromLocal(m_gl_userFriend->GetAvatarId(i));
    UpdateFriendAvatar();
}

void KivraStateFriends::UpdateFriendAvatar()
{
    // Walks the slots in friend order and stops at the first one that is neither loaded nor on
    // disk, asking for its download. m_avatarIndex remembers that slot for the reply.
    for (int i = 0; i < m_avatarCount; ++i)
    {
        if (m_avatars[i])
            continue;
        m_avatarIndex = i;
        m_avatars[i] = LoadPicFromLocal(m_gl_userFriend->GetAvatarId(i));
        if (m_avatars[i])
            continue;
        m_gl_user->sendDownloadAvatar(m_gl_userFriend->GetAvatarId(i));
        return;
    }
}

void KivraStateFriends::onAvatarReply(char* reply, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateFriends] Get user avatar OK!\n");
    // A reply for a slot that is no longer in the list only moves the chain on.
    if (m_avatarIndex < 0 || m_avatarIndex >= m_avatarCount)
        return UpdateFriendAvatar();
    delete m_avatars[m_avatarIndex];
    m_avatars[m_avatarIndex] = PictureFromReply(reply, length, m_gl_userFriend->GetAvatarId(m_avatarIndex));
    UpdateFriendAvatar();
}

// Lists.

void KivraStateFriends::ChangeOffset(int offset, int list)
{
    FriendScroll& s = m_scroll[list];
    // span is the number of pixels hidden below the rows, and the thumb moves over the visible
    // height in proportion. Ten friends in 4 rows of 50 give a span of 300; an offset of 400 is
    // held at 300 and puts the thumb at 200.
    const int span = s.count > s.rows ? (s.count - s.rows) * s.rowHeight : 0;
    s.m_scrollOffset = offset < 0 ? 0 : offset > span ? span : offset;
    if (s.count > s.rows)
        s.thumb = s.rows * s.rowHeight * s.m_scrollOffset / span;
}

int KivraStateFriends::HandleEventList(const kivra::_event& event, int list)
{
    // The base screen's buttons get the event first; 1 means the event was taken.
    if (KivraState::HandleEvent(event))
        return 1;
    FriendScroll& s = m_scroll[list];
    const bool bar = list != LIST_FRIENDS;
    const int height = s.rows * s.rowHeight;
    switch (event.type)
    {
    case kivra::EVENT_PRESS:
        // In the barred lists, a press within about 15 pixels of the thumb starts a thumb drag.
        // Presses on the rows start a text drag, except those near a barred list's side edges,
        // which are swallowed.
        if (bar && event.x >= s.barX - 10 && event.x < s.barX + 20 && event.y >= s.top + s.thumb - 11 &&
            event.y < s.top + s.thumb + 19)
        {
            m_dragThumb = true;
            return 1;
        }
        if (event.y >= s.top && event.y <= s.top + height)
        {
            if (bar && (event.x < 25 || event.x > 435))
                return 1;
            s.m_lastTouchY = event.y;
            s.m_dragText = true;
            s.m_dragMoved = false;
            return 1;
        }
        break;
    case kivra::EVENT_HELD:
        if (bar && m_dragThumb)
        {
            // In the games list with 10 games, y 224 gives 56 * 30 * 6 / 120 = 84.
            ChangeOffset((event.y - s.top - 4) * s.rowHeight * (s.count - s.rows) / height, list);
            return 1;
        }
        if (s.m_dragText)
        {
            s.m_prevOffset = s.m_scrollOffset;
            ChangeOffset(s.m_scrollOffset + s.m_lastTouchY - event.y, list);
            // Moving more than 2 pixels in one step makes this a scroll, so its release selects
            // nothing.
            if (std::abs(s.m_lastTouchY - event.y) > 2)
                s.m_dragMoved = true;
            s.m_lastTouchY = event.y;
            return 1;
        }
        break;
    case kivra::EVENT_RELEASE:
        if (m_dragThumb)
        {
            m_dragThumb = false;
            return 1;
        }
        if (s.m_dragText)
        {
            s.m_dragText = false;
            if (s.m_dragMoved)
            {
                s.m_dragMoved = false;
                return 0;
            }
            if (list == LIST_TROPHIES)
                return 1;
            // With offset 0 in the friends list, y 100 is row 0 and y 110 is row 1. A game row
            // opens its trophies, and a friend in state 4 cannot be picked. In a chooser the name,
            // up to 15 characters, goes to the caller and the screen closes; otherwise the details
            // open.
            const int r = (event.y + s.m_scrollOffset - s.top) / s.rowHeight;
            if (event.x >= 34 && event.x < 34 + 413 && event.y >= s.top && event.y < s.top + height && r >= 0 &&
                r < s.count)
            {
                m_selected = r;
                if (list == LIST_GAMES)
                {
                    m_scroll[LIST_TROPHIES].count = m_trophyShared ? m_trophyShared[r] : 0;
                    m_scroll[LIST_TROPHIES].thumb = 0;
                    m_subState = SUB_TROPHIES;
                    m_trophyIconIndex = 0;
                    LoadTrophyIcon();
                }
                else if (m_gl_userFriend->GetState(r) != 4)
                {
                    if (m_chooserResult)
                    {
                        const char* chosen = m_gl_userFriend->GetName(r);
                        std::snprintf(m_chooserResult, 16, "%s", chosen ? chosen : "");
                        m_handler->PopKivraState(true);
                    }
                    else
                    {
                        m_friendIndex = r;
                        m_subState = SUB_DETAILS;
                    }
                }
            }
            s.m_scrollSpeed = 0;
            return 1;
        }
        break;
    default:
        break;
    }
    // The add button belongs only to the friend list, and not in a chooser.
    if (list != LIST_FRIENDS || m_chooserResult)
        return 0;
    return m_addMenu->HandleEvent(event) ? 1 : 0;
}

void KivraStateFriends::UpdateAnimationList(int list)
{
    FriendScroll& s = m_scroll[list];
    if (s.m_dragText)
    {
        s.m_scrollSpeed = s.m_scrollOffset - s.m_prevOffset;
        s.m_prevOffset = s.m_scrollOffset;
    }
    else if (s.m_scrollSpeed != 0)
    {
        // A fling slows by the rows visible per frame, then creeps on to a row boundary.
        const int r = s.rows;
        int& v = s.m_scrollSpeed;
        ChangeOffset(s.m_scrollOffset + v, list);
        // With 4 rows, a speed of 11 moves 11, 7 and 3 pixels. Then, while off a row boundary, the
        // speed drops by 1 per frame but never below 1.
        if (std::abs(v) > r)
            v += v > 0 ? -r : r;
        else if (s.m_scrollOffset % s.rowHeight != 0)
        {
            const int slower = std::abs(v) - 1 < 1 ? 1 : std::abs(v) - 1;
            v = v > 0 ? slower : -slower;
        }
        else
            v = 0;
    }
    if (list != LIST_FRIENDS)
        return;
    if (!m_chooserResult)
        m_addMenu->Update();
    // A name typed on the edit screen is picked up here, on a later frame of the list.
    checkAddName();
}

// The name must not be the player's own, must pass CheckInput and must not already be a friend;
// each refusal shows a notice that returns to the list. Otherwise the add request is sent and the
// screen waits. The buffer is emptied either way, so each name is handled once.
void KivraStateFriends::checkAddName()
{
    if (!*m_addName)
        return;
    if (sameName(m_addName, m_gl_user->getUserName()))
        showNotice(22, kivra::GetString(175, -1), SUB_LIST);
    else if (!CheckInput(m_addName))
        showNotice(22, GetErrorString(67), SUB_LIST);
    else if (findFriend(m_addName) >= 0)
        showNotice(22, GetErrorString(1005), SUB_LIST);
    else
    {
        m_gl_userFriend->sendAddUserFriend(m_addName, kivra::GetString(151, -1));
        m_prevSubState = m_subState;
        m_subState = SUB_WAIT;
    }
    m_addName[0] = 0;
}

bool KivraStateFriends::HandleEvent(const kivra::_event& event)
{
    switch (m_subState)
    {
    case SUB_LIST:
        return HandleEventList(event, LIST_FRIENDS) != 0;
    case SUB_DETAILS:
        // A press on the friend's picture asks for their reputation and clears any earlier vote.
        if (event.type == kivra::EVENT_PRESS && event.x >= 145 && event.x < 145 + 138 && event.y >= 42 &&
            event.y < 42 + 72 && m_friendIndex >= 0)
        {
            m_prevSubState = SUB_DETAILS;
            m_gl_user->sendGetReputation(m_gl_userFriend->GetName(m_friendIndex));
            m_subState = SUB_WAIT;
            m_vote = 0;
            return true;
        }
        if (m_detailMenu->HandleEvent(event))
            return true;
        return KivraState::HandleEvent(event);
    case SUB_DELETE:
        if (m_confirmMenu->HandleEvent(event))
            return true;
        return KivraState::HandleEvent(event);
    case SUB_REPUTATION:
        return HandleEventEvaluate(event);
    case SUB_GAMES:
        return HandleEventList(event, LIST_GAMES) != 0;
    case SUB_TROPHIES:
        return HandleEventList(event, LIST_TROPHIES) != 0;
    case SUB_PLAY_MODE:
        return HandleEventPlayMode(event);
    case SUB_NOTICE:
        if (event.type != kivra::EVENT_RELEASE)
            return true;
        if (m_refreshAfterNotice)
        {
            // The stars are read again; the notice stays until the list is back.
            m_refreshAfterNotice = false;
            m_gl_userFriend->sendGetUserFriends(0, 0);
            m_prevSubState = SUB_DETAILS;
        }
        else
            m_subState = m_prevSubState;
        return true;
    // The waiting page and any other page swallow every event.
    default:
        return true;
    }
}

int KivraStateFriends::UpdateAnimation()
{
    switch (m_subState)
    {
    case SUB_LIST:
        UpdateAnimationList(LIST_FRIENDS);
        break;
    case SUB_DETAILS:
        m_detailMenu->Update();
        break;
    case SUB_DELETE:
        m_confirmMenu->Update();
        break;
    case SUB_GAMES:
        UpdateAnimationList(LIST_GAMES);
        break;
    case SUB_TROPHIES:
        UpdateAnimationList(LIST_TROPHIES);
        break;
    case SUB_PLAY_MODE:
        m_modeMenu->Update();
        break;
    default:
        break;
    }
    return KivraState::UpdateAnimation();
}

void KivraStateFriends::OnMenuItemClicked(int id)
{
    // The name is read from m_friendIndex before the switch, for every button.
    const char* name = m_gl_userFriend->GetName(m_friendIndex);
    switch (id)
    {
    case kBackId:
        // Back goes from trophies to games to details to the list, putting the left list's offset
        // back to 0. From the list it falls to the base screen.
        if (m_subState == SUB_DETAILS)
            m_subState = SUB_LIST;
        else if (m_subState == SUB_GAMES)
        {
            m_subState = SUB_DETAILS;
            ChangeOffset(0, LIST_GAMES);
        }
        else if (m_subState == SUB_TROPHIES)
        {
            m_subState = SUB_GAMES;
            ChangeOffset(0, LIST_TROPHIES);
        }
        else
            KivraState::OnMenuItemClicked(id);
        return;
    case kAddId:
        if (m_subState != SUB_LIST)
            return;
        m_addName[0] = 0;
    {
        // The edit screen fills m_addName with up to 15 characters, which checkAddName picks up. A
        // screen the handler refuses is freed here.
        KivraState* edit = new KivraStateEdit(m_handler, kivra::GetString(168, -1), m_addName, false, 15, false);
        if (!m_handler->PushKivraState(edit))
            delete edit;
        return;
    }
    case kDeleteId:
        m_messageBox->SetTitle(kivra::GetString(38, -1));
        m_messageBox->SetText(kivra::GetString(37, -1));
        m_messageBox->SetButtonType(1);
        m_prevSubState = m_subState;
        m_subState = SUB_DELETE;
        return;
    case CKivraMessageBox::kYesId:
        // The friend whose details asked the question: a tap on a compared game also moves the
        // selected row.
        m_subState = SUB_WAIT;
        m_gl_userFriend->sendDelUserFriend(name);
        return;
    case CKivraMessageBox::kNoId:
        m_subState = SUB_DETAILS;
        return;
    case kChatId:
        // The list is read again first so the friend's state is current; onFriendList continues
        // the chat.
        m_prevSubState = m_subState;
        m_subState = SUB_WAIT;
        m_chatPending = true;
        copyText(m_targetName, name);
        m_gl_userFriend->sendGetUserFriends(0, 0);
        return;
    case kMessageId:
    {
        // The messages screen borrows the name: this screen's copy outlives it.
        copyText(m_targetName, name);
        KivraState* message = new KivraStateMessage(m_handler, m_targetName);
        if (!m_handler->PushKivraState(message))
            delete message;
        return;
    }
    case kPlayId:
        copyText(m_targetName, name);
        m_subState = SUB_PLAY_MODE;
        return;
    case kCompareId:
        return startComparison();
    case kModeOneId:
    case kModeThreeId:
        m_playMode = id == kModeOneId ? 1 : 3;
        return startPlay();
    default:
        KivraState::OnMenuItemClicked(id);
    }
}

// Every refresh rebuilds the pictures. With nothing pending, the page that asked for the refresh
// comes back. If the friend has gone from the list, both pending actions end with a notice. For
// play, the player logs out first and the game is handed over on the logout reply or its failure.
// For chat, continueChat runs.
void KivraStateFriends::onFriendList()
{
    kivra::QV_DEBUG_OUT("[KivraStateFriends] Reget friends OK!\n");
    ChangeFriendCount(m_gl_userFriend->GetListedCount());
    if (!m_chatPending && !m_playPending)
    {
        m_subState = m_prevSubState;
        return;
    }
    const int k = findFriend(m_targetName);
    if (k < 0)
    {
        m_selected = m_friendIndex = 0;
        m_chatPending = m_playPending = false;
        showNotice(22, kivra::GetString(210, -1), SUB_LIST);
        return;
    }
    m_selected = m_friendIndex = k;
    if (m_playPending)
    {
        m_playPending = false;
        m_loggingOut = true;
        m_subState = SUB_WAIT;
        m_gl_login->SendLogout();
        return;
    }
    m_chatPending = false;
    continueChat(k);
}

// A friend in state 2 is invited to a new room named 1-<own name>, and the chat screen is pushed
// over the details. Any other friend gets an offline invitation.
void KivraStateFriends::continueChat(int k)
{
    const int language = getLangIndexFromServer(m_gl_userFriend->GetCurrentLanguage(k));
    if (m_gl_userFriend->GetState(k) == 2)
    {
        m_subState = SUB_DETAILS;
        char room[64];
        std::snprintf(room, sizeof room, "1-%s", m_gl_user->getUserName());
        kivra::VantorChatRoom* chatRoom = m_gl_chat->CreateChatRoom(room, m_gl_user->getUserName());
        SendRoomInvitation(chatRoom, m_gl_userFriend->GetName(k), language, m_gl_user->getUserName());
        KivraState* chat = new KivraStateChat(m_handler, chatRoom);
        if (!m_handler->PushKivraState(chat))
            delete chat;
        return;
    }
    // Not in the chat: an offline message; the waiting page stays until its reply.
    SendOfflineInvitation(m_gl_message, m_gl_userFriend->GetName(k), language);
}

// An added or removed friend triggers a fresh list read, after which the list shows. A reputation
// point shows a notice that rereads the list when it is dismissed.
void KivraStateFriends::OnRequestSuccess(int function, char* reply, int length)
{
    switch (function)
    {
    case 59:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Add friend OK!\n");
        m_gl_userFriend->sendGetUserFriends(0, 0);
        m_prevSubState = SUB_LIST;
        return;
    case 60:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Delete friend OK!\n");
        m_gl_userFriend->sendGetUserFriends(0, 0);
        m_subState = SUB_WAIT;
        m_prevSubState = SUB_LIST;
        return;
    case 61:
        return onFriendList();
    case 77:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Send Message Successfully!\n");
        if (!m_chooserResult && m_friendIndex >= 0)
            m_subState = SUB_DETAILS;
        return;
    case 101:
        return onAvatarReply(reply, length);
    case 17:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Login out OK!\n");
        return handOver();
    case 67:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Get friend reputation OK!\n");
        m_subState = SUB_REPUTATION;
        return;
    case 68:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Point reputation OK!\n");
        showNotice(-1, kivra::GetString(198, -1), m_prevSubState);
        m_refreshAfterNotice = true;
        return;
    case 63:
        return onGameList();
    case 87:
        return onUserTrophyList(reply, length);
    case 86:
        return onGameTrophyList(reply, length);
    case 90:
        return onGameIcon(reply, length);
    case 84:
        return onTrophyIcon(reply, length);
    default:
        KivraState::OnRequestSuccess(function, reply, length);
    }
}

void KivraStateFriends::OnRequestFailure(int function, int code)
{
    if (m_loggingOut)
    {
        // The game starts all the same.
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Logout failed!\n");
        m_loggingOut = false;
        m_prevSubState = SUB_DETAILS;
        m_subState = SUB_WAIT;
        return handOver();
    }
    // The error is shown first. It returns to the current page, or to the previous one when the
    // current page is the waiting page or a notice.
    showNotice(22, GetErrorString(code),
               m_subState != SUB_WAIT && m_subState != SUB_NOTICE ? m_subState : m_prevSubState);
    switch (function)
    {
    case 59:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Add friend failed!\n");
        return;
    case 60:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Delete friend failed!\n");
        return;
    case 61:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Reget friends failed!\n");
        return;
    case 101:
        // On a timeout the slot stays empty and the next call asks for the same picture again. Any
        // other error fills the slot with an empty image, so the chain moves past it.
        if (code == kTimeoutCode)
            kivra::QV_DEBUG_OUT("[KivraStateFriends] Download user avatar failed!TimeOut -> Retry!\n");
        else
        {
            kivra::QV_DEBUG_OUT(
                "[KivraStateFriends] Download user avatar failed!Server Error -> user default avatar!\n");
            if (m_avatarIndex >= 0 && m_avatarIndex < m_avatarCount && !m_avatars[m_avatarIndex])
                m_avatars[m_avatarIndex] = new kivra::CGLImage();
        }
        return UpdateFriendAvatar();
    case 0:
        UpdateFriendAvatar();
        return KivraState::OnRequestFailure(function, code);
    case 68:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Point reputation failed!\n");
        m_prevSubState = SUB_DETAILS;
        return;
    case 90:
        // A failed game or trophy icon is skipped, and the next one is loaded.
        ++m_loadIndex;
        return LoadGameIcon();
    case 84:
        ++m_trophyIconIndex;
        return LoadTrophyIcon();
    default:
        KivraState::OnRequestFailure(function, code);
    }
}
