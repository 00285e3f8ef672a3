// One finger known to the input layer: where it went down, where it is now, and whether it has
// gone up (then it lives to the end of the frame).
#pragma once

#include "Position2d.h"

class CTouch
{
public:
    CTouch(int x, int y, void* handle, int id)
        : m_pos(x, y), m_startPos(x, y), m_handle(handle), m_id(id), m_released(false), m_cancelled(false)
    {
    }

    //! m_pos minus m_startPos, per axis.
    irr::core::position2di GetDelta() const
    {
        return irr::core::position2di(m_pos.X - m_startPos.X, m_pos.Y - m_startPos.Y);
    }

    //! Current position in landscape screen points (480 x 320).
    irr::core::position2di m_pos;
    //! Position at touch-down.
    irr::core::position2di m_startPos;
    //! The platform's touch object; identifies the finger in device events.
    void* m_handle;
    //! Small id, unique among the live touches.
    int m_id;
    //! The finger went up: the touch is removed at the end of the frame.
    bool m_released;
    //! The system took the finger away: removed at the end of the frame without counting as a
    //! release, so it neither clicks nor stays held.
    bool m_cancelled;
};
