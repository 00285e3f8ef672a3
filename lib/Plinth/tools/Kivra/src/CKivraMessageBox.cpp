/*
 * Draws the client's modal notice or yes/no box and builds the box's button menu. The texts are
 * owned copies. SetButtonType picks the fixed geometry that Repaint reads, and SetText falls back
 * to a plain box, so a confirm box needs SetButtonType(1) after its text is set.
 */
#include "CKivraMessageBox.h"

#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"

#include <algorithm>
#include <cstring>

namespace
{

const int kVeilFrame = 0;
const int kPlainFrame = 20;
const int kConfirmFrame = 132;
const unsigned kVeilColour = 0x80000000;
//! The top of the confirmation's buttons, and the room kept between them and the text.
const int kButtonsTop = 182;
const int kButtonsGap = 8;
//! Where a confirmation's text may begin below the box's top: under the title.
const int kTextTop = 34;

// The copy is made before the old text is freed, so passing the field's own text still works; null
// leaves the field unchanged.
void replaceText(char*& field, const char* text)
{
    if (!text)
        return;
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    delete[] field;
    field = copy;
}

} // namespace

CKivraMessageBox::CKivraMessageBox(const char* title, const char* text)
{
    replaceText(m_title, title);
    replaceText(m_text, text);
}

CKivraMessageBox::~CKivraMessageBox()
{
    delete[] m_text;
    delete[] m_title;
}

void CKivraMessageBox::SetTitle(const char* title)
{
    replaceText(m_title, title);
}

void CKivraMessageBox::SetText(const char* text)
{
    replaceText(m_text, text);
    SetButtonType(0);
}

void CKivraMessageBox::SetButtonType(int confirm)
{
    m_confirm = confirm ? 1 : 0;
    m_x = 99;
    m_y = confirm ? 75 : 85;
    m_width = 280;
    m_height = confirm ? 165 : 150;
}

KivraMenu* CKivraMessageBox::GenerateConfirmMenu(kivra::VantorObserver* observer)
{
    KivraMenu* menu = new KivraMenu(0, 0);
    // Both buttons share the top kButtonsTop and a 63 x 45 size; each gets a normal and a selected
    // sprite frame.
    menu->AddMenuItem(observer, kNoId, nullptr, {141, kButtonsTop, 63, 45});
    menu->GetItem(0)->SetPic(0, 135, 0, 0);
    menu->GetItem(0)->SetSelPic(0, 136, 0, 0);
    menu->AddMenuItem(observer, kYesId, nullptr, {276, kButtonsTop, 63, 45});
    menu->GetItem(1)->SetPic(0, 133, 0, 0);
    menu->GetItem(1)->SetSelPic(0, 134, 0, 0);
    return menu;
}

void CKivraMessageBox::Repaint(KivraStateHandler* handler)
{
    kivra::CKivraGraphics* g = handler ? handler->GetGraphics() : nullptr;
    if (!g)
        return;
    CKivraASprite* sprite = handler->GetASprite(0);
    // Ending the current 2D pass and opening a new 320 x 480 one puts the box over what this frame
    // drew before.
    g->EndDraw2D();
    g->BeginDraw2D(320, 480);
    if (sprite)
    {
        // The tint applies only to the veil frame; it is switched off so the box frame draws in
        // its own colours.
        g->m_isTint = 1;
        g->m_color = kVeilColour;
        sprite->PaintFrame(g, kVeilFrame, 0, 0, 0, 0, 0);
        g->m_isTint = 0;
        sprite->PaintFrame(g, m_confirm ? kConfirmFrame : kPlainFrame, 0, 0, 0, 0, 0);
    }
    if (CKivraFont* font = handler->GetFont(1); font && m_title)
        font->DrawString(g, m_title, m_x + 40, m_y + 14, 20);
    if (CKivraFont* font = handler->GetFont(3); font && m_text)
    {
        const int lines = font->InitPage(m_text, m_width - 32);
        const int spacing = font->GetLineSpacing();
        int centre = m_y + (m_confirm ? 75 : 90);
        if (m_confirm && lines > 0)
        {
            // A long question keeps between the title and the yes and no buttons: it rises from
            // the buttons, and its lines close up when they would not fit between the two.
            const int top = m_y + kTextTop, bottom = kButtonsTop - kButtonsGap;
            // Example: a confirm box at y 75 gives top 109 and bottom 174. Four lines of height 16
            // fit, since 65 / 4 = 16, and the centre of 150 is clamped to 174 - 32 = 142.
            const int height = font->GetLineHeight(), fitting = (bottom - top) / lines;
            if (fitting < height)
                font->SetLineSpacing(std::max(0, spacing - (height - fitting)));
            const int half = lines * font->GetLineHeight() / 2;
            centre = std::max(top + half, std::min(centre, bottom - half));
        }
        font->DrawPage(g, m_text, 240, centre, 3, 0);
        // The font is shared, so its spacing is put back after drawing.
        font->SetLineSpacing(spacing);
    }
}
