#include "Levels/IWorldPlayState.h"

IWorldPlayState* IWorldPlayState::s_playState = nullptr;
IWorldAngler* IWorldAngler::s_angler = nullptr;
