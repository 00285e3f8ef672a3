// The large message of the angler states: it slides into the middle of the screen, the first word
// from the left and the rest from the right, and may pulse. Each part is drawn whole: on its way in
// it waits at the screen's edge until its slide reaches it.
#include "GameStates/GSGame.h"

#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "GlobalServices.h"
#include "HUD/NoticeLane.h"

#include "IVideoDriver.h"

#include <cmath>

namespace
{
const int kCentreX = 0x10;
const int kCentre = 240;
const int kScreenW = 480;
const int kMiddleY = 160;
} // namespace

void GSGame::PaintMessage(int stringId, bool blink, int yOffset)
{
    if (stringId == -1)
    {
        m_messageX = 0;
        m_messageTime = 0;
        return;
    }
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    if (!game)
        return;
    const unsigned int now = GetCurrentTimeMiliseconds();
    // Paused, the clock follows so that the message does not jump after the interruption.
    if (m_messageTime == 0 || game->m_paused)
        m_messageTime = now;
    // The slide stops at the centre: past it the two parts of a split message would cross, for as
    // long as a slow frame stays on screen.
    const double slid = m_messageX + static_cast<double>(now - m_messageTime) * 0.5;
    m_messageX = slid >= kCentre ? kCentre : static_cast<int>(slid);
    m_messageTime = now;

    int alpha = 255;
    if (blink)
    {
        irr::video::IVideoDriver* driver = CVavorivo::s_driver;
        bool vertexAlpha = false;
        if (!game->m_paused)
        {
            const double pulse =
                kMessagePulseLow + (std::sin(static_cast<double>(now) * 0.02) + 1.0) * 0.5 * (255 - kMessagePulseLow);
            alpha = static_cast<int>(pulse);
            vertexAlpha = pulse < 255.0;
        }
        if (driver)
            driver->set2DUseVertexAlpha(vertexAlpha);
    }

    irr::core::stringw text = game->GetString(stringId);
    Util::MakeUpper(text);
    CFont* font = game->BeginGoldMessage(text);
    if (!font)
    {
        game->EndGoldMessage();
        return;
    }
    const int y = yOffset + kMiddleY;
    const irr::s32 blank = text.findFirst(L' ');
    if (blank < 0)
    {
        font->DrawString(text, NoticeLane::CentreOnScreen(m_messageX, font->GetStringLength(text), kScreenW), y,
                         kCentreX, alpha, 0, 100, 100, false, false);
    }
    else
    {
        // The two parts meet at the centre with the blank between them, as the text has it; a
        // text that only starts or ends with a blank has one part, centred alone.
        const irr::core::stringw head = text.subString(0, blank);
        const irr::core::stringw tail =
            text.subString(static_cast<irr::u32>(blank) + 1, static_cast<irr::s32>(text.size()) - blank - 1);
        const int w1 = font->GetStringLength(head);
        const int w2 = font->GetStringLength(tail);
        const int gap = head.size() && tail.size() ? font->GetStringLength(irr::core::stringw(L" ")) : 0;
        font->DrawString(head, NoticeLane::CentreOnScreen(m_messageX - (w2 + gap) / 2, w1, kScreenW), y, kCentreX,
                         alpha, 0, 100, 100, false, false);
        font->DrawString(tail, NoticeLane::CentreOnScreen(kScreenW - m_messageX + (w1 + gap) / 2, w2, kScreenW), y,
                         kCentreX, alpha, 0, 100, 100, false, false);
    }
    game->EndGoldMessage();
}
