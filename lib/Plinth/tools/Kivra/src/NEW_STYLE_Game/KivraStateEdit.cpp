/*
 * Drives the text entry screen. A KivraViewController owns the keyboard field, and this screen
 * paints that field itself in landscape coordinates, showing the text or bullets, along with back
 * and OK buttons. For a chat line it darkens the screen below and sets the field on a card;
 * otherwise it paints its own background and title. Each frame it checks the landscape side and
 * tells the controller when the device turns.
 */
#include "NEW_STYLE_Game/KivraStateEdit.h"

#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "KivraUtil.h"
#include "KivraViewController.h"

#include <string>

namespace
{
// Kept as a writable array because m_title is a char*.
char s_messageTitle[] = "Message";
// Colours are ARGB: half-alpha black for the veil and opaque white for the field.
const unsigned kVeilColour = 0x80000000;
const unsigned kFieldColour = 0xFFFFFFFF;
//! The field's teal edge, and the deep blue card that carries a chat line's field and its buttons
//! over the darkened room, so that the back button does not sit on the room's own side buttons.
const unsigned kEdgeColour = 0xFF56C4BC;
const unsigned kCardColour = 0xFF143E6C;
const int kEdge = 2;
const int kCardMargin = 14;
const int kCardLeft = 4;
const int kCardWidth = 472;
const int kFieldTextColour = static_cast<int>(0xFF000000);
//! The fonts' own colour, white: the glyphs are drawn as they are.
const int kPlainFontColour = -1;
const int kFieldFont = 3;
const int kFieldPadding = 6;
const int kAnchorLeftTop = 20;
const int kAnchorLeftVCenter = 6;
//! What a hidden character shows: a bullet.
const char kHiddenCharacter[] = "\xE2\x80\xA2";

// True for a UTF-8 continuation byte (10xxxxxx), so counting the other bytes counts characters:
// "né" is three bytes but two bullets.
bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

//! One bullet per character of the text.
std::string hidden(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (!isContinuation(c))
            out += kHiddenCharacter;
    return out;
}

//! The end of the text that fits the width, cut at whole characters: the typing end stays in view.
const char* tailThatFits(CKivraFont* font, const std::string& text, int width)
{
    // Measures the whole text, then drops one character at a time from the front (a lead byte and
    // its continuation bytes) until the rest fits or nothing is left.
    size_t start = 0;
    for (font->UpdateStringSize(text.c_str()); font->GetWidth() > width && start < text.size();
         font->UpdateStringSize(text.c_str() + start))
        do
            ++start;
        while (start < text.size() && isContinuation(text[start]));
    return text.c_str() + start;
}
} // namespace

// m_below may be null; Paint then draws the background and the "Message" title instead of the
// veil.
KivraStateEdit::KivraStateEdit(KivraStateHandler* handler, char* buffer, KivraState* below)
    : KivraState(handler, true), m_controller(new KivraViewController(buffer, 127, true, false, 320, 240)),
      m_title(s_messageTitle), m_password(false), m_below(below)
{
    m_controller->myInit();
    makeOwnMenu();
}

KivraStateEdit::KivraStateEdit(KivraStateHandler* handler, char* title, char* buffer, bool password, unsigned maxLength,
                               bool multiLine)
    : KivraState(handler, true),
      m_controller(new KivraViewController(buffer, static_cast<int>(maxLength), multiLine, password, 280, 240)),
      m_title(title), m_password(password), m_below(nullptr)
{
    m_controller->myInit();
    makeOwnMenu();
}

// Input is ended while the controller still exists, and only then is the controller freed.
KivraStateEdit::~KivraStateEdit()
{
    delete m_ownMenu;
    m_controller->endInput();
    delete m_controller;
}

// Adds two 60-pixel buttons at y 85, back at x 15 and OK at x 410, each showing sprite frame f and
// f + 1 when pressed. The landscape side is recorded here so that UpdateAnimation reacts only to a
// real turn.
void KivraStateEdit::makeOwnMenu()
{
    m_ownMenu = new KivraMenu(0, 0);
    const struct
    {
        int id;
        int16_t x;
        int frame;
    } buttons[] = {{kBackId, 15, 8}, {kGoId, 410, 10}};
    for (int i = 0; i < 2; ++i)
    {
        m_ownMenu->AddMenuItem(this, buttons[i].id, nullptr, {buttons[i].x, 85, 60, 60});
        KivraMenuItem* item = m_ownMenu->GetItem(i);
        item->SetPic(0, buttons[i].frame, 0, -160);
        item->SetSelPic(0, buttons[i].frame + 1, 0, -160);
        item->SetFont(3, -1);
    }
    m_landscapeRight = kvr_isLandscapeRight != 0;
}

// Both buttons let the controller act on the field first and then pop this screen; any other id
// leaves it open.
void KivraStateEdit::OnMenuItemClicked(int id)
{
    if (id == kGoId)
        m_controller->clickOK();
    else if (id == kBackId)
        m_controller->clickBack();
    else
        return;
    m_handler->PopKivraState(true);
}

bool KivraStateEdit::HandleEvent(const kivra::_event& event)
{
    return m_ownMenu->HandleEvent(event);
}

int KivraStateEdit::UpdateAnimation()
{
    // Only a change of side since the last frame moves the field.
    if ((kvr_isLandscapeRight != 0) != m_landscapeRight)
    {
        m_landscapeRight = kvr_isLandscapeRight != 0;
        m_controller->onRotateDevice();
    }
    m_ownMenu->Update();
    return KivraState::UpdateAnimation();
}

void KivraStateEdit::Paint()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    if (g && sprite)
    {
        // When over a screen below, that screen is drawn and frame 0 is tinted with the veil on
        // top. When alone, frame 0 is the background, with a scaled picture and the title in font
        // 6.
        if (m_below)
        {
            m_below->Paint();
            g->m_isTint = 1;
            g->m_color = kVeilColour;
            sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
            g->m_isTint = 0;
        }
        else
        {
            sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
            g->BeginScale(0.6f, 0.6f, 480, 0);
            sprite->PaintFrame(g, 31, 50, -10, 0, 0, 0);
            g->EndScale();
            if (CKivraFont* font = m_handler->GetFont(6); font && m_title)
                font->DrawString(g, m_title, 95, 60, 20);
        }
    }
    // The field is drawn over the background, and the buttons over the field.
    if (g)
        paintField(g);
    m_ownMenu->Repaint(m_handler);
}

kivra::_TouchRect KivraStateEdit::FieldRect() const
{
    const host::TextField* field = m_controller->GetField();
    if (!field)
        return {0, 0, 0, 0};
    // The field is placed over the portrait view, turned to the landscape side the client is shown
    // in; the screen draws in landscape points.
    const host::TextField::Placement& p = field->placement();
    // A portrait centre (cx, cy) maps to (480 - cy, cx) on the right side and to (cy, 320 - cx) on
    // the left. On the right, a field centred at cx 160, cy 100, 280 by 40, gives the box (240,
    // 140, 280, 40).
    const float x = kvr_isLandscapeRight ? 480.0f - p.centerY : p.centerY;
    const float y = kvr_isLandscapeRight ? p.centerX : 320.0f - p.centerX;
    return {static_cast<int16_t>(x - p.width / 2), static_cast<int16_t>(y - p.height / 2),
            static_cast<int16_t>(p.width), static_cast<int16_t>(p.height)};
}

// Paints a 2-pixel teal edge around a white box. Over a screen below, a deep blue card also spans
// the width behind the field, 14 pixels above and below it. The font is turned black for the text
// and set back to plain afterwards.
void KivraStateEdit::paintField(kivra::CKivraGraphics* g)
{
    const host::TextField* field = m_controller->GetField();
    if (!field || field->isHidden())
        return;
    const kivra::_TouchRect r = FieldRect();
    g->m_isTint = 0;
    if (m_below)
    {
        const int top = r.y - kCardMargin, height = r.height + 2 * kCardMargin;
        g->m_color = kEdgeColour;
        g->FillRect(kCardLeft - kEdge, top - kEdge, kCardWidth + 2 * kEdge, height + 2 * kEdge);
        g->m_color = kCardColour;
        g->FillRect(kCardLeft, top, kCardWidth, height);
    }
    g->m_color = kEdgeColour;
    g->FillRect(r.x - kEdge, r.y - kEdge, r.width + 2 * kEdge, r.height + 2 * kEdge);
    g->m_color = kFieldColour;
    g->FillRect(r.x, r.y, r.width, r.height);
    CKivraFont* font = m_handler->GetFont(kFieldFont);
    if (!font)
        return;
    const std::string text = field->isSecureTextEntry() ? hidden(field->text()) : field->text();
    const int width = r.width - 2 * kFieldPadding;
    font->SetFontColor(kFieldTextColour);
    if (field->isMultiLine())
    {
        // The last lines that fit the field, so that the line being typed shows.
        const int shown = r.height / (font->GetLineHeight() > 0 ? font->GetLineHeight() : 1);
        const char* page = text.c_str();
        const int lines = font->InitPage(page, width);
        if (shown > 0 && lines > shown)
        {
            page += font->GetLineEnd(lines - shown - 1) + 1;
            font->InitPage(page, width);
        }
        font->DrawPage(g, page, r.x + kFieldPadding, r.y + kFieldPadding / 2, kAnchorLeftTop, 0);
    }
    else
    {
        font->DrawString(g, tailThatFits(font, text, width), r.x + kFieldPadding, r.y + r.height / 2,
                         kAnchorLeftVCenter);
    }
    font->SetFontColor(kPlainFontColour);
}
