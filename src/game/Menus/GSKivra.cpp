#include "Menus/GSKivra.h"

#include "CVavorivo.h"
#include "GameStates/GSLoadMenu.h"
#include "IGame.h"
#include "ISceneManager.h"

GSKivra::GSKivra() : GameState("GSKivra") {}

void GSKivra::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    game->OpenKivra();
}

void GSKivra::OnExit(IGame*) {}

void GSKivra::Update(IGame* game, unsigned int elapsedMs)
{
    GameState::Update(game, elapsedMs);
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(static_cast<float>(elapsedMs), false);
    // Setting the stack deletes this state: nothing of it is used after that.
    if (!game->GetKivra())
        game->SetState(new GSLoadMenu(GS_MAIN_MENU));
}

void GSKivra::Render(IGame*) {}
