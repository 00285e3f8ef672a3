#include "Levels/IWorldPlayState.h"

IWorldPlayState* IWorldPlayState::s_playState = nullptr;
