// The chat screen's conversation: received lines and their colours, the scrolled and flung view,
// sending, the colour chooser, tapping a talker, the partner picture of a private room and
// inviting a friend into the current room.
#include "NEW_STYLE_Game/KivraStateChat.h"

#include "CGLImage.h"
#include "CKivraFont.h"
#include "CKivraMessageBox.h"
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "Chat/VantorChatRoomList.h"
#include "KivraMenu.h"
#include "KivraStateHandler.h"
#include "KvrFormatText.h"
#include "NEW_STYLE_Game/KivraInvitation.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

namespace
{

// Messages are wrapped to 283 pixels; the scroll thumb travels 181 pixels, with its top at 64 +
// offset * 181 / m_textHeight.
const int kTextWidth = 283;
const int kTextFont = 9;
const int kThumbTrack = 181;

struct PanelRect
{
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
// The right and bottom edges are exclusive, so the colour panel spans x 100..382 and y 59..257.
const PanelRect kColorPanel = {100, 59, 283, 199};

// The tab strip covers y 19 to 51 inclusive, right of x 136, which is where GetTabRect starts
// laying out tabs.
bool inTabBand(int x, int y)
{
    return y >= 19 && y <= 51 && x >= 136;
}

} // namespace

void KivraStateChat::ParseColorPrefix(const char* line, int& color, std::string& text)
{
    color = 0;
    text = line ? line : "";
    if (!line || line[0] != '\\')
        return;
    // The prefix field holds 15 characters; anything else shows the whole line in colour 0.
    const char* close = std::strchr(line + 1, '\\');
    if (!close || close == line + 1 || close - (line + 1) > 15)
        return;
    int value = 0;
    for (const char* c = line + 1; c < close; ++c)
    {
        if (*c < '0' || *c > '9' || value > 7)
            return;
        value = value * 10 + (*c - '0');
    }
    if (value > 7)
        return;
    color = value;
    text = close + 1;
}

int KivraStateChat::lineHeight() const
{
    CKivraFont* font = m_handler->GetFont(kTextFont);
    return font ? font->GetLineHeight() : 0;
}

int KivraStateChat::messageLines(const MsgRecord& message) const
{
    CKivraFont* font = m_handler->GetFont(kTextFont);
    return font ? font->InitPage(message.text.c_str(), kTextWidth) : 1;
}

// Each message takes its line count times the line height plus a 10-pixel gap; whatever passes the
// 191-pixel view becomes the scroll range. Three two-line messages at 20 pixels take 150, so the
// range is 0. Only the current room's messages count.
void KivraStateChat::UpdateMobileHeight()
{
    int total = 0;
    if (m_curInfo)
    {
        const int h = lineHeight();
        for (const MsgRecord& m : m_curInfo->m_messages)
            total += messageLines(m) * h + 10;
    }
    m_textHeight = total - 191 > 0 ? total - 191 : 0;
    if (m_scrollOffset > m_textHeight)
        m_scrollOffset = m_textHeight;
}

// An offset that hits either end also stops the fling.
void KivraStateChat::clampScroll()
{
    if (m_scrollOffset < 0)
    {
        m_scrollOffset = 0;
        m_scrollSpeed = 0;
    }
    else if (m_scrollOffset > m_textHeight)
    {
        m_scrollOffset = m_textHeight;
        m_scrollSpeed = 0;
    }
}

// The line is stored only for a known room and a non-empty sender. A sender who is not a
// participant makes a private room public. senderIsFriend stays true while the friend list is
// unknown. Every message, kept or not, ends in scrollToEnd.
void KivraStateChat::OnChatRoomMessage(const char* address, const char* sender, const char* text)
{
    kivra::QV_DEBUG_OUT("[KivraStateChat] Receive Message!\n");
    MsgRecord record;
    ParseColorPrefix(text, record.color, record.text);
    auto it = address ? m_roomInfos.find(address) : m_roomInfos.end();
    if (sender && *sender && it != m_roomInfos.end())
    {
        ChatRoomInfo& info = it->second;
        if (info.m_private && !IsParticipant(m_roomList->Find(address), sender))
            info.m_private = false;
        record.sender = sender;
        record.senderIsFriend = !m_friendsKnown || isOwnName(sender) || isFriend(sender);
        info.m_messages.push_back(record);
    }
    UpdateMobileHeight();
    scrollToEnd();
}

// Builds the prefix that ParseColorPrefix reads. With colour 5 the prefix takes 3 bytes, leaving
// 252 for the text. The input is cleared even when there is no room.
void KivraStateChat::sendInput()
{
    if (!m_inputText[0])
        return;
    // The editor keeps the text to 127 characters; a longer one is cut to the 256-byte line.
    char line[256];
    const int written = std::snprintf(line, sizeof line, "%s%d%s", "\\", m_color, "\\");
    std::snprintf(line + written, sizeof line - static_cast<size_t>(written), "%.*s",
                  static_cast<int>(sizeof line) - 1 - written, m_inputText);
    if (m_room)
        m_room->SendChatMessage(line);
    m_inputText[0] = '\0';
}

// Swatches are 35-pixel squares every 56 pixels, four across and two down from (135, 132). (200,
// 140) gives dx 65 and dy 8, which is column 1, row 0, index 1. x 175 gives dx 40, which falls in
// the gap, so the result is -1.
int KivraStateChat::swatchAt(int x, int y) const
{
    const int dx = x - 135;
    const int dy = y - 132;
    if (dx % 56 >= 35 || dy % 56 >= 35 || dx < 0 || dy < 0)
        return -1;
    const int i = dx / 56 + (dy / 56) * 4;
    return i >= 0 && i <= 7 && dx / 56 < 4 ? i : -1;
}

// A press on a swatch makes it pending, dragging follows other swatches, and leaving the panel
// drops the pick; a release applies it. A press outside the panel closes the chooser on release,
// unless the finger came inside. Every event is swallowed.
bool KivraStateChat::HandleEventSetColor(const kivra::_event& event)
{
    const bool inside = kColorPanel.contains(event.x, event.y);
    const int swatch = inside ? swatchAt(event.x, event.y) : -1;
    switch (event.type)
    {
    case kivra::EVENT_PRESS:
        if (!inside)
            m_outsidePressed = true;
        else if (swatch >= 0)
        {
            m_pendingColor = swatch;
            m_swatchPressed = true;
        }
        break;
    case kivra::EVENT_HELD:
        if (m_swatchPressed)
        {
            if (!inside)
                m_swatchPressed = false;
            else if (swatch >= 0)
                m_pendingColor = swatch;
        }
        if (m_outsidePressed && inside)
            m_outsidePressed = false;
        break;
    case kivra::EVENT_RELEASE:
        if (m_swatchPressed)
        {
            m_swatchPressed = false;
            m_color = m_pendingColor;
            m_subState = SUB_CHAT;
        }
        else if (m_outsidePressed)
        {
            m_outsidePressed = false;
            m_subState = SUB_CHAT;
        }
        break;
    default:
        break;
    }
    return true;
}

// In a private room of two, the partner's picture band (y 64..120) names the partner. Otherwise y
// is moved into content space and each message answers within 10 pixels of its start, the first
// starting at 70. Unscrolled, y 60..80 names the first sender. System lines, the player's own
// lines and the gaps give null.
const char* KivraStateChat::GetPosTalker(int y) const
{
    if (!m_curInfo)
        return nullptr;
    if (m_curInfo->m_private && m_room && m_room->GetParticipantCount() == 2)
        return y >= 64 && y <= 120 ? partnerOf(m_room) : nullptr;
    const int Y = y + m_scrollOffset;
    int c = 70;
    const int h = lineHeight();
    for (const MsgRecord& m : m_curInfo->m_messages)
    {
        if (Y <= c - 10)
            return nullptr;
        if (Y <= c + 10)
            return m.sender == kSystemSender || isOwnName(m.sender.c_str()) ? nullptr : m.sender.c_str();
        c += messageLines(m) * h + 10;
    }
    return nullptr;
}

// The name is kept in m_talkerName, cut to that buffer's size, for the answer to the add-friend
// question.
void KivraStateChat::askAddTalker(const char* name)
{
    kivra::QV_DEBUG_OUT("[KivraStateChat] Click user -- %s\n", name);
    std::snprintf(m_talkerName, sizeof m_talkerName, "%s", name);
    char text[256];
    kivra::KvrFormatText(text, sizeof text, kivra::GetString(202, -1), "%s", m_talkerName);
    m_messageBox->SetTitle(kivra::GetString(38, -1));
    m_messageBox->SetText(text);
    m_messageBox->SetButtonType(1);
    m_subState = SUB_ADD_FRIEND;
}

// The menu gets the event first. Other presses go, in order, to the thumb, the tab strip, a text
// drag (left of x 396 or outside y 64..241, when there is something to scroll) and then the talker
// lookup. Only the menu and a talker question report the event as taken.
bool KivraStateChat::HandleEventChat(const kivra::_event& event)
{
    if (m_chatMenu->HandleEvent(event))
        return true;
    const int x = event.x;
    const int y = event.y;
    switch (event.type)
    {
    case kivra::EVENT_PRESS:
        if (m_textHeight > 0 && x >= 377 && x < 407 && y >= 64 + m_scrollOffset * kThumbTrack / m_textHeight &&
            y < 94 + m_scrollOffset * kThumbTrack / m_textHeight)
            m_dragThumb = true;
        else if (inTabBand(x, y))
            m_tabPressed = true;
        else if (x < 396 || y < 64 || y > 241)
        {
            if (m_textHeight > 0)
            {
                m_lastTouchY = y;
                m_dragText = true;
            }
        }
        else if (const char* talker = GetPosTalker(y); talker && !isFriend(talker))
        {
            askAddTalker(talker);
            return true;
        }
        break;
    case kivra::EVENT_HELD:
        if (m_dragThumb)
        {
            // With a range of 362, y 170 gives 362 * 90 / 181 = 180.
            m_scrollOffset = m_textHeight * (y - 80) / kThumbTrack;
            clampScroll();
        }
        if (m_dragText)
        {
            // The old offset is what UpdateAnimationChat turns into fling speed.
            m_prevOffset = m_scrollOffset;
            m_scrollOffset += m_lastTouchY - y;
            clampScroll();
            m_lastTouchY = y;
        }
        if (m_tabPressed && !inTabBand(x, y))
            m_tabPressed = false;
        break;
    case kivra::EVENT_RELEASE:
        m_dragThumb = false;
        if (m_dragText)
        {
            m_dragText = false;
            break;
        }
        // A tab switches only when press and release both fall in the strip; the tab whose span
        // holds x becomes current.
        if (m_tabPressed && inTabBand(x, y))
        {
            for (int i = 0; i < m_roomList->Count(); ++i)
            {
                float left = 0;
                float width = 0;
                GetTabRect(i, left, width);
                if (left <= x && x <= left + width)
                {
                    setCurrent(m_roomList->Get(i));
                    break;
                }
            }
        }
        m_tabPressed = false;
        break;
    default:
        break;
    }
    return false;
}

// Tabs share 344 pixels from x 136, and the current one is 1.75 times as wide: w = 344 / (n +
// 0.75). Three rooms give w of about 91.7 and a current tab of about 160.5. An index past the end
// leaves a width of 0.
void KivraStateChat::GetTabRect(int index, float& left, float& width) const
{
    const int n = m_roomList->Count();
    const float w = 344.0f / (static_cast<float>(n) + 0.75f);
    left = 136.0f;
    for (int i = 0; i < n; ++i)
    {
        width = m_roomList->Get(i) == m_room ? 1.75f * w : w;
        if (i == index)
            return;
        left += width;
    }
    width = 0;
}

// While dragging, the speed is the last frame's move. After release it loses 5 per frame and stops
// at 5 or less, so a speed of 17 moves 12, 7 and 2 more pixels. Partner pictures are also fetched
// from here, once per frame.
void KivraStateChat::UpdateAnimationChat()
{
    if (m_dragText)
    {
        m_scrollSpeed = m_scrollOffset - m_prevOffset;
        m_prevOffset = m_scrollOffset;
    }
    else if (m_scrollSpeed != 0)
    {
        if (m_scrollSpeed > 5)
            m_scrollSpeed -= 5;
        else if (m_scrollSpeed < -5)
            m_scrollSpeed += 5;
        else
            m_scrollSpeed = 0;
        m_scrollOffset += m_scrollSpeed;
        clampScroll();
    }
    m_chatMenu->Update();
    fetchPartnerAvatar();
}

// Makes one request at a time, for the first private room that has no picture and whose partner is
// known. m_avatarTarget points into m_roomInfos until a reply clears it.
void KivraStateChat::fetchPartnerAvatar()
{
    if (m_avatarLoading || !m_gl_user)
        return;
    for (auto& entry : m_roomInfos)
    {
        ChatRoomInfo& info = entry.second;
        if (!info.m_private || info.m_partnerAvatar)
            continue;
        const char* partner = partnerOf(m_roomList->Find(entry.first.c_str()));
        if (!partner)
            continue;
        m_gl_user->sendGetUserPhoto(partner);
        m_avatarLoading = true;
        m_avatarTarget = &info;
        return;
    }
}

// A locally stored picture ends the request. Otherwise a download is asked for, and loading stays
// set until onAvatar.
void KivraStateChat::onAvatarId()
{
    kivra::QV_DEBUG_OUT("[KivraStateChat] Get friend avatar id OK!\n");
    if (!m_avatarTarget)
    {
        m_avatarLoading = false;
        return;
    }
    const char* id = m_gl_user->getOtherUserAvatar();
    if (kivra::CGLImage* picture = LoadPicFromLocal(id))
    {
        delete m_avatarTarget->m_partnerAvatar;
        m_avatarTarget->m_partnerAvatar = picture;
        m_avatarLoading = false;
        m_avatarTarget = nullptr;
        return;
    }
    m_gl_user->sendDownloadAvatar(id);
}

// The slot is freed for the next fetch even when there is no target.
void KivraStateChat::onAvatar(char* reply, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateChat] Get friend avatar OK!\n");
    if (m_avatarTarget)
    {
        delete m_avatarTarget->m_partnerAvatar;
        m_avatarTarget->m_partnerAvatar = PictureFromReply(reply, length, m_gl_user->getOtherUserAvatar());
    }
    m_avatarLoading = false;
    m_avatarTarget = nullptr;
}

// The chooser's buffer is freed at once, so each choice is used once. A friend in state 2 gets a
// room invitation and any other friend an offline one, in the friend's language. Nothing happens
// with no room, an empty name, someone already present or a name not among the friends.
void KivraStateChat::inviteChosenFriend()
{
    char name[16];
    std::snprintf(name, sizeof name, "%s", m_inviteName);
    delete[] m_inviteName;
    m_inviteName = nullptr;
    if (!name[0] || !m_room)
        return;
    if (IsParticipant(m_room, name))
    {
        kivra::QV_DEBUG_OUT("[KivraStateChat] %s has been in the room.\n", name);
        return;
    }
    int k = -1;
    for (int i = 0; i < m_gl_userFriend->GetListedCount() && k < 0; ++i)
        if (const char* f = m_gl_userFriend->GetName(i); f && std::strcmp(f, name) == 0)
            k = i;
    if (k < 0)
        return;
    const int language = getLangIndexFromServer(m_gl_userFriend->GetCurrentLanguage(k));
    if (m_gl_userFriend->GetState(k) == 2)
        return SendRoomInvitation(m_room, name, language, m_gl_user->getUserName());
    SendOfflineInvitation(m_gl_message, name, language);
}
