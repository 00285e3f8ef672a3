#include "Levels/IWorldPlayState.h"

IWorldPlayState* IWorldPlayState::s_playState = nullptr;
IWorldAngler* IWorldAngler::s_angler = nullptr;

// The aiming view sits behind and above the angler and looks out past the bow.
const irr::core::vector3df IWorldAngler::k_camRelPos(-200.f, 200.f, -20.f);
const irr::core::vector3df IWorldAngler::k_camRelTarget(500.f, 80.f, -24.f);
