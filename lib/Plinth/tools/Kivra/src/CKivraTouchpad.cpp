/*
 * Keeps the current and previous touch sample and derives the frame's event from the two, rotating
 * portrait coordinates onto the 480 x 320 landscape screen by kvr_isLandscapeRight.
 */
#include "CKivraTouchpad.h"

#include "KivraUtil.h"

namespace kivra
{

void CKivraTouchpad::Update(float x, float y, bool down)
{
    m_prevX = m_x;
    m_prevY = m_y;
    m_x = static_cast<int>(x);
    m_y = static_cast<int>(y);
    m_prevDown = m_down;
    m_down = down ? 1 : 0;
    ++m_counter;
    // On the frame the finger goes down, the previous position is replaced by the current one, so
    // the press event reports where the finger landed.
    if (!m_prevDown && m_down)
    {
        m_prevX = m_x;
        m_prevY = m_y;
        m_pressCounter = m_counter;
    }
    else
        m_pressCounterCopy = m_pressCounter;
}

void CKivraTouchpad::SetTouchEvent(_event& event) const
{
    event.pressed = m_down && !m_prevDown ? 1 : 0;
    event.type = m_prevDown ? (m_down ? EVENT_HELD : EVENT_RELEASE) : (m_down ? EVENT_PRESS : EVENT_NONE);
    if (kvr_isLandscapeRight)
    {
        // Example: portrait sample (10, 100) gives (380, 10) here and (100, 310) in the other
        // orientation.
        event.x = 480 - m_prevY;
        event.y = m_prevX;
    }
    else
    {
        event.x = m_prevY;
        event.y = 320 - m_prevX;
    }
}

} // namespace kivra
