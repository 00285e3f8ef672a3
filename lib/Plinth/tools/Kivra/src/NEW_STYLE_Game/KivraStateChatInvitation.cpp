// The chat invitation overlay: its queue, the answers and the hand-over of game invitations.
#include "NEW_STYLE_Game/KivraStateChatInvitation.h"

#include "CGLImage.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateChat.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorLogin.h"
#include "VantorUser.h"

#include <cstdio>
#include <cstring>

KivraStateChatInvitation::InvitorInfo::InvitorInfo(const char* r, const char* i, const char* why, const char* f)
    : room(kivra::QV_API_STRNEW(r ? r : "")), inviter(kivra::QV_API_STRNEW(i ? i : "")),
      reason(kivra::QV_API_STRNEW(why ? why : "")), from(kivra::QV_API_STRNEW(f ? f : ""))
{
}

KivraStateChatInvitation::InvitorInfo::~InvitorInfo()
{
    delete[] room;
    delete[] inviter;
    delete[] reason;
    delete[] from;
}

// Every null argument is stored as an empty string, so each field is non-null and the strncmp,
// printing and copying elsewhere can read it without checks; the copies are freed with delete[] in
// the destructor.
KivraStateChatInvitation::KivraStateChatInvitation(KivraStateHandler* handler, KivraState* lastState)
    : KivraState(handler, false), m_lastState(lastState)
{
    // Each button's pressed image is the frame after its normal one: refuse uses 104/105 and
    // accept uses 106/107.
    m_confirm = new KivraMenu(0, 0);
    const struct
    {
        int id;
        kivra::_TouchRect rect;
        int frame;
    } buttons[] = {{kRefuseId, {107, 223, 63, 45}, 104}, {kAcceptId, {314, 223, 63, 45}, 106}};
    for (const auto& button : buttons)
    {
        m_confirm->AddMenuItem(this, button.id, nullptr, button.rect);
        KivraMenuItem* item = m_confirm->GetItemById(button.id);
        item->SetPic(0, button.frame, 0, 0);
        item->SetSelPic(0, button.frame + 1, 0, 0);
    }
    // A message box is created only if the base state has not already supplied one.
    if (!m_messageBox)
        m_messageBox = new CKivraMessageBox(nullptr, nullptr);
}

KivraStateChatInvitation::~KivraStateChatInvitation()
{
    delete m_confirm;
    // Only slots 0 … m_current are live, because PopInvitation nulls each slot it frees.
    for (int i = 0; i <= m_current; ++i)
        delete m_invitations[i];
    // The root's pointer is cleared here so that it never keeps a pointer to this deleted overlay.
    clearRootHold();
    delete m_inviterAvatar;
}

void KivraStateChatInvitation::clearRootHold()
{
    // The root's hold is cleared only while it still points at this overlay, so an overlay that
    // has been replaced leaves its successor's hold alone.
    if (g_pKivraInstance && g_pKivraInstance->GetChatInvitationState() == this)
        g_pKivraInstance->SetChatInvitationState(nullptr);
}

int KivraStateChatInvitation::PushInvitation(const char* room, const char* inviter, const char* reason,
                                             const char* from)
{
    // The queue is a stack with m_current indexing the newest entry. With kMaxInvitations at 50,
    // pushes succeed up to index 49, and the 51st returns 0.
    if (m_current >= kMaxInvitations - 1)
        return 0;
    m_invitations[++m_current] = new InvitorInfo(room, inviter, reason, from);
    return 1;
}

void KivraStateChatInvitation::PopInvitation()
{
    if (m_current < 0)
        return;
    // The top entry, the newest, is the one shown, so it is the one removed.
    delete m_invitations[m_current];
    m_invitations[m_current--] = nullptr;
    // The next one shown fetches its own inviter's picture.
    delete m_inviterAvatar;
    m_inviterAvatar = nullptr;
    m_avatarRequested = false;
}

std::vector<KivraStateChatInvitation::Invitation> KivraStateChatInvitation::GetInvitations() const
{
    std::vector<Invitation> list;
    // Index 0 is the oldest entry, so the list comes out oldest first.
    for (int i = 0; i <= m_current; ++i)
        list.push_back(
            {m_invitations[i]->room, m_invitations[i]->inviter, m_invitations[i]->reason, m_invitations[i]->from});
    return list;
}

bool KivraStateChatInvitation::isGameInvitation(const InvitorInfo* info) const
{
    return info && std::strncmp(info->room, kGamePrefix, std::strlen(kGamePrefix)) == 0;
}

std::string KivraStateChatInvitation::Title() const
{
    // The kind of invitation and, after it, how many wait in the queue: "Chat invitation (2)". The
    // kind's text is also an offline invitation's subject, so the count is not part of it.
    char title[256];
    // With two invitations queued, m_current is 1, which gives a count of "(2)".
    std::snprintf(title, sizeof title, "%s (%d)", kivra::GetString(isGameInvitation(shown()) ? 189 : 166, -1),
                  m_current + 1);
    return title;
}

void KivraStateChatInvitation::popSelfWhenEmpty()
{
    if (m_current < 0)
        m_handler->PopKivraState(true);
}

void KivraStateChatInvitation::OnMenuItemClicked(int id)
{
    InvitorInfo* info = shown();
    // Clicks are ignored once the logout for a game invitation has started.
    if (!info || m_loggingOut)
        return;
    if (id == kAcceptId)
        return accept();
    if (id != kRefuseId)
        return;
    kivra::QV_DEBUG_OUT("[KivraStateChatInvitation] Refuse invitation!");
    m_gl_chat->RejectRoomInvitation(info->room, info->from, m_gl_user->getUserName());
    PopInvitation();
    popSelfWhenEmpty();
}

void KivraStateChatInvitation::accept()
{
    kivra::QV_DEBUG_OUT("[KivraStateChatInvitation] Accept invitation!");
    // info is only valid until PopInvitation, and nothing reads it after that.
    InvitorInfo& info = *shown();
    if (isGameInvitation(&info))
    {
        // A game invitation stays queued while logging out, so startGame can still read its
        // inviter once the logout answer, request 17, arrives in OnRequestSuccess or
        // OnRequestFailure.
        CancelRequest();
        RegisterOnlineObject();
        m_gl_login->SendLogout();
        m_loggingOut = true;
        return;
    }
    KivraStateChat* chat = g_pKivraInstance ? static_cast<KivraStateChat*>(g_pKivraInstance->GetChatState()) : nullptr;
    if (!chat)
        return acceptWithoutChatScreen(info);
    if (chat->GetRoomCount() >= KivraStateChat::kMaxRooms)
    {
        kivra::QV_DEBUG_OUT("[KivraStateChatInvitation] Chat room is full!");
        // With every room slot taken, the invitation is rejected and a notice is shown; it stays
        // queued until a press on the notice drops it in HandleEvent.
        m_gl_chat->RejectRoomInvitation(info.room, info.from, m_gl_user->getUserName());
        m_messageBox->SetTitle(kivra::GetString(38, -1));
        m_messageBox->SetText(kivra::GetString(206, -1));
        m_messageBox->SetButtonType(0);
        m_noticeShown = true;
        return;
    }
    char lower[kivra::VantorChatRoom::kMaxAddressChars + 1];
    // snprintf truncates the address to kMaxAddressChars before it is lowered for the lookup.
    std::snprintf(lower, sizeof lower, "%s", info.room);
    kivra::VantorChat::ToLower(lower, lower);
    // When the room is already open, or the join returns null, nothing is added, but the
    // invitation is still dropped below.
    if (chat->IsInRoom(lower))
        kivra::QV_DEBUG_OUT("[KivraStateChatInvitation] Chat room is exist!");
    else if (kivra::VantorChatRoom* room = m_gl_chat->AcceptRoomInvitation(info.room, m_gl_user->getUserName()))
        chat->AddChatRoom(room);
    PopInvitation();
    popSelfWhenEmpty();
}

void KivraStateChatInvitation::acceptWithoutChatScreen(InvitorInfo& info)
{
    kivra::VantorChatRoom* room = m_gl_chat->AcceptRoomInvitation(info.room, m_gl_user->getUserName());
    // After this pop the info reference is no longer read.
    PopInvitation();
    KivraStateChatInvitation* rest = nullptr;
    if (m_current >= 0)
    {
        // The invitations left move, in queue order, to a new overlay above the chat screen.
        rest = new KivraStateChatInvitation(m_handler, m_lastState);
        // Copying from index 0 upward keeps the same stack order, so the newest invitation is
        // still shown on top.
        for (int i = 0; i <= m_current; ++i)
        {
            rest->PushInvitation(m_invitations[i]->room, m_invitations[i]->inviter, m_invitations[i]->reason,
                                 m_invitations[i]->from);
            delete m_invitations[i];
            m_invitations[i] = nullptr;
        }
        m_current = -1;
    }
    // This overlay is left empty, so the root's hold on it is released before the new screens are
    // pushed.
    clearRootHold();
    if (room)
    {
        // The chat screen is pushed before the remaining invitations, so the new overlay ends up
        // above it. A screen the handler refuses is deleted here.
        KivraState* chat = new KivraStateChat(m_handler, room);
        if (!m_handler->PushKivraState(chat))
            delete chat;
    }
    if (rest)
    {
        if (m_handler->PushKivraState(rest))
            rest->RegisterOnlineObject();
        else
            delete rest;
    }
}

void KivraStateChatInvitation::SwitchState()
{
    popSelfWhenEmpty();
}

void KivraStateChatInvitation::startGame()
{
    char name[16] = {};
    if (const InvitorInfo* info = shown())
    {
        // The name is the inviter up to the first '@', cut to 15 characters; for example,
        // "anna@host" gives "anna". With no invitation shown, the name stays empty.
        const size_t length = std::strcspn(info->inviter, "@");
        std::snprintf(name, sizeof name, "%.*s", static_cast<int>(length < 15 ? length : 15), info->inviter);
    }
    CKivra::AutoStartGame(2, name);
    m_handler->TerminateGame();
}

void KivraStateChatInvitation::OnRequestSuccess(int function, char* reply, int length)
{
    switch (function)
    {
    // Request 17 is the logout, according to its log line, so the game takes over.
    case 17:
        kivra::QV_DEBUG_OUT("[KivraStateChatInvitation] Login out OK!\n");
        return startGame();
    case 70:
    {
        kivra::QV_DEBUG_OUT("[KivraStateChatInvitation] Get avatar id OK!\n");
        // A locally stored picture is preferred. Only when none exists is a download requested,
        // and its reply arrives as request 101.
        if (kivra::CGLImage* picture = LoadPicFromLocal(m_gl_user->getOtherUserAvatar()))
        {
            delete m_inviterAvatar;
            m_inviterAvatar = picture;
            m_avatarRequested = false;
            return;
        }
        m_gl_user->sendDownloadAvatar(m_gl_user->getOtherUserAvatar());
        return;
    }
    case 101:
        kivra::QV_DEBUG_OUT("[KivraStateChatInvitation] Get friend avatar OK!\n");
        delete m_inviterAvatar;
        m_inviterAvatar = PictureFromReply(reply, length, m_gl_user->getOtherUserAvatar());
        m_avatarRequested = false;
        return;
    default:
        return;
    }
}

void KivraStateChatInvitation::OnRequestFailure(int function, int code)
{
    // Any failure during the logout still starts the game, so a failed logout does not leave the
    // overlay stuck on its loading page.
    if (function == 17 || m_loggingOut)
    {
        kivra::QV_DEBUG_OUT("[KivraStateChatInvitation] Login out Failed!\n");
        return startGame();
    }
    if (function == 70 || function == 101)
    {
        // An empty image is stored so that UpdateAnimation, which asks again only while the
        // picture is null, stops requesting it.
        delete m_inviterAvatar;
        m_inviterAvatar = new kivra::CGLImage();
        m_avatarRequested = false;
        return;
    }
    KivraState::OnRequestFailure(function, code);
}

int KivraStateChatInvitation::UpdateAnimation()
{
    // The photo is requested once per shown invitation. PopInvitation clears both the picture and
    // the flag so the next inviter gets its own request.
    if (!m_inviterAvatar && !m_avatarRequested && shown() && m_gl_user)
    {
        m_gl_user->sendGetUserPhoto(shown()->inviter);
        m_avatarRequested = true;
    }
    const int clicked = KivraState::UpdateAnimation();
    m_confirm->Update();
    return clicked;
}

bool KivraStateChatInvitation::HandleEvent(const kivra::_event& event)
{
    if (m_noticeShown)
    {
        // While the notice is up, every event is absorbed. A press dismisses it and drops the
        // invitation that could not be joined.
        if (event.type == kivra::EVENT_PRESS)
        {
            PopInvitation();
            m_noticeShown = false;
            popSelfWhenEmpty();
        }
        return true;
    }
    if (!m_loggingOut)
        return m_confirm->HandleEvent(event);
    return true;
}

void KivraStateChatInvitation::Paint()
{
    // The screen underneath is drawn first, but never this overlay itself, which would recurse.
    if (m_lastState && m_lastState != this)
        m_lastState->Paint();
    if (!PaintVeil())
        return;
    if (m_loggingOut)
        return PaintLoading();
    if (m_noticeShown)
        return m_messageBox->Repaint(m_handler);
    const InvitorInfo* info = shown();
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    sprite->PaintFrame(g, 102, 0, 0, 0, 0, 0);
    sprite->PaintFrame(g, 103, 0, 0, 0, 0, 0);
    if (!info)
        return;
    PaintAvatar(m_inviterAvatar, 118, 93, 45, 45);
    if (CKivraFont* font = m_handler->GetFont(1))
        font->DrawString(g, Title().c_str(), 280, 96, 3);
    if (CKivraFont* font = m_handler->GetFont(3))
        font->DrawString(g, kivra::GetString(40, -1), 170, 139, 36);
    if (CKivraFont* font = m_handler->GetFont(12))
        font->DrawString(g, info->inviter, 204, 139, 36, 165);
    if (CKivraFont* font = m_handler->GetFont(6))
    {
        // The reason is wrapped at 254 pixels before its page is drawn.
        font->InitPage(info->reason, 254);
        font->DrawPage(g, info->reason, 240, 177, 3, 0);
    }
    m_confirm->Repaint(m_handler);
}
