// STAND-IN: see GSLoadMenu.h.
#include "GameStates/GSLoadMenu.h"

#include "GameStates/GSInit.h"

void GSLoadMenu::Render(IGame* game)
{
    GSInit::DrawLoadingScreen(game);
}
