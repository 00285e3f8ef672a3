// STAND-INS for what the main menu, the world map and the location map reach of work that is not
// built yet; each names the work that replaces it. The screens they stand for record their
// creation in StandInCalls() and draw nothing.
#pragma once

#include "HUD/HUD.h"
#include "StandIns.h"

#include "BaseTypes.h"
