// The chat screen's rooms, pages and the events of the chat layer and the web components.
#include "NEW_STYLE_Game/KivraStateChat.h"

#include "CGLImage.h"
#include "CKivraMessageBox.h"
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "Chat/VantorChatRoomList.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "KvrFormatText.h"
#include "NEW_STYLE_Game/KivraStateEdit.h"
#include "NEW_STYLE_Game/KivraStateFriends.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

namespace
{

// One button of the chat screen's own menu: its menu id, touch rectangle, normal sprite frame and
// pressed frame, where -1 means the item gets no pressed picture.
struct ChatButton
{
    int id;
    kivra::_TouchRect rect;
    int frame;
    int pressedFrame;
};
// The constructor adds these to m_chatMenu in this order. The text field is the only entry with
// pressedFrame -1, so the loop leaves its selected picture unset.
const ChatButton kButtons[] = {{KivraStateChat::kInviteId, {12, 88, 42, 44}, 169, 170},
                               {KivraStateChat::kNewRoomId, {12, 135, 42, 44}, 171, 172},
                               {KivraStateChat::kCloseRoomId, {12, 182, 42, 44}, 173, 174},
                               {KivraStateChat::kLeaveId, {12, 228, 42, 44}, 175, 176},
                               {KivraStateChat::kColorId, {9, 275, 46, 34}, 166, 167},
                               {KivraStateChat::kTextFieldId, {64, 277, 336, 30}, 178, -1}};

} // namespace

// Compares nick case-insensitively with each participant. A null room or nick never matches, and
// neither does a participant whose nick is null. CheckShowAvatar uses this to test whether every
// sender in a room's log is in the room.
bool KivraStateChat::IsParticipant(const kivra::VantorChatRoom* room, const char* nick)
{
    if (!room || !nick)
        return false;
    for (int i = 0; i < room->GetParticipantCount(); ++i)
        if (kivra::_VantorChatRoomParticipant* p = room->GetParticipant(i); p && p->m_nick && strcasecmp(p->m_nick, nick) == 0)
            return true;
    return false;
}

const unsigned KivraStateChat::g_chatColor[8] = {0xFF692500u, 0xFF00167Eu, 0xFF005483u, 0xFF006A0Eu,
                                                 0xFF928000u, 0xFF810259u, 0xFF000000u, 0xFFA30001u};

// Each room record owns its partner avatar, so erasing the record from m_roomInfos or clearing the
// map frees that picture too.
KivraStateChat::ChatRoomInfo::~ChatRoomInfo()
{
    delete m_partnerAvatar;
}

// The base is asked to cancel open requests. The button menu is built from kButtons. A room passed
// in becomes current, with a waiting notice and a start time. A message box is made only when the
// base has not made one, and the yes/no confirm menu is generated with this screen as its target.
KivraStateChat::KivraStateChat(KivraStateHandler* handler, kivra::VantorChatRoom* room)
    : KivraState(handler, true), m_room(room), m_roomList(new kivra::VantorChatRoomList())
{
    m_chatMenu = new KivraMenu(0, 0);
    for (const ChatButton& button : kButtons)
    {
        m_chatMenu->AddMenuItem(this, button.id, nullptr, button.rect);
        KivraMenuItem* item = m_chatMenu->GetItemById(button.id);
        item->SetPic(0, button.frame, 0, 0);
        if (button.pressedFrame >= 0)
            item->SetSelPic(0, button.pressedFrame, 0, 0);
    }
    if (room)
    {
        // operator[] creates the record keyed by the room's address. m_curInfo points into
        // m_roomInfos and stays valid until that entry is erased, which closeCurrentRoom pairs
        // with nulling the pointer.
        ChatRoomInfo& info = m_roomInfos[room->GetJid()];
        addNotice(info, kivra::GetString(204, -1));
        // The wait timer, where -1 means not waiting. checkWaitingRooms posts a timeout notice
        // once kWaitMs has passed since this value.
        info.m_waitStart = static_cast<int>(kivra::QV_API_GET_TIME());
        m_curInfo = &info;
        m_roomList->Add(room->GetJid(), room);
    }
    if (!m_messageBox)
        m_messageBox = new CKivraMessageBox(nullptr, nullptr);
    m_confirmMenu = CKivraMessageBox::GenerateConfirmMenu(this);
}

// leaveAllRooms walks m_roomList, so it must run before the list is deleted. The records and their
// avatars are freed last.
KivraStateChat::~KivraStateChat()
{
    delete m_confirmMenu;
    delete m_chatMenu;
    delete[] m_inviteName;
    leaveAllRooms();
    delete m_roomList;
    m_roomInfos.clear();
}

void KivraStateChat::leaveAllRooms()
{
    // Leaving over a dead connection may report the loss at once; the screen is going (possibly
    // with the whole client), so nothing of the chat layer reaches a screen meanwhile, and no
    // disconnect overlay is raised from a teardown.
    kivra::VantorObserver* observer = m_gl_chat ? m_gl_chat->m_observer : nullptr;
    kivra::VantorObserver* roomObserver = m_gl_chat ? m_gl_chat->m_roomObserver : nullptr;
    if (m_gl_chat)
        m_gl_chat->m_observer = m_gl_chat->m_roomObserver = nullptr;
    for (int i = 0; i < m_roomList->Count(); ++i)
        m_roomList->Get(i)->Leave();
    if (m_gl_chat)
    {
        // The previous observers are put back, except that this screen is never left registered,
        // since it is being destroyed.
        m_gl_chat->m_observer = observer == this ? nullptr : observer;
        m_gl_chat->m_roomObserver = roomObserver == this ? nullptr : roomObserver;
    }
}

int KivraStateChat::GetRoomCount() const
{
    return m_roomList->Count();
}

// A null address counts as not being in any room.
bool KivraStateChat::IsInRoom(const char* address) const
{
    return address && m_roomList->Find(address) != nullptr;
}

// Null when the address is null or has no record. The pointer goes into m_roomInfos and lasts
// until that record is erased.
const KivraStateChat::ChatRoomInfo* KivraStateChat::GetInfo(const char* address) const
{
    auto it = address ? m_roomInfos.find(address) : m_roomInfos.end();
    return it == m_roomInfos.end() ? nullptr : &it->second;
}

// A null room is ignored. Otherwise the room becomes current and waiting: the scroll goes to the
// top, the wait timer starts and a waiting notice is queued.
void KivraStateChat::AddChatRoom(kivra::VantorChatRoom* room)
{
    if (!room)
        return;
    m_roomList->Add(room->GetJid(), room);
    ChatRoomInfo& info = m_roomInfos[room->GetJid()];
    m_room = room;
    m_curInfo = &info;
    m_subState = SUB_WAIT;
    info.m_waitStart = static_cast<int>(kivra::QV_API_GET_TIME());
    UpdateMobileHeight();
    m_scrollOffset = 0;
    addNotice(info, kivra::GetString(204, -1));
}

// Shows an OK-only box (button type 0) in SUB_NOTICE, and HandleEvent returns to SUB_CHAT on the
// next release. Void callers write return showNotice(...).
void KivraStateChat::showNotice(int title, const char* text)
{
    m_messageBox->SetTitle(kivra::GetString(title, -1));
    m_messageBox->SetText(text);
    m_messageBox->SetButtonType(0);
    m_subState = SUB_NOTICE;
}

// The record's sender is kSystemSender, and a null text is stored as empty. CheckShowAvatar skips
// such records when judging privacy.
void KivraStateChat::addNotice(ChatRoomInfo& info, const char* text)
{
    MsgRecord record;
    record.sender = kSystemSender;
    record.text = text ? text : "";
    info.m_messages.push_back(record);
}

// name must not be null. A recorded address matches when it starts with name, case-insensitively,
// followed by '@'. For example "2-bob@x" matches "2-bob", but "2-bobby@x" does not.
bool KivraStateChat::IsExist(const char* name) const
{
    const size_t length = std::strlen(name);
    for (const auto& entry : m_roomInfos)
        if (entry.first.size() > length && strncasecmp(entry.first.c_str(), name, length) == 0 &&
            entry.first[length] == '@')
            return true;
    return false;
}

// Past kMaxRooms a notice is shown instead. Otherwise names "1-<user>", "2-<user>" and so on are
// tried until no recorded address uses one. For example, with only "1-<user>" taken, the room is
// named "2-<user>". A null from CreateChatRoom leaves the screen unchanged.
void KivraStateChat::newRoom()
{
    if (m_roomList->Count() >= kMaxRooms)
        return showNotice(22, kivra::GetString(206, -1));
    char name[64];
    for (int n = 1;; ++n)
    {
        std::snprintf(name, sizeof name, "%d-%s", n, m_gl_user->getUserName());
        if (!IsExist(name))
            break;
    }
    kivra::VantorChatRoom* room = m_gl_chat->CreateChatRoom(name, m_gl_user->getUserName());
    if (!room)
        return;
    AddChatRoom(room);
    UpdateMobileHeight();
    m_scrollOffset = 0;
}

// room must not be null, as GetJid is called on it. A record is created if none exists, then the
// view scrolls to the newest message.
void KivraStateChat::setCurrent(kivra::VantorChatRoom* room)
{
    m_room = room;
    m_curInfo = &m_roomInfos[room->GetJid()];
    UpdateMobileHeight();
    scrollToEnd();
}

// m_room must not be null. The address is copied first so the key outlives the room's removal. A
// pending avatar load aimed at this record is dropped, so no avatar handler writes into the erased
// record. Remove returns the next room. With none left the whole screen pops; otherwise open
// requests are cancelled and that room becomes current.
void KivraStateChat::closeCurrentRoom()
{
    const std::string address = m_room->GetJid();
    m_room->Leave();
    if (m_avatarTarget == m_curInfo)
    {
        m_avatarTarget = nullptr;
        m_avatarLoading = false;
    }
    m_roomInfos.erase(address);
    m_curInfo = nullptr;
    kivra::VantorChatRoom* next = m_roomList->Remove(address.c_str());
    m_room = nullptr;
    if (!next)
    {
        m_handler->PopKivraState(true);
        return;
    }
    CancelRequest();
    setCurrent(next);
    m_subState = SUB_CHAT;
}

// Close and leave only open the confirm box, and record the question in m_subState. kYesId then
// acts on that sub-state. Leave pops the screen, close-room closes the current room, and
// add-friend sends one request for m_talkerName and clears the name. Any other yes just returns to
// chat.
void KivraStateChat::OnMenuItemClicked(int id)
{
    switch (id)
    {
    case kNewRoomId:
        return newRoom();
    case kCloseRoomId:
    case kLeaveId:
        m_messageBox->SetTitle(kivra::GetString(38, -1));
        m_messageBox->SetText(kivra::GetString(id == kCloseRoomId ? 199 : 200, -1));
        m_messageBox->SetButtonType(1);
        m_subState = id == kCloseRoomId ? SUB_CLOSE_ROOM : SUB_LEAVE;
        return;
    case kYesId:
        if (m_subState == SUB_LEAVE)
        {
            m_handler->PopKivraState(true);
            return;
        }
        if (m_subState == SUB_CLOSE_ROOM && m_room)
            return closeCurrentRoom();
        if (m_subState == SUB_ADD_FRIEND && m_talkerName[0])
        {
            m_subState = SUB_WAIT;
            m_gl_userFriend->sendAddUserFriend(m_talkerName, kivra::GetString(151, -1));
            m_talkerName[0] = '\0';
            return;
        }
        m_subState = SUB_CHAT;
        return;
    case kNoId:
        m_subState = SUB_CHAT;
        return;
    case kSendId:
        return sendInput();
    // The colour picker starts from the current colour, with both press flags cleared.
    case kColorId:
        m_subState = SUB_COLOR;
        m_pendingColor = m_color;
        m_swatchPressed = m_outsidePressed = false;
        return;
    // A room at kMaxParticipants shows a notice instead. Otherwise the friend list is fetched, and
    // m_inviteRequested makes onFriendList push the friend chooser.
    case kInviteId:
        if (m_room && m_room->GetParticipantCount() >= kMaxParticipants)
            return showNotice(22, kivra::GetString(192, -1));
        m_gl_userFriend->sendGetUserFriends(0, 0);
        m_subState = SUB_WAIT;
        m_inviteRequested = true;
        return;
    // The edit screen writes into m_inputText, and SwitchState sends any text left there when it
    // pops. If the handler refuses the screen, it is deleted here.
    case kTextFieldId:
    {
        KivraState* edit = new KivraStateEdit(m_handler, m_inputText, this);
        if (!m_handler->PushKivraState(edit))
            delete edit;
        return;
    }
    default:
        return;
    }
}

// Runs when a pushed screen such as the editor or the friend chooser pops. Any avatar load in
// progress is forgotten, typed text is sent, and a friend picked into m_inviteName is invited.
void KivraStateChat::SwitchState()
{
    m_avatarLoading = false;
    m_avatarTarget = nullptr;
    if (m_inputText[0])
        OnMenuItemClicked(kSendId);
    if (m_inviteName)
        inviteChosenFriend();
}

// Compares case-insensitively with the logged-in user's name. Returns false for a null name or
// when there is no user component.
bool KivraStateChat::isOwnName(const char* name) const
{
    return name && m_gl_user && strcasecmp(name, m_gl_user->getUserName()) == 0;
}

// A linear, case-insensitive search of the listed friends. Returns false for a null name or when
// there is no friend component.
bool KivraStateChat::isFriend(const char* name) const
{
    if (!name || !m_gl_userFriend)
        return false;
    for (int i = 0; i < m_gl_userFriend->GetListedCount(); ++i)
        if (const char* f = m_gl_userFriend->GetName(i); f && strcasecmp(f, name) == 0)
            return true;
    return false;
}

// Works only for a room of exactly two: it returns the first participant whose nick is not the
// user's own, and null otherwise.
const char* KivraStateChat::partnerOf(const kivra::VantorChatRoom* room) const
{
    if (!room || room->GetParticipantCount() != 2)
        return nullptr;
    for (int i = 0; i < 2; ++i)
        if (kivra::_VantorChatRoomParticipant* p = room->GetParticipant(i); p && p->m_nick && !isOwnName(p->m_nick))
            return p->m_nick;
    return nullptr;
}

// A room is private only with exactly two participants when every non-system sender in its log is
// one of them. More than two participants clears the flag, and fewer than two leaves it unchanged.
// For example, a two-person room whose log holds a message from a third nick is not private.
void KivraStateChat::CheckShowAvatar(const char* address)
{
    kivra::VantorChatRoom* room = m_roomList->Find(address);
    auto it = m_roomInfos.find(address);
    if (!room || it == m_roomInfos.end())
        return;
    ChatRoomInfo& info = it->second;
    const int count = room->GetParticipantCount();
    if (count > 2)
        info.m_private = false;
    if (count != 2)
        return;
    info.m_private = true;
    for (const MsgRecord& m : info.m_messages)
        if (m.sender != kSystemSender && !IsParticipant(room, m.sender.c_str()))
            info.m_private = false;
}

// Unknown rooms and a null nick are ignored. Presence 1 posts notice 172 with the nick, rechecks
// privacy, ends the room's wait and, for the current room, returns to chat. Once friends are
// known, it also records whether another user joining a room of at most two is a friend. Presence
// 5 posts notice 160 and drops privacy and the partner avatar. Other values only update the room.
void KivraStateChat::OnChatRoomPresence(const char* address, const char* nick, int presence)
{
    kivra::VantorChatRoom* room = address ? m_roomList->Find(address) : nullptr;
    if (!room || !nick)
        return;
    room->OnParticipantPresence(nick, presence);
    ChatRoomInfo& info = m_roomInfos[address];
    char text[64];
    if (presence == 1)
    {
        kivra::KvrFormatText(text, sizeof text, kivra::GetString(172, -1), "%s", nick);
        addNotice(info, text);
        UpdateMobileHeight();
        scrollToEnd();
        CheckShowAvatar(address);
        info.m_waitStart = -1;
        if (room == m_room)
            m_subState = SUB_CHAT;
        if (m_friendsKnown && room->GetParticipantCount() <= 2 && !isOwnName(nick))
            info.m_partnerIsFriend = isFriend(nick);
    }
    else if (presence == 5)
    {
        kivra::KvrFormatText(text, sizeof text, kivra::GetString(160, -1), "%s", nick);
        addNotice(info, text);
        UpdateMobileHeight();
        scrollToEnd();
        info.m_private = false;
        delete info.m_partnerAvatar;
        info.m_partnerAvatar = nullptr;
    }
}

// A failure is passed on as a request timeout of function 0. Success ends the room's wait and, for
// the current room, returns to chat.
void KivraStateChat::OnChatRoomConfigResult(const char* address, bool ok)
{
    if (!ok)
        return OnRequestTimeout(0);
    auto it = address ? m_roomInfos.find(address) : m_roomInfos.end();
    if (it == m_roomInfos.end())
        return;
    it->second.m_waitStart = -1;
    if (&it->second == m_curInfo)
        m_subState = SUB_CHAT;
}

void KivraStateChat::OnChatRoomInvitationDecline(const char*, const char*, const char*)
{
    kivra::QV_DEBUG_OUT("[KivraStateChat] OnChatRoomInvitationDecline!");
}

// Every room's log gets the reason as a notice before the base class handles the disconnect.
void KivraStateChat::OnChatDisconnect(int reason)
{
    char text[64];
    kivra::KvrFormatText(text, sizeof text, kivra::GetString(162, -1), "%d", reason);
    for (auto& entry : m_roomInfos)
        addNotice(entry.second, text);
    UpdateMobileHeight();
    scrollToEnd();
    KivraState::OnChatDisconnect(reason);
}

// On the first list after the friends became unknown, marks each stored message's sender, and each
// private room's partner, as friend or not. It also ends the wait that function 59's reply
// started. Separately, a pending invite opens the friend chooser on a fresh m_inviteName.
void KivraStateChat::onFriendList()
{
    kivra::QV_DEBUG_OUT("[KivraStateChat]  Get friends list OK!\n");
    if (!m_friendsKnown)
    {
        for (auto& entry : m_roomInfos)
        {
            for (MsgRecord& m : entry.second.m_messages)
                m.senderIsFriend = isFriend(m.sender.c_str());
            kivra::VantorChatRoom* room = m_roomList->Find(entry.first.c_str());
            if (const char* partner = entry.second.m_private ? partnerOf(room) : nullptr)
                entry.second.m_partnerIsFriend = isFriend(partner);
        }
        m_friendsRequested = false;
        m_friendsKnown = true;
        if (m_backToChat)
        {
            m_backToChat = false;
            m_subState = SUB_CHAT;
        }
    }
    if (!m_inviteRequested)
        return;
    m_inviteRequested = false;
    delete[] m_inviteName;
    // Zero-filled, so the name stays empty until the chooser writes one.
    m_inviteName = new char[16]();
    m_subState = SUB_CHAT;
    KivraState* chooser = new KivraStateFriends(m_handler, m_inviteName);
    if (!m_handler->PushKivraState(chooser))
        delete chooser;
}

// Function 59's reply makes the friend list stale: it is fetched again, and m_backToChat lets
// onFriendList return to chat. 61 delivers the friend list, 70 and 101 are the avatar steps, and
// 77 is ignored. Any other function goes to the base class.
void KivraStateChat::OnRequestSuccess(int function, char* reply, int length)
{
    switch (function)
    {
    case 59:
        m_gl_userFriend->sendGetUserFriends(0, 0);
        m_friendsKnown = false;
        m_friendsRequested = true;
        m_backToChat = true;
        return;
    case 61:
        return onFriendList();
    case 70:
        return onAvatarId();
    case 101:
        return onAvatar(reply, length);
    case 77:
        return;
    default:
        KivraState::OnRequestSuccess(function, reply, length);
    }
}

// A failed avatar step gives the target record an empty picture unless it already has one, then
// clears the load. Failures of 59, 61 and 0 show the error text and cancel a pending invite.
void KivraStateChat::OnRequestFailure(int function, int code)
{
    switch (function)
    {
    case 70:
    case 101:
        kivra::QV_DEBUG_OUT("[KivraStateChat] Get friend avatar failed!\n");
        if (m_avatarTarget && !m_avatarTarget->m_partnerAvatar)
            m_avatarTarget->m_partnerAvatar = new kivra::CGLImage();
        m_avatarLoading = false;
        m_avatarTarget = nullptr;
        return;
    case 59:
    case 61:
    case 0:
        kivra::QV_DEBUG_OUT("[KivraStateChat]  Get friends list failed!\n");
        showNotice(22, GetErrorString(code));
        m_inviteRequested = false;
        return;
    case 77:
        return;
    default:
        KivraState::OnRequestFailure(function, code);
    }
}

// Elapsed time is the unsigned difference read as signed, so it survives a clock wrap: a start of
// 0xFFFFFF00 with now at 0x100 gives 512. Each room past kWaitMs gets notice 208 once, because its
// timer is then reset to -1.
void KivraStateChat::checkWaitingRooms()
{
    const uint32_t now = kivra::QV_API_GET_TIME();
    for (auto& entry : m_roomInfos)
    {
        ChatRoomInfo& info = entry.second;
        if (info.m_waitStart == -1 || static_cast<int32_t>(now - static_cast<uint32_t>(info.m_waitStart)) <= kWaitMs)
            continue;
        addNotice(info, kivra::GetString(208, -1));
        info.m_waitStart = -1;
        if (&info != m_curInfo)
            continue;
        if (m_subState == SUB_WAIT)
            m_subState = SUB_CHAT;
        UpdateMobileHeight();
        scrollToEnd();
    }
}

// The range test relies on SUB_LEAVE through SUB_ADD_FRIEND being consecutive values, namely the
// confirm states. While the friend list is unknown and not yet requested, it is requested once
// here.
int KivraStateChat::UpdateAnimation()
{
    if (m_subState == SUB_CHAT)
        UpdateAnimationChat();
    else if (m_subState >= SUB_LEAVE && m_subState <= SUB_ADD_FRIEND)
        m_confirmMenu->Update();
    const int clicked = KivraState::UpdateAnimation();
    if (!m_friendsKnown && !m_friendsRequested && m_gl_userFriend)
    {
        m_gl_userFriend->sendGetUserFriends(0, 0);
        m_friendsRequested = true;
    }
    checkWaitingRooms();
    return clicked;
}

// Input is routed by sub-state. A notice is dismissed by any release but still returns false, and
// waiting ignores input.
bool KivraStateChat::HandleEvent(const kivra::_event& event)
{
    switch (m_subState)
    {
    case SUB_CHAT:
        return HandleEventChat(event);
    case SUB_COLOR:
        return HandleEventSetColor(event);
    case SUB_LEAVE:
    case SUB_CLOSE_ROOM:
    case SUB_ADD_FRIEND:
        return m_confirmMenu->HandleEvent(event);
    case SUB_NOTICE:
        if (event.type == kivra::EVENT_RELEASE)
            m_subState = SUB_CHAT;
        return false;
    default:
        return false;
    }
}
