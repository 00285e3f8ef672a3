#include "Levels/IWorldPlayState.h"

IWorldPlayState* IWorldPlayState::s_playState = nullptr;
IWorldAngler* IWorldAngler::s_angler = nullptr;

const irr::core::vector3df IWorldAngler::k_camRelTarget(-200.f, 200.f, -20.f);
const irr::core::vector3df IWorldAngler::k_camRelPos(500.f, 80.f, -24.f);
