// Turns the latest raw touch of the client's view (portrait points, finger down or not) into the
// one input event per frame its screens take, on the 480 x 320 landscape screen.
#pragma once

#include "KivraTypes.h"

namespace kivra
{

class CKivraTouchpad
{
public:
    //! One frame's sample: the position truncated to whole points and whether a finger is down.
    void Update(float x, float y, bool down);
    //! The frame's event: press, held, release or none, at the position of the previous sample (the
    //! press position for a press, the last one seen down for a release), turned to landscape.
    void SetTouchEvent(_event& event) const;

    int GetCounter() const { return m_counter; }
    int GetPressCounter() const { return m_pressCounter; }

private:
    int m_counter = 0;
    int m_x = 0;
    int m_y = 0;
    int m_prevX = 0;
    int m_prevY = 0;
    unsigned char m_down = 0;
    unsigned char m_prevDown = 0;
    int m_pressCounter = 0;
    int m_pressCounterCopy = 0;
};

} // namespace kivra
