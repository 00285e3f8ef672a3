// The messages screen's pages as drawn, its touches in the lists and texts, the fling that comes
// to rest on a row, the dates of the lists and the web link of a message read.
#include "NEW_STYLE_Game/KivraStateMessage.h"

#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraStateHandler.h"
#include "KivraUtil.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateEdit.h"
#include "StringManager.h"
#include "VantorMessage.h"
#include "VantorUser.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// The text pages: 7 lines of font 6 in (105, 115, 280 x 159); the thumb's track is 154 long.
const int kTextFont = 6;
// Seven lines fit in the text box. The text pages scroll only from 8 lines on, and
// ChangeMsgBoxOffset subtracts this count from the line count to find how far the text can move.
const int kVisibleLines = 7;
// Pixels over which the thumb travels. ChangeMsgBoxOffset maps scroll offsets from 0 to the
// maximum onto thumb positions from 0 to 154.
const int kTrack = 154;
const int kTextLeft = 105;
const int kTextTop = 115;
// The right edge, 105 + 265. Wrapped link underlines and the touch test for a link's first and
// middle lines run up to it.
const int kTextRight = 370;
const int kTextWidth = 265;
// Four rows of 46 pixels fill the 184-pixel list. The last list offset is m_rowHeight * (rows -
// 4).
const int kRowsShown = 4;

// The left and top edges count as inside; the right and bottom do not. For example, x == left + w
// misses.
bool inside(int x, int y, int left, int top, int w, int h)
{
    return x >= left && x < left + w && y >= top && y < top + h;
}

// The press and drag zone of both text pages: x from 105 to 370 and y from 115 to 279.
bool inTextArea(const kivra::_event& e)
{
    return e.x >= kTextLeft && e.x < 371 && e.y > 114 && e.y < 280;
}

} // namespace

// The component holds one list at a time, so this counts whichever list, received or sent, was
// fetched last.
int KivraStateMessage::rowCount() const
{
    return m_gl_message->getMsgListCount();
}

// Drawing.

void KivraStateMessage::Paint()
{
    // The screen is cleared before the resource check, so it stays blank when the graphics or
    // sprite 0 are missing.
    m_handler->ClearScreen();
    if (!m_handler->GetGraphics() || !m_handler->GetASprite(0))
        return;
    // The waiting and box states have no page of their own. They draw the page they came from
    // (m_prevSubState) and then their overlay on top of it.
    switch (m_subState)
    {
    case SUB_WAIT:
        PaintPage(m_prevSubState);
        return PaintLoading();
    case SUB_BOX:
        PaintPage(m_prevSubState);
        m_messageBox->Repaint(m_handler);
        // The confirm menu appears only while the box asks a question.
        if (m_confirm)
            m_confirmMenu->Repaint(m_handler);
        return;
    default:
        return PaintPage(m_subState);
    }
}

void KivraStateMessage::PaintPage(int page)
{
    switch (page)
    {
    case SUB_RECEIVED:
        return PaintMessageBox();
    case SUB_READ:
        return PaintMessageRead();
    case SUB_WRITE:
        return PaintMessageWrite();
    case SUB_SENT:
        return PaintMessageSendBox();
    // SUB_WAIT and SUB_BOX draw nothing here, so m_prevSubState must always hold one of the four
    // pages.
    default:
        return;
    }
}

void KivraStateMessage::PaintTop(int title)
{
    CKivraASprite* sprite = m_handler->GetASprite(0);
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    sprite->PaintFrame(g, 127, 0, 0, 0, 0, 0);
    if (CKivraFont* font = m_handler->GetFont(2))
        font->DrawString(g, kivra::GetString(title, -1), 65, 28, 20);
}

void KivraStateMessage::PaintList(bool sent)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    // Both lists share title string 39.
    PaintTop(39);
    const int rows = rowCount();
    // The sent list sits 8 pixels lower within its rows.
    const int shift = sent ? 8 : 0;
    // The clip cuts rows that are scrolled partly outside the list band.
    g->SetClip(0, m_listTop, 480, m_listHeight);
    for (int i = 0; i < rows; ++i)
    {
        // The row's top relative to the list. For example, offset 60 and row 2 give y = -60 + 92 =
        // 32. Once y passes the list height, every later row lies lower, so the loop stops.
        const int y = -m_scrollOffset + m_rowHeight * i;
        if (y >= m_listHeight)
            break;
        // Rows wholly above the band skip their contents but still draw their separator below.
        if (y + m_rowHeight >= 0)
        {
            if (i == m_selected)
                sprite->PaintFrame(g, 271, 0, y + 50 + shift, 0, 0, 0);
            // Sent rows always use the unread fonts. Received rows choose by read flag 0.
            const bool unread = sent || m_gl_message->getMsgReadState(i) == 0;
            CKivraFont* senderFont = m_handler->GetFont(unread ? 4 : 7);
            CKivraFont* titleFont = m_handler->GetFont(unread ? 6 : 8);
            CKivraFont* dateFont = m_handler->GetFont(unread ? 3 : 9);
            if (!sent)
                sprite->PaintFrame(g, unread ? 151 : 150, 20, y + (unread ? 62 : 57), 0, 0, 0);
            if (!unread && dateFont)
                dateFont->SetFontColor(static_cast<int>(0xFFB4C6D8)); // a quieter pale blue, readable on the card
            const int textY = y + 74 + shift;
            const char* sender = m_gl_message->getMsgSender(i);
            if (senderFont && sender)
                senderFont->DrawString(g, sender, 65, textY, 6, 90);
            if (titleFont)
            {
                titleFont->InitPage(GetTitle(i), 200);
                titleFont->DrawPage(g, GetTitle(i), 165, textY, 6, 2);
            }
            char date[32] = {};
            GetDateTimeStrByLang(m_gl_message->getMsgCreatedTime(i), date, sizeof date, -1);
            if (dateFont)
            {
                dateFont->InitPage(date, 90);
                dateFont->DrawPage(g, date, 420, textY, 3, 0);
            }
        }
        // The separator is drawn 93 pixels below each row top, plus the sent shift.
        sprite->PaintFrame(g, 94, 0, y + 46 + 47 + shift, 0, 0, 0);
    }
    g->ResetClip();
    // The up arrow shows while scrolled. The down arrow shows until the last offset. With four
    // rows or fewer, the last offset is 0 or less, so the down arrow never shows.
    if (m_scrollOffset > 0)
        sprite->PaintFrame(g, 152, 0, -3, 0, 0, 0);
    if (m_scrollOffset < m_rowHeight * (rows - kRowsShown))
        sprite->PaintFrame(g, 154, 0, 0, 0, 0, 0);
    (sent ? m_sentMenu : m_listMenu)->Repaint(m_handler);
    // The base state paints last, above the list and its menu.
    KivraState::Paint();
}

// Each underline sits lh - ls below its line's top. A one-line link gets one segment from x0 to
// x1. A wrapped link runs from x0 to the right edge, then adds full-width lines while y0 + k*lh
// stays above y1, then ends at x1.
void KivraStateMessage::underlineLink(CKivraFont* font)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    const int lh = font->GetLineHeight();
    const int ls = font->GetLineSpacing();
    const int x0 = m_linkArea[0], y0 = m_linkArea[1], x1 = m_linkArea[2], y1 = m_linkArea[3];
    // Opaque black.
    g->m_color = 0xFF000000;
    if (y1 == y0)
        return g->DrawLine(x0, y0 + lh - ls, x1, y1 + lh - ls);
    g->DrawLine(x0, y0 + lh - ls, kTextRight, y0 + lh - ls);
    for (int k = 1; y0 + k * lh < y1; ++k)
        g->DrawLine(kTextLeft, y0 + (k + 1) * lh - ls, kTextRight, y0 + (k + 1) * lh - ls);
    g->DrawLine(kTextLeft, y1 + lh - ls, x1, y1 + lh - ls);
}

void KivraStateMessage::PaintMessageRead()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    // The line count is reset first, so a missing font leaves scrolling off.
    m_lineCount = 0;
    PaintTop(26);
    sprite->PaintFrame(g, 94, 0, 90, 0, 0, 0);
    CKivraFont* font = m_handler->GetFont(kTextFont);
    CKivraFont* attentionFont = m_handler->GetFont(8);
    // The sender comes from the component's current message position, not from m_selected.
    const char* sender = m_gl_message->getMsgSender(m_gl_message->getCurrentMsgPosition());
    if (font)
    {
        // Label string 41 is shown when reading a sent message; it is the same label the writing
        // page puts before the recipient. Received messages use 40.
        font->DrawString(g, kivra::GetString(m_readingSent ? 41 : 40, -1), 98, 70, 10);
        if (sender)
            font->DrawString(g, sender, 105, 70, 6);
    }
    sprite->PaintFrame(g, 131, 0, 0, 0, 0, 0);
    if (!font)
        return;
    const char* body = m_readBody.c_str();
    const int n = font->InitPage(body, kTextWidth);
    m_lineCount = n;
    // For a received type 2 message, the user's attention text follows the body after three blank
    // lines. It is counted into m_lineCount so scrolling reaches it. For example, a 5-line body
    // and 2 attention lines give 10 lines, which scrolls.
    const bool player = !m_readingSent && readType() == 2 && attentionFont;
    const char* attention = m_gl_user->attention.c_str();
    if (player)
        m_lineCount = n + 3 + attentionFont->InitPage(attention, kTextWidth);
    g->SetClip(kTextLeft, kTextTop, 280, 159);
    // The underline uses m_linkArea, which ChangeMsgBoxOffset computes for the current offset.
    if (m_linkStart >= 0)
        underlineLink(font);
    // With fewer than 8 lines, the text stays at the top whatever the offset.
    const int top = m_lineCount < 8 ? kTextTop : kTextTop - m_scrollOffset;
    font->InitPage(body, kTextWidth);
    font->DrawPage(g, body, kTextLeft, top, 20, 0);
    if (player)
    {
        attentionFont->InitPage(attention, kTextWidth);
        // The attention text starts n + 3 lines down, measured in the body font's line height.
        attentionFont->DrawPage(g, attention, kTextLeft, top + (n + 3) * font->GetLineHeight(), 20, 0);
    }
    if (m_lineCount >= 8)
        PaintHScoreBar();
    g->ResetClip();
    m_readMenu->Repaint(m_handler);
    KivraState::Paint();
}

void KivraStateMessage::PaintMessageWrite()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    m_lineCount = 0;
    PaintTop(23);
    sprite->PaintFrame(g, 94, 0, 100, 0, 0, 0);
    CKivraFont* font = m_handler->GetFont(kTextFont);
    if (font)
        font->DrawString(g, kivra::GetString(41, -1), 98, 80, 10);
    sprite->PaintFrame(g, 130, 0, 0, 0, 0, 0);
    if (font)
        font->DrawString(g, m_to, 105, 80, 6, 205);
    sprite->PaintFrame(g, 131, 0, 0, 0, 0, 0);
    // The caret blinks every 15 frames.
    std::snprintf(m_bodyWithCaret, sizeof m_bodyWithCaret, "%s%s", m_body, (m_frameCount / 15) % 2 == 0 ? "|" : "");
    if (font)
    {
        // Lines are counted with the caret included, so the scroll range covers it.
        m_lineCount = font->InitPage(m_bodyWithCaret, kTextWidth);
        g->SetClip(kTextLeft, kTextTop, 280, 159);
        font->DrawPage(g, m_bodyWithCaret, kTextLeft, m_lineCount < 8 ? kTextTop : kTextTop - m_scrollOffset, 20, 0);
        if (m_lineCount >= 8)
            PaintHScoreBar();
        g->ResetClip();
    }
    m_writeMenu->Repaint(m_handler);
    KivraState::Paint();
}

void KivraStateMessage::PaintHScoreBar()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    // The bar frame is clipped to the 154-pixel track from y 120. The thumb is drawn unclipped at
    // 110 + m_thumbPos.
    g->SetClip(kTextLeft, 120, 280, 154);
    sprite->PaintFrame(g, 182, 376, 110, 0, 0, 0);
    g->ResetClip();
    sprite->PaintFrame(g, 98, 370, m_thumbPos + 110, 0, 0, 0);
}

// Offsets.

void KivraStateMessage::ChangeOffset(int offset)
{
    // The text pages scroll by lines. The lists scroll by rows.
    if (m_subState == SUB_READ || m_subState == SUB_WRITE)
        return ChangeMsgBoxOffset(offset, m_lineCount, kVisibleLines, m_handler->GetFont(kTextFont), kTrack);
    const int rows = rowCount();
    const int last = m_rowHeight * (rows - kRowsShown);
    // Fewer than 4 rows or a negative offset give 0; otherwise the offset is held at the last row
    // offset. For example, 6 rows give last = 92, so 120 becomes 92.
    m_scrollOffset = rows < kRowsShown || offset < 0 ? 0 : offset > last ? last : offset;
}

void KivraStateMessage::ChangeMsgBoxOffset(int offset, int lines, int visibleLines, CKivraFont* font, int trackLength)
{
    // The maximum offset is the hidden lines times the line height, less the spacing. For example,
    // 10 lines, lh 20 and ls 2 give 3*20 - 2 = 58.
    const int m = font ? (lines - visibleLines) * font->GetLineHeight() - font->GetLineSpacing() : 0;
    m_scrollOffset = lines < visibleLines || offset < 0 ? 0 : offset > m ? m : offset;
    // The link area is recomputed on every offset change, so the underline and the link touch test
    // follow the text.
    if (m_subState == SUB_READ && m_linkStart >= 0 && font)
        font->InitLinkPosition(m_readBody.c_str(), kTextLeft, kTextTop - m_scrollOffset, kTextWidth, m_linkStart,
                               m_linkEnd, m_linkArea);
    // The thumb moves in proportion to the offset. For example, offset 29 of 58 on a 154-pixel
    // track gives 77.
    m_thumbPos = lines > visibleLines && m > 0 ? m_scrollOffset * trackLength / m : 0;
}

// Touches.

void KivraStateMessage::openRow(int row, bool sent)
{
    if (sent)
    {
        // Before waiting, it records the page to return to and which label the reading page shows.
        m_gl_message->SendReadMySentMessage(m_gl_message->getMsgID(row));
        m_prevSubState = SUB_SENT;
        m_readingSent = true;
    }
    else
    {
        const int type = m_gl_message->getMsgType(row);
        // Types 1, 2 and 32 are read directly by id. Any other type first refetches the list.
        // m_readAfterRefresh marks that a read should follow the list reply.
        if (type == 1 || type == 2 || type == 32)
            m_gl_message->SendReadMessage(m_gl_message->getMsgID(row));
        else
        {
            // Requests and notices are read from a fresh list.
            m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
            m_readAfterRefresh = true;
        }
        m_prevSubState = SUB_RECEIVED;
        m_readingSent = false;
    }
    // While waiting, IsProcess is true and Paint draws the loading overlay over m_prevSubState's
    // page.
    m_subState = SUB_WAIT;
}

bool KivraStateMessage::HandleEventList(const kivra::_event& event, bool sent)
{
    // Both ends of the band are included here, unlike in inside().
    const bool inList = event.y >= m_listTop && event.y <= m_listTop + m_listHeight;
    if (event.type == kivra::EVENT_PRESS && inList)
    {
        m_lastTouchY = event.y;
        m_dragText = true;
        m_dragMoved = false;
        return true;
    }
    if (event.type == kivra::EVENT_HELD && m_dragText)
    {
        m_prevOffset = m_scrollOffset;
        // The offset follows the finger. For example, moving from 200 to 190 scrolls 10 pixels
        // down. m_prevOffset is saved before the change.
        ChangeOffset(m_lastTouchY + m_scrollOffset - event.y);
        // Moving more than 2 pixels in one step marks a drag, so the release is not taken as a
        // tap.
        if (std::abs(m_lastTouchY - event.y) > 2)
            m_dragMoved = true;
        m_lastTouchY = event.y;
        return true;
    }
    if (event.type == kivra::EVENT_RELEASE && m_dragText)
    {
        m_dragText = false;
        if (m_dragMoved)
        {
            m_dragMoved = false;
            // A drag's release selects nothing and leaves the fling speed set by UpdateAnimation.
            return false;
        }
        // The row under the finger. For example, y 150, offset 46 and top 50 give (150 + 46 - 50)
        // / 46 = 3.
        const int r = (event.y + m_scrollOffset - m_listTop) / m_rowHeight;
        if (inside(event.x, event.y, 34, m_listTop, 413, m_listHeight) && r >= 0 && r < rowCount())
        {
            // The first tap selects a row; a second tap on the same row opens it.
            if (r != m_selected)
                m_selected = r;
            else
                openRow(r, sent);
        }
        // A tap stops any fling.
        m_scrollSpeed = 0;
        return true;
    }
    // Events the list does not take go to the page's menu, then to the base state.
    if ((sent ? m_sentMenu : m_listMenu)->HandleEvent(event))
        return true;
    return KivraState::HandleEvent(event);
}

bool KivraStateMessage::HandleEventText(const kivra::_event& event, bool reading)
{
    CKivraFont* font = m_handler->GetFont(kTextFont);
    KivraMenu* menu = reading ? m_readMenu : m_writeMenu;
    switch (event.type)
    {
    case kivra::EVENT_PRESS:
        // The thumb's handle is a 30-pixel box at m_thumbPos + 103, and only the reading page has
        // it.
        if (reading && inside(event.x, event.y, 365, m_thumbPos + 103, 30, 30))
        {
            m_dragThumb = true;
            return true;
        }
        if (inTextArea(event))
        {
            m_lastTouchY = event.y;
            m_dragText = true;
            m_dragMoved = false;
            if (reading)
                m_linkPressed = IsTouchInLinkArea(event.x, event.y);
            return true;
        }
        break;
    case kivra::EVENT_HELD:
        if (reading && m_dragThumb)
        {
            const int span = font ? (m_lineCount - kVisibleLines) * font->GetLineHeight() - font->GetLineSpacing() : 0;
            // The thumb's y from 120 maps onto the offset. For example, y 197 with span 58 gives
            // 77 * 58 / 154 = 29.
            ChangeMsgBoxOffset((event.y - 120) * span / kTrack, m_lineCount, kVisibleLines, font, kTrack);
            return true;
        }
        if (m_dragText)
        {
            m_prevOffset = m_scrollOffset;
            ChangeMsgBoxOffset(m_lastTouchY + m_scrollOffset - event.y, m_lineCount, kVisibleLines, font, kTrack);
            if (std::abs(m_lastTouchY - event.y) > 2)
                m_dragMoved = true;
            m_lastTouchY = event.y;
            return true;
        }
        break;
    case kivra::EVENT_RELEASE:
        if (reading && m_dragThumb)
        {
            m_dragThumb = false;
            return true;
        }
        if (!m_dragText)
        {
            // A tap on the recipient field opens an edit screen over m_to with a limit of 15, one
            // less than its 16 bytes.
            if (!reading && inside(event.x, event.y, 107, 65, 270, 25))
            {
                KivraState* edit =
                    new KivraStateEdit(m_handler, const_cast<char*>(kivra::GetString(150, -1)), m_to, false, 15, false);
                // Only a successful push hands the new screen over. Otherwise it is deleted here.
                if (!m_handler->PushKivraState(edit))
                    delete edit;
                return true;
            }
            break;
        }
        m_dragText = false;
        if (reading)
        {
            // Only through the host's link opener, which takes http and https links only.
            if (m_linkPressed && IsTouchInLinkArea(event.x, event.y))
                KvrGoToLink(m_linkText.c_str());
            m_linkPressed = false;
        }
        if (m_dragMoved)
        {
            m_dragMoved = false;
            return false;
        }
        if (!reading && inside(event.x, event.y, 80, 100, 320, 160))
        {
            // Same as the recipient field, with m_body and 179, one less than its 180 bytes.
            KivraState* edit =
                new KivraStateEdit(m_handler, const_cast<char*>(kivra::GetString(26, -1)), m_body, false, 179, true);
            if (!m_handler->PushKivraState(edit))
                delete edit;
        }
        return true;
    default:
        break;
    }
    if (menu->HandleEvent(event))
        return true;
    return KivraState::HandleEvent(event);
}

void KivraStateMessage::closeBox()
{
    // Closing the box returns to the page it was opened over.
    m_subState = m_prevSubState;
    // This pops back only for a screen pushed with a recipient, and only after the sent notice.
    if (m_initialTo && m_sentNotice)
    {
        // Writing to a friend ends in the friends screen.
        m_sentNotice = false;
        m_handler->PopKivraState(true);
    }
}

bool KivraStateMessage::HandleEvent(const kivra::_event& event)
{
    switch (m_subState)
    {
    case SUB_RECEIVED:
        return HandleEventList(event, false);
    case SUB_SENT:
        return HandleEventList(event, true);
    case SUB_WRITE:
        return HandleEventText(event, false);
    case SUB_READ:
        return HandleEventText(event, true);
    case SUB_BOX:
        // While asking a question, only the confirm menu gets events.
        if (m_confirm)
            return m_confirmMenu->HandleEvent(event);
        // Any release closes a plain notice.
        if (m_messageBox && event.type == kivra::EVENT_RELEASE)
        {
            closeBox();
            return true;
        }
        return KivraState::HandleEvent(event);
    default:
        // While waiting, every event is swallowed.
        return true;
    }
}

int KivraStateMessage::UpdateAnimation()
{
    if (m_dragText)
    {
        // While dragging, the speed tracks each frame's offset change, so the last change becomes
        // the fling speed on release.
        m_scrollSpeed = m_scrollOffset - m_prevOffset;
        m_prevOffset = m_scrollOffset;
    }
    else if (m_scrollSpeed != 0)
    {
        const int v = m_scrollSpeed;
        ChangeOffset(m_scrollOffset + v);
        // Speeds above 5 drop by 5 per frame, for example 17, 12, 7, 2. Speed 2 drops to 1, and
        // speed 1 keeps moving one pixel per frame until the offset is a multiple of 46. Clamping
        // at 0 or at the last row offset also lands on a multiple.
        if (std::abs(v) <= 5)
        {
            // Slows to 1 and creeps on to a row boundary.
            if (m_scrollOffset % m_rowHeight == 0)
                m_scrollSpeed = 0;
            else if (std::abs(v) >= 2)
                m_scrollSpeed = v > 0 ? v - 1 : v + 1;
        }
        else
            m_scrollSpeed = v > 0 ? v - 5 : v + 5;
    }
    // Every menu updates each frame, not only the one shown.
    for (KivraMenu* menu : {m_listMenu, m_readMenu, m_writeMenu, m_confirmMenu, m_sentMenu})
        menu->Update();
    return KivraState::UpdateAnimation();
}

// Links and dates.

bool KivraStateMessage::IsTouchInLinkArea(int x, int y) const
{
    // Without a link, no touch hits it.
    if (m_linkStart < 0)
        return false;
    CKivraFont* font = m_handler->GetFont(3);
    const int lh = font ? font->GetLineHeight() : 0;
    const int x0 = m_linkArea[0], y0 = m_linkArea[1], x1 = m_linkArea[2], y1 = m_linkArea[3];
    // A one-line link is a single box, x0 to x1 and one line high. Otherwise a hit needs the first
    // line from x0 to the right edge, a middle line, or the last line up to x1. All bounds exclude
    // the edges.
    if (lh <= 0 || (y1 - y0) / lh == 0)
        return x0 < x && x < x1 && y0 < y && y < y0 + lh;
    return (x0 < x && x < kTextRight && y0 < y && y < y0 + lh) ||
           (106 <= x && x < kTextRight && y0 + lh < y && y < y1) || (106 <= x && x < x1 && y0 < y && y < y1 + lh);
}

void KivraStateMessage::checkHttpLink(const char* text, int& start, int& end)
{
    // Both are -1 until a prefix is found, including for null text.
    start = end = -1;
    if (!text)
        return;
    static const char kPrefix[] = "http://";
    const int prefix = 7;
    const int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i < length - prefix; ++i)
    {
        int k = 0;
        while (k < prefix && std::tolower(static_cast<unsigned char>(text[i + k])) == kPrefix[k])
            ++k;
        if (k < prefix)
            continue;
        start = i;
        end = i + prefix;
        // The link ends at the first CR, LF, tab or space, or at the string's end; end is one past
        // the last character.
        while (end < length && !std::strchr("\r\n\t ", text[end]))
            ++end;
        return;
    }
}

void KivraStateMessage::GetDateTimeStrByLang(const char* time, char* buffer, int size, int language)
{
    // Null or empty input, or a zero size, leaves buffer unwritten.
    if (!time || !*time || !buffer || size <= 0)
        return;
    if (language == -1)
        language = g_pKivraInstance ? g_pKivraInstance->GetLanguageIndex() : 0;
    // year, month, day, hour, minute, second
    int v[6] = {};
    const char* p = time;
    while (*p == ' ')
        ++p;
    // Up to six numbers are read; missing fields stay 0.
    for (int n = 0; n < 6 && *p; ++n)
    {
        // strtol, unlike atoi, is defined for numbers out of range; they are held at the limits.
        const long value = std::strtol(p, nullptr, 10);
        v[n] = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
        // It skips the rest of the field and one separator: '-', ':', ' ' or '/'. A field without
        // digits reads as 0.
        while (*p && !std::strchr("-: /", *p))
            ++p;
        if (*p)
            ++p;
    }
    int order[3];
    const char* format = "%s%d/%s%d/%s%d %s%d:%s%d:%s%d";
    // Languages 0 and 1 give month/day/year, 2 gives day.month.year, and 3 to 5 give
    // day/month/year. Any other language writes nothing.
    if (language == 0 || language == 1)
        order[0] = 1, order[1] = 2, order[2] = 0;
    else if (language >= 2 && language <= 5)
    {
        order[0] = 2, order[1] = 1, order[2] = 0;
        if (language == 2)
            format = "%s%d.%s%d.%s%d %s%d:%s%d:%s%d";
    }
    else
        return;
    const int a = v[order[0]], b = v[order[1]], c = v[order[2]];
    // Values below 10 get a leading "0", for example 5 becomes "05".
    auto pad = [](int x) { return x < 10 ? "0" : ""; };
    std::snprintf(buffer, static_cast<size_t>(size), format, pad(a), a, pad(b), b, pad(c), c, pad(v[3]), v[3],
                  pad(v[4]), v[4], pad(v[5]), v[5]);
}
