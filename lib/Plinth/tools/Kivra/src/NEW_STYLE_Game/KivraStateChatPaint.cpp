// Drawing of the chat screen: the conversation page, the room tabs and the colour chooser.
#include "NEW_STYLE_Game/KivraStateChat.h"

#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "Chat/VantorChatRoom.h"
#include "Chat/VantorChatRoomList.h"
#include "KivraMenu.h"
#include "KivraStateHandler.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "StringManager.h"
#include "VantorUser.h"

#include <string>

namespace
{

// Width at which message text is wrapped. The same width is used here to measure bubble heights
// and to draw the text.
const int kTextWidth = 283;
const unsigned kWhite = 0xFFFFFFFFu;

} // namespace

void KivraStateChat::Paint()
{
    // The conversation is always drawn; the page switch below only adds its overlay on top.
    paintConversation();
    switch (m_subState)
    {
    case SUB_WAIT:
        PaintLoading();
        break;
    case SUB_COLOR:
        paintColorPanel();
        break;
    case SUB_LEAVE:
    case SUB_CLOSE_ROOM:
    case SUB_ADD_FRIEND:
        m_messageBox->Repaint(m_handler);
        m_confirmMenu->Repaint(m_handler);
        break;
    case SUB_NOTICE:
        m_messageBox->Repaint(m_handler);
        break;
    default:
        break;
    }
}

void KivraStateChat::paintConversation()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    if (!g || !sprite)
        return;
    for (int frame : {0, 2, 181})
        sprite->PaintFrame(g, frame, 0, 0, 0, 0, 0);
    PaintAvatar(g_pAvatarImage, 5, 15, 50, 50);
    CKivraFont* nameFont = m_handler->GetFont(11);
    if (nameFont && m_gl_user)
        nameFont->DrawString(g, m_gl_user->getUserName(), 60, 36, 20, 80);
    m_chatMenu->Repaint(m_handler);

    if (m_curInfo && m_curInfo->m_private)
    {
        // The partner's avatar and name appear only in a private room whose other participant is
        // known.
        if (const char* partner = partnerOf(m_room))
        {
            PaintAvatar(m_curInfo->m_partnerAvatar, 413, 70, 52, 52);
            if (nameFont)
                nameFont->DrawString(g, partner, 438, 127, 17, 70);
        }
        if (!m_curInfo->m_partnerIsFriend)
            sprite->PaintFrame(g, 241, 395, 68, 0, 0, 0);
    }
    paintMessages();
    if (m_textHeight > 0)
    {
        sprite->PaintFrame(g, 182, 388, 75, 0, 0, 0);
        // The scrollbar thumb moves through 181 pixels in proportion to the offset; for example,
        // an offset of 100 with a text height of 362 puts it at y = 120.
        sprite->PaintFrame(g, 98, 382, 70 + m_scrollOffset * 181 / m_textHeight, 0, 0, 0);
    }
    paintTabs();
    // The cursor blinks: it is shown for 15 frames and hidden for 15.
    if ((m_frameCount / 15) % 2 == 0)
        sprite->PaintFrame(g, 177, 77, 281, 0, 0, 0);
}

void KivraStateChat::paintMessages()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    CKivraFont* font = m_handler->GetFont(9);
    CKivraFont* nameFont = m_handler->GetFont(11);
    if (!m_curInfo || !font)
        return;
    g->SaveClip();
    // Messages are clipped to the band from y = 72 to y = 268.
    g->SetClip(0, 72, 480, 196);
    const int lh = font->GetLineHeight();
    int y = 77 - m_scrollOffset;
    for (const MsgRecord& m : m_curInfo->m_messages)
    {
        // Messages are stacked top to bottom, so the first one starting below the band ends the
        // loop.
        if (y >= 271)
            break;
        // A message's height is its wrapped line count times the line height, plus 5. For a 2-line
        // message at 14 pixels per line, h is 33 and the next message starts 38 pixels lower.
        const int h = font->InitPage(m.text.c_str(), kTextWidth) * lh + 5;
        // Messages lying wholly above the visible area are skipped, but still advance y.
        if (y + h >= 65)
        {
            // The screen's own notices are drawn without a bubble or a sender name.
            if (m.sender != kSystemSender)
            {
                const bool own = isOwnName(m.sender.c_str());
                if (!own && !m_curInfo->m_private)
                {
                    if (nameFont)
                        nameFont->DrawString(g, m.sender.c_str(), 411, y - 7, 20, 70);
                    if (!m.senderIsFriend)
                        sprite->PaintFrame(g, 241, 395, y - 8, 0, 0, 0);
                }
                PaintMessageRect(own, y, h);
            }
            // Masking with 7 keeps any stored colour inside the eight-entry table, and the font
            // colour is reset to white afterwards.
            font->SetFontColor(static_cast<int>(g_chatColor[m.color & 7]));
            // The bubble's name drawing laid out other text: lay the message out again.
            font->InitPage(m.text.c_str(), kTextWidth);
            font->DrawPage(g, m.text.c_str(), 85, y + h / 2, 6, 0);
            font->SetFontColor(static_cast<int>(kWhite));
        }
        y += h + 5;
    }
    g->LoadClip();
}

void KivraStateChat::PaintMessageRect(bool own, int y, int h)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    const int top = own ? 285 : 286;
    const int middle = own ? 289 : 290;
    const int bottom = own ? 287 : 288;
    // Own and other people's bubbles use different frame sets.
    sprite->PaintFrame(g, top, 0, y - 2, 0, 0, 0);
    // A bubble shorter than 24 pixels is only a top piece and a bottom piece drawn at the same
    // place.
    if (h < 24)
    {
        sprite->PaintFrame(g, bottom, 0, y - 2, 0, 0, 0);
        return;
    }
    // Middle pieces repeat every 9 pixels. For h = 41, pieces are drawn at k = 0 and k = 9, and
    // the bottom goes at y + 16.
    for (int k = 0; k < h - 23; k += 9)
        sprite->PaintFrame(g, middle, 0, y - 2 + k, 0, 0, 0);
    sprite->PaintFrame(g, bottom, 0, y + h - 25, 0, 0, 0);
}

void KivraStateChat::paintTabs()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    const int n = m_roomList->Count();
    for (int i = 0; i < n; ++i)
    {
        kivra::VantorChatRoom* room = m_roomList->Get(i);
        float left = 0;
        float width = 0;
        GetTabRect(i, left, width);
        const std::string address = room->GetJid() ? room->GetJid() : "";
        // A tab shows only the part of the room's address before '@'; the current room's label
        // uses font 1.
        const std::string shortName = address.substr(0, address.find('@'));
        if (CKivraFont* font = m_handler->GetFont(room == m_room ? 1 : 10))
            font->DrawString(g, shortName.c_str(), static_cast<int>(left + 16 + (width - 16) / 2), 35, 3,
                             static_cast<int>(width - 32));
        // A separator is drawn between neighbouring tabs only, never after the last one.
        if (i + 1 < n)
            sprite->PaintFrame(g, 168, static_cast<int>(left + width), 19, 0, 0, 0);
    }
}

void KivraStateChat::paintColorPanel()
{
    if (!PaintPanel({284}, 2, 239, 190, 83))
        return;
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    for (int i = 0; i < 8; ++i)
        sprite->PaintFrame(g, 260 + i, 135 + (i % 4) * 56, 132 + (i / 4) * 56, 0, 0, 0);
    // The selection ring sits 6 pixels left of and 5 pixels above the pending swatch; for example,
    // colour 5 is column 1, row 1, which places the ring at (185, 183).
    sprite->PaintFrame(g, 259, 129 + (m_pendingColor % 4) * 56, 127 + (m_pendingColor / 4) * 56, 0, 0, 0);
}
