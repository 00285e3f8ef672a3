/*
 * Each update runs the base update, then pushes a new start-up state.
 */
#include "GameStates/GSPreInit.h"

#include "GameStates/GSInit.h"

void GSPreInit::Update(IGame* game, unsigned int elapsedMs)
{
    GameState::Update(game, elapsedMs);
    game->PushState(new GSInit());
}
