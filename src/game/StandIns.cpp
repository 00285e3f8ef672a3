// STAND-INS: see StandIns.h.
#include "StandIns.h"

bool MenuServices::m_init = false;
bool GSGame::m_cheatEnable = false;
CharacterInfo CPlayer::m_characterInfo = Characters[0];
