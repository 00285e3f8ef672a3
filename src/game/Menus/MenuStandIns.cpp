// STAND-INS: see MenuStandIns.h.
#include "Menus/MenuStandIns.h"
