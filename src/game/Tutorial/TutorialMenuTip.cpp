/*
 * Builds a tip from an optional HUD text box and an optional button drawn over it. The box is
 * created hidden and stays hidden except during Render's own draw call, so the HUD's drawing never
 * shows it. The button, its icon and its label are drawn only in the lit phase of a blink taken
 * from the clock.
 */
#include "Tutorial/TutorialMenuTip.h"

#include "ASprite.h"
#include "CFont.h"
#include "GlobalServices.h"
#include "HUD/HUDSupport.h"

namespace
{
const int kTipFrameSprite = 145;
const int kTipFont = 3;
const int kTipAnchor = 20;
const int kLabelAnchor = 18;
const unsigned int kBlinkMs = 400;
// The icon and label sit this much above the button's centre and bottom.
const int kRaise = 7;
} // namespace

TutorialMenuTip::TutorialMenuTip(int stringId, HUD::Button* button, ASprite* sprite, int frame, CFont* font,
                                 int labelStringId)
    : m_textBox(nullptr), m_button(button), m_sprite(sprite), m_frame(frame), m_font(font),
      m_labelStringId(labelStringId)
{
    // A negative string id, or no HUD, leaves m_textBox null; Render then draws only the button
    // part.
    if (stringId < 0 || !HUD::s_instance)
        return;
    AnglecrestGame* game = HUDSupport::Game();
    m_textBox = HUD::s_instance->AddTextBox(
        stringId, irr::core::position2di(210, 160), game ? game->GetFont(kTipFont) : nullptr,
        game ? game->GetLoadedSprite(kTipFrameSprite) : nullptr, 0, kTipAnchor, 255, true);
    m_textBox->m_textWidth -= 10;
    m_textBox->m_visible = false;
}

TutorialMenuTip::~TutorialMenuTip()
{
    if (m_textBox && HUD::s_instance)
        HUD::s_instance->RemoveTextBox(m_textBox);
}

void TutorialMenuTip::Render()
{
    if (m_textBox)
    {
        m_textBox->m_visible = true;
        m_textBox->Render();
        m_textBox->m_visible = false;
    }
    AnglecrestGame* game = HUDSupport::Game();
    // Lit when the time divided by 400 is odd: 400 to 799 ms is lit, 800 to 1199 ms is dark.
    const bool lit = (GetCurrentTimeMiliseconds() / kBlinkMs) % 2 == 1;
    if (!lit || !m_button || (game && game->m_paused))
        return;
    m_button->Render();
    int w = 0;
    int h = 0;
    HUDSupport::FrameSize(m_button->m_sprite, m_button->m_frame, w, h);
    const int left = m_button->m_rect.UpperLeftCorner.X;
    const int top = m_button->m_rect.UpperLeftCorner.Y;
    // The icon is centred on the button's frame, kRaise above its middle; the label sits kRaise
    // above the frame's bottom.
    if (m_sprite)
        m_sprite->PaintFrame(m_frame, left + w / 2, top + h / 2 - kRaise, kTipAnchor, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    if (m_font)
        m_font->DrawString(HUDSupport::String(m_labelStringId), left + w / 2, top + h - kRaise, kLabelAnchor, 255, 0,
                           100, 100, false, false);
}
