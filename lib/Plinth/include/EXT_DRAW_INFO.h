// Extra information for sprite drawing, filled by the game and passed by pointer (null: none).
#pragma once

#include "SColor.h"

struct EXT_DRAW_INFO
{
    //! Added to the drawing position (truncated to whole pixels) by module drawing.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // Carried along by the drawing operations without being read by them.
    int value = 40;
    float factor = 1.0f;
    //! Text drawing sets the first when its second bool argument is true, the second when its first is.
    bool firstFlag = false;
    bool secondFlag = false;
    int extra = 0;
    //! Corner colours of every drawn rectangle, in the driver's order (left-top, left-bottom,
    //! right-bottom, right-top). Module drawing replaces their alpha by its own alpha.
    irr::video::SColor colors[4] = {irr::video::SColor(255, 255, 255, 255), irr::video::SColor(255, 255, 255, 255),
                                    irr::video::SColor(255, 255, 255, 255), irr::video::SColor(255, 255, 255, 255)};
};
