/*
 * Chooses the one notice that flies along the lane each frame, taking waiting notices in turn
 * after the last that flew. It also keeps a text's left edge or centre on the screen.
 */
#include "HUD/NoticeLane.h"

#include <algorithm>

int NoticeLane::Pick(unsigned int wanting)
{
    if (m_held)
        return kNone;
    if (m_flying != kNone && (wanting & (1u << m_flying)))
        return m_flying;
    m_flying = kNone;
    // Search wraps from after m_last: with m_last 1 and mask 0b101, k=1 gives notice 2.
    for (int k = 1; k <= kNoticeCount; ++k)
    {
        const int notice = (m_last + k) % kNoticeCount;
        if (wanting & (1u << notice))
        {
            m_flying = m_last = notice;
            break;
        }
    }
    return m_flying;
}

void NoticeLane::Landed()
{
    m_flying = kNone;
}

void NoticeLane::Hold(bool held)
{
    m_held = held;
}

int NoticeLane::OnScreen(int left, int width, int screenWidth)
{
    // A text wider than the screen gets a negative left edge: width 600 on 480 gives -60.
    if (width >= screenWidth)
        return (screenWidth - width) / 2;
    return std::clamp(left, 0, screenWidth - width);
}

int NoticeLane::CentreOnScreen(int centre, int width, int screenWidth)
{
    const int half = (width + 1) / 2;
    if (2 * half >= screenWidth)
        return screenWidth / 2;
    return std::clamp(centre, half, screenWidth - half);
}
