// STAND-INS for the screens the pause menu opens that are not built yet; each names the work that
// replaces it. They record their creation in StandInCalls() and draw nothing.
#pragma once

#include "StandIns.h"

//! STAND-IN (help pages): records "GSHelp".
class GSHelp : public StandInState
{
public:
    GSHelp();
};

//! STAND-IN (music selection): records "GSMusicSelection".
class GSMusicSelection : public StandInState
{
public:
    GSMusicSelection();
};
