// STAND-IN for the screen the pause menu opens that is not built yet; each names the work that
// replaces it. It records its creation in StandInCalls() and draw nothing.
#pragma once

#include "StandIns.h"

//! STAND-IN (music selection): records "GSMusicSelection".
class GSMusicSelection : public StandInState
{
public:
    GSMusicSelection();
};
