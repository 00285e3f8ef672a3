// Stand-in for the promotion catalogue (see Vur.h).
#include "Vur.h"

// Every touch is stored and counted; a phase-3 touch marks the view closed only if a phase-0 touch
// came before it.
Vur::Vur(void*, void*, void*, int languageIndex)
    : m_languageIndex(languageIndex), m_lastTouch(), m_touchCount(0), m_began(false), m_closed(false)
{
}

Vur::~Vur() {}

void Vur::handleTouch(Touch touch)
{
    m_lastTouch = touch;
    ++m_touchCount;
    if (touch.phase == 0)
        m_began = true;
    else if (touch.phase == 3 && m_began)
        m_closed = true;
}

bool Vur::MustRender()
{
    return true;
}

// Returns 1 once the view is closed, else 0.
int Vur::PaintVur()
{
    return m_closed ? 1 : 0;
}
