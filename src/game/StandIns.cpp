// STAND-INS: see StandIns.h.
#include "StandIns.h"

bool MenuServices::m_init = false;
