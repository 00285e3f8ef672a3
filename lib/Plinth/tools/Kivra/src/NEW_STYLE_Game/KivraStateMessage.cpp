/*
 * Runs the inbox screen: lists of received and sent messages, reading one, writing and sending,
 * deletion after a confirmation, and answers to friend requests. m_subState selects the page. Most
 * actions send one request, park in SUB_WAIT and record in m_prevSubState where they came from,
 * and the reply handlers use that value to pick the next page. Titles are decoded into m_titles in
 * list order. The shared message box gives notices and yes/no questions, with m_confirm marking
 * the latter. Opened with a recipient, the screen starts on the writing page, and Back pops it.
 */
#include "NEW_STYLE_Game/KivraStateMessage.h"

#include "CKivraMessageBox.h"
#include "KivraBase64.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "KivraUtil.h"
#include "KivraViewController.h"
#include "NEW_STYLE_Game/KivraStateFriends.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <cstdio>
#include <cstring>

namespace
{

//! Types the received list asks for: all six bits.
const int kAllTypes = 63;
//! Messages between players: title and body travel in Base64.
const int kPlayerMessage = 2;
// Messages of this type are answered yes or no, and answer() sends the confirmation.
const int kFriendRequest = 4;

//! The text Base64 stands for, up to its first zero; the decoder never reads past length.
std::string decoded(const char* text)
{
    // A null text gives an empty string.
    if (!text)
        return std::string();
    unsigned char* bytes = nullptr;
    int length = 0;
    base64_decode(text, static_cast<int>(std::strlen(text)), bytes, length);
    // The decoded bytes are read as a zero-terminated string. A decoder that yields nothing gives
    // an empty string.
    std::string result = bytes && length > 0 ? std::string(reinterpret_cast<const char*>(bytes)) : std::string();
    delete[] bytes;
    return result;
}

// Messages of these types show neither the reply nor the add-friend button.
bool unanswerable(int type)
{
    return type == 1 || type == 32;
}

} // namespace

KivraStateMessage::KivraStateMessage(KivraStateHandler* handler, const char* recipient)
    : KivraState(handler, true), m_initialTo(recipient)
{
    if (!m_messageBox)
        m_messageBox = new CKivraMessageBox(nullptr, nullptr);
    if (m_initialTo)
    {
        // The recipient is copied into m_to and cut to its size. The pointer is kept as well,
        // because it later decides what Back and a successful send do.
        std::snprintf(m_to, sizeof m_to, "%s", m_initialTo);
        EnableGo(true);
        m_subState = SUB_WRITE;
    }
    else
    {
        EnableGo(false);
        m_subState = SUB_RECEIVED;
        // The list already loaded is shown, with only players' messages decoded.
        decodeTitles(false);
    }
    m_prevSubState = m_subState;
    // The first row is selected, or -1 when the list is empty.
    m_selected = m_gl_message->getMsgListCount() > 0 ? 0 : -1;
    m_menu->GetItemById(kGoId)->SetTitle(kivra::GetString(42, -1));

    // A title of -1 means the button has no caption. Each picture frame is followed by its
    // selected frame at picture + 1.
    const struct
    {
        KivraMenu** menu;
        int id;
        int title;
        kivra::_TouchRect rect;
        int picture;
        int dx;
        int dy;
    } buttons[] = {
        {&m_listMenu, kWriteId, 225, {255, 250, 60, 60}, 156, 0, 0},
        {&m_listMenu, kDeleteId, 227, {332, 250, 60, 60}, 158, 0, 0},
        {&m_listMenu, kSentListId, 233, {408, 250, 60, 60}, 160, 0, 0},
        {&m_listMenu, kRefreshId, -1, {408, 15, 60, 35}, 162, 0, -5},
        {&m_readMenu, kReplyId, -1, {408, 250, 60, 60}, 86, 0, 0},
        {&m_readMenu, kReadDeleteId, -1, {408, 35, 45, 60}, 77, 0, 0},
        {&m_readMenu, kAddFriendId, -1, {408, 180, 60, 60}, 88, 0, 0},
        {&m_writeMenu, kChooseFriendId, -1, {408, 35, 60, 60}, 128, 0, 0},
        {&m_sentMenu, kDeleteId, -1, {408, 250, 60, 60}, 77, 0, 230},
    };
    // All four menus are made before any button is added, because the table holds only their
    // addresses.
    for (KivraMenu** menu : {&m_listMenu, &m_readMenu, &m_writeMenu, &m_sentMenu})
        *menu = new KivraMenu(0, 0);
    for (const auto& b : buttons)
    {
        (*b.menu)->AddMenuItem(this, b.id, b.title >= 0 ? kivra::GetString(b.title, -1) : nullptr, b.rect);
        KivraMenuItem* item = (*b.menu)->GetItemById(b.id);
        item->SetPic(0, b.picture, b.dx, b.dy);
        item->SetSelPic(0, b.picture + 1, b.dx, b.dy);
        if (b.title >= 0)
        {
            item->SetFont(3, -1);
            item->SetTitlePos(30, -3, 33, 0);
        }
        else if (b.id == kRefreshId)
        {
            item->SetFont(3, -1);
            item->SetTitlePos(30, 35, 17, 0);
        }
    }
    m_confirmMenu = CKivraMessageBox::GenerateConfirmMenu(this);
}

KivraStateMessage::~KivraStateMessage()
{
    delete m_listMenu;
    delete m_readMenu;
    delete m_writeMenu;
    delete m_confirmMenu;
    delete m_sentMenu;
}

// Counts the rows of the current list whose read state is 0.
int KivraStateMessage::GetNewMsgCount() const
{
    int count = 0;
    for (int i = 0; i < m_gl_message->getMsgListCount(); ++i)
        if (m_gl_message->getMsgReadState(i) == 0)
            ++count;
    return count;
}

// Returns the decoded title when decodeTitles covered the index. Otherwise it returns the raw
// title, or an empty string for null.
const char* KivraStateMessage::GetTitle(int i) const
{
    if (i >= 0 && i < static_cast<int>(m_titles.size()))
        return m_titles[static_cast<size_t>(i)].c_str();
    const char* title = m_gl_message->getMsgTitle(i);
    return title ? title : "";
}

// Keeps m_titles aligned with list positions. With all set (the sent list, which is requested for
// player messages only) every title is decoded. Otherwise only player messages are.
void KivraStateMessage::decodeTitles(bool all)
{
    m_titles.clear();
    for (int i = 0; i < m_gl_message->getMsgListCount(); ++i)
    {
        const char* title = m_gl_message->getMsgTitle(i);
        if (all || m_gl_message->getMsgType(i) == kPlayerMessage)
            m_titles.push_back(decoded(title));
        else
            m_titles.push_back(title ? title : "");
    }
}

// The sender of the message currently open.
const char* KivraStateMessage::readSender() const
{
    return m_gl_message->getMsgSender(m_gl_message->getCurrentMsgPosition());
}

int KivraStateMessage::readType() const
{
    return m_gl_message->getMsgType(m_gl_message->getCurrentMsgPosition());
}

void KivraStateMessage::requestReceived()
{
    m_gl_message->SendGetMessageHeader(kAllTypes, 0, 0, 0);
}

void KivraStateMessage::requestSent()
{
    m_gl_message->SendGetMySentMessageHeader(kPlayerMessage, 0, 0);
}

// Shows an OK box. Closing it returns to returnTo through m_prevSubState.
void KivraStateMessage::showBox(int title, const char* text, int returnTo)
{
    m_messageBox->SetTitle(kivra::GetString(title, -1));
    m_messageBox->SetText(text);
    m_messageBox->SetButtonType(0);
    m_prevSubState = returnTo;
    m_subState = SUB_BOX;
}

// A null recipient becomes empty. Subject and body are cleared, and the view scrolls back to the
// top.
void KivraStateMessage::startWriting(const char* to)
{
    std::snprintf(m_to, sizeof m_to, "%s", to ? to : "");
    m_subject[0] = 0;
    m_body[0] = 0;
    EnableGo(true);
    m_subState = SUB_WRITE;
    ChangeOffset(0);
}

// Checks in order: a recipient, that CheckInput accepts it, and a body. Each failure shows a box
// and returns to writing.
void KivraStateMessage::send()
{
    if (!m_to[0])
        return showBox(22, kivra::GetString(179, -1), SUB_WRITE);
    if (!CheckInput(m_to))
        return showBox(22, GetErrorString(67), SUB_WRITE);
    if (!m_body[0])
        return showBox(22, kivra::GetString(188, -1), SUB_WRITE);
    // The subject is the body's first line, cut to fit between whole UTF-8 characters.
    const size_t length = std::strlen(m_body);
    // The cut is first capped at sizeof m_subject - 1 bytes, then shortened to whole characters. A
    // body of "Hi\nthere" gives the subject "Hi".
    const size_t n =
        KivraViewController::WholeUtf8Length(m_body, length < sizeof m_subject - 1 ? length : sizeof m_subject - 1);
    std::memcpy(m_subject, m_body, n);
    m_subject[n] = 0;
    if (char* feed = std::strchr(m_subject, '\n'))
        *feed = 0;
    m_prevSubState = m_subState;
    m_subState = SUB_WAIT;
    char* subject = nullptr;
    char* body = nullptr;
    int subjectLength = 0;
    int bodyLength = 0;
    // Both texts are sent in Base64, and the encoded buffers are freed once the call returns.
    base64_encode(reinterpret_cast<const unsigned char*>(m_subject), static_cast<int>(std::strlen(m_subject)), subject,
                  subjectLength);
    base64_encode(reinterpret_cast<const unsigned char*>(m_body), static_cast<int>(length), body, bodyLength);
    m_gl_message->SendOnlineMessage(m_to, kPlayerMessage, subject, body, bodyLength);
    delete[] subject;
    delete[] body;
}

// Only a friend request sends a confirmation, with accept 1 for yes and 0 for no. Any other type
// returns to the previous page.
void KivraStateMessage::answer(int accept)
{
    const int position = m_gl_message->getCurrentMsgPosition();
    if (m_gl_message->getMsgType(position) == kFriendRequest)
    {
        m_gl_userFriend->sendConfirmUserFriend(m_gl_message->getMsgSender(position), accept);
        m_subState = SUB_WAIT;
    }
    else
        m_subState = m_prevSubState;
}

// Cases that break fall through to the base handler. The early returns under Back skip it.
void KivraStateMessage::OnMenuItemClicked(int id)
{
    // Taken before the switch. Deleting needs at least one row and a valid selection.
    const bool listHasRows = m_gl_message->getMsgListCount() > 0 && m_selected >= 0;
    switch (id)
    {
    case kBackId:
        // On the received list, Back is left to the base state.
        if (m_subState == SUB_RECEIVED)
            break;
        // Reading a sent message, Back goes to the sent list by asking for it again.
        if (m_subState == SUB_READ && m_readingSent)
        {
            requestSent();
            m_prevSubState = SUB_READ;
            m_subState = SUB_WAIT;
            return;
        }
        if (m_initialTo)
        {
            m_handler->PopKivraState(true);
            return;
        }
        requestReceived();
        EnableGo(false);
        m_prevSubState = m_subState;
        m_subState = SUB_WAIT;
        return;
    case kGoId:
        send();
        break;
    case CKivraMessageBox::kYesId:
        m_confirm = false;
        if (!m_deletePending)
        {
            answer(1);
            break;
        }
        // A delete started from the sent list, or while reading a sent message, removes a sent
        // message. Any other delete removes a received one.
        if (m_prevSubState == SUB_SENT || m_readingSent)
            m_gl_message->SendDeleteMySentMessage(m_gl_message->getMsgID(m_selected));
        else
            m_gl_message->SendDeleteMessage(m_gl_message->getMsgID(m_selected));
        m_subState = SUB_WAIT;
        m_deletePending = false;
        break;
    case CKivraMessageBox::kNoId:
        m_confirm = false;
        if (!m_deletePending)
        {
            answer(0);
            break;
        }
        m_subState = m_prevSubState;
        m_deletePending = false;
        break;
    case kWriteId:
        startWriting("");
        break;
    // The delete is held until the yes/no answer. m_deletePending tells the answer apart from a
    // friend-request reply.
    case kDeleteId:
    case kReadDeleteId:
        if (!listHasRows)
            break;
        m_messageBox->SetTitle(kivra::GetString(38, -1));
        m_messageBox->SetText(kivra::GetString(177, -1));
        m_messageBox->SetButtonType(1);
        m_confirm = true;
        m_deletePending = true;
        m_prevSubState = m_subState;
        m_subState = SUB_BOX;
        break;
    case kRefreshId:
        if (m_subState == SUB_SENT)
            requestSent();
        else
            requestReceived();
        m_prevSubState = m_subState;
        m_subState = SUB_WAIT;
        break;
    case kSentListId:
        requestSent();
        m_subState = SUB_WAIT;
        // The previous page is the received list, so leaving the sent list later goes back there.
        m_prevSubState = SUB_RECEIVED;
        break;
    case kReplyId:
        startWriting(readSender());
        break;
    case kAddFriendId:
        m_gl_userFriend->sendAddUserFriend(readSender(), kivra::GetString(151, -1));
        // The add-friend reply returns to the read page.
        m_prevSubState = SUB_READ;
        m_subState = SUB_WAIT;
        break;
    case kChooseFriendId:
        m_gl_userFriend->sendGetUserFriends(0, 0);
        // With the writing page as the previous page, the friend-list reply pushes the friend
        // chooser, which fills m_to.
        m_prevSubState = SUB_WRITE;
        m_subState = SUB_WAIT;
        break;
    default:
        break;
    }
    KivraState::OnMenuItemClicked(id);
}

// Shows the received list again. It reads the row chosen before the refresh when asked to, and
// shows the sent notice when m_sentNotice is set. The read request uses m_selected before it is
// reset to the first row.
void KivraStateMessage::onReceivedList()
{
    kivra::QV_DEBUG_OUT("[KivraStateMessage] Reget Message Successfully!\n");
    decodeTitles(false);
    changeIconBadgeNumber(GetNewMsgCount());
    m_subState = SUB_RECEIVED;
    EnableGo(false);
    if (m_readAfterRefresh)
    {
        // The row chosen before the refresh is read now.
        m_readAfterRefresh = false;
        m_subState = SUB_WAIT;
        m_gl_message->SendReadMessage(m_gl_message->getMsgID(m_selected));
    }
    if (m_sentNotice)
    {
        m_sentNotice = false;
        showBox(241, kivra::GetString(178, -1), SUB_RECEIVED);
    }
    ChangeOffset(0);
    m_selected = m_gl_message->getMsgListCount() > 0 ? 0 : -1;
}

// checkHttpLink sets the link bounds, and a negative start means there is no link. With start 6
// and end 20, the link text is the 14 characters from offset 6.
void KivraStateMessage::findLink()
{
    checkHttpLink(m_readBody.c_str(), m_linkStart, m_linkEnd);
    m_linkText.clear();
    if (m_linkStart >= 0)
        m_linkText = m_readBody.substr(static_cast<size_t>(m_linkStart), static_cast<size_t>(m_linkEnd - m_linkStart));
}

// Sent messages are always decoded and hide reply and add-friend. Received types 1, 2 and 32 fetch
// the friend list first to decide which buttons to show. Any other type, friend requests among
// them, is shown in a yes/no box.
void KivraStateMessage::onMessageRead(bool sent)
{
    const char* body = m_gl_message->getMsgBody();
    if (sent)
    {
        m_subState = SUB_READ;
        m_readMenu->GetItemById(kReplyId)->SetVisible(false);
        m_readMenu->GetItemById(kAddFriendId)->SetVisible(false);
        m_readBody = decoded(body);
        findLink();
        ChangeOffset(0);
        return;
    }
    kivra::QV_DEBUG_OUT("[KivraStateMessage] Get Message Successfully!\n");
    const int type = readType();
    if (type == 1 || type == kPlayerMessage || type == 32)
    {
        m_readBody = type == kPlayerMessage ? decoded(body) : std::string(body ? body : "");
        m_gl_userFriend->sendGetUserFriends(0, 0);
    }
    else
    {
        m_readBody = body ? body : "";
        m_messageBox->SetTitle(" ");
        m_messageBox->SetText(m_readBody.c_str());
        m_messageBox->SetButtonType(1);
        m_confirm = true;
        m_prevSubState = SUB_RECEIVED;
        m_subState = SUB_BOX;
    }
    findLink();
}

// The friend list serves two pages, chosen by the previous page. For the writing page it opens the
// chooser. For a received message it sets the buttons of the read page.
void KivraStateMessage::onFriendList()
{
    kivra::QV_DEBUG_OUT("[KivraStateMessage] Get friends list OK!\n");
    if (m_prevSubState == SUB_WRITE)
    {
        m_subState = SUB_WRITE;
        ChangeOffset(0);
        KivraState* chooser = new KivraStateFriends(m_handler, m_to);
        if (!m_handler->PushKivraState(chooser))
            delete chooser;
        return;
    }
    // Replies reached from any other page are ignored here.
    if (m_prevSubState != SUB_RECEIVED)
        return;
    const char* sender = readSender();
    KivraMenuItem* reply = m_readMenu->GetItemById(kReplyId);
    KivraMenuItem* add = m_readMenu->GetItemById(kAddFriendId);
    reply->SetVisible(true);
    add->SetVisible(true);
    bool known = false;
    for (int i = 0; i < m_gl_userFriend->GetListedCount() && !known; ++i)
    {
        const char* name = m_gl_userFriend->GetName(i);
        known = name && sender && std::strcmp(name, sender) == 0;
    }
    const char* me = m_gl_user->getUserName();
    // Add-friend is hidden when the sender is already a friend or is the user.
    if (known || (me && sender && std::strcmp(me, sender) == 0))
        add->SetVisible(false);
    if (unanswerable(readType()))
    {
        reply->SetVisible(false);
        add->SetVisible(false);
    }
    m_subState = SUB_READ;
    ChangeOffset(0);
}

void KivraStateMessage::OnRequestSuccess(int function, char* reply, int length)
{
    switch (function)
    {
    case 59:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Add Friend Successfully!\n");
        m_subState = SUB_READ;
        ChangeOffset(0);
        return;
    case 61:
        return onFriendList();
    case 62:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Confirm Friend Successfully!\n");
        requestReceived();
        m_prevSubState = SUB_RECEIVED;
        m_subState = SUB_WAIT;
        return;
    case 75:
        return onReceivedList();
    case 76:
        return onMessageRead(false);
    // Opened with a recipient, the screen shows the sent notice at once. Otherwise the received
    // list is fetched again, and m_sentNotice makes onReceivedList show the notice.
    case 77:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Send Message Successfully!\n");
        if (m_initialTo)
            showBox(241, kivra::GetString(178, -1), SUB_WRITE);
        else
        {
            requestReceived();
            m_prevSubState = SUB_WRITE;
            m_subState = SUB_WAIT;
        }
        m_sentNotice = true;
        return;
    case 78:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Del Message Successfully!\n");
        // Only deletes from the received list or the read page reload the received list.
        if (m_prevSubState == SUB_RECEIVED || m_prevSubState == SUB_READ)
        {
            requestReceived();
            m_prevSubState = SUB_RECEIVED;
            m_subState = SUB_WAIT;
        }
        return;
    case 92:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Get Send Message Successfully!\n");
        m_readingSent = false;
        // The sent list decodes every title and clears m_readingSent.
        decodeTitles(true);
        m_subState = SUB_SENT;
        ChangeOffset(0);
        m_selected = m_gl_message->getMsgListCount() > 0 ? 0 : -1;
        return;
    case 93:
        return onMessageRead(true);
    case 94:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Del Sent Message Successfully!\n");
        requestSent();
        m_prevSubState = SUB_SENT;
        m_subState = SUB_WAIT;
        return;
    default:
        KivraState::OnRequestSuccess(function, reply, length);
    }
}

// Every failure except keep-alive shows an OK box. A send failure with code 58 shows error 67, the
// same text as a failed CheckInput in send(). A friend-list failure also goes on to the base
// state.
void KivraStateMessage::OnRequestFailure(int function, int code)
{
    if (function == kKeepAliveFunction)
        return KivraState::OnRequestFailure(function, code);
    m_messageBox->SetTitle(kivra::GetString(22, -1));
    m_messageBox->SetText(GetErrorString(function == 77 && code == 58 ? 67 : code));
    m_messageBox->SetButtonType(0);
    m_confirm = false;
    m_subState = SUB_BOX;
    switch (function)
    {
    case 59:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Add Friend Failed!\n");
        return;
    case 62:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Confirm Friend Failed!\n");
        return;
    case 75:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Reget Message Failed!\n");
        return;
    case 76:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Get Message Failed!\n");
        return;
    case 78:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Del Message Failed!\n");
        return;
    case 77:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Send Message Failed!\n");
        return;
    case 61:
        kivra::QV_DEBUG_OUT("[KivraStateMessage] Get friends list Failed!\n");
        return KivraState::OnRequestFailure(function, code);
    default:
        KivraState::OnRequestFailure(function, code);
    }
}
